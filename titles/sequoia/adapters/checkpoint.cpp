// The checkpoint of a running game: player 1's view in 104 bytes, checked
// whole before anything of it goes back into the game.
#include <cstring>
#include <new>

#include "shell/menus/play_stats.h"
#include "shell/system/system_data.h"
#include "titles/sequoia/adapters/title_classes.h"
#include "titles/sequoia/module_record.h"
#include "titles/sequoia/objects/objects.h"
#include "titles/sequoia/system/game_work.h"
#include "titles/sequoia/text/option_record.h"

namespace {

// Byte offsets within the state. Capture and both restores share them, so moving one makes states
// already stored read wrongly. The score and the credit's best take eight bytes each, the unlocks
// four from 97 on.
enum : int32_t {
  kStats = 0,
  kStage = 72,
  kScore = 73,
  kCreditBest = 81,
  kEnergy = 89,
  kWeapon = 90,
  kSpecialResult = 91,
  kWeaponTime = 92,
  kStatus = 93,
  kDifficulty = 94,
  kGameFlags = 95,
  kSetting = 96,
  kUnlocks = 97,
};
constexpr int32_t kMostEnergy = 127;

bool DigitsValid(const uint8_t* digits) {
  for (int32_t i = 0; i < 8; ++i) {
    if (digits[i] > 9) return false;
  }
  return true;
}

// The unlock flags of kinds 0, 1, 2 and 5 to and from the system data.
void TakeUnlocks(uint8_t* to) { GetPortSwitches(kSequoiaModule.unlock_indexes, 4, to); }
void PutUnlocks(const uint8_t* from) { PutPortSwitches(kSequoiaModule.unlock_indexes, 4, from); }

// The order matters: the pointer and the size are tested before sequoia_checkpoint_fault reads any
// byte.
bool Usable(const CCheckpointState& s) {
  return s.state_buffer != nullptr && s.state_size == kCheckpointBytes && sequoia_checkpoint_fault(s.state_buffer) == nullptr;
}

}  // namespace

// Returns the first fault as the end of a message, or nullptr when there is none. It tests neither
// the pointer nor the length, which the caller has to do first.
const char* sequoia_checkpoint_fault(const uint8_t* state) {
  if (state[kStage] > kSequoiaModule.last_stage_position) return "a stage position out of range";
  if (state[kEnergy] > kMostEnergy) return "an energy out of range";
  if (!DigitsValid(state + kScore) || !DigitsValid(state + kCreditBest)) return "a digit out of range";
  return nullptr;
}

int32_t CSequoiaCheckpointState::Capture() {
  if (state_buffer == nullptr) return 0;
  uint8_t* s = state_buffer;
  // Bytes that nothing below writes stay 0, among them the statistics when CPlayStats::Create
  // gives no object.
  std::memset(s, 0, kCheckpointBytes);
  if (CPlayStats* ps = CPlayStats::Create()) ps->SaveState(s + kStats);
  const SequoiaPlayer& p = *sequoia_player1;
  s[kStage] = sequoia_stage_slot;
  std::memcpy(s + kScore, p.score, 8);
  std::memcpy(s + kCreditBest, sequoia_credit_best[0], 8);
  s[kEnergy] = p.energy;
  s[kWeapon] = p.weapon;
  s[kSpecialResult] = p.special_result;
  s[kWeaponTime] = p.weapon_time;
  s[kStatus] = p.status;
  s[kDifficulty] = uint8_t(sequoia_game_options & 0x0F);
  s[kGameFlags] = sequoia_option_byte(&SequoiaOptionRecord::game_flags);
  s[kSetting] = sequoia_option_byte(&SequoiaOptionRecord::setting);
  TakeUnlocks(s + kUnlocks);
  return kCheckpointBytes;
}

// A state that fails the check returns -1 before anything in the game has changed.
int32_t CSequoiaCheckpointState::Restore() {
  if (!Usable(*this)) return -1;
  const uint8_t* s = state_buffer;
  if (CPlayStats* ps = CPlayStats::Create()) ps->LoadState(s + kStats);
  SequoiaPlayer& p = *sequoia_player1;
  sequoia_stage_slot = s[kStage];
  std::memcpy(p.score, s + kScore, 8);
  std::memcpy(sequoia_credit_best[0], s + kCreditBest, 8);
  p.energy = s[kEnergy];
  p.weapon = s[kWeapon];
  p.special_result = s[kSpecialResult];
  p.weapon_time = s[kWeaponTime];
  p.status = s[kStatus];
  // Only the low four bits come from the state: options 0xA3 with a stored 7 become 0xA7.
  sequoia_game_options = uint8_t((sequoia_game_options & 0xF0) | (s[kDifficulty] & 0x0F));
  sequoia_option_byte(&SequoiaOptionRecord::game_flags) = s[kGameFlags];
  sequoia_option_byte(&SequoiaOptionRecord::setting) = s[kSetting];
  PutUnlocks(s + kUnlocks);
  return 0;
}

void CSequoiaCheckpointState::RestoreSystemState() {
  if (!Usable(*this)) return;
  // Keeps the options as they are at this moment, not those of the state; ApplyOptions writes them
  // back later.
  saved_options = sequoia_game_options;
  sequoia_option_byte(&SequoiaOptionRecord::game_flags) = state_buffer[kGameFlags];
  sequoia_option_byte(&SequoiaOptionRecord::setting) = state_buffer[kSetting];
  PutUnlocks(state_buffer + kUnlocks);
}

// Relies on an earlier RestoreSystemState that got past its check, since that is where
// saved_options is filled.
void CSequoiaCheckpointState::ApplyOptions() { sequoia_game_options = saved_options; }

CCheckpointState* CreateSequoiaCheckpoint() { return CreateCheckpointWithBuffer<CSequoiaCheckpointState>(); }
