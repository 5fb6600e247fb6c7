// The port pad layer in wireless play and its player words: two consoles in
// one kernel, the first a port title whose pad step fills its two buffers
// from the exchange, the second a scripted console.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <vector>

#include "console/ctrl.h"
#include "portlayer/pad.h"
#include "portlayer/tests/pad_support.h"
#include "shell/input/pad.h"
#include "shell/input/pad_step.h"
#include "shell/netplay/wireless.h"
#include "shell/save/save_buffers.h"
#include "shell/system/power.h"
#include "shell/system/system_data.h"
#include "shell/tests/net_support.h"
#include "shell/tests/support.h"
#include "shell/title/title_settings.h"

namespace {

using nettest::Me;

using padtest::BindPads;
using padtest::Word;

class PortPadNet : public ::testing::Test {
 protected:
  PortPadNet() {
    std::memset(TitleArea(), 0, kTitleAreaBytes);
    CreateTitleSettings();
  }
  ~PortPadNet() override {
    DestroyTitleSettings();
    pad_layer_reset();
  }
};

TEST_F(PortPadNet, OutsideWirelessPlayThePlayerWordsChooseWhoReadsThePad) {
  struct Case {
    int32_t local, word0, word1;
    uint16_t port0, port1;
  };
  static const Case cases[] = {
      {0, 1, 1, 0xFFBF, 0xFFFF},
      {1, 0, 1, 0xFFFF, 0xFFBF},
      {0, 2, 0, 0xFFFF, 0xFFFF},  // player words 2-4: nobody plays the port
      {0, 4, 0, 0xFFFF, 0xFFFF},
      {0, 5, 0, 0xFFBF, 0xFFFF},
      {7, 1, 1, 0xFFBF, 0xFFFF},  // no such local player: player 0's pad
      {-1, 1, 1, 0xFFBF, 0xFFFF},
  };
  for (const auto& c : cases) {
    static const Case* s_case;
    s_case = &c;
    ASSERT_EQ(shelltest::RunInKernel([] {
                BindPads(s_case->local, s_case->word0, s_case->word1);
                shelltest::SamplePad(PSP_CTRL_CROSS);
                UpdatePadInput();
                EXPECT_EQ(Word(0), s_case->port0) << s_case->local << " " << s_case->word0;
                EXPECT_EQ(Word(1), s_case->port1) << s_case->local << " " << s_case->word1;
                pad_update_port(2);  // no such port: nothing happens
                pad_update_port(-1);
              }),
              0);
  }
}

// Node 0 plays frames as a port title: the pad step (its own word queued,
// both ports from the exchange), then the net step. Port 1 and the word it
// received are noted each frame; node 1 notes what it saw of player 0.
struct Seen {
  std::vector<uint16_t> port0, port1, received1, new1;
};
Seen g_seen;

void PortTitleFrames(int frames, bool hold) {
  BindPads(0, 1, 1);
  CPowerControl* power = CPowerControl::Acquire();
  for (int f = 0; f < frames; ++f) {
    power->hold = hold && f >= 20 ? 1 : 0;
    shelltest::SamplePad(PSP_CTRL_START);
    UpdatePadInput();
    g_seen.port0.push_back(Word(0));
    g_seen.port1.push_back(Word(1));
    g_seen.received1.push_back(pad_received_word(1));
    g_seen.new1.push_back(pad_received_new_bits(1));
    ++Me().frame;
    NetFrameStep();
  }
  power->hold = 0;
  CPowerControl::Release();
}

void RunGame(bool hold) {
  g_seen = Seen{};
  ASSERT_EQ(nettest::RunConsoles({[hold] {
                                    ASSERT_TRUE(nettest::StartGame(0, 1));
                                    PortTitleFrames(40, hold);
                                    nettest::Meet(2);
                                    StopNetProtocol();
                                  },
                                  [] {
                                    Me().script = [](int32_t, int frame) { return uint16_t(0xFFFF & ~(1u << (frame % 12))); };
                                    // Its second word: bit 0 from frame 12 on, bit 1 from 16 on.
                                    Me().before_input = [] {
                                      if (!IsNetGame()) return;
                                      const int k = Me().frame;
                                      const uint16_t second = uint16_t((k >= 12 ? 1 : 0) | (k >= 16 ? 2 : 0));
                                      QueueLocalInput(NetFrameRecord{int16_t(Me().script(1, k)), int16_t(second), 0,
                                                                     kNetKindInput});
                                    };
                                    ASSERT_TRUE(nettest::StartGame(1, 1));
                                    nettest::PlayFrames(40);
                                    nettest::Meet(2);
                                    StopNetProtocol();
                                  }}),
            0);
}

TEST_F(PortPadNet, BothPortsShowWhatTheExchangeDelivered) {
  RunGame(false);
  ASSERT_EQ(g_seen.port1.size(), 40u);
  // A frame whose record has not arrived reads no button held and no word.
  EXPECT_EQ(g_seen.port1[0], 0xFFFF);
  EXPECT_EQ(g_seen.received1[0], 0);
  // Later ones show the peer's words, and the own port its own through the
  // exchange (START held, in the byte order it was sent).
  int from_peer = 0, own = 0;
  for (size_t f = 0; f < 40; ++f) {
    from_peer += g_seen.port1[f] != 0xFFFF;
    own += g_seen.port0[f] == 0xF7FF;
  }
  EXPECT_GT(from_peer, 20);
  EXPECT_GT(own, 20);
  // The peer's second word, and the bits that became set in it: each new
  // bit once, in the frame it arrived.
  const auto first = [](const std::vector<uint16_t>& v, uint16_t want) {
    return std::find(v.begin(), v.end(), want) - v.begin();
  };
  const auto one = first(g_seen.received1, 1), three = first(g_seen.received1, 3);
  ASSERT_LT(three, 40);
  EXPECT_EQ(three - one, 4);
  EXPECT_EQ(g_seen.new1[size_t(one)], 1);
  EXPECT_EQ(g_seen.new1[size_t(one) + 1], 0);
  EXPECT_EQ(g_seen.new1[size_t(three)], 2);
  // What node 1 saw of player 0: START held.
  const std::vector<std::array<uint16_t, 3>>& peer_saw = nettest::ConsoleOf(1).seen;
  int start = 0;
  for (const auto& s : peer_saw) start += s[0] == uint16_t(0xF7FF << 8 | 0xF7FF >> 8);
  EXPECT_GT(start, 20);
}

TEST_F(PortPadNet, WithTheHoldSwitchOnTheOwnPortSendsNothingHeld) {
  RunGame(true);
  const std::vector<std::array<uint16_t, 3>>& peer_saw = nettest::ConsoleOf(1).seen;
  ASSERT_GE(peer_saw.size(), 40u);
  EXPECT_EQ(peer_saw.back()[0], 0xFFFF);
  EXPECT_EQ(g_seen.port0.back(), 0xFFFF);
}

}  // namespace
