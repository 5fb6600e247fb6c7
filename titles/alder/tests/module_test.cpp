// Whole-module runs of build/bin/alder on the tests' disc: the attract cycle's
// timings as its black frames show them, repeatability, sound, and a
// scripted start that gives the pad a ship (a damaged disc:
// damaged_disc_test.cpp).
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "platform/byte_order.h"
#include "platform/wav_file.h"
#include "shell_run.h"
#include "titles/alder/tests/module_run.h"
#include "platform/image_file.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

using alderrun::kBin;
using alderrun::kTestBin;
using alderrun::kDisc;
using alderrun::FrameHashes;
using alderrun::Scratch;

testsupport::ShellResult Alder(const Scratch& s, const std::string& options, const std::string& disc = kDisc) {
  return testsupport::RunShell(testsupport::Quoted(kBin + "/alder") + " --headless --disc " + testsupport::Quoted(disc) +
                                   " --memstick " + s.Arg("ms") + " " + options,
                               s.dir + "/stderr.txt");
}

// Runs of two or more black frames. The frames before the module sets its
// first frame buffer are no picture; the first picture it shows is black.
std::vector<std::pair<int, int>> BlackRuns(const std::vector<std::string>& hashes) {
  size_t first = 0;
  while (first + 1 < hashes.size() && hashes[first] == hashes.front()) ++first;
  const std::string& black = hashes[first];
  std::vector<std::pair<int, int>> runs;  // first and last frame, from 1
  for (int i = 0; i < int(hashes.size()); ++i) {
    if (hashes[size_t(i)] != black) continue;
    if (!runs.empty() && runs.back().second == i) runs.back().second = i + 1;
    else runs.push_back({i + 1, i + 1});
  }
  std::erase_if(runs, [](const std::pair<int, int>& r) { return r.first == r.second; });
  return runs;
}

TEST(AlderModule, AttractCycleRepeatsWithItsTimingsAndSound) {
  Scratch s;
  const testsupport::ShellResult a = Alder(s, "--frames 3600 --frame-hash --audio-out " + s.Arg("a.wav"));
  const testsupport::ShellResult b = Alder(s, "--frames 3600 --frame-hash");
  ASSERT_EQ(a.status, 0) << a.err;
  ASSERT_EQ(b.status, 0) << b.err;
  EXPECT_EQ(a.out, b.out);  // every frame and the audio, bit for bit
  const std::vector<std::string> hashes = FrameHashes(a.out);
  ASSERT_EQ(hashes.size(), 3600u);
  // After the boot's fade-out: the title demonstration (2520 frames), then
  // the introduction (380). Each scene's first two frames show no layer
  // (black), and its fade-out shows 13 steps before black; the introduction
  // starts bright after five black frames.
  const std::vector<std::pair<int, int>> runs = BlackRuns(hashes);
  ASSERT_GE(runs.size(), 3u);
  const size_t boot = runs.size() - 3;  // the black frames of start-up come first
  EXPECT_EQ(runs[boot + 1].first - runs[boot].second - 1, 2520 - 2 + 13);
  EXPECT_EQ(runs[boot + 1].second - runs[boot + 1].first + 1, 5);
  EXPECT_EQ(runs[boot + 2].first - runs[boot + 1].second - 1, 380 - 2 + 13);
  // The demonstration's music sounds.
  pf::Pcm wav;
  std::string error;
  ASSERT_TRUE(pf::ReadWav(s.dir + "/a.wav", wav, error)) << error;
  const size_t sounding = size_t(std::count_if(wav.samples.begin(), wav.samples.end(), [](int16_t v) { return v != 0; }));
  EXPECT_GT(sounding, wav.samples.size() / 4);
}

// The stage demonstration replays its input lists: two runs show the same
// frames, and the replayed ship keeps the picture moving.
TEST(AlderModule, TheStageDemonstrationReplaysItsInputs) {
  Scratch s;
  const testsupport::ShellResult a = Alder(s, "--frames 4000 --frame-hash");
  const testsupport::ShellResult b = Alder(s, "--frames 4000 --frame-hash");
  ASSERT_EQ(a.status, 0) << a.err;
  const std::vector<std::string> ha = FrameHashes(a.out), hb = FrameHashes(b.out);
  ASSERT_EQ(ha.size(), 4000u);
  EXPECT_EQ(ha, hb);
  // The demonstration runs from about frame 2950 to 3870.
  std::map<std::string, int> distinct;
  for (size_t f = 3000; f < 3850; ++f) ++distinct[ha[f]];
  EXPECT_GT(distinct.size(), 750u);
}

// START during the title demonstration skips to the introduction; START
// there asks to start a game, which the confirmation grants: the pad then
// moves a ship, so runs that differ only in a later direction differ from
// that frame on.
TEST(AlderModule, ScriptedStartBeginsAGame) {
  Scratch s;
  // START on the title, START again for the start confirmation, cross on
  // its first item (a new game).
  const std::string start = "@200\n3 start\n@400\n3 start\n@430\n2 cross\n";
  std::ofstream(s.dir + "/still.txt") << start;
  std::ofstream(s.dir + "/move.txt") << start << "@700\n40 right\n";
  std::ofstream(s.dir + "/attract.txt") << "@700\n40 right\n";
  const testsupport::ShellResult still = Alder(s, "--frames 760 --frame-hash --input " + s.Arg("still.txt"));
  const testsupport::ShellResult move = Alder(s, "--frames 760 --frame-hash --input " + s.Arg("move.txt"));
  const testsupport::ShellResult idle = Alder(s, "--frames 760 --frame-hash");
  const testsupport::ShellResult attract = Alder(s, "--frames 760 --frame-hash --input " + s.Arg("attract.txt"));
  const std::vector<std::string> hs = FrameHashes(still.out), hm = FrameHashes(move.out);
  ASSERT_EQ(hs.size(), 760u);
  ASSERT_EQ(hm.size(), 760u);
  int first_difference = 0;
  while (first_difference < 760 && hs[size_t(first_difference)] == hm[size_t(first_difference)]) ++first_difference;
  // The pad's sample of frame 700 is read in the frame after it.
  EXPECT_GE(first_difference + 1, 700);
  EXPECT_LE(first_difference + 1, 703);
  // Without a game the same direction changes nothing.
  EXPECT_EQ(FrameHashes(idle.out), FrameHashes(attract.out));
}

// With the display options a player set in the menus (handed over through
// `frontend`, which plays the menu program's part), the picture is shown
// 1:1 and the border wallpaper fills the screen around it.
TEST(AlderModule, WallpaperBordersTheOneToOnePicture) {
  Scratch s;
  fs::create_directories(s.dir + "/frames");
  // The test module hands over to the module a user runs: both in one folder.
  fs::create_directories(s.dir + "/bin");
  fs::create_symlink(kTestBin + "/alder_settings", s.dir + "/bin/alder_settings");
  fs::create_symlink(kBin + "/alder", s.dir + "/bin/alder");
  const testsupport::ShellResult r = testsupport::RunShell(
      testsupport::Quoted(kBin + "/frontend") + " --bin-dir " + s.Arg("bin") + " --work " + testsupport::Quoted(s.dir) +
          " alder_settings alder -- --headless --frames 120 --disc " + testsupport::Quoted(kDisc) + " --memstick " +
          s.Arg("ms") + " --dump " + s.Arg("frames") + " --dump-every 120",
      s.dir + "/stderr.txt");
  ASSERT_EQ(r.status, 0) << r.err;
  std::vector<uint32_t> rgba;
  int w = 0, h = 0;
  std::string err;
  ASSERT_TRUE(pf::ReadPng(s.dir + "/frames/frame_000120.png", rgba, w, h, err)) << err;
  ASSERT_EQ(w, 480);
  // The picture's rectangle in the 1:1 mode is (48, 24)-(432, 248); outside
  // it every pixel is the wallpaper's (blue and teal, never black).
  int wallpaper = 0, outside = 0;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      if (x >= 48 && x < 432 && y >= 24 && y < 248) continue;
      ++outside;
      const uint32_t p = rgba[size_t(y) * size_t(w) + size_t(x)];
      const uint32_t red = p & 0xff, blue = p >> 16 & 0xff;
      wallpaper += blue > red && blue >= 0x40;
    }
  EXPECT_EQ(wallpaper, outside);
}

// Ctrl-C (SIGINT) or SIGTERM during a headless run ends it at the next
// vertical blank with the documented status and says at which: the WAV file
// is whole, its header holding its length, and as long as the vertical
// blanks the run reached.
TEST(AlderModule, ASignalEndsAHeadlessRunWithAPlayableWav) {
  struct Case {
    int signal;
    int status;
    const char* name;
  };
  for (const Case& c : {Case{SIGINT, 130, "SIGINT"}, Case{SIGTERM, 143, "SIGTERM"}}) {
    Scratch s;
    const std::string wav = s.dir + "/a.wav", err = s.dir + "/stderr.txt";
    const std::string alder = kBin + "/alder", ms = s.dir + "/ms";
    std::vector<std::string> words = {alder,  "--headless", "--disc", kDisc,         "--memstick",
                                      ms,     "--frames",   "10000000", "--audio-out", wav};
    std::vector<char*> argv;
    for (std::string& w : words) argv.push_back(w.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&files, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    pid_t pid = 0;
    ASSERT_EQ(posix_spawn(&pid, alder.c_str(), &files, nullptr, argv.data(), environ), 0);
    posix_spawn_file_actions_destroy(&files);
    // Ten seconds of the console's sound, then the signal.
    constexpr uintmax_t kWanted = pf::kWavHeaderBytes + 10 * 44100 * 4;
    for (int i = 0; i < 3000; ++i) {
      std::error_code ec;
      const uintmax_t size = fs::file_size(wav, ec);
      if (!ec && size >= kWanted) break;
      usleep(10000);
    }
    ASSERT_EQ(kill(pid, c.signal), 0);
    int st = 0;
    ASSERT_EQ(waitpid(pid, &st, 0), pid);
    ASSERT_TRUE(WIFEXITED(st)) << c.name;
    EXPECT_EQ(WEXITSTATUS(st), c.status) << c.name;
    std::ifstream in(err);
    const std::string said((std::istreambuf_iterator<char>(in)), {});
    const std::string stopped = std::string("alder: ") + c.name + ": stopped at vblank ";
    const size_t at = said.find(stopped);
    ASSERT_NE(at, std::string::npos) << said;
    const uint64_t vblanks = std::stoull(said.substr(at + stopped.size()));
    EXPECT_NE(said.find("ended at vblank " + std::to_string(vblanks) + " with status " + std::to_string(c.status)),
              std::string::npos)
        << said;
    std::ifstream file(wav, std::ios::binary);
    const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(file)), {});
    pf::Pcm pcm;
    std::string error;
    ASSERT_TRUE(pf::ParseWav(bytes.data(), bytes.size(), pcm, error)) << error;
    EXPECT_EQ(pf::Le32(&bytes[4]), bytes.size() - 8) << c.name;
    EXPECT_EQ(bytes.size(), pf::kWavHeaderBytes + pcm.samples.size() * 2) << c.name;
    const double expected = double(vblanks) * 1001.0 / 60000.0 * 44100.0;
    EXPECT_NEAR(double(pcm.frames()), expected, 735.0) << c.name << ", " << vblanks << " vblanks";
    EXPECT_GE(pcm.frames(), 10u * 44100u) << c.name;
    EXPECT_TRUE(std::any_of(pcm.samples.begin(), pcm.samples.end(), [](int16_t v) { return v != 0; }));
  }
}

}  // namespace
