#include "titles/damson/fighters/move_frames.h"

namespace {
#include "move_frames.inc"
}  // namespace

MoveFrames move_frames(int32_t character) {
  for (const MoveFrameSource& s : kMoveFrameSources) {
    if (s.character == character) return s.frames;
  }
  return {nullptr, 0};
}
