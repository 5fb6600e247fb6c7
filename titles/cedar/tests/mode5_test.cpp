// Mode 5's thrown body on the action fixture: the throw and the fall, the
// release by contact or off screen, the stop's end by time, by mode 6 or
// spent, the scans of pools A, B and F with their marks.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "titles/cedar/data/player_data.h"
#include "titles/cedar/data/stage_data.h"
#include "titles/cedar/tests/action_fixture.h"

namespace {

namespace cp = cedar_players;
using cedartest::ModeAction;

class Mode5 : public ModeAction {
 protected:
  static constexpr uint8_t kType = 10;
  uint32_t Body() const {
    for (uint32_t o : OfType(kPool96, kType)) {
      if (rd32(o + kObjRoutine) == cedar_routine_addr(cedar_m5_body)) return o;
    }
    return 0;
  }
  std::vector<uint32_t> Marks() const {
    std::vector<uint32_t> out;
    for (uint32_t o : OfType(kPool96, kType)) {
      if (rd32(o + kObjRoutine) == cedar_routine_addr(cedar_m5_mark)) out.push_back(o);
    }
    return out;
  }
  // A body stopped at (x, y), on a staggered frame when it runs.
  uint32_t StoppedBody(int16_t x, int16_t y) {
    const uint32_t b = cp::Take96();
    cp::OwnRoutine(b, cedar_m5_body);
    wr8(b + kObjType, 10);
    wr8(b + 72, 2);
    wr8(b + 73, 4);
    wr8(b + 74, 100);
    wr8(b + kObjHits, 2);
    wr32(b + kObjScript, Addr(cp::cedar_m5_fall_script));
    wr32(b + kObjFrames, Addr(cp::cedar_m5_sprites));
    cp::SetX(b, x);
    cp::SetY(b, y);
    wr32(cedar_wram(cedar_stage::kWrRider2), b);
    return b;
  }
  // One run of the body with d7 such that it scans.
  void Scan(uint32_t b) {
    cedar_cpu.a1 = b;
    set_w(cedar_cpu.d7, (4 - (rd8(cedar_wram(kWrFrameCounter)) & 3)) & 3);
    cedar_m5_body();
  }
  // An object of pool p on the draw list of its kind 'A' at (x, y).
  static uint32_t Listed(int pool, int list, int16_t x, int16_t y) {
    cedar_pool_take(kCedarPools[pool]);
    const uint32_t o = cedar_cpu.a0;
    wr8(o + kObjState, kObjActive);
    cp::SetX(o, x);
    cp::SetY(o, y);
    const CedarDrawList& l = pool == kPoolF ? cedar_draw_lists_f[0] : cedar_draw_lists[list];
    const uint32_t top = rd32(cedar_wram(l.top)) - 4;
    wr32(top, o);
    wr32(cedar_wram(l.top), top);
    wr8(cedar_wram(l.count), rd8(cedar_wram(l.count)) + 1u);
    return o;
  }
};

TEST_F(Mode5, TheBodyIsThrownFallsFasterToTheGroundReleasesThePlayerAndStaysUntilItsTimeIsOut) {
  Ask(5);
  Frame();
  const uint32_t b = Body();
  ASSERT_NE(b, 0u);
  EXPECT_EQ(rd32(cedar_wram(cedar_stage::kWrRider2)), b);
  EXPECT_EQ(rd8(cedar_wram(cedar_stage::kWrRider2Flag)), 1);
  EXPECT_EQ(cedar_gfx_bank2_request, 3);
  // Facing -x (flags bit 7 clear): thrown left, 5 pixels a frame, 1.5 up.
  std::vector<int> dx, dy;
  int32_t x = rd32(b + kObjX), y = rd32(b + kObjY);
  while (rd8(b + 73) == 0 && frame_ < 40) {
    Frame();
    dx.push_back(int32_t(rd32(b + kObjX)) - x);
    dy.push_back(int32_t(rd32(b + kObjY)) - y);
    x = rd32(b + kObjX);
    y = rd32(b + kObjY);
  }
  ASSERT_EQ(dx.size(), 17u);
  for (size_t k = 0; k + 1 < dx.size(); ++k) {
    EXPECT_EQ(dx[k], -1280 * 256) << k;
    EXPECT_EQ(dy[k], 384 * 256) << k;  // 1.5 pixels a frame
  }
  EXPECT_EQ(rd8(cedar_wram(kWrM5ThrownLeft)), 1);
  // The fall grows by 64/256 a frame to 4 pixels a frame, until the ground.
  std::vector<int16_t> speeds;
  while (rd8(b + 73) == 2 && frame_ < 80) {
    Frame();
    speeds.push_back(int16_t(rd16(b + kObjSpeedY)));
  }
  ASSERT_GE(speeds.size(), 2u);
  EXPECT_EQ(speeds[0], -64);
  EXPECT_EQ(speeds[1], -128);
  EXPECT_EQ(rd8(b + 73), 4);
  EXPECT_FALSE(Held());
  EXPECT_TRUE(Released());
  const auto ring = cedartest::SoundRing();
  EXPECT_NE(std::find(ring.begin(), ring.end(), 65), ring.end());
  EXPECT_EQ(rd8(b + kObjKind), 'B');
  // 180 frames stopped, then 32 closing, then states 4 and 6.
  int stopped = 0;
  while (rd8(b + 73) == 4 && frame_ < 400) {
    Frame();
    ++stopped;
  }
  EXPECT_EQ(stopped, 180);
  EXPECT_EQ(rd8(b + kObjFlags), 160);  // the timeout turns it round
  int closing = 0;
  while (Body() != 0 && frame_ < 500) {
    Frame();
    ++closing;
  }
  EXPECT_EQ(closing, 32 + 2);
  EXPECT_EQ(rd8(cedar_wram(cedar_stage::kWrRider2Flag)), 0);
  EXPECT_EQ(rd8(cedar_wram(kWrActionActive)), 0);
  EXPECT_EQ(cedar_gfx_bank2_request, 0);
}

TEST_F(Mode5, TheFallMaxesOutAtFourPixelsAndOffScreenTheBodyEndsAtOnce) {
  wr8(p_ + kObjFlags, 0x80);
  Ask(5);
  Frame();
  const uint32_t b = Body();
  while (rd8(b + 73) == 0) Frame();
  EXPECT_GT(X(b), 200);  // thrown toward +x
  // High above the ground, the fall reaches its greatest speed.
  wr16(b + kObjY + 2, 270);  // the view's top
  for (int k = 0; k < 30; ++k) Frame();
  EXPECT_EQ(int16_t(rd16(b + kObjSpeedY)), -1024);
  EXPECT_TRUE(Held());
  // Leaving the screen: released, and gone in two frames.
  wr16(b + kObjX + 2, 3000);
  Frame();
  Frame();
  EXPECT_FALSE(Held());
  EXPECT_EQ(rd8(cedar_wram(kWrActionActive)), 0);
  Frame();
  Frame();
  EXPECT_EQ(Body(), 0u);
  EXPECT_EQ(rd8(cedar_wram(cedar_stage::kWrRider2Flag)), 0);
}

TEST_F(Mode5, InModeSixTheStoppedBodyTimesOutTheNextFrame) {
  const uint32_t b = StoppedBody(300, 100);
  wr8(p_ + kPlMode, 6);
  cedar_cpu.a1 = b;
  cedar_m5_body();
  EXPECT_EQ(rd8(b + 74), 1);
  cedar_cpu.a1 = b;
  cedar_m5_body();
  EXPECT_EQ(rd8(b + 73), 6);
  EXPECT_EQ(rd8(b + 74), 32);
}

// The durability starts at 2 and the test reads bit 7: 0 still holds, the
// third wearing hit spends it.
TEST_F(Mode5, TheThirdWearingHitSpendsTheBodyAndPoolBObjectsEndByTheirKind) {
  // Two hits leave 0: it holds on.
  const uint32_t worn = StoppedBody(300, 100);
  Listed(kPoolB, 3, 300, 100);
  Listed(kPoolB, 3, 301, 100);
  Scan(worn);
  for (const CedarDrawList& l : cedar_draw_lists) cedar_draw_list_reset(l);
  Scan(worn);
  EXPECT_EQ(rd8(worn + kObjHits), 0);
  EXPECT_EQ(rd8(worn + 73), 4);
  SetUp();
  const uint32_t b = StoppedBody(300, 100);
  const uint32_t own = Listed(kPoolB, 3, 300, 100);
  wr8(own + kObjOwnRoutine, 1);
  const uint32_t plain = Listed(kPoolB, 3, 305, 100);
  const uint32_t kept = Listed(kPoolB, 3, 295, 100);
  wr8(kept + kObjType, 24);
  Listed(kPoolB, 3, 400, 100);  // out of reach
  Scan(b);
  EXPECT_EQ(int8_t(rd8(b + kObjHits)), -1);
  EXPECT_EQ(rd8(own + kObjStep), 6);
  EXPECT_EQ(rd8(plain + kObjState), kObjRetiring);
  EXPECT_EQ(rd8(kept + kObjState), kObjActive);
  EXPECT_EQ(rd8(b + 73), 4);  // spent is seen on its next run
  Scan(b);
  EXPECT_EQ(rd8(b + 73), 6);
  EXPECT_EQ(rd8(b + 74), 32);
}

TEST_F(Mode5, PoolAObjectsAreWornByTheirCollisionBits) {
  struct Case {
    uint8_t bits, hits;
    int body_after;
    uint8_t hits_after;
    bool killed;
  };
  const Case cases[] = {
      {4, 2, 1, 1, false}, {4, 1, 1, 0, true}, {4, 0, 2, 0, false}, {8, 3, 1, 3, false}, {0, 3, 2, 3, false},
  };
  for (const Case& c : cases) {
    SetUp();
    const uint32_t b = StoppedBody(300, 100);
    const uint32_t a = Listed(kPoolA, 0, 302, 98);
    wr8(a + kObjCollide, c.bits);
    wr8(a + kObjHits, c.hits);
    Scan(b);
    SCOPED_TRACE(int(c.bits) * 10 + c.hits);
    EXPECT_EQ(int8_t(rd8(b + kObjHits)), c.body_after);
    EXPECT_EQ(rd8(a + kObjHits), c.hits_after);
    EXPECT_EQ((rd8(a + kObjCollide) & 16) != 0, c.killed);
    EXPECT_EQ((rd8(a + kObjFlags) & 8) != 0, c.bits == 4 && c.hits != 0);
  }
}

// Every object touching in one scan leaves a mark; the flag stops only the
// next scans. A mark lives 9 frames, 3 pixels to the player's side.
TEST_F(Mode5, TouchesInOneScanEachLeaveAMarkThatLivesNineFrames) {
  const uint32_t b = StoppedBody(300, 100);
  Listed(kPoolF, 0, 300, 100);
  Listed(kPoolF, 0, 310, 100);
  wr16(p_ + kObjX + 2, 304);
  wr16(p_ + kObjY + 2, 110);
  Scan(b);
  EXPECT_EQ(Marks().size(), 2u);  // the player's touch waits: a mark is out
  EXPECT_EQ(rd8(cedar_wram(kWrM5MarkOut)), 1);
  Scan(b);
  EXPECT_EQ(Marks().size(), 2u);
  // Their run: 9 frames, at the body 3 pixels to -x (the player faces -x).
  const uint32_t m = Marks()[0];
  int lived = 0;
  while (!Marks().empty() && lived < 20) {
    wr8(b + 74, 100);
    Frame();
    if (!Marks().empty()) {
      EXPECT_EQ(X(m), 297);
    }
    ++lived;
  }
  EXPECT_EQ(lived, 1 + 9 + 2);  // its set-up, nine, then states 4 and 6
  EXPECT_EQ(rd8(cedar_wram(kWrM5MarkOut)), 0);
}

TEST_F(Mode5, WithoutARecordThePlayerIsReleased) {
  Fill(kPool96, 0);
  Ask(5);
  Frame();
  EXPECT_FALSE(Held());
  EXPECT_EQ(rd8(cedar_wram(kWrActionActive)), 0);
  EXPECT_EQ(rd8(cedar_wram(cedar_stage::kWrRider2Flag)), 0);
}

}  // namespace
