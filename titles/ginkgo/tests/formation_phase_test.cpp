// GINKGO's formation phase under its record: the formation chosen by the
// module's generator (the table's first in wireless play), the music it
// starts, and a phase with all three blocks busy that leaves its cooldown
// at 0 and spawns the first frame a block is free; its end frees the
// stage's events and clears its flag.
#include <gtest/gtest.h>

#include <vector>

#include "shell/system/singleton.h"
#include "shell/system/system_data.h"
#include "titles/ginkgo/play/formation_phase.h"
#include "titles/sequoia/data/program_data.h"
#include "titles/sequoia/module_record.h"
#include "titles/sequoia/objects/objects.h"
#include "titles/sequoia/play/stage_events.h"
#include "titles/sequoia/play/stage_tasks.h"
#include "titles/sequoia/system/game_work.h"
#include "titles/sequoia/tests/game_support.h"

namespace {

void SetPlayState(int32_t state) {
  SingletonUse<CSystemData> sd;
  sd->play_state = state;
}

class GinkgoFormationPhase : public ::testing::Test {
 protected:
  void SetUp() override {
    seqtest::FreshPlay();
    ginkgo_srand(1);
  }
  void TearDown() override { SetPlayState(CSystemData::kNoGame); }
};

TEST_F(GinkgoFormationPhase, TheGeneratorChoosesTheFormationAndWirelessPlayAlwaysTheFirst) {
  // The C library's usual generator from seed 1: 16838, 5758, 10113, 17515.
  std::vector<int32_t> drawn;
  for (int i = 0; i < 4; ++i) drawn.push_back(ginkgo_rand());
  EXPECT_EQ(drawn, (std::vector<int32_t>{16838, 5758, 10113, 17515}));
  ginkgo_srand(1);
  std::vector<int32_t> chosen;
  for (int i = 0; i < 4; ++i) chosen.push_back(kSequoiaModule.timed_formation(uint8_t(i * 119)));
  EXPECT_EQ(chosen, (std::vector<int32_t>{2, 2, 1, 3}));
  SetPlayState(CSystemData::kNetRunning);
  for (int i = 0; i < 8; ++i) EXPECT_EQ(kSequoiaModule.timed_formation(uint8_t(i)), 0) << i;
  EXPECT_EQ(kSequoiaModule.formation_music[0], 41);
  EXPECT_EQ(kSequoiaModule.formation_music[1], 41);
}

TEST_F(GinkgoFormationPhase, WithAllThreeBlocksBusyTheCooldownStaysAt0) {
  for (int32_t area = 1; area <= 3; ++area) sequoia_big_anchor(area)->kind = 1;
  sequoia_timed_frames = sequoia_timed_seconds = sequoia_timed_cooldown = 0;
  sequoia_weight_spawned = 255;
  static std::vector<int32_t> cooldowns;
  cooldowns.clear();
  seqtest::RunTasks({{3, sequoia_timed_spawner}}, 12, [](int32_t frame) {
    cooldowns.push_back(sequoia_timed_cooldown);
    if (frame == 5) sequoia_big_anchor(2)->kind = kKindFree;
  });
  // Busy for frames 1-5: nothing; block 2 free from frame 5 on: spawned
  // in the next pass with the cooldown of 60, the tally wrapping to 0.
  ASSERT_GE(cooldowns.size(), 8u);
  for (size_t f = 0; f < 5; ++f) EXPECT_EQ(cooldowns[f], 0) << f;
  EXPECT_EQ(cooldowns[5], 60);
  EXPECT_EQ(cooldowns[6], 59);
  EXPECT_NE(sequoia_big_anchor(2)->kind, kKindFree);
  EXPECT_EQ(sequoia_weight_spawned, 0);
}

TEST_F(GinkgoFormationPhase, ItsEndFreesTheEventsAndClearsItsFlag) {
  sequoia_timed_frames = sequoia_timed_cooldown = 0;
  sequoia_timed_seconds = 29;
  sequoia_timed_spawn_on = 1;
  sequoia_event_hold = 0xFFFF;
  int32_t ended = -1;
  seqtest::RunTasks({{3, sequoia_timed_spawner}}, 400, [&](int32_t frame) {
    if (ended < 0 && sequoia_event_hold == 0) ended = frame;
  });
  // The last second's 60 frames, then 300 more.
  EXPECT_EQ(ended, 60 + 300);
  EXPECT_EQ(sequoia_timed_spawn_on, 0);
  EXPECT_EQ(sequoia_timed_seconds, 0);
}

}  // namespace
