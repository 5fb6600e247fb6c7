// The story's and the ending's block types: a walker outside its window,
// the orbiters' launch and
// orbit, the risers' sway, the runners' hold byte, the script walker's
// legs, the rising-block release, and the walker signal that ties the
// ending's three.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "titles/cedar/data/fx_data.h"
#include "titles/cedar/tests/fx_fixture.h"

namespace {

constexpr uint32_t kHold = 0xd02c, kWalker = 0xd894;

class FxStory : public cedartest::FxFixture {
 protected:
  static int Count(uint8_t type) {
    int n = 0;
    for (uint32_t k = 0; k < kFxBlockCount; ++k) {
      const uint32_t b = cedar_wram(kWrFxBlocks + kFxBlockBytes * k);
      n += Live(b) && rd8(b + kFxType) == type;
    }
    return n;
  }
  // The first live block of `type` (with `fresh`, one not yet set up).
  static uint32_t Find(uint8_t type, bool fresh = false) {
    for (uint32_t k = 0; k < kFxBlockCount; ++k) {
      const uint32_t b = cedar_wram(kWrFxBlocks + kFxBlockBytes * k);
      if (Live(b) && rd8(b + kFxType) == type && (!fresh || State(b) == 0)) return b;
    }
    return 0;
  }
  size_t Wakes() const {
    size_t n = 0;
    for (size_t at = said_.text().find("cedar_task_wake: task 2"); at != std::string::npos;
         at = said_.text().find("cedar_task_wake: task 2", at + 1)) {
      ++n;
    }
    return n;
  }
};

TEST_F(FxStory, TheOrbiterSlowsForItsLaunchThenCirclesItsEllipse) {
  Scroll(384, 0);
  struct Case {
    uint8_t variant;
    int flight;
  } const cases[] = {{0, 59}, {1, 59}, {2, 59}};
  for (const Case& c : cases) {
    SCOPED_TRACE(int(c.variant));
    cedar_blocks_init();
    const CedarFx16Row& row = cedar_fx16_rows[c.variant];
    const uint32_t b = Spawn(16, row.spawn_x, 0, c.variant, 0, 129);
    Frame();
    int flight = 0;
    while (Sub(b) == 0 && flight < 200) {
      Frame();
      ++flight;
    }
    EXPECT_EQ(flight, c.flight);
    Frame();  // the orbit armed
    ASSERT_EQ(Sub(b), 4u);
    const auto& ellipse = row.ellipse == 0 ? cedar_fx16_ellipse_a : cedar_fx16_ellipse_b;
    // Pair 0 first, then on by the step: forwards for 256, backwards
    // (63, 62, ...) for -256; 64 frames an orbit.
    for (int f = 0; f < 130; ++f) {
      Frame();
      const int pair = ((row.step > 0 ? f : -f) % 64 + 64) % 64;
      EXPECT_EQ(cedar_fx_x(b), row.centre_x + ellipse[size_t(2 * pair)]) << f;
      EXPECT_EQ(cedar_fx_y(b), row.centre_y + ellipse[size_t(2 * pair + 1)]) << f;
    }
  }
}

TEST_F(FxStory, AWalkerOutsideItsWindowMovesAndAnimatesUnseen) {
  // x - scroll x + 32 past the span of 448: outside, on no list.
  const uint32_t b = Spawn(13, 500, 72, 0);
  uint32_t frames_seen = 0, last = 0;
  for (int f = 0; f < 40; ++f) {
    const uint32_t x = rd32(b + kFxX);
    Frame();
    EXPECT_GT(rd32(b + kFxX), x) << f;
    EXPECT_EQ(rd8(b + kFxVisible), 0u) << f;
    EXPECT_FALSE(Listed(b)) << f;
    frames_seen += rd32(b + kFxFrame) != last;
    last = rd32(b + kFxFrame);
  }
  EXPECT_GE(frames_seen, 4u);
  // Brought into the window by the scroll, the same walker is listed.
  Scroll(300, 40);
  Frame();
  EXPECT_EQ(rd8(b + kFxVisible), 1u);
  EXPECT_TRUE(Listed(b));
}

TEST_F(FxStory, TheRiserSwaysFromItsBaseAndIsFreedTheFrameAfterItPassesTheView) {
  const uint32_t b = Spawn(14, 192, 136, 1);
  Frame();
  std::vector<int> xs;
  int frames = 1;
  while (State(b) == 2 && frames < 400) {
    Frame();
    ++frames;
    xs.push_back(cedar_fx_x(b));
  }
  // The sway of its position (16 for variant 1), not a running sum: it
  // repeats every 32 frames.
  ASSERT_GT(xs.size(), 64u);
  for (size_t f = 0; f < xs.size(); ++f) EXPECT_EQ(xs[f], 192 + cedar_fx14_sway[(8 + f) % 32]) << f;
  EXPECT_GE(uint16_t(cedar_fx_y(b)), 40 + 256);
  EXPECT_TRUE(Live(b));
  Frame();
  EXPECT_FALSE(Live(b));
}

TEST_F(FxStory, TheRunnerWaitsWhileTheHoldByteIsSetThenRunsOutAndSetsIt) {
  for (uint8_t variant : {0, 1}) {
    SCOPED_TRACE(int(variant));
    cedar_blocks_init();
    Scroll(384, 0);
    wr8(cedar_wram(kHold), 255);
    const uint32_t b = Spawn(15, 592, 64, variant, 0, 128);
    for (int f = 0; f < 300; ++f) Frame();
    EXPECT_EQ(Sub(b), 2u);
    EXPECT_EQ(cedar_fx_x(b), 592);
    wr8(cedar_wram(kHold), 0);
    for (int f = 0; f < cedar_fx15_delay[variant]; ++f) Frame();
    EXPECT_EQ(Sub(b), 4u);
    int frames = 0;
    while (Live(b) && frames < 1000) {
      EXPECT_EQ(rd8(cedar_wram(kHold)), 0u);
      Frame();
      ++frames;
    }
    EXPECT_FALSE(Live(b));
    EXPECT_EQ(rd8(cedar_wram(kHold)), 255u);
  }
}

TEST_F(FxStory, TheWalkersMiddleVariantReleasesRisersOnlyOnSixteenthFrames) {
  Scroll(0, 40);
  const uint32_t b = Spawn(13, 320, 72, 1);
  int released = 0;
  for (int f = 0; f < 72 + 360 + 1 && Live(b); ++f) {
    const int before = Count(14);
    const uint8_t frame = rd8(cedar_wram(kWrVblankCount));
    Frame();
    if (Count(14) > before) {
      ++released;
      EXPECT_EQ(frame & 15, 0) << f;
      EXPECT_EQ(rd8(Find(14, true) + kFxVariant), (frame >> 4) & 3);
    }
  }
  EXPECT_GE(released, 360 / 16 - 1);
  EXPECT_LE(released, 360 / 16 + 1);
  // With every block taken, the release is skipped and the walker goes on.
  cedar_blocks_init();
  const uint32_t w = Spawn(13, 320, 72, 1);
  while (Spawn(21) != 0) {
  }
  for (int f = 0; f < 100; ++f) Frame();
  EXPECT_EQ(Count(14), 0);
  EXPECT_EQ(Sub(w), 4u);
}

TEST_F(FxStory, TheScriptWalkersLegsAndTheWalkerSignalTieTheEndingsThreeBlocks) {
  Scroll(0, 0);
  // The wake's call saves the registers on the task's stack.
  cedar_cpu.a7 = cedar_wram(0x1000);
  wr8(cedar_wram(kWalker), 7);
  const uint32_t waiter = Spawn(18, 192, 72);
  const uint32_t walker = Spawn(20, -32, 184, 0, 0, 128);
  Frame();
  EXPECT_EQ(rd8(cedar_wram(kWalker)), 0u);
  // Leg 1 to its end mark, the pause of 40.
  int frames = 0;
  while (Sub(walker) != 2 && frames < 1000) Frame(), ++frames;
  ASSERT_EQ(rd8(walker + kFxPair), 22u);
  while (Sub(walker) == 2) Frame();
  // The companion (type 19) comes at the pause's end and clears the
  // signal at its set-up, before the waiter (a higher block) looks.
  const uint32_t companion = Find(19);
  ASSERT_NE(companion, 0u);
  wr8(cedar_wram(kWalker), 9);
  Frame();
  EXPECT_EQ(rd8(cedar_wram(kWalker)), 0u);
  // Leg 2: the end-mark entry's count is spent first, 18 frames in
  // direction 22, then the next entry's.
  const auto& d22 = cedar_fx20_directions_512[22];
  for (int f = 0; f < 17; ++f) {
    const uint32_t x = rd32(walker + kFxX), y = rd32(walker + kFxY);
    Frame();
    EXPECT_EQ(rd8(walker + kFxPair), 22u) << f;
    EXPECT_EQ(rd32(walker + kFxX) - x, uint32_t(d22[0] * 256)) << f;
    EXPECT_EQ(rd32(walker + kFxY) - y, uint32_t(d22[1] * 256)) << f;
  }
  Frame();
  EXPECT_EQ(rd8(walker + kFxPair), 24u);
  // On to its end: the signal 255, and the walker freed.
  frames = 0;
  while (rd8(cedar_wram(kWalker)) != 255 && frames < 2000) {
    EXPECT_TRUE(Live(walker));
    Frame(), ++frames;
  }
  EXPECT_EQ(State(walker), 4u);
  Frame();
  EXPECT_FALSE(Live(walker));
  // The waiter (a higher block) saw it in the frame it was set: 138 + 28
  // + 36 frames from then to its wake of task 2, the walker's last frame
  // the first of them.
  EXPECT_EQ(Sub(waiter), 6u);
  EXPECT_EQ(Wakes(), 0u);
  for (int f = 0; f < 138 + 28 + 36 - 2; ++f) Frame();
  EXPECT_EQ(Wakes(), 0u);
  Frame();
  EXPECT_EQ(Wakes(), 1u);
  for (int f = 0; f < 50; ++f) Frame();
  EXPECT_EQ(Wakes(), 1u);
  EXPECT_TRUE(Live(waiter));
}

}  // namespace
