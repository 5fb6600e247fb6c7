// Input scripts: what each step holds, and the lines refused with their
// numbers.
#include <gtest/gtest.h>

#include <string>

#include "console/ctrl.h"
#include "host/input.h"

namespace {

using host::input::Script;

TEST(InputScript, StepsHoldTheirButtonsAndStickFrameByFrame) {
  Script s;
  std::string error;
  // Frames count from 1, so "2 cross" holds frames 1 and 2 and the UP step holds frame 3. Nothing
  // covers frames 4 to 6, because @7 moves the next step to frame 7, and "3 hold" runs to frame 9.
  ASSERT_TRUE(s.Parse("# a comment line\n"
                      "2 cross\n"
                      "\n"
                      "1 UP Circle lx=0 ly=255   # trailing comment\n"
                      "@7\n"
                      "3 hold\n",
                      "t.txt", error))
      << error;
  struct Want {
    uint64_t frame;
    uint32_t buttons;
    int lx, ly;
  };
  // The frames picked are the edges of the steps and the gap. Outside a step the pad reads no
  // buttons and a centred stick at 128, even long after the script is over.
  for (Want w : {Want{1, PSP_CTRL_CROSS, 128, 128}, Want{2, PSP_CTRL_CROSS, 128, 128},
                 Want{3, PSP_CTRL_UP | PSP_CTRL_CIRCLE, 0, 255}, Want{4, 0, 128, 128}, Want{6, 0, 128, 128},
                 Want{7, PSP_CTRL_HOLD, 128, 128}, Want{9, PSP_CTRL_HOLD, 128, 128}, Want{10, 0, 128, 128},
                 Want{1000000, 0, 128, 128}}) {
    pf::ctrl::PadState p = s.At(w.frame);
    EXPECT_EQ(p.buttons, w.buttons) << "frame " << w.frame;
    EXPECT_EQ(p.lx, w.lx) << "frame " << w.frame;
    EXPECT_EQ(p.ly, w.ly) << "frame " << w.frame;
  }
  // End is the first frame after the last step: 7 + 3 = 10.
  EXPECT_EQ(s.End(), 10u);
}

TEST(InputScript, BadLinesNameTheirLineNumbers) {
  struct Case {
    const char* text;
    const char* message;
  };
  for (Case c : {Case{"1 cross\n\n2 crosss\n", "s.txt:3: unknown button 'crosss'"},
                 Case{"cross\n", "s.txt:1: a step starts with its frame count"},
                 Case{"0 cross\n", "s.txt:1: a step starts with its frame count"},
                 Case{"-2\n", "s.txt:1: a step starts"},
                 Case{"1 lx=256\n", "s.txt:1: lx takes 0 to 255"},
                 Case{"1 lz=3\n", "s.txt:1: unknown setting 'lz=3'"},
                 Case{"5\n@3\n", "s.txt:2: @3 goes back"},
                 Case{"@x\n", "s.txt:1: '@x' is not a frame number"},
                 Case{"@4 cross\n", "s.txt:1: nothing may follow @4"}}) {
    Script s;
    std::string error;
    EXPECT_FALSE(s.Parse(c.text, "s.txt", error)) << c.text;
    // rfind at position 0 matches only the start of the error, so a case may give just the head of
    // its message.
    EXPECT_EQ(error.rfind(c.message, 0), 0u) << c.text << " gave: " << error;
  }
  Script s;
  std::string error;
  EXPECT_FALSE(s.Load("/nonexistent/input.txt", error));
  EXPECT_NE(error.find("cannot open"), std::string::npos);
}

}  // namespace
