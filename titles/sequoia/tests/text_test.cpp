// SEQUOIA's text layer and game helpers: text records (the blank run, an
// attribute that makes 255 a glyph, cells outside the map), 8-digit
// numbers, the aiming at the nearer player, the energy gauge, the
// difficulty table, the weapon time and the stage reset.
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <vector>

#include "shell/system/singleton.h"
#include "shell/system/system_data.h"
#include "shell/title/title_settings.h"
#include "titles/sequoia/flow/attract.h"
#include "titles/sequoia/kernel/tasks.h"
#include "titles/sequoia/objects/objects.h"
#include "titles/sequoia/system/game_work.h"
#include "titles/sequoia/tests/game_support.h"
#include "titles/sequoia/text/game_helpers.h"
#include "titles/sequoia/text/option_record.h"
#include "titles/sequoia/text/score_display.h"
#include "titles/sequoia/text/text_layer.h"

namespace {

// The map keeps its codes in the first kTextCells bytes and the attributes in the same order after
// them, so one cell index serves both halves.
uint8_t Code(int32_t cell) { return sequoia_text_map[cell]; }
uint8_t Attr(int32_t cell) { return sequoia_text_map[kTextCells + cell]; }

// The address goes in low byte first, as the header the text routines read: address, width,
// height, attribute, then the codes. The tests pass data() of a temporary, which lives until the
// end of the full expression and so through the call.
std::vector<uint8_t> Record(uint16_t address, uint8_t w, uint8_t h, uint8_t attr, std::vector<uint8_t> codes) {
  std::vector<uint8_t> r = {uint8_t(address & 0xFF), uint8_t(address >> 8), w, h, attr};
  r.insert(r.end(), codes.begin(), codes.end());
  return r;
}

class SequoiaText : public ::testing::Test {
 protected:
  void SetUp() override { seqtest::FreshGame(); }
};

// A glyph steps 32 cells on and a line one cell back. With width 3 and height 2 from cell 100, the
// third glyph lies at 100 + 2 x 32 = 164 and the second line starts at 99.
TEST_F(SequoiaText, ARecordsGlyphsGoAlongRowsAndItsLinesDownColumns) {
  // Cell 100: glyphs at 100, 132, 164; the second line from 99.
  sequoia_text_write(Record(kTextBase + 100, 3, 2, 5, {1, 2, 3, 4, 5, 6}).data());
  EXPECT_EQ(std::vector<uint8_t>({Code(100), Code(132), Code(164), Code(99), Code(131), Code(163)}),
            std::vector<uint8_t>({1, 2, 3, 4, 5, 6}));
  EXPECT_EQ(Attr(164), 5);
  EXPECT_EQ(Attr(163), 5);
}

// Below attribute 32 a code of 255 takes the next byte as a count of blanks. In the first case 1
// goes to cell 200, the step at 232 only reads 255 and 2, and cells 264 and 296 become blank;
// width 4 is then used up, so the 9 is not drawn. In the second case the count of 4 outlasts the
// three cells left. 31 and 32 sit on either side of the limit.
TEST_F(SequoiaText, TheBlankRunHoldsBelowAttribute32AndAbove255IsAGlyph) {
  struct Case {
    uint8_t attr;
    std::vector<uint8_t> codes, cells;  // the record's codes; cells 200, 232, 264, 296
  };
  const Case cases[] = {
      // The step that reads 255 and its count writes nothing.
      {7, {1, 255, 2, 9}, {1, 0, kBlank, kBlank}},
      {31, {255, 4, 7}, {0, kBlank, kBlank, kBlank}},
      {32, {1, 255, 2, 9}, {1, 255, 2, 9}},
      {200, {255, 255, 255, 255}, {255, 255, 255, 255}},
  };
  for (const Case& c : cases) {
    // The codes start at 0, so a step that writes nothing leaves a 0 in its cell.
    std::memset(sequoia_text_map, 0, kTextCells);
    sequoia_text_write(Record(kTextBase + 200, 4, 1, c.attr, c.codes).data());
    EXPECT_EQ(std::vector<uint8_t>({Code(200), Code(232), Code(264), Code(296)}), c.cells) << int(c.attr);
  }
}

// The map is compared whole, both halves, because a code written past cell 1023 would land among
// the attributes: cell 1032 is the byte of cell 8's attribute.
TEST_F(SequoiaText, ACellOutsideTheMapIsNotWritten) {
  std::array<uint8_t, 2 * kTextCells> before;
  // Lines from cell 1 down into cell -1 and a line past cell 1023; a record
  // below the map's base.
  sequoia_text_write(Record(kTextBase + 1, 1, 3, 9, {1, 2, 3}).data());
  EXPECT_EQ(Code(1), 1);
  EXPECT_EQ(Code(0), 2);
  // The snapshot is taken after the first record, so what that one changed is not compared; the
  // later writes are.
  std::memcpy(before.data(), sequoia_text_map, before.size());
  sequoia_text_write(Record(kTextBase + 1000, 2, 1, 9, {7, 8}).data());
  EXPECT_EQ(Code(1000), 7);
  // A clear gets the five header bytes alone, with no codes behind them. This block starts 200
  // cells below the base and its last row is still at a negative cell.
  sequoia_text_clear(Record(kTextBase - 200, 4, 4, 3, {}).data());
  sequoia_text_clear(Record(kTextBase + 1024, 4, 1, 3, {}).data());
  // The address is the top of the 16-bit range, so the next row's step of 32 no longer fits in 16
  // bits.
  sequoia_text_clear(Record(0xFFFF, 4, 4, 3, {}).data());
  // Cell 1000 is the one expected change: its code and its attribute. The record's second glyph
  // would go to 1032 and is dropped.
  before[1000] = 7, before[kTextCells + 1000] = 9;
  EXPECT_EQ(0, std::memcmp(before.data(), sequoia_text_map, before.size()));
}

// Numbers are eight bytes, the most significant digit first, and the sum replaces the second
// argument. 99999999 + 1 comes out as all zeros, while 00019999 + 1 carries through four digits to
// 00020000.
TEST_F(SequoiaText, DigitsAddLosingTheTopCarryAndCompareDigitByDigit) {
  std::array<uint8_t, 8> b = {9, 9, 9, 9, 9, 9, 9, 9};
  const std::array<uint8_t, 8> one = {0, 0, 0, 0, 0, 0, 0, 1};
  sequoia_digits_add(one.data(), b.data());
  EXPECT_EQ(b, (std::array<uint8_t, 8>{}));
  std::array<uint8_t, 8> c = {0, 0, 0, 1, 9, 9, 9, 9};
  sequoia_digits_add(one.data(), c.data());
  EXPECT_EQ(c, (std::array<uint8_t, 8>{0, 0, 0, 2, 0, 0, 0, 0}));
  struct Case {
    std::array<uint8_t, 8> a, b;
    int32_t result;
  };
  // The result is 0 for a below b, 1 for equal and 2 for a above b. The first digit that differs
  // decides, so 20000000 beats 19999999 although its other digits are lower.
  const Case cases[] = {
      {{1, 2, 3, 4, 5, 6, 7, 8}, {1, 2, 3, 4, 5, 6, 7, 8}, 1},
      {{0, 0, 0, 0, 0, 0, 0, 9}, {0, 0, 0, 0, 0, 0, 1, 0}, 0},
      {{2, 0, 0, 0, 0, 0, 0, 0}, {1, 9, 9, 9, 9, 9, 9, 9}, 2},
      // Unsigned: a "digit" of 200 is above 9.
      {{200, 0, 0, 0, 0, 0, 0, 0}, {9, 0, 0, 0, 0, 0, 0, 0}, 2},
  };
  for (const Case& k : cases) EXPECT_EQ(sequoia_digits_compare(k.a.data(), k.b.data()), k.result);
}

// An entry holds eight digits and then the name's codes from byte 8. Digits take steps 0 to 7 from
// cell 336, steps 8 and 9 stay blank, and the name starts at 336 + 32 x 10 = 656. Zeros after the
// first other digit are drawn.
TEST_F(SequoiaText, ARankingEntrysDigitsHideLeadingZerosAndItsNameFollowsTwoRowsOn) {
  const uint8_t entry[16] = {0, 0, 0, 1, 5, 0, 0, 0, 28, 14, 10};
  sequoia_text_digits(entry, 336);
  std::vector<uint8_t> row;
  for (int i = 0; i < 13; ++i) row.push_back(Code(336 + 32 * i));
  EXPECT_EQ(row, (std::vector<uint8_t>{kBlank, kBlank, kBlank, 1, 5, 0, 0, 0, kBlank, kBlank, 28, 14, 10}));
}

TEST_F(SequoiaText, TheAimPicksTheNearerPlayerAndOneOf32Directions) {
  SequoiaObject o{};
  // The object stands at 100, 100, so offsets of up to 50 either way keep the player's coordinates
  // within a byte.
  o.x = 100, o.y = 100;
  SequoiaPlayer* chosen = nullptr;
  sequoia_player1->state = kPlayerPlaying;
  sequoia_player2->state = kPlayerAbsent;
  struct Case {
    int dx, dy;
    int32_t direction;
  };
  // Direction 0 points to larger y, 8 to larger x, 16 to smaller y and 24 to smaller x. An equal
  // position gives 0. For 40, -10 the larger distance 40 gives m = 5, and 10 lies above 5 but not
  // above 15, so the direction is one step past 8.
  const Case cases[] = {{0, 50, 0}, {50, 0, 8}, {-50, 0, 24}, {0, -50, 16}, {50, 50, 4}, {0, 0, 0}, {40, -10, 9}};
  for (const Case& c : cases) {
    sequoia_player1->x = uint8_t(100 + c.dx), sequoia_player1->y = uint8_t(100 + c.dy);
    EXPECT_EQ(sequoia_dir_to_player(&o, &chosen), c.direction) << c.dx << "," << c.dy;
    EXPECT_EQ(o.aim, c.direction);
    EXPECT_EQ(chosen, sequoia_player1);
  }
  // With player 1 absent it aims at player 2, present or not.
  sequoia_player1->state = kPlayerAbsent;
  sequoia_dir_to_player(&o, &chosen);
  EXPECT_EQ(chosen, sequoia_player2);
  // Both present: the one 32 or more below, else the toggle's.
  sequoia_player1->state = sequoia_player2->state = kPlayerPlaying;
  // 40 - 80 = -40 reaches the limit of 32, so the larger y wins and the toggle is not consulted.
  sequoia_player1->y = 40, sequoia_player2->y = 80;
  sequoia_dir_to_player(&o, &chosen);
  EXPECT_EQ(chosen, sequoia_player2);
  // 40 - 60 = -20 is within the limit, which leaves the choice to the toggle: 0 for player 1, any
  // other value for player 2.
  sequoia_player2->y = 60;
  sequoia_player_choice = 0;
  sequoia_dir_to_player(&o, &chosen);
  EXPECT_EQ(chosen, sequoia_player1);
  sequoia_player_choice = 1;
  sequoia_dir_to_player(&o, &chosen);
  EXPECT_EQ(chosen, sequoia_player2);
}

// A cell's code is 128 plus the eighths filled. Energy 20 of 64 is 8 + 8 + 4, hence 136, 136, 132
// and then empty cells of 128. The colour run goes on past the eight gauge cells, so 14 attributes
// are read.
TEST_F(SequoiaText, TheEnergyGaugeFillsCellsOfEightWithItsColourRun) {
  sequoia_option_byte(&SequoiaOptionRecord::screen_mode) = 0;
  sequoia_energy_max = 64;
  sequoia_player1->energy = 20;
  sequoia_energy_gauge(0);
  std::vector<uint8_t> cells, attrs;
  for (int i = 0; i < 8; ++i) cells.push_back(Code(3 + 32 * i));
  for (int i = 0; i < 14; ++i) attrs.push_back(Attr(3 + 32 * i));
  EXPECT_EQ(cells, (std::vector<uint8_t>{136, 136, 132, 128, 128, 128, 128, 128}));
  EXPECT_EQ(attrs, (std::vector<uint8_t>{0, 0, 2, 2, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4}));
  // Energy above the maximum is clamped; screen mode 1 moves player 2's
  // gauge one cell on.
  sequoia_player2->energy = 99;
  sequoia_option_byte(&SequoiaOptionRecord::screen_mode) = 1;
  sequoia_energy_gauge(1);
  // The clamp is written back to the player's record, not just applied to the drawing.
  EXPECT_EQ(sequoia_player2->energy, 64);
  for (int i = 0; i < 8; ++i) EXPECT_EQ(Code(452 + 32 * i), 136);
}

TEST_F(SequoiaText, TheGameFlagsPickTheDifficultyRow) {
  struct Case {
    uint8_t flags;
    uint8_t level;
    int8_t shots;
    uint8_t b, pool, d;
  };
  // The level is the low four bits of the flags inverted: 249 ends in 1001, which gives 0110,
  // level 6. The high bits play no part, as 0x47 shows with level 8.
  const Case cases[] = {{249, 6, 0, 96, 8, 70}, {255, 0, -4, 0, 8, 60}, {0xF0, 15, 5, 240, 16, 100}, {0x47, 8, 0, 128, 9, 80}};
  for (const Case& c : cases) {
    sequoia_game_options = c.flags;
    sequoia_difficulty_load();
    EXPECT_EQ(sequoia_difficulty_level, c.level);
    EXPECT_EQ(sequoia_shot_limit, c.shots);
    EXPECT_EQ(sequoia_shot_limit_base, c.shots);
    EXPECT_EQ(sequoia_difficulty_b, c.b);
    EXPECT_EQ(sequoia_pool_limit, c.pool);
    EXPECT_EQ(sequoia_difficulty_d, c.d);
  }
}

TEST_F(SequoiaText, AWeaponTimeBelow28Becomes28Or80WithTheUnlockable) {
  // Byte 17 of the switches is the one behind the unlockable that the weapon time asks for.
  auto set_unlock = [](uint8_t on) {
    SingletonUse<CSystemData> sd;
    sd->collectibles.switches.data()[17] = on;
  };
  struct Case {
    uint8_t weapon, time, unlock, result;
  };
  // Weapon 0 drops to 28 even from 40, and the unlockable sets 80 whatever the time was, so 200
  // comes down to it.
  const Case cases[] = {{3, 10, 0, 28}, {3, 40, 0, 40}, {0, 40, 0, 28}, {3, 10, 1, 80}, {4, 200, 1, 80}};
  for (const Case& c : cases) {
    set_unlock(c.unlock);
    sequoia_player1->weapon = c.weapon, sequoia_player1->weapon_time = c.time;
    sequoia_weapon_time_set(sequoia_player1);
    EXPECT_EQ(sequoia_player1->weapon_time, c.result);
  }
  // The switch lives in a singleton that outlasts this test, so it is turned off again.
  set_unlock(0);
}

TEST_F(SequoiaText, TheStageResetKillsTasks3And7AndClearsTheStage) {
  // Task 5 is the control: it has to survive the reset that ends its neighbours.
  for (int32_t n : {3, 5, 7}) sequoia_task_start(n, sequoia_blink_task);
  sequoia_stage_pos = 0x1234, sequoia_ground_pos = 0x55, sequoia_stage = 4, sequoia_warning_state = 3;
  sequoia_objects.records[50].x = 9;
  // Cell 6 is where the first of the two cleared text blocks starts.
  sequoia_text_put(6, 20, 1);
  sequoia_stage_reset();
  EXPECT_EQ(sequoia_task_in_use(3), 0);
  EXPECT_EQ(sequoia_task_in_use(7), 0);
  EXPECT_EQ(sequoia_task_in_use(5), 1);
  EXPECT_EQ(sequoia_stage_pos, 0);
  EXPECT_EQ(sequoia_ground_pos, 0);
  EXPECT_EQ(sequoia_stage, 0);
  EXPECT_EQ(sequoia_warning_state, 0);
  EXPECT_EQ(sequoia_objects.records[50].x, 0);
  EXPECT_EQ(Code(6), kBlank);
  // The reset leaves task 5 running, so it is ended here.
  sequoia_task_kill(5);
}

TEST_F(SequoiaText, TheStatusTextsGoToThePanelInOrientation1AndTheTopScoreShowsFromItsFirstDigit) {
  for (int32_t orientation : {0, 1}) {
    SetScreenOrientation(orientation);
    // A map of blanks makes a cell the redraw leaves alone show as kBlank.
    std::memset(sequoia_text_map, kBlank, kTextCells);
    sequoia_status_redraw();
    const bool panel = orientation == 1;
    // "HI-SCORE" head at 0xD19E (cell 350) outside orientation 1.
    EXPECT_EQ(Code(350), panel ? kBlank : 17) << orientation;
    // The top score 00020000: blanks before the 2 are left alone.
    const uint8_t* map = panel ? sequoia_panel_map : sequoia_text_map;
    // The score's eight digits run from here in steps of 32, so the 2 of 00020000 is at step 3 and
    // its last zero at step 7. The panel map has its own cell numbers and its attributes start at
    // kPanelCells.
    const int32_t first = panel ? 19 : 349;
    EXPECT_EQ(map[first + 32 * 3], 2);
    EXPECT_EQ(map[first + 32 * 7], 0);
    EXPECT_EQ(map[(panel ? kPanelCells : kTextCells) + first + 32 * 3], 1);
    if (panel) {
      EXPECT_EQ(Code(349 + 32 * 3), kBlank);
    }
  }
  // The orientation is not local to the loop, so it is left at 1 for what runs next.
  SetScreenOrientation(1);
}

}  // namespace
