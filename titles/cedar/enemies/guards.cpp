// The ring guards (foes.h): four guards of the object step on an ellipse
// about their anchor, following its turning; a hit (they take no damage)
// brings a fan of three shots to the player's side unless one came
// lately, and each throws a single shot along the ring every 200 frames,
// both only while the anchor is an active type-19 object.
#include "titles/cedar/data/foe_data.h"
#include "titles/cedar/enemies/enemy_common.h"
#include "titles/cedar/enemies/foes.h"
#include "titles/cedar/objects/families.h"
#include "titles/cedar/objects/object_step.h"
#include "titles/cedar/stage/surface.h"

namespace {

namespace cs = cedar_stage;
namespace cf = cedar_foes;
using cedar_enemy::ClearBits;
using cedar_enemy::SetBits;

// Keeps up to four guards on a ring about an anchor object and lets them shoot. The run routine
// follows the anchor's angle and counts down to the timed shot; the hit routine restores the hit
// point, may fire a fan, and then goes on into the run routine. Both fire through one routine,
// which sets a pool-B object up as a guard and then turns it into a shot. Arguments travel in
// registers: the object in a1, the anchor in a2, the ring index in d5 and the shot number in d6.
constexpr uint32_t kAngle = 68, kIndex = 69, kAnchor = 70, kNextShot = 74, kShotDir = 75, kQuiet = 76;

const CedarRoutine kGuardFamily[] = {cedar_ring_guard_run, cedar_ring_guard_hit};
CEDAR_FAMILY(kGuardFamily);

// The guards stand 8 steps apart on a ring of 32: index 3 with the anchor at 12 gives 36, which
// wraps to 4.
uint8_t AngleOf(uint32_t g, uint32_t anchor) { return (8 * rd8(g + kIndex) + rd8(anchor + kAngle)) & 31; }

void Place(uint32_t g, uint32_t anchor, uint8_t angle) {
  const cf::RingEntry& e = cf::cedar_ring_table[angle & 31];
  wr8(g + kAngle, angle);
  wr32(g + kObjX, rd32(anchor + kObjX) + uint32_t(e.x * 256));
  wr32(g + kObjY, rd32(anchor + kObjY) + uint32_t(e.y * 256));
  wr8(g + kObjFlags, e.flags);
  wr8(g + kObjTimer, 0);
  wr32(g + kObjScript, Addr(cf::cedar_guard_scripts[e.script / 4]));
}

}  // namespace

void cedar_spawn_c_x4() {
  CedarCpuState& c = cedar_cpu;
  const uint32_t anchor = c.a2;
  for (int i = 3; i >= 0; --i) {
    cedar_obj_alloc_c();
    // A failed allocation leaves a gap in the ring; the other guards keep their own places.
    if ((c.d0 & 0xffff) == 0) continue;
    c.a1 = c.a0;
    c.a2 = anchor;
    set_b(c.d5, uint8_t(i));
    cedar_ring_guard_setup();
  }
}

void cedar_ring_guard_setup() {
  CedarCpuState& c = cedar_cpu;
  const uint32_t g = c.a1;
  wr8(g + kObjState, kObjActive);
  wr8(g + kObjType, cf::kGuardType);
  wr8(g + kObjKind, 'A');
  wr8(g + kObjHits, 1);
  wr8(g + kObjControl, kCtlMain | kCtlScript);
  wr8(g + kObjCollide, 6);
  wr16(g + kObjAccelY, 0);
  wr8(g + kObjSize, 3);
  wr32(g + kObjFrames, Addr(cf::cedar_guard_gfx));
  wr32(g + kObjRoutine, cedar_routine_addr(cedar_ring_guard_run));
  cedar_obj_set_routine(kObjRoutineOffset, cedar_ring_guard_run);
  cedar_obj_set_routine(kObjHitRoutine, cedar_ring_guard_hit);
  // Index first: AngleOf reads it for the placement below.
  wr8(g + kIndex, uint8_t(c.d5));
  wr32(g + kAnchor, c.a2);
  Place(g, c.a2, AngleOf(g, c.a2));
}

void cedar_ring_guard_run() {
  CedarCpuState& c = cedar_cpu;
  const uint32_t g = c.a1, anchor = rd32(g + kAnchor);
  SetBits(g + kObjControl, kCtlMain);
  // Re-placed only when the anchor's angle has changed.
  const uint8_t angle = AngleOf(g, anchor);
  if (angle != rd8(g + kAngle)) Place(g, anchor, angle);
  if (rd8(g + kQuiet) != 0) wr8(g + kQuiet, rd8(g + kQuiet) - 1u);
  if (rd8(g + kNextShot) != 0) {
    wr8(g + kNextShot, rd8(g + kNextShot) - 1u);
  } else {
    // One shot. The counter is reloaded only after firing, because the shot's set-up takes a 0
    // there as a timed shot along the ring.
    set_w(c.d6, 0);
    cedar_ring_fire();
    wr8(g + kNextShot, cf::kGuardShotEvery);
  }
  c.a1 = g;
  c.resume = cedar_resume_script;
}

void cedar_ring_guard_hit() {
  const uint32_t g = cedar_cpu.a1;
  // They take no damage.
  wr8(g + kObjHits, 1);
  ClearBits(g + kObjCollide, 0x30);
  if (rd8(g + kQuiet) == 0) {
    // Must be nonzero before the call: it marks the fan as aimed at the player's side, and it also
    // puts off the timed shot.
    wr8(g + kNextShot, 60);
    wr8(g + kQuiet, 8);
    set_w(cedar_cpu.d6, 2);
    cedar_ring_fire();
  }
  cedar_cpu.a1 = g;
  cedar_ring_guard_run();
}

void cedar_ring_fire() {
  CedarCpuState& c = cedar_cpu;
  const uint32_t g = c.a1, anchor = rd32(g + kAnchor);
  c.a2 = anchor;
  set_b(c.d5, rd8(g + kIndex));
  if (anchor != 0 && rd8(anchor + kObjState) != 0 && rd8(anchor + kObjType) == cf::kSwingType) {
    // The shot's set-up sees only the anchor, so the guard's counter is handed over through it.
    wr8(anchor + kNextShot, rd8(g + kNextShot));
    for (int n = int(c.d6 & 0xffff); n >= 0; --n) {
      cedar_obj_alloc_b();
      if ((c.d0 & 0xffff) == 0) break;
      c.a1 = c.a0;
      c.a2 = anchor;
      set_b(c.d5, rd8(g + kIndex));
      // Gives the shot its common fields and its angle on the ring; the shot's set-up then
      // overrides some of them, so the order matters.
      cedar_ring_guard_setup();
      set_b(c.d6, uint8_t(n));
      cedar_ring_shot_setup();
    }
  }
  c.a1 = g;
}

void cedar_ring_shot_setup() {
  CedarCpuState& c = cedar_cpu;
  const uint32_t s = c.a1, anchor = c.a2;
  const uint8_t n = uint8_t(c.d6);
  ClearBits(s + kObjControl, kCtlMain);
  SetBits(s + kObjControl, kCtlRetireParked | kCtlRetireAtEnd);
  wr8(s + kObjCollide, 0);
  wr16(s + kObjAccelY, uint16_t(-8));
  uint8_t dir;
  if (rd8(anchor + kNextShot) != 0) {
    // A player at or beyond the shot's x gets directions 3, 4 and 5, otherwise 27, 28 and 29.
    dir = uint8_t((cs::PlayerCopyX() >= cs::X(s) ? 3 : 27) + n);
  } else {
    // A quarter turn ahead of the guard's angle: 28 gives 36, masked to 4.
    dir = uint8_t(rd8(s + kAngle) + 8 + n);
  }
  dir &= 31;
  wr8(s + kShotDir, dir);
  wr16(s + kObjSpeedX, cs::U16(cf::cedar_guard_shot_speeds[dir][0]));
  wr16(s + kObjSpeedY, cs::U16(cf::cedar_guard_shot_speeds[dir][1]));
  wr8(s + kObjFlags, cf::kGuardShotFlags);
  wr32(s + kObjScript, Addr(cf::cedar_guard_shot_script));
}
