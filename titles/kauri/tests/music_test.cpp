// KAURI's music commands as the shell's music calls, the stop timer, and
// the disc-audio driver over a scripted drive.
#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

#include "portlayer/port_music.h"
#include "shell/tests/sound_support.h"
#include "shell/tests/support.h"
#include "titles/kauri/port/music.h"

namespace {

// A drive that answers each poll from a queue (then with `otherwise`) and
// notes the commands.
struct Drive {
  // One poll's reply: the drive's news code and the eight result bytes that go with it.
  struct Answer {
    int32_t news;
    uint8_t result[8];
  };
  std::deque<Answer> answers;
  Answer otherwise{kCdComplete, {}};
  std::vector<int32_t> commands;
};
// Global because the callbacks below capture nothing; the fixture replaces it before each test so
// that no answers or commands are left over.
Drive g_drive;
// The driver's three callbacks: the poll, the command and the file look-up. Commands are noted by
// number only, without their parameters, and the look-up reports success without writing a
// position.
const KauriDrive kScripted = {
    [](uint8_t* result) {
      // Once the queue is empty every poll gets the standing answer, so a test queues only the
      // replies that matter to it.
      Drive::Answer a = g_drive.otherwise;
      if (!g_drive.answers.empty()) {
        a = g_drive.answers.front();
        g_drive.answers.pop_front();
      }
      std::copy(a.result, a.result + 8, result);
      return a.news;
    },
    [](int32_t command, const uint8_t*) {
      g_drive.commands.push_back(command);
      return 1;
    },
    [](uint8_t*, const char*) { return 1; },
};

class KauriMusicTest : public ::testing::Test {
 protected:
  KauriMusicTest() {
    ResetKauriMusicForTests();
    g_drive = Drive{};
  }
  ~KauriMusicTest() override { ResetKauriMusicForTests(); }
  shelltest::Diagnostics diag_;  // the test disc has no music file: its complaints kept here
  // Runs the body in the kernel and returns the shell music calls made meanwhile. The log exists
  // only for this one run, so each result holds that body's calls alone.
  std::vector<std::string> Run(const std::function<void()>& body) {
    soundtest::FacadeLog log;
    shelltest::RunInKernel(body);
    return log.calls();
  }
};

// Commands 0x15 to 0x1F map in order to tracks 0 to 10 (0x1F less 0x15 is 10), and five characters
// give tracks 11 to 15. The codes just outside, such as 0x14, 0x20 and 'B', must play nothing yet
// still return 1.
TEST_F(KauriMusicTest, CommandsPlayTheirTracks) {
  const struct {
    int32_t ch;
    int32_t track;  // -1: none
  } cases[] = {{0x15, 0}, {0x1F, 10}, {'@', 11}, {'G', 12}, {'<', 13}, {'=', 14}, {'A', 15},
               {0x14, -1}, {0, -1}, {0x20, -1}, {'B', -1}, {200, -1}};
  for (const auto& c : cases) {
    ResetKauriMusicForTests();
    // Marker values: 0x33 shows whether a command without a track leaves the current music alone,
    // and 9 shows that even such a command clears the stop timer.
    port_music_current = 0x33;
    kauri_music.stop_timer = 9;
    int32_t result = 0;
    const auto calls = Run([&] { result = music_command(c.ch); });
    EXPECT_EQ(result, 1) << c.ch;
    EXPECT_EQ(kauri_music.stop_timer, c.ch == 'G' ? 198 : 0) << c.ch;
    if (c.track < 0) {
      EXPECT_EQ(calls, std::vector<std::string>{}) << c.ch;
      EXPECT_EQ(port_music_current, 0x33) << c.ch;
      EXPECT_EQ(kauri_music.busy, 0) << c.ch;
    } else {
      ASSERT_FALSE(calls.empty()) << c.ch;
      // Only the first and last calls are fixed: the volume is restored before anything else and
      // the track start comes last.
      EXPECT_EQ(calls.front(), "BgmSetVolume(127)") << c.ch;
      EXPECT_EQ(calls.back(), "BgmStartTrack(" + std::to_string(c.track) + ")") << c.ch;
      EXPECT_EQ(port_music_current, c.ch);
      EXPECT_EQ(kauri_music.busy, 1);
    }
  }
  int32_t stopped = 1;
  // -1 is the stop command. Unlike the others it returns 0, and it makes a single call.
  const auto calls = Run([&] { stopped = music_command(-1); });
  EXPECT_EQ(stopped, 0);
  EXPECT_EQ(calls, std::vector<std::string>{"BgmStop()"});
  EXPECT_EQ(port_music_current, -1);
}

TEST_F(KauriMusicTest, TheJingleStopsOnTheStepThatEndsItsTimer) {
  std::vector<std::string> calls = Run([] { music_command('G'); });
  int32_t stopped_on = 0;
  for (int32_t step = 1; step <= 200 && stopped_on == 0; ++step) {
    // The steps make no music calls while the timer counts down, so the first one that does is the
    // stop.
    if (!Run(kauri_music_fade_step).empty()) stopped_on = step;
  }
  EXPECT_EQ(stopped_on, 198);
  EXPECT_EQ(port_music_current, -1);
  // A command during the count-down clears it: the new track keeps playing.
  Run([] { music_command('G'); });
  // 100 of the 198 steps are used up before the new command. The 200 that follow go well past the
  // old expiry, so a timer left running would show up as a stop.
  for (int32_t step = 0; step < 100; ++step) Run(kauri_music_fade_step);
  Run([] { music_command(0x16); });
  std::vector<std::string> later;
  for (int32_t step = 0; step < 200; ++step) {
    const auto c = Run(kauri_music_fade_step);
    later.insert(later.end(), c.begin(), c.end());
  }
  EXPECT_EQ(later, std::vector<std::string>{});
  EXPECT_EQ(port_music_current, 0x16);
}

TEST_F(KauriMusicTest, ThePortsDriveNeverAnswersSoTheWaitRunsOut) {
  Run([] { music_command(0x15); });
  EXPECT_FALSE(cd_is_idle());
  // The wait gives up after 600 rounds and returns that count. The busy flag and the state are
  // left as the command set them, so a timeout does not cancel the track.
  EXPECT_EQ(cd_wait_idle(), 600);
  EXPECT_EQ(kauri_music.busy, 1);
  EXPECT_EQ(kauri_music.state, 1);
}

TEST_F(KauriMusicTest, TheDriverPlaysWatchesLoopsAndStops) {
  kauri_drive(&kScripted);
  Run([] { music_command(0x15); });  // entry 21: file 7, loop 1448, end 10105
  // The play sequence, a step a completed command.
  for (int32_t k = 0; k < 5; ++k) cd_audio_step();
  EXPECT_EQ(g_drive.commands, (std::vector<int32_t>{kCdPause, kCdSetFilter, kCdSetMode, kCdReadS}));
  EXPECT_EQ(kauri_music.state, 2);
  // Disc time 00:00:00 is sector -150, since the count starts two seconds of 75 sectors later. The
  // end is then at 9955 and the loop point at 1298.
  const int32_t b = -150;  // the look-up leaves the file's position at 00:00:00
  EXPECT_EQ(kauri_music.start, b);
  EXPECT_EQ(kauri_music.end, b + 10105);
  EXPECT_EQ(kauri_music.loop, b + 1448);
  // Status bit 5 asks for the position; a sector inside the window asks again.
  auto at = [](int32_t sector) {
    // Builds a position answer with the time as binary-coded decimal in bytes 5 to 7. Sector 5000
    // becomes 5150 with the 150 added back, which is 1 minute, 8 seconds and 50 sectors.
    Drive::Answer a{kCdComplete, {0x20}};
    const int32_t s = sector + 150;
    auto bcd = [](int32_t v) { return uint8_t((v / 10) << 4 | (v % 10)); };
    a.result[5] = bcd(s / 75 / 60), a.result[6] = bcd(s / 75 % 60), a.result[7] = bcd(s % 75);
    return a;
  };
  g_drive.commands.clear();
  // A status, a position inside the window and one a single sector past the end at 9955. The first
  // two each cause a position request; the third starts the loop sequence instead.
  g_drive.answers = {{kCdComplete, {0x20}}, at(5000), at(b + 10106)};
  for (int32_t k = 0; k < 3; ++k) cd_audio_step();
  EXPECT_EQ(g_drive.commands, (std::vector<int32_t>{kCdGetLocL, kCdGetLocL}));
  EXPECT_EQ(kauri_music.busy, 0) << "the position answer clears it";
  EXPECT_EQ(kauri_music.current, b + 10106);
  EXPECT_EQ(kauri_music.state, 1) << "past the end: the loop sequence";
  g_drive.commands.clear();
  for (int32_t k = 0; k < 4; ++k) cd_audio_step();
  // Looping sends no filter or mode command again; it pauses and reads on from the loop point.
  EXPECT_EQ(g_drive.commands, (std::vector<int32_t>{kCdNop, kCdPause, kCdReadS}));
  // A track without a loop sector stops at its end.
  Run([] { music_command('G'); });  // entry 71: no loop, end 491
  for (int32_t k = 0; k < 6; ++k) cd_audio_step();
  g_drive.commands.clear();
  g_drive.answers = {{kCdComplete, {0x20}}, at(b + 492)};
  cd_audio_step();
  cd_audio_step();
  EXPECT_EQ(port_music_current, -1);
  for (int32_t k = 0; k < 3; ++k) cd_audio_step();
  EXPECT_EQ(g_drive.commands, (std::vector<int32_t>{kCdGetLocL, kCdNop, kCdPause}));
  EXPECT_EQ(kauri_music.state, 0);
}

TEST_F(KauriMusicTest, AnErrorBacksOffAndIdleNopsEndTheWatch) {
  kauri_drive(&kScripted);
  Run([] { music_command(0x15); });
  cd_audio_step();
  cd_audio_step();
  // The error arrives part way through the play sequence, so the retry has to begin again at its
  // first command rather than carry on.
  g_drive.answers = {{kCdError, {}}};
  g_drive.commands.clear();
  cd_audio_step();
  EXPECT_EQ(kauri_music.state, 3);
  // These 30 steps send nothing; the next one returns to state 1 and clears the busy flag, again
  // without a command.
  for (int32_t k = 0; k < 30; ++k) cd_audio_step();
  EXPECT_EQ(g_drive.commands, std::vector<int32_t>{}) << "30 frames held";
  cd_audio_step();
  EXPECT_EQ(kauri_music.state, 1);
  EXPECT_EQ(kauri_music.busy, 0);
  for (int32_t k = 0; k < 5; ++k) cd_audio_step();
  EXPECT_EQ(g_drive.commands, (std::vector<int32_t>{kCdPause, kCdSetFilter, kCdSetMode, kCdReadS}))
      << "the sequence again from its first step";
  ASSERT_EQ(kauri_music.state, 2);
  g_drive.commands.clear();
  int32_t rounds = 0;
  // The standing answer has status bit 5 clear, so no position is ever asked for. Each step still
  // sends one command, and the watch gives up on the 181st; the limit of 400 only keeps a failure
  // from looping forever.
  while (kauri_music.state == 2 && rounds < 400) {
    cd_audio_step();
    ++rounds;
  }
  EXPECT_EQ(rounds, 181);
  EXPECT_EQ(g_drive.commands.size(), 181u);
}

}  // namespace
