// The opening demonstration's five files, ours, in the layout of
// titles/damson/system/demo_layout.h: the works' quads, pictures and the
// opening's 320 colours (openobj.rom), the scroll works' pictures
// (opscr1.dat), the stage screen of the two scrolling layers (openscr.psc)
// and the three stills with their colours (op00.psr the first two,
// op03.psr the third).
#pragma once

#include <cstdint>
#include <vector>

#include "tools/pixelart/pixelart.h"

namespace damson_data {

// A 4-bit page (or part of one) of video memory being drawn.
struct DemoPage {
  int16_t x, y;  // video memory (16-bit words)
  pixelart::Picture canvas{256, 256};
};
// A file in the demonstrations' layout with pictures and colours only.
std::vector<uint8_t> DemoPicturesFile(const std::vector<DemoPage>& pages, const std::vector<uint16_t>& colours);

std::vector<uint8_t> OpeningObjectFile();
std::vector<uint8_t> OpeningScrollFile();
// The stills first to first + count - 1, each two pictures and 16 colours.
std::vector<uint8_t> OpeningStillsFile(int first, int count);
// openscr.psc: a stage screen (its 2048 colours, then its stage data block
// with layers 0 and 2).
std::vector<uint8_t> OpeningScreenFile();

}  // namespace damson_data
