// Characters 8 and 9's pictures of their own moves, which the data builder
// draws into their fighter banks after the plain fighter's group pictures
// (each character's bank its own) and their animation tables name.
#pragma once

#include "titles/damson/fighters/c6_c7_pictures.h"

inline constexpr int kC89PictureFirst = kC67PictureFirst;
enum C8Picture : int {
  kC8PicFly,    // the flying punch's level flight: stretched flat, the fist ahead
  kC8PicSkim,   // the skimming kick: low over the ground, the leg out in front
  kC8PicStomp,  // the head stomp: both feet driven down
  kC8Pictures
};
enum C9Picture : int {
  kC9PicShot,   // the shot: a ball of light
  kC9PicRise,   // the rising punch: the fist straight up
  kC9PicLeap,   // the leaping kick: the leg up and forward
  kC9Pictures
};
