// ILEX's boot mode (game mode 0).
#include "titles/ilex/core/address_map.h"
#include "titles/ilex/core/program.h"
#include "titles/ilex/core/services.h"
#include "titles/ilex/core/work_ram.h"
#include "titles/ilex/enemies/enemies.h"
#include "titles/ilex/flow/flow.h"
#include "titles/ilex/map/map.h"

using namespace ilexmap;

// Runs the boot as four steps on kModeStep: set-up, timer load, wait, and a last step that clears
// work RAM and leaves for another game mode. One step runs per call, and kModeStep carries the
// place between calls.
void ilex_boot_mode() {
  switch (ilex_rd8(kModeStep)) {
    case 0:
      ilex_hide_all_sprites();
      ilex_wr8(kScreenSide, 1);
      ilex_wr8(kInGame, 0);
      ilex_wr8(ilexcam::kColumnDirection, 0);
      ilex_wr8(ilexcam::kRowDirection, 0);
      ilex_fill(kScrollRegs, 4, 0);
      ilex_seed_random();
      ilex_jumper_save_slot() = 0;
      ilex_wr8(kPaletteRequest, 1);
      ilex_wr8(kFormFlag, 1);
      ilex_wr8(kModeStep, 1);
      break;
    case 1:
      // The step below takes one off before it tests, so 1 ends the wait on its first frame.
      ilex_wr16(kModeTimer, 1);
      ilex_wr8(kModeStep, 2);
      break;
    case 2: {
      const uint16_t left = uint16_t(ilex_rd16(kModeTimer) - 1u);
      ilex_wr16(kModeTimer, left);
      if (left != 0) break;
      ilex_wr8(kPaletteRequest, 0);
      ilex_wr8(kFormFlag, 0);
      ilex_wr8(kServiceBusy, 1);
      ilex_wr8(kModeStep, 3);
      break;
    }
    default:
      ilex_wr8(kServiceBusy, 0);
      ilex_wr8(0x0000, 0);
      ilex_wr8(0x0001, 0);
      // Stops just short of kTestSwitch, so the next line still reads the switch.
      ilex_fill(kModeTimer, kTestSwitch - kModeTimer, 0);
      ilex_wr8(kGameMode, ilex_rd8(kTestSwitch) != 0 ? 3 : 1);
      break;
  }
}
