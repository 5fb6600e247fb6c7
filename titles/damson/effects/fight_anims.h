// The fight effects' animations (linked frame records over the pictures of
// effects/fight_pictures.h): each hit spark's frames with their tint
// attributes and a last record whose negative attribute ends it, the
// heavy-hit effects, the follow spark and the hit extra ending on a record
// whose attribute's low byte is set, the dizzy stars' and the path pieces'
// still frames, the low-vitality warning (an empty first frame, then a
// blink) and the banner words.
#pragma once

#include <cstdint>

#include "titles/damson/work/animation.h"

const LinkedFrame* spark_anim(int32_t type);          // types 0-5
const LinkedFrame* heavy_anim(int32_t type, int32_t variant);
const LinkedFrame* star_anim(int32_t variant, int32_t facing);
const LinkedFrame* follow_anim();
const LinkedFrame* extra_anim();
const LinkedFrame* path_anim(int32_t table, int32_t frame);  // table 1 on stage 1; frames 1-5
const LinkedFrame* warning_anim();
const LinkedFrame* banner_anim(int32_t banner);
