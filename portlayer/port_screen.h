// The screen of the later port titles that draw 320-wide pictures into two
// frame buffers of the emulated video memory (buffer A draws at y 0 and
// shows y 256, buffer B the other way round): the state both titles' modes
// set, the line table with its black border bands for a vertical display
// offset, the layers' draw-area packets, the brightness fade, and the
// upload of a TIM image of a packed run onto a texture page.
//
// What differs between the titles comes from them: the fade's apply step
// and frame routine (screen_fade_bind), and whether a layer's draw area
// follows the vertical display offset.
#pragma once

#include <cstddef>
#include <cstdint>

#include "portlayer/display.h"
#include "portlayer/prim.h"

// One band move of the line table: lines [source y, source y + height)
// drawn at destination y.
struct LineMove {
  int16_t source_y, height, dest_y;
};
inline constexpr int32_t kLineMoves = 45;

struct PortScreen {
  int32_t mode = 0;       // the current screen mode
  int32_t base_mode = 0;  // the last mode below 3: 0 and 1 turned, 2 upright
  int16_t width = 384, height = 240;  // the double buffer's
  int32_t display_x = 0, display_y = 0;  // the display offset
  int32_t buffer = 0;  // the frame buffer being built: 0 A, 1 B
  int32_t fade_level = 0;  // -255 (black) .. 0
  int16_t top_band = 0, bottom_start = 0, bottom_band = 0;  // border values
  LineMove lines[kLineMoves] = {};
};
PortScreen& port_screen();

// Whether the layouts are turned (base mode 0 or 1).
inline bool port_screen_turned() { return port_screen().base_mode < 2; }

// The border values and band moves of a vertical offset of d lines. The
// moves stop at the table's 45 entries however large d is.
void gpu_build_line_table(int32_t d);
// The step heights the band moves take from, in order (7 after them).
int32_t line_table_step(int32_t k);

// Fills a layer's draw-area packet with r moved by the display offset (y
// only with `offset_y`), clipped to the screen and, in buffer B, 256 lines
// down.
void layer_set_clip_area(PrimDrawArea* packet, VramRect r, bool offset_y = true);

// The fade: the title's step that clamps the level to -255..0 and passes it
// on to its layers, and its frame routine.
void screen_fade_bind(void (*apply)(), int32_t (*frame)());
// Adds step and applies; while the level is neither -255 nor 0 adds it
// again, applies and renders a frame, and one frame more when -255 is
// reached that way.
void screen_fade(int32_t step);
// The level clamped to -255..0; the brightness of it, 0-128.
int32_t screen_fade_clamp();

// Uploads the TIM image at `tim` (`left` bytes readable from it) to texture
// page `page` (x (page & 15) x 64 + dx, y dy, + 256 when bit 4 is set);
// the address after its pixels, where the next image of a run starts. An
// image that does not fit the bytes, is short of its rectangle or would
// leave its page loads nothing: null, with the reason in `why`.
const uint8_t* tim_load_at_tpage(const uint8_t* tim, size_t left, int32_t page, int32_t dx, int32_t dy,
                                 const char** why);

// One frame buffer's environments and 7-entry ordering table (the title's
// packet pools follow them in its own record).
inline constexpr int32_t kFrameEntries = 7;
struct PortFrameEnvs {
  DrawEnv draw;
  DispEnv disp;
  uint32_t ot[kFrameEntries];
};
// Records the screen size (the height only recorded) and sets both buffers'
// rectangles from the width: A draws at y 0 and shows y 256, B the other way
// round; both draw areas 256 lines high and cleared to black, both displays
// 240 lines.
void gpu_setup_double_buffer(PortFrameEnvs& a, PortFrameEnvs& b, int32_t width, int32_t height);

// The state back to module start (tests).
void ResetPortScreenForTests();
