// The countdown with its digits and its press before it shows, and the
// path trio.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <vector>

#include "shell/menus/play_stats.h"
#include "shell/system/system_data.h"
#include "titles/cedar/data/fx_data.h"
#include "titles/cedar/machine/frame.h"
#include "titles/cedar/tests/fx_fixture.h"

namespace {

constexpr uint32_t kFree = 0xd024, kOpen = 0x646, kCredits = 0x644, kContinues = 0x92e;

class FxCountdown : public cedartest::FxFixture {
 protected:
  void SetUp() override {
    FxFixture::SetUp();
    Scroll(0, 0);
    wr16(cedar_wram(kWrFrontSub), 2);
    cedar_pad_word = cedar_pad_word_prev = 0;
  }
  void TearDown() override { cedar_pad_word = cedar_pad_word_prev = 0; }
  static uint16_t SceneWord() { return rd16(cedar_wram(kWrFrontSub)); }
  static uint8_t Byte(uint32_t at) { return rd8(cedar_wram(at)); }
};

TEST_F(FxCountdown, APressBeforeItShowsTakesAContinueOnlyWhenOpenAndACreditOnlyWithoutTheFlag) {
  struct Case {
    uint8_t flag, open;
    bool taken, credit;
  } const cases[] = {{0, 0, false, false}, {0, 1, true, true}, {1, 0, true, false}, {1, 1, true, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << int(c.flag) << int(c.open));
    cedar_blocks_init();
    wr16(cedar_wram(kWrFrontSub), 2);
    wr8(cedar_wram(kFree), c.flag);
    wr8(cedar_wram(kOpen), c.open);
    // No credit left: the count goes to 255 (a byte, without a borrow).
    wr8(cedar_wram(kCredits), 0);
    wr8(cedar_wram(kContinues), 0);
    const uint32_t b = Spawn(8);
    Frame();
    wr8(cedar_wram(kWrStartHistory), 1);
    wr8(cedar_wram(kWrStartHistory + 1), 0);
    Frame();
    EXPECT_EQ(Byte(kContinues), c.taken ? 1u : 0u);
    EXPECT_EQ(Byte(kCredits), c.credit ? 255u : 0u);
    EXPECT_EQ(SceneWord(), c.taken ? 4u : 2u);
    EXPECT_EQ(State(b), 0u);
    // A bit held from the frame before is no press.
    wr8(cedar_wram(kWrStartHistory + 1), 1);
    Frame();
    EXPECT_EQ(Byte(kContinues), c.taken ? 1u : 0u);
  }
}

TEST_F(FxCountdown, ItCountsNineToZeroIn640FramesDigitsComingAndShiftingAndThenStops) {
  wr8(cedar_wram(kWrStartHistory), 0);
  const uint32_t b = Spawn(8);
  for (int f = 0; f < 1 + 16; ++f) Frame();
  ASSERT_EQ(State(b), 2u);
  EXPECT_EQ(rd8(b + 53), 9u);
  EXPECT_EQ(cedar_fx_x(b), 208);
  // Each digit: spawned at the count's pose 1, shifted by (-8, +8) once
  // when the pose comes back to 0, gone when the next is spawned.
  std::vector<std::pair<int, int>> spawned;  // {frame, count}
  std::map<uint32_t, uint8_t> subs;
  int shifts = 0, moved_on = 0, most = 0;
  for (int f = 1; f <= 700; ++f) {
    Frame();
    int live = 0;
    for (uint32_t k = 0; k < kFxBlockCount; ++k) {
      const uint32_t d = cedar_wram(kWrFxBlocks + kFxBlockBytes * k);
      if (!Live(d) || rd8(d + kFxType) != 10) continue;
      ++live;
      if (State(d) == 0) {
        spawned.push_back({f, rd8(d + 53)});
        subs[d] = 0;
      } else if (Sub(d) == 2 && subs[d] == 0) {
        subs[d] = 2;
        EXPECT_EQ(cedar_fx_x(d), 208);
        EXPECT_EQ(cedar_fx_y(d), 112);
        EXPECT_EQ(rd8(b + kFxVariant), 0u);
        ++shifts;
      }
    }
    most = std::max(most, live);
    if (SceneWord() != 2 && moved_on == 0) moved_on = f;
  }
  ASSERT_EQ(spawned.size(), 10u);
  for (int k = 0; k < 10; ++k) EXPECT_EQ(spawned[size_t(k)], std::make_pair(16 + 64 * k, 9 - k));
  EXPECT_EQ(shifts, 10);
  // The one before goes the frame after the next one comes.
  EXPECT_EQ(most, 2);
  EXPECT_EQ(moved_on, 640);
  // Moved on once: the count stops below 0, no digit of -1.
  EXPECT_EQ(SceneWord(), 4u);
  EXPECT_EQ(int8_t(rd8(b + 53)), -1);
  EXPECT_EQ(Said(), 0u);
}

// A score record that counts the shell's reads of the score.
class CountingScoreRecord : public CScoreRecord {
 public:
  uint32_t GetScore() override {
    ++reads;
    return 4321;
  }
  int reads = 0;
};

TEST_F(FxCountdown, ItRecordsTheActivePlayersScoreWithTheShellWhenItShows) {
  CSystemData* sd = CSystemData::Acquire();
  CPlayStats* ps = CPlayStats::Acquire();
  sd->play_state = CSystemData::kSinglePlayer;
  sd->local_player = 0;
  auto* record = new CountingScoreRecord;
  ps->scoreRecord = record;
  const uint32_t b = Spawn(8);
  for (int f = 0; f < 16; ++f) Frame();
  EXPECT_EQ(record->reads, 0);
  Frame();
  EXPECT_EQ(State(b), 2u);
  EXPECT_EQ(record->reads, 1);
  for (int f = 0; f < 100; ++f) Frame();
  EXPECT_EQ(record->reads, 1);
  EXPECT_EQ(ps->scoreRecord->bestScore[0], 4321u);
  ps->DropScoreRecord();
  CPlayStats::Release();
  sd->play_state = CSystemData::kNoGame;
  CSystemData::Release();
}

TEST_F(FxCountdown, OnceShownOnlyTheActivePlayersHeldStartTakesTheContinueWithoutACredit) {
  // The shell counts the continue as a down of player 1 (the local one).
  CSystemData* sd = CSystemData::Acquire();
  CPlayStats* ps = CPlayStats::Acquire();
  sd->play_state = CSystemData::kSinglePlayer;
  sd->local_player = 0;
  ps->downCount = 0;
  for (uint8_t player : {0, 1}) {
    for (uint8_t held : {0, 1}) {
      SCOPED_TRACE(testing::Message() << int(player) << int(held));
      cedar_blocks_init();
      wr16(cedar_wram(kWrFrontSub), 2);
      wr8(cedar_wram(kWrPlayer2Active), player);
      wr8(cedar_wram(kCredits), 3);
      wr8(cedar_wram(kContinues), 0);
      const uint32_t b = Spawn(8);
      for (int f = 0; f < 17; ++f) Frame();
      ASSERT_EQ(State(b), 2u);
      cedar_pad_word = 0x800u << (16 * (held == 1 ? player : 1 - player));
      Frame();
      const bool taken = held == 1;
      EXPECT_EQ(Byte(kContinues), taken ? 1u : 0u);
      EXPECT_EQ(SceneWord(), taken ? 4u : 2u);
      EXPECT_EQ(Byte(kCredits), 3u);
      cedar_pad_word = 0;
    }
  }
  EXPECT_EQ(ps->downCount, 2);
  CPlayStats::Release();
  sd->play_state = CSystemData::kNoGame;
  CSystemData::Release();
}

TEST_F(FxCountdown, TheStillsStandAtTheirPlacesAndADigitPastNineShowsNothing) {
  const uint32_t a = Spawn(9, 0, 0, 0, 0), c = Spawn(9, 0, 0, 0, 1);
  Frame();
  Frame();
  EXPECT_EQ(cedar_fx_x(a), 168);
  EXPECT_EQ(cedar_fx_x(c), 216);
  EXPECT_EQ(cedar_fx_y(c), 104);
  EXPECT_TRUE(Listed(a) && Listed(c));
  // A digit of a count outside 0-9 starts no animation, said once.
  const uint32_t parent = Spawn(8);
  const uint32_t d = Spawn(10);
  wr8(d + 53, 0xff);
  wr32(d + 48, parent);
  Frame();
  EXPECT_EQ(rd32(d + kFxFrame), 0u);
  EXPECT_EQ(Said(), 1u);
}

TEST_F(FxCountdown, ThePathTriosHeadBurstsIntoTwoFollowersThatWalkTheirLists) {
  Scroll(0, 0);
  const uint32_t head = Spawn(11, 100, 200);
  int frames = 0;
  while (Live(head) && frames < 400) {
    Frame();
    ++frames;
  }
  // Set-up 1, hidden 10, shown 100, the burst 24, freed the frame after.
  EXPECT_EQ(frames, 1 + 10 + 100 + 24 + 1);
  std::vector<uint32_t> followers;
  for (uint32_t k = 0; k < kFxBlockCount; ++k) {
    const uint32_t f = cedar_wram(kWrFxBlocks + kFxBlockBytes * k);
    if (Live(f)) followers.push_back(f);
  }
  ASSERT_EQ(followers.size(), 2u);
  // Variant 2 ends one frame after its eighth entry, variant 4 makes two
  // more moves and shows its burst 24 frames.
  std::vector<int> ends;
  for (uint32_t f : followers) {
    const uint8_t variant = rd8(f + kFxVariant);
    EXPECT_EQ(cedar_fx_x(f), 100);
    EXPECT_EQ(cedar_fx_y(f), variant == 2 ? 176 : 120);
  }
  int path = 0;
  for (const uint16_t e : cedar_fx11_path_a) path += e & 0xff;
  const uint32_t v2 = rd8(followers[0] + kFxVariant) == 2 ? followers[0] : followers[1];
  const uint32_t v4 = v2 == followers[0] ? followers[1] : followers[0];
  int v2_end = 0, v4_end = 0;
  for (int f = 1; f <= 200; ++f) {
    Frame();
    if (v2_end == 0 && !Live(v2)) v2_end = f;
    if (v4_end == 0 && !Live(v4)) v4_end = f;
  }
  // Their set-up ran in the head's last frame (a lower block spawned by a
  // higher one); the eighth entry is taken after the first seven's
  // frames, and the follower freed the frame after.
  int before_last = 0;
  for (int k = 0; k < 7; ++k) before_last += cedar_fx11_path_a[k] & 0xff;
  EXPECT_EQ(v2_end, before_last + 1);
  EXPECT_EQ(v4_end, before_last + 2 + 24 + 1);
  EXPECT_GT(path, before_last);
}

}  // namespace
