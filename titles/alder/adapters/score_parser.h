// ALDER's score record (see score_parser.cpp).
#pragma once

#include <cstdint>

#include "shell/menus/play_stats.h"

// The system data's local player's score (0 or 1; any other player reads
// 0), as a number, at most 99999990.
uint32_t parse_score();

class CAlderScoreRecord : public CScoreRecord {
 public:
  // The base's bonuses, and bonus 0: the best score / 200.
  void ComputeResult(int32_t* bonus) override;
  uint32_t GetScore() override;
};
CScoreRecord* CreateAlderScoreRecord();
