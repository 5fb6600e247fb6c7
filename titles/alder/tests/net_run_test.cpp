// Two ALDER consoles as two processes (`alder --node 1` and `--node 2`) that
// meet in the wireless entry screen through their pads and play one
// wireless game in lock-step through a rendezvous folder of their own: the
// same pictures in the same order on both, under datagram loss; and a
// console killed in play brings the link-loss notice on the other, which
// goes on. Each console prints a hash of every new picture
// (--picture-hash) and, in order with them, its diagnostics (--log -),
// where the shell's wireless layer says what it does ("net: ...").
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "golden.h"
#include "net_consoles.h"
#include "shell_run.h"
#include "platform/memory_map.h"
#include "titles/alder/tests/module_run.h"
#include "titles/alder/tests/net_pads.h"

namespace {

using alderrun::kBin;
using alderrun::kDisc;
using alderrun::kInGame;
using alderrun::Scratch;
using testsupport::Compared;
using testsupport::ComparePictures;
using testsupport::Meeting;
using testsupport::NodeRun;
using testsupport::ReadNodeRun;

#if defined(__SANITIZE_ADDRESS__)
// The sanitizers' build is slower than the console: two minutes, and no
// race against the wall clock.
constexpr int kGameVblanks = 60 * 60 * 2;
constexpr bool kTimed = false;
#else
constexpr int kGameVblanks = 60 * 60 * 10;  // ten minutes of game time
constexpr bool kTimed = true;
#endif

// The shell command that runs node `n` of `module` in the background: its
// process id into pid<n> (under the time limit's own), its status into
// status<n>.
std::string Console(const Scratch& s, const char* module, int n, int frames, const std::string& faults,
                    const Meeting& meet) {
  const std::string k = std::to_string(n);
  std::string cmd = "( timeout -s KILL 300 " + testsupport::Quoted((std::string(module) == "alder" ? kBin : alderrun::kTestBin) + "/" + module) + " --headless --disc " +
                    testsupport::Quoted(kDisc) + " --memstick " + s.Arg("ms" + k) + meet.Options(size_t(n - 1)) +
                    " --node " + k + " --input " + s.Arg("pad" + k) + " --frames " + std::to_string(frames) +
                    " --picture-hash --log -";
  if (!faults.empty()) cmd += " --net-faults " + faults;
  return cmd + " >" + s.Arg("out" + k) + " 2>" + s.Arg("err" + k) + " & echo $! >" + s.Arg("pid" + k) +
         "; wait $!; echo $? >" + s.Arg("status" + k) + " )";
}

// Both consoles' commands, side by side, meeting in the scratch folder's
// rendezvous folder unless `meet` says otherwise. With `host_first` the
// client starts once the host is on the air, so that the host's hellos come
// before the client's pad, which the lobby's waits pace by the wall clock,
// moves in its host list; started together, a host that a loaded machine
// holds back at its start comes after that.
std::string Pair(const Scratch& s, const char* module, int frames, const std::string& faults1,
                 const std::string& faults2, bool host_first = false, Meeting meet = {}) {
  if (!meet.udp()) meet = Meeting::Folder(s.dir + "/net");
  for (int n : {1, 2}) std::ofstream(s.dir + "/pad" + std::to_string(n)) << alderrun::LinkedGamePads(n, frames);
  const std::string host = Console(s, module, 1, frames, faults1, meet),
                    client = Console(s, module, 2, frames, faults2, meet);
  if (!host_first) return host + " & " + client;
  return host + " & ( for i in $(seq 1200); do " + meet.OnTheAir(1, s.dir + "/out1") +
         " && break; sleep 0.05; done; " + client + " )";
}

TEST(AlderNet, TwoConsolesShowTheSamePicturesInLockStepUnderLoss) {
  pf::HostHeapScope host;
  Scratch s;
  const int frames = kInGame + kGameVblanks;
  const auto t0 = std::chrono::steady_clock::now();
  // The loss comes once both are in the game.
  const std::string loss = "loss=0.1,from=" + std::to_string(kInGame);
  const std::string cmd = Pair(s, "alder", frames, loss + ",seed=1", loss + ",seed=2") + " & wait";
  ASSERT_EQ(std::system(cmd.c_str()), 0);
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
  const NodeRun a = ReadNodeRun(s.dir, 1), b = ReadNodeRun(s.dir, 2);
  ASSERT_EQ(a.status, 0) << a.err;
  ASSERT_EQ(b.status, 0) << b.err;
  ASSERT_TRUE(a.started) << a.out.substr(0, 2000);
  ASSERT_TRUE(b.started) << b.out.substr(0, 2000);
  ASSERT_FALSE(a.pictures.empty() || b.pictures.empty());
  EXPECT_LT(std::max(a.pictures[0].vblank, b.pictures[0].vblank), kInGame) << "the loss came before the game";
  const Compared c = ComparePictures({&a, &b});
  const long common = c.common, windows = c.windows;
  ASSERT_GT(common, 0);
  EXPECT_EQ(c.differ, 0) << "first at picture " << c.first;
  EXPECT_LT(windows, common / 10);
  // The compared pictures span the game time asked for. Each console's
  // clock counts its own waits for the other, so the two spans differ; the
  // one that reached its frame limit first ran the whole time. Waits for
  // lost records leave a picture for most vertical blanks still.
  const long span_a = a.pictures[size_t(common - 1)].vblank - a.pictures[0].vblank;
  const long span_b = b.pictures[size_t(common - 1)].vblank - b.pictures[0].vblank;
  EXPECT_GE(std::max(span_a, span_b), kGameVblanks - 300) << span_a << " " << span_b;
  EXPECT_GE(common, kGameVblanks / 2);
  // The game moved: most pictures are new (the still screens between two
  // stages, the stage clear's tally and the next one's presentation, hold
  // theirs a few seconds), and no picture stays for long.
  std::map<std::string, int> seen;
  long still = 1, longest = 1;
  for (long g = 0; g < common; ++g) {
    seen[a.pictures[size_t(g)].hash]++;
    still = g > 0 && a.pictures[size_t(g)].hash == a.pictures[size_t(g - 1)].hash ? still + 1 : 1;
    longest = std::max(longest, still);
  }
  EXPECT_GT(seen.size(), size_t(common * 4 / 5));
  EXPECT_LT(longest, 300);
  // Faster than the game's own time.
  if (kTimed) {
    EXPECT_LT(seconds, frames / 59.94) << seconds << " s";
  }
  std::printf("%d vblanks of two linked consoles in %.1f s; %ld pictures, %ld of them with a console's own window\n",
              frames, seconds, common, windows);
}

TEST(AlderNet, KillingOneConsoleBringsTheLinkLossNoticeOnTheOtherWhichGoesOn) {
  pf::HostHeapScope host;
  Scratch s;
  const int frames = kInGame + 1400;
  // Node 2 is killed once it has shown 600 pictures of the linked game.
  const auto t0 = std::chrono::steady_clock::now();
  const std::string cmd =
      Pair(s, "alder", frames, "", "") + " & " + testsupport::KillOnceShown(s.dir, 2, 600) + "; wait";
  std::system(cmd.c_str());
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
  const NodeRun a = ReadNodeRun(s.dir, 1), b = ReadNodeRun(s.dir, 2);
  ASSERT_NE(b.status, 0) << "node 2 was not killed";
  ASSERT_GE(b.pictures.size(), 600u);
  EXPECT_EQ(a.status, 0) << a.err;
  ASSERT_GT(a.lost, 0) << a.out.substr(0, 2000);
  EXPECT_EQ(a.lost_message, 112);
  // The notice comes when the frame exchange gives up on the silent peer:
  // 35000 polls of 200 us after the last picture it completed.
  const long last = a.pictures[size_t(a.lost - 1)].vblank, notice = a.VblankAt(a.lost);
  EXPECT_LE(notice - last, 7 * 60 + 6) << "last picture at vblank " << last << ", the notice at " << notice;
  // The survivor's game ends and it goes on showing new pictures to the end.
  EXPECT_GE(a.end, a.lost);
  EXPECT_GE(a.pictures.back().vblank, frames - 1);
  std::printf("%d vblanks, one console killed, in %.1f s\n", frames, seconds);
}

// Two consoles on two UDP ports of the loopback interface, each naming the
// other, as on two machines: they meet in the lobby and show the same
// pictures from the linked start on, clean and under 5% datagram loss (from
// the game on, as above).
class AlderNetUdp : public testing::TestWithParam<const char*> {};

TEST_P(AlderNetUdp, TwoConsolesMeetOverUdpAndShowTheSamePictures) {
  pf::HostHeapScope host;
  Scratch s;
  const int frames = kInGame + 900;
  const Meeting meet = Meeting::Udp("127.0.0.1", 2);
  ASSERT_EQ(meet.ports.size(), 2u);
  const std::string faults = *GetParam() ? std::string(GetParam()) + ",from=" + std::to_string(kInGame) : "";
  const std::string cmd =
      Pair(s, "alder", frames, faults.empty() ? "" : faults + ",seed=1", faults.empty() ? "" : faults + ",seed=2",
           true, meet) +
      " & wait";
  ASSERT_EQ(std::system(cmd.c_str()), 0);
  const NodeRun a = ReadNodeRun(s.dir, 1), b = ReadNodeRun(s.dir, 2);
  ASSERT_EQ(testsupport::LinkedRunTrouble(a), "");
  ASSERT_EQ(testsupport::LinkedRunTrouble(b), "");
  const Compared c = ComparePictures({&a, &b});
  EXPECT_GE(c.common, 900);
  EXPECT_EQ(c.differ, 0) << "first at picture " << c.first;
  EXPECT_LT(c.windows, c.common / 10);
  std::printf("over UDP%s: %ld pictures the same, %ld of them with a console's own window\n",
              *GetParam() ? " under loss" : "", c.common, c.windows);
}

INSTANTIATE_TEST_SUITE_P(Faults, AlderNetUdp, testing::Values("", "loss=0.05"),
                         [](const testing::TestParamInfo<const char*>& p) { return *p.param ? "Loss" : "Clean"; });

// The lobby's lists as each console showed them with the other in: the
// host's entry list with the client in it and the client's host list with
// the host in it match their golden pictures (net_goldens.txt;
// ALDER_GOLDEN_UPDATE=1 rewrites it, ALDER_GOLDEN_PNG=<dir> shows them).
// Both then play the same linked game.
TEST(AlderNet, TwoConsolesMeetInTheLobbyAndPlayTheSameGame) {
  pf::HostHeapScope host;
  Scratch s;
  const std::string cmd = Pair(s, "alder_lobby", kInGame + 600, "", "", true) + " & wait";
  ASSERT_EQ(std::system(cmd.c_str()), 0);
  const NodeRun a = ReadNodeRun(s.dir, 1), b = ReadNodeRun(s.dir, 2);
  ASSERT_EQ(a.status, 0) << a.err;
  ASSERT_EQ(b.status, 0) << b.err;
  ASSERT_TRUE(a.started) << a.out.substr(0, 2000);
  ASSERT_TRUE(b.started) << b.out.substr(0, 2000);
  const size_t common = std::min(a.pictures.size(), b.pictures.size());
  ASSERT_GE(common, 600u);
  for (size_t g = 0; g < common; ++g) ASSERT_EQ(a.pictures[g].hash, b.pictures[g].hash) << "picture " << g + 1;
  testsupport::GoldenBook goldens(std::string(ALDER_GOLDEN_DIR) + "/net_goldens.txt", "ALDER",
                                  "# Golden pictures of ALDER's two-console runs: name hash scene\n");
  const char* what[2][2] = {{"lobby_entry_list", "the host's entry list with the client in it"},
                            {"lobby_host_list", "the client's host list with the host in it"}};
  for (int n : {1, 2}) {
    std::ifstream in(s.dir + "/ms" + std::to_string(n) + "/LOBBY.RGBA", std::ios::binary);
    std::vector<uint32_t> rgba(size_t(alderrun::kFrameW) * alderrun::kFrameH);
    in.read(reinterpret_cast<char*>(rgba.data()), std::streamsize(rgba.size() * 4));
    ASSERT_TRUE(in) << "node " << n << " wrote no picture of its lobby list";
    // The client's search dots turn on their own clock, which the host's
    // first beacon does not wait for: they are left out.
    if (n == 2) {
      for (int y = 226; y < 242; ++y)
        for (int x = 384; x < alderrun::kFrameW; ++x) rgba[size_t(y) * alderrun::kFrameW + x] = 0xFF000000u;
    }
    goldens.Check(what[n - 1][0], what[n - 1][1], alderrun::kFrameW, alderrun::kFrameH, rgba);
  }
}

}  // namespace
