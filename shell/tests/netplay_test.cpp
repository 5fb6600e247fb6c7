// Wireless play with two and three consoles in one kernel, over the host
// platform's links: the lock-step frame exchange, link loss, leaving.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include "console/kernel.h"
#include "console/net.h"
#include "platform/byte_order.h"
#include "platform/kern.h"
#include "platform/net_host.h"
#include "shell/menus/ingame_menu.h"
#include "shell/netplay/net_console.h"
#include "shell/netplay/net_quit.h"
#include "shell/netplay/wireless.h"
#include "shell/system/checksum.h"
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

void PutWire(std::vector<uint8_t>& out, const NetFrameRecord& r) {
  uint8_t b[8];
  std::memcpy(b + 2, &r, sizeof r);
  const uint16_t sum = InternetChecksum(b + 2, sizeof r);
  pf::PutLe16(b, sum);
  out.insert(out.end(), b, b + 8);
}

// What a console saw of the error window while it was up.
struct ErrorSeen {
  int32_t message = -1;
  int32_t code = 0;
  int frames = 0;
};
ErrorSeen g_error_seen[3];

void WatchErrorWindow() {
  NetConsole& c = Net();
  if (c.error_box.window == nullptr || !(c.error_box.IsOpened() || c.error_box.IsAnimating())) return;
  ErrorSeen& e = g_error_seen[Me().node];
  e.message = c.error_box.message;
  e.code = c.error.code();
  ++e.frames;
}

// Console 1 falls silent after 100 frames (it stays on the air): console 0's
// exchange gives up after its 35000 polls, records the time-out, and the
// step shows the error in a modal loop of its own and raises the reset.
TEST_F(NetPlay, ASilentPeerEndsTheGameWithTheLinkLossMessage) {
  for (ErrorSeen& e : g_error_seen) e = ErrorSeen{};
  ClearResetRequest();
  GameRestartMarker = 0;
  uint64_t lost_after = 0;
  EXPECT_EQ(nettest::RunConsoles({[&] {
                                    Me().script = nettest::ScriptWord;
                                    Me().on_render = WatchErrorWindow;
                                    ASSERT_TRUE(nettest::StartGame(0, 1));
                                    nettest::Meet(2);
                                    nettest::PlayFrames(100);
                                    const uint64_t before = NetTicks();
                                    nettest::PlayFrames(1000);
                                    lost_after = NetTicks() - before;
                                    nettest::Meet(2);
                                  },
                                  [] {
                                    Me().script = nettest::ScriptWord;
                                    ASSERT_TRUE(nettest::StartGame(1, 1));
                                    nettest::Meet(2);
                                    nettest::PlayFrames(100);
                                    nettest::Meet(2);
                                    StopNetProtocol();
                                  }}),
            0);
  const Console& c = ConsoleOf(0);
  EXPECT_EQ(c.results.back(), 12);
  EXPECT_LT(c.results.size(), 120u);  // only the frames the peer sent ahead
  EXPECT_EQ(g_error_seen[0].code, int32_t(0x80410715));
  EXPECT_EQ(g_error_seen[0].message, 112);
  EXPECT_GE(g_error_seen[0].frames, 781);
  EXPECT_GE(lost_after, 7000000u);  // 35000 polls of 200 us
  EXPECT_EQ(GetResetRequest(), 1);
  EXPECT_EQ(GameRestartMarker, 0);  // the shell's own form marks no restart
  EXPECT_EQ(c.data.play_state, CSystemData::kNetEnded);
  EXPECT_EQ(c.data.play_words[0], 4);
}

TEST_F(NetPlay, TheWirelessSwitchTurnedOffEndsTheGameWithItsMessage) {
  for (ErrorSeen& e : g_error_seen) e = ErrorSeen{};
  EXPECT_EQ(nettest::RunConsoles({[] {
                                    Me().script = nettest::ScriptWord;
                                    Me().on_render = WatchErrorWindow;
                                    ASSERT_TRUE(nettest::StartGame(0, 1));
                                    nettest::Meet(2);
                                    nettest::PlayFrames(50);
                                    pf::net::SetWlanSwitch(0, false);
                                    nettest::PlayFrames(10);
                                    nettest::Meet(2);
                                  },
                                  [] {
                                    Me().script = nettest::ScriptWord;
                                    Me().on_render = WatchErrorWindow;
                                    ASSERT_TRUE(nettest::StartGame(1, 1));
                                    nettest::Meet(2);
                                    nettest::PlayFrames(1000);
                                    nettest::Meet(2);
                                  }}),
            0);
  EXPECT_EQ(ConsoleOf(0).results.back(), 12);
  EXPECT_EQ(g_error_seen[0].code, int32_t(0x80410B03));
  EXPECT_EQ(g_error_seen[0].message, 92);
  // The other console loses its peer.
  EXPECT_EQ(ConsoleOf(1).results.back(), 12);
  EXPECT_EQ(g_error_seen[1].message, 112);
}

// Console 1 shows the quit marker once without leaving (a word no leave
// follows): both consoles see it and hold their games for the handshake,
// which nothing completes; after the link time-out both end the game with
// the link-loss message and go on.
TEST_F(NetPlay, AQuitMarkerNoLeaveFollowsEndsBothGamesAfterTheLinkTimeOut) {
  for (ErrorSeen& e : g_error_seen) e = ErrorSeen{};
  const auto console = [](int32_t own) {
    return [own] {
      Me().script = nettest::ScriptWord;
      Me().on_render = [] {
        WatchErrorWindow();
        if (Me().held_frames > 5000) pf::kern::StopRunFromThread(1);  // held for good
      };
      if (own == 1) {
        Me().before_input = [said = false]() mutable {
          if (!said && Me().frame == 30) SetOwnHandshakeWord(kNetHandshakeQuit);
          said = said || Me().frame == 30;
        };
      }
      ASSERT_TRUE(nettest::StartGame(own, 1));
      nettest::Meet(2);
      nettest::PlayFrames(200);
      nettest::Meet(2);
    };
  };
  EXPECT_EQ(nettest::RunConsoles({console(0), console(1)}), 0);
  for (int n = 0; n < 2; ++n) {
    const Console& c = ConsoleOf(n);
    EXPECT_EQ(c.results.back(), 12) << n;
    EXPECT_EQ(c.results.size(), 37u) << n;  // the marker shows seven frames after it was stamped
    EXPECT_EQ(g_error_seen[n].code, int32_t(0x80410715)) << n;
    EXPECT_EQ(g_error_seen[n].message, 112) << n;
    EXPECT_EQ(c.data.play_state, CSystemData::kNetEnded) << n;
    // Five seconds of held frames, then the message's own.
    EXPECT_GE(c.held_frames - g_error_seen[n].frames, 295) << n;
    EXPECT_LT(c.held_frames - g_error_seen[n].frames, 320) << n;
  }
}

// Console 1 speaks the wire itself: it sends its records but never reads
// what comes, so its window shuts. The host's sends wait no longer than the
// link time-out, and the game ends with the link-loss message.
TEST_F(NetPlay, APeerThatNeverReadsEndsTheGameAfterTheLinkTimeOut) {
  for (ErrorSeen& e : g_error_seen) e = ErrorSeen{};
  bool host_done = false;
  EXPECT_EQ(nettest::RunConsoles({[&] {
                                    Me().script = nettest::ScriptWord;
                                    Me().on_render = WatchErrorWindow;
                                    ASSERT_TRUE(nettest::StartGame(0, 1));
                                    nettest::PlayFrames(2000);
                                    host_done = true;
                                    nettest::Meet(2);
                                  },
                                  [&] {
                                    const int s = nettest::OpenLinkToHost(1);
                                    ASSERT_GT(s, 0);
                                    // Each record a few frames ahead of the host's game.
                                    std::vector<uint8_t> out;
                                    const uint64_t start = NetTicks();
                                    for (int f = 7; !host_done;) {
                                      if (NetTicks() - start > 60000000) pf::kern::StopRunFromThread(1);
                                      for (; f <= ConsoleOf(0).frame + 8; ++f) {
                                        PutWire(out, NetFrameRecord{int16_t(nettest::ScriptWord(1, f - 7)), 0,
                                                                    uint8_t(f), 0});
                                      }
                                      int n = int(out.size());
                                      if (n > 0 && sceNetAdhocPtpSend(s, out.data(), &n, 0, 1) == 0) {
                                        out.erase(out.begin(), out.begin() + n);
                                      }
                                      sceKernelDelayThread(1000);
                                    }
                                    nettest::Meet(2);
                                    nettest::CloseLinkToHost(s);
                                  }}),
            0);
  const Console& host = ConsoleOf(0);
  EXPECT_EQ(host.results.back(), 12);
  EXPECT_GT(host.results.size(), 200u);
  EXPECT_LT(host.results.size(), 400u);
  EXPECT_EQ(g_error_seen[0].code, int32_t(0x80410715));
  EXPECT_EQ(g_error_seen[0].message, 112);
  EXPECT_EQ(host.data.play_state, CSystemData::kNetEnded);
}

// The game program's part of a quit: at `at_frame` it asks the player
// (whose record carries bit 3 then, as a join request does), the answer
// goes out as the player's control word, and each console acts on link
// word 12.
void LeaveOnAnswer(int32_t leaver, int at_frame) {
  Console& k = Me();
  const auto script = k.script;
  k.script = [script, leaver, at_frame](int32_t p, int frame) {
    const uint16_t w = script(p, frame);
    return p == leaver && frame == at_frame ? uint16_t(w | 8) : w;
  };
  k.before_input = [leaver] {
    if (GetOwnPlayerIndex() == leaver && NetSystemData().play_words[leaver] == 2) SetOwnControlWord(12);
  };
  k.game_step = [leaver, at_frame] {
    if (Me().frame == at_frame + 7) CheckNetJoinAccepted(leaver);
    for (int32_t p = 0; p < 3; ++p) {
      if (*NetLinkWord(p) == 12) ProcessNetQuitRequest(p);
    }
  };
}

TEST_F(NetPlay, APeerThatLeavesEndsTheStayersGameWithResultEleven) {
  EXPECT_EQ(nettest::RunConsoles({[] {
                                    Me().script = nettest::ScriptWord;
                                    LeaveOnAnswer(1, 30);
                                    ASSERT_TRUE(nettest::StartGame(0, 1));
                                    nettest::Meet(2);
                                    nettest::PlayFrames(400);
                                    nettest::Meet(2);
                                  },
                                  [] {
                                    Me().script = nettest::ScriptWord;
                                    LeaveOnAnswer(1, 30);
                                    ASSERT_TRUE(nettest::StartGame(1, 1));
                                    nettest::Meet(2);
                                    nettest::PlayFrames(400);
                                    nettest::Meet(2);
                                  }}),
            0);
  for (int n = 0; n < 2; ++n) {
    const Console& c = ConsoleOf(n);
    EXPECT_EQ(c.results.back(), 11) << n;
    EXPECT_LT(c.results.size(), 60u) << n;
    EXPECT_EQ(c.data.play_state, CSystemData::kNetEnded) << n;
    EXPECT_GE(c.held_frames, 100) << n;  // the grace before the link closes
  }
  EXPECT_EQ(ConsoleOf(0).data.play_words[1], 4);
  EXPECT_EQ(ConsoleOf(1).data.play_words[1], 3);
}

// Player 2 leaves a three-player game: the other two go on with a
// two-player link, from frame 0 again, in lock-step.
TEST_F(NetPlay, ThreeConsolesFallBackToTwoFromFrameZeroWhenOneLeaves) {
  int fallback[2] = {-1, -1};
  std::vector<std::function<void()>> bodies;
  for (int n = 0; n < 3; ++n) {
    bodies.push_back([n, &fallback] {
      Me().script = nettest::ScriptWord;
      LeaveOnAnswer(2, 40);
      const auto step = Me().game_step;
      Me().game_step = [step, &fallback] {
        step();
        const int node = Me().node;
        if (node < 2 && fallback[node] < 0 && Net().proto.link_type == 2) fallback[node] = Me().frame + 1;
      };
      ASSERT_TRUE(nettest::StartGame(n, 2));
      nettest::Meet(3);
      nettest::PlayFrames(n == 2 ? 400 : 250);
      nettest::Meet(3);
      if (n < 2) nettest::PlayFrames(1);
      nettest::Meet(3);
      StopNetProtocol();
    });
  }
  EXPECT_EQ(nettest::RunConsoles(bodies), 0);
  EXPECT_EQ(ConsoleOf(2).results.back(), 11);
  ASSERT_GT(fallback[0], 0);
  EXPECT_EQ(fallback[0], fallback[1]);
  for (int n = 0; n < 2; ++n) {
    const Console& c = ConsoleOf(n);
    ASSERT_EQ(c.seen.size(), 251u) << n;
    for (int k = fallback[0] - 1; k < 251; ++k) {
      const int f = k - (fallback[0] - 1);  // the frame of the two-player link
      for (int p = 0; p < 3; ++p) {
        const uint16_t want = p == 2 || f < 7 ? kNone : nettest::ScriptWord(p, k - 7);
        ASSERT_EQ(c.seen[size_t(k)][size_t(p)], want) << "node " << n << " game frame " << k << " player " << p;
      }
    }
    EXPECT_EQ(c.results.back(), 1);
    EXPECT_EQ(c.data.play_words[2], 4) << n;
  }
}


// Console 1 speaks the wire format itself: it answers each of the host's
// records with its own, sends frame 21's damaged (so the rest of that
// packet is dropped too and the later records come out of order), and when
// the host stalls sends its records again from the newest the host holds.
// The host keeps what came before the damage, takes the repeated ones, sends
// its own again from there, and reads every input of player 1.
TEST_F(NetPlay, DamagedAndDroppedRecordsAreRecoveredWhenTheSenderRepeats) {
  constexpr int kFrames = 60;
  EXPECT_EQ(nettest::RunConsoles({[] {
                                    Me().script = nettest::ScriptWord;
                                    ASSERT_TRUE(nettest::StartGame(0, 1));
                                    nettest::PlayFrames(kFrames);
                                    nettest::Meet(2);
                                    StopNetProtocol();
                                  },
                                  [] {
                                    const int s = nettest::OpenLinkToHost(1);
                                    ASSERT_GT(s, 0);
                                    std::vector<uint8_t> in;
                                    int host_newest = 6, next = 7, repeats = 0;
                                    bool damaged = false, resent = false;
                                    uint64_t progress = NetTicks();
                                    const uint64_t start = progress;
                                    while ((next <= kFrames + 6 || host_newest < kFrames + 6) &&
                                           NetTicks() - start < 20000000) {
                                      uint8_t buf[256];
                                      int len = sizeof buf;
                                      if (sceNetAdhocPtpRecv(s, buf, &len, 0, 1) == 0) in.insert(in.end(), buf, buf + len);
                                      while (in.size() >= 8) {
                                        NetFrameRecord r;
                                        std::memcpy(&r, in.data() + 2, sizeof r);
                                        if (r.frame == host_newest + 1) {
                                          host_newest = r.frame;
                                          progress = NetTicks();
                                        } else if (r.frame <= host_newest) {
                                          ++repeats;
                                        }
                                        in.erase(in.begin(), in.begin() + 8);
                                      }
                                      std::vector<uint8_t> out;
                                      const auto own = [](int f) {
                                        return NetFrameRecord{int16_t(nettest::ScriptWord(1, f - 7)), 0, uint8_t(f), 0};
                                      };
                                      for (; next <= host_newest; ++next) {
                                        PutWire(out, own(next));
                                        if (next == 21 && !damaged) {
                                          out[out.size() - 3] ^= 0x40;
                                          damaged = true;
                                        }
                                      }
                                      if (damaged && !resent && NetTicks() - progress > 100000) {
                                        for (int f = 20; f < next; ++f) PutWire(out, own(f));
                                        resent = true;
                                      }
                                      for (size_t at = 0; at < out.size();) {
                                        int n = int(out.size() - at);
                                        if (sceNetAdhocPtpSend(s, out.data() + at, &n, 1000000, 0) == 0) at += size_t(n);
                                      }
                                      sceKernelDelayThread(1000);
                                    }
                                    Me().notes.push_back(resent);
                                    Me().notes.push_back(repeats);
                                    nettest::Meet(2);
                                    nettest::CloseLinkToHost(s);
                                  }}),
            0);
  const Console& host = ConsoleOf(0);
  ASSERT_EQ(int(host.seen.size()), kFrames);
  for (int k = 7; k < kFrames; ++k) {
    EXPECT_EQ(host.seen[size_t(k)][1], nettest::ScriptWord(1, k - 7)) << k;
    EXPECT_EQ(host.results[size_t(k)], 1) << k;
  }
  ASSERT_EQ(ConsoleOf(1).notes.size(), 2u);
  EXPECT_EQ(ConsoleOf(1).notes[0], 1);
  EXPECT_GT(ConsoleOf(1).notes[1], 0);  // the host sent its records again
}

}  // namespace
