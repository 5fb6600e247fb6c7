// The effect block types of the opening story and the ending: the walkers
// (type 13), the risers (14), the runners (15), the orbiters (16), the
// drifters (17), the ending's waiter (18), companion (19) and script
// walker (20). Their animations are started directly by pointer.
#include "titles/cedar/data/fx_data.h"
#include "titles/cedar/flow/front.h"
#include "titles/cedar/machine/program_ram.h"
#include "titles/cedar/machine/tasks.h"
#include "titles/cedar/neighbours.h"
#include "titles/cedar/objects/services.h"
#include "titles/cedar/data/fx_art.h"
#include "titles/cedar/screens/fx_blocks.h"

namespace {

using R = CedarFxRole;

// Per-type fields.
enum : uint32_t {
  // The types lay their own fields over the same bytes of the block, so an offset has the meaning
  // given here only for the type named beside it. A new field must be checked against the others
  // of its own type, with their widths.
  kTimer = 38,       // 13, 18, 19: word; 15: byte (the start delay)
  kBaseX = 38,       // 14: word
  kSway = 40,        // 14: byte, even, 0-62
  kSpeedX = 38,      // 16, launch: 32-bit 16.16
  // The orbit fields lie over the launch speeds and accelerations. OrbiterRun fills them in
  // sub-state 2, once the launch no longer reads the old values, and nothing may read a launch
  // field after that.
  kEllipse = 38,     // 16, orbit: 32-bit
  kSpeedY = 42,      // 16, launch: 32-bit 16.16
  kCentreX = 42,     // 16, orbit: words
  kCentreY = 44,
  kAccelX = 46,      // 16, launch: signed word; orbit: the angle
  kAngle = 46,
  kAccelY = 48,      // 16, launch: signed word; orbit: the angle step
  kAngleStep = 48,
  kCount = 39,       // 20: byte
  kScript = 40,      // 20: 32-bit read pointer
  kTimer20 = 44,     // 20: byte
};
// The signal bytes: the runners' hold byte (255 once a runner has left
// the view) and the walker's (0 while the script walker is under way).
constexpr uint32_t kWrHold = 0xd02c, kWrWalker = 0xd894;
// A runner reports its exit through this byte, so it has to stay the same one the scene knows
// under its own name.
static_assert(kWrHold == kWrSceneSignal);

uint32_t B() { return cedar_cpu.a5; }
uint8_t Sub() { return rd8(B() + kFxSub); }
void SetSub(uint8_t s) { wr8(B() + kFxSub, s); }
void SetState(uint8_t s) { wr8(B() + kFxState, s); }
void Pairs(const int16_t* table) { wr32(B() + kFxPairs, Addr(table)); }
void Start(R role, int n) { cedar_fx_start_at(cedar_fx_art(role).Anim(n)); }
void Move() { cedar_fx_add_offset(); }
void Tick() { cedar_fx_anim_tick(); }
int16_t ScrollX() { return int16_t(rd16(cedar_wram(kWrCameraX + 2))); }
int16_t ScrollY() { return int16_t(rd16(cedar_wram(kWrCameraY + 2))); }
bool Count16() { return cedar_fx_count_down16(B() + kTimer); }
void SetTimer(uint16_t t) { wr16(B() + kTimer, t); }

// The release of a rising block: on frames whose vertical-blank count has
// its low four bits clear, a type-14 block above the view's middle.
void ReleaseRiser() {
  const uint8_t frame = rd8(cedar_wram(kWrVblankCount));
  // One release in 16 frames, with the next two bits as the variant: count 0x30 gives variant 3
  // and 0x40 gives 0, so successive risers take the four starting sways in turn.
  if ((frame & 15) != 0) return;
  if (const uint32_t f = cedar_fx_spawn(1, 14, ScrollX() + 192, ScrollY() + 96)) {
    wr8(f + kFxVariant, (frame >> 4) & 3);
    wr16(f + kFxState, 0);
    wr16(f + kFxPhase, 0);
  }
}

// ---- 13: the walker that walks, then waits --------------------------------------------------

void WalkerRun() {
  const uint32_t b = B();
  const uint8_t variant = rd8(b + kFxVariant);
  // Sub-state 0 only arms the 72-frame walk. The next test reads the sub-state again, so the first
  // step of the walk is taken in this same call.
  if (Sub() == 0) {
    SetTimer(72);
    SetSub(2);
  }
  if (Sub() == 2) {
    if (!Count16()) {
      Move(), Tick();
    } else {
      Start(R::kWalker, variant == 0 ? 3 : 4);
      SetTimer(360);
      SetSub(4);
    }
  } else if (Count16()) {
    SetSub(0), SetState(4);
  } else if (variant == 1) {
    // Only variant 1 releases risers, and only during its 360-frame wait, which makes about 22 of
    // them.
    ReleaseRiser();
  }
  cedar_fx_draw();
}

void WalkerSetup() {
  const uint32_t b = B();
  const uint8_t variant = rd8(b + kFxVariant);
  SetState(2), SetSub(0);
  wr8(b + kFxList, 0);
  Pairs(cedar_fx13_pairs);
  wr8(b + kFxPair, variant);
  Start(R::kWalker, variant < 3 ? variant : 2);
  // Running at once moves and draws the walker on its setup frame, and takes the first count off
  // the 72.
  WalkerRun();
}

// ---- 14: the riser, swaying as it rises -------------------------------------------------------

void RiserSetup() {
  const uint32_t b = B();
  SetSub(0);
  wr8(b + kFxPhase, 0), wr8(b + 5, 0);
  wr8(b + kFxPair, 0);
  wr8(b + kFxList, 0);
  Pairs(cedar_fx14_pairs);
  // The x at the start is kept as the axis of the sway. RiserRun sets x from it afresh each frame,
  // so the offsets never add up.
  wr16(b + kBaseX, uint16_t(cedar_fx_x(b)));
  wr8(b + kSway, cedar_fx14_start[rd8(b + kFxVariant) & 3]);
  Start(R::kRiser, 0);
  SetState(2);
}

void RiserRun() {
  const uint32_t b = B();
  // The compare is unsigned on 16 bits, so a y below zero reads as a large number and ends the
  // block too. The rest of the frame still moves and draws it.
  if (uint16_t(cedar_fx_y(b)) >= uint16_t(ScrollY() + 256)) SetState(4);
  Move();
  const uint8_t at = rd8(b + kSway);
  cedar_fx_set_x(b, int16_t(rd16(b + kBaseX)) + cedar_fx14_sway[at / 2]);
  // The mask keeps the index even and wraps it: 62 + 2 = 64, and 64 & 62 = 0. Halved, it runs
  // through entries 0 to 31, one sway in 32 frames.
  wr8(b + kSway, (at + 2u) & 62u);
  cedar_fx_draw();
}

// ---- 15: the runner, which waits its turn and runs out of the view -------------------------------

void RunnerSetup() {
  const uint32_t b = B();
  const uint8_t variant = rd8(b + kFxVariant);
  SetSub(0);
  wr8(b + kFxPhase, 0), wr8(b + 5, 0);
  wr8(b + kFxPair, variant);
  wr8(b + kFxList, 2);
  Pairs(cedar_fx15_pairs);
  Start(R::kRunner, variant == 0 ? 0 : 1);
  SetState(2);
}

void RunnerRun() {
  const uint32_t b = B();
  switch (Sub()) {
    case 0:
      wr8(b + kTimer, cedar_fx15_delay[rd8(b + kFxVariant) == 0 ? 0 : 1]);
      SetSub(2);
      break;
    case 2:
      // The start delay counts only while the hold byte is 0. A runner that has left sets it to
      // 255, and those still waiting here stand until the byte is cleared.
      if (rd8(cedar_wram(kWrHold)) != 0) break;
      if (cedar_fx_count_down(b + kTimer)) {
        wr8(cedar_wram(kWrHold), 0);
        SetSub(4);
      }
      break;
    default:
      // The one unsigned compare covers both sides of the view: x may lie from 96 left of the
      // scroll position to 480 right of it. At -97 the sum is -1, which reads as 65535 and ends
      // the run.
      if (uint16_t(cedar_fx_x(b) - ScrollX() + 96) > 576) SetState(4), SetSub(0);
      Tick(), Move();
      break;
  }
  cedar_fx_draw();
}

// Its end signals the scene before the block goes.
void Runner() {
  const uint8_t state = rd8(B() + kFxState);
  // This has to come before the common state handling, which may give the block up. RunnerRun sets
  // state 4 on leaving the view, and the byte is written on a later call.
  if (state == 4 || state == 5) wr8(cedar_wram(kWrHold), 255);
  cedar_fx_by_state(RunnerSetup, RunnerRun);
}

// ---- 16: the orbiter, launched up, then circling its ellipse --------------------------------------

const CedarFx16Row& Row() { return cedar_fx16_rows[rd8(B() + kFxVariant) % 6]; }

void OrbiterSetup() {
  const uint32_t b = B();
  const CedarFx16Row& r = Row();
  SetState(2), SetSub(0);
  wr8(b + kFxList, 0);
  // The row's speeds are whole units a frame, moved up into 16.16. The accelerations stay plain
  // words and are added to the fraction, so 0x4000 is a quarter of a unit.
  wr32(b + kSpeedX, uint32_t(r.speed_x) << 16);
  wr32(b + kSpeedY, uint32_t(r.speed_y) << 16);
  wr16(b + kAccelX, uint16_t(r.accel_x));
  wr16(b + kAccelY, uint16_t(r.accel_y));
  Start(R::kOrbiter, r.anim);
}

void OrbiterRun() {
  const uint32_t b = B();
  const CedarFx16Row& r = Row();
  switch (Sub()) {
    case 0:
      wr32(b + kFxX, rd32(b + kFxX) + rd32(b + kSpeedX));
      wr32(b + kFxY, rd32(b + kFxY) + rd32(b + kSpeedY));
      // Position takes the old speed first and the acceleration after, so the first frame moves by
      // exactly the row's speed.
      wr32(b + kSpeedX, rd32(b + kSpeedX) + uint32_t(int32_t(int16_t(rd16(b + kAccelX)))));
      wr32(b + kSpeedY, rd32(b + kSpeedY) + uint32_t(int32_t(int16_t(rd16(b + kAccelY)))));
      Tick();
      // The launch ends when the upward speed is down to 2.0 or less. The compare is unsigned, so
      // a negative speed would not pass, but one step changes the speed by at most 0.5 and a
      // falling speed can't jump over the range from 0 to 2.0.
      if (rd32(b + kSpeedY) <= 0x20000u) SetSub(2);
      break;
    case 2:
      wr16(b + kAngleStep, uint16_t(r.step));
      wr16(b + kAngle, 0);
      wr32(b + kEllipse, Addr(r.ellipse == 0 ? cedar_fx16_ellipse_a.data() : cedar_fx16_ellipse_b.data()));
      wr16(b + kCentreX, uint16_t(r.centre_x));
      wr16(b + kCentreY, uint16_t(r.centre_y));
      SetSub(4);
      break;
    default: {
      Tick();
      const uint16_t angle = rd16(b + kAngle);
      // The angle's upper bits are a byte offset into signed x, y pairs, with 0x100 of angle to a
      // pair: 0x0300 >> 7 = 6, the fourth pair.
      const uint32_t pair = rd32(b + kEllipse) + (angle >> 7);
      cedar_fx_set_x(b, int16_t(rd16(b + kCentreX)) + int8_t(rd8(pair)));
      cedar_fx_set_y(b, int16_t(rd16(b + kCentreY)) + int8_t(rd8(pair + 1)));
      // A turn is 0x4000, or 64 pairs. The mask wraps in both directions: from 0, a step of -0x100
      // gives 0x3f00.
      wr16(b + kAngle, uint16_t(angle + rd16(b + kAngleStep)) & 0x3fff);
      break;
    }
  }
  cedar_fx_draw();
}

// ---- 17: the drifter ----------------------------------------------------------------------------

void DrifterSetup() {
  static constexpr uint8_t kAnimOf[8] = {0, 3, 4, 1, 0, 2, 1, 2};
  const uint32_t b = B();
  const uint8_t variant = rd8(b + kFxVariant) & 7;
  SetState(2), SetSub(0);
  // The random number comes back in d0, so the call has to stay ahead of the line that takes bit 2
  // of it to choose list 0 or 4.
  cedar_rand_next();
  wr8(b + kFxList, cedar_cpu.d0 & 4);
  Pairs(cedar_fx17_pairs);
  wr8(b + kFxPair, variant);
  Start(R::kDrifter, kAnimOf[variant]);
}

void DrifterRun() {
  // Unsigned again: a drifter just left of the scroll position reads as nearly 65536 and ends, as
  // does one more than 512 to the right. It must therefore be spawned inside that range.
  if (uint16_t(cedar_fx_x(B()) - ScrollX()) > 512) SetState(4);
  Move(), Tick(), cedar_fx_draw();
}

// ---- 18: the waiter, which wakes the ending ------------------------------------------------------

// Sub-states 0 and 2 count the timer's low byte only.
bool CountLow() {
  const uint16_t t = rd16(B() + kTimer);
  // The high byte is kept and there is no borrow into it: 0x0101 becomes 0x0100 and ends the
  // count, while a low byte of 0 would go to 255 and last 256 frames.
  const uint16_t next = uint16_t((t & 0xff00) | ((t - 1) & 0xff));
  SetTimer(next);
  return (next & 0xff) == 0;
}

void WaiterRun() {
  CedarCpuState& c = cedar_cpu;
  const uint32_t b = B();
  switch (Sub()) {
    case 0:
      if (CountLow()) {
        SetTimer(36);
        wr8(b + kFxPair, 1);
        Start(R::kWaiter, 1);
        SetSub(2);
      }
      break;
    case 2:
      if (!CountLow()) {
        Move(), Tick();
      } else {
        wr8(b + kFxPair, 0);
        Start(R::kWaiter, 0);
        SetSub(4);
      }
      break;
    case 4:
      // The waiter stands without ticking until the script walker writes 255 at its end. The
      // companion waits on the same byte, with 130 frames after it against 138 here.
      if (rd8(cedar_wram(kWrWalker)) != 0) SetTimer(138), SetSub(6);
      break;
    case 6:
      if (Count16()) SetTimer(28), SetSub(8);
      break;
    case 8:
      Tick(), Move();
      if (Count16()) {
        wr8(b + kFxActive, 128);
        Start(R::kWaiter, 2);
        SetTimer(36);
        SetSub(10);
      }
      break;
    case 10:
      if (Count16()) {
        // The wake call takes its task number from d0. Sub-state 12 then keeps the block animated
        // and never wakes the task again.
        set_w(c.d0, kTaskStory);
        cedar_task_wake();
        SetSub(12);
      }
      Tick();
      break;
    default:
      Tick();
      break;
  }
  cedar_fx_draw();
}

void WaiterSetup() {
  SetState(2), SetSub(0);
  wr8(B() + kFxList, 0);
  Pairs(cedar_fx18_pairs);
  Start(R::kWaiter, 0);
  SetTimer(30);
  WaiterRun();
}

// ---- 19: the companion ------------------------------------------------------------------------------

void CompanionSetup() {
  const uint32_t b = B();
  SetState(2), SetSub(0);
  wr8(b + kFxList, 2);
  Pairs(cedar_fx18_pairs);
  wr8(b + kFxPair, 1);
  Start(R::kCompanion, 0);
  SetTimer(42);
  // This clears the byte that sub-state 2 waits for, so the companion must be set up before the
  // script walker finishes. It is, since the walker spawns it in its own sub-state 2 and signals
  // only from sub-state 8.
  wr8(cedar_wram(kWrWalker), 0);
}

void CompanionRun() {
  const uint32_t b = B();
  switch (Sub()) {
    case 0:
      Tick();
      if (Count16()) SetSub(2);
      break;
    case 2:
      if (rd8(cedar_wram(kWrWalker)) != 0) SetTimer(130), SetSub(4);
      break;
    case 4:
      Tick();
      if (Count16()) {
        wr8(b + kFxActive, 1);
        Start(R::kCompanion, 1);
        cedar_fx_set_y(b, cedar_fx_y(b) + 8);
        SetTimer(40);
        SetSub(6);
      }
      break;
    case 6:
      if (!Count16()) {
        Tick(), Move();
      } else {
        // The block is parked at 0, 0 and no longer ticks or moves. It lives on for 120 frames to
        // release risers, seven or eight of them.
        cedar_fx_set_x(b, 0);
        cedar_fx_set_y(b, 0);
        SetTimer(120);
        SetSub(8);
      }
      break;
    default:
      if (!Count16()) ReleaseRiser();
      else SetState(4), SetSub(0);
      break;
  }
  cedar_fx_draw();
}

// ---- 20: the script walker --------------------------------------------------------------------------

// One step of the direction script: a count under way counts; else the
// next entry (a count byte with bit 7 a jump to the 32-bit target one pad
// byte on), whose count lasts it that many frames more, and a new
// direction into +29, with its animation when `turn`.
void ScriptStep(bool turn) {
  const uint32_t b = B();
  if (rd8(b + kCount) != 0) {
    wr8(b + kCount, rd8(b + kCount) - 1u);
    return;
  }
  uint32_t at = rd32(b + kScript);
  // A jump is followed once and its target is not tested again, so it must lead to an ordinary
  // entry. A count of 3 there holds its direction for 4 frames, the loading frame included.
  if (rd8(at) & 0x80) at = rd32(at + 2);
  wr8(b + kCount, rd8(at));
  wr32(b + kScript, at + 2);
  const uint8_t direction = rd8(at + 1);
  // The compare includes bit 7. LegEnded has cleared that bit in the block, so an entry of 0x82
  // after direction 2 still counts as new and its leg end is seen.
  if (direction == rd8(b + kFxPair)) return;
  wr8(b + kFxPair, direction);
  if (turn) Start(R::kScriptDirections, direction & 0x7f);
}

// +29 without its leg-end bit; whether it had it.
bool LegEnded() {
  const uint8_t d = rd8(B() + kFxPair);
  // Each ScriptStep needs this call after it, before Move, so that the pair number is a plain
  // direction again.
  wr8(B() + kFxPair, d & 0x7f);
  return (d & 0x80) != 0;
}

void ScriptWalkerSetup() {
  const uint32_t b = B();
  wr8(cedar_wram(kWrWalker), 0);
  SetState(2), SetSub(0);
  wr8(b + kFxList, 0);
  wr32(b + kScript, Addr(cedar_fx20_script1));
  Pairs(cedar_fx20_directions_512[0].data());
  Start(R::kScriptWalker, 0);
}

void ScriptWalkerRun() {
  const uint32_t b = B();
  const uint32_t timer = b + kTimer20;
  switch (Sub()) {
    case 0:
      ScriptStep(true);
      if (LegEnded()) {
        wr8(timer, 40);
        SetSub(2);
      } else {
        Move(), Tick();
      }
      break;
    case 2:
      if (!cedar_fx_count_down(timer)) {
        Tick();
        break;
      }
      if (const uint32_t f = cedar_fx_spawn(128, 19, ScrollX() + 256, ScrollY() + 64)) {
        // State and sub-state 0 make the new companion begin with its setup.
        wr8(f + kFxState, 0), wr8(f + kFxSub, 0);
      }
      Start(R::kScriptWalker, 1);
      SetSub(4);
      break;
    case 4:
      ScriptStep(true);
      if (!LegEnded()) {
        Move(), Tick();
        break;
      }
      wr8(b + kFxPair, 0);
      Pairs(cedar_fx20_directions_768[0].data());
      wr32(b + kScript, Addr(cedar_fx20_script2));
      // Without this the count left from the first script would delay the first entry of the
      // second.
      wr8(b + kCount, 0);
      cedar_fx_set_x(b, ScrollX() + 180);
      cedar_fx_set_y(b, ScrollY() + 264);
      wr8(b + kFxActive, 1);
      Start(R::kScriptWalker, 2);
      wr8(timer, 90);
      SetSub(6);
      break;
    case 6:
      // The timer is tested by hand because it has to stay at 0 once the 90 frames are over,
      // letting each later frame go on to the walk.
      if (rd8(timer) != 0) {
        wr8(timer, rd8(timer) - 1u);
        break;
      }
      // The second script changes direction without a new animation, so animation 2 plays on. Its
      // leg ends are cleared but not acted on: height ends this walk, from 264 above the scroll
      // position down to 64.
      ScriptStep(false);
      LegEnded();
      Move(), Tick();
      if (uint16_t(cedar_fx_y(b)) <= uint16_t(ScrollY() + 64)) {
        wr8(timer, 90);
        SetSub(8);
      }
      break;
    default:
      Tick();
      if (cedar_fx_count_down(timer)) {
        // This releases the waiter from its sub-state 4 and the companion from its sub-state 2.
        wr8(cedar_wram(kWrWalker), 255);
        SetSub(0), SetState(4);
      }
      break;
  }
  cedar_fx_draw();
}

}  // namespace

void cedar_fx_walk_then_wait() { cedar_fx_by_state(WalkerSetup, WalkerRun); }
void cedar_fx_sway_rise() { cedar_fx_by_state(RiserSetup, RiserRun); }
void cedar_fx_runner_exit() { Runner(); }
void cedar_fx_launch_orbit() { cedar_fx_by_state(OrbiterSetup, OrbiterRun); }
void cedar_fx_drift_left() { cedar_fx_by_state(DrifterSetup, DrifterRun); }
void cedar_fx_waiter_wake() { cedar_fx_by_state(WaiterSetup, WaiterRun); }
void cedar_fx_companion() { cedar_fx_by_state(CompanionSetup, CompanionRun); }
void cedar_fx_script_walker() { cedar_fx_by_state(ScriptWalkerSetup, ScriptWalkerRun); }
