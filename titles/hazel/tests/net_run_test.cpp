// Two HAZEL consoles as two processes of hazel_driven, nodes 1 and 2 in a
// rendezvous folder of their own: from the title's start confirmation they
// pick the wireless entry, node 1 hosts and node 2 joins; the linked game
// starts on both and they fly and fire (the drivers keep the ships
// invincible). Each prints a hash of every new picture (--picture-hash),
// the wireless layer's events and, near its end, the play state with the
// ranking. Each comes with a ranking of its own and both play with the
// merged one. Their pads differ once the game runs, so equal pictures mean
// that each console plays with the other's pad. In a second run node 2 is
// killed in play: node 1 shows the link-loss notice and its linked game
// ends.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "net_consoles.h"
#include "whole_runs.h"

namespace {

using testsupport::NodeRun;
using testsupport::ReadNodeRun;
using testsupport::Scratch;

const std::string kTestDisc = testsupport::kBin + "/../test_disc";

// The vertical blank by which the pads have done their part in the entry
// screen; the consoles meet at about 1300 on an idle machine, later on a
// busy one.
constexpr int kLobbyEnd = 2400;

// START, the confirmation's wireless entry; the host creates the group and
// keeps its settings, then says yes to the client and starts; the client
// joins the first host listed. Then both fly and fire, each its own way.
std::string Pads(int node, int frames) {
  std::ostringstream o;
  o << "@300\n3 start\n@340\n3 down\n@360\n3 cross\n";
  if (node == 1) o << "@480\n2 cross\n@560\n2 right\n@580\n2 cross\n@620\n";
  else o << "@520\n2 down\n@540\n2 cross\n@620\n";
  for (int v = 620; v + 12 <= kLobbyEnd; v += 12) o << (node == 1 ? "2 left\n4\n2 cross\n4\n" : "2 down\n4\n2 cross\n4\n");
  o << "@" << kLobbyEnd << "\n";
  for (int v = kLobbyEnd; v + 6 <= frames; v += 6) {
    const char* move = node == 2 ? " up" : (v / 120) % 2 != 0 ? " right" : " left";
    o << "3 cross" << move << "\n3" << move << "\n";
  }
  return o.str();
}

// A ranking of each console's own (node 1's first two entries 900 and 700,
// node 2's 800 and 600, as players who played before), the ships kept from
// harm all along (a game start clears the flag), the play state at the
// title and every 200 frames of the game.
std::string Steps(int node, int frames) {
  std::string steps = node == 1 ? "0 30 rank 0 900\n0 31 rank 1 700\n" : "0 30 rank 0 800\n0 31 rank 1 600\n";
  steps += "0 200 play\n";
  for (int v = 300; v < frames; v += 50) steps += "0 " + std::to_string(v) + " invincible 1\n";
  for (int v = kLobbyEnd; v < frames; v += 200) steps += "0 " + std::to_string(v) + " play\n";
  return steps;
}

std::string Console(const Scratch& s, int n, int frames, const testsupport::Meeting& meet) {
  const std::string k = std::to_string(n);
  std::filesystem::create_directories(s.dir + "/ms" + k);
  std::ofstream(s.dir + "/ms" + k + "/DRIVE.TXT") << Steps(n, frames);
  std::ofstream(s.dir + "/pad" + k) << Pads(n, frames);
  return "( timeout -s KILL 300 " + testsupport::Quoted(testsupport::kTestBin + "/hazel_driven") + " --headless --disc " +
         testsupport::Quoted(kTestDisc) + " --memstick " + s.Arg("ms" + k) + meet.Options(size_t(n - 1)) + " --node " +
         k + " --input " + s.Arg("pad" + k) + " --frames " + std::to_string(frames) + " --picture-hash --log - >" +
         s.Arg("out" + k) + " 2>" + s.Arg("err" + k) + " & echo $! >" + s.Arg("pid" + k) + "; wait $!; echo $? >" +
         s.Arg("status" + k) + " )";
}

// Both consoles; the client starts once the host is on the air.
std::string Pair(const Scratch& s, int frames) {
  const testsupport::Meeting meet = testsupport::Meeting::Folder(s.dir + "/net");
  return Console(s, 1, frames, meet) + " & ( for i in $(seq 1200); do " + meet.OnTheAir(1, s.dir + "/out1") +
         " && break; sleep 0.05; done; " + Console(s, 2, frames, meet) + " )";
}

// The ranking of the first play line (the title's) or of the last one of
// the game.
std::string Ranking(const NodeRun& r, bool last = true) {
  std::vector<std::string> plays = testsupport::Lines(r.out, "play");
  if (last) {
    const auto end = std::remove_if(plays.begin(), plays.end(),
                                    [](const std::string& p) { return p.find(" game=128 ") == std::string::npos; });
    plays.erase(end, plays.end());
  }
  if (plays.empty()) return "";
  const std::string& p = last ? plays.back() : plays.front();
  const size_t at = p.find("ranking="), end = p.find(" objects=");
  return at == std::string::npos ? "" : p.substr(at, end - at);
}

// What a console said (its wireless and HAZEL lines), with the pictures
// shown since the linked start, for a failure's message.
std::string Said(const NodeRun& r) {
  std::string said = std::to_string(r.pictures.size()) + " pictures linked\n";
  for (const char* what : {"net:", "hazel:"}) {
    for (const std::string& l : testsupport::Lines(r.out, what)) said += std::string(what) + " " + l + "\n";
  }
  return said;
}

TEST(HazelNet, TwoConsolesMeetFromTheTitleAndPlayTheLinkedGameAlike) {
  Scratch s;
  const int frames = kLobbyEnd + 1600;
  ASSERT_EQ(std::system((Pair(s, frames) + " & wait").c_str()), 0);
  const NodeRun a = ReadNodeRun(s.dir, 1), b = ReadNodeRun(s.dir, 2);
  ASSERT_EQ(testsupport::LinkedRunTrouble(a), "");
  ASSERT_EQ(testsupport::LinkedRunTrouble(b), "");
  // The same pictures from the linked start until the first console
  // reached its frame limit, and the game moved.
  const long common = std::min(a.Shown(), b.Shown());
  ASSERT_GT(common, 800);
  std::set<std::string> seen;
  for (long g = 0; g < common; ++g) {
    ASSERT_EQ(b.pictures[size_t(g)].hash, a.pictures[size_t(g)].hash) << "picture " << g + 1;
    seen.insert(a.pictures[size_t(g)].hash);
  }
  EXPECT_GT(seen.size(), 200u);
  // Each came with its own ranking and plays with the merged one.
  EXPECT_EQ(Ranking(a, false), "ranking=900,700,300,200,100 names=SKYLARK.,KESTREL.,MERLIN..,HOBBY...,OSPREY..");
  EXPECT_EQ(Ranking(b, false), "ranking=800,600,300,200,100 names=SKYLARK.,KESTREL.,MERLIN..,HOBBY...,OSPREY..");
  const std::string merged = "ranking=900,800,700,600,300 names=SKYLARK.,SKYLARK.,KESTREL.,KESTREL.,MERLIN..";
  EXPECT_EQ(Ranking(a), merged);
  EXPECT_EQ(Ranking(b), merged);
  // Player 1's ship flies on both.
  for (const NodeRun* r : {&a, &b}) {
    std::set<std::string> places;
    for (const std::string& p : testsupport::Lines(r->out, "play")) places.insert(p.substr(p.find(" ship=")));
    EXPECT_GT(places.size(), 3u) << Said(*r);
  }
}

TEST(HazelNet, AConsoleKilledInPlayLeavesTheOtherToTheNoticeAndTheGamesEnd) {
  Scratch s;
  const int frames = kLobbyEnd + 2400;
  const std::string cmd = Pair(s, frames) + " & " + testsupport::KillOnceShown(s.dir, 2, 600) + "; wait";
  std::system(cmd.c_str());
  const NodeRun a = ReadNodeRun(s.dir, 1), b = ReadNodeRun(s.dir, 2);
  ASSERT_NE(b.status, 0) << "node 2 was not killed";
  ASSERT_GE(b.pictures.size(), 600u);
  ASSERT_EQ(a.status, 0) << a.err;
  ASSERT_GT(a.lost, 0) << Said(a);
  EXPECT_EQ(a.lost_message, 112);
  for (long g = 0; g < std::min<long>(a.lost, 600); ++g)
    ASSERT_EQ(b.pictures[size_t(g)].hash, a.pictures[size_t(g)].hash) << "picture " << g + 1;
  EXPECT_GE(a.end, a.lost) << Said(a);
}

}  // namespace
