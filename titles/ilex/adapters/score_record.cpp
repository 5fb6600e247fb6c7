// ILEX's score record: the result screens read the local player's score
// from the work-RAM image.
#include <new>

#include "shell/system/debug_print.h"
#include "shell/system/system_data.h"
#include "titles/ilex/adapters/title_classes.h"
#include "titles/ilex/core/work_ram.h"

namespace {
// Turns the local player's score in the work-RAM image into a number for the result screens, and
// puts a tenth of the play statistics' best score into the first bonus entry.
StaticSingletonUser<CSystemData> g_system_data_user;
StaticSingletonUser<CPlayStats> g_play_stats_user;

constexpr uint32_t kScoreCap = 99999990;
constexpr uint32_t kPlayerScores[2] = {0x0068, 0x002C};
}  // namespace

uint32_t ilex_parse_score() {
  const int32_t local = ScoreLocalPlayer();
  if (local < 0) return 0;
  uint32_t n = 0;
  // Two decimal digits per byte, highest first: 00 01 23 40 gives 0, 1, 123, 12340.
  for (uint32_t i = 0; i < 4; ++i) {
    const uint8_t b = ilex_rd8(kPlayerScores[local] + i);
    n = n * 100 + (b >> 4) * 10 + (b & 15);
  }
  return n > kScoreCap ? kScoreCap : n;
}

uint32_t CIlexScoreRecord::GetScore() { return ilex_parse_score(); }

void CIlexScoreRecord::ComputeResult(int32_t* bonus) {
  // The base class runs first, so the value set below is the one that stays in bonus[0].
  CScoreRecord::ComputeResult(bonus);
  SingletonUse<CPlayStats> ps;
  bonus[0] = ps ? int32_t(ps->bestScore / 10) : 0;
}

CScoreRecord* CreateIlexScoreRecord() { return new (std::nothrow) CIlexScoreRecord(); }
