// The stage end's objects: the scatter's tables, its waves and last piece
// (which raises the end signal), and the controller that starts the
// closing task and ends the stage once it is done; pool E's real pools.
#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "titles/cedar/data/scatter_data.h"
#include "titles/cedar/flow/front.h"
#include "titles/cedar/machine/tasks.h"
#include "titles/cedar/neighbours.h"
#include "titles/cedar/objects/object_step.h"
#include "titles/cedar/players/control.h"
#include "titles/cedar/players/states.h"
#include "titles/cedar/stage/scatter.h"
#include "titles/cedar/tests/pool_fixture.h"

namespace {

namespace sc = cedar_scatter;

class Scatter : public cedartest::PoolsBuilt {
 protected:
  void SetUp() override {
    PoolsBuilt::SetUp();
    player_ = cedar_wram(kWrPlayer1);
    wr32(cedar_wram(kWrPlayerRecord), player_);
    // The game task's stack, which the task creation saves the registers on.
    cedartest::TaskStack(1);
  }
  // The live objects of pool E of `type`.
  static std::vector<uint32_t> Live(uint8_t type) {
    std::vector<uint32_t> out;
    for (int i = 0; i < kCedarPools[kPoolE].count; ++i) {
      const uint32_t o = cedar_pool_object(kPoolE, i);
      if ((rd8(o + kObjState) & (kObjActive | kObjNextPass)) && rd8(o + kObjType) == type) out.push_back(o);
    }
    return out;
  }
  // A play frame's pool-E pass, the frame counter stepped.
  static void Frame() {
    wr8(cedar_wram(kWrFrameCounter), rd8(cedar_wram(kWrFrameCounter)) + 1u);
    cedar_obj_run_e();
  }
  static uint32_t Spawn(void (*spawn)()) {
    cedar_cpu.a1 = 0;
    spawn();
    return (cedar_cpu.d0 & 0xffff) ? cedar_cpu.a0 : 0;
  }
  static int16_t X(uint32_t o) { return int16_t(rd16(o + kObjX + 2)); }
  static int16_t Y(uint32_t o) { return int16_t(rd16(o + kObjY + 2)); }
  static CedarDirVector Speed(uint32_t o) { return {int16_t(rd16(o + kObjSpeedX)), int16_t(rd16(o + kObjSpeedY))}; }
  uint32_t player_ = 0;
};

// The 32 directions by their rule: S(k) from the nine q values, x = S(d),
// y = S(d + 8).
TEST(ScatterTables, TheDirectionSpeedsFollowTheirRuleAndThePiecesTablesAreTheGames) {
  const int q[9] = {0, 149, 293, 426, 542, 638, 708, 752, 768};
  const auto s = [&](int k) { return k <= 8 ? q[k] : k <= 16 ? q[16 - k] : k <= 24 ? -q[k - 16] : -q[32 - k]; };
  for (int d = 0; d < 32; ++d) {
    SCOPED_TRACE(d);
    EXPECT_EQ(sc::cedar_dir32_speed[d][0], s(d));
    EXPECT_EQ(sc::cedar_dir32_speed[d][1], s((d + 8) % 32));
  }
  EXPECT_EQ(sc::cedar_dir32_speed[0], (CedarDirVector{0, 768}));
  EXPECT_EQ(sc::cedar_dir32_speed[8], (CedarDirVector{768, 0}));
  // Looks 0-6: offsets 14, 24, 34 twice, then 44; one frame of 4 (size
  // class 15) and the end.
  const uint16_t offsets[7] = {14, 24, 34, 14, 24, 34, 44};
  const uint8_t patterns[7] = {0, 1, 2, 0, 1, 2, 3};
  for (int l = 0; l < sc::kLooks; ++l) {
    const uint8_t* t = sc::cedar_t106_looks;
    ASSERT_EQ(t[2 * l] | t[2 * l + 1] << 8, offsets[l]);
    const uint8_t* f = t + offsets[l];
    EXPECT_EQ(f[0], 4);
    EXPECT_EQ(f[1], patterns[l]);
    EXPECT_EQ(f[7], 15);
    EXPECT_EQ(f[8], 240);
  }
  // Rows 0-2 and again 3-5 of the step times; the last steps held 255.
  const uint8_t times[3][6] = {{4, 5, 6, 7, 8, 255}, {4, 5, 6, 7, 255, 255}, {4, 4, 5, 255, 255, 255}};
  const uint8_t dirs[6][6] = {{30, 29, 28, 27, 26, 25}, {31, 30, 29, 28, 27, 27}, {0, 31, 30, 30, 30, 30},
                              {2, 3, 4, 5, 6, 7},       {1, 2, 3, 4, 5, 5},       {0, 1, 3, 3, 3, 3}};
  for (int i = 0; i < sc::kPieces; ++i) {
    for (int k = 0; k < 8; ++k) {
      EXPECT_EQ(sc::cedar_t106_step_time[8 * i + k], k < 6 ? times[i % 3][k] : 0) << i << " " << k;
      EXPECT_EQ(sc::cedar_t106_step_dir[8 * i + k], k < 6 ? dirs[i][k] : 0) << i << " " << k;
    }
    EXPECT_EQ(sc::cedar_t106_facing[i], i < 3 ? 96 : 160);
  }
  EXPECT_EQ(sc::cedar_t106_start_pos[5][0], 400);
  EXPECT_EQ(sc::cedar_t106_start_pos[5][1], 176);
}

// The manager: waves of six 39 and 78 frames after its first state-2
// frame, the last piece at frame 80, then it goes; the wave pieces show
// looks 0-5 (patterns 0, 1, 2), the last piece pattern 3 from (400, 176)
// facing 160 after 60 frames, flying row 5's path; the last piece above y
// 256 raises the end signal and the player-hidden byte; everything goes
// back to pool E.
TEST_F(Scatter, TheManagerSendsTwoWavesAndTheLastPieceWhichRaisesTheEndSignal) {
  const uint8_t free_before = rd8(cedar_wram(kCedarPools[kPoolE].free_count));
  const uint32_t manager = Spawn(cedar_spawn_type106);
  ASSERT_NE(manager, 0u);
  EXPECT_EQ(rd8(cedar_type_count(106)), 1u);
  Frame();  // its start
  std::vector<int> sent;
  size_t pieces = 0;
  uint32_t last = 0;
  int last_from = 0, signal = 0, gone = 0;
  std::vector<uint8_t> wave_patterns;
  std::map<uint32_t, uint8_t> steps;
  for (int f = 1; f <= 400 && gone == 0; ++f) {
    Frame();
    const std::vector<uint32_t> live = Live(106);
    size_t now = 0;
    for (uint32_t o : live) now += o != manager;
    if (now > pieces && f <= 80) sent.push_back(f);
    pieces = now;
    for (uint32_t o : live) {
      if (o == manager || rd8(o + sc::kLast) == 0 || last != 0) continue;
      last = o;
    }
    if (last != 0 && last_from == 0 && rd8(last + kObjStep) == 2) {
      last_from = f;
      EXPECT_EQ(X(last), 400);
      EXPECT_EQ(Y(last), 176);
      EXPECT_EQ(rd8(last + kObjFlags), 160u);
      EXPECT_EQ(rd8(last + sc::kPieceNumber), 5u);
      EXPECT_EQ(rd8(last + kObjFrame), 3u);
    }
    // Each wave piece's look as it is placed.
    for (uint32_t o : live) {
      const uint8_t step = rd8(o + kObjStep);
      if (o != manager && step == 2 && steps[o] == 0 && rd8(o + sc::kLast) == 0) wave_patterns.push_back(rd8(o + kObjFrame));
      steps[o] = step;
    }
    if (signal == 0 && rd8(cedar_wram(sc::kWrEndSignal)) != 0) {
      signal = f;
      EXPECT_GT(Y(last), 256);
      EXPECT_EQ(rd8(cedar_wram(cedar_players::kWrPlayerHidden)), 1u);
    }
    if (signal != 0 && rd8(cedar_type_count(106)) == 0) gone = f;
  }
  EXPECT_EQ(sent, (std::vector<int>{39, 78, 80}));
  // The last piece waits 60 frames (placed on the next), flies, and the
  // end signal comes once it is above 256.
  EXPECT_EQ(last_from, 80 + 60 + 1);
  ASSERT_GT(signal, last_from);
  EXPECT_GT(gone, 0);
  EXPECT_EQ(wave_patterns.size(), 12u);
  for (uint8_t p : wave_patterns) EXPECT_LT(p, 3u);
  EXPECT_EQ(rd8(cedar_wram(kCedarPools[kPoolE].free_count)), free_before);
}

// A piece's path: piece 2 goes up (direction 0), then bends through 31
// and 30, row 2 of the tables, each step on its setting frame and the
// frames it counts (4, 4, 5); the first wave's delays are 1, 5, 10, 15,
// 20, 25.
TEST_F(Scatter, PieceTwoGoesUpFiveFramesThenBendsThroughThirtyOneAndThirty) {
  const uint32_t manager = Spawn(cedar_spawn_type106);
  ASSERT_NE(manager, 0u);
  cedar_cpu.a1 = manager;
  cedar_t106_spawn_set();
  std::vector<uint32_t> wave;
  for (uint32_t o : Live(106))
    if (o != manager) wave.push_back(o);
  ASSERT_EQ(wave.size(), 6u);
  for (int i = 0; i < 6; ++i) {
    EXPECT_EQ(rd8(wave[size_t(i)] + sc::kPieceNumber), uint32_t(i));
    EXPECT_EQ(rd8(wave[size_t(i)] + kObjCountdown), i == 0 ? 1u : uint32_t(5 * i));
    EXPECT_LT(rd8(wave[size_t(i)] + sc::kLook), 6u);
  }
  const uint32_t two = wave[2];
  wr8(manager + kObjState, 0);  // only the pieces run
  std::vector<CedarDirVector> path;
  std::vector<std::pair<int, int>> places;
  for (int f = 0; f < 40; ++f) {
    Frame();
    if (rd8(two + kObjStep) == 2) {
      path.push_back(Speed(two));
      places.push_back({X(two), Y(two)});
    }
  }
  // Placed on the frame after its 10-frame wait; from the next it flies.
  ASSERT_EQ(path.size(), size_t(40 - 11));
  EXPECT_EQ(path[0], (CedarDirVector{0, 0}));
  path.erase(path.begin());
  places.erase(places.begin());
  const std::vector<std::pair<int, int>> want = {{0, 5}, {31, 5}, {30, 6}};
  size_t at = 0;
  for (const auto& [dir, frames] : want) {
    for (int k = 0; k < frames; ++k, ++at) EXPECT_EQ(path[at], sc::cedar_dir32_speed[size_t(dir)]) << at;
  }
  // Straight up 3 pixels a frame from (368, 176), then drifting left.
  EXPECT_EQ(places[4], (std::pair<int, int>{368, 176 + 15}));
  EXPECT_LT(places.back().first, 368);
}

// Pool E full: no manager (d0 = 0), no controller; a wave with room for
// two makes two pieces.
TEST_F(Scatter, APoolEFullMakesNoScatterAndARoomOfTwoMakesTwoPieces) {
  std::vector<uint32_t> taken;
  for (;;) {
    cedar_obj_alloc_e();
    if ((cedar_cpu.d0 & 0xffff) == 0) break;
    taken.push_back(cedar_cpu.a0);
  }
  EXPECT_EQ(Spawn(cedar_spawn_type106), 0u);
  EXPECT_EQ(Spawn(cedar_spawn_type107), 0u);
  EXPECT_EQ(rd8(cedar_type_count(106)), 0u);
  EXPECT_EQ(rd8(cedar_type_count(107)), 0u);
  for (int k = 0; k < 3; ++k) {
    cedar_cpu.a1 = taken.back();
    taken.pop_back();
    cedar_obj_free_e();
  }
  const uint32_t manager = Spawn(cedar_spawn_type106);
  ASSERT_NE(manager, 0u);
  cedar_cpu.a1 = manager;
  cedar_t106_spawn_set();
  EXPECT_EQ(rd8(cedar_type_count(106)), 3u);
  EXPECT_EQ(cedar_cpu.a1, manager);
}

// The controller: task 2 at the ending task at once; the pad taken only
// once the player stands (+8 bit 4); 60 frames; then it waits for the
// closing task's done byte and sets the stage end, and goes.
TEST_F(Scatter, TheControllerStartsTheEndingTakesThePadWhenThePlayerStandsAndEndsTheStage) {
  const uint32_t input = cedar_wram(cedar_players::kWrInputHook);
  wr32(input, 0);
  wr8(cedar_wram(sc::kWrEndTaskDone), 0);
  const uint32_t c = Spawn(cedar_spawn_type107);
  ASSERT_NE(c, 0u);
  EXPECT_EQ(rd8(cedar_type_count(107)), 1u);
  Frame();
  EXPECT_EQ(rd32(cedar_task_slot(2) + kSlotEntry), cedar_routine_addr(cedar_ending_task));
  EXPECT_NE(cedar_task_live_mask & 4u, 0u);
  // In the air: he keeps the pad.
  for (int f = 0; f < 100; ++f) Frame();
  EXPECT_EQ(rd32(input), 0u);
  wr8(player_ + kObjState, rd8(player_ + kObjState) | 0x10);
  Frame();
  EXPECT_EQ(rd32(input), cedar_routine_addr(cedar_players::cedar_input_hands_off));
  for (int f = 0; f < 200; ++f) Frame();
  EXPECT_EQ(rd8(cedar_wram(cedar_players::kWrStageEnd)), 0u);
  EXPECT_EQ(rd8(cedar_type_count(107)), 1u);
  wr8(cedar_wram(sc::kWrEndTaskDone), 1);
  Frame();
  EXPECT_EQ(rd8(cedar_wram(cedar_players::kWrStageEnd)), 1u);
  Frame();
  Frame();
  EXPECT_EQ(rd8(cedar_type_count(107)), 0u);
  EXPECT_TRUE(Live(107).empty());
}

}  // namespace
