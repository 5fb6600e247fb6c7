// The player's background contact: each frame after the motion step the
// contact step runs the routine the player's +36 names over his body box
// (+28..+31, which every frame load sets): walking keeps him on the ground,
// climbs and descends steps of at most the step height and pushes him out
// of walls; the air routines push him out of walls and land him; the fall
// waits for the way down; settling keeps a standing player on the surface.
// All take a1 = the player, a2 = his frame-set block (the fall's frames).
#pragma once

#include <cstdint>

namespace cedar_players {

// The routines +36 may name.
void cedar_player_walk_right();
void cedar_player_walk_left();
void cedar_player_air_right();
void cedar_player_air_left();
void cedar_player_fall();
void cedar_player_settle();
// The shared tails: the landing, and the fall from a ledge deeper than a
// step (d5 and d1 the two feet's distances).
void cedar_player_land();
void cedar_player_fall_start();

// Nothing while +8 bit 4 (riding a solid object) is set; else the probe
// centre d6, the speed copies and the step words, then the routine at +36
// (one that names no contact routine runs nothing, with one report).
void cedar_player_contact_step();
// The routine at +36, or nullptr when it names none of the above.
using ContactRoutine = void (*)();
ContactRoutine cedar_player_contact_routine(uint32_t address);

// The fall's gravity, and how far a landing or a settling may move him
// before it gives up (a column without ground would never end it).
inline constexpr int16_t kPlayerFallGravity = -133;
inline constexpr int kPlayerContactBound = 1024;
// The pose the fall sets (work RAM +0x0956).
inline constexpr uint8_t kPostureFall = 5;

}  // namespace cedar_players
