// The computer modules of characters 1 and 2 on a side facing a human
// opponent 30 pixels away, bound to the stand-in fighter: the standing
// starts by distance and throw, the throws' turns and holds, the specials'
// courses, the chain's records and the moves outside the tables; the
// victory by the side's version and the computer sides' DAMSON tables.
#include "titles/damson/tests/cpu_module_fixture.h"

#include "titles/damson/fighters/c0_c4.h"
#include "titles/damson/fighters/c1.h"
#include "titles/damson/fighters/c1_normal.h"
#include "titles/damson/fighters/c2.h"
#include "titles/damson/fighters/c3.h"
#include "titles/damson/fighters/c5.h"
#include "titles/damson/fighters/c7.h"
#include "titles/damson/fighters/character_tables.h"

namespace {

class CpuC1C2Test : public CpuModuleTest {
 protected:
  void SetUp() override { Place(200, 230, 1); }
  // The same with character 2's module on side 0.
  void SetUp2() { CpuModuleTest::Place(2, cpu_c2_init, 200, 230, 1); }
  void Place(int mine, int theirs, uint8_t facing) { CpuModuleTest::Place(1, cpu_c1_init, mine, theirs, facing); }
};

TEST_F(CpuC1C2Test, Character1sStandingStartsByDistanceAndThrow) {
  // Sequence and step after the start; a throw goes to step 2. The heavy
  // kick at 70 takes its far sequence without trying the throw.
  const StartCase cases[] = {
      {1, 0, 56, false, 0, 1}, {1, 0, 57, false, 3, 1}, {1, 1, 70, true, 4, 1},  {1, 1, 69, true, 6, 1},
      {1, 1, 69, false, 1, 1}, {1, 2, 70, true, 5, 1},  {1, 2, 69, false, 2, 1}, {1, 2, 69, true, 7, 2},
      {0, 0, 10, true, 0, 1},  {0, 1, 10, false, 1, 1}, {0, 1, 10, true, 3, 2},
  };
  for (const StartCase& c : cases) {
    SetUp();
    ExpectStart(c);
  }
}

TEST_F(CpuC1C2Test, Character1sQuickThrowTurnsAwayAndComesBack40PixelsOn) {
  // On both sides of the screen: turned away from the opponent while it
  // throws, then facing it again 40 pixels further the way it faces.
  for (uint8_t facing : {1, 0}) {
    const int mine = facing != 0 ? 200 : 230, theirs = facing != 0 ? 230 : 200;
    Place(mine, theirs, facing);
    Start(0, 0, 1, 10, true);
    ASSERT_EQ(me().work.routine2, 2) << int(facing);
    EXPECT_EQ(me().work.facing, facing ^ 1);
    // The module's attack routine alone; the neutral it ends in runs in the
    // same frame and may move the side a few pixels of its own.
    const auto attack = slot_routine<SlotState>(side_routine_slots()[0], kSlotAttackState);
    int shift = 0;
    for (int i = 0; i < 120 && me().work.routine1 == 5; ++i) {
      const int x = me().work.x_int();
      attack(0, 1, &me().work);
      if (me().work.facing == facing) shift = me().work.x_int() - x;
    }
    EXPECT_EQ(me().work.routine1, 0);
    EXPECT_EQ(me().work.facing, facing);
    EXPECT_NEAR(shift, facing != 0 ? 40 : -40, 4) << int(facing);
    EXPECT_EQ(opp().hit_from, facing) << "thrown from the side's reversed facing";
  }
}

TEST_F(CpuC1C2Test, Character1sHeldThrowHoldsAtMost130Frames) {
  for (uint8_t kick : {1}) {
    SetUp();
    Start(0, kick, 2, 10, true);
    ASSERT_EQ(me().work.routine2, 2);
    const int frames = Run(400);
    EXPECT_EQ(me().work.routine1, 0) << int(kick);
    EXPECT_LE(frames, 130);
    EXPECT_EQ(opp().work.routine1, 7) << "knocked down at the end";
  }
}

TEST_F(CpuC1C2Test, Character1sSpecialsRunTheirCourse) {
  // The slide counts attack_param frames; the charge and the leap go and
  // come back to neutral; a special past the table ends the attack.
  const struct {
    uint8_t special, strength, param, chain;
    int min_frames, max_frames;
  } cases[] = {{0, 0, 24, 0, 24, 60}, {0, 2, 5, 0xff, 5, 40}, {1, 1, 0, 0, 4, 120}, {2, 2, 0, 0, 4, 200},
               {3, 0, 0, 0, 0, 1}};
  for (const auto& c : cases) {
    SetUp();
    cpu_attack_start(0);
    me().special_flag = 2;
    me().attack_is_kick = c.special;
    me().attack_strength = c.strength;
    me().attack_param = c.param;
    me().chain_index = c.chain;
    const int x0 = me().work.x_int();
    bool airborne = false;
    const int frames = Run(400, [&](int) { airborne = airborne || me().air_state != 0; });
    EXPECT_EQ(me().work.routine1 == 5, false) << int(c.special);
    EXPECT_GE(frames, c.min_frames) << int(c.special);
    EXPECT_LE(frames, c.max_frames) << int(c.special);
    if (c.special == 0) {
      EXPECT_EQ(me().work.x_int() > x0, c.chain != 0) << "the slide moves by chain_index";
    }
    if (c.special == 2) {
      EXPECT_TRUE(airborne) << "the leap";
    }
    EXPECT_EQ(me().air_state, 0);
  }
}

TEST_F(CpuC1C2Test, Character1PosesWithItsSidesVersionsVictoryNormalFromItsOwnMoveTable) {
  // The module's table holds no NORMAL moves: NORMAL's victory takes move
  // 54 or 68 from NORMAL's own move table, ASPEN's and DAMSON's their
  // victory group from the side's table.
  using Groups = pf::Ptr32<const pf::Ptr32<const FighterFrame>>;
  const auto* moves = static_cast<const Groups*>(fgt_n1_table().words[kSlotAnimationTable].get());
  for (const int8_t version : {kVersionNormal, kVersionAspen, kVersionDamson}) {
    SetUp();
    me().work.version = version;
    version_selection[0] = uint32_t(version);
    const auto* side = static_cast<const Groups*>(side_routine_slots()[0].slots[kSlotAnimationTable].get());
    const void* poses[2] = {side[kC1Victory].get()[0].get(), side[kC1Victory].get()[1].get()};
    if (version == kVersionNormal) poses[0] = moves[35].get()[6].get(), poses[1] = moves[36].get()[4].get();
    EXPECT_NE(side, moves);
    slot_routine<SlotHook>(side_routine_slots()[0], kSlotRoundOverPose)();
    const void* shown = me().work.frame_ptr.get();
    EXPECT_TRUE(shown == poses[0] || shown == poses[1]) << int(version);
  }
}

TEST_F(CpuC1C2Test, ComputerSidesAnimateFromTheirCharactersDamsonTablesWhateverTheVersion) {
  const struct {
    uint8_t character;
    void (*init)();
    const void* table;
  } cases[] = {{0, cpu_c0_init, c0_data(0, kVersionDamson).anim_table},
               {1, cpu_c1_init, c1_anim_table(kVersionDamson)},
               {2, cpu_c2_init, c2_anim_table(kVersionDamson)},
               {3, cpu_c3_init, c3_data(kVersionDamson).anim_table},
               {4, cpu_c4_init, c0_data(4, kVersionDamson).anim_table},
               {5, cpu_c5_init, c5_data(kVersionDamson).anim_table},
               {7, cpu_c7_init, c7_tables(kC7Damson).anim_table}};
  for (const auto& c : cases) {
    for (const int8_t version : {kVersionNormal, kVersionAspen}) {
      CpuModuleTest::Place(c.character, c.init, 200, 230, 1);
      me().work.version = version;
      version_selection[0] = uint32_t(version);
      c.init();
      EXPECT_EQ(side_routine_slots()[0].slots[kSlotAnimationTable].get(), c.table) << int(c.character);
    }
  }
}

TEST_F(CpuC1C2Test, Character2sStandingStartsByDistanceAndTheHeavyPunchsOwnSequence) {
  // The heavy punch takes sequence 5 without throw_flag, whatever the
  // previous move left.
  const StartCase cases[] = {
      {0, 0, 39, false, 0, 1}, {0, 0, 40, false, 3, 1}, {0, 1, 39, true, 6, 1},  {0, 1, 40, true, 4, 1},
      {0, 1, 39, false, 1, 1}, {0, 2, 10, false, 5, 1}, {0, 2, 10, true, 7, 2},  {1, 0, 42, false, 0, 1},
      {1, 0, 43, false, 3, 1}, {1, 1, 45, false, 1, 1}, {1, 1, 46, false, 4, 1}, {1, 2, 10, false, 5, 1},
  };
  for (const StartCase& c : cases) {
    SetUp2();
    me().move_sequence = 2;
    ExpectStart(c);
  }
  // The hold runs through the character's own code to its let-go: the
  // opponent knocked down from the side's facing, the side sprung off and
  // landed.
  SetUp2();
  Start(0, 0, 2, 10, true);
  const uint8_t facing = me().work.facing;
  EXPECT_LT(Run(400), 400);
  EXPECT_EQ(opp().work.routine1, 7);
  EXPECT_EQ(opp().hit_from, facing);
  EXPECT_EQ(me().air_state, 0);
}

TEST_F(CpuC1C2Test, Character2sSpinLastsItsCountOr20FramesOnceTheRoundIsDecided) {
  const struct {
    uint8_t param;
    int decided_at;  // the spin's frame that sees the round decided; -1 never
    int frames;
  } cases[] = {{30, -1, 30}, {100, 5, 5 + 1 + 20}, {100, -1, 100}, {10, 3, 3 + 1 + 20}};
  for (const auto& c : cases) {
    SetUp2();
    me().cpu_halted = 1;
    cpu_attack_start(0);
    me().special_flag = 2;
    me().attack_is_kick = 0;
    me().attack_param = c.param;
    cpu_fight_state_run();  // the start
    const int frames = Run(300, [&](int i) {
      if (i + 1 == c.decided_at) round_state.round_result = 1;
    });
    EXPECT_EQ(frames, c.frames) << int(c.param) << " " << c.decided_at;
  }
}

TEST_F(CpuC1C2Test, Character2sChainGoesOnOnlyFromNear) {
  // A hit at near distance chains into record 0's special 1 or record 1's
  // special 0; at far distance into nothing; a record past the table ends
  // the move at once.
  const struct {
    uint8_t index;
    int16_t distance;
    int next;  // -1 none
  } cases[] = {{0, 40, 1}, {1, 40, 0}, {0, 41, -1}, {1, 60, -1}, {2, 10, -1}};
  for (const auto& c : cases) {
    SetUp2();
    cpu_attack_start(0);
    me().special_flag = 2;
    me().attack_is_kick = 2;
    me().chain_index = c.index;
    me().opp_distance = c.distance;
    cpu_fight_state_run();
    if (c.index >= 2) {
      EXPECT_NE(me().work.routine1, 5) << "no record";
      continue;
    }
    me().hit_landed = 1;
    cpu_fight_state_run();
    const int went = me().work.routine1 == 5 && me().attack_is_kick != 2 ? me().attack_is_kick : -1;
    EXPECT_EQ(went, c.next) << int(c.index) << " " << c.distance;
  }
}

TEST_F(CpuC1C2Test, Character2sRushAndJumpLandAndEnd) {
  for (uint8_t special : {1, 3}) {
    for (uint8_t strength : {0, 2}) {
      SetUp2();
      opp().work.set_x_int(600);  // out of the rush's way
      cpu_attack_start(0);
      me().special_flag = 2;
      me().attack_is_kick = special;
      me().attack_strength = strength;
      bool airborne = false;
      const int frames = Run(400, [&](int) { airborne = airborne || me().work.y_int() > 40 || me().air_state != 0; });
      EXPECT_NE(me().work.routine1, 5) << int(special) << " " << int(strength);
      EXPECT_LT(frames, 400);
      EXPECT_TRUE(airborne) << int(special);
      EXPECT_EQ(me().work.y_int(), 40);
    }
  }
}

}  // namespace
