// KAURI's shots list (0xE200, 14 records, one sprite each from 0xFF48):
// the player's shots in slots 0-5, the enemies' bullets and thrown grenades
// in slots 6-13. A press of fire queues a burst of two shots, 4 frames
// apart; a shot shows its muzzle flash for 3 frames, flies 19, then shows
// its impact and a burst. Enemy bullets are aimed at the player under the
// section's parameters: as many slots as 0xE0F0, a fire interval, and no
// fire inside a box around the player.
#pragma once

#include <cstdint>

// Every in-game frame while the player stands in play.
void kauri_fire_control();
// A player shot in the first free of the six slots; false when none is.
bool kauri_spawn_shot();
// The current object fires a bullet from its position (with the muzzle's
// offset), or from its position plus an offset (high byte x, low byte y):
// the fire interval (0xE0F2) when one left, otherwise non-zero; the
// player's state + 1 when the player is not in play.
uint8_t kauri_enemy_fire();
uint8_t kauri_enemy_fire_offset(uint16_t offset);
uint8_t kauri_fire_bullet(uint8_t x, uint8_t y, bool with_muzzle);
// Every in-game frame, before the grenade's step.
void kauri_step_shots();

// The muzzle offsets {dx, dy} of the player's shots and the enemies'
// bullets by the direction in sixteenths.
extern const int8_t kShotMuzzles[16][2];
extern const int8_t kBulletMuzzles[16][2];
