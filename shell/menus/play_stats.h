// The play statistics of the game in progress and the totals over all games
// and titles that the system data stores, the result bonuses a finished
// game earns, and the title's score record that reads the game's scores.
#pragma once

#include <cstddef>
#include <cstdint>

#include "shell/input/pad.h"
#include "shell/system/singleton.h"
#include "shell/title/title_config.h"

class CPlayStats;

// The title's reader of its game's scores. Each title derives a class whose
// GetScore reads the score of the system data's local player.
class CScoreRecord {
 public:
  virtual ~CScoreRecord() = default;
  virtual void Reset() {}
  // Fills result bonuses 1, 2, 3, 5, 7, 8 and 9 from the play statistics.
  virtual void ComputeResult(int32_t* bonus);
  virtual uint32_t GetScore() { return 0; }
  virtual uint32_t GetProgress() { return GetScore(); }
  // The milestone of the own player's best score: the largest of 10000000,
  // 1000000, 100000, 10000, 1000 that divides it, else 0.
  virtual uint32_t GetRoundScore();
  // The place (1-5) of a player's best progress in the title's ranking
  // table of the game's level; 0 when below every row.
  virtual int32_t GetTableRank(int32_t player);
  virtual int32_t GetRoundScoreBonus(uint32_t score);

  // The local player's best score (progress) := the larger of it and the
  // current one.
  void UpdateBest();
  void UpdateBestProgress();
  // The statistics' bestScore, roundScore and rank of the finished game.
  void GetRanking(CPlayStats& record);

  uint32_t bestScore[3] = {0, 0, 0};
  uint32_t bestProgress[3] = {0, 0, 0};
};

// The title's score record (null when the title has none).
CScoreRecord* CreateScoreRecord();
int32_t GetRankBonus(int32_t rank);
int32_t GetGameLevelBonus(int32_t level);

// The stored part, as the system data keeps it (26 pairs of 8 bytes).
struct PlayStatsTotals {
  uint64_t bestClearTime[kTitleCount];
  uint32_t totalPlays, totalDowns, totalClears, totalWirelessPlays;
  uint8_t titleTopRank[kTitleCount];
  uint8_t titleCleared[kTitleCount];
  uint8_t reserved[2];
};
static_assert(sizeof(PlayStatsTotals) == 26 * 8);

// What a checkpoint carries of the running game (little-endian).
inline constexpr size_t kCheckpointStatsBytes = 72;

class CPlayStats : public CSingleton<CPlayStats> {
 public:
  static constexpr uint32_t kCountCap = 99999999;
  static constexpr int32_t kBonusCap = 999999;
  static constexpr int32_t kRelayCap = 999;
  static constexpr int kBonuses = 19;

  CPlayStats();
  ~CPlayStats() override;
  CPlayStats(const CPlayStats&) = delete;
  CPlayStats& operator=(const CPlayStats&) = delete;

  // At start-up: the totals and the header from the system data.
  void LoadTotals();
  void BeginGame();
  void EndGame();
  void PauseTimer();
  void ResumeTimer();
  // Abandons the game: no results follow.
  void DropScoreRecord();
  void UpdateBestScore(int32_t player);
  void UpdateBestProgress(int32_t player);
  // Once a frame from the pad step: the first player's newly pressed stick
  // directions, face buttons and shoulder buttons.
  void CountButtonPresses();
  void SaveState(uint8_t* block);
  void LoadState(const uint8_t* block);
  static void GetPlayTime(uint64_t ticks, int32_t& hours, int32_t& minutes, int32_t& seconds);

  CScoreRecord* scoreRecord = nullptr;  // while a game is in progress
  CTickTimer playTimer;
  // Stored (the header).
  int32_t relayCount = 0;
  uint8_t titlePlayed[kTitleCount] = {};
  uint8_t reservedHeader = 0;
  int32_t lastTitle = kTitleCount;
  uint8_t relayPending = 0;
  // Stored (the pairs).
  uint64_t bestClearTime[kTitleCount] = {};
  uint32_t totalPlays = 0, totalDowns = 0, totalClears = 0, totalWirelessPlays = 0;
  uint8_t titleTopRank[kTitleCount] = {};
  uint8_t titleCleared[kTitleCount] = {};
  uint8_t reservedPairs[2] = {};
  // The game.
  uint32_t bestScore = 0;
  uint32_t roundScore = 0;
  int32_t rank = 0;
  int32_t gameLevel = 0;
  uint64_t elapsedTicks = 0;
  uint8_t cleared = 0;
  uint8_t noDown = 1;
  int32_t playCountB = 0;
  uint8_t noDamage = 1;
  int32_t playCountC = 0;
  uint32_t buttonPresses = 0;
  uint32_t downCount = 0;
  uint32_t savedScores[3] = {};
  uint32_t savedProgress[3] = {};
  int32_t resultBonus[kBonuses] = {};
  int32_t timeOfDayBand = 2;
  uint8_t timerStopped = 1;
  int32_t startPlayState = 3;
  int32_t ownPlayer = 0;

 private:
  void ResetGameValues();
  void UpdateFor(int32_t player, void (CScoreRecord::*update)());
  void ComputeTotals();
  PlayStatsTotals Totals() const;
  void SetTotals(const PlayStatsTotals& t);
  void StoreHeader();
};

// The game program's reports.
void RecordPlayerScore(int32_t player);

// The system data's local player for a title's score parse: 0 or 1; for
// any other the shell's error text is printed and -1 given (no score is
// read then).
int32_t ScoreLocalPlayer();
void RecordPlayerProgress(int32_t player);
void MarkGameCleared();
void CountPlayerDown(int32_t player);
void CountPlayerDamage();
void AddPlayCountA();
void AddPlayCountB();
void AddPlayCountC();
// 0 at 5 and 6 o'clock, 1 at 22 and 23 o'clock, 2 at any other hour.
int32_t GetTimeOfDayBand();
