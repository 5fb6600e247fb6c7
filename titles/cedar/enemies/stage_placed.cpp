// The families the stage places: the gunner stands, faces the player and
// fires aimed shots in volleys whose speed grows with the rank; the
// drifter floats to the left for as long as the stage's objects live; the
// strip object keeps a strip of tiles drawn in the second plane. Each
// becomes a direct object at its entry routine, which the object step
// calls when it first comes into view.
#include "titles/cedar/data/enemy_data.h"
#include "titles/cedar/enemies/enemies.h"
#include "titles/cedar/enemies/enemy_common.h"
#include "titles/cedar/machine/program_ram.h"
#include "titles/cedar/neighbours.h"
#include "titles/cedar/objects/services.h"
#include "titles/cedar/sound/sound_requests.h"

using namespace cedar_enemy;

namespace {

constexpr uint32_t kSub = 65, kShots = 80, kGunner = 82;
constexpr uint8_t kFirePattern = 4;

// Draws 0 to 15, used as a bit number in 16-bit chance masks, so each set bit of a mask is one
// chance in sixteen if the draws are even. The object pointer in a1 is kept across the call.
uint8_t Rand() {
  const uint32_t a1 = cedar_cpu.a1;
  cedar_rand_chan0();
  cedar_cpu.a1 = a1;
  return uint8_t(cedar_cpu.d0 & 15);
}

// The script address has to be in the record before the restart, which works on the object in a1.
void Restart(uint32_t o, const uint8_t* script) {
  wr32(o + kObjScript, Addr(script));
  cedar_cpu.a1 = o;
  cedar_anim2_restart();
  cedar_cpu.a1 = o;
}

// Hands the object to a routine of its own, starting at offset 0. It leaves the step byte and the
// type's count alone; callers that count do so themselves.
void Direct(uint32_t o, CedarRoutine routine, uint8_t type) {
  wr8(o + kObjOwnRoutine, 1);
  wr8(o + kObjState, kObjActive);
  wr32(o + kObjRoutine, cedar_routine_addr(routine));
  wr16(o + kObjRoutineOffset, 0);
  wr8(o + kObjType, type);
}

// ---- The gunner ------------------------------------------------------------------------------

void GunnerFire(uint32_t g) {
  cedar_obj_alloc_b();
  cedar_cpu.a1 = g;
  // A zero low word in d0 means no object was had: no shot is counted and kShots stays as it was,
  // yet GunnerActive goes on to its next wait as if one had been fired.
  if ((cedar_cpu.d0 & 0xffff) == 0) return;
  const uint32_t s = cedar_cpu.a0;
  CountUp(kCedarGunnerShotType);
  Direct(s, cedar_gunner_shot62_run, kCedarGunnerShotType);
  wr8(s + kObjCollide, 6);
  // The whole coordinate goes in the upper 16 bits, which leaves the fraction zero.
  wr32(s + kObjX, uint32_t(rd16(g + kObjX + 2)) << 16);
  wr32(s + kObjY, uint32_t(rd16(g + kObjY + 2) + 14u) << 16);
  // Runs 1, 2, 3, 0, so zero marks every fourth shot fired.
  wr8(g + kShots, (rd8(g + kShots) + 1u) & 3u);
  // ShotStart reads this link on the shot's first call to look at the gunner's state.
  wr32(s + kGunner, g);
}

// Moves the step from 2 to 4, where cedar_gunner61_run plays the death script for 18 calls before
// the object is freed. Both the hit and the touch paths end here.
void GunnerDie(uint32_t g) {
  wr8(g + kObjStep, rd8(g + kObjStep) + 2u);
  wr8(g + kSub, 0);
  wr8(g + kObjCountdown, 18);
  Restart(g, cedar_gunner61_death_script);
  AwardKill(kCedarGunnerScore);
  cedar_snd_req_106();
  cedar_cpu.a1 = g;
}

// The sub-state goes 0 (choose a wait), 2 (count it down), 4 (fire). The services called here may
// change a1 and d7, so both are put back after them; d7 is also needed for the hit test's timing
// below.
void GunnerActive(uint32_t g) {
  CedarCpuState& c = cedar_cpu;
  const uint32_t counter = c.d7;
  switch (rd8(g + kSub) >> 1) {
    case 1: {
      const uint8_t left = rd8(g + kObjCountdown) - 1u;
      wr8(g + kObjCountdown, left);
      if (left == 0) wr8(g + kSub, rd8(g + kSub) + 2u);
      break;
    }
    case 2:
      Restart(g, cedar_gunner61_fire_script);
      GunnerFire(g);
      // While the shot count is nonzero the long wait follows and no random number is drawn. Only
      // at a count of zero can the draw choose the short wait of 30, which enters sub-state 2
      // directly and skips the choice of a new wait.
      if (rd8(g + kShots) != 0 || (kCedarGunnerVolleyMask & (1u << Rand()))) {
        wr8(g + kSub, 0);
      } else {
        wr8(g + kObjCountdown, 30);
        wr8(g + kSub, 2);
      }
      break;
    default: {
      wr8(g + kSub, rd8(g + kSub) + 2u);
      const uint8_t wait = (kCedarGunnerWaitMask & (1u << Rand())) ? 150 : 120;
      // The sum is cut to a byte: a total of 260 would wait 4 calls.
      wr8(g + kObjCountdown, uint8_t(wait + cedar_gunner61_wait_by_rank[RankIndex()]));
      break;
    }
  }
  c.d7 = counter;
  // Hits already at zero on entry start the death at once, without drawing or testing in this
  // call.
  if (rd8(g + kObjHits) == 0) {
    GunnerDie(g);
    c.d7 = counter;
    return;
  }
  // The whole flag byte is replaced, and equal x counts as the 128 side.
  wr8(g + kObjFlags, rd16(cedar_wram(kWrPlayerX)) >= rd16(g + kObjX + 2) ? 128 : 64);
  cedar_anim2_step();
  c.a1 = g;
  cedar_obj_draw();
  c.a1 = g;
  c.d7 = counter;
  if (rd8(g + kObjVisible) == 0) {
    cedar_obj_near_player();
    c.a1 = g;
    c.d7 = counter;
    return;
  }
  // Hit tests run on one frame in four, staggered by the object's counter: with counter 5 they run
  // when the frame counter is 3, 7, 11 and so on.
  if (((rd8(cedar_wram(kWrFrameCounter)) + counter) & 3) != 0) return;
  cedar_obj_damage_by_shots();
  c.a1 = g;
  c.d7 = counter;
  // A nonzero result leads to the touch test; zero is the hit case, which sounds if hits remain
  // and kills otherwise.
  if ((c.d0 & 0xffff) != 0) {
    cedar_obj_touch_player();
    c.a1 = g;
    c.d7 = counter;
    if (rd8(g + kObjHits) == 0) GunnerDie(g);
  } else if (rd8(g + kObjHits) != 0) {
    cedar_snd_req_103();
  } else {
    GunnerDie(g);
  }
  c.a1 = g;
  c.d7 = counter;
}

// ---- The gunner's shot ------------------------------------------------------------------------

void ShotAim(uint32_t s) {
  cedar_obj_dir_to_player();
  cedar_cpu.a1 = s;
  // Rounds a 256-step direction to the nearest of 32 sectors: 4 to 11 give 1, and 252 gives 32,
  // which the mask wraps to 0.
  const uint32_t i = ((((cedar_cpu.d6 & 255) >> 2) + 1) >> 1) & 31;
  // The rank's class entry is halved and masked to 0 to 3 to choose one of the speed tables.
  const int16_t(*table)[2] = cedar_gunner_shot62_speeds[(cedar_gunner_shot62_class[RankIndex()] >> 1) & 3];
  wr16(s + kObjSpeedX, uint32_t(table[i][0]));
  wr16(s + kObjSpeedY, uint32_t(table[i][1]));
}

void ShotStart(uint32_t s) {
  const uint32_t g = rd32(s + kGunner);
  // The shot is dropped only if the gunner has reached step 4 or later and isn't showing the fire
  // pattern. Dropping it must also undo the count raised in GunnerFire.
  if (rd8(g + kObjFrame) == kFirePattern || rd8(g + kObjStep) < 4) {
    wr8(s + kObjStep, rd8(s + kObjStep) + 2u);
    ShotAim(s);
    wr8(s + kObjKind, 'A');
    wr8(s + kObjSize, 15);
    wr32(s + kObjFrames, Addr(cedar_gunner61_anim_table));
    Restart(s, cedar_gunner_shot62_script);
    return;
  }
  CountDown(kCedarGunnerShotType);
  cedar_obj_free_b();
}

}  // namespace

void cedar_gunner61_enter() {
  const uint32_t g = cedar_cpu.a1;
  CountUp(kCedarGunnerType);
  Direct(g, cedar_gunner61_run, kCedarGunnerType);
  wr8(g + kObjCollide, 6);
}

// The step byte moves in twos: 0 sets up, 2 is active, 4 is dying, 6 frees. Setup draws nothing;
// the first drawing comes with the next call.
void cedar_gunner61_run() {
  const uint32_t g = cedar_cpu.a1;
  switch (rd8(g + kObjStep) >> 1) {
    case 0:
      wr8(g + kObjStep, rd8(g + kObjStep) + 2u);
      wr8(g + kObjKind, 'A');
      wr8(g + kObjHits, 2);
      wr8(g + kObjSize, 15);
      wr32(g + kObjFrames, Addr(cedar_gunner61_anim_table));
      Restart(g, cedar_gunner61_script);
      break;
    case 1: GunnerActive(g); break;
    case 2: {
      const uint8_t left = rd8(g + kObjCountdown) - 1u;
      wr8(g + kObjCountdown, left);
      // The call that reaches zero still animates and draws; the object is freed on the next one.
      if (left == 0) wr8(g + kObjStep, rd8(g + kObjStep) + 2u);
      const uint32_t counter = cedar_cpu.d7;
      cedar_anim2_step();
      cedar_cpu.a1 = g;
      cedar_obj_draw();
      cedar_cpu.d7 = counter;
      break;
    }
    case 3:
      CountDown(kCedarGunnerType);
      cedar_obj_free_a();
      break;
    default:
      break;
  }
  cedar_cpu.a1 = g;
}

void cedar_gunner_shot62_run() {
  CedarCpuState& c = cedar_cpu;
  const uint32_t s = c.a1, counter = c.d7;
  switch (rd8(s + kObjStep) >> 1) {
    case 1:
      cedar_obj_move();
      cedar_anim2_step();
      c.a1 = s;
      cedar_obj_draw();
      c.a1 = s;
      // A shot stays in flight only while it is visible and the collision call returns nonzero.
      // Otherwise it passes through step 4, undrawn, and is freed at step 6.
      if (rd8(s + kObjVisible) != 0) {
        cedar_obj_collide_shots_player();
        c.a1 = s;
        if ((c.d0 & 0xffff) != 0) break;
      }
      wr8(s + kObjStep, rd8(s + kObjStep) + 2u);
      break;
    case 2:
      wr8(s + kObjStep, rd8(s + kObjStep) + 2u);
      break;
    case 3:
      CountDown(kCedarGunnerShotType);
      cedar_obj_free_b();
      break;
    default:
      ShotStart(s);
      break;
  }
  c.a1 = s;
  c.d7 = counter;
}

// ---- The drifter ------------------------------------------------------------------------------

void cedar_drifter108_enter() {
  // No count is raised for this type, so cedar_drifter108_run frees it without a CountDown.
  const uint32_t o = cedar_cpu.a1;
  Direct(o, cedar_drifter108_run, kCedarDrifterType);
  wr8(o + kObjKind, 'A');
  wr8(o + kObjCollide, 134);
}

void cedar_drifter108_run() {
  const uint32_t o = cedar_cpu.a1, counter = cedar_cpu.d7;
  switch (rd8(o + kObjStep) >> 1) {
    case 0:
      wr8(o + kObjStep, rd8(o + kObjStep) + 2u);
      wr8(o + kObjSide, 0);
      // Script, frame table and a0 are all set before the first frame is loaded.
      wr32(o + kObjScript, Addr(cedar_drifter108_steps));
      wr32(o + kObjFrames, Addr(cedar_drifter108_anim_table));
      cedar_cpu.a0 = Addr(cedar_drifter108_frames);
      cedar_anim_load_frame();
      break;
    case 1:
      // The routine itself only moves the step from 0 to 2, so this branch repeats until the step
      // is changed from elsewhere.
      cedar_anim_tick();
      cedar_obj_add_offset();
      cedar_obj_draw();
      break;
    case 2:
    case 3:
      cedar_obj_free_a();
      break;
    default:
      break;
  }
  cedar_cpu.a1 = o;
  cedar_cpu.d7 = counter;
}

// ---- The strip object -------------------------------------------------------------------------

void cedar_strip101_enter() {
  const uint32_t o = cedar_cpu.a1;
  Direct(o, cedar_strip101_run, kCedarStripType);
  // These fields must be filled before cedar_strip101_run first calls the strip writer.
  wr16(o + kObjStripX, 16);
  wr16(o + kObjStripColumns, 6);
  wr32(o + kObjStripData, Addr(cedar_strip101_data_a));
}

// The second form, which only bit 14 of the stage flag word selects (no
// event of the stages sets it): six columns of the second strip at the
// object's x, drawn from then on by the strip writer itself.
void cedar_strip101_run() {
  const uint32_t o = cedar_cpu.a1, counter = cedar_cpu.d7;
  if (rd16(cedar_wram(kWrStageFlags)) & kCedarStripSecondForm) {
    wr8(o + kSub, rd8(o + kSub) + 2u);
    wr16(o + kObjStripColumns, 5);
    wr32(o + kObjStripData, Addr(cedar_strip101_data_b));
    wr16(o + kObjStripX, 0);
    // Replacing the routine makes the switch happen once, since later calls no longer come through
    // this test. The draw below still runs in this call, already with the second strip's fields.
    wr32(o + kObjRoutine, cedar_routine_addr(cedar_strip_draw_obj));
  }
  cedar_strip_draw_obj();
  cedar_cpu.a1 = o;
  cedar_cpu.d7 = counter;
}
