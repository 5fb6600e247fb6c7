// The player's frame sets and hit list (data/hero_frames.h), ours.
#include "titles/cedar/data/hero_frames.h"

#include <array>

namespace cedar_players {

namespace {

constexpr uint8_t kTime = 6;

template <int N>
constexpr std::array<uint8_t, N * 16> Entries() {
  std::array<uint8_t, N * 16> a{};
  for (int i = 0; i < N; ++i) {
    uint8_t* e = a.data() + 16 * i;
    e[0] = kTime;
    e[2] = 16;  // the box's centre 16 up, 16 high each way, 8 wide each way
    e[4] = 16;
    e[5] = 8;
    e[6] = 16;  // the reference point at his middle
  }
  return a;
}

}  // namespace

alignas(4) const std::array<uint8_t, kHeroFrameSets * kHeroSetBytes> cedar_hero_frame_sets =
    Entries<kHeroFrameSets * kHeroSetBytes / 16>();
alignas(4) const std::array<uint8_t, kHeroHitFrames * 16> cedar_hero_hit_list = Entries<kHeroHitFrames>();
alignas(4) const std::array<uint8_t, kHeroDyingFrames * 16> cedar_hero_dying_list = Entries<kHeroDyingFrames>();
alignas(4) const std::array<uint8_t, 16> cedar_hero_clear_pose[2] = {Entries<1>(), Entries<1>()};

}  // namespace cedar_players
