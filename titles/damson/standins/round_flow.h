// Stand-in for DAMSON's round flow, objects and effects, which replaces this
// file: the game-state bytes the frame and the palette fades read, and the
// display-layer calls the frame makes, keeping their contracts.
#pragma once

#include <cstddef>
#include <cstdint>

// The round and screen flag block (156 bytes); the round flow names the rest.
struct RoundFlags {
  uint32_t first_word;
  uint16_t random_state;
  uint8_t fade_running;  // a palette fade runs; screens wait on it
  uint8_t fast_forward;
  uint8_t reserved[148];
};
static_assert(sizeof(RoundFlags) == 156);
static_assert(offsetof(RoundFlags, fade_running) == 6);

// The port's bytes and the game's clear colour.
struct PortFlags {
  uint8_t display_keep;  // 1: a finished fade-out leaves the display on
  uint8_t border_off;    // 1: the frame end links no border rectangles
  uint8_t fading_wait;   // a task waits for a fade-out to end
  uint8_t clear_rgb[3];  // the draw environments' background colour
};
static_assert(sizeof(PortFlags) == 6);

extern RoundFlags round_flags;
extern PortFlags port_flags;

// The display layers: their order (a nibble each, the first drawn lowest)
// and the mask of the layers linked (bit n: layer n). Layer 3 is the draw
// area's table; the background layers 0-2 are empty here.
struct DisplayLayers {
  uint16_t layer_order;
  uint8_t layer_mask;
  uint16_t screen_mode;  // the screen's kind (8 while a screen changes)
};
extern DisplayLayers display_layers;

// Clears the display layers' tables; links the enabled ones into the
// current draw buffer's table; both draw buffers to their start.
void ot_clear_all();
void ot_link_layers();
void draw_buffers_init();

// The source palette table into the output table, banks 0-8.
void pal_banks_commit();
// The display off (0) or on.
void disp_enable(int32_t on);
// The UI overlay images' frame: none here.
void ui_overlay_update();

// A game sound request (work may be null; side channel 0 or 1). Here it is
// only noted: the last code and side, and how many were made.
struct SoundRequests {
  int32_t count;
  int32_t code;
  int32_t side;
};
extern SoundRequests sound_requests;
void snd_request_fwd(void* work, int32_t code, int32_t side);
// The streamed music's control (4 stops it) and all game sounds stopped:
// noted as requests here.
void xa_control(int32_t command, int32_t value);
void snd_stop_all();
