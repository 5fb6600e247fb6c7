// The computer modules' tests' fixture: side 0 a computer side of one
// character's module, side 1 a human opponent, both on the ground facing
// each other, the opponent a standing fighter (its character's DAMSON data
// and routines that do nothing); attacks started as the
// fighting state starts them and run a frame at a time.
#pragma once

#include <gtest/gtest.h>

#include "titles/damson/cpu/cpu_engine.h"
#include "titles/damson/cpu/cpu_module.h"
#include "titles/damson/player/player_dispatch.h"
#include "titles/damson/player/routine_slots.h"
#include "titles/damson/fighters/common_data.h"
#include "titles/damson/system/scratch_work.h"
#include "titles/damson/tests/standing_fighter.h"
#include "titles/damson/tests/cpu_sides.h"
#include "titles/damson/work/animation.h"
#include "titles/damson/work/game_state.h"
#include "titles/damson/work/object_pools.h"
#include "titles/damson/work/player_work.h"

class CpuModuleTest : public ::testing::Test {
 protected:
  // Character `character`'s module (its init `init`) on side 0 at x
  // `mine` facing `facing`, the opponent at `theirs` (of the same
  // character, or of `theirs_character` when given).
  void Place(uint8_t character, void (*init)(), int mine, int theirs, uint8_t facing, int theirs_character = -1) {
    obj_pools_init();
    cpu_test_sides_reset();
    for (PlayerWork& p : player_works) p.character = character;
    if (theirs_character >= 0) opp().character = uint8_t(theirs_character);
    me().work.set_x_int(mine);
    opp().work.set_x_int(theirs);
    opp().human = 1;
    me().work.facing = me().facing_to_opp = me().decision_facing = facing;
    opp().work.facing = opp().facing_to_opp = facing ^ 1;
    me().opp_distance = int16_t(theirs > mine ? theirs - mine : mine - theirs);
    StandingFighterBind(1);
    set_cur_work(&opp().work);
    anim_set(0, 0);
    set_cur_work(&me().work);
    init();
    anim_set(0, 0);
  }
  PlayerWork& me() { return player_works[0]; }
  PlayerWork& opp() { return player_works[1]; }
  // A normal attack of kind `kind` started and run for one frame.
  void Start(uint8_t kind, uint8_t kick, uint8_t strength, int16_t distance, bool throw_flag = false) {
    cpu_attack_start(kind);
    me().attack_is_kick = kick;
    me().attack_strength = strength;
    me().opp_distance = distance;
    me().throw_flag = throw_flag ? 1 : 0;
    cpu_fight_state_run();
  }
  // A standing start: its sequence and step after the first frame.
  struct StartCase {
    uint8_t kick, strength;
    int16_t distance;
    bool throw_flag;
    uint8_t sequence, step;
  };
  void ExpectStart(const StartCase& c) {
    Start(0, c.kick, c.strength, c.distance, c.throw_flag);
    EXPECT_EQ(me().move_sequence, c.sequence) << int(c.kick) << " " << int(c.strength) << " " << c.distance;
    EXPECT_EQ(me().work.routine2, c.step) << int(c.kick) << " " << int(c.strength) << " " << c.distance;
  }
  // Special `special` asked (not yet run).
  void AskSpecial(uint8_t special, uint8_t strength = 0, uint8_t param = 0, uint8_t chain = 0) {
    cpu_attack_start(0);
    me().special_flag = 2;
    me().attack_is_kick = special;
    me().attack_strength = strength;
    me().attack_param = param;
    me().chain_index = chain;
  }
  // The side in its jump `height` above the ground, rising or falling.
  void InTheAir(int height, bool falling = true) {
    me().work.set_y_int(40 + height);
    me().work.vy = int16_t(falling ? -0x100 : 0x100);
    me().air_state = 1;
    me().posture = 2;
    me().work.routine1 = 2;
    me().work.routine2 = 1;
  }
  // The chain special of record `index` started at `distance` (with a live
  // projectile of the side's when `shot`), then a hit landed: the special
  // it went on to, -1 none, -2 when it ended at its start.
  int ChainAfterHit(uint8_t index, int16_t distance, bool shot, uint8_t chain_special, uint8_t shot_routine) {
    AskSpecial(chain_special, 0, 0, index);
    me().opp_distance = distance;
    if (shot) cpu_shot_take(me(), shot_routine, 0);
    cpu_fight_state_run();
    if (me().work.routine1 != 5) return -2;
    me().hit_landed = 1;
    cpu_fight_state_run();
    return me().work.routine1 == 5 && me().attack_is_kick != chain_special ? me().attack_is_kick : -1;
  }
  // The side's slot-18 routine, the jump attack's start.
  int32_t JumpAttack() { return slot_routine<int32_t()>(side_routine_slots()[0], 18)(); }
  // Runs the side's fighting state until it leaves the attack state; the
  // frames it took.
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
