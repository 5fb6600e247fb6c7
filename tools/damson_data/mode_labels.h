// The version selection's label letters, ours: on font page 29 (video memory
// 832, 256), the character byte c at code c + 64 like the text page, but
// small (5 x 7 at their own size, outlined) so that they stand 8 pixels apart.
#pragma once

#include "tools/pixelart/pixelart.h"

namespace damson_data {

void ModeLabelLetters(pixelart::Picture& page);

}  // namespace damson_data
