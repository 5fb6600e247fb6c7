// The test player's rules for stage 5's first area (bot_play.h), each
// from work RAM alone; CedarBotChoice asks them before its shared rules.
#pragma once

#include <cstdint>

namespace cedartest {

// His choice there (the program's input bits), or -1 where these rules
// have none (and elsewhere than stage 5's first area).
int CedarBotStage5(int x, int y, int frame);
// How far ahead he looks for an enemy to face and attack: `reach`, or
// nearer in stage 5's first area.
int CedarBotStage5Reach(int reach);
// An object of stage 5's first area he takes for no target though shots
// strike it: a trigger zone or a hazard box (type 69), which nothing
// shows.
bool CedarBotStage5Ignored(uint32_t o);
// In stage 5's first area he stands and fires at what he faces within his
// nearer reach rather than jump toward it (its grabbers and gunners at the
// cliff's foot meet a hero coming down on them).
bool CedarBotStage5StandsToFire();
// Falling down stage 5's cliff (below its high ground), where he holds
// nothing.
bool CedarBotStage5Falling(int y);

// His note of stage 5's first area this frame ("ring met" and the like,
// bot_play_stage5.cpp's list), or null.
const char* CedarBotStage5Note();

}  // namespace cedartest
