// CEDAR's score record: the play statistics and the result screens read the
// local player's score from the program's player object.
#include <new>

#include "shell/system/debug_print.h"
#include "shell/system/system_data.h"
#include "shell/title/title_info.h"
#include "titles/cedar/machine/machine.h"
#include "titles/cedar/adapters/settings.h"

namespace {
StaticSingletonUser<CSystemData> g_system_data_user;
StaticSingletonUser<CPlayStats> g_play_stats_user;

constexpr uint32_t kScoreCap = 99999990;
constexpr uint32_t kPlayerScore = 88;
}  // namespace

uint32_t cedar_bcd_score(const uint8_t* bcd) {
  uint8_t digits[8];
  for (int i = 0; i < 4; ++i) {
    digits[2 * i] = bcd[i] >> 4;
    digits[2 * i + 1] = bcd[i] & 15;
  }
  const uint32_t n = TitleScoreToInt(digits);
  return n > kScoreCap - 1 ? kScoreCap : n;
}

// Only players 0 and 1 have a score; the report for any other prints
// nothing, and no score is read.
uint32_t cedar_parse_score() {
  const uint32_t player = cedar_player_object();
  if (player == 0) return 0;
  const int32_t local = ScoreLocalPlayer();
  if (local < 0) return 0;
  return cedar_bcd_score(Mem(player + kPlayerScore));
}

uint32_t CCedarScoreRecord::GetScore() { return cedar_parse_score(); }

void CCedarScoreRecord::ComputeResult(int32_t* bonus) {
  CScoreRecord::ComputeResult(bonus);
  SingletonUse<CPlayStats> ps;
  bonus[0] = ps ? int32_t(ps->bestScore / 10) : 0;
}

CScoreRecord* CreateCedarScoreRecord() { return new (std::nothrow) CCedarScoreRecord(); }
