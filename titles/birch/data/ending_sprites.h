// Where the pictures of the ending's objects lie on the object pages
// (placeholder data of ours): the villagers who watch the ceremony, the
// flash and the shooting star, the approach marker, the boss plates and the
// caption plates. tools/birch_data draws them there and the objects'
// frame records (objects/ending_scene.cpp) name them. They paint with the
// props' and the items' palette rows.
#pragma once

#include <cstdint>

#include "titles/birch/data/char_sprites.h"
#include "titles/birch/data/enemy_sprites.h"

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

// The staff roll's pictures (pool C type 47 by variant, seven pictures from
// variants 0, 7, 14, 21, 27, 34 and 41): each piece a framed portrait of
// 3 x 3 tiles on pages 0x27 and 0x2E, showing a picture of the
// object pages in the colours of its picture's palette line: the beaten
// boss at the centre, its troops around it.
inline constexpr uint32_t kPieces = 47;
inline constexpr uint8_t kPictureFirst[8] = {0, 7, 14, 21, 27, 34, 41, 47};
inline constexpr uint32_t kPortraitSide = 3, kPortraitPartList = 0;

constexpr uint16_t PortraitTile(uint32_t v) {
  constexpr uint8_t kPages[2] = {0x27, 0x2E};
  const uint32_t n = v % 25;  // five rows of five a page
  return uint16_t(kPages[(v / 25) % 2] << 8 | (n / 5) * 0x30 | (n % 5) * 3);
}

// What a portrait shows: a picture's top left tile and size in tiles.
struct PortraitSource {
  uint16_t tile;
  uint8_t w, h;
};
constexpr PortraitSource PortraitOf(uint32_t v) {
  uint32_t pic = 0;
  while (pic < 6 && v >= kPictureFirst[pic + 1]) ++pic;
  const uint32_t n = v - kPictureFirst[pic];
  using namespace birch::sprites;
  if (n == 0) {
    constexpr uint16_t kBosses[7] = {FoeTile(19, kFoeStand), CaptainTile(kFoeStand), FoeTile(3, kFoeTaunt),
                                     FoeTile(8, kFoeStand),  CaptainTile(kFoeTaunt), FoeTile(10, kFoeStand),
                                     FoeTile(7, kFoeStand)};
    return {kBosses[pic], 3, 4};
  }
  switch (pic) {
    case 0: return {uint16_t(n % 2 ? 0x0506 : 0x0503), 3, 4};  // knights
    case 1: return {0x0509, 3, 2};                              // wolves
    case 2: return {uint16_t(0x0600 + n % 6), 1, 1};            // the spoils
    case 3: return {0x0540, 4, 5};                              // ogres
    case 4: return {FoeTile(1, n % 2 ? kFoeWalkA : kFoeStand), 3, 4};  // bandits
    case 5: return {MountTile(0, n % 2 ? kMountStepA : kMountStand), 4, 3};  // horses
    default: return {MountTile(1, n % 2 ? kMountStepA : kMountStand), 4, 3};  // boars
  }
}

}  // namespace birch::ending_sprites
