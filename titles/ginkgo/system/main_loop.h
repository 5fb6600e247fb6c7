// GINKGO's main routine and frame update: SEQUOIA's loop and frame steps
// under GINKGO's record (the display set up after the start images), with
// the link-end check first in every frame.
#pragma once

#include <cstdint>

int ginkgo_main(int argc, char* argv[]);
void ginkgo_frame_update();

// Set when a wireless game's one stage is cleared; the next frame ends the
// game: in wireless play both scores recorded and every player's link
// quitting, then the game marked ended and left for the next pass.
extern uint32_t ginkgo_link_end_request;
void ginkgo_link_end_check();
