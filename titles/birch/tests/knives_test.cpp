// Enemy types 9 and 18 (the knife fighters) and their boss over the enemy
// frame: the entry modes a single player sees, the decision windows, the
// throws and reactions, the boss's waves, phases and clock, and a fight
// to the round's end.
#include <gtest/gtest.h>

#include <vector>

#include "titles/birch/enemies/enemy_kit.h"
#include "titles/birch/enemies/type9.h"
#include "titles/birch/enemies/type9_tables.h"
#include "titles/birch/objects/pool_c.h"
#include "titles/birch/objects/stages.h"
#include "titles/birch/players/players.h"
#include "titles/birch/tests/birch_test_support.h"

extern int8_t& birch_stage_boss_count;

namespace {

using namespace birch;
using namespace birch::obj;
using namespace birch::en;
using namespace birch::en::t9;
using namespace birchtest;

class BirchKnives : public ::testing::Test {
 protected:
  void SetUp() override {
    FreshBoard();
    birch_obj_pools_init();
    birch_enemy_diag = {};
    birch_stage_boss_count = 2;
    std::memset(BirchAfterimageSlots, 0, sizeof BirchAfterimageSlots);
    for (uint32_t i = 0; i < 32; ++i) wr16(A5(kCmdQueue + 2 * i), 0xFFFF);
    wr16(A5(kAggressionPeriod), 1000);
    wr8(A5(kPlayerCount), 1);
    wr8(A5(kStage), 1);
    EnemiesTarget();
  }
  // An enemy as a stage event leaves it (routine 0), at X 300, Z 60.
  uint32_t Make(uint32_t type, uint32_t variant, uint32_t mode = 0, int32_t x = 300, int32_t z = 60) {
    birch_obj_alloc_a();
    const uint32_t o = cpu.a1;
    wr8(o + kStatus, 1);
    wr8(o + kType, type);
    wr8(o + kVariant, variant);
    wr8(o + kSubvariant, mode);
    wr8(o + kDirection, 24);
    wr16(o + kXi, uint32_t(x));
    wr16(o + kZi, uint32_t(z));
    wr16(o + kTarget, BirchHandleOf(PlayerRecord(0)));
    return o;
  }
  // Past its set-up, walking, at the given place.
  uint32_t Walking(uint32_t variant, int32_t x = 300, int32_t z = 60) {
    const uint32_t o = Make(9, variant, 0, x, z);
    Pass(o);
    wr8(o + kSub, 2);
    wr8(o + kStep4, 0);
    return o;
  }
  static void Pass(uint32_t o) {
    cpu.a0 = o;
    if (rd8(o + kType) == 18) birch_enemy18_run();
    else birch_enemy9_run();
  }
  static void Passes(uint32_t o, int n) {
    for (int i = 0; i < n; ++i) Pass(o);
  }
  // The hit pass's writes for a blow of player 1.
  static void Hit(uint32_t o, uint32_t vitality, uint32_t reaction = 0, uint32_t kind = 3) {
    wr16(o + kVitality, vitality);
    wr16(o + kHitter, BirchHandleOf(PlayerRecord(0)));
    wr8(o + kPlayerRef, 0);
    wr8(o + kEffect, 1);
    wr8(o + kAttackKind, kind);
    wr8(o + kInReaction, 1);
    wr8(o + kStep5, 0);
    wr8(o + kReaction, reaction);
  }
  // The hitter behind the enemy: never guarded.
  static void FromBehind(uint32_t o) { wr8(PlayerRecord(0) + kFacing, rd8(o + kFacing)); }
  static std::vector<uint16_t> Commands() {
    std::vector<uint16_t> v;
    for (uint32_t i = 0; i < rd16(A5(kCmdWrite)); i += 2) v.push_back(rd16(A5(kCmdQueue + i)));
    return v;
  }
  static std::vector<uint32_t> Active(uint32_t pool, uint32_t count, uint32_t type) {
    std::vector<uint32_t> v;
    for (uint32_t i = 0; i < count; ++i) {
      const uint32_t r = A5(pool + i * kObjectBytes);
      if (rd8(r + kStatus) != 0 && rd8(r + kType) == type) v.push_back(r);
    }
    return v;
  }
};

// ---- Types 9 and 18: set-up and decisions ---------------------------------------------

// What each entry mode does on its first pass after the set-up: the state
// it is in, its direction and status, and where it stands.
TEST_F(BirchKnives, EntryModesStartAsTheyShould) {
  struct Case {
    uint32_t mode;
    uint32_t sub, direction, status;
    int32_t y;         // -1: not checked
    bool target_lane;  // Z taken from the target's
  };
  for (const Case& c : {Case{0, 0, 24, 1, -1, false}, Case{1, 0, 24, 1, 0, false}, Case{2, 24, 8, 1, -1, false},
                        Case{3, 28, 8, 1, 0, false}, Case{4, 28, 24, 1, 0, false}, Case{5, 28, 8, 1, 0, true},
                        Case{6, 0, 24, 1, 0, true}, Case{7, 0, 24, 1, 320, false}, Case{8, 0, 24, 3, 0, false}}) {
    SetUp();
    const uint32_t o = Make(9, 0, c.mode, 300, 44);
    Passes(o, 2);
    EXPECT_EQ(rd8(o + kSub), c.sub) << "mode " << c.mode;
    EXPECT_EQ(rd8(o + kDirection), c.direction) << "mode " << c.mode;
    EXPECT_EQ(rd8(o + kStatus), c.status) << "mode " << c.mode;
    if (c.y >= 0) {
      EXPECT_EQ(sx16(rd16(o + kYi)), c.y) << "mode " << c.mode;
    }
    EXPECT_EQ(rd16(o + kZi), c.target_lane ? 60u : 44u) << "mode " << c.mode;
  }
  // The waiting stand of mode 8 ends after 60 passes in a kick, open to
  // hits; the drop-in of mode 7 lands in the landing state.
  SetUp();
  const uint32_t o = Make(9, 0, 8);
  Passes(o, 61);
  EXPECT_EQ(rd8(o + kStatus), 3);
  Pass(o);
  EXPECT_EQ(rd8(o + kStatus), 1);
  EXPECT_EQ(rd8(o + kSub), 12);
  SetUp();
  const uint32_t drop = Make(9, 0, 7);
  for (int i = 0; i < 200 && rd8(drop + kSub) == 0; ++i) Pass(drop);
  EXPECT_EQ(rd8(drop + kSub), 26);
  EXPECT_EQ(rd16(drop + kYi), 0u);
  EXPECT_TRUE(Requested(76)) << "the landing sound";
}

// The award: the hitter's player first with the first table's entry by
// its byte +223 and the variant, the others with the second table's.
TEST_F(BirchKnives, DefeatAwardsByScoreRowAndVariant) {
  struct Case {
    uint32_t variant, row, who;
    std::vector<uint16_t> commands;
  };
  for (const Case& c : {Case{0, 0, 0, {0x0700 | 60, 0x0800 | 32, 0x0900 | 32}},
                        Case{3, 2, 1, {0x0800 | 124, 0x0700 | 104, 0x0900 | 104}},
                        Case{2, 3, 2, {0x0900 | 132, 0x0800 | 116, 0x0700 | 116}},
                        Case{4, 1, 0, {0x0700 | 216, 0x0800 | 128, 0x0900 | 128}}}) {
    SetUp();
    const uint32_t o = Walking(c.variant);
    wr8(PlayerRecord(0) + kPlScoreRow, c.row);
    FromBehind(o);
    Hit(o, 0, 0, 11);
    wr8(o + kPlayerRef, c.who);
    wr16(A5(kCmdWrite), 0);
    Pass(o);
    ASSERT_EQ(rd8(o + kRoutine), 4);
    EXPECT_EQ(Commands(), c.commands) << c.variant << " row " << c.row;
  }
}

// With one player the modes given as 9, 10, 11 and 13 leave at once and 12
// and 14 come as 9 and 10; with two, 9-11 come as 5-7 and 13 as 9.
TEST_F(BirchKnives, EntryModesByPlayerCount) {
  struct Case {
    uint32_t players, given;
    int mode;  // -1 released
  };
  for (const Case& c : {Case{1, 9, -1}, Case{1, 10, -1}, Case{1, 11, -1}, Case{1, 13, -1}, Case{1, 12, 9},
                        Case{1, 14, 10}, Case{1, 8, 8}, Case{2, 9, 5}, Case{2, 10, 6}, Case{2, 11, 7},
                        Case{2, 13, 9}}) {
    for (uint32_t type : {9u, 18u}) {
      SetUp();
      wr8(A5(kPlayerCount), c.players);
      const uint32_t o = Make(type, 0, c.given);
      Pass(o);
      if (c.mode < 0) {
        EXPECT_EQ(rd8(o + kStatus), 0) << type << " mode " << c.given;
        EXPECT_EQ(rd8(o + kPoolId), 1);
      } else {
        EXPECT_NE(rd8(o + kStatus), 0) << type << " mode " << c.given;
        EXPECT_EQ(rd8(o + kSubvariant), c.mode) << type << " mode " << c.given;
      }
    }
  }
  // A mode past the table is refused once and the enemy released.
  SetUp();
  const uint32_t o = Make(9, 0, 15);
  Pass(o);
  EXPECT_EQ(rd8(o + kStatus), 0);
  EXPECT_EQ(birch_enemy_diag.bad_dispatch, 1u);
}

TEST_F(BirchKnives, SetUpByVariant) {
  struct Case {
    uint32_t variant, players, vitality, look, aggression, set, palette;
  };
  for (const Case& c : {Case{0, 1, 32, 1, 0, 0, 13}, Case{1, 1, 40, 1, 0, 1, 12}, Case{2, 1, 56, 0, 2, 0, 13},
                        Case{3, 3, 72, 0, 2, 1, 12}, Case{4, 1, 160, 0, 0, 2, 13}, Case{4, 2, 200, 0, 0, 2, 13}}) {
    SetUp();
    wr8(A5(kPlayerCount), c.players);
    const uint32_t o = Make(9, c.variant);
    Pass(o);
    EXPECT_EQ(rd16(o + kVitality), c.vitality) << c.variant;
    EXPECT_EQ(rd8(o + kLook), c.look);
    EXPECT_EQ(rd8(o + kLevel), c.aggression);
    EXPECT_EQ(rd8(o + kLevelLimit), c.aggression + 2);
    EXPECT_EQ(rd8(o + kActionSet), c.set);
    EXPECT_EQ(rd8(o + t9::kPalette), c.palette);
    EXPECT_EQ(rd8(o + kPhase), kNoPhase);
    EXPECT_EQ(rd8(o + kReactCountdown), 180);
    EXPECT_EQ(rd32(o + kLimitRow), Addr(kStunLimits[c.variant]));
    EXPECT_EQ(rd8(o + kPoolId), c.variant == 4 ? 6 : 1);
    EXPECT_EQ(std::abs(sx16(rd16(o + kApproachDx))), 104);
    EXPECT_EQ(std::abs(sx16(rd16(o + kApproachDx2))), 48);
  }
}

// The windows of the decision, with the target in the air (so that a near
// or middle attack is always the vertical jump, state 16).
TEST_F(BirchKnives, DecisionWindows) {
  enum Outcome { kStraight, kApproach, kAttack, kBackOff, kLane };
  struct Case {
    int32_t dx, dz;
    Outcome outcome;
  };
  for (const Case& c : {Case{0, -24, kStraight}, Case{0, 24, kApproach}, Case{50, -7, kAttack}, Case{50, 8, kAttack},
                        Case{50, -8, kLane}, Case{50, 9, kLane}, Case{-32, 0, kBackOff}, Case{31, 0, kBackOff},
                        Case{32, 0, kAttack}, Case{-33, 0, kAttack}}) {
    for (uint32_t draw = 0; draw < 8; ++draw) {
      SetUp();
      const uint32_t o = Walking(0, 200 - c.dx, 60 - c.dz);
      wr8(PlayerRecord(0) + kAirborne, 1);
      birch_sys.random_index = uint8_t(draw * 29);
      Decide(o);
      const uint32_t sub = rd8(o + kSub), timer = rd8(o + kWalkTimer);
      const std::string at = "dx " + std::to_string(c.dx) + " dz " + std::to_string(c.dz);
      switch (c.outcome) {
        case kStraight:
          EXPECT_EQ(sub, 2u) << at;
          EXPECT_EQ(timer, 39u) << at;
          EXPECT_EQ(rd8(o + kDirection) % 16, 8) << at;
          break;
        case kApproach: EXPECT_TRUE((sub == 2 && (timer == 5 || timer == 23)) || sub == 24) << at; break;
        case kAttack: EXPECT_EQ(sub, 16u) << at; break;
        case kBackOff:
          EXPECT_EQ(sub, 2u) << at;
          EXPECT_EQ(timer, 19u) << at;
          EXPECT_EQ(rd8(o + kAttackId), kCodeSlowWalk) << at;
          break;
        case kLane: EXPECT_TRUE(sub == 2 || sub == 20 || sub == 28) << at; break;
      }
    }
  }
}

// A target in the air: the near and middle choices jump straight up; the
// far choice ignores it.
TEST_F(BirchKnives, AirborneTargetMakesNearAndMidChoicesJumpUp) {
  struct Case {
    int32_t dx;
    bool jumps;
  };
  for (const Case& c : {Case{60, true}, Case{100, true}, Case{150, false}}) {
    for (uint32_t draw = 0; draw < 32; ++draw) {
      SetUp();
      const uint32_t o = Walking(draw % 4, 200 + c.dx);
      wr8(PlayerRecord(0) + kAirborne, 1);
      birch_sys.random_index = uint8_t(draw * 8);
      birch_enemy9_pick_attack(o);
      EXPECT_EQ(rd8(o + kSub) == 16, c.jumps) << c.dx << " draw " << draw;
    }
  }
}

// Three knife throws in a row, then the fourth becomes swing C; any other
// action starts the count again.
TEST_F(BirchKnives, FourthKnifeThrowInARowIsSwingC) {
  const uint32_t o = Walking(0);
  for (uint32_t n = 1; n <= 3; ++n) {
    birch_enemy9_do_action(o, 0);
    EXPECT_EQ(rd8(o + kSub), 8);
    EXPECT_EQ(rd8(o + kThrowRun), n);
  }
  birch_enemy9_do_action(o, 0);
  EXPECT_EQ(rd8(o + kSub), 6);
  EXPECT_EQ(rd8(o + kThrowRun), 0);
  birch_enemy9_do_action(o, 0);
  birch_enemy9_do_action(o, 8);
  EXPECT_EQ(rd8(o + kThrowRun), 0);
}

TEST_F(BirchKnives, KnifeLeavesAtItsOffsetsAlongTheFacing) {
  struct Case {
    uint32_t facing, variant;
    int32_t dx, vx;
    uint32_t damage;
  };
  for (const Case& c : {Case{0, 0, 89, Fx(3.0), 8}, Case{0x20, 1, -89, -Fx(3.0), 8}, Case{0, 3, 89, Fx(3.0), 12}}) {
    SetUp();
    const uint32_t o = Walking(c.variant);
    wr16(o + kYi, 10);
    birch_enemy9_do_action(o, 0);
    wr8(o + kFacing, c.facing);
    for (int i = 0; i < 60 && Active(kPoolB, 16, 3).empty(); ++i) Pass(o);
    const std::vector<uint32_t> knives = Active(kPoolB, 16, 3);
    ASSERT_EQ(knives.size(), 1u) << c.facing;
    const uint32_t k = knives[0];
    EXPECT_EQ(rd8(k + kVariant), 0);
    EXPECT_EQ(sx16(rd16(k + kXi)), sx16(rd16(o + kXi)) + c.dx);
    EXPECT_EQ(rd16(k + kYi), 56u);
    EXPECT_EQ(rd16(k + kZi), rd16(o + kZi));
    EXPECT_EQ(int32_t(rd32(k + kVx)), c.vx);
    EXPECT_EQ(rd8(k + kDamage), c.damage);
  }
}

// The lobs of the double lob: steeper when the boss's mark +184 is set,
// 72 px ahead along the facing; the second lob ends in a retreat.
TEST_F(BirchKnives, LobsByTheDoubleLobMark) {
  struct Case {
    uint32_t facing, mark;
    int32_t dx, vx, vy, gravity;
  };
  for (const Case& c : {Case{0, 0, 72, Fx(2.0), Fx(5.5), Fx(-0.28125)},
                        Case{0x20, 0, -72, -Fx(2.0), Fx(5.5), Fx(-0.28125)},
                        Case{0, 1, 72, Fx(2.0), Fx(7.5), Fx(-0.328125)}}) {
    SetUp();
    const uint32_t o = Walking(4);
    birch_enemy9_do_action(o, 32);
    wr8(o + kFacing, c.facing);
    wr8(o + kDoubleLob, c.mark);
    for (int i = 0; i < 60 && Active(kPoolB, 16, 3).size() < 1; ++i) Pass(o);
    std::vector<uint32_t> lobs = Active(kPoolB, 16, 3);
    ASSERT_EQ(lobs.size(), 1u);
    const uint32_t b = lobs[0];
    EXPECT_EQ(rd8(b + kVariant), 1);
    EXPECT_EQ(sx16(rd16(b + kXi)), sx16(rd16(o + kXi)) + c.dx);
    EXPECT_EQ(int32_t(rd32(b + kVx)), c.vx);
    EXPECT_EQ(int32_t(rd32(b + kVy)), c.vy) << c.mark;
    EXPECT_EQ(int32_t(rd32(b + kGravity)), c.gravity) << c.mark;
    EXPECT_EQ(rd8(b + kDamage), 16);
    for (int i = 0; i < 60 && rd8(o + kSub) == 10; ++i) Pass(o);
    EXPECT_EQ(Active(kPoolB, 16, 3).size(), 2u);
    EXPECT_EQ(rd8(o + kSub), 28) << "the retreat";
    EXPECT_EQ(rd8(o + kDoubleLob), 0);
  }
}

// Hit while hop-running: knocked up whatever the stun and the reaction.
TEST_F(BirchKnives, HitWhileHopRunningIsAlwaysKnockedUp) {
  struct Case {
    uint32_t reaction, stun;
  };
  for (const Case& c : {Case{0, 0}, Case{0, 15}, Case{0, 6}, Case{2, 0}, Case{2, 8}, Case{2, 15}}) {
    SetUp();
    const uint32_t o = Walking(0);
    birch_enemy9_do_action(o, 4);
    ASSERT_EQ(rd8(o + kSub), 28);
    FromBehind(o);
    Hit(o, 20, c.reaction);
    wr8(o + kStun, c.stun);
    Pass(o);
    EXPECT_EQ(rd8(o + kAirborne), 1) << c.reaction << " " << c.stun;
    EXPECT_EQ(int32_t(rd32(o + kVy)), Fx(4.5)) << c.reaction << " " << c.stun;
    EXPECT_EQ(rd8(o + kStun), 0);
    EXPECT_EQ(rd8(o + kStep5), 4) << "the knocked-down fall comes next";
  }
}

// The stun against the variant's limits (variant 0: 15, 8, 5): a flinch
// is B in bands 1 and 3 (at least L0, or L2 to L1 - 1) and A otherwise; a
// reaction-2 hit on the ground knocks up in bands 1 and 3 and hops back in
// bands 2 and 4.
TEST_F(BirchKnives, StunBandsChooseTheReaction) {
  struct Case {
    uint32_t stun;
    bool heavy;
  };
  for (const Case& c : {Case{15, true}, Case{40, true}, Case{14, false}, Case{8, false}, Case{7, true}, Case{5, true},
                        Case{4, false}, Case{0, false}}) {
    for (uint32_t reaction : {0u, 2u}) {
      SetUp();
      const uint32_t o = Walking(0);
      FromBehind(o);
      Hit(o, 20, reaction);
      wr8(o + kStun, c.stun);
      Pass(o);
      if (reaction == 0) {
        EXPECT_EQ(rd32(o + kFrame), SetChain(c.heavy ? kFlinchB : kFlinchA, rd8(o + kLook))) << c.stun;
      } else {
        EXPECT_EQ(int32_t(rd32(o + kVy)), Fx(c.heavy ? 4.5 : 3.875)) << c.stun;
        EXPECT_EQ(rd8(o + kStun), c.heavy ? 0 : c.stun) << c.stun;
      }
    }
  }
}

// The combo's next swing comes only when the last one connected.
TEST_F(BirchKnives, ComboGoesOnOnlyAfterAContact) {
  for (bool contact : {true, false}) {
    SetUp();
    const uint32_t o = Walking(0);
    birch_enemy9_do_action(o, 30);
    ASSERT_EQ(rd8(o + kSub), 18);
    for (int i = 0; i < 100 && !EndOnB38(o); ++i) Pass(o);
    wr8(o + kConnected, contact ? 1 : 0);
    Pass(o);
    EXPECT_EQ(rd8(o + kSub) == 18 && rd8(o + kStep4) == 2, contact) << contact;
    EXPECT_EQ(rd32(o + kFrame) == SetChain(kSwingB, rd8(o + kLook)), contact);
  }
}

// A hop-run the lane choice started (+182 = 136) ends in a short lane walk,
// not in the landing.
TEST_F(BirchKnives, LaneHopRunEndsInAWalk) {
  for (bool lane : {true, false}) {
    SetUp();
    const uint32_t o = Walking(0);
    birch_enemy9_do_action(o, 4);
    if (lane) wr8(o + kFollowUp, 136);
    for (int i = 0; i < 200 && rd8(o + kSub) == 28; ++i) Pass(o);
    EXPECT_EQ(rd8(o + kSub), lane ? 2 : 26) << lane;
    if (lane) {
      EXPECT_EQ(rd8(o + kWalkTimer), 11);
    }
    EXPECT_EQ(rd8(o + kFollowUp), 0);
  }
}

// A guarded blow that would have killed leaves the vitality, clears the
// hitter's +223 and sets its +224 to 255; the back jump lands in a jump
// attack.
TEST_F(BirchKnives, GuardedKillingBlowAndTheJumpAttackAfter) {
  const uint32_t o = Walking(4);
  wr8(o + kFacing, 0x20);
  wr8(PlayerRecord(0) + kFacing, 0);
  wr8(PlayerRecord(0) + kPlScoreRow, 2);
  wr16(o + kVitality, 30);
  wr16(o + kVitalityShown, 30);
  // Column 1 guards in the lowest band of variant 4 (the pass's first
  // draw is the guard's).
  for (uint32_t start = 0; start < 256; ++start) {
    birch_sys.random_index = uint8_t(start);
    birch_rand_byte();
    if ((cpu.d0 & 15) == 1) {
      birch_sys.random_index = uint8_t(start);
      break;
    }
  }
  Hit(o, 0);
  Pass(o);
  EXPECT_EQ(rd16(o + kVitality), 30);
  EXPECT_EQ(rd8(PlayerRecord(0) + kPlScoreRow), 0);
  EXPECT_EQ(rd8(PlayerRecord(0) + kPlChain), 255);
  EXPECT_EQ(rd8(o + kSub), 24);
  EXPECT_EQ(rd8(o + kGuardMark), 1);
  for (int i = 0; i < 200 && rd8(o + kSub) == 24; ++i) Pass(o);
  EXPECT_EQ(rd8(o + kSub), 14) << "a jump attack, not the landing";
  EXPECT_EQ(rd8(o + kGuardMark), 0);
}

// The boss is never culled however far it runs; the others are.
TEST_F(BirchKnives, OnlyTheBossIsNeverCulled) {
  for (uint32_t variant : {0u, 4u}) {
    SetUp();
    const uint32_t o = Walking(variant, 3000);
    wr8(o + kWalkTimer, 50);
    Passes(o, 2);
    EXPECT_EQ(rd8(o + kStatus) != 0, variant == 4) << variant;
  }
}

// A byte of the stage data or of the enemy outside its table is refused
// once and the enemy released.
TEST_F(BirchKnives, BadBytesReleaseTheEnemy) {
  struct Case {
    uint32_t field, value;
  };
  for (const Case& c : {Case{kSub, 32}, Case{kSub, 3}, Case{kReaction, 6}, Case{kPhase, 6}, Case{kRoutine, 8}}) {
    SetUp();
    const uint32_t o = Walking(4);
    if (c.field == kReaction) wr8(o + kInReaction, 1);
    if (c.field == kPhase) wr8(o + kSub, 30);
    wr8(o + c.field, c.value);
    Pass(o);
    EXPECT_EQ(rd8(o + kStatus), 0) << c.field << " " << c.value;
    EXPECT_EQ(birch_enemy_diag.bad_dispatch, 1u) << c.field << " " << c.value;
  }
}

// Stale links: a prop whose record went to another object does not end
// the wait, and a hitter handle that names no record is not written to.
TEST_F(BirchKnives, StaleLinksAreNotFollowed) {
  wr8(A5(kPlayerCount), 2);
  const uint32_t o = Make(9, 0, 13, 400);
  Passes(o, 2);
  ASSERT_EQ(rd8(o + kSubvariant), 9);
  const uint32_t prop = BirchHandleAddr(rd16(o + kProp));
  ASSERT_EQ(rd8(prop + kType), 19);
  EXPECT_EQ(rd16(prop + kWork58), BirchHandleOf(o));
  // The prop's record now serves another enemy, in its defeat.
  wr8(prop + kType, 0);
  wr8(prop + kRoutine, 4);
  wr16(prop + kWork58, 0);
  Passes(o, 3);
  EXPECT_EQ(rd8(o + kSub), 0) << "still lying in wait";
  EXPECT_GT(birch_enemy_diag.bad_links, 0u);
  // The real prop's defeat ends it.
  wr8(prop + kType, 19);
  wr16(prop + kWork58, BirchHandleOf(o));
  Pass(o);
  EXPECT_EQ(rd8(o + kSub), 2);

  SetUp();
  const uint32_t boss = Walking(4);
  Hit(boss, 0, 0, 11);
  wr16(boss + kHitter, 0x1234);
  Pass(boss);
  EXPECT_EQ(rd8(boss + kRoutine), 4);
  EXPECT_EQ(rd8(A5(kSweepFlag)), 2);
  for (uint32_t i = 0; i < 3; ++i) EXPECT_EQ(rd8(PlayerRecord(i) + kPlBossSlayer), 0);
}

// ---- Defeat ------------------------------------------------------------------------

// After a boss's fall (a5+21476 = 2) the others are swept without a drop;
// a pickup's sweep (1) leaves their sweep item.
TEST_F(BirchKnives, SweepDropsOnlyWithoutABossFall) {
  struct Case {
    uint32_t flag, variant;
    uint32_t item;  // pool C type << 8 | variant, 0 none
  };
  for (const Case& c : {Case{1, 0, 0x0904}, Case{1, 2, 0x0902}, Case{2, 0, 0}, Case{2, 3, 0}}) {
    SetUp();
    const uint32_t o = Walking(c.variant);
    wr8(A5(kSweepFlag), c.flag);
    Pass(o);
    EXPECT_EQ(rd8(o + kRoutine), 4);
    uint32_t found = 0;
    for (uint32_t i = 0; i < 30; ++i) {
      const uint32_t r = A5(kPoolC + i * kObjectBytes);
      if (rd8(r + kStatus) != 0 && rd8(r + kType) == 9) found = rd8(r + kType) << 8 | rd8(r + kVariant);
    }
    EXPECT_EQ(found, c.item) << c.flag << " " << c.variant;
  }
}

// On stage 6 the boss vanishes like the others, clears the banner flags
// and the players' +204, and releases its own record (not whatever the hit
// lists' clear leaves in a0); elsewhere its fall sweeps the others.
TEST_F(BirchKnives, BossDefeatByStage) {
  for (uint32_t stage : {6u, 1u}) {
    SetUp();
    wr8(A5(kStage), stage);
    const uint32_t other = Walking(0, 250);
    const uint32_t o = Walking(4);
    wr8(A5(kBanner), 1);
    wr8(A5(kBannerShow), 0);
    for (uint32_t i = 0; i < 3; ++i) wr8(PlayerRecord(i) + 204, 1);
    FromBehind(o);
    Hit(o, 0, 0, 11);
    Pass(o);
    EXPECT_EQ(rd8(A5(kSweepFlag)), stage == 6 ? 0 : 2) << stage;
    EXPECT_EQ(rd8(A5(kClockStop)), stage == 6 ? 0 : 1);
    EXPECT_EQ(rd8(PlayerRecord(0) + kPlBossSlayer), stage == 6 ? 0 : 1);
    const uint32_t free_before = rd8(A5(kPoolFreeCounts));
    for (int i = 0; i < 400 && rd8(o + kStatus) != 0; ++i) Pass(o);
    if (stage == 6) {
      EXPECT_EQ(rd8(o + kStatus), 0);
      EXPECT_EQ(rd8(A5(kBanner)), 0);
      EXPECT_EQ(rd8(PlayerRecord(1) + 204), 0);
      EXPECT_NE(rd8(other + kStatus), 0) << "only the boss's record is freed";
      EXPECT_EQ(rd8(A5(kPoolFreeCounts)), free_before + 1);
    } else {
      EXPECT_NE(rd8(o + kStatus), 0);
      EXPECT_EQ(rd8(A5(kRoundWon)), 1);
    }
  }
  EXPECT_EQ(birch_enemy_diag.bad_dispatch, 0u);
}

// ---- The boss ------------------------------------------------------------------------

// The banner's redraw request: shown again and cleared; on stage 6 with
// music 3.
TEST_F(BirchKnives, BossBannerRequestByStage) {
  for (uint32_t stage : {1u, 6u}) {
    SetUp();
    wr8(A5(kStage), stage);
    const uint32_t o = Walking(4);
    wr16(A5(kSoundWrite), 0);
    wr8(A5(kBannerShow), 1);
    Pass(o);
    EXPECT_EQ(rd8(A5(kBannerShow)), 0) << stage;
    EXPECT_EQ(Requested(3), stage == 6) << stage;
  }
}

// The fleeing boss's leap: its Y speed by how far behind the scroll
// position it lies ((scroll X - X) & 0x1C0) / 64, 0 when ahead of it.
TEST_F(BirchKnives, BossEscapeLeapSpeedByPlace) {
  struct Case {
    int32_t behind;
    int32_t vy;
  };
  for (const Case& c : {Case{-100, Fx(5.5)}, Case{0, Fx(5.5)}, Case{63, Fx(5.5)}, Case{64, Fx(5.25)},
                        Case{200, Fx(4.5)}, Case{448, Fx(3.25)}, Case{512, Fx(5.5)}}) {
    SetUp();
    wr16(A5(kCameraX), 1000);
    const uint32_t o = Walking(4, 1000 - c.behind);
    wr8(o + kRoutine, 4);
    wr8(o + kSub, 8);
    StartSet(o, kLying);
    for (int i = 0; i < 100 && !LastFrame38(o); ++i) AnimTick(o);
    Pass(o);
    EXPECT_EQ(rd8(o + kSub), 10) << c.behind;
    EXPECT_EQ(int32_t(rd32(o + kVy)), c.vy) << c.behind;
  }
}


// Vitality 160 (one player) or 200: the phases are armed at 140, 100 and
// 60 (170, 120, 70), the waves at 120, 80, 40 and 0 (150, 100, 50, 0),
// each by the hit that reaches it.
TEST_F(BirchKnives, BossThresholdsByPlayerCount) {
  struct Case {
    uint32_t players;
    std::vector<uint32_t> phases, waves;
  };
  for (const Case& c : {Case{1, {140, 100, 60}, {120, 80, 40, 0}}, Case{3, {170, 120, 70}, {150, 100, 50, 0}}}) {
    SetUp();
    wr8(A5(kPlayerCount), c.players);
    const uint32_t o = Walking(4);
    std::vector<uint32_t> phases, waves;
    for (int32_t v = rd16(o + kVitalityMax); v >= 0; --v) {
      wr16(o + kVitality, uint32_t(v));
      const uint32_t phase = rd8(o + kPhase);
      birch_enemy9_check_reinforce(o);
      birch_enemy9_check_phase(o);
      if (rd8(o + kPhase) != phase) phases.push_back(uint32_t(v));
      if (rd8(A5(kReinforce)) != 0) waves.push_back(uint32_t(v));
      wr8(A5(kReinforce), 0);
    }
    EXPECT_EQ(phases, c.phases) << c.players;
    EXPECT_EQ(waves, c.waves) << c.players;
    EXPECT_EQ(rd8(o + kPhase), 4);
  }
}

// A hit across two thresholds moves each one step; the next hit may arm
// the next phase.
TEST_F(BirchKnives, BossBigHitMovesOneStep) {
  const uint32_t o = Walking(4);
  wr16(o + kVitality, 50);
  birch_enemy9_check_reinforce(o);
  birch_enemy9_check_phase(o);
  EXPECT_EQ(rd16(o + kWaveAt), 80);
  EXPECT_EQ(rd16(o + kPhaseAt), 100);
  EXPECT_EQ(rd8(o + kPhase), 0);
  EXPECT_EQ(rd8(o + kPhaseMark), kArmed);
  EXPECT_EQ(rd8(o + kStatus), 3);
  wr16(o + kVitality, 49);
  birch_enemy9_check_phase(o);
  EXPECT_EQ(rd8(o + kPhase), 2);
}

// In repeat mode a hit re-arms the last phase only when the clock is out.
TEST_F(BirchKnives, BossRepeatClockOnHits) {
  struct Case {
    uint16_t countdown;
    bool armed;
  };
  for (const Case& c : {Case{0, true}, Case{1, false}, Case{480, false}}) {
    SetUp();
    const uint32_t o = Walking(4);
    wr8(o + kPhase, 4);
    BirchBossClock = {c.countdown, kRepeating};
    wr16(o + kVitality, 10);
    birch_enemy9_check_phase(o);
    EXPECT_EQ(rd8(o + kPhaseMark) == kArmed, c.armed) << c.countdown;
    EXPECT_EQ(BirchBossClock.countdown, c.armed ? 480 : c.countdown);
  }
}

// Phase 2 targets the best score, player 3's record when none is above
// it (here an empty record at Z 90), and while the boss is hidden high
// up its Z is pulled to that target's.
TEST_F(BirchKnives, BossPhase2TargetsTheBestScoreAndHidesInItsLane) {
  const uint32_t o = Walking(4, 150);
  wr16(PlayerRecord(2) + kZi, 90);
  wr8(o + kPhase, 2);
  wr8(o + kSub, 30);
  wr8(o + kStatus, 3);
  bool hidden = false;
  for (int i = 0; i < 400 && rd8(o + kSub) == 30; ++i) {
    Pass(o);
    EXPECT_EQ(rd8(o + kTargetIndex), 2);
    if (rd8(o + kVisible) == 0 && rd8(o + kSub) == 30) {
      hidden = true;
      EXPECT_EQ(rd16(o + kZi), 90u);
    }
  }
  EXPECT_TRUE(hidden);
  EXPECT_NE(rd8(o + kSub), 30) << "the phase ends in a decision";
  EXPECT_EQ(rd8(o + kStatus), 1);
  EXPECT_EQ(BirchAfterimageSlots[0], 88);
  EXPECT_EQ(Active(kPoolB, 16, 5).size(), 5u) << "the shower from the leap";
  EXPECT_EQ(birch_enemy_diag.bad_dispatch, 0u);
}

// Phase 0 ends after its charges at the players in play, leaving a clone
// (type 22) at each jump's start and end; phase 4 ends with its air drop
// (pool B type 8) and puts the boss in repeat mode; both with the
// after-images on and then stopped, the boss open to hits again.
TEST_F(BirchKnives, BossPhases0And4RunOutAsTheyShould) {
  for (uint32_t phase : {0u, 4u}) {
    SetUp();
    // Further on in a stage: the scroll at 1000, the player at 1200.
    wr16(A5(kCameraX), 1000);
    wr16(PlayerRecord(0) + kXi, 1200);
    const uint32_t o = Walking(4, 1280, 50);
    wr8(o + kPhase, phase);
    wr8(o + kSub, 30);
    wr8(o + kStatus, 3);
    Pass(o);
    EXPECT_EQ(Active(kPoolC, 30, 26).size(), 5u) << phase;
    EXPECT_EQ(BirchAfterimageSlots[0], 0) << phase;
    for (int i = 0; i < 1500 && rd8(o + kSub) == 30; ++i) Pass(o);
    EXPECT_NE(rd8(o + kSub), 30) << phase;
    EXPECT_EQ(rd8(o + kStatus), 1) << phase;
    EXPECT_EQ(BirchAfterimageSlots[0], 88) << phase;
    if (phase == 0) {
      EXPECT_EQ(Active(kPoolA, 16, 22).size(), 2u) << "a clone at the leap and at its landing";
      EXPECT_EQ(BirchBossClock.repeat, 0);
    } else {
      EXPECT_EQ(Active(kPoolB, 16, 8).size(), 1u);
      EXPECT_EQ(BirchBossClock.repeat, kRepeating);
    }
  }
  // In repeat mode a decision with the clock out runs phase 4 again.
  SetUp();
  const uint32_t o = Walking(4);
  wr8(o + kPhase, 4);
  BirchBossClock = {0, kRepeating};
  Decide(o);
  EXPECT_EQ(rd8(o + kSub), 30);
  EXPECT_EQ(rd8(o + kStatus), 3);
  EXPECT_EQ(BirchBossClock.countdown, 480);
}

// Phase 2's run of jumps by where its target and the boss stand (scroll at
// 1000): the target at most 192 px in picks the chains from step 2, else
// from step 10; the boss's own place (up to 96, 192, 288 px in, or more)
// picks the chain; its first jump goes by the table (A 3.125, B 3.625).
TEST_F(BirchKnives, BossPhase2ChainByPlace) {
  struct Case {
    int32_t target_x, own_x;
    uint32_t step;
    int32_t vx;
  };
  for (const Case& c : {Case{1100, 1050, 2, Fx(3.125)}, Case{1192, 1150, 4, Fx(3.625)},
                        Case{1100, 1250, 6, -Fx(3.125)}, Case{1000, 1350, 8, -Fx(3.125)},
                        Case{1193, 1096, 10, Fx(3.125)}, Case{1300, 1192, 12, Fx(3.125)},
                        Case{1300, 1288, 14, -Fx(3.625)}, Case{1380, 1289, 16, -Fx(3.125)}}) {
    SetUp();
    wr16(A5(kCameraX), 1000);
    // One player with no score: the target is player 3's record.
    wr16(PlayerRecord(2) + kXi, uint32_t(c.target_x));
    wr16(PlayerRecord(0) + kXi, uint32_t(c.target_x));
    const uint32_t o = Walking(4, c.own_x);
    wr8(o + kPhase, 2);
    wr8(o + kSub, 30);
    wr8(o + kStatus, 3);
    Pass(o);
    EXPECT_EQ(rd8(o + kStep4), c.step) << c.target_x << " " << c.own_x;
    EXPECT_EQ(int32_t(rd32(o + kVx)), c.vx) << c.target_x << " " << c.own_x;
  }
}

// A scripted fight: blows from behind every time the boss can be hit, the
// waves and phases in order, then its fall: the sweep flag and the clock
// stop at once, the round won later with the stage digit, and the round
// ends once, when the player is ready, counting the boss down.
TEST_F(BirchKnives, ScriptedBossFightToTheRoundEnd) {
  const uint32_t o = Walking(4);
  std::vector<std::string> flags;
  uint32_t blows = 0;
  for (int pass = 0; pass < 20000 && rd8(o + kRoutine) == 2; ++pass) {
    const bool ready = rd8(o + kStatus) == 1 && rd8(o + kInReaction) == 0 && rd8(o + kSub) != 30;
    if (ready && pass % 40 == 0) {
      FromBehind(o);
      Hit(o, rd16(o + kVitality) >= 20 ? rd16(o + kVitality) - 20 : 0);
      ++blows;
    }
    const uint32_t phase = rd8(o + kPhase);
    Pass(o);
    if (rd8(A5(kReinforce)) != 0) {
      flags.push_back("wave " + std::to_string(rd16(o + kVitality)));
      wr8(A5(kReinforce), 0);
    }
    if (rd8(o + kPhase) != phase) flags.push_back("phase " + std::to_string(rd8(o + kPhase)));
  }
  ASSERT_EQ(rd8(o + kRoutine), 4) << "defeated after " << blows << " blows";
  EXPECT_EQ(flags, (std::vector<std::string>{"phase 0", "wave 120", "phase 2", "wave 80", "phase 4", "wave 40",
                                             "wave 0"}));
  EXPECT_EQ(rd8(A5(kSweepFlag)), 2);
  EXPECT_EQ(rd8(A5(kClockStop)), 1);
  EXPECT_EQ(rd8(A5(kRoundWon)), 0);
  const uint32_t round = rd8(A5(kRound));
  int passes = 0;
  while (rd8(A5(kRoundWon)) == 0 && passes++ < 1000) Pass(o);
  EXPECT_EQ(rd8(A5(kRoundWon)), 1);
  EXPECT_NE(rd16(TextCell(31, 8)), 0) << "the stage digit";
  Passes(o, 600);
  EXPECT_EQ(rd8(o + kSub), 16) << "gone off the right edge, waiting";
  EXPECT_EQ(rd8(A5(kRound)), round);
  wr8(PlayerRecord(0) + birch::pl::kRoundEndDone, 1);
  Passes(o, 50);
  EXPECT_EQ(rd8(A5(kRound)), round + 1);
  EXPECT_EQ(birch_stage_boss_count, 1);
  EXPECT_EQ(birch_enemy_diag.bad_dispatch, 0u);
}

}  // namespace
