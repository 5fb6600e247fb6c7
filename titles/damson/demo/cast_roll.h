// The cast roll, the finale without the closing fight: the twelve
// characters one after the other, each performing a short routine that
// breaks a prop, whose pieces reveal its name, then a victory pose; then a
// closing line typed out. Its runner repeats the presentation step on every
// third frame; effect routines 80-84 are the performer, its thrown object,
// the zooming name, the plates and the marker.
#pragma once

#include <cstdint>

struct WorkRecord;

// The finale's cast roll, once a frame (flow_sub 0 start, 1 presentation,
// 2 closing).
void cast_roll_run();
void cast_roll_start();
void attract_loop();
void ending_data_load();
// Grid bank 2 over the pattern file's `bytes`: items at 0x188, mask words
// at 0, cell codes at 0x590, taken only when the file holds them.
void cast_patterns_take(uint8_t* patterns, int32_t bytes);

void cast_next();
void cast_present();
void cast_advance();
void cast_line_reveal(int32_t n);

// A 24-byte frame record: timer, attribute (negative: the next record is
// `jump` records on), pattern, jump, then the drawing's and the boxes' bytes.
void cast_anim_set(WorkRecord* w, const uint8_t* record);
void cast_anim_step(WorkRecord* w);
int32_t cast_land_check();

void eff_routine80_run();
void eff_routine81_run();
void eff_routine82_run();
void eff_routine83_run();
void eff_routine84_run();

struct CastRoll {
  int16_t index;      // 0-11
  uint8_t character;  // the character at the index
  int16_t repeat;     // the presentation runs again this frame
  uint8_t tick;       // 0-9, the repeat pattern's place
  int16_t reveal;     // the closing line's reveal count
  uint8_t typing;     // the closing line's typing flag
  uint8_t line[12];   // the closing line's text buffer
};
extern CastRoll cast_roll;
inline constexpr uint8_t kCastRepeatPattern[10] = {0, 0, 1, 0, 0, 1, 0, 0, 1, 0};
// The order of the roll.
extern const uint8_t kCastOrder[12];
