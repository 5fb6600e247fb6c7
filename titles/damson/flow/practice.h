// The practice mode's step (game mode 3): the dummy side's fixed rules
// (stand, crouch or jump; a guard for a while after a hit; its vitality
// refilled), and the input recorder that records the other side's game
// buttons frame by frame or plays them back into it.
#pragma once

#include <cstdint>

inline constexpr int kPracticeEntries = 4224;
inline constexpr int kPracticeHeader = 4;
// The last entry the recorder reads or writes; a recording's end mark at
// the latest.
inline constexpr int kPracticeLast = 4223;
inline constexpr uint16_t kPracticeEnd = 0xffff;
inline constexpr int16_t kDummyVitality = 144;

struct PracticeState {
  // The header {dummy_action, the random generator's state, 0, the game
  // speed pattern's column}, then button words (START, SELECT and 0x0600
  // left out), ended by kPracticeEnd.
  uint16_t record[kPracticeEntries];
  uint16_t pos;             // the current entry
  uint8_t guard_countdown;  // frames the dummy keeps guarding
  uint8_t refill_count;     // frames the refill watch has not changed
  int16_t refill_watch;     // the dummy's third vitality copy last frame
};
extern PracticeState practice;

// Once a fight frame in game mode 3, before the players run.
void practice_step();
// The practice menu's starts: a recording (the entries cleared, the
// header written) or a replay (the header's values restored), both from
// frame 0 of the speed pattern.
void practice_record_begin();
void practice_replay_begin();
// The versus flow's reset: nothing recorded.
void practice_record_empty();

// The labels' coded texts (the font's code of a character c is c + 64).
extern const uint8_t kPracticeRecordLabel[];
extern const uint8_t kPracticeReplayLabel[];
