// The stage start's per-frame mode step and its players' switch
// (stage_flow.h), over the module's mode variables.
#include <cstdint>

#include "titles/cedar/adapters/hooks.h"
#include "titles/cedar/adapters/settings.h"
#include "titles/cedar/flow/stage_flow.h"
#include "titles/cedar/machine/frame.h"
#include "titles/cedar/machine/machine.h"
#include "titles/cedar/machine/program_ram.h"
#include "titles/cedar/neighbours.h"
#include "titles/cedar/sound/sound_requests.h"

uint8_t cedar_mode_allowed = 0;
int32_t cedar_mode_applied = 0;
uint32_t cedar_m0_column_flag = 0;

namespace {

constexpr uint32_t kWrCheatBlock = 0xd0ba, kWrCheatBlockBytes = 0x992;
constexpr uint8_t kCheatFunction = 3;
constexpr uint32_t kPlFlipByte = 57, kGrFlipBase = 0x60, kGrRestartByte = 0xa4;

bool CheatBusy() {
  if (rd16(cedar_wram(kWrCheatBlock)) != 0 || cedar_mode_allowed == 0) return true;
  for (uint32_t at = kWrCheatBlockBytes; at < kWrCheatBlockBytes + 7; ++at)
    if (rd8(cedar_wram(at)) != 0) return true;
  return false;
}

}  // namespace

void cedar_stage_mode_step() {
  const uint32_t p = cedar_player();
  const int32_t mode = rd8(p + kPlMode);
  if (mode != cedar_cheat_selection) cedar_cheat_selection = cedar_mode_applied = mode;
  // Only player 1's buttons step the selection.
  if (!CheatBusy() && rd8(cedar_wram(kWrPlayer2Active)) == 0) {
    const uint8_t* functions = cedar_program_buttons(0);
    uint32_t mask = 0;
    for (int slot = 0; functions != nullptr && slot < 8; ++slot)
      if (functions[slot] == kCheatFunction) mask |= cedar_slot_button_bits[slot];
    if ((cedar_pad_word & ~cedar_pad_word_prev & mask) != 0) cedar_cheat_cycle7(1);
  }
  if (cedar_cheat_selection == cedar_mode_applied) return;
  cedar_snd_req_101();
  set_w(cedar_cpu.d0, uint32_t(cedar_cheat_selection));
  cedar_mode_applied = cedar_cheat_selection;
  cedar_player_set_mode();
}

void cedar_players_switch() {
  const uint8_t next = (rd8(cedar_wram(kWrPlayer2Active)) ^ 1) & 1;
  wr8(cedar_wram(kWrPlayer2Active), next);
  set_w(cedar_cpu.d0, next);
  cedar_cpu.a0 = cedar_wram(next == 1 ? kWrPlayer2 : kWrPlayer1);
  wr32(cedar_wram(kWrPlayerRecord), cedar_cpu.a0);
}

void cedar_stage_display_set() {
  uint32_t flip = uint32_t(rd8(cedar_player() + kPlFlipByte)) << 8;
  if (cedar_setting_switch(0) & 0x80) flip = 0;
  flip = ((flip ^ rd16(cedar_game_record(kGrFlipBase))) | 0x4000) & 0xffff;
  const uint32_t at = cedar_wram(kWrSecondDisplay);
  wr16(at, (rd16(at) & 0x7fff) | flip);
  wr8(cedar_game_record(kGrRestartByte), 0);
}
