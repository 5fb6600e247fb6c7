// JUNIPER's score record: the result screens read the local player's score
// from the program's memory.
#include <new>

#include "shell/system/debug_print.h"
#include "shell/system/system_data.h"
#include "titles/juniper/adapters/title_classes.h"
#include "titles/juniper/system/ram_map.h"
#include "translatez80/z80_machine.h"

namespace {
// Reads the local player's score out of Z80 memory as three BCD bytes, expands them to digit
// values and makes a number of those.
constexpr uint32_t kResultDivisor = 20;
}  // namespace

uint32_t juniper_parse_score() {
  const int32_t local = ScoreLocalPlayer();
  // A negative player number means there is no score to read, so the result is 0.
  if (local < 0) return 0;
  const uint16_t at = local == 0 ? jram::kScorePlayer1 : jram::kScorePlayer2;
  const uint8_t bcd[3] = {z80mem.rd8(at), z80mem.rd8(uint16_t(at + 1)), z80mem.rd8(uint16_t(at + 2))};
  uint8_t digits[8];
  score_bcd_to_digits(digits, bcd);
  return PortDigitsValue(digits);
}

uint32_t CJuniperScoreRecord::GetScore() { return juniper_parse_score(); }

void CJuniperScoreRecord::ComputeResult(int32_t* bonus) {
  // The base class runs first because bonus[0] is overwritten below. The division drops the
  // remainder: a best score of 12345 gives 617, and missing statistics give 0.
  CScoreRecord::ComputeResult(bonus);
  SingletonUse<CPlayStats> ps;
  bonus[0] = ps ? int32_t(ps->bestScore / kResultDivisor) : 0;
}

CScoreRecord* CreateJuniperScoreRecord() { return new (std::nothrow) CJuniperScoreRecord(); }
