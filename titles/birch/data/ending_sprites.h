// Where the pictures of the ending's objects lie on the object pages
// (placeholder data of ours): the villagers who watch the ceremony, the
// flash and the shooting star, the approach marker, the boss plates and the
// caption plates. tools/birch_data draws them there and the objects'
// frame records (objects/ending_scene.cpp) name them. They paint with the
// props' and the items' palette rows.
#pragma once

#include <cstdint>

namespace birch::ending_sprites {

enum EndingPicture : uint32_t {
  kVillager, kVillagerWalkA, kVillagerWalkB, kVillagerCheerA, kVillagerCheerB,
  kFlashA, kFlashB, kStarA, kStarB, kMarkerA, kMarkerB,
  // A boss plate's two halves, BOSS over FIGHT, five frames each (a gleam
  // runs along).
  kBossPlateTop, kBossPlateBottom = kBossPlateTop + 5,
  // The caption plates by subvariant: the heroes, then each hero's name.
  kCaptionPlate = kBossPlateBottom + 5,
  kEndingPictures = kCaptionPlate + 4
};

inline constexpr uint8_t kPlatePalette = 6, kFlashPalette = 10;

struct Spot {
  uint16_t tile;  // the top left 16 x 16 tile
  uint8_t w, h;   // in tiles
  uint8_t part_list, palette;
};

constexpr Spot EndingSpot(uint32_t picture) {
  if (picture <= kVillagerCheerB) return {uint16_t(0x2400 | picture * 3), 3, 4, 0, kPlatePalette};
  if (picture <= kFlashB) return {uint16_t(0x2440 | (picture - kFlashA) * 2), 2, 2, 2, kFlashPalette};
  if (picture <= kMarkerB) return {uint16_t(0x2444 | (picture - kStarA)), 1, 1, 4, kFlashPalette};
  if (picture < kCaptionPlate) {
    const uint32_t n = picture - kBossPlateTop;  // 10 plates of 4 x 2, four a row
    return {uint16_t(0x2500 | (n / 4) * 0x20 | (n % 4) * 4), 4, 2, 5, kPlatePalette};
  }
  const uint32_t n = picture - kCaptionPlate;  // 4 plates of 6 x 2, two a row
  return {uint16_t(0x2600 | (n / 2) * 0x20 | (n % 2) * 6), 6, 2, 5, kPlatePalette};
}

}  // namespace birch::ending_sprites
