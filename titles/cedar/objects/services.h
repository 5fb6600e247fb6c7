// The small services the object routines call most: a step of an object's
// step table, its two-byte frame list, the direction from its anchor to a
// point, the shift-register random generator and the strips of the second
// plane. Each works on the current object (a1) and leaves its working
// values where the program's next routine reads them:
//
// - step tables (+44: entries {x step, y step}, signed 16-bit, 1/256
//   pixel): d0.w := 4 x the index n (byte +69 or d0.w), a0 := the entry
//   pointer the member's row names, d1 and d2 := the x and y steps x 256;
// - frame lists (+76: entries {duration, pattern}, or a jump {marker with
//   bit 7, ignored byte, signed 32-bit offset from the jump entry}): a0 :=
//   the entry loaded;
// - directions: d0.w and d1.w the point (x, y); d6 := the direction
//   (0 up, 64 right, 128 down, 192 left), d2 and d3 := |dx| and |dy|, and in
//   the same-row case d0.w := x - the anchor's x;
// - random: d0 := the next byte, 0-255;
// - strips: the strip words {attribute, then per column the upper and the
//   lower cell's tile code} into the second plane (image 0x1ec000).
#pragma once

#include <cstdint>

// The step-table family: which index, where the steps go, what a0 is left
// at.
void cedar_obj_add_offset();      // byte +69; x to +0, y to +4; a0 the entry's y step
void cedar_obj_add_offset_at();   // d0.w; x to +0, y to +4; a0 the entry's y step
void cedar_obj_add_x_at();        // d0.w; x to +0; a0 the table
void cedar_obj_add_y_at();        // d0.w; y to +4; a0 the table
void cedar_obj_add_speed();       // byte +69; x to +120, y to +124; a0 the entry's y step
void cedar_obj_add_speed_at();    // d0.w; x to +120, y to +124; a0 the entry's y step
void cedar_obj_add_speed_x_at();  // d0.w; x to +120; a0 the entry
void cedar_obj_add_speed_y_at();  // d0.w; y to +124; a0 the entry

// One frame of the frame list: the timer +16 counts down; at 0 the next
// entry (one jump followed) is loaded.
void cedar_anim_tick();
// The entry at a0: +16 := byte 0, +14 := byte 1, +76 := a0 (no jump test).
void cedar_anim_load_frame();

// From the anchor (+122, +126) to (d0.w, d1.w), or to the player's copied
// position (+2156, +2158).
void cedar_obj_dir_to_point_b();
void cedar_obj_dir_to_player_b();
// The same method from (ax, ay) instead of the anchor: what the direction
// routines of the rest of the program share.
void cedar_dir_from_to(uint32_t ax, uint32_t ay, uint32_t tx, uint32_t ty);

// The next byte of the generator at +54696 (set up with 9330 on the first
// draw after the work-RAM clear).
void cedar_rand_next();

// The current object's strip (+80 x origin, +82 columns - 1, +84 the
// strip) at its x and the second plane's scroll y + 208; nothing while
// +54724 is set.
void cedar_strip_draw_obj();
// The fixed 48-column strip from x 0, whatever +54724 holds.
void cedar_strip_draw_full();
// d0 = the start cell's offset in the plane, d1 = its band (offset AND
// 0xf000), d2 = the column count, a0 = the strip.
void cedar_strip_write();
