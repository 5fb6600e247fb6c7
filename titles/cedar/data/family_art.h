// Where the pictures of the enemy families and of the walk's own objects
// lie (ours, drawn by tools/cedar_data/family_art.cpp): cells of
// the sprite bank (graphics-bank slot 4, walk_data.h's SpriteCode, 16 x 16
// each, facing left, their turned copies 8 columns on), the palettes of
// group 0 they are drawn in, and the four tiles of the strip object in the
// second plane's set (page 28: codes 0xD00-0xDFF, 16 x 16, in the land's
// palette), which the walk's stage load puts in video memory.
#pragma once

#include <cstdint>

namespace cedar_family_art {

struct Cell {
  int col, row;
};

// ---- The soldiers: a figure is a top cell (head and arms) over a leg cell -------------

inline constexpr Cell kTopStand{0, 6}, kTopHold{1, 6}, kTopLeap{2, 6}, kTopThrowBack{3, 6}, kTopThrowUp{4, 6},
    kTopAim[3]{{5, 6}, {6, 6}, {7, 6}};
inline constexpr Cell kLegsStand{0, 7}, kLegsWalk1{1, 7}, kLegsWalk2{2, 7}, kLegsRun1{3, 7}, kLegsRun2{4, 7},
    kLegsKneel{5, 7}, kLegsCrouch{6, 7}, kLegsHalf{7, 7};
// The ducked head and shoulders, the reeling top, the body lying (two
// cells, left and right), the shot's three spins and its fizzle.
inline constexpr Cell kTopDuck{0, 8}, kTopReel{1, 8}, kLyingLeft{2, 8}, kLyingRight{3, 8}, kShot[3]{{4, 8}, {5, 8}, {6, 8}},
    kFizzle{7, 8};

// ---- The flyers: two wing poses, the stage-7 look's two, a burst and a fall -----------

inline constexpr Cell kFlyer[2]{{0, 9}, {1, 9}}, kFlyer7[2]{{2, 9}, {3, 9}}, kBurst[3]{{4, 9}, {5, 9}, {6, 9}},
    kFall[3]{{0, 10}, {1, 10}, {2, 10}};

// ---- The gunner and its shot ---------------------------------------------------------

inline constexpr Cell kGunnerTop[2]{{3, 10}, {4, 10}}, kGunnerFire{5, 10}, kGunnerReel{6, 10}, kGunnerLegs{3, 11},
    kGunnerShot[2]{{4, 11}, {5, 11}};

// ---- The drifter, the fan projectile and the walk's fan thrower ---------------------------

inline constexpr Cell kDrifter[3]{{6, 11}, {7, 11}, {0, 12}}, kFan[3]{{1, 12}, {2, 12}, {3, 12}};
inline constexpr Cell kThrowerTop{4, 12}, kThrowerThrow{5, 12}, kThrowerBase{4, 13};

// ---- The walk's items and the hero's shot ----------------------------------------------

// The mode items' orb (its kind as a digit over it), the score items'
// coins (bronze, silver, gold), the life's heart, the class-2 item's
// flower, the hero's shot; the stage-end item's banner (two cells, one
// above the other).
inline constexpr Cell kOrb{0, 13}, kCoin[3]{{1, 13}, {2, 13}, {3, 13}}, kHeart{5, 13}, kFlower{6, 13}, kHeroShot{7, 13},
    kBannerTop{0, 14}, kBannerPole{0, 15};

// ---- The step stage's machinery and the type-73 boss (the items' palette) --------------------

// A step's slab, the bridge's link and its leader, a type-45 machine; the
// boss's hand, arm, turret and cannon, the core's two halves, a volley's
// shot and the muzzle's flash, large and small debris.
inline constexpr Cell kStepSlab{1, 14}, kBridgeLink{2, 14}, kBridgeLeader{3, 14}, kMachine{4, 14}, kBossHand{5, 14},
    kBossArm{6, 14}, kBossTurret{7, 14}, kBossCannon{1, 15}, kBossCoreLeft{2, 15}, kBossCoreRight{3, 15},
    kBossShot{4, 15}, kBossMuzzle{5, 15}, kDebrisLarge{6, 15}, kDebrisSmall{7, 15};

// ---- Palettes (group 0) -------------------------------------------------------------------

inline constexpr uint8_t kPalSoldier = 26, kPalSoldierFlash = 27, kPalFlyer = 28, kPalFlyer7 = 29, kPalGunner = 30,
                         kPalDrifter = 19, kPalThrower = 20, kPalItem = 21;

// ---- The strip object's tiles -----------------------------------------------------------

// Codes 0xD1E and 0xD1F (row 1, columns 14 and 15 of page 28), 0xD20
// (row 2, column 0) and 0xD28 (row 2, column 8): the cobbles of a drain
// across the path's bank, and its stone frame's top and foot.
inline constexpr uint16_t kStripCobbles[2] = {0xD1E, 0xD1F};
inline constexpr uint16_t kStripFrameTop = 0xD20, kStripFrameFoot = 0xD28;
// The part of page 28 the stand-in loads: its first three rows of tiles,
// 64 x 48 words at video memory (768, 256).
inline constexpr int16_t kStripRect[4] = {768, 256, 64, 48};
inline constexpr uint32_t kStripBytes = 64 * 48 * 2;
// The page's cell of a layer-2 code.
constexpr Cell StripCell(uint16_t code) { return {code & 15, (code >> 4) & 15}; }

}  // namespace cedar_family_art
