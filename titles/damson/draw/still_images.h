// The still-image layer: up to six screen rectangles that show pictures
// from video memory (the extras menu, the title screen, the linked start's
// gallery), the load of those pictures, and the flip of the menu's glyphs
// (degrees to angles, a point turned about a centre in three steps and
// projected).
#pragma once

#include <cstdint>

// A screen rectangle of a picture in video memory (14 bytes). Its texture x
// counts two texels a 16-bit pixel, as the game places its pictures; the
// pictures of this build are 4-bit (it draws no 8-bit textures), so they lie
// packed at half that width from the still area's origin (still_vram_x),
// where the loads put them and the draws read them.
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
// Where a still picture's column x lies in video memory: x from 384 on
// packed at half the width, x below it as it is.
int32_t still_vram_x(int32_t x);
// The rectangles with a kind into entry 0 of the current draw area's
// table, in the brightness's colour, at the extras menu's offsets; outside
// the menu's run stage layer 2's layout too.
void still_image_draw();
// The buffer still pictures are read into.
uint8_t* still_image_buffer();

// Degrees to 4096 units a turn, masked to 12 bits. The port's
// trigonometry (port_math.h) reads its angles as radians x 4096, so an
// angle made here turns by that many 4096ths of a radian: the menu's flip
// of 90 degrees is 1023, a quarter of a radian.
int32_t deg_to_angle(int32_t degrees);
// The turn of a point: about (cx, cy) by C in the screen's plane, then by
// B about the vertical axis at depth z0, then by A about the horizontal
// axis, then projected at a distance of 384. Each step's angle is the
// trigonometry's (radians x 4096) plus the turn, kept to 12 bits, as the
// game computes it.
struct RotateProject {
  int32_t cx, cy, z0, a, b, c;
};
void point_rotate_project(int32_t* x, int32_t* y, const RotateProject& r);
