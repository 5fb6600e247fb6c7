// JUNIPER's block of the record area and its checkpoint state from save
// data (the block's 524 bytes, then the state's 104): the shell's check and
// JUNIPER's own (the lives option, levels, screen mode, rankings), the load
// into the port record and its application, the checkpoint's restore, then
// the first frames of a game resumed from it, into its play among the
// enemies at the stage and section it holds. The values the program indexes
// with must then lie in range, and a refused state must leave the game as
// it was.
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "fuzz/fuzz.h"
#include "shell/save/save_buffers.h"
#include "shell/save/save_controller.h"
#include "shell/save/save_flow.h"
#include "titles/juniper/adapters/title_classes.h"
#include "titles/juniper/data/rom_image.h"
#include "titles/juniper/port/port_frame.h"
#include "titles/juniper/port/record.h"
#include "titles/juniper/system/commands.h"
#include "titles/juniper/system/frame.h"
#include "titles/juniper/system/ram_map.h"
#include "translatez80/z80_machine.h"

namespace {

void Check(bool ok) {
  if (!ok) std::abort();
}

// The turn's READY and its first play frames.
constexpr int kFrames = 160;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static bool made = (CreateTitleSettings(), true);
  (void)made;
  uint8_t* block = TitleArea() + kRecordAreaJuniper.offset;
  std::memset(block, 0, kJuniperBlockBytes);
  std::memcpy(block, data, size < kJuniperBlockBytes ? size : kJuniperBlockBytes);
  RestoreTitleSettings();
  const JuniperTitleStore& s = CJuniperSettings::Block().store;
  Check(s.lives >= 0 && s.lives < int16_t(sizeof kJuniperLivesTable));
  Check(s.screen_mode >= 0 && s.screen_mode <= 2 && s.music_level <= 8 && s.effect_level <= 8);
  for (const auto& table : s.rankings) Check(JuniperRankingValid(table));
  juniper_settings_apply_saved();
  Check(juniper_screen_option <= 2 && juniper_music_level <= 8 && juniper_effect_level <= 8);

  z80 = Z80Cpu{};
  z80mem = Z80Memory(kJuniperRomImage);
  for (uint16_t port = jram::kPortSystem; port <= jram::kSwitchesB; ++port) z80mem.wr8(port, 0xFF);
  juniper_power_up();
  CSaveController* sc = CSaveController::Acquire();
  if (sc->state_object == nullptr) sc->state_object = CreateJuniperCheckpointState();
  const size_t rest = size > kJuniperBlockBytes ? size - kJuniperBlockBytes : 0;
  std::memset(sc->state_object->state_buffer, 0, kJuniperCheckpointBytes);
  std::memcpy(sc->state_object->state_buffer, data + kJuniperBlockBytes,
              rest < kJuniperCheckpointBytes ? rest : kJuniperCheckpointBytes);
  // A game at its first frame with the resume pending.
  z80mem.wr8(jram::kMainState, jram::kStatePlay);
  z80mem.wr8(jram::kSubState, 0);
  sc->resume_pending = 1;
  const int16_t lives_before = juniper_lives_option;
  const bool taken = JuniperCheckpointFault(sc->state_object->state_buffer) == nullptr;
  bool played = false;
  for (int i = 0; i < kFrames; ++i) {
    juniper_game_step();
    juniper_command_step();
    played |= z80mem.rd8(jram::kMainState) == jram::kStatePlay && z80mem.rd8(jram::kSubState) == 4;
    if (i == 0) {
      Check((IsCheckpointResumePending() != 0) == taken);
      if (!taken) Check(juniper_lives_option == lives_before);
    }
  }
  Check(z80mem.rd8(jram::kStage) <= 8 && z80mem.rd8(jram::kSection) <= 21);
  Check(played);
  Check(juniper_lives_option >= 0 && juniper_lives_option < int16_t(sizeof kJuniperLivesTable));
  sc->ResetResume();
  CSaveController::Release();
  StoreTitleSettings();
  return 0;
}
