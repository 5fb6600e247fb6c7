// The hit effects' and the shots' bursts' data (ours, drawn with the
// sprite bank's cells of family_art.h): the effect frame table, the plain
// hit's script (which a shot's burst also starts from) and the damaging
// hit's, each three frames and then the end.
#pragma once

#include <cstdint>

namespace cedar_hit_fx {

// Patterns 0-2 the plain hit's spark growing and fading, 3-5 the damaging
// hit's burst in the flyers' colours.
inline constexpr int kPatterns = 6;
extern const uint8_t* const cedar_frames_hit_effect;
extern const uint8_t hit_effect_script[];
extern const uint8_t hit_damage_script[];
// Frames each effect picture shows.
inline constexpr uint8_t kFrameTime = 3;

}  // namespace cedar_hit_fx
