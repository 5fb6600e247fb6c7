// The test player's rules for stages 1 and 3 (bot_play_stages13.cpp),
// which CedarBotChoice (bot_play.h) asks.
#pragma once

#include <cstdint>

namespace cedartest {

// Stage 3's machinery: riding its moving bridge toward the bridge's head
// (a crush zone), a jump on over it; a switch station just ahead, a jump
// over it from just outside its hold; a low type-60 step by him, a jump
// straight up onto it; riding their row, on along it; let off it over a
// drop, down off it; -1 when these rules have no choice.
int CedarBotStage13(int x, int y, int frame);
// Stage 1's lifts: riding one, he stands while it moves; one ahead whose
// box comes down within his jump before its travel ends, he walks to,
// waits under and jumps into; -1 when no lift is his.
int CedarBotLift13(int x, int y, int frame);
// An object open to shots that he passes by rather than attacks, at dx, dy
// from him: one that never dies (stage 1's ring guards), and in stages 1
// and 3 one left behind him out of harm's way.
bool CedarBotPassBy13(uint32_t o, int dx, int dy);
// In stages 1 and 3 a ladder leads only to a ledge over a path that goes
// on: he walks past it.
bool CedarBotWalkPastLadders13();
// Firing (`fire`) at the enemy o at dx, dy, in stages 1 and 3 he walks on
// (right) firing unless it is near about his height; to a type-76 rider
// he walks either way without firing until he stands under it (within
// kUnder), where he stands and fires up. 0: he stands and fires.
uint8_t CedarBotFireWalking13(uint32_t o, int dx, int dy, uint8_t fire);

}  // namespace cedartest
