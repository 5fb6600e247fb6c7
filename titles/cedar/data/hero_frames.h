// The player's frame sets and the hit list, ours: 16-byte frame entries
// {time, 0, body box dy, dx, half height, half width, reference point dy,
// dx, 0, 0, attribute word, bank slot 0's graphics set, 0, 0}. Four
// 384-byte frame-set blocks (by the frame-set index) of a hero standing
// 32 high and 16 wide on his position, his reference point at his middle.
// Each frame shows a 48 x 48 picture of bank slot 0 (its bottom centre at
// his position) from the sets tools/cedar_data draws: by the block's look
// (0 weakened, 1 plain, 2 in armour, 3 in golden armour) sixteen poses,
// then the lists every block shares.
#pragma once

#include <array>
#include <cstdint>

namespace cedar_players {

// Bank slot 0's sets of the hero: from kHeroSetBase, kHeroBlockPoses for
// each look, then the shared lists' pictures.
inline constexpr int kHeroSetBase = 21, kHeroLooks = 4;
enum HeroPose : int {
  kPoseStand,
  kPoseWalk0,  // four walking steps
  kPoseCrouch = kPoseWalk0 + 4,
  kPoseJumpMove,
  kPoseJumpUp,
  kPoseClimb0,  // two climbing steps
  kPoseTop0 = kPoseClimb0 + 2,  // two at a ladder's top
  kPoseAttackUp = kPoseTop0 + 2,
  kPoseAttack,
  kPoseAttackDown,
  kPoseAttackCrouch,
  kHeroBlockPoses,
};
enum HeroSharedPose : int {
  kPoseHit,
  kPoseDying0,  // ten dying frames
  kPoseClear0 = kPoseDying0 + 10,  // the two clear poses
  kPoseSpecial0 = kPoseClear0 + 2,  // three special-pose frames
  kPoseItem0 = kPoseSpecial0 + 3,   // three item-pose frames
  kPoseMorphStand = kPoseItem0 + 3,
  kPoseMorphWalk0,  // four each
  kPoseMorphAir0 = kPoseMorphWalk0 + 4,
  kHeroSharedPoses = kPoseMorphAir0 + 4,
};
inline constexpr int HeroBlockSet(int look, int pose) { return kHeroSetBase + kHeroBlockPoses * look + pose; }
inline constexpr int HeroSharedSet(int pose) { return kHeroSetBase + kHeroBlockPoses * kHeroLooks + pose; }
inline constexpr int kHeroSets = kHeroBlockPoses * kHeroLooks + kHeroSharedPoses;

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
