// The charge detectors of characters 8 and 11: the charge and its let-go
// value, the drawn release window, the release directions, the press window
// by strength, released buttons and the command buffer of a blocked player.
#include <gtest/gtest.h>

#include "titles/damson/fighters/charge_detector.h"
#include "titles/damson/work/player_work.h"

namespace {

int32_t g_blocked = 0;
int g_asked = 0;
uint8_t g_draw = 0;  // 0: a window of 8
int32_t Blocked() {
  ++g_asked;
  return g_blocked;
}
uint8_t Draw() { return g_draw; }

constexpr uint16_t kAway = kChargeAway, kToward = kChargeToward, kUp = kChargeUp, kDown = kChargeDown;

struct Detector {
  const ChargeDetectorForm& f;
  int8_t initial;
  ChargeDetector d{};
  PlayerWork p{};
  explicit Detector(const ChargeDetectorForm& form, int8_t first = 60) : f(form), initial(first) {
    g_blocked = 0, g_asked = 0, g_draw = 0;
  }
  uint16_t Charge() const { return f.down_up ? kDown : kAway; }
  uint16_t Release() const { return f.down_up ? kUp : kToward; }
  // One frame: the directions held (facing +x, so both words agree) and the
  // buttons newly pressed and let go.
  int8_t Frame(uint16_t held, uint8_t pressed = 0, uint8_t released = 0) {
    p.pad_held = p.pad_held_rel = held;
    p.pad_pressed = pressed;
    p.pad_released = released;
    return charge_detector_run(d, f, p, initial, Blocked, Draw);
  }
  // Load, the whole charge, let go: the window is drawn.
  void Charged() {
    Frame(0);
    for (int i = 0; i < initial; ++i) Frame(Charge());
    Frame(0);
  }
};

const ChargeDetectorForm& C8(int k) { return kC8Detectors[k]; }
const ChargeDetectorForm& C11(int k) { return kC11Detectors[k]; }

TEST(ChargeDetector, TheChargeNeedsConsecutiveFramesAndLettingGoLoadsTheLetGoValue) {
  struct Case {
    const ChargeDetectorForm& f;
    int8_t aspen0, let_go;
  };
  const Case cases[] = {{C8(0), 60, 60}, {C8(1), 93, 108}, {C8(2), 60, 60}, {C11(0), 60, 80}, {C11(1), 60, 60}};
  for (const Case& c : cases) {
    Detector t(c.f, c.aspen0);
    t.Frame(0);
    EXPECT_EQ(t.d.charge, c.aspen0);
    for (int i = 0; i < 10; ++i) t.Frame(t.Charge());
    t.Frame(0);  // let go: the let-go value whatever the first charge was
    EXPECT_EQ(t.d.charge, c.let_go) << int(c.f.index);
    for (int i = 1; i < c.let_go; ++i) t.Frame(t.Charge());
    EXPECT_EQ(t.d.step, 1);
    t.Frame(t.Charge());
    EXPECT_EQ(t.d.step, 2) << int(c.f.index);
    t.Frame(t.Charge());  // held on: the window waits
    EXPECT_EQ(t.d.step, 2);
  }
  // The first charges: ASPEN by the charge level, DAMSON fixed.
  const int8_t aspen[3][4] = {{60, 35, 12, 1}, {93, 35, 12, 1}, {60, 35, 12, 1}};
  const int8_t damson8[3] = {60, 108, 60}, damson11[2] = {80, 60};
  for (uint8_t level = 0; level < 4; ++level) {
    for (int k = 0; k < 3; ++k) {
      EXPECT_EQ(charge_initial(kC8ChargeTimes[k], false, level), aspen[k][level]);
      EXPECT_EQ(charge_initial(kC8ChargeTimes[k], true, level), damson8[k]);
    }
    for (int k = 0; k < 2; ++k) {
      EXPECT_EQ(charge_initial(kC11ChargeTimes[k], false, level), aspen[0][level]);
      EXPECT_EQ(charge_initial(kC11ChargeTimes[k], true, level), damson11[k]);
    }
  }
}

// The window is drawn by rand8 & 31; it counts from the frame after the
// let-go, and the frame that brings it to 0 takes no release direction.
TEST(ChargeDetector, TheReleaseDirectionCountsInsideTheDrawnWindow) {
  struct Case {
    uint8_t draw;
    int wait;
    bool taken;
  };
  const Case cases[] = {{0, 0, true}, {0, 6, true}, {0, 7, false}, {19, 13, true}, {19, 14, false}};
  for (const Case& c : cases) {
    Detector t(C8(0));
    g_draw = c.draw;
    t.Charged();
    EXPECT_EQ(t.d.window, c.draw == 0 ? 8 : 15);
    for (int i = 0; i < c.wait; ++i) t.Frame(0);
    EXPECT_EQ(t.Frame(kToward, 0x04), c.taken ? 2 : -1) << int(c.draw) << " " << c.wait;
    EXPECT_EQ(t.d.step, c.taken ? 4 : 0);
    EXPECT_EQ(t.p.cmd_index == 0 && t.p.cmd_strength == 2, c.taken);
  }
}

TEST(ChargeDetector, TowardMustBeAloneWhileUpCountsWithAnything) {
  struct Case {
    const ChargeDetectorForm& f;
    uint16_t held;
    bool released;
  };
  const Case cases[] = {
      {C8(0), kToward | kUp, false},  {C8(1), kToward | kDown, false}, {C8(0), kToward, true},
      {C11(0), kToward | kUp, false}, {C8(2), kUp | kToward, true},    {C8(2), kUp | kAway | kDown, true},
      {C11(1), kUp | kAway, true},    {C8(2), kToward, false},
  };
  for (const Case& c : cases) {
    Detector t(c.f);
    t.Charged();
    t.Frame(c.held);
    EXPECT_EQ(t.d.step, c.released ? 4 : 3) << int(c.f.index) << " " << std::hex << c.held;
  }
}

// Frame 1 is the release frame. Strong buttons count for 9 frames, medium
// ones for 2 more, weak ones for 2 more; character 11's rush detector also
// ticks in its release frame, so each of its stages ends a frame sooner.
TEST(ChargeDetector, ThePressWindowClosesStrongerButtonsFirst) {
  struct Case {
    const ChargeDetectorForm& f;
    int frame;
    uint8_t button;
    int8_t result;
  };
  const Case cases[] = {
      {C8(0), 9, 0x04, 2},   {C8(0), 10, 0x04, -1}, {C8(0), 10, 0x10, 1},  {C8(0), 11, 0x10, 1},
      {C8(0), 12, 0x10, -1}, {C8(0), 13, 0x80, 0},  {C8(0), 14, 0x80, -1}, {C8(2), 9, 0x08, 2},
      {C8(1), 13, 0x40, 0},  {C11(1), 9, 0x08, 2},  {C11(1), 13, 0x40, 0}, {C11(0), 8, 0x04, 2},
      {C11(0), 9, 0x04, -1}, {C11(0), 12, 0x80, 0}, {C11(0), 13, 0x80, -1},
  };
  for (const Case& c : cases) {
    Detector t(c.f);
    t.Charged();
    t.Frame(t.Release());
    for (int i = 2; i < c.frame; ++i) t.Frame(0);
    EXPECT_EQ(t.Frame(0, c.button), c.result) << int(c.f.index) << " " << c.frame << " " << int(c.button);
    if (c.result < 0) continue;
    EXPECT_EQ(t.p.cmd_index, c.f.index);
    EXPECT_EQ(t.p.cmd_strength, c.result);
  }
  // A refused strong punch only spends a tick: a weaker one still follows,
  // and the detector keeps the strength it last saw.
  Detector t(C8(0));
  t.Charged();
  t.Frame(kToward);
  for (int i = 2; i < 10; ++i) t.Frame(0);
  EXPECT_EQ(t.Frame(0, 0x04), -1);
  EXPECT_EQ(t.d.strength, 2);
  EXPECT_EQ(t.Frame(0, 0x10), 1);
  EXPECT_EQ(g_asked, 1);  // only the complete command asks whether the player is free
}

TEST(ChargeDetector, ReleasedButtonsCountInTheReleaseFrameAndLaterWhereTheFormSays) {
  struct Case {
    const ChargeDetectorForm& f;
    int frame;
    uint8_t pressed, released;
    int8_t result;
  };
  const Case cases[] = {
      {C8(1), 1, 0, 0x08, 2},    {C8(1), 3, 0, 0x08, -1},   {C8(0), 3, 0, 0x04, 2},  {C8(2), 3, 0, 0x20, 1},
      {C11(0), 3, 0, 0x10, 1},   {C11(1), 3, 0, 0x40, 0},   {C8(0), 1, 0, 0x80, 0},
      {C8(0), 3, 0x04, 0x80, 2},  // a press comes before a release
  };
  for (const Case& c : cases) {
    Detector t(c.f);
    t.Charged();
    if (c.frame > 1) t.Frame(t.Release());
    for (int i = 2; i < c.frame; ++i) t.Frame(0);
    EXPECT_EQ(t.Frame(c.frame == 1 ? t.Release() : 0, c.pressed, c.released), c.result)
        << int(c.f.index) << " " << c.frame;
  }
}

// A blocked player keeps the command in the buffer; cmd_buffered (the
// reaction mark) locks the first one. Character 8's kick and down-up
// detectors leave a locked buffer alone; the others write over it.
TEST(ChargeDetector, ABlockedPlayerBuffersTheCommandByEachDetectorsRule) {
  struct Case {
    const ChargeDetectorForm& f;
    uint8_t mark, locked;
    uint8_t index_after;  // 9: left as it was
    uint8_t locked_after;
  };
  const Case cases[] = {
      {C8(0), 0, 0, 0, 0}, {C8(0), 1, 0, 0, 1}, {C8(0), 1, 1, 0, 1},  {C8(1), 1, 0, 1, 1},
      {C8(1), 0, 1, 9, 1}, {C8(2), 1, 1, 9, 1}, {C11(0), 0, 1, 0, 1}, {C11(1), 1, 1, 1, 1},
      {C11(1), 1, 0, 1, 1},
  };
  for (const Case& c : cases) {
    Detector t(c.f);
    t.Charged();
    t.p.cmd_index = 9, t.p.cmd_strength = 9;
    t.p.reaction_mark = c.mark, t.p.cmd_buffer_locked = c.locked;
    g_blocked = 1;
    EXPECT_EQ(t.Frame(t.Release(), c.f.buttons & (c.f.medium)), -1);
    EXPECT_EQ(t.p.cmd_index, c.index_after) << int(c.f.index) << " " << int(c.mark) << int(c.locked);
    EXPECT_EQ(t.p.cmd_strength, c.index_after == 9 ? 9 : 1);
    EXPECT_EQ(t.p.cmd_buffer_locked, c.locked_after);
    EXPECT_EQ(t.d.tick, 7);  // the refused command spends a press tick
    EXPECT_EQ(t.d.step, 4);
  }
}

}  // namespace
