// Stand-in until DAMSON's fighters replace it: the fighter routines of
// characters 3 and 5 their computer modules call.
#include "titles/damson/standins/damson_moves_c3_c7.h"

#include "titles/damson/draw/bg_layers.h"
#include "titles/damson/effects/round_effects.h"
#include "titles/damson/standins/damson_moves.h"
#include "titles/damson/system/scratch_work.h"
#include "titles/damson/work/object_pools.h"
#include "titles/damson/work/animation.h"
#include "titles/damson/work/player_work.h"

namespace {

PlayerWork& Me() { return *AsPlayer(cur_work()); }

constexpr uint8_t kC3Timers[3] = {12, 16, 20};
constexpr int32_t kFieldWidth = 384, kEdgeNear = 32, kHigh = 87;

}  // namespace

void fgt_d3_timer_set() {
  PlayerWork& p = Me();
  // The remainder keeps the index inside the three entries: strength 4 reads entry 1 and sets 16.
  p.work.set_timer(kC3Timers[p.attack_strength % 3]);
}
void fgt_d3_shot_run() { fgt_standin_shot_run(); }

int32_t fgt_c5_attack_anim_v() {
  PlayerWork& p = Me();
  // Posture and button select one of four groups: 32 and 33 for posture 0, 34 and 35 otherwise.
  // The mask keeps the button's part to 0 or 1, so a crouching kick gives 32 + 2 + 1 = 35.
  anim_set(uint8_t(32 + (p.posture != 0 ? 2 : 0) + (p.attack_is_kick & 1)), p.move_sequence);
  return 0;
}
int32_t fgt_d5_high_check() { return Me().work.y_int() > kHigh ? 1 : 0; }
int32_t fgt_d5_near_edge() {
  const int32_t rel = Me().work.x_int() - bg_layers[0].scroll_x;
  // rel is measured from the scroll position, so the edges move with the view. Values 32 to 351
  // give 0; 31 and 352 give 1, as does a fighter outside the view on either side.
  return rel < kEdgeNear || rel >= kFieldWidth - kEdgeNear ? 1 : 0;
}
void fgt_d5_shot_run() { fgt_standin_shot_run(); }


const CpuFighterMoves kDamsonMoves3 = {nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, fgt_standin_win_pose, fgt_d3_shot_run};
const CpuFighterMoves kDamsonMoves5 = {nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, fgt_standin_win_pose, fgt_d5_shot_run};
