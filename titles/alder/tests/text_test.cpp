// ALDER's texts at work-RAM level: the text layer's addressing and the
// message printers, the BCD drawers, the status display, the ranking table,
// score awards with their doubling and extra lives, and the screen clears.
#include <cstring>
#include <vector>

#include "shell/system/system_data.h"
#include "shell/title/title_settings.h"
#include "titles/alder/objects/list_b_services.h"
#include "titles/alder/adapters/settings_adapter.h"
#include "titles/alder/adapters/sound_bridge.h"
#include "titles/alder/tests/alder_test_support.h"
#include "titles/alder/text/text_layer.h"
#include "titles/alder/text/texts.h"

namespace {

struct Cell {
  uint32_t code, attribute;
  bool operator==(const Cell&) const = default;
};
Cell At(uint32_t column, uint32_t row) { return {rd16(TextCell(column, row)), rd16(TextCell(column, row) + 2)}; }

// A text layer of a marker cell everywhere, to tell written cells from kept ones.
constexpr Cell kMarker{0x7e, 0x77};
void MarkTextLayer() {
  for (uint32_t at = 0; at < 0x4000; at += 4) PutTextCell(WorkRamAddr(kWorkRamScroll1 + at), kMarker.code, kMarker.attribute);
}

void Print(Routine printer, uint32_t d0) {
  cpu.d0 = d0;
  printer();
}

TEST(AlderTextLayer, FirstTableMessagesPrintAndBlank) {
  aldertest::FreshMachine();
  MarkTextLayer();
  Print(alder_print_message, 14);  // "CREDITS  " at (35, 29)
  EXPECT_EQ(TextCell(35, 29) - WorkRamAddr(kWorkRamScroll1), 4596u);
  EXPECT_EQ(At(35, 29), (Cell{'C', 1}));
  EXPECT_EQ(At(36, 29), (Cell{'R', 1}));
  EXPECT_EQ(At(43, 29), (Cell{' ', 1}));
  EXPECT_EQ(At(44, 29), kMarker);
  EXPECT_EQ(At(34, 29), kMarker);
  Print(alder_print_message, 0x8e);  // bit 7: blank it
  for (uint32_t c = 35; c < 44; ++c) EXPECT_EQ(At(c, 29), (Cell{32, 0})) << c;
  EXPECT_EQ(At(44, 29), kMarker);
  // A '/' starts a new record: eight blanks under the label.
  Print(alder_print_message, 76);
  EXPECT_EQ(At(2, 2), (Cell{'1', 1}));
  EXPECT_EQ(At(9, 2), (Cell{'E', 1}));
  for (uint32_t c = 2; c < 10; ++c) EXPECT_EQ(At(c, 3), (Cell{32, 1})) << c;
  EXPECT_EQ(At(10, 3), kMarker);
}

TEST(AlderTextLayer, LargeCharactersOfTheSecondAndThirdTables) {
  aldertest::FreshMachine();
  MarkTextLayer();
  // "GAME OVER" at (14, 14): 16 x 16 blocks; the space skips two columns.
  Print(alder_print_message_c, 14);
  EXPECT_EQ(At(14, 14), (Cell{0x30c, 5}));  // G
  EXPECT_EQ(At(14, 15), (Cell{0x31c, 5}));
  EXPECT_EQ(At(15, 14), (Cell{0x30d, 5}));
  EXPECT_EQ(At(15, 15), (Cell{0x31d, 5}));
  EXPECT_EQ(At(22, 14), kMarker);  // the space
  EXPECT_EQ(At(23, 15), kMarker);
  EXPECT_EQ(At(24, 14), (Cell{0x32c, 5}));  // O
  // Blanking covers every character, the space too.
  Print(alder_print_message_c, 14 | 0x80);
  for (uint32_t c = 14; c < 32; ++c) EXPECT_EQ(At(c, 15), (Cell{32, 5})) << c;
  // The continue heading in 16-bit codes.
  Print(alder_print_message_wide, 13);
  EXPECT_EQ(At(14, 14), (Cell{0x304, 4}));
  EXPECT_EQ(At(15, 15), (Cell{0x315, 4}));
  // Third table: "CONTINUE?" at (2, 2) in 8 x 16 cells; '?' is 0xae over 0xbe.
  Print(alder_print_message_b, 0);
  EXPECT_EQ(At(2, 2), (Cell{0x82, 1}));
  EXPECT_EQ(At(2, 3), (Cell{0x92, 1}));
  EXPECT_EQ(At(10, 2), (Cell{0xae, 1}));
  EXPECT_EQ(At(10, 3), (Cell{0xbe, 1}));
  // Its blanking: tile 0 with 32 plus the record's attribute.
  Print(alder_print_message_b, 0x80);
  EXPECT_EQ(At(2, 2), (Cell{0, 33}));
  EXPECT_EQ(At(10, 3), (Cell{0, 33}));
  // Spaces of the third table fill both cells with (32, 5).
  Print(alder_print_message_b, 4);
  EXPECT_EQ(At(2, 2), (Cell{32, 5}));
  EXPECT_EQ(At(2, 3), (Cell{32, 5}));
  EXPECT_EQ(At(4, 2), (Cell{0x89, 1}));  // J
  // Characters the 8 x 16 font does not cover ('*', ':', lower case) get tile 0
  // rather than a code read from beyond the font's table.
  Print(alder_print_message_b, 12);  // "SHOOT DOWN BONUS  1P 100*   :" at (5, 19)
  EXPECT_EQ(At(5 + 24, 19), (Cell{0, 0x11}));
  EXPECT_EQ(At(5 + 28, 20), (Cell{16, 0x11}));
  Print(alder_print_message_b, 14);  // "00pts"
  EXPECT_EQ(At(38, 19), (Cell{0xc0, 0x11}));
  EXPECT_EQ(At(40, 19), (Cell{0, 0x11}));
}

TEST(AlderTextLayer, BigDigitsAndTheirBlanking) {
  aldertest::FreshMachine();
  cpu.d0 = 1;
  cpu.d1 = 5;
  alder_draw_big_digit();
  EXPECT_EQ(At(22, 16), (Cell{0x8cc, 5}));
  EXPECT_EQ(At(25, 16), (Cell{0x8cf, 5}));
  EXPECT_EQ(At(25, 19), (Cell{0x8ff, 5}));
  cpu.d0 = 0xffffffff;
  cpu.d1 = 4;
  alder_draw_big_digit();
  for (uint32_t x = 22; x < 26; ++x)
    for (uint32_t y = 16; y < 20; ++y) EXPECT_EQ(At(x, y), (Cell{32, 4}));
}

TEST(AlderBcd, EightDigitsSkipLeadingZeros) {
  aldertest::FreshMachine();
  struct Case {
    uint32_t value, attribute;
    const char* shown;  // '.' = cell kept
  };
  const Case cases[] = {
      {0x12345, 3, "...12345"},
      {0, 1, ".......0"},
      {0x99999999, 2, "99999999"},
      {0x10000000, 1, "10000000"},
      {0x00000900, 1, ".....900"},
  };
  for (const Case& c : cases) {
    MarkTextLayer();
    wr32(cpu.a5 + 0x0200, c.value);
    cpu.a2 = cpu.a5 + 0x0200;
    cpu.a0 = TextCell(4, 6);
    cpu.d3 = c.attribute;
    alder_draw_bcd8();
    EXPECT_EQ(rd32(cpu.a5 + 0x0200), c.value);
    for (uint32_t i = 0; i < 8; ++i) {
      const Cell want = c.shown[i] == '.' ? kMarker : Cell{uint32_t(c.shown[i]), c.attribute};
      EXPECT_EQ(At(4 + i, 6), want) << std::hex << c.value << " column " << i;
    }
  }
  // The status form: a zero shows seven blanks and '0', attribute 1.
  MarkTextLayer();
  wr32(cpu.a5 + 0x0200, 0);
  cpu.a2 = cpu.a5 + 0x0200;
  cpu.a0 = TextCell(4, 6);
  alder_draw_bcd8_or_zero();
  for (uint32_t i = 0; i < 7; ++i) EXPECT_EQ(At(4 + i, 6), (Cell{0x20, 1}));
  EXPECT_EQ(At(11, 6), (Cell{0x30, 1}));
}

TEST(AlderStatusDisplay, ScoresInPlayAndTheCreditLine) {
  aldertest::FreshMachine();
  MarkTextLayer();
  wr16(cpu.a5 + kGameState, 3);
  wr8(cpu.a5 + kPlayer1, 14);
  wr8(cpu.a5 + kPlayer2, 16);
  wr32(cpu.a5 + kPlayer1 + kScoreField, 0);
  wr32(cpu.a5 + kHighScore, 0x50000);
  wr32(cpu.a5 + kPlayer2 + kScoreField, 0x1230);
  wr8(cpu.a5 + kPlayFlag, 1);
  alder_status_display();
  // A zero score: seven blanks and '0' in the field's last column.
  for (uint32_t c = 2; c < 9; ++c) EXPECT_EQ(At(c, 3), (Cell{0x20, 1})) << c;
  EXPECT_EQ(At(9, 3), (Cell{0x30, 1}));
  EXPECT_EQ(At(2, 2), (Cell{'1', 1}));
  EXPECT_EQ(At(20, 2), (Cell{'H', 1}));
  EXPECT_EQ(At(23, 3), (Cell{'0' + 5, 1}));  // 00050000 from column 20
  EXPECT_EQ(At(27, 3), (Cell{'0', 1}));
  EXPECT_EQ(At(42, 3), (Cell{'1', 1}));     // 00001230 from column 38
  EXPECT_EQ(At(41, 3), (Cell{0x20, 1}));    // the label's blanks stay
  EXPECT_EQ(At(35, 29), (Cell{'C', 1}));
  EXPECT_EQ(At(44, 29), (Cell{'0', 1}));
  EXPECT_EQ(rd8(cpu.a5 + kPlayFlag), 0);
}

// The panel of a player out of the game is the join machine's: "PRESS 2P
// START" (8 x 16 characters from column 33, rows 2 and 3) stays whole beside
// the first player's label and score.
TEST(AlderStatusDisplay, APlayerOutOfTheGameKeepsHisPanelForTheJoinPrompt) {
  aldertest::FreshMachine();
  MarkTextLayer();
  wr16(cpu.a5 + kGameState, 3);
  wr8(cpu.a5 + kPlayer1, 14);
  wr8(cpu.a5 + kPlayer2, 4);
  cpu.d0 = 9;
  alder_print_message_b();
  std::vector<Cell> prompt;
  for (uint32_t c = 33; c < 48; ++c)
    for (uint32_t r : {2u, 3u}) prompt.push_back(At(c, r));
  alder_status_display();
  size_t i = 0;
  for (uint32_t c = 33; c < 48; ++c)
    for (uint32_t r : {2u, 3u}) EXPECT_EQ(At(c, r), prompt[i++]) << c << ", " << r;
  EXPECT_EQ(At(2, 2), (Cell{'1', 1}));   // "1P-SCORE"
  EXPECT_EQ(At(20, 2), (Cell{'H', 1}));  // "HI-SCORE"
}

TEST(AlderStatusDisplay, CreditLineByCountingAndFreePlay) {
  struct Case {
    uint8_t credits, counting, free_play;
    uint16_t state;
    const char* text;  // at its column; null: nothing drawn
    uint32_t column;
    uint32_t digit;  // at (44, 29); 0 = none
  };
  const Case cases[] = {
      {2, 1, 0, 2, " COINS  ", 36, '2'},
      {2, 0, 0, 2, "CREDITS  ", 35, '2'},
      {1, 1, 0, 2, "  COIN   ", 36, '1'},
      {3, 0, 1, 2, "PRESS START BUTTON", 30, 0},
      {3, 0, 0, 6, nullptr, 0, 0},
  };
  for (const Case& c : cases) {
    aldertest::FreshMachine();
    MarkTextLayer();
    wr8(cpu.a5 + kCredits, c.credits);
    wr8(cpu.a5 + kCoinCounting, c.counting);
    wr8(cpu.a5 + kFreePlay, c.free_play);
    wr16(cpu.a5 + kGameState, c.state);
    alder_draw_credit_line();
    if (c.text == nullptr) {
      for (uint32_t col = 30; col < 48; ++col) EXPECT_EQ(At(col, 29), kMarker);
      continue;
    }
    // The count is drawn over the text's last column.
    for (uint32_t i = 0; c.text[i] && c.column + i < 44; ++i) {
      EXPECT_EQ(At(c.column + i, 29), (Cell{uint32_t(c.text[i]), 1})) << c.text;
    }
    if (c.digit) {
      EXPECT_EQ(At(44, 29), (Cell{c.digit, 1})) << c.text;
    }
  }
}

// Factory-like rankings: the emblem, initials, digits and stage blocks.
TEST(AlderStatusDisplay, RankingTableDrawsBothGroups) {
  aldertest::FreshMachine();
  MarkTextLayer();
  for (uint32_t place = 0; place < 10; ++place) {
    const uint32_t e = cpu.a5 + kRankingTable + 16 * place;
    wr8(e, place);
    wr8(e + 1, 0);   // A
    wr8(e + 2, 1);   // B
    wr8(e + 3, 33);  // the last letter code
    wr32be(e + 4, place == 0 ? 0x00012345 : 0);
    wr16(e + 8, 1);
  }
  alder_draw_ranking();
  EXPECT_EQ(At(16, 4), (Cell{0x30e, 5}));  // "HI]SCORE": H
  EXPECT_EQ(At(6, 8), (Cell{0x480, 0x0f}));
  EXPECT_EQ(At(9, 9), (Cell{0x493, 0x0f}));
  EXPECT_EQ(At(12, 8), (Cell{0x300, 5}));
  EXPECT_EQ(At(14, 8), (Cell{0x302, 5}));
  EXPECT_EQ(At(16, 8), (Cell{0x36c, 5}));
  // 00012345: the first three digit places stay, 1 at column 26.
  for (uint32_t c = 20; c < 26; ++c) EXPECT_EQ(At(c, 8), kMarker) << c;
  EXPECT_EQ(At(26, 8), (Cell{0x382, 10}));
  EXPECT_EQ(At(34, 9), (Cell{0x3b0, 10}));  // 5: 0x3a0 + 16 below
  // A zero score: one 0 in the last place.
  EXPECT_EQ(At(34, 12), (Cell{0x380, 10}));
  EXPECT_EQ(At(32, 12), kMarker);
  EXPECT_EQ(At(38, 8), (Cell{0x400, 0x0b}));
  EXPECT_EQ(At(41, 10), (Cell{0x423, 0x0b}));
  // Place 5 lies 0x1fe8 bytes further on: the lower half, row 2.
  const uint32_t lower = TextCell(6, 8) + 0x1fe8;
  EXPECT_EQ(rd16(lower), 0x4a4);
  EXPECT_EQ(rd16(lower + 2), 0x0f);
}

// Bytes of a saved ranking outside their tables draw nothing in their place.
TEST(AlderStatusDisplay, RankingIndexesOutsideTheirTablesDrawNothing) {
  aldertest::FreshMachine();
  MarkTextLayer();
  const uint32_t e = cpu.a5 + kRankingTable;
  wr8(e, 200);
  wr8(e + 1, 34);
  wr8(e + 2, 2);
  wr8(e + 3, 0xff);
  wr32be(e + 4, 0x0000ab12);
  wr16(e + 8, 0x4000);
  alder_draw_ranking();
  EXPECT_EQ(At(6, 8), kMarker);
  EXPECT_EQ(At(12, 8), kMarker);
  EXPECT_EQ(At(14, 8), (Cell{0x304, 5}));
  EXPECT_EQ(At(16, 8), kMarker);
  EXPECT_EQ(At(28, 8), kMarker);  // digits a and b
  EXPECT_EQ(At(32, 8), (Cell{0x382, 10}));
  EXPECT_EQ(At(38, 8), kMarker);
}

// ---- Score awards and extra lives ---------------------------------------------------

class AlderScoreAwards : public ::testing::Test {
 protected:
  void SetUp() override {
    aldertest::FreshMachine();
    CreateTitleSettings();
    unlock_ = GetModuleTitleSettings()->GetUnlockIndex(0);
    ASSERT_GE(unlock_, 0);
    SetDoubling(false);
    alder_walk_flag = 0;
    alder_kind2_state_clear();
    wr8(cpu.a5 + kPlayer1, 14);
    wr8(cpu.a5 + kPlayer2, 14);
    wr8(cpu.a5 + kPlayer1 + 0x1a, 0);
    wr8(cpu.a5 + kPlayer2 + 0x1a, 1);
    // Thresholds beyond reach unless a test sets them.
    for (uint32_t e : {kExtendP1, kExtendP2}) {
      wr32(cpu.a5 + e, 0x90000000);
      wr32(cpu.a5 + e + 4, 0x90000000);
      wr32(cpu.a5 + e + 8, 0x90000000);
    }
  }
  void TearDown() override {
    SetDoubling(false);
    DestroyTitleSettings();
  }
  void SetDoubling(bool on) {
    SingletonUse<CSystemData> sd;
    sd->collectibles.switches.data()[unlock_] = on ? 1 : 0;
  }
  int32_t unlock_ = -1;
};

TEST_F(AlderScoreAwards, PointsGoToTheOwnerAndDoubleWithTheUnlock) {
  struct Case {
    bool unlock;
    uint8_t attract, walk, owner, status;
    uint16_t scene;
    uint16_t kind2_first, kind2_fourth;
    uint32_t p1, p2;  // scores afterwards
  };
  const Case cases[] = {
      {false, 0, 1, 0, 14, 1, 0, 0, 0x150, 0},
      {true, 0, 1, 0, 14, 1, 0, 0, 0x300, 0},   // doubled in BCD
      {true, 1, 1, 0, 14, 1, 0, 0, 0x150, 0},   // not in the attract
      {true, 0, 0, 0, 14, 1, 0, 0, 0x150, 0},   // only while a manager walks
      {true, 0, 1, 1, 14, 1, 0, 0, 0, 0x300},   // the second player's object
      {false, 0, 1, 0, 12, 1, 0, 0, 0, 0},      // not in play: nothing
      {false, 0, 1, 0, 14, 2, 3, 4, 0, 0},      // stage 2 limit
      {false, 0, 1, 0, 14, 2, 4, 4, 0x150, 0},  // limit not reached
      {false, 0, 1, 0, 14, 3, 3, 4, 0x150, 0},  // other stages
  };
  for (const Case& c : cases) {
    SetUp();
    SetDoubling(c.unlock);
    wr8(cpu.a5 + kAttractFlag, c.attract);
    alder_walk_flag = c.walk;
    wr8(cpu.a5 + (c.owner ? kPlayer2 : kPlayer1), c.status);
    wr16(cpu.a5 + kScene, c.scene);
    alder_kind2_state.timer_limit = c.kind2_first;
    alder_kind2_state.timer_elapsed = c.kind2_fourth;
    const uint32_t object = cpu.a5 + 0x48a8;
    wr8(object + 0x1a, c.owner);
    cpu.a6 = object;
    cpu.d1 = 0x150;
    alder_add_score();
    EXPECT_EQ(rd32(cpu.a5 + kPlayer1 + kScoreField), c.p1) << &c - cases;
    EXPECT_EQ(rd32(cpu.a5 + kPlayer2 + kScoreField), c.p2) << &c - cases;
    EXPECT_EQ(cpu.a6, object);
  }
  alder_walk_flag = 0;
}

TEST_F(AlderScoreAwards, ExtraLivesAtTheThresholds) {
  // The first extend setting: 400000, then 800000, then every 90000000.
  wr32(cpu.a5 + kExtendP1, 0x400000);
  wr32(cpu.a5 + kExtendP1 + 4, 0x800000);
  wr32(cpu.a5 + kExtendP1 + 8, 0x90000000);
  wr8(cpu.a5 + kStockP1, 2);
  struct Case {
    uint32_t points, next, after;
    uint8_t stock;
  };
  const Case cases[] = {
      {0x399990, 0x400000, 0x800000, 2},
      {0x10, 0x800000, 0x90800000, 3},  // reaches 400000: one life
      {0x100, 0x800000, 0x90800000, 3},
  };
  cpu.a6 = cpu.a5 + 0x48a8;
  wr8(cpu.a6 + 0x1a, 0);
  for (const Case& c : cases) {
    cpu.d1 = c.points;
    alder_add_score();
    EXPECT_EQ(rd32(cpu.a5 + kExtendP1), c.next) << std::hex << c.points;
    EXPECT_EQ(rd32(cpu.a5 + kExtendP1 + 4), c.after);
    EXPECT_EQ(rd8(cpu.a5 + kStockP1), c.stock);
  }
  // One addition past both 400000 and 800000 grants one life only; the
  // second player's values and stock are their own.
  wr32(cpu.a5 + kExtendP2, 0x400000);
  wr32(cpu.a5 + kExtendP2 + 4, 0x800000);
  wr32(cpu.a5 + kExtendP2 + 8, 0x90000000);
  wr8(cpu.a5 + kStockP1 + 1, 1);
  wr8(cpu.a6 + 0x1a, 1);
  cpu.d1 = 0x900000;
  alder_add_score();
  EXPECT_EQ(rd32(cpu.a5 + kPlayer2 + kScoreField), 0x900000u);
  EXPECT_EQ(rd8(cpu.a5 + kStockP1 + 1), 2);
  EXPECT_EQ(rd32(cpu.a5 + kExtendP2), 0x800000u);
  EXPECT_EQ(rd32(cpu.a5 + kExtendP2 + 4), 0x90800000u);
  EXPECT_EQ(rd8(cpu.a5 + kStockP1), 3);
  // The sounds: code 274 for the first player, 336 with 0x2000 for the second.
  auto back = [](uint32_t n) { return aldertest::Queued((alder_sound_write_offset / 16 + 256 - n) % 256); };
  EXPECT_EQ(back(2).command, 274u);
  EXPECT_EQ(back(2).d2, 0u);
  EXPECT_EQ(back(1).command, 336u);
  EXPECT_EQ(back(1).d2, 0x2000u);
}

// ---- Clears -------------------------------------------------------------------------

TEST(AlderScreenClears, TextLayerInPlayKeepsTheScoreLines) {
  aldertest::FreshMachine();
  MarkTextLayer();
  wr16(cpu.a5 + kGameState, 3);
  alder_clear_text_layer();
  EXPECT_EQ(At(2, 2), kMarker);
  EXPECT_EQ(At(47, 3), kMarker);
  EXPECT_EQ(At(0, 4), (Cell{32, 0}));
  EXPECT_EQ(At(47, 31), (Cell{32, 0}));
  EXPECT_EQ(At(48, 4), kMarker);
  wr16(cpu.a5 + kGameState, 2);
  alder_clear_text_layer();
  EXPECT_EQ(At(2, 2), (Cell{32, 0}));
  EXPECT_EQ(rd32(WorkRamAddr(kWorkRamScroll1 + 0x3ffc)), 32u);
  // The other layers, the row scroll and the tables' end marks.
  wr32(WorkRamAddr(kWorkRamRowScroll + 0x3fc), 7);
  alder_clear_layers_2_3();
  EXPECT_EQ(rd32(WorkRamAddr(kWorkRamScroll2)), 0x1000u);
  EXPECT_EQ(rd32(WorkRamAddr(kWorkRamScroll3 + 0x3ffc)), 0x1000u);
  EXPECT_EQ(rd32(WorkRamAddr(kWorkRamRowScroll + 0x3fc)), 0u);
  EXPECT_EQ(rd16(WorkRamAddr(0x20010 + 6)), 0x8000);
  EXPECT_EQ(rd16(WorkRamAddr(0x18010)), 0x8000);
}

TEST(AlderScreenClears, ScrollDeltasStopAndResumeFromTheRecord) {
  aldertest::FreshMachine();
  const uint32_t record[4] = {0x10000, 0x8000, 0x20000, 0x4000};  // x1, x2, y1, y2
  for (uint32_t i = 0; i < 4; ++i) {
    wr32(cpu.a5 + kScrollRecord + 4 * i, record[i]);
    wr32(cpu.a5 + kScrollDeltas + 4 * i, 0x777);
  }
  alder_scroll_deltas_stop();
  EXPECT_EQ(alder_scroll_frozen, 1);
  for (uint32_t i = 0; i < 4; ++i) EXPECT_EQ(rd32(cpu.a5 + kScrollDeltas + 4 * i), 0u);
  alder_scroll_deltas_resume();
  EXPECT_EQ(alder_scroll_frozen, 0);
  EXPECT_EQ(rd32(cpu.a5 + kScrollDeltas), 0x10000u);      // x1
  EXPECT_EQ(rd32(cpu.a5 + kScrollDeltas + 4), 0x20000u);  // y1
  EXPECT_EQ(rd32(cpu.a5 + kScrollDeltas + 8), 0x8000u);   // x2
  EXPECT_EQ(rd32(cpu.a5 + kScrollDeltas + 12), 0x4000u);  // y2
}

}  // namespace
