// Motion, direction and angle helpers: steps through a type's step table,
// the flight with gravity and landing, the clamp to the locked screen, the
// angle to a point (linear within its octant, as the game has it), turning
// and facing, the stepping counter and two distance measures.
#include "titles/birch/objects/object_library.h"

namespace {

using namespace birch;
using namespace birch::obj;

// Mirrors one quarter circle of nine points into 32 directions: 0 is +Z, 8 is +X, 16 is -Z and 24
// is -X. Values are 8.8, so 512 is 2.0 pixels; Z has half the reach of X.
constexpr std::array<StepEntry, 32> MakeWalkSteps() {
  constexpr int16_t kX[9] = {0, 99, 195, 284, 361, 425, 472, 501, 512};
  constexpr int16_t kZ[9] = {256, 250, 236, 212, 180, 142, 97, 49, 0};
  std::array<StepEntry, 32> t{};
  for (uint32_t k = 0; k <= 8; ++k) {
    t[k] = {kX[k], kZ[k]};
    t[16 - k] = {kX[k], int16_t(-kZ[k])};
    t[16 + k] = {int16_t(-kX[k]), int16_t(-kZ[k])};
    // With k = 0 this would write t[32], past the end; direction 0 is already set by the first
    // line.
    if (k > 0) t[32 - k] = {int16_t(-kX[k]), kZ[k]};
  }
  return t;
}

// The even part is the octant's base angle, and a set bit 0 means the ratio is subtracted from it.
// The index is z_neg + 2 x x_neg, plus 4 where X outweighs the doubled Z.
constexpr uint8_t kOctants[8] = {0, 129, 1, 128, 65, 64, 192, 193};
constexpr uint8_t kDiagonals[4] = {32, 96, 224, 160};

uint32_t A5() { return BirchA5(); }

// The step of a direction in the object's table; none without a table.
bool Step(uint32_t o, uint32_t direction, int32_t& x, int32_t& z) {
  const uint32_t table = rd32(o + kStepTable);
  if (table == 0) return false;
  // The mask wraps the direction, so 32 reads as 0 and no value leaves the table.
  const uint32_t at = table + 4 * (direction & 31);
  // From 8.8 to 16.16: 512 x 256 = 131072, which is 2.0.
  x = sx16(rd16(at)) * 256;
  z = sx16(rd16(at + 2)) * 256;
  return true;
}

void MoveBy(uint32_t o, uint32_t direction) {
  int32_t x, z;
  if (!Step(o, direction, x, z)) return;
  wr32(o + kX, rd32(o + kX) + uint32_t(x));
  wr32(o + kZ, rd32(o + kZ) + uint32_t(z));
}

// Replaces the X and Z speeds and leaves the height speed alone; without a table the old speeds
// stay.
void SpeedFor(uint32_t o, uint32_t direction) {
  int32_t x, z;
  if (!Step(o, direction, x, z)) return;
  wr32(o + kVx, uint32_t(x));
  wr32(o + kVz, uint32_t(z));
}

uint32_t Abs16(uint32_t v) {
  const int32_t s = sx16(v & 0xFFFF);
  return uint32_t(s < 0 ? -s : s) & 0xFFFF;
}

// The direction nearest an angle.
uint32_t DirectionOf(uint32_t angle) { return ((angle + 4) & 0xFF) / 8; }

// Works through the registers, so a0, d0, d1 and d6 are overwritten for the caller.
uint32_t AngleTo(uint32_t o, uint32_t x, uint32_t z) {
  cpu.a0 = o;
  cpu.d0 = x;
  cpu.d1 = z;
  birch_angle_to_point();
  return cpu.d6 & 0xFF;
}

}  // namespace

const std::array<StepEntry, 32> BirchWalkStepTable = MakeWalkSteps();

void birch_obj_step_dir() { MoveBy(cpu.a0, rd8(cpu.a0 + kDirection)); }
void birch_obj_step_d0() { MoveBy(cpu.a0, cpu.d0); }
void birch_obj_speed_dir() { SpeedFor(cpu.a0, rd8(cpu.a0 + kDirection)); }
void birch_obj_speed_d0() { SpeedFor(cpu.a0, cpu.d0); }

// Moves by the old speed first and adds gravity afterwards. Z is not moved here.
void birch_obj_move_fall() {
  const uint32_t o = cpu.a0;
  wr32(o + kX, rd32(o + kX) + rd32(o + kVx));
  const uint32_t vy = rd32(o + kVy);
  wr32(o + kY, rd32(o + kY) + vy);
  // Only the integer part counts: a faller at 0.5 has landed.
  if (int32_t(vy) < 0 && sx16(rd16(o + kYi)) <= 0) {
    // Landing clears the height but not the height speed.
    wr32(o + kY, 0);
    cpu.d0 = 0;
    cpu.result = 0;
    return;
  }
  uint32_t v = vy + rd32(o + kGravity);
  // The integer word rounds down, so -8.5 has -9 there and is held at -8.0, the fastest fall.
  if (sx16(v >> 16) <= -9) v = 0xFFF80000u;
  wr32(o + kVy, v);
  cpu.d0 = 1;
  cpu.result = 1;
}

void birch_obj_keep_on_screen() {
  const uint32_t o = cpu.a0, a5 = A5();
  if (rd8(a5 + kScreenLock) == 0) return;
  const int32_t x = sx16(rd16(o + kXi)), scroll = sx16(rd16(a5 + kCameraX));
  // Only the side the object is heading for is clamped. With the scroll at 100 the limits are 500
  // on the right and 84 on the left; the fraction of X is kept.
  if (sx16(rd16(o + kVx + 2)) >= 0) {
    if (x > scroll + 400) wr16(o + kXi, uint32_t(scroll + 400));
  } else if (x <= scroll - 16) {
    wr16(o + kXi, uint32_t(scroll - 16));
  }
}

// Shift-and-subtract division, one quotient bit a pass: 7 / 2 leaves 3 in d3 and 1 in d0. A zero
// divisor does not trap but gives a quotient of all ones.
void birch_udiv_frac() {
  uint32_t remainder = 0, quotient = cpu.d3;
  for (int i = 0; i < 32; ++i) {
    remainder = (remainder << 1) | (quotient >> 31);
    quotient <<= 1;
    if (remainder >= cpu.d2) {
      remainder -= cpu.d2;
      quotient |= 1;
    }
  }
  cpu.d3 = quotient;
  cpu.d0 = remainder;
}

// Angles run 256 to the circle: 0 is +Z, 64 +X, 128 -Z and 192 -X. A point on the object itself
// gives 64.
void birch_angle_to_point() {
  const uint32_t o = cpu.a0;
  const uint32_t ox = rd16(o + kXi), oz = rd16(o + kZi);
  const uint32_t px = cpu.d0 & 0xFFFF, pz = cpu.d1 & 0xFFFF;
  const uint32_t dz = (pz - oz) & 0xFFFF, dx = (px - ox) & 0xFFFF;
  const uint32_t z_neg = (dz >> 15) & 1, x_neg = px < ox ? 1 : 0;
  uint32_t angle;
  if (dz == 0) {
    angle = x_neg ? 192 : 64;
  } else if (dx == 0) {
    angle = z_neg ? 128 : 0;
  } else {
    // Z is doubled to match the step tables, where it moves at half the X speed.
    const uint32_t a = Abs16(2 * dz), b = x_neg ? (ox - px) & 0xFFFF : dx;
    if (a == b) {
      angle = kDiagonals[z_neg + 2 * x_neg];
    } else {
      const uint32_t lo = a < b ? a : b, hi = a < b ? b : a;
      // The division overwrites d0, d2 and d3; they are put back so that only d6 changes for the
      // caller.
      const uint32_t d2 = cpu.d2, d3 = cpu.d3, d0 = cpu.d0;
      cpu.d3 = lo << 16;
      cpu.d2 = hi;
      birch_udiv_frac();
      // lo is below hi, so the quotient fits 16 bits and r is 0 to 31. For dx = 100 and dz = 25,
      // 50 / 100 gives r = 16, the octant entry is 65, and the angle is 64 - 16 = 48.
      const uint32_t r = (cpu.d3 & 0xFFFF) >> 11;
      cpu.d2 = d2;
      cpu.d3 = d3;
      cpu.d0 = d0;
      const uint32_t ob = kOctants[z_neg + 2 * x_neg + 4 * (a < b ? 1 : 0)];
      angle = ((ob & 1) ? (ob & 0xFE) - r : (ob & 0xFE) + r) & 0xFF;
    }
  }
  cpu.d6 = angle;
}

void birch_obj_aim_target() {
  const uint32_t o = cpu.a0, t = cpu.a6;
  wr8(o + kDirection, DirectionOf(AngleTo(o, rd16(t + kXi) + cpu.d2, rd16(t + kZi))));
}

// Turns one step a call, the shorter way round, where birch_obj_aim_target turns at once.
void birch_obj_turn_to_target() {
  const uint32_t o = cpu.a0, t = cpu.a6;
  const uint32_t target = DirectionOf(AngleTo(o, rd16(t + kXi) + cpu.d2, rd16(t + kZi)));
  const uint32_t cur = rd8(o + kDirection);
  if (target == cur) return;
  // From 30 to 2, k is 28 and the turn goes up through 31 and 0. A half turn goes down from 20 to
  // 4 but up from 4 to 20.
  const int32_t k = int8_t(uint8_t(cur - target));
  bool down;
  if (k > 0) down = k <= 16;
  else down = (uint32_t(k) & 31) < 16;
  wr8(o + kDirection, (down ? cur - 1 : cur + 1) & 31);
}

void birch_obj_face_target() {
  const uint32_t o = cpu.a0;
  wr8(o + kFacing, sx16(rd16(cpu.a6 + kXi)) < sx16(rd16(o + kXi)) ? 0x20 : 0);
}

// Counts one up each time the timer runs out and holds at the limit, while the timer goes on
// reloading. A timer of 0 wraps to 0xFFFF before it is tested.
void birch_obj_counter_step() {
  const uint32_t o = cpu.a0;
  const uint32_t time = (rd16(o + kCounterTime) - 1) & 0xFFFF;
  wr16(o + kCounterTime, time);
  if (time != 0) return;
  wr16(o + kCounterTime, rd16(o + kCounterReload));
  if (rd8(o + kCounter) != rd8(o + kCounterLimit)) wr8(o + kCounter, rd8(o + kCounter) + 1);
}

void birch_manhattan_dist() {
  const uint32_t o = cpu.a0;
  const uint32_t dz = Abs16(cpu.d1 - rd16(o + kZi));
  cpu.d0 = (Abs16(cpu.d0 - rd16(o + kXi)) + dz) & 0xFFFF;
  cpu.d1 = dz;
}

// One unsigned compare covers both sides: 0 to 383 is on screen, and a pixel left of the scroll
// wraps to 0xFFFF and counts as off.
void birch_obj_offscreen_x() {
  const uint32_t o = cpu.a0;
  cpu.d0 = ((rd16(o + kXi) - rd16(A5() + kCameraX)) & 0xFFFF) < 384 ? 0 : 1;
  cpu.result = int32_t(cpu.d0);
}

namespace {

constexpr uint8_t kStepSpeeds[35] = {1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 14, 16, 18, 20, 22, 24,
                                     26, 28, 30, 32, 36, 40, 42, 44, 48, 52, 56, 60, 64, 96, 128, 160, 192};

// Each table the walk table (2.0) scaled to its speed, the fraction dropped.
struct StepFamily {
  std::array<std::array<StepEntry, 32>, 35> tables{};
  constexpr StepFamily() {
    const auto walk = MakeWalkSteps();
    for (uint32_t s = 0; s < 35; ++s)
      for (uint32_t d = 0; d < 32; ++d) {
        // The walk table's 2.0 is 8 quarters, hence the division by 8: speed 12 gives 512 x 12 / 8
        // = 768, or 3.0. Dropping the fraction toward zero keeps opposite directions equal in
        // size.
        const int32_t q = kStepSpeeds[s];
        tables[s][d] = {int16_t(walk[d].x * q / 8), int16_t(walk[d].z * q / 8)};
      }
  }
};
constexpr StepFamily kStepFamily{};

}  // namespace

// The speed must match an entry exactly. Step takes the 0 of a failed search as no table, so such
// an object stays where it is.
uint32_t BirchStepTable(uint32_t quarters) {
  for (uint32_t s = 0; s < 35; ++s)
    if (kStepSpeeds[s] == quarters) return Addr(kStepFamily.tables[s].data());
  return 0;
}
