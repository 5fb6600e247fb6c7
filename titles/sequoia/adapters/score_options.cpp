// SEQUOIA's score record (the local player's score digits as a number) and
// its option set (DIFFICULTY and SOUND REMIX) with what a store writes into
// the settings block.
#include <new>

#include "shell/system/debug_print.h"
#include "shell/system/singleton.h"
#include "shell/system/system_data.h"
#include "titles/sequoia/adapters/title_classes.h"
#include "titles/sequoia/module_record.h"
#include "titles/sequoia/objects/objects.h"

namespace {

// DIFFICULTY, SOUND REMIX of game levels 0-3.
constexpr PortOptionCategory::Presets kPresets = {{3, 0}, {7, 0}, {3, 0}, {0, 0}};
// The game flags' difficulty nibble of each DIFFICULTY value.
constexpr uint8_t kDifficultyNibbles[8] = {15, 13, 11, 9, 7, 5, 3, 1};

}  // namespace

uint32_t sequoia_parse_score() {
  int32_t player;
  {
    SingletonUse<CSystemData> sd;
    player = sd ? sd->local_player : -1;
  }
  if (player < 0 || player > 1 || sequoia_player1 == nullptr) {
    DebugLog(0, "parse_score() Error!!");
    return 0;
  }
  return PortDigitsValue(sequoia_player(player).score);
}

void CSequoiaScoreRecord::ComputeResult(int32_t* bonus) {
  CScoreRecord::ComputeResult(bonus);
  SingletonUse<CPlayStats> ps;
  bonus[0] = ps ? int32_t(ps->bestScore / 100) : 0;
}

uint32_t CSequoiaScoreRecord::GetScore() { return sequoia_parse_score(); }

CScoreRecord* CreateSequoiaScoreRecord() { return new (std::nothrow) CSequoiaScoreRecord(); }

SequoiaOptionCategory::SequoiaOptionCategory() : PortOptionCategory(kSequoiaModule.title_number, kPresets) {}

void SequoiaOptionCategory::Store(bool write) {
  if (!write) return;
  PortOptionCategory::Store(true);
  SequoiaSettingsBlock& b = SequoiaBlock();
  b.head.game_level = uint8_t(level >= 0 && level <= 2 ? level : 0);
  const int32_t difficulty = working[0] >= 0 && working[0] <= 7 ? working[0] : 0;
  b.game_flags = uint8_t((b.game_flags & 0xF0) | kDifficultyNibbles[difficulty]);
  b.unlock = b.remix = uint8_t(working[1]);
}

OptionCategory* CreateSequoiaOptionCategory() { return new (std::nothrow) SequoiaOptionCategory(); }
