// The still-image layer: up to six screen rectangles that show pictures
// from video memory (the extras menu, the title screen, the linked start's
// gallery), the load of those pictures, and the flip of the menu's glyphs
// (degrees to angles, a point turned about a centre in three steps and
// projected).
#pragma once

#include <cstdint>

// A screen rectangle of a picture in video memory (14 bytes).
struct StillRect {
  uint8_t kind;       // 0 off, 1 plain, 2 the second picture area
  uint8_t clut_row;   // the CLUT at (0, 490 + it)
  uint16_t tex_x, tex_y;
  int16_t x, y;
  uint16_t w, h;
};
static_assert(sizeof(StillRect) == 14);
inline constexpr int kStillRects = 6;
extern StillRect still_rects[kStillRects];

// Loads a TIM picture into video memory at (x, y): read as
// "host0:damson\char\" + name whole into `buffer` (a buffer value with
// bit 30 set: the picture already lies there), its 256 colours into bank
// `mode` of the source and output tables; a mode not 0 also shows it in
// rectangles 0-2. A damaged or missing picture changes nothing and is
// reported with its name.
void still_image_load(const char* name, uint32_t buffer, int32_t x, int32_t y, int32_t mode);
// The buffer still pictures are read into.
uint8_t* still_image_buffer();

// Degrees to 4096 units a turn.
int32_t deg_to_angle(int32_t degrees);
// The turn of a point: about (cx, cy) by C in the screen's plane, then by
// B about the vertical axis at depth z0, then by A about the horizontal
// axis, then projected at a distance of 384.
struct RotateProject {
  int32_t cx, cy, z0, a, b, c;
};
void point_rotate_project(int32_t* x, int32_t* y, const RotateProject& r);
