// ALDER's motion data: the velocity table and the stored paths of list F
// (native data of the program; the paths are placeholders of our own). The
// paths of list C lie with the small enemies.
#include "titles/alder/objects/object_library.h"
#include "titles/alder/tables/sine_table.h"

namespace {

// Direction 0 is down the screen (+y), 16 is +x; the y step of speed k is
// 16 (k + 1), the x step 8/7 of it.
constexpr VelocityTable MakeVelocities() {
  VelocityTable t{};
  for (int32_t k = 0; k < 128; ++k) {
    const int32_t y = 16 * (k + 1), x = y * 8 / 7;
    for (int32_t d = 0; d < 64; ++d) {
      t.step[k][d][0] = int16_t(alder::ScaleBySine(x, alder::Sine64(d)));
      t.step[k][d][1] = int16_t(alder::ScaleBySine(y, alder::Sine64(d + 16)));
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

}  // namespace

const VelocityTable alder_velocity_table = kVelocities;

const SegmentPathKind alder_segment_paths[] = {{kItemPaths, 2}};
const uint32_t alder_segment_path_kinds = sizeof alder_segment_paths / sizeof alder_segment_paths[0];
