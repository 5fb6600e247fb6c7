// Frame lists and direction vectors of the current object (a1).
//
// A frame list is a run of 2-byte entries {duration, pattern} (duration
// below 128; 0 lasts 256 frames) with 6-byte jumps {a byte with bit 7 set,
// an unread byte, a signed 32-bit offset from the jump}; +120 holds the
// current entry and +119 its frames left. A direction-vector table (+124)
// holds {x, y} words by direction index (+69, 0-15): speeds in 1/256 pixel
// a frame, or steps added x 256 to the position.
#pragma once

#include <array>
#include <cstdint>

inline constexpr uint32_t kObjFramesLeft = 119, kObjFrameEntry = 120, kObjDirVectors = 124;

// The facing by direction index: 160 (bits 5 and 7) for 0-7, 96 (bits 5
// and 6) for 8-15.
extern const uint8_t cedar_facing_by_dir[16];

// a0 = a frame entry: +119 := its duration, +14 := its pattern, +120 := a0.
void cedar_obj_frame_set();
// +119 - 1; at 0 the next entry (one jump followed) is set; a0 = it.
void cedar_obj_frame_tick();
// cedar_obj_frame_set, then cedar_obj_face_dir.
void cedar_obj_frame_set_face();
// +9 := (+9 AND 0x0f) OR the facing of +69; d1's low byte = it.
void cedar_obj_face_dir();
// +9 := 0x6f when the player's x is left of the object's, else 0xaf; d4.w
// = the player's x.
void cedar_obj_face_player_side();
// The speeds +20, +22 := the vector of +69 (or d0's low byte), then the
// accelerated move.
void cedar_obj_speed_by_dir();
void cedar_obj_speed_by_index();
// The position moved by the vector of +69 (or d0's low byte) x 256.
void cedar_obj_step_by_dir();
void cedar_obj_step_by_index();

// A table of n (16 or 32) direction vectors {x, y} of radius r, each
// entry d (r sin(2 pi d / n), r cos(2 pi d / n)) truncated toward zero, or,
// from the entries of the first quarter, each quarter turn (dy, -dx) of
// the one before. The families' tables are built by it from the entries
// their data gives.
using CedarDirVector = std::array<int16_t, 2>;
template <int N>
constexpr std::array<CedarDirVector, N> cedar_dir_table_by_quarters(const std::array<CedarDirVector, N / 4>& first) {
  std::array<CedarDirVector, N> t{};
  for (int i = 0; i < N; ++i) {
    if (i < N / 4) {
      t[i] = first[i];
    } else {
      t[i] = {t[i - N / 4][1], int16_t(-t[i - N / 4][0])};
    }
  }
  return t;
}
namespace cedar_dir_detail {
// sin and cos by their series, exact enough for 16-bit entries.
constexpr double Sin(double x) {
  double term = x, sum = x;
  for (int k = 1; k < 20; ++k) {
    term *= -x * x / ((2 * k) * (2 * k + 1));
    sum += term;
  }
  return sum;
}
constexpr double kPi = 3.14159265358979323846;
}  // namespace cedar_dir_detail
template <int N>
constexpr std::array<CedarDirVector, N> cedar_dir_table_by_circle(int radius) {
  std::array<CedarDirVector, N> t{};
  for (int d = 0; d < N; ++d) {
    const double a = 2 * cedar_dir_detail::kPi * d / N;
    double s = cedar_dir_detail::Sin(a), c = cedar_dir_detail::Sin(a + cedar_dir_detail::kPi / 2);
    // Snap the values the series leaves a hair off 0 or 1.
    if (s < 1e-12 && s > -1e-12) s = 0;
    if (c < 1e-12 && c > -1e-12) c = 0;
    t[d] = {int16_t(radius * s + (s > 0 ? 1e-9 : -1e-9)), int16_t(radius * c + (c > 0 ? 1e-9 : -1e-9))};
  }
  return t;
}
