// Where the pictures of the figures outside the fight lie on the object
// pages (placeholder data of ours): the townsfolk of enemy type 17 and the
// pedlar of type 23, the shadow double of type 22 and the backward rider
// of type 24. tools/birch_data draws them there (figures.cpp) and the types'
// frame records name them. Each is a 48 x 64 figure facing right, five a
// row, as on the enemies' pages (enemy_sprites.h).
#pragma once

#include <cstdint>

#include "titles/birch/data/enemy_sprites.h"

namespace birch::sprites {

// The townsfolk: a farmhand in a straw hat (the post figures of variants
// 1-4, the walkers and the visitors) and a woman in a headscarf (variants
// 5-8); the pedlar with his sack.
enum TownPose : uint32_t {
  kTownStand, kTownCheerA, kTownCheerB, kTownWalkA, kTownWalkB, kTownRunA, kTownRunB, kTownClap, kTownBow,
  kTownFall, kTownLie, kWomanWaveA, kWomanWaveB, kPedlarWalkA, kPedlarWalkB, kPedlarStand, kPedlarGive, kTownPoses
};
// The shadow double: its rush, its blow and its fading.
enum ShadowPose : uint32_t {
  kShadowRunA, kShadowRunB, kShadowWindUp, kShadowStrike, kShadowFadeA, kShadowFadeB, kShadowPoses
};
// The backward rider, seated on its mount: at rest, and waving back over
// its shoulder as it rides.
enum BackRiderPose : uint32_t { kBackRest, kBackWaveA, kBackWaveB, kBackRiderPoses };

inline constexpr uint32_t kTownPage = 0x1C, kShadowPage = 0x1D, kBackRiderPage = 0x1E;
// The townsfolk wear the props' homely browns and creams (row 6); the
// shadow has a row of its own, dark blues with pale eyes; the backward
// rider wears the thrower's colours (a hood and an olive coat).
inline constexpr uint8_t kTownPalette = 6, kShadowPalette = 31, kBackRiderPalette = kThrowerPalette;

constexpr uint16_t TownTile(uint32_t pose) { return PageTile(kTownPage, pose); }
constexpr uint16_t ShadowTile(uint32_t pose) { return PageTile(kShadowPage, pose); }
constexpr uint16_t BackRiderTile(uint32_t pose) { return PageTile(kBackRiderPage, pose); }

}  // namespace birch::sprites
