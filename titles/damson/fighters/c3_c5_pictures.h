// Characters 3 and 5's pictures of their own moves, which the data builder
// draws into their fighter banks after the plain fighter's group pictures
// and their animation tables name (a frame's picture -1 is its group's).
#pragma once

#include "titles/damson/fighters/common_data.h"

inline constexpr int kMovePictureFirst = kCommonGroupPictures + kCommonGroups;
enum C3Picture : int {
  kC3PicBlade,       // the shot: a spinning blade
  kC3PicBladeWide,   // the same turned flat
  kC3PicRisingKick,  // a leg kicking up
  kC3PicSlam,        // both arms gripping down: the air throws
  kC3PicEnding,      // the ending's last pose: an arm raised high
  kC3Pictures
};
enum C5Picture : int {
  kC5PicHop,          // the leg out in front, leaning back
  kC5PicCross,        // the leg swung out behind
  kC5PicDive,         // the leg stabbing down ahead
  kC5PicSpinFront,    // the spin: the leg out in front, then behind
  kC5PicSpinBack,
  kC5PicFlurry,       // three feet at once: the rapid kick
  kC5PicThrow,        // the arm out with a glowing piece in the hand
  kC5PicShot,         // the glowing piece flying
  kC5PicOverlay,      // DAMSON's overlay work: the glowing piece in the hand, drawn over the player
  kC5Pictures
};
// The parts' word of the frames that show the overlay work: bit 15, the
// side's own palette, the picture one past the word's low byte.
inline constexpr uint16_t kC5OverlayParts = uint16_t(0x8000 | (kMovePictureFirst + kC5PicOverlay - 1));
