/*
 * Puts the emulated machine and the shell's shared objects into a known state around each
 * JuniperGame test. The three objects SetUp acquires are released by TearDown in reverse order.
 * StartGameIn writes a game's state straight into RAM, for RunFrames to advance and BlockHex to
 * read back.
 */
#include "titles/juniper/tests/game_fixture.h"

#include <cstdio>
#include <cstring>

#include "shell/save/save_buffers.h"
#include "shell/title/title_settings.h"
#include "titles/juniper/port/record.h"
#include "titles/juniper/system/commands.h"
#include "titles/juniper/system/frame.h"
#include "titles/juniper/system/ram_map.h"
#include "titles/juniper/tests/juniper_test_support.h"

namespace junipertest {

void JuniperGame::SetUp() {
  StartProgram();
  // Zeroed before the settings are created, so bytes an earlier test left there don't carry over.
  std::memset(TitleArea(), 0, kTitleAreaBytes);
  CreateTitleSettings();
  ResetTitleSettings();
  juniper_port_record = {};
  sd_ = CSystemData::Acquire();
  ps_ = CPlayStats::Acquire();
  sc_ = CSaveController::Acquire();
  // A state object already present is kept, not replaced.
  if (sc_->state_object == nullptr) sc_->state_object = CreateJuniperCheckpointState();
  sc_->ResetResume();
  for (uint32_t i = 0; i < CCollectibles::kCheatCount; ++i) {
    sd_->collectibles.switches.data()[i] = 0;
    sd_->collectibles.cheats[i] = 0;
  }
  sd_->local_player = 0;
}

void JuniperGame::TearDown() {
  sc_->ResetResume();
  CSaveController::Release();
  // Has to precede the Release below, since it goes through ps_.
  ps_->DropScoreRecord();
  CPlayStats::Release();
  CSystemData::Release();
  DestroyTitleSettings();
}

CJuniperSettings& JuniperGame::Adapter() { return *static_cast<CJuniperSettings*>(GetJuniperSettings()); }

void JuniperGame::Switch(int32_t index, uint8_t on) { sd_->collectibles.switches.data()[index] = on; }
void JuniperGame::Unlock(int32_t index, uint8_t on) { sd_->collectibles.cheats[uint32_t(index)] = on; }
void JuniperGame::ResumePending(bool on) { sc_->resume_pending = on ? 1 : 0; }

void StartGameIn(uint8_t sub, bool two_players, uint8_t lives) {
  StartProgram();
  z80mem.wr8(jram::kMainState, jram::kStatePlay);
  z80mem.wr8(jram::kSubState, sub);
  z80mem.wr8(jram::kTwoPlayerGame, two_players ? 1 : 0);
  z80mem.wr8(jram::kPlayer1Block, lives);
  // Only the block's first byte is written; a one-player game gets 0 here, whatever `lives` is.
  z80mem.wr8(jram::kPlayer2Block, two_players ? lives : 0);
  z80mem.wr8(jram::kLives, lives);
}

void RunFrames(int frames) {
  for (int i = 0; i < frames; ++i) {
    juniper_game_step();
    juniper_command_step();
  }
}

std::string BlockHex(uint16_t at) {
  std::string hex;
  char b[4];
  for (int i = 0; i < 16; ++i) {
    // Two lowercase digits a byte, 32 characters in all; the cast wraps addresses, so 0xFFFF is
    // followed by 0x0000.
    std::snprintf(b, sizeof b, "%02x", unsigned(z80mem.rd8(uint16_t(at + i))));
    hex += b;
  }
  return hex;
}

}  // namespace junipertest
