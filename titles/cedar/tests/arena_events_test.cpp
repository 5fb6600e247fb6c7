// The boss arena's stage events of the stand-ins (standins/shared.h): the
// quake's shake of the view, taken back each frame and gone once the quake
// ends, only on stage 5; phase 3 120 frames after phase 2.
#include <gtest/gtest.h>

#include <algorithm>

#include "titles/cedar/enemies/arena.h"
#include "titles/cedar/machine/program_ram.h"
#include "titles/cedar/standins/shared.h"
#include "titles/cedar/tests/pool_fixture.h"

namespace {

namespace cs = cedar_standin;

class ArenaEvents : public cedartest::PoolsBuilt {
 protected:
  void SetUp() override {
    PoolsBuilt::SetUp();
    wr8(cedar_wram(kWrStage), 5);
    wr16(cedar_wram(kWrCameraY + 2), 100);
  }
  static int16_t CameraY() { return int16_t(rd16(cedar_wram(kWrCameraY + 2))); }
  static void Frame() {
    wr8(cedar_wram(kWrFrameCounter), rd8(cedar_wram(kWrFrameCounter)) + 1u);
    cs::ArenaEvents();
  }
  static void Phase(uint8_t p) { wr8(cedar_wram(kWrArenaPhase), p); }
};

TEST_F(ArenaEvents, TheQuakeShakesTheViewTwoPixelsEachWayAndLeavesItWhereItWas) {
  Phase(kPhaseQuake);
  int low = 1000, high = -1000;
  for (int k = 0; k < 8; ++k) {
    Frame();
    low = std::min<int>(low, CameraY());
    high = std::max<int>(high, CameraY());
  }
  EXPECT_EQ(low, 98);
  EXPECT_EQ(high, 102);
  Phase(kPhaseFight);
  Frame();
  EXPECT_EQ(CameraY(), 100) << "the shake taken back";
  // Not on another stage.
  wr8(cedar_wram(kWrStage), 7);
  Phase(kPhaseQuake);
  Frame();
  EXPECT_EQ(CameraY(), 100);
}

TEST_F(ArenaEvents, PhaseThreeComes120FramesAfterPhaseTwo) {
  Phase(kPhaseClosed);
  for (int k = 0; k < cs::kArenaClosingFrames - 1; ++k) Frame();
  EXPECT_EQ(rd8(cedar_wram(kWrArenaPhase)), kPhaseClosed);
  Frame();
  EXPECT_EQ(rd8(cedar_wram(kWrArenaPhase)), kPhaseOver);
}

}  // namespace
