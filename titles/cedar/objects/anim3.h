// The third script stepper and its frame loaders (pool-F objects and a few
// families), a form of the one script reader (objects/script.h): entries
// 241-249 hold the script (d0 = 0, nothing changes), 253 edits +19, a call
// (255) gets its routine in a2 and reading goes on only while the routine
// leaves +18 bit 3 set; a frame leaves the size class alone and loads the
// hit box. cedar_anim3_step and cedar_anim3_restart are neighbours.h's.
#pragma once

#include "titles/cedar/objects/script.h"

// The form's rules, which pool F's loop shares for its frames.
inline constexpr CedarScriptRules kCedarAnim3Rules = {true, false, false, true, true};
// a0 = a frame entry: bytes 0, 1, 4, 5, 6 into the object, its
// displacements (mirrored unless +9 bit 5 or 6) onto y and x, +44 and a0
// 8 bytes on; the first form then loads the hit box.
void cedar_anim3_load_frame();
void cedar_anim3_load_frame_b();
// The hit box of kind +29 (cedar_hit_boxes): word +64 its y offset
// (negated unless +9 bit 5), +66 its x offset (negated unless bit 6), +68
// and +70 its extents; d0 := 0. The _at form works on the object in a0.
void cedar_obj_hitbox_load();
void cedar_obj_hitbox_load_at();
// After the reader loaded a frame: its hit box, a0 kept behind the entry.
void cedar_anim3_frame_hitbox();
