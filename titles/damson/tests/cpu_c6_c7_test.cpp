// The computer modules of characters 6 and 7 on a side facing a human
// opponent, bound to the stand-in fighter: character 6's close-range throws
// by distance, the held throw's following effect, the command throw's leap,
// the travelling specials, the jump attack's sequences and the chain;
// character 7's sequences by distance, the slide, the teleport, the dive
// from the jump attack, the dive check and the jump state, the throws and
// the chain.
#include <algorithm>

#include "titles/aspen/aspen_record.h"
#include "titles/damson/cpu/cpu_module.h"
#include "titles/damson/fighters/c6.h"
#include "titles/damson/fighters/c7.h"
#include "titles/damson/fighters/shots.h"
#include "titles/damson/tests/cpu_module_fixture.h"

namespace {

class CpuC6C7Test : public CpuModuleTest {
 protected:
  ~CpuC6C7Test() override { module_record_for_tests = nullptr; }
  void SetUp() override { Place6(200, 230, 1); }
  void Place6(int mine, int theirs, uint8_t facing) { Place(6, cpu_c6_init, mine, theirs, facing); }
  void Place7(int mine, int theirs, uint8_t facing) { Place(7, cpu_c7_init, mine, theirs, facing); }
  // The works of effect routine `routine` owned by the side.
  int Effects(uint8_t routine) {
    int n = 0;
    for (const WorkRecord& w : effect_slots.works) n += w.active != 0 && w.routine_no == routine && w.owner.get() == &me().work;
    return n;
  }
};

TEST_F(CpuC6C7Test, Character6sCloseRangeThrowsGoByDistance) {
  // The step after the start: 1 the normal attack, 2 a throw (slam, quick
  // or held), 4 the leaping slam or the heavy punch's slam, 5 a crouching
  // held throw. The opponent stands at the distance.
  const struct {
    uint8_t kind, kick, strength;
    int distance;
    uint8_t step;
  } cases[] = {
      {0, 0, 1, 40, 4}, {0, 0, 1, 41, 2}, {0, 0, 1, 56, 2}, {0, 0, 1, 57, 1}, {0, 0, 2, 40, 4}, {0, 0, 2, 41, 2},
      {0, 1, 1, 48, 2}, {0, 1, 1, 49, 1}, {0, 1, 2, 48, 2}, {0, 0, 0, 20, 1}, {0, 1, 0, 20, 1}, {1, 0, 1, 40, 2},
      {1, 0, 1, 41, 5}, {1, 0, 2, 40, 2}, {1, 0, 2, 56, 5}, {1, 1, 2, 20, 1},
  };
  for (const auto& c : cases) {
    Place6(200, 200 + c.distance, 1);
    Start(c.kind, c.kick, c.strength, int16_t(c.distance), true);
    EXPECT_EQ(me().work.routine2, c.step) << int(c.kind) << " " << int(c.kick) << " " << int(c.strength) << " "
                                          << c.distance;
  }
  // Each runs to its end and hands the side back.
  for (const auto& c : cases) {
    Place6(200, 200 + c.distance, 1);
    Start(c.kind, c.kick, c.strength, int16_t(c.distance), true);
    Run(400);
    EXPECT_NE(me().work.routine1, 5) << int(c.kind) << " " << int(c.kick) << " " << int(c.strength) << " " << c.distance;
  }
}

TEST_F(CpuC6C7Test, Character6sSecondHeldThrowSpawnsAFollowingEffectAtEachDamagingFrame) {
  // The medium punch's held throw (variant 0) and the heavy punch's
  // (variant 1), each hit a hit pause of 12.
  for (uint8_t strength : {1, 2}) {
    Place6(200, 250, 1);
    Start(0, 0, strength, 50, true);
    ASSERT_EQ(me().work.routine2, 2);
    int hits = 0;
    Run(400, [&](int) { hits += me().hit_stop == 12 ? 1 : 0; });
    EXPECT_GT(hits, 0) << int(strength);
    EXPECT_EQ(Effects(35), strength == 2 ? hits : 0) << int(strength);
    EXPECT_EQ(opp().work.routine1, 7) << "knocked down at the end";
  }
}

TEST_F(CpuC6C7Test, Character6sCommandThrowAlwaysLeapsTowardsIncreasingX) {
  // Its leap direction byte is never set for a computer side: facing the
  // opponent on the left it leaps away from it all the same.
  for (uint8_t facing : {1, 0}) {
    Place6(facing != 0 ? 200 : 230, facing != 0 ? 230 : 200, facing);
    AskSpecial(1, 1);
    const int x0 = me().work.x_int();
    int highest = 40, furthest = x0;
    Run(300, [&](int) {
      highest = std::max<int>(highest, me().work.y_int());
      if (me().work.routine2 <= 3) furthest = std::max<int>(furthest, me().work.x_int());
    });
    EXPECT_GT(highest, 60) << int(facing);
    EXPECT_GT(furthest, x0) << int(facing);
    EXPECT_EQ(opp().down_kind, 7) << int(facing);
    EXPECT_NE(me().work.routine1, 5);
  }
  // Out of its grip's reach it ends at once.
  Place6(200, 400, 1);
  AskSpecial(1, 1);
  EXPECT_EQ(Run(10), 1);
}

TEST_F(CpuC6C7Test, Character6sTravellingSpecialsGoByTheParametersSign) {
  const struct {
    uint8_t special, param;
    int frames, moved;
  } cases[] = {{0, 1, 60, 75}, {0, 255, 60, -75}, {0, 0, 60, 0}, {3, 1, 47, 26}};
  for (const auto& c : cases) {
    for (uint8_t facing : {1, 0}) {
      Place6(300, facing != 0 ? 600 : 0, facing);
      AskSpecial(c.special, 0, c.param);
      // Its start, then its frames; the moves while it lasts (the neutral
      // it ends in walks in the same frame).
      const int x0 = me().work.x_int();
      int x = x0;
      const int frames = Run(200, [&](int) {
        if (me().work.routine1 == 5) x = me().work.x_int();
      });
      EXPECT_EQ(frames, 1 + c.frames) << int(c.special) << " " << int(c.param);
      EXPECT_NEAR(x - x0, facing != 0 ? c.moved : -c.moved, 2) << int(c.special) << " " << int(c.param);
      EXPECT_EQ(Effects(53), c.frames / 28) << "a path effect every 28 frames";
    }
  }
}

TEST_F(CpuC6C7Test, Character6sJumpAttackSequences) {
  const struct {
    uint8_t kick, strength;
    bool moving, variant;
    uint8_t sequence;
  } cases[] = {{0, 0, true, false, 7}, {0, 0, false, false, 0}, {0, 1, true, false, 1}, {0, 1, false, true, 2},
               {0, 1, false, false, 8}, {0, 2, true, true, 6},  {0, 2, false, false, 3}, {1, 0, true, true, 6},
               {1, 0, true, false, 3}, {1, 1, false, false, 1}, {1, 2, true, false, 5}};
  for (const auto& c : cases) {
    SetUp();
    InTheAir(60);
    me().work.vx = c.moving ? 0x100 : 0;
    me().attack_is_kick = c.kick;
    me().attack_strength = c.strength;
    me().variant_flag = c.variant ? 1 : 0;
    EXPECT_EQ(JumpAttack(), 1);
    EXPECT_EQ(me().move_sequence, c.sequence) << int(c.kick) << " " << int(c.strength) << " " << c.moving;
  }
}

TEST_F(CpuC6C7Test, TheChainsOfCharacters6And7) {
  // Character 6: record 0 from near only into special 0, record 1 from
  // both; character 7: from near only, into 0 or 1, record 0 not while its
  // projectile flies. A record past the table ends the move (-2).
  const struct {
    uint8_t character, index;
    int16_t distance;
    bool shot;
    int next;
  } cases[] = {{6, 0, 40, false, 0}, {6, 0, 41, false, -1}, {6, 1, 41, false, 0}, {6, 2, 10, false, -2},
               {7, 0, 48, false, 0}, {7, 0, 49, false, -1}, {7, 1, 48, false, 1}, {7, 0, 48, true, -1},
               {7, 1, 48, true, 1},  {7, 2, 10, false, -2}};
  for (const auto& c : cases) {
    if (c.character == 6) Place6(200, 230, 1);
    else Place7(200, 230, 1);
    EXPECT_EQ(ChainAfterHit(c.index, c.distance, c.shot, 2, 1), c.next)
        << int(c.character) << " " << int(c.index) << " " << c.distance << " " << c.shot;
  }
}

TEST_F(CpuC6C7Test, Character7sSequencesByDistance) {
  // Punches strength x 2 + far, kicks strength x 4 + 2 far; the crouching
  // light kick always far (a slide).
  const struct {
    uint8_t kind, kick, strength;
    int16_t distance;
    uint8_t sequence;
  } cases[] = {{0, 0, 0, 51, 0}, {0, 0, 0, 52, 1}, {0, 0, 1, 49, 3}, {0, 0, 2, 60, 4}, {0, 1, 0, 52, 2},
               {0, 1, 1, 56, 4}, {0, 1, 2, 67, 10}, {1, 0, 0, 47, 0}, {1, 0, 2, 42, 5}, {1, 1, 0, 0, 1},
               {1, 1, 1, 60, 2}, {1, 1, 2, 52, 5}};
  for (const auto& c : cases) {
    Place7(200, 600, 1);
    Start(c.kind, c.kick, c.strength, c.distance);
    EXPECT_EQ(me().move_sequence, c.sequence) << int(c.kind) << " " << int(c.kick) << " " << int(c.strength) << " "
                                              << c.distance;
  }
}

TEST_F(CpuC6C7Test, Character7sSlideTravels10_12Or14Frames) {
  for (uint8_t strength : {0, 1, 2}) {
    Place7(200, 600, 1);
    Start(1, 1, strength, 100);
    int travelled = 0;
    const int frames = Run(300, [&, x = me().work.x](int) mutable {
      travelled += me().work.x != x ? 1 : 0;
      x = me().work.x;
    });
    EXPECT_EQ(travelled, 10 + 2 * strength) << int(strength);
    EXPECT_LT(frames, 300);
    EXPECT_EQ(me().work.routine1, 1) << "back to the crouch";
  }
}

TEST_F(CpuC6C7Test, Character7sTeleportLandsByStrength) {
  // Light and medium on the side's own side of where the opponent stood,
  // heavy behind it.
  const struct {
    int mine, theirs;
    uint8_t strength;
    int x;
  } cases[] = {{200, 300, 0, 108}, {200, 300, 1, 188}, {200, 300, 2, 412},
               {400, 300, 0, 492}, {400, 300, 1, 412}, {400, 300, 2, 188}};
  for (const auto& c : cases) {
    Place7(c.mine, c.theirs, c.theirs > c.mine ? 1 : 0);
    AskSpecial(3, c.strength);
    int x = -1;
    Run(200, [&](int) {
      if (x < 0 && me().work.routine2 == 3) x = me().work.x_int();
    });
    EXPECT_NE(me().work.routine1, 5);
    EXPECT_EQ(x, c.x) << c.mine << " " << int(c.strength);
  }
}

TEST_F(CpuC6C7Test, Character7sDiveStartsOnlyAt104OrMore) {
  // Through the jump attack only heavy; through the dive check any
  // strength. The dive lands and crouches 7 frames.
  const struct {
    bool check;
    uint8_t strength;
    int y;
    int32_t result;
  } cases[] = {{false, 2, 104, -1}, {false, 2, 103, 1}, {false, 1, 150, 1},
               {true, 0, 104, -1},  {true, 1, 103, 0},  {true, 2, 120, -1}};
  for (const auto& c : cases) {
    Place7(200, 260, 1);
    InTheAir(c.y - 40);
    me().attack_strength = c.strength;
    const int32_t result = c.check ? cpu_c7_dive_check() : JumpAttack();
    EXPECT_EQ(result, c.result) << c.check << " " << int(c.strength) << " " << c.y;
    if (result >= 0) continue;
    EXPECT_EQ(me().work.routine1, 5);
    EXPECT_EQ(me().posture, 2);
    int landed_at = -1;
    const int frames = Run(300, [&](int i) {
      if (landed_at < 0 && me().air_state == 0) landed_at = i;
    });
    ASSERT_GE(landed_at, 0);
    EXPECT_EQ(me().work.y_int(), 40);
    EXPECT_EQ(frames - 1 - landed_at, 7);
  }
  // The landing ends the jump action, and the next one may ask for a
  // special at once (here the teleport): the crouch still lasts 7 frames
  // and hands the side back.
  Place7(200, 260, 1);
  InTheAir(80);
  me().attack_strength = 2;
  ASSERT_EQ(JumpAttack(), -1);
  int landed_at = -1;
  const int frames = Run(300, [&](int i) {
    if (landed_at >= 0 || me().air_state != 0) return;
    landed_at = i;
    me().special_flag = 2;
    me().attack_is_kick = 3;
  });
  ASSERT_GE(landed_at, 0);
  EXPECT_EQ(frames - 1 - landed_at, 7);
  // The jump state runs the dive check while throw_flag is set and the air
  // attack is not yet due.
  for (bool throw_flag : {true, false}) {
    Place7(200, 600, 1);
    InTheAir(80);
    me().air_attack_req = 1;
    me().jump_gap_limit = me().jump_low_gap = 0;  // never due
    me().throw_flag = throw_flag ? 1 : 0;
    cpu_fight_state_run();
    EXPECT_EQ(me().work.routine1 == 5, throw_flag);
  }
}

TEST_F(CpuC6C7Test, Character7sStandingPunchThrows) {
  // The medium punch holds (at most 181 frames, then the opponent is
  // knocked down); the heavy one throws facing away and turns back.
  const struct {
    uint8_t kick, strength;
    bool thrown;
  } cases[] = {{0, 1, true}, {0, 2, true}, {0, 0, false}, {1, 2, false}};
  for (const auto& c : cases) {
    Place7(200, 230, 1);
    Start(0, c.kick, c.strength, 30, true);
    EXPECT_EQ(me().posture == 3, c.thrown) << int(c.kick) << " " << int(c.strength);
    if (!c.thrown) continue;
    bool faced_away = false;
    // The hold's count stands still through the hit pauses its bites make.
    int held = 0, paused = 0;
    Run(400, [&](int) {
      faced_away = faced_away || me().work.facing == 0;
      if (paused == 0) ++held;
      paused = me().hit_stop;
    });
    EXPECT_NE(me().work.routine1, 5);
    EXPECT_EQ(me().work.facing, 1);
    EXPECT_EQ(faced_away, c.strength == 2);
    if (c.strength == 1) {
      EXPECT_LE(held, 182);
      EXPECT_EQ(opp().work.routine1, 7);
    }
  }
}

// The light jump kick while moving: DAMSON's sequence 6 with the variant
// flag, 3 without; ASPEN's 3 either way; still, 0 in both.
TEST_F(CpuC6C7Test, Character6sLightJumpKickFollowsTheRecord) {
  const struct {
    const DamsonModuleRecord* record;
    bool moving, variant;
    uint8_t sequence;
  } cases[] = {{&kModuleRecord, true, true, 6}, {&kModuleRecord, true, false, 3}, {&kModuleRecord, false, true, 0},
               {&kAspenRecord, true, true, 3},  {&kAspenRecord, true, false, 3},  {&kAspenRecord, false, true, 0}};
  for (const auto& c : cases) {
    SetUp();
    module_record_for_tests = c.record;
    InTheAir(60);
    me().work.vx = c.moving ? 0x100 : 0;
    me().attack_is_kick = 1;
    me().attack_strength = 0;
    me().variant_flag = c.variant ? 1 : 0;
    EXPECT_EQ(JumpAttack(), 1);
    EXPECT_EQ(me().move_sequence, c.sequence) << c.record->module_name << " " << c.moving << " " << c.variant;
  }
}

// The standing punch's throw conversion: both throw on a medium or heavy
// punch in range and never on a light one; DAMSON asks the strength's box
// (on a table whose box n is 40 + n high: heavy box 1, medium box 0), ASPEN
// sets its own box and asks with the character number (box 7 for a side of
// a version with tables; its own box, 53 high, for a NORMAL side, which
// takes none). The module's own table holds the character's box there.
TEST_F(CpuC6C7Test, Character7sThrowConversionAsksItsBoxByTheRecord) {
  static int8_t boxes[12][4];
  for (int i = 0; i < 12; ++i) boxes[i][0] = 0, boxes[i][1] = int8_t(40 + i), boxes[i][2] = 36, boxes[i][3] = 24;
  const struct {
    const DamsonModuleRecord* record;
    uint8_t strength, version;
    bool thrown;
    int16_t box_y;
  } cases[] = {{&kModuleRecord, 2, 2, true, 41}, {&kAspenRecord, 2, 1, true, 47}, {&kAspenRecord, 2, 0, true, 53},
               {&kModuleRecord, 1, 2, true, 40}, {&kAspenRecord, 1, 1, true, 47}, {&kModuleRecord, 0, 2, false, 0},
               {&kAspenRecord, 0, 1, false, 0}};
  for (const auto& c : cases) {
    Place7(200, 230, 1);
    side_routine_slots()[0].slots[kSlotThrowBoxes] = boxes;
    module_record_for_tests = c.record;
    me().work.version = c.version;
    me().throw_y = 0;
    Start(0, 0, c.strength, 30, true);
    const std::string what = std::string(c.record->module_name) + " strength " + std::to_string(c.strength);
    EXPECT_EQ(me().posture == 3, c.thrown) << what;
    EXPECT_EQ(me().throw_y, c.box_y) << what << " version " << int(c.version);
    if (c.thrown) {
      EXPECT_EQ(me().move_sequence, c.strength == 2 ? 1 : 0) << what;
    }
  }
  Place7(200, 230, 1);
  module_record_for_tests = &kAspenRecord;
  me().work.version = 1;
  Start(0, 0, 2, 30, true);
  EXPECT_EQ(me().posture, 3);
  EXPECT_EQ(me().throw_y, 53);
}

}  // namespace

namespace {

// Computer characters 6 and 7 of each version take the fighters' DAMSON
// victory (7: through its dispatcher), 7 installs DAMSON's two shot
// routines, and its shot and burst moves fire the fighter's shots.
TEST_F(CpuC6C7Test, TheComputerSidesTakeTheFightersVictoryAndShots) {
  using Hook = void();
  const uint32_t kept = version_selection[0];
  for (uint8_t version : {0, 1, 2}) {
    version_selection[0] = version;
    Place6(200, 300, 1);
    EXPECT_EQ(slot_routine<Hook>(side_routine_slots()[0], kSlotRoundOverPose), fgt_d6_victory_run) << int(version);
    for (uint8_t special : {0, 1}) {
      Place7(200, 400, 1);
      me().work.version = int8_t(version);
      EXPECT_EQ(slot_routine<Hook>(side_routine_slots()[0], kSlotRoundOverPose), fgt_c7_victory_run_v);
      EXPECT_EQ(fgt_shot_word(kShotC7First), fgt_d7_shot1_run);
      EXPECT_EQ(fgt_shot_word(kShotC7Second), fgt_d7_shot2_run);
      AskSpecial(special, 1);
      bool fired = false;
      Run(120, [&](int) { fired |= me().shot.get() != nullptr && me().shot.get()->routine_no == special + 1; });
      EXPECT_TRUE(fired) << int(version) << " special " << int(special);
    }
  }
  version_selection[0] = kept;
}

}  // namespace
