// The pictures of the grid banks the screen works and the stage effects draw
// from (sprite_bank 1 and 2), by item number, which the program's animations
// name and tools/damson_data draws: in bank 1 a marker for each effect row
// and general-work row later work builds (its number on it) and a portrait of
// each character; in bank 2 the effect family's shapes (effects/effect_shapes.h)
// and the portraits row 179 picks.
#pragma once

#include <cstddef>
#include <cstdint>

#include "titles/damson/effects/effect_shapes.h"

namespace bank_items {

inline constexpr int kScreenBank = 1, kEffectBank = 2;

// Bank 1.
inline constexpr uint16_t kEffectRowMarker = 0;     // + routine number (0-195)
inline constexpr uint16_t kGeneralRowMarker = 196;  // + general-work row (0-12)
inline constexpr uint16_t kPortrait = 212;          // + character (0-11)
inline constexpr uint16_t kScreenItems = kPortrait + 12;

// Bank 2.
inline constexpr uint16_t kShape = 0;    // + shape (2 a family animation)
// The pictures of other families the cast roll draws, among the first 86
// items (the roll's own pattern file holds those), in the patterns no shape
// takes: the breakable prop's five, the hit sparks of types 1 (the strike on
// the prop) and 4 (the thrown object's end).
inline constexpr uint16_t kProp = uint16_t(2 * size_t(eff::Anim::kCastPictures));
inline constexpr uint16_t kCastSpark1 = kProp + 5, kCastSpark4 = kCastSpark1 + 4;
inline constexpr uint16_t kCastPicturesEnd = kCastSpark4 + 4;
static_assert(kCastPicturesEnd <= 2 * size_t(eff::Anim::kDigit0) && kCastPicturesEnd <= 86);
inline constexpr uint16_t kPick = 96;    // + row 179's picture index (0-11)
inline constexpr uint16_t kEffectItems = kPick + 12;

}  // namespace bank_items
