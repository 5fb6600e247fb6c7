// Effect banks: list parsing, the 48-byte header before each sample,
// sample, exact sizes, and the common bank's layout.
#include <gtest/gtest.h>

#include <cstring>

#include "tools/sound_data/effect_bank.h"

namespace {

// The two lines cover hexadecimal and decimal pitches, and a list with and without SIZE.
TEST(EffectBank, ParsesEffectLists) {
  std::vector<tools::sound::EffectEntry> e;
  std::string error;
  ASSERT_TRUE(tools::sound::ParseEffectList("tone:880:0.1  0 128 0x800 1\n"
                                             "tone:440:0.2  1 100 4096 -1 3200  # loop\n",
                                             e, error))
      << error;
  ASSERT_EQ(e.size(), 2u);
  EXPECT_EQ(e[0].pitch, 0x800u);
  EXPECT_EQ(e[0].follow_up, 1);
  EXPECT_TRUE(e[1].loop);
  EXPECT_EQ(e[1].volume, 100u);
  EXPECT_EQ(e[1].data_size, 3200u);
  // In order: no entries, FOLLOW missing, LOOP other than 0 or 1, volume above 128, pitch 0, a
  // pitch that is no number, and a size that is not a multiple of 16.
  for (const char* bad : {"", "tone:1:1 0 128 0x800", "tone:1:1 2 128 0x800 -1", "tone:1:1 0 129 0x800 -1",
                          "tone:1:1 0 128 0 -1", "tone:1:1 0 128 zz -1", "tone:1:1 0 128 0x800 -1 100"}) {
    EXPECT_FALSE(tools::sound::ParseEffectList(bad, e, error)) << bad;
  }
}

TEST(EffectBank, CommonBankFollowsItsTableLayout) {
  std::vector<uint8_t> bank;
  std::vector<tools::sound::EffectRow> table;
  std::string error;
  ASSERT_TRUE(tools::sound::BuildEffectBank(tools::sound::CommonBankEffects(), bank, table, error)) << error;
  ASSERT_EQ(table.size(), 25u);
  EXPECT_EQ(table[0].sample_offset, 48u);
  EXPECT_EQ(table[0].size, 2080u);
  // 25 headers of 48 bytes make 1200, and the first 24 samples add 261824.
  EXPECT_EQ(table[24].sample_offset, 263024u);
  EXPECT_EQ(table[24].size, 7936u);
  for (size_t i = 0; i < table.size(); ++i) {
    const auto& r = table[i];
    if (i > 0) {
      EXPECT_EQ(r.sample_offset, table[i - 1].sample_offset + table[i - 1].size + 48) << i;
    }
    EXPECT_EQ(std::memcmp(&bank[r.sample_offset - 48], "VAGp", 4), 0) << i;
    EXPECT_EQ(r.pitch, 0x700u);
    EXPECT_EQ(r.loop, (i == 13 || i == 23) ? 1u : 0u);
    EXPECT_EQ(r.follow_up, i == 22 ? 23 : -1);
    // The last block says whether the sample loops.
    uint8_t flags = bank[r.sample_offset + r.size - 16 + 1];
    EXPECT_EQ(flags & 3, r.loop ? 3 : 1) << i;
  }
  EXPECT_EQ(bank.size(), 263024u + 7936u);
}

TEST(EffectBank, RefusesBadSizesAndFollowUps) {
  std::vector<tools::sound::EffectEntry> e(1);
  e[0].input = "tone:440:0.1";
  // 100 bytes are six blocks and four bytes over.
  e[0].data_size = 100;  // not whole blocks
  std::vector<uint8_t> bank;
  std::vector<tools::sound::EffectRow> table;
  std::string error;
  EXPECT_FALSE(tools::sound::BuildEffectBank(e, bank, table, error));
  e[0].data_size = 0;
  // A list of one effect has only index 0, so 1 points past it. The size is reset first, so that
  // this refusal can come only from the follow-up.
  e[0].follow_up = 1;
  EXPECT_FALSE(tools::sound::BuildEffectBank(e, bank, table, error));
  e[0].follow_up = -1;
  ASSERT_TRUE(tools::sound::BuildEffectBank(e, bank, table, error)) << error;
  EXPECT_EQ(table[0].size % 16, 0u);
  EXPECT_EQ(bank.size(), 48u + table[0].size);
}

}  // namespace
