// LARCH's title classes: the settings adapter between the shell's record
// (its settings block with LARCH's own bytes behind it) and the game's
// settings image, the 104-byte checkpoint state of a running game; and the
// free routines around them: the switch bytes, the ranking rows the shell
// shows, the continue hand-off of the game's start.
#pragma once

#include <cstdint>

#include "shell/title/port_title_forms.h"
#include "titles/larch/adapters/settings_block.h"

class CLarchSettings : public CPortTitleSettings {
 public:
  void ResetGameSettings() override;
  void ResetRecordTable(int32_t table) override;
  void RefreshGame() override;
  void StoreFromGame() override;
  void LoadIntoGame() override;
  TitleSettingsBlock* GetSettingsBlock() override;
  void ResetPlayerButtons(int32_t player) override;
  void ApplyPlayerButtons(int32_t player) override;
  void GetRankings(uint8_t* table) override;
  int32_t GetProgressFlag() override;
  int32_t GetUnlockIndex(int32_t kind) override;
  void ApplyUnlocks() override;
  int32_t GetButtonFunctions(uint8_t* ids, int32_t capacity, uint32_t* flags) override;
  void CheckOwnSettings() override;
};

// The checkpoint block:
//    0  72  the play statistics' state      72  2  stage (signed)
//   74   1  lives                           75  5  player record bytes 1-5
//   80   8  player 1's score digits         88  1  switches_a
//   92   4  next_extend's offset from first_extend
//   96   2  settings bytes 941, 942         98  3  collectible flags 42-44
// Bytes 89-91 and 101-103 are not written.
namespace larchcp {
inline constexpr int32_t kStage = 72, kLives = 74, kRecord = 75, kScore = 80, kSwitchesA = 88;
inline constexpr int32_t kExtendOffset = 92, kOptions = 96, kSwitches = 98;
}  // namespace larchcp

class CLarchCheckpointState : public CPortCheckpointState {
 public:
  int32_t Capture() override;
  // Checks the block whole first: a block the game cannot have written is
  // refused (reported, nothing taken).
  int32_t Restore() override;
  void RestoreSystemState() override;
  void ApplyOptions() override;

  uint32_t switches_word = 0;  // switches_a kept by RestoreSystemState
  bool switches_kept = false;  // from a block that was taken
};
// What is wrong with a checkpoint block (null when the game can have written
// it).
const char* LarchCheckpointFault(const uint8_t* block);

// The collectibles' switches the title keeps (unlock kinds 0, 10, 11).
inline constexpr int32_t kLarchSwitches[3] = {42, 43, 44};

// The key code of a player record's assignment value (0-6; any other 0).
int8_t larch_key_code(int32_t assignment);
// input bytes 255, switches_a and switches_b from the settings image.
void larch_switches_from_settings();
// 8 digit values from a ranking entry: seven 9s when its first digit is not
// 0, else its digits 2-8; then a 0.
void larch_score_digits(uint8_t out[8], const uint8_t* entry);
// Eight 16-bit font codes of eight name codes, positions 3, 5 and 7 then
// moved to 0-2 and a 0 after them; a code the font lacks leaves its place.
void larch_name_to_glyphs(uint16_t out[8], const uint8_t* name);
// From the game's start task: the start request taken (a resumed checkpoint
// restored), then a frame; 1, or 1 | stage << 8 after a resume.
uint16_t larch_continue_choice();

CTitleSettings* GetLarchSettings();
void DeleteLarchSettings();
CCheckpointState* CreateLarchCheckpointState();
