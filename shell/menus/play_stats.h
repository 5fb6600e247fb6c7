// The play statistics.
//
// STAND-IN until the menus and results are built: it keeps the totals that
// start-up loads from the system data, the 72 bytes of per-game statistics
// that a checkpoint carries, and a score record only when a test or a
// game's code gives it one.
#pragma once

#include <cstdint>

#include "shell/system/singleton.h"

// The title's score reader of a game: the best score and a progress value
// per player number. A title derives a class and gives the score.
class CScoreRecord {
 public:
  virtual ~CScoreRecord() = default;
  virtual void Reset() {}
  // Fills the result record's base values; word 0 is the title's. (The
  // stand-in has no result pages and fills nothing.)
  virtual void ComputeResult(uint32_t* out) { (void)out; }
  // The system data's local player's score.
  virtual uint32_t GetScore() { return 0; }
  virtual uint32_t GetProgress() { return GetScore(); }

  // The local player's best score := the larger of itself and the score.
  void UpdateBest();

  uint32_t best[3] = {0, 0, 0};
  uint32_t progress[3] = {0, 0, 0};
};

class CPlayStats : public CSingleton<CPlayStats> {
 public:
  static constexpr uint32_t kStateBytes = 72;

  CPlayStats() = default;
  ~CPlayStats() override { DropScoreRecord(); }

  // Copies the 26 statistics pairs (52 words) and the seven header words
  // from the system data and marks the totals loaded.
  void LoadTotals();
  // Destroys the score record.
  void DropScoreRecord() {
    delete score_record;
    score_record = nullptr;
  }
  // The per-game statistics into a checkpoint block and back: bytes 16-23
  // hold the play timer's ticks, bytes 48-59 and 60-71 the score record's
  // best scores and progress values when there is a record.
  void SaveState(uint8_t* block);
  void LoadState(const uint8_t* block);

  CScoreRecord* score_record = nullptr;  // null when no game has produced one

  uint32_t pairs[52] = {};
  uint32_t header[7] = {};
  bool totals_loaded = false;
  // The per-game statistics, first word first; words 4-5 stand for the play
  // timer's ticks.
  uint32_t game_stats[kStateBytes / 4] = {};
  uint8_t cleared = 0;
};

// The game was cleared (not while no game has been played).
void MarkGameCleared();
// Player n's current score into the score record's best (not while no game
// has been played).
void RecordPlayerScore(int32_t n);
