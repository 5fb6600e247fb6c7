// The step emitters and their steps: one emitter routine and one step
// routine over the member table (data/stage_data.h). An emitter pushes out
// a row of steps, one each interval; each step travels out for its
// index's time, rests, travels back and retires, so the row unfolds and
// folds again. What only some members do (type 57's start and its timer
// left at 0, type 59's extension hold and crush zone, type 54's script per
// step and its retirements by the player's x, type 46's boarded latch) is
// told where the member's record asks for it.
#include "titles/cedar/neighbours.h"
#include "titles/cedar/stage/stage.h"
#include "titles/cedar/stage/stage_common.h"

namespace cedar_stage {
namespace {

// Offsets into two kinds of object, so 65 can serve twice. As kCycle in an emitter: 0 start rule,
// 2 emitting, 4 waiting for the boarded latch, 6 and 8 the two waits. As kPathState in a step: 0
// outward, 2 resting, 4 going back.
constexpr uint32_t kCycle = 65, kTimer = 80, kNext = 81, kLongTimer = 84, kPathState = 65, kTrigger = 83;
constexpr uint8_t kStruck = 0x08;

// kEmitters, kSteps, kStepLooks and the wrappers at the end share the order of kStepMembers_;
// moving an entry in one of them alone gives a member another's routines or looks.
constexpr CedarRoutine kEmitters[kStepMembers] = {cedar_stepgen55, cedar_stepgen57, cedar_stepgen59, cedar_stepgen54,
                                                  cedar_stepgen46};
constexpr CedarRoutine kSteps[kStepMembers] = {cedar_step56, cedar_step58, cedar_step60, cedar_step54, cedar_step47};

size_t Slot(const StepMember& m) { return size_t(&m - kStepMembers_); }
const CarrierKind& Kind(const StepMember& m) { return *carrier_of(m.step_type); }
// Address 0 stands for a member without that flag: it reads as clear, and SetFlag drops the write.
bool Flag(uint32_t at) { return at != 0 && rd8(cedar_wram(at)) != 0; }
void SetFlag(uint32_t at, uint8_t v) {
  if (at != 0) wr8(cedar_wram(at), v);
}
bool Held() { return rd8(cedar_wram(kWrHold)) != 0; }
bool Ended() { return rd8(cedar_wram(kWrStepsEnd)) != 0; }
void RoutineNext(uint32_t o) { wr8(o + kObjStep, rd8(o + kObjStep) + 2u); }

// The retirement through the steps' own: the release scan by the
// object's +11 and the step type's counter (type 47 through the native
// retire).
void RetireAsStep(const StepMember& m, uint32_t o) {
  cedar_cpu.a1 = o;
  if (m.step_type == 47) {
    cedar_obj_retire_e();
  } else {
    RetireStep(Kind(m));
  }
}

// ---- Emitters ----------------------------------------------------------------------------------

void EmitterSetup(const StepMember& m, uint32_t o) {
  wr8(o + kObjStep, 2);
  wr8(o + kObjOwnRoutine, 1);
  wr8(o + kObjState, kObjActive);
  wr32(o + kObjRoutine, cedar_routine_addr(kEmitters[Slot(m)]));
  wr16(o + kObjRoutineOffset, 0);
  if (!m.own_place) {
    wr16(o + kObjX + 2, uint32_t(m.emitter.x));
    wr16(o + kObjY + 2, uint32_t(m.emitter.y));
  }
  wr8(o + kCycle, 0);
  // 1 and not 0: the timer is counted down before it is tested, so the first step comes out on the
  // first emitting frame. A 0 would wrap to 255 and delay it.
  wr8(o + kTimer, 1);
  wr8(o + kNext, 0);
  wr8(o + kObjType, m.emitter_type);
  CountType(m.emitter_type, 1);
  wr16(cedar_wram(Kind(m).ride_state), 0);
  SetFlag(m.cycle_flag, 0);
  if (m.emitter_type == 59) wr8(cedar_wram(kWrExtensionHold), 0);
  if (m.emitter_type == 54) wr8(o + kObjControl, rd8(o + kObjControl) | 1u);
}

void Emit(const StepMember& m, uint32_t emitter, uint8_t i) {
  CedarCpuState& c = cedar_cpu;
  c.a1 = emitter;
  cedar_obj_alloc_e();
  if ((c.d0 & 0xffff) == 0) return;
  const uint32_t n = c.a0;
  wr8(n + kObjOwnRoutine, 1);
  if (m.flags9 == 96) wr8(n + kObjState, kObjActive);
  wr32(n + kObjRoutine, cedar_routine_addr(kSteps[Slot(m)]));
  wr16(n + kObjRoutineOffset, 0);
  wr32(n + kObjFrames, Addr(kStepLooks[Slot(m)].frames));
  wr16(n + kObjStep, 0);
  wr16(n + kObjStep + 2, 0);
  if (m.step_type == 60) wr8(n + kTrigger, 0);
  if (m.step_type == 54) wr8(n + kObjMotion, 0);
  wr8(n + kObjKind, 'C');
  wr8(n + kObjFlags, m.flags9 != 0 ? m.flags9 : rd8(emitter + kObjFlags));
  wr8(n + kObjVariant, i);
  wr8(n + kObjType, m.step_type);
  CountType(m.step_type, 1);
  const Point at = m.start_own ? m.start : Point{X(emitter), Y(emitter)};
  // The coordinate goes in the upper 16 bits with a zero fraction: 300 is stored as 0x012c0000.
  wr32(n + kObjX, uint32_t(uint16_t(at.x)) << 16);
  wr32(n + kObjY, uint32_t(uint16_t(at.y)) << 16);
  if (m.step_type == 54) wr8(n + kObjControl, rd8(n + kObjControl) | 1u);
  c.a0 = n;
  c.a1 = emitter;
  cedar_spawn_mark_new();
}

// w 0 gives cycle 6 and w 1 gives 8, which Cycle turns back into w. The short form holds one byte,
// so a wait over 255 frames needs long_timer.
void StartWait(const StepMember& m, uint32_t o, int w) {
  wr8(o + kCycle, uint8_t(6 + 2 * w));
  if (m.waits[w].long_timer) {
    wr16(o + kLongTimer, m.waits[w].frames);
  } else {
    wr8(o + kTimer, uint8_t(m.waits[w].frames));
  }
}

void Cycle(const StepMember& m, uint32_t o) {
  switch (rd8(o + kCycle)) {
    case 0:
      // kAtOnce and kPlayerLeftOf go on into the emitting state on this same frame; kPlayerFrom
      // returns and begins on the next.
      switch (m.start_rule) {
        case StartRule::kAtOnce:
          break;
        case StartRule::kPlayerLeftOf:
          if (PlayerCopyX() >= m.start_x) return;
          break;
        case StartRule::kPlayerFrom:
          if (PlayerCopyX() < m.start_x) return;
          wr8(o + kCycle, 2);
          return;
      }
      wr8(o + kCycle, 2);
      [[fallthrough]];
    case 2: {
      if (m.emitter_type == 59 && rd8(cedar_wram(kWrExtensionHold)) != 0) return;
      const uint8_t i = rd8(o + kNext);
      // Tested before the timer, so the wait begins on the frame after the last step and not an
      // interval later.
      if (i >= m.steps) {
        if (m.latch_wait) {
          wr8(o + kCycle, 4);
        } else {
          StartWait(m, o, 0);
        }
        return;
      }
      const uint8_t t = rd8(o + kTimer) - 1u;
      wr8(o + kTimer, t);
      if (t != 0) return;
      // The index is used up even when pool E has no object for it.
      Emit(m, o, i);
      wr8(o + kNext, i + 1u);
      wr8(o + kTimer, m.interval);
      return;
    }
    case 4:
      if (rd8(cedar_wram(kWrBoarded47)) != 0) StartWait(m, o, 0);
      return;
    default: {
      const int w = (rd8(o + kCycle) - 6) / 2;
      const EmitterWait& wait = m.waits[w & 1];
      uint32_t left;
      if (wait.long_timer) {
        left = (rd16(o + kLongTimer) - 1u) & 0xffff;
        wr16(o + kLongTimer, left);
      } else {
        left = (rd8(o + kTimer) - 1u) & 0xff;
        wr8(o + kTimer, left);
      }
      if (left != 0) return;
      if (wait.cycle_after >= 0) SetFlag(m.cycle_flag, uint8_t(wait.cycle_after));
      if (w == 0 && m.waits[1].frames != 0) return StartWait(m, o, 1);
      if (m.end == CycleEnd::kRetire) return RoutineNext(o);
      // The latch belongs to the whole row, so it is dropped before the next row, which then waits
      // for a new boarding.
      if (m.latch_wait) wr8(cedar_wram(kWrBoarded47), 0);
      wr8(o + kNext, 0);
      wr8(o + kCycle, 2);
      // With next_timer 0 the byte keeps what is in it. After a short wait that is 0, which wraps,
      // so the first step of the next row takes 256 counts to come.
      if (m.next_timer != 0) wr8(o + kTimer, m.next_timer);
      return;
    }
  }
}

void EmitterFrame(const StepMember& m, uint32_t o) {
  // The hold comes before the end and stop checks, so a held emitter neither emits nor retires.
  if (Held()) return;
  if (m.ends_at_flag && Ended()) return RoutineNext(o);
  if (m.emitter_type == 54 && X(cedar_player()) >= kType54EmitterOut) return RetireAsStep(m, o);
  if (Flag(m.stop_flag)) {
    SetFlag(m.cycle_flag, 1);
    return RetireAsStep(m, o);
  }
  // The ride state may be gone again by the next frame; the latch remembers the boarding until
  // Cycle clears it. Both state 4 of Cycle and the steps' Rest wait on it.
  if (m.latch_wait && rd8(cedar_wram(Kind(m).ride_state)) != 0) wr8(cedar_wram(kWrBoarded47), 1);
  Cycle(m, o);
  if (m.emitter_type == 59) {
    const uint32_t p = cedar_player();
    if (!(rd8(p + kObjState) & kStruck) && Near(X(p) - (X(o) - kCrushDx), kCrushReachX) &&
        Near(Y(p) - Y(o), kCrushReachY)) {
      StrikePlayer();
    }
  }
}

void Emitter(const StepMember& m) {
  const uint32_t o = cedar_cpu.a1;
  // The step byte goes up by 2, so half of it picks the routine: 0 the setup, 1 the frame,
  // anything more the free, where the count taken in EmitterSetup is given back.
  switch (rd8(o + kObjStep) >> 1) {
    case 0:
      return EmitterSetup(m, o);
    case 1:
      return EmitterFrame(m, o);
    default:
      CountType(m.emitter_type, -1);
      wr8(o + kObjState, kObjRetiring);
      wr16(o + kObjStep, 0);
      wr16(o + kObjStep + 2, 0);
      cedar_cpu.a1 = o;
      cedar_obj_free_e();
      return;
  }
}

// ---- Steps -------------------------------------------------------------------------------------

uint32_t PathTimer(const StepMember& m, uint32_t o) {
  return m.timer_word ? rd16(o + m.timer_field) : rd8(o + m.timer_field);
}
void SetPathTimer(const StepMember& m, uint32_t o, uint32_t v) {
  if (m.timer_word) {
    wr16(o + m.timer_field, v & 0xffff);
  } else {
    wr8(o + m.timer_field, v & 0xff);
  }
}
// The path timer counted down; true while it has not reached 0.
bool Tick(const StepMember& m, uint32_t o) {
  // Counted before the test, so a time of 40 gives true 39 times and false on the 40th call. A
  // time of 0 wraps and lasts 256 calls for a byte, 65536 for a word.
  const uint32_t t = (PathTimer(m, o) - 1) & (m.timer_word ? 0xffff : 0xff);
  SetPathTimer(m, o, t);
  return t != 0;
}
void SetSpeed(uint32_t o, Speed s) {
  wr16(o + kObjSpeedX, uint32_t(s.x));
  wr16(o + kObjSpeedY, uint32_t(s.y));
}
void Restart(uint32_t o, const uint8_t* script) {
  wr32(o + kObjScript, Addr(script));
  cedar_cpu.a1 = o;
  cedar_anim_restart();
}

void Phase(const StepMember& m, uint32_t o) {
  const StepLooks& looks = kStepLooks[Slot(m)];
  const uint32_t phase = cedar_wram(m.phase), timer = cedar_wram(m.phase_timer);
  const uint8_t i = rd8(o + kObjVariant);
  if (i == 0) {
    // Step 0 owns the shared timer: on every fourth call it flips the phase bit and restarts its
    // own script. The others compare the phase with their copy and restart when it differs, so the
    // row changes look together and a step that joins late catches up.
    const uint8_t t = rd8(timer) - 1u;
    wr8(timer, t);
    if (t != 0) return;
    wr8(timer, 4);
    wr8(phase, rd8(phase) ^ 1u);
    return Restart(o, looks.lead[rd8(phase) & 1]);
  }
  if (rd8(o + m.phase_copy) == rd8(phase)) return;
  wr8(o + m.phase_copy, rd8(phase));
  const bool even = m.step_type == 56 && (i & 1) == 0;
  const uint8_t* const* scripts = even ? looks.follower_even : looks.follower;
  Restart(o, scripts[rd8(phase) & 1]);
}

void CarrierSteps(const StepMember& m, uint32_t o, bool move) {
  CedarCpuState& c = cedar_cpu;
  const CarrierKind& k = Kind(m);
  c.a1 = o;
  // The move comes first so that the ride and carry steps below work from the step's new place. a1
  // is loaded again before the calls because the routines take the object there.
  if (move) cedar_obj_move();
  if (m.phase != 0) {
    Phase(m, o);
  } else {
    c.a1 = o;
    cedar_anim_script_step();
  }
  c.a1 = o;
  if (m.order == CarrierOrder::kRideFirst) RideStep(k);
  c.a1 = o;
  Rider2Step(k);
  c.a1 = o;
  CarryStep(k);
  c.a1 = o;
  if (m.order == CarrierOrder::kRideLast) RideStep(k);
  c.a1 = o;
}

void Back(const StepMember& m, uint32_t o) {
  if (Tick(m, o)) return CarrierSteps(m, o, true);
  wr8(o + kObjStep, 4);
  wr8(o + kPathState, 0);
}

void ToBack(const StepMember& m, uint32_t o) {
  wr8(o + kPathState, 4);
  SetSpeed(o, m.back);
  // Without next_state_at_once the step moves in this frame before Back has ticked once, so a
  // back_time of 40 gives 40 moves; with it Back ticks first and gives 39.
  SetPathTimer(m, o, m.back_time[rd8(o + kObjVariant)]);
  if (m.next_state_at_once) return Back(m, o);
  CarrierSteps(m, o, true);
}

void Rest(const StepMember& m, uint32_t o) {
  // A rest of 0 does not mean no pause: the step stays out until the boarded latch is set. The
  // latch is shared, so one boarding sends the resting steps of the row back.
  if (m.rest == 0) {
    if (rd8(cedar_wram(kWrBoarded47)) == 0) return CarrierSteps(m, o, false);
    return ToBack(m, o);
  }
  if (Tick(m, o)) return CarrierSteps(m, o, false);
  ToBack(m, o);
}

void Outward(const StepMember& m, uint32_t o) {
  if (m.step_type == 60) {
    // Step 0 raises the hold once, on reaching kExtensionX; kTrigger stays 2, so it does not raise
    // it again after the flag is cleared. While the hold is up, outward steps of type 60 neither
    // tick nor move, which keeps the rest of their path for later, and the type 59 emitter sends
    // out no more.
    if (rd8(o + kObjVariant) == 0 && rd8(o + kTrigger) == 0 && X(o) >= kExtensionX) {
      wr8(cedar_wram(kWrExtensionHold), 1);
      wr8(o + kTrigger, 2);
    }
    if (rd8(cedar_wram(kWrExtensionHold)) != 0) return CarrierSteps(m, o, false);
  }
  if (Tick(m, o)) return CarrierSteps(m, o, true);
  wr8(o + kPathState, 2);
  if (m.rest != 0) SetPathTimer(m, o, m.rest);
  SetSpeed(o, Speed{0, 0});
  if (m.next_state_at_once) return Rest(m, o);
  CarrierSteps(m, o, true);
}

void StepFirstFrame(const StepMember& m, uint32_t o) {
  const StepLooks& looks = kStepLooks[Slot(m)];
  const uint8_t i = rd8(o + kObjVariant);
  wr8(o + kObjStep, 2);
  SetSpeed(o, m.out);
  SetPathTimer(m, o, m.out_time[i]);
  if (m.step_type != 54) wr8(o + kObjMotion, 0);
  const uint8_t* script = nullptr;
  if (m.phase == 0) {
    script = i == 0 ? looks.lead[0] : looks.follower[0];
  } else if (i == 0) {
    // A new leader resets the shared phase and timer, so a row begins from phase 0.
    wr8(cedar_wram(m.phase), 0);
    wr8(cedar_wram(m.phase_timer), 4);
    script = looks.lead[0];
  } else {
    wr8(o + m.phase_copy, 0);
    script = looks.follower[0];
  }
  Restart(o, script);
  if (m.step_type == 60) Outward(m, o);
}

void StepFrame(const StepMember& m, uint32_t o) {
  CedarCpuState& c = cedar_cpu;
  // Here the end flag comes before the hold, the reverse of EmitterFrame, so a step can retire
  // while held.
  if (m.ends_at_flag && Ended()) return RoutineNext(o);
  if (Held()) {
    // Held steps keep their path state and timer, so the row resumes where it stopped. They still
    // animate and draw, and the player's x speed is zeroed meanwhile.
    wr16(cedar_player() + kObjSpeedX, 0);
    c.a1 = o;
    cedar_anim_script_step();
    c.a1 = o;
    cedar_obj_draw();
    return;
  }
  if (Flag(m.stop_flag) || (m.step_type == 54 && X(cedar_player()) >= kType54StepsOut)) return RetireAsStep(m, o);
  switch (rd8(o + kPathState)) {
    case 0: Outward(m, o); break;
    case 2: Rest(m, o); break;
    default: Back(m, o); break;
  }
  // A step that has come back retires next frame; it is drawn once more.
  c.a1 = o;
  cedar_obj_draw();
}

void Step(const StepMember& m) {
  const uint32_t o = cedar_cpu.a1;
  switch (rd8(o + kObjStep) >> 1) {
    case 0: return StepFirstFrame(m, o);
    case 1: return StepFrame(m, o);
    default: return RetireAsStep(m, o);
  }
}

}  // namespace
}  // namespace cedar_stage

namespace cs = cedar_stage;

void cedar_stepgen55() { cs::Emitter(cs::kStepMembers_[0]); }
void cedar_stepgen57() { cs::Emitter(cs::kStepMembers_[1]); }
void cedar_stepgen59() { cs::Emitter(cs::kStepMembers_[2]); }
void cedar_stepgen54() { cs::Emitter(cs::kStepMembers_[3]); }
void cedar_stepgen46() { cs::Emitter(cs::kStepMembers_[4]); }
void cedar_step56() { cs::Step(cs::kStepMembers_[0]); }
void cedar_step58() { cs::Step(cs::kStepMembers_[1]); }
void cedar_step60() { cs::Step(cs::kStepMembers_[2]); }
void cedar_step54() { cs::Step(cs::kStepMembers_[3]); }
void cedar_step47() { cs::Step(cs::kStepMembers_[4]); }
