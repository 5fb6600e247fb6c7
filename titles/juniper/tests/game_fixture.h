// JUNIPER's program under its own title: the machine as the port starts it
// (junipertest::StartProgram), the title's settings in the record area at
// their reset, the system data's cheat switches and unlocks cleared, the
// play statistics and the save controller with JUNIPER's checkpoint state.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "shell/menus/play_stats.h"
#include "shell/save/save_controller.h"
#include "shell/system/system_data.h"
#include "titles/juniper/adapters/title_classes.h"

namespace junipertest {

class JuniperGame : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  CJuniperSettings& Adapter();
  JuniperSettingsBlock& Block() { return CJuniperSettings::Block(); }
  // Cheat switch `index` of the system data (on: the cheat is in use), and
  // its unlock flag.
  void Switch(int32_t index, uint8_t on);
  void Unlock(int32_t index, uint8_t on);
  // The save controller's resume-pending flag.
  void ResumePending(bool on);

  CSystemData* sd_ = nullptr;
  CPlayStats* ps_ = nullptr;
  CSaveController* sc_ = nullptr;
};

// Main state 3 at sub-state `sub`, a one- or two-player game with both
// blocks holding `lives`.
void StartGameIn(uint8_t sub, bool two_players = false, uint8_t lives = 3);
// `frames` arcade frames (the frame routine and the command step).
void RunFrames(int frames);
// The 16 bytes of a block as hex.
std::string BlockHex(uint16_t at);

}  // namespace junipertest
