// The players' status panels (vitality bar, portrait, the enemy display fed
// by the hit rings, the extra-life check) and the enemy vitality banner.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "titles/birch/tests/birch_test_support.h"

namespace {

using namespace birch;
using namespace birch::obj;
using namespace birchtest;

// A cell is four bytes, a code word and then an attribute word, and the map runs down its columns:
// one row on is 4 bytes, one column on is 128, so a column holds 32 rows.
uint32_t Map(uint32_t column, uint32_t row) { return BirchImageAddr(kScroll1Map) + column * 128 + row * 4; }
uint32_t Code(uint32_t column, uint32_t row) { return rd16(Map(column, row)); }
uint32_t Attribute(uint32_t column, uint32_t row) { return rd16(Map(column, row) + 2); }

// Player 1 with its panel at column 8, row 2 and its ring at a5+4504.
uint32_t Player() {
  // The order matters: the fresh board and the emptied pools come first, then the panel and ring
  // fields that the drawing routines read. The record stays in cpu.a0, where those routines look
  // for their player, so a test can call them straight away.
  FreshBoard();
  birch_obj_pools_init();
  const uint32_t p = PlayerRecord(0);
  wr32(p + kPlPanel, Map(8, 2));
  wr16(p + kPlHitRing, BirchHandleOf(A5(4504)));
  cpu.a0 = p;
  return p;
}
// A row of codes of the panel from (column, row) on.
std::vector<uint32_t> Codes(uint32_t column, uint32_t row, uint32_t n) {
  // Column and row count from the panel's corner at (8, 2), unlike those of Code and Attribute,
  // which count from the map's: Codes(4, 2, n) starts at map cell (12, 4).
  std::vector<uint32_t> v;
  for (uint32_t i = 0; i < n; ++i) v.push_back(Code(8 + column + i, 2 + row));
  return v;
}
// The cells expected for a bar: left cap, `full` whole cells, the given partial and empty cells,
// right cap. A cell stands for 8 points, and its code is 0x8881 plus the points left in it: 20
// points are two whole cells and 4 over, so 0x8885, then empty cells of 0x8881.
std::vector<uint32_t> Bar(uint32_t full, std::vector<uint32_t> rest) {
  std::vector<uint32_t> v = {0x8880};
  v.insert(v.end(), full, 0x8889);
  v.insert(v.end(), rest.begin(), rest.end());
  v.push_back(0x888B);
  return v;
}

TEST(BirchPanels, TheVitalityBar) {
  const struct {
    uint16_t v;
    std::vector<uint32_t> cells;
  } cases[] = {
      {80, Bar(10, {})},
      {79, Bar(9, {0x8888})},
      {20, Bar(2, {0x8885, 0x8881, 0x8881, 0x8881, 0x8881, 0x8881, 0x8881, 0x8881})},
      {0, Bar(0, std::vector<uint32_t>(10, 0x8881))},
      {500, Bar(10, {})},  // more than the bar holds: still ten cells
  };
  for (const auto& c : cases) {
    const uint32_t p = Player();
    // The board is made anew for each case, so cells left by a longer bar cannot pass for this
    // one's.
    wr16(p + kPlVitality, c.v);
    birch_hud_draw_vitality();
    EXPECT_EQ(Codes(4, 2, c.cells.size()), c.cells) << c.v;
    EXPECT_EQ(Attribute(12, 4), 26u);
    // Ten cells and two caps fill panel columns 4 to 15, so column 16 is the first that a vitality
    // of 500 would spill into.
    EXPECT_EQ(Code(8 + 16, 4), 0u);  // nothing past the panel
  }
}

TEST(BirchPanels, CharacterCellsAndTheLevelStrip) {
  const uint32_t p = Player();
  wr8(p + 176, 1);
  wr8(p + 177, 2);
  wr8(p + kPlLevel, 9);
  wr8(p + kPlLives, 0x37);
  birch_hud_draw_face();
  birch_hud_draw_name();
  birch_hud_draw_strip();
  birch_hud_draw_counter();
  EXPECT_EQ(Code(8, 2), 0x9008u);
  // The portrait is 4 cells wide and 3 high; codes rise by 1 a column and by 16 a row, so its last
  // cell is the first code plus 3 plus 2 * 16.
  EXPECT_EQ(Code(11, 4), 0x9008u + 3 + 32);
  EXPECT_EQ(Attribute(8, 2), 22u);
  EXPECT_EQ(Codes(4, 0, 2), (std::vector<uint32_t>{0x9600, 0x9601}));
  EXPECT_EQ(Code(8 + 11, 3), 0x9617u);
  EXPECT_EQ(Codes(0, 3, 4), (std::vector<uint32_t>{0x9414, 0x9415, 0x9416, 0x9417}));
  // The counter is held as BCD: 0x37 shows as the digit cells 0x8803 and 0x8807.
  EXPECT_EQ(Codes(13, 1, 3), (std::vector<uint32_t>{0x885C, 0x8803, 0x8807}));
  // Past the characters and the levels nothing is drawn.
  const uint32_t q = Player();
  wr8(q + 176, 3);
  wr8(q + kPlLevel, 16);
  birch_hud_draw_face();
  birch_hud_draw_name();
  birch_hud_draw_strip();
  // The board starts with zero codes, so zeros here mean that the routines left the cells alone.
  EXPECT_EQ(Codes(0, 0, 12), std::vector<uint32_t>(12, 0));
  EXPECT_EQ(Codes(0, 3, 4), std::vector<uint32_t>(4, 0));
}

TEST(BirchPanels, AnExpressionShowsFromTheFifthStepForTwenty) {
  const uint32_t p = Player();
  birch_player_face_expr2();
  std::vector<uint32_t> shown;
  for (int i = 0; i < 27; ++i) {
    birch_player_portrait_step();
    // Sampled after the step, so index 4 is the fifth step and index 23 the last that shows the
    // expression.
    shown.push_back(Code(8, 2));
  }
  std::vector<uint32_t> expected(27, 0x9034);
  for (int i = 4; i < 24; ++i) expected[i] = 0x9038;
  EXPECT_EQ(shown, expected);
  EXPECT_EQ(rd8(p + 213), 0);
  EXPECT_EQ(rd8(p + 177), 0);
}

// ---- The enemy display -----------------------------------------------------------------------

void Post(uint32_t enemy, uint16_t max, uint16_t v, uint16_t shown) {
  // Sets up a struck enemy and posts it to the ring of player 1, its partner. The posting routine
  // takes the enemy in cpu.a0, so the player's address is put back afterwards for the panel steps
  // that follow.
  wr16(enemy + kVitalityMax, max);
  wr16(enemy + kVitality, v);
  wr16(enemy + kVitalityShown, shown);
  wr16(enemy + kPartner, BirchHandleOf(PlayerRecord(0)));
  const uint32_t a0 = cpu.a0;
  cpu.a0 = enemy;
  birch_obj_post_hit();
  cpu.a0 = a0;
}

TEST(BirchPanels, TheEnemyBar) {
  struct Case {
    uint16_t max, v, shown;
    std::vector<uint32_t> cells;
    uint32_t attribute;
  };
  // The bar's length comes from the maximum: 48 gives six cells, and 480 is held to ten. Ten cells
  // cannot tell 90, 150 and 300 apart, so the attribute does.
  const Case cases[] = {
      {48, 20, 20, Bar(2, {0x8885, 0x8881, 0x8881, 0x8881}), 26},
      {480, 150, 150, Bar(10, {}), 18},
      {480, 90, 90, Bar(10, {}), 16},
      {480, 300, 300, Bar(10, {}), 25},
      {480, 150, 170, Bar(10, {}), 26},  // shown apart from the vitality: plain
  };
  for (const Case& c : cases) {
    const uint32_t p = Player();
    const uint32_t e = A5(kPoolA);
    Post(e, c.max, c.v, c.shown);
    // One step is enough to take the new record and draw the whole area: icon, name and bar.
    birch_player_substate_step();
    EXPECT_EQ(Codes(4, 27, c.cells.size()), c.cells) << c.v;
    EXPECT_EQ(Attribute(8 + 5, 29), c.attribute) << c.v;
    EXPECT_EQ(rd8(p + 204), 2);
    // The name and icon of pool A type 0.
    EXPECT_EQ(Code(8 + 5, 28), 0x8800u + 'S');
    EXPECT_EQ(Code(8 + 2, 28), 0x90C0u);
  }
}

TEST(BirchPanels, TheEnemyDisplayFollowsTheRecords) {
  const uint32_t p = Player();
  const uint32_t e1 = A5(kPoolA), e2 = A5(kPoolA + kObjectBytes);
  Post(e1, 48, 40, 48);
  birch_player_substate_step();  // full redraw
  for (int i = 0; i < 8; ++i) birch_player_substate_step();
  EXPECT_EQ(rd8(p + 204), 4);
  EXPECT_EQ(Codes(4, 27, 8), Bar(5, {0x8881}));
  // The same enemy again: only the bar moves.
  Post(e1, 48, 32, 40);
  // A marker in the name's first cell: a full redraw would overwrite it, so its survival shows
  // that a second hit on the same enemy takes the shorter path.
  wr16(Map(8 + 5, 28), 0x1234);  // the name stays as it is
  for (int i = 0; i < 8; ++i) birch_player_substate_step();
  EXPECT_EQ(rd8(p + 204), 4);
  EXPECT_EQ(Codes(4, 27, 8), Bar(4, {0x8881, 0x8881}));
  EXPECT_EQ(Code(8 + 5, 28), 0x1234u);
  // Another enemy: the whole area again.
  wr8(e2 + kType, 4);
  Post(e2, 56, 56, 56);
  for (int i = 0; i < 8; ++i) birch_player_substate_step();
  EXPECT_EQ(rd8(p + 204), 2);
  EXPECT_EQ(Code(8 + 5, 28), 0x8800u + 'B');
  // No records: 121 steps of rest, then the area is blank.
  for (int i = 0; i < 8 + 8; ++i) birch_player_substate_step();
  EXPECT_EQ(rd8(p + 204), 6);
  // The end of the rest is checked from both sides: after 120 steps the state is still 6, and the
  // next step clears it.
  for (int i = 0; i < 120; ++i) birch_player_substate_step();
  EXPECT_EQ(rd8(p + 204), 6);
  birch_player_substate_step();
  EXPECT_EQ(rd8(p + 204), 0);
  EXPECT_EQ(Code(8 + 5, 28), uint32_t(kPanelBlank));
}

TEST(BirchPanels, NameLookupsStayInsideTheirTables) {
  struct Case {
    uint32_t pool_id, type;
    uint32_t icon;
    char first;
  };
  // Types 26 and 27 of pool 6 stand on either side of that table's end. Lookups past a table or
  // with an unknown pool must give the fallback record, icon 0x8A68 and a slash.
  const Case cases[] = {
      {1, 0, 0x90C0, 'S'},  {0, 4, 0x90CC, 'B'},  {6, 26, 0x9100, 'W'}, {2, 1, 0x910C, 'C'},
      {2, 9, 0x8A68, '/'},  // a pool C record posting itself: no name
      {6, 27, 0x8A68, '/'}, {1, 26, 0x8A68, '/'}, {8, 0, 0x8A68, '/'}, {255, 255, 0x8A68, '/'},
  };
  for (const Case& c : cases) {
    const uint8_t* r = birch_enemy_name_record(c.pool_id, c.type);
    // The icon code is stored low byte first, so it is put together by hand here; the name's text
    // starts at byte 6.
    EXPECT_EQ(r[0] | r[1] << 8, int(c.icon)) << c.pool_id << " " << c.type;
    EXPECT_EQ(char(r[6]), c.first) << c.pool_id << " " << c.type;
  }
}

TEST(BirchPanels, TheExtraLifeCheck) {
  // Each level has a row of 16 thresholds of four bytes. The player starts with the row's second
  // entry as his next one, hence row + 4 below.
  const uint32_t row = Addr(&kBirchLevelUpScoreTable[16 * 14]);
  struct Case {
    uint8_t level;
    uint32_t score, threshold;
    uint32_t threshold_after;
    uint8_t level_up, vitality;
  };
  // Scores are BCD and reaching the threshold exactly counts. At level 14 that raises the level-up
  // flag and moves to the next threshold; at level 15 it takes vitality from 40 to 80 instead and
  // sets the threshold to 0x09999999, which even a higher score does not trigger again.
  const Case cases[] = {
      {14, 0x00049999, 0x00050000, 0x00050000, 0, 40},
      {14, 0x00050000, 0x00050000, kBirchLevelUpScoreTable[16 * 14 + 1], 1, 40},
      {15, 0x00050000, 0x00050000, 0x09999999, 0, 80},
      {15, 0x10000000, 0x09999999, 0x09999999, 0, 40},  // only once
  };
  for (const Case& c : cases) {
    const uint32_t p = Player();
    wr8(p + kPlLevel, c.level);
    wr32(p + kPlScore, c.score);
    wr32(p + kPlThreshold, c.threshold);
    wr32(p + kPlThresholdNext, row + 4);
    wr16(p + kPlVitality, 40);
    birch_player_check_extend();
    EXPECT_EQ(rd32(p + kPlThreshold), c.threshold_after) << std::hex << c.score;
    EXPECT_EQ(rd8(p + kPlLevelUp), c.level_up);
    EXPECT_EQ(rd16(p + kPlVitality), c.vitality);
    if (c.level_up != 0) {
      EXPECT_EQ(rd8(p + kStatus), 3);
    }
  }
}

// ---- The banner ------------------------------------------------------------------------------

std::vector<uint32_t> BannerRow(uint32_t row, uint32_t n) {
  // A banner row starts at map column 13; with 40 cells and two caps it ends at column 54.
  std::vector<uint32_t> v;
  for (uint32_t i = 0; i < n; ++i) v.push_back(Code(13 + i, row));
  return v;
}

// The record is at the start of pool A every time, so an address kept from an earlier call still
// names the current enemy. It is left in cpu.a0 for the banner routines.
uint32_t Enemy(uint16_t max, uint16_t v) {
  FreshBoard();
  birch_obj_pools_init();
  const uint32_t e = A5(kPoolA);
  wr8(e + kType, 12);
  wr16(e + kVitalityMax, max);
  wr16(e + kVitality, v);
  wr16(e + kVitalityShown, v);
  cpu.a0 = e;
  return e;
}

TEST(BirchBanner, ShowDrawsOneOrTwoRows) {
  Enemy(400, 400);
  birch_enemy_bar_show();
  EXPECT_EQ(rd8(A5(kBanner)), 1);
  // 400 points are 50 cells: 40 in the first row and the other 10 in the second.
  EXPECT_EQ(BannerRow(28, 42), Bar(40, {}));
  EXPECT_EQ(BannerRow(29, 12), Bar(10, {}));
  EXPECT_EQ(Code(14, 27), 0x8800u + 'W');
  EXPECT_EQ(Code(9, 27), 0x9100u);
  EXPECT_EQ(Code(12, 29), 0x9100u + 3 + 32);

  Enemy(200, 100);
  birch_enemy_bar_show();
  // A maximum of 200 makes 25 cells: 100 points fill 12 and half of the next, and 12 stay empty.
  // One row holds them, so the second is blanked.
  EXPECT_EQ(BannerRow(28, 27), Bar(12, {0x8885, 0x8881, 0x8881, 0x8881, 0x8881, 0x8881, 0x8881, 0x8881, 0x8881,
                                          0x8881, 0x8881, 0x8881, 0x8881}));
  EXPECT_EQ(Code(13, 29), uint32_t(kPanelBlank));

  // A maximum of 1000 keeps to the banner's columns.
  Enemy(1000, 1000);
  // 1000 points would need 85 cells in the second row. The marker just past column 54 shows
  // whether the row was cut.
  wr16(Map(55, 29), 0x4242);
  birch_enemy_bar_show();
  EXPECT_EQ(BannerRow(29, 42), Bar(40, {}));
  EXPECT_EQ(Code(55, 29), 0x4242u);

  // Not while the enemy is in its routine 4.
  const uint32_t e = Enemy(400, 400);
  wr8(e + kRoutine, 4);
  birch_enemy_bar_show();
  EXPECT_EQ(rd8(A5(kBanner)), 0);
  EXPECT_EQ(Code(13, 28), 0u);
}

TEST(BirchBanner, RefreshErasesWhatTheHitTook) {
  const uint32_t e = Enemy(400, 330);
  birch_enemy_bar_show();
  wr16(e + kVitality, 300);
  birch_enemy_bar_refresh();
  // 300 points are 37 whole cells and 4 over. The second row, which held the 10 points above 320,
  // must go completely, caps included.
  std::vector<uint32_t> row1 = Bar(37, {0x8885, 0x8881, 0x8881});
  EXPECT_EQ(BannerRow(28, 42), row1);
  EXPECT_EQ(BannerRow(29, 42), std::vector<uint32_t>(42, kPanelBlank));
  EXPECT_EQ(rd8(e + kBannerTime), 30);

  // At 0 the row is empty up to what was shown.
  Enemy(200, 100);
  birch_enemy_bar_show();
  wr16(e + kVitality, 0);
  birch_enemy_bar_refresh();
  EXPECT_EQ(BannerRow(28, 27), Bar(0, std::vector<uint32_t>(25, 0x8881)));

  // A second row past its 40 cells is cut at the banner's edge.
  Enemy(1000, 990);
  birch_enemy_bar_show();
  wr16(Map(55, 29), 0x4242);
  // The shown value stays at 990 while the vitality drops, so the refresh has cells to erase far
  // beyond the edge.
  wr16(e + kVitality, 985);
  birch_enemy_bar_refresh();
  EXPECT_EQ(Code(55, 29), 0x4242u);
  EXPECT_EQ(Code(54, 29), 0x888Bu);
}

TEST(BirchBanner, TheIconBlinksAfterAHitAndFlickersAtTheEnd) {
  const uint32_t e = Enemy(400, 400);
  birch_enemy_bar_show();
  // The refresh starts the count of 30 that the ticks use up: three ticks of one icon, three of
  // the other, five times over, then the plain icon stays.
  birch_enemy_bar_refresh();
  std::vector<char> icons;
  for (int i = 0; i < 31; ++i) {
    birch_enemy_bar_tick();
    icons.push_back(Code(9, 27) == 0x9100 ? 'A' : Code(9, 27) == 0x9102 ? 'B' : '?');
  }
  EXPECT_EQ(std::string(icons.begin(), icons.end()), "BBBAAABBBAAABBBAAABBBAAABBBAAAA");
  // In routine 4 it flickers, then the banner goes.
  wr8(e + kRoutine, 4);
  // A count of 3 leaves two ticks of flicker, whose icon follows the game's frame counter, and the
  // third tick blanks both the icon and the bar.
  wr8(e + kBannerTime, 3);
  wr8(A5(kGameFrameCounter), 2);
  birch_enemy_bar_tick();
  EXPECT_EQ(Code(9, 27), 0x913Cu);
  EXPECT_EQ(Attribute(9, 27), 23u);
  wr8(A5(kGameFrameCounter), 0);
  birch_enemy_bar_tick();
  EXPECT_EQ(Code(9, 27), 0x9102u);
  birch_enemy_bar_tick();
  EXPECT_EQ(Code(9, 27), uint32_t(kPanelBlank));
  EXPECT_EQ(Code(13, 28), uint32_t(kPanelBlank));
}

}  // namespace
