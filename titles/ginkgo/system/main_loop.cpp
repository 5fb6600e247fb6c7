// GINKGO's main routine, frame update and link-end check.
#include "titles/ginkgo/system/main_loop.h"

#include "shell/menus/ingame_menu.h"
#include "shell/menus/play_stats.h"
#include "shell/netplay/net_quit.h"
#include "shell/netplay/net_session.h"
#include "shell/save/save_flow.h"
#include "shell/system/debug_print.h"
#include "titles/sequoia/system/main_loop.h"

namespace {

constexpr int32_t kQuitLink = 12;

}  // namespace

uint32_t ginkgo_link_end_request = 0;

void ginkgo_link_end_check() {
  if (ginkgo_link_end_request == 0) return;
  ginkgo_link_end_request = 0;
  DebugPrint("sequoia: the link ends\n");
  if (IsNetGame()) {
    RecordPlayerScore(0);
    RecordPlayerScore(1);
    for (int32_t p = 0; p < 3; ++p) *NetLinkWord(p) = kQuitLink;
    for (int32_t p = 0; p < 3; ++p) BeginNetPlayerLeave(p);
  }
  // The frame's reset step leaves the game for the next pass.
  GameResetRequest = 1;
  SetGameEndedFlag();
}

void ginkgo_frame_update() { sequoia_frame_loop(ginkgo_link_end_check); }

int ginkgo_main(int argc, char* argv[]) { return sequoia_main(argc, argv); }
