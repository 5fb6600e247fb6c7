// LARCH's checkpoint state: the running game's stage, ship, power-ups,
// score, switches and extend place with the play statistics and the
// collectibles' flags, in the 104-byte block kept with the save data; and
// the continue hand-off through which the game's start resumes it. The
// block comes from save data, so it is checked whole before anything of it
// reaches the game: its stage picks a bank and a script, its extend offset
// a place in a table.
#include <cstring>

#include "shell/menus/confirm_screen.h"
#include "shell/menus/ingame_menu.h"
#include "shell/menus/play_stats.h"
#include "shell/save/save_flow.h"
#include "shell/system/debug_print.h"
#include "titles/larch/adapters/title_classes.h"
#include "titles/larch/core/work.h"
#include "titles/larch/data/extends.h"
#include "titles/larch/port/port_state.h"
#include "titles/larch/tasks/scheduler.h"
#include "titles/larch/text/text.h"

using namespace larchcp;

namespace {

int32_t Get16(const uint8_t* p) { return int16_t(p[0] | p[1] << 8); }
int32_t Get32(const uint8_t* p) { return int32_t(uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24); }
void Put32(uint8_t* p, uint32_t v) {
  for (int32_t k = 0; k < 4; ++k) p[k] = uint8_t(v >> (8 * k));
}

}  // namespace

const char* LarchCheckpointFault(const uint8_t* b) {
  const int32_t stage = Get16(b + kStage);
  if (stage < 0 || stage > 10) return "a stage outside 0-10";
  if (b[kLives] == 0) return "no ship";
  for (int32_t d = 0; d < kScoreDigits; ++d) {
    if (b[kScore + d] > 9) return "a score digit outside 0-9";
  }
  const int32_t offset = Get32(b + kExtendOffset);
  const LarchExtendTable& t = larch_extend_table(b[kSwitchesA]);
  if (offset < 0 || offset % 8 != 0 || offset / 8 >= t.entries) return "an extend place outside its table";
  if (b[kOptions] > 3 || b[kOptions + 1] > 3) return "a difficulty or extend setting outside 0-3";
  for (int32_t k = 0; k < 3; ++k) {
    if (b[kSwitches + k] > 1) return "a collectible flag other than 0 or 1";
  }
  return nullptr;
}

int32_t CLarchCheckpointState::Capture() {
  if (state_buffer == nullptr) return state_size;
  uint8_t* b = state_buffer;
  const LarchWork& w = larch_work;
  {
    SingletonUse<CPlayStats> ps;
    if (ps) ps->SaveState(b);
  }
  const uint16_t stage = uint16_t(w.player.stage);
  b[kStage] = uint8_t(stage);
  b[kStage + 1] = uint8_t(stage >> 8);
  b[kLives] = w.player.lives;
  const uint8_t record[5] = {w.player.power_speed, w.player.power_a, w.player.power_b, w.player.tune, w.player.byte5};
  std::memcpy(b + kRecord, record, sizeof record);
  std::memcpy(b + kScore, w.scores[0], kScoreDigits);
  b[kSwitchesA] = w.switches_a;
  const bool placed = w.first_extend != nullptr && w.player.next_extend != nullptr;
  Put32(b + kExtendOffset, placed ? uint32_t(w.player.next_extend - w.first_extend) : 0u);
  b[kOptions] = larch_settings[larchset::kDifficulty];
  b[kOptions + 1] = larch_settings[larchset::kExtend];
  GetPortSwitches(kLarchSwitches, 3, b + kSwitches);
  return state_size;
}

int32_t CLarchCheckpointState::Restore() {
  if (state_buffer == nullptr) return -1;
  const uint8_t* b = state_buffer;
  if (const char* fault = LarchCheckpointFault(b)) {
    FaultPrint("LARCH: the checkpoint block holds %s; nothing of it is taken\n", fault);
    return -1;
  }
  LarchWork& w = larch_work;
  {
    SingletonUse<CPlayStats> ps;
    if (ps) ps->LoadState(b);
  }
  w.player.stage = Get16(b + kStage);
  w.player.lives = b[kLives];
  w.player.power_speed = b[kRecord];
  w.player.power_a = b[kRecord + 1];
  w.player.power_b = b[kRecord + 2];
  w.player.tune = b[kRecord + 3];
  w.player.byte5 = b[kRecord + 4];
  std::memcpy(w.scores[0], b + kScore, kScoreDigits);
  w.switches_a = b[kSwitchesA];
  w.player.next_extend = larch_extend_table(w.switches_a).scores[Get32(b + kExtendOffset) / 8];
  larch_settings[larchset::kDifficulty] = b[kOptions];
  larch_settings[larchset::kExtend] = b[kOptions + 1];
  PutPortSwitches(kLarchSwitches, 3, b + kSwitches);
  return 0;
}

// At a resume's start-up: the block's switch byte kept for ApplyOptions, its
// settings and flags restored.
void CLarchCheckpointState::RestoreSystemState() {
  switches_kept = false;
  if (state_buffer == nullptr) return;
  const uint8_t* b = state_buffer;
  if (const char* fault = LarchCheckpointFault(b)) {
    FaultPrint("LARCH: the checkpoint block holds %s; nothing of it is taken\n", fault);
    return;
  }
  switches_word = b[kSwitchesA];
  switches_kept = true;
  larch_settings[larchset::kDifficulty] = b[kOptions];
  larch_settings[larchset::kExtend] = b[kOptions + 1];
  PutPortSwitches(kLarchSwitches, 3, b + kSwitches);
}

// After a refused block the game keeps its own switch byte.
void CLarchCheckpointState::ApplyOptions() {
  if (switches_kept) larch_work.switches_a = uint8_t(switches_word);
}

CCheckpointState* CreateLarchCheckpointState() { return CreateCheckpointWithBuffer<CLarchCheckpointState>(); }

uint16_t larch_continue_choice() {
  const int32_t request = StartModeRequest;
  StartModeRequest = -1;
  SetMenuBlock(0, 0);
  uint16_t word = 1;
  // A refused block leaves the game as it was: a new game from stage 1.
  if (request == 6 && IsCheckpointResumePending() && RestoreCheckpointState() == 0) {
    word = uint16_t(1 | larch_work.player.stage << 8);
    larch_draw_digits(larch_work.scores[0] + 1, kLarchP1ScorePlace, 0);
  }
  co_task_wait(1);
  return word;
}
