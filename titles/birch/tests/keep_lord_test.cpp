// Enemy types 15 (the keep's lord) and 16 (the bird man): their tables,
// hit handling, reactions and defeats, and a scripted fight to the round's
// end.
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "shell/system/system_data.h"
#include "shell/title/title_settings.h"
#include "titles/birch/enemies/enemy_anims.h"
#include "titles/birch/enemies/boss.h"
#include "titles/birch/enemies/type15.h"
#include "titles/birch/enemies/type16.h"
#include "titles/birch/objects/stages.h"
#include "titles/birch/players/players.h"
#include "titles/birch/tests/birch_test_support.h"

namespace {

using namespace birch;
using namespace birch::obj;
using namespace birch::en;
using namespace birchtest;

class BirchKeep : public ::testing::Test {
 protected:
  void SetUp() override {
    FreshBoard();
    birch_obj_pools_init();
    birch_enemy_diag = {};
    birch_stage_boss_count = 1;
    for (uint32_t i = 0; i < 32; ++i) wr16(A5(kCmdQueue + 2 * i), 0xFFFF);
    wr16(A5(kAggressionPeriod), 1000);
    wr8(A5(kPlayerCount), 1);
    wr8(A5(kStage), 4);
    wr8(A5(kScreenLock), 1);
    // Player 1 in play, to the enemy's left, facing it.
    EnemiesTarget();
  }
  void TearDown() override {
    if (sd_ != nullptr) {
      CSystemData::Release();
      DestroyTitleSettings();
    }
  }
  uint32_t Make(uint32_t type, uint32_t variant, uint32_t sub, int32_t x) {
    birch_obj_alloc_a();
    const uint32_t o = cpu.a1;
    wr8(o + kStatus, 1);
    wr8(o + kType, type);
    wr8(o + kVariant, variant);
    wr8(o + kSubvariant, sub);
    wr8(o + kFacing, 0x20);
    wr16(o + kXi, uint32_t(x));
    wr16(o + kZi, 60);
    wr16(o + kTarget, BirchHandleOf(PlayerRecord(0)));
    return o;
  }
  static void SetCamera(int32_t x) { wr16(A5(kCameraX), uint32_t(x)); }
  // The lord after its start and its first entry step, then walking and
  // open to hits as it would be once it walked in.
  uint32_t Lord(uint32_t variant = 1, int32_t x = 300) {
    const uint32_t o = Make(15, variant, 0, x);
    Passes(o, 2);
    wr8(o + kStatus, 1);
    wr8(o + kSub, 2);
    wr16(o + kStep4, 0);
    wr8(o + t15::kWalkTimer, 50);
    t15::Play(o, t15::kWalkRelaxed);
    return o;
  }
  uint32_t Bird(uint32_t variant = 0, uint32_t sub = 5, int32_t x = 300) {
    const uint32_t o = Make(16, variant, sub, x);
    Passes(o, 2);
    return o;
  }
  static void Pass(uint32_t o) {
    cpu.a0 = o;
    rd8(o + kType) == 15 ? birch_t15_run() : birch_t16_run();
  }
  static void Passes(uint32_t o, int n) {
    for (int i = 0; i < n; ++i) Pass(o);
  }
  // The hit pass's writes for a blow of player 1 (player index `who`).
  static void Hit(uint32_t o, uint32_t vitality, uint32_t kind = 3, uint32_t reaction = 0, uint32_t who = 0) {
    PlayerBlow(o, vitality, kind, reaction, who);
  }
  static void FromBehind(uint32_t o) { wr8(PlayerRecord(0) + kFacing, rd8(o + kFacing)); }
  static void Frontal(uint32_t o) { wr8(PlayerRecord(0) + kFacing, rd8(o + kFacing) ^ 0x20); }
  // The random index set so that draw number `draw` (1 the next) gives
  // `value` in the bits of `mask`.
  static void Seed(uint32_t draw, uint32_t value, uint32_t mask = 15) {
    ASSERT_TRUE(SeedRandom(draw, value, mask)) << "no random index gives " << value;
  }
  void Unlock(bool on) {
    CreateTitleSettings();
    ResetTitleSettings();
    sd_ = CSystemData::Acquire();
    sd_->collectibles.switches.data()[47] = on ? 1 : 0;
  }
  static std::vector<uint16_t> Commands() { return QueuedCommands(); }
  // The pool C records of a type and variant in play.
  static int CountC(uint32_t type, uint32_t variant) {
    int n = 0;
    for (uint32_t k = 0; k < 30; ++k) {
      const uint32_t r = A5(kPoolC) + k * kObjectBytes;
      n += rd8(r + kStatus) != 0 && rd8(r + kType) == type && rd8(r + kVariant) == variant;
    }
    return n;
  }
  CSystemData* sd_ = nullptr;
};

// ---- The keep's lord -----------------------------------------------------------------------------

TEST_F(BirchKeep, LordVitalityAndThresholdsByPlayerCount) {
  struct Case {
    uint32_t players, vitality, stance, reinforce;
  };
  for (const Case& c : {Case{1, 360, 315, 270}, Case{2, 480, 420, 360}, Case{3, 480, 420, 360}}) {
    SetUp();
    wr8(A5(kPlayerCount), c.players);
    const uint32_t o = Make(15, 1, 0, 300);
    Pass(o);
    EXPECT_EQ(rd16(o + kVitalityMax), c.vitality) << c.players;
    EXPECT_EQ(rd16(o + kVitality), c.vitality);
    EXPECT_EQ(rd16(o + t15::kStanceAt), c.stance);
    EXPECT_EQ(rd16(o + t15::kReinforceAt), c.reinforce);
    EXPECT_EQ(rd8(o + kStatus), 3);
    EXPECT_EQ(rd8(o + kLevel), 1);
    EXPECT_EQ(rd8(o + kLevelLimit), 3);
    EXPECT_TRUE(Requested(16));
  }
}

// Waiting unseen, it opens to hits only once the screen is locked and it
// stands at most 416 px right of the scroll.
TEST_F(BirchKeep, LordWalksInOnlyWhenLockedAndNear) {
  struct Case {
    uint8_t lock;
    int32_t dx;
    bool open;
  };
  for (const Case& c : {Case{0, 300, false}, Case{1, 417, false}, Case{1, 416, true}, Case{1, 100, true}}) {
    SetUp();
    wr8(A5(kScreenLock), c.lock);
    wr16(A5(kCameraX), 1000);
    const uint32_t o = Make(15, 1, 0, 1000 + c.dx);
    Passes(o, 3);
    EXPECT_EQ(rd8(o + kStatus), c.open ? 1 : 3) << int(c.lock) << " " << c.dx;
    EXPECT_EQ(rd8(o + kStep4), c.open ? 4 : 2);
  }
}

// While it waits unseen it is never drawn, and it rumbles: sound 90 and a
// one-frame shake on each of 6 updates, every 60 updates.
TEST_F(BirchKeep, LordRumblesUnseenWhileItWaits) {
  wr8(A5(kScreenLock), 0);
  const uint32_t o = Make(15, 1, 0, 500);
  int shakes = 0, rumbles = 0;
  for (int i = 0; i < 130; ++i) {
    wr16(A5(kSoundWrite), 0);
    Pass(o);
    rumbles += Requested(90);
    if (rd8(A5(kScrollPending)) != 0) {
      ++shakes;
      wr8(A5(kScrollPending), 0);
    }
    EXPECT_EQ(rd8(o + kVisible), 0);
  }
  EXPECT_EQ(rumbles, 3);
  EXPECT_EQ(shakes, 18);
  EXPECT_EQ(rd8(o + kStatus), 3);
}

TEST_F(BirchKeep, LordNeverParriesFromBehindClass11OrInTheAir) {
  enum Kind { kBehind, kClass11, kAir, kHitterGone };
  for (Kind k : {kBehind, kClass11, kAir, kHitterGone}) {
    for (uint32_t column = 0; column < 16; ++column) {
      SetUp();
      const uint32_t o = Lord();
      k == kBehind ? FromBehind(o) : Frontal(o);
      if (k == kAir) wr8(o + kAirborne, 9);
      Hit(o, 200, k == kClass11 ? 11 : 3);
      if (k == kHitterGone) wr16(o + kHitter, BirchHandleOf(A5(kPoolA) + 5 * kObjectBytes));
      Seed(2, column);
      Pass(o);
      EXPECT_EQ(rd16(o + kVitalityShown), 200) << k << " column " << column;
      EXPECT_EQ(rd8(o + t15::kParrying), 0);
    }
  }
  EXPECT_GT(birch_enemy_diag.bad_links, 0u);
}

// A killing blow leaves 0, so variant 1 parries by its row for 40 or less
// (columns 1, 3, 5, 8, 10, 14): the vitality comes back, the hitter's run
// is broken and the grab starts (its wind-up in the relaxed stance); a
// blow during the parry does nothing.
TEST_F(BirchKeep, LordParriedKillingBlow) {
  for (uint32_t column = 0; column < 16; ++column) {
    SetUp();
    const uint32_t o = Lord();
    Frontal(o);
    wr8(PlayerRecord(0) + kPlScoreRow, 2);
    wr8(PlayerRecord(0) + kPlChain, 15);
    Hit(o, 0);
    Seed(2, column);
    Pass(o);
    const bool parry = column == 1 || column == 3 || column == 5 || column == 8 || column == 10 || column == 14;
    EXPECT_EQ(rd8(o + kRoutine), parry ? 2 : 4) << column;
    if (!parry) continue;
    EXPECT_EQ(rd16(o + kVitality), 360);
    EXPECT_EQ(rd8(PlayerRecord(0) + kPlChain), 255);
    EXPECT_EQ(rd8(PlayerRecord(0) + kPlScoreRow), 0);
    EXPECT_EQ(rd8(o + kSub), 14);
    EXPECT_EQ(rd8(o + t15::kParrying), 1);
    EXPECT_EQ(CountC(2, 7), 1);
    EXPECT_TRUE(Requested(61));
    EXPECT_TRUE(Requested(50));
    Hit(o, 300);
    Pass(o);
    EXPECT_EQ(rd16(o + kVitality), 360);
    EXPECT_EQ(rd8(o + kSub), 14);
  }
}

// Stun against {91, 86, 81}: 86-90 flinch, 81-85 and 91 or more knock it
// down; in the ready stance a flinch is a shudder.
TEST_F(BirchKeep, LordReactionByStunAndStance) {
  enum Outcome { kFlinch, kKnockdown, kShudder };
  struct Case {
    uint32_t stance, stun;
    Outcome out;
  };
  for (const Case& c : {Case{0, 80, kFlinch}, Case{0, 81, kKnockdown}, Case{0, 85, kKnockdown}, Case{0, 86, kFlinch},
                        Case{0, 90, kFlinch}, Case{0, 91, kKnockdown}, Case{0, 140, kKnockdown},
                        Case{1, 88, kShudder}, Case{1, 70, kShudder}, Case{1, 91, kKnockdown}}) {
    SetUp();
    const uint32_t o = Lord();
    wr8(o + t15::kStance, c.stance);
    FromBehind(o);
    Hit(o, 340, 3, 2);
    wr8(o + kStun, c.stun);
    Pass(o);
    const uint32_t mode = c.out == kKnockdown ? 4 : c.out == kFlinch ? 2 : 0;
    EXPECT_EQ(rd8(o + kReaction), mode) << c.stance << " " << c.stun;
    EXPECT_EQ(rd8(o + kStun), c.out == kKnockdown ? 0 : c.stun);
    if (c.out == kShudder) {
      EXPECT_EQ(rd8(o + t15::kCount46), 8);
    }
    if (c.out == kKnockdown) {
      EXPECT_NE(rd8(o + kAirborne), 0);
    }
  }
}

// The award by the killer's +28 (a value past the three players is held to
// the third) and its run; twice under the bonus option while the kill
// counter grows by one.
TEST_F(BirchKeep, LordAwardByKillerRunAndVariant) {
  struct Case {
    uint32_t variant, who, run;
    bool bonus;
    std::vector<uint16_t> commands;
  };
  const Case cases[] = {
      {0, 0, 0, false, {0x0754, 0x0830, 0x0930}},
      {1, 0, 0, false, {0x07DC, 0x08D4, 0x09D4}},
      {0, 1, 3, false, {0x0884, 0x0774, 0x0974}},
      {1, 2, 2, false, {0x09DC, 0x08D4, 0x07D4}},
      {0, 3, 0, false, {0x0954, 0x0830, 0x0730}},
      {0, 200, 1, false, {0x0974, 0x0854, 0x0754}},
      {0, 0, 0, true, {0x0754, 0x0830, 0x0930, 0x0754, 0x0830, 0x0930}},
  };
  for (const Case& c : cases) {
    SetUp();
    Unlock(c.bonus);
    wr8(A5(kRunningGame), 1);
    const uint32_t o = Lord(c.variant);
    wr8(PlayerRecord(0) + kPlScoreRow, c.run);
    wr8(PlayerRecord(0) + kPlDefeatCount, 4);
    FromBehind(o);
    Hit(o, 0, 3, 0, c.who);
    Pass(o);
    EXPECT_EQ(Commands(), c.commands) << c.variant << " " << c.who << " " << c.run;
    EXPECT_EQ(rd8(PlayerRecord(0) + kPlDefeatCount), 5);
    TearDown();
    sd_ = nullptr;
  }
}

// A wiped variant-0 lord runs its whole defeat, the stage-clear texts
// included, and leaves an item unless the wipe follows a boss's fall.
TEST_F(BirchKeep, WipedLordRunsItsWholeDefeat) {
  struct Case {
    uint32_t flag, flag2, item;
  };
  for (const Case& c : {Case{1, 0, 0x0803}, Case{2, 0, 0}, Case{0, 1, 0x0600}}) {
    SetUp();
    const uint32_t o = Lord(0);
    wr8(A5(kSweepFlag), c.flag);
    wr8(A5(kSweepFlag2), c.flag2);
    Pass(o);
    EXPECT_EQ(rd8(o + kRoutine), 4);
    EXPECT_EQ(CountC(8, 3), c.item == 0x0803);
    EXPECT_EQ(CountC(6, 0), c.item == 0x0600);
    int passes = 0;
    while (rd16(TextCell(31, 8)) == 0 && passes++ < 300) Pass(o);
    EXPECT_NE(rd16(TextCell(31, 8)), 0) << "the stage digit";
    passes = 0;
    while (rd8(o + kStatus) != 0 && passes++ < 300) Pass(o);
    EXPECT_EQ(rd8(o + kStatus), 0);
    EXPECT_EQ(Commands(), std::vector<uint16_t>{});
  }
}

// The fight of variant 1 with one player: reinforcements at 270, 180 and
// 90, a change of stance at 315, 270, 225, 180, 135 and 90; then the killing blow: the wipe
// flag, the boss-defeated flag and the items at once; the stage digit on
// landing; the round won after the 180-pass lie; the round's end once,
// when the players are ready.
TEST_F(BirchKeep, ScriptedLordFightToTheRoundEnd) {
  const uint32_t o = Lord(1);
  const uint32_t round = rd8(A5(kRound));
  struct Step {
    uint32_t vitality;
    bool reinforce;
    uint32_t stance;
  };
  for (const Step& s : {Step{300, false, 1}, Step{270, true, 0}, Step{250, false, 0}, Step{180, true, 1},
                        Step{100, false, 0}, Step{90, true, 1}}) {
    wr8(A5(kReinforce), 0);
    FromBehind(o);
    Hit(o, s.vitality, 11);
    Pass(o);
    EXPECT_EQ(rd8(A5(kReinforce)), s.reinforce ? 136 : 0) << s.vitality;
    EXPECT_EQ(rd8(o + t15::kStance), s.stance) << s.vitality;
    // Let the reaction and any stance change run out.
    for (int i = 0; i < 200 && (rd8(o + kInReaction) != 0 || rd8(o + kSub) >= 18 || rd8(o + kAirborne) != 0); ++i)
      Pass(o);
    wr8(o + kHold, 0);
  }
  FromBehind(o);
  Hit(o, 0, 11);
  Pass(o);
  EXPECT_EQ(rd8(A5(kSweepFlag)), 2);
  EXPECT_EQ(rd8(A5(kClockStop)), 1);
  EXPECT_EQ(rd8(PlayerRecord(0) + kPlBossSlayer), 1);
  EXPECT_EQ(CountC(6, 0), 2);
  EXPECT_EQ(rd8(A5(kRoundWon)), 0);
  int passes = 0;
  while (rd16(TextCell(31, 8)) == 0 && passes++ < 300) Pass(o);
  EXPECT_NE(rd16(TextCell(31, 8)), 0);
  EXPECT_EQ(rd8(o + kSub), 6);
  Passes(o, 179);
  EXPECT_EQ(rd8(A5(kRoundWon)), 0) << "the lie lasts 180 passes";
  Pass(o);
  EXPECT_EQ(rd8(A5(kRoundWon)), 1);
  Passes(o, 200);
  EXPECT_EQ(rd8(A5(kRound)), round) << "the players are not ready";
  EXPECT_EQ(birch_stage_boss_count, 1);
  wr8(PlayerRecord(0) + birch::pl::kRoundEndDone, 1);
  Passes(o, 100);
  EXPECT_EQ(rd8(A5(kRound)), round + 1);
  EXPECT_EQ(birch_stage_boss_count, 0);
  EXPECT_EQ(birch_enemy_diag.bad_dispatch, 0u);
}

// The leap from the crouch's last tick: higher and heavier below 180
// vitality; a stance change pending takes its turn at the next decision,
// before any distance test.
TEST_F(BirchKeep, LordLeapByVitalityAndPendingStance) {
  struct Case {
    uint32_t vitality;
    int32_t vy, gravity;
  };
  for (const Case& c : {Case{179, Fx(9.0), int32_t(0xFFFF8800)}, Case{180, Fx(8.0), int32_t(0xFFFFB000)}}) {
    SetUp();
    const uint32_t o = Lord();
    wr16(o + kVitality, c.vitality);
    wr16(o + kVitalityShown, c.vitality);
    wr8(o + kSub, 8);
    t15::Play(o, t15::kLeapCrouch);
    wr16(o + kFrameTime, 1);
    Pass(o);
    EXPECT_EQ(rd8(o + kStep4), 2) << c.vitality;
    EXPECT_EQ(rd8(o + kAirborne), 9);
    EXPECT_EQ(int32_t(rd32(o + kVy)), c.vy) << c.vitality;
    EXPECT_EQ(int32_t(rd32(o + kGravity)), c.gravity);
  }
  for (uint32_t stance : {0u, 1u}) {
    SetUp();
    const uint32_t o = Lord();
    wr8(o + t15::kStancePending, 1);
    wr8(o + t15::kStanceSub, stance != 0 ? 18 : 20);
    // The player far off: a far choice would walk.
    wr16(PlayerRecord(0) + kXi, 0);
    wr8(o + t15::kWalkTimer, 1);
    Pass(o);
    EXPECT_EQ(rd8(o + kSub), stance != 0 ? 18 : 20);
    EXPECT_EQ(rd8(o + kStep4), 2);
    EXPECT_EQ(rd8(o + t15::kStancePending), 0);
  }
}

// A knocked-down bird man slides while more than 24 ticks of its lying
// frame are left, then gets up through its recovery.
TEST_F(BirchKeep, BirdManSlidesWhileLying) {
  const uint32_t o = Bird(0);
  FromBehind(o);
  Hit(o, 40, 3, 4);
  Pass(o);
  EXPECT_EQ(rd8(o + kStep5), 2);
  for (int i = 0; i < 100 && rd8(o + kStep5) == 2; ++i) Pass(o);
  ASSERT_EQ(rd8(o + kStep5), 4) << "landed";
  std::vector<int32_t> moves;
  int32_t x = int32_t(rd32(o + kX));
  while (rd8(o + kStep5) == 4 && rd8(o + kSub) != t16::kSubRecover && moves.size() < 100) {
    const uint32_t left = rd16(o + kFrameTime);
    Pass(o);
    if (rd8(o + kSub) == t16::kSubRecover) break;
    moves.push_back(int32_t(rd32(o + kX)) - x);
    x = int32_t(rd32(o + kX));
    EXPECT_EQ(moves.back() != 0, left > 24) << left;
  }
  EXPECT_EQ(rd8(o + kSub), t16::kSubRecover);
  EXPECT_EQ(rd8(o + kStatus), 1);
}

// The grab takes hold only of a player record that does not guard facing
// away; a contact with anything else, or a link that leads nowhere, ends
// it at once.
TEST_F(BirchKeep, LordGrabHoldsOnlyAPlayer) {
  enum Other { kPlayer, kGuardingAway, kPoolObject, kGone };
  for (Other k : {kPlayer, kGuardingAway, kPoolObject, kGone}) {
    SetUp();
    const uint32_t o = Lord();
    wr8(o + t15::kStance, 1);
    wr8(o + kSub, 6);
    t15::Play(o, t15::kGrabbing);
    const uint32_t p = PlayerRecord(0);
    uint32_t held = p;
    if (k == kGuardingAway) {
      wr8(p + kAttackId, 14);
      wr8(p + kFacing, rd8(o + kFacing) ^ 0x20);
    }
    if (k == kPoolObject) {
      birch_obj_alloc_a();
      held = cpu.a1;
      wr8(held + kStatus, 1);
      wr8(held + kPoolId, 1);
    }
    wr8(o + kGrab, 1);
    wr16(o + kHitter, k == kGone ? BirchHandleOf(A5(kPoolA) + 3 * kObjectBytes) : BirchHandleOf(held));
    Pass(o);
    const bool holds = k == kPlayer;
    // Let go, it decides again at once.
    EXPECT_EQ(rd8(o + kStep4), holds ? 2 : 0) << k;
    EXPECT_EQ(rd8(o + kGrab), holds ? 1 : 0);
    EXPECT_EQ(rd8(p + kGrab), holds ? 1 : 0);
    EXPECT_EQ(rd16(p + kPlGrabber), holds ? BirchHandleOf(o) : 0u);
  }
}

// The heavy blow shakes the ground while its box is out and, on the box's
// last tick, throws up debris 88 px ahead with sound 90.
TEST_F(BirchKeep, LordHeavyBlowShakesAndThrowsDebrisAhead) {
  for (uint32_t facing : {0u, 0x20u}) {
    SetUp();
    const uint32_t o = Lord(1, 250);
    wr16(PlayerRecord(0) + kXi, 100);
    wr8(o + t15::kStance, 1);
    wr8(o + kFacing, facing);
    wr8(o + kSub, 4);
    t15::Play(o, t15::kHeavyBlow);
    int shakes = 0;
    for (int i = 0; i < 60 && CountC(24, 0) == 0; ++i) {
      Pass(o);
      if (rd8(A5(kScrollPending)) != 0) {
        ++shakes;
        wr8(A5(kScrollPending), 0);
      }
    }
    EXPECT_EQ(CountC(24, 0), 7) << facing;
    EXPECT_GT(shakes, 1);
    EXPECT_TRUE(Requested(90));
    for (uint32_t k = 0; k < 30; ++k) {
      const uint32_t r = A5(kPoolC) + k * kObjectBytes;
      if (rd8(r + kStatus) != 0 && rd8(r + kType) == 24) {
        EXPECT_EQ(sx16(rd16(r + kXi)), facing == 0 ? 338 : 162);
      }
    }
  }
}

// The decision by the distances to the target: level with it in X but off
// its lane it walks along X for 39 updates, on it it backs away for 15;
// far (past 144 in X or 24 in Z) and middle distances take their moves
// from their own tables (a guard of 40 and of 30 in the columns chosen).
TEST_F(BirchKeep, LordDecisionByDistance) {
  struct Case {
    int32_t dx, dz;
    uint32_t column;  // the move's column, for the tables' choices
    uint32_t sub, walk, guard;
  };
  for (const Case& c : {Case{10, 20, 0, 2, 39, 0}, Case{-31, -13, 0, 2, 39, 0}, Case{10, 5, 0, 2, 15, 0},
                        Case{-32, 11, 0, 2, 15, 0}, Case{-200, 0, 7, 10, 0, 40}, Case{100, 30, 7, 10, 0, 40},
                        Case{130, 0, 4, 10, 0, 30}, Case{-123, 20, 4, 10, 0, 30}}) {
    SetUp();
    const uint32_t o = Lord(1, 300);
    wr16(PlayerRecord(0) + kXi, uint32_t(300 + c.dx));
    wr16(PlayerRecord(0) + kZi, uint32_t(60 + c.dz));
    wr8(o + t15::kWalkTimer, 1);
    wr8(o + t15::kReactTimer, 50);
    Seed(2, c.column);
    Pass(o);
    EXPECT_EQ(rd8(o + kSub), c.sub) << c.dx << " " << c.dz;
    if (c.walk != 0) {
      EXPECT_EQ(rd8(o + t15::kWalkTimer), c.walk) << c.dx << " " << c.dz;
    }
    EXPECT_EQ(rd8(o + t15::kGuardTimer), c.guard) << c.dx << " " << c.dz;
  }
}

// Bytes outside their tables release the enemy with one diagnostic.
TEST_F(BirchKeep, BytesOutsideTheirTablesRelease) {
  struct Case {
    uint32_t type, variant, sub, field, value;
  };
  for (const Case& c : {Case{15, 2, 0, 0, 0}, Case{15, 1, 1, 0, 0}, Case{15, 1, 0, kSub, 24},
                        Case{15, 1, 0, kReaction, 6}, Case{16, 2, 5, 0, 0}, Case{16, 0, 7, 0, 0},
                        Case{16, 0, 5, kSub, 22}, Case{16, 0, 5, kReaction, 3}}) {
    SetUp();
    const uint32_t o = Make(c.type, c.variant, c.sub, 300);
    Pass(o);
    if (rd8(o + kStatus) != 0) {
      if (c.field != 0) {
        wr8(o + kStatus, 1);
        wr8(o + c.field, c.value);
        if (c.field == kReaction) wr8(o + kInReaction, 1);
        if (c.type == 15) wr8(o + kSub, c.field == kSub ? c.value : 2);
      }
      Pass(o);
    }
    EXPECT_EQ(rd8(o + kStatus), 0) << c.type << " " << c.variant << " " << c.sub << " " << c.field;
    EXPECT_EQ(birch_enemy_diag.bad_dispatch, 1u);
  }
}

// ---- The bird man ------------------------------------------------------------------------------------

TEST_F(BirchKeep, BirdManDodgeRestoresVitality) {
  // The killing blow leaves 0: variant 1 dodges by its row for 40 or less
  // (columns 0, 2 and 9).
  for (uint32_t column = 0; column < 16; ++column) {
    SetUp();
    const uint32_t o = Bird(1);
    Frontal(o);
    wr8(PlayerRecord(0) + kPlScoreRow, 3);
    Hit(o, 0);
    Seed(1, column);
    Pass(o);
    const bool dodge = column == 0 || column == 2 || column == 9;
    EXPECT_EQ(rd8(o + kRoutine), dodge ? 2 : 4) << column;
    if (!dodge) continue;
    EXPECT_EQ(rd16(o + kVitality), 64);
    EXPECT_EQ(rd8(o + kStatus), 3);
    EXPECT_EQ(rd8(o + kSub), 10);
    EXPECT_EQ(rd8(PlayerRecord(0) + kPlScoreRow), 0);
    EXPECT_EQ(rd8(PlayerRecord(0) + kPlChain), 255);
    EXPECT_TRUE(Requested(61));
    // A blow during the dodge: an 8-pass wait, open to hits.
    FromBehind(o);
    Hit(o, 40, 11);
    wr8(o + kInReaction, 0);
    Pass(o);
    EXPECT_EQ(rd8(o + kSub), 6);
    EXPECT_EQ(rd8(o + kStatus), 1);
  }
}

TEST_F(BirchKeep, BirdManNeverDodgesFromBehindClass11OrAsTheAttractWalker) {
  enum Kind { kBehind, kClass11, kWalker };
  for (Kind k : {kBehind, kClass11, kWalker}) {
    for (uint32_t column = 0; column < 16; ++column) {
      SetUp();
      const uint32_t o = Bird(1, k == kWalker ? 6 : 5);
      k == kBehind ? FromBehind(o) : Frontal(o);
      Hit(o, 0, k == kClass11 ? 11 : 3);
      Seed(1, column);
      Pass(o);
      EXPECT_EQ(rd8(o + kRoutine), 4) << k << " " << column;
    }
  }
}

// The dive from a wait: the target in play, more than 96 px off in X and
// within -7..8 in Z.
TEST_F(BirchKeep, BirdManDivesOnlyAtATargetInLine) {
  struct Case {
    int32_t dx, dz;
    bool in_play, dive;
  };
  for (const Case& c : {Case{-97, 0, true, true}, Case{-96, 0, true, false}, Case{97, 0, true, true},
                        Case{96, 0, true, false}, Case{-200, -7, true, true}, Case{-200, 8, true, true},
                        Case{-200, -8, true, false}, Case{-200, 9, true, false}, Case{-200, 0, false, false}}) {
    SetUp();
    const uint32_t o = Bird(0, 5, 400);
    wr8(o + kSub, t16::kSubWait);
    wr8(o + t16::kWaitTimer, 50);
    const uint32_t p = PlayerRecord(0);
    wr16(p + kXi, uint32_t(400 + c.dx));
    wr16(p + kZi, uint32_t(60 + c.dz));
    if (!c.in_play) wr8(p + kStatus, 0);
    Seed(1, 0, 31);
    Pass(o);
    EXPECT_EQ(rd8(o + kSub), c.dive ? 18 : t16::kSubWait) << c.dx << " " << c.dz << " " << c.in_play;
  }
}

// The dive runs at 4 px a pass across the screen, its cry every eighth
// step, and ends in the talons' strike within 40 px of the target.
TEST_F(BirchKeep, BirdManDiveEndsInAStrike) {
  const uint32_t o = Bird(0, 5, 400);
  wr8(o + kSub, t16::kSubWait);
  wr8(o + t16::kWaitTimer, 50);
  wr16(PlayerRecord(0) + kXi, 180);
  Seed(1, 0, 31);
  Pass(o);
  ASSERT_EQ(rd8(o + kSub), 18);
  int passes = 0;
  int32_t x = sx16(rd16(o + kXi));
  while (rd8(o + kSub) == 18 && passes++ < 100) {
    Pass(o);
    const int32_t now = sx16(rd16(o + kXi));
    if (rd8(o + kSub) == 18) {
      EXPECT_EQ(now - x, -4);
    }
    x = now;
  }
  EXPECT_EQ(rd8(o + kSub), 4);
  EXPECT_LE(std::abs(sx16(rd16(o + kXi)) - 180), 40);
  EXPECT_TRUE(Requested(80));
}

// The entries by sub-variant, after the start and one entry pass (the
// player at X 200, Z 72): perched until a player comes within 128 px,
// walking in at the target's depth or plainly, patrolling along its
// facing, the attract's walk; and flying in, closed to hits, until it is
// at most 288 px from the scroll's left.
TEST_F(BirchKeep, BirdManEntries) {
  constexpr uint32_t kAny = 99;
  struct Case {
    uint32_t sub;
    int32_t x;
    uint32_t state, status, direction, z;
  };
  for (const Case& c : {Case{0, 300, 6, 1, kAny, 60}, Case{1, 400, 0, 1, kAny, 60}, Case{2, 350, 2, 1, kAny, 72},
                        Case{3, 350, 0, 1, 24, 60}, Case{5, 350, 2, 1, kAny, 60}, Case{6, 350, 20, 1, 24, 60},
                        Case{4, 288, 2, 1, 24, 60}, Case{4, 289, 0, 3, 24, 60}}) {
    SetUp();
    wr16(PlayerRecord(0) + kZi, 72);
    const uint32_t o = Make(16, 0, c.sub, c.sub == 4 ? 400 : c.x);
    Passes(o, 2);
    if (c.sub == 4) {
      wr16(o + kXi, uint32_t(c.x));
      Pass(o);
    }
    EXPECT_EQ(rd8(o + kSub), c.state) << c.sub << " " << c.x;
    EXPECT_EQ(rd8(o + kStatus), c.status) << c.sub << " " << c.x;
    if (c.direction != kAny) {
      EXPECT_EQ(rd8(o + kDirection), c.direction) << c.sub;
    }
    EXPECT_EQ(rd16(o + kZi), c.z) << c.sub;
  }
}

// Aligning with a player level in X but off its lane, variant 0's far
// move of column 7 holds off: up or down the screen away from the middle
// lane (toward -Z above Z 60, +Z at 60 or less) for 11 updates, then back
// to walking with both approach offsets turned to the other side.
TEST_F(BirchKeep, BirdManHoldsOffThenTurnsItsOffsets) {
  for (uint32_t z : {61u, 60u}) {
    SetUp();
    const uint32_t o = Bird(0, 5, 300);
    wr16(o + kZi, z);
    wr16(PlayerRecord(0) + kXi, 330);
    wr16(PlayerRecord(0) + kZi, z > 60 ? z + 20 : z - 20);
    const uint32_t dx = rd16(o + kApproachDx), dx2 = rd16(o + kApproachDx2);
    wr8(o + kSub, t16::kSubWalk);
    wr8(o + t16::kWalkTimer, 1);
    Seed(1, 7);
    Pass(o);
    ASSERT_EQ(rd8(o + kSub), 12) << z;
    EXPECT_EQ(rd8(o + kDirection), z > 60 ? 16u : 0u);
    for (int i = 0; i < 10; ++i) Pass(o);
    EXPECT_EQ(rd8(o + kSub), 12) << z;
    Pass(o);
    EXPECT_EQ(rd8(o + kSub), t16::kSubWalk) << z;
    EXPECT_EQ(rd16(o + kApproachDx), (-dx) & 0xFFFF);
    EXPECT_EQ(rd16(o + kApproachDx2), (-dx2) & 0xFFFF);
  }
}

// The attract's walker: 1 vitality of 8, 150 passes of walking, a strike,
// then a 255-pass wait while it stands on the player.
TEST_F(BirchKeep, AttractWalkerWalksInThenRests) {
  const uint32_t o = Bird(0, 6, 500);
  EXPECT_EQ(rd16(o + kVitality), 1);
  EXPECT_EQ(rd16(o + kVitalityMax), 8);
  EXPECT_EQ(rd8(o + kSub), 20);
  int walked = 0;
  while (rd8(o + kSub) == 20 && walked < 400) {
    Pass(o);
    ++walked;
  }
  EXPECT_EQ(walked, 150);
  EXPECT_EQ(rd8(o + kSub), 4);
  // Standing on the player when the strike ends: it backs away in its wait.
  wr16(PlayerRecord(0) + kXi, rd16(o + kXi));
  wr16(PlayerRecord(0) + kZi, rd16(o + kZi));
  for (int i = 0; i < 100 && rd8(o + kSub) == 4; ++i) Pass(o);
  EXPECT_EQ(rd8(o + kSub), t16::kSubWait);
  EXPECT_GE(rd8(o + t16::kWaitTimer), 250);
}

// Getting up: the delay runs down only while the bird man is seen.
TEST_F(BirchKeep, BirdManRecoveryDelayCountsOnlyWhileVisible) {
  for (bool seen : {true, false}) {
    SetUp();
    SetCamera(1000);
    const uint32_t o = Bird(0, 5, seen ? 1200 : 920);
    wr8(o + kSub, t16::kSubRecover);
    wr8(o + kStep4, 2);
    wr8(o + t16::kRecoverDelay, 20);
    // Off screen it goes on to its last step at once.
    Passes(o, seen ? 5 : 1);
    EXPECT_EQ(rd8(o + kStep4), seen ? 2 : 4) << seen;
    if (seen) {
      EXPECT_EQ(rd8(o + t16::kRecoverDelay), 15);
    }
  }
}

// Stun against variant 0's {30, 26, 24}: with reaction 2, heavy knocks it
// down and light sends it hopping back; reaction 0 only flinches (heavy or
// light) and reaction 4 always knocks it down; a knockdown clears the stun.
TEST_F(BirchKeep, BirdManReactionByModeAndStun) {
  enum Outcome { kFlinch, kHop, kKnockdown };
  struct Case {
    uint32_t mode, stun;
    Outcome out;
  };
  for (const Case& c : {Case{2, 23, kHop}, Case{2, 24, kKnockdown}, Case{2, 25, kKnockdown}, Case{2, 26, kHop},
                        Case{2, 29, kHop}, Case{2, 30, kKnockdown}, Case{0, 30, kFlinch}, Case{0, 24, kFlinch},
                        Case{4, 0, kKnockdown}}) {
    SetUp();
    const uint32_t o = Bird(0);
    FromBehind(o);
    Hit(o, 40, 3, c.mode);
    wr8(o + kStun, c.stun);
    Pass(o);
    const uint32_t vy = c.out == kKnockdown ? 0x3A000u : c.out == kHop ? 0x1A000u : 0u;
    EXPECT_EQ(rd32(o + kVy), vy) << c.mode << " " << c.stun;
    EXPECT_EQ(rd8(o + kAirborne), c.out == kFlinch ? 0 : 1);
    EXPECT_EQ(rd8(o + kStun), c.out == kKnockdown ? 0 : c.stun);
  }
}

// The approach walk turns one direction step a decision, and decides every
// 5 updates.
TEST_F(BirchKeep, BirdManApproachTurnsOneStepADecision) {
  const uint32_t o = Bird(0, 5, 500);
  wr16(PlayerRecord(0) + kXi, 100);
  wr8(o + kSub, t16::kSubWalk);
  wr8(o + t16::kWalkTimer, 1);
  wr8(o + kDirection, 8);
  wr8(o + kDirectionSaved, 8);
  std::vector<uint32_t> turns;
  for (int i = 0; i < 15; ++i) {
    Pass(o);
    turns.push_back(rd8(o + kDirection));
  }
  EXPECT_EQ(turns, (std::vector<uint32_t>{7, 7, 7, 7, 7, 6, 6, 6, 6, 6, 5, 5, 5, 5, 5}));
}

// The award by the killer's +28 (held to 0-2): the kill counter grows once
// per award, so by two under the bonus option.
TEST_F(BirchKeep, BirdManAwardAndKillCounter) {
  struct Case {
    uint32_t variant, who, run;
    bool bonus;
    std::vector<uint16_t> commands;
    uint32_t kills;
  };
  const Case cases[] = {
      {0, 0, 0, false, {0x0730, 0x08A4, 0x09A4}, 1},
      {1, 1, 2, false, {0x087C, 0x0768, 0x0968}, 1},
      {0, 9, 3, false, {0x0974, 0x0854, 0x0754}, 1},
      {1, 0, 0, true, {0x0754, 0x0830, 0x0930, 0x0754, 0x0830, 0x0930}, 2},
  };
  for (const Case& c : cases) {
    SetUp();
    Unlock(c.bonus);
    wr8(A5(kRunningGame), 1);
    const uint32_t o = Bird(c.variant);
    wr8(PlayerRecord(0) + kPlScoreRow, c.run);
    wr8(PlayerRecord(0) + kPlDefeatCount, 0);
    FromBehind(o);
    Hit(o, 0, 3, 0, c.who);
    Pass(o);
    EXPECT_EQ(Commands(), c.commands) << c.variant << " " << c.who;
    EXPECT_EQ(rd8(PlayerRecord(0) + kPlDefeatCount), c.kills);
    EXPECT_TRUE(Requested(37));
    TearDown();
    sd_ = nullptr;
  }
}

// Both variants leave through the wipe steps, with their items.
TEST_F(BirchKeep, BirdManWipeItemsByVariant) {
  struct Case {
    uint32_t variant, flag, flag2, type, item_variant;
    bool item;
  };
  for (const Case& c : {Case{0, 1, 0, 8, 1, true}, Case{1, 1, 0, 8, 0, true}, Case{1, 2, 0, 8, 0, false},
                        Case{0, 0, 1, 6, 0, true}, Case{1, 0, 1, 6, 0, true}}) {
    SetUp();
    const uint32_t o = Bird(c.variant);
    wr8(A5(kSweepFlag), c.flag);
    wr8(A5(kSweepFlag2), c.flag2);
    Pass(o);
    EXPECT_EQ(rd8(o + kRoutine), 4);
    EXPECT_EQ(CountC(c.type, c.item_variant), c.item ? 1 : 0) << c.variant << " " << c.flag;
  }
}

}  // namespace
