// Wireless play with two and three consoles in one kernel, over the host
// platform's links: the lock-step frame exchange, link loss, leaving.
#include <gtest/gtest.h>

#include "console/kernel.h"
#include "platform/net_host.h"
#include "shell/netplay/net_console.h"
#include "shell/netplay/wireless.h"
#include "shell/tests/net_support.h"

namespace {

using nettest::Console;
using nettest::ConsoleOf;
using nettest::kNone;
using nettest::Me;

class NetPlay : public testing::Test {
 protected:
  void SetUp() override {
    pf::net::SetRendezvousDir("");
    pf::net::SetFaults({});
  }
  void TearDown() override { pf::net::SetFaults({}); }
};

// Every console plays `frames` frames of a game of `players` consoles, then
// all leave together.
void PlayTogether(int players, int frames) {
  std::vector<std::function<void()>> bodies;
  for (int n = 0; n < players; ++n) {
    bodies.push_back([players, frames, n] {
      Me().script = nettest::ScriptWord;
      ASSERT_TRUE(nettest::StartGame(n, players - 1));
      nettest::Meet(players);
      nettest::PlayFrames(frames);
      nettest::Meet(players);
      StopNetProtocol();
    });
  }
  EXPECT_EQ(nettest::RunConsoles(bodies), 0);
}

// What every console must have read: neutral input for the first 7 frames,
// then each player's word of 7 frames before.
void ExpectLockStep(int players, int frames) {
  for (int n = 0; n < players; ++n) {
    const Console& c = ConsoleOf(n);
    ASSERT_EQ(int(c.seen.size()), frames) << "node " << n;
    for (int k = 0; k < frames; ++k) {
      for (int p = 0; p < 3; ++p) {
        const uint16_t want = p >= players || k < 7 ? kNone : nettest::ScriptWord(p, k - 7);
        ASSERT_EQ(c.seen[size_t(k)][size_t(p)], want) << "node " << n << " frame " << k << " player " << p;
      }
      ASSERT_EQ(c.results[size_t(k)], 1) << "node " << n << " frame " << k;
    }
  }
}

TEST_F(NetPlay, TwoConsolesReadTheSameInputsEveryFrame) {
  PlayTogether(2, 600);
  ExpectLockStep(2, 600);
}

TEST_F(NetPlay, ThreeConsolesReadTheSameInputsEveryFrame) {
  PlayTogether(3, 600);
  ExpectLockStep(3, 600);
}

// Lost, doubled and late datagrams, and sends that take part of the data, so
// that records arrive split and coalesced.
TEST_F(NetPlay, LockStepHoldsUnderDatagramFaultsAndSplitSends) {
  pf::net::Faults f;
  f.loss = 0.1;
  f.dup = 0.05;
  f.reorder = 0.05;
  f.partial = 0.3;
  f.wouldblock = 0.1;
  f.seed = 7;
  pf::net::SetFaults(f);
  PlayTogether(3, 400);
  ExpectLockStep(3, 400);
  EXPECT_GT(pf::net::GetCounters().lost, 0u);
}

}  // namespace
