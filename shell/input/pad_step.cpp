/*
 * Runs one frame of pad work in a fixed order: the pad read, the refill through the installed
 * hook, the mapping to input words, then the press count. While the hook's ready call returns
 * false, none of these steps run.
 */
#include "shell/input/pad_step.h"

#include "shell/input/pad.h"
#include "shell/menus/play_stats.h"
#include "shell/netplay/net_protocol.h"
#include "shell/title/title_config.h"

namespace {

PadPortStep g_step;

}  // namespace

void SetPadPortStep(const PadPortStep& step) { g_step = step; }
PadPortStep GetPadPortStep() { return g_step; }

void UpdatePadInput() {
  SingletonUse<CPlayStats> stats;
  if (g_step.ready != nullptr && !g_step.ready()) return;
  ReadPadBuffer();
  // The single-player form exchanges no words with peers: none to clear.
  if (g_step.update_ports != nullptr && g_step.update_ports() && g_step.clear_link_words && !SinglePlayerShell()) {
    ClearOwnControlWord();
    ClearOwnHandshakeWord();
  }
  UpdateMappedButtons();
  if (stats) stats->CountButtonPresses();
}
