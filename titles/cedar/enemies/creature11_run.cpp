// The segmented creature's segments once landed (creature11.h): the
// emergence, the stalk's steering and following, the tip's aim, the
// window and distance checks, the retraction, hits, cuts and the
// explosions.
#include "titles/cedar/data/creature11_data.h"
#include "titles/cedar/enemies/creature11.h"
#include "titles/cedar/enemies/enemy_common.h"
#include "titles/cedar/neighbours.h"
#include "titles/cedar/objects/channels.h"
#include "titles/cedar/objects/directions.h"
#include "titles/cedar/sound/sound_requests.h"
#include "titles/cedar/stage/surface.h"

namespace {

namespace cs = cedar_stage;
namespace ck = cedar_creature11;
using ck::CopyPos;
using ck::Rand7;
using ck::Segment;

// The sign bit of 255 marks the flash as idle, since cedar_t11_run counts the timer down only
// while it is not negative as a signed byte.
constexpr uint8_t kNone = 255;

// The shared routines take their object in a1 and may leave something else there, so a1 is put
// back for the next step.
void On(uint32_t o, CedarRoutine r) {
  cedar_cpu.a1 = o;
  r();
  cedar_cpu.a1 = o;
}
uint8_t RoutineOf(uint32_t o) { return rd8(o + kObjStep); }
uint8_t Phase(uint32_t o) { return rd8(o + kObjStep + 1); }
void To(uint32_t o, uint8_t routine, uint8_t phase) {
  wr8(o + kObjStep, routine);
  wr8(o + kObjStep + 1, phase);
}
bool IsBase(uint32_t o) { return rd8(o + kT11Index) == 0; }
// Writing a segment's own index into its kT11TipIndex, as Die does after a cut, is enough to make
// it the new tip.
bool IsTip(uint32_t o) { return rd8(o + kT11Index) == rd8(o + kT11TipIndex); }
uint32_t Pred(uint32_t o) { return Segment(rd16(o + kT11Pred)); }
uint32_t Succ(uint32_t o) { return Segment(rd16(o + kT11Succ)); }
uint32_t BaseOf(uint32_t o) {
  while (!IsBase(o)) o = Pred(o);
  return o;
}
int Abs(int v) { return v < 0 ? -v : v; }
void Turn(uint32_t o, int by) { wr8(o + kT11Angle, (rd8(o + kT11Angle) + by) & 15); }
// One step toward `angle`: clockwise when it lies less than half a turn
// ahead.
void TurnToward(uint32_t o, uint8_t angle) {
  // From angle 14 to 2 the difference is 244, whose low four bits are 4, so the turn is +1. An
  // exact half turn, 8, goes by -1.
  const uint8_t d = uint8_t(angle - rd8(o + kT11Angle));
  if (d == 0) return;
  Turn(o, (d & 15) < 8 ? 1 : -1);
}
// Returns true once in kT11Interval calls. With an interval of 0 the count wraps to 255 on the
// next call, so no step falls within the 15-frame phase that TipPhase pairs with it.
bool StepOut(uint32_t o) {
  wr8(o + kT11StepCount, rd8(o + kT11StepCount) - 1u);
  if (rd8(o + kT11StepCount) != 0) return false;
  wr8(o + kT11StepCount, rd8(o + kT11Interval));
  return true;
}
// The path offset of o at its angle, in 1/256 pixel.
CedarDirVector PathOffset(uint32_t o) {
  const uint32_t e = rd32(o + kT11Path) + 4u * (rd8(o + kT11Angle) & 15);
  return {int16_t(rd16(e)), int16_t(rd16(e + 2))};
}
void PlaceOnRoot(uint32_t o) {
  const CedarDirVector v = PathOffset(o);
  // The factor 256 turns 1/256 pixel into 16.16: an offset of 384, or 1.5 pixels, becomes 0x18000.
  // Negative offsets come out right through unsigned wraparound.
  wr32(o + kObjX, rd32(o + kT11RootX) + uint32_t(int32_t(v[0]) * 256));
  wr32(o + kObjY, rd32(o + kT11RootY) + uint32_t(int32_t(v[1]) * 256));
}
// The root is the far end of the predecessor's own path offset, so a turn in one segment carries
// along those beyond it as they follow.
void Follow(uint32_t o) {
  const uint32_t p = Pred(o);
  const CedarDirVector v = PathOffset(p);
  wr32(o + kT11RootX, rd32(p + kObjX) + uint32_t(int32_t(v[0]) * 256));
  wr32(o + kT11RootY, rd32(p + kObjY) + uint32_t(int32_t(v[1]) * 256));
  PlaceOnRoot(o);
}
// Clears bits 1 and 2 of the collide byte and leaves the segment to routine 6, which frees it on
// its next run.
void Gone(uint32_t o) {
  wr8(o + kObjCollide, rd8(o + kObjCollide) & 0xf9);
  wr8(o + kObjStep, 6);
}
// The creature no longer counts in play.
void Uncount(uint32_t base) {
  // Must happen once per creature: Move calls this when the retraction starts, and Die skips it
  // when the base already has kT11Retract set.
  wr8(cedar_wram(kWrT11Live), rd8(cedar_wram(kWrT11Live)) - 1u);
  if (rd8(base + kT11Segments) == 19) wr8(cedar_wram(kWrT11Big), 0);
  if (rd8(base + kT11RaisedMark) != 0) wr8(cedar_wram(kWrT11Raised), 0);
}

void Blast(uint32_t at, uint8_t variant) {
  CedarCpuState& c = cedar_cpu;
  const uint32_t a1 = c.a1;
  set_w(c.d2, variant);
  c.a3 = at;
  cedar_t10_spawn();
  c.a1 = a1;
}

// ---- Emergence ---------------------------------------------------------------------------------

void Emerge(uint32_t o) {
  if (Phase(o) == 0) {
    if (!IsBase(o)) return;
    On(o, cedar_obj_jump_by_word);
    On(o, cedar_obj_move);
    return;
  }
  if (Phase(o) != 2) return;
  // In phase 2 each segment, the base included, waits out its own count before it becomes active.
  wr8(o + kT11Count, rd8(o + kT11Count) - 1u);
  if (rd8(o + kT11Count) != 0) return;
  To(o, 2, 0);
  if (!IsBase(o)) {
    Follow(o);
    wr8(o + kT11StepCount, 1);
    // The place of emergence is the fixed point from which AimSide and TipAim measure. Segments
    // short of the tip store it too, because a cut can make one of them the tip.
    wr16(o + kT11AimX, rd16(o + kObjX + 2));
    wr16(o + kT11AimY, rd16(o + kObjY + 2));
    if (IsTip(o)) {
      wr8(o + kT11Sequence, 0);
      wr8(o + kT11HoldCount, 63);
      wr8(o + kT11Hold, 1);
      // A count of 1 runs out on the first TipSteer call, so TipPhase chooses a phase at once.
      // Phases chosen while the 63-call hold lasts take the body's interval from the hold table.
      wr8(o + kT11PhaseCount, 1);
      cedar_snd_req_104();
      cedar_cpu.a1 = o;
    }
  } else {
    wr16(o + kT11FarTimer, 256);
    // For 63 checks InWindow accepts the player's position whatever it is.
    wr8(o + kT11Grace, 63);
    // The base's root is pinned to the whole pixel where it stands, and PlaceOnRoot then swings
    // the base about it.
    wr16(o + kT11RootX, 0);
    wr16(o + kT11RootX + 2, rd16(o + kObjX + 2));
    wr16(o + kT11RootY, 0);
    wr16(o + kT11RootY + 2, rd16(o + kObjY + 2));
  }
  ck::PushList0(o);
}

// ---- The tip ----------------------------------------------------------------------------------------

uint8_t AimSide(uint32_t o) {
  const int dy = int16_t(rd16(o + kT11AimY)) - cs::PlayerCopyY();
  // A difference of up to 64 either way counts as level and leaves the side to x, giving 2 or 3. A
  // difference of 65 gives side 1, and -65 gives side 0.
  if (dy >= -64 && dy <= 64) return int16_t(rd16(o + kT11AimX)) >= cs::PlayerCopyX() ? 2 : 3;
  return dy > 64 ? 1 : 0;
}

void TipPhase(uint32_t o) {
  wr8(o + kT11Wiggle, 0);
  // One draw picks the row in both the body and the tip tables, so their intervals belong
  // together.
  const int r = Rand7() & 7;
  uint8_t body;
  if (rd8(o + kT11Hold) != 0) {
    body = ck::cedar_t11_body_hold[r];
  } else {
    body = ck::cedar_t11_body_steps[r];
    if (r == 0) wr8(o + kT11Wiggle, 1);
  }
  const uint8_t tip = ck::cedar_t11_tip_steps[r];
  wr8(o + kT11Interval, tip);
  wr8(o + kT11StepCount, tip);
  wr8(o + kT11PhaseCount, tip == 0 ? 15 : tip == 1 ? 63 : ck::cedar_t11_phase_lengths[Rand7() & 1]);
  uint8_t fifth = 0;
  int passed = 0;
  // The walk includes the base and gives each segment the same interval. With fewer than five
  // segments behind the tip, the angle compared below stays 0.
  for (uint32_t s = o; !IsBase(s) && passed < ck::kMaxSegments;) {
    s = Pred(s);
    wr8(s + kT11Interval, body);
    wr8(s + kT11StepCount, body);
    if (++passed == 5) fifth = rd8(s + kT11Angle);
  }
  // With the tip at 6 and the fifth segment back at 2 the difference is 4, so the sign is 1 and
  // TipSteer's forced turns go by -1, back toward the body.
  wr8(o + kT11TurnSign, uint8_t(rd8(o + kT11Angle) - fifth) < 8 ? 1 : 0);
  const uint8_t seq = uint8_t((rd8(o + kT11Sequence) + 1) % 18);
  wr8(o + kT11Sequence, seq);
  wr8(o + kT11Forced, 1);
  wr8(o + kObjCountdown, 4);
  wr8(o + kT11PrevAim, rd8(o + kT11Aim));
  const uint8_t side = AimSide(o);
  wr8(o + kT11AimSide, side);
  wr8(o + kT11Aim, ck::cedar_t11_aim_sequences[side][seq]);
}

void TipAim(uint32_t o) {
  const uint8_t tip = rd8(o + kT11TipIndex);
  const int set = tip <= 8 ? 0 : tip <= 16 ? 1 : 2;
  const int16_t(&aim)[2] = ck::cedar_t11_aims[set][rd8(o + kT11Aim) % 10];
  CedarCpuState& c = cedar_cpu;
  set_w(c.d0, uint16_t(int16_t(rd16(o + kT11AimX)) + aim[0]));
  set_w(c.d1, uint16_t(int16_t(rd16(o + kT11AimY)) + aim[1]));
  On(o, cedar_obj_dir32_to_point);
  // Rounds 32 directions to 16: 5 becomes 3, and 31 wraps to 0.
  wr8(o + kT11Target, uint8_t((((c.d6 & 0xff) + 1) & 31) / 2));
}

void TipSteer(uint32_t o) {
  if (rd8(o + kT11Hold) != 0) {
    wr8(o + kT11HoldCount, rd8(o + kT11HoldCount) - 1u);
    if (rd8(o + kT11HoldCount) == 0) wr8(o + kT11Hold, 0);
  }
  wr8(o + kT11PhaseCount, rd8(o + kT11PhaseCount) - 1u);
  if (rd8(o + kT11PhaseCount) == 0) return TipPhase(o);
  if ((rd8(cedar_wram(kWrFrameCounter)) & 7) == 0) TipAim(o);
  if (!StepOut(o)) return;
  const uint8_t wiggle = rd8(o + kT11Wiggle);
  if (wiggle != 0) {
    // The exclusive or swaps 1 and 2, so the turns alternate between +1 and -1 and the tip rocks
    // about one angle until TipPhase resets it.
    wr8(o + kT11Wiggle, wiggle ^ 3u);
    return Turn(o, wiggle == 1 ? 1 : -1);
  }
  if (rd8(o + kT11Forced) != 0) {
    // The tip makes four forced turns, the last on the step that clears the flag, before it seeks
    // its target again.
    wr8(o + kObjCountdown, rd8(o + kObjCountdown) - 1u);
    if (rd8(o + kObjCountdown) == 0) wr8(o + kT11Forced, 0);
    return Turn(o, rd8(o + kT11TurnSign) == 0 ? 1 : -1);
  }
  TurnToward(o, rd8(o + kT11Target));
}

void Steer(uint32_t o) {
  if (IsTip(o)) return TipSteer(o);
  // Each segment copies the angle of the one beyond it a step at a time, so a bend made at the tip
  // travels down to the base.
  if (StepOut(o)) TurnToward(o, rd8(Succ(o) + kT11Angle));
}

// ---- The base's checks -------------------------------------------------------------------------

bool InWindow(uint32_t o) {
  // The unsigned comparison tests both edges at once. In x it accepts -32 to 416 from the scroll
  // position: -40 becomes 65528 and fails.
  if (uint16_t(cs::X(o) - cs::ScrollX() + 32) > 448 || uint16_t(cs::Y(o) - cs::ScrollY() - 16) > 224) return false;
  if (rd8(o + kT11Grace) != 0) {
    wr8(o + kT11Grace, rd8(o + kT11Grace) - 1u);
    return true;
  }
  const ck::Window& w = ck::cedar_t11_windows[(rd8(o + kT11Region) / 2) % 6];
  return uint16_t(cs::PlayerCopyX() - w.x) <= w.w && uint16_t(cs::PlayerCopyY() - w.y) <= w.h;
}

bool TooFar(uint32_t o) {
  // Move calls this only after InWindow has passed, so the distance is tested on one in 256 of
  // those frames.
  wr16(o + kT11FarTimer, rd16(o + kT11FarTimer) - 1u);
  if (rd16(o + kT11FarTimer) != 0) return false;
  wr16(o + kT11FarTimer, 256);
  const uint8_t tip = rd8(o + kT11TipIndex);
  const int far = tip > 12 ? 144 : tip == 12 ? 112 : 80;
  return Abs(cs::X(o) - cs::PlayerCopyX()) > far;
}

void Move(uint32_t o) {
  if (!IsBase(o)) return Follow(o);
  PlaceOnRoot(o);
  if (InWindow(o) && !TooFar(o)) return;
  // Retraction runs out and back. kT11Retract passes from the base toward the tip, the tip goes
  // first, and kT11Back then returns segment by segment, each one leaving as it hands the flag on.
  wr8(o + kT11Retract, 1);
  wr8(o + kObjStep + 1, 6);
  wr8(Succ(o) + kT11Retract, 1);
  Uncount(o);
}

void RetractCheck(uint32_t o) {
  if (IsBase(o) || rd8(o + kT11Retract) == 0) return;
  if (IsTip(o)) {
    Gone(o);
    wr8(Pred(o) + kT11Back, 1);
    return;
  }
  wr8(o + kT11Count, 5);
  wr8(o + kObjStep + 1, 4);
  // The segment folds onto its predecessor and stays there, since phase 4 no longer calls Move.
  // Five frames later it passes the retraction on.
  CopyPos(o, Pred(o));
}

// ---- Hits and the end -----------------------------------------------------------------------------

void Hit(uint32_t o) {
  const uint8_t flags = rd8(o + kObjCollide);
  wr8(o + kObjCollide, flags & uint8_t(~0x30));
  // Without bit 4 the hit does no harm here: at most it clears bit 7 of the control byte, and the
  // sound plays only when that bit was set.
  if (!(flags & 0x10)) {
    if (rd8(o + kObjControl) & 0x80) {
      cedar_enemy::ClearBits(o + kObjControl, 0x80);
      cedar_snd_req_100();
      cedar_cpu.a1 = o;
    }
    return;
  }
  if (rd8(o + kObjHits) != 0) {
    cedar_snd_req_103();
    cedar_cpu.a1 = o;
    // A tip made by a cut keeps its tip frames, which the flash would replace with link frames.
    if (rd8(o + kT11NewTip) != 0) return;
    cedar_enemy::ClearBits(o + kObjControl, 0x80);
    // The flash shows frame set 1 for eight frames, set 2 for eight more, and then cedar_t11_run
    // restores set 0.
    wr8(o + kT11Flash, 16);
    wr32(o + kObjFrames, Addr(ck::cedar_t11_frames[1][rd8(o + kT11TableIndex) % ck::kLinks]));
    return;
  }
  cedar_snd_req_106();
  cedar_cpu.a1 = o;
  To(o, 4, 0);
  wr8(o + kT11Count, 31);
  Blast(o, 0);
  // The segments beyond the joint die with it.
  uint32_t cur = o;
  for (int k = 0; k < ck::kMaxSegments && !IsTip(cur); ++k) {
    const uint32_t next = Succ(cur);
    if (RoutineOf(next) != 2) break;
    To(next, 4, 0);
    // The table is read two entries back, so a segment with index 5 uses entry 3, and indices 0
    // and 1 both use entry 0.
    const int at = rd8(cur + kT11Index) >= 2 ? rd8(cur + kT11Index) - 2 : 0;
    if (ck::cedar_t11_hits[at % 20] != 0) Blast(cur, 1);
    cur = next;
  }
}

void Die(uint32_t o) {
  const uint8_t k = rd8(o + kT11Index);
  if (ck::cedar_t11_hits[k % 20] != 0) {
    const uint32_t p = Pred(o);
    if (k == 2) {
      const uint32_t base = BaseOf(o);
      // Losing segment 2 ends the creature, so the last two segments are sent off as well. A base
      // already retracting gives no award.
      wr8(p + kObjStep, 6);
      wr8(base + kObjStep, 6);
      if (rd8(base + kT11Retract) == 0) {
        cedar_enemy::AwardKill(8);
        cedar_cpu.a1 = o;
        Uncount(base);
      }
    } else {
      wr8(p + kT11TipIndex, rd8(p + kT11Index));
      wr32(p + kT11Patterns, Addr(ck::cedar_t11_patterns));
      wr32(p + kObjFrames, Addr(ck::cedar_t11_tip_frames));
      wr8(p + kT11NewTip, 1);
    }
  }
  Gone(o);
}

void Active(uint32_t o) {
  switch (Phase(o)) {
    // The order matters: steering sets the angle that Move places by, and the pattern lookup below
    // uses that same angle.
    case 0: {
      Steer(o);
      Move(o);
      RetractCheck(o);
      const uint32_t e = rd32(o + kT11Patterns) + 2u * (rd8(o + kT11Angle) & 15);
      wr8(o + kObjFrame, rd8(e));
      wr8(o + kObjFlags, rd8(e + 1));
      break;
    }
    case 4:
      wr8(o + kT11Count, rd8(o + kT11Count) - 1u);
      if (rd8(o + kT11Count) == 0) {
        wr8(o + kObjStep + 1, 6);
        wr8(Succ(o) + kT11Retract, 1);
      }
      break;
    case 6:
      if (rd8(o + kT11Back) != 0) {
        if (!IsBase(o)) wr8(Pred(o) + kT11Back, 1);
        Gone(o);
      }
      break;
    default: break;
  }
  On(o, cedar_obj_collide);
  Hit(o);
  ck::PushList0(o);
}

}  // namespace

void cedar_t11_run() {
  const uint32_t o = cedar_cpu.a1;
  if (int8_t(rd8(o + kT11Flash)) >= 0) {
    wr8(o + kT11Flash, rd8(o + kT11Flash) - 1u);
    const uint8_t t = rd8(o + kT11TableIndex) % ck::kLinks;
    if (rd8(o + kT11Flash) == 0) {
      wr8(o + kT11Flash, kNone);
      wr32(o + kObjFrames, Addr(ck::cedar_t11_frames[0][t]));
    } else if (rd8(o + kT11Flash) == 8) {
      wr32(o + kObjFrames, Addr(ck::cedar_t11_frames[2][t]));
    }
  }
  switch (RoutineOf(o) / 2) {
    case 0: Emerge(o); break;
    case 1: Active(o); break;
    case 2: Die(o); break;
    case 3: cedar_obj_free_a(); break;
    default: break;
  }
  cedar_cpu.a1 = o;
}

void cedar_t10_spawn() {
  CedarCpuState& c = cedar_cpu;
  const uint32_t a1 = c.a1, at = c.a3;
  // The inputs are read before the allocation, which returns its result in d0 and a0. A zero low
  // word in d0 means no object, and nothing is counted.
  const uint8_t variant = uint8_t(c.d2) & 1;
  cedar_obj_alloc_b();
  c.a1 = a1;
  if ((c.d0 & 0xffff) == 0) return;
  const uint32_t e = c.a0;
  wr32(e + kObjFrames, Addr(ck::cedar_t10_frames[variant]));
  wr16(e + kObjStep, 0);
  wr8(e + kObjOwnRoutine, 1);
  cedar_enemy::CountUp(ck::kBlastType);
  wr8(e + kObjPool, 'B');
  CopyPos(e, at);
  wr8(e + kObjState, kObjActive);
  wr8(e + kObjFlags, 98);
  wr8(e + kObjControl, 40);
  wr8(e + kObjType, ck::kBlastType);
  wr8(e + kObjKind, 'A');
  wr32(e + kObjScript, Addr(ck::cedar_script_t10));
  wr32(e + kObjRoutine, cedar_routine_addr(cedar_t10_run));
  wr16(e + kObjRoutineOffset, 0);
}

void cedar_t10_run() {
  const uint32_t e = cedar_cpu.a1;
  if (RoutineOf(e) >= 4) {
    // Balances the CountUp in cedar_t10_spawn.
    cedar_enemy::CountDown(ck::kBlastType);
    cedar_obj_free_b();
    return;
  }
  if (RoutineOf(e) < 2) wr8(e + kObjStep, 2);
  On(e, cedar_anim_script_step);
  ck::PushList9(e);
}
