// The pictures of the endings' works that the fighters spawn, in the order
// of titles/damson/demo/ending_pictures.h, in the effects' shapes' palette
// (49), small for the page the fight uploads: the flyers hopping in (a
// colour a kind), the figure beside its owner (arms raised, then bowing),
// the descending figure with its halo and the small companion it lets drop.
#pragma once

#include <vector>

#include "tools/pixelart/pixelart.h"

namespace damson_data {

std::vector<pixelart::Picture> EndingWorkPictures();

}  // namespace damson_data
