// ALDER's texts and numbers in the text layer: the message tables and their
// printers, the status display, the score awards with the extra lives, and
// the screen clears. Routines work on `cpu` and the emulated memory.
#pragma once

#include <cstdint>

#include "titles/alder/alder.h"
#include "titles/alder/neighbours.h"
#include "titles/alder/text/text_layer.h"

// ---- Message tables (native data of the program) -------------------------------
// A byte message: records {column, row, attribute, characters...}; '/' ends
// a record and the next record's header follows, 0xff ends the message.
// Message 13 of the second table is the one message of 16-bit codes:
// {column, row, attribute, a byte not read, u16 codes...}, 0xfffe ends a
// record, 0xffff the message.
inline constexpr uint32_t kMessagesFirst = 119, kMessagesSecond = 34, kMessagesThird = 26;
inline constexpr uint32_t kWideMessage = 13;
extern const uint8_t* const alder_message_table_1[kMessagesFirst];
extern const uint8_t* const alder_message_table_2[kMessagesSecond];
extern const uint8_t* const alder_message_table_3[kMessagesThird];
// Tile codes of the characters 0x30 to 0x60 in 16 x 16 and 8 x 16 cells,
// and the base codes of the 32 x 32 digits.
inline constexpr uint32_t kFontFirst = 0x30, kFontChars = 49;
extern const uint16_t alder_big_font[kFontChars];
extern const uint16_t alder_tall_font[kFontChars];
extern const uint16_t alder_big_digits[10];

// Walks the records of a byte message: `put` draws one character at the
// cell a0 with the record's attribute and returns how many columns it takes;
// `begin` sees each record's attribute first.
template <typename Put, typename Begin>
void alder_walk_records(const uint8_t* m, Put put, Begin begin) {
  for (;;) {
    const uint32_t attribute = m[2];
    begin(attribute);
    cpu.a0 = TextCell(m[0], m[1]);
    for (m += 3;; ++m) {
      if (*m == 0xff) return;
      if (*m == '/') break;
      cpu.a0 += put(*m, attribute) * kTextColumnBytes;
    }
    ++m;
  }
}
template <typename Put>
void alder_walk_records(const uint8_t* m, Put put) {
  alder_walk_records(m, put, [](uint32_t) {});
}

// The ranking's tiles: a letter code's 16 x 16 character (from tile 0x300),
// a rank number's 4 x 2 emblem (from tile 0x400) and its attribute.
extern const uint8_t alder_letter_tiles[34];
extern const uint8_t alder_rank_tiles[10];
extern const uint8_t alder_rank_colours[10];

// ---- Printers (message number in the low byte of d0; bit 7 blanks) ---------------
void alder_print_text();
void alder_blank_text();
void alder_blank_message_c();
void alder_print_message_b();
void alder_blank_message_b();

// ---- Status display (a0 = text-layer cell, d1 = tile code, d2 = attribute) -------
void alder_put_tile_2x2();
void alder_put_tile_2x4();
void alder_put_tile_3x4();
void alder_draw_bcd8_or_zero();  // the u32 at a2
void alder_put_digit_cell();     // tile 0x30 + d0, attribute d3
void alder_draw_saved_score();
void alder_draw_credit_line();

// ---- Score awards and extra lives ----------------------------------------------
void alder_add_score();         // a6 = the object that earned d1 (packed BCD)
void alder_extra_life_check();  // a6 = a player record
void alder_extra_life_check_p2();
void alder_draw_bcd8();  // the u32 at a2 at a0, attribute d3
// The score additions of the player records.
void alder_add_score_p1();
void alder_add_score_p2();

// ---- Screen clears and the scroll deltas ------------------------------------------
void alder_clear_layers_2_3();
void alder_clear_scroll2();
void alder_clear_scroll3();
void alder_clear_rowscroll();
void alder_end_object_tables();
void alder_fill_down();  // a0 = end, d0 = value, d4 = 64-byte blocks - 1
void alder_scene_frozen_stub();
void alder_scroll_deltas_stop();
void alder_scroll_deltas_resume();
extern uint8_t alder_scroll_frozen;

// Work-RAM places of this part of the program.
inline constexpr uint32_t kHighScore = 0x0108;       // u32 packed BCD
inline constexpr uint32_t kScoreField = 0x1e8;       // in a player record
inline constexpr uint32_t kExtendP1 = 0x831c;        // next, after that, step
inline constexpr uint32_t kExtendP2 = 0x8328;
inline constexpr uint32_t kStockP1 = 0x75f8;         // byte, then player 2's
inline constexpr uint32_t kCoinCounting = 0x82f1;    // byte
inline constexpr uint32_t kRankingTable = 0x833a;    // 10 x 16 bytes
inline constexpr uint32_t kScrollRecord = 0x764c;    // x1, x2, y1, y2 deltas
inline constexpr uint32_t kScrollDeltas = 0x83f4;    // x1, y1, x2, y2 deltas
inline constexpr uint32_t kPlayFlag = 0x82ee;        // byte
