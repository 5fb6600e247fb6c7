// Stand-in for DAMSON's attract sequence, which replaces this file.
#include "titles/damson/standins/attract.h"

#include "titles/damson/draw_buffers.h"
#include "titles/damson/game_tasks.h"
#include "titles/damson/main_loop.h"
#include "titles/damson/palette.h"
#include "titles/damson/standins/round_flow.h"
#include "titles/damson/text_layer.h"

void demo_task() {
  static constexpr const char* kVersions[3] = {"DAMSON", "ASPEN", "NORMAL"};
  const int8_t v = demo_version.index;
  pal_fade_apply(kAllGameBanks, 0);
  disp_enable(1);
  text_sprites_clear();
  text_line_write(0, 114, 100, 2, "DEMONSTRATION");
  // The index is signed, so both ends are tested before the table is read; a value outside 0-2
  // writes an empty line.
  text_line_write(20, 156, 130, 1, v >= 0 && v <= 2 ? kVersions[v] : "");
  for (int32_t frame = 0; frame < kAttractFrames; ++frame) {
    text_layer_draw();
    gtask_wait(1);
  }
  // demo_task is declared noreturn, so this call must not come back.
  version_demo_reset();
}
