// The pictures of the screens between fights and of the breakable prop, in
// the order of titles/damson/effects/continue_pictures.h: the loser's
// picture in three layers (its figure by pose, each character's head and
// numbered badge, in the indices of the loser's palettes 6-8), the
// companions and extra pictures, the portraits' stills, the look marks, the
// prop's forms.
#pragma once

#include <vector>

#include "tools/pixelart/pixelart.h"

namespace damson_data {

std::vector<pixelart::Picture> ContinuePictures();

}  // namespace damson_data
