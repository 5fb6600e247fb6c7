// The wireless entry screen's ends in each build's form: the states from
// the move to the game group to the start, on the host and on a client,
// against a second console that speaks the settings exchange itself; and
// the port display's wallpaper switch as the screen starts a game or
// leaves.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "console/display.h"
#include "platform/net_host.h"
#include "shell/input/pad.h"
#include "shell/menus/menu_sound.h"
#include "shell/menus/play_stats.h"
#include "shell/netplay/net_link.h"
#include "shell/netplay/net_console.h"
#include "shell/netplay/net_lobby.h"
#include "shell/netplay/net_settings.h"
#include "shell/netplay/net_session.h"
#include "shell/netplay/wireless_entry.h"
#include "shell/tests/net_support.h"
#include "shell/tests/support.h"
#include "shell/title/title_info.h"

namespace {

using nettest::Me;

// A title whose blocks are a few bytes each.
class SmallTitle : public CTitleInfo {
 public:
  void ApplyGameLevel() override {}
  int32_t GetSettingsSize() override { return 4; }
  uint8_t* PackSettings() override { return bytes; }
  void ApplySettings() override {}
  void SaveLocalState() override {}
  void RestoreLocalState() override {}
  int32_t GetPlayerRecordSize() override { return 4; }
  uint8_t* GetPlayerRecord(int32_t) override { return bytes; }
  void ApplyPlayerRecord(int32_t) override {}
  int32_t GetRankingSize() override { return 4; }
  uint8_t* GetRanking(int32_t) override { return bytes; }
  void MergeRanking(int32_t) override {}
  void ApplyRanking() override {}
  uint8_t bytes[4] = {1, 2, 3, 4};
};

// What the wallpaper switch saw: the value, and whether the screen had
// already begun the game's statistics (on) or played the leave sound (off).
struct WallpaperCall {
  int32_t enabled;
  bool game_begun;
  int32_t last_sound;
};
std::vector<WallpaperCall> g_wallpaper;
std::vector<int32_t> g_sounds;

void NoteSound(int32_t id, int32_t) { g_sounds.push_back(id); }

void FakeWallpaper(int32_t enabled) {
  SingletonUse<CPlayStats> stats;
  g_wallpaper.push_back({enabled, stats->resultBonus[0] != 77, g_sounds.empty() ? -1 : g_sounds.back()});
}

class WirelessEntry : public testing::Test {
 protected:
  void SetUp() override {
    pf::net::SetRendezvousDir("");
    pf::net::SetFaults({});
    g_wallpaper.clear();
    g_sounds.clear();
    SetMenuSoundObserver(NoteSound);
  }
  void TearDown() override { SetMenuSoundObserver(nullptr); }
};

// A screen with its panels built and no fade to wait for.
void OpenScreen(CWirelessEntryScreen& s, LobbyForm form) {
  s.form = form;
  s.set_port_wallpaper = FakeWallpaper;
  s.Open();
  s.Open();
  s.fade_step = 3;
}

// Frames of the screen until it ends (or `limit`): the states it passed.
std::vector<int32_t> RunScreen(CWirelessEntryScreen& s, int limit, uint32_t (*pad)(const CWirelessEntryScreen&) = nullptr) {
  std::vector<int32_t> states{s.state};
  for (int f = 0; f < limit; ++f) {
    CPlayerInput& in = PlayerInput(0);
    in = CPlayerInput{};
    if (pad) in.current = in.pressed = pad(s);
    const int32_t more = s.Update();
    if (s.state != states.back()) states.push_back(s.state);
    if (more == 0) break;
    s.Draw();
    SingletonUse<CSpriteMng>()->ClearPrimBuffer();
    sceDisplayWaitVblankStart();
  }
  PlayerInput(0) = CPlayerInput{};
  return states;
}

// This console as player `own` of a two-player game the lobby settled.
void MatchedAs(int32_t own) {
  ASSERT_EQ(AdhocStart(), 1);
  uint8_t m[2][6];
  nettest::MacOf(0, m[0]);
  nettest::MacOf(1, m[1]);
  const uint8_t* macs[3] = {m[0], m[1], nullptr};
  nettest::FakeMatchedGame(own, 1, macs);
}

// The other console, without a screen: the game group, both settings
// exchanges, the start.
void SpeakTheExchange(int32_t own) {
  SmallTitle title;
  Net().title = &title;
  MatchedAs(own);
  const int32_t n = own == 0 ? StartNetGameAsHost() : StartNetGameAsClient();
  EXPECT_EQ(n, 1);
  int32_t flag = 0;
  EXPECT_EQ(ExchangeGameSettings(1, flag), 1);
  EXPECT_EQ(ExchangeStartData(1), 1);
  nettest::Meet(2);
  Net().title = nullptr;
  StopNetProtocol();
}

// From the move to the game group (state 6, after the entry list on the
// host, after the host's acceptance on a client) to the start: DAMSON's and
// ASPEN's builds go straight to the read-only options (5), the others show
// message 77 first (19). The wallpaper switch goes on before the game's
// statistics begin.
TEST_F(WirelessEntry, EachFormsWayFromTheGameGroupToTheStart) {
  struct Case {
    LobbyForm form;
    int32_t own;
    std::vector<int32_t> states;
  };
  const std::vector<int32_t> with_message = {6, 19, 5, 15}, straight = {6, 5, 15};
  const Case cases[] = {
      {LobbyForm::kFixedScreen, 0, with_message}, {LobbyForm::kFixedScreen, 1, with_message},
      {LobbyForm::kTurnable, 0, with_message},    {LobbyForm::kDamson, 0, straight},
      {LobbyForm::kDamson, 1, straight},          {LobbyForm::kAspen, 0, straight},
      {LobbyForm::kAspen, 1, straight},
  };
  for (const Case& c : cases) {
    g_wallpaper.clear();
    std::vector<int32_t> states;
    const auto screen = [&] {
      SingletonUse<CPlayStats>()->resultBonus[0] = 77;
      MatchedAs(c.own);
      CWirelessEntryScreen s;
      OpenScreen(s, c.form);
      SmallTitle title;
      Net().title = &title;
      s.state = c.own == 0 ? 3 : 12;
      s.SetState(6);
      states = RunScreen(s, 3000);
      nettest::Meet(2);
      Net().title = nullptr;
      StopNetProtocol();
    };
    const auto other = [&] { SpeakTheExchange(1 - c.own); };
    if (c.own == 0) {
      EXPECT_EQ(nettest::RunConsoles({screen, other}), 0);
    } else {
      EXPECT_EQ(nettest::RunConsoles({other, screen}), 0);
    }
    const std::string what = "form " + std::to_string(int(c.form)) + " player " + std::to_string(c.own);
    EXPECT_EQ(states, c.states) << what;
    ASSERT_EQ(g_wallpaper.size(), 1u) << what;
    EXPECT_EQ(g_wallpaper[0].enabled, 1) << what;
    EXPECT_FALSE(g_wallpaper[0].game_begun) << what;
  }
}

// Cancel on the mode panel leaves (state 14): the wallpaper switch goes off
// once the leave sequence is over (its sound played), and the entry's
// result is 0.
TEST_F(WirelessEntry, LeavingSwitchesTheWallpaperOffAtTheEnd) {
  std::vector<int32_t> states;
  EXPECT_EQ(nettest::RunConsoles({[&] {
              CWirelessEntryScreen s;
              OpenScreen(s, LobbyForm::kDamson);
              states = RunScreen(s, 600, [](const CWirelessEntryScreen& e) { return e.ready ? 0x20000u : 0u; });
            }}),
            0);
  EXPECT_EQ(states, (std::vector<int32_t>{0, 14}));
  ASSERT_EQ(g_wallpaper.size(), 1u);
  EXPECT_EQ(g_wallpaper[0].enabled, 0);
  EXPECT_EQ(g_wallpaper[0].last_sound, 4);
  EXPECT_EQ(PollWirelessEntryResult(), 0);
}

}  // namespace
