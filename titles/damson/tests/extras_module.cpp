// damson_extras: DAMSON's module with the extras menu in place of its flow,
// and DAMSON's page with its last entry, the music player, unlocked as a
// stored option would leave it (a fresh memory stick keeps it locked), over
// the common graphics with the font that the title side leaves loaded. Game
// task 0 opens the menu again whenever it closes.
#include "platform/module.h"
#include "titles/damson/screens/extras.h"
#include "titles/damson/system/loaders.h"
#include "titles/damson/tests/round_module.h"
#include "titles/damson/draw/stage_images.h"

namespace {

[[noreturn]] void ExtrasTask() {
  files_common_load();
  stage_vram_upload();
  settings.versions[2].options.byte(42) = 1;
  for (;;) {
    input_menu_loop();
    gtask_wait(1);
  }
}

int damson_extras_main(int argc, char* argv[]) { return damsontest::RoundModuleMain(argc, argv, ExtrasTask); }

}  // namespace

const pf::ModuleInfo pf::kModuleInfo = {"damson_extras", damson_extras_main};
