// Character 2's pictures of its own moves, which the data builder draws
// into its fighter bank after the plain fighter's group pictures and its
// animation table names.
#pragma once

#include "titles/damson/fighters/common_data.h"

inline constexpr int kC2PictureFirst = kCommonGroupPictures + kCommonGroups;
enum C2Picture : int {
  kC2PicCling,     // the hold: both arms and a leg wrapped round the opponent
  kC2PicBite,      // the hold's bite: the head thrown forward
  kC2PicRush,      // the charge rush: the body flat out, head first
  kC2PicFists,     // the rapid punches: a spray of fists
  kC2PicRise,      // the rising rush: the body along the arc, fist up
  kC2PicArrival,   // the victory's arrival: an arm out to the companion
  kC2Pictures
};
