// The computer modules' tests' two sides: the engine on, the game state
// cleared, both records facing each other on the ground with full vitality
// at level 31 (side 0 the one the tests drive).
#pragma once

#include "titles/damson/cpu/cpu_engine.h"
#include "titles/damson/work/game_state.h"
#include "titles/damson/work/player_work.h"

inline void cpu_test_sides_reset() {
  for (PlayerWork& p : player_works) p = PlayerWork{};
  cpu_engine = CpuEngine{};
  cpu_engine_enabled = true;
  game_state = GameState{};
  game_state.rand_state = 0x2b51;
  stage_state.stage = 4;
  round_state.round_result = 0;
  for (int side = 0; side < 2; ++side) {
    PlayerWork& p = player_works[side];
    p.side = uint8_t(side);
    p.opponent = &player_works[side ^ 1];
    p.half_width = 20;
    p.work.active = 1;
    p.work.set_y_int(40);
    p.vitality = p.vitality_shown = 144;
    p.body_w = 20;
    p.body_h = 50;
    p.level = 31;
    p.work.version = 2;
  }
}

#include <gtest/gtest.h>

#include "titles/damson/standins/fighter_data.h"
#include "titles/damson/work/animation.h"
#include "titles/damson/work/object_pools.h"

// The modules' tests' fixture: a computer side (side 0) bound to its
// module, facing a human opponent on the ground, and the attacks started
// and run through the fighting state.
class CpuModuleTest : public ::testing::Test {
 protected:
  void TearDown() override { cpu_engine_enabled = false; }
  // Side 0 at x `mine` facing `facing`, the opponent at `theirs`; both of
  // `character` (the opponent of `theirs_character` when given), side 0
  // bound to `init`; the pools emptied.
  void Place(int mine, int theirs, uint8_t facing, uint8_t character, void (*init)(),
             int theirs_character = -1) {
    obj_pools_init();
    cpu_test_sides_reset();
    for (PlayerWork& p : player_works) p.character = character;
    if (theirs_character >= 0) opp().character = uint8_t(theirs_character);
    me().work.set_x_int(mine);
    opp().work.set_x_int(theirs);
    opp().human = 1;
    me().work.facing = me().facing_to_opp = me().decision_facing = facing;
    opp().work.facing = opp().facing_to_opp = facing ^ 1;
    me().opp_distance = 10;
    standin_slots_fill(1);
    set_cur_work(&opp().work);
    anim_set(0, 0);
    set_cur_work(&me().work);
    init();
    anim_set(0, 0);
  }
  PlayerWork& me() { return player_works[0]; }
  PlayerWork& opp() { return player_works[1]; }
  // An attack of kind `kind` started and run for one frame.
  void Start(uint8_t kind, uint8_t kick, uint8_t strength, int16_t distance, bool throw_flag = false) {
    cpu_attack_start(kind);
    me().attack_is_kick = kick;
    me().attack_strength = strength;
    me().opp_distance = distance;
    me().throw_flag = throw_flag ? 1 : 0;
    cpu_fight_state_run();
  }
  // Special `number` asked (not yet run).
  void Special(uint8_t number, uint8_t strength = 0, uint8_t param = 0, uint8_t chain = 0) {
    cpu_attack_start(0);
    me().special_flag = 2;
    me().attack_is_kick = number;
    me().attack_strength = strength;
    me().attack_param = param;
    me().chain_index = chain;
  }
  // Runs the attack state until the side leaves it; the frames it took.
  template <typename Each>
  int Run(int frames, Each&& each) {
    for (int i = 0; i < frames; ++i) {
      if (me().work.routine1 != 5) return i;
      cpu_fight_state_run();
      each(i);
    }
    return frames;
  }
  int Run(int frames) {
    return Run(frames, [](int) {});
  }
  // The first frame record of the side's `group` and `sequence`.
  const uint8_t* SequenceStart(uint8_t group, uint8_t sequence) {
    const WorkRecord saved = me().work;
    anim_set(group, sequence);
    const uint8_t* f = me().work.frame_ptr.get();
    me().work = saved;
    return f;
  }
};
