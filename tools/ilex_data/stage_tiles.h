// The tile codes of ILEX's placeholder stages, by sheet. Sheet 0's codes are
// what the probes read (floor heights, walls and ladders by code:
// titles/ilex/data/rom_layout.h's tables): 0x10-0x1F solid, 0x20-0x2F
// ledges half a tile high, 0x40-0x7D ladders (two tiles, the left one
// even), of which 0x42 and 0x43 are a ladder's top one can stand on.
#pragma once

#include "tools/pixelart/pixelart.h"

namespace ilexbuild::stagetiles {

// Sheet 0: the terrain.
enum : int {
  kEmpty = 0x00,
  kGroundTop = 0x10,
  kGroundFill = 0x11,
  kStone = 0x12,
  kStoneTop = 0x13,
  kPlank = 0x14,
  kRockTop = 0x15,
  kRockFill = 0x16,
  kCobbles = 0x17,
  kRoof = 0x18,
  kIce = 0x19,
  kPlankLedge = 0x20,
  kStoneLedge = 0x21,
  kLadder = 0x40,
  kLadderTop = 0x42,
};

// Sheet 1: the open stages' scenery.
enum : int {
  kSky = 0x00,
  kSkyStar = 0x01,
  kCloudLeft = 0x02,
  kCloudRight = 0x03,
  kMoon = 0x04,
  kHillSlopeLeft = 0x10,
  kHillTop = 0x11,
  kHillSlopeRight = 0x12,
  kHill = 0x13,
  kCanopyTopLeft = 0x20,
  kCanopyTop = 0x21,
  kCanopyTopRight = 0x22,
  kCanopyLeft = 0x23,
  kCanopy = 0x24,
  kCanopyRight = 0x25,
  kTrunk = 0x26,
  kTrunkFoot = 0x27,
  kBush = 0x28,
  kFlowers = 0x29,
  kWall = 0x30,
  kWindow = 0x31,
  kDoorFoot = 0x32,
  kDoorTop = 0x33,
  kRoofLeft = 0x34,
  kRoofRight = 0x35,
  kRoofBody = 0x36,
  kChimney = 0x37,
  kFence = 0x40,
  kLampTop = 0x41,
  kLampPole = 0x42,
  kWaterTop = 0x50,
  kWater = 0x51,
};

// Sheet 2: the closed stages' scenery.
enum : int {
  kCaveBack = 0x00,
  kCrystal = 0x01,
  kStalactite = 0x02,
  kStalagmite = 0x03,
  kCaveCeiling = 0x04,  // drawn as sheet 0's rock fill, but no floor
  kTowerBack = 0x10,
  kTowerWindow = 0x11,
  kTorch = 0x12,
  kLavaTop = 0x20,
  kLava = 0x21,
  kEmbers = 0x22,
  kCastleBack = 0x30,
  kBannerTop = 0x31,
  kBannerFoot = 0x32,
  kColumn = 0x33,
  kChain = 0x34,
  kCliffBack = 0x40,
};

}  // namespace ilexbuild::stagetiles

namespace ilexbuild {
// The three background sheets, 768 x 256 palette indices.
pixelart::Picture StageSheets();
}  // namespace ilexbuild
