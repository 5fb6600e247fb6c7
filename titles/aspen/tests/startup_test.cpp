// The aspen module's start-up and shell side, with its own configuration:
// no version chosen and title 14 on every start, the mode-3 flag set only by
// a hand-over whose header says 32, its own hand-over saying 14; the ASPEN
// settings adapter over its block (the unlock index 22 or 23 whatever the
// switches hold, the moves between the block and the ASPEN store, the
// ranking's names), the checkpoint keeping switches 22 and 23, the client's
// option page of kind 14 without DAMSON's value pairs, and the lobby's
// option panel with ASPEN's rows.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "console/ge.h"
#include "platform/byte_order.h"
#include "shell/files/pack_file.h"
#include "shell/menus/option_category.h"
#include "shell/netplay/lobby_option_panel.h"
#include "shell/save/save_buffers.h"
#include "shell/system/handover.h"
#include "shell/system/startup.h"
#include "shell/system/system_data.h"
#include "shell/tests/support.h"
#include "shell/title/title_config.h"
#include "shell/title/title_numbers.h"
#include "shell/title/title_settings.h"
#include "titles/damson/adapters/adapters.h"
#include "titles/damson/flow/one_player.h"
#include "titles/damson/player/match_words.h"
#include "titles/damson/system/flow_entry.h"
#include "titles/damson/system/settings_tables.h"
#include "titles/damson/work/game_state.h"

namespace {

using shelltest::RunInKernel;

uint8_t* Edram() { return static_cast<uint8_t*>(sceGeEdramGetAddr()); }

class AspenStartup : public ::testing::Test {
 protected:
  void SetUp() override {
    std::memset(Edram(), 0, 0x200000);
    version_module_set(-1);
    mode3_flag = 0;
  }
  void TearDown() override {
    RunInKernel([] { ClosePackFileForTests(); });
    SingletonUse<CHandoverBlock> hb;
    hb->corrupted = 0;
    hb->header.corrupted = 0;
    mode3_flag = 0;
  }

  // StartupRestore with the argument block as the loader cuts it.
  static void Start(std::vector<uint8_t> args) {
    const shelltest::StartResult r = shelltest::StartFromArgs(std::move(args));
    EXPECT_EQ(r.status, 0);
    EXPECT_TRUE(r.went_on);
  }

  // aspen's own hand-over (its header says 14), then the header replaced.
  std::vector<uint8_t> HandOver(int32_t header_title) {
    std::vector<uint8_t> arg;
    RunInKernel([&] {
      uint32_t len = 0;
      uint8_t* a = BuildHandover(&len);
      arg.assign(a, a + len);
    });
    CMemoryStream s;
    s.WriteObject(*SingletonUse<CSystemData>());
    uint8_t* header = Edram() + 0x1E0000 - s.GetBuffer().size() - kHandoverExtraBytes - 8;
    EXPECT_EQ(int32_t(pf::Le32(header)), kTitleAspen) << "aspen hands over as title 14";
    pf::PutLe32(header, uint32_t(header_title));
    return arg;
  }
};

TEST_F(AspenStartup, NoVersionIsChosenAndOnlyAHandOverFrom32SetsMode3) {
  struct Case {
    const char* what;
    std::vector<uint8_t> arg;
    int32_t header;  // a hand-over with this header (0: the argument alone)
    uint8_t mode3;
  };
  const Case cases[] = {
      {"no argument", {}, 0, 0},      {"Reboot", shelltest::ArgBlock("Reboot"), 0, 0}, {"Return, header 14", {}, 14, 0},
      {"Return, header 15", {}, 15, 0}, {"Return, header 32", {}, 32, 1},
  };
  for (const Case& c : cases) {
    mode3_flag = 0;
    std::vector<uint8_t> arg = c.arg;
    if (c.header != 0) {
      SingletonUse<CSystemData>()->title_words[5] = 77;
      arg = HandOver(c.header);
      SingletonUse<CSystemData>()->title_words[5] = 0;
    }
    Start(arg);
    EXPECT_EQ(module_version(), -1) << c.what;
    EXPECT_EQ(TitleNumber(), kTitleAspen) << c.what;
    EXPECT_EQ(SingletonUse<CSystemData>()->GetTitleNumber(), kTitleAspen) << c.what;
    EXPECT_EQ(mode3_flag, c.mode3) << c.what;
    if (c.header != 0) {
      EXPECT_EQ(SingletonUse<CSystemData>()->title_words[5], 77) << c.what << ": restored";
    }
  }
}

class AspenAdapters : public ::testing::Test {
 protected:
  void SetUp() override {
    std::memset(TitleArea(), 0, kTitleAreaBytes);
    for (int32_t v = 0; v < 3; ++v) CVersionSettings(v).ResetAll();
    settings = SettingsStores{};
    stage_state = StageState{};
    game_state = GameState{};
    match_words = MatchWords{};
    CreateTitleSettings();
    sd_ = CSystemData::Acquire();
    for (uint32_t i = 0; i < CCollectibles::kCheatCount; ++i) {
      sd_->collectibles.switches.data()[i] = 0;
      sd_->collectibles.cheats[i] = 0;
    }
  }
  void TearDown() override {
    CSystemData::Release();
    DestroyTitleSettings();
  }
  uint8_t* Switches() { return sd_->collectibles.switches.data(); }
  CSystemData* sd_ = nullptr;
};

// The module's adapter is the ASPEN version's, over the block at 9520. Its
// unlock index names switch 22 for kind 0 and 23 for kind 4 whatever they
// hold (DAMSON's names the first of its versions' switches that is on).
TEST_F(AspenAdapters, TheAdapterIsAspensAndNamesSwitches22And23) {
  CTitleSettings* s = kTitleConfig.get_title_settings();
  ASSERT_NE(dynamic_cast<CAspenVersionSettings*>(s), nullptr);
  EXPECT_EQ(reinterpret_cast<uint8_t*>(s->GetSettingsBlock()), TitleArea() + 9520);
  struct Case {
    std::vector<uint32_t> on;
    int32_t kind, index;
  };
  const Case cases[] = {{{}, 0, 22}, {{}, 4, 23}, {{20, 24}, 0, 22}, {{21, 25}, 4, 23}, {{22, 23}, 5, -1},
                        {{}, 1, -1}};
  for (const Case& c : cases) {
    for (uint32_t i = 20; i < 26; ++i) Switches()[i] = 0;
    for (uint32_t i : c.on) Switches()[i] = 1;
    EXPECT_EQ(s->GetUnlockIndex(c.kind), c.index) << "kind " << c.kind;
  }
  // The shell's test of an unlockable reads the switch named.
  Switches()[23] = 1;
  EXPECT_TRUE(IsUnlockableOn(4));
  EXPECT_FALSE(IsUnlockableOn(0));
}

// StoreFromGame, LoadIntoGame and ApplyPlayerButtons move the ASPEN block
// and the ASPEN store; the ranking's defaults are 50000 down to 25000 with
// ASPEN's names, which differ from DAMSON's in the second to fifth.
TEST_F(AspenAdapters, TheAdapterMovesTheAspenBlockAndStore) {
  CTitleSettings* s = kTitleConfig.get_title_settings();
  DamsonSettingsBlock& aspen = VersionBlock(1);
  const RankingTable a = DefaultRankingTable(1), d = DefaultRankingTable(2);
  for (int e = 0; e < 6; ++e) {
    EXPECT_EQ(a.entries[e].score, uint32_t(50000 - 5000 * e));
    EXPECT_EQ(a.entries[e].name == d.entries[e].name, e == 0 || e == 5) << "entry " << e;
  }
  EXPECT_EQ(aspen.rankings[0].entries[1].name, a.entries[1].name);

  settings.versions[1].options.byte(32) = 6;
  settings.versions[1].ranking.entries[2].score = 777;
  settings.versions[1].options.byte(kOptScreenX) = 3;
  s->StoreFromGame();
  EXPECT_EQ(aspen.options.byte(32), 6);
  EXPECT_EQ(aspen.rankings[0].entries[2].score, 777u);
  EXPECT_EQ(VersionBlock(2).options.byte(32), 3) << "DAMSON's block as it was";
  EXPECT_EQ(VersionBlock(2).options.byte(kOptScreenX), 3) << "the screen position is every version's";

  aspen.options.byte(32) = 5;
  aspen.options.byte(kOptScreenX) = 4;
  s->LoadIntoGame();
  EXPECT_EQ(settings.versions[1].options.byte(32), 5);
  EXPECT_EQ(settings.live.options.byte(32), 5);
  EXPECT_EQ(settings.versions[2].options.byte(32), 0) << "DAMSON's store as it was";
  EXPECT_EQ(settings.versions[2].options.byte(kOptScreenX), 4) << "the screen position is every version's";

  TitlePlayerRecord& p = aspen.head.players[0];
  std::fill(std::begin(p.buttons), std::end(p.buttons), 0);
  p.buttons[0] = 1;  // the first function on the first position's pad bit (8)
  s->ApplyPlayerButtons(0);
  EXPECT_EQ(settings.versions[1].options.masks[0][0], 8);
  EXPECT_EQ(settings.live.options.masks[0][0], 8);
  EXPECT_EQ(settings.versions[2].options.masks[0][0], 0);
}

// A checkpoint captured in aspen carries switches 22 and 23 and the ASPEN
// store's options; its restore writes 22 and 23 back and leaves 24 and 25.
TEST_F(AspenAdapters, TheCheckpointKeepsSwitches22And23) {
  CCheckpointState* state = kTitleConfig.create_checkpoint_state();
  ASSERT_NE(state, nullptr);
  Switches()[22] = 1;
  Switches()[24] = 1;
  settings.versions[1].options.byte(32) = 6;
  ASSERT_EQ(state->Capture(), 304);
  EXPECT_EQ(state->state_buffer[300], 1);
  EXPECT_EQ(state->state_buffer[301], 0);
  EXPECT_EQ(state->state_buffer[248 + 32], 6);

  Switches()[22] = 0;
  Switches()[23] = 1;
  Switches()[24] = 0;
  Switches()[25] = 1;
  ASSERT_EQ(state->Restore(), 0);
  EXPECT_EQ(Switches()[22], 1);
  EXPECT_EQ(Switches()[23], 0);
  EXPECT_EQ(Switches()[24], 0) << "left as it was";
  EXPECT_EQ(Switches()[25], 1) << "left as it was";
  state->Release();
}

// The client's option page after the host's records: an option set of kind
// 14 (the ASPEN block's SOUND REMIX stepped off), and none of DAMSON's 12
// value pairs copied into the stores.
TEST_F(AspenAdapters, TheOptionPageIsOfKind14WithoutTheValuePairs) {
  VersionBlock(1).options.byte(kOptSoundRemix) = 1;
  VersionBlock(2).options.byte(32) = 7;
  settings.versions[0].options.byte(32) = 2;
  RunInKernel([] { kTitleConfig.reset_title_options(); });
  EXPECT_EQ(VersionBlock(1).options.byte(kOptSoundRemix), 0);
  for (int v = 0; v < 3; ++v) EXPECT_NE(settings.versions[v].options.byte(32), 7) << "store " << v;
  OptionCategory* o = kTitleConfig.create_option_category();
  ASSERT_NE(o, nullptr);
  EXPECT_EQ(static_cast<DamsonOptionCategory*>(o)->title, kTitleAspen);
  delete o;
}

// The lobby's option panel in ASPEN's form: one line more than DAMSON's
// (TIME LIMIT's line is not hidden), and the cheat line only while one of
// the unlockables 1, 2, 4, 5 and 13 is on (kind 0, switch 22, is not one).
TEST_F(AspenAdapters, TheOptionPanelHasAspensLines) {
  ASSERT_EQ(kTitleConfig.lobby_form, LobbyForm::kAspen);
  struct Case {
    std::vector<uint32_t> on;
    int32_t aspen, damson;
  };
  const Case cases[] = {{{}, 3, 2}, {{22}, 3, 3}, {{23}, 4, 3}};
  for (const Case& c : cases) {
    for (uint32_t i = 20; i < 26; ++i) Switches()[i] = 0;
    for (uint32_t i : c.on) Switches()[i] = 1;
    int32_t aspen = 0, damson = 0;
    RunInKernel([&] {
      CLobbyOptionPanel a, d;
      a.Build(LobbyForm::kAspen, kTitleAspen);
      d.Build(LobbyForm::kDamson, kTitleAspen);
      aspen = a.count;
      damson = d.count;
    });
    EXPECT_EQ(aspen, c.aspen) << c.on.size();
    EXPECT_EQ(damson, c.damson) << c.on.size();
  }
}

}  // namespace
