// The 50-place ranking table in work RAM and its exchange with the live
// ranking the settings adapter keeps (checked there whenever it comes from
// save data or another console).
#include <cstring>

#include "titles/birch/adapters/title_classes.h"
#include "titles/birch/birch.h"

void birch_rank_to_ram() {
  const uint32_t a5 = BirchA5();
  std::memcpy(Mem(a5 + birch::kRanking), birch_live_ranking, kBirchRankingBytes);
  wr32(a5 + birch::kHighScore, rd32(a5 + birch::kRanking));
}

void birch_rank_from_ram() { std::memcpy(birch_live_ranking, Mem(BirchA5() + birch::kRanking), kBirchRankingBytes); }
