// damson_opening: DAMSON's module playing the opening demonstration in
// place of its flow, as the flow entry plays it (the common graphics with
// the font loaded, game task 0 calling it a frame), again and again. It
// prints "opening step N at F" on the first frame of each step and
// "opening done at F" at its end.
#include <cstdio>

#include "console/display.h"
#include "platform/module.h"
#include "titles/damson/demo/opening.h"
#include "titles/damson/draw/palette.h"
#include "titles/damson/system/loaders.h"
#include "titles/damson/tests/round_module.h"

namespace {

[[noreturn]] void OpeningTask() {
  files_common_load();
  stage_vram_upload();
  pal_tables_init();
  for (;;) {
    opening_init();
    int shown = -1;
    for (;;) {
      const int step = opening_flow_top();
      if (opening_flow_mode() == 1 && step != shown) {
        std::printf("opening step %d at %u\n", step, sceDisplayGetVcount() + 1);
        shown = step;
      }
      if (opening_step() == 1) break;
      gtask_wait(1);
    }
    opening_end();
    std::printf("opening done at %u\n", sceDisplayGetVcount() + 1);
    std::fflush(stdout);
    gtask_wait(1);
  }
}

int OpeningMain(int argc, char* argv[]) { return damsontest::RoundModuleMain(argc, argv, OpeningTask); }

}  // namespace

const pf::ModuleInfo pf::kModuleInfo = {"damson_opening", OpeningMain};
