/*
 * Turns game events into timed motor values for two pads. A request picks a table entry, checks it
 * against what already runs and starts a slot on the target pads; vib_pad_frame then counts that
 * slot down, shapes its motor values and empties it at zero. An active slot refuses a new start,
 * so a caller that wants to replace a pattern has to clear it first. The shared vib_skip outlives
 * a call and can hold back the other pad's share of a later request.
 */
#include "titles/damson/system/vibration.h"

#include "titles/damson/flow/one_player.h"
#include "titles/damson/system/pad_words.h"
#include "titles/damson/work/object_pools.h"
#include "titles/damson/work/random.h"
#include "titles/damson/work/work_record.h"

VibrationRecord vib_records[2];
uint8_t vib_skip;
// The pads report a mode with two motors, a ready status and take the
// set-up; nothing moves.
VibPadAnswers vib_pad_answers = {1, 6, 1};

const VibCode kVibCodeTable[kVibCodes] = {
    {1, {2, 100, 8}, {0, 180, 15}},  {2, {2, 200, 10}, {0, 200, 16}}, {3, {2, 255, 18}, {0, 220, 17}},
    {4, {2, 200, 25}, {0, 240, 19}}, {5, {2, 240, 20}, {0, 210, 15}}, {6, {2, 240, 70}, {2, 150, 40}},
    {7, {2, 170, 6}, {2, 100, 6}},   {0, {2, 210, 16}, {0, 150, 16}}, {8, {2, 200, 30}, {2, 180, 30}},
    {9, {2, 255, 100}, {0, 180, 100}},
};

namespace {

constexpr int32_t kPort0 = 0, kPort16 = 16;
constexpr uint8_t kEnvelopeStart = 90, kMotorBStop = 70, kHoldEnd = 40, kHoldValue = 180;
constexpr uint8_t kNoModeA = 64, kNoModeB = 1;

VibrationRecord& Record(int32_t port) { return vib_records[(port / 16) & 1]; }
bool Active(int32_t record) { return vib_records[record].slots[0].active != 0; }

// Leaves setup_done alone; clearing it would make the next ready frame step redo the set-up, which
// wipes both pads' patterns.
void SlotClear(VibSlot& s) {
  s.envelope = s.motor_a = s.motor_b = s.active = s.countdown = s.priority = 0;
}

void RecordsClear() {
  for (VibrationRecord& r : vib_records) {
    for (VibSlot& s : r.slots) SlotClear(s);  // the set-up stays done
  }
}

int32_t Start(int32_t port, const VibSet& set) {
  return vib_pad_start(port, &pad_buffers[(port / 16) & 1], set.kind, set.value, set.frames);
}

// Set B on the other pad unless the skip byte holds it back (and is spent).
int32_t StartOther(int32_t port, const VibSet& set) {
  if (vib_skip != 0) {
    vib_skip = 0;
    return 0;
  }
  return Start(port, set);
}

}  // namespace

int32_t vib_request(int32_t side, int32_t code, int32_t type) {
  if (flow_state.step0 > 4 || game_state.ending_flag != 0 || game_state.vibration != 1 || (game_settings.game_mode == 3 && game_state.sub_mode == 2)) return 0;
  // Bit 7 survives the swap, so a request that spares the other pad still does so at a knock-out.
  if (player_works[0].vitality < 0 || player_works[1].vitality < 0) code = (code & 0x80) | kVibKnockOut;
  if (type == 2) {
    vib_skip = 1;
    return 0;
  }
  if (code & 0x80) {
    vib_skip = 2;
    code &= 0x7f;
  }
  // Codes outside the table (from a work's corrupted bytes) ask for nothing.
  if (code >= kVibCodes) return 0;
  const VibCode& c = kVibCodeTable[code];
  side &= 1;
  // Equal priority restarts the pattern. With 6 in the asking side's record, code 4 (priority 5)
  // returns 5 and changes nothing, while code 5 (priority 6) clears both pads and starts.
  if (Active(0) || Active(1)) {
    if (c.priority < vib_records[side].slots[0].priority) return c.priority;
    RecordsClear();
  }
  vib_records[side].slots[0].priority = c.priority;

  uint8_t target = game_state.vib_target;
  if (game_settings.game_mode == 3 && game_state.link_vib_target != 0) target = game_state.link_vib_target;
  // In mode 2 only one pad is a target, side 0's if that side is marked human and side 1's
  // otherwise.
  if (game_settings.game_mode == 2) target = player_works[0].human != 0 ? 1 : 2;
  int32_t result = 0;
  switch (target) {
    case 1:
      result = side == 0 ? Start(kPort0, c.a) : StartOther(kPort0, c.b);
      break;
    case 2:
      result = side == 1 ? Start(kPort16, c.a) : StartOther(kPort16, c.b);
      break;
    case 3:
      if (side == 0) {
        if (type == 1) {
          result = Start(kPort0, c.b);
        } else {
          result = Start(kPort0, c.a);
          result = StartOther(kPort16, c.b);
        }
      } else if (type == 1) {
        result = Start(kPort16, c.b);
      } else {
        result = StartOther(kPort0, c.b);
        result = Start(kPort16, c.a);
      }
      break;
    default:
      break;
  }
  // A 2 is still here when no other-pad start was tried, as with target 1 and side 0; dropped now,
  // it holds back nothing in the next request. A 1 stays until a StartOther spends it.
  if (vib_skip == 2) vib_skip = 0;
  return result;
}

int32_t vib_pad_start(int32_t port, PadBuffer* buffer, int32_t kind, int32_t value, int32_t frames) {
  // The port layer reports no multitap, so a pad's slot is slot 0.
  if (buffer == nullptr || buffer->status != 0) return 0;
  VibSlot& s = Record(port).slots[0];
  if (s.active != 0) return 0;
  s.active = 1;
  s.countdown = uint8_t(frames);
  if (vib_pad_answers.mode == 0) {
    s.motor_a = kNoModeA;
    s.motor_b = kNoModeB;
    return 1;
  }
  switch (kind) {
    case 0: s.motor_a = uint8_t(value); break;
    case 1: s.motor_b = uint8_t(value); break;
    default:
      s.motor_a = uint8_t(value);
      s.motor_b = 1;
      break;
  }
  return 1;
}

void vib_pad_frame(int32_t port, PadBuffer* buffer) {
  if (buffer == nullptr || buffer->status != 0) return;
  VibSlot& s = Record(port).slots[0];
  if (s.active != 0) {
    --s.countdown;
    if (vib_pad_answers.mode == 0) {
      s.motor_a = kNoModeA;
      s.motor_b = kNoModeB;
    } else if (s.envelope != 0) {
      // Only a countdown that passes 90 gets here, which in the table means the 100 frames of code
      // 9. Its set A falls from 255 by 2 a frame from countdown 89 on; set B holds 180 until 40,
      // becomes 178 and then falls too.
      if (s.motor_a != 0 && s.motor_a != kHoldValue) s.motor_a = uint8_t(s.motor_a > 2 ? s.motor_a - 2 : 0);
      if (s.motor_a == kHoldValue && s.countdown == kHoldEnd) s.motor_a = kHoldValue - 2;
      if (s.countdown == kMotorBStop) s.motor_b = 0;
    }
    if (s.countdown == kEnvelopeStart) s.envelope = 1;
    if (s.countdown == 0) s.envelope = s.motor_a = s.motor_b = s.active = 0;
  }
  if (vib_pad_answers.status == 1) s.setup_done = 0;
  if (s.setup_done == 0) {
    if (vib_pad_answers.status == 2) {
      s.setup_done = 1;
    } else if (vib_pad_answers.status == 6 && vib_pad_answers.setup_accepted != 0) {
      s.setup_done = 1;
      // A pad's first accepted set-up empties both records, dropping a pattern started before it.
      RecordsClear();
    }
  }
}

void vib_both_start(int32_t code) {
  if (code < 0 || code >= kVibCodes) return;
  const VibCode& c = kVibCodeTable[code];
  for (int32_t port : {kPort0, kPort16}) {
    VibSlot& s = Record(port).slots[0];
    // A running code of equal or higher priority stays: the start then answers 0 and the stored
    // priority is not touched.
    if (s.active != 0 && s.priority < c.priority) SlotClear(s);
    if (Start(port, c.a) != 0) s.priority = c.priority;
  }
}

void vib_reset() {
  if (Active(0) || Active(1)) RecordsClear();
}

void vib_records_clear() { RecordsClear(); }
