// Stand-in until DAMSON's title flow and ending sequence (subsystem 17)
// replace it: the ending flow's sweep of its effect works and their draw.
#pragma once

// Runs the ending's effect routines and draws the screen layers.
void eff_sweep_and_draw();
