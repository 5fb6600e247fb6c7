// ALDER's score record: the play statistics and the result screens read the
// local player's score from the player records in work RAM.
#include "titles/alder/adapters/score_parser.h"

#include <cmath>
#include <new>

#include "platform/byte_order.h"
#include "shell/system/debug_print.h"
#include "shell/system/system_data.h"
#include "titles/alder/alder.h"
#include "titles/alder/adapters/settings_adapter.h"

namespace {
StaticSingletonUser<CSystemData> g_system_data_user;
StaticSingletonUser<CPlayStats> g_play_stats_user;

constexpr uint32_t kScoreCap = 99999990;
}  // namespace

// Only players 0 and 1 have a record; any other number reads no score.
uint32_t parse_score() {
  int32_t player;
  {
    SingletonUse<CSystemData> sd;
    player = sd ? sd->local_player : -1;
  }
  if (player != 0 && player != 1) {
    DebugLog(0, "parse_score() Error!!");
    return 0;
  }
  const uint32_t a0 = cpu.a0;
  cpu.a0 = alder_work_ram(player == 0 ? kPlayer1 : kPlayer2);
  const uint32_t score = rd32(cpu.a0 + 0x1e8);
  cpu.a0 = a0;
  // The digit pairs most significant first in memory, then one digit a byte.
  uint8_t pairs[4];
  pf::PutBe32(pairs, score);
  uint8_t digits[8];
  UnpackScoreDigits(digits, pairs);
  uint32_t n = 0;
  for (int i = 0; i < 8; ++i) n = uint32_t(double(n) + digits[i] * std::pow(10.0, 7 - i));
  return n < kScoreCap ? n : kScoreCap;
}

uint32_t CAlderScoreRecord::GetScore() { return parse_score(); }

void CAlderScoreRecord::ComputeResult(int32_t* bonus) {
  CScoreRecord::ComputeResult(bonus);
  SingletonUse<CPlayStats> ps;
  bonus[0] = ps ? int32_t(ps->bestScore / 200) : 0;
}

CScoreRecord* CreateAlderScoreRecord() { return new (std::nothrow) CAlderScoreRecord(); }
