// The pictures of the endings' works that the fighters spawn, in the
// effects' bank (sprite bank 2) after the continue screen's, on the page the
// fight uploads (small: the page has little room): routine 37's flyers 9-12
// (a companion hopping in, one colour a kind), the figure that kind 13 puts
// beside its owner (its animations A and B), kind 15's descending figure
// and the companion it lets drop (routine 45); and their linked
// animations. tools/damson_data draws them by these numbers.
#pragma once

#include <cstdint>

#include "titles/damson/effects/continue_pictures.h"
#include "titles/damson/work/animation.h"

namespace ending_pictures {

inline constexpr int kFlyers = 4;
inline constexpr uint16_t kFirst = continue_pictures::kItemsEnd;
inline constexpr uint16_t kFlyer = kFirst;               // + kind - 9
inline constexpr uint16_t kBeside = kFlyer + kFlyers;    // + animation (A 0, B 1)
inline constexpr uint16_t kDescender = kBeside + 2;
inline constexpr uint16_t kCompanion = kDescender + 1;
inline constexpr uint16_t kItemsEnd = kCompanion + 1;

// Each its picture held.
const LinkedFrame* flyer_anim(int32_t kind);
const LinkedFrame* beside_anim(int32_t variant);
const LinkedFrame* descender_anim();
const LinkedFrame* companion_anim();

}  // namespace ending_pictures
