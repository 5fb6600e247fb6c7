// Two DAMSON consoles as two processes, nodes 1 and 2 in a rendezvous folder
// of their own, whose pads meet on the wireless entry screen that the module
// starts on: node 1 hosts, node 2 joins. Each prints a hash of every new
// picture (--picture-hash) and its diagnostics in order with them (--log -).
// The consoles are the test modules damson_net (DAMSON's module) and
// damson_net_normal (the NORMAL version's: the same program with NORMAL's
// record), so two versions meet in one lobby group; their watcher holds the
// host's screen upright (its option panel then offers TIME LIMIT) and says
// the time limit each linked match plays with.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "net_consoles.h"
#include "titles/damson/tests/net_pads.h"
#include "platform/exec_record.h"
#include "whole_runs.h"

namespace {

using testsupport::Meeting;
using testsupport::NodeRun;
using testsupport::ReadNodeRun;
using testsupport::Scratch;
using damsonrun::kLobbyEnd;
using damsonrun::LobbyPads;
using damsonrun::SelectPads;

const std::string kTestDisc = testsupport::kBin + "/../test_disc";
const std::string kVersionModules = "/PSP_GAME/USRDIR/KVX/";

// Node `n` of `module` in the background: its process id into pid<n>, its
// status into status<n>, under a time limit of its own; a relaunch goes to
// exec<n>. `env` (may be empty) is its environment's one addition, NAME=VALUE.
std::string Console(const Scratch& s, const std::string& module, int n, int frames, const std::string& disc,
                    const Meeting& meet, const std::string& faults, const std::string& env = "") {
  const std::string k = std::to_string(n);
  std::filesystem::create_directories(s.dir + "/ms" + k);
  if (n == 1) std::ofstream(s.dir + "/ms1/UPRIGHT.BIN") << "1";
  return "( " + (env.empty() ? "" : "env " + testsupport::Quoted(env) + " ") + "timeout -s KILL 300 " + testsupport::Quoted(testsupport::kTestBin + "/" + module) + " --headless --disc " +
         testsupport::Quoted(disc) + " --memstick " + s.Arg("ms" + k) + meet.Options(size_t(n - 1)) + " --node " +
         k + " --input " + s.Arg("pad" + k) + " --frames " + std::to_string(frames) + " --exec-out " +
         s.Arg("exec" + k) + (faults.empty() ? "" : " --net-faults " + faults) + " --picture-hash --log - >" + s.Arg("out" + k) + " 2>" + s.Arg("err" + k) +
         " & echo $! >" + s.Arg("pid" + k) + "; wait $!; echo $? >" + s.Arg("status" + k) + " )";
}

// Both consoles side by side, in the scratch folder's rendezvous folder
// unless `meet` says otherwise; the client starts once the host is on the
// air, so that the host's hellos come before the client's pad moves in its
// host list. `faults` are node n's with ",seed=n" added; `host_env` the
// host's environment addition.
std::string Pair(const Scratch& s, const std::string& host, const std::string& client, int frames,
                 const std::string& disc, Meeting meet = {}, const std::string& faults = "",
                 const std::string& host_env = "") {
  if (!meet.udp()) meet = Meeting::Folder(s.dir + "/net");
  const auto own = [&](int n) { return faults.empty() ? faults : faults + ",seed=" + std::to_string(n); };
  return Console(s, host, 1, frames, disc, meet, own(1), host_env) + " & ( for i in $(seq 1200); do " +
         meet.OnTheAir(1, s.dir + "/out1") + " && break; sleep 0.05; done; " +
         Console(s, client, 2, frames, disc, meet, own(2)) + " )";
}

// The tests' disc with the markers of the NORMAL version's module too, so
// that both relaunches start.
std::string DiscWithNormalModule(const Scratch& s) {
  const std::string disc = s.dir + "/disc";
  testsupport::LinkDisc(kTestDisc, disc);
  std::ofstream(disc + kVersionModules + "KVXNORMAL.PRX") << "NORMAL module placeholder\n";
  return disc;
}

// The module a console started when it left (empty: none).
std::string Relaunched(const Scratch& s, int n) {
  std::ifstream in(s.dir + "/exec" + std::to_string(n), std::ios::binary);
  std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), {});
  pf::exec::Record rec;
  std::string err;
  if (bytes.empty() || !pf::exec::Decode(bytes.data(), bytes.size(), rec, err)) return "";
  return rec.path;
}

// The pictures from the quit question's YES to the relaunch are some 140;
// a link lost in this last stretch meets a quit already on its way.
constexpr long kQuitFadePictures = 120;

bool Says(const NodeRun& r, const std::string& line) { return r.out.find(line + "\n") != std::string::npos; }

// The number of the console's pictures of the linked game before `line`
// (-1 when it never said it).
long PicturesBefore(const NodeRun& r, const std::string& line) {
  const size_t at = r.out.find(line);
  const size_t start = r.out.find("net: linked game starts");
  if (at == std::string::npos || start == std::string::npos || at < start) return -1;
  long n = 0;
  for (size_t p = r.out.find("\npicture ", start); p < at; p = r.out.find("\npicture ", p + 1)) ++n;
  return n;
}

// The presses that answer the result pages and the save question after a
// wireless game that ended with its link (left picks the first answer),
// from vertical blank `from` to `to`.
std::string Answers(int from, int to) {
  std::ostringstream o;
  o << "@" << from << "\n";
  for (int v = from; v + 40 <= to; v += 40) o << "2 left\n4\n2 cross\n32\n";
  return o.str();
}

// A DAMSON host and a NORMAL client meet in one group, the host's time
// limit reaches the client through the settings exchange, and both play the
// linked match frame for frame until the host pauses and quits from the
// pause menu. The quit runs on both consoles, which play the same frames
// with the same pads, and each starts the module of its own version when
// its match has faded out. A console may run a few frames ahead of the
// other: the one behind then sees the link end first, ends the wireless
// game with both scores recorded and starts its module once the result
// pages and the save question are answered.
TEST(DamsonNet, TwoVersionsMeetPlayInLockStepAndRelaunchOnQuit) {
  pf::HostHeapScope host;
  Scratch s;
  const std::string disc = DiscWithNormalModule(s);
  // The fight begins some 460 frames after the select's START: at the
  // host's blank 3400 or so, later on a loaded machine, where frames that
  // wait in wall time on the other console take more blanks (3700 at load
  // 40). A START before the fight pauses nothing: the pause comes at 4400.
  const int quit = kLobbyEnd + 2000, frames = kLobbyEnd + 6000;
  // START, the menu, QUIT, its question, YES: each held a while, so that a
  // frame the exchange holds does not swallow it (on a loaded machine a
  // hold lasts some vertical blanks), and less than the 32 frames after
  // which a held direction repeats.
  std::ostringstream pause;
  int at = quit;
  for (const char* button : {"start", "select", "down", "down", "cross", "up", "cross"}) {
    pause << "@" << at << "\n16 " << button << "\n";
    at += 40;
  }
  std::ofstream(s.dir + "/pad1") << LobbyPads(1) << SelectPads(1, kLobbyEnd) << pause.str() << Answers(at + 200, frames);
  std::ofstream(s.dir + "/pad2") << LobbyPads(2) << SelectPads(2, kLobbyEnd) << Answers(kLobbyEnd + 1500, frames);
  const std::string cmd = Pair(s, "damson_net", "damson_net_normal", frames, disc) + " & wait";
  ASSERT_EQ(std::system(cmd.c_str()), 0);
  const NodeRun a = ReadNodeRun(s.dir, 1), b = ReadNodeRun(s.dir, 2);
  ASSERT_EQ(a.status, 0) << a.err;
  ASSERT_EQ(b.status, 0) << b.err;
  EXPECT_TRUE(Says(a, "damson: module version 2, title number 15"));
  EXPECT_TRUE(Says(b, "damson: module version 0, title number 13"));
  ASSERT_TRUE(a.started) << a.err.substr(0, 2000);
  ASSERT_TRUE(b.started) << b.err.substr(0, 2000);
  // The host's TIME LIMIT, moved to OFF in its panel, on both.
  EXPECT_TRUE(Says(a, "net test: linked time limit 0"));
  EXPECT_TRUE(Says(b, "net test: linked time limit 0"));

  // Each left for its own version's module.
  EXPECT_EQ(Relaunched(s, 1), "disc0:" + kVersionModules + "KVXDAMSON.PRX");
  EXPECT_EQ(Relaunched(s, 2), "disc0:" + kVersionModules + "KVXNORMAL.PRX");
  // The same pictures until the first console left or saw the link end.
  const long common = std::min(a.Shown(), b.Shown());
  ASSERT_GT(common, 300);
  std::set<std::string> seen;
  for (long g = 0; g < common; ++g) {
    ASSERT_EQ(b.pictures[size_t(g)].hash, a.pictures[size_t(g)].hash) << "picture " << g + 1;
    seen.insert(a.pictures[size_t(g)].hash);
  }
  // The match moved: the select, the fight, the timer, the pause.
  EXPECT_GT(seen.size(), 50u);
  // A console that saw the link end ended the wireless game with the scores
  // recorded, or was already fading out on its own quit when its peer, at
  // the same frame but sooner by the wall clock, closed the link: it then
  // shows the notice for the few frames left and leaves. At least one of
  // them left by its own quit. The quitter's last link closes either by the
  // handshake (11) or as a loss (12), as the two processes' timing falls.
  for (const NodeRun* r : {&a, &b}) {
    if (r->lost < 0) continue;
    const long ended = std::max(PicturesBefore(*r, "damson: the wireless game ended (11): both players' scores recorded"),
                                PicturesBefore(*r, "damson: the wireless game ended (12): both players' scores recorded"));
    if (ended >= 0) {
      EXPECT_GE(ended, r->lost);
    } else {
      EXPECT_LE(long(r->pictures.size()) - r->lost, kQuitFadePictures)
          << "the link was lost long before the console left, and no scores were recorded";
    }
  }
  EXPECT_TRUE(a.lost < 0 || b.lost < 0);
}

// The linked match fought to its result: node 2 walks left and punches (a
// new press every eight frames; the characters its lobby and select presses
// can leave it on knock their opponent back away from them) until side 0 is
// knocked out of its one round, and both consoles show the result screen
// with the same pictures from the linked start, the blows landing on both
// alike.
TEST(DamsonNet, ALinkedMatchIsFoughtToItsResultTheSameOnBothConsoles) {
  pf::HostHeapScope host;
  Scratch s;
  const int fight = kLobbyEnd + 700, frames = kLobbyEnd + 7000;
  std::ostringstream punches;
  punches << "@" << fight << "\n";
  for (int v = fight; v + 8 <= frames; v += 8) punches << "4 left\n4 square\n";
  std::ofstream(s.dir + "/pad1") << LobbyPads(1) << SelectPads(1, kLobbyEnd);
  std::ofstream(s.dir + "/pad2") << LobbyPads(2) << SelectPads(2, kLobbyEnd) << punches.str();
  const std::string cmd = Pair(s, "damson_net", "damson_net", frames, kTestDisc) + " & wait";
  ASSERT_EQ(std::system(cmd.c_str()), 0);
  const NodeRun a = ReadNodeRun(s.dir, 1), b = ReadNodeRun(s.dir, 2);
  ASSERT_EQ(a.status, 0) << a.err;
  ASSERT_EQ(b.status, 0) << b.err;
  ASSERT_TRUE(a.started && b.started) << a.err.substr(0, 2000);
  // Side 0's vitality went down blow by blow from full to a knock-out, the
  // same on both; side 1 took nothing.
  const auto blows = [](const NodeRun& r) {
    std::vector<std::pair<int, int>> v;
    std::istringstream in(r.out);
    int v0 = 0, v1 = 0;
    for (std::string line; std::getline(in, line);) {
      if (std::sscanf(line.c_str(), "net test: vitality %d %d", &v0, &v1) == 2 && (v0 != 0 || v1 != 0))
        v.emplace_back(v0, v1);
    }
    return v;
  };
  const std::vector<std::pair<int, int>> hits = blows(a);
  ASSERT_GT(hits.size(), 5u) << a.out.substr(0, 4000);
  EXPECT_EQ(blows(b), hits);
  EXPECT_EQ(hits.front(), std::make_pair(144, 144));
  for (size_t i = 1; i < hits.size(); ++i) {
    EXPECT_LT(hits[i].first, hits[i - 1].first);
    EXPECT_EQ(hits[i].second, 144);
  }
  EXPECT_LT(hits.back().first, 0);
  // Both reached the result screen within the pictures they share, which
  // are the same.
  const long common = std::min(a.Shown(), b.Shown());
  for (const NodeRun* r : {&a, &b}) {
    const long result = PicturesBefore(*r, "net test: result screen");
    ASSERT_GT(result, 0) << "no result screen";
    EXPECT_LT(result + 60, common);
  }
  for (long g = 0; g < common; ++g)
    ASSERT_EQ(b.pictures[size_t(g)].hash, a.pictures[size_t(g)].hash) << "picture " << g + 1;
}

// Node 2 is killed once it has shown 600 pictures of the linked game. The
// host's exchange gives up on the silent peer: the link-loss notice, the
// wireless game ends with both scores recorded and the notice's finish
// marks the restart as the pause menu's restart does, and after the result
// pages and the save question (the host's pads answer them) the host starts
// its version's module.
TEST(DamsonNet, AKilledConsoleLeavesTheOtherToTheNoticeAndSwitch) {
  pf::HostHeapScope host;
  Scratch s;
  const int frames = kLobbyEnd + 4000;
  std::ostringstream answers;
  for (int v = kLobbyEnd; v + 40 <= frames; v += 40) answers << "2 left\n4\n2 cross\n32\n";
  std::ofstream(s.dir + "/pad1") << LobbyPads(1) << answers.str();
  std::ofstream(s.dir + "/pad2") << LobbyPads(2);
  const std::string cmd = Pair(s, "damson_net", "damson_net_normal", frames, kTestDisc) + " & " +
                          testsupport::KillOnceShown(s.dir, 2, 600) + "; wait";
  std::system(cmd.c_str());
  const NodeRun a = ReadNodeRun(s.dir, 1), b = ReadNodeRun(s.dir, 2);
  ASSERT_NE(b.status, 0) << "node 2 was not killed";
  ASSERT_GE(b.pictures.size(), 600u);
  ASSERT_EQ(a.status, 0) << a.err;
  ASSERT_GT(a.lost, 0) << a.out.substr(0, 2000);
  EXPECT_EQ(a.lost_message, 112);
  // The same pictures until the peer went silent.
  for (long g = 0; g < std::min<long>(a.lost, 600); ++g)
    ASSERT_EQ(b.pictures[size_t(g)].hash, a.pictures[size_t(g)].hash) << "picture " << g + 1;
  const long ended = PicturesBefore(
      a, "damson: the wireless game ended (12): both players' scores recorded, the restart marked by the notice");
  EXPECT_GE(ended, a.lost);
  EXPECT_GE(a.end, a.lost);
  EXPECT_EQ(Relaunched(s, 1), "disc0:" + kVersionModules + "KVXDAMSON.PRX");
  EXPECT_LT(a.pictures.back().vblank, frames) << "the host never left";
}

// Two consoles on two UDP ports of the loopback interface, each naming the
// other, as on two machines: they meet on the entry screen and show the same
// pictures from the linked start on, clean and under 5% datagram loss (from
// the lobby's end on).
class DamsonNetUdp : public testing::TestWithParam<const char*> {};

TEST_P(DamsonNetUdp, TwoConsolesMeetOverUdpAndShowTheSamePictures) {
  pf::HostHeapScope host;
  Scratch s;
  const int frames = kLobbyEnd + 600;
  const Meeting meet = Meeting::Udp("127.0.0.1", 2);
  ASSERT_EQ(meet.ports.size(), 2u);
  for (int n : {1, 2}) std::ofstream(s.dir + "/pad" + std::to_string(n)) << LobbyPads(n);
  const std::string faults = *GetParam() ? std::string(GetParam()) + ",from=" + std::to_string(kLobbyEnd) : "";
  const std::string cmd = Pair(s, "damson_net", "damson_net", frames, kTestDisc, meet, faults) + " & wait";
  ASSERT_EQ(std::system(cmd.c_str()), 0);
  const NodeRun a = ReadNodeRun(s.dir, 1), b = ReadNodeRun(s.dir, 2);
  ASSERT_EQ(testsupport::LinkedRunTrouble(a), "");
  ASSERT_EQ(testsupport::LinkedRunTrouble(b), "");
  // The same pictures until the first console reached its frame limit.
  const long common = std::min(a.Shown(), b.Shown());
  ASSERT_GT(common, 600);
  for (long g = 0; g < common; ++g)
    ASSERT_EQ(b.pictures[size_t(g)].hash, a.pictures[size_t(g)].hash) << "picture " << g + 1;
}

INSTANTIATE_TEST_SUITE_P(Faults, DamsonNetUdp, testing::Values("", "loss=0.05"),
                         [](const testing::TestParamInfo<const char*>& p) { return *p.param ? "Loss" : "Clean"; });

}  // namespace

// A linked match played by the consoles' scripted players (net_player.h):
// the pads meet on the entry screen, the settings go across, and each
// console picks its side's character on its version's page of the link
// select, the host's side first; then three rounds of shots fired at once
// that cancel each other, command moves, throws, holds mashed on both
// sides, and knock-outs won by sides 0, 1 and 0; both consoles print the
// same course and the same pictures from the linked start, through the
// result screen, where they stay. `sheet`: the host's pictures of the first round's moments,
// the rounds' ends and the result make the golden contact sheet.
struct LinkedMatch {
  const char* name;
  const char* play;        // PLAY.TXT: both sides' characters and versions
  const char* fight;       // the course's line as each round begins
  std::vector<std::string> each_round;  // lines every round's course has
  bool hold;               // a hold, both mashing
  const char* sheet;       // the golden contact sheet (null: none)
  bool result_start = false;  // the host presses START on the result screen
};

void PrintTo(const LinkedMatch& m, std::ostream* os) { *os << m.name; }

class DamsonNetMatch : public testing::TestWithParam<LinkedMatch> {};

// The course's lines ("net play: " cut off) of one round: from its fight
// line to the next.
std::vector<std::vector<std::string>> CourseRounds(const std::vector<std::string>& course) {
  std::vector<std::vector<std::string>> rounds;
  for (const std::string& line : course) {
    const size_t colon = line.find(": ");
    if (colon == std::string::npos) continue;
    const std::string what = line.substr(colon + 2);
    if (what.rfind("fight,", 0) == 0) rounds.emplace_back();
    if (!rounds.empty()) rounds.back().push_back(what);
  }
  return rounds;
}

// Both consoles' players on the pick and speed of `play` (PLAY.TXT), the
// pads meeting in the lobby: the pair run until vertical blank `frames`
// (the host's environment addition `host_env`), both runs read back.
std::pair<NodeRun, NodeRun> PlayedPair(const Scratch& s, const std::string& play, int frames,
                                       const std::string& host_env = "") {
  const std::string disc = DiscWithNormalModule(s);
  for (int n : {1, 2}) {
    std::filesystem::create_directories(s.dir + "/ms" + std::to_string(n));
    std::ofstream(s.dir + "/ms" + std::to_string(n) + "/PLAY.TXT") << play << "\n";
    std::ofstream(s.dir + "/pad" + std::to_string(n)) << LobbyPads(n);
  }
  const std::string cmd = Pair(s, "damson_net", "damson_net_normal", frames, disc, {}, "", host_env) + " & wait";
  if (std::system(cmd.c_str()) != 0) return {};
  return {ReadNodeRun(s.dir, 1), ReadNodeRun(s.dir, 2)};
}

TEST_P(DamsonNetMatch, ThreeRoundsOfMovesShotsThrowsAndHoldsInLockStep) {
  const LinkedMatch& m = GetParam();
  pf::HostHeapScope host;
  Scratch s("dnm");
  const std::string shots = s.dir + "/shots";
  std::filesystem::create_directories(shots);
  // The match is over some 9,000 frames after the lobby on an idle machine,
  // where each frame is a vertical blank; the consoles stay on the result
  // screen. The players play the linked game alone.
  const auto [a, b] = PlayedPair(s, m.play, 24000, m.sheet ? "DAMSON_NET_SHOTS=" + shots : "");
  ASSERT_EQ(a.status, 0) << a.err;
  ASSERT_EQ(b.status, 0) << b.err;
  ASSERT_TRUE(a.started && b.started) << a.err.substr(0, 2000);
  // The settings went across: the host's TIME LIMIT, switched off in its
  // lobby panel, on both.
  EXPECT_TRUE(Says(a, "net test: linked time limit 0"));
  EXPECT_TRUE(Says(b, "net test: linked time limit 0"));
  const std::vector<std::string> course = testsupport::Lines(a.out, "net play:");
  EXPECT_EQ(testsupport::Lines(b.out, "net play:"), course);

  const std::vector<std::vector<std::string>> rounds = CourseRounds(course);
  ASSERT_EQ(rounds.size(), 3u) << a.out.substr(0, 3000);
  const char* const wins[3] = {"round wins 0 0", "round wins 1 0", "round wins 1 1"};
  for (size_t r = 0; r < 3; ++r) {
    SCOPED_TRACE("round " + std::to_string(r + 1));
    const std::vector<std::string>& lines = rounds[r];
    EXPECT_EQ(lines.front(), std::string("fight, ") + m.fight + ", " + wins[r]);
    const auto has = [&](const std::string& what) {
      return std::any_of(lines.begin(), lines.end(), [&](const std::string& l) { return l.rfind(what, 0) == 0; });
    };
    for (const std::string& what : m.each_round) EXPECT_TRUE(has(what)) << what;
    if (m.hold) {
      // The hold is mashed: presses of both sides counted while it lasts.
      int mashed = 0;
      for (const std::string& l : lines) {
        int side = 0, n = 0;
        if (std::sscanf(l.c_str(), "side %d hold over, %d presses mashed", &side, &n) == 2) mashed += n;
      }
      EXPECT_GT(mashed, 10);
    }
    // Knocked out: the round's winner stands, sides 0, 1, 0 in turn.
    int v0 = 0, v1 = 0;
    ASSERT_EQ(std::sscanf(lines.back().c_str(), "round over, vitality %d %d", &v0, &v1), 2) << lines.back();
    EXPECT_EQ(r == 1 ? v0 : v1, -1) << lines.back();
    EXPECT_GT(r == 1 ? v1 : v0, 0) << lines.back();
  }
  EXPECT_EQ(course.back(), "match over, round wins 2 1");
  EXPECT_TRUE(Says(a, "net test: result screen"));
  EXPECT_TRUE(Says(b, "net test: result screen"));
  if (m.result_start) {
    // START in a wireless game marks both players joined: each console then
    // holds its frames until every player sends a join, quit or wait word,
    // and nothing on the result screen or in the linked match sends one.
    // Both stay on the result screen to their frame limit.
    EXPECT_TRUE(Says(a, "net test: START on the result screen"));
    for (const NodeRun* r : {&a, &b}) {
      EXPECT_GT(PicturesBefore(*r, "net test: both players choosing"), PicturesBefore(*r, "net test: result screen"));
      EXPECT_FALSE(Says(*r, "net test: result screen left"));
    }
  }
  // The same pictures until the first console reached its frame limit.
  const long common = std::min(a.Shown(), b.Shown());
  ASSERT_GT(common, 3000);
  for (long g = 0; g < common; ++g)
    ASSERT_EQ(b.pictures[size_t(g)].hash, a.pictures[size_t(g)].hash) << "picture " << g + 1;

  if (m.sheet == nullptr) return;
  std::vector<std::string> shown;
  std::istringstream list(testsupport::ReadWhole(shots + "/shots.txt"));
  for (std::string line; std::getline(list, line);) shown.push_back(shots + "/" + line.substr(0, line.find(' ')));
  // The clash, each side's command move and throw, the hold, three rounds'
  // ends and the result.
  ASSERT_EQ(shown.size(), 10u) << testsupport::ReadWhole(shots + "/shots.txt");
  const std::string sheet_dir = testsupport::kBin + "/../run/damson_linked_match";
  std::filesystem::create_directories(sheet_dir);
  const std::string sheet = sheet_dir + "/contact_sheet.png";
  ASSERT_EQ(testsupport::ContactSheet(sheet, 5, shown, 0, s.dir + "/sheet_err.txt", 2), 0);
  testsupport::ExpectSameAsGolden(sheet, std::string(AC_GOLDEN_DIR) + "/" + m.sheet, "DAMSON_GOLDEN_UPDATE",
                                  "the linked match looks different");
}

INSTANTIATE_TEST_SUITE_P(
    Matches, DamsonNetMatch,
    testing::Values(
        LinkedMatch{"C7AgainstNormalC3", "7 2 3 0", "character 7 version 2 against character 3 version 0 at speed 0",
                    {"shots clash", "side 0 shot", "side 1 shot", "side 0 command move", "side 1 command move",
                     "side 0 throws", "side 1 throws", "side 0 holds"},
                    true, "damson_linked_match_sheet.png"},
        LinkedMatch{"C11AgainstNormalC0", "11 2 0 0 start", "character 11 version 2 against character 0 version 0 at speed 0",
                    {"side 1 shot", "side 0 command move", "side 1 command move", "side 0 throws", "side 1 throws"},
                    false, nullptr, true}),
    [](const testing::TestParamInfo<LinkedMatch>& p) { return std::string(p.param.name); });

// The linked match at game speed 11 (a second game step every frame): the
// host's player raises the speed option to its last position; both fire in
// the first round and the shots clash, and both consoles show the same
// pictures from the linked start, long after the clash too.
TEST(DamsonNet, AtGameSpeed11BothConsolesShowTheSamePicturesAfterAShotClash) {
  pf::HostHeapScope host;
  Scratch s("dns");
  const auto [a, b] = PlayedPair(s, "7 2 3 0 speed 7", kLobbyEnd + 9000);
  ASSERT_EQ(a.status, 0) << a.err;
  ASSERT_EQ(b.status, 0) << b.err;
  ASSERT_TRUE(a.started && b.started) << a.err.substr(0, 2000);
  const std::vector<std::string> course = testsupport::Lines(a.out, "net play:");
  const std::vector<std::string> other = testsupport::Lines(b.out, "net play:");
  const std::vector<std::vector<std::string>> rounds = CourseRounds(course);
  ASSERT_FALSE(rounds.empty()) << a.out.substr(0, 3000);
  EXPECT_EQ(rounds[0].front(), "fight, character 7 version 2 against character 3 version 0 at speed 11, round wins 0 0");
  ASSERT_NE(std::find(rounds[0].begin(), rounds[0].end(), "shots clash"), rounds[0].end());
  // The course as far as both played it.
  const size_t both = std::min(course.size(), other.size());
  EXPECT_TRUE(std::equal(course.begin(), course.begin() + long(both), other.begin()));
  const long common = std::min(a.Shown(), b.Shown());
  for (const NodeRun* r : {&a, &b}) {
    const long clash = PicturesBefore(*r, "shots clash");
    ASSERT_GT(clash, 0);
    EXPECT_LT(clash + 600, common);
  }
  for (long g = 0; g < common; ++g)
    ASSERT_EQ(b.pictures[size_t(g)].hash, a.pictures[size_t(g)].hash) << "picture " << g + 1;
}
