// What the test player of ours chooses in play, from work RAM alone: the
// player's record, the map ahead through the cells' collision words, the
// visible objects of pools A-E. The frame's choice is the program's input
// byte (bit 0 right, 1 left, 2 down, 3 up, 4 attack, 5 jump), which the
// pad source turns into buttons.
// - Airborne he holds the way he goes.
// - A type-23 flyer's shot (types 47-49: a lob, a straight shot, a
//   volley's) ahead within 72 pixels and no more than 40 above his feet:
//   he jumps over it.
// - The nearest visible enemy within reach (pools A-E, open to shots) in
//   front: he faces it and attacks, up held when it is above him; the
//   attack is pressed every other frame (a press counts once).
//   One within 12 pixels of him both ways (too close for his shots): he
//   jumps on past it.
// - A rising hazard just ahead off its perch: he waits until it hangs
//   there again (it takes shots but never dies: not a target).
// - A segmented creature: he attacks its joints (its other segments take
//   no hits: not targets) and waits while a segment lies across his way
//   ahead (16-72 on, within 48 of his height), until it sways out of it.
// - Riding a lift while it moves he stands; a lift just ahead whose top
//   lies within a jump above him, he jumps onto.
// - A type-79 gunner's solid body just ahead (within 24 of its side) whose
//   top lies above a step and within 40 over his feet: he jumps onto it.
// - A pit ahead (no surface within 48 rows below the foot ahead) or a wall
//   higher than a step: a jump to the right.
// - A ladder cell at his foot whose ladder goes on above: up.
// - Stage 7's own rules (bot_play_stage7.h): up its long ladders,
//   enemies out of reach above left be, the guardians' low cores fired at
//   crouching, a waiting flying item walked to.
// - Otherwise he walks right (onto the items in his way).
#pragma once

#include <cstdint>

namespace cedartest {

enum : uint8_t { kBotRight = 1, kBotLeft = 2, kBotDown = 4, kBotUp = 8, kBotAttack = 16, kBotJump = 32 };
inline constexpr int kBotReach = 160, kBotAbove = 32;

// The choice for this frame; `frame` paces the attack presses.
uint8_t CedarBotChoice(int frame);
// The plain course of a player who presses on: right, a jump every 40
// frames with two attacks in the air (they do not stop him), a ladder
// climbed as CedarBotChoice climbs it.
uint8_t CedarBotPressOn(int frame);
// The map's cell at (x, y) in world pixels: its collision word's surface
// (a probe inside a shape), and its graphics code.
bool CedarBotSolid(int x, int y);
uint16_t CedarBotCode(int x, int y);

}  // namespace cedartest
