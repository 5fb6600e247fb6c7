// The two box tables, ours: {y offset, x offset, half extent along y, half
// extent along x} by kind. Kind 0 is a point; a probe box's y offset is
// its half height, so that its lower edge lies at the object's feet
// (kinds 1-31 boxes of 8 by 16, 32-255 of 16 by 32, the catcher's 11
// among them; the soldiers' 63 and the chain head's 117 and 118 their
// own); the second boxes centre on the object.
#include "titles/cedar/objects/boxes.h"

namespace {

constexpr CedarBoxTable Build(bool probe) {
  CedarBoxTable t{};
  for (int k = 1; k < kCedarBoxKinds; ++k) {
    const int8_t half_y = k < 32 ? 8 : 16, half_x = k < 32 ? 4 : 8;
    t[k] = {probe ? half_y : int8_t(0), 0, half_y, half_x};
  }
  // The soldiers' probe box (63) is a line at their feet, 16 wide: upright
  // or turned over by +9 bit 5, they stand where their y is.
  if (probe) t[63] = {0, 0, 0, 8};
  // So are the chain head's (117 moving right, 118 left): its looks facing
  // down turn it over, and a box offset from its y would lift it 32 off
  // the ground the moment it lands from a turn (a jump of more than 4
  // ends the chain).
  if (probe) t[117] = t[118] = {0, 0, 0, 8};
  return t;
}

}  // namespace

const CedarBoxTable cedar_probe_boxes = Build(true);
const CedarBoxTable cedar_second_boxes = Build(false);
