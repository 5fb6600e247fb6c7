// The score display: the status texts (the score heads and the high score's
// head) in the text map, or the score panel beside the play area in
// orientation 1; the top score; the players' energy gauges; the roll stock's
// marks; and the two score heads kept across a change of the layout.
#pragma once

#include <cstdint>

// Both ranking-entry buffers cleared, the top score from the first ranking
// entry, the status texts written for the orientation, the top score shown.
void sequoia_status_redraw();
// The top score's digits from the first nonzero one on (attribute 1).
void sequoia_top_score_show();
// A player's gauge of sequoia_energy_max / 8 cells (energy clamped to it).
void sequoia_energy_gauge(int32_t player);
// The roll stock's marks, while a game or the credit screen runs.
void sequoia_stock_marks();

// The 14 glyphs of the two score heads, kept across a layout change: saved
// from the layout the display change leaves, restored into the current one.
extern uint8_t sequoia_saved_heads[14];
void sequoia_score_heads_clear();
void sequoia_score_heads_save();
void sequoia_score_heads_restore();
// The settings' refresh of the game: the kept heads blank.
void sequoia_score_heads_blank();
