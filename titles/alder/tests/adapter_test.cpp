// ALDER's adapters to the shell: the settings adapter over ALDER's block
// (defaults, options and rankings both ways, buttons, unlocks, rankings for
// the shell's screens), the checkpoint state's 120-byte block, and the
// score parser.
#include <cstring>
#include <iterator>
#include <vector>

#include "platform/byte_order.h"
#include "shell/menus/play_stats.h"
#include "shell/save/save_buffers.h"
#include "shell/system/system_data.h"
#include "shell/title/title_config.h"
#include "shell/title/title_numbers.h"
#include "titles/alder/board/eeprom.h"
#include "titles/alder/adapters/score_parser.h"
#include "titles/alder/players/players.h"
#include "titles/alder/adapters/settings_adapter.h"
#include "titles/alder/board/switches.h"
#include "titles/alder/neighbours.h"
#include "titles/alder/tests/alder_test_support.h"

namespace {

class AlderAdapter : public ::testing::Test {
 protected:
  void SetUp() override {
    aldertest::FreshMachine();
    std::memset(TitleArea(), 0, kTitleAreaBytes);
    CreateTitleSettings();
    ResetTitleSettings();
    sd_ = CSystemData::Acquire();
    ps_ = CPlayStats::Acquire();
    for (int i = 0; i < 53; ++i) sd_->collectibles.switches.data()[i] = 0, sd_->collectibles.cheats[size_t(i)] = 0;
    sd_->local_player = 0;
  }
  void TearDown() override {
    ps_->DropScoreRecord();
    CPlayStats::Release();
    CSystemData::Release();
  }
  CAlderTitleSettings& Adapter() { return *static_cast<CAlderTitleSettings*>(GetModuleTitleSettings()); }
  uint8_t* Block() { return Adapter().Bytes(); }
  CSystemData* sd_ = nullptr;
  CPlayStats* ps_ = nullptr;
};

TEST_F(AlderAdapter, DefaultsAndTheOptionsBothWays) {
  alder_sound_remix = 1;
  RestoreTitleSettings();
  EXPECT_EQ(alder_shell_settings[3], 7);
  EXPECT_EQ(alder_shell_settings[2], 1);
  EXPECT_EQ(alder_shell_settings[1], 0);
  EXPECT_EQ(alder_sound_remix, 0);
  // The factory ranking of the Normal level reached the game.
  EXPECT_EQ(rd32(cpu.a5 + 0x108), 0x00050000u);

  Block()[kAlderRemix] = 5;
  Adapter().LoadIntoGame();
  EXPECT_EQ(alder_sound_remix, 1);
  alder_sound_remix = 2;
  alder_shell_settings[3] = 3, alder_shell_settings[2] = 4, alder_shell_settings[1] = 2;
  StoreTitleSettings();
  EXPECT_EQ(Block()[kAlderRemix], 1);
  EXPECT_EQ(Block()[kAlderDifficulty], 3);
  EXPECT_EQ(Block()[kAlderLives], 4);
  EXPECT_EQ(Block()[kAlderExtend], 2);
  EXPECT_EQ(GetTitleProgressFlag(), 1);
}

TEST_F(AlderAdapter, EachGameLevelKeepsItsRanking) {
  RestoreTitleSettings();
  // A new best score in the Hard game goes to the Hard ranking only.
  SetTitleGameLevel(1);
  RestoreTitleSettings();
  wr8(cpu.a5 + kRankingImage + 4, 0x09);
  StoreTitleSettings();
  EXPECT_EQ(Adapter().Ranking(1)[4], 0x09);
  EXPECT_EQ(Adapter().Ranking(0)[4], 0x00);
  EXPECT_EQ(Adapter().Ranking(2)[4], 0x00);
  SetTitleGameLevel(0);
  RestoreTitleSettings();
  EXPECT_EQ(rd8(cpu.a5 + kRankingImage + 4), 0x00);
  EXPECT_EQ(rd32(cpu.a5 + 0x108), 0x00050000u);
  SetTitleGameLevel(1);
  RestoreTitleSettings();
  EXPECT_EQ(rd32(cpu.a5 + 0x108), 0x09050000u);
  // A level out of range names the Normal ranking and stays inside the block.
  Block()[272] = 200;
  Adapter().StoreFromGame();
  EXPECT_EQ(Adapter().Ranking(0)[4], 0x09);
}

// Saved or received settings bytes are brought into range before the game
// indexes its tables with them.
TEST_F(AlderAdapter, SettingsOutOfRangeComeBackInRange) {
  Block()[kAlderDifficulty] = 8;
  Block()[kAlderLives] = 255;
  Block()[kAlderExtend] = 4;
  Block()[kAlderRemix] = 9;
  RestoreTitleSettings();
  EXPECT_EQ(alder_shell_settings[3], 7);
  EXPECT_EQ(alder_shell_settings[2], 1);
  EXPECT_EQ(alder_shell_settings[1], 0);
  EXPECT_EQ(Block()[kAlderRemix], 1);
  Block()[kAlderDifficulty] = 6;
  Block()[kAlderLives] = 7;
  Block()[kAlderExtend] = 3;
  RestoreTitleSettings();
  EXPECT_EQ(alder_shell_settings[3], 6);
  EXPECT_EQ(alder_shell_settings[2], 7);
  EXPECT_EQ(alder_shell_settings[1], 3);
}

TEST_F(AlderAdapter, ButtonsUnlocksAndFunctions) {
  ResetPlayerControls(0);
  ApplyButtonAssignment(0);
  const uint8_t row0[8] = {0, 0, 3, 2, 0, 0, 1, 0};
  EXPECT_EQ(std::memcmp(alder_button_table[0], row0, 8), 0);
  // Word p(i) of the record to byte i, p = 3, 2, 1, 0, 5, 6, 7, 4.
  TitlePlayerRecord& r = GetTitleSettingsBlock()->players[1];
  for (int w = 0; w < 8; ++w) r.buttons[w] = 10 + w;
  r.rapid_fire = 1;
  ApplyButtonAssignment(1);
  const uint8_t row1[8] = {13, 12, 11, 10, 15, 16, 17, 14};
  EXPECT_EQ(std::memcmp(alder_button_table[1], row1, 8), 0);
  ResetPlayerControls(1);
  EXPECT_EQ(r.rapid_fire, 0);
  EXPECT_EQ(r.buttons[0], 2);
  EXPECT_EQ(r.buttons[7], 1);
  ApplyButtonAssignment(2);  // no row for a third player
  EXPECT_EQ(std::memcmp(alder_button_table[0], row0, 8), 0);

  struct Kind {
    int32_t kind, index;
  };
  for (const Kind k : {Kind{0, 34}, Kind{5, 36}, Kind{13, 35}, Kind{1, -1}, Kind{-1, -1}}) {
    EXPECT_EQ(Adapter().GetUnlockIndex(k.kind), k.index) << k.kind;
  }
  uint8_t ids[8] = {};
  uint32_t flags = 0;
  EXPECT_EQ(GetTitleButtonFunctions(ids, 8, &flags), 3);
  EXPECT_EQ(ids[0], 1);
  EXPECT_EQ(ids[1], 22);
  EXPECT_EQ(ids[2], 23);
  EXPECT_EQ(flags, 2u);

  // Cheat 35 unlocked: switches 34 and 36 go off, 35 and the others stay.
  for (int i = 0; i < 53; ++i) sd_->collectibles.switches.data()[i] = 1;
  sd_->collectibles.cheats[35] = 1;
  ApplyTitleUnlocks();
  for (int i = 0; i < 53; ++i) EXPECT_EQ(sd_->collectibles.switches.data()[i], i == 34 || i == 36 ? 0 : 1) << i;
  EXPECT_TRUE(IsUnlockableOn(13));
  EXPECT_FALSE(IsUnlockableOn(0));
}

TEST_F(AlderAdapter, RankingsForTheShellsScreens) {
  uint8_t table[kRankingTableBytes];
  Adapter().Ranking(2)[16 * 3 + 1] = 27;  // table 2, row 3: initials codes
  Adapter().Ranking(2)[16 * 3 + 2] = 29;
  Adapter().Ranking(2)[16 * 3 + 3] = 25;
  GetRankingTable(table);
  for (int t = 0; t < 3; ++t) {
    const uint8_t* row = table + t * 5 * 28;
    const uint8_t digits[8] = {0, 0, 0, 5, 0, 0, 0, 0};
    EXPECT_EQ(std::memcmp(row, digits, 8), 0) << t;
    EXPECT_EQ(pf::Le16(&row[8]), 'A');  // "ALD"
    EXPECT_EQ(pf::Le16(&row[10]), 'L');
    EXPECT_EQ(pf::Le16(&row[12]), 'D');
    EXPECT_EQ(pf::Le16(&row[14]), 0);
    const uint8_t digits4[8] = {0, 0, 0, 0, 4, 2, 0, 0};  // row 4: 00004200
    EXPECT_EQ(std::memcmp(row + 4 * 28, digits4, 8), 0) << t;
  }
  const uint8_t* odd = table + (2 * 5 + 3) * 28 + 8;
  EXPECT_EQ(pf::Le16(&odd[0]), 0x3f);
  EXPECT_EQ(pf::Le16(&odd[2]), 0x8001);
  EXPECT_EQ(pf::Le16(&odd[4]), 'Z');
  // The digits of two words, each word giving bits 4-7, 0-3, 12-15, 8-11.
  const uint8_t words[4] = {0x12, 0x34, 0x56, 0x78};
  uint8_t d[8];
  UnpackScoreDigits(d, words);
  const uint8_t want[8] = {1, 2, 3, 4, 5, 6, 7, 8};
  EXPECT_EQ(std::memcmp(d, want, 8), 0);
}

// ---- Checkpoint state ----------------------------------------------------------

void SetGame() {
  wr32(cpu.a5 + 0x831c, 0x00400000);
  wr32(cpu.a5 + 0x8320, 0x00800000);
  wr32(cpu.a5 + 0x8324, 0x90000000);
  wr8(cpu.a5 + 0x82e2, 3);
  wr8(cpu.a5 + 0x82da, 5);
  wr16(cpu.a5 + 0x00a0, 4);
  alder_item_gauge[0] = 17;
  alder_item_gauge[2] = 4;
  wr8(cpu.a5 + 0x75f8, 2);
  wr32(cpu.a5 + kPlayer1 + 0x1e8, 0x00123450);
  wr8(cpu.a5 + kPlayer1 + 0x67, 0x21);
  wr8(cpu.a5 + kPlayer1 + 0x6a, 0x22);
  wr8(cpu.a5 + kPlayer1 + 0x250, 0x23);
  alder_shell_settings[3] = 6, alder_shell_settings[2] = 2, alder_shell_settings[1] = 1;
}

TEST_F(AlderAdapter, CheckpointBlockRoundTrip) {
  CCheckpointState* state = CreateAlderCheckpointState();
  ASSERT_NE(state, nullptr);
  ASSERT_EQ(state->state_size, 120);
  std::memset(state->state_buffer, 0xee, 120);
  SetGame();
  sd_->collectibles.switches.data()[35] = 1;
  ps_->bestScore = 0x1000;
  ps_->buttonPresses = 0x1010;
  ps_->savedProgress[2] = 0x1011;
  cpu.a0 = 0x1234, cpu.a1 = 0x5678;
  EXPECT_EQ(state->Capture(), 120);
  EXPECT_EQ(cpu.a0, 0x1234u);
  EXPECT_EQ(cpu.a1, 0x5678u);
  const uint8_t* b = state->state_buffer;
  const std::vector<uint8_t> captured(b, b + 120);
  // The fields where the block's layout puts them.
  EXPECT_EQ(pf::Le16(&b[0]), 0x1000);
  EXPECT_EQ(pf::Le32(&b[72]), 0x00400000);
  EXPECT_EQ(b[84], 3);
  EXPECT_EQ(b[85], 5);
  EXPECT_EQ(b[86], 4);
  EXPECT_EQ(b[88], 17);
  EXPECT_EQ(b[89], 2);
  EXPECT_EQ(b[90], 4);  // the gauge's fill level
  EXPECT_EQ(pf::Le32(&b[92]) & 0xFFFFFF, 0x123450u);
  EXPECT_EQ(b[96], 0x21);
  EXPECT_EQ(b[97], 0x22);
  EXPECT_EQ(b[98], 0x23);
  EXPECT_EQ(b[100], 6);
  EXPECT_EQ(b[104], 2);
  EXPECT_EQ(b[108], 1);
  EXPECT_EQ(b[112], 0);
  EXPECT_EQ(b[113], 1);
  for (int i : {91, 99, 115, 116, 117, 118, 119}) EXPECT_EQ(b[i], 0xee) << i;

  // Another game, then the block back: the same game, and the same block.
  aldertest::FreshMachine();
  alder_item_state_clear();
  alder_shell_settings[3] = alder_shell_settings[2] = alder_shell_settings[1] = 0;
  sd_->collectibles.switches.data()[35] = 0;
  ps_->bestScore = ps_->buttonPresses = ps_->savedProgress[2] = 0;
  state->state_buffer[91] = 0x77;  // not read back
  EXPECT_EQ(state->Restore(), 0);
  EXPECT_EQ(rd32(cpu.a5 + kPlayer1 + 0x1e8), 0x00123450u);
  EXPECT_EQ(rd8(cpu.a5 + 0x82da), 5);
  EXPECT_EQ(alder_shell_settings[3], 6);
  EXPECT_EQ(sd_->collectibles.switches.data()[35], 1);
  EXPECT_EQ(ps_->bestScore, 0x1000u);
  EXPECT_EQ(ps_->buttonPresses, 0x1010u);
  EXPECT_EQ(ps_->savedProgress[2], 0x1011u);
  // The gauge with its fill level; the limit follows from the level.
  EXPECT_EQ(alder_item_gauge[0], 17);
  EXPECT_EQ(alder_item_gauge[2], 4);
  EXPECT_EQ(alder_item_gauge[4], 20);
  state->Capture();
  std::vector<uint8_t> again(state->state_buffer, state->state_buffer + 120);
  again[91] = 0xee;
  EXPECT_EQ(again, captured);
  state->Release();
}

TEST_F(AlderAdapter, CheckpointFromTheStickIsTakenInRange) {
  CCheckpointState* state = CreateAlderCheckpointState();
  ASSERT_NE(state, nullptr);
  SetGame();
  state->Capture();
  uint8_t* b = state->state_buffer;
  b[84] = 200, b[85] = 9;                      // lives index, difficulty
  b[100] = 8, b[104] = 0xff, b[105] = 0xff, b[106] = 0xff, b[107] = 0xff, b[108] = 4;
  state->Restore();
  EXPECT_EQ(rd8(cpu.a5 + 0x82e2), 1);
  EXPECT_EQ(rd8(cpu.a5 + 0x82da), 7);
  EXPECT_EQ(alder_shell_settings[3], 7);
  EXPECT_EQ(alder_shell_settings[2], 1);
  EXPECT_EQ(alder_shell_settings[1], 0);
  alder_difficulty_load();  // the tables are read inside their rows
  alder_lives_load();
  EXPECT_EQ(rd8(cpu.a5 + 0x82d6), 2);

  // Resuming keeps the game's own lives index and difficulty aside; the
  // settings and switches come from the block.
  SetGame();
  b[100] = 4, b[104] = 5, b[105] = b[106] = b[107] = 0, b[108] = 3, b[114] = 1;
  state->RestoreSystemState();
  EXPECT_EQ(rd8(cpu.a5 + 0x82e2), 3);
  EXPECT_EQ(rd8(cpu.a5 + 0x82da), 5);
  EXPECT_EQ(alder_shell_settings[3], 4);
  EXPECT_EQ(alder_shell_settings[2], 5);
  EXPECT_EQ(alder_shell_settings[1], 3);
  EXPECT_EQ(sd_->collectibles.switches.data()[36], 1);
  wr8(cpu.a5 + 0x82e2, 0);
  wr8(cpu.a5 + 0x82da, 0);
  state->ApplyOptions();
  EXPECT_EQ(rd8(cpu.a5 + 0x82e2), 3);
  EXPECT_EQ(rd8(cpu.a5 + 0x82da), 5);
  state->Release();
}

// ---- Score parser ------------------------------------------------------------------

TEST_F(AlderAdapter, ScoreParserReadsTheLocalPlayersScore) {
  struct Case {
    int32_t player;
    uint32_t p1, p2, score;
  };
  const Case cases[] = {
      {0, 0x12345678, 0x1, 12345678}, {0, 0x99999999, 0, 99999990}, {0, 0x99999989, 0, 99999989},
      {0, 0, 0x5, 0},                 {1, 0x42, 0x00150000, 150000}, {0, 0x0000000a, 0, 10},  // a nibble counts its value
      {2, 0x42, 0x43, 0},             {-1, 0x42, 0x43, 0},  // no record of these players
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.p1);
    sd_->local_player = c.player;
    wr32(cpu.a5 + kPlayer1 + 0x1e8, c.p1);
    wr32(cpu.a5 + kPlayer2 + 0x1e8, c.p2);
    EXPECT_EQ(parse_score(), c.score);
  }
  // Through the score record: the best score, and the title's value.
  ps_->scoreRecord = CreateAlderScoreRecord();
  sd_->local_player = 0;
  sd_->play_state = CSystemData::kSinglePlayer;
  wr32(cpu.a5 + kPlayer2 + 0x1e8, 0x00000700);
  RecordPlayerScore(1);
  EXPECT_EQ(ps_->scoreRecord->bestScore[1], 700u);
  EXPECT_EQ(sd_->local_player, 0);
  // Bonus 0 is the best score / 200: 12345 gives 61.
  int32_t bonus[19] = {};
  for (auto [best, value] : {std::pair{399u, 1}, {400u, 2}, {12345u, 61}}) {
    ps_->bestScore = best;
    ps_->scoreRecord->ComputeResult(bonus);
    EXPECT_EQ(bonus[0], value);
  }
}

// The platform modules ALDER loads at start-up, in load order, each into the
// partition of its folder (every one of them is on the disc).
TEST(AlderModuleTable, ListsThePlatformModulesInLoadOrder) {
  const struct {
    const char* path;
    int32_t partition;
  } expected[] = {
      {"disc0:/PSP_GAME/USRDIR/KMODULE/SC_SASCORE.PRX", 1},  {"disc0:/PSP_GAME/USRDIR/KMODULE/AUDIOCODEC.PRX", 1},
      {"disc0:/PSP_GAME/USRDIR/MODULE/LIBATRAC3PLUS.PRX", 2}, {"disc0:/PSP_GAME/USRDIR/MODULE/LIBDEFLT.PRX", 2},
      {"disc0:/PSP_GAME/USRDIR/MODULE/LIBFONT.PRX", 2},
  };
  EXPECT_EQ(kTitleConfig.title_number, kTitleAlder);
  ASSERT_EQ(kTitleConfig.system_module_count, int32_t(std::size(expected)));
  for (int32_t i = 0; i < kTitleConfig.system_module_count; ++i) {
    SCOPED_TRACE(i);
    EXPECT_STREQ(kTitleConfig.system_modules[i].path, expected[i].path);
    EXPECT_EQ(kTitleConfig.system_modules[i].partition, expected[i].partition);
  }
}

}  // namespace
