// Stand-in until DAMSON's title flow and ending sequence (subsystem 17)
// replace it: the ending flow's sweep of its effect works and their draw,
// and the scene's palette set-up.
#pragma once

// Runs the ending's effect routines and draws the screen layers.
void eff_sweep_and_draw();
// The scene's palettes: here the game's default tables.
void stage_pal_setup();
