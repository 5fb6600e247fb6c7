// What ILEX's test modules say of a game as it goes (ilex_driven's "watch"
// step, ilex_bot's log): each frame's changes, one line each:
//   armour FRAME x=X          the armour knocked off (the hit's first frame)
//   blow FRAME x=X            the hit that kills, unarmoured
//   dead FRAME lives=L        player_dead set (before the death count)
//   kill FRAME type=T slot=N  an enemy's dying begins
//   gone FRAME type=T slot=N  an enemy's record released
//   score FRAME S             the score changed (its digits)
//   extend FRAME lives=L      a life more
//   hurry FRAME clock=C       the hurry tune started
//   stage FRAME n=N           a stage's play begins (the player's start)
//   enter FRAME type=T slot=N an enemy's record taken (a list's or a
//                             generator's release)
//   seen FRAME type=T         an enemy of type T in view for the first time
//   opening FRAME n=N         a loop's opening begins (the stage then)
//   clear FRAME n=N           a stage's clear begins
//   ending FRAME n=N          the ending's scene begins
//   over FRAME n=N            the game's end: the ranking's check
//   continue FRAME n=N        the continue screen's count begins
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace ilexwatch {

// This frame's lines (none the first time: it only takes the state).
std::vector<std::string> Changes(int frame);

// The current player's score := n (its packed digits), drawn again.
void SetScore(uint32_t n);

}  // namespace ilexwatch
