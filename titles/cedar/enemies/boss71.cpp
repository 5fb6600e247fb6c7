// The type-71 boss's part 0 (boss71.h).
#include "titles/cedar/enemies/boss71.h"

#include "titles/cedar/data/boss71_data.h"
#include "titles/cedar/enemies/enemy_common.h"
#include "titles/cedar/enemies/plain_family.h"
#include "titles/cedar/machine/objects.h"
#include "titles/cedar/machine/program_ram.h"
#include "titles/cedar/neighbours.h"

namespace {

using namespace cedar_t71;
using cedar_plain::On;

uint8_t W(uint32_t at) { return rd8(cedar_wram(at)); }
void SetW(uint32_t at, uint8_t v) { wr8(cedar_wram(at), v); }
uint8_t Sub2(uint32_t o) { return rd8(o + obj_substate2); }
void SetSub2(uint32_t o, uint8_t v) { wr8(o + obj_substate2, v); }
int16_t X(uint32_t o) { return int16_t(rd16(o + obj_x + 2)); }
int16_t PlayerX() { return int16_t(rd16(cedar_wram(kWrPlayerX))); }

// Takes effect on the part's next run, since cedar_t71_part0 has already chosen its routine for
// this one. The callers return at once, so the part is not drawn in that frame.
void Defeated(uint32_t o) {
  wr8(o + obj_routine, kDeath);
  wr8(o + obj_substate, 0);
}

}  // namespace

void cedar_t71_part0() {
  switch (rd8(cedar_cpu.a1 + obj_routine)) {
    case kInit: cedar_t71_part0_init(); break;
    case kLive: cedar_t71_part0_live(); break;
    case kDeath: cedar_t71_part0_death(); break;
    case kDrop: cedar_spawn_d3(); break;
    default: break;
  }
}

void cedar_t71_part0_init() {
  const uint32_t o = cedar_cpu.a1;
  cedar_enemy::CountUp(kType);
  wr8(o + obj_variant, 1);
  wr32(o + obj_frames, Addr(cedar_frames_t71));
  wr8(o + obj_hp, kHp);
  wr8(o + obj_motion, kFaceLeft);
  wr8(o + obj_kind, 'B');
  wr8(o + obj_hit_flags, kHitFlags);
  SetW(kWrLife, kLife);
  wr8(o + obj_pattern, 4);
  wr8(o + obj_delay, 0);
  SetW(kWrMark, 255);
  SetW(kWrBusy, 0);
  wr8(o + obj_substate, 0);
  SetSub2(o, 0);
  wr8(o + kPartZero78, 0);
  wr8(o + obj_routine, kLive);
}

void cedar_t71_part0_live() {
  const uint8_t sub = rd8(cedar_cpu.a1 + obj_substate);
  if (sub == kAppear) return cedar_t71_part0_appear();
  if (sub == kGuard) return cedar_t71_part0_guard();
  if (sub <= 11) cedar_t71_part0_later();
}

void cedar_t71_part0_appear() {
  const uint32_t o = cedar_cpu.a1;
  // With the life already at 0 here the part goes straight to the drop, past the death routine
  // that Defeated would choose.
  if (W(kWrLife) == 0) return wr8(o + obj_routine, kDrop);
  switch (Sub2(o)) {
    case 0:
      wr32(o + obj_script, Addr(cedar_script_t71_appear));
      wr8(o + obj_pattern, 0);
      wr8(o + obj_frame_timer, 0);
      SetW(kWrMoved, 0);
      wr8(o + obj_motion, X(o) < PlayerX() ? kFaceRight : kFaceLeft);
      SetSub2(o, 2);
      break;
    case 2:
      if (On(o, cedar_anim2_step) != 0) SetSub2(o, 4);
      break;
    case 4:
      // The guard takes a difference from this value for a hit on another part, so the life is
      // noted before the guard first runs.
      wr8(o + kPartSeen, W(kWrLife));
      wr8(o + obj_substate, kGuard);
      SetSub2(o, 0);
      break;
    default: break;
  }
  On(o, cedar_obj_draw);
}

void cedar_t71_part0_guard() {
  const uint32_t o = cedar_cpu.a1;
  if (W(kWrLife) == 0) return Defeated(o);
  if (cedar_plain::CollisionFrame()) {
    On(o, cedar_obj_collide);
    if (rd8(o + obj_motion) & 8) return cedar_t71_part0_hit();
    // Facing -x (bit 6) it turns once the player is 64 right of it, facing
    // +x once he is 64 left.
    const int p = X(o) + ((rd8(o + obj_motion) & 0x40) ? kTurnMargin : -kTurnMargin);
    // With the part at 200 and facing left, the player at 263 leaves it so and at 264 turns it; it
    // then turns back only when he is at 135 or less. The gap keeps it from flipping each time he
    // crosses its middle.
    wr8(o + obj_motion, PlayerX() < p ? kFaceLeft : kFaceRight);
  }
  if (W(kWrLife) == rd8(o + kPartSeen)) return cedar_t71_part0_attack();
  // Another part took the hit.
  wr8(o + obj_serial, W(kWrHitShot));
  cedar_t71_part0_hurt();
}

void cedar_t71_part0_hit() {
  const uint32_t o = cedar_cpu.a1;
  // Left set, the bit could make the guard count the same hit again on its next collision frame.
  wr8(o + obj_motion, rd8(o + obj_motion) & uint8_t(~8));
  if ((rd8(o + obj_hit_flags) & 0x10) == 0) return cedar_t71_part0_rearm();
  SetW(kWrHitShot, rd8(o + obj_serial));
  // Whatever the shot's power, one point: its hit points come back.
  wr8(o + obj_hp, kHp);
  SetW(kWrLife, uint8_t(W(kWrLife) - 1u));
  if (W(kWrLife) == 0) return Defeated(o);
  cedar_t71_part0_hurt();
}

void cedar_t71_part0_hurt() {
  const uint32_t o = cedar_cpu.a1;
  wr32(o + obj_script, Addr(cedar_script_t71_hurt));
  wr8(o + obj_frame_timer, 0);
  // Brought level with the counter so that one loss gives one reaction. If other parts take two
  // points between two runs, 10 falling to 8, this part still reacts once.
  wr8(o + kPartSeen, W(kWrLife));
  cedar_t71_part0_rearm();
}

void cedar_t71_part0_rearm() {
  // kHitFlags is 6, without bit 0x10, so the mark of a damaging hit is gone before the next
  // collision test.
  wr8(cedar_cpu.a1 + obj_hit_flags, kHitFlags);
  cedar_t71_part0_attack();
}

// Each way through the guard that does not end in a defeat comes here once, so the part is stepped
// and drawn once a frame, hit or not.
void cedar_t71_part0_attack() {
  const uint32_t o = cedar_cpu.a1;
  switch (Sub2(o)) {
    case 0: On(o, cedar_t71_attack_start); break;
    case 2: On(o, cedar_t71_attack_move); break;
    case 4: On(o, cedar_obj_next_phase); break;
    default: break;
  }
  On(o, cedar_anim2_step);
  On(o, cedar_obj_draw);
}
