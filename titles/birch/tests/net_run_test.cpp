// Three BIRCH consoles as three processes (`birch_net --node 0, 1, 2`: BIRCH
// with a watcher, net_module.cpp) that meet in the wireless entry from the
// start menu through their pads, in a rendezvous folder of their own. Each
// console comes with a ranking of its own; the host picks Hard in the
// lobby's options. All three then play with the host's settings and the
// ranking merged from the three, the remote players join with the random
// index taken from the agreed session counter, and the three show the same
// pictures in the same order (each prints a hash of every new picture with
// --picture-hash, and the wireless layer's events with --log -). A console
// that restarts its game program alone ends the linked game on the others;
// a player who quits leaves the other two playing on as a game of two.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "net_consoles.h"
#include "platform/byte_order.h"
#include "whole_runs.h"

namespace {

using testsupport::NodeRun;
using testsupport::ReadNodeRun;
using testsupport::Scratch;

const std::string kTestDisc = testsupport::kBin + "/../test_disc";

// The vertical blank by which the pads have done their part in the lobby;
// the consoles meet at about 2100 on an idle machine, later on a busy one,
// whose lobby waits in wall time take more blanks.
constexpr int kLobbyEnd = 4200;

// One ranking entry: score (BCD), name, character, level; its place comes
// from where it stands.
struct Entry {
  uint32_t score;
  const char* name;
  uint8_t character, level;
};

// A ranking of 50 places: `top` first, then the fresh game's ranking
// (80000 down by 1000; ARD, BRY, COR in turn) to fill it.
std::vector<uint8_t> Ranking(const std::vector<Entry>& top) {
  std::vector<Entry> all = top;
  static const char* kNames[3] = {"ARD", "BRY", "COR"};
  for (uint32_t i = 0; all.size() < 50; ++i) {
    uint32_t points = (80 - i) * 1000, bcd = 0;
    for (uint32_t d = 0; d < 8; ++d, points /= 10) bcd |= (points % 10) << (4 * d);
    all.push_back({bcd, kNames[i % 3], uint8_t(i % 3), uint8_t((49 - i) / 4)});
  }
  std::vector<uint8_t> bytes(600);
  for (size_t k = 0; k < 50; ++k) {
    uint8_t* e = &bytes[k * 12];
    pf::PutLe32(e, all[k].score);
    for (int c = 0; c < 3; ++c) e[4 + c] = uint8_t((all[k].name[c] - 'A') * 2);
    e[7] = all[k].character;
    e[8] = all[k].level;
    e[9] = uint8_t((k + 1) / 10);
    e[10] = uint8_t((k + 1) % 10);
  }
  return bytes;
}

// From power-on: START on the logo opens the start menu, whose second item
// is the wireless entry. Node 0 hosts: it picks hosting, moves the level in
// the options to Hard and keeps them, then says yes to each client who asks
// (left moves to yes; the watcher holds its start until both are listed) and
// starts. The clients pick joining and ask the first host listed, again
// after a refusal or a time-out. Then the players walk right and strike.
std::string Pads(int node, int vblanks) {
  std::ostringstream o;
  o << "@800\n3 start\n@880\n2 down\n@900\n2 cross\n@1000\n";
  if (node == 0) {
    o << "2 cross\n@1040\n2 right\n@1060\n2 cross\n@1100\n";
    for (int v = 1100; v + 30 <= kLobbyEnd; v += 30) o << "2 left\n10\n2 cross\n16\n";
  } else {
    o << "2 down\n@1020\n2 cross\n@1100\n";
    for (int v = 1100; v + 32 <= kLobbyEnd; v += 32) o << "2 cross\n30\n";
  }
  o << "@" << kLobbyEnd << "\n";
  // All walk right, so that the field follows them.
  for (int v = kLobbyEnd; v + 32 <= vblanks; v += 32) o << "3 square\n5\n8 right\n3 square\n3 cross\n10\n";
  return o.str();
}

// Node `n` of birch_net in the background, its process id into pid<n>, its
// status into status<n>, under a time limit of its own.
std::string Console(const Scratch& s, int n, int frames) {
  const std::string k = std::to_string(n);
  return "( timeout -s KILL 300 " + testsupport::Quoted(testsupport::kTestBin + "/birch_net") + " --headless --disc " +
         testsupport::Quoted(kTestDisc) + " --memstick " + s.Arg("ms" + k) + " --net " + s.Arg("net") + " --node " + k +
         " --input " + s.Arg("pad" + k) + " --frames " + std::to_string(frames) + " --picture-hash --log - >" +
         s.Arg("out" + k) + " 2>" + s.Arg("err" + k) + " & echo $! >" + s.Arg("pid" + k) + "; wait $!; echo $? >" +
         s.Arg("status" + k) + " )";
}

void PutWord(const std::string& path, uint32_t value) {
  uint8_t word[4];
  pf::PutLe32(word, value);
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(word), 4);
}

// The three consoles' commands side by side, each with its pads and its own
// ranking on its memory stick; node 2's console restarts its game program
// `leave_after` blanks into the linked game, and the third player goes down
// for good `quit_after` game frames into it (0: never).
std::string Trio(const Scratch& s, int frames, const std::array<std::vector<uint8_t>, 3>& rankings,
                 uint32_t leave_after = 0, uint32_t quit_after = 0) {
  std::string cmd;
  for (int n = 0; n < 3; ++n) {
    const std::string k = std::to_string(n);
    std::filesystem::create_directories(s.dir + "/ms" + k);
    std::ofstream(s.dir + "/ms" + k + "/OWN.BIN", std::ios::binary)
        .write(reinterpret_cast<const char*>(rankings[size_t(n)].data()), 600);
    if (n == 2 && leave_after != 0) PutWord(s.dir + "/ms2/LEAVE.BIN", leave_after);
    if (quit_after != 0) PutWord(s.dir + "/ms" + k + "/QUIT.BIN", quit_after);
    std::ofstream(s.dir + "/pad" + k) << Pads(n, frames);
    cmd += Console(s, n, frames) + " & ";
  }
  return cmd;
}

// What the three printed; each ended well and linked.
void ReadTrio(const Scratch& s, std::array<NodeRun, 3>& runs) {
  for (int n = 0; n < 3; ++n) {
    runs[size_t(n)] = ReadNodeRun(s.dir, n);
    ASSERT_EQ(runs[size_t(n)].status, 0) << "node " << n << ": " << runs[size_t(n)].err;
    ASSERT_TRUE(runs[size_t(n)].started) << "node " << n << " never linked: " << runs[size_t(n)].err.substr(0, 3000);
  }
}

std::vector<uint8_t> ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<uint8_t>((std::istreambuf_iterator<char>(in)), {});
}

// What a console played the linked game with (the watcher's JOINED.BIN).
struct Joined {
  std::array<uint8_t, 4> block{};  // level, difficulty, copy, stock of the settings block
  std::array<uint8_t, 3> live{};   // the game's difficulty, copy, stock
  uint16_t counter = 0;            // the agreed session counter
  uint8_t random_index = 0;
  std::vector<uint8_t> ranking;
};

bool ReadJoined(const std::string& path, Joined& j) {
  const std::vector<uint8_t> b = ReadBytes(path);
  if (b.size() != 16 + 3 + 600) return false;
  std::copy_n(b.begin(), 4, j.block.begin());
  std::copy_n(b.begin() + 4, 3, j.live.begin());
  j.counter = pf::Le16(&b[16]);
  j.random_index = b[18];
  j.ranking.assign(b.begin() + 19, b.end());
  return true;
}

constexpr uint8_t kHard = 1;

// (Short names: the rendezvous folder's socket paths are bounded.)
TEST(BirchNet, ThreeConsolesMeetAndPlayOneGame) {
  pf::HostHeapScope host;
  Scratch s;
  // The lobby, the character select and its roulettes, then the play.
  const int frames = kLobbyEnd + 2400;
  // Every console brings a best score of its own; client 2's ties the
  // host's. (The clients' player numbers follow the order they were let in,
  // and with the merge's rule for ties the outcome of a tie among the
  // clients' entries would follow it too: the tie is with the host's.)
  const std::array<std::vector<uint8_t>, 3> own = {Ranking({{0x90000, "DDD", 2, 9}}),
                                                   Ranking({{0x81500, "BBB", 2, 9}}),
                                                   Ranking({{0x90000, "CCC", 0, 9}})};
  const std::string cmd = Trio(s, frames, own) + "wait";
  ASSERT_EQ(std::system(cmd.c_str()), 0);
  std::array<NodeRun, 3> runs;
  ASSERT_NO_FATAL_FAILURE(ReadTrio(s, runs));

  // The host's settings (Hard: difficulty 7, stock 0) on all three, in the
  // block and in the game; the ranking the three merged, the same on all:
  // the received entry before the host's own of the same score, then the
  // other client's best, then the entries all three hold, once each, places
  // renumbered.
  const std::vector<uint8_t> merged =
      Ranking({{0x90000, "CCC", 0, 9}, {0x90000, "DDD", 2, 9}, {0x81500, "BBB", 2, 9}});
  Joined j[3];
  for (int n = 0; n < 3; ++n) {
    ASSERT_TRUE(ReadJoined(s.dir + "/ms" + std::to_string(n) + "/JOINED.BIN", j[n])) << "node " << n;
    EXPECT_EQ(j[n].block, (std::array<uint8_t, 4>{kHard, 7, 7, 0})) << "node " << n;
    EXPECT_EQ(j[n].live, (std::array<uint8_t, 3>{7, 7, 0})) << "node " << n;
    EXPECT_EQ(j[n].ranking, merged) << "node " << n;
    // The remote players joined with the random index from the counter the
    // host sent.
    EXPECT_EQ(j[n].counter, j[0].counter) << "node " << n;
    EXPECT_EQ(j[n].random_index, uint8_t(j[0].counter)) << "node " << n;
  }
  EXPECT_GE(j[0].counter, 0x1111);  // the entry screen counted it on from its start value

  // The character select: the players confirm at once, on the first
  // character or (the host's, which moves its cursor) on another, so a
  // roulette settles those who want one; the three consoles show the same
  // roulettes and end with the same three characters.
  auto lines = [](const std::string& out, const std::string& head) {
    std::string all;
    for (size_t at = out.find(head); at != std::string::npos; at = out.find(head, at + 1))
      all += out.substr(at, out.find('\n', at) - at) + "\n";
    return all;
  };
  for (int n = 0; n < 3; ++n) {
    const std::string& out = runs[size_t(n)].out;
    const std::string roulettes = lines(out, "net test: roulette of ");
    EXPECT_FALSE(roulettes.empty()) << "node " << n;
    EXPECT_EQ(roulettes, lines(runs[0].out, "net test: roulette of ")) << "node " << n;
    const std::string line = lines(out, "net test: characters ");
    int c[3] = {-1, -1, -1};
    ASSERT_EQ(std::sscanf(line.c_str(), "net test: characters %d %d %d", &c[0], &c[1], &c[2]), 3) << "node " << n;
    EXPECT_EQ(std::set<int>(c, c + 3), (std::set<int>{0, 1, 2})) << "node " << n;
    EXPECT_EQ(line, lines(runs[0].out, "net test: characters ")) << "node " << n;
  }

  // The same pictures on all three from the linked start, as far as all
  // got, but where a console shows a window of its own (the notice it opens
  // when its own player joins again: whether the pads, which go by the
  // vertical blank, have him down and back in depends on how long the three
  // waited for each other); the game moved after the select (whose cursors
  // blink between a few pictures).
  const testsupport::Compared c = testsupport::ComparePictures({&runs[0], &runs[1], &runs[2]});
  const size_t common = size_t(c.common);
  ASSERT_GE(common, 1200u);
  EXPECT_EQ(c.differ, 0) << "first at picture " << c.first << " of node " << c.node;
  EXPECT_LT(c.windows, c.common / 10);
  // In the game after the lobby the field scrolls and the figures move:
  // pictures of their own by the dozen at least. A linked frame that waits
  // for its peers shows its picture again, and how long the three wait
  // depends on the machine (from about 120 to 880 pictures seen).
  // The pictures are the same on all three up to `common`, but a console
  // that went ahead showed them at earlier blanks: the blanks are those of
  // the console that got least far, whose pictures reach the end of the run.
  size_t least = 0;
  for (size_t n = 1; n < 3; ++n)
    if (runs[n].pictures.size() < runs[least].pictures.size()) least = n;
  std::set<std::string> played;
  for (size_t g = 0; g < common; ++g)
    if (runs[least].pictures[g].vblank >= kLobbyEnd) played.insert(runs[least].pictures[g].hash);
  EXPECT_GT(played.size(), 50u) << "pictures shown: " << runs[0].pictures.size() << ", " << runs[1].pictures.size()
                                 << ", " << runs[2].pictures.size() << "; the last at vertical blanks "
                                 << runs[0].pictures.back().vblank << ", " << runs[1].pictures.back().vblank << ", "
                                 << runs[2].pictures.back().vblank;
}

// Node 2's console restarts its game program in stage 1 (the reset request
// the pause menu's reset raises): it leaves the whole game through the quit
// handshake, which names every player a leaver, so the two others, who go on
// exchanging, never answer it. The leaver gives up after the link time-out
// and closes its links; the other two show the link-loss window, their
// linked game ends, and all three go on to the end of the run, none held.
TEST(BirchNet, AConsoleThatRestartsAloneEndsTheLinkedGameOnTheOthers) {
  pf::HostHeapScope host;
  Scratch s;
  const int frames = kLobbyEnd + 1800;
  const std::vector<uint8_t> fresh = Ranking({});
  const std::string cmd = Trio(s, frames, {fresh, fresh, fresh}, 300) + "wait";
  ASSERT_EQ(std::system(cmd.c_str()), 0);
  std::array<NodeRun, 3> runs;
  ASSERT_NO_FATAL_FAILURE(ReadTrio(s, runs));
  const NodeRun& leaver = runs[2];
  // The leaver's own game: no window, the linked game over, its pictures on.
  const size_t at = leaver.out.find("net test: leaving");
  ASSERT_NE(at, std::string::npos);
  const size_t start = leaver.out.find("net: linked game starts");
  size_t left = 0;  // the leaver's pictures of the linked game before it left
  for (size_t p = leaver.out.find("\npicture ", start); p < at; p = leaver.out.find("\npicture ", p + 1)) ++left;
  ASSERT_GT(left, 100u);
  EXPECT_LT(leaver.lost, 0);
  ASSERT_GE(leaver.end, 0);
  for (int n = 0; n < 3; ++n) {
    const NodeRun& r = runs[size_t(n)];
    if (n < 2) {
      ASSERT_GE(r.lost, 0) << "node " << n << " saw no link loss";
      EXPECT_GE(r.end, r.lost) << "node " << n;
    }
    // The same pictures on all three until the leave.
    for (size_t g = 0; g < left; ++g)
      ASSERT_EQ(r.pictures.at(g).hash, runs[0].pictures[g].hash) << "node " << n << ", picture " << g + 1;
    // Nobody stands still: new pictures after the linked game, to the end.
    const long after = r.end;
    ASSERT_GT(long(r.pictures.size()), after + 300) << "node " << n;
    std::set<std::string> seen;
    for (size_t g = size_t(after); g < r.pictures.size(); ++g) seen.insert(r.pictures[g].hash);
    EXPECT_GT(seen.size(), 100u) << "node " << n;
    EXPECT_GE(r.pictures.back().vblank, frames - 60) << "node " << n;
  }
}

// What a console showed of the linked game: its pictures, a picture shown
// again while the console waited for its peers counted once, and the
// number of pictures shown before each of its lines.
struct Shown {
  std::vector<std::string> pictures;
  std::vector<std::pair<size_t, std::string>> lines;
  // The place of the first line that starts with `text`, or -1.
  long At(const std::string& text) const {
    for (const auto& [at, line] : lines)
      if (line.rfind(text, 0) == 0) return long(at);
    return -1;
  }
};

Shown ShownOf(const NodeRun& r) {
  Shown s;
  std::istringstream in(r.out.substr(r.out.find("net: linked game starts")));
  for (std::string line; std::getline(in, line);) {
    if (line.rfind("picture ", 0) != 0) {
      s.lines.emplace_back(s.pictures.size(), line);
      continue;
    }
    std::istringstream p(line.substr(8));
    std::string count, vblank, hash;
    p >> count >> vblank >> hash;
    if (s.pictures.empty() || s.pictures.back() != hash) s.pictures.push_back(hash);
  }
  return s;
}

// The third player, out of lives in stage 1, answers the net notice with
// QUIT on his own console (whichever the lobby made player 3); when his
// panel's game over has run out his console leaves through the quit
// handshake and its linked game ends, with no window. The other two show
// no window then: player 3 is gone there, and they go on as a two-console game
// in lock-step, with the same pictures on both, frame by frame, to the end
// of the run, though either of them may meet a notice of his own later.
// (A console whose run ends first leaves the other one to see
// a link loss at the very end; the run is long enough that, on a loaded
// machine whose consoles wait for each other more, the two still play 300
// pictures together after the fallback before that.)
TEST(BirchNet, AThirdPlayerWhoQuitsLeavesTheOtherTwoPlayingOn) {
  pf::HostHeapScope host;
  Scratch s;
  const int frames = kLobbyEnd + 3200;
  const std::vector<uint8_t> fresh = Ranking({});
  const std::string cmd = Trio(s, frames, {fresh, fresh, fresh}, 0, 240) + "wait";
  ASSERT_EQ(std::system(cmd.c_str()), 0);
  std::array<NodeRun, 3> runs;
  ASSERT_NO_FATAL_FAILURE(ReadTrio(s, runs));
  std::array<Shown, 3> shown;
  std::vector<int> stayers;
  int leaver = -1;
  for (int n = 0; n < 3; ++n) {
    shown[size_t(n)] = ShownOf(runs[size_t(n)]);
    ASSERT_GE(shown[size_t(n)].At("net test: player 3 down"), 0) << "node " << n;
    // The leaver's linked game ends through the handshake; a stayer's may
    // end too, at the very end, after a link loss.
    const Shown& x = shown[size_t(n)];
    if (x.At("net: linked game over") < 0 || x.At("net: link lost") >= 0) {
      stayers.push_back(n);
    } else {
      ASSERT_EQ(leaver, -1) << "two consoles left the linked game";
      leaver = n;
    }
  }
  ASSERT_EQ(stayers.size(), 2u) << runs[0].out.substr(0, 2000);
  const Shown& left = shown[size_t(leaver)];
  const long notice = left.At("net: notice opens");
  EXPECT_GT(left.At("net: linked game over"), notice);
  EXPECT_LT(left.At("net: link lost"), 0);
  EXPECT_LT(left.At("net test: link of 2"), 0);
  // The same pictures on all three until the notice opens on the leaver's.
  for (int n : stayers) {
    for (size_t g = 0; g < size_t(notice); ++g)
      ASSERT_EQ(shown[size_t(n)].pictures.at(g), left.pictures[g]) << "node " << n << ", picture " << g + 1;
  }
  // The two that stay fall back to a link of two at the same picture, and
  // show the same pictures from the start on, to the end of the run.
  const Shown &a = shown[size_t(stayers[0])], &b = shown[size_t(stayers[1])];
  const long fallback = a.At("net test: link of 2, player states 1 1 4");
  ASSERT_GT(fallback, notice) << runs[size_t(stayers[0])].out.substr(runs[size_t(stayers[0])].out.find("player 3 down"));
  EXPECT_EQ(b.At("net test: link of 2, player states 1 1 4"), fallback);
  // A player who stays may run out of lives later in the run; his notice
  // comes after the fallback, never with the third player's.
  for (int n : stayers) {
    const long own = shown[size_t(n)].At("net: notice opens");
    EXPECT_TRUE(own < 0 || own > fallback) << "node " << n << ": a notice at picture " << own;
  }
  size_t common = std::min(a.pictures.size(), b.pictures.size());
  for (int n : stayers) {
    // A notice is a window on its own console only.
    const long own = shown[size_t(n)].At("net: notice opens");
    if (own >= 0) common = std::min(common, size_t(own));
  }
  for (const Shown* x : {&a, &b}) {
    const long lost = x->At("net: link lost");
    if (lost >= 0) {
      EXPECT_GT(lost, fallback + 300) << "node " << (x == &a ? stayers[0] : stayers[1]);
      common = std::min(common, size_t(lost));
    }
  }
  ASSERT_GT(common, size_t(fallback) + 300);
  std::set<std::string> after;
  for (size_t g = 0; g < common; ++g) {
    ASSERT_EQ(a.pictures[g], b.pictures[g]) << "picture " << g + 1;
    if (g >= size_t(fallback)) after.insert(a.pictures[g]);
  }
  EXPECT_GT(after.size(), 100u);
}

}  // namespace
