// The test player's rules of stage 0 (bot_play.h), from work RAM alone:
// - The walk's mode item of kind 6 just ahead at his height: he jumps over
//   it (its mode's shots never come out in our stage, so he would be left
//   without shots).
// - The first-stage guardian: its core alone takes his shots and rides
//   high over the base that holds him back. Once it fights he goes under
//   it: farther than 40 to the side he walks toward it; nearer he jumps
//   toward it, firing up in the air.
#pragma once

#include <cstdint>

namespace cedartest {

// This frame's choice by stage 0's rules, or -1 where none applies.
int CedarBotStage0Choice(int frame);

}  // namespace cedartest
