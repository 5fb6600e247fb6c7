// Stand-in until DAMSON's fighters replace it: the fighter routines of
// characters 6 and 7 their computer modules call.
#include "titles/damson/standins/damson_moves_c3_c7.h"

#include "titles/damson/effects/round_effects.h"
#include "titles/damson/standins/damson_moves.h"
#include "titles/damson/system/scratch_work.h"
#include "titles/damson/work/object_pools.h"
#include "titles/damson/work/animation.h"
#include "titles/damson/work/player_work.h"

namespace {

PlayerWork& Me() { return *AsPlayer(cur_work()); }

}  // namespace

void fgt_d6_eff53_spawn() { eff_path_spawn(Me(), 2, 0); }

void fgt_c7_move38_start_v() { fgt_standin_move38_start(); }
void fgt_c7_shot1_spawn_v() { fgt_standin_shot_spawn(1); }
int32_t fgt_c7_hold_tick_v() { return fgt_standin_hold_tick(); }
void fgt_c7_shot2_spawn_v() { fgt_standin_shot_spawn(2); }
int32_t fgt_c7_charge_tick_v() { return fgt_standin_hold_tick(); }
void fgt_c7_shot1_run() { fgt_standin_shot_run(); }
void fgt_c7_shot2_run() { fgt_standin_shot_run(); }

const CpuFighterMoves kDamsonMoves6 = {nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, fgt_standin_win_pose, nullptr};
const CpuFighterMoves kDamsonMoves7 = {nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, fgt_standin_win_pose, fgt_c7_shot1_run};
