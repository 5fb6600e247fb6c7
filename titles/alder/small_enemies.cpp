// STAND-IN for ALDER's small enemies (list C) until they are built: the
// manager walks the list's 32 slots and queues the live ones for drawing;
// its one kind drifts and turns back at the picture's edges with a sound.
// An object the spawn schedule placed starts drifting in from the right.
#include "titles/alder/alder.h"
#include "titles/alder/neighbours.h"
#include "titles/alder/object_library.h"
#include "titles/alder/object_sounds.h"

uint8_t alder_walk_flag;

namespace {

void Drift() {
  int32_t x = int32_t(rd32(cpu.a6 + 0x08)), y = int32_t(rd32(cpu.a6 + 0x0c));
  int32_t vx = int32_t(rd32(cpu.a6 + 0x28)), vy = int32_t(rd32(cpu.a6 + 0x2c));
  x += vx;
  y += vy;
  if ((x >> 16) < 72 || (x >> 16) > 440) {
    vx = -vx;
    alder_se_75();
  }
  if ((y >> 16) < 24 || (y >> 16) > 232) vy = -vy;
  wr32(cpu.a6 + 0x08, uint32_t(x));
  wr32(cpu.a6 + 0x0c, uint32_t(y));
  wr32(cpu.a6 + 0x28, uint32_t(vx));
  wr32(cpu.a6 + 0x2c, uint32_t(vy));
}

}  // namespace

void alder_list_c_update() {
  alder_walk_flag = 1;
  for (uint32_t i = 0; i < 32; ++i) {
    cpu.a6 = cpu.a5 + 0x26a8 + i * 0x80;
    if (rd8(cpu.a6) == 0) continue;
    if (rd32(cpu.a6 + kObjScript) == 0) {
      wr32(cpu.a6 + 0x28, uint32_t(-0x18000));
      wr32(cpu.a6 + 0x2c, 0x4000);
      cpu.a0 = alder_script(kScriptSmallEnemy);
      alder_anim_run_script();
    }
    Drift();
    if (rd32(cpu.a6 + kObjScript) != 0) alder_anim_tick();
    alder_obj_draw_c();
  }
  alder_walk_flag = 0;
}

void alder_c_shared_clear() {}
