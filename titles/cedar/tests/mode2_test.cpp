// Mode 2's burst on the action fixture: the emitter's 20 frames, the four
// flyers with their delays, paths and sides, the splits, the release, the
// count, the leg rules and the bank slot.
#include <gtest/gtest.h>

#include "titles/cedar/data/player_data.h"
#include "titles/cedar/tests/action_fixture.h"

namespace {

namespace cp = cedar_players;
using cedartest::ModeAction;

class Mode2 : public ModeAction {
 protected:
  static constexpr uint8_t kFlyer = 14;
  uint8_t Count() const { return rd8(cedar_wram(kWrM2Flyers)); }
};

TEST_F(Mode2, TheEmitterSendsFourFlyersAfterTwentyFramesAndTheFirstTwoReleaseThePlayerAtTheirLaunch) {
  Ask(2);
  Frame();
  EXPECT_TRUE(Held());
  EXPECT_EQ(rd8(cedar_wram(kWrActionActive)), 1);
  ASSERT_EQ(OfType(kPoolF, 0).size(), 1u);
  int spawned = 0;
  while (OfType(kPoolF, kFlyer).empty() && frame_ < 40) Frame();
  spawned = frame_;
  EXPECT_EQ(spawned, 21);  // the emitter's set-up frame, then 20
  EXPECT_EQ(cedar_gfx_bank2_request, 1);
  const auto flyers = OfType(kPoolF, kFlyer);
  ASSERT_EQ(flyers.size(), 4u);
  EXPECT_EQ(Count(), 4);
  // Taken k = 3, 2, 1, 0: paths 1, 0, 1, 0; the first two wait 20 frames and release.
  int releasing = 0;
  for (uint32_t f : flyers) {
    EXPECT_EQ(X(f), 208);
    EXPECT_EQ(Y(f), cedar_walk::kGroundWorldY + 24);
    EXPECT_EQ(rd8(f + 37), 2);
    releasing += rd8(f + 84);
  }
  EXPECT_EQ(releasing, 2);
  // The short-delay pair launches and splits; the player stays held until
  // the long-delay pair launches.
  int released_at = 0;
  for (int k = 0; k < 30 && released_at == 0; ++k) {
    Frame();
    if (!Held()) released_at = frame_;
  }
  EXPECT_GT(released_at, spawned + 19);
  EXPECT_LE(released_at, spawned + 21);
  EXPECT_TRUE(Released());
  // Every first-generation flyer split into two: twelve in all.
  EXPECT_EQ(OfType(kPoolF, kFlyer).size(), 12u);
  EXPECT_EQ(Count(), 12);
}

TEST_F(Mode2, FacingLeftTheFlyersStartEightPixelsLeftWithAttributeThree) {
  wr8(p_ + kObjFlags, 0x80);
  Ask(2);
  for (int k = 0; k < 21; ++k) Frame();
  for (uint32_t f : OfType(kPoolF, kFlyer)) {
    EXPECT_EQ(X(f), 192);
    EXPECT_EQ(rd8(f + 37), 3);
  }
}

TEST_F(Mode2, ASplitFlyerNeverSplitsAndTheSecondTakenLaunchesAFrameEarlier) {
  const uint32_t parent = cedar_pool_object(kPoolF, 17);
  cedar_cpu.a1 = parent;
  wr8(parent + 39, 77);
  wr8(parent + 11, 1);
  cedar_m2_flyers_split();
  auto split = OfType(kPoolF, kFlyer);
  ASSERT_EQ(split.size(), 2u);
  for (uint32_t f : split) {
    EXPECT_EQ(rd8(f + 12), 1);
    EXPECT_EQ(rd8(f + 39), 77);
    EXPECT_EQ(rd8(f + 11), 1);
  }
  // The take order is the free stack's: the first taken has delay 3.
  uint32_t first = 0, second = 0;
  for (uint32_t f : split) (rd8(f + 15) == 3 ? first : second) = f;
  ASSERT_NE(first, 0u);
  ASSERT_NE(second, 0u);
  EXPECT_EQ(rd8(second + 15), 2);
  // Run them: neither takes a further record when it launches.
  const uint8_t free_before = rd8(cedar_wram(kCedarPoolFFree));
  for (int k = 0; k < 4; ++k) Frame();
  EXPECT_EQ(rd8(cedar_wram(kCedarPoolFFree)), free_before);
  EXPECT_EQ(rd8(first + 72), 2);
  EXPECT_EQ(rd8(second + 72), 2);
}

TEST_F(Mode2, TheFirstLegIsSpentBeforeTheFirstMoveAndAPathsEndGivesOneMoreFrame) {
  const uint32_t f = cedar_pool_object(kPoolF, 0);
  cedar_cpu.a1 = f;
  wr8(f + 8, 1);
  wr32(f + 80, Addr(cp::cedar_m2_path_a));
  wr32(f + 76, Addr(cp::cedar_m2_steps.data()));
  wr8(f + 72, 2);
  wr8(f + 36, 1);
  wr32(f + kObjScript, Addr(cp::cedar_m2_flyer_script));
  wr32(f + kObjFrames, Addr(cp::cedar_m2_sprites));
  cedar_m2_flyer_next_leg();
  EXPECT_EQ(rd8(f + 75), 4);
  EXPECT_EQ(rd8(f + 15), 1);
  const uint32_t x0 = rd32(f + kObjX), y0 = rd32(f + kObjY);
  cedar_m2_flyer();
  // Moved by direction 6, the second leg's.
  EXPECT_EQ(rd8(f + 75), 6);
  EXPECT_EQ(int32_t(rd32(f + kObjX) - x0), 2126 * 256);
  EXPECT_EQ(int32_t(rd32(f + kObjY) - y0), 879 * 256);
  // The last leg: the end mark sends it to state 4, yet it moves once more.
  wr32(f + 80, Addr(cp::cedar_m2_path_a + 52));
  wr8(f + 15, 1);
  const uint32_t x1 = rd32(f + kObjX);
  cedar_cpu.a1 = f;
  cedar_m2_flyer();
  EXPECT_EQ(rd8(f + 72), 4);
  EXPECT_EQ(int32_t(rd32(f + kObjX) - x1), 2126 * 256);
}

TEST_F(Mode2, TheTablesHoldTheGamesNumbers) {
  EXPECT_EQ(cp::cedar_m2_steps[1], (CedarDirVector{448, 2257}));
  EXPECT_EQ(cp::cedar_m2_steps[12], (CedarDirVector{1628, -1628}));
  EXPECT_EQ(cp::cedar_m2_steps[31], (CedarDirVector{-448, 2257}));
  for (int i = 0; i < 52; i += 2) {
    const uint8_t d = cp::cedar_m2_path_a[i];
    EXPECT_EQ(cp::cedar_m2_path_b[i], d == 0 ? 0 : 32 - d) << i;
    EXPECT_EQ(cp::cedar_m2_path_b[i + 1], cp::cedar_m2_path_a[i + 1]) << i;
  }
  EXPECT_EQ(cp::cedar_m2_path_a[52], 255);
}

TEST_F(Mode2, AFlyerOffScreenEndsAndTheLastOneEndingPutsTheBankSlotBack) {
  Ask(2);
  for (int k = 0; k < 22; ++k) Frame();
  ASSERT_GT(Count(), 0);
  for (uint32_t f : OfType(kPoolF, kFlyer)) wr16(f + kObjX + 2, 3000);
  for (int k = 0; k < 40 && Count() != 0; ++k) Frame();
  EXPECT_EQ(Count(), 0);
  EXPECT_EQ(cedar_gfx_bank2_request, 0);
  EXPECT_EQ(rd8(cedar_wram(kWrActionActive)), 0);
  wr8(p_ + kPlMode, 6);
  cp::BankRestore();
  EXPECT_EQ(cedar_gfx_bank2_request, 6);
}

// Without a record the action would leave the player held in its pose for
// good: he is released at once, and so when the emitter makes no flyer.
TEST_F(Mode2, APoolWithoutRoomReleasesThePlayerAndTheCountCountsOnlyTheFlyersMade) {
  struct Case {
    int leave;
    int flyers;
  };
  for (const Case c : {Case{0, 0}, Case{1, 0}, Case{3, 2}}) {
    SetUp();
    Fill(kPoolF, c.leave);
    Ask(2);
    for (int k = 0; k < 22; ++k) Frame();
    EXPECT_EQ(Count(), c.flyers) << c.leave;
    if (c.flyers == 0) {
      EXPECT_FALSE(Held()) << c.leave;
      EXPECT_TRUE(Released()) << c.leave;
      EXPECT_EQ(rd8(cedar_wram(kWrActionActive)), 0) << c.leave;
      EXPECT_EQ(cedar_gfx_bank2_request, 0) << c.leave;
    }
  }
}

}  // namespace
