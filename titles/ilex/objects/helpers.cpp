/*
 * Works straight on object records in work RAM: a call leaves its result in the record, or in the
 * probe scratch bytes. Animation runs a script pointer under a countdown and publishes the frame
 * to draw, while motion adds table velocities to 24-bit positions. A background probe puts a point
 * into scratch, has ilex_tile_locate turn it into a cell address, then reads tables by the cell's
 * tile code. Those tables lie in bank 4, which must be selected first. The record's kind selects
 * entry sizes, boxes and floor offsets, so it must be right before a script is stepped or a test
 * is made.
 */
#include <initializer_list>

#include "titles/ilex/objects/helpers.h"

#include "shell/system/debug_print.h"
#include "titles/ilex/core/address_map.h"
#include "titles/ilex/core/work_ram.h"

namespace {

using namespace ilexobj;
using namespace ilexhelp;

uint32_t R(uint32_t handle) { return ilex_record_of(handle); }

// A 24-bit 16.8 position (16-bit whole part, then the fraction).
uint32_t Position(uint32_t at) { return uint32_t(ilex_rd16(at)) << 8 | ilex_rd8(at + 2); }
void SetPosition(uint32_t at, uint32_t v) {
  ilex_wr16(at, v >> 8);
  ilex_wr8(at + 2, v);
}
// A signed 8.8 velocity added: the carry and the sign extension reach the
// top byte.
void AddVelocity(uint32_t at, uint16_t velocity) {
  // 0xFF80 is minus a half and extends to 0xFFFF80; added to 0x001000 (16.0) and cut to 24 bits it
  // gives 0x000F80 (15.5).
  const uint32_t extended = (velocity & 0x8000) != 0 ? 0xFF0000u | velocity : velocity;
  SetPosition(at, (Position(at) + extended) & 0xFFFFFF);
}
void SubVelocity(uint32_t at, uint16_t velocity) {
  const uint32_t extended = (velocity & 0x8000) != 0 ? 0xFF0000u | velocity : velocity;
  SetPosition(at, (Position(at) - extended) & 0xFFFFFF);
}

// Pointer and shown frame both take the script's start, so its first entry shows before any step.
// The timer is left to the caller.
void AnimAddresses(uint32_t handle, uint32_t script) {
  ilex_wr16(R(handle) + kAnimPtr, script);
  ilex_wr16(R(handle) + kAnimFrame, script);
}

uint8_t TileCode(uint32_t tile) { return ilex_rd8(tile); }
// The attribute byte lies 0x400 above the tile code. With either of its top two bits set, the
// probes treat the cell as empty.
bool TileFree(uint32_t tile) { return (ilex_rd8(tile + 0x400) & 0xC0) == 0; }
// The table's signed byte for a tile code (the table is centred on 0x80).
int32_t ByCode(uint32_t middle, uint8_t code) { return int8_t(ilex_rd8(middle + uint32_t(int8_t(code)))); }

void SetProbe(uint32_t x, uint32_t y) {
  ilex_wr16(kProbeX, x);
  ilex_wr16(kProbeY, y);
}

// Y grows upwards, so the probed point lies `dy` below the object. Success also moves the object,
// so this is more than a test.
bool Ladder(uint32_t handle, uint32_t dy) {
  const uint32_t r = R(handle);
  const uint32_t x = ilex_rd16(r + kX);
  SetProbe(x, ilex_rd16(r + kY) - dy);
  const IlexTileSpot spot = ilex_tile_locate();
  const uint8_t code = TileCode(spot.tile);
  if (!TileFree(spot.tile) || code < 64 || code > 125) return false;
  // An even code snaps to the tile's right edge, an odd one to its left: x 83 becomes 96 or 80. An
  // even tile with an odd one on its right thus gives the same line from both.
  ilex_wr16(r + kX, x - (x & 15) + ((code & 1) == 0 ? 16 : 0));
  return true;
}

}  // namespace

// ---- Animation --------------------------------------------------------------------------

void ilex_anim_step(uint32_t handle) {
  const uint32_t r = R(handle);
  const uint8_t timer = ilex_rd8(r + kAnimTimer);
  // An entry loaded with timer d stays for d + 1 calls, as the call that finds 0 loads the next
  // one.
  if (timer != 0) {
    ilex_wr8(r + kAnimTimer, timer - 1u);
    return;
  }
  const uint32_t s = ilex_rd16(r + kAnimPtr);
  ilex_wr16(r + kAnimFrame, s);
  const uint32_t size = ilex_rd8(kEntrySizes + ilex_rd8(r + kKind));
  // The entry's last byte is its time, with bit 7 marking a jump: 0x85 means time 5, and the word
  // after the entry is where the script goes on.
  uint8_t d = ilex_rd8(s + size - 1);
  if (d < 0x80) {
    ilex_wr16(r + kAnimPtr, s + size);
  } else {
    ilex_wr16(r + kAnimPtr, ilex_rd16(s + size));
    d &= 0x7F;
  }
  ilex_wr8(r + kAnimTimer, d);
}

void ilex_anim_start_facing(uint32_t handle, uint32_t table) {
  const uint32_t r = R(handle);
  ilex_wr16(r + kAnimPtr, ilex_rd16(table + 2u * ilex_rd8(r + kFacing)));
  // A zero timer makes the step below load the first entry at once, leaving the pointer on the
  // second.
  ilex_wr8(r + kAnimTimer, 0);
  ilex_anim_step(handle);
}

// The script comes first here, unlike in the other calls. The next step reads the first entry
// again, this time to load its time.
void ilex_anim_set(uint32_t script, uint32_t handle) {
  AnimAddresses(handle, script);
  ilex_wr8(R(handle) + kAnimTimer, 0);
}

void ilex_anim_set_next_state(uint32_t handle, uint32_t script) {
  ilex_anim_set(script, handle);
  ilex_wr8(R(handle) + kState, ilex_rd8(R(handle) + kState) + 1u);
  // Tested now because the pool walks refresh the flag only on some frames.
  ilex_obj_test_visible(handle);
}

// The timer keeps running, so what is left of the old entry's time delays the new script's first
// step.
void ilex_anim_set_step(uint32_t handle, uint32_t script) {
  AnimAddresses(handle, script);
  ilex_wr8(R(handle) + kState, ilex_rd8(R(handle) + kState) + 1u);
}

// Script pointer and timer stay, so the next step that finds the timer at 0 replaces this frame.
void ilex_anim_show(uint32_t handle, uint32_t frame) { ilex_wr16(R(handle) + kAnimFrame, frame); }

// ---- Visibility, removal, kind ---------------------------------------------------------------

void ilex_obj_test_visible(uint32_t handle) {
  const uint32_t r = R(handle);
  const uint32_t box = kVisibilityBox + 8u * ilex_rd8(r + kKind);
  // One unsigned compare covers both sides: an object 4 pixels before the box gives 65532, which
  // exceeds the span.
  const uint16_t dx = uint16_t(ilex_rd16(r + kX) + ilex_rd16(box) - ilex_rd16(ilexmap::kScrollX));
  const uint16_t dy = uint16_t(ilex_rd16(r + kY) + ilex_rd16(box + 4) - ilex_rd16(ilexmap::kScrollY));
  ilex_wr8(r + kVisible, dx <= ilex_rd16(box + 2) && dy <= ilex_rd16(box + 6) ? 1 : 0);
}

void ilex_obj_remove_far(uint32_t handle) {
  const uint32_t r = R(handle);
  const uint16_t dx = uint16_t(ilex_rd16(r + kX) - ilex_rd16(ilexmap::kScrollX) + 128);
  const uint16_t dy = uint16_t(ilex_rd16(r + kY) - ilex_rd16(ilexmap::kScrollY) + 64);
  // Kept from 128 left to 384 right of the scroll position, and from 64 below to 320 above it.
  if (dx <= 512 && dy <= 384) return;
  ilex_wr8(r + kState, 3);
  ilex_wr8(r + kStep, 0);
  ilex_wr8(r + kSub, 0);
}

void ilex_obj_set_kind(uint32_t kind, uint32_t handle) {
  const uint32_t r = R(handle);
  const uint8_t old = ilex_rd8(r + kKind);
  if (kind == old) return;
  // The row goes by the old kind, the column by the new one. The signed byte shifts y, which is
  // why an unchanged kind returns early.
  const int8_t d = int8_t(ilex_rd8(ilex_rd16(kKindRows + 2u * old) + kind));
  ilex_wr8(r + kKind, kind);
  ilex_wr16(r + kY, ilex_rd16(r + kY) + uint32_t(int32_t(d)));
}

// ---- Motion -----------------------------------------------------------------------------

void ilex_obj_add_x(uint32_t handle, uint32_t velocity) { AddVelocity(R(handle) + kX, ilex_rd16(velocity)); }
void ilex_obj_add_y(uint32_t handle, uint32_t velocity) { AddVelocity(R(handle) + kY, ilex_rd16(velocity)); }
void ilex_obj_sub_x(uint32_t handle, uint32_t velocity) { SubVelocity(R(handle) + kX, ilex_rd16(velocity)); }

void ilex_obj_move_by_facing(uint32_t handle, uint32_t table) {
  // Each facing has an x word and a y word: facing 2 reads x at +8 and y at +10.
  const uint32_t entry = table + 4u * ilex_rd8(R(handle) + kFacing);
  ilex_obj_add_x(handle, entry);
  ilex_obj_add_y(handle, entry + 2);
}

// Byte 12 of the record holds the table's address; for missiles MissileTables puts it there.
void ilex_obj_move_by_own_table(uint32_t handle) { ilex_obj_move_by_facing(handle, ilex_rd16(R(handle) + 12)); }

// ---- Free-slot stacks ---------------------------------------------------------------------

int32_t ilex_pool_pop(const IlexPool& pool, uint32_t* handle) {
  const uint8_t count = ilex_rd8(pool.count);
  if (count == 0) return 1;
  const uint32_t top = ilex_rd16(pool.pointer);
  *handle = ilex_rd16(top);
  // The stack grows downwards: a take moves the pointer up a word, a release moves it down. The
  // count alone tells whether the top word is valid.
  ilex_wr16(pool.pointer, top + 2);
  ilex_wr8(pool.count, count - 1u);
  return 0;
}

void ilex_pool_push(const IlexPool& pool, uint32_t handle) {
  const uint8_t count = ilex_rd8(pool.count);
  // Without this bound the write below would run past the stack's low end. Each handle taken may
  // be released only once.
  if (count >= pool.records) {
    FaultPrint("ILEX: handle %04X released onto the full %s stack; refused\n", unsigned(handle), pool.name);
    return;
  }
  const uint32_t top = ilex_rd16(pool.pointer) - 2u;
  ilex_wr16(top, handle);
  ilex_wr16(pool.pointer, top);
  ilex_wr8(pool.count, count + 1u);
}

int32_t ilex_pool_pop_enemy(uint32_t* handle) { return ilex_pool_pop(kIlexEnemyPool, handle); }
int32_t ilex_pool_pop_block(uint32_t* handle) { return ilex_pool_pop(kIlexBlockPool, handle); }
int32_t ilex_pool_pop_missile(uint32_t* handle) { return ilex_pool_pop(kIlexMissilePool, handle); }
void ilex_pool_push_enemy(uint32_t handle) { ilex_pool_push(kIlexEnemyPool, handle); }
void ilex_pool_push_block(uint32_t handle) { ilex_pool_push(kIlexBlockPool, handle); }
void ilex_pool_push_missile(uint32_t handle) { ilex_pool_push(kIlexMissilePool, handle); }

// ---- The background probes -------------------------------------------------------------------

IlexTileSpot ilex_tile_locate() {
  const uint32_t x = ilex_rd16(kProbeX), y = ilex_rd16(kProbeY);
  // Rows run down while y runs up: y 0x00FF is row 0, y 0x0010 is row 14. Bit 8 of y picks the
  // lower 16 rows, so 0x0110 is row 30.
  const uint32_t row = (16 * ((y >> 8) & 1) + (255 - (y & 0xFF)) / 16) & 31;
  ilex_wr8(kTileRow, row);
  ilex_wr8(kTileMark, 0x28);
  const uint32_t column = (x / 16) & 31;
  // Cells are stored by column, 32 to each: x 53 and y 16 give column 3, row 14, address 0x286E.
  return {0x2800 + 32 * column + row, uint8_t(x & 15), uint8_t(y & 15)};
}

int32_t ilex_probe_floor(uint32_t handle, int32_t* depth) {
  const uint32_t r = R(handle);
  const uint8_t kind = ilex_rd8(r + kKind);
  const uint32_t offsets = kFloorProbe + 4u * kind;
  SetProbe(ilex_rd16(r + kX) - ilex_rd16(offsets), ilex_rd16(r + kY) - ilex_rd16(offsets + 2));
  const IlexTileSpot spot = ilex_tile_locate();
  ilex_wr8(kInTileX, spot.x);
  ilex_wr8(kInTileY, spot.y);
  // The mask wraps the second cell inside the 0x400-byte layer: 32 cells on from 0x2BE5 is 0x2805.
  const uint32_t second = 0x2800 + ((spot.tile - 0x2800 + 2u * ilex_rd16(kSecondFloorProbe + 4u * kind)) & 0x3FF);
  for (uint32_t tile : {spot.tile, second}) {
    if (!TileFree(tile)) continue;
    const int32_t h = ByCode(kFloorMiddle, TileCode(tile));
    // Height 0 means no floor. Height 12 with the point at 9 gives depth 3, the rise that puts it
    // on the surface; at 14 the point is still above.
    if (h != 0 && h - spot.y >= 0) {
      *depth = h - spot.y;
      return 1;
    }
  }
  *depth = 0;
  return 0;
}

int32_t ilex_probe_wall_right(uint32_t handle, int32_t* depth) {
  const uint32_t r = R(handle);
  SetProbe(ilex_rd16(r + kX) + 16, ilex_rd16(r + kY) - 8);
  const IlexTileSpot spot = ilex_tile_locate();
  // The table gives the wall's face within the tile, 0 for none. A face at 4 and a point at 7 make
  // a depth of 3.
  const int32_t w = TileFree(spot.tile) ? ByCode(kRightMiddle, TileCode(spot.tile)) : 0;
  if (w != 0 && spot.x - w >= 0) {
    *depth = spot.x - w;
    return 1;
  }
  *depth = 0;
  return 0;
}

int32_t ilex_probe_wall_left(uint32_t handle, int32_t* depth) {
  const uint32_t r = R(handle);
  SetProbe(ilex_rd16(r + kX) - 16, ilex_rd16(r + kY) - 8);
  const IlexTileSpot spot = ilex_tile_locate();
  const int32_t w = TileFree(spot.tile) ? ByCode(kLeftMiddle, TileCode(spot.tile)) : 0;
  // Mirrored: here the wall fills the tile from its left edge up to `w`, so the point is inside
  // while x is not beyond it.
  if (w != 0 && w - spot.x >= 0) {
    *depth = w - spot.x;
    return 1;
  }
  *depth = 0;
  return 0;
}

int32_t ilex_probe_ladder_feet(uint32_t handle) { return Ladder(handle, 0) ? 1 : 0; }
int32_t ilex_probe_ladder_below(uint32_t handle) { return Ladder(handle, 18) ? 1 : 0; }

uint8_t ilex_jump_list_next(uint32_t position, uint8_t instead, bool& reported, const char* what) {
  constexpr uint32_t kJumps = 16;
  uint32_t at = ilex_rd16(position);
  // The bound ends a list whose jumps lead back to themselves. A 0 byte followed by address A,
  // with 7 at A, returns 7 and leaves the position at A + 1.
  for (uint32_t jumps = 0; jumps <= kJumps; ++jumps) {
    const uint8_t n = ilex_rd8(at);
    if (n != 0) {
      ilex_wr16(position, at + 1);
      return n;
    }
    at = ilex_rd16(at + 1);
  }
  if (!reported) {
    FaultPrint("ILEX: %s jumps more than %u times; it reads as %u\n", what, kJumps, unsigned(instead));
    reported = true;
  }
  // The next read goes on from the last address reached, with a fresh count of jumps.
  ilex_wr16(position, at);
  return instead;
}
