// KAURI's settings image and helpers, and its texts: the menu reader and
// cursor, the text writers, decimal-coded bytes, the three defaults and the
// card record's check; the text records in the three layouts, the points
// with their checks, the scores, the counters, the markers, the bonus text,
// the messages and the ranking.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "shell/save/save_buffers.h"
#include "shell/title/title_settings.h"
#include "titles/kauri/port/helpers.h"
#include "titles/kauri/adapters/title_classes.h"
#include "titles/kauri/flow/name_entry.h"
#include "titles/kauri/tests/game_support.h"
#include "titles/kauri/text/commands.h"
#include "titles/kauri/text/printers.h"

namespace {

using kaurigame::KauriGame;
using namespace kram;

constexpr uint16_t kRight = 0x2000, kStart = 0x0800, kSelect = 0x0100, kTriangle = 0x0010;

TEST_F(KauriGame, TheMenuReaderAndTheCursor) {
  // START pressed while SELECT is held gives nothing of that pad.
  Hold(0, kSelect);
  Hold(0, uint16_t(kSelect | kStart));
  Hold(1, 0);
  EXPECT_EQ(menu_input(0), 0);
  Hold(1, kTriangle);
  EXPECT_EQ(menu_input(0), 2) << "player 2's";
  EXPECT_EQ(menu_input(1), 0);
  Hold(0, kStart);
  Hold(0, 0);
  Hold(0, kStart);
  EXPECT_EQ(menu_input(0), 3);
  pad_record(kauri_pad_ids[0]).edges = 0;
  pad_record(kauri_pad_ids[0]).state = 0;
  Hold(1, 0);
  EXPECT_EQ(menu_input(1), 5) << "no pad";
  // Right at the top of 1-3 wraps to 1; clamping stays; the other axis
  // does nothing.
  int32_t v = 3;
  Hold(0, kRight);
  EXPECT_EQ(menu_cursor_move(1, 3, &v, 0, 1, 0), 1);
  EXPECT_EQ(v, 1);
  v = 3;
  EXPECT_EQ(menu_cursor_move(1, 3, &v, 1, 1, 0), 0);
  EXPECT_EQ(v, 3);
  EXPECT_EQ(menu_cursor_move(1, 3, &v, 0, 0, 0), 0);
  EXPECT_EQ(menu_cursor_move(1, 3, &v, 0, -1, 0), 0);
  v = 1;
  menu_step_down(1, 3, 0, &v);
  EXPECT_EQ(v, 3);
}

TEST_F(KauriGame, TextWritersAndDecimalBytes) {
  set_screen_mode(2);
  screen_put_text(3, 4, 7, "A&2B&x@NOT", 2);
  EXPECT_EQ(Code(0, 2, 3, 4), 'A');
  EXPECT_EQ(Code(0, 2, 3, 5), 1128);
  EXPECT_EQ(Cell(0, 2, 3, 5) >> 16, 7u);
  EXPECT_EQ(Code(0, 2, 3, 6), 'B');
  EXPECT_EQ(Code(0, 2, 3, 7), '&') << "a digit must follow";
  EXPECT_EQ(Code(0, 2, 3, 8), 'x');
  EXPECT_EQ(Code(0, 2, 3, 9), 0) << "nothing after the end";
  screen_put_glyph_block(10, 2, 5, 3, 1, 2);
  const std::vector<int32_t> block = {Code(0, 2, 10, 2), Code(0, 2, 10, 4), Code(0, 2, 9, 2), Code(0, 2, 9, 4)};
  EXPECT_EQ(block, (std::vector<int32_t>{1594, 1596, 1597, 1599}));
  screen_clear_text();
  EXPECT_EQ(Code(0, 2, 39, 39), 32);
  const struct {
    int32_t v, want;
  } adds[] = {{0x0A, 0x10}, {0x09, 0x09}, {0x9A, 0x00}, {0x45 + 0x38, 0x83}, {0x99 + 0x01, 0x00}};
  for (const auto& a : adds) EXPECT_EQ(bcd_adjust_add(a.v), a.want) << std::hex << a.v;
  EXPECT_EQ(bcd_add(0x19, 0x01), 0x20);
  EXPECT_EQ(bcd_sub(0x60, 0x01), 0x59);
  EXPECT_GT(bcd_sub(0x00, 0x01), 100) << "the name entry's clock running out";
  EXPECT_TRUE(is_above_16_bits(0x10000));
  EXPECT_FALSE(is_above_16_bits(0xFFFF));
  EXPECT_TRUE(is_above_8_bits(0x1100));
  EXPECT_FALSE(is_above_8_bits(0x100FF));
}

TEST_F(KauriGame, TheThreeDefaultsAndTheCardRecordsCheck) {
  std::memset(kauri_settings, 0xEE, kSettingsImageBytes);
  kauri_default_records();
  EXPECT_EQ(kauri_setting(516), 3);
  EXPECT_EQ(kauri_setting(518), 1);
  EXPECT_EQ(kauri_setting(522), 0);
  EXPECT_EQ(kauri_setting(523), 0xEE);
  EXPECT_EQ(kauri_setting(524), 16);
  EXPECT_EQ(kauri_setting(528), 32);
  EXPECT_EQ(kauri_setting(524 + 64 + 8), 16);
  EXPECT_EQ(kauri_setting(780), 4);
  EXPECT_EQ(kauri_setting(784), 0xEE);
  kauri_default_settings();
  const std::vector<uint8_t> options(kauri_settings + 784, kauri_settings + 809);
  EXPECT_EQ(options, (std::vector<uint8_t>{0, 0, 0, 1, 0, 2, 1, 2, 1, 0, 0, 0, 0, 0, 1, 2, 1, 0, 0, 0, 0, 0, 0, 0, 0}));
  EXPECT_EQ(std::memcmp(kauri_settings + 809, kauri::kDefaultRanking, 130), 0);
  EXPECT_EQ(kauri_setting(939), 4);
  EXPECT_EQ(kauri_setting(941), 0xEE);
  kauri_default_keys();
  EXPECT_EQ(std::memcmp(kauri_settings + 941, kauri::kGameValues, 106), 0);
  EXPECT_EQ(kauri_setting(1047), 0xEE);
  // The record's check: what the game indexes with, in range.
  std::vector<uint8_t> record(kauri_settings, kauri_settings + kSettingsImageBytes);
  record[513] = record[514] = 0;
  EXPECT_TRUE(kauri_card_check(record.data()));
  const struct {
    int32_t byte;
    uint8_t value;
  } refused[] = {{513, 23}, {514, uint8_t(-23)}, {785, 7}, {789, 0}, {789, 4}, {808, 8}, {809, 0x1A}, {809 + 13 * 6 + 2, 0xA0}};
  for (const auto& r : refused) {
    std::vector<uint8_t> bad = record;
    bad[size_t(r.byte)] = r.value;
    EXPECT_FALSE(kauri_card_check(bad.data())) << r.byte << " = " << int(r.value);
  }
}

// The settings adapter's load: the store into the image, the shell's
// output mode into byte 515, a byte the game indexes a table with that
// lies outside its range as its default.
TEST_F(KauriGame, TheStoreLoadsIntoTheImageWithItsIndexingBytesInRange) {
  CTitleSettings* settings = GetKauriSettings();
  settings->ResetGameSettings();
  settings->ResetRecordTable(0);
  uint8_t* store = kauri_store();
  store[kauristore::kOptions + 5] = 3;
  store[kauristore::kKeys2 + 1] = 0;
  TitleArea()[kRecordAreaOutputMode.offset] = 0;
  settings->LoadIntoGame();
  EXPECT_EQ(kauri_setting(kSetScreenMode), 3);
  EXPECT_EQ(kauri_setting(kSetContinue), 1);
  EXPECT_EQ(kauri_setting(kSetKeys2 + 1), 0);
  EXPECT_EQ(kauri_setting(kSetSoundVolume), 8);
  EXPECT_EQ(kauri_setting(kSetMono), 1);
  EXPECT_EQ(std::memcmp(kauri_settings + kSetRanking, kauri::kDefaultRanking, 91), 0);
  store[kauristore::kOptions + 1] = 7;
  store[kauristore::kOptions + 5] = 0;
  store[kauristore::kRemix + 2] = 9;
  settings->LoadIntoGame();
  EXPECT_EQ(kauri_setting(kSetExtend), 0);
  EXPECT_EQ(kauri_setting(kSetScreenMode), 2);
  EXPECT_EQ(kauri_setting(kSetStartLimit), 0);
  DeleteKauriSettings();
}

TEST_F(KauriGame, TextRecordsInTheirThreeLayouts) {
  ASSERT_EQ(sizeof kauri::kTextRecords / sizeof kauri::kTextRecords[0][0], 3u * 49u);
  set_screen_mode(1);
  text_planes_clear(32);
  arcade_byte(kCommandParameter) = 6;
  kauri_cmd_print();
  // Record 6 at its layouts' places: (14, 7), (15, 7), (13, 7), attribute 1.
  EXPECT_EQ(Along(0, 0, 14, 7, 18), "PRESS START BUTTON");
  EXPECT_EQ(Along(0, 1, 15, 7, 18), "PRESS START BUTTON");
  EXPECT_EQ(Along(0, 2, 13, 7, 18), "PRESS START BUTTON");
  EXPECT_EQ(Cell(0, 0, 14, 7) >> 16, 1u);
  kauri_cmd_erase();
  EXPECT_EQ(Along(0, 1, 15, 7, 18), std::string(18, ' '));
  // '#' starts a line one column left at the first row; layout 0's
  // notice has a blank line between.
  kauri_print_text(19, 0);
  kauri_print_text(19, 1);
  EXPECT_EQ(Along(0, 0, 3, 4, 11), "PLACEHOLDER");
  EXPECT_EQ(Along(0, 0, 1, 4, 3), "NOT");
  EXPECT_EQ(Along(0, 1, 3, 4, 3), "NOT");
  // Record 10 also numbers the rows.
  arcade_byte(kCommandParameter) = 10;
  kauri_cmd_print();
  EXPECT_EQ(Code(0, 2, 6, 8), '1');
  EXPECT_EQ(Code(0, 2, 6, 22), '8');
}

TEST_F(KauriGame, PointsAddWithTheirTopScoreAndBonusLifeChecks) {
  Init();
  arcade_byte(kMainMode) = 3;
  const auto add = [](uint8_t row) {
    arcade_byte(kCommandParameter) = row;
    kauri_cmd_add_points();
  };
  const auto score = [] {
    return uint32_t(arcade_byte(kScore1) << 16 | arcade_byte(kScore1 + 1) << 8 | arcade_byte(kScore1 + 2));
  };
  for (uint32_t k = 0; k < 3; ++k) arcade_byte(kTopScore + k) = 0;
  arcade_byte(kNextBonus) = 0x01;  // 100000 points
  arcade_byte(kNextBonus + 1) = arcade_byte(kNextBonus + 2) = 0;
  add(22);  // row 0 twice: 100 points
  EXPECT_EQ(score(), 0x000010u);
  EXPECT_EQ(arcade_read_word(kRank), kScore1);
  EXPECT_EQ(arcade_byte(kTopScore + 2), 0x10) << "the top score follows";
  EXPECT_EQ(Along(0, 0, 29, 2, 7), "    100") << "the score printed";
  // The middle byte reaching 0x70 marks the settings.
  arcade_byte(kScore1 + 1) = 0x69;
  add(8);
  EXPECT_EQ(kauri_setting(kSetRemix) & 0x80, 0x80);
  // A bonus life at 100000: the lives, the icons, sound 27, the next one
  // 0xE028 x 16 on.
  arcade_byte(kCurrent) = 2;
  arcade_byte(kScore1) = 0x00, arcade_byte(kScore1 + 1) = 0x99, arcade_byte(kScore1 + 2) = 0x95;
  arcade_byte(kBonusInterval) = 0x10;
  add(0);
  EXPECT_EQ(score(), 0x010000u);
  EXPECT_EQ(arcade_byte(kCurrent), 3);
  EXPECT_EQ(kauri_sound_ring.codes[kauri_sound_ring.write - 1], 27);
  EXPECT_EQ(arcade_byte(kNextBonus), 0x02);
  EXPECT_EQ(arcade_byte(kNextBonus + 1), 0x00);
  // 99 99 99 stays, and no bonus life after it.
  arcade_byte(kScore1) = arcade_byte(kScore1 + 1) = arcade_byte(kScore1 + 2) = 0x99;
  add(19);
  EXPECT_EQ(score(), 0x999999u);
  EXPECT_EQ(arcade_byte(kNextBonus), 0xFF);
  add(19);
  EXPECT_EQ(arcade_byte(kCurrent), 3);
  // A score equal to the top score copies it again and prints it.
  arcade_byte(kScore1) = arcade_byte(kTopScore) = 0x00;
  arcade_byte(kScore1 + 1) = arcade_byte(kTopScore + 1) = 0x12;
  arcade_byte(kScore1 + 2) = 0x34;
  arcade_byte(kTopScore + 2) = 0x44;
  text_put_attr(29, 12, 'X', 0, 0);
  add(1);
  EXPECT_EQ(Along(0, 0, 29, 12, 7), "  12440");
  // In the attract nothing is added.
  arcade_byte(kMainMode) = 1;
  add(5);
  EXPECT_EQ(arcade_byte(kScore1 + 2), 0x44);
}

TEST_F(KauriGame, ScoresCountersMarkersAndTheBonusText) {
  set_screen_mode(1);
  text_planes_clear(32);
  // A score of 0 shows only its final 0; 00 12 34 shows "12340" after two blanks.
  kauri_print_score_p1();
  EXPECT_EQ(Along(0, 0, 29, 2, 7), "      0");
  arcade_byte(kScore1 + 1) = 0x12, arcade_byte(kScore1 + 2) = 0x34;
  kauri_print_score_p1();
  EXPECT_EQ(Along(0, 0, 29, 2, 7), "  12340");
  EXPECT_EQ(Along(0, 1, 25, 33, 7), "  12340") << "layout 1's places";
  kauri_print_bcd_short(3, 3, 0x09, 0, 2);
  kauri_print_bcd_short(3, 5, 0x10, 0, 2);
  EXPECT_EQ(Along(0, 2, 3, 3, 4), "9 10");
  // Spare lives: five icons at most, none for one life.
  const auto icons = [](int32_t layout) {
    int n = 0;
    for (int32_t y = 0; y < 16; ++y) n += Code(0, layout, layout == 2 ? 3 : 4, y) == 164;
    return n;
  };
  const struct {
    uint8_t lives;
    int icons;
  } lives[] = {{1, 0}, {2, 1}, {6, 5}, {9, 5}};
  for (const auto& l : lives) {
    text_planes_clear(32);
    arcade_byte(kCurrent) = l.lives;
    kauri_draw_spare_lives();
    EXPECT_EQ(icons(0), l.icons) << int(l.lives);
    EXPECT_EQ(icons(2), l.icons) << int(l.lives);
  }
  // Area markers: 25 two large and one medium, 13 one large and three small.
  const struct {
    int32_t areas;
    std::vector<int32_t> marks;
  } markers[] = {{25, {kMarkLarge, kMarkLarge, kMarkMedium, 32}}, {13, {kMarkLarge, kMarkSmall, kMarkSmall, kMarkSmall}},
                 {0, {32, 32, 32, 32}}};
  for (const auto& m : markers) {
    kauri_area_count = m.areas;
    kauri_cmd_markers();
    std::vector<int32_t> got;
    for (int32_t k = 0; k < 4; ++k) got.push_back(Code(0, 0, 4, 29 - 2 * k));
    EXPECT_EQ(got, m.marks) << m.areas;
  }
  EXPECT_EQ(arcade_byte(kMarkerTens), 1);
  EXPECT_EQ(arcade_byte(kMarkerOnes), 3);
  // The bonus text: nothing without a first bonus; the digits of both.
  text_planes_clear(0);
  arcade_byte(kFirstBonus) = 0;
  kauri_cmd_bonus_text();
  EXPECT_EQ(Code(0, 0, 12, 7), 0);
  arcade_byte(kFirstBonus) = 2;
  arcade_byte(kBonusInterval) = 6;
  kauri_cmd_bonus_text();
  EXPECT_EQ(Along(0, 0, 12, 7, 19), "1ST BONUS 20000 PTS");
  EXPECT_EQ(Along(0, 0, 10, 7, 19), "AND EVERY 60000 PTS");
  arcade_byte(kBonusInterval) = 0x10;
  kauri_cmd_bonus_text();
  EXPECT_EQ(Along(0, 2, 9, 7, 20), "AND EVERY 100000 PTS");
}

TEST_F(KauriGame, AMessageTypesACharacterEveryFourthFrame) {
  set_screen_mode(1);
  text_planes_clear(32);
  kauri_message_point(1);
  std::vector<int> sounds;
  for (int32_t frame = 0; frame < 16 * 4; ++frame) {
    arcade_byte(kFrameCounter) = uint8_t(frame);
    const int32_t before = kauri_sound_ring.write;
    kauri_message_step();
    if (kauri_sound_ring.write != before) sounds.push_back(frame);
  }
  const kauri::MessageRecord& r = kauri::kMessageRecords[0][1][0];
  EXPECT_EQ(Along(0, 0, r.x, r.y, 16), "THE RIVER IS CRO");
  // Frames 0, 4, 8 type T, H, E; the space at 12 is silent.
  EXPECT_EQ(std::vector<int>(sounds.begin(), sounds.begin() + 4), (std::vector<int>{0, 4, 8, 16}));
  for (int32_t frame = 64; frame < 400; frame += 4) {
    arcade_byte(kFrameCounter) = uint8_t(frame);
    kauri_message_step();
  }
  const kauri::MessageRecord& second = kauri::kMessageRecords[2][1][1];
  EXPECT_EQ(Along(0, 2, second.x, second.y, 19), "THE HILLS LIE AHEAD") << "the next line in every layout";
}

TEST_F(KauriGame, TheRankingPrintsInTheThreeLayouts) {
  set_screen_mode(2);
  text_planes_clear(32);
  std::memcpy(&arcade_byte(kRanking), kauri::kDefaultRanking, 130);
  arcade_byte(kRanking + 13 * 2 + 3) = ']';
  kauri_cmd_ranking();
  const int32_t ox[3] = {19, 19, 18}, oy[3] = {9, 9, 9};
  for (int32_t l = 0; l < 3; ++l) {
    EXPECT_EQ(Along(0, l, ox[l], oy[l] - 1, 3), "1ST") << l;
    EXPECT_EQ(Along(0, l, ox[l], oy[l] + 3, 11), " 100000 KAU") << l;
    EXPECT_EQ(Along(0, l, ox[l] - 12, oy[l] + 3, 11), "  20000 FOX") << l;
    EXPECT_EQ(Cell(0, l, ox[l] - 4, oy[l] + 11) >> 16, 1u) << "a code above 91 in attribute 1";
    EXPECT_EQ(Cell(0, l, ox[l] - 4, oy[l] + 12) >> 16, 0u);
  }
}

}  // namespace
