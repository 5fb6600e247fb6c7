// The pictures of the grid banks the screen works and the stage effects draw
// from (sprite_bank 1 and 2), by item number, which the program's animations
// name and tools/damson_data draws: in bank 1 a marker for each effect row
// and general-work row later work builds (its number on it) and a portrait of
// each character; in bank 2 the effect family's shapes (effects/effect_shapes.h)
// and the portraits row 179 picks.
#pragma once

#include <cstdint>

namespace bank_items {

inline constexpr int kScreenBank = 1, kEffectBank = 2;

// Bank 1.
inline constexpr uint16_t kEffectRowMarker = 0;     // + routine number (0-195)
inline constexpr uint16_t kGeneralRowMarker = 196;  // + general-work row (0-12)
inline constexpr uint16_t kPortrait = 212;          // + character (0-11)
inline constexpr uint16_t kScreenItems = kPortrait + 12;

// Bank 2.
inline constexpr uint16_t kShape = 0;    // + shape (2 a family animation)
// The breakable prop's five pictures, among the first 86 items: the cast
// roll's own pattern file holds those, and the roll breaks the prop.
inline constexpr uint16_t kProp = 80;
inline constexpr uint16_t kPick = 96;    // + row 179's picture index (0-11)
inline constexpr uint16_t kEffectItems = kPick + 12;

}  // namespace bank_items
