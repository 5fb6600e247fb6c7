// The play statistics and score records: a scripted game and its bonuses,
// the caps, the rules of the milestones and ranks, and what is held to its
// range when it comes back from saved data or a checkpoint.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "console/kernel.h"
#include "platform/byte_order.h"
#include "platform/rtc_host.h"
#include "shell/menus/play_stats.h"
#include "shell/system/serializer.h"
#include "shell/system/system_data.h"
#include "shell/tests/menu_support.h"
#include "shell/tests/support.h"
#include "shell/tests/test_title.h"
#include "shell/title/title_settings.h"

namespace {

using shelltest::RunInKernel;

// Sets the local clock (UTC, no zone) to the hour and minute of the
// headless start's day.
void SetClock(int hour, int minute) {
  ScePspDateTime t = pf::rtc::StartLocalTime();
  t.hour = uint16_t(hour), t.minute = uint16_t(minute), t.second = 0, t.microsecond = 0;
  uint64_t wanted = 0;
  pf::rtc::DateTimeToTick(t, wanted);
  pf::rtc::SetStart(pf::rtc::kHeadlessStart);
  const uint64_t elapsed = pf::rtc::CurrentTick() - pf::rtc::kHeadlessStart;
  pf::rtc::SetStart(wanted - elapsed);
}

// Ranking tables whose rows (best first) have these scores, every level.
void SetRanking(const std::vector<uint32_t>& scores) {
  std::vector<uint8_t>& t = TestRankingTable();
  t.assign(kRankingTableBytes, 0);
  for (int level = 0; level < 3; ++level)
    for (size_t r = 0; r < scores.size(); ++r)
      for (int k = 0; k < 8; ++k) {
        uint32_t v = scores[r];
        for (int d = 7; d > k; --d) v /= 10;
        t[size_t(level) * 140 + r * 28 + size_t(k)] = uint8_t(v % 10);
      }
}

class PlayStatsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    CreateTitleSettings();
    ResetTitleSettings();
    shelltest::ResetMenus(CSystemData::kSinglePlayer);
    FreshTotals();
    SetRanking({5000000, 4000000, 3000000, 2000000, 1000000});
    TestScore() = 0;
    sd->game_level = 0;
  }
  void TearDown() override {
    stats->DropScoreRecord();
    TestRankingTable().clear();
    pf::rtc::SetStart(pf::rtc::kHeadlessStart);
    shelltest::ResetMenus(CSystemData::kNoGame);
    sd->raw.play_days = 1;
    sd->game_level = 0;
  }
  // The totals of a fresh system data, loaded.
  void FreshTotals() {
    CSystemData fresh;
    std::memcpy(&sd->raw, &fresh.raw, sizeof sd->raw);
    sd->stats_header = fresh.stats_header;
    stats->LoadTotals();
  }
  SingletonUse<CSystemData> sd;
  SingletonUse<CPlayStats> stats;
};

TEST_F(PlayStatsTest, AScriptedGameEndedAtHalfPastTenEarnsItsBonuses) {
  ASSERT_EQ(RunInKernel([&] {
              SetClock(22, 29);
              stats->BeginGame();
              shelltest::Hold(0x10 | 0x100 | 0x4000 | 0x1);  // two of them count
              stats->CountButtonPresses();
              shelltest::Hold(0x2000);
              stats->CountButtonPresses();
              TestScore() = 1230000;
              RecordPlayerScore(0);
              RecordPlayerProgress(0);
              CountPlayerDown(0);
              sceKernelDelayThread(10 * 1000000);
              MarkGameCleared();
              stats->EndGame();
            }),
            0);
  EXPECT_EQ(stats->scoreRecord, nullptr);
  EXPECT_EQ(stats->timeOfDayBand, 1);
  EXPECT_EQ(stats->bestScore, 1230000u);
  EXPECT_EQ(stats->roundScore, 10000u);
  EXPECT_EQ(stats->rank, 5);
  EXPECT_GE(stats->elapsedTicks, 10000000u);
  EXPECT_LT(stats->elapsedTicks, 11000000u);
  const std::vector<int32_t> expected = {0,     10000, 100, 100, 5,     1000, 500, 0, 500000, 1,
                                         50,    50,    500, 300, 50,    3000, 0,   0, 0};
  EXPECT_EQ(std::vector<int32_t>(std::begin(stats->resultBonus), std::end(stats->resultBonus)), expected);
  // The totals and the header went to the system data.
  EXPECT_EQ(sd->raw.best_time[kTestTitleNumber], stats->elapsedTicks);
  EXPECT_EQ(sd->raw.title_bytes_b[kTestTitleNumber], 1);  // cleared
  EXPECT_EQ(sd->stats_header.first, 1u);                  // the relay: a new title after start-up
  EXPECT_EQ(sd->stats_header.last, uint32_t(kTestTitleNumber));
  EXPECT_EQ(sd->stats_header.title_bytes[kTestTitleNumber], 1);
}

TEST_F(PlayStatsTest, BonusesOfHugeCountsStopAtTheirCap) {
  stats->totalPlays = 4000000000u;  // x 300 passes 32 bits
  stats->totalDowns = CPlayStats::kCountCap - 1;
  stats->totalClears = 400;
  stats->totalWirelessPlays = 5000;
  sd->raw.play_days = 365;
  ASSERT_EQ(RunInKernel([&] {
              stats->BeginGame();
              stats->buttonPresses = 1999999;
              stats->downCount = 0xFFFFFFF0u;  // from a checkpoint: added at once, not one by one
              stats->playTimer.Set(~0ull >> 1);  // a play time from a checkpoint past any bonus
              stats->EndGame();
            }),
            0);
  EXPECT_EQ(stats->totalDowns, CPlayStats::kCountCap);
  EXPECT_EQ(stats->totalPlays, CPlayStats::kCountCap);
  EXPECT_EQ(stats->resultBonus[9], 999999);
  EXPECT_EQ(stats->resultBonus[4], 0x7FFFFFFF);  // held to 32 bits
  EXPECT_EQ(stats->resultBonus[11], 365 * 365 * 50);
  for (int i : {13, 14, 15, 16}) EXPECT_EQ(stats->resultBonus[i], 999999) << i;
}

TEST_F(PlayStatsTest, TheRelayCountsANewTitleOnceAndTheFullSetOnce) {
  const auto play = [&] {
    ASSERT_EQ(RunInKernel([&] {
                stats->BeginGame();
                stats->EndGame();
              }),
              0);
  };
  // The same title as the one counted before: no step.
  sd->stats_header.first = 4;
  sd->stats_header.last = kTestTitleNumber;
  stats->LoadTotals();
  play();
  EXPECT_EQ(stats->relayCount, 4);
  EXPECT_EQ(stats->resultBonus[10], 200);
  // Every other title played before: this one completes the set.
  sd->stats_header.last = 3;
  std::fill(std::begin(sd->stats_header.title_bytes), std::end(sd->stats_header.title_bytes), 1);
  sd->stats_header.title_bytes[kTestTitleNumber] = 0;
  stats->LoadTotals();
  play();
  EXPECT_EQ(stats->relayCount, 5);
  EXPECT_EQ(stats->resultBonus[10], 5 * 50 + 10000);
  play();  // not pending any more, and the set was already complete
  EXPECT_EQ(stats->resultBonus[10], 5 * 50);
}

TEST_F(PlayStatsTest, ValuesFromSavedDataAndCheckpointsAreHeldToTheirRanges) {
  // The system data's form: the day count and the coin balance.
  CSystemData source;
  source.raw.play_days = 0;
  source.raw.total = 123456789012ull;
  CMemoryStream s;
  s.WriteObject(source);
  CSystemData loaded;
  s.ReadObject(loaded);
  EXPECT_EQ(loaded.raw.play_days, 1u);
  EXPECT_EQ(loaded.raw.total, CSystemData::kCoinBalanceCap);
  CMemoryStream s2;
  source.raw.play_days = 9999;
  s2.WriteObject(source);
  s2.ReadObject(loaded);
  EXPECT_EQ(loaded.raw.play_days, 365u);
  // The header's relay count.
  sd->stats_header.first = 5000;
  stats->LoadTotals();
  EXPECT_EQ(stats->relayCount, CPlayStats::kRelayCap);
  // A checkpoint's block: the game level indexes the ranking tables, the
  // press count feeds a capped bonus.
  uint8_t block[kCheckpointStatsBytes] = {};
  block[12] = 7;
  std::memset(block + 40, 0xFF, 4);
  std::memset(block + 44, 0xFF, 4);
  ASSERT_EQ(RunInKernel([&] {
              stats->BeginGame();
              stats->LoadState(block);
            }),
            0);
  EXPECT_EQ(stats->gameLevel, 0);
  EXPECT_EQ(stats->buttonPresses, CPlayStats::kCountCap);
  EXPECT_EQ(stats->downCount, 0xFFFFFFFFu);
  // The game level of the system data, at the start of a game.
  sd->game_level = -4;
  ASSERT_EQ(RunInKernel([&] { stats->BeginGame(); }), 0);
  EXPECT_EQ(stats->gameLevel, 0);
}

TEST_F(PlayStatsTest, CheckpointBlockRoundTrip) {
  uint8_t block[kCheckpointStatsBytes];
  std::memset(block, 0xEE, sizeof block);
  ASSERT_EQ(RunInKernel([&] {
              stats->BeginGame();
              TestScore() = 7000;
              RecordPlayerScore(1);
              stats->buttonPresses = 12;
              stats->gameLevel = 1;
              sceKernelDelayThread(3 * 1000000);
              stats->SaveState(block);
            }),
            0);
  EXPECT_EQ(block[12], 1);
  const uint64_t ticks = pf::Le64(&block[16]);
  EXPECT_EQ(ticks / 1000000, 3u);
  EXPECT_EQ(block[26], 0xEE);  // reserved bytes stay as they were
  EXPECT_EQ(pf::Le16(&block[52]), 7000);  // player 1's best score
  ASSERT_EQ(RunInKernel([&] {
              stats->BeginGame();
              stats->LoadState(block);
              sceKernelDelayThread(2 * 1000000);
              uint8_t again[kCheckpointStatsBytes];
              std::memset(again, 0xEE, sizeof again);
              stats->SaveState(again);
              const uint64_t later = pf::Le64(&again[16]);
              EXPECT_EQ(later / 1000000, 5u);  // the timer runs on from the block's time
            }),
            0);
  EXPECT_EQ(stats->scoreRecord->bestScore[1], 7000u);
  EXPECT_EQ(stats->buttonPresses, 12u);
}

TEST_F(PlayStatsTest, BeginGameDeletesARecordStillHeld) {
  ASSERT_EQ(RunInKernel([&] {
              stats->BeginGame();
              const int32_t before = TestScoreRecordsDeleted();
              stats->BeginGame();
              EXPECT_EQ(TestScoreRecordsDeleted(), before + 1);
            }),
            0);
  EXPECT_NE(stats->scoreRecord, nullptr);
}

TEST_F(PlayStatsTest, ReportsOfTheGameProgram) {
  ASSERT_EQ(RunInKernel([&] { stats->BeginGame(); }), 0);
  CountPlayerDown(1);  // not the own player
  EXPECT_EQ(stats->noDown, 1);
  EXPECT_EQ(stats->downCount, 0u);
  MarkGameCleared();
  CountPlayerDown(0);
  CountPlayerDamage();
  EXPECT_EQ(stats->noDown, 1);  // after the clear: counted, but kept
  EXPECT_EQ(stats->downCount, 1u);
  EXPECT_EQ(stats->noDamage, 1);
  // No game yet: nothing is reported.
  sd->play_state = CSystemData::kNoGame;
  stats->cleared = 0;
  MarkGameCleared();
  EXPECT_EQ(stats->cleared, 0);
  // Presses count only while the timer runs.
  stats->PauseTimer();
  shelltest::Hold(0x100);
  stats->CountButtonPresses();
  EXPECT_EQ(stats->buttonPresses, 0u);
  stats->DropScoreRecord();
  stats->EndGame();  // without a game: only the timer flag
  EXPECT_EQ(stats->timerStopped, 1);
  int32_t h = 0, m = 0, s = 0;
  CPlayStats::GetPlayTime((3600ull + 120 + 3) * 1000000 + 999999, h, m, s);
  EXPECT_EQ(std::vector<int32_t>({h, m, s}), std::vector<int32_t>({1, 2, 3}));
}

TEST_F(PlayStatsTest, TimeOfDayBands) {
  const int expected[24] = {2, 2, 2, 2, 2, 0, 0, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 1, 1};
  ASSERT_EQ(RunInKernel([&] {
              for (int hour = 0; hour < 24; ++hour) {
                SetClock(hour, 30);
                EXPECT_EQ(GetTimeOfDayBand(), expected[hour]) << hour;
              }
            }),
            0);
}

// ---- Score records ---------------------------------------------------------------------

TEST_F(PlayStatsTest, MilestonesAndTheirBonuses) {
  CScoreRecord record;
  struct Case {
    uint32_t best, milestone;
    int32_t bonus;
  };
  const Case cases[] = {{1230000, 10000, 10000}, {1000000, 1000000, 50000}, {999, 0, 0},
                        {0, 0, 0},               {20000000, 10000000, 100000}, {3000, 1000, 1000}};
  for (const Case& c : cases) {
    record.bestScore[0] = c.best;
    EXPECT_EQ(record.GetRoundScore(), c.milestone) << c.best;
    EXPECT_EQ(record.GetRoundScoreBonus(record.GetRoundScore()), c.bonus) << c.best;
  }
}

TEST_F(PlayStatsTest, TableRanksAndTheRankAmongThePlayers) {
  SetRanking({500000, 400000, 300000, 200000, 100000});
  CScoreRecord record;
  record.bestProgress[0] = 300000;
  EXPECT_EQ(record.GetTableRank(0), 3);
  record.bestProgress[0] = 99999;
  EXPECT_EQ(record.GetTableRank(0), 0);
  struct Case {
    const char* what;
    uint32_t own_progress, other_progress, own_best, other_best;
    int32_t rank;
  };
  const Case cases[] = {
      {"a higher best score at the same table rank goes ahead", 450000, 420000, 10, 20, 3},
      {"the same best score does not", 450000, 420000, 20, 20, 2},
      {"not in the table", 99999, 0, 5, 0, 0},
      {"sixth place is no place", 150000, 450000, 1, 1, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    record.bestProgress[0] = c.own_progress;
    record.bestProgress[1] = c.other_progress;
    record.bestProgress[2] = 0;
    record.bestScore[0] = c.own_best;
    record.bestScore[1] = c.other_best;
    stats->ownPlayer = 0;
    record.GetRanking(*stats);
    EXPECT_EQ(stats->rank, c.rank);
  }
  EXPECT_EQ(std::vector<int32_t>({GetRankBonus(1), GetRankBonus(3), GetRankBonus(5), GetRankBonus(6)}),
            std::vector<int32_t>({1000, 300, 100, 0}));
  EXPECT_EQ(std::vector<int32_t>({GetGameLevelBonus(0), GetGameLevelBonus(1), GetGameLevelBonus(2), GetGameLevelBonus(3)}),
            std::vector<int32_t>({100, 1000, 100, 0}));
}

TEST_F(PlayStatsTest, AGameNotClearedEarnsNoClearBonuses) {
  CScoreRecord record;
  stats->cleared = 0;
  stats->noDown = stats->noDamage = 1;
  stats->buttonPresses = 3;
  int32_t bonus[19] = {};
  record.ComputeResult(bonus);
  EXPECT_EQ(bonus[5] + bonus[7] + bonus[8], 0);
  EXPECT_EQ(bonus[9], 1);
  stats->cleared = 1;
  record.ComputeResult(bonus);
  EXPECT_EQ(std::vector<int32_t>({bonus[5], bonus[7], bonus[8]}), std::vector<int32_t>({1000, 100000, 500000}));
}

}  // namespace
