// Tables of the effect blocks' scene types, the game's numbers: the path
// trio's eight directions (type 11, 2048 = 8 pixels a frame; given whole)
// and the script walker's 32 directions at 512 and 768 (type 20; the first
// eight entries given, each further one a quarter turn of the entry eight
// before it). Directions count from up through right. Then the story's
// types' numbers (13-20): pair tables, the sway, type 16's rows and
// ellipses, the walker's scripts; the marker's points, the countdown's
// poses and the path trio's lists.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "titles/cedar/objects/frame_lists.h"

inline constexpr std::array<CedarDirVector, 8> cedar_fx11_directions = {{
    {0, 2048}, {1447, 1447}, {2048, 0}, {1447, -1447}, {0, -2048}, {-1447, -1447}, {-2048, 0}, {-1447, 1447},
}};
inline constexpr auto cedar_fx20_directions_512 = cedar_dir_table_by_quarters<32>(
    {{{0, 512}, {99, 501}, {195, 472}, {284, 425}, {361, 361}, {425, 284}, {472, 195}, {501, 99}}});
inline constexpr auto cedar_fx20_directions_768 = cedar_dir_table_by_quarters<32>(
    {{{0, 768}, {149, 752}, {293, 708}, {426, 638}, {542, 542}, {638, 426}, {708, 293}, {752, 149}}});

// The pre-stage screen's blocks (types 0-4): pair tables of (dx, dy)
// words, each x 256 into the 16.16 position; type 2's bob list (signed
// bytes, 0x80 the end) and type 3's animation list (a byte with bit 7 the
// end); type 4's timers and steps by number (0, the others).
inline constexpr int16_t cedar_fx0_pairs[] = {512, 0, -512, 0};
inline constexpr int16_t cedar_fx1_walk_pairs[] = {256, 0, -256, 0};
inline constexpr int16_t cedar_fx1_hop_pairs[] = {128, 0, -128, 0};
inline constexpr int16_t cedar_fx2_pairs[] = {512, 0, -512, 0, 384, 0, -384, 0};
inline constexpr int16_t cedar_fx3_pairs[] = {512, 0, -512, 0};
inline constexpr uint8_t cedar_fx2_bobs[] = {1, 1, 0xfe, 0xff, 0xff, 2, 0x80};
inline constexpr uint8_t cedar_fx3_anims[] = {0, 0, 1, 1, 1, 1, 0x80};
struct CedarFx4Steps {
  uint8_t timer, steps;
  int16_t dx, dy;
};
inline constexpr CedarFx4Steps cedar_fx4_steps[2] = {{196, 4, -128, -64}, {136, 2, -96, -48}};
// The leader's and the followers' jumps (speeds in 1/256 pixel a frame),
// type 2's clamp, the cart's hop.
inline constexpr int16_t kFx0JumpSpeed = 1024, kFx2JumpSpeed = 768, kFxJumpAccel = 48, kFx2Clamp = 576;
inline constexpr int16_t kFx1HopSpeed = 128, kFx1HopAccel = 3;

// The story's blocks (types 13-20): their pair tables of (dx, dy) words,
// each x 256 into the 16.16 position.
inline constexpr int16_t cedar_fx13_pairs[] = {435, 0, -435, 0, 0, 0};
inline constexpr int16_t cedar_fx14_pairs[] = {0, 460};
inline constexpr int16_t cedar_fx15_pairs[] = {1024, 0, -768, 0};
inline constexpr int16_t cedar_fx17_pairs[] = {-720, 0, -480, 0, -512, 0, -720, 0, -576, 0, -391, 0, -320, 0, -512, 0};
inline constexpr int16_t cedar_fx18_pairs[] = {512, 0, -512, 0};  // also type 19's
// Type 14's sway by position / 2 and its start position by variant 0-3.
inline constexpr int16_t cedar_fx14_sway[32] = {1, 2,  3,  4,  5,  6,  7,  8,  8,  7,  6,  5,  4,  3,  2,  1,
                                                0, -1, -2, -3, -4, -5, -6, -7, -8, -7, -6, -5, -4, -3, -2, -1};
inline constexpr uint8_t cedar_fx14_start[4] = {0, 16, 32, 16};
// Type 15's start delay in frames by variant 0, 1.
inline constexpr uint8_t cedar_fx15_delay[2] = {1, 3};

// Type 16 by variant: speeds in whole pixels a frame, accelerations in
// 1/65536 pixel a frame a frame, the orbit's centre, ellipse (0 A, 1 B),
// angle step and animation (0-2).
struct CedarFx16Row {
  int16_t spawn_x, speed_x, speed_y;
  int32_t accel_x, accel_y;
  int16_t centre_x, centre_y;
  uint8_t ellipse;
  int16_t step;
  uint8_t anim;
};
inline constexpr CedarFx16Row cedar_fx16_rows[6] = {
    {480, 5, 5, -3350, -3350, 672, 192, 0, 256, 0}, {608, 5, 5, -7427, -3350, 712, 208, 0, 256, 1},
    {720, 0, 5, 0, -3350, 744, 192, 1, -256, 2},    {608, 5, 5, -7427, -3350, 672, 192, 0, 256, 1},
    {480, 5, 5, -3350, -3350, 712, 208, 0, 256, 0}, {720, 0, 5, 0, -3350, 744, 192, 1, -256, 2},
};
// Ellipse A: 64 pairs of signed bytes (dx, dy), a closed loop of
// half-widths 15 and 8; B is A begun at its 33rd pair.
inline constexpr std::array<int8_t, 128> cedar_fx16_ellipse_a = {
    15,  0,  14,  -1, 13,  -2, 12,  -3, 11,  -4, 10,  -5, 9,   -5, 7,   -6, 7,   -6, 6,   -7, 5,   -7,
    4,   -7, 3,   -7, 2,   -8, 1,   -8, 0,   -8, 0,   -8, -1,  -8, -2,  -8, -3,  -7, -4,  -7, -5,  -7,
    -6,  -7, -7,  -6, -8,  -6, -9,  -5, -10, -5, -11, -4, -12, -3, -13, -2, -14, -1, -15, 0,  -15, 0,
    -14, 1,  -13, 2,  -12, 3,  -11, 4,  -10, 5,  -9,  5,  -8,  6,  -7,  6,  -6,  7,  -5,  7,  -4,  7,
    -3,  7,  -2,  8,  -1,  8,  0,   8,  0,   8,  1,   8,  2,   8,  3,   7,  4,   7,  5,   7,  6,   7,
    7,   6,  8,   6,  9,   5,  10,  5,  11,  4,  12,  3,  13,  2,  14,  1,  15,  0,
};
constexpr std::array<int8_t, 128> CedarEllipseFrom(const std::array<int8_t, 128>& a, int pair) {
  std::array<int8_t, 128> b{};
  for (int i = 0; i < 128; ++i) b[std::size_t(i)] = a[std::size_t((i + 2 * pair) % 128)];
  return b;
}
inline constexpr auto cedar_fx16_ellipse_b = CedarEllipseFrom(cedar_fx16_ellipse_a, 32);

// Type 20's scripts of (count, direction) bytes; a direction with bit 7
// ends a leg. Script 1 walks legs 1 and 2, script 2 leg 3.
inline constexpr uint8_t kFxLegEnd = 128;
inline constexpr uint8_t cedar_fx20_script1[] = {66, 7,  64, 8,  18, 10, 13, 12, 11, 14, 16, 16,
                                                 9,  18, 13, 20, 18, 22 + kFxLegEnd, 16, 24, 18, 26, 13, 28,
                                                 9,  30, 32, 0,  17, 1,  17, 2 + kFxLegEnd};
inline constexpr uint8_t cedar_fx20_script2[] = {40, 12, 11, 14, 11, 16, 11, 18, 6, 20, 100, 20};

// The stage marker's points (type 5) by stage 0-9 and stage variant 0-1;
// the stages without a place of their own stand at (0, 0).
struct CedarFxPoint {
  int16_t x, y;
};
inline constexpr int kFxMarkerStages = 10;
inline constexpr CedarFxPoint cedar_fx5_points[kFxMarkerStages][2] = {
    {{32, 80}, {92, 80}},   {{168, 88}, {224, 88}}, {{0, 0}, {0, 0}},       {{312, 88}, {348, 120}},
    {{0, 0}, {0, 0}},       {{432, 136}, {496, 128}}, {{0, 0}, {0, 0}},     {{544, 64}, {592, 120}},
    {{0, 0}, {0, 0}},       {{632, 144}, {0, 0}},
};

// The countdown figure's x by pose 0-3 (type 8).
inline constexpr int16_t cedar_fx8_pose_x[4] = {208, 192, 176, 192};
// The path trio's followers' path lists (type 11, variant 2 list A,
// variant 4 list B): words of frames (low byte) and direction (high).
constexpr uint16_t CedarFxStep(uint8_t frames, uint8_t direction) { return uint16_t(direction << 8 | frames); }
inline constexpr uint16_t cedar_fx11_path_a[8] = {CedarFxStep(3, 2), CedarFxStep(2, 2), CedarFxStep(9, 2),
                                                  CedarFxStep(2, 2), CedarFxStep(2, 1), CedarFxStep(8, 2),
                                                  CedarFxStep(2, 2), CedarFxStep(5, 4)};
inline constexpr uint16_t cedar_fx11_path_b[8] = {CedarFxStep(3, 2), CedarFxStep(2, 2), CedarFxStep(9, 2),
                                                  CedarFxStep(2, 2), CedarFxStep(2, 1), CedarFxStep(8, 2),
                                                  CedarFxStep(2, 2), CedarFxStep(5, 0)};
