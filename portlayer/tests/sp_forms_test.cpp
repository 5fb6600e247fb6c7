// The shell's single-player form on a title that links it: no wireless
// entry screen, the restart hook's end-of-game requests without a wireless
// game to end, the end-of-game flows that leave the wireless state alone,
// messages drawn from the glyph pages alone, the pad buffers filled from
// the local pad only, and the port's vertical blank running under the
// shell's screens.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "console/ctrl.h"
#include "portlayer/ilex_build.h"
#include "portlayer/pad.h"
#include "portlayer/tests/port_support.h"
#include "shell/input/pad.h"
#include "shell/input/pad_step.h"
#include "shell/menus/game_over_screen.h"
#include "shell/menus/ingame_menu.h"
#include "shell/menus/pause_menu.h"
#include "shell/menus/play_stats.h"
#include "shell/menus/result_screen.h"
#include "shell/netplay/net_console.h"
#include "shell/netplay/net_protocol.h"
#include "shell/netplay/net_session.h"
#include "shell/save/save_buffers.h"
#include "shell/save/save_flow.h"
#include "shell/system/system_data.h"
#include "shell/tests/menu_support.h"
#include "shell/tests/support.h"
#include "shell/text/message.h"
#include "shell/text/system_font.h"
#include "shell/title/title_settings.h"
#include "tools/mestool/meswrite.h"

namespace {

// What the wireless form's steps would clear: a link word and the own
// player's index of a wireless game.
void MarkWirelessState() {
  *NetLinkWord(1) = kNetControlQuit;
  Net().proto.own.store(1);
}
void ExpectWirelessStateKept(const char* what) {
  EXPECT_EQ(*NetLinkWord(1), kNetControlQuit) << what;
  EXPECT_EQ(Net().proto.own.load(), 1) << what;
  *NetLinkWord(1) = 0;
  Net().proto.own.store(0);
}

class SpForms : public ::testing::Test {
 protected:
  void SetUp() override {
    std::memset(TitleArea(), 0, kTitleAreaBytes);
    CreateTitleSettings();
    shelltest::ResetMenus(CSystemData::kSinglePlayer);
  }
  void TearDown() override {
    shelltest::ResetMenus(CSystemData::kNoGame);
    SetSettingsResetFlag(0);
    DestroyTitleSettings();
  }
};

class Dummy : public CMenuScreen {
 public:
  int32_t Update() override { return 0; }
  void Draw() override {}
};

TEST_F(SpForms, RequestNineOpensNoScreenAndTheWirelessEntryIsNeverOpen) {
  ASSERT_EQ(shelltest::RunInKernel([] {
              SingletonUse<CInGameMenu> menu;
              SingletonUse<CSystemData> sd;
              for (int32_t state : {CSystemData::kSinglePlayer, CSystemData::kNetRunning, CSystemData::kNetEnded,
                                    CSystemData::kNoGame}) {
                sd->play_state = state;
                menu->QueueScreenRequest(kRequestWirelessEntry);
                menu->QueueScreenRequest(kRequestPauseMenu);
                EXPECT_EQ(menu->OpenNextScreen(), 1) << state;
                EXPECT_EQ(menu->topLevel, -1) << state;
                EXPECT_EQ(menu->requestQueue[0], kRequestPauseMenu) << "the request is used up";
                EXPECT_EQ(IsWirelessEntryOpen(kRequestWirelessEntry), 0) << state;
                menu->PopScreenRequest();
              }
              // Whatever the menu holds.
              Dummy entry;
              menu->screens[CInGameMenu::kWirelessEntry] = &entry;
              for (int32_t id = 0; id <= kRequestSharingThanks; ++id) EXPECT_EQ(IsWirelessEntryOpen(id), 0) << id;
              EXPECT_EQ(menu->IsRequestOpen(kRequestWirelessEntry), 0);
              menu->screens[CInGameMenu::kWirelessEntry] = nullptr;
            }),
            0);
  EXPECT_TRUE(shelltest::Opened().empty());
}

// After a game that ended, the restart hook posts its end-of-game request:
// the game over (7) after a game with a result, the system-data save (10)
// without one when the settings were reset, the checkpoint save after
// a wireless game (request 25) with its score record dropped; the menu input is held
// for 30 frames except after a wireless game. It ends no wireless game.
TEST_F(SpForms, TheRestartHookPostsTheEndOfGameRequestsAndLeavesTheWirelessStateAlone) {
  const struct {
    const char* what;
    int32_t word4;
    bool ended, record, reset;
    int32_t request, hold;
    bool record_after;
  } cases[] = {
      {"a game with a result", 0, true, true, false, kRequestGameOver, 30, true},
      {"a result and reset settings", 0, true, true, true, kRequestGameOver, 30, true},
      {"no result, reset settings", 0, true, false, true, kRequestSystemDataSave, 30, false},
      {"no result", 0, true, false, false, -1, 30, false},
      {"after a wireless game", 1, true, true, false, 25, 0, false},
      {"a wireless game not ended", 1, false, true, false, -1, 0, true},
      {"no game ended", 0, false, true, false, -1, 0, true},
  };
  for (const auto& c : cases) {
    shelltest::ResetMenus(CSystemData::kSinglePlayer);
    ASSERT_TRUE(shelltest::WithPack({{"NONE.TXT", {1}}}, [&] {
      SingletonUse<CInGameMenu> menu;
      SingletonUse<CPlayStats> stats;
      SingletonUse<CSystemData> sd;
      sd->play_word4 = c.word4;
      if (c.record) stats->scoreRecord = new CScoreRecord();
      SetSettingsResetFlag(c.reset ? 1 : 0);
      if (c.ended) SetGameEndedFlag();
      MarkWirelessState();
      OnGameRestart();
      EXPECT_EQ(menu->requestQueue[0], c.request) << c.what;
      EXPECT_EQ(menu->requestQueue[1], -1) << c.what;
      EXPECT_EQ(menu->holdFrames[0], c.hold) << c.what;
      EXPECT_EQ(stats->scoreRecord != nullptr, c.record_after) << c.what;
      EXPECT_EQ(GameEndedFlag(), 0) << c.what;
      ExpectWirelessStateKept(c.what);
      sd->play_word4 = 0;
    }));
  }
}

// The game over's end without a checkpoint, the result sequence's last
// decide and the pause menu's quit to the menu program: none finishes a
// wireless game's state.
TEST_F(SpForms, TheEndOfGameFlowsLeaveTheWirelessStateAlone) {
  const struct {
    const char* what;
    void (*flow)();
  } cases[] = {
      {"game over",
       [] {
         CGameOverScreen s;
         s.error = 1;
         s.Close();
       }},
      {"result sequence",
       [] {
         CResultSequenceScreen s;
         s.state = 4;
         shelltest::Hold(0x0100);  // circle decides
         s.Update();
         EXPECT_EQ(s.state, 5);
       }},
      {"pause menu quit",
       [] {
         CPauseMenuScreen s;
         s.choice = CPauseMenuScreen::kQuit;
         SingletonUse<CInGameMenu>()->answer = 1;
         EXPECT_EQ(s.TakeAnswer(), 1);
       }},
  };
  for (const auto& c : cases) {
    shelltest::ResetMenus(CSystemData::kSinglePlayer);
    // The settings were reset: each flow saves the system data rather than
    // leaving for the menu program.
    SetSettingsResetFlag(1);
    ASSERT_TRUE(shelltest::WithPack({{"NONE.TXT", {1}}}, [&] {
      MarkWirelessState();
      c.flow();
      ExpectWirelessStateKept(c.what);
    }));
  }
}

// The pause menu's confirmed restart sets the return to the title with the
// reset's count; the menu's page clears it as it opens.
TEST_F(SpForms, AConfirmedRestartSetsTheReturnToTitleAndTheMenuPageClearsIt) {
  ASSERT_TRUE(shelltest::WithPack({{"NONE.TXT", {1}}}, [] {
    GameResetRequest = 2;
    CPauseMenuScreen s;
    s.choice = CPauseMenuScreen::kReset;
    SingletonUse<CInGameMenu>()->answer = 1;
    EXPECT_EQ(s.TakeAnswer(), 1);
    EXPECT_EQ(GameResetRequest, 3);
    EXPECT_EQ(ReturnToTitleFlag, 3);
    CPauseMenuScreen again;
    again.Step();
    EXPECT_EQ(ReturnToTitleFlag, 0);
  }));
}

std::vector<uint8_t> Mes(const std::string& text) {
  std::vector<meswrite::Codes> m;
  std::string err;
  EXPECT_TRUE(meswrite::Parse(text, m, err)) << err;
  return meswrite::Encode(m);
}

// Each line of a centred message is centred on its own; a message with the
// system font's marker is drawn from the glyph pages, marker and all, and
// the system font is never made.
TEST_F(SpForms, MessagesAreDrawnFromTheGlyphPagesAlone) {
  shelltest::ResetDrawing();
  SingletonUse<CMessageManager> mes;
  ASSERT_TRUE(shelltest::WithPack({{"MESSAGE/USA/TEST.MES", Mes("0000000000\\n00\n[libfont] JOINED\n")}},
                                  [&] { mes->FixLoad(0, "TEST.MES"); }));
  mes->Draw(0, 0, 240, 50, 1, 0xffffffffu, -1, 1);
  auto p = shelltest::LayerPrims(1);
  ASSERT_EQ(p.size(), 12u);
  EXPECT_EQ(p[0].x, 190) << "a 100-pixel line from 240 - 50";
  EXPECT_EQ(p[10].x, 230) << "a 20-pixel line from 240 - 10";
  EXPECT_EQ(p[10].y, 66);
  SingletonUse<CSpriteMng>()->ClearPrimBuffer();
  SystemFontText text{};
  mes->SetSystemFontText(&text);
  int width = 0;
  mes->Measure(0, 1, &width, nullptr, 1);
  mes->Draw(0, 1, 240, 100, 1, 0xffffffffu, -1, 1);
  p = shelltest::LayerPrims(1);
  ASSERT_EQ(p.size(), 9u + 6u) << "\"[libfont]\" and \"JOINED\"";
  EXPECT_EQ(p[0].x, 240 - width / 2);
  EXPECT_EQ(text.draw_x, 0) << "no placeholder taken";
  EXPECT_EQ(CSystemFont::Existing(), nullptr);
  mes->SetSystemFontText(nullptr);
  shelltest::ResetDrawing();
}

// The pad step fills the local player's port from the local pad; the other
// port reads nothing pressed every frame, whatever its player word; no own
// control word is cleared.
TEST_F(SpForms, OnlyTheLocalPlayersPortIsFilled) {
  const struct {
    int32_t local;
    int32_t filled;
  } cases[] = {{0, 0}, {1, 1}, {7, 0}};
  for (const auto& c : cases) {
    static PadBuffer pads[2];
    static int32_t s_local, s_filled;
    s_local = c.local, s_filled = c.filled;
    ASSERT_EQ(shelltest::RunInKernel([] {
                pad_layer_reset();
                BoardPad() = BoardPadState{};
                {
                  SingletonUse<CSystemData> sd;
                  sd->local_player = s_local;
                  sd->play_words[0] = sd->play_words[1] = 4;  // players nobody plays
                }
                pad_init(&pads[0], &pads[1]);
                SetOwnControlWord(10);
                const uint32_t presses[] = {PSP_CTRL_CROSS, PSP_CTRL_START | PSP_CTRL_UP, 0, PSP_CTRL_CIRCLE};
                for (uint32_t b : presses) {
                  shelltest::SamplePad(b);
                  UpdatePadInput();
                  const int32_t other = 1 - s_filled;
                  EXPECT_EQ(pads[other].buttons_high << 8 | pads[other].buttons_low, 0xFFFF) << s_local;
                  const uint16_t own = uint16_t(pads[s_filled].buttons_high << 8 | pads[s_filled].buttons_low);
                  EXPECT_EQ(own == 0xFFFF, b == 0) << s_local;
                  for (const PadBuffer& pad : pads) {
                    EXPECT_EQ(pad.status, 0);
                    EXPECT_EQ(pad.type, kPadDigital);
                    for (uint8_t a : pad.analog) EXPECT_EQ(a, 0x80);
                  }
                  EXPECT_EQ(PadTakePending(), 1u);
                }
                EXPECT_EQ(GetOwnControlWord(), 10);
                ClearOwnControlWord();
                SingletonUse<CSystemData>()->local_player = 0;
                pad_layer_reset();
              }),
              0);
  }
}

// Under the pause menu the port's vertical-blank handler stays in and the
// game's routine goes on counting every blank (the blanks watched by
// porttest::WatchBlanks: START opens the menu and, pressed again, closes
// it).
TEST_F(SpForms, UnderTheShellsScreensTheGamesVerticalBlankRoutineRuns) {
  UsePortBuild(kIlexBuild);
  ResetIlexBuildForTests();
  ASSERT_TRUE(porttest::RunWatchedFrames(gpu_draw_ot));
  ResetIlexBuildForTests();
  UsePortBuild(kCedarBuild);
  // The handler was in at every blank, the game counted each, those of the
  // menu's stretch too.
  const std::vector<porttest::WatchedBlank>& blanks = porttest::WatchedBlanks();
  int under_menu = 0;
  for (size_t i = 1; i < blanks.size(); ++i) {
    EXPECT_TRUE(blanks[i].installed) << "blank " << i;
    EXPECT_EQ(blanks[i].ticks - blanks[i - 1].ticks, 1) << "blank " << i;
    if (blanks[i].menu) ++under_menu;
  }
  EXPECT_GT(under_menu, 20);
}

}  // namespace
