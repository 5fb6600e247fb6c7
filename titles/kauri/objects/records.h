// KAURI's object records: every moving or destructible thing of the game is
// a fixed-size record at a fixed address of ArcadeRam and shows itself only
// through entries of the sprite table at 0xFE00-0xFFFF. A record is a view
// of the image at its address; its positions and velocities are high byte
// first, y grows up the screen, angles are 256 to a turn (0 right, 64 up).
//
// The routines work on the current object kauri_cur and its first sprite
// entry kauri_spr (image addresses, core/game_core.h): a list walker sets
// both for each slot, a routine that visits another list saves and restores
// them, and a spawn into a free slot leaves kauri_cur on the spawner. The
// sprite writers write the sprite table from kauri_spr; a write that would
// leave the table is dropped and counted.
#pragma once

#include <cstdint>

#include "titles/kauri/core/arcade_ram.h"
#include "titles/kauri/core/game_core.h"

// The lists: bases, counts, strides and first sprite entries.
namespace klist {
inline constexpr uint32_t kPlayer = 0xE100, kPlayerSprites = 0xFF38;
inline constexpr uint32_t kGrenade = 0xE140, kGrenadeSprite = 0xFF44;
inline constexpr uint32_t kShots = 0xE200, kShotCount = 14, kPlayerShots = 6, kShotSprites = 0xFF48;
inline constexpr uint32_t kBullets = 0xE2C0, kBulletCount = 8;
inline constexpr uint32_t kTyped = 0xE500, kTypedCount = 8;
inline constexpr uint32_t kSoldiers = 0xE600, kSoldierCount = 8, kSoldierSprites = 0xFED8, kSoldierSpriteStride = 12;
inline constexpr uint32_t kTargets = 0xE800, kTargetBytes = 16, kTargetsStepped = 9, kTargetsBlasted = 12,
                          kTargetsTested = 8, kTargetsCleared = 18;
inline constexpr uint32_t kTargetPairsLow = 0xFE30, kTargetPairsHigh = 0xFEAC, kTargetPairs = 18;
inline constexpr uint32_t kExplosionSprites = 0xFE04;
inline constexpr uint32_t kScrollRecord = 0xEF00;
inline constexpr uint32_t kRecordBytes = 32;
}  // namespace klist

// The fields of a KauriObject.
namespace kobj {
inline constexpr uint32_t kState = 0, kDirection = 1, kFacing = 2, kX = 3, kXFraction = 4, kY = 5, kYFraction = 6,
                          kCandX = 7, kCandXFraction = 8, kCandY = 9, kCandYFraction = 10, kVx = 11, kVy = 13,
                          kSpeed = 15, kAnimation = 16, kBlocking = 17, kLife = 18, kKind = 19, kSub = 20,
                          kTimer = 21, kSpriteHigh = 27, kSpriteLow = 28, kLayout = 30, kSlot = 31;
// State bytes.
inline constexpr uint8_t kFree = 0, kActive = 255, kParked = 254, kStruck = 63;
}  // namespace kobj

// The fields of a KauriTarget.
namespace ktarget {
inline constexpr uint32_t kState = 0, kX = 3, kYHigh = 4, kY = 5, kShape = 6, kTile = 7, kAttribute = 8, kMargin = 9,
                          kWidth = 10;
}  // namespace ktarget

// A record of the image: its bytes and its high-byte-first words.
struct KauriObject {
  uint32_t at;
  uint8_t& operator[](uint32_t field) const { return arcade_byte(at + field); }
  uint16_t Word(uint32_t field) const { return uint16_t(arcade_byte(at + field) << 8 | arcade_byte(at + field + 1)); }
  void SetWord(uint32_t field, uint16_t v) const {
    arcade_byte(at + field) = uint8_t(v >> 8);
    arcade_byte(at + field + 1) = uint8_t(v);
  }
};
inline KauriObject kauri_current() { return KauriObject{kauri_cur}; }

// Saves kauri_cur and kauri_spr and puts them back when it goes.
struct KauriCurrentKeeper {
  uint32_t cur = kauri_cur, spr = kauri_spr;
  ~KauriCurrentKeeper() {
    kauri_cur = cur;
    kauri_spr = spr;
  }
};

// ---- The sprite writers --------------------------------------------------------------

// One entry written at an address of the sprite table: {tile, attributes,
// x, y}; dropped and counted when the entry would leave the table.
bool kauri_sprite_write(uint32_t entry, uint8_t tile, uint8_t attributes, uint8_t x, uint8_t y);
// An entry's x set to 0 (out of view), with the same check.
void kauri_sprite_hide(uint32_t entry);
// The sprite writes dropped since the start (or the reset).
int32_t kauri_sprite_writes_dropped();

// One sprite at kauri_spr: the code word's low byte the tile, its high byte
// the attributes, at the current object's x and y.
void kauri_put_sprite(uint16_t value);
// The three sprites at kauri_spr: the attribute, the pattern's three tiles
// (pattern[0] the layout is not read here), placed by the layout in +30
// bits 0-1 (0 stacked, 1 one over two, 2 and 3 two over one); the upper
// row hidden when y + 16 passes 255.
void kauri_draw_figure(const uint8_t* tiles, uint8_t attribute);
// kauri_put_sprite with table[(angle / 8) mod 16].
void kauri_put_sprite_by_angle(uint8_t angle, const uint16_t* table);
// State 0, x 0 and the three sprites at kauri_spr hidden.
void kauri_remove_soldier();
// A sprite pattern relative to the current object from kauri_spr on: the
// count n, the attribute base, n pairs {offset, tile}; returns the byte
// after the pattern and leaves kauri_spr after its last sprite.
const uint8_t* kauri_put_pattern(const uint8_t* pattern);

// The object lists 0xE600-0xE6FF, 0xE2C0-0xE3BF, 0xE500-0xE5FF and
// 0xE800-0xE88F cleared.
void kauri_clear_objects();

void ResetKauriRecordsForTests();
