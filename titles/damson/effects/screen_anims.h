// The screens' works' animations (linked frame records over the pictures of
// effects/screen_pictures.h): a still frame of any of their pictures, a
// two-frame loop from a picture on, and the attract logo's three frames
// growing to its final look, whose record's negative attribute ends them.
#pragma once

#include <cstdint>

#include "titles/damson/work/animation.h"

// One frame of `item` (screen_pictures' numbers), held.
const LinkedFrame* screen_still(uint16_t item);
// `item` and `item` + 1 in turn, `frames` frames each (4 or 8).
const LinkedFrame* screen_loop(uint16_t item, int32_t frames);
const LinkedFrame* attract_logo_anim();
// The screen works' pictures in the bank's order: the animations' pattern.
inline void screen_look(WorkRecord* w, uint16_t item) { anim_set_linked(screen_still(item), w); }
