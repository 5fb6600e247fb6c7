// PLACEHOLDER DATA of our own: the pattern lines of the ship's turret and
// its segments (patterns 0x1000-0x107f, one a pair of the 256 directions).
// Each picture carries its attachment point behind its record's header: 12
// pixels out along the direction it shows, as the player side's step tables
// measure a step (the horizontal part 9/7 of the vertical), so a segment
// sits at the end of the one before it.
#include <cmath>
#include <sstream>

#include "tools/alder_data/alder_data.h"

namespace alder_data {
namespace {

// sin of direction d of 256, in 1/65536.
int64_t Sine(int d) { return std::lround(65536.0 * std::sin((d & 255) * M_PI / 128.0)); }

}  // namespace

std::string TurretPatternsText() {
  std::ostringstream out;
  out << "# The ship's turret and its segments: the point 12 pixels out.\n";
  constexpr int64_t kReach = 12 * 256;
  for (int n = 0; n < 128; ++n) {
    const int d = (2 * n) & 255;
    const int64_t dx = kReach * 9 * Sine(d) / (7 * 65536), dy = kReach * Sine(d + 64) / 65536;
    out << "0x" << std::hex << (0x1000 + n) << std::dec << " 0x0005 0 0 0 0 @" << (dx >> 8) << ',' << (dy >> 8)
        << " 0x0112 -8 -8\n";
  }
  return out.str();
}

}  // namespace alder_data
