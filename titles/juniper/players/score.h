// The players' blocks at the start of a game and the scoring: the start
// values of the block (lives from the port's lives option, the bonus
// thresholds from the settings), a checkpoint's block kept on a resume, and
// the points of the score table with the bonus ships, the bonus carrier
// and the top score.
#pragma once

// Both players' blocks and scores for a new game (or a resumed one).
void juniper_start_players();
// Command 8: the value of score-table index 0xEDA4 added to the score of
// the player in turn (nothing in the attract).
void juniper_add_score();
