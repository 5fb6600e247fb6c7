// The checkpoint of a running game: player 1's view in 104 bytes (the play
// statistics, the stage counter, the score, bombs, lives, the next extend,
// the weapon, the half-rate counter, the ship stock option and the three
// cheat switches), checked whole before anything of it goes back into the
// game.
#include <cstring>

#include "platform/byte_order.h"
#include "shell/menus/play_stats.h"
#include "shell/system/debug_print.h"
#include "titles/hazel/adapters/title_classes.h"
#include "titles/hazel/data/program_layout.h"
#include "titles/hazel/system/statics.h"

namespace {

// Copies a running game's state into a flat buffer at fixed offsets and back again. Capture fills
// the buffer from the work memory, the play statistics, the live options and the switches; Restore
// writes the same fields back, but only after hazel_checkpoint_fault has found nothing wrong.
// RestoreSystemState takes back just the ship stock and the cheat switches, under the smaller
// check of SystemFault. A field added to Capture therefore needs its counterpart in Restore and,
// if its range matters, a test in the fault function.
constexpr uint16_t kBombStock = 0xE040, kNextExtend1 = 0xE01C;
constexpr uint16_t kLives1 = 0xF007, kWeapon1 = 0xF015;

// Digits are stored as values 0-9, one to a byte, so a character '0' (48) is refused.
bool Digits(const uint8_t* d) {
  for (int32_t i = 0; i < 8; ++i) {
    if (d[i] > 9) return false;
  }
  return true;
}

// The part RestoreSystemState takes: the ship stock option and the cheat
// switches.
const char* SystemFault(const uint8_t* s) {
  if (pf::Le16(s + kHazelCheckpointStock) > 3) return "a ship stock out of range";
  for (int32_t i = 0; i < 3; ++i) {
    if (s[kHazelCheckpointCheats + i] > 1) return "a cheat switch out of range";
  }
  return nullptr;
}

// The caller picks the check, so a partial restore is not stopped by fields it does not use. A
// missing buffer or a wrong size is refused without a message; a fault in the contents is printed.
bool Usable(const CCheckpointState& c, const char* (*fault_of)(const uint8_t*)) {
  if (c.state_buffer == nullptr || c.state_size != CPortCheckpointState::kStateBytes) return false;
  const char* fault = fault_of(c.state_buffer);
  if (fault == nullptr) return true;
  FaultPrint("HAZEL: the checkpoint holds %s; it is not restored\n", fault);
  return false;
}

}  // namespace

// Returns the text of the first fault found, worded to fit Usable's message, or null when the
// state can be restored.
const char* hazel_checkpoint_fault(const uint8_t* s) {
  if (!Digits(s + kHazelCheckpointStage)) return "a stage digit out of range";
  if (!Digits(s + kHazelCheckpointScore)) return "a score digit out of range";
  if (s[kHazelCheckpointBombs] > 10) return "a bomb stock out of range";
  if (s[kHazelCheckpointWeapon] < 6 || s[kHazelCheckpointWeapon] > 8) return "a weapon level out of range";
  if (const char* fault = SystemFault(s)) return fault;
  const uint16_t extend = pf::Le16(s + kHazelCheckpointExtend);
  // The pointer must stand at the start of an 8-byte entry: the table's start + 8 passes, start +
  // 4 does not, and the end address itself is already outside.
  if (extend < hazel_program::kExtendThresholds || extend >= hazel_program::kExtendThresholdsEnd ||
      (extend - hazel_program::kExtendThresholds) % 8 != 0) {
    return "an extend pointer outside the threshold table";
  }
  return nullptr;
}

int32_t CHazelCheckpointState::Capture() {
  if (state_buffer == nullptr) return 0;
  uint8_t* s = state_buffer;
  // Cleared first, so that bytes no field covers, and the statistics when there is no CPlayStats
  // object, are zero and not left from an earlier capture.
  std::memset(s, 0, kStateBytes);
  if (CPlayStats* ps = CPlayStats::Create()) ps->SaveState(s + kHazelCheckpointStats);
  hazel_work.CopyOut(hazel_addr::kStageCounter, s + kHazelCheckpointStage, 8);
  hazel_work.CopyOut(hazel_addr::kScore1, s + kHazelCheckpointScore, 8);
  s[kHazelCheckpointBombs] = hazel_work.Read8(kBombStock);
  s[kHazelCheckpointLives] = hazel_work.Read8(kLives1);
  pf::PutLe16(s + kHazelCheckpointExtend, hazel_work.Read16(kNextExtend1));
  s[kHazelCheckpointWeapon] = hazel_work.Read8(kWeapon1);
  pf::PutLe16(s + kHazelCheckpointHalfRate, hazel_work.Read16(hazel_addr::kHalfRateCounter));
  pf::PutLe16(s + kHazelCheckpointStock, hazel_live_options.ship_stock);
  GetPortSwitches(kHazelUnlockSwitches, 3, s + kHazelCheckpointCheats);
  return kStateBytes;
}

int32_t CHazelCheckpointState::Restore() {
  // The check comes before the first write, so a refused checkpoint leaves the running game as it
  // was.
  if (!Usable(*this, hazel_checkpoint_fault)) return -1;
  const uint8_t* s = state_buffer;
  if (CPlayStats* ps = CPlayStats::Create()) ps->LoadState(s + kHazelCheckpointStats);
  hazel_work.CopyIn(hazel_addr::kStageCounter, s + kHazelCheckpointStage, 8);
  hazel_work.CopyIn(hazel_addr::kScore1, s + kHazelCheckpointScore, 8);
  hazel_work.Write8(kBombStock, s[kHazelCheckpointBombs]);
  hazel_work.Write8(kLives1, s[kHazelCheckpointLives]);
  hazel_work.Write16(kNextExtend1, pf::Le16(s + kHazelCheckpointExtend));
  hazel_work.Write8(kWeapon1, s[kHazelCheckpointWeapon]);
  hazel_work.Write16(hazel_addr::kHalfRateCounter, pf::Le16(s + kHazelCheckpointHalfRate));
  hazel_live_options.ship_stock = pf::Le16(s + kHazelCheckpointStock);
  PutPortSwitches(kHazelUnlockSwitches, 3, s + kHazelCheckpointCheats);
  return 0;
}

void CHazelCheckpointState::RestoreSystemState() {
  // A bad score digit does not matter here: the stock and the switches are still taken if they are
  // in range themselves.
  if (!Usable(*this, SystemFault)) return;
  hazel_live_options.ship_stock = pf::Le16(state_buffer + kHazelCheckpointStock);
  PutPortSwitches(kHazelUnlockSwitches, 3, state_buffer + kHazelCheckpointCheats);
}

CCheckpointState* CreateHazelCheckpoint() { return CreateCheckpointWithBuffer<CHazelCheckpointState>(); }
