// ALDER's option set: the presets of the game levels, the record in the
// system data's option table, and the bytes of ALDER's settings block.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

#include "shell/save/save_buffers.h"
#include "shell/system/system_data.h"
#include "shell/system/debug_print.h"
#include "shell/title/title_numbers.h"
#include "titles/alder/adapters/options_alder.h"
#include "titles/alder/adapters/settings_adapter.h"

namespace {

std::string g_reports;
// Gathers the diagnostics in one string across calls, so a test has to clear g_reports before it
// installs this as the sink.
void Report(const char* text) { g_reports += text; }

// The option table and game level belong to the shared system data, so they are put back both
// before and after each test. A word of -1 stands for a choice not yet stored, and Load puts a
// preset value in its place.
class AlderOptions : public ::testing::Test {
 protected:
  void SetUp() override {
    std::memset(TitleArea(), 0, kTitleAreaBytes);
    CreateTitleSettings();
    ResetTitleSettings();
    for (int32_t& w : sd->title_options[kTitleAlder]) w = -1;
    sd->game_level = 0;
  }
  void TearDown() override {
    for (int32_t& w : sd->title_options[kTitleAlder]) w = -1;
    sd->game_level = 0;
  }
  std::unique_ptr<OptionCategory> Loaded(int32_t level) {
    // The level has to be set before Load, which picks the preset by it: 0 is Normal, 1 Hard and 2
    // Custom.
    SetTitleGameLevel(level);
    std::unique_ptr<OptionCategory> o(CreateOptionCategory());
    o->Load();
    return o;
  }
  static std::vector<int32_t> Four(const int32_t* v) { return {v[0], v[1], v[2], v[3]}; }
  uint8_t* Block() { return reinterpret_cast<uint8_t*>(GetTitleSettingsBlock()); }
  SingletonUse<CSystemData> sd;
};

TEST_F(AlderOptions, AFreshRecordLoadsTheCustomPreset) {
  auto o = Loaded(0);
  EXPECT_EQ(Four(o->values), (std::vector<int32_t>{3, 1, 0, 0}));
  EXPECT_EQ(Four(o->working), (std::vector<int32_t>{3, 1, 0, 0}));
  // Kinds are single bits: 0x2B is 1 + 2 + 8 + 32, one for each of the four values.
  EXPECT_EQ(*o->GetKindMask(), 0x2B);
  int32_t value = -1, choices = -1;
  o->GetDifficulty(value, choices);
  EXPECT_EQ(value, 3);
  EXPECT_EQ(choices, 8);
}

TEST_F(AlderOptions, HardTakesItsPresetButKeepsTheSoundRemix) {
  // These three choices differ from Hard's 7, 0, 2, so a stored choice leaking into the preset
  // would show.
  sd->title_options[kTitleAlder][0] = 5, sd->title_options[kTitleAlder][1] = 2, sd->title_options[kTitleAlder][2] = 1;
  sd->title_options[kTitleAlder][3] = 1;
  auto o = Loaded(1);
  EXPECT_EQ(Four(o->values), (std::vector<int32_t>{7, 0, 2, 1}));
  int32_t stock = 0, choices = 0;
  o->GetPlayerStock(stock, choices);
  EXPECT_EQ(stock, 1);
  EXPECT_EQ(choices, 4);
  const char* const* lines = nullptr;
  int32_t count = 0;
  o->GetExtend(lines, count);
  EXPECT_EQ(count, 2);
  EXPECT_EQ(std::string(lines[0]), "ONLY  600000");
  EXPECT_TRUE(o->IsSoundRemix());
  // Kinds ALDER lacks leave the outputs alone, and are reported.
  g_reports.clear();
  SetDiagnosticSink(Report);
  // None of these is a bit of 0x2B. 42 and 43 are arbitrary marks that reveal any write to the
  // outputs.
  for (int32_t kind : {4, 0, 64}) {
    int32_t index = 42, n = 43;
    o->GetKindInfo(kind, index, n);
    EXPECT_EQ(index, 42);
    EXPECT_EQ(n, 43);
  }
  SetDiagnosticSink(nullptr);
  EXPECT_NE(g_reports.find("OptionCategory error!!"), std::string::npos);
}

TEST_F(AlderOptions, StoringHardKeepsTheCustomChoicesAndTheSoundRemix) {
  sd->title_options[kTitleAlder][0] = 5, sd->title_options[kTitleAlder][1] = 2, sd->title_options[kTitleAlder][2] = 1;
  sd->title_options[kTitleAlder][3] = 0;
  auto o = Loaded(1);
  o->values[3] = 1;  // SOUND REMIX turned on while Hard
  o->Store(false);   // nothing is written
  EXPECT_EQ(sd->title_options[kTitleAlder][3], 0);
  EXPECT_EQ(GetTitleGameLevel(), 1);
  o->Store(true);
  // Only the fourth word changes under Hard. The 5, 2, 1 stay for a later switch to Custom, while
  // the settings block gets Hard's own 7, 0, 2.
  EXPECT_EQ(Four(sd->title_options[kTitleAlder]), (std::vector<int32_t>{5, 2, 1, 1}));
  EXPECT_EQ(sd->game_level, 1);
  EXPECT_EQ(GetTitleGameLevel(), 1);
  // The + 1 makes the range include the remix byte; the comparison holds only if the four option
  // bytes are adjacent.
  EXPECT_EQ(std::vector<int>(Block() + kAlderDifficulty, Block() + kAlderRemix + 1),
            (std::vector<int>{7, 0, 2, 1}));
  // Custom stores what is in force.
  o->level = 2;
  o->values[0] = 6;
  o->Store(true);
  EXPECT_EQ(sd->title_options[kTitleAlder][0], 6);
  EXPECT_EQ(GetTitleGameLevel(), 2);
}

TEST_F(AlderOptions, ValuesFromSavedDataAreHeldToTheirChoices) {
  // The first four lie outside their choices and move to the nearest end: 9 to 7, -3 to 0, 7 to 2
  // and 5 to 1.
  const int32_t stored[7] = {9, -3, 7, 5, 11, 12, 13};
  std::memcpy(sd->title_options[kTitleAlder], stored, sizeof stored);
  auto o = Loaded(2);
  EXPECT_EQ(Four(o->values), (std::vector<int32_t>{7, 0, 2, 1}));
  EXPECT_EQ(o->values[4], 11);  // words the option kinds do not use pass as they are
  // A game level byte beyond the levels loads as Normal.
  SetTitleGameLevel(9);
  o.reset(CreateOptionCategory());
  o->Load();
  EXPECT_EQ(o->level, 0);
  // The first three are Normal's preset; the last is still the record's 5, held to 1.
  EXPECT_EQ(Four(o->values), (std::vector<int32_t>{3, 1, 0, 1}));
}

TEST_F(AlderOptions, TheOptionResetTurnsTheSoundRemixBackByOne) {
  sd->title_options[kTitleAlder][0] = 4, sd->title_options[kTitleAlder][1] = 1, sd->title_options[kTitleAlder][2] = 0;
  sd->title_options[kTitleAlder][3] = 1;
  SetTitleGameLevel(2);
  ResetTitleOptions();
  EXPECT_EQ(sd->title_options[kTitleAlder][3], 0);
  EXPECT_EQ(Block()[kAlderRemix], 0);
  // The 4 comes from the record, since the level is Custom: the reset changes the remix and leaves
  // the difficulty.
  EXPECT_EQ(Block()[kAlderDifficulty], 4);
}

}  // namespace
