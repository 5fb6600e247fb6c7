// Helpers of the menus' tests: the modal loop's frames recorded through the
// recording sprite manager, player 0's scripted input one frame after
// another, and the menus' state put back between tests.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <vector>

#include "shell/tests/draw_support.h"

namespace shelltest {

struct MenuRun {
  std::vector<SpriteFrame> frames;  // one per frame of the modal loop
  std::deque<uint32_t> input;       // player 0's buttons, one word a frame
  std::function<void()> observe;    // run each frame before the next input
  // The answers to the save questions, in order: 1 takes the first choice
  // (a toggle press, then decide), 0 the second (decide at once). While
  // answers are left and a question is up, they take the pad and the input
  // script waits.
  std::deque<int32_t> answers;
};
MenuRun& Menus();

// Player 0 holds `bits` from now on (newly pressed where they were not held).
void Hold(uint32_t bits);
// Each frame of the modal loop records the sprites, then takes the next
// scripted input word (none: nothing held). With `dialogs` the frame also
// waits for the vertical blank and steps the utility dialog, as a title's
// frame does, for screens that run the real save layer.
void InstallMenuFrames(bool dialogs = false);
// The queue, stack, holds, blocks, answers, opened screens, part table, play statistics and
// input back to their start; a single-player game in play state 0 unless
// `state` says otherwise.
void ResetMenus(int32_t state = 0);

}  // namespace shelltest
