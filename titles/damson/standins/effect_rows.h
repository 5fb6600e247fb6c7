// Stand-in until DAMSON's round flow, objects and effects replace it and
// effect_rows.cpp: the effect rows and stage rows that part
// builds later, and the screens' routines the title and attract runners call.
// Each draws its work as the marker of its row (a picture of the screen works'
// bank with the row's number on it), but the select data's pictures (the
// faces on the grid, the map, the sides' cursor frames), which it draws
// itself, the screen works
// that signal their screen when their animation has reached its mark.
#pragma once

#include <cstdint>

#include "titles/damson/work/work_record.h"

// The effect rows still to come.
void eff_row_standin();

// The routines the title and attract runners call (the title sequence's).
void eff_routine18_run();
void eff_routine41_run();
void screen_obj_run_b();
void screen_obj_state_run_c();
void screen_obj_state_run_d();
void eff_routine86_run();
void eff_state_run_c();

// What the screen layers draw besides the works: the select data's pictures
// of the works listed this frame.
void standin_layers_emit();

// A filled rectangle of the frame's primitives, linked into entry `entry`
// of the current draw area's table; false when the region is full.
bool standin_rect(int32_t entry, int32_t x, int32_t y, int32_t w, int32_t h, uint32_t rgb);
// A 4-bit picture of video memory (vram_x in 16-bit words, inside one page;
// w and h in texels) as a sprite of the frame's primitives with its own
// draw mode; false when the region is full.
bool standin_picture(int32_t entry, int32_t x, int32_t y, int32_t vram_x, int32_t vram_y, int32_t w, int32_t h,
                     uint16_t clut);
