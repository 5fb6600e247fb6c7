// Stand-in until DAMSON's round flow, objects and effects replace it and
// round_flow_game_end.cpp (the round flow at the end of a one-player game: the
// game-over effect and the name entry).
#pragma once

#include <cstdint>

#include "titles/damson/system/settings_tables.h"

// The name every entry gets while no name entry is built: the stand-in's.
inline constexpr uint32_t kStandInRankingName = RankingName('Y', 'O', 'U');

// Puts a score into the ranking below the entries it does not beat (an
// equal score stays above it), dropping the last; the rank it took, or -1
// when it does not make the ranking.
int32_t ranking_enter(RankingTable& table, uint32_t score, uint32_t name);

// One frame of the end of the game: once the game-over effect's time has
// run, each side's score that makes the ranking goes in, and the game-end
// byte becomes 2.
void game_over_run();
