// KAURI's player: the record at 0xE100 with its three sprites at 0xFF38.
// Each in-game frame the step reads the stick, turns the figure smoothly
// towards the stick's direction, moves it one step of eight directions,
// stops it at scenery and ground targets (a blocked step into water or a
// pit kills), and turns a push past the scroll line into the frame's scroll
// speed. In place of that: the throw pose before a grenade leaves the hand,
// the death after a hit or a fall, the walk out through an area's gate, the
// ending of a loop's last area, and the walk to the centre of the play
// flow's fortress end.
#pragma once

#include <cstdint>

namespace kplayer {
inline constexpr uint32_t kRecord = 0xE100, kSprites = 0xFF38;
inline constexpr uint32_t kState = 0xE100, kStick = 0xE101, kFacing = 0xE102, kX = 0xE103, kY = 0xE105;
inline constexpr uint32_t kStepDy = 0xE10D, kWalk = 0xE110, kPrevious = 0xE111, kFlags = 0xE113;
inline constexpr uint32_t kThrow = 0xE116, kTurn = 0xE117, kFacingFraction = 0xE119, kExit = 0xE11A,
                          kHazard = 0xE11B, kExitCount = 0xE11C, kLayout = 0xE11E;
inline constexpr uint32_t kDeathTimer = 0xE115;  // +21
inline constexpr uint8_t kStanding = 0x80, kBlocked = 0x20;
inline constexpr uint32_t kAreaExit = 0xE0A1, kGateSignal = 0xE094, kDipSwitches = 0xC003;
}  // namespace kplayer

// The player's fourteen bytes at a reset: active, facing up, at (121, 55).
extern const uint8_t kPlayerStart[14];
// The stick's four bits (right, left, down, up) to a direction; left 127.
extern const uint8_t kStickDirections[16];
// The eight steps {dx, dy} (1/256 pixel) by ((direction + 8) / 32) mod 8.
extern const int16_t kPlayerSteps[8][2];

void kauri_player_step();
// The step of a player in play (also run at once by a hit that the setting
// switch ignores).
void kauri_player_normal_step();
void kauri_player_reset();
// The low four bits of the current player's input byte.
uint8_t kauri_read_stick();
void kauri_player_stick();
// The step's candidate, the walk picture and the walk frame work on the
// current object (the player, or the helicopter's figure walking clear).
void kauri_player_step_vector();
void kauri_player_move();
void kauri_player_walk_frame();
// The walk picture of a facing at the walk counter's frame.
void kauri_player_draw_walk(uint8_t facing);

void kauri_player_throw_pose();
void kauri_player_dying();
void kauri_player_exit_walk();
void kauri_player_walk_to_centre();

// The facing kept at a grenade's throw.
extern uint8_t kauri_throw_direction;
