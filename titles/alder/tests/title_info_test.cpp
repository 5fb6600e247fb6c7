// The title interface: score digits, ALDER's ranking merge, the local state
// around a wireless game, record tables and cheat switches.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "platform/byte_order.h"
#include "shell/save/save_buffers.h"
#include "shell/system/system_data.h"
#include "shell/tests/support.h"
#include "shell/tests/test_title.h"
#include "shell/title/title_numbers.h"
#include "titles/alder/adapters/title_info_alder.h"
#include "shell/title/title_settings.h"

namespace {

using A = CAlderTitleInfo;

// A ranking entry: score (8 BCD digits, most significant pair first), name
// byte, second word.
void PutEntry(uint8_t* e, uint32_t score, uint8_t name, uint16_t word2) {
  std::memset(e, 0, A::kEntryBytes);
  uint32_t bcd = 0;
  // Digit i goes to bits 4*i, so 50000 packs to 0x00050000. Eight rounds fill the word; a score
  // above 99999999 would lose its upper digits.
  for (int i = 0; i < 8; ++i, score /= 10) bcd |= (score % 10) << (4 * i);
  e[1] = name;
  pf::PutLe16(e + 2, word2);
  // The score is stored big-endian, unlike the little-endian word before it, so its most
  // significant digit pair comes first in memory.
  pf::PutBe32(e + 4, bcd);
}

struct Entry {
  uint32_t score;
  uint8_t name;
  uint16_t word2;
  bool operator==(const Entry&) const = default;
};

// Slots after the given entries stay zero and read back as {0, 0, 0}. The caller must pass no more
// than kRankingEntries, since the loop has no bound of its own.
void PutRanking(uint8_t* r, const std::vector<Entry>& entries) {
  std::memset(r, 0, A::kRankingBytes);
  for (size_t i = 0; i < entries.size(); ++i) PutEntry(r + i * A::kEntryBytes, entries[i].score, entries[i].name, entries[i].word2);
}

// The result has kRankingEntries elements even for an empty ranking, so an expected list must be
// padded before it is compared.
std::vector<Entry> ReadRanking(const uint8_t* r) {
  std::vector<Entry> v;
  for (int i = 0; i < A::kRankingEntries; ++i) {
    const uint8_t* e = r + i * A::kEntryBytes;
    v.push_back({AlderRankingScore(e), e[1], pf::Le16(e + 2)});
  }
  return v;
}

class TitleInfo : public ::testing::Test {
 protected:
  void SetUp() override {
    shelltest::RunInKernel([] {
      CreateTitleSettings();
      // Cleared before the reset, so that bytes of the area the reset leaves alone start at zero
      // whatever an earlier test wrote.
      std::memset(TitleArea(), 0, kTitleAreaBytes);
      ResetTitleSettings();
    });
    info_ = new A();
  }
  // The object is released through its own Destroy, not with delete.
  void TearDown() override { info_->Destroy(); }
  uint8_t* Live() { return reinterpret_cast<uint8_t*>(GetTitleSettingsBlock()); }
  A* info_ = nullptr;
};

TEST_F(TitleInfo, ScoreDigitsMakeOneNumber) {
  const uint8_t digits[8] = {0, 1, 2, 3, 4, 5, 6, 7};
  EXPECT_EQ(TitleScoreToInt(digits), 1234567u);
  uint8_t e[16];
  PutEntry(e, 98765432, 0, 0);
  EXPECT_EQ(AlderRankingScore(e), 98765432u);
  // The game's own bytes: 00 05 00 00 is 50000.
  const uint8_t factory[8] = {0, 0, 0, 0, 0x00, 0x05, 0x00, 0x00};
  EXPECT_EQ(AlderRankingScore(factory), 50000u);
}

TEST_F(TitleInfo, RankingsMergeByScore) {
  std::vector<Entry> a{{900, 1, 10}, {500, 2, 20}, {100, 3, 30}};
  struct Case {
    const char* what;
    std::vector<Entry> merged_before, merged_after;
  };
  // Only an entry equal in score, name and word counts as a duplicate: {500, 2, 20} and {500, 5,
  // 20} both stay, and on equal scores the one from rankings[1] comes first.
  const Case cases[] = {
      {"into an empty ranking", {}, {{900, 1, 10}, {500, 2, 20}, {100, 3, 30}}},
      {"with itself: each entry once", a, {{900, 1, 10}, {500, 2, 20}, {100, 3, 30}}},
      {"the same 500 entry on both sides", {{700, 4, 40}, {500, 2, 20}},
       {{900, 1, 10}, {700, 4, 40}, {500, 2, 20}, {100, 3, 30}}},
      {"another 500 entry", {{700, 4, 40}, {500, 5, 20}},
       {{900, 1, 10}, {700, 4, 40}, {500, 2, 20}, {500, 5, 20}, {100, 3, 30}}},
      {"scores apart in their low digits", {{99, 6, 60}, {5, 7, 70}},
       {{900, 1, 10}, {500, 2, 20}, {100, 3, 30}, {99, 6, 60}, {5, 7, 70}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PutRanking(info_->rankings[1], a);
    PutRanking(info_->merged, c.merged_before);
    // Merges rankings[1] into merged in place, so both are filled afresh for each case.
    info_->MergeRanking(1);
    std::vector<Entry> want = c.merged_after;
    want.resize(A::kRankingEntries, Entry{0, 0, 0});
    EXPECT_EQ(ReadRanking(info_->merged), want);
  }
}

TEST_F(TitleInfo, TheLocalStateComesBackAfterTheWirelessGame) {
  shelltest::RunInKernel([&] {
    uint8_t* live = Live();
    // Three records of 88 bytes at 0, 88 and 176, filled with 0x10, 0x11 and 0x12. They end at
    // 264, short of the level byte at 272.
    for (int p = 0; p < 3; ++p) std::memset(live + p * 88, 0x10 + p, 88);
    live[272] = 1;  // Hard
    // The table 160 bytes into the rankings is the one that SaveLocalState copies to rankings[2].
    PutRanking(live + A::kRankings + 160, {{300, 9, 9}});
    // Starts at 0 so that the 1 found after the save must come from SaveLocalState.
    reinterpret_cast<TitleSettingsBlock*>(live)->orientation = 0;
    info_->SaveLocalState();
    EXPECT_EQ(info_->game_level, 1);
    EXPECT_EQ(reinterpret_cast<TitleSettingsBlock*>(live)->orientation, 1);
    EXPECT_EQ(reinterpret_cast<TitleSettingsBlock*>(live)->size_mode, 2);
    EXPECT_EQ(ReadRanking(info_->rankings[2])[0], (Entry{300, 9, 9}));

    // The game: Normal level, this console in slot 1, a merged ranking.
    info_->SetPeerIndex(1);
    // Differs from the saved level 1, so the restore has to bring the level back, yet the first
    // table, level 0's, must keep its 800 entry.
    live[272] = 0;
    std::memset(live + 88, 0x66, 88);
    PutRanking(live + A::kRankings, {{800, 7, 7}});
    info_->RestoreLocalState();
    EXPECT_EQ(live[272], 1);
    EXPECT_EQ(live[0], 0x66);       // this console's record back in slot 0
    EXPECT_EQ(live[88], 0x11);      // the others as they were
    EXPECT_EQ(ReadRanking(live + A::kRankings)[0], (Entry{800, 7, 7}));  // the level played keeps its result
    EXPECT_EQ(ReadRanking(live + A::kRankings + 160)[0], (Entry{300, 9, 9}));
  });
}

TEST_F(TitleInfo, RecordTablesAndCheatSwitchesGoBackAfterTheGame) {
  shelltest::RunInKernel([&] {
    SingletonUse<CSystemData> sd;
    EXPECT_EQ(info_->GetCheatSwitch(0), 0);  // nothing loaded yet
    sd->collectibles.switches.data()[4] = 1;
    sd->title_options[kTitleAlder][0] = 5;
    info_->BackupRecordTable();
    info_->LoadCheatSwitches();
    EXPECT_EQ(info_->GetCheatSwitchCount(), 53);
    EXPECT_EQ(info_->GetCheatSwitch(4), 1);
    // Valid indexes are 0 to 52; one past the end gives 0.
    EXPECT_EQ(info_->GetCheatSwitch(53), 0);

    // The host's values arrive.
    info_->GetCheatSwitches()[4] = 0;
    // Any nonzero value counts as on: the 9 is stored as 1 when applied.
    info_->GetCheatSwitches()[7] = 9;
    info_->ApplyCheatSwitches();
    EXPECT_EQ(sd->collectibles.switches.data()[7], 1);
    EXPECT_EQ(sd->collectibles.switches.data()[4], 0);
    // Zeros take the place of a received table, so applying it must turn the option from 5 to 0.
    std::memset(info_->record_exchange, 0, sizeof info_->record_exchange);
    SetTitleGameLevel(2);
    info_->ApplyRecordTable();
    EXPECT_EQ(sd->title_options[kTitleAlder][0], 0);
    EXPECT_EQ(sd->game_level, 2);

    info_->RestoreCheatSwitches();
    SetTitleGameLevel(0);
    info_->RestoreRecordTable();
    EXPECT_EQ(sd->collectibles.switches.data()[4], 1);
    EXPECT_EQ(sd->collectibles.switches.data()[7], 0);
    EXPECT_EQ(sd->title_options[kTitleAlder][0], 5);
    EXPECT_EQ(sd->game_level, 0);
  });
}

}  // namespace

namespace {

// What another console sends is taken only within ALDER's ranges.
TEST_F(TitleInfo, BlocksFromAPeerAreCheckedAgainstTheGamesRanges) {
  // The checked bytes that have an upper limit stand exactly at it, so the limits themselves must
  // be accepted.
  uint8_t settings[A::kSettingsBufferBytes] = {2, 7, 7, 3, 3, 0, 0, 0, 2, 0, 0, 0};
  EXPECT_TRUE(info_->CheckSettings(settings));
  struct Bad {
    int at;
    uint8_t value;
  };
  // One byte is changed at a time, in a fresh copy, so each rejection can come from that byte
  // alone. Apart from byte 7, each value is one above its limit.
  for (const Bad b : {Bad{0, 3}, Bad{1, 8}, Bad{2, 8}, Bad{3, 4}, Bad{4, 4}, Bad{7, 0x80}, Bad{8, 3}}) {
    uint8_t s[A::kSettingsBufferBytes];
    std::memcpy(s, settings, sizeof s);
    s[b.at] = b.value;
    EXPECT_FALSE(info_->CheckSettings(s)) << "byte " << b.at;
  }
  uint8_t ranking[A::kRankingBytes];
  // The largest values that pass: eight nines, name 31, and 31 in both bytes of the word.
  PutRanking(ranking, {{99999999, 31, 0x1f1f}, {100, 0, 0}});
  EXPECT_TRUE(info_->CheckRanking(ranking));
  ranking[A::kEntryBytes + 2] = 32;  // a letter code no name has
  EXPECT_FALSE(info_->CheckRanking(ranking));
  // Rebuilt without the bad letter code, so that the next rejection is due to the digit alone.
  PutRanking(ranking, {{100, 0, 0}});
  ranking[7] = 0x0A;  // not a BCD digit
  EXPECT_FALSE(info_->CheckRanking(ranking));
}

}  // namespace
