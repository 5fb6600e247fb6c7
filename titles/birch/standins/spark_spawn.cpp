// Stand-in for the players' spawn routines that the object library calls:
// the hit spark, a pool C object of type 2 with variant d1 at the object's
// position moved by d2 (mirrored when it faces left) and raised by d3,
// facing as its partner does. The spark's random scatter comes with the
// players.
#include "titles/birch/birch.h"

void birch_spawn_spark() {
  using namespace birch::obj;
  const uint32_t o = cpu.a0;
  birch_obj_alloc_c();
  cpu.a0 = o;
  if (cpu.d0 != 0) return;
  const uint32_t r = cpu.a1;
  wr8(r + kStatus, 3);
  wr8(r + kType, 2);
  wr8(r + kVariant, cpu.d1);
  const uint32_t dx = rd8(o + kFacing) != 0 ? -cpu.d2 : cpu.d2;
  wr32(r + kX, rd32(o + kX));
  wr16(r + kXi, rd16(o + kXi) + dx);
  wr32(r + kY, rd32(o + kY));
  wr16(r + kYi, rd16(o + kYi) + cpu.d3);
  wr32(r + kZ, rd32(o + kZ));
  wr8(r + kFacing, rd8(BirchHandleAddr(rd16(o + kPartner)) + kFacing));
}
