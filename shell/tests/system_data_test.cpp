// The system data record: its 1744-byte form, round trip, refused forms and
// the play-date count.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "platform/byte_order.h"
#include "shell/system/checksum.h"
#include "shell/system/system_data.h"
#include "shell/tests/support.h"
#include "shell/title/title_numbers.h"

namespace {

// Copies the bytes out because the stream and its buffer end with this function.
std::vector<uint8_t> Form(CSystemData& sd) {
  CMemoryStream s;
  s.WriteObject(sd);
  CByteVector& v = s.GetBuffer();
  return std::vector<uint8_t>(v.data(), v.data() + v.size());
}

// The stream belongs to the caller, who can then ask it afterwards whether the read failed and how
// far it got.
void LoadForm(CSystemData& sd, const std::vector<uint8_t>& bytes, CMemoryStream& s) {
  for (uint8_t b : bytes) s.WriteByte(b);
  s.ReadObject(sd);
}

// The offsets pin the stored layout, which is packed without alignment. Best times take 8 bytes
// each from 8, so title 18 is at 8 + 18 * 8 = 152. The art count at 240 is followed by 414 single
// bytes, which puts the music count at 244 + 414 = 658; its 428 entries put the cheat count at 662
// + 428 = 1090. A field moved or resized in the record breaks these numbers and with them existing
// data.
TEST(SystemData, ConstructionFormIs1744Bytes) {
  CSystemData sd;
  std::vector<uint8_t> f = Form(sd);
  ASSERT_EQ(f.size(), 1744u);
  EXPECT_EQ(pf::Le32(&f[0]), 0u);
  EXPECT_EQ(pf::Le64(&f[8]), 35999000000ull);   // title 0's best time
  EXPECT_EQ(pf::Le64(&f[152]), 35999000000ull); // title 18's
  EXPECT_EQ(pf::Le32(&f[160]), 0u);
  EXPECT_EQ(f[181], 1);
  EXPECT_EQ(f[180], 0);
  EXPECT_EQ(pf::Le32(&f[232]), 1u);  // consecutive play days
  EXPECT_EQ(pf::Le32(&f[240]), 414u);
  EXPECT_EQ(f[244], 1);  // art entry 0 unlocked
  EXPECT_EQ(pf::Le32(&f[658]), 428u);
  EXPECT_EQ(pf::Le32(&f[1090]), 53u);
  EXPECT_EQ(pf::Le32(&f[1200]), 1u);
  EXPECT_EQ(pf::Le32(&f[1204]), 0u);
  EXPECT_EQ(pf::Le32(&f[1212]), 0xFFFFFFFFu);
  EXPECT_EQ(pf::Le32(&f[1740]), 0xFFFFFFFFu);
}

TEST(SystemData, RoundTripCarriesTheFormAndNothingElse) {
  CSystemData a;
  a.raw.total = 9876543210ull;  // a coin balance below its cap
  a.raw.best_time[kTitleBirch] = 12345;
  a.raw.title_bytes_b[3] = 9;
  a.raw.play_days = 44;
  a.collectibles.art[3] = 1;
  // 427 and 52 are the last music and cheat entries, so a loop that ends one short loses them.
  a.collectibles.music[427] = 1;
  a.collectibles.cheats[52] = 1;
  a.collectibles.switches.data()[34] = 1;
  a.collectibles.words[2] = 77;
  a.title_options[kTitleAlder][6] = 5;
  a.local_player = 2;
  a.play_state = 1;
  a.title_words[0] = 6;

  // These fields are not part of the form, so they get values that differ from the writer's; a
  // load that touched them would show.
  CSystemData b;
  b.local_player = 1;
  b.game_level = 2;
  b.stats_header.first = 3;
  CMemoryStream s;
  LoadForm(b, Form(a), s);
  ASSERT_FALSE(s.ReadFailed());
  EXPECT_EQ(s.GetReadPos(), 1744u);
  EXPECT_EQ(Form(b), Form(a));
  EXPECT_EQ(b.collectibles.switches.data()[34], 1);
  EXPECT_EQ(b.title_options[kTitleAlder][6], 5);
  // Fields outside the form keep their values.
  EXPECT_EQ(b.local_player, 1);
  // The writer had play_state 1, yet the reader must keep the value its construction gave it.
  EXPECT_EQ(b.play_state, CSystemData::kNoGame);
  EXPECT_EQ(b.game_level, 2);
  EXPECT_EQ(b.stats_header.first, 3u);
  EXPECT_EQ(b.title_words[0], 0);
}

TEST(SystemData, TheStoredBalanceIsHeldToItsRange) {
  const std::pair<uint64_t, uint64_t> cases[] = {
      {5, 5},
      {9999999999ull, 9999999999ull},
      {10000000000ull, 9999999999ull},
      {uint64_t(-1), 0},  // a balance below 0 is none, not the most
      {uint64_t(-9999), 0},
  };
  // Each value goes through a full write and load. The field is unsigned, so a negative balance
  // arrives as a huge number: compared as such, -1 would be cut to 9999999999, and it has to be
  // seen as negative first to become 0.
  for (const auto& [stored, loaded] : cases) {
    CSystemData a;
    a.raw.total = stored;
    CSystemData b;
    CMemoryStream s;
    LoadForm(b, Form(a), s);
    ASSERT_FALSE(s.ReadFailed());
    EXPECT_EQ(b.raw.total, loaded) << stored;
  }
}

// A form that is not one of ours changes nothing.
TEST(SystemData, BadFormsAreRefusedWhole) {
  CSystemData good;
  good.collectibles.art[5] = 1;
  const std::vector<uint8_t> valid = Form(good);

  struct Case {
    const char* what;
    std::vector<uint8_t> bytes;
  };
  std::vector<Case> cases;
  {
    // Art vector of 10 entries: a well-formed stream, but not our length.
    CSystemData odd;
    odd.collectibles.art.Resize(10);
    cases.push_back({"art count 10", Form(odd)});
  }
  {
    std::vector<uint8_t> b = valid;
    // Little-endian 0x7FFFFFFF, the largest count a signed word holds and far more than the bytes
    // that follow.
    b[240] = 0xFF, b[241] = 0xFF, b[242] = 0xFF, b[243] = 0x7F;
    cases.push_back({"huge art count", b});
  }
  {
    std::vector<uint8_t> b = valid;
    b[1090] = 54;  // one cheat more: every later byte shifts
    cases.push_back({"cheat count 54", b});
  }
  // The two cuts differ in kind: this one lacks only the very last byte, so the fault appears
  // after nearly everything has been read, while the next one ends exactly where the art count
  // should start.
  cases.push_back({"truncated", std::vector<uint8_t>(valid.begin(), valid.end() - 1)});
  cases.push_back({"raw area only", std::vector<uint8_t>(valid.begin(), valid.begin() + 240)});
  cases.push_back({"empty", {}});

  for (const Case& c : cases) {
    CSystemData target;
    // The target differs from a new record, so the comparison catches both a partial load and a
    // fall back to the defaults.
    target.raw.total = 42;
    target.collectibles.music[1] = 1;
    target.title_options[0][0] = 3;
    const std::vector<uint8_t> before = Form(target);
    CMemoryStream s;
    LoadForm(target, c.bytes, s);
    EXPECT_TRUE(s.ReadFailed()) << c.what;
    EXPECT_EQ(Form(target), before) << c.what;
  }
}

TEST(SystemData, CountsAndLengths) {
  CSystemData sd;
  sd.collectibles.art[3] = 1;
  // Entry 0 is unlocked from construction, so one more makes 2.
  EXPECT_EQ(sd.CountArtUnlocked(), 2);
  EXPECT_EQ(sd.GetArtCount(), 414);
  EXPECT_EQ(sd.CountMusicUnlocked(), 0);
  EXPECT_EQ(sd.GetMusicCount(), 428);
  // An entry counts once whenever it is not 0: the value 2 still gives a count of 1, not a sum.
  sd.collectibles.cheats[0] = 2;
  EXPECT_EQ(sd.CountCheatsUnlocked(), 1);
  EXPECT_EQ(sd.GetCheatCount(), 53);
}

TEST(SystemData, WordsFromPlayWord0RunIntoTheStatisticsHeader) {
  SingletonUse<CSystemData> sd;
  // The index runs across neighbouring fields, so their order and size in the record matter: 0 to
  // 2 are play_words, 3 to 6 the four named words, 7 the header's first, 8 the start of
  // title_bytes and 13 its last. Word 8 holds 108, which in little-endian order shows up as the
  // bytes 108, 0, 0, 0.
  for (int32_t i = 0; i < 14; ++i) SetSystemDataWord(i, 100 + i);
  SetSystemDataWord(14, 1);  // past the header: nothing
  EXPECT_EQ(std::vector<int32_t>(sd->play_words, sd->play_words + 3), (std::vector<int32_t>{100, 101, 102}));
  EXPECT_EQ(std::vector<int32_t>({sd->play_state, sd->play_word4, sd->game_level, sd->launched_by_menu}),
            (std::vector<int32_t>{103, 104, 105, 106}));
  EXPECT_EQ(sd->stats_header.first, 107u);
  EXPECT_EQ(std::vector<uint8_t>(sd->stats_header.title_bytes, sd->stats_header.title_bytes + 4),
            (std::vector<uint8_t>{108, 0, 0, 0}));
  EXPECT_EQ(sd->stats_header.last, 113u);
  for (int32_t i = 0; i < 14; ++i) EXPECT_EQ(GetSystemDataWord(i), 100 + i) << i;
  EXPECT_EQ(GetSystemDataWord(14), 0);
  EXPECT_EQ(GetSystemDataWord(-1), 0);
  // The singleton can be seen by other tests, so the words written above are undone; last is set
  // after the memset, which would otherwise clear it.
  sd->ResetPlayState();
  sd->launched_by_menu = 0;
  std::memset(&sd->stats_header, 0, sizeof sd->stats_header);
  sd->stats_header.last = 19;
}

TEST(SystemData, PlayDaysCountConsecutiveDays) {
  // Headless runs start on 2008-04-01 at 09:00.
  struct Case {
    ScePspDateTime before;
    uint32_t days_before;
    uint32_t days_after;
  };
  // Calendar dates decide, not elapsed hours. From 23:59 on 31 March to 09:00 on 1 April is under
  // ten hours and counts as the next day, while noon on 30 March is only 45 hours back and still
  // starts again at 1.
  const Case cases[] = {
      {{2008, 3, 31, 23, 59, 0, 0}, 4, 5},     // the day after
      {{2008, 3, 31, 0, 0, 0, 0}, 365, 365},   // at most 365
      {{2008, 3, 30, 12, 0, 0, 0}, 9, 1},      // a day missed
      {{2008, 4, 1, 0, 0, 0, 0}, 9, 9},        // the same day
      {{2008, 5, 1, 0, 0, 0, 0}, 9, 1},        // a date after now
      {{2008, 13, 40, 0, 0, 0, 0}, 9, 1},      // no date at all
  };
  for (const Case& c : cases) {
    // A run per case, so that each one starts from the same clock.
    shelltest::RunInKernel([&] {
      CSystemData sd;
      sd.raw.last_play = c.before;
      sd.raw.play_days = c.days_before;
      sd.UpdatePlayDate();
      EXPECT_EQ(sd.raw.play_days, c.days_after) << c.before.year << "-" << c.before.month << "-" << c.before.day;
      // The stored date moves to the present in every case, even when the old one was in the
      // future or no date at all.
      EXPECT_EQ(sd.raw.last_play.year, 2008);
      EXPECT_EQ(sd.raw.last_play.month, 4);
    });
  }
}

TEST(Checksum, KnownValues) {
  EXPECT_EQ(InternetChecksum(nullptr, 0), 0xFFFF);
  // The bytes are summed as little-endian words, an odd last byte being the low half: 0x6261 +
  // 0x0063 = 0x62C4, whose complement is 0x9D3B. Summed in big-endian order the result would have
  // its bytes swapped.
  EXPECT_EQ(InternetChecksum("abc", 3), 0x9D3B);
  EXPECT_EQ(VerifyInternetChecksum("abc", 3, 0x9D3B), 1);
  EXPECT_EQ(VerifyInternetChecksum("abc", 3, 0x9D3C), 0);
  EXPECT_EQ(VerifyInternetChecksum("abd", 3, 0x9D3B), 0);
  // A sum that carries twice folds back in.
  const uint8_t ff[4] = {0xFF, 0xFF, 0xFF, 0xFF};
  // 0xFFFF + 0xFFFF is 0x1FFFE; adding the carry back gives 0xFFFF, and its complement is 0.
  EXPECT_EQ(InternetChecksum(ff, 4), 0x0000);
  EXPECT_EQ(VerifyInternetChecksum(ff, 4, 0), 1);
  // All zeros, sum and data, do not pass: the folded sum plus the checksum
  // must make 0xFFFF.
  const uint8_t zeros[6] = {};
  EXPECT_EQ(VerifyInternetChecksum(zeros, 6, 0), 0);
  EXPECT_EQ(VerifyInternetChecksum(zeros, 6, 0xFFFF), 1);
}

}  // namespace
