// ILEX's checkpoint state, 96 bytes kept with the save data:
//    0  72  the play statistics' per-game block
//   72   1  stage                73  1  ending step     74  1  difficulty
//   75   4  player 1's score (packed decimal)            79  1  weapon
//   80   1  player number        81  1  lives
//   82   2  the next extend (packed decimal)             84  1  extend step
//   85   1  difficulty again     86  1  option byte 2 (lives setting)
//   87   3  unlock flags 0, 1, 2 of the system data
// Bytes 90-95 are never written. The state comes from save data: it is
// checked whole before anything of it reaches the game.
#include <cstring>
#include <new>

#include "shell/system/debug_print.h"
#include "shell/system/system_data.h"
#include "titles/ilex/adapters/title_classes.h"
#include "titles/ilex/core/address_map.h"
#include "titles/ilex/core/work_ram.h"
#include "titles/ilex/port/port_values.h"

namespace {

using namespace ilexcheck;

// Packs ILEX's progress into the checkpoint buffer and puts it back. Capture gathers from the play
// statistics, the work-RAM image, the option record and the system data; Restore passes the block
// through IlexCheckpointValid and then writes to the same four. RestoreSystemState and
// ApplyOptions work as a pair: the first notes the current difficulty and player number before it
// loads the checkpoint's options, and the second puts the noted values back, so it must come
// after.
StaticSingletonUser<CSystemData> g_system_data_user;
StaticSingletonUser<CPlayStats> g_play_stats_user;

constexpr uint32_t kNextExtendImage = 0x0064, kExtendStepImage = 0x0063;

// Each byte holds two decimal digits, so both halves must be at most 9: 0x99 passes, 0x9A fails on
// its low half.
bool Bcd(const uint8_t* p, uint32_t n) {
  for (uint32_t i = 0; i < n; ++i)
    if ((p[i] >> 4) > 9 || (p[i] & 15) > 9) return false;
  return true;
}

// Writes no more switches than the system data holds. The changes are made on a copy and reach the
// system data in the one assignment at the end.
void RestoreUnlocks(const uint8_t* block) {
  SingletonUse<CSystemData> sd;
  if (!sd) return;
  CCollectibles copy(sd->collectibles);
  for (int32_t i = 0; i < 3 && i < copy.switches.count(); ++i) copy.switches.data()[i] = block[kUnlocks + uint32_t(i)];
  sd->collectibles = copy;
}

}  // namespace

bool IlexCheckpointValid(const uint8_t* b) {
  if (b[kStage] > 6 || b[kEndingStep] > 2 || b[kDifficulty] > 3 || b[kDifficultyCopy] > 3) return false;
  if (b[kWeapon] > 4 || b[kPlayerNo] > 1 || b[kLives] < 1 || b[kExtendStep] > 2) return false;
  if (!Bcd(b + kScore, 4) || !Bcd(b + kNextExtend, 2)) return false;
  for (uint32_t i = 0; i < 3; ++i)
    if (b[kUnlocks + i] > 1) return false;
  return true;
}

int32_t CIlexCheckpointState::Capture() {
  // Without a buffer nothing is captured, yet the size is still returned.
  if (state_buffer == nullptr) return state_size;
  uint8_t* b = state_buffer;
  {
    SingletonUse<CPlayStats> ps;
    if (ps) ps->SaveState(b);
  }
  b[kStage] = ilex_rd8(ilexmap::kStage);
  b[kEndingStep] = ilex_rd8(ilexmap::kEndingStep);
  b[kDifficulty] = ilex_options.options[0];
  ilex_copy_out(b + kScore, ilexmap::kScore1, 4);
  b[kWeapon] = ilex_rd8(ilexmap::kWeaponNow);
  b[kPlayerNo] = ilex_rd8(ilexmap::kPlayerNo);
  b[kLives] = ilex_rd8(ilexmap::kLives);
  ilex_copy_out(b + kNextExtend, kNextExtendImage, 2);
  b[kExtendStep] = ilex_rd8(kExtendStepImage);
  b[kDifficultyCopy] = ilex_options.options[0];
  b[kLivesOption] = ilex_options.options[2];
  SingletonUse<CSystemData> sd;
  // A missing switch is stored as 0, which IlexCheckpointValid accepts, so the three bytes are
  // written even without system data.
  for (int32_t i = 0; i < 3; ++i)
    b[kUnlocks + uint32_t(i)] = sd && i < sd->collectibles.switches.count() ? sd->collectibles.switches.data()[i] : 0;
  return state_size;
}

int32_t CIlexCheckpointState::Restore() {
  if (state_buffer == nullptr) return 0;
  const uint8_t* b = state_buffer;
  // The check comes before the first write, so a refused state leaves the game as it was.
  if (!IlexCheckpointValid(b)) {
    FaultPrint("ILEX: the checkpoint state is damaged; the game starts fresh at the stage entry\n");
    return -1;
  }
  {
    SingletonUse<CPlayStats> ps;
    if (ps) ps->LoadState(b);
  }
  ilex_wr8(ilexmap::kStage, b[kStage]);
  ilex_wr8(ilexmap::kEndingStep, b[kEndingStep]);
  ilex_options.options[0] = b[kDifficulty];
  ilex_copy_in(ilexmap::kScore1, b + kScore, 4);
  ilex_wr8(ilexmap::kWeaponNow, b[kWeapon]);
  ilex_wr8(ilexmap::kPlayerNo, b[kPlayerNo]);
  ilex_wr8(ilexmap::kLives, b[kLives]);
  ilex_copy_in(kNextExtendImage, b + kNextExtend, 2);
  ilex_wr8(kExtendStepImage, b[kExtendStep]);
  // Overwrites the value from byte 74. Capture fills both bytes from options[0], so they agree in
  // a state it made; where they differ, byte 85 wins, as in RestoreSystemState.
  ilex_options.options[0] = b[kDifficultyCopy];
  ilex_options.options[2] = b[kLivesOption];
  RestoreUnlocks(b);
  return 0;
}

void CIlexCheckpointState::RestoreSystemState() {
  // Noted before the check below, so ApplyOptions has current values to put back even when there
  // is no usable state.
  kept_difficulty = ilex_options.options[0];
  kept_player_no = ilex_rd8(ilexmap::kPlayerNo);
  if (state_buffer == nullptr || !IlexCheckpointValid(state_buffer)) return;
  ilex_options.options[0] = state_buffer[kDifficultyCopy];
  ilex_options.options[2] = state_buffer[kLivesOption];
  RestoreUnlocks(state_buffer);
}

void CIlexCheckpointState::ApplyOptions() {
  ilex_options.options[0] = kept_difficulty;
  ilex_wr8(ilexmap::kPlayerNo, kept_player_no);
}

CCheckpointState* CreateIlexCheckpointState() { return CreateCheckpointWithBuffer<CIlexCheckpointState>(); }
