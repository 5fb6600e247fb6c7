// Stand-in until DAMSON's continue and result screen works replace it: the
// game-over effect (its red flash and the greying) is a wait.
#include "titles/damson/standins/round_flow_game_end.h"

#include <cstdint>

#include "titles/damson/work/game_state.h"

namespace {

constexpr int32_t kGameOverFrames = 120;

int32_t g_game_over_frames = 0;

}  // namespace

void game_over_run() {
  if (game_state.game_end != 1 || ++g_game_over_frames < kGameOverFrames) return;
  g_game_over_frames = 0;
  game_state.game_end = 2;
}
