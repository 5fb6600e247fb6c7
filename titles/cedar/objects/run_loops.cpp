// The run loops of pool F, pool G and the 96-byte list
// (objects/run_loops.h).
#include "titles/cedar/objects/run_loops.h"

#include "platform/kern.h"
#include "titles/cedar/graphics/gfx_banks.h"
#include "titles/cedar/machine/program_ram.h"
#include "titles/cedar/neighbours.h"
#include "titles/cedar/objects/anim3.h"
#include "titles/cedar/objects/draw.h"
#include "titles/cedar/objects/families.h"
#include "titles/cedar/objects/object_step.h"
#include "titles/cedar/objects/pools.h"

namespace {

// The family counters (family n at +0x992 + n - 1), the slot-2 hold.
constexpr uint32_t kWrFamilyCounters = 0x992, kWrSlot2Hold = 0x962;
constexpr uint8_t kSlot2Family = 7, kSlot2Mode = 6;

// Pool F's reader: 241 stops for the slot-2 count, 249 edits +19.
constexpr CedarScriptRules kPoolFRules = {false, false, false, false, true, true, true};

uint8_t Get8(uint32_t o, uint32_t f) { return uint8_t(rd8(o + f)); }
void Set(uint32_t o, uint32_t f, uint32_t bits) { wr8(o + f, rd8(o + f) | bits); }
void Clear(uint32_t o, uint32_t f, uint32_t bits) { wr8(o + f, rd8(o + f) & ~bits); }

// The points of one pool-F object's pass.
enum class Point { kEndPass, kNext, kRetireTest, kDelay, kTimed, kAnim, kRead, kMotion, kDraw, kRetire };

// Calls the routine at +52 plus the offset word `field` and the point its
// resume code names.
Point CallF(uint32_t o, uint32_t field) {
  CedarCpuState& c = cedar_cpu;
  c.a1 = o;
  const CedarRoutine r = cedar_obj_routine(field);
  // Without a routine the object's turn ends here, its draw included, and the pass goes on with
  // the next object.
  if (r == nullptr) return Point::kNext;
  // Cleared first, so that a routine which sets no code ends the whole pass instead of acting on a
  // code left by an earlier call.
  c.resume = 0;
  c.a0 = cedar_routine_addr(r);
  r();
  c.a1 = o;
  switch (c.resume) {
    case 0: return Point::kEndPass;
    case cedar_resume_f_anim:
    case cedar_resume_f_anim2: return Point::kAnim;
    case cedar_resume_f_script:
      return (Get8(o, obj_control) & kCtlScript) ? Point::kRead : Point::kMotion;
    default:
      pf::kern::Fatal("CEDAR: the pool-F routine 0x%08x of the object at 0x%08x left the unknown resume code 0x%x",
                      unsigned(cedar_routine_addr(r)), unsigned(o), unsigned(c.resume));
  }
}

void Retire(uint32_t o) {
  CedarCpuState& c = cedar_cpu;
  const uint8_t family = Get8(o, obj_family);
  // Families count from 1, so family 7 uses the byte at +0x998; family 0 is not counted. The count
  // drops before the release test, which needs to see the last object gone.
  if (family != 0) {
    const uint32_t n = cedar_wram(kWrFamilyCounters + family - 1u);
    wr8(n, rd8(n) - 1u);
    if (family == kSlot2Family) cedar_slot2_release_test();
  }
  c.a1 = o;
  cedar_obj_free_f();
}

// The script from a0 for the pool-F object o, across its calls.
Point ReadF(uint32_t o, CedarScriptWalk& walk) {
  CedarCpuState& c = cedar_cpu;
  uint32_t call = 0;
  // The walk belongs to the object's turn in this pass, so its control entries add up across calls
  // and a script that circles through calls is still cut.
  for (;;) {
    c.a1 = o;
    switch (cedar_script_read(kPoolFRules, walk, &call)) {
      case CedarScriptStop::kFrame:
        cedar_anim3_frame_hitbox();
        return Point::kMotion;
      case CedarScriptStop::kEnd:
        if (Get8(o, obj_control) & kCtlRetireAtEnd) return Point::kRetire;
        wr8(o + obj_state, (Get8(o, obj_state) & ~1u) | kObjNextPass);
        return Point::kDraw;
      case CedarScriptStop::kRelease:
        --gfx_slot2_users;
        cedar_slot2_release_test();
        // The reader stops with a0 at the entry itself; without this step the next reading would
        // meet it again and take off another user.
        c.a0 += 2;
        break;
      case CedarScriptStop::kCall: {
        const CedarRoutine r = cedar_script_call(call);
        c.resume = 0;
        c.a2 = cedar_routine_addr(r);
        r();
        c.a1 = o;
        if (c.resume == 0) return Point::kEndPass;
        if (c.resume == cedar_resume_f_anim || c.resume == cedar_resume_f_anim2) return Point::kAnim;
        if (c.resume != cedar_resume_f_script) {
          pf::kern::Fatal("CEDAR: the script call %u of the pool-F object at 0x%08x left the unknown resume code 0x%x",
                          unsigned(call), unsigned(o), unsigned(c.resume));
        }
        // To read on, the routine must have moved a0 past the call entry, where the reader left
        // it, or the same call would come again. It may also have switched the script off, which
        // leads straight to the motion.
        if (!(Get8(o, obj_control) & kCtlScript)) return Point::kMotion;
        break;
      }
      default:  // cut by the reader, which said why
        return Point::kMotion;
    }
  }
}

// One pool-F object; kEndPass when a routine ended the whole pass.
Point RunOneF(uint32_t o) {
  CedarCpuState& c = cedar_cpu;
  c.a1 = o;
  if (Get8(o, obj_plain) != 0) {
    const uint8_t st = Get8(o, obj_state);
    // A plain object still waiting is only made active here; its routine is called from the next
    // pass on.
    if ((st & kObjNextPass) && !(st & kObjActive)) {
      wr8(o + obj_state, kObjActive);
    } else if (const CedarRoutine r = cedar_family_routine(rd32(o + obj_code), 0)) {
      c.resume = 0;
      r();
    }
    return Point::kNext;
  }
  CedarScriptWalk walk;
  Point p = Point::kRetireTest;
  if (Get8(o, obj_motion) & 8) {
    // The bit goes before the call, so a routine that sets it again gets another call in the next
    // pass.
    Clear(o, obj_motion, 8);
    p = CallF(o, obj_once_offset);
  }
  for (;;) {
    c.a1 = o;
    switch (p) {
      case Point::kEndPass:
      case Point::kNext:
        return p;
      case Point::kRetireTest:
        p = (Get8(o, obj_state) & kObjRetiring) ? Point::kRetire : Point::kDelay;
        break;
      case Point::kDelay: {
        p = Point::kTimed;
        const uint8_t control = Get8(o, obj_control);
        if (!(control & (kCtlMain | kCtlRestart))) break;
        // The delay counts one per pass: a value of 2 is used up in two passes and the third acts.
        // If both bits are set the main call goes first and the restart waits for a later pass.
        if (const uint8_t d = Get8(o, obj_delay); d != 0) {
          wr8(o + obj_delay, d - 1u);
        } else if (control & kCtlMain) {
          Clear(o, obj_control, kCtlMain);
          p = CallF(o, obj_state_offset);
        } else {
          Clear(o, obj_state, kObjHeld);
          Set(o, obj_state, kObjActive);
          Clear(o, obj_control, kCtlRestart);
        }
        break;
      }
      case Point::kTimed:
        p = Point::kAnim;
        if (Get8(o, obj_control) & kCtlSecond) {
          if (const uint8_t w = Get8(o, obj_call_wait); w != 0) {
            wr8(o + obj_call_wait, w - 1u);
          } else {
            Clear(o, obj_control, kCtlSecond);
            p = CallF(o, obj_call_offset);
            break;
          }
        }
        // The timed call comes before this test, so a held object still counts down and can be
        // called; when no call was made it gets no animation, motion or draw.
        if (Get8(o, obj_state) & kObjHeld) p = Point::kNext;
        break;
      case Point::kAnim:
        p = Point::kMotion;
        if (!(Get8(o, obj_control) & kCtlScript)) break;
        // A timer of 3 falls to 0 over three passes, and the fourth reads the script.
        if (const uint8_t t = Get8(o, obj_frame_timer); t != 0) {
          wr8(o + obj_frame_timer, t - 1u);
        } else {
          c.a0 = rd32(o + obj_script);
          p = Point::kRead;
        }
        break;
      case Point::kRead:
        p = ReadF(o, walk);
        break;
      case Point::kMotion:
        wr16(o + obj_speed_x, rd16(o + obj_speed_x) + rd16(o + obj_accel_x));
        wr16(o + obj_speed_y, rd16(o + obj_speed_y) + rd16(o + obj_accel_y));
        cedar_obj_move();
        c.a1 = o;
        if (Get8(o, obj_hit_flags) & 1) cedar_obj_jump_by_word();
        p = Point::kDraw;
        break;
      case Point::kDraw:
        c.a1 = o;
        cedar_obj_draw_f();
        p = (Get8(o, obj_visible) == 0 && (Get8(o, obj_control) & kCtlRetireParked)) ? Point::kRetire : Point::kNext;
        break;
      case Point::kRetire:
        Retire(o);
        return Point::kNext;
    }
  }
}

// The walk of a store: `each` runs an object in use and says whether the
// pass goes on.
template <typename F>
void Walk(int pool, F&& each) {
  CedarCpuState& c = cedar_cpu;
  const CedarObjPool& pl = kCedarPools[pool];
  // d7.w counts the objects in use still to be met, and the routines called during the walk must
  // preserve it. cedar_spawn_mark_new raises it by 1 for a record placed further on, which this
  // walk still reaches; one placed before a1 is not counted.
  set_w(c.d7, rd8(cedar_wram(pl.used_count)));
  if ((c.d7 & 0xffff) == 0) return;
  for (int k = 0; k < pl.count; ++k) {
    const uint32_t o = cedar_pool_object(pool, k);
    if (rd8(o + obj_state) == 0) continue;
    c.a1 = o;
    if (!each(o)) return;
    set_w(c.d7, c.d7 - 1);
    if ((c.d7 & 0xffff) == 0) return;
  }
}

// The retire of pool G and the 96-byte list: the words the loop clears,
// then the store's free routine.
void RetireG96(uint32_t o, bool list96) {
  cedar_cpu.d0 = 0;
  // The free routines of these two pools clear no fields, so it happens here; the word at +8 holds
  // the state byte, and 0 there makes Walk pass over the record.
  for (uint32_t f : {8u, 14u, 18u, 20u, 22u, 24u, 26u, 0u, 2u, 4u, 6u}) wr16(o + f, 0);
  if (list96) wr16(o + 38, 0);
  cedar_cpu.a1 = o;
  if (list96) cedar_obj_free_96();
  else cedar_obj_free_g();
}

void CallState(uint32_t o) {
  CedarCpuState& c = cedar_cpu;
  c.a1 = o;
  const CedarRoutine r = cedar_obj_routine(obj_state_offset);
  if (r == nullptr) return;
  c.a0 = cedar_routine_addr(r);
  // The code is not read after the call, so a routine here cannot end the pass or choose a later
  // step as in pool F.
  c.resume = 0;
  r();
  c.a1 = o;
}

}  // namespace

void cedar_slot2_release_test() {
  if (rd8(cedar_wram(kWrFamilyCounters + kSlot2Family - 1)) != 0) return;
  if (rd8(cedar_player() + kPlMode) == kSlot2Mode) return;
  if (gfx_slot2_users != 0) return;
  cedar_gfx_bank2_request = 0;
  wr8(cedar_wram(kWrSlot2Hold), 0);
}

void cedar_obj_run_f() {
  Walk(kPoolF, [](uint32_t o) { return RunOneF(o) != Point::kEndPass; });
}

void cedar_obj_run_g() {
  Walk(kPoolG, [](uint32_t o) {
    // The request is tested before the routine, so one made by the routine takes effect in the
    // next pass, after one more draw.
    if (rd8(o + obj_state) & kObjRetiring) {
      RetireG96(o, false);
      return true;
    }
    CallState(o);
    cedar_obj_draw_g();
    return true;
  });
}

void cedar_obj_run_96() {
  Walk(kPool96, [](uint32_t o) {
    CallState(o);
    // Here the test follows the routine, so a request it makes retires the object in the same
    // pass, without a draw.
    if (!(rd8(o + obj_state) & kObjRetiring)) {
      cedar_cpu.a1 = o;
      cedar_obj_draw_96();
      if (rd8(o + obj_visible) != 0 || !(rd8(o + obj_control) & kCtlRetireParked)) return true;
    }
    RetireG96(o, true);
    return true;
  });
}
