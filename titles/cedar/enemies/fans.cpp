// The fan projectiles: a thrower's three blades fly off in a fan, one
// straight up and one to each side, their x speeds slowing while gravity
// pulls them down; each is tested against the shots and the player on one
// frame in four, the three in turn, and goes when it leaves the view.
#include "titles/cedar/data/enemy_data.h"
#include "titles/cedar/enemies/enemies.h"
#include "titles/cedar/machine/program_ram.h"
#include "titles/cedar/neighbours.h"

namespace {

constexpr uint32_t kFanIndex = 80, kFanWide = 96;
constexpr uint8_t kFanFlags = 98;

}  // namespace

void cedar_fan15_setup() {
  const uint32_t n = cedar_cpu.a0, t = cedar_cpu.a1;
  wr8(n + kObjOwnRoutine, 1);
  wr8(n + kObjFlags, kFanFlags);
  wr8(n + kObjVariant, rd8(t + kObjVariant));
  wr8(n + kObjState, kObjActive);
  wr32(n + kObjRoutine, cedar_routine_addr(cedar_fan15));
  wr16(n + kObjRoutineOffset, 0);
  wr8(n + kObjType, kCedarFanType);
  wr8(cedar_type_count(kCedarFanType), rd8(cedar_type_count(kCedarFanType)) + 1u);
  wr16(n + kObjY + 2, rd16(t + kObjY + 2) + 9u);
  wr16(n + kObjX + 2, rd16(t + kObjX + 2));
  wr8(n + kFanIndex, rd8(t + kFanIndex));
  wr8(n + kFanWide, rd8(t + kFanWide));
  wr8(n + kObjCollide, rd8(n + kObjCollide) & 0x7fu);
  wr8(n + kObjControl, rd8(n + kObjControl) | kCtlRetireParked);
}

void cedar_fan15() {
  CedarCpuState& c = cedar_cpu;
  const uint32_t o = c.a1;
  switch (rd8(o + kObjStep) >> 1) {
    case 0: {
      wr8(o + kObjStep, 2);
      wr32(o + kObjScript, Addr(cedar_fan15_script));
      wr32(o + kObjFrames, Addr(cedar_fan15_anim_table));
      wr8(o + kObjKind, 'A');
      wr8(o + kObjHits, 1);
      wr8(o + kObjCollide, (rd8(o + kObjCollide) & 0x7fu) | 2u);
      wr8(o + kObjControl, rd8(o + kObjControl) | kCtlRetireParked);
      // A fan index past the tables' nine entries takes the last.
      const uint32_t i = rd8(o + kFanIndex) < kCedarFanEntries ? rd8(o + kFanIndex) : kCedarFanEntries - 1;
      const uint32_t wide = rd8(o + kFanWide) & 1;
      wr16(o + kObjSpeedX, uint32_t(cedar_fan15_speed_x[wide][i]));
      wr16(o + kObjAccelX, uint32_t(cedar_fan15_accel_x[wide][i]));
      wr16(o + kObjSpeedY, uint32_t(cedar_fan15_speed_y[i]));
      wr16(o + kObjAccelY, uint32_t(cedar_fan15_accel_y[i]));
      return;
    }
    case 1: {
      if (rd8(o + kObjHits) == 0) {
        wr8(o + kObjStep, 6);
        return;
      }
      const uint32_t counter = c.d7;
      cedar_anim_script_step();
      c.a1 = o;
      cedar_obj_accel_move();
      cedar_obj_draw();
      c.d7 = counter;
      if (rd8(o + kObjVisible) == 0) {
        wr8(o + kObjStep, 4);
        return;
      }
      if (((rd8(cedar_wram(kWrFrameCounter)) + counter) & 3) == 0) cedar_obj_collide_shots_player();
      c.d7 = counter;
      return;
    }
    case 2:
    case 3:
      wr8(cedar_type_count(kCedarFanType), rd8(cedar_type_count(kCedarFanType)) - 1u);
      cedar_obj_free_b();
      return;
    default:
      return;
  }
}
