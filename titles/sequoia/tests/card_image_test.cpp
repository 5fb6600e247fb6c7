// The memory card's block image: the two copies move exactly the listed
// fields at the record's offsets plus the header's 512, the screen mode
// from and to the working byte, the working copies and top score after.
#include <gtest/gtest.h>

#include <cstring>
#include <set>

#include "titles/sequoia/system/game_work.h"
#include "titles/sequoia/tests/game_support.h"
#include "titles/sequoia/text/card_image.h"

namespace {

// The image offsets the copies move in SEQUOIA's layout (the screen mode's
// 1074 among them).
std::set<int32_t> Moved() {
  std::set<int32_t> s = {512, 514, 515, 516, 517, 523, 526, 1072, 1073, 1074, 1075, 1076, 1189, 1190, 1191};
  for (int32_t i = 0; i < 80; ++i) s.insert(1077 + i);
  for (int32_t i = 0; i < 16; ++i) s.insert(1173 + i);
  return s;
}

class SequoiaCardImage : public ::testing::Test {
 protected:
  void SetUp() override { seqtest::FreshGame(); }
  void TearDown() override { seqtest::FreshGame(); }
};

TEST_F(SequoiaCardImage, TheRecordGoesIntoTheImageFieldByField) {
  for (int32_t i = 0; i < kOptionSlotBytes; ++i) sequoia_option_record[i] = uint8_t(i * 7 + 1);
  std::memset(sequoia_card_image, 0xEE, sizeof sequoia_card_image);
  sequoia_game_options = 0x5A;
  sequoia_setting_byte = 0xA5;
  for (int32_t i = 0; i < kRankingBytes; ++i) sequoia_ranking[i] = uint8_t(200 - i);
  sequoia_saved_screen_mode = 2;
  sequoia_card_image_sync(1);
  EXPECT_EQ(sequoia_option_record[11], 0x5A);  // the working copies first into the record
  EXPECT_EQ(sequoia_option_record[14], 0xA5);
  const std::set<int32_t> moved = Moved();
  for (int32_t at = 0; at < kCardImageBytes; ++at) {
    if (at == 1074) EXPECT_EQ(sequoia_card_image[at], 2);  // the working screen mode
    else if (moved.contains(at)) EXPECT_EQ(sequoia_card_image[at], sequoia_option_record[at - 512]) << at;
    else EXPECT_EQ(sequoia_card_image[at], 0xEE) << at;
  }
}

TEST_F(SequoiaCardImage, TheImageGoesIntoTheRecordAndTheWorkingCopies) {
  for (int32_t i = 0; i < kCardImageBytes; ++i) sequoia_card_image[i] = uint8_t(i * 3 + 5);
  sequoia_card_image[1077] = 1;  // the top entry's first digits, 1 and 2
  sequoia_card_image[1078] = 2;
  std::memset(sequoia_option_record, 0x11, sizeof sequoia_option_record);
  sequoia_card_image_sync(0);
  const std::set<int32_t> moved = Moved();
  for (int32_t at = 0; at < kOptionSlotBytes; ++at) {
    if (at + 512 != 1074 && moved.contains(at + 512)) EXPECT_EQ(sequoia_option_record[at], sequoia_card_image[at + 512]) << at;
    else EXPECT_EQ(sequoia_option_record[at], 0x11) << at;  // the screen mode's field too
  }
  EXPECT_EQ(sequoia_saved_screen_mode, sequoia_card_image[1074]);
  EXPECT_EQ(sequoia_game_options, sequoia_card_image[523]);
  EXPECT_EQ(sequoia_setting_byte, sequoia_card_image[526]);
  EXPECT_EQ(0, std::memcmp(sequoia_ranking, sequoia_card_image + 1077, kRankingBytes));
  EXPECT_EQ(sequoia_top_score[0], 1);
  EXPECT_EQ(sequoia_top_score[1], 2);
}

}  // namespace
