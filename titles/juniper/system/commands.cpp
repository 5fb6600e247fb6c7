// The command processor and the sixteen display commands. A text runs along
// the text layer 32 apart (to the right on screen); a line is one address
// lower (further down on screen).
#include "titles/juniper/system/commands.h"

#include "titles/juniper/data/rom_layout.h"
#include "titles/juniper/players/score.h"
#include "titles/juniper/system/ram_map.h"
#include "titles/juniper/system/services.h"
#include "translatez80/z80_helpers.h"

using namespace jram;

namespace {

constexpr uint16_t kColumn = 32;
constexpr uint16_t kColumnBack = 0xFFE0;  // - 32
constexpr uint8_t kBlank = 0x20;
constexpr uint8_t kZero = 0x30;

// Screen places of the commands.
constexpr uint16_t kPlayer1ScoreCell = 0xD05E;
constexpr uint16_t kPlayer2ScoreCell = 0xD2FE;
constexpr uint16_t kTopScoreCell = 0xD1BE;
constexpr uint16_t kRankLabelCell = 0xD0AD;
constexpr uint16_t kRankScoreCell = 0xD12D;
constexpr uint16_t kPlayAreaFirstLine = 0xD002;
constexpr uint8_t kPlayAreaLineEnd = 0x1E;  // after line 0xD01D
constexpr uint16_t kLivesCell = 0xD041;
constexpr uint16_t kWipeFirstColumn = 0xD022;
constexpr uint8_t kWipeColumns = 28, kWipeCells = 18;
constexpr uint16_t kLogoCell = 0xD0B9;
constexpr uint16_t kBombCell = 0xD3A0;
constexpr uint16_t kFirstBonusCell = 0xD24A;
constexpr uint16_t kSecondBonusCell = 0xD248;
constexpr uint16_t kBlockCell = 0xD944;

// L + 1, back to the ring's start after its last byte.
void ring_next() {
  z80_inc_l();
  z80.a = z80.l();
  z80_cp_n(kCommandRingEnd);
  if (!z80.cf) z80.set_l(0);
}

// Character A and colour C at DE; DE moves to the next column. HL and B
// are kept.
void put_cell() {
  z80mem.wr8(z80.de, z80.a);
  z80_push_hl();
  z80_ld_hl_nn(kAttributeOffset);
  z80_add_hl_de();
  z80mem.wr8(z80.hl, z80.c());
  z80_ld_hl_nn(kColumn);
  z80_add_hl_de();
  z80_ex_de_hl();
  z80_pop_hl();
}

// Colour C at the cell HL. HL and DE are kept.
void put_colour_at_hl() {
  z80_push_hl();
  z80_push_de();
  z80_ld_de_nn(kAttributeOffset);
  z80_add_hl_de();
  z80mem.wr8(z80.hl, z80.c());
  z80_pop_de();
  z80_pop_hl();
}

// HL + DE' where DE' is the value given; DE is kept.
void add_to_hl(uint16_t value) {
  z80_push_de();
  z80_ld_de_nn(value);
  z80_add_hl_de();
  z80_pop_de();
}

// HL = the record of text A; bit 7 picks the port's title texts.
void text_record() {
  z80_ld_hl_nn(jrom::kTextTable);
  z80_bit_7_a();
  if (!z80.zf) {
    z80_and_n(0x7F);
    z80_ld_hl_nn(kTitleTextTable);
  }
  juniper_table_word();
  z80_ex_de_hl();
}

void draw_text_number() {
  text_record();
  juniper_text_draw();
}

void erase_text_number() {
  text_record();
  juniper_text_erase();
}

// One digit (A, 0-9) of a score at HL in colour C: its character from the
// first non-zero digit on, its colour always; HL to the next column.
void score_digit() {
  z80.set_b(z80.a);
  z80_and_a();
  if (!z80.zf) {
    z80.a = z80mem.rd8(kDigitSeen);
    z80_and_a();
    if (z80.zf) z80mem.wr8(kDigitSeen, z80.b());
  }
  z80.a = z80mem.rd8(kDigitSeen);
  z80_and_a();
  if (!z80.zf) {
    z80.a = z80.b();
    z80_add_a_n(kZero);
    z80mem.wr8(z80.hl, z80.a);
  }
  put_colour_at_hl();
  add_to_hl(kColumn);
  z80_push_hl();
  z80_ld_hl_nn(kDigitCount);
  z80_dec_hl_ind();
  z80_pop_hl();
}

// A digit (A, 0-9) through the ROM's digit codes at HL in colour C; HL to
// the next column.
void table_digit() {
  z80_push_hl();
  z80_ld_hl_nn(jrom::kDigitCodes);
  juniper_table_byte();
  z80_pop_hl();
  z80mem.wr8(z80.hl, z80.a);
  put_colour_at_hl();
  add_to_hl(kColumn);
}

// The trailing zero of a shown score at HL, colour C.
void trailing_zero() {
  z80mem.wr8(z80.hl, kZero);
  put_colour_at_hl();
}

// B characters from HL to the cells from DE, colour C.
void copy_characters() {
  do {
    z80.a = z80mem.rd8(z80.hl);
    put_cell();
    ++z80.hl;
    z80_djnz();
  } while (!z80.zf);
}

// ---- The commands ---------------------------------------------------------

void command_draw_text() {
  z80.a = z80mem.rd8(kCommandArgument);
  draw_text_number();
}

void command_erase_text() {
  z80.a = z80mem.rd8(kCommandArgument);
  erase_text_number();
}

// Commands 5 and 6: the credit text goes.
void command_erase_credit() {
  z80.a = jrom::kTextCredit;
  erase_text_number();
}

// The ranking table: its heading, the rank labels, then each entry's score
// and name, each rank 2 lines lower.
void command_ranking() {
  z80_ld_d_n(0);
  z80_ld_e_n(jrom::kTextRankingHeading);
  juniper_post_command();
  z80_ld_hl_nn(jrom::kRankLabels);
  z80_ld_de_nn(kRankLabelCell);
  z80.set_c(8);
  z80.set_b(jrom::kRanks);
  do {
    z80_push_bc();
    z80_push_de();
    z80.set_b(jrom::kRankLabelCharacters);
    copy_characters();
    z80_pop_de();
    z80.de = uint16_t(z80.de - 2);
    z80_pop_bc();
    z80_djnz();
  } while (!z80.zf);

  z80mem.wr8(kLineStart, jrom::kRanks);
  z80_ld_de_nn(kRanking);
  z80_ld_hl_nn(kRankScoreCell);
  do {
    z80_push_hl();
    z80.set_c(9);
    juniper_draw_score();
    trailing_zero();
    add_to_hl(2 * kColumn);  // one cell between the score and the name
    z80_ex_de_hl();
    z80.set_c(5);
    z80.set_b(10);
    copy_characters();
    z80_ex_de_hl();  // DE = the next entry
    z80_pop_hl();
    z80.hl = uint16_t(z80.hl - 2);
    z80_push_hl();
    z80_ld_hl_nn(kLineStart);
    z80_dec_hl_ind();
    z80_pop_hl();
  } while (!z80.zf);
}

// Lines 2-29 of the text layer, every column, blank in colour 0.
void command_clear_play_area() {
  z80_ld_hl_nn(kPlayAreaFirstLine);
  z80_ld_nn_ind_hl(kLineStart);
  do {
    z80_ex_de_hl();
    z80.set_c(0);
    z80.set_b(32);
    do {
      z80.a = kBlank;
      put_cell();
      z80_djnz();
    } while (!z80.zf);
    z80_ld_hl_nn_ind(kLineStart);
    ++z80.hl;
    z80_ld_nn_ind_hl(kLineStart);
    z80.a = z80.l();
    z80_cp_n(kPlayAreaLineEnd);
  } while (!z80.zf);
}

void command_score() {
  z80.a = z80mem.rd8(kCommandArgument);
  z80_cp_n(20);
  if (z80.cf) {
    juniper_add_score();
    return;
  }
  z80_sub_n(20);  // a doubled score
  z80mem.wr8(kCommandArgument, z80.a);
  juniper_add_score();
  juniper_add_score();
}

// The ships in reserve: up to four icons of 2 x 2 cells from the lives area.
void command_lives() {
  z80.a = jrom::kTextLivesLow;
  erase_text_number();
  z80.a = jrom::kTextLivesHigh;
  erase_text_number();
  z80.a = z80mem.rd8(kLives);
  z80_cp_n(2);
  if (z80.cf) return;
  z80_dec_a();
  z80_cp_n(5);
  if (!z80.cf) z80.a = 4;
  z80.set_b(z80.a);
  z80_ld_de_nn(kLivesCell);
  do {
    z80.set_c(0x97);
    z80_xor_a();
    put_cell();
    z80.set_c(0x98);
    z80.a = 1;
    put_cell();
    z80_ex_de_hl();  // back two columns and down one line
    z80_push_bc();
    z80.bc = 0xFFBF;
    z80_add_hl_bc();
    z80_pop_bc();
    z80_ex_de_hl();
    z80.a = 0x10;
    put_cell();
    z80.a = 0x11;
    put_cell();
    ++z80.de;  // the next icon, 0x21 above its last cell
    z80_djnz();
  } while (!z80.zf);
}

// 28 passes over 28 columns of 18 cells: each column takes the next one's
// characters and colours, the next one's first two characters blanked
// first.
void command_wipe() {
  z80mem.wr8(kWipePasses, kWipeColumns);
  do {
    z80_ld_hl_nn(kWipeFirstColumn);
    z80_ld_nn_ind_hl(kWipeColumn);
    z80mem.wr8(kWipeCount, kWipeColumns);
    do {
      z80_ld_hl_nn_ind(kWipeColumn);
      z80_ex_de_hl();
      z80_ld_hl_nn(kColumn);
      z80_add_hl_de();
      z80mem.wr8(z80.hl, kBlank);
      z80mem.wr8(uint16_t(z80.hl + 1), kBlank);
      z80_push_hl();
      z80_push_de();
      z80.bc = kWipeCells;
      z80_ldir();
      z80_pop_de();
      z80_pop_hl();
      z80.bc = kAttributeOffset;
      z80_add_hl_bc();
      z80_ex_de_hl();
      z80_add_hl_bc();
      z80_ex_de_hl();
      z80.bc = kWipeCells;
      z80_ldir();
      z80_ld_hl_nn_ind(kWipeColumn);
      z80_ld_de_nn(kColumn);
      z80_add_hl_de();
      z80_ld_nn_ind_hl(kWipeColumn);
      z80_ld_hl_nn(kWipeCount);
      z80_dec_hl_ind();
    } while (!z80.zf);
    z80_ld_hl_nn(kWipePasses);
    z80_dec_hl_ind();
  } while (!z80.zf);
}

// The logo block: argument 0 draws it from the ROM's codes and colours,
// another erases it.
void command_logo() {
  z80_ld_hl_nn(kLogoCell);
  z80_ld_de_nn(jrom::kLogoCodes);
  z80.set_b(jrom::kLogoRows);
  do {
    z80_push_hl();
    z80_push_bc();
    z80.set_b(jrom::kLogoColumns);
    do {
      z80.a = z80mem.rd8(kCommandArgument);
      z80_and_a();
      if (z80.zf) {
        z80.a = z80mem.rd8(z80.de);
        z80_add_a_n(jrom::kLogoCodeBase);
        z80mem.wr8(z80.hl, z80.a);
        z80_push_hl();
        z80_ld_hl_nn(jrom::kLogoColours - jrom::kLogoCodes);
        z80_add_hl_de();
        z80.set_c(z80mem.rd8(z80.hl));
        z80_pop_hl();
      } else {
        z80mem.wr8(z80.hl, kBlank);
        z80.set_c(0);
      }
      put_colour_at_hl();
      add_to_hl(kColumn);
      ++z80.de;
      z80_djnz();
    } while (!z80.zf);
    z80_pop_bc();
    z80_pop_hl();
    --z80.hl;
    z80_djnz();
  } while (!z80.zf);
}

// The bomb stock: the area erased, then one icon a bomb from the right.
void command_bombs() {
  z80.a = jrom::kTextBombArea;
  erase_text_number();
  z80.a = z80mem.rd8(kBombStock);
  z80_and_n(0x0F);
  if (z80.zf) return;
  z80.set_b(z80.a);
  z80_ld_hl_nn(kBombCell);
  z80_ld_de_nn(kColumnBack);
  z80.set_c(0x96);
  do {
    z80mem.wr8(z80.hl, 2);
    put_colour_at_hl();
    z80_add_hl_de();
    z80_djnz();
  } while (!z80.zf);
}

// The bonus texts with the switches' values over their digits.
void command_bonus() {
  z80.a = z80mem.rd8(kFirstBonus);
  z80_and_a();
  if (z80.zf) return;
  z80.a = jrom::kTextFirstBonus;
  draw_text_number();
  z80.a = z80mem.rd8(kFirstBonus);
  z80_ld_hl_nn(kFirstBonusCell);
  z80.set_c(2);
  juniper_draw_two_digits();
  z80.a = jrom::kTextSecondBonus;
  draw_text_number();
  z80.a = z80mem.rd8(kSecondBonus);
  z80_ld_hl_nn(kSecondBonusCell);
  z80.set_c(2);
  juniper_draw_two_digits();
}

// The background block of 3 x 11 tiles, and the scroll and palette bank it
// is shown with.
void command_block() {
  z80.set_c(z80mem.rd8(jrom::kBlockAttribute));
  z80_ld_de_nn(jrom::kBlockCodes);
  z80_ld_hl_nn(kBlockCell);
  z80.set_b(jrom::kBlockRows);
  do {
    z80_push_bc();
    z80_push_hl();
    z80.set_b(jrom::kBlockColumns);
    do {
      z80.a = z80mem.rd8(z80.de);
      z80_add_a_n(jrom::kBlockCodeBase);
      z80mem.wr8(z80.hl, z80.a);
      put_colour_at_hl();
      ++z80.hl;
      ++z80.de;
      z80_djnz();
    } while (!z80.zf);
    z80_pop_hl();
    add_to_hl(kColumnBack);
    z80_pop_bc();
    z80_djnz();
  } while (!z80.zf);
  z80_ld_hl_nn(0x0018);
  z80_ld_nn_ind_hl(kScrollX);
  z80_ld_hl_nn(0x01E0);
  z80_ld_nn_ind_hl(kScrollY);
  z80mem.wr8(kPaletteShadow, 3);
}

const Z80Routine kCommands[16] = {
    command_draw_text,       command_erase_text, juniper_draw_player_score, juniper_draw_top_score,
    command_ranking,         command_erase_credit, command_erase_credit,     command_clear_play_area,
    command_score,           command_lives,        command_wipe,             command_wipe,
    command_logo,            command_bombs,        command_bonus,            command_block,
};

}  // namespace

void juniper_command_step() {
  for (;;) {
    z80_ld_hl_nn_ind(kCommandRead);
    z80.a = z80mem.rd8(z80.hl);
    z80_cp_n(0xFF);
    if (z80.zf) return;
    z80.set_d(z80.a);
    z80mem.wr8(z80.hl, 0xFF);
    ring_next();
    z80.set_e(z80mem.rd8(z80.hl));
    z80mem.wr8(z80.hl, 0xFF);
    ring_next();
    z80_ld_nn_ind_hl(kCommandRead);
    z80mem.wr8(kCommandArgument, z80.e());
    z80.a = z80.d();
    z80_cp_n(16);
    if (z80.cf) kCommands[z80.a]();  // 16 and above: nothing
  }
}

void juniper_text_draw() {
  z80.set_e(z80mem.rd8(z80.hl));
  ++z80.hl;
  z80.set_d(z80mem.rd8(z80.hl));
  ++z80.hl;
  z80.set_c(z80mem.rd8(z80.hl));
  ++z80.hl;
  for (;;) {
    z80.a = z80mem.rd8(z80.hl);
    z80_cp_n(jrom::kTextEnd);
    if (z80.zf) return;
    put_cell();
    ++z80.hl;
  }
}

void juniper_text_erase() {
  z80.set_e(z80mem.rd8(z80.hl));
  ++z80.hl;
  z80.set_d(z80mem.rd8(z80.hl));
  z80.hl = uint16_t(z80.hl + 2);
  z80.set_c(0);
  for (;;) {
    z80.a = z80mem.rd8(z80.hl);
    z80_cp_n(jrom::kTextEnd);
    if (z80.zf) return;
    z80.a = kBlank;
    put_cell();
    ++z80.hl;
  }
}

void juniper_draw_two_digits() {
  z80_push_af();
  z80_rrca();
  z80_rrca();
  z80_rrca();
  z80_rrca();
  z80_and_n(0x0F);
  table_digit();
  z80_pop_af();
  z80_and_n(0x0F);
  table_digit();
}

void juniper_draw_score() {
  z80_xor_a();
  z80mem.wr8(kDigitSeen, z80.a);
  z80mem.wr8(kDigitCount, 6);
  do {
    z80.a = z80mem.rd8(z80.de);
    z80_rrca();
    z80_rrca();
    z80_rrca();
    z80_rrca();
    z80_and_n(0x0F);
    score_digit();
    z80.a = z80mem.rd8(z80.de);
    z80_and_n(0x0F);
    score_digit();
    ++z80.de;
    z80.a = z80mem.rd8(kDigitCount);
    z80_and_a();
  } while (!z80.zf);
}

void juniper_draw_player_score() {
  z80_ld_de_nn(kScorePlayer1);
  z80_ld_hl_nn(kPlayer1ScoreCell);
  z80.a = z80mem.rd8(kPlayerInTurn);
  z80_bit_0_a();
  if (!z80.zf) {
    z80_ld_de_nn(kScorePlayer2);
    z80_ld_hl_nn(kPlayer2ScoreCell);
  }
  z80.set_c(9);
  juniper_draw_score();
  trailing_zero();
}

void juniper_draw_top_score() {
  z80_ld_de_nn(kTopScore);
  z80_ld_hl_nn(kTopScoreCell);
  z80.set_c(1);
  juniper_draw_score();
  trailing_zero();
}
