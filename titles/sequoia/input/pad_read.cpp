/*
 * Inverts each pad buffer's active-low bytes into sequoia_pad_words and, while the game runs,
 * moves that player's vibration on by one frame per read. The vibration calls only fill in the
 * player's state; the motor bytes follow at the next read that finds data. sequoia_vibration_start
 * replaces whatever runs, so the calls around it decide which pattern may interrupt which.
 */
#include "titles/sequoia/input/pad_read.h"

#include "portlayer/pad.h"
#include "titles/sequoia/input/pad_map.h"
#include "titles/sequoia/objects/objects.h"
#include "titles/sequoia/system/game_work.h"
#include "titles/sequoia/text/option_record.h"

SequoiaVibration sequoia_vibration[2];
uint8_t sequoia_actuators[2][5];
uint32_t sequoia_pad_presence = 0;

// Our patterns: 1 a loop's roll (a frame a step), 2-4 and 6 special attacks, 5 a hit, 7 a
// craft lost, 8 the stage's end, 9 a long rumble.
const SequoiaVibrationPattern sequoia_vibration_patterns[kVibrationPatterns] = {
    {{1, 0, 1, 0, 1, 0, 1, 0}, {160, 0, 160, 0, 160, 0, 160, 0}, {0, 0, 0, 0, 0, 0, 0, 0}},
    {{1, 1, 1, 1, 0, 0, 0, 0}, {255, 200, 150, 100, 0, 0, 0, 0}, {10, 10, 10, 10, 0, 0, 0, 0}},
    {{1, 0, 1, 0, 1, 0, 1, 0}, {255, 0, 255, 0, 200, 0, 150, 0}, {6, 3, 6, 3, 6, 3, 6, 3}},
    {{1, 1, 0, 0, 0, 0, 0, 0}, {255, 128, 0, 0, 0, 0, 0, 0}, {30, 30, 0, 0, 0, 0, 0, 0}},
    {{1, 0, 0, 0, 0, 0, 0, 0}, {200, 0, 0, 0, 0, 0, 0, 0}, {8, 0, 0, 0, 0, 0, 0, 0}},
    {{1, 1, 1, 0, 0, 0, 0, 0}, {100, 180, 255, 0, 0, 0, 0, 0}, {12, 12, 20, 0, 0, 0, 0, 0}},
    {{1, 1, 1, 1, 1, 0, 0, 0}, {255, 220, 180, 120, 60, 0, 0, 0}, {20, 20, 20, 20, 20, 0, 0, 0}},
    {{0, 1, 0, 1, 0, 0, 0, 0}, {0, 120, 0, 120, 0, 0, 0, 0}, {20, 15, 10, 15, 0, 0, 0, 0}},
    {{1, 1, 1, 1, 1, 1, 1, 1}, {255, 240, 220, 200, 180, 160, 140, 120}, {60, 60, 60, 60, 60, 60, 60, 60}},
};

namespace {

bool GameRunning() { return sequoia_playing != 0 && (sequoia_game_options & kGameRuns) != 0; }

bool Running(const SequoiaVibration& v, int32_t pattern) { return v.active != 0 && v.pattern == pattern; }

void Clear(int32_t player) { sequoia_vibration[player & 1] = SequoiaVibration{}; }

// One frame of the player's pattern into the motors.
void Step(int32_t player) {
  SequoiaVibration& v = sequoia_vibration[player];
  uint8_t* motors = sequoia_actuators[player];
  motors[0] = motors[1] = 0;
  if (v.pattern < 1 || v.pattern > kVibrationPatterns) {
    v = SequoiaVibration{};
    return;
  }
  const SequoiaVibrationPattern& p = sequoia_vibration_patterns[v.pattern - 1];
  // The counter is compared before it is raised, so a time of t holds a step for t + 1 frames: 8
  // gives nine frames and 0 gives one. Unused steps of a row still take a frame each.
  if (p.time[v.step] < v.counter) {
    v.counter = 0;
    ++v.step;
  }
  // Ends the pattern before step 8 could index past the eight entries.
  if (v.step >= 8) {
    v = SequoiaVibration{};
    return;
  }
  motors[0] = p.type[v.step];
  motors[1] = p.level[v.step];
  ++v.counter;
}

}  // namespace

int32_t sequoia_pad_read(int32_t port, const PadBuffer* buffer) {
  const int32_t player = port == 0 ? 0 : 1;
  if (buffer == nullptr || buffer->status != 0) {
    // A loss on port 0 counts for player 1 only while that player is active; otherwise it is
    // passed on as player 2's.
    const uint8_t state = sequoia_player1->state;
    sequoia_pad_loss_pause(port == 0 && (state == kPlayerPlaying || state == kPlayerSpecial) ? 0 : 1);
    return 0;
  }
  sequoia_pad_presence |= player == 0 ? 1u : 2u;
  // Bytes 0xFF and 0xBF give 0x0040, Cross alone; the mask drops the upper bits that the inversion
  // sets.
  sequoia_pad_words[player] = ~uint32_t(buffer->buttons_high << 8 | buffer->buttons_low) & 0xFFFF;
  if (sequoia_vibration_option() != 0 && sequoia_vibration[player].active != 0 && GameRunning()) {
    Step(player);
  } else {
    // A pause silences the motors but keeps step and counter, so the pattern goes on from the same
    // place.
    sequoia_actuators[player][0] = sequoia_actuators[player][1] = 0;
  }
  return 1;
}

void sequoia_pad_read_both() {
  Clear(0);
  Clear(1);
  sequoia_pad_read(0, pad_buffer(0));
  sequoia_pad_read(16, pad_buffer(1));
}

void sequoia_vibration_start(int32_t pattern, int32_t player) {
  if (pattern < 1 || pattern > kVibrationPatterns) return;
  sequoia_vibration[player & 1] = SequoiaVibration{1, pattern, 0, 0};
}

bool sequoia_vibration_is(int32_t pattern, int32_t player) { return Running(sequoia_vibration[player & 1], pattern); }

// The stage end's pattern is left to finish. Outside play the running pattern is still cleared,
// but no new one starts.
void sequoia_vibration_damage(int32_t player) {
  if (Running(sequoia_vibration[player & 1], 8)) return;
  Clear(player);
  if (sequoia_playing != 0) sequoia_vibration_start(5, player);
}

// Tests for its own pattern, so repeated calls do not restart it, and it may cut off the stage
// end's.
void sequoia_vibration_down(int32_t player) {
  if (Running(sequoia_vibration[player & 1], 7)) return;
  Clear(player);
  sequoia_vibration_start(7, player);
}

void sequoia_vibration_loop(int32_t player) {
  if (Running(sequoia_vibration[player & 1], 8)) return;
  Clear(player);
  sequoia_vibration_start(1, player);
}

// A pattern number outside 1-9 still stops the one running, because the clear comes first.
void sequoia_vibration_special(int32_t pattern, int32_t player) {
  if (Running(sequoia_vibration[player & 1], 8)) return;
  Clear(player);
  if (sequoia_playing != 0) sequoia_vibration_start(pattern, player);
}

void sequoia_vibration_stage_end() {
  for (int32_t p = 0; p < 2; ++p) {
    const uint8_t state = sequoia_player(p).state;
    if (state != kPlayerPlaying && state != kPlayerSpecial) continue;
    Clear(p);
    sequoia_vibration_start(8, p);
  }
}
