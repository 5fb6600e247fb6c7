// Helpers of the menus' tests: the modal loop's frames recorded through the
// recording sprite manager, player 0's scripted input one frame after
// another, and the menus' state put back between tests.
#pragma once

#include <cstdint>
#include <deque>
#include <vector>

#include "shell/tests/draw_support.h"

namespace shelltest {

struct MenuRun {
  std::vector<SpriteFrame> frames;  // one per frame of the modal loop
  std::deque<uint32_t> input;       // player 0's buttons, one word a frame
};
MenuRun& Menus();

// Player 0 holds `bits` from now on (newly pressed where they were not held).
void Hold(uint32_t bits);
// Each frame of the modal loop records the sprites, then takes the next
// scripted input word (none: nothing held).
void InstallMenuFrames();
// The queue, stack, holds, blocks, answers, part table, play statistics and
// input back to their start; a single-player game in play state 0 unless
// `state` says otherwise.
void ResetMenus(int32_t state = 0);

}  // namespace shelltest
