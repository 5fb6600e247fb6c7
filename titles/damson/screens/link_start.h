// The start of a linked two-version match, run by every flow entry before
// the title, and the gallery set-up routines it uses.
#pragma once

#include <cstdint>

struct PlayerWork;

// The linked match, then (DAMSON's module) the version switch, which comes
// back only when the relaunch does; then the title side's set-up.
void link_versus_start();
void link_options_take();
void gallery_setup(int32_t load_palette_only);
// The title side's set-up after the link screen: the gallery's files and
// pictures, its palettes, the display on.
void gallery_restore();
void gallery_pal_setup(int32_t linked);
void gallery_state_reset();
void plr_record_reset(PlayerWork& player);
void plr_record_set_human(PlayerWork& player);
