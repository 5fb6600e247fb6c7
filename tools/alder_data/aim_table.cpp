// The aim table of the program image: for each (dx, dy) of the first
// quadrant (0-127 each) the direction count of the vector in 1/32 turns,
// 0 straight down, 8 straight right, rounded to the nearest count.
#include <cmath>

#include "titles/alder/board/image_layout.h"
#include "tools/alder_data/alder_data.h"

namespace alder_data {

std::vector<uint8_t> AimTable() {
  std::vector<uint8_t> t(alder::kAimTableBytes);
  for (int dy = 0; dy < 128; ++dy)
    for (int dx = 0; dx < 128; ++dx) {
      const double turns = std::atan2(double(dx), double(dy)) * 16.0 / M_PI;
      t[size_t(dy) * 128 + size_t(dx)] = uint8_t(std::lround(turns));
    }
  return t;
}

}  // namespace alder_data
