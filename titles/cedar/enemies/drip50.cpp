// The type-50 drip attack the prowler throws (enemies/walkers.h): a
// plain pool-B emitter held by the prowler's throw timer (+114, 120
// frames) or its stop letter (+113 'E'), letting a drop fall every second
// frame, then a 2-frame tail; each drop falls 10 frames straight at 4
// pixels, then freely with the landing test, splashes 6 or 4 frames and
// goes; off the screen it goes at once. Emitter and drops are pushed onto
// visible-object list 4 every frame, the one they go on too; the type
// count 50 only rises.
#include "titles/cedar/data/walker_data.h"
#include "titles/cedar/enemies/enemy_common.h"
#include "titles/cedar/enemies/walker_common.h"
#include "titles/cedar/enemies/walkers.h"
#include "titles/cedar/objects/contact.h"
#include "titles/cedar/objects/draw.h"

namespace wd = cedar_walker_data;
using namespace cedar_walkers;

namespace {

// The library routines take their object in a1, so the small wrappers below set it before the call
// and again after it; the next step then never depends on what the call left in that register.
CedarCpuState& C() { return cedar_cpu; }
constexpr uint8_t kDripType = 50;
// The attack's own fields, and the prowler's that the throw uses.
constexpr uint32_t kLetter = 68, kOwner = 108, kCount = 115;
constexpr uint32_t kProwlerEnd = 112, kProwlerStop = 113, kProwlerTimer = 114;

void Restart(uint32_t o, const uint8_t* script) {
  wr32(o + obj_script, Addr(script));
  C().a1 = o;
  cedar_anim_restart();
  C().a1 = o;
}
void Step(uint32_t o) {
  C().a1 = o;
  cedar_anim_script_step();
  C().a1 = o;
}
void Free(uint32_t o) {
  wr8(o + obj_state, kObjRetiring);
  C().a1 = o;
  cedar_obj_free_b();
  C().a1 = o;
}
void Push(uint32_t o) {
  C().a1 = o;
  cedar_draw_push_4();
  C().a1 = o;
}
// A new pool-B object of the attack with its code; 0 when none is free.
uint32_t Take(CedarRoutine code) {
  CedarCpuState& c = C();
  const uint32_t a1 = c.a1;
  // a1 gets the caller's object back on both outcomes, since it is restored before success is
  // tested; success is judged by the low word of d0 alone.
  cedar_obj_alloc_b();
  c.a1 = a1;
  if ((c.d0 & 0xffff) == 0) return 0;
  const uint32_t o = c.a0;
  wr32(o + obj_code, cedar_routine_addr(code));
  wr16(o + obj_state_offset, 0);
  wr16(o + obj_routine, 0);
  wr8(o + obj_plain, 1);
  // Emitter and drops are counted alike, in one byte, so a long throw raises it by one for the
  // emitter and one for each drop it gets.
  cedar_enemy::CountUp(kDripType);
  return o;
}

// Substate 0 lets drops fall, the other is the tail. The timer and both letters lie in the
// prowler's record, reached through +108, so the two objects steer each other through those bytes.
void EmitterActive(uint32_t e) {
  const uint32_t prowler = rd32(e + kOwner);
  if (rd8(e + obj_substate) == 0) {
    // The stop letter is looked at first, so a stopped throw leaves the timer as it was. From 120
    // the timer reaches 0 on the 120th pass, which lets no drop fall; the 119 before it give 59 or
    // 60 drops.
    bool ends = rd8(prowler + kProwlerStop) == 'E';
    if (!ends) {
      wr8(prowler + kProwlerTimer, rd8(prowler + kProwlerTimer) - 1u);
      ends = rd8(prowler + kProwlerTimer) == 0;
    }
    if (ends) {
      wr8(e + obj_substate, 2);
      wr8(prowler + kProwlerEnd, 'C');
      wr8(e + kLetter, 'T');
      // The tail steps its script once more: the next pass counts to 1 and steps, the one after
      // reaches 0 and sets routine 4, and the third frees the emitter.
      wr8(e + kCount, 2);
      Restart(e, wd::drip_tail_script);
      return;
    }
    if ((W8(kWrFrameCounter) & 1) == 0) {
      C().a2 = e;
      cedar_t50_spawn_drop();
      C().a1 = e;
    }
    Step(e);
    return;
  }
  wr8(e + kCount, rd8(e + kCount) - 1u);
  if (rd8(e + kCount) == 0) {
    wr8(e + obj_routine, 4);
    wr8(e + obj_substate, 0);
    return;
  }
  Step(e);
}

void Land(uint32_t d) {
  wr8(d + obj_routine, 4);
  wr8(d + obj_substate, 0);
  wr8(d + obj_control, (rd8(d + obj_control) & ~uint32_t(kCtlLanding)) | kCtlRetireAtEnd);
  wr8(d + obj_motion, (rd8(d + obj_motion) & ~2u) | 4u);
  wr16(d + obj_speed_y, 0);
  wr16(d + obj_accel_y, 0);
  wr8(d + obj_kind, 'A');
  const uint8_t letter = rd8(d + kLetter);
  // The splash routine counts down before it tests, so 6 gives five script steps and the release
  // on the sixth pass.
  wr8(d + kCount, letter == 'H' || letter == 'T' ? 6 : 4);
  Restart(d, letter == 'H' ? wd::drip_splash_h : letter == 'T' ? wd::drip_splash_t : wd::drip_splash);
}

void DropFall(uint32_t d) {
  CedarCpuState& c = C();
  // Adding d7 spreads the view test over the frames: with d7 = 13 it falls where the frame counter
  // is 3, 19 and so on. A drop that has left the view can therefore last up to 15 frames more.
  if (((W8(kWrFrameCounter) + (c.d7 & 0xff)) & 15) == 0) {
    cedar_obj_on_screen();
    c.a1 = d;
    if (rd8(d + obj_visible) == 0) return Free(d);
  }
  if (rd8(d + obj_substate) == 0) {
    wr8(d + kCount, rd8(d + kCount) - 1u);
    if (rd8(d + kCount) == 0) {
      wr8(d + obj_substate, 2);
      Bits(d, obj_hit_flags, 1);
      wr16(d + obj_contact_mode, kCedarContactLandB);
    }
  } else {
    cedar_obj_collide();
    c.a1 = d;
    // d0 is cleared so that a contact routine which leaves it alone reads as no landing.
    c.d0 = 0;
    cedar_obj_jump_by_word();
    c.a1 = d;
    if ((c.d0 & 0xffff) != 0) return Land(d);
  }
  cedar_obj_move();
  c.a1 = d;
  Step(d);
}

}  // namespace

void cedar_t50_spawn_emitter() {
  CedarCpuState& c = C();
  const uint32_t prowler = c.a2, a1 = c.a1;
  const uint32_t e = Take(cedar_t50_emitter_run);
  if (e == 0) {
    wr8(prowler + kProwlerStop, 'E');
    return;
  }
  wr8(e + obj_state, rd8(prowler + obj_state));
  wr8(e + obj_motion, (rd8(prowler + obj_motion) & 0xf0) | 4u);
  wr8(e + obj_family, kDripType);
  wr8(e + obj_kind, 'B');
  wr8(e + obj_control, kCtlScript);
  wr8(e + obj_size_class, 2);
  wr32(e + obj_frames, rd32(prowler + obj_frames));
  wr32(e + kOwner, prowler);
  SetX(e, X(prowler));
  // The drop's setup takes these 16 pixels off again, so drops start at the height the prowler had
  // at the throw.
  SetY(e, Y(prowler) + 16);
  c.a1 = a1;
}

void cedar_t50_emitter_run() {
  const uint32_t e = C().a1;
  switch (rd8(e + obj_routine)) {
    case 0:
    case 1:
      wr8(e + obj_routine, 2);
      // Only bit 7 comes from the player's state; each drop later copies the whole byte from the
      // emitter.
      wr8(e + obj_state, (rd8(e + obj_state) & 0x7f) | (rd8(cedar_player() + obj_state) & 0x80));
      wr8(e + kLetter, 'H');
      wr8(rd32(e + kOwner) + kProwlerTimer, 120);
      Restart(e, wd::drip_emitter_script);
      break;
    case 2:
    case 3: EmitterActive(e); break;
    case 4:
    case 5:
    case 6:
    case 7: Free(e); break;
    default: break;
  }
  // This runs after Free too, so the object is pushed once more in the frame that retires it.
  Push(e);
}

void cedar_t50_spawn_drop() {
  CedarCpuState& c = C();
  const uint32_t e = c.a2, a1 = c.a1;
  const uint32_t d = Take(cedar_t50_drop_run);
  // With the pool empty this drop is simply skipped and the emitter goes on.
  if (d == 0) return;
  wr32(d + kOwner, rd32(e + kOwner));
  wr8(d + kLetter, rd8(e + kLetter));
  wr8(d + obj_motion, rd8(e + obj_motion));
  wr8(d + obj_family, rd8(e + obj_family));
  wr8(d + obj_kind, rd8(e + obj_kind));
  wr8(d + obj_state, rd8(e + obj_state));
  wr32(d + obj_frames, rd32(e + obj_frames));
  wr8(d + obj_control, kCtlScript);
  SetX(d, X(e));
  SetY(d, Y(e) - 16);
  c.a1 = a1;
}

void cedar_t50_drop_run() {
  const uint32_t d = C().a1;
  switch (rd8(d + obj_routine)) {
    case 0:
    case 1:
      wr8(d + obj_routine, 2);
      wr8(d + obj_motion, (rd8(d + obj_motion) & 0xf0) | 2u);
      wr16(d + obj_speed_y, uint16_t(-1024));
      wr8(d + kCount, 10);
      wr8(d + obj_hit_flags, 10);
      Restart(d, wd::drip_drop_script);
      break;
    case 2:
    case 3: DropFall(d); break;
    case 4:
    case 5:
      wr8(d + kCount, rd8(d + kCount) - 1u);
      if (rd8(d + kCount) == 0) Free(d);
      else Step(d);
      break;
    case 6:
    case 7: Free(d); break;
    default: break;
  }
  Push(d);
}
