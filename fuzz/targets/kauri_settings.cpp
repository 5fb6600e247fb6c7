// KAURI's part of the record area from a save or a hand-over: its settings
// block and store, loaded into the settings image by its adapter, then the
// game's init, which indexes its tables with EXTEND, SCREEN MODE and the
// start-screen limit and prints the ranking: those bytes must then be in
// range, and the screen index one of the three layouts.
#include <cstdlib>
#include <cstring>

#include "fuzz/fuzz.h"
#include "shell/save/save_buffers.h"
#include "shell/title/record_area.h"
#include "shell/title/title_settings.h"
#include "titles/kauri/core/arcade_ram.h"
#include "titles/kauri/core/game_core.h"
#include "titles/kauri/port/settings.h"
#include "titles/kauri/text/commands.h"

namespace {

void Check(bool ok) {
  if (!ok) std::abort();
}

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
  ResetKauriCoreForTests();
  for (uint32_t a = 0xC000; a <= 0xC004; ++a) arcade_byte(a) = 0xFF;
  kauri_game_init_steps();
  Check(kauri_screen_index >= 0 && kauri_screen_index <= 2);
  kauri_cmd_ranking();
  kauri_cmd_bonus_text();
  StoreTitleSettings();
  return 0;
}
