// GINKGO's texts of play that its record names (placeholder wording of
// ours): the ending's 22 records in the order they are typed.
#pragma once

#include <cstdint>

inline constexpr int32_t kGinkgoEndingTexts = 22;
extern const uint8_t* const ginkgo_ending_texts[kGinkgoEndingTexts];
