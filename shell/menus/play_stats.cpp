// STAND-IN until the menus and results are built (see play_stats.h).
#include "shell/menus/play_stats.h"

#include <cstring>

#include "shell/system/system_data.h"

namespace {
StaticSingletonUser<CPlayStats> g_play_stats_user;
StaticSingletonUser<CSystemData> g_system_data_user;

bool NoGameYet() {
  SingletonUse<CSystemData> sd;
  return !sd || sd->play_state == CSystemData::kNoGame;
}
}  // namespace

void CScoreRecord::UpdateBest() {
  SingletonUse<CSystemData> sd;
  if (!sd || sd->local_player < 0 || sd->local_player > 2) return;
  const uint32_t score = GetScore();
  uint32_t& b = best[sd->local_player];
  if (score > b) b = score;
}

void CPlayStats::LoadTotals() {
  SingletonUse<CSystemData> sd;
  if (!sd) return;
  static_assert(sizeof pairs == sizeof sd->raw - offsetof(SystemDataRawArea, best_time) - 16 - 8);
  std::memcpy(pairs, reinterpret_cast<const uint8_t*>(&sd->raw) + offsetof(SystemDataRawArea, best_time),
              sizeof pairs);
  std::memcpy(header, &sd->stats_header, sizeof header);
  totals_loaded = true;
}

void CPlayStats::SaveState(uint8_t* block) {
  std::memcpy(block, game_stats, kStateBytes);
  if (score_record == nullptr) return;
  std::memcpy(block + 48, score_record->best, 12);
  std::memcpy(block + 60, score_record->progress, 12);
}

void CPlayStats::LoadState(const uint8_t* block) {
  std::memcpy(game_stats, block, kStateBytes);
  if (score_record == nullptr) return;
  std::memcpy(score_record->best, block + 48, 12);
  std::memcpy(score_record->progress, block + 60, 12);
}

void MarkGameCleared() {
  if (NoGameYet()) return;
  SingletonUse<CPlayStats> ps;
  if (ps) ps->cleared = 1;
}

void RecordPlayerScore(int32_t n) {
  if (NoGameYet()) return;
  SingletonUse<CPlayStats> ps;
  if (!ps || ps->score_record == nullptr) return;
  SingletonUse<CSystemData> sd;
  const int32_t own = sd->local_player;
  sd->local_player = n;
  ps->score_record->UpdateBest();
  sd->local_player = own;
}
