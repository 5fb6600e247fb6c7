// The type-6 overlay on the action fixture: each pose handler's choice,
// the stand's other form when the mode byte changes, the hold counts, the
// bank slot by the frame list, the end, and the reader's bound.
#include <gtest/gtest.h>

#include "titles/cedar/data/player_data.h"
#include "titles/cedar/players/overlay.h"
#include "titles/cedar/tests/action_fixture.h"

namespace {

namespace cp = cedar_players;
using cedartest::ModeAction;

// Puts one live type-6 object on the action fixture and drives it by hand. A test sets the pose,
// mode and speed bytes, runs the overlay once, then tells from the object's script pointer which
// script was chosen.
class Overlay : public ModeAction {
 protected:
  void SetUp() override {
    ModeAction::SetUp();
    cedar_spawn_type6();
    // The spawn has to follow the base set-up, and at(0) throws if no type-6 object came up in
    // pool G, so no test goes on with a stale o_.
    o_ = OfType(kPoolG, 6).at(0);
  }
  void Run() {
    cedar_cpu.a1 = o_;
    cedar_overlay();
  }
  // The script whose first frame the overlay read last, or 0.
  int Started() const {
    // Reading a script's first frame leaves the pointer 4 bytes past the script's start. Script
    // numbers begin at 1, which leaves 0 free for "none"; a script already past its first frame
    // also gives 0.
    for (int k = 1; k <= cp::kOverlayScripts; ++k) {
      if (rd32(o_ + kOvFrame) == Addr(cp::cedar_overlay_scripts[k]) + 4) return k;
    }
    return 0;
  }
  // The previous pose is the byte right after the pose. A run copies the pose into it, so a second
  // Run without SetPose sees both equal.
  void SetPose(uint8_t pose, uint8_t prev) {
    wr8(cedar_wram(kWrPlayerPose), pose);
    wr8(cedar_wram(kWrPlayerPose + 1), prev);
  }
  uint32_t o_ = 0;
};

TEST_F(Overlay, EachPoseHandlerChoosesItsScriptByThePreviousPoseTheFallAndTheMode) {
  struct Case {
    uint8_t pose, prev;
    bool falling, mode;
    int script;  // 0: the current script stepped
  };
  // Pose 3 shows both choices at once: falling gives 14, or 12 with the mode on; rising gives 13,
  // or 10. Pose 0 goes by the previous pose instead, 3 giving script 4 and 8 giving 5. An
  // unchanged pose steps on for 1 and 5, but 6 after 6 still starts script 20.
  const Case cases[] = {
      {0, 1, false, false, 3},   {0, 1, false, true, 2},    {0, 3, false, false, 4},  {0, 8, false, false, 5},
      {0, 6, false, true, 2},    {0, 16, false, false, 1},  {1, 0, false, false, 6},  {1, 1, false, false, 0},
      {2, 4, false, false, 9},   {2, 10, false, true, 8},   {2, 0, false, false, 7},  {3, 0, true, false, 14},
      {3, 0, true, true, 12},    {3, 0, false, false, 13},  {3, 0, false, true, 10},  {4, 0, true, false, 17},
      {4, 0, false, false, 15},  {5, 1, false, false, 18},  {5, 2, false, false, 19}, {5, 5, false, false, 0},
      {6, 6, false, false, 20},  {6, 6, false, true, 21},   {7, 0, true, false, 23},  {7, 0, false, false, 22},
      {8, 0, true, false, 25},   {8, 0, false, false, 24},  {9, 0, false, false, 23}, {10, 0, false, true, 27},
      {10, 0, false, false, 26}, {11, 0, false, true, 29},  {11, 0, false, false, 28}, {12, 0, true, false, 31},
      {12, 0, false, false, 30}, {13, 0, true, false, 33},  {13, 0, false, false, 32}, {14, 0, false, false, 31},
      {15, 0, false, false, 34}, {16, 0, false, false, 35}, {17, 0, false, false, 36}, {18, 0, false, false, 37},
      {18, 0, false, true, 38},
  };
  for (const Case& c : cases) {
    // A fresh overlay for each case, so a script started by the case before can't pass for this
    // one's.
    SetUp();
    wr8(cedar_wram(kWrQuakeActive), c.mode ? 1 : 0);
    // The seen mode is made to agree with the mode byte, so the stand's restart on a mode change
    // can't make the choice.
    wr8(o_ + kOvModeSeen, c.mode ? 1 : 0);
    // The speed is a signed 16-bit value and negative means falling: -100 is stored as 0xff9c.
    wr16(p_ + kObjSpeedY, c.falling ? uint32_t(-100) : 50u);
    SetPose(c.pose, c.prev);
    Run();
    SCOPED_TRACE(testing::Message() << "pose " << int(c.pose) << " after " << int(c.prev));
    EXPECT_EQ(Started(), c.script);
    EXPECT_EQ(rd8(cedar_wram(kWrPlayerPose + 1)), c.pose);
  }
}

TEST_F(Overlay, ARisingJumpTurnsToItsFallScriptWhenThePlayerFallsAndAContinuingPoseRunsTheContinuation) {
  SetPose(3, 0);
  wr16(p_ + kObjSpeedY, 100);
  Run();
  EXPECT_EQ(Started(), 13);
  EXPECT_EQ(rd32(o_ + kOvNext), cedar_routine_addr(cedar_overlay_pose_3_rise));
  // 0x83 is pose 3 with bit 7 set, which runs the routine kept in kOvNext, here the rise left by
  // the first run. A speed of -1 is already a fall.
  SetPose(0x83, 3);
  wr16(p_ + kObjSpeedY, uint32_t(-1));
  Run();
  EXPECT_EQ(Started(), 14);
  EXPECT_EQ(rd32(o_ + kOvNext), cedar_routine_addr(cedar_overlay_script_step));
}

TEST_F(Overlay, SwitchingTheModeByteWhileStandingRestartsTheStandInItsOtherForm) {
  SetPose(0, 0);
  Run();
  const uint32_t frame = rd32(o_ + kOvFrame);
  Run();
  EXPECT_EQ(rd32(o_ + kOvFrame), frame);  // held for ever: stepped in place
  // Pose and previous pose both stay 0, so only the difference from kOvModeSeen can cause this
  // restart.
  wr8(cedar_wram(kWrQuakeActive), 1);
  Run();
  EXPECT_EQ(Started(), 2);
  EXPECT_EQ(rd8(o_ + kOvModeSeen), 1);
  wr8(cedar_wram(kWrQuakeActive), 0);
  Run();
  EXPECT_EQ(Started(), 1);
}

TEST_F(Overlay, HoldCountsShowTheirFrameThatManyStepsZeroPassesOnAndHighOnesHold) {
  alignas(2) static const uint8_t kScript[] = {CEDAR_OV_FRAME(3, 0, 0, 1), CEDAR_OV_FRAME(0, 0, 0, 2),
                                               CEDAR_OV_FRAME(1, 0, 0, 3), CEDAR_OV_FRAME(255, 0, 0, 4)};
  cedar_cpu.a1 = o_;
  cedar_cpu.a0 = Addr(kScript);
  cedar_overlay_script_start();
  std::vector<int> shown = {rd8(o_ + kObjFrame)};
  for (int k = 0; k < 8; ++k) {
    cedar_cpu.a1 = o_;
    cedar_overlay_script_step();
    shown.push_back(rd8(o_ + kObjFrame));
  }
  // The start and two steps show frame 1 for its hold of 3. Step 3 shows frame 2, whose hold of 0
  // lasts one step just like frame 3's hold of 1, and from step 5 on frame 4 stays.
  EXPECT_EQ(shown, (std::vector<int>{1, 1, 1, 2, 3, 4, 4, 4, 4}));
  // Still 255 after three more steps: a high hold isn't counted down, so the script needs no entry
  // after it.
  EXPECT_EQ(rd8(o_ + kOvHold), 255);
}

TEST_F(Overlay, APatternOf21OrMoreAsksForItsBankModulo21InTheSlotOfItsFrameList) {
  alignas(2) static const uint8_t kScript[] = {CEDAR_OV_FRAME(255, 0, 0, 25)};
  for (const bool own : {true, false}) {
    // Without the reset, the first round's request in slot 0 would still be there when the second
    // round expects 0.
    cedar_gfx_banks_reset_for_tests();
    wr32(o_ + kObjFrames, Addr(own ? cp::cedar_overlay_frames : cp::cedar_double_companion_sprites));
    cedar_cpu.a1 = o_;
    cedar_cpu.a0 = Addr(kScript);
    cedar_overlay_script_start();
    // Pattern 25 asks for bank 25 % 21 = 4, in slot 0 for the overlay's own frame list and slot 1
    // for the other.
    EXPECT_EQ(cedar_banks.a_request[own ? 0 : 1], 4);
    EXPECT_EQ(cedar_banks.a_request[own ? 1 : 0], 0);
  }
}

TEST_F(Overlay, TheFrameSitsAtTheParentByItsOffsetsMirroredWhenTheParentFacesLeft) {
  alignas(2) static const uint8_t kScript[] = {CEDAR_OV_FRAME(255, -5, 7, 0)};
  for (const uint8_t flags : {uint8_t(0x40), uint8_t(0)}) {
    wr8(p_ + kObjFlags, flags);
    cedar_cpu.a1 = o_;
    cedar_cpu.a0 = Addr(kScript);
    cedar_overlay_script_start();
    // The parent stands at x 200: the offset 7 is added when flag 0x40 is set and subtracted when
    // it is clear. The vertical offset -5 is never mirrored.
    EXPECT_EQ(X(o_), flags ? 207 : 193);
    EXPECT_EQ(Y(o_), cedar_walk::kGroundWorldY - 5);
    // 0x24 is set either way; facing adds 0x40 or 0x80.
    EXPECT_EQ(rd8(o_ + kObjFlags), flags ? 0x64 : 0xa4);
  }
}

TEST_F(Overlay, TheOverlayEndsWhenItsParentIsStruckOrDown) {
  for (const uint8_t bit : {uint8_t(4), uint8_t(8)}) {
    SetUp();
    // Set beforehand so that the 0 checked below shows the ending overlay cleared it.
    wr8(cedar_game_record(0xa4), 1);
    wr8(p_ + kObjState, bit);
    Frame();
    EXPECT_TRUE(OfType(kPoolG, 6).empty());
    EXPECT_EQ(rd8(cedar_game_record(0xa4)), 0);
  }
}

// A pose byte past the 21 handlers (bit 7 clear) runs none; a script that
// jumps without reaching a frame is cut at the scripts' bound.
TEST_F(Overlay, APosePastTheTableAndAScriptWithoutAFrameAreRefused) {
  SetPose(0, 0);
  Run();
  const uint32_t frame = rd32(o_ + kOvFrame);
  SetPose(40, 0);
  Run();
  EXPECT_EQ(rd32(o_ + kOvFrame), frame);
  // The refused pose is still recorded as the previous one.
  EXPECT_EQ(rd8(cedar_wram(kWrPlayerPose + 1)), 40);
  alignas(2) static const uint8_t kLoop[] = {CEDAR_OV_JUMP(0)};
  // Emptied first, so the count of 1 belongs to this start alone.
  said_.Clear();
  cedar_cpu.a1 = o_;
  cedar_cpu.a0 = Addr(kLoop);
  cedar_overlay_script_start();
  EXPECT_EQ(Said(), 1u);
  // The cut start leaves the object on the frame it had.
  EXPECT_EQ(rd32(o_ + kOvFrame), frame);
}

}  // namespace
