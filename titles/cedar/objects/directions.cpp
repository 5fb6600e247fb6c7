/*
 * Turns position differences into direction codes for the current object. The player entries load
 * the player's position into d0 and d1, overwriting them, and continue in the point entries, which
 * supply the object's position as the origin.
 */
#include "titles/cedar/objects/directions.h"

#include <cstdlib>

#include "titles/cedar/data/program_tables.h"
#include "titles/cedar/machine/program_ram.h"
#include "titles/cedar/neighbours.h"
#include "titles/cedar/objects/services.h"

namespace {

void PointIsPlayer() {
  set_w(cedar_cpu.d0, rd16(cedar_wram(kWrPlayerX)));
  set_w(cedar_cpu.d1, rd16(cedar_wram(kWrPlayerY)));
}

}  // namespace

void cedar_obj_dir_to_point() {
  CedarCpuState& c = cedar_cpu;
  c.d2 = c.d3 = c.d6 = 0;
  cedar_dir_from_to(rd16(c.a1 + kObjX + 2), rd16(c.a1 + kObjY + 2), c.d0, c.d1);
}

void cedar_obj_dir_to_player() {
  PointIsPlayer();
  cedar_obj_dir_to_point();
}

void cedar_dir_horizontal() {
  CedarCpuState& c = cedar_cpu;
  const uint32_t x = rd16(c.a1 + kObjX + 2), tx = c.d0 & 0xffff;
  set_b(c.d6, tx >= x ? 64 : 192);
  set_w(c.d0, tx - x);
}

void cedar_dir32_to_point() {
  CedarCpuState& c = cedar_cpu;
  // Differences are cut to signed 16 bits, so they wrap as the positions do.
  const int32_t dx = int16_t(c.d0 - c.d4), dy = int16_t(c.d1 - c.d5);
  // The quadrant index has bit 1 for dx < 0 and bit 0 for dy < 0; where the signs differ, k counts
  // down from the base.
  const uint32_t q = 2 * uint32_t(dx < 0) + uint32_t(dy < 0);
  const bool flip = (dx < 0) != (dy < 0);
  uint32_t result;
  if (dy == 0) {
    result = dx > 0 ? 8 : dx < 0 ? 24 : 0;
  } else if (dx == 0) {
    result = dy > 0 ? 0 : 16;
  } else {
    const int32_t a = std::abs(dx), b = std::abs(dy);
    if (a == b) {
      result = kCedarDir32Diagonal[q] + 4u;
    } else {
      int32_t k;
      if (a > b) {
        // Integer halves and quarters pick the step: dx 100 with dy 60, 30 or 20 gives k 5, 6 or
        // 7.
        k = a / 4 < b ? (a / 2 < b ? 5 : 6) : 7;
      } else {
        k = b / 4 < a ? (b / 2 < a ? 3 : 2) : 1;
      }
      result = uint32_t(kCedarDir32Base[q] + (flip ? -k : k));
    }
  }
  set_w(c.d0, result);
  set_w(c.d6, result);
}

void cedar_obj_dir32_to_point() {
  CedarCpuState& c = cedar_cpu;
  set_w(c.d4, rd16(c.a1 + kObjX + 2));
  set_w(c.d5, rd16(c.a1 + kObjY + 2));
  cedar_dir32_to_point();
}

void cedar_obj_dir32_to_player() {
  PointIsPlayer();
  cedar_obj_dir32_to_point();
}
