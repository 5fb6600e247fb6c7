// The player's frame sets and hit list (data/hero_frames.h), ours.
#include "titles/cedar/data/hero_frames.h"

#include <array>

namespace cedar_players {

namespace {

constexpr uint8_t kTime = 6;

// N entries of a figure `half` high each way and 8 wide each way standing
// `lift` above the position, the reference point at his middle.
template <int N>
constexpr std::array<uint8_t, N * 16> Entries(uint8_t half = 16, uint8_t lift = 0) {
  std::array<uint8_t, N * 16> a{};
  for (int i = 0; i < N; ++i) {
    uint8_t* e = a.data() + 16 * i;
    e[0] = kTime;
    e[2] = uint8_t(half + lift);
    e[4] = half;
    e[5] = 8;
    e[6] = uint8_t(half + lift);
  }
  return a;
}

}  // namespace

alignas(4) const std::array<uint8_t, kHeroFrameSets * kHeroSetBytes> cedar_hero_frame_sets =
    Entries<kHeroFrameSets * kHeroSetBytes / 16>();
alignas(4) const std::array<uint8_t, kHeroHitFrames * 16> cedar_hero_hit_list = Entries<kHeroHitFrames>();
alignas(4) const std::array<uint8_t, kHeroDyingFrames * 16> cedar_hero_dying_list = Entries<kHeroDyingFrames>();
alignas(4) const std::array<uint8_t, 16> cedar_hero_clear_pose[2] = {Entries<1>(), Entries<1>()};

// The creature's position is 8 below the hero's, his feet where the
// hero's were.
alignas(4) const std::array<uint8_t, 16> cedar_hero_morph_stand = Entries<1>(8, 8);
alignas(4) const std::array<uint8_t, 4 * 16> cedar_hero_morph_walk = Entries<4>(8, 8);
alignas(4) const std::array<uint8_t, 4 * 16> cedar_hero_morph_air = Entries<4>(8, 8);
alignas(4) const std::array<uint8_t, 3 * 16> cedar_hero_special_pose = Entries<3>();
alignas(4) const std::array<uint8_t, 3 * 16> cedar_hero_item_pose = Entries<3>();

}  // namespace cedar_players
