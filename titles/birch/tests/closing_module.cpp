// birch_closing: a test module, BIRCH played by our player (bot_player.h)
// from a credited game that starts in the last round of the last stage
// (his BOT.TXT says so), through its stage clear into the ending. At each vertical blank, before any
// thread runs, it prints:
// - "closing test: last round at N" when the game's stage is 7-6;
// - "closing test: scroll S at N" the first time the field's scroll X
//   reaches each multiple of 256 in that round;
// - "closing test: ending step S at N" as the ending's step changes;
// - "closing test: cue C at N" as the ending's scene cue changes;
// - "closing test: taker T claim C at N" as the centre changes hands.
#include "platform/module.h"
#include "shell/system/debug_print.h"
#include "titles/birch/birch.h"
#include "titles/birch/objects/stages.h"
#include "titles/birch/tests/bot_player.h"
#include "titles/birch/tests/watched_module.h"

namespace {

using namespace birch;

int g_blanks = 0;
bool g_staged = false;
uint32_t g_scroll_seen = 0, g_step = 0xFFFF, g_cue = 0xFF, g_centre = 0xFFFF;

uint32_t A5() { return BirchA5(); }

void Watch() {
  ++g_blanks;
  const uint32_t a5 = A5();
  // The credited game starts in the last round of the last stage (BOT.TXT's
  // start_at_stage 7 6).
  if (!g_staged && rd8(a5 + kGameKind) == 2 && rd8(a5 + kStage) == 6 && rd8(a5 + kRound) == 5) {
    g_staged = true;
    DebugPrint("closing test: last round at %d\n", g_blanks);
  }
  if (g_staged && rd16(a5 + kFlowState) == 12 && rd8(a5 + kStage) == 6) {
    const uint32_t scroll = rd16(a5 + kCameraX) & 0xFF00;
    if (scroll > g_scroll_seen || (scroll == 0 && g_scroll_seen == 0)) {
      g_scroll_seen = scroll == 0 ? 1 : scroll;
      DebugPrint("closing test: scroll %u at %d\n", scroll, g_blanks);
    }
  }
  if (rd16(a5 + kFlowState) != 18) return;
  const uint32_t step = rd16(a5 + kFlowSubState);
  if (step != g_step) {
    g_step = step;
    DebugPrint("closing test: ending step %u at %d\n", step, g_blanks);
  }
  if (birch_scene_cue != g_cue) {
    g_cue = birch_scene_cue;
    DebugPrint("closing test: cue %u at %d\n", g_cue, g_blanks);
  }
  const uint32_t centre = uint32_t(birch_ending_taker) << 8 | birch_ending_claim;
  if (centre != g_centre) {
    g_centre = centre;
    DebugPrint("closing test: taker %u claim %u at %d\n", unsigned(birch_ending_taker), unsigned(birch_ending_claim),
               g_blanks);
  }
}

int ClosingMain(int argc, char* argv[]) { return birchtest::RunPlayed(argc, argv, Watch); }

}  // namespace

const pf::ModuleInfo pf::kModuleInfo = {"birch_closing", ClosingMain};
