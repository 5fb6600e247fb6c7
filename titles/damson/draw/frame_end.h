// DAMSON's frame end: the finished draw buffer handed to the display, the
// pads read into the game's words, the buffers flipped, and the black
// border rectangles that hide what lies outside the game's screen.
#pragma once

#include <cstdint>

#include "portlayer/prim.h"

// The border rectangles: four black rectangles (top, bottom, left, right)
// around the screen, shared by both draw buffers.
extern PrimTile border_packets[4];
// Layouts: 0 the 384 x 240 screen, 1 a 640 x 480 one, 2 hidden.
void scr_border_rects(int32_t layout);
void scr_border_rects_link();
// Whether the frame end links them: unless the screen-size byte turned them
// off (ASPEN's module always links them).
bool frame_links_borders();

// The game's clear colour, copied into the draw environment each frame.
struct ClearColour {
  uint8_t r, g, b;
};
extern ClearColour clear_colour;
void clear_colour_reset();

// The still-image view: its flag, the still-image flag and the view's
// place in video memory.
struct StillView {
  uint8_t view;
  uint8_t still;
  int16_t x, y;
};
extern StillView still_view;
void vram_view_set(int32_t mode);

// The frame end, once a frame from the main loop between the wireless step
// and the game tasks: show the current buffer, upload changed palettes,
// draw its table, read the pads, flip to the other buffer and link the
// borders into it.
void draw_and_flip();
