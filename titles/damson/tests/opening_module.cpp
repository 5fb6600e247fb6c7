// damson_opening: DAMSON's module playing the opening demonstration in
// place of its flow, by the flow entry's own opening step (the common
// graphics with the font loaded, game task 0 running the step a frame),
// again and again. It prints "opening step N at F" on the first frame of
// each step and "opening done at F" at its end, or "opening skipped at F"
// when START or cross ended it.
#include <cstdio>

#include "console/display.h"
#include "platform/module.h"
#include "titles/damson/demo/opening.h"
#include "titles/damson/draw/palette.h"
#include "titles/damson/system/flow_entry.h"
#include "titles/damson/system/loaders.h"
#include "titles/damson/tests/round_module.h"

namespace {

constexpr int kOpeningStep = 2;  // the flow entry's step that plays it

[[noreturn]] void OpeningTask() {
  files_common_load();
  stage_vram_upload();
  pal_tables_init();
  FlowEntryState& f = flow_entry;
  for (;;) {
    // The flow entry's opening step, from its first sub-step, until it moves
    // the entry on: at the show's end or at a button.
    f.entry_step = kOpeningStep;
    f.opening_sub_step = 0;
    int shown = -1;
    while (f.entry_step == kOpeningStep) {
      const int step = opening_flow_top();
      if (f.opening_sub_step == 1 && opening_flow_mode() == 1 && step != shown) {
        std::printf("opening step %d at %u\n", step, sceDisplayGetVcount() + 1);
        shown = step;
      }
      opening_run();
      if (f.entry_step == kOpeningStep) gtask_wait(1);
    }
    std::printf("opening %s at %u\n", f.opening_skipped != 0 ? "skipped" : "done", sceDisplayGetVcount() + 1);
    std::fflush(stdout);
    gtask_wait(1);
  }
}

int OpeningMain(int argc, char* argv[]) { return damsontest::RoundModuleMain(argc, argv, OpeningTask); }

}  // namespace

const pf::ModuleInfo pf::kModuleInfo = {"damson_opening", OpeningMain};
