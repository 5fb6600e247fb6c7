// The palette groups and the plane areas.
//
// Palette memory (kCedarPaletteMemory, work RAM +0x34000) holds four groups
// of 32 palettes of 16 colours; a load ORs its group's bit (1, 2, 4, 8)
// into the changed mask (+0x686). A load copies 4 colours a pass, 4 passes
// a palette, while the running count stays above 0 (a count of 0 or below
// copies one pass), and may run on into the next group (only its own bit
// set); what would fall outside palette memory is not written (one
// diagnostic). The three planes' cells are {code, attribute} words: the
// first's 8 x 8 (cleared code 0x5000) at +0x28000, the second's 16 x 16 at
// +0x2c000, the third's 32 x 32 at +0x30000; positions in d0 (x low, y
// high), sizes in d1 (width low, height high).
#pragma once

#include <cstdint>

inline constexpr uint32_t kWrPaletteChanged = 0x686;

void cedar_pal_load_group0b();
void cedar_pal_load_g0_at1();
void cedar_pal_load_g0_at2();
void cedar_pal_load_g0_at4();
void cedar_pal_load_g0_at23();
void cedar_pal_load_group1();
void cedar_pal_load_g1_at0();
void cedar_pal_load_g1_at1();
void cedar_pal_load_g1_at2();
void cedar_pal_load_g1_at4();
void cedar_pal_load_part1();
void cedar_pal_load_group2();
void cedar_pal_load_g2_at0();
void cedar_pal_load_g2_at1();
void cedar_pal_load_g2_at2();
void cedar_pal_load_g2_at4();
void cedar_pal_load_part2();
void cedar_pal_load_group3();
void cedar_pal_load_g3_at0();
void cedar_pal_load_g3_at1();
void cedar_pal_load_g3_at2();
void cedar_pal_load_g3_at4();
void cedar_pal_load_part3();
// n palettes (signed) from a0 to the memory image offset `to`, then the
// bit marked.
void cedar_pal_copy(uint32_t bit, int32_t n, uint32_t to);
void cedar_pal_copy_g0(int32_t n, uint32_t to);
void cedar_pal_copy_g1(int32_t n, uint32_t to);
void cedar_pal_copy_g2(int32_t n, uint32_t to);
void cedar_pal_copy_g3(int32_t n, uint32_t to);
void cedar_pal_mark_changed(uint32_t bits);
void cedar_pal_unmark(uint32_t bits);

// The plane clears (every register kept): a screen of 16 x 24 blocks of
// 16 pixels (the third plane 8 x 15 of 32) from d0, or the area of d1's
// size in blocks (at least one each way).
void cedar_plane1_clear_screen();
void cedar_plane1_clear_area();
void cedar_plane2_clear_screen();
void cedar_plane2_clear_area();
void cedar_plane3_clear_screen();
void cedar_plane3_clear_area();
// d1 := the first plane's cell offset of d0; d2 kept.
void cedar_plane1_cell_offset();

// d0's low byte as two cell words at a0 (a0 + 4): the high digit OR d1's
// low byte, then the low digit OR it, plus 0x4800.
void cedar_hex_byte_cells();
// d0's low word: its high byte, then its low byte.
void cedar_hex_word_cells();
// Eight digits: d0's high byte as a word, then its low byte as a word.
void cedar_hex_cells();
