// The opening demonstration: the animated introduction before the title when
// nobody presses a button. It loads its own files, shows the logo still,
// then plays a fixed script of 22 steps (scrolling layers, still pictures,
// white flashes) while its effect works build the show; the works and the
// script talk through the flags below. The flow entry calls opening_init
// once and opening_step a frame (from game task 0) until it returns 1.
#pragma once

#include <cstdint>

struct OpeningState {
  uint8_t opening_done;  // 1 when the demo has ended
  uint8_t op_pause;      // 1: a part of the show is done (the pieces hold)
  uint8_t op_flash;      // a flash or zoom runs
  uint8_t op_lock;       // a stage is complete; the next stage waits for it to be clear
  uint8_t op_hide;       // the emblems are not drawn
  uint8_t op_sound_once; // the scroll works' progress byte
  uint8_t op_scroll_on;  // the scroll works run only while 1
  uint8_t still_on;      // the frame also draws the current still picture
  uint8_t layer2_off;    // background layer 2 is not laid out
  uint8_t skip_pressed;  // a button ended the logo still
  int32_t op_slide_x;    // where a panel stopped (16.16), for the next one
  uint16_t op_colours[8][3];  // one colour entry per piece pair
};
extern OpeningState opening;

// The demo's stage, step, step counter and wait in the flow state.
uint16_t& opening_flow_mode();  // 0 start, 1 running
uint16_t& opening_flow_top();   // the step, 0-21
uint16_t& opening_flow_step();
uint16_t& opening_flow_wait();

void opening_init();
// One frame of the demo; 1 when it has ended.
int32_t opening_step();
// The demo is over (played or skipped): the quads' table its object file
// took the place of comes back.
void opening_end();
// Flag 0: the object and background files with their uploads and the
// opening palette; flag 1: the screen files and their images.
void opening_load(int32_t flag);
// The demo's frame: stage rectangles, works, layers; the draw result.
int32_t opening_frame();
// The logo still of the first step; 1 when a button ended it.
int32_t opening_logo();
// Runs each active work of the opening's routines (18-25, 32, 47, 48).
void opening_effects_run();

// The opening's routines (demo/opening_works.cpp), run only by its runner.
void op_burst_run();   // 18
void op_piece_run();   // 19
void op_flash_run();   // 20
void op_panel_run();   // 21
void op_tiles_run();   // 22
void op_emblem_run();  // 23
void op_bars_run();    // 24
void op_scroll_run();  // 25
void opening_logo_run();    // 47, the opening's form
void op_follow_run();       // 48, the opening's form
void opening_routine32();   // the plain quads: drawn in state 0, freed in state 2

// The wobble of cur_effect: y bobs over a 32-frame cycle on the work's
// wobble index, which wraps from 31 to 0.
void op_wobble();

// The opening's palette of 320 colours.
inline constexpr int kOpeningColours = 320;
extern const uint16_t* const kOpeningPalette;
