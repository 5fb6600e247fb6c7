// The fighters' placeholder animations described in cells: a frame's time,
// attribute (mark in the low byte, negative: closing), jump (negative: a
// loop back), crouching body and attack box, turned into 24-byte frame
// records and a group's sequence table (a sequence past the group's last
// plays its last).
#pragma once

#include <cstdint>
#include <vector>

#include "platform/ptr32.h"
#include "titles/damson/work/animation.h"

inline constexpr int kCellSequences = 16;
inline constexpr int16_t kCellEnd = int16_t(0x8000);

struct Cell {
  uint16_t time;
  int16_t attr;
  int16_t jump = 0;
  bool low = false;
  uint8_t box = 0;
  int8_t picture = -1;  // one of the character's own pictures; -1 the group's
};
using Cells = std::vector<Cell>;

// The frame record of a cell drawn by `pattern` (or by its own picture,
// after the bank's group pictures): the standing or crouching body boxes,
// its attack box, push box 1.
FighterFrame cell_frame(uint16_t pattern, const Cell& c);

struct CellGroup {
  std::vector<FighterFrame> frames;
  pf::Ptr32<const FighterFrame> sequences[kCellSequences];
  // `mark` (when given) finishes each frame.
  void Build(const std::vector<Cells>& list, uint16_t pattern, void (*mark)(FighterFrame&) = nullptr);
};
