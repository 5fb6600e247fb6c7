// GINKGO's link-end check outside wireless play: a request is taken once,
// leaves the game for the next pass and marks it ended; without one the
// frame goes on. The scheduler's forced tick works one pass later than
// SEQUOIA's.
#include <gtest/gtest.h>

#include <vector>

#include "shell/menus/ingame_menu.h"
#include "shell/save/save_flow.h"
#include "titles/ginkgo/kernel/tick_step.h"
#include "titles/ginkgo/system/main_loop.h"
#include "titles/sequoia/kernel/tasks.h"
#include "titles/sequoia/tests/game_support.h"

namespace {

TEST(GinkgoFrame, ALinkEndRequestIsTakenOnceAndLeavesTheGame) {
  seqtest::FreshGame();
  GameResetRequest = 0;
  ginkgo_link_end_check();
  EXPECT_EQ(GameResetRequest, 0);
  ginkgo_link_end_request = 1;
  ginkgo_link_end_check();
  EXPECT_EQ(ginkgo_link_end_request, 0u);
  EXPECT_EQ(GameResetRequest, 1);
  EXPECT_NE(GameEndedFlag(), 0);
  GameResetRequest = 0;
  ginkgo_link_end_check();
  EXPECT_EQ(GameResetRequest, 0);
}

// Three idle passes of the scheduler: the tick each works with, by GINKGO's
// step and by SEQUOIA's.
TEST(GinkgoKernel, TheForcedTickTakesEffectOnePassLaterThanSequoias) {
  struct Case {
    int32_t enabled, ticks;
    std::vector<int32_t> ginkgo, sequoia;
  };
  const Case cases[] = {
      {1, 0, {0, 0, 1}, {0, 1, 1}},
      {1, -2, {-2, -2, -1}, {-2, -1, -1}},
      {1, 3, {3, 3, 3}, {3, 3, 3}},
      {0, 0, {0, 0, 0}, {0, 0, 0}},
  };
  for (const Case& c : cases) {
    for (const bool ginkgo : {true, false}) {
      sequoia_task_enabled = c.enabled;
      sequoia_task_ticks = c.ticks;
      int32_t idle = 0;
      std::vector<int32_t> seen;
      for (int i = 0; i < 3; ++i) seen.push_back(ginkgo ? ginkgo_tick_step(&idle) : sequoia_tick_step(&idle));
      EXPECT_EQ(seen, ginkgo ? c.ginkgo : c.sequoia) << c.enabled << " " << c.ticks << " " << ginkgo;
    }
  }
  sequoia_task_enabled = 0;
  sequoia_task_ticks = 0;
}

}  // namespace
