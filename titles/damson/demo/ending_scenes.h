// The character endings: each a short script of scenes written from a few
// step kinds (leave the fight, a scene's set-up from its row, the message
// wait, the scene end and the script end); characters 0-7 have scripts of
// their own, 8-11 share the final screen. Run once a frame by the message
// screen's step 1.
#pragma once

#include <cstdint>

#include "titles/damson/demo/ending_flow.h"
#include "titles/damson/effects/general_works.h"

// The pre-ending rows of the message screen's intro (characters 2, 3, 4
// and 6 have one).
void ending_pre_run();
// The fight as it fades out: the players, the stage frame, the sweep.
void ending_fight_frame();
// Leaving the fight: its fade started, then the fight frames while it
// runs; true on the first frame that finds it over.
bool ending_leave_fade();
// One frame of character c's script (c 0-11).
void ending_script_run(int32_t c);

// What a scene's set-up does, in its order; only what the row names.
struct SceneRow {
  uint16_t layer_order;
  uint8_t mask15;              // layer_mask 15
  const SpawnRecord* objects;  // null: none
  int16_t timer3;              // flow_timer3 (-1: left alone)
  int8_t signal;               // effects_signal (-1: left alone)
  uint8_t windows;             // 0, 2 or 4
  int8_t block;                // the ending file's block (-1: none)
  uint16_t block_bytes;
  uint8_t block_first;         // the block is copied before anything else
  uint8_t l0;                  // layer 0 set and framed
  int16_t l0x, l0y;
  uint8_t l2;
  int16_t l2x, l2y;
  int16_t width;               // layer 2's width value (0: left)
  uint8_t draw;                // kDrawS, kDraw0, kDraw2
  int8_t message;              // -1: none
  uint8_t hold_clear;          // bg_hold of layers 0 and 2 cleared
  int16_t music;               // 0: none
  uint8_t layers_draw;         // screen_layers_draw in place of the sweep
};
inline constexpr uint8_t kDrawS = 1, kDraw0 = 2, kDraw2 = 4;

// The set-up of `row` (flow_sub3 or, in single-scene scripts, flow_sub2
// advanced by the caller's choice).
void scene_setup(const SceneRow& row, uint16_t& step);
// The scene's background draws of a draw set, then the frame.
void scene_draw(uint8_t draw);
// The scene's tile-map block n of `bytes` bytes into the stage data
// buffer; a block the ending file does not hold is left out (false), and
// the layers then show nothing.
bool scene_block_copy(int32_t block, uint32_t bytes);

// Character 0's wave: its phase and one step of it.
struct EndingWave {
  int32_t phase;  // 16.16; its whole part's byte is strip 0's row
  int16_t x, y;
  int16_t table[2][256];
  int16_t strip_x[2][64];
};
extern EndingWave ending_wave;
void ending_wave_step();
// The wave's strips drawn: a set of packets per draw buffer (its texture
// page's mode, the 64 strips of 224 x 1 from v 0 on, the 224 x 16 band above
// them from v 240 and the 1 x 64 column from v 0, all at u 16 of the page at
// video-memory (576, 256): bg_prims' wave packets), hung each frame in the
// buffer's overlay chain, which the display layers link after the strips in
// character 0's ending.
inline constexpr int kWaveBand = 64, kWaveColumn = 65;
void ending_wave_strips_build();
void ending_wave_strips_draw();
