// GINKGO's title texts, the record's logo texts (SEQUOIA's form in
// titles/sequoia/data/front_texts.h).
#pragma once

#include <cstdint>

extern const uint8_t* const ginkgo_logo_texts[3];
