// GINKGO's stage flow over SEQUOIA's: the stages in counter order 0-15,
// and a wireless game that lasts one stage.
#pragma once

#include <cstdint>

// The stage number of each stage position: the counter itself, then 255.
extern const uint8_t ginkgo_stage_order[17];

// Runs first in the results of a stage: in wireless play (or a linked
// game), past stage 0, it raises the link-end request, stops the game's
// outputs and ends the task, so the next frame ends the game.
void ginkgo_stage_clear_start();
