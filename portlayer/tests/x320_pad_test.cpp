// The wireless port titles' pad form on the shell's net test consoles: the
// own port's join as START alone and its join record, the ports nobody
// plays outside wireless play, a remote port whose record is late; and the
// frames the wireless layer holds the game with, each one pass of the x320
// frame finish.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "console/ctrl.h"
#include "console/display.h"
#include "platform/net_host.h"
#include "portlayer/pad.h"
#include "portlayer/tests/pad_support.h"
#include "portlayer/tests/port_support.h"
#include "portlayer/x320_build.h"
#include "shell/input/pad.h"
#include "shell/input/pad_step.h"
#include "shell/netplay/net_console.h"
#include "shell/netplay/wireless.h"
#include "shell/save/save_buffers.h"
#include "shell/system/system_data.h"
#include "shell/tests/net_support.h"
#include "shell/tests/support.h"
#include "shell/title/title_settings.h"

namespace {

using nettest::ConsoleOf;
using nettest::Me;

using padtest::Word;

void BindPads(int32_t local, int32_t word0, int32_t word1) {
  padtest::BindPads(local, word0, word1, pad_update_port_sequoia);
}

class X320Pad : public ::testing::Test {
 protected:
  X320Pad() {
    std::memset(TitleArea(), 0, kTitleAreaBytes);
    CreateTitleSettings();
    pf::net::SetRendezvousDir("");
    pf::net::SetFaults({});
  }
  ~X320Pad() override {
    DestroyTitleSettings();
    pad_layer_reset();
  }
};

// Outside wireless play: the own port's join reads START alone for the
// frame and clears its link word unless a leave runs; a port of player
// state 2 reads nothing unless it joins in this frame, states 3 and 4
// nothing at all.
TEST_F(X320Pad, OutsideWirelessPlayAJoiningPortReadsStartAlone) {
  struct Case {
    const char* what;
    int32_t state, link;
    bool leaving;
    uint16_t word;
    int32_t link_after;
  };
  static const Case cases[] = {
      {"playing", 1, 0, false, 0xFFBF, 0},
      {"joining", 1, 10, false, 0xF7FF, 0},
      {"joining while a leave runs: the link word stays", 1, 10, true, 0xF7FF, 10},
      {"state 2, not joining", 2, 0, false, 0xFFFF, 0},
      {"state 2, joining", 2, 10, false, 0xF7FF, 0},
      {"state 3", 3, 10, false, 0xFFFF, 0},
      {"state 4", 4, 0, false, 0xFFFF, 0},
      {"another link word", 1, 12, false, 0xFFBF, 12},
  };
  for (const auto& c : cases) {
    static const Case* s_case;
    s_case = &c;
    ASSERT_EQ(shelltest::RunInKernel([] {
                const auto& k = *s_case;
                BindPads(0, k.state, 1);
                *NetLinkWord(0) = k.link;
                Net().proto.leave_started = k.leaving ? 1 : 0;
                shelltest::SamplePad(PSP_CTRL_CROSS);
                UpdatePadInput();
                EXPECT_EQ(Word(0), k.word) << k.what;
                EXPECT_EQ(*NetLinkWord(0), k.link_after) << k.what;
                Net().proto.leave_started = 0;
                *NetLinkWord(0) = 0;
              }),
              0);
  }
  // The shared form silences state 2 even while joining, and knows no join.
  ASSERT_EQ(shelltest::RunInKernel([] {
              BindPads(0, 2, 1);
              pad_set_port_form(nullptr);
              *NetLinkWord(0) = 10;
              shelltest::SamplePad(PSP_CTRL_CROSS);
              UpdatePadInput();
              EXPECT_EQ(Word(0), 0xFFFF);
              EXPECT_EQ(*NetLinkWord(0), 10);
              *NetLinkWord(0) = 0;
            }),
            0);
}

// In wireless play the joining own port sends a join record, START alone,
// or its buttons when the quit handshake reported input of the port.
TEST_F(X320Pad, AJoiningPortQueuesItsJoinRecord) {
  const struct {
    const char* what;
    int32_t state, link;
    bool input_seen;
    NetFrameRecord queued;
  } cases[] = {
      {"joining", 2, 10, false, {int16_t(0xFFF7), 0, 0, kNetKindSpecial}},
      {"joining, input seen during the quit", 2, 10, true, {int16_t(0xFFF7), 0, 0, kNetKindInput}},
      {"playing", 1, 0, false, {int16_t(0xBFFF), 0, 0, kNetKindInput}},
      {"not playing", 2, 0, false, {int16_t(0xFFFF), 0, 0, kNetKindInput}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(nettest::RunConsoles({[&] {
                NetConsole& n = Net();
                ASSERT_EQ(StartNetProtocol(1), 1);
                PrimeInputQueues();
                n.peers[1].state = kPeerLinked;
                NetSystemData().play_state = CSystemData::kNetRunning;
                BindPads(0, c.state, 1);
                *NetLinkWord(0) = c.link;
                n.proto.input_seen[0] = c.input_seen ? 1 : 0;
                shelltest::SamplePad(PSP_CTRL_CROSS);
                UpdatePadInput();
                const NetFrameRecord* r = n.local_input.Find(uint8_t(n.proto.current_frame + n.proto.input_delay));
                ASSERT_NE(r, nullptr) << c.what;
                EXPECT_EQ(uint16_t(r->input), uint16_t(c.queued.input)) << c.what;
                EXPECT_EQ(r->control, c.queued.control) << c.what;
                EXPECT_EQ(r->kind, c.queued.kind) << c.what;
                EXPECT_EQ(n.proto.input_seen[0], 0) << c.what << ": taken";
                NetSystemData().play_state = CSystemData::kSinglePlayer;
                n.peers[1].state = kPeerFree;
                *NetLinkWord(0) = 0;
                StopNetProtocol();
              }}),
              0);
  }
}

// Two consoles in a game: a remote port whose record for the frame has not
// arrived reads nothing held and drops its remembered word.
TEST_F(X320Pad, ARemotePortWhoseRecordIsLateReadsNothing) {
  std::vector<uint16_t> port1, received1;
  ASSERT_EQ(nettest::RunConsoles({[&] {
                                    ASSERT_TRUE(nettest::StartGame(0, 1));
                                    BindPads(0, 1, 1);
                                    for (int f = 0; f < 30; ++f) {
                                      shelltest::SamplePad(PSP_CTRL_START);
                                      UpdatePadInput();
                                      port1.push_back(Word(1));
                                      received1.push_back(pad_received_word(1));
                                      ++Me().frame;
                                      NetFrameStep();
                                    }
                                    nettest::Meet(2);
                                    StopNetProtocol();
                                  },
                                  [] {
                                    Me().before_input = [] {
                                      if (IsNetGame()) {
                                        QueueLocalInput(NetFrameRecord{int16_t(0xFFFE), 5, 0, kNetKindInput});
                                      }
                                    };
                                    ASSERT_TRUE(nettest::StartGame(1, 1));
                                    nettest::PlayFrames(30);
                                    nettest::Meet(2);
                                    StopNetProtocol();
                                  }}),
            0);
  ASSERT_EQ(port1.size(), 30u);
  EXPECT_EQ(port1[0], 0xFFFF);
  EXPECT_EQ(received1[0], 0);
  EXPECT_EQ(port1.back(), uint16_t(0xFEFF)) << "the peer's word, in the order it was sent";
  EXPECT_EQ(received1.back(), 5);
}

// While the own player's answer is still on its way, each pass of the net
// step draws one held frame: one pass of the x320 frame finish (present,
// menus, the pad step that queues the records, the flip), nothing else.
// Console 1 is a scripted console: its held frame queues its records
// itself and waits for the vertical blank.
int g_finishes[2], g_inputs[2];
void CountInput() { ++g_inputs[Me().node]; }
void HeldFrame() {
  ++g_finishes[Me().node];
  if (Me().node == 0) {
    const uint32_t before = porttest::ShownBufferAddress();
    gpu_finish_frame_x320();
    Me().notes.push_back(porttest::ShownBufferAddress() != before);
  } else {
    QueueLocalInput(NetFrameRecord{-1, 0, 0, kNetKindInput});
    QueueLocalInput(NetFrameRecord{int16_t(GetOwnControlWord()), int16_t(GetOwnHandshakeWord()), 0, kNetKindControl});
    ClearOwnControlWord();
    ClearOwnHandshakeWord();
    sceDisplayWaitVblankStart();
  }
  if (Me().on_render) Me().on_render();
}

TEST_F(X320Pad, EachHeldFrameIsOnePassOfTheFrameFinish) {
  for (int n : {0, 1}) g_finishes[n] = g_inputs[n] = 0;
  const auto console = [](int32_t own) {
    SetNetFrameHooks(NetFrameHooks{CountInput, HeldFrame, nullptr});
    if (own == 0) {
      UsePortBuild(kX320Build);
      gpu_reset_graph_x320(0);
      porttest::StandardEnvs();
    }
    ASSERT_TRUE(nettest::StartGame(own, 1));
    if (own == 0) BindPads(own, 1, 1);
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
    Me().results.push_back(NetFrameStep());
    nettest::PlayFrames(10);
    nettest::Meet(2);
    StopNetProtocol();
    if (own == 0) {
      pad_layer_reset();
      ResetDisplayPortForTests();
    }
  };
  EXPECT_EQ(nettest::RunConsoles({[&] { console(0); }, [&] { console(1); }}), 0);
  UsePortBuild(kCedarBuild);
  for (int n : {0, 1}) {
    EXPECT_EQ(g_finishes[n], 5 + 7) << n;
    EXPECT_EQ(g_inputs[n], 0) << n << ": no input step of the shell's around it";
  }
  // Console 0's finishes were the x320 build's: each flipped once.
  EXPECT_EQ(ConsoleOf(0).notes, std::vector<int64_t>(size_t(g_finishes[0]), 1));
}

}  // namespace
