// HAZEL's score record (the local player's score in the shell's digits) and
// its option set (PLAYER and SOUND REMIX) with what a store writes into
// HAZEL's part of the record area.
#include <new>

#include "shell/system/debug_print.h"
#include "shell/system/singleton.h"
#include "shell/system/system_data.h"
#include "shell/title/title_numbers.h"
#include "titles/hazel/adapters/title_classes.h"

namespace {

constexpr uint32_t kScoreCap = 99999990;
// PLAYER, SOUND REMIX of game levels 0-3.
constexpr PortOptionCategory::Presets kPresets = {{2, 0}, {0, 0}, {2, 0}, {2, 0}};
constexpr PortOptionCategory::Kind kKinds[2] = {{kOptionPlayer, 0, 5}, {kOptionSoundRemix, 1, 2}};

}  // namespace

uint32_t hazel_parse_score() {
  int32_t player;
  {
    SingletonUse<CSystemData> sd;
    player = sd ? sd->local_player : -1;
  }
  if (player < 0 || player > 1) {
    DebugLog(0, "parse_score() Error!!");
    return 0;
  }
  uint8_t game[8], shell[8];
  hazel_work.CopyOut(player == 0 ? hazel_addr::kScore1 : hazel_addr::kScore2, game, 8);
  hazel_score_digits_to_shell(shell, game);
  const uint32_t value = TitleScoreToInt(shell);
  return value < kScoreCap ? value : kScoreCap;
}

uint32_t CHazelScoreRecord::GetScore() { return hazel_parse_score(); }

CScoreRecord* CreateHazelScoreRecord() { return new (std::nothrow) CHazelScoreRecord(); }

HazelOptionCategory::HazelOptionCategory() : PortOptionCategory(kTitleHazel, kPresets, kKinds) {}

void HazelOptionCategory::Store(bool write) {
  if (!write) return;
  PortOptionCategory::Store(true);
  HazelRecordPart& p = HazelPart();
  p.block.game_level = uint8_t(level >= 0 && level <= 2 ? level : 0);
  // The values in force at the chosen level (the presets' at Normal and
  // Hard).
  p.ship_stock = uint16_t(values[0]);
  p.remix = uint16_t(values[1]);
}

void HazelOptionCategory::GetPlayerStock(int32_t& stock, int32_t& choices) {
  int32_t index = 0;
  GetKindInfo(kOptionPlayer, index, choices);
  stock = values[index];
}

OptionCategory* CreateHazelOptionCategory() { return new (std::nothrow) HazelOptionCategory(); }
