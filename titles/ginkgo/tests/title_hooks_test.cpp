// GINKGO's title classes, SEQUOIA's over GINKGO's record: its part of the
// record area at +0x600 (the kept bytes at +0x718, the tables at +0x720,
// the key rows at +0x840, the three further bytes at +0x850) to and from
// the option record's first 560 bytes, the defaults, the unlock indexes
// 12-15, the buttons, the refusals of a stored block and a checkpoint past
// stage 15, the checkpoint's own bytes, the option set of title 1, the
// merge, and a peer's score block with cheat switch 15.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "shell/save/save_buffers.h"
#include "shell/system/singleton.h"
#include "shell/system/system_data.h"
#include "shell/tests/support.h"
#include "shell/title/title_numbers.h"
#include "titles/sequoia/adapters/title_classes.h"
#include "titles/sequoia/input/pad_map.h"
#include "titles/sequoia/objects/objects.h"
#include "titles/sequoia/system/game_work.h"
#include "titles/sequoia/text/card_image.h"
#include "titles/sequoia/tests/game_support.h"
#include "titles/sequoia/text/option_record.h"

namespace {

CSequoiaSettings& Settings() { return *static_cast<CSequoiaSettings*>(GetSequoiaSettings()); }

uint8_t* Area() { return TitleArea(); }

void SetSwitch(int32_t index, uint8_t on, uint8_t cheat = 1) {
  SingletonUse<CSystemData> sd;
  sd->collectibles.switches.data()[index] = on;
  sd->collectibles.cheats[uint32_t(index)] = cheat;
}

class GinkgoTitleHooks : public ::testing::Test {
 protected:
  void SetUp() override { seqtest::FreshGame(); }
  void TearDown() override {
    for (int32_t i = 12; i <= 19; ++i) SetSwitch(i, 0, 0);
  }
};

TEST_F(GinkgoTitleHooks, TheUnlockableKindsHaveSwitches12To15) {
  const std::pair<int32_t, int32_t> cases[] = {{0, 12}, {1, 13}, {2, 14}, {5, 15}, {3, -1}, {4, -1}, {6, -1}};
  for (const auto& [kind, index] : cases) EXPECT_EQ(Settings().GetUnlockIndex(kind), index) << kind;
}

TEST_F(GinkgoTitleHooks, TheDefaultsAndTheDefaultButtonsFillGinkgosPartOfTheRecordArea) {
  std::memset(Area() + 0x718, 0x77, 0x854 - 0x718);
  Settings().ResetGameSettings();
  EXPECT_EQ(Area()[0x718], 0x77);  // the kept byte keeps its value
  const std::vector<uint8_t> kept(Area() + 0x719, Area() + 0x720);
  EXPECT_EQ(kept, (std::vector<uint8_t>{0xF9, 0xFF, 0, 0, 1, 1, 0}));
  const std::vector<uint8_t> rows(Area() + 0x840, Area() + 0x854);
  EXPECT_EQ(rows, (std::vector<uint8_t>{1, 0, 1, 2, 5, 5, 5, 5, 1, 0, 1, 2, 5, 5, 5, 5, 0, 8, 8, 0}));
  // The default buttons are the default key row, in the option record's
  // row from byte 541 and the area's at +0x840.
  std::memset(Area() + 0x840, 9, 8);
  std::memset(sequoia_option_record + 541, 9, 8);
  Settings().ResetPlayerButtons(0);
  Settings().ApplyPlayerButtons(0);
  const std::vector<uint8_t> want = {1, 0, 1, 2, 5, 5, 5, 5};
  EXPECT_EQ(std::vector<uint8_t>(sequoia_option_record + 541, sequoia_option_record + 549), want);
  EXPECT_EQ(std::vector<uint8_t>(Area() + 0x840, Area() + 0x848), want);
}

TEST_F(GinkgoTitleHooks, AStoreAndALoadMoveTheOptionRecordsFieldsToAndFromTheirPlaces) {
  uint8_t* o = sequoia_option_record;
  const struct {
    int32_t record, area;
  } bytes[] = {{7, 0x718},   {10, 0x719},  {13, 0x71A},  {440, 0x71B}, {441, 0x71C}, {442, 0x71D},
               {443, 0x71E}, {444, 0x71F}, {541, 0x840}, {556, 0x84F}, {557, 0x850}, {559, 0x852}};
  Area()[0x710] = 1;  // the level: the second table
  for (size_t i = 0; i < std::size(bytes); ++i) o[bytes[i].record] = uint8_t(i + 1);
  for (int32_t k = 0; k < 96; ++k) o[445 + k] = uint8_t(k % 10);
  // The working control flags, button layout and ranking go in first.
  sequoia_game_options = 2;
  sequoia_setting_byte = 3;
  std::memcpy(sequoia_ranking, o + 445, 80);
  sequoia_saved_screen_mode = 2;
  Settings().StoreFromGame();
  for (size_t i = 0; i < std::size(bytes); ++i) EXPECT_EQ(Area()[bytes[i].area], i + 1) << bytes[i].record;
  EXPECT_EQ(0, std::memcmp(Area() + 0x720 + 96, o + 445, 96));
  // The card block image was refreshed first: the screen mode from the
  // working byte at 954, the ranking at 957.
  EXPECT_EQ(sequoia_card_image[954], 2);
  EXPECT_EQ(0, std::memcmp(sequoia_card_image + 957, o + 445, 80));
  // And back.
  std::memset(o, 0, kOptionSlotBytes);
  Settings().LoadIntoGame();
  for (size_t i = 0; i < std::size(bytes); ++i) EXPECT_EQ(o[bytes[i].record], i + 1) << bytes[i].record;
  EXPECT_EQ(0, std::memcmp(Area() + 0x720 + 96, o + 445, 96));
  EXPECT_EQ(sequoia_game_options, 2);  // the working control flags
}

TEST_F(GinkgoTitleHooks, AStoredBlockOutOfRangeIsRefusedWholeForTheDefaults) {
  struct Case {
    const char* what;
    int32_t at;
    uint8_t value;
    bool refused;
  };
  const Case cases[] = {
      {"level", 0x710, 3, true},
      {"screen mode", 0x71D, 3, true},
      {"highest stage 16", 0x71F, 16, true},
      {"highest stage 15", 0x71F, 15, false},
      {"key entry 7", 0x845, 7, true},
      {"key entry 6", 0x845, 6, false},
      {"music volume", 0x851, 9, true},
      {"effect volume", 0x852, 200, true},
      {"digit", 0x720 + 96 + 17, 10, true},
  };
  shelltest::Diagnostics diag;
  for (const Case& c : cases) {
    Settings().ResetGameSettings();
    for (int32_t t = 0; t < 3; ++t) Settings().ResetRecordTable(t);
    Area()[0x710] = 0;
    Area()[0x71C] = 1;  // the remix on, which the defaults clear
    Area()[c.at] = c.value;
    Settings().CheckOwnSettings();
    EXPECT_EQ(Area()[0x71C], c.refused ? 0 : 1) << c.what;
    EXPECT_EQ(sequoia_block_fault(SequoiaBlock()), nullptr) << c.what;
    if (!c.refused) {
      EXPECT_EQ(Area()[c.at], c.value) << c.what;
    }
  }
}

TEST_F(GinkgoTitleHooks, ACheckpointKeepsTheControlFlagsAndLayoutAndRefusesAStagePast15) {
  auto* state = static_cast<CSequoiaCheckpointState*>(CreateSequoiaCheckpoint());
  ASSERT_NE(state, nullptr);
  sequoia_stage_slot = 15;
  sequoia_option_record[10] = 0xE5;
  sequoia_option_record[13] = 0xC3;
  SetSwitch(15, 1);
  ASSERT_EQ(state->Capture(), 104);
  EXPECT_EQ(state->state_buffer[72], 15);
  EXPECT_EQ(state->state_buffer[95], 0xE5);
  EXPECT_EQ(state->state_buffer[96], 0xC3);
  EXPECT_EQ(state->state_buffer[100], 1);  // switch 15
  sequoia_stage_slot = 0;
  sequoia_option_record[10] = sequoia_option_record[13] = 0;
  SetSwitch(15, 0);
  EXPECT_EQ(state->Restore(), 0);
  EXPECT_EQ(sequoia_stage_slot, 15);
  EXPECT_EQ(sequoia_option_record[10], 0xE5);
  EXPECT_EQ(sequoia_option_record[13], 0xC3);
  // A stage past 15 or a digit past 9 is refused whole.
  for (const auto& [at, value] : std::vector<std::pair<int32_t, uint8_t>>{{72, 16}, {75, 10}, {84, 12}}) {
    state->Capture();
    state->state_buffer[at] = value;
    sequoia_stage_slot = 3;
    EXPECT_EQ(state->Restore(), -1) << at;
    EXPECT_EQ(sequoia_stage_slot, 3) << at;
  }
  state->Release();
}

TEST_F(GinkgoTitleHooks, TheOptionSetIsTitle1s) {
  auto* options = static_cast<SequoiaOptionCategory*>(CreateSequoiaOptionCategory());
  ASSERT_NE(options, nullptr);
  EXPECT_EQ(kTitleGinkgo, 1);
  EXPECT_EQ(kSequoiaModule.title_number, kTitleGinkgo);
  delete options;
}

TEST_F(GinkgoTitleHooks, AMergeOfTwoEqualRankingsGivesThatRankingAndAPeersBlockTakesSwitch15) {
  shelltest::RunInKernel([] {
    auto* info = static_cast<CSequoiaTitleInfo*>(CreateSequoiaTitleInfo());
    ASSERT_NE(info, nullptr);
    uint8_t ranking[96];
    std::memcpy(ranking, Area() + 0x720, 96);
    std::memcpy(info->merged, ranking, 96);
    std::memcpy(info->ranking_slots[1], ranking, 96);
    info->MergeRanking(1);
    EXPECT_EQ(0, std::memcmp(info->merged, ranking, 80));
    // A peer's block gets the weapon cycle on words 0 and 1 with GINKGO's
    // switch 15 on, not with SEQUOIA's 19.
    TitlePlayerRecord peer{};
    for (const int32_t sw : {19, 15}) {
      std::memcpy(info->GetPlayerRecord(1), &peer, sizeof peer);
      info->cheat_count = 0;
      info->LoadCheatSwitches();
      info->cheat_copy[sw] = 1;
      info->ApplyPlayerRecord(1);
      EXPECT_EQ(SequoiaBlock().head.players[1].buttons[0], sw == 15 ? 4 : 0) << sw;
    }
    info->Destroy();
  });
}

}  // namespace
