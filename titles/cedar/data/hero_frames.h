// The player's frame sets and the hit list, ours: 16-byte frame entries
// {time, 0, body box dy, dx, half height, half width, reference point dy,
// dx, 0, 0, attribute word, bank slot 0's graphics set, 0, 0}. Four
// 384-byte frame-set blocks (by the frame-set index) of a hero standing
// 32 high and 16 wide on his position, his reference point at his middle;
// every frame shows bank slot 0's set 0 until the hero's pictures come.
#pragma once

#include <array>
#include <cstdint>

namespace cedar_players {

inline constexpr int kHeroFrameSets = 4;
inline constexpr int kHeroSetBytes = 384;
extern const std::array<uint8_t, kHeroFrameSets * kHeroSetBytes> cedar_hero_frame_sets;
inline constexpr int kHeroHitFrames = 2;
extern const std::array<uint8_t, kHeroHitFrames * 16> cedar_hero_hit_list;
// The ten dying frames; the two clear poses (frame-set index 3 takes the
// second), each a list of one frame.
inline constexpr int kHeroDyingFrames = 10;
extern const std::array<uint8_t, kHeroDyingFrames * 16> cedar_hero_dying_list;
extern const std::array<uint8_t, 16> cedar_hero_clear_pose[2];
// The morph creature's lists: standing (one frame), walking and airborne
// (four each), a creature 16 high with his feet 8 above his position
// (the morph lowers the position by 8).
extern const std::array<uint8_t, 16> cedar_hero_morph_stand;
extern const std::array<uint8_t, 4 * 16> cedar_hero_morph_walk;
extern const std::array<uint8_t, 4 * 16> cedar_hero_morph_air;
// The special pose (three frames, the looping poses' too) and the item
// pose (three frames).
extern const std::array<uint8_t, 3 * 16> cedar_hero_special_pose;
extern const std::array<uint8_t, 3 * 16> cedar_hero_item_pose;

}  // namespace cedar_players
