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
using alderrun::kTestBin;
using alderrun::kDisc;
using alderrun::Lines;
using alderrun::ReadFrame;
using alderrun::Scratch;

using alderrun::InRects;
using alderrun::Rect;

constexpr int kW = alderrun::kFrameW, kH = alderrun::kFrameH;

// The pause menu's own pixels: its window (216 x 160 about (240, 116), or
// about (136, 164) of the turned view) and the guide bar along the bottom
// edge as the player holds the console.
const std::vector<Rect> kNormalMenu = {{132, 36, 348, 196}, {0, 248, 480, 272}};
const std::vector<Rect> kTurnedMenu = {{236, 28, 396, 244}, {0, 0, 24, 272}};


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
      if (InRects(menu, x, y)) picture[size_t(y * kW + x)] = paused[size_t(y * kW + x)];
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

// START on the title screen twice and cross on the start confirmation
// begin a game; START in play opens the pause menu, and its first item continues
// (START does too, the second time). The second pause comes with the
// screen turned for the upright console.
TEST(AlderPauseMenu, OpensOverTheFrozenGameInBothLayoutsAndContinues) {
  Scratch s;
  std::ofstream(s.dir + "/ms/DRIVE.TXT") << "0 1 pausesnap\n1 620 tick\n1 690 tick\n1 760 tick\n1 800 display 2 2\n";
  std::ofstream(s.dir + "/input.txt") << "@200\n3 start\n@400\n3 start\n@430\n2 cross\n@600\n3 start\n@700\n2 cross\n"
                                         "@900\n3 start\n@1000\n3 start\n";
  const testsupport::ShellResult r =
      testsupport::RunShell(testsupport::Quoted(kTestBin + "/alder_driven") + " --headless --frames 1100 --disc " +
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
  std::string steps = "1 5 saved\n1 1200 screens\n1 1500 state\n1 2130 screens\n2 60 state\n";
  std::ofstream(s.dir + "/ms/DRIVE.TXT") << steps;
  std::string input = "@200\n3 start\n@400\n3 start\n@430\n2 cross\n@600\n3 start\n";
  const auto press = [&](int at, const char* button) { input += "@" + std::to_string(at) + "\n2 " + button + "\n"; };
  // The three settings screens, each left with circle (back) once it is up.
  for (int at = 640; at < 940; at += 100) {
    press(at, "down");
    press(at + 30, "cross");
    press(at + 70, "circle");
  }
  // Reset, then return: each question is up some 20 frames after the
  // cross and answered no (cross on the preselected second choice).
  for (int at = 940; at < 1080; at += 100) {
    press(at, "down");
    press(at + 30, "cross");
    press(at + 60, "cross");
  }
  // Continue; then reset again, answered yes (right to the first choice).
  input += "@1140\n3 start\n@1250\n3 start\n@1290\n2 up\n@1320\n2 up\n@1350\n2 cross\n@1380\n2 right\n@1390\n2 cross\n";
  // The second game: return, yes; keep a checkpoint, no.
  input += "@1700\n3 start\n@1900\n3 start\n@1930\n2 cross\n@2100\n3 start\n@2140\n2 up\n@2170\n2 cross\n";
  input += "@2200\n2 right\n@2210\n2 cross\n@2240\n2 cross\n";
  std::ofstream(s.dir + "/input.txt") << input;
  const testsupport::ShellResult r = testsupport::RunShell(
      alderrun::Frontend() + " --work " + s.Arg("work") +
          " alder_driven alder_driven -- --headless --frames 2400 --disc " + testsupport::Quoted(kDisc) +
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
