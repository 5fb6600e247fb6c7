// The test player's rules of stage 0 (bot_play.h), from work RAM alone:
// - The walk's mode item of kind 6 just ahead at his height: he jumps over
//   it (its mode's shots never come out in our stage, so he would be left
//   without shots).
// - The first-stage guardian: its core alone takes his shots and rides
//   high over the base that holds him back. Once it fights within 200 of
//   him he goes under it: farther than 40 to the side he walks toward it;
//   nearer he jumps toward it, firing up in the air. (Farther off, the
//   guardian gathered as its area began, the shared rules take him there.)
// - In mode 6 (straight shots: up, or level) a fighting core in view more
//   than 18 to his side, at a height his level shots meet (12 below to 8
//   over his feet), he faces and fires at level; riding higher within his
//   jump's rise, he faces it and jumps, firing level as he passes its
//   height (in the air, the core off his x, no up shots).
#pragma once

#include <cstdint>

namespace cedartest {

// This frame's choice by stage 0's rules, or -1 where none applies.
int CedarBotStage0Choice(int frame);

}  // namespace cedartest
