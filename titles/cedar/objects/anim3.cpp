// The third script stepper (objects/anim3.h).
#include "titles/cedar/objects/anim3.h"

#include "titles/cedar/data/program_tables.h"
#include "titles/cedar/neighbours.h"

void cedar_obj_hitbox_load_at() {
  CedarCpuState& c = cedar_cpu;
  const uint32_t o = c.a0;
  c.d0 = 0;
  const int8_t* e = cedar_hit_boxes[rd8(o + obj_hitbox_kind)];
  const uint8_t motion = rd8(o + obj_motion);
  // The offset is widened before it is negated, so -128 becomes 128 instead of wrapping; with bit
  // 5 clear, -16 is stored as 16.
  wr16(o + 64, uint32_t((motion & 0x20) ? e[0] : -e[0]));
  wr16(o + 66, uint32_t((motion & 0x40) ? e[1] : -e[1]));
  // The extents are read as unsigned bytes, so 0xC8 gives 200, not -56.
  wr16(o + 68, uint8_t(e[2]));
  wr16(o + 70, uint8_t(e[3]));
}

void cedar_obj_hitbox_load() {
  cedar_cpu.a0 = cedar_cpu.a1;
  cedar_obj_hitbox_load_at();
}

void cedar_anim3_load_frame_b() { cedar_script_load_frame(kCedarAnim3Rules); }

void cedar_anim3_frame_hitbox() {
  // The hit-box load reuses a0 for the object's address, which would lose the script position.
  const uint32_t a0 = cedar_cpu.a0;
  cedar_obj_hitbox_load();
  cedar_cpu.a0 = a0;
}

void cedar_anim3_load_frame() {
  cedar_anim3_load_frame_b();
  cedar_anim3_frame_hitbox();
}

void cedar_anim3_step() {
  CedarCpuState& c = cedar_cpu;
  const uint32_t o = c.a1;
  c.d0 = 0;
  // A timer of 3 is counted down to 0 by three calls; the fourth reads the script.
  if (const uint8_t t = rd8(o + obj_frame_timer); t != 0) {
    wr8(o + obj_frame_timer, t - 1u);
    return;
  }
  c.a0 = rd32(o + obj_script);
  CedarScriptWalk walk;
  uint32_t call = 0;
  for (;;) {
    c.a1 = o;
    switch (cedar_script_read(kCedarAnim3Rules, walk, &call)) {
      case CedarScriptStop::kFrame:
        cedar_anim3_frame_hitbox();
        c.d0 = 0;
        return;
      case CedarScriptStop::kEnd:
        c.d0 = 1;
        return;
      case CedarScriptStop::kCall:
        c.a2 = cedar_routine_addr(cedar_script_call(call));
        cedar_script_call(call)();
        c.a1 = o;
        if (!(rd8(o + obj_control) & kCtlScript)) {
          c.d0 = 0;
          return;
        }
        break;
      default:  // held, or cut by the reader (reported there)
        c.d0 = 0;
        return;
    }
  }
}

void cedar_anim3_restart() {
  // A zero timer makes the step read the script in this same call, from where the object's script
  // pointer stands.
  wr8(cedar_cpu.a1 + obj_frame_timer, 0);
  cedar_anim3_step();
}
