// The console-port titles' form of wireless play (kPortNetPlay) beside the
// shell's own, on consoles of one kernel: each entry of the form changes
// only its own step.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "console/display.h"
#include "console/kernel.h"
#include "console/net.h"
#include "platform/net_host.h"
#include "shell/menus/ingame_menu.h"
#include "shell/netplay/net_console.h"
#include "shell/netplay/wireless.h"
#include "shell/save/save_flow.h"
#include "shell/tests/net_support.h"
#include "titles/hazel/adapters/net_form.h"

namespace {

using nettest::ConsoleOf;
using nettest::Me;

constexpr NetPlayForm kBase{};
constexpr NetPlayForm kDamsonForm = [] {
  NetPlayForm f = kPortNetPlay;
  f.lobby_group = "KVXDXA";
  return f;
}();

class NetPort : public testing::Test {
 protected:
  void SetUp() override {
    pf::net::SetRendezvousDir("");
    pf::net::SetFaults({});
  }
};

// What the layer called of the title while it held the game: the shell's
// input step, and the title's frame finish, which queues the own records
// itself as the port's pad step does and steps the windows in its present.
int g_inputs[3], g_finishes[3];
void CountInput() { ++g_inputs[Me().node]; }
void FinishFrame() {
  ++g_finishes[Me().node];
  Me().notes.push_back(Net().proto.current_frame);
  if (IsNetGame()) {
    QueueLocalInput(NetFrameRecord{-1, 0, 0, kNetKindInput});
    QueueLocalInput(NetFrameRecord{int16_t(GetOwnControlWord()), int16_t(GetOwnHandshakeWord()), 0, kNetKindControl});
  }
  ClearOwnControlWord();
  ClearOwnHandshakeWord();
  UpdateNetNoticeWindow();
  DrawNetNoticeWindow();
  UpdateNetErrorWindow();
  DrawNetErrorWindow();
  if (Me().on_render) Me().on_render();
  sceDisplayWaitVblankStart();
}

void ResetCounts() {
  for (int n = 0; n < 3; ++n) g_inputs[n] = g_finishes[n] = 0;
}

// Player p's control word of the current frame, as if it had arrived.
void ArriveControl(int32_t player, uint16_t word) {
  NetConsole& c = Net();
  c.player_queues[player].Push(NetFrameRecord{int16_t(word), 0, c.proto.current_frame, kNetKindControl});
}

// One console in a two-player game whose peer is linked on paper, playing
// with `form`.
void InAGame(const NetPlayForm& form, const std::function<void()>& body) {
  ResetCounts();
  EXPECT_EQ(nettest::RunConsoles({[&] {
              SetNetFrameHooks(NetFrameHooks{CountInput, FinishFrame, nullptr});
              NetConsole& c = Net();
              c.form = &form;
              ASSERT_EQ(StartNetProtocol(1), 1);
              PrimeInputQueues();
              c.peers[1].state = kPeerLinked;
              NetSystemData().play_state = CSystemData::kNetRunning;
              NetSystemData().local_player = 0;
              body();
              NetSystemData().play_state = CSystemData::kSinglePlayer;
              c.peers[1].state = kPeerFree;
              StopNetProtocol();
            }}),
            0);
}

TEST_F(NetPort, TheNoticeChoicesTable) {
  struct Case {
    int32_t choice;
    uint16_t base_word, port_word;
    bool port_error;
  };
  const Case cases[] = {{0, 10, 10, false}, {1, 12, 11, false}, {2, 0, 12, false},
                        {3, 0, 0, false},   {4, 0, 0, true},    {-2, 0, 0, false}};
  for (const Case& k : cases) {
    for (const NetPlayForm* form : {&kBase, &kDamsonForm}) {
      InAGame(*form, [&] {
        NetConsole& c = Net();
        c.notice.result = k.choice;
        const bool port = form == &kDamsonForm;
        const auto what = testing::Message() << "choice " << k.choice << (port ? " port" : " base");
        EXPECT_EQ(NetNoticeChoiceWord(), port ? k.port_word : k.base_word) << what;
        if (port && k.port_error) {
          EXPECT_EQ(c.error.player(), 0) << what;
          EXPECT_EQ(c.error.code(), sce_err::kAdhocTimeout) << what;
        } else {
          EXPECT_EQ(c.error.code(), 0) << what;
        }
        c.error.Clear();
      });
    }
  }
}

// The join and quit steps the game programs call, in both forms.
TEST_F(NetPort, JoinAndQuitStepsOfEachForm) {
  for (const NetPlayForm* form : {&kBase, &kDamsonForm}) {
    const bool port = form == &kDamsonForm;
    InAGame(*form, [&] {
      NetConsole& c = Net();
      CSystemData& sd = NetSystemData();
      const auto what = testing::Message() << (port ? "port" : "base");
      // A join request: the link word is cleared only by the port's.
      *NetLinkWord(1) = 12;
      RequestNetJoinPort(1);
      EXPECT_EQ(GetNetJoinRequest(1), 3) << what;
      EXPECT_EQ(*NetLinkWord(1), port ? 0 : 12) << what;
      // The joined mark with no join bit in the frame's record.
      sd.play_words[0] = 1;
      c.session.join_requests[0] = 3;
      SetOwnControlWord(10);
      ArriveControl(0, 0);
      MarkNetPlayerJoinedPort(0);
      EXPECT_EQ(sd.play_words[0], port ? 2 : 1) << what;
      EXPECT_EQ(GetNetJoinRequest(0), port ? 0 : 3) << what;
      EXPECT_EQ(GetOwnControlWord(), port ? 0 : 10) << what;
      EXPECT_EQ(c.peers[1].control_only, port ? 1 : 0) << what;
      EXPECT_EQ(IsNetNoticeClosed(), 1) << what;
      // The own player's quit: the port leaves the owner and the input alone.
      ClearOwnControlWord();
      *NetLinkWord(0) = 12;
      g_inputs[0] = 0;
      EXPECT_EQ(ProcessNetQuitRequestPort(0), 1) << what;
      EXPECT_EQ(sd.play_words[0], 3) << what;
      EXPECT_EQ(GetNetNoticeOwner(), port ? -1 : 0) << what;
      EXPECT_EQ(g_inputs[0], port ? 0 : 1) << what;
    });
  }
}

TEST_F(NetPort, TheJoinWindowsMatchFlagsComeFromPlayerZerosControlWord) {
  struct Case {
    uint16_t word;
    int32_t flags;
  };
  for (const Case k : {Case{0x1E, 0x30003}, Case{0x100, 0}, Case{0x02, 1}, Case{0x10, 0x20000}}) {
    InAGame(kDamsonForm, [&] {
      NetSystemData().local_player = 1;  // a client reads the host's word
      ArriveControl(0, k.word);
      ArriveControl(1, 0x1E);
      EXPECT_EQ(GetNetMatchFlagsPort(), k.flags) << k.word;
    });
  }
}

TEST_F(NetPort, AFrameWithoutWirelessPlayReturnsZeroAndDrawsNothing) {
  InAGame(kDamsonForm, [] {
    for (int32_t state : {CSystemData::kNoGame, CSystemData::kSinglePlayer, CSystemData::kNetEnded}) {
      NetSystemData().play_state = state;
      const uint8_t frame = Net().proto.current_frame;
      EXPECT_EQ(NetFrameStepPort(), 0) << state;
      EXPECT_EQ(Net().proto.current_frame, frame) << state;
    }
    EXPECT_EQ(g_finishes[0] + g_inputs[0], 0);
  });
}

// Both players have to answer the notice and player 0's answer is still on
// its way: each pass of the step exchanges one frame and draws one held
// frame, by the title's frame finish alone, until the answer has arrived.
TEST_F(NetPort, WhileAnAnswerIsMissingEachPassDrawsOneFrameByTheTitlesFinish) {
  ResetCounts();
  const auto console = [](int32_t own) {
    SetNetFrameHooks(NetFrameHooks{CountInput, FinishFrame, nullptr});
    Net().form = &kDamsonForm;
    ASSERT_TRUE(nettest::StartGame(own, 1));
    nettest::Meet(2);
    nettest::PlayFrames(10);
    CSystemData& sd = NetSystemData();
    sd.play_words[0] = 2;  // player 0 chooses
    sd.play_words[1] = 3;  // player 1 waits for it
    *NetLinkWord(1) = kNetControlWait;
    if (own == 0) {
      Me().on_render = [] {
        if (g_finishes[0] == 5) SetOwnControlWord(kNetControlJoin);
      };
    }
    Me().notes.clear();
    Me().results.push_back(NetFrameStepPort());
    EXPECT_EQ(*NetLinkWord(0), kNetControlJoin);
    nettest::PlayFrames(10);
    nettest::Meet(2);
    StopNetProtocol();
  };
  EXPECT_EQ(nettest::RunConsoles({[&] { console(0); }, [&] { console(1); }}), 0);
  for (int n : {0, 1}) {
    const nettest::Console& k = ConsoleOf(n);
    EXPECT_EQ(k.results[10], 1) << n;
    // The answer set in the fifth held frame goes out 7 frames ahead.
    EXPECT_EQ(g_finishes[n], 5 + 7) << n;
    EXPECT_EQ(g_inputs[n], 0) << n;
    ASSERT_GE(k.notes.size(), 2u);
    for (size_t i = 1; i < size_t(g_finishes[n]); ++i) {
      EXPECT_EQ(uint8_t(k.notes[i] - k.notes[i - 1]), 1) << n << " held frame " << i;
    }
  }
}

// Two consoles of the port form find each other in the fixed group,
// whatever the title number of their versions.
TEST_F(NetPort, ConsolesOfThePortFormMeetInItsFixedGroup) {
  const auto lobby = [](int32_t role) {
    Net().form = &kDamsonForm;
    Net().session.role = role;
    Net().session.player_count = 2;
    return AdhocStart() == 1 && StartLobby() == 1;
  };
  EXPECT_EQ(nettest::RunConsoles({[&] {
                                    ASSERT_TRUE(lobby(0));
                                    Me().notes.push_back(std::string(Net().lobby_group) == "KVXDXA");
                                    for (int i = 0; i < 600 && CountMemberEntries(-1) < 1; ++i) {
                                      if (GetJoiningHostName() != nullptr) AcceptJoiningPeer();
                                      sceKernelDelayThread(50000);
                                    }
                                    Me().notes.push_back(CountMemberEntries(-1));
                                    nettest::Meet(2);
                                    LeaveLobby();
                                    AdhocctlTerm();
                                  },
                                  [&] {
                                    ASSERT_TRUE(lobby(1));
                                    int64_t asked = 0;
                                    for (int i = 0; i < 600 && GetMatchingResult()->state != kMatchEstablished; ++i) {
                                      if (GetMatchingResult()->state == kMatchIdle && GetHostName(0) != nullptr) {
                                        RequestJoinHost(0);
                                        asked = 1;
                                      }
                                      sceKernelDelayThread(50000);
                                    }
                                    Me().notes.push_back(asked);
                                    Me().notes.push_back(GetMatchingResult()->state == kMatchEstablished);
                                    nettest::Meet(2);
                                    LeaveLobby();
                                    AdhocctlTerm();
                                  }}),
            0);
  EXPECT_EQ(ConsoleOf(0).notes, (std::vector<int64_t>{1, 1}));
  EXPECT_EQ(ConsoleOf(1).notes, (std::vector<int64_t>{1, 1}));
}

// Two consoles in a game of `form`; console 0's wireless switch is turned
// off 30 frames in and on again once both have played on.
int RunWithTheSwitchTurnedOff(const NetPlayForm& form, const std::function<void()>& on_render = {}) {
  return nettest::RunConsoles({[&] {
                                 SetNetFrameHooks(NetFrameHooks{CountInput, FinishFrame, nullptr});
                                 Net().form = &form;
                                 Me().on_render = on_render;
                                 ASSERT_TRUE(nettest::StartGame(0, 1));
                                 nettest::Meet(2);
                                 nettest::PlayFrames(30);
                                 pf::net::SetWlanSwitch(0, false);
                                 nettest::PlayFrames(10);
                                 nettest::Meet(2);
                                 pf::net::SetWlanSwitch(0, true);
                               },
                               [&] {
                                 Net().form = &form;
                                 ASSERT_TRUE(nettest::StartGame(1, 1));
                                 nettest::Meet(2);
                                 nettest::PlayFrames(1000);
                                 nettest::Meet(2);
                               }});
}

// The switch turned off in play: the port's step records it, answers 12
// and ends the game as finished: the own notice raises the game-reset
// request and marks the restart as the pause menu's restart does.
TEST_F(NetPort, TheSwitchTurnedOffEndsTheGameAsFinished) {
  ResetCounts();
  ClearResetRequest();
  GameRestartMarker = 0;
  int32_t code = 0;
  EXPECT_EQ(RunWithTheSwitchTurnedOff(kDamsonForm, [&] {
              if (Net().error.code() != 0) code = Net().error.code();
            }),
            0);
  EXPECT_EQ(ConsoleOf(0).results.back(), 12);
  EXPECT_EQ(ConsoleOf(0).results.size(), 31u);
  EXPECT_EQ(code, sce_err::kAdhocctlWlanSwitchOff);
  EXPECT_EQ(GameEndedFlag(), 1);
  EXPECT_EQ(GetResetRequest(), 1);
  EXPECT_EQ(GameRestartMarker, 1);
  EXPECT_EQ(GetNetNoticeOwner(), -1);
  EXPECT_EQ(ConsoleOf(0).data.play_state, CSystemData::kNetEnded);
  EXPECT_EQ(g_inputs[0], 0);  // the error window's frames were the title's
  EXPECT_GT(g_finishes[0], 781);
}

// The own player leaves a two-player game (both consoles act on its quit
// word in the same frame): when the handshake closes the
// link, the shell's form clears the other players' link words, the port's
// leaves them.
TEST_F(NetPort, TheLeaversEndKeepsTheOtherLinkWordsOnlyInThePortForm) {
  for (const NetPlayForm* form : {&kBase, &kDamsonForm}) {
    ResetCounts();
    EXPECT_EQ(nettest::RunConsoles({[&] {
                                      SetNetFrameHooks(NetFrameHooks{CountInput, FinishFrame, nullptr});
                                      Net().form = form;
                                      ASSERT_TRUE(nettest::StartGame(0, 1));
                                      nettest::Meet(2);
                                      nettest::PlayFrames(20);
                                      *NetLinkWord(0) = kNetControlQuit;
                                      *NetLinkWord(1) = kNetControlJoin;
                                      *NetLinkWord(2) = kNetControlJoin2;
                                      ProcessNetQuitRequestPort(0);
                                      nettest::PlayFrames(400);
                                      Me().notes = {*NetLinkWord(1), *NetLinkWord(2)};
                                      nettest::Meet(2);
                                    },
                                    [&] {
                                      Net().form = form;
                                      ASSERT_TRUE(nettest::StartGame(1, 1));
                                      nettest::Meet(2);
                                      nettest::PlayFrames(20);
                                      *NetLinkWord(0) = kNetControlQuit;
                                      ProcessNetQuitRequestPort(0);
                                      nettest::PlayFrames(400);
                                      nettest::Meet(2);
                                    }}),
              0);
    const bool port = form == &kDamsonForm;
    EXPECT_EQ(ConsoleOf(0).results.back(), 11) << port;
    EXPECT_EQ(ConsoleOf(0).notes, port ? (std::vector<int64_t>{10, 11}) : (std::vector<int64_t>{0, 0}));
  }
}

}  // namespace

namespace {

// HAZEL's form: the notice's third answer sends the control word 13 (in
// the frames it closes, so the next frame's records carry it), and another
// player's quit request leaves its link word at 12.
TEST_F(NetPort, HazelsFormAnswersThirdChoiceWith13AndKeepsAQuittersLinkWord) {
  for (const NetPlayForm* form : {&kBase, &kHazelNetPlay}) {
    const bool hazel = form == &kHazelNetPlay;
    InAGame(*form, [&] {
      NetConsole& c = Net();
      const auto what = testing::Message() << (hazel ? "hazel" : "base");
      ShowNetNotice();
      for (int i = 0; i < 5; ++i) UpdateNetNoticeWindow();
      c.notice.result = 2;
      CloseNetNotice();
      UpdateNetNoticeWindow();
      EXPECT_EQ(GetOwnControlWord(), hazel ? 13 : 0) << what;
      while (!IsNetNoticeClosed()) UpdateNetNoticeWindow();
      ClearOwnControlWord();
      *NetLinkWord(1) = kNetControlQuit;
      EXPECT_EQ(ProcessNetQuitRequest(1), 0) << what;
      EXPECT_EQ(NetSystemData().play_words[1], 4) << what;
      EXPECT_EQ(*NetLinkWord(1), hazel ? kNetControlQuit : 0) << what;
    });
  }
}

// A game the quit handshake ends returns 11: HAZEL's form leaves the own
// notice as it is (the shell's finishes it: the reset request and the end
// of the game); a lost link returns 12 and finishes it in both.
TEST_F(NetPort, HazelsNetStepFinishesTheNoticeOnlyForALostLink) {
  for (const NetPlayForm* form : {&kBase, &kHazelNetPlay}) {
    const bool hazel = form == &kHazelNetPlay;
    ResetCounts();
    ClearResetRequest();
    EXPECT_EQ(nettest::RunConsoles({[&] {
                                      SetNetFrameHooks(NetFrameHooks{CountInput, FinishFrame, nullptr});
                                      Net().form = form;
                                      ASSERT_TRUE(nettest::StartGame(0, 1));
                                      nettest::Meet(2);
                                      nettest::PlayFrames(20);
                                      SetNetNoticeOwner(0);
                                      *NetLinkWord(0) = kNetControlQuit;
                                      ProcessNetQuitRequest(0);
                                      SetNetNoticeOwner(0);
                                      nettest::PlayFrames(400);
                                      Me().notes = {GetNetNoticeOwner(), GetResetRequest()};
                                      nettest::Meet(2);
                                    },
                                    [&] {
                                      Net().form = form;
                                      ASSERT_TRUE(nettest::StartGame(1, 1));
                                      nettest::Meet(2);
                                      nettest::PlayFrames(20);
                                      *NetLinkWord(0) = kNetControlQuit;
                                      ProcessNetQuitRequest(0);
                                      nettest::PlayFrames(400);
                                      nettest::Meet(2);
                                    }}),
              0);
    EXPECT_EQ(ConsoleOf(0).results.back(), 11) << hazel;
    EXPECT_EQ(ConsoleOf(0).notes, hazel ? (std::vector<int64_t>{0, 0}) : (std::vector<int64_t>{-1, 1})) << hazel;
  }
  // The switch turned off: 12, and the notice finished without the
  // restart marker the port form sets.
  ResetCounts();
  ClearResetRequest();
  GameRestartMarker = 0;
  EXPECT_EQ(RunWithTheSwitchTurnedOff(kHazelNetPlay), 0);
  EXPECT_EQ(ConsoleOf(0).results.back(), 12);
  EXPECT_EQ(GetResetRequest(), 1);
  EXPECT_EQ(GameRestartMarker, 0);
  EXPECT_EQ(GetNetNoticeOwner(), -1);
}

}  // namespace
