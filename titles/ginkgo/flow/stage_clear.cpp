// GINKGO's stage flow over SEQUOIA's results.
#include "titles/ginkgo/flow/stage_clear.h"

#include "shell/netplay/net_session.h"
#include "shell/system/debug_print.h"
#include "shell/system/system_data.h"
#include "titles/ginkgo/system/main_loop.h"
#include "titles/sequoia/kernel/tasks.h"
#include "titles/sequoia/system/game_work.h"
#include "titles/sequoia/text/game_helpers.h"

const uint8_t ginkgo_stage_order[17] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 255};

namespace {

constexpr uint8_t kOutputs = 240;
constexpr int32_t kEndFrames = 6;

}  // namespace

void ginkgo_stage_clear_start() {
  // The shell marks a running wireless game by IsNetGame; its play-state
  // word and link word count too.
  const bool linked = IsNetGame() != 0 || GetPlayStateWord() == 1 || GetNetLinkWord() != 0;
  if (!linked || sequoia_stage == 0) return;
  DebugPrint("sequoia: the linked game's stage %d is cleared\n", int(sequoia_stage));
  ginkgo_link_end_request = 1;
  sequoia_ctrl_flags_clear(kOutputs);
  sequoia_task_sleep(kEndFrames);
  sequoia_task_end();
}
