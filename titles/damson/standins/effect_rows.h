// Stand-in until DAMSON's round flow, objects and effects replace it and
// effect_rows.cpp: the effect rows that part builds later. Each draws its
// work as the marker of its row (a picture of the screen works' bank with
// the row's number on it).
#pragma once

// The effect rows still to come.
void eff_row_standin();
