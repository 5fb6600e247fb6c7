// CEDAR's checkpoint state: a 96-byte record of the running game that the
// save controller keeps in the checkpoint entry. Its layout is fixed by the
// saves on the stick:
//    0  72  the play statistics' per-game block
//   72   1  player object +46 (stage)      73  1  player object +59
//   74   1  player object +56              75  1  player object +44 (mode)
//   76   2  player object +17, +18         78  1  player object +19
//   79   1  the setting-switch byte (I/O +0x39c)
//   80   4  player object +88..+91 (score, BCD)
//   84   2  player object +60..+61         86  2  player object +62..+63
//            (the next extra-life threshold and the extra-life state)
//   88   1  difficulty of player 1         89  1  lives of player 1
//   90   3  cheat switches 3, 4, 5
// Bytes 93-95 are never written. The player object is the one whose
// address the program keeps at work RAM +0x868.
#include <cstring>
#include <new>

#include "shell/menus/play_stats.h"
#include "shell/system/debug_print.h"
#include "shell/system/system_data.h"
#include "titles/cedar/machine/frame.h"
#include "titles/cedar/machine/machine.h"
#include "titles/cedar/adapters/ranking_record.h"
#include "titles/cedar/adapters/settings.h"

namespace {

StaticSingletonUser<CSystemData> g_system_data_user;
StaticSingletonUser<CPlayStats> g_play_stats_user;

constexpr uint32_t kPlayerObjectBytes = 96;
constexpr uint32_t kCheatSwitches[3] = {3, 4, 5};

// {record offset, player-object displacement, bytes}, in the record's order.
struct Field {
  uint32_t offset, object, bytes;
};
constexpr Field kPlayerFields[] = {
    {72, 46, 1}, {73, 59, 1}, {74, 56, 1}, {75, 44, 1}, {76, 17, 2}, {78, 19, 1}, {80, 88, 4}, {84, 60, 2}, {86, 62, 2},
};
constexpr uint32_t kPlayerLives = 78;
constexpr uint32_t kStage = 72, kMode = 75, kForm = 76, kSwitch = 79, kScore = 80, kExtraState = 86, kDifficulty = 88, kLives = 89,
                   kCheats = 90;

// The system data's collectibles take the record's cheat switches, through
// a copy assigned back whole.
void PutCheatSwitches(const uint8_t* record) {
  SingletonUse<CSystemData> sd;
  if (!sd) return;
  CCollectibles copy(sd->collectibles);
  for (int i = 0; i < 3; ++i) copy.switches.data()[kCheatSwitches[i]] = record[kCheats + uint32_t(i)];
  sd->collectibles = copy;
}

}  // namespace

uint32_t cedar_player_object() {
  const uint32_t a = rd32(cedar_wram(kWrPlayerRecord));
  const uint32_t first = cedar_wram(0);
  return a >= first && a - first <= kCedarWorkRamBytes - kPlayerObjectBytes ? a : 0;
}

// The stage, the mode and the extra-life state index the program's tables
// and have no value to fall back on: a record out of range is not restored
// at all.
const char* cedar_checkpoint_fault(const uint8_t* record) {
  // Stages 2, 4 and 6 have no place in the stage order: a resume would go
  // on past its tables.
  if (record[kStage] > 7 || (record[kStage] != 0 && record[kStage] % 2 == 0)) return "the stage is not 0, 1, 3, 5 or 7";
  if (record[kMode] > 6) return "the mode is not 0-6";
  // The form's tables have three entries: form 3 would read past them.
  if ((record[kForm] & 3) == 3) return "the form is 3";
  const uint32_t extra = record[kExtraState] | uint32_t(record[kExtraState + 1]) << 8;
  if (extra != 0 && extra != 2 && extra != 4) return "the extra-life state is not 0, 2 or 4";
  if (record[kDifficulty] > 3) return "the difficulty is not 0-3";
  if (record[kLives] < 1 || record[kLives] > 9) return "the lives are not 1-9";
  // The player's lives left: none would wrap to 255 at the next loss.
  if (record[kPlayerLives] == 0) return "the player has no lives left";
  if (!cedar_bcd_valid(record + kScore, 4)) return "the score is not BCD";
  return nullptr;
}

void CCedarCheckpoint::InitBuffer() {
  state_size = kRecordBytes;
  if (state_buffer == nullptr) state_buffer = new (std::nothrow) uint8_t[kRecordBytes]();
}

int32_t CCedarCheckpoint::Capture() {
  if (state_buffer == nullptr) return state_size;
  uint8_t* record = state_buffer;
  {
    SingletonUse<CPlayStats> ps;
    if (ps) ps->SaveState(record);
  }
  // Without a player object the record keeps nothing of the player.
  const uint32_t player = cedar_player_object();
  for (const Field& f : kPlayerFields) {
    if (player != 0) std::memcpy(record + f.offset, Mem(player + f.object), f.bytes);
    else std::memset(record + f.offset, 0, f.bytes);
  }
  record[kSwitch] = cedar_setting_switch(1);
  record[kDifficulty] = cedar_options.difficulty[0];
  record[kLives] = cedar_options.lives[0];
  SingletonUse<CSystemData> sd;
  for (int i = 0; i < 3; ++i) record[kCheats + uint32_t(i)] = sd ? sd->collectibles.switches.data()[kCheatSwitches[i]] : 0;
  return state_size;
}

int32_t CCedarCheckpoint::Restore() {
  if (state_buffer == nullptr) return -1;
  const uint8_t* record = state_buffer;
  const uint32_t player = cedar_player_object();
  const char* why = player == 0 ? "the program has no player object" : cedar_checkpoint_fault(record);
  if (why != nullptr) {
    FaultPrint("CEDAR: the checkpoint is not restored: %s", why);
    return -1;
  }
  {
    SingletonUse<CPlayStats> ps;
    if (ps) ps->LoadState(record);
  }
  for (const Field& f : kPlayerFields) std::memcpy(Mem(player + f.object), record + f.offset, f.bytes);
  cedar_setting_switch(1) = record[kSwitch];
  cedar_options.difficulty[0] = record[kDifficulty];
  cedar_options.lives[0] = record[kLives];
  PutCheatSwitches(record);
  return 0;
}

// The player chose to resume: the current switch byte is kept until the
// options are applied; the options and cheats come from the record, when
// the record can be restored at all.
void CCedarCheckpoint::RestoreSystemState() {
  kept_switch = cedar_setting_switch(1);
  if (state_buffer == nullptr || cedar_checkpoint_fault(state_buffer) != nullptr) return;
  cedar_options.difficulty[0] = state_buffer[kDifficulty];
  cedar_options.lives[0] = state_buffer[kLives];
  PutCheatSwitches(state_buffer);
}

void CCedarCheckpoint::ApplyOptions() { cedar_setting_switch(1) = kept_switch; }

CCheckpointState* CreateCedarCheckpoint() {
  CCedarCheckpoint* s = new (std::nothrow) CCedarCheckpoint();
  if (s) s->InitBuffer();
  return s;
}
