// The play statistics.
//
// STAND-IN until the menus and results are built: it keeps the totals that
// start-up loads from the system data, and a score record only when a test
// gives it one.
#pragma once

#include <cstdint>

#include "shell/singleton.h"

// The title's score reader of a game.
class CScoreRecord {
 public:
  virtual ~CScoreRecord() = default;
};

class CPlayStats : public CSingleton<CPlayStats> {
 public:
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

  CScoreRecord* score_record = nullptr;  // null when no game has produced one

  uint32_t pairs[52] = {};
  uint32_t header[7] = {};
  bool totals_loaded = false;
};
