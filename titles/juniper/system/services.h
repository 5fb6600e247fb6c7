// The small services of JUNIPER's translated program: the table look-ups
// and the command post that other routines call with their registers set,
// the state moves, the frame routine's video copies and pending row, the
// coins and credits, and the vibration requests for the port.
#pragma once

// HL = HL + A (A added to L, the carry into H; A is the new L).
void juniper_add_a_to_hl();
// HL = HL + A, then A = the byte at HL.
void juniper_table_byte();
// A = 2A; HL = HL + A; DE = the word at HL; HL = HL + 2.
void juniper_table_word();
// Queues command D with argument E at the command ring's write pointer (no
// check for a full ring: a 33rd pending command overwrites the oldest). HL
// is kept.
void juniper_post_command();

// 0xE006 = 0 and the next main state; the next sub-state.
void juniper_next_main_state();
void juniper_next_sub_state();

// Writes the pending background row (A = the pending count 0xE048): hands
// its address to the port, counts it off and copies its codes and
// attributes when the address lies in video memory 0xD000-0xDFFF.
void juniper_flush_row();
// The output shadows and the sprite buffer to the board's registers.
void juniper_copy_video_registers();
// Hides the 24 sprites: A = 0, B = 0, IX = 0xEF60, DE = 4 on return.
void juniper_clear_sprites();

// The coin counters, the confirmation's credits and the start button,
// once a frame.
void juniper_coin_step();

// Vibration requests of the play frame for the player in turn.
void juniper_vibrate_burst();
void juniper_vibrate_hit();
void juniper_vibrate_shake();
void juniper_vibrate_bomb();
void juniper_vibrate_damage();
void juniper_vibrate_pulse();
