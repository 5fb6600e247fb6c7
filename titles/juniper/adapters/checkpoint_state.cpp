// JUNIPER's checkpoint state, 104 bytes kept with the save data:
//    0  72  the play statistics' per-game block
//   72  16  the active player's block (0xE500-0xE50F)
//   88   3  player 1's score (BCD)     91  2  0xE0C8-0xE0C9
//   94   2  the lives option           96  2  cheat switches 37 and 38
// Bytes 93 and 98-103 are never written. The state comes from save data: it
// is checked whole before anything of it reaches the game.
#include "shell/system/debug_print.h"
#include "shell/system/system_data.h"
#include "titles/juniper/adapters/title_classes.h"
#include "titles/juniper/port/port_frame.h"
#include "titles/juniper/port/record.h"
#include "titles/juniper/system/ram_map.h"
#include "translatez80/z80_machine.h"

namespace {

using namespace junipercheck;

// Copies a running game into one flat buffer and back. Capture gathers the fields from Z80 memory,
// the port record and the switches, and Restore writes the same fields back once
// JuniperCheckpointFault has passed the whole buffer. RestoreSystemState is the narrow form: it
// brings back the lives option and the switches, then applies the saved settings, and leaves Z80
// memory alone.
constexpr uint8_t kLastStage = 8, kLastSection = 21;

// Both nibbles of each byte must be 0-9: 0x19 passes, 0x1A fails on its low nibble.
bool Bcd(const uint8_t* p, int n) {
  for (int i = 0; i < n; ++i) {
    if ((p[i] >> 4) > 9 || (p[i] & 15) > 9) return false;
  }
  return true;
}

void CopyOut(uint8_t* to, uint16_t from, int n) {
  for (int i = 0; i < n; ++i) to[i] = z80mem.rd8(uint16_t(from + i));
}

void CopyIn(uint16_t to, const uint8_t* from, int n) {
  for (int i = 0; i < n; ++i) z80mem.wr8(uint16_t(to + i), from[i]);
}

// Low byte first, whatever the host's order. Bytes FF FF give -1, which the fault check rejects as
// negative.
int16_t LivesOption(const uint8_t* b) { return int16_t(b[kLivesOption] | b[kLivesOption + 1] << 8); }

// The option lives in two places that must agree; Capture reads back only the record's copy.
void PutLivesOption(const uint8_t* b) {
  juniper_port_record.lives = LivesOption(b);
  juniper_lives_option = LivesOption(b);
}

}  // namespace

// Returns the first fault found, worded to complete Restore's message after "holds". The limits
// match the ROM's stage table: stages 0-8, sections 0-21.
const char* JuniperCheckpointFault(const uint8_t* b) {
  const int16_t lives = LivesOption(b);
  if (lives < 0 || lives >= int16_t(sizeof kJuniperLivesTable)) return "a lives option outside the table";
  if (b[kBlock + 2] > kLastStage) return "a stage out of range";
  if (b[kBlock + 3] > kLastSection) return "a section out of range";
  if (b[kSwitches] > 1 || b[kSwitches + 1] > 1) return "a cheat switch other than 0 or 1";
  if (!Bcd(b + kScore, 3)) return "a score that is not BCD";
  return nullptr;
}

int32_t CJuniperCheckpointState::Capture() {
  // Without a buffer the size is still returned, so the result does not tell whether anything was
  // stored.
  if (state_buffer == nullptr) return state_size;
  uint8_t* b = state_buffer;
  {
    SingletonUse<CPlayStats> ps;
    if (ps) ps->SaveState(b);
  }
  CopyOut(b + kBlock, jram::kGameBlock, jram::kBlockBytes);
  CopyOut(b + kScore, jram::kScorePlayer1, 3);
  CopyOut(b + kFormations, jram::kFormationsBeaten, 2);
  b[kLivesOption] = uint8_t(juniper_port_record.lives);
  b[kLivesOption + 1] = uint8_t(uint16_t(juniper_port_record.lives) >> 8);
  GetPortSwitches(kJuniperSwitches, 2, b + kSwitches);
  return state_size;
}

int32_t CJuniperCheckpointState::Restore() {
  if (state_buffer == nullptr) return -1;
  const uint8_t* b = state_buffer;
  // This must come before the first write: a refused state leaves the game as it was.
  if (const char* fault = JuniperCheckpointFault(b)) {
    FaultPrint("JUNIPER: the checkpoint state holds %s; nothing of it is taken\n", fault);
    return -1;
  }
  {
    SingletonUse<CPlayStats> ps;
    if (ps) ps->LoadState(b);
  }
  CopyIn(jram::kGameBlock, b + kBlock, jram::kBlockBytes);
  CopyIn(jram::kScorePlayer1, b + kScore, 3);
  CopyIn(jram::kFormationsBeaten, b + kFormations, 2);
  PutLivesOption(b);
  PutPortSwitches(kJuniperSwitches, 2, b + kSwitches);
  return 0;
}

void CJuniperCheckpointState::RestoreSystemState() {
  if (state_buffer == nullptr || JuniperCheckpointFault(state_buffer) != nullptr) return;
  PutLivesOption(state_buffer);
  PutPortSwitches(kJuniperSwitches, 2, state_buffer + kSwitches);
  juniper_settings_apply_saved();
}

CCheckpointState* CreateJuniperCheckpointState() { return CreateCheckpointWithBuffer<CJuniperCheckpointState>(); }
