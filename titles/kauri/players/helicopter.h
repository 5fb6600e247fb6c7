// KAURI's helicopter between areas: the record at 0xE160 (body sprites from
// 0xFE4C, rotor from 0xFE18) and the figure that jumps out of it at 0xE420
// (sprites 0xFE3C), which hands over to the player record when it has
// walked clear. The pick-up lands by the parked player, takes him aboard,
// hovers while the play flow carries the map on (0xE0B7: 1 aboard, 2 the
// map carried), lands again, lets the figure out and flies off; the
// drop-off only brings the figure in. Each sequence is a table of actions
// by phase, one taken when the phase's timer runs out.
#pragma once

#include <cstdint>

namespace kheli {
inline constexpr uint32_t kRecord = 0xE160, kBodySprites = 0xFE4C, kRotorSprites = 0xFE18;
inline constexpr uint32_t kFigure = 0xE420, kFigureSprites = 0xFE3C;
inline constexpr uint32_t kBoarding = 0xE0B7;
// The record's fields.
inline constexpr uint32_t kState = 0, kX = 3, kY = 4, kSpeed = 7, kChange = 9, kSteps = 11, kRotorY = 12,
                          kPicture = 19, kPhase = 20, kTimer = 21, kRotorFrame = 23;
inline constexpr int32_t kPickupPhases = 13, kDropPhases = 7;
}  // namespace kheli

void kauri_heli_pickup_start();
void kauri_heli_pickup_step();
void kauri_heli_drop_start();
void kauri_heli_drop_step();
void kauri_heli_figure_step();

// Each sequence's end flag: cleared at the start of each step, set in the
// step in which the sequence ends.
extern uint8_t kauri_heli_pickup_ended;
extern uint8_t kauri_heli_drop_ended;

void ResetKauriHelicopterForTests();
