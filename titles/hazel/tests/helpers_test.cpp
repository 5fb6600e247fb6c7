// HAZEL's play helpers on the work image: copy and fill, the digit strings,
// the score and stock displays, the slot searches, the aim and the panels;
// and the card check on the console library's fixed answers.
#include <gtest/gtest.h>

#include <vector>

#include "shell/title/title_settings.h"
#include "titles/hazel/front/card.h"
#include "titles/hazel/play/helpers.h"
#include "titles/hazel/system/work_memory.h"

namespace {

// The helpers take their arguments in the hazel_reg_* globals and work on the shared hazel_work
// image, so results are read back from both. Clearing the 65536 bytes and the register file before
// each test keeps one test's digits or busy slots out of the next.
class HazelHelpers : public ::testing::Test {
 protected:
  void SetUp() override {
    hazel_work.Fill(0, 65536, 0);
    hazel_registers = HazelRegisterFile{};
  }
  // One byte per digit, the most significant at the lowest address. The bytes are plain values, so
  // a case may also use 0x99 or 10.
  static void Digits(uint16_t at, const std::vector<uint8_t>& d) {
    for (size_t i = 0; i < d.size(); ++i) hazel_work.Write8(uint16_t(at + i), d[i]);
  }
  static std::vector<uint8_t> Bytes(uint16_t at, size_t n) {
    std::vector<uint8_t> v;
    for (size_t i = 0; i < n; ++i) v.push_back(hazel_work.Read8(uint16_t(at + i)));
    return v;
  }
};

TEST_F(HazelHelpers, FillWritesBcBytesAndCopyAtLeastOne) {
  hazel_work.Fill(0x9000, 8, 0x55);
  // The fill byte is the high half of DE, here 0x77. With BC at 0 the two 0x55 bytes and HL must
  // stay as they were.
  hazel_reg_hl = 0x9000, hazel_reg_bc = 0, hazel_reg_de = 0x7700;
  hazel_fill_bytes();
  EXPECT_EQ(Bytes(0x9000, 2), (std::vector<uint8_t>{0x55, 0x55}));
  EXPECT_EQ(hazel_reg_hl, 0x9000);
  // HL and DE still hold 0x9000 and 0x7700 from the empty fill. The fourth byte, still 0x55, shows
  // that the fill ends after three.
  hazel_reg_bc = 3;
  hazel_fill_bytes();
  EXPECT_EQ(Bytes(0x9000, 4), (std::vector<uint8_t>{0x77, 0x77, 0x77, 0x55}));
  EXPECT_EQ(hazel_reg_hl, 0x9003);

  // BC = 0 copies the whole image round: the count runs through 0 first.
  Digits(0x1000, {1, 2, 3});
  hazel_reg_hl = 0x1000, hazel_reg_de = 0x2000, hazel_reg_bc = 3;
  hazel_copy_bytes();
  EXPECT_EQ(Bytes(0x2000, 3), (std::vector<uint8_t>{1, 2, 3}));
  EXPECT_EQ(hazel_reg_hl, 0x1003);
  EXPECT_EQ(hazel_reg_de, 0x2003);
  EXPECT_EQ(hazel_reg_bc, 0);
  hazel_work.Fill(0, 65536, 9);
  // Source and destination are the same and the image is one value, so a full round changes no
  // data. HL advances by 65536 and wraps back to 0x1000.
  hazel_reg_hl = 0x1000, hazel_reg_de = 0x1000, hazel_reg_bc = 0;
  hazel_copy_bytes();
  EXPECT_EQ(hazel_reg_hl, 0x1000);
  EXPECT_EQ(hazel_reg_bc, 0);
}

TEST_F(HazelHelpers, DigitStringsAddSubtractCompareAndCarry) {
  struct Case {
    std::vector<uint8_t> a, b, sum, difference;
    // 0 when a is greater, 1 when they are equal, 2 when b is greater.
    int compare;  // b against a
  };
  // The rows cover a sum that overflows eight digits (99999999 + 1 gives 0), carries inside the
  // string (123456 doubled is 246912) and a borrow past the top (0 - 1 gives 99999999).
  const Case kCases[] = {
      {{9, 9, 9, 9, 9, 9, 9, 9}, {0, 0, 0, 0, 0, 0, 0, 1}, {0, 0, 0, 0, 0, 0, 0, 0}, {9, 9, 9, 9, 9, 9, 9, 8}, 0},
      {{0, 0, 1, 2, 3, 4, 5, 6}, {0, 0, 1, 2, 3, 4, 5, 6}, {0, 0, 2, 4, 6, 9, 1, 2}, {0, 0, 0, 0, 0, 0, 0, 0}, 1},
      {{0, 0, 0, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 0, 0, 1}, {0, 0, 0, 0, 0, 0, 0, 1}, {9, 9, 9, 9, 9, 9, 9, 9}, 2},
  };
  for (const Case& c : kCases) {
    Digits(0xE608, c.a);
    Digits(0xE700, c.b);
    // The compare starts at the first digits, while add and subtract start at the last ones,
    // 0xE60F and 0xE707, and walk down. That is why HL ends at 0xE607, one byte before the string.
    hazel_reg_hl = 0xE608, hazel_reg_de = 0xE700;
    hazel_digits_compare8();
    EXPECT_EQ(hazel_reg_a, c.compare);
    hazel_reg_hl = 0xE60F, hazel_reg_de = 0xE707;
    hazel_digits_add();
    EXPECT_EQ(Bytes(0xE608, 8), c.sum);
    EXPECT_EQ(hazel_reg_hl, 0xE607);
    // The sum replaced a in place, so a is written again before the subtraction.
    Digits(0xE608, c.a);
    hazel_reg_hl = 0xE60F, hazel_reg_de = 0xE707;
    hazel_digits_sub();
    EXPECT_EQ(Bytes(0xE608, 8), c.difference);
  }
  // The increment carries on into the bytes in front of the string.
  Digits(0xE5FF, {4, 9, 9, 9, 9, 9, 9, 9, 9});
  // The nines at 0xE600 to 0xE607 turn to 0 and the carry stops at the 4 in 0xE5FF, which becomes
  // 5. The decrement borrows the same way back.
  hazel_digit_increment(0xE607);
  EXPECT_EQ(Bytes(0xE5FF, 9), (std::vector<uint8_t>{5, 0, 0, 0, 0, 0, 0, 0, 0}));
  hazel_digit_decrement(0xE607);
  EXPECT_EQ(Bytes(0xE5FF, 9), (std::vector<uint8_t>{4, 9, 9, 9, 9, 9, 9, 9, 9}));
}

TEST_F(HazelHelpers, ScoreDigitsSkipLeadingZerosAndAddTwoZeroCells) {
  struct Case {
    std::vector<uint8_t> score;
    std::vector<uint8_t> cells;  // 8 cells from 0xD07A, 32 apart; 0x99 unchanged
  };
  const Case kCases[] = {
      {{0, 0, 0, 0, 0, 0, 0, 0}, {0x99, 0x99, 0x99, 0x99, 0x99, 0x99, 0x99, 0x99}},
      {{0, 0, 0, 1, 2, 3, 4, 5}, {0x99, 1, 2, 3, 4, 5, 0, 0}},
      {{0, 0, 9, 0, 0, 0, 0, 7}, {9, 0, 0, 0, 0, 7, 0, 0}},
  };
  for (const Case& c : kCases) {
    for (int i = 0; i < 8; ++i) hazel_work.Write8(uint16_t(0xD07A + 32 * i), 0x99);
    Digits(0xE608, c.score);
    // IY points at the third digit, so six digits are drawn and the first two never show. The two
    // zero cells follow them, which fills the eight cells.
    hazel_reg_hl = 0xD07A, hazel_reg_iy = 0xE60A;
    hazel_draw_digits();
    std::vector<uint8_t> cells;
    for (int i = 0; i < 8; ++i) cells.push_back(hazel_work.Read8(uint16_t(0xD07A + 32 * i)));
    EXPECT_EQ(cells, c.cells);
  }
}

TEST_F(HazelHelpers, ReserveShipsAreOneFewerThanLivesUpToFive) {
  struct Case {
    uint8_t lives;
    int icons;
  };
  // Both players' icons run along one column of cells, from either end.
  constexpr uint16_t kLives[2] = {0xF007, 0xF087}, kFirstIcon[2] = {0xD060, 0xD380};
  for (int p = 0; p < 2; ++p) {
    for (const Case& c : {Case{0, 0}, Case{1, 0}, Case{2, 1}, Case{6, 5}, Case{9, 5}}) {
      hazel_work.Fill(0xD000, 0x800, 0);
      hazel_work.Write8(kLives[p], c.lives);
      // The other player's lives are 0, so the icons counted along the shared column belong to one
      // player.
      hazel_work.Write8(kLives[1 - p], 0);
      hazel_draw_lives();
      int icons = 0;
      // The 32 cells from 0xD040 take in both players' first icons: 0xD060 is i = 1 and 0xD380 is
      // i = 26.
      for (int i = 0; i < 32; ++i) icons += hazel_work.Read8(uint16_t(0xD040 + 32 * i)) == 151;
      EXPECT_EQ(icons, c.icons) << "player " << p << " lives " << int(c.lives);
      EXPECT_EQ(hazel_work.Read8(kFirstIcon[p]), c.icons > 0 ? 151 : 0) << p;
    }
  }
}

TEST_F(HazelHelpers, AimIndexesTheDirectionTableByQuadrantAndSlope) {
  // Entry i holds 100 + i, so the value returned tells which index was used.
  for (int i = 0; i < 32; ++i) hazel_work.Write8(uint16_t(0x058B + i), uint8_t(100 + i));
  struct Case {
    uint8_t ox, oy, ax, ay;
    int index;
  };
  // The index is 4 * K + L. For 40 right and 20 down, K is 1 and L is 1, which gives 5.
  const Case kCases[] = {
      {100, 100, 100, 100, 0},   // on the aim point
      {100, 100, 140, 100, 4},   // right, flat: K 1
      {100, 100, 100, 140, 0},   // down, steep: K 0
      {100, 100, 60, 100, 20},   // left, flat: K 5
      {100, 100, 100, 60, 12},   // up, steep: K 3
      {100, 100, 140, 120, 5},   // right, 40 and 20: L 1
      {100, 100, 140, 135, 6},   // 40 and 35: L 2
  };
  for (const Case& c : kCases) {
    hazel_reg_ix = 0xF400;
    hazel_work.Write8(0xF402, c.ox);
    hazel_work.Write8(0xF403, c.oy);
    hazel_work.Write8(0xE018, c.ax);
    hazel_work.Write8(0xE019, c.ay);
    EXPECT_EQ(hazel_aim_direction(), 100 + c.index) << int(c.ax) << "," << int(c.ay);
    EXPECT_EQ(hazel_work.Read8(0xF419), 100 + c.index);
  }
}

TEST_F(HazelHelpers, SlotSearchesAndTheSpawnCount) {
  // Byte 8 of a 32-byte slot marks it busy. With five busy from 0xF400, the first free one is
  // 0xF400 + 5 * 32 = 0xF4A0.
  for (int i = 0; i < 5; ++i) hazel_work.Write8(uint16_t(0xF400 + 32 * i + 8), 1);
  EXPECT_TRUE(hazel_find_free_object());
  EXPECT_EQ(hazel_reg_ix, 0xF4A0);
  EXPECT_EQ(hazel_reg_de, 0xF4A0);
  // The first large slot has a busy quarter; the second is free.
  EXPECT_TRUE(hazel_find_free_large());
  EXPECT_EQ(hazel_reg_ix, 0xF500);
  // The four special slots end at 0xF400, where the object slots begin. The free objects there
  // must not be taken for a special slot.
  for (int i = 0; i < 4; ++i) hazel_work.Write8(uint16_t(0xF380 + 32 * i + 8), 1);
  EXPECT_FALSE(hazel_find_free_special());

  hazel_reg_ix = 0xF4A0;
  hazel_work.Write8(0xF4A7, 6);
  hazel_work.Write8(0xE023, 15);
  hazel_count_spawn();
  EXPECT_EQ(hazel_work.Read8(0xE406), 1);
  EXPECT_EQ(hazel_work.Read8(0xE407), 1);
  EXPECT_EQ(hazel_work.Read8(0xE023), 0);
}

TEST_F(HazelHelpers, PanelsTakeTheirPlaceByOrientation) {
  CreateTitleSettings();
  struct Case {
    int32_t orientation;
    uint16_t box_tile, score_tile;
  };
  for (const Case& c : {Case{1, 0xD07F, 0xD07E}, Case{0, 0xD07B, 0xD07A}, Case{3, 0xD07B, 0xD07A}}) {
    SetScreenOrientation(c.orientation);
    // The third digit is the first one drawn, so the 1 lands on the panel's first score cell.
    Digits(0xE608, {0, 0, 1, 0, 0, 0, 0, 0});
    hazel_work.Write8(0x067D, 0);  // an empty box
    hazel_draw_p1_panel();
    EXPECT_EQ(hazel_work.Read16(0x067B), c.box_tile);
    EXPECT_EQ(hazel_work.Read8(c.score_tile), 1);
  }
  // The loop ends at orientation 3; 1 is set again while the title settings still exist.
  SetScreenOrientation(1);
  DestroyTitleSettings();
}

TEST(HazelCard, TheStubbedCheckTimesOutAndOtherPortsEndAtOnce) {
  hazel_card = HazelCardState{};
  card_step_hazel(0);
  int steps_in_one = 0;
  // Only steps that leave the state at 1 are counted, so the step that ends the check is not among
  // the 160. The limit of 1000 keeps a check that never ends from hanging the test.
  while (hazel_card.state == 1 && steps_in_one < 1000) {
    card_step_hazel(0);
    if (hazel_card.state == 1) ++steps_in_one;
  }
  EXPECT_EQ(steps_in_one, 160);
  EXPECT_EQ(hazel_card.state, -1);
  EXPECT_EQ(hazel_card.result, -1);

  hazel_card = HazelCardState{};
  // The 7 is there to show that port 1 ends without writing a result.
  hazel_card.result = 7;
  card_step_hazel(1);
  EXPECT_EQ(hazel_card.state, -1);
  EXPECT_EQ(hazel_card.result, 7);
  EXPECT_EQ(cd_read_wait(4096), 0);
}

}  // namespace
