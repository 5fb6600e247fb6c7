// The opening demonstration's five files, ours, in the layout of
// titles/damson/system/demo_layout.h: the works' quads, pictures and the
// opening's 320 colours (openobj.rom), the scroll works' pictures
// (opscr1.dat) and the three stills with their colours (openscr.psc,
// op00.psr, op03.psr).
#pragma once

#include <cstdint>
#include <vector>

namespace damson_data {

std::vector<uint8_t> OpeningObjectFile();
std::vector<uint8_t> OpeningScrollFile();
std::vector<uint8_t> OpeningStillFile(int still);

}  // namespace damson_data
