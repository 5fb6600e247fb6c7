// The type-94 grabber's numbers (grabber94_data.h).
#include "titles/cedar/data/grabber94_data.h"

namespace cedar_grabber94 {

const uint8_t cedar_t94_wait[2][16] = {{60, 120, 60, 120, 60, 120, 60, 60, 60, 60, 120, 60, 120, 60, 120, 60},
                                       {1, 60, 1, 60, 1, 60, 1, 120, 60, 1, 60, 1, 60, 1, 60, 120}};
const uint8_t cedar_t94_pattern_pick[2][16] = {{2, 4, 2, 4, 2, 4, 2, 2, 2, 2, 4, 2, 4, 2, 4, 2},
                                               {0, 2, 0, 2, 0, 2, 0, 4, 2, 0, 2, 0, 2, 0, 2, 4}};
const int8_t cedar_t94_wait_rank[16] = {60, 60, 60, 30, 30, 30, 0, 0, 0, 0, 0, -30, -30, -30, -30, -30};

namespace {

using Circle = std::array<CedarDirVector, 16>;
// A circle by its quarter's values (0, a, b, c, r).
constexpr Circle ByQuarter(int16_t a, int16_t b, int16_t c, int16_t r) {
  return cedar_dir_table_by_quarters<16>({{{0, r}, {a, c}, {b, b}, {c, a}}});
}
constexpr Circle kR384 = ByQuarter(146, 271, 354, 384), kR435 = ByQuarter(166, 307, 401, 435),
                 kR486 = ByQuarter(185, 343, 448, 486), kR537 = ByQuarter(205, 379, 495, 537),
                 kR588 = ByQuarter(224, 415, 542, 588), kR662 = ByQuarter(252, 467, 610, 662);

}  // namespace

const std::array<Circle, 16> cedar_t95_speeds = {kR384, kR384, kR435, kR435, kR435, kR486, kR486, kR486,
                                                 kR486, kR537, kR537, kR537, kR537, kR588, kR588, kR662};
const int16_t cedar_t95_offset[17] = {-6, 22, -6, 22, -7, 18, -7, 13, -7, 13, -7, 13, 14, 23, 9, 19, 9};

}  // namespace cedar_grabber94
