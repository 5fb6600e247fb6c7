// Type-14 debris: a plain pool-C piece that flies down to -x at its
// variant pair's velocity, flickering (drawn two frames of four); variants
// 0-3 test the ground one frame in eight, 4-7 fall through it; landed or
// out of the view it breaks up (pattern 4 for 8 frames, then 5 for 8) and
// goes. neighbours.h's cedar_spawn_c14 makes one.
#include "titles/cedar/data/walker_data.h"
#include "titles/cedar/enemies/walker_common.h"
#include "titles/cedar/enemies/walkers.h"
#include "titles/cedar/objects/contact.h"

namespace wd = cedar_walker_data;
using namespace cedar_walkers;

namespace {

CedarCpuState& C() { return cedar_cpu; }
constexpr uint32_t kBreakCount = 112, kVelocity = 124;
constexpr uint8_t kDebrisType = 14;

// Variants pair up by dropping the low bit, and 4-7 share the pairs of 0-3: variants 2, 3, 6 and 7
// all give pair 1 or 3, with 6 giving 3.
uint8_t Pair(uint32_t o) { return (rd8(o + kWalkerKind) >> 1) & 3; }

void Init(uint32_t o) {
  // Routines advance in twos, and cedar_t14_run treats an odd value like the even one below it.
  wr8(o + obj_routine, rd8(o + obj_routine) + 2u);
  wr32(o + obj_frames, Addr(wd::cedar_frames_t14));
  wr8(o + obj_box_kind, 8);
  // Stores a pointer, not the velocity itself, so this must run before Travel lets cedar_obj_drift
  // read through it.
  wr32(o + kVelocity, Addr(wd::cedar_t14_velocities[Pair(o)]));
  wr8(o + obj_pattern, Pair(o));
}

void Travel(uint32_t o) {
  CedarCpuState& c = C();
  // Adding d7 shifts the cycle, so pieces run with different d7 values spread their tests and
  // flicker over different frames.
  const uint32_t f = W8(kWrFrameCounter) + (c.d7 & 0xff);
  cedar_obj_drift();
  c.a1 = o;
  if (rd8(o + kWalkerKind) < 4 && (f & 7) == 0) {
    c.d0 = 0;
    cedar_obj_jump_by_word();
    c.a1 = o;
    // A nonzero low word in d0 ends the flight. The piece is not drawn on this frame, and Finish
    // takes over on the next run.
    if ((c.d0 & 0xffff) != 0) {
      wr8(o + obj_routine, rd8(o + obj_routine) + 2u);
      return;
    }
  }
  if ((f & 15) == 0) {
    const uint16_t dx = uint16_t(X(o) - ScrollX()), dy = uint16_t(Y(o) - ScrollY());
    // The offsets are unsigned, so one pixel past the low edge reads as 65535 and fails. In y an
    // offset of up to 8191 is still allowed.
    if (dx >= 416 || dy >= 8192) {
      wr8(o + obj_routine, rd8(o + obj_routine) + 2u);
      return;
    }
  }
  if (f & 2) cedar_obj_draw();
  c.a1 = o;
}

// The piece no longer moves here. Each pattern gets its own count of 8, and the end of the second
// moves the routine on to the freeing step.
void Finish(uint32_t o) {
  switch (rd8(o + obj_substate)) {
    case 0:
    case 1:
      wr8(o + obj_substate, rd8(o + obj_substate) + 2u);
      wr8(o + obj_pattern, 4);
      wr8(o + kBreakCount, 8);
      break;
    case 2:
    case 3:
      wr8(o + kBreakCount, rd8(o + kBreakCount) - 1u);
      if (rd8(o + kBreakCount) == 0) {
        wr8(o + obj_substate, rd8(o + obj_substate) + 2u);
        wr8(o + obj_pattern, 5);
        wr8(o + kBreakCount, 8);
      }
      break;
    case 4:
    case 5:
      wr8(o + kBreakCount, rd8(o + kBreakCount) - 1u);
      if (rd8(o + kBreakCount) == 0) wr8(o + obj_routine, rd8(o + obj_routine) + 2u);
      break;
    default:
      break;
  }
  cedar_obj_draw();
  C().a1 = o;
}

}  // namespace

void cedar_spawn_c14() {
  CedarCpuState& c = C();
  const uint32_t caller = c.a1;
  // The arguments are copied out before the allocator runs, since it shares the registers.
  const uint8_t variant = uint8_t(c.d4);
  const uint16_t x = uint16_t(c.d5), y = uint16_t(c.d6);
  cedar_obj_alloc_c();
  c.a1 = caller;
  if ((c.d0 & 0xffff) == 0) return;
  const uint32_t o = c.a0;
  wr8(o + obj_plain, 1);
  wr8(o + obj_state, 0x81);
  wr8(o + kWalkerKind, variant);
  SetX(o, x);
  SetY(o, y);
  wr8(o + obj_family, kDebrisType);
  wr8(o + obj_motion, 0x60);
  wr8(o + obj_hit_flags, 0x87);
  wr8(o + obj_kind, 'A');
  wr32(o + obj_code, cedar_routine_addr(cedar_t14_run));
  wr16(o + obj_state_offset, 0);
  wr16(o + obj_speed_y, 0xffff);
  wr16(o + obj_contact_mode, kCedarContactFall);
  c.a1 = caller;
}

void cedar_t14_run() {
  const uint32_t o = C().a1;
  switch (rd8(o + obj_routine)) {
    case 0:
    case 1: return Init(o);
    case 2:
    case 3: return Travel(o);
    case 4:
    case 5: return Finish(o);
    case 6:
    case 7: return cedar_obj_free_c();
    default: return;
  }
}

// Adds two 16.16 values, x and then y, from the table that kVelocity points to. Negative speeds
// work through wraparound.
void cedar_obj_drift() {
  const uint32_t o = C().a1;
  const uint32_t v = rd32(o + kVelocity);
  wr32(o + obj_x, rd32(o + obj_x) + rd32(v));
  wr32(o + obj_y, rd32(o + obj_y) + rd32(v + 4));
}
