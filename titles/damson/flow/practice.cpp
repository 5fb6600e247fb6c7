/*
 * Rewrites the players' pad words on each practice frame, so that the fight code sees made-up
 * input as if it came from a pad. With option 0 the dummy's vitality is looked after; with any
 * other option the opposite side's buttons are recorded into, or fed back from, one shared array.
 * After that a running guard countdown decides the dummy's buttons, and without one the chosen
 * action does. The begin functions must run first, since they set the position and the starting
 * values that a replay depends on.
 */
#include "titles/damson/draw/text_sprites.h"
#include "titles/damson/flow/practice.h"

#include <algorithm>

#include "titles/damson/flow/one_player.h"
#include "titles/damson/system/pad_words.h"
#include "titles/damson/system/settings_tables.h"
#include "titles/damson/fighters/common_data.h"
#include "titles/damson/flow/cpu_level.h"
#include "titles/damson/flow/frame_run.h"
#include "titles/damson/flow/round_rules.h"
#include "titles/damson/flow/status_display.h"
#include "titles/damson/player/hit_rules.h"
#include "titles/damson/work/object_pools.h"
#include "titles/damson/work/random.h"
#include "titles/damson/work/work_record.h"

PracticeState practice;

// "RECORDING" and "PLAYBACK".
const uint8_t kPracticeRecordLabel[] = {146, 133, 131, 143, 146, 132, 137, 142, 135, 0};
const uint8_t kPracticeReplayLabel[] = {144, 140, 129, 153, 130, 129, 131, 139, 0};

namespace {

constexpr uint8_t kGuardFrames = 60;
constexpr uint8_t kRefillFrames = 40;
constexpr int16_t kGaugeCap = 224;
constexpr uint16_t kHoldUp = 0x1000, kHoldRight = 0x2000, kHoldDown = 0x4000, kHoldLeft = 0x8000;
constexpr uint16_t kStart = 0x0800;
constexpr uint16_t kRecordedBits = 0xf0ff;
constexpr int32_t kLabelY = 232, kLabelStep = 12;
constexpr int8_t kLabelPage = 28;
constexpr int32_t kLowAttackTop = 32;

// The opponent's next frame strikes low: its attack box's lower edge
// (y up from the feet) under kLowAttackTop.
bool NextFrameStrikesLow(const PlayerWork& o) {
  const uint8_t* frame = o.work.frame_ptr.get();
  const uint8_t* table = o.work.char_tables[kBoxAttack].get();
  if (frame == nullptr || table == nullptr) return false;
  // A frame of negative attribute goes on at its jump, any other at the next.
  const int16_t jump = int16_t(frame[6] | frame[7] << 8);
  // The jump is a signed count of frames, so -2 goes two frames back.
  const uint8_t* next = frame + (o.work.frame_attr < 0 ? jump : 1) * kFrameBytes;
  const uint8_t index = next[kFrameAttack];
  // Index 0 means the frame has no attack box.
  if (index == 0) return false;
  const uint8_t* box = table + index * 12;
  // An offset of 40 with a 20 in the fourth byte gives 20, which counts as low; 40 with 5 gives
  // 35, which does not.
  return int8_t(box[1]) - box[3] < kLowAttackTop;
}

void DummyRules(PlayerWork& d) {
  PracticeState& s = practice;
  if (d.down_state == 2) {
    d.down_state = 1;
    d.vitality = d.vitality_shown = kDummyVitality;
  }
  // The refill waits for a bar that stands still with the 0x80 hit bit clear. Forty such frames
  // raise the count to 40 and the next one refills; a changed bar or a set bit starts the count
  // again.
  if (d.vitality_bar == s.refill_watch && (d.hit_status & 0x80) == 0) {
    if (s.refill_count == kRefillFrames) {
      d.vitality = d.vitality_shown = kDummyVitality;
      s.refill_count = 0;
    } else {
      ++s.refill_count;
    }
  } else {
    s.refill_watch = d.vitality_bar;
    s.refill_count = 0;
  }
}

void Recorder(int32_t side) {
  PracticeState& s = practice;
  PlayerWork& r = player_works[side];
  const uint8_t* label = game_state.practice_option == 1 ? kPracticeRecordLabel : kPracticeReplayLabel;
  const int32_t x = side == 0 ? 56 : game_state.practice_option == 1 ? 220 : 256;
  text_sprites_put_str(x, kLabelY, 0, kLabelPage, 0, label, kLabelStep);
  // Keeps the write to pos + 1 below inside the array.
  if (s.pos >= kPracticeLast) return;
  if (game_state.practice_option == 1 && flow_state.step2 != 3) {
    // The mask drops START and the rest of 0x0f00, so an entry is at most 0xf0ff and can never be
    // taken for the end mark.
    s.record[s.pos] = r.pad_held & kRecordedBits;
    // The mark moves along behind the newest entry, so a recording that stops on any frame is
    // already closed.
    s.record[s.pos + 1] = kPracticeEnd;
  }
  PadState& pad = pad_states[side];
  // A recording frame reads back the entry it has just written, so recording and playback feed the
  // player through the same path.
  const uint16_t entry = s.record[s.pos];
  if (entry != kPracticeEnd) {
    const uint16_t previous = s.pos > 0 ? s.record[s.pos - 1] : 0;
    ++s.pos;
    // START is not in the recording and comes from the real pad, so it still works during a
    // replay.
    r.pad_held = uint16_t(entry | (pad.held & kStart));
    r.pad_prev = uint16_t(previous | (pad.prev_held & kStart));
    // The edges are worked out again from the two words: held 0x0050 after 0x0010 gives pressed
    // 0x0040 and nothing released.
    r.pad_pressed = uint16_t(r.pad_held & ~r.pad_prev);
    r.pad_released = uint16_t(~r.pad_held & r.pad_prev);
  } else {
    // Past the recording the side keeps only its own START.
    pad.held &= kStart;
    pad.prev_held &= kStart;
    pad.pressed = uint16_t(pad.held & ~pad.prev_held);
    pad.prev_pressed = uint16_t(pad.prev_held & ~pad.held);
    r.pad_held = pad.held;
    input_map_side(settings.live.options.masks[(game_state.practice_side ^ 1) & 1], r);
  }
  r.pad_held_rel = r.pad_held;
  r.pad_prev_rel = r.pad_prev;
  // The relative words are mirrored when this side stands left of the other, so they must be made
  // after the pad words are final.
  if (r.work.x_int() < player_works[side ^ 1].work.x_int()) {
    r.pad_held_rel = pad_mirror(r.pad_held);
    r.pad_prev_rel = pad_mirror(r.pad_prev);
  }
}

void DummyGuard(PlayerWork& d, PlayerWork& o) {
  PracticeState& s = practice;
  o.guard_shown = 1;
  // One gauge above the cap sets both to 224, including one that stood lower.
  if (d.gauge > kGaugeCap || o.gauge > kGaugeCap) d.gauge = o.gauge = kGaugeCap;
  if (d.stun != 0 || d.vitality != d.vitality_shown) s.guard_countdown = kGuardFrames;
  // A busy dummy leaves before the countdown moves, so those frames do not use up guard time.
  if (d.busy != 0) return;
  // The caller comes here with a nonzero count, so this cannot wrap. From 60 it gives 59 frames of
  // guard; the frame that reaches 0 leaves the pad alone, and the chosen action returns on the
  // next.
  if (--s.guard_countdown == 0) return;
  d.pad_held = d.work.facing == 0 ? kHoldRight : kHoldLeft;
  // Down is added to the held direction against a crouching opponent or a low strike about to come
  // out.
  if ((o.work.frame_ptr.get() != nullptr && o.work.frame_ptr.get()[kFrameCrouch] != 0) || NextFrameStrikesLow(o)) {
    d.pad_held |= kHoldDown;
  }
}

}  // namespace

void practice_step() {
  PracticeState& s = practice;
  const int32_t dummy = game_state.practice_side != 0 ? 1 : 0;
  PlayerWork& d = player_works[dummy];
  if (game_state.practice_option == 0) DummyRules(d);
  else Recorder(dummy ^ 1);
  // Guarding goes before the chosen action, which is not looked at until the countdown has run
  // out.
  if (s.guard_countdown != 0) {
    DummyGuard(d, player_works[dummy ^ 1]);
    return;
  }
  if (d.vitality != d.vitality_shown) {
    // A pending vitality change starts the guard with option 0 alone; in the other modes the frame
    // just ends without touching the dummy's pad.
    if (game_state.practice_option == 0) {
      s.guard_countdown = kGuardFrames;
      s.refill_watch = kDummyVitality;
      s.refill_count = 0;
    }
    return;
  }
  switch (game_state.dummy_action) {
    case 0: d.pad_held = 0; break;
    case 1: d.pad_held = kHoldDown; break;
    case 2: d.pad_held = kHoldUp; break;
    default: break;  // the pad's own input
  }
}

namespace {
void FromFrameZero() {
  flow_state.frame_count = 0;
  game_state.extra_step = 0;
}
}  // namespace

void practice_record_begin() {
  PracticeState& s = practice;
  std::fill(std::begin(s.record), std::end(s.record), uint16_t(0));
  // The header holds what the fight depends on besides the buttons: the dummy's action, the random
  // state and the speed column.
  s.record[0] = game_state.dummy_action;
  s.record[1] = game_state.rand_state;
  s.record[2] = 0;
  s.record[3] = game_speed_column;
  s.pos = kPracticeHeader;
  FromFrameZero();
}

void practice_replay_begin() {
  PracticeState& s = practice;
  game_state.dummy_action = uint8_t(s.record[0]);
  game_state.rand_state = s.record[1];
  // The remainder keeps the column within 0-9, whatever the entry holds.
  game_speed_column = uint8_t(s.record[3] % 10);
  s.pos = kPracticeHeader;
  FromFrameZero();
}

void practice_record_empty() { practice.record[0] = kPracticeEnd; }
