// Two ALDER consoles as two processes (the alder_net module, nodes 1 and 2)
// playing one wireless game in lock-step through a rendezvous folder of
// their own: the same pictures in the same order on both, under datagram
// loss; and a console killed in play brings the link-loss notice on the
// other, which goes on.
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

namespace {

using alderrun::kBin;
using alderrun::kDisc;
using alderrun::Lines;
using alderrun::Scratch;

#if defined(__SANITIZE_ADDRESS__)
// The sanitizers' build is slower than the console: two minutes, and no
// race against the wall clock.
constexpr int kGameVblanks = 60 * 60 * 2;
constexpr bool kTimed = false;
#else
constexpr int kGameVblanks = 60 * 60 * 10;  // ten minutes of game time
constexpr bool kTimed = true;
#endif

// A pad script for one console: a pattern of moves and shots, repeated,
// after the attract has run a while. No up or down: a player asked to join
// again after losing the last ship answers with the first choice, so the
// game goes on.
std::string PadScript(const char* ahead, const char* back, int vblanks) {
  std::ostringstream o;
  o << "@300\n";
  for (int v = 300; v < vblanks; v += 160)
    o << "40 " << ahead << " cross\n40 " << back << "\n40 cross\n40 " << back << " cross\n";
  return o.str();
}

// The value after `key=` in a line, or -1.
long Field(const std::string& line, const std::string& key) {
  const size_t at = line.find(key + "=");
  return at == std::string::npos ? -1 : std::stol(line.substr(at + key.size() + 1));
}

struct Picture {
  long vblank = 0;
  std::string hash;
  bool window = false;  // a window of that console's own was on it
};

struct NodeRun {
  int status = -1;
  std::string out, err;
  long start = -1;  // vblank of the linked start
  long lost = -1;   // vblank of the link-loss notice, and its message
  long lost_message = -1;
  long end = -1;  // vblank of the wireless game's end
  std::map<long, Picture> pictures;  // by picture number
};

NodeRun Read(const std::string& dir, int node) {
  NodeRun r;
  const std::string n = std::to_string(node);
  r.out = testsupport::ReadWhole(dir + "/out" + n);
  r.err = testsupport::ReadWhole(dir + "/err" + n);
  const std::string st = testsupport::ReadWhole(dir + "/status" + n);
  r.status = st.empty() ? -1 : std::atoi(st.c_str());
  for (const std::string& l : Lines(r.out, "netstart")) r.start = Field(l, "vblank");
  for (const std::string& l : Lines(r.out, "netlost")) {
    r.lost = Field(l, "vblank");
    r.lost_message = Field(l, "message");
  }
  for (const std::string& l : Lines(r.out, "netend")) r.end = Field(l, "vblank");
  for (const std::string& l : Lines(r.out, "game")) {
    std::istringstream in(l);
    long g = 0;
    std::string vb, hash, window;
    in >> g >> vb >> hash >> window;
    r.pictures[g] = Picture{Field(vb, "vblank"), hash, window == "window"};
  }
  return r;
}

// The shell command that runs node `n` in the background: its process id
// into pid<n> (under the time limit's own), its status into status<n>.
std::string Console(const Scratch& s, int n, int frames, const std::string& faults) {
  const std::string k = std::to_string(n);
  std::string cmd = "( timeout -s KILL 300 " + testsupport::Quoted(kBin + "/alder_net") + " --headless --disc " +
                    testsupport::Quoted(kDisc) + " --memstick " + s.Arg("ms" + k) + " --net " + s.Arg("net") +
                    " --node " + k + " --input " + s.Arg("pad" + k) + " --frames " + std::to_string(frames);
  if (!faults.empty()) cmd += " --net-faults " + faults;
  return cmd + " >" + s.Arg("out" + k) + " 2>" + s.Arg("err" + k) + " & echo $! >" + s.Arg("pid" + k) +
         "; wait $!; echo $? >" + s.Arg("status" + k) + " )";
}

void WritePads(const Scratch& s, int vblanks) {
  std::ofstream(s.dir + "/pad1") << PadScript("right", "left", vblanks);
  std::ofstream(s.dir + "/pad2") << PadScript("left", "right", vblanks);
}

TEST(AlderNet, TwoConsolesShowTheSamePicturesInLockStepUnderLoss) {
  pf::HostHeapScope host;
  Scratch s;
  const int frames = 600 + kGameVblanks;
  WritePads(s, frames);
  const auto t0 = std::chrono::steady_clock::now();
  const std::string cmd = Console(s, 1, frames, "loss=0.1,seed=1") + " & " +
                          Console(s, 2, frames, "loss=0.1,seed=2") + " & wait";
  ASSERT_EQ(std::system(cmd.c_str()), 0);
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
  const NodeRun a = Read(s.dir, 1), b = Read(s.dir, 2);
  ASSERT_EQ(a.status, 0) << a.err;
  ASSERT_EQ(b.status, 0) << b.err;
  ASSERT_GT(a.start, 0) << a.out.substr(0, 2000);
  ASSERT_GT(b.start, 0) << b.out.substr(0, 2000);
  // Pictures count until a console saw its peer go (the first to reach its
  // frame limit leaves).
  const auto shown = [](const NodeRun& r) {
    long stop = r.lost;
    if (r.end >= 0 && (stop < 0 || r.end < stop)) stop = r.end;
    long last = 0;
    for (const auto& [g, p] : r.pictures)
      if (stop < 0 || p.vblank < stop) last = g;
    return last;
  };
  const long common = std::min(shown(a), shown(b));
  ASSERT_GT(common, 0);
  // A picture next to one with a console's own window on it may show the
  // window's first or last step: those are left out.
  const auto own_window = [&](long g) {
    for (long n = std::max(1L, g - 1); n <= std::min(common, g + 1); ++n)
      if (a.pictures.at(n).window || b.pictures.at(n).window) return true;
    return false;
  };
  long differ = 0, first = -1, windows = 0;
  for (long g = 1; g <= common; ++g) {
    const auto pa = a.pictures.find(g), pb = b.pictures.find(g);
    ASSERT_TRUE(pa != a.pictures.end() && pb != b.pictures.end()) << "picture " << g;
    if (own_window(g)) {
      ++windows;
      continue;
    }
    if (pa->second.hash != pb->second.hash) {
      ++differ;
      if (first < 0) first = g;
    }
  }
  EXPECT_EQ(differ, 0) << "first at picture " << first;
  EXPECT_LT(windows, common / 10);
  // The compared pictures span the game time asked for. Each console's
  // clock counts its own waits for the other, so the two spans differ; the
  // one that reached its frame limit first ran the whole time. Waits for
  // lost records leave a picture for most vertical blanks still.
  const long span_a = a.pictures.at(common).vblank - a.start, span_b = b.pictures.at(common).vblank - b.start;
  EXPECT_GE(std::max(span_a, span_b), kGameVblanks - 300) << span_a << " " << span_b;
  EXPECT_GE(common, kGameVblanks / 2);
  // The game moved: nearly every picture is new.
  std::map<std::string, int> seen;
  for (long g = 1; g <= common; ++g) seen[a.pictures.at(g).hash]++;
  EXPECT_GT(seen.size(), size_t(common * 9 / 10));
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
  const int frames = 3000;
  WritePads(s, frames);
  // Node 2 is killed once it has shown 600 pictures of the linked game.
  const std::string cmd = Console(s, 1, frames, "") + " & " + Console(s, 2, frames, "") +
                          " & for i in $(seq 1200); do grep -q '^game 600 ' " + s.Arg("out2") +
                          " 2>/dev/null && break; sleep 0.05; done; pkill -KILL -P \"$(cat " + s.Arg("pid2") + ")\"; wait";
  std::system(cmd.c_str());
  const NodeRun a = Read(s.dir, 1), b = Read(s.dir, 2);
  ASSERT_NE(b.status, 0) << "node 2 was not killed";
  ASSERT_TRUE(b.pictures.count(600));
  EXPECT_EQ(a.status, 0) << a.err;
  ASSERT_GT(a.lost, 0) << a.out.substr(0, 2000);
  EXPECT_EQ(a.lost_message, 112);
  // The notice comes when the frame exchange gives up on the silent peer:
  // 35000 polls of 200 us after the last picture it completed.
  long last = 0;
  for (const auto& [g, p] : a.pictures)
    if (p.vblank < a.lost) last = std::max(last, p.vblank);
  EXPECT_GT(last, a.start);
  EXPECT_LE(a.lost - last, 7 * 60 + 6) << "last picture at vblank " << last;
  // The survivor's game ends and it goes on showing new pictures to the end.
  EXPECT_GT(a.end, a.lost);
  EXPECT_GE(a.pictures.rbegin()->second.vblank, frames - 1);
}

// Node 1 hosts and node 2 joins through ALDER's wireless entry screen, on
// their pads alone: each chooses wireless play on the start confirmation,
// the host picks hosting, keeps the options, lets the
// client in (left moves to yes) and starts; the client picks joining and
// asks the first host listed. Both then play the same linked game. The
// host's entry list with the client in it and the client's host list with
// the host in it match their golden pictures (net_goldens.txt;
// ALDER_GOLDEN_UPDATE=1 rewrites it, ALDER_GOLDEN_PNG=<dir> shows them).
TEST(AlderNet, TwoConsolesMeetInTheLobbyAndPlayTheSameGame) {
  pf::HostHeapScope host;
  Scratch s;
  const int frames = 4520;
  for (int n : {1, 2}) {
    std::filesystem::create_directories(s.dir + "/ms" + std::to_string(n));
    std::ofstream(s.dir + "/ms" + std::to_string(n) + "/NET.TXT") << "start 120 lobby\n";
    std::ostringstream pad;
    // START on the title twice, then the confirmation's second choice:
    // wireless play.
    pad << "@200\n3 start\n@400\n3 start\n@440\n2 down\n@460\n2 cross\n@560\n";
    for (int v = 560; v < 2720; v += 12) {
      // The client rests a while once it has picked joining, so that its
      // host list shows the host before it asks.
      if (n == 2 && v == 572) {
        pad << "@740\n";
        v = 740;
      }
      pad << (n == 1 ? "2 left\n4\n2 cross\n4\n" : "2 down\n4\n2 cross\n4\n");
    }
    pad << PadScript(n == 1 ? "right" : "left", n == 1 ? "up" : "down", frames).substr(std::string("@300\n").size());
    std::ofstream(s.dir + "/pad" + std::to_string(n)) << pad.str();
  }
  const std::string cmd = Console(s, 1, frames, "") + " & " + Console(s, 2, frames, "") + " & wait";
  ASSERT_EQ(std::system(cmd.c_str()), 0);
  const NodeRun a = Read(s.dir, 1), b = Read(s.dir, 2);
  ASSERT_EQ(a.status, 0) << a.err;
  ASSERT_EQ(b.status, 0) << b.err;
  ASSERT_GT(a.start, 0) << a.out.substr(0, 2000);
  ASSERT_GT(b.start, 0) << b.out.substr(0, 2000);
  // The driver notes the start a frame or two after the screen has gone, so
  // the first pictures may be counted apart: line the runs up by the hash
  // of a picture well into the game.
  ASSERT_GT(a.pictures.size(), 600u);
  const std::string anchor = a.pictures.at(300).hash;
  long at = -1;
  for (const auto& [g, p] : b.pictures)
    if (p.hash == anchor && at < 0) at = g;
  ASSERT_GT(at, 0) << "node 2 never showed node 1's picture 300";
  long same = 0;
  for (long g = 300; a.pictures.count(g) && b.pictures.count(g - 300 + at); ++g) {
    if (a.pictures.at(g).hash != b.pictures.at(g - 300 + at).hash) break;
    ++same;
  }
  EXPECT_GE(same, 500) << "pictures in step from node 1's picture 300";
  // The lobby's lists as each console showed them with the other in.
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
