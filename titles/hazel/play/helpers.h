// The small routines every play task shares, over the register file and the
// work image: frame waits, input ports and output latches, block copy and
// fill, decimal digit strings, free-slot searches, the spawn counter and
// step timer, text boxes, the score, life and bomb displays, and aiming.
// Each takes its inputs in the register variables and leaves its results
// there; (HL) is the byte at the address in hazel_reg_hl.
#pragma once

#include <cstdint>

// ---- Frame waits ---------------------------------------------------------------------

void hazel_wait_6();
void hazel_wait_12();
void hazel_wait_18();
void hazel_wait_24();
void hazel_wait_30();
void hazel_wait_60();
void hazel_wait_120();
void hazel_wait_180();
void hazel_wait_240();
void hazel_wait_300();
void hazel_wait_600();
void hazel_wait_1200();

// ---- Ports and latches ---------------------------------------------------------------

// The complement of input port n (a set bit: pressed or on), also in A.
uint8_t hazel_read_port(int32_t port);
void hazel_read_port_0();
void hazel_read_port_1();
void hazel_read_port_2();
void hazel_read_port_3();
void hazel_read_port_4();

// A = shadow | A (set) or shadow & ~A (clear); the shadow and the register
// take A. Latches 1-4: shadows 0xE284-0xE287.
void hazel_latch_set(uint16_t shadow, uint16_t reg);
void hazel_latch_clear(uint16_t shadow, uint16_t reg);
void hazel_latch_set_1();
void hazel_latch_set_2();
void hazel_latch_set_3();
void hazel_latch_set_4();
void hazel_latch_clear_1();
void hazel_latch_clear_2();
void hazel_latch_clear_3();
void hazel_latch_clear_4();
// The sound-command queue reset, latches 2-4 cleared, the scroll bytes
// 0xE288-0xE28D zeroed; HL = 0.
void hazel_reset_outputs();

// ---- Copy and fill -------------------------------------------------------------------

// BC bytes from (HL) to (DE) upward; HL and DE end past the blocks, BC at
// 0. BC = 0 copies 65,536 bytes (the count runs down through 0 before it is
// tested), wrapping inside the image: at least one byte is always copied.
void hazel_copy_bytes();
void hazel_copy_4();
void hazel_copy_8();
void hazel_copy_10();
void hazel_copy_16();
void hazel_copy_32();
// While BC is not 0: D to (HL), HL up. BC = 0 writes nothing.
void hazel_fill_bytes();
void hazel_fill_4();
void hazel_fill_8();
void hazel_fill_16();
void hazel_fill_32();
void hazel_zero_bytes();
void hazel_zero_4();
void hazel_zero_8();
void hazel_zero_16();
void hazel_zero_32();
// 0xD440-0xD83F colour 0, 0xD040-0xD43F the blank tile.
void hazel_text_layer_clear();
// Every object record (3072 bytes from 0xF000) zeroed.
void hazel_objects_clear();
void hazel_play_screen_reset();

// ---- Decimal digit strings (one digit a byte, most significant first) ------------------

// (HL) += (DE) over the 8 digits that end at each; the carry out of the
// first digit is dropped; HL and DE end 8 lower.
void hazel_digits_add();
void hazel_digits_sub();
// The value at (DE) against the one at (HL) over B digits: A = 0 when (DE)
// is smaller, 2 when greater, 1 when equal.
void hazel_digits_compare();
void hazel_digits_compare8();
void hazel_digits_compare4();
// A = the OR of 8 (4) bytes from (HL); HL ends on the last. True when A != 0.
bool hazel_digits_nonzero8();
bool hazel_digits_nonzero4();
// 1 added to (taken from) the string that ends at `address`; the carry goes
// on into the bytes in front of the string, without a limit.
void hazel_digit_increment(uint16_t address);
void hazel_digit_decrement(uint16_t address);
// B increments (decrements) of (HL).
void hazel_digits_add_small();
void hazel_digits_sub_small();

// ---- Slots and counters --------------------------------------------------------------

// B records of 32 bytes from IX: the first whose byte +8 is 0 goes to IX and
// DE (true); false after B records.
bool hazel_find_free_slot();
bool hazel_find_free_special();
bool hazel_find_free_object();
bool hazel_find_free_stage_object();
// One of the 8 large slots (4 records each) from 0xF400 with all four free.
bool hazel_find_free_large();
// The object at IX counted in its kind's counters at 0xE400; the spawn
// cycle at 0xE023 steps modulo 16.
void hazel_count_spawn();
// True when the object's byte +17 is 0, or reaches 0 on this decrement.
bool hazel_step_timer();

// ---- Texts, scores and stocks --------------------------------------------------------

// A text box of the program data at `record`: {tile address, cells a line,
// lines, colour, codes}; a line runs in steps of +32, each further line one
// address lower. The clear writes the blank tile and colour 0.
void hazel_text_box_draw(uint16_t record);
void hazel_text_box_clear(uint16_t record);
// 6 digits from (IY) at tile (HL), leading zeros skipped, then two 0 cells;
// nothing at all for six zeros.
void hazel_draw_digits();
// 8 character codes from (DE) to the tile layer at (HL), HL in steps of 32.
void hazel_draw_column8();
void hazel_draw_top_entry();
void hazel_draw_high_score();
void hazel_draw_p1_panel();
void hazel_draw_p1_score();
void hazel_draw_p2_panel();
void hazel_draw_p2_score();
void hazel_draw_lives();
void hazel_draw_bombs();

// ---- Aiming --------------------------------------------------------------------------

// The direction from the object at IX to the aim point (0xE018, 0xE019):
// into byte +25 of the object and A.
uint8_t hazel_aim_direction();
