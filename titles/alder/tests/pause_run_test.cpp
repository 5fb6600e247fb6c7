// The pause menu over a running ALDER game: whole-module runs of the driven
// module, headless, with a scripted pad. START opens the menu over the
// frozen game picture (its picture in each layout against the golden images
// in tests/goldens), its items open their screens and questions, continue
// resumes the game where it stopped, reset restarts it, and the return to
// the menu program leaves a hand-over that the next start accepts.
//
// ALDER_GOLDEN_UPDATE=1 rewrites the golden images from the current run.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "golden.h"
#include "shell_run.h"
#include "titles/alder/tests/module_run.h"
#include "platform/image_file.h"

namespace {

using alderrun::kBin;
using alderrun::kDisc;
using alderrun::Lines;
using alderrun::ReadFrame;
using alderrun::Scratch;

constexpr int kW = 480, kH = 272;

struct Rect {
  int x0, y0, x1, y1;
  bool Contains(int x, int y) const { return x >= x0 && x < x1 && y >= y0 && y < y1; }
};
// The pause menu's own pixels: its window (216 x 160 about (240, 116), or
// about (136, 164) of the turned view) and the guide bar along the bottom
// edge as the player holds the console.
const std::vector<Rect> kNormalMenu = {{132, 36, 348, 196}, {0, 248, 480, 272}};
const std::vector<Rect> kTurnedMenu = {{236, 28, 396, 244}, {0, 0, 24, 272}};

bool InMenu(const std::vector<Rect>& rects, int x, int y) {
  for (const Rect& r : rects)
    if (r.Contains(x, y)) return true;
  return false;
}

// The menu's pixels are the golden image's opaque ones; every other pixel
// is the frozen game picture (the first frame after the menu closed) under
// the menu's dimming.
void CheckPausePicture(const std::string& name, const std::vector<uint32_t>& paused,
                       const std::vector<uint32_t>& resumed, const std::vector<Rect>& menu) {
  ASSERT_EQ(paused.size(), size_t(kW * kH)) << name;
  ASSERT_EQ(resumed.size(), size_t(kW * kH)) << name;
  std::vector<uint32_t> picture(size_t(kW * kH), 0);
  for (int y = 0; y < kH; ++y)
    for (int x = 0; x < kW; ++x)
      if (InMenu(menu, x, y)) picture[size_t(y * kW + x)] = paused[size_t(y * kW + x)];
  const std::string path = std::string(AC_GOLDEN_DIR) + "/" + name + ".png";
  if (std::getenv("ALDER_GOLDEN_UPDATE") != nullptr) {
    testsupport::WriteRgbaPng(path, kW, kH, picture, 1, true);
  }
  std::vector<uint32_t> golden;
  int w = 0, h = 0;
  std::string err;
  ASSERT_TRUE(pf::ReadPng(path, golden, w, h, err)) << err;
  ASSERT_EQ(w, kW);
  ASSERT_EQ(h, kH);
  int differ = 0, not_dimmed = 0, picture_pixels = 0;
  for (int y = 0; y < kH; ++y)
    for (int x = 0; x < kW; ++x) {
      const size_t i = size_t(y * kW + x);
      if (golden[i] >> 24 != 0) {
        differ += golden[i] != paused[i];
        continue;
      }
      // Black at alpha 0xAA over the picture leaves 85/255 of it.
      for (int c = 0; c < 24; c += 8) {
        const int want = int((resumed[i] >> c & 0xFF) * 85 / 255), got = int(paused[i] >> c & 0xFF);
        if (got > want + 10 || got + 10 < want) {
          ++not_dimmed;
          break;
        }
      }
      picture_pixels += (resumed[i] & 0xFFFFFF) != 0;
    }
  EXPECT_EQ(differ, 0) << name << ": the menu's pixels differ from the golden image";
  EXPECT_EQ(not_dimmed, 0) << name << ": pixels outside the menu that are not the dimmed game picture";
  EXPECT_GT(picture_pixels, kW * kH / 4) << name << ": no game picture under the menu";
}

// START on the title screen twice begins a game (the confirmation grants
// it); START in play opens the pause menu, and its first item continues
// (START does too, the second time). The second pause comes with the
// screen turned for the upright console.
TEST(AlderPauseMenu, OpensOverTheFrozenGameInBothLayoutsAndContinues) {
  Scratch s;
  std::ofstream(s.dir + "/ms/DRIVE.TXT") << "0 1 pausesnap\n1 620 tick\n1 690 tick\n1 760 tick\n1 800 display 2 2\n";
  std::ofstream(s.dir + "/input.txt") << "@200\n3 start\n@400\n3 start\n@600\n3 start\n@700\n2 cross\n"
                                         "@900\n3 start\n@1000\n3 start\n";
  const testsupport::ShellResult r =
      testsupport::RunShell(testsupport::Quoted(kBin + "/alder_driven") + " --headless --frames 1100 --disc " +
                                testsupport::Quoted(kDisc) + " --memstick " + s.Arg("ms") + " --input " +
                                s.Arg("input.txt"),
                            s.dir + "/stderr.txt");
  ASSERT_EQ(r.status, 0) << r.out << r.err;
  CheckPausePicture("pause_menu_normal", ReadFrame(s.dir + "/ms/PAUSE0.RAW"), ReadFrame(s.dir + "/ms/RESUMED0.RAW"),
                    kNormalMenu);
  CheckPausePicture("pause_menu_rotated", ReadFrame(s.dir + "/ms/PAUSE1.RAW"), ReadFrame(s.dir + "/ms/RESUMED1.RAW"),
                    kTurnedMenu);
  // The game's frame counter stands still while the menu is open and goes
  // on from there once it has closed.
  const std::vector<std::string> ticks = Lines(r.out, "tick");
  ASSERT_EQ(ticks.size(), 3u) << r.out;
  const auto count = [](const std::string& t) { return std::stoi(t.substr(t.find("count=") + 6)); };
  EXPECT_EQ(count(ticks[0]), count(ticks[1]));
  EXPECT_NE(count(ticks[2]), count(ticks[1]));
}

// The items: the screen display, sound and button settings open their
// screens and the menu comes back on the same item; reset and return ask
// first, and a no brings the menu back; continue. Then reset, answered yes,
// restarts the game program; in a new game, return to the menu program,
// with no checkpoint to keep, leaves the hand-over for the next start.
TEST(AlderPauseMenu, ItemsResetAndReturnToTheMenuProgram) {
  Scratch s;
  // The answers, in the order their screens ask: the game's start, reset
  // (no), return (no), reset (yes), the second game's start, return (yes),
  // keep a checkpoint (no).
  std::string steps = "1 5 saved\n";
  for (int a : {0, 1, 1, 0, 0, 0, 1}) steps += "1 5 answer " + std::to_string(a) + "\n";
  steps += "1 1000 screens\n1 1300 state\n1 1930 screens\n2 60 state\n";
  std::ofstream(s.dir + "/ms/DRIVE.TXT") << steps;
  std::string input = "@200\n3 start\n@400\n3 start\n@600\n3 start\n";
  for (int at = 640; at < 990; at += 70) input += "@" + std::to_string(at) + "\n2 down\n@" + std::to_string(at + 30) + "\n2 cross\n";
  input += "@990\n3 start\n@1100\n3 start\n@1140\n2 up\n@1170\n2 up\n@1200\n2 cross\n";
  input += "@1500\n3 start\n@1700\n3 start\n@1900\n3 start\n@1940\n2 up\n@1970\n2 cross\n";
  std::ofstream(s.dir + "/input.txt") << input;
  const testsupport::ShellResult r = testsupport::RunShell(
      testsupport::Quoted(kBin + "/frontend") + " --work " + s.Arg("work") +
          " alder_driven alder_driven -- --headless --frames 2000 --disc " + testsupport::Quoted(kDisc) +
          " --memstick " + s.Arg("ms") + " --input " + s.Arg("input.txt"),
      s.dir + "/stderr.txt");
  ASSERT_EQ(r.status, 0) << r.out << r.err;
  const std::vector<std::string> screens = Lines(r.out, "screens");
  ASSERT_EQ(screens.size(), 2u) << r.out;
  // The confirmation, the pause menu, screen display, sound, buttons, the
  // reset question and the return question.
  EXPECT_EQ(screens[0], "4 0 3 2 1 18 22");
  // Reset asked again, then the second game's confirmation and its pause.
  EXPECT_EQ(screens[1], "4 0 3 2 1 18 22 0 18 4 0");
  const std::vector<std::string> states = Lines(r.out, "state");
  ASSERT_EQ(states.size(), 2u) << r.out;
  EXPECT_NE(states[0].find("game=1 p1=0 p2=0 started=0"), std::string::npos) << states[0];  // back in the attract
  EXPECT_NE(r.out.find("alder_driven -> the menu program (disc0:/PSP_GAME/USRDIR/FRONTEND/FRONTEND.PRX, \"Return\""),
            std::string::npos)
      << r.out;
  // The next start took the hand-over (a refused one restarts the menu
  // program with "Reboot" before the game runs).
  EXPECT_NE(r.out.find("menu program -> alder_driven (\"Return\" checksum"), std::string::npos) << r.out;
  EXPECT_EQ(r.out.find("Reboot"), std::string::npos) << r.out;
  EXPECT_NE(states[1].find("frame=60 "), std::string::npos) << states[1];
}

}  // namespace
