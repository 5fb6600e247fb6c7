/*
 * Moves the playfield position, keeps the map around it decoded in ring buffers and tests points
 * against the result. Position, ring addresses and counters live in arcade RAM, and the functions
 * share them there instead of passing them along. A scroll step adds the speed and, on reaching a
 * multiple of 64 pixels, posts a command; the band itself is built through kauri_scroll_rows. A
 * restart has to set the collision and tile write addresses itself, since kauri_map_rebase resets
 * the map pointer, the read addresses and the raw ring's write address but not those two.
 */
#include "titles/kauri/objects/scroll.h"

#include <cstring>
#include <initializer_list>

#include "titles/kauri/core/arcade_ram.h"
#include "titles/kauri/core/game_core.h"
#include "titles/kauri/core/ram_map.h"
#include "titles/kauri/data/play_data.h"
#include "titles/kauri/objects/targets.h"
#include "titles/kauri/enemies/soldiers.h"
#include "titles/kauri/enemies/typed.h"
#include "titles/kauri/enemies/waves.h"

int32_t kauri_map_pointer = 0;

namespace {

using namespace kscroll;
namespace course = kauri_course;

uint16_t Address(uint32_t field) { return uint16_t(arcade_byte(field) << 8 | arcade_byte(field + 1)); }
void SetAddress(uint32_t field, uint32_t v) {
  arcade_byte(field) = uint8_t(v >> 8);
  arcade_byte(field + 1) = uint8_t(v);
}

// Addresses kept inside their rings.
uint32_t Raw(uint32_t a) { return 0xF000 | (a & 0x3FF); }
uint32_t Collision(uint32_t a) { return 0xF800 | (a & 0x3FF); }
uint32_t Tiles(uint32_t a) { return 0xD800 | (a & 0x3FF); }

// The saved position is stored low byte first, the reverse of kPosition: 0x1234 is saved as 0x34,
// 0x12. The rebase and the restart read it back in that order.
void Mirror() {
  arcade_byte(kMirrorHigh) = arcade_byte(kPosition);
  arcade_byte(kMirrorLow) = arcade_byte(kPosition + 1);
  arcade_byte(kMirrorFraction) = arcade_byte(kFraction);
  arcade_byte(kram::kSavedMapPosition) = arcade_byte(kPosition + 1);
  arcade_byte(kram::kSavedMapPosition + 1) = arcade_byte(kPosition);
}

void BuildBand() {
  kauri_load_section_params();
  const uint32_t first = Address(kBandWrite);
  uint32_t band = first;
  for (int32_t b = 0; b < course::kBlocksPerBand; ++b) {
    const uint8_t* pattern = kauri::course_pattern(kauri::course_map_byte(kauri_map_pointer++));
    // Pattern rows go to falling addresses, so the last row lands lowest: with the write address
    // at 0xF060 the four rows start at 0xF060, 0xF040, 0xF020 and 0xF000.
    for (uint32_t r = 0; r < 4; ++r) {
      for (uint32_t k = 0; k < 8; ++k) arcade_byte(Raw(band - 32 * r + k)) = pattern[8 * r + k];
    }
    band += 8;
  }
  SetAddress(kBandWrite, Raw(first + 128));
  // The band's cells into the collision ring: class and mirror flag.
  uint32_t from = Address(kCollisionRead), to = Address(kCollisionWrite);
  for (int32_t k = 0; k < 64; ++k) {
    const uint8_t tile = arcade_byte(Raw(from)), attribute = arcade_byte(Raw(from + 1));
    // Attribute bits 6 and 7 extend the tile number: tile 0x12 with attribute 0x60 is looked up as
    // 0x112, and bit 5 marks it as mirrored.
    arcade_byte(Collision(to)) = kauri::course_tile_class(tile + 256 * (attribute >> 6));
    arcade_byte(Collision(to + 1)) = attribute & 0x20;
    from = Raw(from + 2), to = Collision(to + 2);
  }
  SetAddress(kCollisionRead, from);
  SetAddress(kCollisionWrite, to);
  // And into the tile RAM, codes and attributes 1024 bytes apart.
  uint32_t raw = Address(kTileRead), tiles = Address(kTileWrite);
  for (int32_t row = 0; row < 4; ++row) {
    for (uint32_t c = 0; c < 16; ++c) {
      arcade_byte(Tiles(tiles) + c) = arcade_byte(Raw(raw));
      arcade_byte(Tiles(tiles) + c + 0x400) = arcade_byte(Raw(raw + 1));
      raw = Raw(raw + 2);
    }
    tiles = Tiles(tiles + 32);
  }
  SetAddress(kTileRead, raw);
  SetAddress(kTileWrite, tiles);
  // This has to come last, because the rebase overwrites addresses stored above. A count of 176
  // bands is 22 whole turns of the raw ring at 128 bytes a band, so those addresses are back at
  // their starting values and the next band follows on.
  if (--arcade_byte(kBandsLeft) == 0) kauri_map_rebase();
}

}  // namespace

void kauri_scroll_step() {
  arcade_byte(kScrolled) = 0;
  if (arcade_byte(kStopped) != 0) return;
  const uint16_t v = arcade_read_word(kSpeed);
  if (v != 0) {
    const uint8_t old_low = arcade_byte(kPosition + 1), old_fraction = arcade_byte(kFraction);
    const uint32_t p = (uint32_t(arcade_byte(kPosition)) << 16 | uint32_t(old_low) << 8 | old_fraction) + v;
    arcade_byte(kPosition) = uint8_t(p >> 16);
    arcade_byte(kPosition + 1) = uint8_t(p >> 8);
    arcade_byte(kFraction) = uint8_t(p);
    Mirror();
    const uint8_t low = arcade_byte(kPosition + 1);
    arcade_byte(kScrolled) = uint8_t(low - old_low);
    if (low != old_low) {
      // kPixels counts frames that moved, not the distance, and the test for a multiple of 64
      // looks only at the value reached. Both therefore need a speed of at most 0x0100, one pixel
      // a frame. Every 16 pixels the bottom row moves on by 32 bytes, one row of 16 two-byte
      // cells.
      if ((++arcade_byte(kPixels) & 15) == 0) {
        SetAddress(kBottomRow, Collision(Address(kBottomRow) + 32));
      }
      if ((low & 0x3F) == 0) kauri_post_command(uint16_t(0x0600 | old_fraction));
    }
  }
  kauri_spawn_targets();
  kauri_step_targets();
}

void kauri_scroll_rows() { BuildBand(); }

void kauri_map_rebase() {
  arcade_byte(kPosition) = arcade_byte(kram::kSavedMapPosition + 1);
  arcade_byte(kPosition + 1) = arcade_byte(kram::kSavedMapPosition);
  arcade_byte(kMirrorHigh) = arcade_byte(kPosition);
  arcade_byte(kMirrorLow) = arcade_byte(kPosition + 1);
  const uint32_t position = uint32_t(arcade_byte(kPosition)) << 8 | arcade_byte(kPosition + 1);
  const int32_t half = (arcade_byte(kPosition) & 0x40) != 0 ? course::kHalfBytes : 0;
  // One map byte covers 16 pixels of position, because a band of 64 pixels takes four. Position
  // 0x4140 gives 0x414 % 1024 = 20, five bands into the half chosen by bit 0x40 of the high byte.
  kauri_map_pointer = half + course::kStreamOffset + int32_t((position / 16) % 1024);
  arcade_byte(kFraction) = arcade_byte(kMirrorFraction) = 0;
  arcade_byte(kCleared) = 0;
  arcade_byte(kPixels) = 0;
  SetAddress(kBandWrite, 0xF060);
  SetAddress(kCollisionRead, 0xF000);
  SetAddress(kTileRead, 0xF000);
  arcade_byte(kBandsLeft) = 176;
}

void kauri_scroll_restart() {
  const uint16_t c = uint16_t(arcade_byte(kram::kSavedMapPosition + 1) << 8 | arcade_byte(kram::kSavedMapPosition));
  kauri_schedules_restart(c);
  kauri_targets_seek(c);
  // A step of 8 over 16-byte records clears bytes +0 and +8 of 18 records, which frees them before
  // the spawns below.
  for (uint32_t k = 0; k < 2 * 18; ++k) arcade_byte(0xE800 + 8 * k) = 0;
  SetAddress(kCollisionWrite, kCollisionRing);
  SetAddress(kBottomRow, kCollisionRing);
  kauri_map_rebase();
  const uint8_t high = arcade_byte(kMirrorHigh), low = arcade_byte(kMirrorLow);
  // The address is 0xD800 plus twice the position modulo 512, as 16 pixels take a 32-byte row:
  // position 0x0140 gives 0xDA80. The mirrors it reads are filled by the rebase just above.
  arcade_byte(kTileWrite) = uint8_t(0xD8 | (high & 1) << 1 | low >> 7);
  arcade_byte(kTileWrite + 1) = uint8_t(2 * low);
  for (int32_t k = 0; k < 5; ++k) BuildBand();
  // A spawn call places at most one target, so filling the opening screen takes several.
  for (int32_t k = 0; k < 8; ++k) kauri_spawn_targets();
  kauri_step_targets();
}

void kauri_load_section_params() {
  const uint8_t high = arcade_byte(kMirrorHigh);
  const uint8_t* r = kauri::kSectionParams[(high & 0x40) != 0 ? 1 : 0][high & 31];
  const bool switch_off = arcade_byte(kram::kAttractText) == 0;
  arcade_byte(0xE0F0) = r[0];
  arcade_byte(0xE0F1) = uint8_t(r[1] + (switch_off ? 16 : 0));
  // The second byte of each such pair is the one kauri_tick_fire_timers counts down; the first
  // keeps the loaded value.
  arcade_byte(0xE0F2) = arcade_byte(0xE0F3) = r[2];
  arcade_byte(0xE0F4) = r[3];
  arcade_byte(0xE0F5) = arcade_byte(0xE0F6) = r[4];
  arcade_byte(0xE0F7) = arcade_byte(0xE0F8) = r[5];
  arcade_byte(0xE0F9) = uint8_t(r[6] + (switch_off ? 0 : 1));
  arcade_byte(0xE0FA) = r[7];
  // These values change only when a band is loaded exactly on a 256-pixel boundary; a restart at
  // 0x0140 leaves them as they were.
  if (arcade_byte(kMirrorLow) == 0) {
    arcade_byte(0xE0BA) = r[8];
    arcade_byte(0xE0BB) = r[9] & 0x0F;
    arcade_byte(0xE0FC) = r[9] & 0x80;
  }
  arcade_byte(kSectionCopy) = high;
}

void kauri_tick_fire_timers() {
  for (const uint32_t a : {0xE0F3u, 0xE0F6u}) {
    if (arcade_byte(a) != 0) --arcade_byte(a);
  }
  if ((arcade_byte(kram::kFrameCounter) & 1) == 0 && arcade_byte(0xE0F8) != 0) --arcade_byte(0xE0F8);
}

void kauri_clear_tile_ram() {
  std::memset(&arcade_byte(kram::kTileCodes), 0xF8, kram::kTileBytes);
  std::memset(&arcade_byte(kram::kTileAttributes), 0, kram::kTileBytes);
}

// A cell is 16 x 16 pixels and each bitmap bit covers 2 x 2. With 4 pixels scrolled, the point
// (33, 50) becomes (40, 54): byte offset 96 + 4 from the bottom row, bitmap row 4, column 4, bit
// 8. In a mirrored cell the column is 3 and the bit 16. The class is returned even when the bit is
// clear.
KauriGround kauri_ground_test(uint8_t x, uint8_t y) {
  const uint8_t yy = uint8_t(y + (arcade_byte(kPixels) & 15)), xx = uint8_t(x + 7);
  const uint32_t cell = Collision(Address(kBottomRow) + uint32_t(yy & 0xF0) * 2 + ((xx / 8) & 0x1E));
  const uint8_t cls = arcade_byte(cell);
  if (cls == 0) return {false, 0, 0};
  // Screen y grows upward while bitmap rows run downward, hence the subtraction from 7.
  const uint8_t row = kauri::course_bitmap_row(cls, 7 - (yy / 2) % 8);
  int32_t column = (xx / 2) % 8;
  if (arcade_byte(cell + 1) != 0) column = 7 - column;
  const uint8_t bit = uint8_t(0x80 >> column);
  return {(row & bit) != 0, cls, uint8_t((row & bit) != 0 ? bit : 0)};
}
