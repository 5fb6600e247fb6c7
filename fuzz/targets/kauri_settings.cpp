// KAURI's part of the record area from a save or a hand-over: its settings
// block and store, loaded into the settings image by its adapter, then the
// game's init, which indexes its tables with EXTEND, SCREEN MODE and the
// start-screen limit and prints the ranking: those bytes must then be in
// range, the ranking's scores decimal, and the screen index one of the three
// layouts. Then the checkpoint block (the 96 bytes after the part): a
// refused one leaves the game as it was, a taken one puts only decimal
// scores and options in range into the game, and the game plays a few
// frames from it (the area's start, its intro, the helicopter's drop-off).
#include <cstdlib>
#include <cstring>

#include "fuzz/fuzz.h"
#include "shell/save/save_buffers.h"
#include "shell/title/record_area.h"
#include "shell/title/title_settings.h"
#include "shell/save/save_controller.h"
#include "portlayer/port_screen.h"
#include "titles/kauri/adapters/title_classes.h"
#include "titles/kauri/core/arcade_ram.h"
#include "titles/kauri/core/game_core.h"
#include "titles/kauri/core/modes.h"
#include "titles/kauri/port/screen.h"
#include "titles/kauri/port/settings.h"
#include "titles/kauri/text/commands.h"

namespace {

void Check(bool ok) {
  if (!ok) std::abort();
}

bool Bcd(uint8_t b) { return (b >> 4) <= 9 && (b & 15) <= 9; }

constexpr size_t kState = 96;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static bool made = (CreateTitleSettings(), true);
  (void)made;
  uint8_t* part = TitleArea() + kRecordAreaKauri.offset;
  std::memset(part, 0, kRecordAreaKauri.size);
  std::memcpy(part, data, size < kRecordAreaKauri.size ? size : kRecordAreaKauri.size);
  std::memset(kauri_settings, 0, kSettingsImageBytes);
  RestoreTitleSettings();
  Check(kauri_setting(kSetExtend) <= 6);
  Check(kauri_setting(kSetScreenMode) >= 1 && kauri_setting(kSetScreenMode) <= 3);
  Check(kauri_setting(kSetStartLimit) <= 7);
  for (int32_t k = 0; k < 16; ++k) Check(kauri_setting(kSetKeys1 + k) <= 2);
  for (int32_t e = 0; e < 7; ++e) {
    for (int32_t k = 0; k < 3; ++k) Check(Bcd(kauri_setting(kSetRanking + 13 * e + k)));
  }
  ResetKauriCoreForTests();
  for (uint32_t a = 0xC000; a <= 0xC004; ++a) arcade_byte(a) = 0xFF;
  kauri_game_init_steps();
  Check(kauri_screen_index >= 0 && kauri_screen_index <= 2);
  kauri_cmd_ranking();
  kauri_cmd_bonus_text();
  StoreTitleSettings();

  CSaveController* sc = CSaveController::Acquire();
  if (sc->state_object == nullptr) sc->state_object = CreateKauriCheckpointState();
  const size_t rest = size > kRecordAreaKauri.size ? size - kRecordAreaKauri.size : 0;
  uint8_t* b = sc->state_object->state_buffer;
  std::memset(b, 0, kState);
  std::memcpy(b, data + (size - rest), rest < kState ? rest : kState);
  for (uint32_t k = 0; k < 3; ++k) arcade_byte(0xEE91 + k) = 0x12;
  kauri_setting(kSetExtend) = 3;
  const bool taken = KauriCheckpointFault(b) == nullptr;
  Check((sc->state_object->Restore() == 0) == taken);
  if (!taken) {
    Check(arcade_byte(0xEE91) == 0x12 && kauri_setting(kSetExtend) == 3);
  } else {
    for (uint32_t k = 0; k < 3; ++k) Check(Bcd(arcade_byte(0xEE91 + k)));
    Check(Bcd(arcade_byte(0xEDA8)));
    Check(kauri_setting(kSetDifficulty) <= 1 && kauri_setting(kSetExtend) <= 6);
    Check(arcade_byte(0xEDA0) != 0 && (arcade_byte(0xE02C) == 0 || arcade_byte(0xE02C) == 8));
    Check(kauri_play->reset_latch == 0 || kauri_play->reset_latch == 1);
    // Frames of play from the restored block, drawn nowhere.
    screen_fade_bind(screen_fade_apply, [] { return int32_t(0); });
    arcade_byte(0xE000) = 3;
    arcade_byte(0xE001) = 1;
    for (int32_t f = 0; f < 40; ++f) {
      ++arcade_byte(0xE002);
      kauri_play_mode();
      main_loop_commands();
    }
  }
  CSaveController::Release();
  return 0;
}
