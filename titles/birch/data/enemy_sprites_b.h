// Where the pictures of enemy types 11, 12 and 13 lie on the object pages
// (placeholder data of ours): tools/birch_data draws them there and the
// types' frame records name them. Type 11 is a hawk, drawn in the lower
// part of a 48 x 64 cell so that its feet are the object's ground point;
// type 12 a timber-and-stone watchtower in 96 x 80 pictures; type 13 an
// acrobat in the enemies' 48 x 64 figure poses (enemy_sprites.h).
#pragma once

#include <cstdint>

#include "titles/birch/data/enemy_sprites.h"

namespace birch::sprites {

inline constexpr uint32_t kHawkPage = 0x13, kTowerPage = 0x14, kAcrobatPage = 0x15;
// Palette rows: the acrobat's, and one the hawk and the tower share
// (brown feathers and timber, grey stone, a yellow beak and pennant).
inline constexpr uint8_t kAcrobatPalette = 25, kHawkPalette = 26, kTowerPalette = 26;

enum HawkPose : uint32_t {
  kHawkPerch, kHawkWingsUp, kHawkWingsLevel, kHawkWingsDown, kHawkDive, kHawkSwoop, kHawkTurn, kHawkFallen,
  kHawkFeathers, kHawkPoses
};
constexpr uint16_t HawkTile(uint32_t pose) { return PageTile(kHawkPage, pose); }

// The tower: 6 x 5 tiles a picture, two pictures a row of the page.
enum TowerPicture : uint32_t { kTowerStanding, kTowerFlash, kTowerPictures };
inline constexpr uint32_t kTowerTilesW = 6, kTowerTilesH = 5;
constexpr uint16_t TowerTile(uint32_t picture) {
  return uint16_t(kTowerPage << 8 | (picture / 2) * kTowerTilesH * 0x10 | (picture % 2) * kTowerTilesW);
}

constexpr uint16_t AcrobatTile(uint32_t pose) { return PageTile(kAcrobatPage, pose); }

}  // namespace birch::sprites
