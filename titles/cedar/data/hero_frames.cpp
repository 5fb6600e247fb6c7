// The player's frame sets and hit list (data/hero_frames.h), ours.
#include "titles/cedar/data/hero_frames.h"

#include <array>

namespace cedar_players {

namespace {

constexpr uint8_t kTime = 6;

// One entry of a figure `half` high each way and 8 wide each way standing
// `lift` above the position, the reference point at his middle, showing
// bank slot 0's `set`.
constexpr void Entry(uint8_t* e, int set, uint8_t half, uint8_t lift) {
  e[0] = kTime;
  e[2] = uint8_t(half + lift);
  e[4] = half;
  e[5] = 8;
  e[6] = uint8_t(half + lift);
  e[12] = uint8_t(set);
  e[13] = uint8_t(set >> 8);
}

// N entries of the shared poses from `first` on (each its own picture).
template <int N>
constexpr std::array<uint8_t, N * 16> Shared(int first, uint8_t half = 16, uint8_t lift = 0) {
  std::array<uint8_t, N * 16> a{};
  for (int i = 0; i < N; ++i) Entry(a.data() + 16 * i, HeroSharedSet(first + i), half, lift);
  return a;
}

// The pose of each of a frame-set block's 24 entries: standing, the six
// walking frames, crouching, the moving and the upright jump, four
// climbing frames, the ladder's top, and two of each attack.
constexpr int kBlockEntries[kHeroSetBytes / 16] = {
    kPoseStand,       kPoseWalk0,       kPoseWalk0 + 1,   kPoseWalk0 + 2,     kPoseWalk0 + 3,     kPoseWalk0,
    kPoseWalk0 + 1,   kPoseCrouch,      kPoseJumpMove,    kPoseJumpUp,        kPoseClimb0,        kPoseClimb0 + 1,
    kPoseClimb0,      kPoseClimb0 + 1,  kPoseTop0,        kPoseTop0 + 1,      kPoseAttackUp,      kPoseAttackUp,
    kPoseAttack,      kPoseAttack,      kPoseAttackDown,  kPoseAttackDown,    kPoseAttackCrouch,  kPoseAttackCrouch,
};

constexpr std::array<uint8_t, kHeroFrameSets * kHeroSetBytes> Blocks() {
  std::array<uint8_t, kHeroFrameSets * kHeroSetBytes> a{};
  for (int b = 0; b < kHeroFrameSets; ++b)
    for (int i = 0; i < kHeroSetBytes / 16; ++i)
      Entry(a.data() + kHeroSetBytes * b + 16 * i, HeroBlockSet(b, kBlockEntries[i]), 16, 0);
  return a;
}

}  // namespace

alignas(4) const std::array<uint8_t, kHeroFrameSets * kHeroSetBytes> cedar_hero_frame_sets = Blocks();
alignas(4) const std::array<uint8_t, kHeroHitFrames * 16> cedar_hero_hit_list = {[] {
  std::array<uint8_t, kHeroHitFrames * 16> a{};
  for (int i = 0; i < kHeroHitFrames; ++i) Entry(a.data() + 16 * i, HeroSharedSet(kPoseHit), 16, 0);
  return a;
}()};
alignas(4) const std::array<uint8_t, kHeroDyingFrames * 16> cedar_hero_dying_list = Shared<kHeroDyingFrames>(kPoseDying0);
alignas(4) const std::array<uint8_t, 16> cedar_hero_clear_pose[2] = {Shared<1>(kPoseClear0), Shared<1>(kPoseClear0 + 1)};

// The creature's position is 8 below the hero's, his feet where the
// hero's were.
alignas(4) const std::array<uint8_t, 16> cedar_hero_morph_stand = Shared<1>(kPoseMorphStand, 8, 8);
alignas(4) const std::array<uint8_t, 4 * 16> cedar_hero_morph_walk = Shared<4>(kPoseMorphWalk0, 8, 8);
alignas(4) const std::array<uint8_t, 4 * 16> cedar_hero_morph_air = Shared<4>(kPoseMorphAir0, 8, 8);
alignas(4) const std::array<uint8_t, 3 * 16> cedar_hero_special_pose = Shared<3>(kPoseSpecial0);
alignas(4) const std::array<uint8_t, 3 * 16> cedar_hero_item_pose = Shared<3>(kPoseItem0);

}  // namespace cedar_players
