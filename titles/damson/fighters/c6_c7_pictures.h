// Characters 6 and 7's pictures of their own moves, which the data builder
// draws into their fighter banks after the plain fighter's group pictures
// (each character's bank its own) and their animation tables name.
#pragma once

#include "titles/damson/fighters/common_data.h"

inline constexpr int kC67PictureFirst = kCommonGroupPictures + kCommonGroups;
enum C6Picture : int {
  kC6PicLift,   // the slam's lift: both arms up over the head
  kC6PicSlam,   // the slam's landing: crouched, arms driven down
  kC6PicBite,   // a hold: leaning in, the head on the opponent
  kC6PicSpin,   // the command throw's spin: both legs out
  kC6PicDrift,  // the two-button moves: arms spread wide
  kC6PicWave,   // the arrival: one arm waving up
  kC6Pictures
};
enum C7Picture : int {
  kC7PicSlide,   // the slide: low, the leg out in front
  kC7PicDive,    // the dive: the foot driven down at an angle
  kC7PicBolt,    // the first shot: a bolt
  kC7PicFlare,   // the burst: a flare in front
  kC7PicImpact,  // the burst's impact: a flash
  kC7PicVanish,  // the teleport: the figure dissolving
  kC7PicFloat,   // the floating pose: arms out, a glow under the feet
  kC7Pictures
};
