// Two test forms of the object area for the tests' modules and the
// benchmark: the area kept full of live objects while the attract demo
// or a game plays (every free enemy-shot, general and second-pool record and every
// big area, each frame), and the items and targets, or the players' craft,
// laid out still, a row of each one's frames, for their contact sheets.
#pragma once

#include <cstdint>

// Refills the object area's free records while the demo plays (or, with
// `in_game`, while a game runs).
void sequoia_fill_objects(bool in_game = false);
// The items' and targets' frames laid out over the screen (the flows
// stopped), with the carriers' hatch and their craft's frames.
void sequoia_object_sheet();
// The players' craft laid out likewise: its banks and firing poses, the
// deck and take-off poses, the somersault's, the wing craft and their
// explosion, a craft with its shadow, the shots of the patterns, the shot
// down blast, the stage change's climb and blocks.
void sequoia_players_sheet();

// A game of two for the benchmark, after each port's pad update: once
// player 1's game runs, player 2 presses START on the second pad and joins;
// then both fire in quick presses with weapon 48, their energy kept full,
// and the object area is refilled each frame.
void sequoia_two_player_game(int32_t port);
