// GINKGO's link-end check outside wireless play: a request is taken once,
// leaves the game for the next pass and marks it ended; without one the
// frame goes on.
#include <gtest/gtest.h>

#include "shell/menus/ingame_menu.h"
#include "shell/save/save_flow.h"
#include "titles/ginkgo/system/main_loop.h"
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

}  // namespace
