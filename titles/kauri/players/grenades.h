// KAURI's grenades: the player throws from a stock (0xEDA8, BCD); the
// grenade (0xE140, sprite 0xFF44) flies up the screen for 48 frames and
// bursts into an explosion (four sprites from 0xFE04, one at a time) that
// destroys the soldiers and the 2 x 2 ground targets around it, with a
// bonus by how many fell. Soldiers' grenades fly in the shots list and
// burst into the same explosion, which can kill the player.
#pragma once

#include <cstdint>

// Every in-game frame, after the shots: the explosion's step, then the
// grenade's (the throw check, its flight, its burst).
void kauri_grenade_step();
void kauri_grenade_throw_check();
// At the end of the throw pose; kauri_cur back on the player.
void kauri_grenade_launch();
void kauri_grenade_detonate();
// The explosion's picture at a point, and its test of the player.
void kauri_explosion(uint8_t x, uint8_t y);
void kauri_explosion_step();
// A typed object's test against the last blast: each box a high byte added
// to the blast's coordinate and a low byte its size; the current object
// struck when both hold.
bool kauri_blast_hits(uint16_t box_x, uint16_t box_y);
// A thrown grenade of the shots list (+19 bit 0), the current object.
void kauri_enemy_grenade_step();

// The bonus index by the number a blast destroyed (1-8, more as 8).
extern const uint8_t kBlastBonus[8];
