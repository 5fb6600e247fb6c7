// The fighters' move descriptions (titles/damson/data/fighters/c<N>.txt):
// read into frame rows, checked against what the character's routines start
// and wait on, and written as the table the module compiles in.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "titles/damson/fighters/move_frames.h"

namespace damson_data {

struct MoveDescription {
  bool ok = false;
  std::string error;  // "PATH:LINE: what" when !ok
  std::vector<MoveFrame> rows;
};
// The frames of `character`'s description (kMoveShared: the shared frames),
// whose picture names are that character's and whose hold indexes lie
// inside its hold lists, overlay indexes inside the overlay table.
MoveDescription ReadMoves(const std::string& text, const std::string& path, int character);

// "" when the rows hold every group and sequence the character's routines
// start, each with the closing frames and marks they wait on and jumps
// inside their sequence; else what is wrong, naming the character, the
// versions the description serves, the group and the sequence.
std::string CheckMoves(int character, const std::vector<MoveFrame>& rows);

// The table the module compiles in (move_frames.h's move_frames()).
std::string MoveTableSource(const std::vector<std::pair<int, std::vector<MoveFrame>>>& characters);

}  // namespace damson_data
