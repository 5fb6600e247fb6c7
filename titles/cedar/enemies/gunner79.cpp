// The type-79 gunner, its shots and its debris (gunner79.h).
#include "titles/cedar/enemies/gunner79.h"

#include "titles/cedar/data/gunner79_data.h"
#include "titles/cedar/enemies/enemy_common.h"
#include "titles/cedar/enemies/plain_family.h"
#include "titles/cedar/enemies/solid_blocks.h"
#include "titles/cedar/neighbours.h"
#include "titles/cedar/objects/object_step.h"
#include "titles/cedar/sound/sound_requests.h"
#include "titles/cedar/stage/surface.h"

namespace {

namespace cs = cedar_stage;
using namespace cedar_plain;
namespace cg = cedar_gunner79;

// Setup jumps straight to this phase for placed bodies, while a killed gunner reaches it from
// phase 6.
constexpr uint8_t kBodyPhase = 8;

uint8_t RoutineOf(uint32_t o) { return rd8(o + kObjStep); }
uint8_t Phase(uint32_t o) { return rd8(o + kObjStep + 1); }
void ToPhase(uint32_t o, uint8_t p) { wr8(o + kObjStep + 1, p); }
// Gunner, shot and debris share these settings. The kind 'A' given here is changed to 'C' by Live
// when the gunner becomes a body.
void Look(uint32_t o, const uint8_t* script) {
  wr8(o + kObjKind, 'A');
  wr8(o + kObjSize, 15);
  wr32(o + kObjFrames, Addr(cg::cedar_frames_t79));
  Restart(o, script);
}
// Overwrites the whole flag byte. The compare is unsigned 16-bit, and equal positions give 128.
void FacePlayer(uint32_t o) {
  wr8(o + kObjFlags, rd16(cedar_wram(kWrPlayerX)) >= rd16(o + kObjX + 2) ? 128 : 64);
}

// This only marks the death: the debris and the score come on the next pass, when Live finds phase
// 6.
void Die(uint32_t o) {
  ToPhase(o, 6);
  Restart(o, cg::cedar_script_t79_body);
  cedar_snd_req_116();
  // Calls out may use a1 for themselves, so the object is put back for the code that follows.
  cedar_cpu.a1 = o;
}

// Phases 0, 2 and 4 end here: its death, its look, and on collision
// frames its hits.
void Step(uint32_t o) {
  // Live sets its next phase before calling Step, so the phase 6 written by Die is the one that
  // stays.
  if (rd8(o + kObjHits) == 0) return Die(o);
  On(o, cedar_anim2_step);
  On(o, cedar_obj_draw);
  if (rd8(o + kObjVisible) == 0) {
    On(o, cedar_obj_near_player);
    return;
  }
  if (!CollisionFrame()) return;
  FacePlayer(o);
  // A nonzero result leads to the other contact tests. On zero, the hits left decide between the
  // hit sound and death.
  if (On(o, cedar_obj_damage_by_shots) != 0) {
    On(o, cedar_obj_hit_by_shots);
    On(o, cedar_obj_touch_player);
    if (rd8(o + kObjHits) == 0) Die(o);
    return;
  }
  if (rd8(o + kObjHits) != 0) {
    cedar_snd_req_103();
    cedar_cpu.a1 = o;
    return;
  }
  Die(o);
}

void Live(uint32_t o) {
  switch (Phase(o)) {
    case 0: {
      ToPhase(o, 2);
      const int r = Rand0() & 15;
      uint8_t wait;
      // The count runs 0 to 3: with 0 or 1 the wait comes from table a plus a rank term, with 2 or
      // 3 from table b alone. The sum is cut to a byte, so table entries must keep it between 1
      // and 255.
      if (rd8(o + kT79Shots) & 2) {
        wait = uint8_t(cg::cedar_t79_wait_b[r] + 30);
      } else {
        wait = uint8_t(cg::cedar_t79_wait_a[r] + 30 + cg::cedar_t79_wait_rank[cedar_enemy::RankIndex()]);
      }
      wr8(o + kObjCountdown, wait);
      return Step(o);
    }
    case 2:
      // Counted down before the test, so a wait of 30 ends on the thirtieth pass through this
      // phase.
      wr8(o + kObjCountdown, rd8(o + kObjCountdown) - 1u);
      if (rd8(o + kObjCountdown) == 0) ToPhase(o, 4);
      return Step(o);
    case 4:
      Restart(o, cg::cedar_script_t79_fire);
      cedar_t80_spawn();
      cedar_cpu.a1 = o;
      // The spawn has already advanced the count, so 0 here normally follows the fourth shot, (3 +
      // 1) & 3. Only then is a number drawn: a clear mask bit gives a fixed wait of 40 in phase 2,
      // otherwise phase 0 draws a new wait.
      if (rd8(o + kT79Shots) == 0 && !(cg::kFollowUpMask & (1u << (Rand0() & 15)))) {
        wr8(o + kObjCountdown, 40);
        ToPhase(o, 2);
      } else {
        ToPhase(o, 0);
      }
      return Step(o);
    case 6:
      // Debris copies the gunner's flags and position, so a1 must still be the gunner here.
      cedar_t79_spawn_debris();
      cedar_cpu.a1 = o;
      ToPhase(o, kBodyPhase);
      wr8(o + kObjKind, 'C');
      cedar_enemy::AwardKill(12);
      cedar_cpu.a1 = o;
      return;
    case kBodyPhase:
      // The body blocks before it is drawn, and its animation is not stepped in this phase.
      if (rd8(o + kT79NotSolid) == 0) On(o, cedar_t79_block);
      On(o, cedar_obj_draw);
      if (!CollisionFrame()) return;
      if (rd8(o + kObjVisible) != 0) {
        On(o, cedar_obj_hit_by_shots);
      } else {
        On(o, cedar_obj_near_player);
      }
      return;
    default: return;
  }
}

void Setup(uint32_t o) {
  wr8(o + kT79NotSolid, 0);
  wr8(o + kObjStep, 2);
  wr8(o + kObjHits, 3);
  const uint8_t variant = rd8(o + kObjVariant);
  const uint8_t* script = cg::cedar_script_t79_idle;
  // Variant 255 keeps the idle script and fights like variant 0. Other nonzero variants start as
  // bodies, passing over phase 6 and with it the debris and the score.
  if (variant == 255) {
    wr8(o + kT79NotSolid, 1);
  } else if (variant != 0) {
    script = variant == 2 ? cg::cedar_script_t79_body2 : cg::cedar_script_t79_body;
    ToPhase(o, kBodyPhase);
  }
  Look(o, script);
}

// Turns the direction byte into one of 16 table rows, with 16 values to a row. Row 1 takes 12 to
// 27: (12 >> 2) + 1 = 4 and 4 >> 2 = 1. At 252 the sum reaches 64, giving 16, which the mask wraps
// to row 0.
void Aim(uint32_t o) {
  On(o, cedar_obj_dir_to_player);
  const uint8_t d = uint8_t(cedar_cpu.d6);
  const int index = (((d >> 2) + 1) >> 2) & 15;
  wr16(o + kObjSpeedX, uint16_t(cg::cedar_dir16_speed[size_t(index)][0]));
  wr16(o + kObjSpeedY, uint16_t(cg::cedar_dir16_speed[size_t(index)][1]));
}

}  // namespace

void cedar_t79_init() {
  StartPlaced(cedar_cpu.a1, cedar_t79_run, cg::kGunnerType, 6);
}

void cedar_t79_run() {
  const uint32_t o = cedar_cpu.a1;
  switch (RoutineOf(o)) {
    case 0: return Setup(o);
    case 2: return Live(o);
    case 4:
    case 6: return Remove(o, cg::kGunnerType, cedar_obj_free_a);
    default: return;
  }
}

void cedar_t80_spawn() {
  const uint32_t g = cedar_cpu.a1, s = TakeFor(g, cedar_obj_alloc_b);
  // With no free slot the gunner's shot count stays as it was.
  if (s == 0) return;
  wr32(s + kT80Gunner, g);
  cedar_enemy::CountUp(cg::kShotType);
  wr8(s + kObjState, kObjActive);
  Own(s, cedar_t80_run, cg::kShotType);
  wr8(s + kObjCollide, 2);
  wr16(s + kObjX + 2, rd16(g + kObjX + 2));
  wr16(s + kObjY + 2, uint16_t(rd16(g + kObjY + 2) + 14));
  wr8(g + kT79Shots, (rd8(g + kT79Shots) + 1) & 3);
}

void cedar_t80_run() {
  const uint32_t s = cedar_cpu.a1;
  switch (RoutineOf(s)) {
    case 0:
      wr8(s + kObjStep, 2);
      // Aimed once, on the shot's first pass and not at the spawn. The speed is not set again, so
      // the shot does not follow the player.
      Aim(s);
      Look(s, cg::cedar_script_t80);
      if (rd8(rd32(s + kT80Gunner) + kObjVisible) != 0) {
        cedar_snd_req_115();
        cedar_cpu.a1 = s;
      }
      return;
    case 2:
      On(s, cedar_obj_move);
      On(s, cedar_anim2_step);
      On(s, cedar_obj_draw);
      // An ending shot passes through steps 4 and 6: one pass moves it on and the next removes it.
      if (rd8(s + kObjVisible) == 0) return wr8(s + kObjStep, 4);
      if (!CollisionFrame()) return;
      FacePlayer(s);
      if (On(s, cedar_obj_collide_shots_player) == 0) wr8(s + kObjStep, 4);
      return;
    case 4: return wr8(s + kObjStep, 6);
    case 6: return Remove(s, cg::kShotType, cedar_obj_free_b);
    default: return;
  }
}

void cedar_t79_spawn_debris() {
  CedarCpuState& c = cedar_cpu;
  const uint32_t g = c.a1, d = TakeFor(g, cedar_obj_alloc_a);
  if (d == 0) return;
  cedar_enemy::CountUp(cg::kGunnerType);
  Own(d, cedar_t79_debris_run, cg::kGunnerType);
  wr8(d + kObjFlags, rd8(g + kObjFlags));
  wr16(d + kObjX + 2, rd16(g + kObjX + 2));
  wr16(d + kObjY + 2, uint16_t(rd16(g + kObjY + 2) + 24));
  // The first pass does not count. Of the 24 that do, 23 draw the debris and the last moves to
  // step 4 without drawing.
  wr8(d + kObjCountdown, 24);
  cedar_spawn_mark_new();
  c.a1 = g;
}

void cedar_t79_debris_run() {
  const uint32_t d = cedar_cpu.a1;
  switch (RoutineOf(d)) {
    case 0:
      wr8(d + kObjStep, 2);
      return Look(d, cedar_gunner79::cedar_script_t79_debris);
    case 2:
      wr8(d + kObjCountdown, rd8(d + kObjCountdown) - 1u);
      if (rd8(d + kObjCountdown) == 0) return wr8(d + kObjStep, 4);
      On(d, cedar_anim2_step);
      On(d, cedar_obj_draw);
      return;
    case 4:
    case 6:
      // Balances the CountUp made at the spawn, under the gunner's type. The words are cleared
      // before the free, while the slot still belongs to the debris.
      cedar_enemy::CountDown(cg::kGunnerType);
      for (uint32_t f : {8u, 18u, 64u, 66u}) wr16(d + f, 0);
      On(d, cedar_obj_free_a);
      return;
    default: return;
  }
}
