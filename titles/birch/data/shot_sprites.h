// Where the pictures of pool B's shots, eruptions, falling strikes,
// containers, carrier, drones and weights lie on the object pages
// (placeholder data of ours): tools/birch_data draws them there and the
// pool B animations name them. All of them are on page 0x3A, in the object
// palette of the items (10).
#pragma once

#include <cstdint>

namespace birch::sprites {

enum ShotPicture : uint32_t {
  // 16 x 16
  kRockA, kRockB, kRubble, kOrbA, kOrbB, kOrbBlue, kAxeA, kAxeB, kStarA, kStarB, kShard, kWispA, kWispB, kSack,
  // 32 x 16
  kDagger, kWave, kArrow, kMeteor, kGlow, kPuff,
  // 32 x 48
  kImp, kImpBroken, kFlameA, kFlameB, kSpikeA, kSpikeB, kPillar, kCrate, kCrateOpen, kBomb, kBombBroken, kDroneA,
  kDroneB, kDroneDive, kWeight,
  // 48 x 32
  kBurstA, kBurstB,
  // 64 x 48
  kCarrierA, kCarrierB,
  kShotPictures
};

inline constexpr uint32_t kShotPage = 0x3A;
inline constexpr uint32_t kShotPalette = 10;

struct ShotPlace {
  uint16_t tile;              // top left tile
  uint8_t w, h;               // in 16 x 16 tiles
  uint8_t part_list;          // of the object part lists (data/char_sprites.h's form)
};

constexpr ShotPlace ShotPlaceOf(uint32_t picture) {
  const uint16_t page = uint16_t(kShotPage << 8);
  if (picture <= kSack) return {uint16_t(page | picture), 1, 1, 4};
  if (picture <= kPuff) return {uint16_t(page | 0x10 | 2 * (picture - kDagger)), 2, 1, 1};
  if (picture <= kWeight) {
    const uint32_t n = picture - kImp;
    return {uint16_t(page | (0x20 + 0x30 * (n / 8)) | 2 * (n % 8)), 2, 3, 2};
  }
  if (picture <= kBurstB) return {uint16_t(page | 0x80 | 3 * (picture - kBurstA)), 3, 2, 3};
  return {uint16_t(page | 0xA0 | 4 * (picture - kCarrierA)), 4, 3, 5};
}

}  // namespace birch::sprites
