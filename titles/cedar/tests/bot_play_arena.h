// The test player's rules in stage 5's second area, the boss arena
// (bot_play_arena.cpp), from work RAM alone: the arena's phase, its live
// targets (pool C), the risers (pool C) and the flying item (pool D).
#pragma once

#include <cstdint>

namespace cedartest {

// His choice in the arena (bot_play.h's input bits), or -1 outside it,
// where the shared rules choose.
int CedarBotArenaChoice(int frame);
// In the arena, each change of its phase or of its targets left printed
// ("bot: arena phase P targets N at F").
void CedarBotArenaNote(int frame);

}  // namespace cedartest
