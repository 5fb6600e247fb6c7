// The sprite-slot decorations' page (titles/damson/effects/decor_tiles.h):
// spectators calm and cheering, lamps dark and lit, signs, flags, a crate
// whole and broken, in the stage's scene colours.
#pragma once

#include "tools/pixelart/pixelart.h"

namespace damson_data {

// The page as a picture (scene palette indices; clear where no tile is).
pixelart::Picture DecorPagePicture();

}  // namespace damson_data
