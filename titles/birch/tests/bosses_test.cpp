// The round bosses of pool A (enemy types 7 and 8) over the enemy frame:
// their tables, hit handling, reactions and the scripted fights to the
// round end.
#include <gtest/gtest.h>

#include <vector>

#include "shell/system/system_data.h"
#include "shell/title/title_settings.h"
#include "titles/birch/enemies/enemy_anims.h"
#include "titles/birch/enemies/boss.h"
#include "titles/birch/objects/stages.h"
#include "titles/birch/players/players.h"
#include "titles/birch/tests/birch_test_support.h"

namespace {

using namespace birch;
using namespace birch::obj;
using namespace birch::en;
using namespace birchtest;

class BirchBoss : public ::testing::Test {
 protected:
  void SetUp() override {
    FreshBoard();
    birch_obj_pools_init();
    birch_enemy_diag = {};
    birch_stage_boss_count = 2;
    birch_boss_intro = 0;
    for (uint32_t i = 0; i < 32; ++i) wr16(A5(kCmdQueue + 2 * i), 0xFFFF);
    wr16(A5(kAggressionPeriod), 1000);
    wr8(A5(kPlayerCount), 1);
    wr8(A5(kStage), 1);
    // Player 1 in play, to the boss's left, facing it.
    EnemiesTarget();
  }
  void TearDown() override {
    if (sd_ != nullptr) {
      CSystemData::Release();
      DestroyTitleSettings();
    }
  }
  // A boss from pool A at X 300, Z 60 after its first pass.
  uint32_t Boss(uint32_t type, int32_t x = 300) {
    birch_obj_alloc_a();
    const uint32_t o = cpu.a1;
    wr8(o + kType, type);
    wr16(o + kXi, uint32_t(x));
    wr16(o + kZi, 60);
    wr16(o + kTarget, BirchHandleOf(PlayerRecord(0)));
    Pass(o);
    return o;
  }
  // Type 8 past its entry: on screen, hittable and walking, about to
  // decide.
  uint32_t Fighting8(int32_t x = 300) {
    const uint32_t o = Boss(8, x);
    wr8(o + kStatus, 1);
    wr8(o + kSub, 2);
    wr8(o + kStep4, 0);
    wr8(o + 46, 1);
    return o;
  }
  void Pass(uint32_t o) {
    cpu.a0 = o;
    if (rd8(o + kType) == 7) birch_enemy7_entry();
    else birch_enemy8_entry();
  }
  void Passes(uint32_t o, int n) {
    for (int i = 0; i < n; ++i) Pass(o);
  }
  // The hit pass's writes for a blow of player 1 (player index `who`).
  void Hit(uint32_t o, uint32_t vitality, uint32_t kind = 3, uint32_t reaction = 0, uint32_t who = 0) {
    PlayerBlow(o, vitality, kind, reaction, who);
  }
  // The hitter behind the boss (it faces the way the boss faces).
  void FromBehind(uint32_t o) { wr8(PlayerRecord(0) + kFacing, rd8(o + kFacing)); }
  void Frontal(uint32_t o) { wr8(PlayerRecord(0) + kFacing, rd8(o + kFacing) ^ 0x20); }
  // The random index set so that draw number `draw` (1 the next) gives
  // `column` in its low four bits.
  static void Seed(uint32_t draw, uint32_t column) {
    ASSERT_TRUE(SeedRandom(draw, column)) << "no random index gives column " << column;
  }
  void Unlock(bool on) {
    CreateTitleSettings();
    ResetTitleSettings();
    sd_ = CSystemData::Acquire();
    sd_->collectibles.switches.data()[47] = on ? 1 : 0;
  }
  std::vector<uint16_t> Commands() { return QueuedCommands(); }
  // The killing blow, then the defeat's flags in order: the screen-clear
  // flag and the clock stop at once, the round won later with the stage
  // digit beside message 34; the round ends once, when every player in
  // play is ready, and counts the boss down.
  void DefeatToRoundEnd(uint32_t o) {
    const uint32_t round = rd8(A5(kRound));
    const int8_t bosses = birch_stage_boss_count;
    EXPECT_EQ(rd16(TextCell(31, 8)), 0);
    FromBehind(o);
    Hit(o, 0, 11);
    Pass(o);
    EXPECT_EQ(rd8(A5(kSweepFlag)), 2);
    EXPECT_EQ(rd8(A5(kClockStop)), 1);
    EXPECT_EQ(rd8(A5(kRoundWon)), 0);
    EXPECT_EQ(rd8(PlayerRecord(0) + kPlBossSlayer), 1);
    int passes = 0;
    while (rd8(A5(kRoundWon)) == 0 && passes++ < 1000) Pass(o);
    EXPECT_EQ(rd8(A5(kRoundWon)), 1);
    EXPECT_NE(rd16(TextCell(31, 8)), 0);
    Passes(o, 400);
    EXPECT_EQ(rd8(A5(kRound)), round);
    EXPECT_EQ(birch_stage_boss_count, bosses);
    wr8(PlayerRecord(0) + birch::pl::kRoundEndDone, 1);
    Passes(o, 300);
    EXPECT_EQ(rd8(A5(kRound)), round + 1);
    EXPECT_EQ(birch_stage_boss_count, bosses - 1);
    EXPECT_EQ(rd8(o + kPoolId), 1);
    EXPECT_EQ(birch_enemy_diag.bad_dispatch, 0u);
  }
  static int32_t Vy(uint32_t o) { return int32_t(rd32(o + kVy)); }
  CSystemData* sd_ = nullptr;
};

// ---- Type 7 ----------------------------------------------------------------------------------

TEST_F(BirchBoss, Type7VitalityAndThresholdsByPlayerCount) {
  struct Case {
    uint32_t players, vitality, a, b;
  };
  for (const Case& c : {Case{1, 360, 270, 250}, Case{2, 480, 360, 340}, Case{3, 480, 360, 340}}) {
    SetUp();
    wr8(A5(kPlayerCount), c.players);
    const uint32_t o = Boss(7);
    EXPECT_EQ(rd16(o + kVitalityMax), c.vitality) << c.players;
    EXPECT_EQ(rd16(o + kVitality), c.vitality);
    EXPECT_EQ(rd16(o + 184), c.a);
    EXPECT_EQ(rd16(o + 186), c.b);
    EXPECT_EQ(rd8(o + kPoolId), 6);
    EXPECT_EQ(birch_boss_intro, 1);
  }
}

// While type 7 waits at its entry the core's short-lived effect keeps its
// time and the small target brings no companion; a player coming near
// ends the wait and both run again.
TEST_F(BirchBoss, Type7WaitingAtItsEntryHoldsTheSmallObjectsOfTheCoreAndLibrary) {
  const uint32_t boss = Boss(7);
  for (int i = 0; i < 8; ++i) Pass(boss);
  ASSERT_EQ(birch_boss_intro, 1) << "the player at 100 px is not yet near";
  birch_obj_alloc_c();
  const uint32_t effect = cpu.a1;
  Call(effect, birch_fx_type1);
  birch_obj_alloc_c();
  const uint32_t target = cpu.a1;
  wr8(target + kStatus, 1);
  wr8(target + kVariant, 1);
  const uint32_t free_c = rd8(A5(kPoolFreeCounts + 2));
  for (int i = 0; i < 10; ++i) {
    Call(effect, birch_fx_type1);
    Call(target, birch_target_object);
  }
  EXPECT_EQ(rd8(effect + 46), 120u) << "the effect's life held";
  EXPECT_EQ(rd8(A5(kPoolFreeCounts + 2)), free_c) << "no companion";
  wr16(PlayerRecord(0) + kXi, 240);
  for (int i = 0; i < 8 && birch_boss_intro != 0; ++i) Pass(boss);
  ASSERT_EQ(birch_boss_intro, 0);
  Call(effect, birch_fx_type1);
  Call(target, birch_target_object);
  EXPECT_EQ(rd8(effect + 46), 119u);
  EXPECT_EQ(rd8(A5(kPoolFreeCounts + 2)), free_c - 1) << "the companion comes";
}

TEST_F(BirchBoss, Type7ParriedKillingBlowLeavesVitalityAndSlidesAway) {
  const uint32_t o = Boss(7);
  wr8(o + kFacing, 0x20);
  Frontal(o);
  Hit(o, 0);
  // The pass's dropped draw, then the parry's: column 1 of the last band.
  Seed(2, 1);
  Pass(o);
  EXPECT_EQ(rd16(o + kVitality), 360);
  EXPECT_EQ(rd8(PlayerRecord(0) + kPlChain), 255);
  EXPECT_EQ(rd8(PlayerRecord(0) + kPlScoreRow), 0);
  EXPECT_EQ(rd8(o + kStatus), 3);
  EXPECT_EQ(rd8(o + kSub), 20);
  EXPECT_EQ(int32_t(rd32(o + kVx)), Fx(3.0));  // facing left: away to the right
  const uint32_t x = rd32(o + kX);
  Pass(o);
  EXPECT_EQ(rd32(o + kX) - x, uint32_t(Fx(3.0)));
  // Column 0 does not parry: the blow defeats it.
  SetUp();
  const uint32_t o2 = Boss(7);
  Frontal(o2);
  Hit(o2, 0);
  Seed(2, 0);
  Pass(o2);
  EXPECT_EQ(rd8(o2 + kRoutine), 4);
}

TEST_F(BirchBoss, Type7NeverParriesFromBehindKind11OrInTheAir) {
  enum Kind { kBehind, kKind11, kAir };
  for (Kind k : {kBehind, kKind11, kAir}) {
    for (uint32_t column = 0; column < 16; ++column) {
      SetUp();
      const uint32_t o = Boss(7);
      k == kBehind ? FromBehind(o) : Frontal(o);
      if (k == kAir) wr8(o + kAirborne, 4);
      Hit(o, 200, k == kKind11 ? 11 : 3);
      Seed(2, column);
      Pass(o);
      EXPECT_EQ(rd16(o + kVitalityShown), 200) << k << " column " << column;
      EXPECT_NE(rd8(o + kSub), 20);
    }
  }
}

// After a ground hit with reaction byte 2 the stun against the limits
// (91, 74, 71 and 87, 55, 51) chooses a knock-down or a hop: type 7's
// knock-down starts at 4.625 (its hop back at 4.5), type 8's falls with
// gravity -0.28125 (its hop with -0.375).
TEST_F(BirchBoss, ReactionByte2ByStun) {
  struct Case {
    uint32_t type, stun;
    bool knocked_down;
  };
  for (const Case& c : {Case{7, 70, false}, Case{7, 71, true}, Case{7, 73, true}, Case{7, 74, false},
                        Case{7, 90, false}, Case{7, 91, true}, Case{7, 120, true}, Case{8, 50, false},
                        Case{8, 51, true}, Case{8, 54, true}, Case{8, 55, false}, Case{8, 86, false},
                        Case{8, 87, true}}) {
    SetUp();
    const uint32_t o = c.type == 7 ? Boss(7) : Fighting8();
    FromBehind(o);
    Hit(o, 200, 3, 2);
    wr8(o + kStun, c.stun);
    Pass(o);
    if (c.type == 7) {
      EXPECT_EQ(Vy(o), c.knocked_down ? Fx(4.625) : Fx(4.5)) << c.stun;
    } else {
      EXPECT_EQ(int32_t(rd32(o + kGravity)), c.knocked_down ? Fx(-0.28125) : Fx(-0.375)) << c.stun;
    }
    EXPECT_EQ(rd8(o + kStun), c.knocked_down ? 0 : c.stun) << c.type << " " << c.stun;
  }
}

TEST_F(BirchBoss, Type7FirstEscapeLeapStaysOnScreen) {
  for (int32_t start : {100, 300}) {
    SetUp();
    wr16(A5(kCameraX), 1000);
    const uint32_t o = Boss(7, 1000 + start);
    // Armed by the hit after the one that passed threshold A; the leap
    // starts when the hop back lands.
    FromBehind(o);
    Hit(o, 265, 11);
    Passes(o, 60);
    FromBehind(o);
    Hit(o, 250, 3, 2);
    wr8(o + kStun, 80);
    Pass(o);
    EXPECT_NE(rd8(o + 182), 0);
    int leaped = 0;
    for (int i = 0; i < 400 && leaped < 200; ++i) {
      Pass(o);
      if (rd8(o + kSub) == 24) {
        EXPECT_EQ(rd8(o + kStatus), 3);
        // In the air (the landing pass moves it by its last step unheld).
        if (rd8(o + kStep4) == 2 && rd16(o + kYi) != 0) {
          ++leaped;
          // Held at the side it leaps toward.
          const int32_t x = sx16(rd16(o + kXi)), vx = int32_t(rd32(o + kVx));
          if (vx < 0) {
            EXPECT_GE(x, 1064) << start;
          } else {
            EXPECT_LE(x, 1320) << start;
          }
        }
      }
    }
    EXPECT_GT(leaped, 0) << start;
  }
}

TEST_F(BirchBoss, Type7FlankStepTestsAFixedReach) {
  // The flank mode's decision: a player within 122 in X ends it.
  struct Case {
    int32_t player_x;
    uint32_t flank_after;
  };
  for (const Case& c : {Case{179, 0}, Case{177, 2}}) {
    SetUp();
    const uint32_t o = Boss(7);
    wr16(PlayerRecord(0) + kXi, uint32_t(c.player_x));
    wr8(o + kSub, 2);
    wr8(o + 177, 1);
    wr8(o + 181, 3);
    cpu.d1 = 5;  // what earlier routines left there
    Pass(o);
    EXPECT_EQ(rd8(o + 181), c.flank_after) << c.player_x;
  }
}

TEST_F(BirchBoss, DefeatAwardsTheHittersPlayerFirst) {
  struct Case {
    uint32_t type, who;
    bool bonus;
    std::vector<uint16_t> commands;
  };
  const std::vector<Case> cases = {
      {7, 0, false, {0x07E0, 0x08D8, 0x09D8}},
      {7, 1, false, {0x08E0, 0x07D8, 0x09D8}},
      {7, 2, false, {0x09E0, 0x08D8, 0x07D8}},
      {7, 0, true, {0x07E0, 0x08D8, 0x09D8, 0x07E0, 0x08D8, 0x09D8}},
      {8, 1, false, {0x08DC, 0x07D4, 0x09D4}},
      {8, 2, true, {0x09DC, 0x08D4, 0x07D4, 0x09DC, 0x08D4, 0x07D4}},
  };
  for (const Case& c : cases) {
    SetUp();
    if (c.bonus) {
      Unlock(true);
      wr8(A5(kRunningGame), 2);
    }
    const uint32_t o = c.type == 7 ? Boss(7) : Fighting8();
    FromBehind(o);
    Hit(o, 0, 3, 0, c.who);
    Pass(o);
    EXPECT_EQ(Commands(), c.commands) << c.type << c.who << c.bonus;
    EXPECT_EQ(rd8(o + kRoutine), 4);
    if (sd_ != nullptr) {
      CSystemData::Release();
      DestroyTitleSettings();
      sd_ = nullptr;
    }
  }
}

// A whole fight: the flags rise in their order and the round ends once.
TEST_F(BirchBoss, Type7ScriptedFightToTheRoundEnd) {
  const uint32_t o = Boss(7);
  struct Step {
    uint32_t vitality;
    uint8_t reinforce, armed;
  };
  for (const Step& s : {Step{300, 0, 0}, Step{265, 136, 0}, Step{245, 0, 136}, Step{170, 136, 0}}) {
    wr8(A5(kReinforce), 0);
    wr8(o + 182, 0);
    FromBehind(o);
    Hit(o, s.vitality, 11);
    Pass(o);
    EXPECT_EQ(rd8(A5(kReinforce)), s.reinforce) << s.vitality;
    EXPECT_EQ(rd8(o + 182), s.armed) << s.vitality;
    Passes(o, 5);
  }
  EXPECT_EQ(rd16(o + 184), 90);
  EXPECT_EQ(rd16(o + 186), 160);
  EXPECT_EQ(TextCell(31, 8) - BirchImageAddr(kScroll1Map), kStageDigitAt);
  DefeatToRoundEnd(o);
}

// A killing blow from an object (not a player record): the player bytes
// the defeat and a parried kill write lie past an object's 192 bytes, so
// nothing is written into the next record.
TEST_F(BirchBoss, AnObjectsKillingBlowWritesNothingPastItsRecord) {
  for (uint32_t column : {0u, 1u}) {  // defeated, parried
    for (uint32_t type : {7u, 8u}) {
      SetUp();
      const uint32_t o = type == 7 ? Boss(7) : Fighting8();
      const uint32_t striker = A5(kPoolC), next = striker + kObjectBytes;
      wr8(striker + kStatus, 1);
      wr8(striker + kPoolId, kPoolIdC);
      wr8(striker + kFacing, rd8(o + kFacing) ^ 0x20);
      std::vector<uint8_t> before(kObjectBytes);
      for (uint32_t i = 0; i < kObjectBytes; ++i) before[i] = uint8_t(rd8(next + i));
      Hit(o, 0);
      wr16(o + kHitter, BirchHandleOf(striker));
      Seed(type == 7 ? 2 : 1, column);
      Pass(o);
      for (uint32_t i = 0; i < kObjectBytes; ++i) EXPECT_EQ(rd8(next + i), before[i]) << type << " byte " << i;
    }
  }
}

TEST_F(BirchBoss, Type7OutOfTableStateIsReleased) {
  const uint32_t o = Boss(7);
  wr8(o + kSub, 26);
  Pass(o);
  EXPECT_EQ(rd8(o + kStatus), 0);
  EXPECT_EQ(birch_enemy_diag.bad_dispatch, 1u);
}

// ---- Type 8 ----------------------------------------------------------------------------------

TEST_F(BirchBoss, Type8VitalityAndThresholdsByPlayerCount) {
  struct Case {
    uint32_t players, vitality;
    std::vector<uint32_t> thresholds;
  };
  for (const Case& c : {Case{1, 240, {180, 120, 60, 0}}, Case{2, 360, {270, 180, 90, 0}},
                        Case{3, 360, {270, 180, 90, 0}}}) {
    SetUp();
    wr8(A5(kPlayerCount), c.players);
    const uint32_t o = Boss(8);
    EXPECT_EQ(rd16(o + kVitality), c.vitality) << c.players;
    std::vector<uint32_t> list;
    for (uint32_t i = 0; i < 4; ++i) list.push_back(rd16(rd32(o + 184) + 2 * i));
    EXPECT_EQ(list, c.thresholds);
  }
}

TEST_F(BirchBoss, Type8WaitsUnseenThenPropsThenBoss) {
  const uint32_t o = Boss(8, 1900);
  struct Step {
    int32_t scroll;
    uint32_t step, props;
  };
  for (const Step& s : {Step{1711, 0, 0}, Step{1712, 2, 2}, Step{1807, 2, 2}, Step{1808, 4, 2}}) {
    wr16(A5(kCameraX), uint32_t(s.scroll));
    Pass(o);
    EXPECT_EQ(rd8(o + kStep4), s.step) << s.scroll;
    EXPECT_EQ(rd8(o + kStatus), 3) << s.scroll;
    EXPECT_EQ(rd8(o + kVisible), s.step == 4 ? 1 : 0) << s.scroll;
    uint32_t props = 0;
    for (uint16_t h : birch_enemy8_escorts) props += h != 0 && rd8(BirchHandleAddr(h) + kType) == 8;
    EXPECT_EQ(props, s.props) << s.scroll;
  }
  // The props beside it: variant 2 at X - 104, Z - 8; variant 1 at X - 88, Z + 8.
  const uint32_t p2 = BirchHandleAddr(birch_enemy8_escorts[0]), p1 = BirchHandleAddr(birch_enemy8_escorts[1]);
  EXPECT_EQ(rd8(p2 + kVariant), 2);
  EXPECT_EQ(rd16(p2 + kXi), 1900u - 104);
  EXPECT_EQ(rd16(p2 + kZi), 52u);
  EXPECT_EQ(rd8(p1 + kVariant), 1);
  EXPECT_EQ(rd16(p1 + kXi), 1900u - 88);
  EXPECT_EQ(rd16(p1 + kZi), 68u);
  // The leap in ends in a landing that strikes both props for the target
  // and shakes the ground while the landing frame has more than 6 ticks.
  int shakes = 0, passes = 0;
  while (rd8(o + kStatus) != 1 && passes++ < 400) {
    const bool landing = rd8(o + kStep4) == 10, long_left = rd16(o + kFrameTime) > 6;
    wr16(A5(kCameraY), 100);
    Pass(o);
    const uint32_t drop = 100 - rd16(A5(kCameraY));
    if (landing && long_left) {
      EXPECT_TRUE(drop == 2 || drop == 3) << drop;
      ++shakes;
    } else {
      EXPECT_EQ(drop, 0u);
    }
  }
  EXPECT_GT(shakes, 0);
  for (uint32_t prop : {p1, p2}) {
    EXPECT_EQ(rd8(prop + kEffect), 1);
    EXPECT_EQ(rd16(prop + kHitter), BirchHandleOf(PlayerRecord(0)));
  }
}

TEST_F(BirchBoss, Type8EscortsFreedMeanwhileAreNotStruck) {
  const uint32_t o = Boss(8, 1900);
  wr16(A5(kCameraX), 1808);
  Passes(o, 2);
  const uint32_t prop = BirchHandleAddr(birch_enemy8_escorts[0]);
  wr8(prop + kStatus, 0);
  int passes = 0;
  while (rd8(o + kStatus) != 1 && passes++ < 400) Pass(o);
  EXPECT_EQ(rd8(prop + kEffect), 0);
  EXPECT_EQ(birch_enemy_diag.bad_links, 1u);
}

TEST_F(BirchBoss, Type8DecisionWindows) {
  enum Expect { kNotFar, kFar, kBackOff, kSidestep };
  struct Case {
    int32_t dx, dz;
    Expect expect;
  };
  for (const Case& c : {Case{192, 0, kNotFar}, Case{-192, 0, kNotFar}, Case{193, 0, kFar}, Case{-193, 0, kFar},
                        Case{48, 12, kBackOff}, Case{-48, -12, kBackOff}, Case{48, 13, kSidestep},
                        Case{-48, -13, kSidestep}}) {
    for (uint32_t seed = 0; seed < 256; seed += 37) {
      SetUp();
      const uint32_t o = Fighting8(100);
      wr16(PlayerRecord(0) + kXi, uint32_t(100 + c.dx));
      wr16(PlayerRecord(0) + kZi, uint32_t(60 + c.dz));
      birch_sys.random_index = uint8_t(seed);
      Pass(o);
      const uint32_t state = rd8(o + kSub), count = rd8(o + 46);
      switch (c.expect) {
        case kNotFar: EXPECT_TRUE(state == 2 || state == 4 || state == 14) << c.dx << " " << state; break;
        case kFar: EXPECT_TRUE(state == 8 || state == 20) << c.dx << " " << state; break;
        case kBackOff: EXPECT_EQ(count, 24u) << c.dx; break;
        case kSidestep: EXPECT_EQ(count, 16u) << c.dx; break;
      }
    }
  }
}

TEST_F(BirchBoss, Type8BlocksAndEvasions) {
  // Frame code 45 takes nothing and starts no reaction; a frontal roll of -1
  // counters, 1 slides away out of the hit passes, 0 takes the hit.
  struct Case {
    uint32_t code, column, state, status, vitality;
  };
  for (const Case& c : {Case{45, 0, 2, 1, 240}, Case{3, 15, 16, 1, 240}, Case{3, 12, 22, 3, 240},
                        Case{3, 0, 2, 1, 200}}) {
    SetUp();
    const uint32_t o = Fighting8();
    wr8(o + kFacing, 0x20);
    Frontal(o);
    wr8(o + kAttackId, c.code);
    wr8(o + 46, 30);
    Hit(o, 200, 3, 2);
    Seed(1, c.column);
    Pass(o);
    EXPECT_EQ(rd16(o + kVitality), c.vitality) << c.code << " " << c.column;
    EXPECT_EQ(rd8(o + kStatus), c.status) << c.column;
    if (c.vitality == 240) {
      EXPECT_EQ(rd8(o + kSub), c.state) << c.column;
      EXPECT_EQ(rd8(o + kInReaction), 0) << c.column;
    } else {
      EXPECT_EQ(rd8(o + kReaction), 2);
    }
  }
}

TEST_F(BirchBoss, Type8KnockDownBouncesOnceThenSlams) {
  for (uint32_t seed = 0; seed < 256; ++seed) {
    SetUp();
    const uint32_t o = Fighting8();
    FromBehind(o);
    Hit(o, 200, 3, 4);
    birch_sys.random_index = uint8_t(seed);
    Pass(o);
    if (rd8(o + kReaction) != 4) continue;  // the roll made it a hop
    int bounces = 0, passes = 0;
    while (rd8(o + kInReaction) != 0 && passes++ < 400) {
      const uint32_t step = rd8(o + kStep5);
      Pass(o);
      if (step == 2 && rd8(o + kStep5) == 4) {
        ++bounces;
        EXPECT_EQ(Vy(o), Fx(2.5));
      }
    }
    EXPECT_EQ(bounces, 1);
    EXPECT_EQ(rd8(o + kSub), 26);
    return;
  }
  FAIL() << "no knock-down without the recovery";
}

// A whole fight: a reinforcement request at each threshold (one a hit),
// then the flags of the defeat in order and the round end once; the release
// counts the boss counter down again, below 0 too.
TEST_F(BirchBoss, Type8ScriptedFightToTheRoundEnd) {
  const uint32_t o = Fighting8();
  struct Step {
    uint32_t vitality;
    uint8_t reinforce;
  };
  for (const Step& s : {Step{200, 0}, Step{100, 1}, Step{110, 1}, Step{90, 0}, Step{59, 1}}) {
    wr8(A5(kReinforce), 0);
    FromBehind(o);
    Hit(o, s.vitality, 11);
    Pass(o);
    EXPECT_EQ(rd8(A5(kReinforce)), s.reinforce) << s.vitality;
    Passes(o, 3);
  }
  DefeatToRoundEnd(o);
  // Released from outside: counted down once more, and on below 0.
  birch_stage_boss_count = 0;
  wr8(o + kRoutine, 6);
  Pass(o);
  EXPECT_EQ(birch_stage_boss_count, -1);
  EXPECT_EQ(rd8(o + kStatus), 0);
}

}  // namespace
