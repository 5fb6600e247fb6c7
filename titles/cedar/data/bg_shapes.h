// The background probes' 63 cell shapes of ours, as the walk's table and
// the stages' step files both carry them (data/program_tables.h,
// tools/cedar_data).
#pragma once

#include <array>
#include <cstdint>

inline constexpr int kCedarBgShapeCount = 63;

// The 63 cell shapes, ours: each strip of 4 pixels solid from its surface
// row t (0-15, 16 none) to the cell's bottom, bytes 0-3 rows 0-7 of the
// four strips, 4-7 rows 8-15, bit r row r of the half. 1 full; 2, 3 slopes
// rising to the right and to the left; 4-7 their gentle halves; 8 the
// lower half; 9, 10 steps up to the right and to the left; 11, 12 walls of
// half a cell; 13 the upper half alone (a ledge over a gap); 14-28 flat at
// rows 1-15; 29-63 steps and slopes of other heights.
constexpr std::array<uint8_t, kCedarBgShapeCount * 8> cedar_bg_shapes() {
  constexpr uint8_t kTop[kCedarBgShapeCount][4] = {
      {0, 0, 0, 0},     {12, 8, 4, 0},    {0, 4, 8, 12},    {14, 12, 10, 8},  {6, 4, 2, 0},    {0, 2, 4, 6},
      {8, 10, 12, 14},  {8, 8, 8, 8},     {8, 8, 0, 0},     {0, 0, 8, 8},     {0, 0, 16, 16},  {16, 16, 0, 0},
      {0, 0, 0, 0},     {1, 1, 1, 1},     {2, 2, 2, 2},     {3, 3, 3, 3},     {4, 4, 4, 4},    {5, 5, 5, 5},
      {6, 6, 6, 6},     {7, 7, 7, 7},     {9, 9, 9, 9},     {10, 10, 10, 10}, {11, 11, 11, 11}, {12, 12, 12, 12},
      {13, 13, 13, 13}, {14, 14, 14, 14}, {15, 15, 15, 15}, {4, 4, 4, 4},     {12, 12, 4, 4},  {4, 4, 12, 12},
      {15, 11, 7, 3},   {3, 7, 11, 15},   {16, 12, 8, 4},   {4, 8, 12, 16},   {16, 16, 8, 8},  {8, 8, 16, 16},
      {16, 0, 0, 0},    {0, 0, 0, 16},    {16, 16, 16, 0},  {0, 16, 16, 16},  {12, 12, 12, 12}, {8, 4, 4, 0},
      {0, 4, 4, 8},     {10, 8, 6, 4},    {4, 6, 8, 10},    {2, 2, 0, 0},     {0, 0, 2, 2},    {6, 6, 2, 2},
      {2, 2, 6, 6},     {14, 14, 10, 10}, {10, 10, 14, 14}, {13, 9, 5, 1},    {1, 5, 9, 13},   {11, 10, 9, 8},
      {8, 9, 10, 11},   {7, 6, 5, 4},     {4, 5, 6, 7},     {3, 2, 1, 0},     {0, 1, 2, 3},    {15, 14, 13, 12},
      {12, 13, 14, 15}, {16, 8, 8, 16},   {0, 8, 8, 0},
  };
  std::array<uint8_t, kCedarBgShapeCount * 8> t{};
  for (int n = 0; n < kCedarBgShapeCount; ++n)
    for (int k = 0; k < 4; ++k) {
      const int top = kTop[n][k];
      const uint8_t upper = top < 8 ? uint8_t(0xff << top) : 0;
      uint8_t lower = top < 8 ? 0xff : top < 16 ? uint8_t(0xff << (top - 8)) : 0;
      if (n == 12) lower = 0;  // the ledge: its lower half is free
      t[size_t(n * 8 + k)] = upper;
      t[size_t(n * 8 + 4 + k)] = lower;
    }
  return t;
}
