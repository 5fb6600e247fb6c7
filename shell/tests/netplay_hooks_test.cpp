// The wireless layer on one console: record queues and stamps, the answers
// of the players that the game programs poll, the net windows, the lobby
// glue and the starts it refuses.
#include <gtest/gtest.h>

#include <cstring>

#include "console/net.h"
#include "platform/net_host.h"
#include "shell/input/pad.h"
#include "shell/menus/ingame_menu.h"
#include "shell/netplay/net_console.h"
#include "shell/netplay/wireless.h"
#include "shell/tests/net_support.h"
#include "shell/tests/support.h"

namespace {

using nettest::Me;

class NetHooks : public testing::Test {
 protected:
  void SetUp() override {
    pf::net::SetRendezvousDir("");
    pf::net::SetFaults({});
  }
};

int g_rendered = 0;
void NoEvents(int, int, unsigned char*, int, void*) {}
void CountFrame() {
  ++g_rendered;
  UpdateNetNoticeWindow();
  UpdateNetErrorWindow();
}

// Runs `body` on one console with a system data of its own, held frames
// counted.
void OnOneConsole(std::function<void()> body) {
  g_rendered = 0;
  EXPECT_EQ(nettest::RunConsoles({[&] {
              SetNetFrameHooks(NetFrameHooks{nullptr, CountFrame, nullptr});
              body();
            }}),
            0);
}

TEST_F(NetHooks, RecordsAreStampedSevenFramesAheadAndQueuedOncePerFrame) {
  OnOneConsole([] {
    NetConsole& c = Net();
    ASSERT_EQ(StartNetProtocol(1), 1);
    PrimeInputQueues();
    // The first 7 frames are there at once, neutral for every player.
    for (int p = 0; p < 3; ++p) {
      const NetFrameRecord* r = c.player_queues[p].Find(6);
      ASSERT_NE(r, nullptr);
      EXPECT_EQ(uint16_t(r->input), 0xFFFF);
    }
    c.local_input.Clear();
    c.local_control.Clear();
    c.proto.current_frame = 250;
    QueueLocalInput(NetFrameRecord{0x1234, 0x55, 99, kNetKindInput});
    QueueLocalInput(NetFrameRecord{0x4321, 0, 0, kNetKindInput});  // the frame is held already
    QueueLocalInput(NetFrameRecord{12, 0, 0, kNetKindControl});
    EXPECT_EQ(c.local_input.slots[0].frame, 1);
    EXPECT_EQ(c.local_input.slots[0].input, 0x1234);
    EXPECT_EQ(c.local_input.slots[0].control, 0x55);
    EXPECT_EQ(c.local_input.slots[1].frame, 255);  // empty
    EXPECT_EQ(c.local_control.slots[0].frame, 1);
    EXPECT_EQ(c.local_control.slots[0].input, 12);
    c.proto.local_queued = 0;
    QueueLocalInput(NetFrameRecord{1, 0, 0, 5});  // no such kind: not queued, but counted
    EXPECT_EQ(c.local_input.slots[0].input, 0x1234);
    EXPECT_EQ(c.proto.local_queued, 1);
    // A control word set in a frame replaces that frame's input on the wire.
    NetFrameRecord out;
    ASSERT_TRUE(GetFrameInput(out, 1, 1));
    EXPECT_EQ(out.kind, kNetKindControl);
    c.local_control.slots[0].input = 0;
    ASSERT_TRUE(GetFrameInput(out, 1, 1));
    EXPECT_EQ(out.kind, kNetKindInput);
    // Only the first control word of a frame is kept.
    SetOwnControlWord(10);
    SetOwnControlWord(12);
    EXPECT_EQ(GetOwnControlWord(), 10);
    ClearOwnControlWord();
    EXPECT_EQ(GetOwnControlWord(), 0);
    StopNetProtocol();
  });
}

// Two players choosing at once (both records carry a control word this
// frame): the link words, player states and join-request words each pair of
// answers leaves, and whether this console (player 0) holds the frame.
struct Answers {
  uint16_t word0, word1;
  int32_t link0, link1, state0, state1, join0, join1, held;
};
const Answers kAnswerMatrix[] = {
    {10, 10, 10, 10, 1, 1, 0, 0, 0}, {10, 12, 10, 12, 1, 3, 0, 2, 0}, {10, 13, 10, 13, 1, 3, 0, 0, 0},
    {12, 10, 12, 10, 3, 1, 2, 0, 0}, {12, 12, 12, 12, 3, 3, 2, 2, 0}, {12, 13, 12, 12, 3, 3, 2, 2, 0},
    {13, 10, 13, 10, 3, 1, 0, 0, 0}, {13, 12, 12, 12, 3, 3, 2, 2, 0}, {13, 13, 13, 13, 3, 3, 2, 2, 0},
    // The other has not answered: this console waits, drawing a held frame.
    {13, 0, 13, 0, 3, 2, 0, 0, 1},   {0, 13, 0, 13, 2, 3, 0, 0, 1},
};

TEST_F(NetHooks, PlayersAnswersTurnIntoLinkWords) {
  for (const Answers& a : kAnswerMatrix) {
    OnOneConsole([&a] {
      NetConsole& c = Net();
      CSystemData& sd = NetSystemData();
      ASSERT_EQ(StartNetProtocol(1), 1);
      PrimeInputQueues();
      c.peers[1].state = kPeerLinked;
      sd.play_state = CSystemData::kNetRunning;
      sd.local_player = 0;
      sd.play_words[0] = sd.play_words[1] = 2;
      for (int p = 0; p < 3; ++p) c.session.join_requests[p] = 0;
      c.player_queues[0].Push(NetFrameRecord{int16_t(a.word0), 0, c.proto.current_frame, kNetKindControl});
      c.player_queues[1].Push(NetFrameRecord{int16_t(a.word1), 0, c.proto.current_frame, kNetKindControl});
      const int32_t held = UpdateNetPlayerLinks();
      const auto what = testing::Message() << "answers " << a.word0 << "/" << a.word1;
      EXPECT_EQ(held, a.held) << what;
      EXPECT_EQ(g_rendered, a.held) << what;
      EXPECT_EQ(*NetLinkWord(0), a.link0) << what;
      EXPECT_EQ(*NetLinkWord(1), a.link1) << what;
      EXPECT_EQ(sd.play_words[0], a.state0) << what;
      EXPECT_EQ(sd.play_words[1], a.state1) << what;
      EXPECT_EQ(GetNetJoinRequest(0), a.join0) << what;
      EXPECT_EQ(GetNetJoinRequest(1), a.join1) << what;
      sd.play_state = CSystemData::kSinglePlayer;
      c.peers[1].state = kPeerFree;
      StopNetProtocol();
    });
  }
}

TEST_F(NetHooks, QuitRequestsActOnlyInAWirelessGame) {
  OnOneConsole([] {
    NetConsole& c = Net();
    CSystemData& sd = NetSystemData();
    *NetLinkWord(0) = 12;
    sd.play_state = CSystemData::kSinglePlayer;
    EXPECT_EQ(ProcessNetQuitRequest(0), 0);
    EXPECT_EQ(c.proto.leave_started, 0);
    ASSERT_EQ(StartNetProtocol(1), 1);
    c.peers[1].state = kPeerLinked;
    sd.play_state = CSystemData::kNetRunning;
    *NetLinkWord(1) = 12;
    EXPECT_EQ(ProcessNetQuitRequest(1), 0);  // another player: marked gone
    EXPECT_EQ(sd.play_words[1], 4);
    EXPECT_EQ(*NetLinkWord(1), 0);
    EXPECT_EQ(IsPeerLeaving(1), 1);
    EXPECT_EQ(ProcessNetQuitRequest(0), 1);  // the own player leaves
    EXPECT_EQ(sd.play_words[0], 3);
    EXPECT_EQ(GetNetNoticeOwner(), 0);
    EXPECT_EQ(c.proto.state.load(), kNetQuitMarkers);
    for (int p = 0; p < 3; ++p) EXPECT_EQ(c.peers[p].control_only, 1) << p;
    sd.play_state = CSystemData::kSinglePlayer;
    c.peers[1].state = kPeerFree;
    StopNetProtocol();
  });
}

TEST_F(NetHooks, InputReportedDuringAQuitIsTakenOnceTheHandshakeIsOver) {
  OnOneConsole([] {
    NetConsole& c = Net();
    c.proto.handshake_active = 1;
    MarkInputDuringQuit(1);
    EXPECT_EQ(TakeInputDuringQuit(1), 0);
    c.proto.handshake_active = 0;
    EXPECT_EQ(TakeInputDuringQuit(1), 1);
    EXPECT_EQ(TakeInputDuringQuit(1), 0);
  });
}

TEST_F(NetHooks, TheEntryResultIsTakenOnceAndOnlyWhenTheEntryFinished) {
  OnOneConsole([] {
    wireless_entry_result = 0;
    EXPECT_EQ(PollWirelessEntryResult(), 0);
    BeginWirelessPlay(2);
    EXPECT_EQ(GetWirelessEntryState(), kEntryRequested);
    EXPECT_EQ(PollWirelessEntryResult(), 0);
    SetWirelessEntryResult(0);
    EXPECT_EQ(PollWirelessEntryResult(), 0);
    EXPECT_EQ(Net().session.entry_sign, -1);
    EXPECT_EQ(GetWirelessEntryState(), kEntryIdle);
    SetWirelessEntryResult(2);
    EXPECT_EQ(PollWirelessEntryResult(), 2);
    EXPECT_EQ(Net().session.entry_sign, 1);
    EXPECT_EQ(PollWirelessEntryResult(), 0);
    SetWirelessFlag(2);
    EXPECT_EQ(Net().session.role, 0);
    SetWirelessFlag(1);
    EXPECT_EQ(Net().session.role, 1);
    SingletonUse<CInGameMenu> menu;
    menu->PopScreenRequest();
    wireless_entry_result = 0;
  });
}

// The notice's first choice becomes the own control word 10 in the frames
// it closes; while a leave has started it is not stepped at all.
TEST_F(NetHooks, TheNoticeAnswerGoesOutAsTheOwnControlWord) {
  OnOneConsole([] {
    NetConsole& c = Net();
    ShowNetNotice();
    for (int i = 0; i < 5; ++i) UpdateNetNoticeWindow();
    ASSERT_EQ(c.notice.IsOpen(), 1);
    EXPECT_EQ(GetOwnControlWord(), 0);
    CPlayerInput& in = PlayerInput(0);
    in.pressed = 0x10000;  // confirm on the first choice
    UpdateNetNoticeWindow();
    in.pressed = 0;
    EXPECT_EQ(c.notice.result, 0);
    UpdateNetNoticeWindow();  // the box starts closing
    EXPECT_EQ(GetOwnControlWord(), 10);
    ClearOwnControlWord();
    c.proto.leave_started = 1;
    UpdateNetNoticeWindow();
    EXPECT_EQ(GetOwnControlWord(), 0);
    c.proto.leave_started = 0;
    while (!IsNetNoticeClosed()) UpdateNetNoticeWindow();
    EXPECT_EQ(NetNoticeChoiceWord(), 10);
  });
}

// The error window: no message for a code of 0, message 101 for an unknown
// code; cancel does not close it, it closes by itself after 781 open
// frames and the entry result is reset.
TEST_F(NetHooks, TheErrorWindowIgnoresCancelAndClosesAfterItsTime) {
  OnOneConsole([] {
    NetConsole& c = Net();
    ShowNetErrorMessage(0);
    EXPECT_EQ(g_rendered, 0);
    EXPECT_EQ(c.error_box.window, nullptr);
    PlayerInput(0).pressed = 0x20000;
    wireless_entry_result = 3;
    ShowNetErrorMessage(-1);
    PlayerInput(0).pressed = 0;
    EXPECT_EQ(c.error_box.message, 101);
    EXPECT_EQ(wireless_entry_result, 0);
    // 5 frames opening, 781 open (the last one starts the closing), 4 more
    // closing and one after.
    EXPECT_EQ(g_rendered, 5 + 781 + 4 + 1);
  });
}

TEST_F(NetHooks, TheLobbyOfTitleSeventeenIsTheGroupQRM17A) {
  OnOneConsole([] {
    ASSERT_EQ(AdhocStart(), 1);
    EXPECT_EQ(StartLobby(), 1);
    SceNetAdhocctlParams params{};
    ASSERT_EQ(sceNetAdhocctlGetParameter(&params), 0);
    EXPECT_EQ(std::string(params.name, strnlen(params.name, 8)), "QRM17A");
    EXPECT_EQ(std::string(Net().lobby_group), "QRM17A");
    LeaveLobby();
    StopNetProtocol();
  });
}

TEST_F(NetHooks, TheLobbyFailsWhenMatchingCannotBeCreated) {
  OnOneConsole([] {
    ASSERT_EQ(AdhocStart(), 1);
    // The matching port is taken already.
    ASSERT_EQ(sceNetAdhocMatchingInit(0x8000), 0);
    ASSERT_GT(sceNetAdhocMatchingCreate(1, 16, 1, 2048, 1000000, 500000, 5, 400000, NoEvents), 0);
    EXPECT_EQ(StartLobby(), 0);
    sceNetAdhocMatchingTerm();
    LeaveLobby();
    StopNetProtocol();
  });
}

// A client starts only a game its start message describes: one or two
// clients, and an index among them.
TEST_F(NetHooks, AClientRefusesAStartItsIndexOrCountDoesNotFit) {
  struct Case {
    int32_t own, clients;
  };
  for (const Case k : {Case{1, 3}, Case{2, 1}, Case{1, 0}, Case{3, 2}}) {
    OnOneConsole([k] {
      ASSERT_EQ(AdhocStart(), 1);
      uint8_t host[6], me[6];
      nettest::MacOf(0, host);
      nettest::MacOf(1, me);
      const uint8_t* macs[3] = {host, me, me};
      nettest::FakeMatchedGame(k.own, k.clients, macs);
      EXPECT_EQ(StartNetGameAsClient(), 0) << k.own << " of " << k.clients;
      EXPECT_EQ(Net().proto.state.load(), kNetIdle);
      EXPECT_EQ(NetSystemData().play_state, CSystemData::kNoGame);
      StopNetProtocol();
    });
  }
}

TEST_F(NetHooks, AClientThatIsGivenIndexThreeKeepsItsOwnIndex) {
  OnOneConsole([] {
    NetSystemData().local_player = 0;
    MatchingState& m = Net().matching;
    m.own.assigned = 3;
    EXPECT_EQ(TakeAssignedPlayerIndex(), 1);
    EXPECT_EQ(NetSystemData().local_player, 0);
    m.own.assigned = 2;
    EXPECT_EQ(TakeAssignedPlayerIndex(), 1);
    EXPECT_EQ(NetSystemData().local_player, 2);
    m.own.assigned = 0;
    m.own.state = 1;
    EXPECT_EQ(TakeAssignedPlayerIndex(), -1);
    EXPECT_EQ(GetHostName(0), nullptr);
  });
}

}  // namespace
