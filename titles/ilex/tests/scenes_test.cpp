// ILEX's scenes over our ROM part on a flat floor: the opening from the
// game's first stage entry (the hero without his armour until its last
// state), the second actor of the last stage's entry (its 350 frames, the
// walk to 243 and the leap), and the ending's scene (the hearts one per 16
// frames rising from the hero's head, the second actor shown again, a
// hero who never had to walk).
#include <gtest/gtest.h>

#include <vector>

#include "titles/ilex/core/address_map.h"
#include "titles/ilex/core/pools.h"
#include "titles/ilex/core/program.h"
#include "titles/ilex/core/work_ram.h"
#include "titles/ilex/flow/flow.h"
#include "titles/ilex/flow/scenes.h"
#include "titles/ilex/map/map.h"
#include "titles/ilex/player/player.h"
#include "titles/ilex/port/port_values.h"
#include "titles/ilex/tests/ilex_support.h"

namespace {

using namespace ilexmap;
using namespace ilexscene;
namespace ob = ilexobj;
namespace pl = ilexplayer;

constexpr uint32_t kLady = kSceneRecord;

class IlexScenes : public ::testing::Test {
 protected:
  void SetUp() override {
    ilextest::ResetAll();
    ilextest::ResetRings();
    ilextest::LoadRom();
    ilextest::FlatFloor();
  }
  static void Tick() {
    ilex_wr16(kFrameCount, ilex_rd16(kFrameCount) + 1u);
    ilex_wr8(kServiceBusy, 0);
  }
  static void Steps(uint8_t mode, uint8_t sub, uint8_t sub2, uint8_t sub3) {
    ilex_wr8(kModeStep, mode);
    ilex_wr8(kSubStep, sub);
    ilex_wr8(kSub2Step, sub2);
    ilex_wr8(kSub3Step, sub3);
  }
};

TEST_F(IlexScenes, TheOpeningStartsTheHeroWithoutArmourAndOnlyItsLastStatePutsItOn) {
  Steps(1, 0, 0, 0);
  ilex_wr8(kStageEntry, 0);
  ilex_wr8(pl::kArmourLost, 0);
  ilex_port.resume_phase = 1;  // past the checkpoint's test
  std::vector<uint8_t> states_without;  // the hero's states while unarmoured
  int frames = 0, armoured_at = -1, carried_from = -1;
  bool vibrated_in_jump = false;
  for (; frames < 3000 && ilex_rd8(kSubStep) == 0; ++frames) {
    Tick();
    const uint8_t before = ilex_rd8(pl::kArmourLost);
    ilex_game_mode();
    const uint8_t state = ilex_rd8(pl::kRecord + ob::kState);
    if (ilex_rd8(pl::kArmourLost) != 0) states_without.push_back(state);
    if (before != 0 && ilex_rd8(pl::kArmourLost) == 0) armoured_at = state;
    if (carried_from < 0 && ilex_rd8(kLady + ob::kState) == 4) carried_from = frames;
    vibrated_in_jump |= state == 2;
  }
  ASSERT_LT(frames, 3000);
  EXPECT_EQ(ilex_rd8(kStageEntry), 1);
  EXPECT_EQ(ilex_rd8(kSubStep), 1);
  // Off from the hero's first frame to his state 3, then on.
  ASSERT_FALSE(states_without.empty());
  EXPECT_EQ(armoured_at, 3);
  for (uint8_t s : states_without) EXPECT_LE(s, 3);
  EXPECT_EQ(ilex_rd8(pl::kArmourLost), 0);
  // The second actor was carried off, the hero jumped, the entry ended
  // with the actors' state bytes cleared.
  EXPECT_GT(carried_from, 0);
  EXPECT_TRUE(vibrated_in_jump);
  EXPECT_EQ(ilex_rd8(kLady + ob::kState), 0);
  EXPECT_EQ(ilex_rd8(0x0883), 0);
}

TEST_F(IlexScenes, TheSecondActorWaits350FramesWalksTo243AndLeapsIntoTheCastle) {
  const uint32_t h = kSceneHandle;
  ilex_fill(kLady, 48, 0);
  ilex_opening_lady(h);
  EXPECT_EQ(ilex_rd16(kLady + ob::kX), 0x00B3);
  EXPECT_EQ(ilex_rd8(kLady + ob::kState), 1);
  int waited = 0;
  while (ilex_rd8(kLady + ob::kState) == 1 && waited < 1000) ilex_opening_lady(h), ++waited;
  EXPECT_EQ(waited, 350);
  EXPECT_EQ(ilex_rd16(kLady + ob::kX), 0x00B3);  // no step while waiting
  uint16_t last = 0;
  int walked = 0;
  while (ilex_rd8(kStageEntry) != 2 && walked < 1000) {
    last = ilex_rd16(kLady + ob::kX);
    ilex_opening_lady(h);
    ++walked;
  }
  EXPECT_GE(last, 243);
  EXPECT_LT(last, 245);
  EXPECT_EQ(walked, 44);  // 43 steps of 1.5 from 179, the leap on the next frame
  EXPECT_EQ(ilex_rd16(kLady + ob::kX), 0x1FF3);
  EXPECT_EQ(ilex_rd16(kLady + ob::kY), 0x0A4E);
  EXPECT_EQ(ilex_rd8(kLady + ob::kState), 3);
  EXPECT_EQ(ilextest::Posted().back(), 0x011A);
}

// The last stage's entry: the ready steps, then the second form until the
// leap; the stage's start position afterwards.
TEST_F(IlexScenes, TheLastStageIsEnteredByTheSecondFormWhichEndsAtTheLeap) {
  Steps(1, 0, 0, 0);
  ilex_wr8(kStageEntry, 1);
  ilex_wr8(kStage, 6);
  ilex_port.resume_phase = 1;
  int frames = 0;
  while (ilex_rd8(kSubStep) == 0 && frames < 3000) Tick(), ilex_game_mode(), ++frames;
  ASSERT_LT(frames, 3000);
  EXPECT_EQ(ilex_rd8(kStageEntry), 2);
  EXPECT_EQ(ilex_rd8(kScrollRegs), 1);
  EXPECT_EQ(ilex_rd16(ilexcam::kMapPos), 0x415F);
  EXPECT_EQ(ilex_rd8(0x0883), 0);
}

// The ending from its first frame: the hero walks to a third of the way,
// the second actor to him, then four hearts.
struct EndingCase {
  uint16_t hero_x;
  const char* what;
};
class IlexEnding : public IlexScenes, public ::testing::WithParamInterface<EndingCase> {};

TEST_P(IlexEnding, FourHeartsRiseOnePer16FramesFromTheHerosHead) {
  ilextest::PlayerAt(GetParam().hero_x, 0x0A4E);
  ilex_fill(kLady, 48, 0);
  ilex_wr16(kLady + ob::kX, 0x1FF3);
  ilex_wr16(kLady + ob::kY, 0x0A4E);
  ilex_wr8(kStage, 6);
  ilex_wr8(kEndingStep, 1);
  Steps(1, 2, 0, 0);
  struct Heart {
    int frame;
    uint32_t cell;
  };
  std::vector<Heart> hearts;
  int frames = 0;
  for (; frames < 3000 && ilex_rd8(kEndingStep) == 1; ++frames) {
    Tick();
    ilex_game_mode();
    EXPECT_EQ(ilex_rd8(kLady + ob::kVisible), 1) << GetParam().what << " frame " << frames;
    for (uint32_t c = 0x2000; c < 0x2400; ++c)
      if (ilex_rd8(c) == 0x60 && ilex_rd8(c + 0x400) == 5) {
        bool known = false;
        for (const Heart& h : hearts) known |= h.cell == c;
        if (!known) hearts.push_back({frames, c});
      }
  }
  ASSERT_LT(frames, 3000) << GetParam().what;
  EXPECT_EQ(ilex_rd8(kEndingStep), 2);
  EXPECT_EQ(ilex_rd8(kSub2Step), 0);
  ASSERT_EQ(hearts.size(), 4u) << GetParam().what;
  const uint32_t x = ilex_rd16(pl::kRecord + ob::kX);
  const uint32_t first = 0x2000 + 4 * ((224u - 0x4E) & 0xF8) + (x & 0xFF) / 8;
  for (size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(hearts[i].cell, first - 32 * i) << GetParam().what;
    if (i > 0) {
      EXPECT_EQ(hearts[i].frame - hearts[i - 1].frame, 16) << GetParam().what;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Walks, IlexEnding,
                         ::testing::Values(EndingCase{0x1E80, "a hero who walks right"},
                                           // Level with her low byte: no step to take, the flag still -1.
                                           EndingCase{0x1EF3, "a hero who never walks"}));

}  // namespace
