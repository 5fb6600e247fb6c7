// Characters 0 and 4's pictures of their own moves, which the data builder
// draws into their fighter banks after the plain fighter's group pictures
// and their animation tables name.
#pragma once

#include "titles/damson/fighters/common_data.h"

inline constexpr int kC0PictureFirst = kCommonGroupPictures + kCommonGroups;
enum C0Picture : int {
  kC0PicVictoryArms,  // both arms up
  kC0PicVictoryFist,  // one fist up
  kC0PicBallWeak,     // the shot, a ball growing with strength
  kC0PicBallMedium,
  kC0PicBallStrong,
  kC0PicSpinFront,    // the rush spinning: the leg out in front, then behind
  kC0PicSpinBack,
  kC0PicLunge,        // the rising fist
  kC0PicGrip,         // both arms gripping the opponent
  kC0PicMatchPose,    // character 4's match pose: a bow
  kC0Pictures
};
