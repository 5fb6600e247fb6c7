// The ending's message window: a message of the ending character is a
// list of entries, each a line number (typed out, held 80 frames, shown
// whole once more, then 10 frames to the next), a pause 0xc0nn (the next
// entry nn + 10 frames later), 0x8000 (from the first entry again) or any
// other negative value (the end). A small routine machine with a countdown
// runs it once a frame.
#pragma once

#include <cstdint>

#include "titles/damson/system/game_data.h"

inline constexpr int16_t kMsgRestart = int16_t(0x8000);
inline constexpr int16_t kMsgEnd = -1;
constexpr int16_t msg_pause(int frames) { return int16_t(0xC000 | (frames & 0xFF)); }

// The line texts by line number, and each character's messages by number
// (lists of entries); program data, read through these look-ups, which
// answer null outside their tables.
const uint8_t* msg_line_text(int32_t line);
const int16_t* msg_list(int32_t character, int32_t message);
// The character whose messages the window reads: the ending character.
inline constexpr int kMsgMessages = 3;

using MsgRoutine = int16_t (*)();
struct MsgWindow {
  MsgRoutine routine;   // run when the countdown reaches 0; null: idle
  int16_t countdown;
  int16_t number;       // the message shown
  int8_t state;         // -1 idle, 1 typing, -2 typed, 0 show the line whole
  int16_t line_index;
  const int16_t* list;
  uint8_t typing;       // a line is being typed or finished
  uint8_t typing_done;
  uint8_t restarted;    // a restart met no line yet
};
extern MsgWindow msg_window;

// The entries the window's lines take in the text layer.
inline constexpr int kMsgFirstEntry = 200, kMsgEntries = 64;

void msg_reset();
void msg_start(int32_t n);
// -1 steps the window, anything else starts message n.
void msg_control(int32_t n);
void msg_step();

// Test data: lists used in place of the ending character's when set.
void msg_lists_override(const int16_t* const* lists, int32_t count);
