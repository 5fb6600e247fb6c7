// The routines GINKGO's program shares with SEQUOIA's that differ only in
// the width or place of their data, run under GINKGO's record: the
// formation member's registration counts on the 8-bit tallies, the
// formation reset clears the whole member list, and the
// pads' vibration reads the option record's byte 557.
#include <gtest/gtest.h>

#include <cstring>

#include "titles/sequoia/input/pad_read.h"
#include "titles/sequoia/objects/objects.h"
#include "titles/sequoia/play/stage_events.h"
#include "titles/sequoia/system/game_work.h"
#include "titles/sequoia/tests/game_support.h"
#include "titles/sequoia/text/option_record.h"

namespace {

class GinkgoLayout : public ::testing::Test {
 protected:
  void SetUp() override { seqtest::FreshPlay(); }
};

TEST_F(GinkgoLayout, AMembersRegistrationCountsOnTheEightBitScoreTally) {
  uint8_t image[28] = {};
  image[11] = 10;  // hp: the member's count value
  const SequoiaTemplate tpl = sequoia_template(image, nullptr, nullptr);
  sequoia_second_pass = 0;
  sequoia_formation_count = 0;
  sequoia_weight_spawned = 250;
  SequoiaObject* record = sequoia_obj_record(60);
  ASSERT_TRUE(sequoia_formation_register(tpl, record));
  EXPECT_EQ(sequoia_weight_spawned, 4);  // 260 wraps
  EXPECT_EQ(sequoia_formation_table[1], 10);
}

TEST_F(GinkgoLayout, TheFormationResetClearsTheWholeMemberList) {
  // SEQUOIA's reset clears 40 bytes of it; GINKGO's 144 reach past its 48.
  std::memset(sequoia_formation_table, 7, kFormationEntries);
  sequoia_weight_spawned = sequoia_weight_destroyed = 99;
  sequoia_formation_reset();
  for (int32_t i = 0; i < kFormationEntries; ++i) EXPECT_EQ(sequoia_formation_table[i], 0) << i;
  EXPECT_EQ(sequoia_weight_spawned, 0);
  EXPECT_EQ(sequoia_weight_destroyed, 0);
}

TEST_F(GinkgoLayout, ThePadsVibrationReadsItsByteOfGinkgosRecord) {
  sequoia_option_record[557] = 1;
  EXPECT_EQ(sequoia_vibration_option(), 1);
  sequoia_option_record[557] = 0;
  sequoia_option_record[677] = 1;  // SEQUOIA's place
  EXPECT_EQ(sequoia_vibration_option(), 0);
}

}  // namespace
