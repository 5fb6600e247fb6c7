// The type-76 rider and its guard (rider76.h).
#include "titles/cedar/enemies/rider76.h"

#include "titles/cedar/data/rider76_data.h"
#include "titles/cedar/enemies/plain_family.h"
#include "titles/cedar/objects/object_step.h"
#include "titles/cedar/sound/sound_requests.h"

namespace {

namespace cs = cedar_stage;
namespace cr = cedar_rider76;
using namespace cedar_plain;

uint8_t Phase(uint32_t o) { return rd8(o + kObjStep + 1); }
void ToPhase(uint32_t o, uint8_t p) { wr8(o + kObjStep + 1, p); }
// The phase byte is left as it is; a caller that needs phase 0 must write it itself.
void To(uint32_t o, uint8_t state) { wr8(o + kObjStep, state); }
// The timer is zeroed and one animation step taken at once, so the new script is under way before
// the next draw.
void Script(uint32_t o, const uint8_t* script) {
  wr32(o + kObjScript, Addr(script));
  wr8(o + kObjTimer, 0);
  On(o, cedar_anim2_step);
}

// The phase is read before it is reset below, as it picks the script: a rider killed asleep has
// its own deaths, and one of them shifts it 32 pixels in the direction of its speed.
void Die(uint32_t o) {
  const bool asleep = Phase(o) == 0;
  To(o, 4);
  wr8(o + kObjCountdown, 24);
  const uint8_t* script = cr::cedar_script_t76_death;
  if (asleep) {
    if (rd8(o + kT76Alone) == 0) {
      script = cr::cedar_script_t76_death_a;
      wr16(o + kObjX + 2, uint16_t(cs::X(o) + (int16_t(rd16(o + kObjSpeedX)) < 0 ? -32 : 32)));
    } else {
      script = cr::cedar_script_t76_death_b;
    }
  }
  Restart(o, script);
  cedar_enemy::AwardKill(12);
  cedar_cpu.a1 = o;
  ToPhase(o, 0);
  cedar_snd_req_106();
  cedar_cpu.a1 = o;
}

// On stage 0 a rider out of view stays while it is still below the view
// and the player within 288.
void Offscreen(uint32_t o) {
  const int dx = cs::PlayerCopyX() - cs::X(o);
  if (dx >= -288 && dx <= 288 && uint16_t(cs::Y(o)) < cs::ScrollY()) return;
  To(o, 6);
}

// Phase 0 sleeps, 2 rides for kT76RideTime steps and 4 follows the turn. The drawing and hit tests
// after the switch serve all three.
void Live(uint32_t o) {
  switch (Phase(o)) {
    case 0:
      // Unsigned, so a rider below the view wraps to a large number and sleeps on; it wakes at 0
      // to 73 above the scroll position.
      if (uint16_t(cs::Y(o) - cs::ScrollY()) <= 73) {
        ToPhase(o, 2);
        Script(o, cr::cedar_script_t76_wake);
      }
      break;
    case 2: {
      // The time is lowered before the test, so a ride time of 0 would wrap and last 65536 steps.
      // While riding, the height is pinned to the scroll position plus 78.
      const uint16_t left = uint16_t(rd16(o + kT76RideTime) - 1u);
      wr16(o + kT76RideTime, left);
      if (left != 0) {
        wr16(o + kObjY + 2, uint16_t(cs::ScrollY() + 78));
        On(o, cedar_obj_move);
        break;
      }
      wr32(o + kObjScript, rd32(o + kT76TurnScript));
      // Flips both facing bits, turning the rider round.
      wr8(o + kObjFlags, rd8(o + kObjFlags) ^ 0xc0u);
      ToPhase(o, 4);
      wr8(o + kObjTimer, 0);
      On(o, cedar_anim2_step);
      break;
    }
    default: break;
  }
  // The guard can take the last hit point between two steps. The rider then dies here without
  // being drawn or tested again.
  if (rd8(o + kObjHits) != 0) {
    On(o, cedar_anim2_step);
    On(o, cedar_obj_draw);
    if (rd8(o + kObjVisible) == 0) {
      if (rd8(cedar_player() + kPlStage) != 0) return To(o, 6);
      return Offscreen(o);
    }
    if (!CollisionFrame()) return;
    // A result of 0 means a shot struck. Only an unhurt rider goes on to the touch test.
    if (On(o, cedar_obj_damage_by_shots) != 0) {
      On(o, cedar_obj_touch_player);
      return;
    }
    if (rd8(o + kObjHits) != 0) {
      cedar_snd_req_103();
      cedar_cpu.a1 = o;
      return;
    }
  }
  Die(o);
}

// Indexes the variant table without a check, relying on the one in cedar_t76_init.
void Setup(uint32_t o) {
  if (rd16(cedar_wram(kWrSetupAnywhere)) != 0) return To(o, 6);  // not in the attract demo
  To(o, 2);
  wr8(o + kObjKind, 'A');
  wr32(o + kObjFrames, Addr(cr::cedar_frames_t76));
  wr8(o + kObjSize, 15);
  wr8(o + kObjHits, 3);
  const cr::Variant& v = cr::cedar_t76_variants[rd8(o + kObjVariant)];
  wr8(o + kT76Alone, v.alone);
  wr16(o + kObjSpeedX, uint16_t(v.speed_x));
  wr16(o + kT76RideTime, v.ride);
  wr32(o + kObjScript, Addr(v.script_b ? cr::cedar_script_t76_b : cr::cedar_script_t76_a));
  wr32(o + kT76TurnScript, Addr(cr::cedar_script_t76_a));
  wr8(o + kObjTimer, 0);
  On(o, cedar_anim2_step);
}

// The rider the guard names while that record still is its rider: an
// active type-76 object of kind 'A', living or dying. A rider leaving in
// the attract demo, or its record freed or taken again, is not.
uint32_t Rider(uint32_t g) {
  // The guard's record uses this field for its rider's address, while in the rider's own record it
  // holds a script. Guards share the type but are of kind 'B', so a record taken again by a guard
  // is turned down.
  const uint32_t r = rd32(g + kT76TurnScript);
  if (r == 0 || rd8(r + kObjType) != cr::kRiderType || rd8(r + kObjKind) != 'A' || !(rd8(r + kObjState) & kObjActive))
    return 0;
  const uint8_t state = rd8(r + kObjStep);
  return state == 2 || state == 4 ? r : 0;
}

// A swing step: kept within 16 of its place 48 before the rider.
bool SwingStep(uint32_t g, uint32_t rider) {
  // With the rider at 400 facing right, the centre is 448 and 432 to 464 is allowed. A move beyond
  // that is undone and reported as false.
  wr16(g + kT76GuardX, rd16(g + kObjX + 2));
  On(g, cedar_obj_move);
  const int centre = cs::X(rider) + ((rd8(g + kObjFlags) & 0x80) ? 48 : -48);
  const int d = cs::X(g) - centre;
  if (d >= -16 && d <= 16) return true;
  wr16(g + kObjX + 2, rd16(g + kT76GuardX));
  return false;
}

// Phase 0 draws a pair of times, 2 waits, 4 moves for the second time, and 6 moves the opposite
// way until the limit stops it. In phase 4 the limit merely holds the guard in place. Both times
// must be nonzero, since they are lowered before being tested.
void Swing(uint32_t g, uint32_t rider) {
  switch (Phase(g)) {
    case 0: {
      const uint8_t* t = cr::cedar_t76_guard_times[Rand0() & 15];
      wr8(g + kObjCountdown, t[0]);
      wr8(g + kObjDelay2, t[1]);
      return ToPhase(g, 2);
    }
    case 2:
      wr8(g + kObjCountdown, rd8(g + kObjCountdown) - 1u);
      if (rd8(g + kObjCountdown) == 0) ToPhase(g, 4);
      return;
    case 4:
      wr8(g + kObjDelay2, rd8(g + kObjDelay2) - 1u);
      if (rd8(g + kObjDelay2) != 0) {
        SwingStep(g, rider);
        return;
      }
      wr16(g + kObjSpeedX, uint16_t(-int16_t(rd16(g + kObjSpeedX))));
      return ToPhase(g, 6);
    case 6:
      if (!SwingStep(g, rider)) ToPhase(g, 0);
      return;
    default: return;
  }
}

void GuardLive(uint32_t g) {
  // Looked up anew on each step, because the rider's record may have been freed since the last
  // one.
  const uint32_t rider = Rider(g);
  if (rider == 0) return Remove(g, cr::kRiderType, cedar_obj_free_a);
  Swing(g, rider);
  // Both tests are needed: Die puts the rider's phase back to 0, and then only the empty hit
  // points show that it is dying. This return also keeps the subtraction below from wrapping.
  if (Phase(rider) >= 4 || rd8(rider + kObjHits) == 0) return To(g, 4);
  if (Phase(rider) == 2) return;  // riding: neither drawn nor tested
  On(g, cedar_anim2_step);
  On(g, cedar_obj_draw);
  if (rd8(g + kObjVisible) == 0 || !CollisionFrame()) return;
  if (On(g, cedar_obj_damage_by_shots) != 0) {
    On(g, cedar_obj_touch_player);
    On(g, cedar_obj_hit_by_shots);
    return;
  }
  // Whatever the shot's power, one of the rider's hit points.
  wr8(rider + kObjHits, rd8(rider + kObjHits) - 1u);
  cedar_snd_req_103();
  cedar_cpu.a1 = g;
}

}  // namespace

void cedar_t76_init() {
  const uint32_t o = cedar_cpu.a1;
  // A refused variant leaves before the count goes up, so the type's count is not raised for it.
  if (cs::Refused(o, rd8(o + kObjVariant), cr::kVariants, "cedar_t76_variants")) return;
  cedar_enemy::CountUp(cr::kRiderType);
  wr8(o + kObjState, kObjActive);
  wr8(o + kObjCollide, 6);
  Own(o, cedar_t76_run, cr::kRiderType);
  wr16(o + kObjX, 0);
  const cr::Variant& v = cr::cedar_t76_variants[rd8(o + kObjVariant)];
  // The flags must be written before the guard is spawned, as it copies them for its side and
  // direction.
  wr8(o + kObjFlags, v.motion);
  if (v.guard) cedar_t76_spawn_guard();
  cedar_cpu.a1 = o;
}

void cedar_t76_run() {
  const uint32_t o = cedar_cpu.a1;
  switch (rd8(o + kObjStep)) {
    case 0: return Setup(o);
    case 2: return Live(o);
    case 4:
      // Die set this to 24, the length of the death animation in steps; state 6 then removes the
      // rider.
      wr8(o + kObjCountdown, rd8(o + kObjCountdown) - 1u);
      if (rd8(o + kObjCountdown) == 0) return To(o, 6);
      On(o, cedar_anim2_step);
      On(o, cedar_obj_draw);
      return;
    case 6: return Remove(o, cr::kRiderType, cedar_obj_free_a);
    default: return;
  }
}

void cedar_t76_spawn_guard() {
  CedarCpuState& c = cedar_cpu;
  const uint32_t r = c.a1, g = TakeFor(r, cedar_obj_alloc_a);
  // With no free record the rider simply goes without a guard. The count goes up after this test,
  // so it covers guards that exist.
  if (g == 0) return;
  cedar_enemy::CountUp(cr::kRiderType);
  wr8(g + kObjCollide, 6);
  Own(g, cedar_t76_guard_run, cr::kRiderType);
  wr32(g + kObjX, 0);
  wr16(g + kObjSpeedX, 0);
  wr8(g + kObjVariant, rd8(r + kObjVariant));
  wr8(g + kObjFlags, rd8(r + kObjFlags));
  wr32(g + kObjY, rd32(r + kObjY));
  wr32(g + kT76TurnScript, r);
  wr16(g + kObjY + 2, uint16_t(cs::Y(r) + 4));
  const bool right = rd8(r + kObjFlags) & 0x80;
  // Starts 32 before the rider, the inner end of the range of 48 plus or minus 16 that SwingStep
  // allows, with its speed pointing outward.
  wr16(g + kObjX + 2, uint16_t(cs::X(r) + (right ? 32 : -32)));
  wr16(g + kObjSpeedX, uint16_t(right ? 153 : -153));
  c.a0 = g;
  cedar_spawn_mark_new();
  c.a1 = r;
}

void cedar_t76_guard_run() {
  const uint32_t g = cedar_cpu.a1;
  switch (rd8(g + kObjStep)) {
    case 0:
      To(g, 2);
      // These hit points only let the shot test work on the guard; GuardLive takes the damage from
      // the rider.
      wr8(g + kObjHits, 255);
      wr8(g + kObjKind, 'B');
      wr32(g + kObjFrames, Addr(cr::cedar_frames_t76));
      return Script(g, cr::cedar_script_t76_guard);
    case 2: return GuardLive(g);
    // One step passes between losing the rider and the removal in state 6.
    case 4: return To(g, 6);
    case 6: return Remove(g, cr::kRiderType, cedar_obj_free_a);
    default: return;
  }
}
