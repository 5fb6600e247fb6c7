// Character 3's charge command readers: the charge in consecutive frames,
// the release window, the go direction and the strength window.
#include <gtest/gtest.h>

#include <vector>

#include "titles/damson/fighters/c3_charge.h"

namespace {

uint8_t g_draw = 0;  // rand8 & 31 = 0: a window of 8
uint8_t Draw() { return g_draw; }

struct Fixture {
  C3Reader r{};
  uint8_t charge = 60;
  int8_t Frame(bool charging, bool go = false, uint8_t pressed = 0, uint8_t released = 0) {
    return c3_reader_step(r, {charging, go, pressed, released}, kC3PunchBits, charge, Draw);
  }
  // Load, charge the whole time, release: the reader waits for the go frame.
  void Charged() {
    Frame(false);
    for (int i = 0; i < charge; ++i) Frame(true);
    Frame(false);  // the release frame
  }
};

TEST(Character3Charge, TheChargeNeedsItsTimeInConsecutiveFrames) {
  Fixture f;
  f.Frame(false);
  for (int i = 0; i < 59; ++i) f.Frame(true);
  EXPECT_EQ(f.r.step, 1);
  f.Frame(false);  // one frame released restarts the count
  for (int i = 0; i < 59; ++i) f.Frame(true);
  EXPECT_EQ(f.r.step, 1);
  f.Frame(true);
  EXPECT_EQ(f.r.step, 2);
  const uint8_t times[4] = {60, 30, 12, 1};
  for (uint8_t level = 0; level < 4; ++level) EXPECT_EQ(c3_charge_time(level), times[level]);
}

// With a window of 8 the go direction counts on the 7 frames after the
// release frame; on the frame that brings the window from 1 it does not.
TEST(Character3Charge, TheGoDirectionCountsInsideTheReleaseWindow) {
  for (int wait : {0, 6, 7}) {
    Fixture f;
    f.Charged();
    for (int i = 0; i < wait; ++i) f.Frame(false);
    EXPECT_EQ(f.Frame(false, true, 0x10), wait < 7 ? 1 : -1) << wait;
    EXPECT_EQ(f.r.step, wait < 7 ? 4 : 0) << wait;
  }
}

// After the go frame: a strong button up to 8 frames after, a medium one up
// to 10, a weak one up to 12; a refused button does not end the window.
TEST(Character3Charge, TheStrengthWindowRefusesStrongerButtonsFirst) {
  struct Case {
    int after;
    uint8_t button;
    int8_t result;
  };
  const Case cases[] = {{8, 0x04, 2},  {9, 0x04, -1}, {9, 0x10, 1},  {10, 0x10, 1}, {11, 0x10, -1},
                        {11, 0x80, 0}, {12, 0x80, 0}, {13, 0x80, -1}, {5, 0x94, 0}};
  for (const Case& c : cases) {
    Fixture f;
    f.Charged();
    f.Frame(false, true);
    for (int i = 1; i < c.after; ++i) f.Frame(false);
    EXPECT_EQ(f.Frame(false, false, c.button), c.result) << c.after << " " << int(c.button);
  }
  // A refused strong press on frame 9, then a medium one on frame 10.
  Fixture f;
  f.Charged();
  f.Frame(false, true);
  for (int i = 1; i < 9; ++i) f.Frame(false);
  EXPECT_EQ(f.Frame(false, false, 0x04), -1);
  EXPECT_EQ(f.Frame(false, false, 0x10), 1);
}

TEST(Character3Charge, AReleasedButtonCompletesAndAPressComesFirst) {
  Fixture f;
  f.Charged();
  EXPECT_EQ(f.Frame(false, true, 0, 0x04), 2);
  Fixture g;
  g.Charged();
  g.Frame(false, true);
  EXPECT_EQ(g.Frame(false, false, 0x10, 0x80), 1);
  // The kick reader decodes its own bits.
  C3Reader k{4, 0, 0, 8, 3};
  EXPECT_EQ(c3_reader_step(k, {false, false, 0x20, 0}, kC3KickBits, 65, Draw), 1);
}

}  // namespace
