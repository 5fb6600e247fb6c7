// The spark a blow throws off, the ride object that comes in under a
// mounted enemy and the ride's random reaction.
#include "shell/system/debug_print.h"
#include "titles/birch/players/character.h"

using namespace birch;
using namespace birch::obj;

const int16_t BirchSparkOffsetTable[16][2] = {
    {0, 0}, {0, 8},  {4, 8},  {-2, 8},  {0, 2},  {0, 4},  {6, 4},  {-4, 4},
    {2, 0}, {0, -4}, {4, -4}, {-2, -4}, {-2, 2}, {0, -8}, {6, -8}, {-4, -8},
};

const uint8_t BirchRideKindTable[12][2] = {
    {0, 0}, {0, 0}, {0, 1}, {0, 2}, {0, 3}, {0, 4}, {0, 5}, {0, 6}, {1, 0}, {1, 1}, {1, 2}, {1, 3},
};

// Per row the ones fill the first columns: 12, 11, 10, 12, 14, 12 and 8 of them.
const uint8_t BirchRideReactTable[7][16] = {
    {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0, 0, 0, 0},
    {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0, 0, 0, 0, 0},
    {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0, 0, 0, 0, 0, 0},
    {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0, 0, 0, 0},
    {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0, 0},
    {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0, 0, 0, 0},
    {1, 1, 1, 1, 1, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0},
};

uint32_t birch_ride_kind_clamps;

void birch_spawn_spark() {
  const uint32_t o = cpu.a0;
  birch_obj_alloc_c();
  cpu.a0 = o;
  if (cpu.d0 != 0) return;
  const uint32_t r = cpu.a1;
  wr8(r + kStatus, 3);
  wr8(r + kType, 2);
  wr8(r + kVariant, cpu.d1);
  // The offset is mirrored with the facing; the scatter is not.
  int32_t dx = int32_t(cpu.d2), dy = int32_t(cpu.d3);
  if (rd8(o + kFacing) != 0) dx = -dx;
  birch_rand_byte();
  cpu.a0 = o;
  cpu.a1 = r;
  const int16_t* scatter = BirchSparkOffsetTable[cpu.d0 & 15];
  dx += scatter[0];
  dy += scatter[1];
  wr32(r + kX, rd32(o + kX));
  wr16(r + kXi, rd16(o + kXi) + uint32_t(dx));
  wr32(r + kY, rd32(o + kY));
  wr16(r + kYi, rd16(o + kYi) + uint32_t(dy));
  wr32(r + kZ, rd32(o + kZ));
  wr8(r + kFacing, rd8(BirchHandleAddr(rd16(o + kPartner)) + kFacing));
}

void birch_spawn_aux_attached() {
  const uint32_t o = cpu.a0;
  birch_obj_alloc_aux();
  cpu.a0 = o;
  if (cpu.d0 != 0) return;
  const uint32_t r = cpu.a1;
  wr8(r + kStatus, 1);
  // A mount is told from the riders' targets by its pool id from the start.
  wr8(r + kPoolId, 3);
  wr16(r + kRoutine, 0);
  wr16(r + kWork4, 0);
  wr8(r + kHitEffect, 0);
  for (uint32_t at : {kXi, kYi, kZi}) wr16(r + at, rd16(o + at));
  wr8(r + kVariant, 1);
  wr16(r + kLink, BirchHandleOf(o));
  wr16(o + kLink, BirchHandleOf(r));
  wr8(o + kCarrier, 1);
  uint32_t kind = rd8(o + kDirection);
  if (kind >= 12) {
    // A kind past the table gets its last entry.
    ++birch_ride_kind_clamps;
    DebugPrint("BIRCH: ride kind %u of %04X past the table\n", kind, BirchHandleOf(o));
    kind = 11;
  }
  wr8(r + kType, BirchRideKindTable[kind][0]);
  wr8(r + kSubvariant, BirchRideKindTable[kind][1]);
  cpu.d0 = 0;
}

void birch_attached_random_state() {
  const uint32_t o = cpu.a0;
  const uint32_t r = BirchHandleAddr(rd16(o + kLink));
  birch_rand_byte();
  cpu.a0 = o;
  const uint32_t row = rd8(r + kSubvariant);
  const bool seven = row < 7 && BirchRideReactTable[row][cpu.d0 & 15] != 0;
  wr8(r + birch::chr::kRideState, seven ? 7 : 4);
  wr8(r + birch::chr::kRideStep, 0);
  wr8(r + kWork4, 0);
}
