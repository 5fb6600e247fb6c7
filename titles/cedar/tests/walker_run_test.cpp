// The walker troop through the object step's passes over a floor: a
// spawner post's walker falls, lands, waits its delay, appears (its script
// calling the next step), and walks toward the player; struck, it dies
// with its corpse, scores, and its removal counts the troop down.
#include <gtest/gtest.h>

#include <algorithm>

#include "titles/cedar/data/walker_data.h"
#include "titles/cedar/enemies/walkers.h"
#include "titles/cedar/objects/contact.h"
#include "titles/cedar/objects/families.h"
#include "titles/cedar/objects/object_step.h"
#include "titles/cedar/tests/bg_map_fixture.h"

namespace {

namespace wd = cedar_walker_data;
constexpr int16_t kGroundY = 1024 - 255;  // standing on the floor of row 256

class CedarWalkerRun : public cedartest::BgMap {
 protected:
  void SetUp() override {
    BgMap::SetUp();
    Floor(0, 1008, 256);
    const uint32_t p = cedar_wram(kWrPlayer1);
    wr32(cedar_wram(kWrPlayerRecord), p);
    wr8(cedar_wram(kWrInGame), 1);
    wr16(p + kObjX + 2, 300);
    wr16(p + kObjY + 2, uint16_t(kGroundY));
    wr16(cedar_wram(kWrPlayerX), 300);
    wr16(cedar_wram(kWrPlayerY), uint16_t(kGroundY));
    wr16(cedar_wram(kWrCameraX + 2), 200);
    wr16(cedar_wram(kWrCameraY + 2), uint16_t(kGroundY - 40));
    wr16(cedar_game_record(kGrRank), 120);
  }
  static uint8_t Live() { return rd8(cedar_wram(kWrWalkerLive)); }
  // A post placed at (x, y) of kind 'C', set up as the placement's entry
  // routine does.
  static uint32_t Post(int16_t x, int16_t y) {
    cedar_obj_alloc_a();
    const uint32_t o = cedar_cpu.a0;
    wr8(o + kWalkerKind, 'C');
    wr16(o + kObjX + 2, uint16_t(x));
    wr16(o + kObjY + 2, uint16_t(y));
    wr8(o + kObjSize, 4);
    cedar_cpu.a1 = o;
    cedar_walker_post_setup();
    return o;
  }
  static uint32_t WalkerOf(uint32_t post) {
    for (int k = 0; k < kCedarPools[kPoolA].count; ++k) {
      const uint32_t o = cedar_pool_object(kPoolA, k);
      if (o != post && rd8(o + kObjState) != 0 && rd32(o + kWalkerSteps) ==
                                                       Addr(&cedar_walker_step_table[kWalkerPostWalkerSteps]))
        return o;
    }
    return 0;
  }
};

TEST_F(CedarWalkerRun, APostsWalkerFallsWaitsAppearsAndWalksTowardThePlayer) {
  const uint32_t post = Post(420, kGroundY + 60);
  uint32_t w = 0;
  for (int f = 0; f < 3 && w == 0; ++f) {
    cedar_obj_run_a();
    w = WalkerOf(post);
  }
  ASSERT_NE(w, 0u);
  EXPECT_EQ(Live(), 1);
  EXPECT_EQ(rd16(post + kWalkerWait), 240);
  // It falls to the floor and waits its delay (100 at rank 120), then
  // appears and walks: step 5 (the floor wait) once the appearing's
  // script has called on through the hold.
  int frames = 0;
  while (rd8(w + kWalkerStep) < 5 && frames < 400) {
    wr8(cedar_wram(kWrFrameCounter), uint8_t(frames));
    cedar_obj_run_a();
    ++frames;
  }
  ASSERT_LT(frames, 400);
  EXPECT_GE(frames, 100);
  EXPECT_EQ(int16_t(rd16(w + kObjY + 2)), kGroundY);
  EXPECT_EQ(rd8(w + kObjFlags) & 0xc1, 0x41) << "walking toward -x, to the player";
  EXPECT_EQ(int16_t(rd16(w + kObjSpeedX)), -435);
  EXPECT_EQ(rd16(w + kObjMotionWord), kCedarContactWalkLeft);
  EXPECT_EQ(rd8(w + kObjCollide), 135);
  const int16_t x0 = int16_t(rd16(w + kObjX + 2));
  for (int f = 0; f < 10; ++f) cedar_obj_run_a();
  EXPECT_LT(int16_t(rd16(w + kObjX + 2)), x0 - 10);
  // Killed: its death script's call 1 removes it, the corpse lies and goes.
  wr8(w + kObjFlags, rd8(w + kObjFlags) | 8u);
  wr8(w + kObjCollide, 0);
  for (int f = 0; f < 60 && rd8(w + kObjState) != 0; ++f) cedar_obj_run_a();
  EXPECT_EQ(rd8(w + kObjState), 0);
  EXPECT_EQ(Live(), 0);
}

// A generated walker of kind 'A': its shadow waits at the player, it
// drops in beside him, lands, appears, marches past him, lingers, stops
// and leaves, the troop counted down by its leaving script's removal.
TEST_F(CedarWalkerRun, AGeneratedWalkerDropsInBesideThePlayerMarchesLingersAndLeaves) {
  wr8(cedar_wram(kWrRandom + 1), 0);  // the side table's first column: right
  cedar_cpu.a1 = cedar_wram(kWrPoolH);
  cedar_walker_spawn();
  const uint32_t w = cedar_cpu.a0;
  ASSERT_EQ(rd8(w + kWalkerKind), 'A');
  EXPECT_EQ(Live(), 1);
  uint8_t steps_seen = 0;
  int frames = 0;
  bool landed = false, marched = false, lingered = false;
  for (; frames < 1500 && rd8(w + kObjState) != 0; ++frames) {
    wr8(cedar_wram(kWrFrameCounter), uint8_t(frames));
    cedar_obj_run_a();
    steps_seen = std::max(steps_seen, rd8(w + kWalkerStep));
    landed = landed || (rd8(w + kWalkerStep) >= 3 && int16_t(rd16(w + kObjY + 2)) == kGroundY);
    marched = marched || rd8(w + kObjCollide) == 135;
    cedar_cpu.a1 = w;
    lingered = lingered || cedar_obj_routine(kObjSecondRoutine) == cedar_walker_linger_tick;
  }
  EXPECT_LT(frames, 1500);
  EXPECT_GT(frames, 100) << "its delay, the drop, the appearing, the march to the player";
  EXPECT_EQ(steps_seen, 5);
  EXPECT_TRUE(landed);
  EXPECT_TRUE(marched);
  EXPECT_TRUE(lingered);
  EXPECT_EQ(Live(), 0);
  EXPECT_EQ(rd8(cedar_wram(kWrWalkerCount)), 1) << "counted as it emerged";
}

}  // namespace
