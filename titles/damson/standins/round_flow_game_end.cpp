// Stand-in until DAMSON's round flow, objects and effects replace it (the round
// flow at the end of a one-player game): the game-over effect is a wait, and
// the name entry enters the scores under the stand-in's name.
#include "titles/damson/standins/round_flow_game_end.h"

#include <algorithm>
#include <iterator>

#include "titles/damson/system/main_loop.h"
#include "titles/damson/standins/player_control.h"
#include "titles/damson/standins/round_flow.h"

namespace {

constexpr int32_t kGameOverFrames = 120;

int32_t g_game_over_frames = 0;

}  // namespace

int32_t ranking_enter(RankingTable& table, uint32_t score, uint32_t name) {
  RankingEntry* const first = std::begin(table.entries);
  RankingEntry* const last = std::end(table.entries);
  RankingEntry* const at = std::find_if(first, last, [&](const RankingEntry& e) { return e.score < score; });
  if (at == last) return -1;
  std::copy_backward(at, last - 1, last);
  *at = RankingEntry{score, name};
  return int32_t(at - first);
}

void game_over_run() {
  if (game_state.game_end != 1 || ++g_game_over_frames < kGameOverFrames) return;
  g_game_over_frames = 0;
  RankingTable& live = settings.live.ranking;
  for (const PlayerWork& p : player_works) ranking_enter(live, p.score, kStandInRankingName);
  // The end of the game puts the played version's stored tables back into
  // the live ones: the ranking the player saw, with the new scores, is that
  // version's now.
  const int8_t i = demo_version.index;
  if (i >= 0 && i <= 2) settings.versions[2 - i].ranking = live;
  game_state.game_end = 2;
}
