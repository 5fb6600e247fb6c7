// The type-74 thrower pair and its shots (thrower74.h).
#include "titles/cedar/enemies/thrower74.h"

#include "titles/cedar/data/thrower_data.h"
#include "titles/cedar/enemies/enemy_common.h"
#include "titles/cedar/enemies/plain_family.h"
#include "titles/cedar/neighbours.h"
#include "titles/cedar/objects/object_step.h"
#include "titles/cedar/sound/sound_requests.h"
#include "titles/cedar/stage/surface.h"

namespace {

namespace cs = cedar_stage;
using namespace cedar_plain;
namespace ct = cedar_thrower74;

// Bits of the variant byte, which the anchor hands to its partner and the partner to its shots.
// With kRight the partner keeps to the anchor's +x side and throws that way. kRight and kFarStart
// together, as Sub & 3, also pick the partner's first walk.
constexpr uint8_t kRight = 1, kFarStart = 2, kFastShots = 4;
constexpr uint8_t kEndFrames = 24;

uint8_t Sub(uint32_t o) { return rd8(o + kObjVariant); }
uint8_t RoutineOf(uint32_t o) { return rd8(o + kObjStep); }
// Writes the routine byte alone. The byte after it holds the throw step and keeps its value, so
// StartEnd and OffscreenCheck clear it themselves.
void ToRoutine(uint32_t o, uint8_t r) { wr8(o + kObjStep, r); }
void Look(uint32_t o, uint8_t kind, const uint8_t* script) {
  wr8(o + kObjKind, kind);
  wr8(o + kObjSize, 15);
  wr32(o + kObjFrames, Addr(ct::cedar_t74_gfx));
  Restart(o, script);
}
// Its 24-frame end, drawn, then routine 6.
void Ending(uint32_t o) {
  // Counted down before the test: from 24, the passes that leave 23 to 1 draw the object, and the
  // one that reaches 0 only moves on to the removal.
  wr8(o + kObjCountdown, rd8(o + kObjCountdown) - 1u);
  if (rd8(o + kObjCountdown) == 0) return ToRoutine(o, 6);
  On(o, cedar_obj_draw);
  On(o, cedar_anim2_step);
}
// Shared by anchor and partner, since routine 4 is Ending in both of their run switches.
// AnchorWait also reads routine 4 as the sign that the partner was killed.
void StartEnd(uint32_t o, const uint8_t* script) {
  ToRoutine(o, 4);
  wr8(o + kObjStep + 1, 0);
  wr8(o + kObjCountdown, kEndFrames);
  Restart(o, script);
}

// Off the screen's bottom after the player has passed x 3512: removed on
// its next pass.
void OffscreenCheck(uint32_t o) {
  // The unsigned difference covers both sides in one test: 0 to 271 counts as on the screen, while
  // 272 and -1, which wraps to 65535, count as off.
  if (uint16_t(cs::Y(o) - cs::ScrollY()) < 272) return;
  if (int16_t(rd16(cedar_player() + kObjX + 2)) <= 3512) return;
  ToRoutine(o, 6);
  wr8(o + kObjStep + 1, 0);
}

// The partner named at the anchor's +82 while that record still is its
// partner: a type-74 object naming the anchor back. The partner's
// off-screen check frees it without an end, and its record may be taken
// again.
uint32_t LivePartner(uint32_t anchor) {
  const uint32_t p = rd32(anchor + kT74Partner);
  if (p == 0) return 0;
  // All three must hold, because a record taken again could match on type alone. The link back to
  // this anchor tells its own partner from another pair's.
  if (rd8(p + kObjType) != ct::kPairType || rd32(p + kT74Anchor) != anchor || !(rd8(p + kObjState) & kObjActive))
    return 0;
  return p;
}

void AnchorWait(uint32_t o) {
  const uint32_t p = rd32(o + kT74Partner);
  const uint32_t live = LivePartner(o);
  // Two cases end the anchor with its score: no partner was ever made (the link is 0), or the live
  // partner is in its end. A non-zero link with no live partner matches neither and falls through
  // to the wait below.
  if (p == 0 || (live != 0 && RoutineOf(live) == 4)) {
    StartEnd(o, ct::cedar_script_t74_anchor_end);
    cedar_cpu.a1 = o;
    cedar_enemy::AwardKill(12);
    return;
  }
  // A partner gone without its end: the anchor waits, unscored, for its
  // own off-screen check.
  On(o, cedar_obj_draw);
  if (rd8(o + kObjVisible) == 0 && CollisionFrame()) OffscreenCheck(o);
}

// The partner's walk: a step undone when it would leave its 29 pixels
// beside the anchor.
void WalkStep(uint32_t o) {
  wr16(o + kT74SavedX, rd16(o + kObjX + 2));
  On(o, cedar_obj_move);
  const uint16_t x = rd16(o + kObjX + 2), ax = rd16(rd32(o + kT74Anchor) + kObjX + 2);
  // Both ends are included. With the anchor at x 1000, a right-hand partner may stand at 1000 to
  // 1029 and a left-hand one at 971 to 1000.
  const bool inside = (Sub(o) & kRight) ? (ax <= x && x <= uint16_t(ax + 29)) : (uint16_t(ax - 29) <= x && x <= ax);
  if (inside) return;
  // Only the whole-pixel word was saved, so the fraction is zeroed, not restored. The speed stays
  // as it was, and the partner presses against the limit until its walk time turns it.
  wr16(o + kObjX, 0);
  wr16(o + kObjX + 2, rd16(o + kT74SavedX));
}

// The byte after the routine number steps through 0 (draw a wait), 2 (count it down) and 4
// (throw). It is separate from the walk, so the partner throws while it paces.
void ThrowStep(uint32_t o) {
  const uint32_t step = o + kObjStep + 1;
  switch (rd8(step)) {
    case 0: {
      wr8(step, 2);
      // The parity of the throw count picks the row: row 0 before the first and third shot of a
      // burst, row 1 before the second and fourth. The table value is added to a floor of 30
      // frames.
      const uint8_t wait = ct::cedar_t74_throw_waits[rd8(o + kT74Throws) & 1][Rand0() & 15];
      wr8(o + kObjDelay2, uint8_t(30 + wait));
      return;
    }
    case 2:
      wr8(o + kObjDelay2, rd8(o + kObjDelay2) - 1u);
      if (rd8(o + kObjDelay2) == 0) wr8(step, 4);
      return;
    case 4:
      Restart(o, ct::cedar_script_t74_throw);
      // The spawn raises the throw count itself, and only when it gets a record. With none free
      // the throw script still plays, but the count stays as it was.
      cedar_t74_spawn_shot();
      cedar_cpu.a1 = o;
      // The count runs modulo 4, so 1 to 3 mean the burst goes on and 0 means the fourth shot has
      // just been made.
      if (rd8(o + kT74Throws) != 0) return wr8(step, 0);
      // A burst of four done: the next wait at once or after 30 frames.
      if (ct::kAfterBurstMask & (1u << (Rand0() & 15))) return wr8(step, 0);
      // Entering at step 2 skips the draw in step 0, so the next shot follows after a plain 30
      // frames instead of 30 plus a table wait.
      wr8(o + kObjDelay2, 30);
      wr8(step, 2);
      return;
    default: return;
  }
}

void PartnerAct(uint32_t o) {
  ThrowStep(o);
  wr8(o + kObjCountdown, rd8(o + kObjCountdown) - 1u);
  if (rd8(o + kObjCountdown) != 0) {
    WalkStep(o);
  } else {
    // The counter is raised before it is used: from 0, the first turn reads entry 1 and the fourth
    // comes round to entry 0. The very first walk has its length from the first-walk table
    // instead. The partner does not move on the frame it turns.
    const uint8_t walk = (rd8(o + kT74WalkCounter) + 1) & 3;
    wr8(o + kT74WalkCounter, walk);
    wr16(o + kObjSpeedX, uint16_t(-int16_t(rd16(o + kObjSpeedX))));
    wr8(o + kObjCountdown, uint8_t(ct::cedar_t74_walk_times[(Sub(o) & kFarStart) ? 1 : 0][walk]));
  }
  if (rd8(o + kObjHits) != 0) {
    On(o, cedar_anim2_step);
    On(o, cedar_obj_draw);
    if (rd8(o + kObjVisible) == 0) return OffscreenCheck(o);
    if (!CollisionFrame()) return;
    // A non-zero result leads to the touch test, and the partner lives on if it still has hits. A
    // zero result with hits left plays a sound and returns. With no hits left, both ways reach the
    // end below.
    if (On(o, cedar_obj_damage_by_shots) != 0) {
      On(o, cedar_obj_touch_player);
      if (rd8(o + kObjHits) != 0) return;
    } else if (rd8(o + kObjHits) != 0) {
      cedar_snd_req_103();
      cedar_cpu.a1 = o;
      return;
    }
  }
  // No score of its own: the anchor gives it.
  StartEnd(o, ct::cedar_script_t74_end);
  cedar_snd_req_106();
  cedar_cpu.a1 = o;
}

void Aim(uint32_t o) {
  const auto& table = ct::cedar_t75_speeds[(Sub(o) & kFastShots) ? 1 : 0];
  const int16_t p = int16_t(rd16(cedar_player() + kObjY + 2)), y = cs::Y(o);
  const int d = p - y;
  // Row 1 is a player within 48 pixels in y. For a shot at y 200, a player at 152 to 248 gives row
  // 1, at 151 row 0 and at 249 row 2. The choice is made once, on the shot's first pass.
  const int aim = (d >= -48 && d <= 48) ? 1 : (uint16_t(p) < uint16_t(y) ? 0 : 2);
  wr16(o + kObjSpeedY, uint16_t(table[aim][1]));
  // The table holds the x speeds for throwing toward +x; the left-hand side negates them.
  wr16(o + kObjSpeedX, uint16_t((Sub(o) & kRight) ? table[aim][0] : -table[aim][0]));
  Restart(o, ct::cedar_script_t75_shot);
}

}  // namespace

void cedar_t74_init() {
  const uint32_t o = cedar_cpu.a1;
  cedar_enemy::CountUp(ct::kPairType);
  wr16(o + kObjX, 0);
  wr16(o + kObjY, 0);
  const uint8_t motion = (Sub(o) & kRight) ? 160 : 96;
  wr8(o + kObjFlags, motion);
  wr8(o + kT74SavedMotion, motion);
  wr8(o + kObjState, kObjActive);
  // Stays 8 only if no partner can be made; cedar_t74_spawn_partner changes it to 6 once it has a
  // record.
  wr8(o + kObjCollide, 8);
  Own(o, cedar_t74_anchor_run, ct::kPairType);
  cedar_t74_spawn_partner();
  cedar_cpu.a1 = o;
}

void cedar_t74_spawn_partner() {
  CedarCpuState& c = cedar_cpu;
  const uint32_t o = c.a1;
  cedar_obj_alloc_a();
  c.a1 = o;
  // A zero low word means no record was free. The zero link makes AnchorWait end the anchor, with
  // its score, on its first waiting pass.
  if ((c.d0 & 0xffff) == 0) {
    wr32(o + kT74Partner, 0);
    return;
  }
  const uint32_t p = c.a0;
  wr32(o + kT74Partner, p);
  wr32(p + kT74Anchor, o);
  wr16(p + kObjX, 0);
  wr16(p + kObjY, 0);
  // The two counters start at 0: a record keeps what its last object left,
  // and here that can be a byte of a routine's address, which moves with
  // the build.
  wr8(p + kT74WalkCounter, 0);
  wr8(p + kT74Throws, 0);
  wr16(o + kObjSpeedX, 0);
  wr16(o + kObjSpeedY, 0);
  cedar_enemy::CountUp(ct::kPairType);
  wr8(p + kObjVariant, Sub(o));
  wr8(p + kObjFlags, rd8(o + kObjFlags));
  wr8(o + kObjCollide, 6);
  Own(p, cedar_t74_partner_run, ct::kPairType);
  int16_t x = cs::X(o);
  // An anchor at x 1000 starts a far partner at 1030 on the right or 970 on the left; without the
  // bit it starts on the anchor itself.
  if (Sub(o) & kFarStart) x = int16_t(x + ((Sub(o) & kRight) ? 30 : -30));
  wr16(p + kObjX + 2, uint16_t(x));
  wr16(p + kObjY + 2, rd16(o + kObjY + 2));
  c.a0 = p;
  cedar_spawn_mark_new();
  c.a1 = o;
}

void cedar_t74_spawn_shot() {
  CedarCpuState& c = cedar_cpu;
  const uint32_t o = c.a1;
  cedar_obj_alloc_b();
  c.a1 = o;
  if ((c.d0 & 0xffff) == 0) return;
  const uint32_t s = c.a0;
  wr32(s + kT74Partner, o);
  wr8(s + kObjVariant, Sub(o));
  cedar_enemy::CountUp(ct::kShotType);
  wr8(s + kObjState, kObjActive);
  Own(s, cedar_t75_shot_run, ct::kShotType);
  wr8(s + kObjCollide, 2);
  wr8(s + kObjFlags, rd8(o + kObjFlags));
  wr32(s + kObjX, rd32(o + kObjX));
  wr32(s + kObjY, rd32(o + kObjY));
  // Counted here, after the allocation has succeeded, so ThrowStep's burst of four counts shots
  // really made.
  wr8(o + kT74Throws, (rd8(o + kT74Throws) + 1) & 3);
  cedar_snd_req_120();
  c.a1 = o;
}

void cedar_t74_anchor_run() {
  const uint32_t o = cedar_cpu.a1;
  switch (RoutineOf(o)) {
    case 0:
      ToRoutine(o, 2);
      return Look(o, 'C', ct::cedar_script_t74_anchor);
    case 2: return AnchorWait(o);
    case 4: return Ending(o);
    case 6: return Remove(o, ct::kPairType, cedar_obj_free_a);
    default: return;
  }
}

void cedar_t74_partner_run() {
  const uint32_t o = cedar_cpu.a1;
  switch (RoutineOf(o) / 2) {
    case 0: {
      ToRoutine(o, 2);
      wr8(o + kObjHits, 2);
      const ct::FirstWalk& w = ct::cedar_t74_first_walk[Sub(o) & 3];
      wr16(o + kObjSpeedX, uint16_t(w.speed_x));
      wr8(o + kObjCountdown, uint8_t(w.frames));
      Look(o, 'A', ct::cedar_script_t74_partner);
      On(o, cedar_obj_draw);
      return;
    }
    case 1: return PartnerAct(o);
    case 2: return Ending(o);
    case 3: return Remove(o, ct::kPairType, cedar_obj_free_a);
    default: return;
  }
}

void cedar_t75_shot_run() {
  const uint32_t o = cedar_cpu.a1;
  switch (RoutineOf(o)) {
    case 0:
      ToRoutine(o, 2);
      wr8(o + kObjKind, 'B');
      wr8(o + kObjSize, 15);
      wr32(o + kObjFrames, Addr(ct::cedar_t74_gfx));
      return Aim(o);
    case 2:
      On(o, cedar_obj_move);
      On(o, cedar_anim2_step);
      On(o, cedar_obj_draw);
      // An undrawn shot skips the collision call and leaves at once. A drawn one flies on as long
      // as the call returns non-zero.
      if (rd8(o + kObjVisible) != 0 && On(o, cedar_obj_collide_shots_player) != 0) return;
      return ToRoutine(o, 4);
    // One pass with neither movement nor drawing comes between the shot's last flight and its
    // removal.
    case 4: return ToRoutine(o, 6);
    case 6: return Remove(o, ct::kShotType, cedar_obj_free_b);
    default: return;
  }
}
