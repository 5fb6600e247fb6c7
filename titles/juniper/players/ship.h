// The player's ship 0xE100 (sprite 0xEF00, the explosion's second half and
// the bomb 0xEF04), its four shots 0xE110-0xE140 and its bomb 0xE150: the
// control value (the pad in play, a script in the demos), the moves,
// banking, explosion, firing and bombs, the flight of shots and bomb, and
// the shots drawn into the text layer.
#pragma once

#include <cstdint>

// The ship's object: +0 its state (0xFF alive, 0x3F hit, 1 exploding, 0
// lost), +1 the explosion step, +2 its frames left, +6 and +7 the fractions
// of P and Q, +8 the bank value.
inline constexpr uint8_t kShipAlive = 0xFF, kShipHit = 0x3F, kShipExploding = 1;
// A shot: +0 0 free, 0xFF flying, 0xFE waiting (+7 frames); +1/+2 P and its
// fraction, +3/+4 Q and its fraction, +5/+6 the cell block drawn last (high
// byte first; 0 none).
inline constexpr uint8_t kShotFlying = 0xFF, kShotWaiting = 0xFE, kShotEnd = 63;

// A = the control value of the player in turn (in the attract, the demo's
// bits): bits 0-1 sideways, 2 backward, 3 forward, 4 fire, 5 bomb.
void juniper_player_input();
// IX = 0xE100, IY = 0xEF00: forward and backward (Q kept within 8-191).
void juniper_player_move();
// The bank value towards the sideways control (3 steps a frame) or back to
// 0 (1 a step), within -0x3F..+0x3E; then the ship's pose.
void juniper_player_bank_step();
void juniper_player_bank();
// The ship was hit: the two explosion sprites around it, state 1, sound.
void juniper_player_explode_start();
// The ship at its start for a turn, and for a demo with its scripts.
void juniper_player_reset();
void juniper_demo_player_init();
// A demo frame: the launch script, the control script, the ship's step.
void juniper_demo_input_step();

// The shots ended and the bomb's flight reset; the bomb icons drawn.
void juniper_shots_reset();
// Every shot record and its sprite's P cleared.
void juniper_shots_clear();
// The weapons of a play frame and of a demo (its shots as sprites).
void juniper_weapons_step();
void juniper_demo_weapons_step();
void juniper_demo_shots_step();
void juniper_bomb_update();
// A new press of fire (in the attract, every 16 frames) starts a shot.
void juniper_fire_check();
// The first free shot starts, IX at its slot.
void juniper_fire();
void juniper_shot_start();
void juniper_bomb_button();
void juniper_launch_bomb();
// Blanks the six cells at HL (A high byte): HL, HL+1, HL+33, HL+32, HL+64,
// HL+65.
void juniper_erase_block();

// The ship's frame (IX = 0xE100, IY = 0xEF00): alive it moves and banks;
// else the music fades and the explosion runs its steps.
void juniper_player_step();
// The sideways move and the scroll velocities it gives the others.
void juniper_player_sideways();
// The four shots of a play frame, drawn into the text layer.
void juniper_shot_cells_step();
// One shot of the attract scenes (IX its slot, IY its sprite).
void juniper_demo_shot_move();
// The bomb's flight (IX = 0xE150, IY = 0xEF04).
void juniper_bomb_step();
// The shot at IX into the text layer; its block kept for the next erase.
void juniper_draw_shot_cells();
