// The quake and the debris fall, stage event routines 2 and 3 (placed.h):
// the quake raises the game record's offset word in four steps, rumbles
// with a sound and the controller's actuator and settles once the view is
// far enough on; the debris fall drops type-14 pieces from above the view
// over a long timed sequence, at places from shuffled lists.
#include "titles/cedar/console/controller.h"
#include "titles/cedar/data/foe_data.h"
#include "titles/cedar/flow/flow.h"
#include "titles/cedar/sound/sound_requests.h"
#include "titles/cedar/stage/placed.h"
#include "titles/cedar/stage/surface.h"

namespace {

namespace cs = cedar_stage;
namespace cf = cedar_foes;

// The two events lay different fields over the same bytes. For the debris fall kEvTimer is a
// 16-bit count filling +24 and +25; for the quake +24 is the sound countdown and +25 the step
// countdown. A new field must be checked against both uses.
constexpr uint32_t kEvRun = kTrigState, kEvState = 20, kEvSub = 21, kEvTimer = 24, kEvSteps = 25, kEvCount = 26,
                   kEvIndex = 27, kEvList = 28;
// The quake's byte fields over the debris fall's.
constexpr uint32_t kQuakeSound = 24, kQuakeSoundIndex = 26;

void Set8(uint32_t at, uint8_t v) { wr8(cedar_wram(at), v); }
void Offset(int16_t v) { wr16(cedar_game_record(kGrSpeedWords), cs::U16(v)); }
// The run byte is cleared before the record is handed to the free routine, which takes it in a1.
// The caller must not touch the record afterwards.
void EndRecord(uint32_t e) {
  wr8(e + kEvRun, 0);
  cedar_cpu.a1 = e;
  cedar_obj_free_h();
}

// The index goes up by two, so 0, 2, 4 and 6 pick entries 0 to 3 of the rise table. Each height
// then holds for a count of 40.
void RiseStep(uint32_t e) {
  Offset(cf::cedar_quake_rise[(rd8(e + kEvIndex) >> 1) & 3]);
  wr8(e + kEvSteps, 40);
}

void Rumble(uint32_t e) {
  if (cs::CountDown(e + kQuakeSound)) {
    // The index wraps at 8, so the gaps between sounds repeat as a cycle of eight table entries
    // for as long as the quake lasts.
    const uint8_t i = rd8(e + kQuakeSoundIndex) & 7;
    wr8(e + kQuakeSound, cf::cedar_quake_intervals[i]);
    wr8(e + kQuakeSoundIndex, (i + 1) & 7);
    cedar_snd_req_84();
  }
  // This can come before the rise has reached its fourth step. The index goes back to 0 because
  // the settling reads its own table from the start, and a step count of 1 lets that begin on the
  // next call.
  if (cs::ScrollX() >= cf::kQuakeEndX) {
    wr8(e + kEvIndex, 0);
    Set8(cf::kWrQuakeOn, 0);
    wr8(e + kEvState, 4);
    wr8(e + kEvSteps, 1);
  }
  const uint8_t frame = rd8(cedar_wram(kWrFrameCounter));
  // Bit 4 of the frame counter gates the actuator: 16 frames with calls, then 16 without. As the
  // bit is clear here, frame >> 4 is even; frame 0x23, for example, gives 0x50 | 2 = 0x52.
  if (rd8(cedar_wram(cf::kWrVibrationOn)) != 0 && !(frame & 0x10))
    cedar_pad_set_actuator(16 * int32_t(rd8(cedar_wram(cf::kWrPadPort))), 1, 12, 0x50 | (frame >> 4));
}

// ---- The debris fall ----------------------------------------------------------------------

bool CountDownWord(uint32_t at) {
  // The count goes down before the test, so a start of 420 answers true on the 420th call. A start
  // of 0 would wrap to 65535.
  wr16(at, uint16_t(rd16(at) - 1));
  return rd16(at) == 0;
}

void Piece(uint8_t variant, int16_t dx) {
  CedarCpuState& c = cedar_cpu;
  // The spawn routine takes its arguments in d4 to d6, and a1 is put back after it. DebrisSub
  // relies on that when it calls cedar_debris_list straight after a piece.
  const uint32_t e = c.a1;
  set_w(c.d4, variant);
  set_w(c.d5, uint16_t(cs::ScrollX() + dx));
  set_w(c.d6, uint16_t(cs::ScrollY() + 272));
  cedar_spawn_c14();
  c.a1 = e;
}

void Drop(uint32_t e, uint8_t mask) {
  CedarCpuState& c = cedar_cpu;
  cedar_rand_chan0();
  c.a1 = e;
  // The mask bounds the random variant: 3 gives 0 to 3, passed on as 0, 2, 4 or 6, and 1 gives
  // only 0 or 2.
  const uint8_t v = uint8_t(c.d0) & mask;
  uint32_t at = rd32(e + kEvList);
  int16_t dx = int16_t(rd16(at));
  // A negative word ends a list. A fresh list is then chosen and its first word used without a
  // second test, so every list must open with a real offset.
  if (dx < 0) {
    cedar_debris_list();
    at = rd32(e + kEvList);
    dx = int16_t(rd16(at));
  }
  wr32(e + kEvList, at + 2);
  Piece(uint8_t(2 * v), dx);
}

void DebrisSub(uint32_t e) {
  switch (rd8(e + kEvSub)) {
    case 0:
      wr8(e + kEvSub, 2);
      // The opening pieces come closer together: one at once, one after 60, then after 45 and
      // after 30. The list is first chosen with the second piece, before any Drop reads through
      // kEvList.
      wr8(e + kEvCount, 60);
      return Piece(0, 288);
    case 2:
      if (!cs::CountDown(e + kEvCount)) return;
      wr8(e + kEvSub, 4);
      wr8(e + kEvCount, 45);
      wr8(e + kEvIndex, 45);
      Piece(2, 216);
      return cedar_debris_list();
    case 4:
    case 6:
      if (!cs::CountDown(e + kEvCount)) return;
      wr8(e + kEvSub, rd8(e + kEvSub) + 2u);
      wr8(e + kEvIndex, rd8(e + kEvIndex) - 15u);
      wr8(e + kEvCount, rd8(e + kEvIndex));
      return Drop(e, 3);
    // Runs once to take a new list and a short first count, then falls into the steady rain of a
    // piece every 3 calls.
    case 8:
      wr8(e + kEvSub, 10);
      wr8(e + kEvCount, 4);
      cedar_debris_list();
      [[fallthrough]];
    case 10:
      if (!cs::CountDown(e + kEvCount)) return;
      wr8(e + kEvCount, 3);
      return Drop(e, 3);
    default:
      return;
  }
}

}  // namespace

void cedar_quake_event() {
  const uint32_t e = cedar_cpu.a1;
  switch (rd8(e + kEvState)) {
    case 0:
      wr8(e + kEvState, 2);
      wr8(e + kEvRun, 2);
      Set8(cf::kWrQuakeOn, 1);
      Set8(cf::kWrQuakeActive, 255);
      wr8(e + kQuakeSound, 1);
      // The word write clears two bytes, the sound index at +26 and kEvIndex at +27, so RiseStep
      // starts from entry 0.
      wr16(e + kEvCount, 0);
      return RiseStep(e);
    case 2:
      // Once the index is 6 the countdown is no longer touched, and Rumble alone runs until the
      // view is far enough on. The calls that raise the offset skip Rumble.
      if (rd8(e + kEvIndex) < 6 && cs::CountDown(e + kEvSteps)) {
        wr8(e + kEvIndex, rd8(e + kEvIndex) + 2u);
        return RiseStep(e);
      }
      return Rumble(e);
    case 4:
      if (!cs::CountDown(e + kEvSteps)) return;
      wr8(e + kEvSteps, 20);
      Offset(cf::cedar_quake_settle[(rd8(e + kEvIndex) >> 1) & 3]);
      wr8(e + kEvIndex, rd8(e + kEvIndex) + 2u);
      // The fourth step writes -32 and at once 0.
      if (rd8(e + kEvIndex) >= 7) {
        wr8(e + kEvState, 6);
        Set8(cf::kWrQuakeActive, 0);
        Offset(0);
      }
      return;
    case 6:
      return EndRecord(e);
    default:
      return;
  }
}

void cedar_debris_event() {
  const uint32_t e = cedar_cpu.a1;
  switch (rd8(e + kEvState)) {
    case 0:
      wr8(e + kEvState, 2);
      wr16(e + kEvTimer, 420);
      wr8(e + kEvRun, 2);
      return;
    case 2:
      if (!CountDownWord(e + kEvTimer)) return;
      wr8(e + kEvState, 4);
      Set8(cf::kWrDebrisPhase, 1);
      wr16(e + kEvTimer, 180);
      return;
    case 4:
      // DebrisSub runs only while the 180 count lasts. What is left in kEvCount carries over into
      // state 6, which goes on counting it.
      if (!CountDownWord(e + kEvTimer)) return DebrisSub(e);
      wr8(e + kEvState, 6);
      wr8(e + kEvSub, 0);
      Set8(cf::kWrDebrisPhase, 2);
      return;
    case 6:
      if (cs::ScrollX() > cf::kDebrisLateX) {
        wr8(e + kEvState, 8);
        Set8(cf::kWrDebrisPhase, 3);
        wr8(e + kEvIndex, 3);
        wr16(e + kEvTimer, 240);
      }
      if (cs::CountDown(e + kEvCount)) {
        wr8(e + kEvCount, 3);
        Drop(e, 1);
      }
      return;
    case 8:
      wr8(e + kEvState, 10);
      return;
    case 10:
      if (!cs::CountDown(e + kEvCount)) return;
      // The gap widens by 4 from 3: 7, 11 and so on to 59, then 63. That fifteenth drop passes 59
      // and moves on to state 12, which ends the event on the next call without waiting out the
      // 63.
      wr8(e + kEvIndex, rd8(e + kEvIndex) + 4u);
      if (rd8(e + kEvIndex) > 59) wr8(e + kEvState, 12);
      wr8(e + kEvCount, rd8(e + kEvIndex));
      return Drop(e, 3);
    case 12:
      Set8(cf::kWrDebrisPhase, 0);
      return EndRecord(e);
    default:
      return;
  }
}

void cedar_debris_list() {
  CedarCpuState& c = cedar_cpu;
  const uint32_t e = c.a1;
  // The random call may change a1, so it is restored before the list's address is stored in the
  // record. The low two bits choose one of four lists.
  cedar_rand_chan0();
  c.a1 = e;
  wr32(e + kEvList, Addr(cf::cedar_debris_lists[c.d0 & 3]));
}
