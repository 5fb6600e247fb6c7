// ALDER's motion data: the velocity table and the stored paths of lists F
// and C (native data of the program; the paths are placeholders of our own).
#include "titles/alder/object_library.h"

namespace {

// sin(i x 90 / 16 degrees) in 1/65536, i = 0 to 16.
constexpr int32_t kQuarterSine[17] = {0,     6424,  12785, 19024, 25080, 30893, 36410, 41576, 46341,
                                      50660, 54491, 57798, 60547, 62714, 64277, 65220, 65536};

constexpr int32_t Sine(int32_t d) {
  d &= 63;
  if (d <= 16) return kQuarterSine[d];
  if (d <= 32) return kQuarterSine[32 - d];
  if (d <= 48) return -kQuarterSine[d - 32];
  return -kQuarterSine[64 - d];
}

// A rounded product, symmetric about 0.
constexpr int32_t Scale(int32_t magnitude, int32_t sine) {
  const int32_t v = (magnitude * (sine < 0 ? -sine : sine) + 32768) >> 16;
  return sine < 0 ? -v : v;
}

// Direction 0 is down the screen (+y), 16 is +x; the y step of speed k is
// 16 (k + 1), the x step 8/7 of it.
constexpr VelocityTable MakeVelocities() {
  VelocityTable t{};
  for (int32_t k = 0; k < 128; ++k) {
    const int32_t y = 16 * (k + 1), x = y * 8 / 7;
    for (int32_t d = 0; d < 64; ++d) {
      t.step[k][d][0] = int16_t(Scale(x, Sine(d)));
      t.step[k][d][1] = int16_t(Scale(y, Sine(d + 16)));
    }
  }
  return t;
}
constexpr VelocityTable kVelocities = MakeVelocities();
static_assert(kVelocities.step[0][8][0] == 13 && kVelocities.step[0][8][1] == 11);
static_assert(kVelocities.step[0][16][0] == 18 && kVelocities.step[1][16][0] == 36);
static_assert(kVelocities.step[31][16][0] == 585 && kVelocities.step[31][32][1] == -512);

// Segment paths (list F): {dx, dy, frames} in 1/256 pixel a frame.
constexpr SegmentStep kDrift[] = {{-128, 0, 60, 0}, {-128, 64, 30, 0}, {-128, -64, 30, 0}, {-1, 0, 0, 0}};
constexpr SegmentStep kRise[] = {{0, -192, 40, 0}, {-96, -96, 40, 0}, {-192, 0, 120, 0}, {-1, 0, 0, 0}};
constexpr const SegmentStep* kItemPaths[] = {kDrift, kRise};

// Direction paths (list C): {speed, direction, frames}.
constexpr DirectionStep kSwoop[] = {{2, 48, 60, 0}, {2, 56, 20, 0}, {0, 0, 15, 0}, {3, 16, 90, 0}, {0x80, 0, 0, 0}};
constexpr DirectionStep kWeave[] = {{1, 44, 30, 0}, {1, 52, 30, 0}, {1, 44, 30, 0}, {1, 52, 30, 0}, {0x80, 0, 0, 0}};
constexpr const DirectionStep* kEnemyPaths[] = {kSwoop, kWeave};

}  // namespace

const VelocityTable alder_velocity_table = kVelocities;

const SegmentPathKind alder_segment_paths[] = {{kItemPaths, 2}};
const uint32_t alder_segment_path_kinds = sizeof alder_segment_paths / sizeof alder_segment_paths[0];
const DirectionPathKind alder_direction_paths[] = {{kEnemyPaths, 2}};
const uint32_t alder_direction_path_kinds = sizeof alder_direction_paths / sizeof alder_direction_paths[0];
