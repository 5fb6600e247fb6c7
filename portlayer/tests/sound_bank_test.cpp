// The sound banks' registration and volume arithmetic.
#include <cstring>
#include <vector>

#include <gtest/gtest.h>

#include "portlayer/sound_bank.h"
#include "portlayer/tests/bank_fixture.h"

namespace {

using banktest::Bank;

// The banks live in the global sound_banks, so they are cleared on both sides of each test and no
// registration carries over.
class SoundBankTest : public ::testing::Test {
 protected:
  SoundBankTest() { snd_banks_reset(); }
  ~SoundBankTest() override { snd_banks_reset(); }
};

TEST_F(SoundBankTest, VolumePairsFromTheToneTheBankAndThePan) {
  const struct {
    uint8_t tone_volume;
    int32_t bank_volume;
    uint8_t pan;
    int32_t left, right;
    bool mono;
    // With the pan at 65 and full voice volumes the result is tone volume times bank volume, less
    // one: 127 * 127 - 1 = 16128, and 100 * 0 - 1 = -1. For a bank volume of -1 the product -127
    // becomes 65409 in 16 bits, which gives 65408. The mono row halves 16128 + 8063 = 24191 to
    // 12095, dropping the fraction.
    int32_t want_left, want_right;
  } cases[] = {
      {127, 127, 65, 127, 127, false, 16128, 16128},
      {127, 127, 97, 127, 127, false, 8063, 16128},
      {127, 127, 33, 127, 127, false, 16128, 8315},
      {127, 127, 65, 127, 63, false, 16128, 8063},
      {127, 127, 97, 127, 63, true, 12095, 12095},  // mono: the mean, no pan
      {100, 0, 65, 127, 127, false, -1, -1},
      {127, -1, 65, 127, 127, false, 65408, 65408},  // the product kept to 16 bits
  };
  for (const auto& c : cases) {
    uint8_t tone[32] = {};
    tone[vab::kToneVolume] = c.tone_volume;
    tone[vab::kTonePan] = c.pan;
    // Mono is a setting kept between calls, not an argument, so each case sets it before
    // calculating.
    snd_set_mono(c.mono);
    VoiceVolume v;
    snd_calc_voice_volume(&v, c.left, c.right, c.bank_volume, tone);
    EXPECT_EQ(v.left, c.want_left) << int(c.pan) << " " << c.bank_volume;
    EXPECT_EQ(v.right, c.want_right) << int(c.pan) << " " << c.bank_volume;
  }
}

TEST_F(SoundBankTest, RegistrationMapsProgramNumbersToTheirIndexes) {
  const std::vector<uint8_t> bank = Bank({5, 0, 127, 128, 200});
  ASSERT_EQ(snd_vab_open_head_damson(bank.data(), uint32_t(bank.size()), 1, 6), 1);
  const SoundBankRow& row = sound_banks.rows[1];
  // The row points at the caller's header and makes no copy, so the vector must outlive the
  // registration.
  EXPECT_EQ(row.header.get(), bank.data());
  EXPECT_EQ(row.program_map[5], 0);
  EXPECT_EQ(row.program_map[0], 1);
  EXPECT_EQ(row.program_map[127], 2);
  EXPECT_EQ(sound_banks.kinds[1], 6);
  // Numbers of 128 and more have no place in the map: nothing past it moved.
  EXPECT_EQ(std::vector<uint8_t>(row.program_map + 6, row.program_map + 127), std::vector<uint8_t>(121, 0));
  EXPECT_EQ(sound_banks.rows[2].header.get(), nullptr);
}

TEST_F(SoundBankTest, ARegistrationRefusesHeadersItCannotRead) {
  std::vector<uint8_t> bank = Bank({1, 2});
  std::vector<uint8_t> untagged = bank;
  untagged[0] = 'x';
  std::vector<uint8_t> many = bank;
  many[vab::kPrograms] = 200;  // read as 128, whose tones this header does not hold
  const struct {
    const std::vector<uint8_t>* header;
    uint32_t length;
    int32_t row;
    const char* what;
  } cases[] = {
      {&untagged, uint32_t(bank.size()), 0, "no tag"},
      {&bank, uint32_t(bank.size() - 1), 0, "shorter than its programs"},
      {&bank, 100, 0, "shorter than its head"},
      {&many, uint32_t(bank.size()), 0, "more programs than it holds"},
      {&bank, uint32_t(bank.size()), 8, "no such row"},
      {&bank, uint32_t(bank.size()), -1, "no such row"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(snd_vab_open_head_damson(c.header->data(), c.length, c.row, 1), -1) << c.what;
    // The shared form takes no row number, so the two cases refused for their row hold a good
    // header and register here with 0. The other cases are refused by both forms.
    EXPECT_EQ(snd_vab_open_head(c.header->data(), c.length), c.row == 0 ? -1 : 0) << c.what;
    // Clears what the shared form has just registered in those cases.
    snd_banks_reset();
  }
  // 200 programs are read as 128 when the header holds them all.
  std::vector<uint8_t> full(vab::HeaderBytes(128), 0);
  std::memcpy(full.data(), "pBAV", 4);
  full[vab::kPrograms] = 200;
  // HeaderBytes(127) is where the tones of the 128th program begin. Numbering its first tone's
  // program 9 must map 9 to index 127, which shows that the last program kept is read too.
  full[vab::HeaderBytes(127) + vab::kToneProgram] = 9;
  EXPECT_EQ(snd_vab_open_head_damson(full.data(), uint32_t(full.size()), 0, 0), 0);
  EXPECT_EQ(sound_banks.rows[0].program_map[9], 127);
}

TEST_F(SoundBankTest, TheSharedFormReplacesEveryEarlierBankInRowZero) {
  const uint32_t offsets[3] = {0x100, 0x200, 0x300};
  // The offsets are handed over ahead of the headers, and each registration takes as many as its
  // header has samples. The second bank has two, so 0x200 arrives at index 1 and 0x300 is left
  // out.
  snd_vab_set_sample_offsets(offsets, 3);
  const std::vector<uint8_t> first = Bank({3}), second = Bank({4}, 2);
  const std::vector<uint8_t> damson = Bank({1});
  ASSERT_EQ(snd_vab_open_head_damson(damson.data(), uint32_t(damson.size()), 5, 0), 5);
  EXPECT_EQ(snd_vab_open_head(first.data(), uint32_t(first.size())), 0);
  EXPECT_EQ(snd_vab_open_head(second.data(), uint32_t(second.size())), 0);
  EXPECT_EQ(sound_banks.rows[0].header.get(), second.data());
  // Row 5 was filled through the other form, yet the shared one empties it as well.
  EXPECT_EQ(sound_banks.rows[5].header.get(), nullptr);
  EXPECT_EQ(sound_banks.rows[0].program_map[3], 0);
  EXPECT_EQ(sound_banks.rows[0].program_map[4], 0);
  EXPECT_EQ(sound_banks.rows[0].sample_offsets[1], 0x200u);
  EXPECT_EQ(sound_banks.rows[0].sample_offsets[2], 0u) << "the header has two samples";
}

}  // namespace
