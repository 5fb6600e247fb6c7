// The event loopers (foes.h): while the quake's switch is up, the event of
// trigger kinds 12-15 releases loopers at one of three fixed places (never
// the last one's twice running); each flies straight at 4 pixels a frame,
// turns in steps, loops two full circles and then stops where it is.
#include "titles/cedar/data/foe_data.h"
#include "titles/cedar/enemies/foes.h"
#include "titles/cedar/flow/flow.h"
#include "titles/cedar/stage/surface.h"

namespace {

namespace cs = cedar_stage;
namespace cf = cedar_foes;
using cs::Sub;

// The record's fields. The state byte shares the low byte of the trigger
// value word, whose low half is the place-table selector (0, 4 or 8): the
// record is not started while that byte is not 2.
constexpr uint32_t kEvState = kTrigValue, kEvSelector = kTrigValue, kEvLast = 20, kEvPlaces = 28;
constexpr uint8_t kStarted = 2;
// The looper's.
constexpr uint32_t kStep3 = 66, kWait = 71, kWaitIndex = 72, kSteps = 73, kStepIndex = 74;

void Pattern(uint32_t o) { wr8(o + kObjFrame, cf::cedar_looper_patterns[rd8(o + kObjSide) & 15]); }
void Turn(uint32_t o) {
  wr8(o + kObjSide, (rd8(o + kObjSide) + 1) & 15);
  Pattern(o);
}
void NextWait(uint32_t o) {
  const uint8_t i = rd8(o + kWaitIndex);
  wr8(o + kWait, cf::cedar_looper_waits[i & 7]);
  wr8(o + kWaitIndex, i + 1u);
}
void NextStep(uint32_t o) {
  const uint8_t i = rd8(o + kStepIndex);
  wr8(o + kSteps, cf::cedar_looper_steps[i & 15]);
  wr8(o + kStepIndex, i + 1u);
}
void NextSub(uint32_t o) { cs::SetSub(o, Sub(o) + 2u); }

void WaitTurn(uint32_t o) {
  if (!cs::CountDown(o + kWait)) return;
  NextSub(o);
  Turn(o);
  NextWait(o);
}
void Wait(uint32_t o) {
  if (!cs::CountDown(o + kWait)) return;
  NextSub(o);
  NextWait(o);
}
void Circle(uint32_t o) {
  if (rd8(o + kStep3) < 2) {
    wr8(o + kStep3, 2);
    wr8(o + kStepIndex, 0);
    return NextStep(o);
  }
  if (rd8(o + kStep3) >= 4 || !cs::CountDown(o + kSteps)) return;
  Turn(o);
  if (rd8(o + kStepIndex) != 16) return NextStep(o);
  NextSub(o);
  wr8(o + kStep3, 0);
}

void Init() {
  const uint32_t o = cedar_cpu.a1;
  cs::SetState(o, 2);
  cs::SetVectors(o, cf::cedar_looper_vectors.data());
  wr32(o + kObjFrames, Addr(cf::cedar_looper_gfx));
  wr8(o + kWaitIndex, 0);
  wr8(o + kObjSide, 10);
  Pattern(o);
  NextWait(o);
}

void Fly() {
  const uint32_t o = cedar_cpu.a1, d7 = cedar_cpu.d7;
  switch (Sub(o) >> 1) {
    case 0: case 3: case 4: WaitTurn(o); break;
    case 1: case 5: case 7: Wait(o); break;
    case 2: case 6: Circle(o); break;
    // Stopped: it stays in its record until the pools are built again.
    default: return;
  }
  cs::On(o, cedar_obj_step_by_dir);
  if (cs::Beat(d7, 15) &&
      (uint16_t(cs::X(o) - cs::ScrollX() + 16) >= 416 || uint16_t(cs::Y(o) - cs::ScrollY() + 16) >= 288)) {
    return cs::Next(o);
  }
  cs::Draw(o);
}

void End() { cedar_obj_free_c(); }

}  // namespace

void cedar_event_looper_spawn() {
  CedarCpuState& c = cedar_cpu;
  const uint32_t e = c.a1;
  if (rd8(e + kEvState) != kStarted) {
    const uint32_t table = rd16(e + kEvSelector) / 4;
    wr8(e + kEvState, kStarted);
    wr8(e + kTrigDelayStart, 30);
    wr32(e + kEvPlaces, table < 3 ? Addr(cf::cedar_looper_places[table]) : 0);
    return;
  }
  if (rd8(cedar_wram(cf::kWrQuakeOn)) == 0) return;
  cedar_obj_alloc_c();
  c.a1 = e;
  if ((c.d0 & 0xffff) == 0) return;
  const uint32_t o = c.a0;
  cedar_rand_chan0();
  c.a1 = e;
  uint8_t i = cf::cedar_looper_picker[c.d0 & 7];
  // The last place again: the next one, place 2's wrapping to place 0.
  if (i == rd8(e + kEvLast)) i = i == 2 ? 0 : i + 1;
  wr8(e + kEvLast, i);
  const uint32_t places = rd32(e + kEvPlaces);
  wr16(o + kObjX + 2, places != 0 ? rd16(places + 4 * i) : 0);
  wr16(o + kObjY + 2, places != 0 ? rd16(places + 4 * i + 2) : 0);
  cs::CommonStart(o, cedar_looper_run);
  wr8(o + kObjFlags, 96);
  wr8(o + kObjType, cf::kLooperType);
  wr8(o + kObjKind, 'A');
  wr8(o + kObjCollide, 135);
}

void cedar_looper_run() { cs::Dispatch(cedar_cpu.a1, {Init, Fly, End, End}); }
