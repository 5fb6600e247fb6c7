// The attract sequence, game task 0's entry while nobody plays: the title
// with its logo and PRESS START, a demonstration fight whose select and
// round run on recorded input, and the ranking, over and over; START leads
// to the title menu.
#pragma once

#include <cstdint>

#include "titles/damson/system/data_layout.h"
#include "titles/damson/work/object_pools.h"

// Bytes that last across task restarts.
struct AttractState {
  uint8_t at_demo;      // entry 0 goes straight to the demonstration
  uint8_t press_start;  // entry 0 first shows the press-start title screen
  uint8_t blink_counter;
  uint8_t blink_shown;
  int32_t start_armed;  // START leads to the title menu only while 1
  uint8_t logo_step;    // the logo's colour step
  uint8_t title_layers;
  pf::Ptr32<WorkRecord> stars[3];
  uint8_t demo_counter;  // the demonstration's place in the record's row
};
extern AttractState attract;
// 0 before the first title, 1 on the title, 2 in a game, 16 asks for the
// press-start title screen (a settings byte).
extern uint8_t title_phase;

// The demonstration's input: per side the pair it is at and the frames
// until the next; the countdown and the demo's stage.
struct DemoInput {
  uint8_t demo;
  uint32_t pair[2];
  int16_t frames[2];
  int16_t countdown;
  int16_t stage;
};
extern DemoInput demo_input;

// The title's working copies of its two tables, which the title's set-up
// copies from the title data (the first as far as the module record says).
struct TitleTables {
  uint8_t a[damson_layout::kTitleBlockABytes];
  uint8_t b[damson_layout::kTitleBlockBBytes];
};
extern TitleTables title_tables;
inline constexpr int16_t kDemoFrames = 1250;
extern const uint8_t kDemoChoice[16];
extern const int16_t kStageByDemo[9];
// The still image's and the press-start title screen's frames.
inline constexpr uint16_t kStillFrames = 180, kPressStartFrames = 1500;

[[noreturn]] void demo_task();
// One frame of the attract's loop (a random number drawn, the table entry,
// the START test); the task sleeps after it.
void attract_frame();
void attract_screen_setup(int32_t kind);
// One frame of a title-side screen: the screen effect routines, the layers
// drawn, the frame's wait; the wait's result (0).
int32_t screen_frame();
// One frame of a screen with still pictures: the screen's routines and
// layers as screen_frame, the mode screen's step (idle unless a mode screen
// was set up), the still pictures, the frame's wait; 0.
int32_t mode_screen_frame();
void attract_data_load(int32_t kind);
void title_effects_spawn();
// The next demonstration: one of kDemoChoice at random, or the next of the
// module record's row (wrapping after kAttractRowDemos).
int32_t attract_demo_next();
inline constexpr int kAttractRowDemos = 10;
// The demonstration's cursors and countdown for demo d.
void demo_input_start(int32_t d);
// One frame of each side's recorded input into its new-press word (and its
// held word), read only inside the stream's table.
void demo_input_step();
// Effect routine 113: the title logo works.
void title_logo_routine();
