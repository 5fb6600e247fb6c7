// The cue animation of stage 0's end, the tread platforms of stage 1 that
// show where they were stepped on and hold the scenery on their tops, and
// the ledge block the player stands on.
#include "titles/cedar/stage/placed.h"
#include "titles/cedar/stage/surface.h"

namespace {

namespace cs = cedar_stage;
namespace cp = cedar_placed;
using cs::Sub;

// Offsets into the object: the cue counts down the byte at 70, and the tread platform keeps the
// signed height of its top above its own y at 98.
constexpr uint32_t kTimer = 70, kTreadTop = 98;
constexpr uint16_t kCueX = 4805, kCueY = 80;

// ---- Cue animation ---------------------------------------------------------------------------

void CueWait() {
  const uint32_t o = cedar_cpu.a1;
  // Subtypes 2 and 3 wait for the player at the stage's far end.
  if ((rd8(o + kObjVariant) & 2) &&
      !(uint16_t(cs::PlayerCopyX()) >= kCueX && uint16_t(cs::PlayerCopyY()) < kCueY))
    return;
  cs::SetState(o, 2);
  wr32(o + kObjFrames, Addr(cp::cedar_cue_gfx));
}

using cs::CountDown;

// 18 frames unseen, 2 more, then the patterns 0-6 (1, then 2 frames each).
void CuePlay() {
  const uint32_t o = cedar_cpu.a1;
  switch (Sub(o)) {
    case 0:
      cs::SetSub(o, 2);
      wr8(o + kTimer, 18);
      cs::SetPattern(o, 0);
      return;
    case 2:
      if (CountDown(o + kTimer)) {
        cs::SetSub(o, 4);
        wr8(o + kTimer, 2);
      }
      return;
    case 4:
      if (CountDown(o + kTimer)) {
        // The test comes before the step, so the last pattern gets its full time: with 5 showing,
        // 5 > 5 fails and 6 is set; when that runs out, 6 > 5 ends the cue without another draw.
        if (rd8(o + kObjFrame) > 5) return cs::SetState(o, 6);
        cs::SetPattern(o, rd8(o + kObjFrame) + 1u);
        wr8(o + kTimer, 2);
      }
      cs::Draw(o);
      return;
    default:
      return;
  }
}

void FreeC() { cedar_obj_free_c(); }

// ---- Tread platform ------------------------------------------------------------------------------

void TreadInit() {
  const uint32_t o = cedar_cpu.a1;
  const uint8_t sub = rd8(o + kObjVariant);
  // Two subtypes share one top height but not a pattern: 2 and 3 both use entry 1, while the
  // pattern starts at the subtype itself.
  if (cs::Refused(o, sub / 2u, cp::kTreadTops, "cedar_tread_tops")) return;
  cs::SetState(o, 2);
  wr8(o + kObjKind, 'C');
  cs::SetPattern(o, sub);
  wr16(o + kTreadTop, cs::U16(cp::cedar_tread_tops[sub / 2]));
  wr32(o + kObjFrames, Addr(cp::cedar_tread_gfx));
}

// Lifts the linked object onto the top when it is within -16 to 47 of the platform's x and below
// its resting height. With y 100 and top 20 that height is 144: a y of 143 gives 99 < 100 and is
// raised, while 144 gives 100 and is left as it is.
void TreadCarryLinked(uint32_t o) {
  const uint32_t r = cs::Linked();
  if (r == 0) return;
  const int16_t top = cs::I16(o + kTreadTop);
  if (cs::U16(cs::X(r) - cs::X(o) + 16) < 64 && cs::U16(cs::Y(r) - 24 - top) < uint16_t(cs::Y(o))) {
    wr16(r + kObjY + 2, cs::U16(cs::Y(o) + top + 24));
    wr8(r + 75, 0);
  }
}

// TreadStep calls this only in sub-state 0, so the carrying below ends together with the step
// test; in the call that sees the step it still runs once more.
void TreadContact(uint32_t o) {
  const uint32_t p = cedar_player();
  // Stepped on: the pattern moves on once and the platform stops testing.
  if (cs::AirState() != 1 && cs::U16(cs::X(p) - cs::X(o) + 11) < 23 && cs::U16(cs::Y(p) - 24 - cs::Y(o) + 9) < 19) {
    cs::SetSub(o, 2);
    cs::SetPattern(o, rd8(o + kObjFrame) + 1u);
  }
  // The player's mode picks which riders are served, the linked object or the type-3 objects, not
  // both in one call.
  if (rd8(p + kPlMode) != 2) return TreadCarryLinked(o);
  const int16_t top = cs::I16(o + kTreadTop);
  cs::WalkType3(kObjActive, [&](uint32_t f) {
    // The height window is the 8 units just under the top: with the top at 120, y 112 to 119 is
    // caught, and an object already at 120 gives 8 and is passed over.
    if (cs::U16(cs::X(f) - cs::X(o) + 16) < 64 && cs::U16(cs::Y(f) - top - cs::Y(o) + 8) < 8) {
      wr16(f + kObjY + 2, cs::U16(cs::Y(o) + top));
      cs::HoldType3(f);
    }
    return true;
  });
}

void TreadStep() {
  const uint32_t o = cedar_cpu.a1, d7 = cedar_cpu.d7;
  if (Sub(o) == 0) TreadContact(o);
  // The platform goes once it is more than 592 behind the left limit: with the limit at 1000, x
  // 407 gives 999 and goes, 408 gives 1000 and stays.
  if (cs::Beat(d7, 15) && cs::U16(cs::X(o) + 592) < rd16(cedar_wram(cp::kWrLeftLimit))) {
    cs::SetState(o, 6);
    cs::SetSub(o, 0);
  }
  cs::Draw(o);
}

void FreeD() { cedar_obj_free_d(); }

// ---- Ledge block ------------------------------------------------------------------------------------

int16_t LedgeLimit(uint32_t o) { return cs::SurfaceLimit(cs::Y(o) + 24 + cs::I16(o + 84), 0, -8); }

void LedgeInit() {
  const uint32_t o = cedar_cpu.a1;
  const uint8_t sub = rd8(o + kObjVariant);
  if (cs::Refused(o, sub, cp::kLedgeSizes, "cedar_ledge_sizes")) return;
  cs::SetState(o, 2);
  wr8(o + 76, 0);
  wr8(o + kObjBox, uint8_t(sub + 84));
  wr8(o + kObjCollide, 8);
  cs::SetSizes(o, cp::cedar_ledge_sizes[sub]);
}

void LedgeContact(uint32_t o) {
  const uint32_t p = cedar_player();
  const cs::BoxHit b = cs::BoxTest(o);
  if (!b.inside || cs::PushSideways(b)) return;
  // Once the sideways push has declined, dy alone decides: below 4 pushes the player down, 4 to 6
  // does nothing, 7 and 8 remove the ledge, and 9 or more may put him on top.
  if (b.dy < 4) return cs::PushDown(b.dy);
  if (b.dy < 7) return;
  if (b.dy < 9) {
    if (!(rd8(p + kObjState) & cp::kStruckBit)) cs::InstallRelease();
    return cs::SetState(o, 4);
  }
  const int16_t limit = LedgeLimit(o);
  // Signed difference, so a player at or under the limit is set on it and one still above it is
  // left to fall: limit 100 takes y 100 but not 101. Sub-state 2 then hands him to LedgeHold.
  if (int16_t(limit - cs::PlayerCopyY()) >= 0) {
    cs::PutOn(limit);
    cs::SetSub(o, 2);
  }
}

void LedgeHold(uint32_t o) {
  // One unsigned compare covers both ends of the ledge, as an x short of the left end wraps to a
  // large value. The limit is worked out anew in each call, so the player follows any change in
  // it.
  if (cs::AirState() == 0 && cs::U16(cs::PlayerCopyX() - cs::X(o) + cs::I16(o + 80)) < rd16(o + 82))
    return cs::RaiseTo(LedgeLimit(o));
  cs::LetGo();
  cs::SetSub(o, 0);
}

void LedgeStep() {
  const uint32_t o = cedar_cpu.a1, d7 = cedar_cpu.d7;
  if (Sub(o) == 0) {
    LedgeContact(o);
  } else if (Sub(o) == 2) {
    LedgeHold(o);
  }
  // Player contact runs in every call, but the collision and the removal below the view only on
  // this beat.
  if (!cs::Beat(d7, 3)) return;
  // The contact steps may leave another object in a1, and the collision routine works on the one
  // it finds there.
  cedar_cpu.a1 = o;
  cedar_obj_collide();
  // The widened half height of the last box test.
  if (cs::U16(cs::Y(o) + cs::I16(o + 72) - 64) < cs::ScrollY()) cs::SetState(o, 4);
}

void FreeE() { cedar_obj_free_e(); }

}  // namespace

void cedar_obj_cue_start() {
  const uint32_t o = cedar_cpu.a1;
  cs::CommonStart(o, cedar_obj_cue_run);
  wr8(o + kObjType, 7);
  wr8(o + kObjFlags, 96);
  // Set, but no collision test runs for the cue.
  wr8(o + kObjCollide, 135);
  wr8(o + kObjKind, 'C');
}
// States go up in twos, one handler each: 0 waits, 2 plays, and 4 and 6 both free the cue.
void cedar_obj_cue_run() { cs::Dispatch(cedar_cpu.a1, {CueWait, CuePlay, FreeC, FreeC}); }

void cedar_obj_tread_run() { cs::Dispatch(cedar_cpu.a1, {TreadInit, TreadStep, FreeD, FreeD}); }

void cedar_obj_ledge_start() {
  const uint32_t o = cedar_cpu.a1;
  cs::CommonStart(o, cedar_obj_ledge_run);
  // Holds only until LedgeInit runs in state 0, which writes 8 over it.
  wr8(o + kObjCollide, 128);
  wr8(o + kObjType, 39);
}
void cedar_obj_ledge_run() { cs::Dispatch(cedar_cpu.a1, {LedgeInit, LedgeStep, FreeE, FreeE}); }
