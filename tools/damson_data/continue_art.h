// The pictures of the screens between fights, in the order of
// titles/damson/effects/continue_pictures.h: the loser's picture in three
// layers (its figure by pose, each character's head and numbered badge, in
// the indices of the loser's palettes 6-8), the companions and extra
// pictures, the portraits' stills and the look marks; and the breakable
// prop's forms, which lie among the effects' shapes.
#pragma once

#include <vector>

#include "tools/pixelart/pixelart.h"

namespace damson_data {

std::vector<pixelart::Picture> ContinuePictures();
// The breakable prop's forms (bank_items::kProp on).
std::vector<pixelart::Picture> PropPictures();

}  // namespace damson_data
