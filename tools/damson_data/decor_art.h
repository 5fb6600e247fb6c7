// The sprite-slot decorations' page (titles/damson/effects/decor_tiles.h):
// spectators calm and cheering, lamps dark and lit, signs, flags, a crate
// whole and broken, in the stage's scene colours.
#pragma once

#include <vector>

#include "tools/pixelart/pixelart.h"

namespace damson_data {

// The large target's three looks (shape palette indices), 128 x 72 at the
// top of a 128 x 144 picture, so that a grid item centred on the work's
// place stands on it.
std::vector<pixelart::Picture> TargetPictures();
// The page as a picture (scene palette indices; clear where no tile is).
pixelart::Picture DecorPagePicture();

}  // namespace damson_data
