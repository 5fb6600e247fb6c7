// The cast roll: its runner's repeat pattern, the end after the twelfth
// fighter's fade, the closing line's reveal, and a whole roll of the twelve
// performers of ours, each breaking its prop (whose pieces show the name)
// and ending its pose, with the fades played by the test.
#include <gtest/gtest.h>

#include <cstring>
#include <set>

#include "console/kernel.h"
#include "titles/aspen/aspen_record.h"
#include "titles/damson/demo/cast_roll.h"
#include "titles/damson/demo/ending_flow.h"
#include "titles/damson/draw/text_layer.h"
#include "titles/damson/tests/damson_fixture.h"
#include "titles/damson/work/game_state.h"
#include "titles/damson/work/object_pools.h"

namespace {

class DamsonCastRoll : public damsontest::DiscFixture {
 protected:
  DamsonCastRoll() {
    flow_state = FlowState{};
    obj_pools_init();
    cast_roll = CastRoll{};
  }
};

// DAMSON's runner runs the presentation step a second time on three frames
// of every ten; ASPEN's once a frame.
TEST_F(DamsonCastRoll, ThePresentationRuns13TimesIn10FramesOr10InAspens) {
  struct Case {
    const DamsonModuleRecord* record;
    int runs;
  };
  for (const Case& c : {Case{&kModuleRecord, 13}, Case{&kAspenRecord, 10}}) {
    module_record_for_tests = c.record;
    flow_state = FlowState{};
    cast_roll = CastRoll{};
    shelltest::RunInKernel([] {
      flow_sub() = 1;
      flow_sub2() = 1;
      flow_sub3() = 1;
      flow_timer2() = 200;
      for (int f = 0; f < 10; ++f) attract_loop();
    });
    EXPECT_EQ(flow_timer2(), 200 - c.runs) << c.record->module_name;
  }
  module_record_for_tests = nullptr;
}

TEST_F(DamsonCastRoll, TheRollEndsAfterTheTwelfthFighterOnlyWhenItsFadeHasEnded) {
  shelltest::RunInKernel([] {
    flow_sub() = 1;
    flow_sub2() = 2;
    cast_roll.index = 11;
    game_state.fade_busy = 1;
    for (int f = 0; f < 5; ++f) attract_loop();
  });
  EXPECT_EQ(flow_sub(), 1);
  EXPECT_EQ(cast_roll.index, 11);
  shelltest::RunInKernel([] {
    game_state.fade_busy = 0;
    attract_loop();
  });
  EXPECT_EQ(flow_sub(), 2);
  EXPECT_EQ(flow_sub2(), 0);
  // An earlier fighter's fade leads to the next fighter instead.
  shelltest::RunInKernel([] {
    flow_sub() = 1;
    flow_sub2() = 2;
    cast_roll.index = 4;
    attract_loop();
  });
  EXPECT_EQ(cast_roll.index, 5);
  EXPECT_EQ(flow_sub2(), 1);  // the next one's presentation began
}

TEST_F(DamsonCastRoll, TheClosingLineRevealsTwoCountsALetterAndACountAbove25ChangesNothing) {
  struct Case {
    int32_t count;
    int shown;  // the letters shown from the start, -1: the buffer left as it was
  };
  const Case cases[] = {{0, 0}, {1, 0}, {7, 3}, {24, 12}, {25, 12}, {26, -1}, {400, -1}};
  for (const Case& c : cases) {
    std::memset(cast_roll.line, 0x11, sizeof cast_roll.line);
    cast_line_reveal(c.count);
    if (c.shown < 0) {
      for (uint8_t b : cast_roll.line) EXPECT_EQ(b, 0x11) << c.count;
      continue;
    }
    for (int i = 0; i < 12; ++i) {
      // Shown letters are the line's (its last is a mark), the rest the blank.
      if (i >= c.shown) {
        EXPECT_EQ(cast_roll.line[i], 0x60) << c.count << " " << i;
      } else {
        EXPECT_NE(cast_roll.line[i], 0x11) << c.count << " " << i;
      }
    }
    if (c.shown == 12) {
      EXPECT_NE(cast_roll.line[11], 0x60);
    }
  }
}

// The whole roll: each of the twelve reveals its name (the scene state 1)
// and ends its pose (255), then the closing line, and the ending goes on.
TEST_F(DamsonCastRoll, EachOfTheTwelvePerformersBreaksItsPropShowsItsNameAndEndsItsPose) {
  static std::set<int> named, posed;
  named.clear();
  posed.clear();
  int fade_left = 0;
  const bool done = damsontest::RunFrames(
      [] {
        flow_step() = 3;
        for (int f = 0; f < 12000 && flow_step() == 3; ++f) {
          cast_roll_run();
          if (cast_roll.index < 12 && stage_state.scene_state == 1) named.insert(cast_roll.index);
          if (cast_roll.index < 12 && stage_state.scene_state == 255) posed.insert(cast_roll.index);
          gtask_wait(1);
        }
      },
      12100, {}, [&](int f) {
        // The roll's files are read in its first frames: time for the reads.
        if (f < 100) sceKernelDelayThread(2000);
        if (game_state.fade_busy != 0 && fade_left == 0) fade_left = 12;
        if (fade_left > 0 && --fade_left == 0) game_state.fade_busy = 0;
      });
  EXPECT_TRUE(done);
  EXPECT_EQ(named.size(), 12u) << testing::PrintToString(named) << " at " << cast_roll.index << " step "
                               << flow_sub() << "/" << flow_sub2() << "/" << flow_sub3();
  EXPECT_EQ(posed.size(), 12u);
  EXPECT_EQ(flow_step(), 4);
}

}  // namespace
