// ILEX's title classes under the tests' title: the settings adapter, the
// checkpoint state, the score record, and the hidden sequence and
// weapon-select step of the port.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "shell/save/save_buffers.h"
#include "shell/system/system_data.h"
#include "titles/ilex/adapters/settings_block.h"
#include "titles/ilex/adapters/title_classes.h"
#include "titles/ilex/core/address_map.h"
#include "titles/ilex/core/work_ram.h"
#include "titles/ilex/port/hidden_sequence.h"
#include "titles/ilex/port/port_values.h"
#include "titles/ilex/tests/ilex_support.h"

namespace {

using namespace ilexmap;

// Each test gets settings built and reset over a zeroed title area, plus its own references to the
// system data and the play stats. The tests change one side (block, work RAM, options or port
// values), call the adapter, and read the other side.
class IlexAdapter : public ::testing::Test {
 protected:
  void SetUp() override {
    ilextest::ResetAll();
    std::memset(TitleArea(), 0, kTitleAreaBytes);
    CreateTitleSettings();
    ResetTitleSettings();
    sd_ = CSystemData::Acquire();
    ps_ = CPlayStats::Acquire();
    for (uint32_t i = 0; i < CCollectibles::kCheatCount; ++i) {
      // Both arrays are cleared so that a switch one test turns on, such as number 2, cannot
      // decide the result of the next.
      sd_->collectibles.switches.data()[i] = 0;
      sd_->collectibles.cheats[i] = 0;
    }
    sd_->local_player = 0;
  }
  void TearDown() override {
    // The score record is dropped through ps_, so this must come before the play stats are
    // released.
    ps_->DropScoreRecord();
    CPlayStats::Release();
    CSystemData::Release();
    DestroyTitleSettings();
  }
  // The cast is unchecked: it holds only while the title under test creates a CIlexSettings, and
  // only between SetUp and TearDown.
  CIlexSettings& Adapter() { return *static_cast<CIlexSettings*>(GetIlexSettings()); }
  IlexSettingsBlock& Block() { return Adapter().Block(); }
  CSystemData* sd_ = nullptr;
  CPlayStats* ps_ = nullptr;
};

TEST_F(IlexAdapter, TheResetValuesAndTheButtonMap) {
  Adapter().ResetGameSettings();
  EXPECT_EQ(Adapter().GetProgressFlag(), 0);
  const uint8_t keys[8] = {1, 2, 1, 0, 0, 0, 0, 0};
  EXPECT_EQ(std::memcmp(Block().keys[0], keys, 8), 0);
  EXPECT_EQ(std::memcmp(Block().keys[1], keys, 8), 0);
  const uint8_t options[8] = {1, 1, 3, 3, 24, 24, 0, 0};
  EXPECT_EQ(std::memcmp(Block().options, options, 8), 0);
  EXPECT_EQ(Block().furthest_stage, -1);
  EXPECT_EQ(Block().music_volume, 8);
  // The shell's words 6, 7, 4, 5, 0, 2, 1, 3 become circle ... L2; only 1-3 pass.
  TitlePlayerRecord& r = Adapter().GetSettingsBlock()->players[1];
  // Traced through the order above: circle takes word 6, which is 2, the next key takes word 7,
  // which is 1, and so on. Word 3 holds 4, which is no function, so the last key gets 0.
  const int32_t words[8] = {1, 2, 3, 4, 0, 3, 2, 1};
  std::memcpy(r.buttons, words, sizeof words);
  Adapter().ApplyPlayerButtons(1);
  const uint8_t applied[8] = {2, 1, 0, 3, 1, 3, 2, 0};  // word 4 on L2 stores 0
  EXPECT_EQ(std::memcmp(Block().keys[1], applied, 8), 0);
  Adapter().ResetPlayerButtons(0);
  // The same map read backwards: words 6, 7 and 4 hold 1, 2 and 1, which are the first three bytes
  // of the reset keys.
  const int32_t defaults[8] = {0, 0, 0, 0, 1, 0, 1, 2};
  EXPECT_EQ(std::memcmp(Adapter().GetSettingsBlock()->players[0].buttons, defaults, sizeof defaults), 0);
}

TEST_F(IlexAdapter, RankingsGoThroughTheLinksAndDamagedBlocksBecomeTheDefault) {
  uint8_t table[kRankingTableBytes];
  Adapter().GetRankings(table);
  // A row is 28 bytes and opens with eight score digits, one a byte, so 10000 reads 0 0 0 1 0 0 0
  // 0.
  for (uint32_t row = 0; row < 15; ++row) {
    const uint8_t digits[8] = {0, 0, 0, 1, 0, 0, 0, 0};
    EXPECT_EQ(std::memcmp(table + 28 * row, digits, 8), 0) << row;
    // Just one comparison is true for a row, so the sum is a single letter. The names repeat every
    // five rows: row 7 has remainder 2 and must start with A.
    EXPECT_EQ(table[28 * row + 8], 'I' * (row % 5 == 0) + 'O' * (row % 5 == 1) + 'A' * (row % 5 == 2) +
                                       'E' * (row % 5 == 3) + 'F' * (row % 5 == 4));
    EXPECT_EQ(table[28 * row + 14], 0);
  }
  struct Case {
    const char* name;
    void (*damage)(IlexSettingsBlock&);
    bool ranking_reset;
  };
  // A link is two bytes, high byte first, so bytes 1 and 3 are the low halves of the first two
  // links. Entries are 7 bytes apart, so adding 1 lands inside one. Swapping the two still reaches
  // each entry once, which is a valid order.
  const Case cases[] = {
      {"a link outside the entries", [](IlexSettingsBlock& b) { b.records[1][1] = 0x00; }, true},
      {"a link between two entries", [](IlexSettingsBlock& b) { b.records[1][1] += 1; }, true},
      {"a link twice", [](IlexSettingsBlock& b) { b.records[1][3] = b.records[1][1]; }, true},
      {"the links reordered", [](IlexSettingsBlock& b) { std::swap(b.records[1][1], b.records[1][3]); }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Adapter().ResetRecordTable(1);
    c.damage(Block());
    uint8_t before[90];
    // Copied after the damage, so the reordered case shows that a valid order is left as it is and
    // not sorted back.
    std::memcpy(before, Block().records[1], 90);
    Adapter().CheckOwnSettings();
    uint8_t fresh[90];
    IlexDefaultRanking(fresh);
    EXPECT_EQ(std::memcmp(Block().records[1], c.ranking_reset ? fresh : before, 90), 0);
  }
  // The options from save data.
  struct Bytes {
    uint8_t difficulty, lives1, lives2, music, effect;
  };
  // The first set is out of range throughout and takes the reset values, not the nearest limit:
  // difficulty 4 becomes 1, not 3. The second set is in range and must pass unchanged.
  const Bytes stored[] = {{4, 0, 0, 9, 200}, {3, 1, 9, 8, 0}};
  const Bytes checked[] = {{1, 3, 3, 8, 8}, {3, 1, 9, 8, 0}};
  for (int i = 0; i < 2; ++i) {
    Block().options[0] = stored[i].difficulty;
    Block().options[2] = stored[i].lives1;
    Block().options[3] = stored[i].lives2;
    Block().music_volume = stored[i].music;
    Block().effect_volume = stored[i].effect;
    Adapter().CheckOwnSettings();
    EXPECT_EQ(Block().options[0], checked[i].difficulty);
    EXPECT_EQ(Block().options[2], checked[i].lives1);
    EXPECT_EQ(Block().options[3], checked[i].lives2);
    EXPECT_EQ(Block().music_volume, checked[i].music);
    EXPECT_EQ(Block().effect_volume, checked[i].effect);
  }
}

TEST_F(IlexAdapter, TheGameLevelsRankingReachesTheImageAndComesBack) {
  Adapter().GetSettingsBlock()->game_level = 2;
  Block().records[2][20 + 1] = 0x05;  // the first entry: 50000
  Adapter().RefreshGame();
  EXPECT_EQ(ilex_rd8(kRanking + 21), 0x05);
  EXPECT_EQ(ilex_rd16(kHighScore), 0x0005);
  // A level past the three tables reads level 0's.
  Adapter().GetSettingsBlock()->game_level = 7;
  Adapter().LoadIntoGame();
  EXPECT_EQ(ilex_options.ranking[21], 0x01);
  // The level goes back to 2 first, because the store writes to the table of the current level.
  Adapter().GetSettingsBlock()->game_level = 2;
  ilex_wr8(kRanking + 22, 0x42);
  ilex_options.music_volume = 3;
  ilex_port.music_remap = 1;
  Adapter().StoreFromGame();
  EXPECT_EQ(Block().records[2][22], 0x42);
  EXPECT_EQ(Block().music_volume, 3);
  // This flag was 0 after the reset; it follows music_remap once the store has run.
  EXPECT_EQ(Adapter().GetProgressFlag(), 1);
}

TEST_F(IlexAdapter, UnlocksAndButtonFunctions) {
  EXPECT_EQ(Adapter().GetUnlockIndex(0), 0);
  EXPECT_EQ(Adapter().GetUnlockIndex(4), 1);
  EXPECT_EQ(Adapter().GetUnlockIndex(5), 2);
  EXPECT_EQ(Adapter().GetUnlockIndex(3), -1);
  TitlePlayerRecord& r = Adapter().GetSettingsBlock()->players[0];
  r.buttons[2] = 3;
  sd_->collectibles.switches.data()[2] = 1;
  uint8_t ids[4] = {};
  // Starts at a value other than 0, so the check below proves that the call writes it.
  uint32_t flags = 9;
  EXPECT_EQ(Adapter().GetButtonFunctions(ids, 4, &flags), 3);
  EXPECT_EQ(ids[2], 28);
  EXPECT_EQ(flags, 0u);
  // Capacity 1 writes one id.
  ids[1] = 0xEE;
  EXPECT_EQ(Adapter().GetButtonFunctions(ids, 1, &flags), 1);
  EXPECT_EQ(ids[1], 0xEE);
  // The unlock not earned: the switch goes off and function 3 with it.
  Adapter().ApplyUnlocks();
  EXPECT_EQ(sd_->collectibles.switches.data()[2], 0);
  EXPECT_EQ(r.buttons[2], 0);
  // Function 3 is assigned again while its switch is off: the query itself must clear the button
  // and count only two functions.
  r.buttons[5] = 3;
  EXPECT_EQ(Adapter().GetButtonFunctions(ids, 4, &flags), 2);
  EXPECT_EQ(r.buttons[5], 0);
}

TEST_F(IlexAdapter, CheckpointCaptureAndRestoreRoundTripAndRefuseBadStates) {
  CIlexCheckpointState state;
  state.InitBuffer();
  ASSERT_EQ(state.state_size, 96);
  // The record's bytes 72 to 89 in order, so game[n] belongs at byte 72 + n. Number 13, at byte
  // 85, is not written by set_game, which is why the first comparison stops after 13 bytes.
  const uint8_t game[18] = {5, 1, 2, 0x00, 0x12, 0x34, 0x50, 3, 1, 4, 0x20, 0x00, 1, 2, 2, 0, 1, 0};
  auto set_game = [&] {
    ilex_wr8(kStage, game[0]);
    ilex_wr8(kEndingStep, game[1]);
    ilex_options.options[0] = game[2];
    ilex_copy_in(kScore1, game + 3, 4);
    ilex_wr8(kWeaponNow, game[7]);
    ilex_wr8(kPlayerNo, game[8]);
    ilex_wr8(kLives, game[9]);
    ilex_copy_in(0x0064, game + 10, 2);
    ilex_wr8(0x0063, game[12]);
    ilex_options.options[2] = game[14];
    for (int i = 0; i < 3; ++i) sd_->collectibles.switches.data()[i] = game[15 + i];
  };
  set_game();
  EXPECT_EQ(state.Capture(), 96);
  uint8_t captured[96];
  std::memcpy(captured, state.state_buffer, 96);
  EXPECT_EQ(std::memcmp(captured + 72, game, 13), 0);
  ilextest::ResetAll();
  ilex_options.options[2] = 0;
  // The switches were captured as 0, 1, 0; setting them all to 1 means the second capture can
  // match only if Restore wrote them back.
  for (int i = 0; i < 3; ++i) sd_->collectibles.switches.data()[i] = 1;
  EXPECT_EQ(state.Restore(), 0);
  EXPECT_EQ(state.Capture(), 96);
  EXPECT_EQ(std::memcmp(state.state_buffer + 72, captured + 72, 18), 0);
  struct Case {
    uint32_t byte;
    uint8_t value;
  };
  // One bad field a case: stage 7, for instance, is past the last stage, 6, and 0x1A and 0xA0 put
  // a digit above 9 into the decimal-coded score.
  const Case bad[] = {{72, 7}, {73, 3}, {74, 4}, {85, 4}, {79, 5}, {80, 2}, {81, 0}, {84, 3},
                      {76, 0x1A}, {78, 0xA0}, {82, 0xF0}, {87, 2}, {89, 9}};
  for (const Case& c : bad) {
    std::memcpy(state.state_buffer, captured, 96);
    state.state_buffer[c.byte] = c.value;
    // A marker: a refused restore must have checked the record before writing the stage.
    ilex_wr8(kStage, 0x33);
    EXPECT_NE(state.Restore(), 0) << c.byte;
    EXPECT_EQ(ilex_rd8(kStage), 0x33) << c.byte;
    ilex_options.options[0] = 2;
    state.RestoreSystemState();
    EXPECT_EQ(ilex_options.options[0], 2) << c.byte;
  }
  // The system state: difficulty and lives setting from the record, the
  // game's own pair back with ApplyOptions.
  std::memcpy(state.state_buffer, captured, 96);
  // The record says 3 and the game 1, so each check below shows whose difficulty is in force.
  state.state_buffer[85] = 3;
  ilex_options.options[0] = 1;
  ilex_wr8(kPlayerNo, 0);
  state.RestoreSystemState();
  EXPECT_EQ(ilex_options.options[0], 3);
  state.ApplyOptions();
  EXPECT_EQ(ilex_options.options[0], 1);
}

TEST_F(IlexAdapter, TheScoreRecordReadsTheLocalPlayersScore) {
  CIlexScoreRecord record;
  struct Case {
    int32_t local;
    uint32_t score1, score2, result;
  };
  // Scores hold one decimal digit in four bits. The third case shows a ceiling of 99999990, not a
  // dropped last digit, since 123456 keeps its 6. A local player other than 0 or 1 scores 0.
  const Case cases[] = {
      {0, 0x00123456, 0, 123456}, {1, 0, 0x00000789, 789}, {0, 0x99999999, 0, 99999990}, {2, 0x100, 0x100, 0},
  };
  for (const Case& c : cases) {
    sd_->local_player = c.local;
    ilex_wr16(kScore1, c.score1 >> 16), ilex_wr16(kScore1 + 2, c.score1);
    ilex_wr16(0x002C, c.score2 >> 16), ilex_wr16(0x002E, c.score2);
    EXPECT_EQ(record.GetScore(), c.result) << c.local;
  }
  ps_->bestScore = 12345;
  int32_t bonus[10] = {};
  record.ComputeResult(bonus);
  // A tenth of the best score, with the remainder dropped: 12345 gives 1234.
  EXPECT_EQ(bonus[0], 1234);
}

TEST_F(IlexAdapter, TheHiddenSequenceAndTheWeaponSelect) {
  const uint32_t presses[9] = {0x1000, 0x1000, 0x4000, 0x4000, 0x8000, 0x2000, 0x8000, 0x2000, 0x0040};
  // Enters the nine presses, one every `gap` frames: gap - 1 idle frames, then the press. The idle
  // frames also let a repeated button, such as the first two entries, count as a new press.
  // wrong_at replaces one entry; -1 replaces none.
  auto enter = [&](int gap, int wrong_at) {
    ilextest::ResetAll();
    for (int i = 0; i < 9; ++i) {
      for (int f = 1; f < gap; ++f) {
        ilex_port.pad_word_last = ilex_port.pad_word;
        ilex_port.pad_word = 0;
        ilex_hidden_sequence_check();
      }
      ilex_port.pad_word_last = ilex_port.pad_word;
      ilex_port.pad_word = i == wrong_at ? 0x0020 : presses[i];
      ilex_hidden_sequence_check();
    }
    return ilex_port.hidden_sequence_done;
  };
  // 58 idle frames between presses are still in time; 59 are too many.
  EXPECT_EQ(enter(59, -1), 1);
  EXPECT_EQ(enter(60, -1), 0);
  EXPECT_EQ(enter(5, 7), 0);
  // A wrong press in the middle (up, the first entry, where left is due)
  // sets the index to 0 and does not count as the first entry.
  ilextest::ResetAll();
  // Clearing the last word makes every call a fresh press, with no idle frames needed.
  auto press = [](uint32_t mask) {
    ilex_port.pad_word_last = 0;
    ilex_port.pad_word = mask;
    ilex_hidden_sequence_check();
    return ilex_port.hidden_sequence_index;
  };
  for (int i = 0; i < 4; ++i) press(presses[i]);
  EXPECT_EQ(ilex_port.hidden_sequence_index, 4);
  EXPECT_EQ(press(0x1000), 0);
  EXPECT_EQ(press(0x1000), 1);
  struct Case {
    int32_t weapon, direction, after;
    uint8_t unlocked;
  };
  // Five weapons, 0 to 4, wrap at both ends: 4 goes on to 0, and 0 back to 4. Direction 0 steps
  // back as -1 does. Without the unlock the weapon stays.
  const Case cases[] = {{4, 1, 0, 1}, {0, -1, 4, 1}, {2, 0, 1, 1}, {2, 1, 2, 0}};
  for (const Case& c : cases) {
    sd_->collectibles.switches.data()[2] = c.unlocked;
    ilex_port.selected_weapon = c.weapon;
    ilex_weapon_select_step(c.direction);
    EXPECT_EQ(ilex_port.selected_weapon, c.after);
    // The step also copies the switch into this flag: the last case must bring it down from the 1
    // left by the case before.
    EXPECT_EQ(ilex_port.hidden_sequence_done, c.unlocked);
  }
}

}  // namespace
