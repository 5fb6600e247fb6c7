// Enemy type 14, the general, on foot and in the saddle: its rows and
// thresholds, the guard and the blows it never guards, the wait without a
// target, the special roll's countdown, the volley and the wide jump, the
// saddle's entrance, parry, guard pose and dismount, the climb back onto a
// mount, the links it follows only while they lead back, and the scripted
// fight to the round end.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "shell/system/system_data.h"
#include "shell/title/title_settings.h"
#include "titles/birch/data/general_sprites.h"
#include "titles/birch/enemies/enemy_anims.h"
#include "titles/birch/enemies/type14.h"
#include "titles/birch/enemies/type5.h"
#include "titles/birch/objects/stages.h"
#include "titles/birch/players/players.h"
#include "titles/birch/tests/birch_test_support.h"

namespace {

using namespace birch;
using namespace birch::obj;
using namespace birch::en;
using namespace birch::en::t14;
using namespace birchtest;

class BirchGeneral : public ::testing::Test {
 protected:
  void SetUp() override {
    FreshBoard();
    birch_obj_pools_init();
    birch_enemy_diag = {};
    birch_stage_boss_count = 2;
    birch_boss_defeated = 0;
    birch_play_mode = 2;
    birch_t14_jumping_off = 0;
    for (uint32_t i = 0; i < 32; ++i) wr16(A5(kCmdQueue + 2 * i), 0xFFFF);
    wr16(A5(kAggressionPeriod), 1000);
    wr8(A5(kPlayerCount), 1);
    wr8(A5(kPlayersIn), 1);
    wr8(A5(kStage), 6);
    EnemiesTarget();
  }
  // A general from pool A at X, Z 60 after its first pass (on foot, or
  // spawned in the saddle with the stage's mount selector).
  uint32_t General(int32_t x = 300, uint32_t variant = 1, bool mounted = false) {
    birch_obj_alloc_a();
    const uint32_t o = cpu.a1;
    wr8(o + kType, 14);
    wr8(o + kVariant, variant);
    wr8(o + kDirection, mounted ? 7 : 0);
    wr8(o + kFacing, 0x20);
    wr16(o + kXi, uint32_t(x));
    wr16(o + kZi, 60);
    wr16(o + kTarget, BirchHandleOf(PlayerRecord(0)));
    Pass(o);
    return o;
  }
  // On foot past its entrance, standing (a long stand) facing player 1.
  uint32_t Standing(uint32_t variant = 1) {
    const uint32_t o = General(300, variant);
    wr8(o + kStatus, 1);
    wr8(o + kSub, 4);
    wr8(o + kStep4, 0);
    wr8(o + t14::kTimer, 200);
    wr8(o + kChain, 2);
    return o;
  }
  // In the saddle past its entrance, moving.
  uint32_t Riding(uint32_t variant = 1) {
    wr16(A5(kCameraX), 1700);
    const uint32_t o = General(1900, variant, true);
    wr8(o + kStatus, 1);
    wr8(o + kSub, 2);
    wr8(o + kStep4, 0);
    wr8(o + t14::kTimer, 200);
    return o;
  }
  static void Pass(uint32_t o) {
    cpu.a0 = o;
    birch_enemy14_entry();
  }
  static void Passes(uint32_t o, int n) {
    for (int i = 0; i < n; ++i) Pass(o);
  }
  // The hit pass's writes for a blow of player 1.
  static void Hit(uint32_t o, uint32_t vitality, uint32_t kind = 3, uint32_t effect = 1) {
    wr16(o + kVitality, vitality);
    wr16(o + kHitter, BirchHandleOf(PlayerRecord(0)));
    wr8(o + kPlayerRef, 0);
    wr8(o + kEffect, effect);
    wr8(o + kAttackKind, kind);
    wr8(o + kInReaction, 1);
    wr8(o + kStep5, 0);
    wr8(o + kReaction, 0);
  }
  static void FromBehind(uint32_t o) { wr8(PlayerRecord(0) + kFacing, rd8(o + kFacing)); }
  static void Frontal(uint32_t o) { wr8(PlayerRecord(0) + kFacing, rd8(o + kFacing) ^ 0x20); }
  static void Seed(uint32_t draw, uint32_t column, uint32_t mask = 15) {
    ASSERT_TRUE(SeedRandom(draw, column, mask)) << column;
  }
  static void ClearSounds() { wr16(A5(kSoundWrite), 0); }
  static uint32_t CountType(uint32_t pool, uint32_t records, uint32_t type) {
    uint32_t n = 0;
    for (uint32_t i = 0; i < records; ++i) {
      const uint32_t r = A5(pool + i * kObjectBytes);
      n += rd8(r + kStatus) != 0 && rd8(r + kType) == type;
    }
    return n;
  }
  // Rider and mount no longer linked; the mount free to be ridden.
  static void ExpectMountLeft(uint32_t o, uint32_t m) {
    EXPECT_EQ(rd8(o + kRiding), 0);
    EXPECT_EQ(rd16(o + kMount), 0u);
    EXPECT_EQ(rd16(m + kLink), 0u);
    EXPECT_EQ(rd8(m + kVariant), 0);
  }
  static uint32_t Mount(uint32_t i = 0) { return A5(kAuxObjects + i * kObjectBytes); }
  static uint32_t FreeMount(int32_t x, int32_t z, uint32_t i = 1) {
    const uint32_t m = Mount(i);
    wr8(m + kStatus, 1);
    wr8(m + kRoutine, 2);
    wr8(m + kPoolId, kPoolIdMount);
    wr8(m + kVariant, 0);
    wr16(m + kLink, 0);
    wr16(m + kXi, uint32_t(x));
    wr16(m + kZi, uint32_t(z));
    return m;
  }
};

// ---- On foot ---------------------------------------------------------------------------------

TEST_F(BirchGeneral, LinksTheGeneralsRowsWhateverItsVariant) {
  struct Code {
    uint32_t code, hit, stun;
  };
  for (uint32_t variant : {0u, 1u}) {
    SetUp();
    const uint32_t o = General(300, variant);
    EXPECT_EQ(rd32(o + kHitRow), Addr(BirchEnemy14HitRows[1])) << variant;
    EXPECT_EQ(rd32(o + kStunRow), Addr(BirchEnemy14StunRows[1])) << variant;
    EXPECT_EQ(rd32(o + kLimitRow), Addr(BirchEnemy14LimitRows[1])) << variant;
    for (const Code& c : {Code{0, 14, 4}, Code{8, 22, 5}, Code{16, 18, 11}, Code{17, 30, 9}, Code{18, 24, 8},
                          Code{1, 0, 0}, Code{31, 0, 0}}) {
      EXPECT_EQ(rd8(rd32(o + kHitRow) + c.code), c.hit) << c.code;
      EXPECT_EQ(rd8(rd32(o + kStunRow) + c.code), c.stun) << c.code;
    }
    const uint32_t limits = rd32(o + kLimitRow);
    EXPECT_EQ((std::vector<uint32_t>{rd8(limits), rd8(limits + 1), rd8(limits + 2)}),
              (std::vector<uint32_t>{99, 85, 81}));
    EXPECT_EQ(rd16(o + kVitality), 640);
    EXPECT_EQ(rd8(o + kPoolId), 6);
  }
}

TEST_F(BirchGeneral, NothingBeforeScrollX1808) {
  const uint32_t o = General(300);
  for (int32_t scroll : {0, 1000, 1807}) {
    wr16(A5(kCameraX), uint32_t(scroll));
    Passes(o, 30);
    EXPECT_EQ(rd8(o + kStep4), 0) << scroll;
    EXPECT_EQ(rd8(o + kVisible), 0) << scroll;
    EXPECT_EQ(rd16(o + kXi), 300u) << scroll;
  }
  ClearSounds();
  wr16(A5(kCameraX), 1808);
  Pass(o);
  EXPECT_EQ(rd8(o + kStep4), 2);
  EXPECT_TRUE(Requested(40));
  // The entrance's last frame ends into the move state.
  int passes = 0;
  while (rd8(o + kSub) == 0 && passes++ < 200) Pass(o);
  EXPECT_NE(rd8(o + kSub), 0);
}

TEST_F(BirchGeneral, ThresholdsRaiseTheRequestOnceEachOneStepAHit) {
  struct Step {
    uint32_t vitality;
    bool request;
    uint32_t next;
  };
  // On foot (variant 0 never guards) and in the saddle (a hit outside the
  // move state is never parried).
  for (bool mounted : {false, true}) {
    SetUp();
    const uint32_t o = mounted ? Riding(0) : Standing(0);
    if (mounted) wr8(o + kSub, 4);
    for (const Step& s : {Step{500, false, 360}, Step{359, true, 240}, Step{100, true, 120}, Step{90, true, 0},
                          Step{50, false, 0}}) {
      wr8(A5(kReinforce), 0);
      FromBehind(o);
      Hit(o, s.vitality);
      Pass(o);
      EXPECT_EQ(rd8(A5(kReinforce)), s.request ? 1 : 0) << mounted << " " << s.vitality;
      EXPECT_EQ(rd16(rd32(o + kThreshold)), s.next) << mounted << " " << s.vitality;
      EXPECT_EQ(rd16(o + kVitalityShown), s.vitality);
      wr8(o + kSub, 4);
      wr8(o + t14::kTimer, 200);
    }
  }
}

TEST_F(BirchGeneral, GuardsOnlyFrontalBlowsOnTheGround) {
  enum Case { kFront, kBehind, kAir, kKind11, kSwing, kLeap, kProof };
  struct Row {
    Case c;
    uint32_t column;
    uint32_t vitality, state, status;
  };
  // Column 14 counters and column 8 pushes back in every band of variant
  // 1; the spin's frame code ignores the blow whatever the column.
  for (const Row& r : {Row{kFront, 14, 640, 16, 1}, Row{kFront, 8, 640, 28, 3}, Row{kFront, 0, 600, 4, 1},
                       Row{kBehind, 14, 600, 4, 1}, Row{kAir, 14, 600, 4, 1}, Row{kKind11, 14, 600, 4, 1},
                       Row{kSwing, 14, 600, 4, 1}, Row{kLeap, 14, 600, 4, 1}, Row{kProof, 14, 640, 4, 1}}) {
    SetUp();
    const uint32_t o = Standing(1);
    r.c == kBehind ? FromBehind(o) : Frontal(o);
    if (r.c == kAir) wr8(o + kAirborne, 7);
    if (r.c == kSwing) wr8(o + kAttackId, kSwingCode);
    if (r.c == kLeap) wr8(o + kAttackId, kLeapCode);
    if (r.c == kProof) wr8(o + kAttackId, kProofCode);
    Hit(o, 600, r.c == kKind11 ? 11 : 3);
    Seed(1, r.column);
    Pass(o);
    EXPECT_EQ(rd16(o + kVitality), r.vitality) << r.c << " " << r.column;
    EXPECT_EQ(rd8(o + kSub), r.state) << r.c << " " << r.column;
    EXPECT_EQ(rd8(o + kStatus), r.status) << r.c << " " << r.column;
    if (r.c == kProof) {
      EXPECT_EQ(rd8(o + kInReaction), 0);
    }
  }
  // Variant 0 never guards, in any band or column.
  for (uint32_t vitality : {600u, 100u, 60u}) {
    for (uint32_t column = 0; column < 16; ++column) {
      SetUp();
      const uint32_t o = Standing(0);
      wr16(o + kVitalityShown, vitality + 10);
      Frontal(o);
      Hit(o, vitality);
      Seed(1, column);
      Pass(o);
      EXPECT_EQ(rd16(o + kVitality), vitality) << column;
    }
  }
}

TEST_F(BirchGeneral, WaitsWithoutAPlayerAndResumes) {
  const uint32_t o = Standing();
  wr8(o + kSub, 2);
  wr8(o + t14::kTimer, 5);
  wr8(PlayerRecord(0) + kStatus, 0);
  Passes(o, 3);
  EXPECT_EQ(rd8(o + kSub), 30);
  const uint32_t x = rd16(o + kXi);
  Passes(o, 50);
  EXPECT_EQ(rd8(o + kSub), 30);
  EXPECT_EQ(rd16(o + kXi), x);
  wr8(PlayerRecord(0) + kStatus, 1);
  Pass(o);
  EXPECT_NE(rd8(o + kSub), 30);
}

TEST_F(BirchGeneral, SpecialCountdownRunsInMovePassesOnly) {
  const uint32_t o = Standing();
  EXPECT_EQ(rd16(o + kSpecial), 180);
  Passes(o, 20);  // standing
  EXPECT_EQ(rd16(o + kSpecial), 180);
  // Moving, the target far below it: the far choice waits for the count.
  wr16(PlayerRecord(0) + kZi, 120);
  wr8(o + kSub, 2);
  wr8(o + t14::kTimer, 10);
  Passes(o, 5);
  EXPECT_EQ(rd16(o + kSpecial), 175);
  // At 0 the far choice rolls and starts the count again.
  wr8(o + kSub, 2);
  wr8(o + t14::kTimer, 1);
  wr16(o + kSpecial, 1);
  Pass(o);
  EXPECT_EQ(rd16(o + kSpecial), 180);
  // After a dismount it starts at 240.
  cpu.a0 = o;
  birch_t14_reset_foot();
  EXPECT_EQ(rd16(o + kSpecial), 240);
}

TEST_F(BirchGeneral, WideJumpSpeedTowardTheFarSide) {
  struct Jump {
    int32_t from;
    int32_t vx;
  };
  // Band A, variant 1: column 4 of the special table is the wide jump.
  for (const Jump& j : {Jump{32, 0}, Jump{352, 0}, Jump{100, Fx(-1.0)}, Jump{200, Fx(2.0)}, Jump{20, 0}}) {
    SetUp();
    wr16(A5(kCameraX), 1000);
    const uint32_t o = Standing();
    wr16(o + kXi, uint32_t(1000 + j.from));
    wr16(PlayerRecord(0) + kXi, uint32_t(1000 + j.from));
    wr16(PlayerRecord(0) + kZi, 120);
    wr8(o + kSub, 2);
    wr8(o + t14::kTimer, 1);
    wr16(o + kSpecial, 1);
    Seed(1, 4);
    Pass(o);
    EXPECT_EQ(rd8(o + kSub), 18) << j.from;
    EXPECT_EQ(int32_t(rd32(o + kVx)), j.vx) << j.from;
  }
}

TEST_F(BirchGeneral, CloseStandBecomesASwingAtATurnedBack) {
  struct Case {
    bool back_turned;
    uint32_t state;
  };
  // Aggression 1: columns 18-23 hold the stand.
  for (const Case& c : {Case{false, 4}, Case{true, 8}}) {
    SetUp();
    const uint32_t o = Standing();
    wr16(PlayerRecord(0) + kXi, 240);
    wr8(o + kFacing, 0x20);
    wr8(PlayerRecord(0) + kFacing, c.back_turned ? 0x20 : 0);
    wr8(o + kSub, 2);
    wr8(o + t14::kTimer, 1);
    Seed(1, 20, 31);
    Pass(o);
    EXPECT_EQ(rd8(o + kSub), c.state) << c.back_turned;
  }
}

TEST_F(BirchGeneral, DispatchesOutsideTheirTablesRelease) {
  for (uint32_t state : {6u, 7u, 34u, 200u}) {
    SetUp();
    const uint32_t o = Standing();
    wr8(o + kSub, state);
    Pass(o);
    EXPECT_EQ(rd8(o + kStatus), 0) << state;
    EXPECT_EQ(birch_enemy_diag.bad_dispatch, 1u) << state;
  }
}

// The killing blow to the round end: the flags in the order a player
// sees them, the award, the parade and the keeper at absolute X 192, the
// round ended once and the boss counter taken down twice.
TEST_F(BirchGeneral, ScriptedFightToTheRoundEnd) {
  wr16(A5(kCameraX), 1808);
  const uint32_t o = Standing(0);
  const uint32_t round = rd8(A5(kRound));
  std::vector<std::string> seen;
  auto note = [&](const std::string& what, bool now) {
    if (now && (seen.empty() || std::find(seen.begin(), seen.end(), what) == seen.end())) seen.push_back(what);
  };
  for (uint32_t v : {400u, 300u, 200u, 100u, 0u}) {
    wr8(A5(kReinforce), 0);
    FromBehind(o);
    Hit(o, v);
    Pass(o);
    note("reinforce " + std::to_string(v), rd8(A5(kReinforce)) != 0);
    wr8(o + kSub, rd8(o + kRoutine) == 2 ? 4 : rd8(o + kSub));
    wr8(o + t14::kTimer, 200);
  }
  EXPECT_EQ(rd8(o + kRoutine), 4);
  // The award: 148 to the hitter's player, 192 to the others.
  std::vector<uint16_t> awards;
  for (uint32_t i = 0; i < rd16(A5(kCmdWrite)); i += 2) awards.push_back(uint16_t(rd16(A5(kCmdQueue + i))));
  EXPECT_EQ(awards, (std::vector<uint16_t>{0x0700 + 148, 0x0800 + 192, 0x0900 + 192}));
  EXPECT_EQ(rd8(PlayerRecord(0) + kPlBossSlayer), 1);
  int passes = 0;
  while (rd8(o + kStatus) != 0 && passes++ < 3000) {
    note("sweep", rd8(A5(kSweepFlag)) == 2);
    note("clock", rd8(A5(kClockStop)) == 1);
    note("defeated", birch_boss_defeated == 1);
    note("round won", rd8(A5(kRoundWon)) == 1);
    note("parade", CountType(kPoolC, 30, 34) == 8);
    note("play mode", birch_play_mode == 1);
    note("keeper", CountType(kPoolC, 30, 33) == 1);
    note("round end", rd8(A5(kRound)) == round + 1);
    if (passes == 600) {
      // Nobody is ready yet: no parade, no round end.
      EXPECT_EQ(CountType(kPoolC, 30, 34), 0u);
      wr8(PlayerRecord(0) + birch::pl::kRoundEndDone, 1);
    }
    Pass(o);
  }
  note("round end", rd8(A5(kRound)) == round + 1);
  EXPECT_EQ(seen, (std::vector<std::string>{"reinforce 300", "reinforce 200", "reinforce 100", "sweep", "clock",
                                            "defeated", "round won", "parade", "play mode", "keeper",
                                            "round end"}));
  EXPECT_EQ(rd8(A5(kRound)), round + 1);
  EXPECT_EQ(birch_stage_boss_count, 0);
  EXPECT_EQ(rd8(o + kPoolId), 1);
  // The keeper stands at absolute X 192, Y 224, Z 48.
  for (uint32_t i = 0; i < 30; ++i) {
    const uint32_t r = A5(kPoolC + i * kObjectBytes);
    if (rd8(r + kStatus) == 0 || rd8(r + kType) != 33) continue;
    EXPECT_EQ(rd16(r + kXi), 192u);
    EXPECT_EQ(rd16(r + kYi), 224u);
    EXPECT_EQ(rd16(r + kZi), 48u);
  }
  EXPECT_EQ(birch_enemy_diag.bad_dispatch, 0u);
}

// ---- In the saddle --------------------------------------------------------------------------------

TEST_F(BirchGeneral, SaddleEntranceAtItsScrollPositions) {
  wr16(A5(kCameraX), 1400);
  const uint32_t o = General(1900, 1, true);
  EXPECT_EQ(rd8(o + kRiding), 1);
  const uint32_t m = Enemy5Mount(o);
  ASSERT_NE(m, 0u);
  EXPECT_EQ(rd8(o + kStatus), 3);
  EXPECT_EQ(rd8(o + kAttackId), 41) << "standing in the saddle";
  // Its colours in its own palette row.
  EXPECT_EQ(rd16(BirchImageAddr(kPalette) + 32 * birch::sprites::kGeneralRiderPalette + 2 * 4) & 0xFFF, 0xEEEu);
  struct Step {
    int32_t scroll;
    uint32_t step, props;
    bool drawn;
  };
  for (const Step& s : {Step{1533, 0, 0, false}, Step{1534, 2, 2, false}, Step{1600, 2, 2, true},
                        Step{1662, 4, 2, true}}) {
    wr16(A5(kCameraX), uint32_t(s.scroll));
    wr8(o + kVisible, 0);
    Pass(o);
    EXPECT_EQ(rd8(o + kStep4), s.step) << s.scroll;
    EXPECT_EQ(CountType(kPoolC, 30, 8), s.props) << s.scroll;
    EXPECT_EQ(rd8(o + kVisible) != 0, s.drawn) << s.scroll;
  }
  // The props at X - 24, Z - 8 (variant 2) and X - 40, Z + 8 (variant 1).
  const uint32_t p0 = BirchHandleAddr(birch_rider14_props[0]), p1 = BirchHandleAddr(birch_rider14_props[1]);
  EXPECT_EQ(rd8(p0 + kVariant), 2);
  EXPECT_EQ(rd16(p0 + kXi), 1900u - 24);
  EXPECT_EQ(rd16(p0 + kZi), 52u);
  EXPECT_EQ(rd8(p1 + kVariant), 1);
  EXPECT_EQ(rd16(p1 + kXi), 1900u - 40);
  EXPECT_EQ(rd16(p1 + kZi), 68u);
  // The rear: sound 90 and both props struck as its last frame comes,
  // then a shake every pass of that frame, and the rider open to hits.
  ClearSounds();
  int passes = 0, shakes = 0;
  while (rd8(o + kSub) == 0 && passes++ < 400) {
    const bool last = rd8(o + kStep4) == 8;
    wr16(A5(kCameraY), 100);
    Pass(o);
    if (last && rd8(o + kSub) == 0) {
      EXPECT_NE(rd16(A5(kCameraY)), 100u);
      ++shakes;
    }
    if (rd8(o + kStep4) < 8) {
      EXPECT_EQ(rd16(A5(kCameraY)), 100u);
    }
  }
  EXPECT_GT(shakes, 10);
  EXPECT_TRUE(Requested(90));
  for (uint32_t p : {p0, p1}) EXPECT_EQ(rd8(p + kEffect), 1);
  EXPECT_EQ(rd8(o + kStatus), 1);
}

TEST_F(BirchGeneral, SaddleHitsByPoseAndEffect) {
  struct Case {
    bool guard_pose;
    uint32_t effect;
    uint32_t vitality;
    bool s59, s61, flinch;
    int spark;  // the spark's variant, -1 none
  };
  for (const Case& c : {Case{true, 1, 640, false, true, false, 7}, Case{false, 7, 600, false, false, true, -1},
                        Case{false, 1, 600, true, false, true, 0}}) {
    SetUp();
    const uint32_t o = Riding(0);
    wr8(o + kSub, 4);  // waiting: no parry
    if (c.guard_pose) wr8(o + kAttackId, kGuardPose);
    ClearSounds();
    Hit(o, 600, 3, c.effect);
    Pass(o);
    EXPECT_EQ(rd16(o + kVitality), c.vitality) << c.guard_pose << c.effect;
    EXPECT_EQ(Requested(59), c.s59) << c.guard_pose << c.effect;
    EXPECT_EQ(Requested(61), c.s61) << c.guard_pose << c.effect;
    EXPECT_EQ(Requested(45), !c.guard_pose) << c.guard_pose << c.effect;
    EXPECT_EQ(rd8(o + kInReaction) != 0, c.flinch) << c.guard_pose << c.effect;
    EXPECT_EQ(rd8(o + kRiding), 1);
    std::vector<int> sparks;
    for (uint32_t i = 0; i < 30; ++i) {
      const uint32_t r = A5(kPoolC + i * kObjectBytes);
      if (rd8(r + kStatus) != 0 && rd8(r + kType) == 2) sparks.push_back(rd8(r + kVariant));
    }
    EXPECT_EQ(sparks, c.spark < 0 ? std::vector<int>{} : std::vector<int>{c.spark}) << c.guard_pose << c.effect;
  }
}

TEST_F(BirchGeneral, ParryInTheMoveStateCountersWithAFlashingSprite) {
  struct Case {
    uint32_t variant, vitality, column;
    bool parries;
  };
  for (const Case& c : {Case{1, 600, 12, true}, Case{1, 600, 11, false}, Case{1, 350, 10, true},
                        Case{1, 250, 8, true}, Case{0, 600, 15, false}, Case{0, 250, 13, true},
                        Case{0, 250, 12, false}}) {
    SetUp();
    const uint32_t o = Riding(c.variant);
    Frontal(o);
    Hit(o, c.vitality);
    Seed(1, c.column);
    Pass(o);
    EXPECT_EQ(rd8(o + kSub) == 12, c.parries) << c.variant << " " << c.vitality << " " << c.column;
    EXPECT_EQ(rd16(o + kVitality), c.parries ? 640u : c.vitality) << c.column;
  }
  SetUp();
  const uint32_t o = Riding(1);
  Hit(o, 600);
  Seed(1, 12);
  Pass(o);
  EXPECT_EQ(rd8(o + kStatus), 3);
  // Until the rear starts the sprite takes palette 23 and 0 by turns.
  std::vector<uint32_t> palettes;
  while (rd8(o + kSub) == 12 && rd8(o + kStep4) == 0 && palettes.size() < 100) {
    wr8(A5(kPassCounter), rd8(A5(kPassCounter)) + 1);
    Pass(o);
    if (rd8(o + kStep4) == 0) palettes.push_back(rd8(o + kAttribute) & 0x1F);
  }
  ASSERT_GT(palettes.size(), 4u);
  for (size_t i = 1; i < palettes.size(); ++i) {
    EXPECT_TRUE(palettes[i] == 23 || palettes[i] == 0) << palettes[i];
    EXPECT_NE(palettes[i], palettes[i - 1]);
  }
}

TEST_F(BirchGeneral, DismountsBelow240AtItsNextMoveAndFightsOnFoot) {
  const uint32_t o = Riding(1);
  const uint32_t m = Enemy5Mount(o);
  wr8(o + kSub, 4);
  wr8(o + t14::kTimer, 30);
  FromBehind(o);
  Hit(o, 239);
  Pass(o);
  EXPECT_EQ(rd8(o + kSub), 4);  // waiting on
  int passes = 0;
  while (rd8(o + kSub) != 18 && passes++ < 100) Pass(o);
  EXPECT_EQ(rd8(o + kSub), 18);
  EXPECT_EQ(rd8(o + kAttackId), kGuardPose);
  while (rd8(o + kRiding) == 1 && passes++ < 600) Pass(o);
  ExpectMountLeft(o, m);
  EXPECT_EQ(rd8(o + kSub), 22);
  EXPECT_EQ(rd8(o + kStep4), 4);
  EXPECT_EQ(rd16(o + kSpecial), 240);
  EXPECT_EQ(CountType(kPoolC, 30, 45), 1u);
  EXPECT_GE(CountType(kPoolC, 30, 28), 10u);
  // It lands beside the mount it left and does not climb back on it.
  passes = 0;
  while (rd8(o + kSub) == 22 && passes++ < 400) Pass(o);
  EXPECT_EQ(rd8(o + kRiding), 0);
}

TEST_F(BirchGeneral, ClimbingBackReplaysTheEntranceWithTwoNewProps) {
  wr16(A5(kCameraX), 1700);
  const uint32_t o = Standing();
  wr16(o + kXi, 1900);
  FreeMount(1900, 60);
  // A jump to a point lands on it.
  wr8(o + kSub, 22);
  wr8(o + kStep4, 4);
  wr8(o + kAirborne, 7);
  wr32(o + kY, uint32_t(Fx(2.0)));
  SetMotion(o, 0, Fx(-1.0), Fx(-0.3125));
  const uint32_t props = CountType(kPoolC, 30, 8);
  Passes(o, 10);
  EXPECT_EQ(rd8(o + kRiding), 1);
  EXPECT_NE(Enemy5Mount(o), 0u);
  EXPECT_EQ(CountType(kPoolC, 30, 8), props + 2);
  // Past 1662 already, it runs through to the rear without waiting.
  EXPECT_EQ(rd8(o + kSub), 0);
  EXPECT_GE(rd8(o + kStep4), 4);
}

TEST_F(BirchGeneral, AStaleMountLinkPutsItOnFoot) {
  const uint32_t o = Riding(1);
  const uint32_t m = Enemy5Mount(o);
  wr16(m + kLink, 0);  // the mount carries nobody now
  Pass(o);
  EXPECT_EQ(rd8(o + kRiding), 0);
  EXPECT_EQ(rd16(o + kMount), 0u);
  EXPECT_EQ(rd8(o + kSub), 22);
  EXPECT_EQ(birch_enemy_diag.bad_links, 1u);
}

TEST_F(BirchGeneral, StaleHitterAndPropLinksAreNotFollowed) {
  // A hitter handle naming a freed record: the blow lands, but the
  // general neither turns to it nor credits it with the last blow.
  const uint32_t o = Standing(0);
  birch_obj_alloc_c();
  const uint32_t gone = cpu.a1;
  cpu.a0 = gone;
  birch_obj_free_c();
  wr8(o + kFacing, 0x20);
  Hit(o, 600);
  wr16(o + kHitter, BirchHandleOf(gone));
  Pass(o);
  EXPECT_EQ(rd16(o + kVitality), 600u);
  EXPECT_EQ(rd8(o + kFacing), 0x20);
  EXPECT_GE(birch_enemy_diag.bad_links, 1u);
  Hit(o, 0);
  wr16(o + kHitter, BirchHandleOf(gone));
  Pass(o);
  EXPECT_EQ(rd8(o + kRoutine), 4);
  EXPECT_EQ(rd8(PlayerRecord(0) + kPlBossSlayer), 0);
  // A prop freed before the rear is not struck; the other one is.
  SetUp();
  wr16(A5(kCameraX), 1600);
  const uint32_t r = General(1900, 1, true);
  Pass(r);
  const uint32_t kept = BirchHandleAddr(birch_rider14_props[0]), freed = BirchHandleAddr(birch_rider14_props[1]);
  cpu.a0 = freed;
  birch_obj_free_c();
  wr16(A5(kCameraX), 1662);
  int passes = 0;
  while (rd8(r + kSub) == 0 && passes++ < 400) Pass(r);
  EXPECT_EQ(rd8(kept + kEffect), 1);
  // (its record may serve the rear's burst by then: no prop all the same)
  EXPECT_EQ(rd8(freed + kEffect), 0);
  EXPECT_TRUE(rd8(freed + kStatus) == 0 || rd8(freed + kType) != 8);
}

TEST_F(BirchGeneral, LeavingThePlayAreaRemovesRiderAndMount) {
  struct Case {
    int32_t dx;
    bool removed;
  };
  for (const Case& c : {Case{-129, true}, Case{-128, false}, Case{511, false}, Case{512, true}}) {
    SetUp();
    const uint32_t o = Riding(1);
    const uint32_t m = Enemy5Mount(o);
    wr8(o + kSub, 4);
    wr16(o + kXi, uint32_t(1700 + c.dx));
    Pass(o);
    EXPECT_EQ(rd8(o + kRoutine) == 6, c.removed) << c.dx;
    EXPECT_EQ(rd8(m + kStatus) == 0, c.removed) << c.dx;
    if (!c.removed) continue;
    EXPECT_EQ(rd8(o + kRiding), 0);
    // The foot form's release follows, counting the boss down.
    Pass(o);
    EXPECT_EQ(rd8(o + kStatus), 0);
    EXPECT_EQ(birch_stage_boss_count, 1);
  }
}

TEST_F(BirchGeneral, BeatenInTheSaddleItFreesTheMountAndFalls) {
  const uint32_t o = Riding(1);
  const uint32_t m = Enemy5Mount(o);
  wr8(o + kSub, 4);
  FromBehind(o);
  Hit(o, 0);
  Pass(o);
  ExpectMountLeft(o, m);
  EXPECT_EQ(rd8(o + kRoutine), 4);
  EXPECT_EQ(rd8(o + kSub), 2);
  EXPECT_EQ(rd8(o + kStatus), 3);
  EXPECT_EQ(rd8(A5(kSweepFlag)), 2);
  EXPECT_EQ(rd8(A5(kClockStop)), 1);
  EXPECT_EQ(birch_boss_defeated, 1);
  // On foot from then on: the defeat's fall lands.
  int passes = 0;
  while (rd8(o + kSub) < 6 && passes++ < 300) Pass(o);
  EXPECT_EQ(rd8(o + kSub), 6);
}

TEST_F(BirchGeneral, TheVolleysShotsByPlayer) {
  struct Shot {
    uint32_t player, group, index;
    int32_t z;
  };
  struct Case {
    uint32_t present;
    std::vector<Shot> shots;
  };
  // One player: three shots; two: four; three: six; none present: none.
  for (const Case& c : {Case{0, {}}, Case{2, {{1, 0, 0, 0}, {1, 0, 1, 8}, {1, 0, 2, -8}}},
                        Case{3, {{0, 1, 0, 8}, {0, 1, 3, -8}, {1, 1, 1, -16}, {1, 1, 2, 16}}},
                        Case{5, {{0, 1, 0, 8}, {0, 1, 3, -8}, {2, 1, 1, -16}, {2, 1, 2, 16}}},
                        Case{7, {{0, 2, 2, 16}, {0, 2, 3, -16}, {1, 2, 4, 24}, {1, 2, 0, 8}, {2, 2, 1, -8},
                                 {2, 2, 5, -24}}}}) {
    SetUp();
    for (uint32_t i = 0; i < 3; ++i) wr8(PlayerRecord(i) + kStatus, (c.present >> i) & 1);
    wr8(A5(kPlayersIn), c.present);
    const uint32_t o = Standing();
    wr8(o + kSub, 18);
    wr8(o + kStep4, 8);
    wr8(o + t14::kTimer, 1);
    Pass(o);
    std::vector<std::vector<int32_t>> got, want;
    for (uint32_t i = 0; i < 16; ++i) {
      const uint32_t r = A5(kPoolB + i * kObjectBytes);
      if (rd8(r + kStatus) == 0 || rd8(r + kType) != 14) continue;
      got.push_back({int32_t(BirchHandleAddr(rd16(r + kTarget)) == PlayerRecord(0)   ? 0
                             : BirchHandleAddr(rd16(r + kTarget)) == PlayerRecord(1) ? 1
                                                                                     : 2),
                     rd8(r + kVariant), rd8(r + kSubvariant), int32_t(rd32(r + kZ) - rd32(o + kZ))});
    }
    for (const Shot& sh : c.shots) want.push_back({int32_t(sh.player), int32_t(sh.group), int32_t(sh.index), sh.z});
    std::sort(got.begin(), got.end());
    std::sort(want.begin(), want.end());
    EXPECT_EQ(got, want) << c.present;
    EXPECT_EQ(rd8(o + kStep4), 10);
  }
}

TEST_F(BirchGeneral, WithNoFreeMountTheSaddleSetUpLeavesItOnFoot) {
  for (uint32_t i = 0; i < 2; ++i) {
    const uint32_t m = FreeMount(100, 60, i);
    wr8(m + kVariant, 1);
  }
  wr16(A5(kCameraX), 1700);
  const uint32_t o = General(1900, 1, true);
  EXPECT_EQ(rd8(o + kRiding), 0);
  EXPECT_EQ(rd8(o + kRoutine), 2);
  EXPECT_EQ(rd16(o + kVitality), 640u);
  // The foot form runs it from then on: its entrance waits for 1808.
  Passes(o, 5);
  EXPECT_EQ(rd8(o + kSub), 0);
  EXPECT_EQ(rd8(o + kStep4), 0);
  wr16(A5(kCameraX), 1808);
  Pass(o);
  EXPECT_EQ(rd8(o + kStep4), 2);
  EXPECT_EQ(birch_enemy_diag.bad_dispatch, 0u);
}

// Kept far from its target, the general rolls its special move again and
// again, never twice within 180 passes (the count runs in move passes
// only, so a roll waits longer while it stands, attacks or jumps), and
// each of its special moves ends back in the move state.
TEST_F(BirchGeneral, SpecialRollsAtMostEvery180Passes) {
  const uint32_t o = Standing();
  wr8(o + kSub, 2);
  wr8(o + t14::kTimer, 1);
  int last_roll = -1, rolls = 0;
  std::vector<uint32_t> states;
  for (int pass = 0; pass < 12000; ++pass) {
    const uint32_t p = PlayerRecord(0);
    const int32_t z = sx16(rd16(o + kZi));
    wr16(p + kXi, rd16(o + kXi));
    wr16(p + kZi, uint32_t(z > 100 ? z - 60 : z + 60));
    wr16(A5(kCameraX), uint32_t(sx16(rd16(o + kXi)) - 192));
    const uint32_t before = rd16(o + kSpecial);
    Pass(o);
    if (std::find(states.begin(), states.end(), rd8(o + kSub)) == states.end()) states.push_back(rd8(o + kSub));
    if (before == 0 && rd16(o + kSpecial) == 180) {
      if (last_roll >= 0) {
        EXPECT_GE(pass - last_roll, 180) << pass;
      }
      last_roll = pass;
      ++rolls;
    }
  }
  EXPECT_GE(rolls, 10);
  // The leap onto the target, the wide jump and the ground blast all came.
  for (uint32_t state : {26u, 18u, 20u}) EXPECT_NE(std::find(states.begin(), states.end(), state), states.end()) << state;
  EXPECT_EQ(birch_enemy_diag.bad_dispatch, 0u);
}
// Each reaction runs to its end and the general fights on: the flinch
// back to moving, the knock-back through its landing's shake to a choice,
// the launch through its bounce to the counter leap.
TEST_F(BirchGeneral, ReactionsRunToTheirEnds) {
  struct Case {
    uint32_t reaction, stun;
    uint32_t visits;  // a state it passes through on the way
  };
  // Stun 82 is a heavy one: the knock-back turns into a launch.
  for (const Case& c : {Case{0, 0, 2}, Case{2, 0, 2}, Case{2, 82, 32}, Case{4, 0, 32}}) {
    SetUp();
    const uint32_t o = Standing(0);
    FromBehind(o);
    Hit(o, 600);
    wr8(o + kReaction, c.reaction);
    wr8(o + kStun, c.stun);
    bool visited = false;
    int passes = 0;
    do {
      Pass(o);
      visited |= rd8(o + kInReaction) == 0 && rd8(o + kSub) == c.visits;
    } while (!(visited && rd8(o + kInReaction) == 0 && rd8(o + kSub) == 2) && passes++ < 600);
    EXPECT_TRUE(visited) << c.reaction << " " << c.stun;
    EXPECT_EQ(rd8(o + kSub), 2) << c.reaction << " " << c.stun;
    EXPECT_EQ(rd8(o + kAirborne), 0);
  }
}

// From the saddle to the round end: the requests at 360 and 240 in the
// saddle, the dismount at the next move, the request at 120 on foot, then
// the defeat's flags in order.
TEST_F(BirchGeneral, ScriptedFightFromTheSaddleToTheRoundEnd) {
  const uint32_t o = Riding(1);
  const uint32_t round = rd8(A5(kRound));
  std::vector<std::string> seen;
  auto note = [&](const std::string& what, bool now) {
    if (now && std::find(seen.begin(), seen.end(), what) == seen.end()) seen.push_back(what);
  };
  auto blow = [&](uint32_t vitality) {
    wr8(A5(kReinforce), 0);
    FromBehind(o);
    Hit(o, vitality);
    Pass(o);
    note("reinforce " + std::to_string(vitality), rd8(A5(kReinforce)) != 0);
  };
  for (uint32_t v : {350u, 230u}) {
    wr8(o + kSub, 4);
    wr8(o + t14::kTimer, 1);
    blow(v);
  }
  int passes = 0;
  while (rd8(o + kRiding) == 1 && passes++ < 800) {
    note("dismount", rd8(o + kSub) == 18);
    Pass(o);
  }
  note("on foot", rd8(o + kRiding) == 0 && rd8(o + kRoutine) == 2);
  wr16(A5(kCameraX), 1808);
  for (uint32_t v : {110u, 0u}) {
    wr8(o + kSub, 4);
    wr8(o + t14::kTimer, 200);
    blow(v);
  }
  wr8(PlayerRecord(0) + birch::pl::kRoundEndDone, 1);
  passes = 0;
  while (rd8(o + kStatus) != 0 && passes++ < 3000) {
    note("sweep", rd8(A5(kSweepFlag)) == 2);
    note("clock", rd8(A5(kClockStop)) == 1);
    note("round won", rd8(A5(kRoundWon)) == 1);
    Pass(o);
  }
  note("round end", rd8(A5(kRound)) == round + 1);
  EXPECT_EQ(seen, (std::vector<std::string>{"reinforce 350", "reinforce 230", "dismount", "on foot", "reinforce 110",
                                            "sweep", "clock", "round won", "round end"}));
  EXPECT_EQ(birch_stage_boss_count, 0);
  EXPECT_EQ(birch_enemy_diag.bad_dispatch, 0u);
}

// A guarded blow's two answers run to their ends: the counter guard
// spins with short after-images, the push-back stays out of reach of
// blows until its second timer has run out.
TEST_F(BirchGeneral, CounterGuardAndPushBackRunToTheirEnds) {
  struct Case {
    uint32_t column, state;
  };
  for (const Case& c : {Case{14, 16}, Case{8, 28}}) {
    SetUp();
    const uint32_t o = Standing(1);
    Frontal(o);
    Hit(o, 600);
    Seed(1, c.column);
    Pass(o);
    ASSERT_EQ(rd8(o + kSub), c.state) << c.column;
    std::vector<uint32_t> afterimage_timers;
    int passes = 0;
    while (rd8(o + kSub) == c.state && passes++ < 400) {
      if (c.state == 28) {
        EXPECT_EQ(rd8(o + kStatus), 3) << passes;
      }
      Pass(o);
      for (uint32_t i = 0; i < 30; ++i) {
        const uint32_t r = A5(kPoolC + i * kObjectBytes);
        if (rd8(r + kStatus) != 0 && rd8(r + kType) == 39) {
          afterimage_timers.push_back(rd8(r + t14::kTimer));
          cpu.a0 = r;
          birch_obj_free_c();
        }
      }
    }
    EXPECT_NE(rd8(o + kSub), c.state) << c.column;
    EXPECT_EQ(rd8(o + kStatus), 1) << c.column;
    if (c.state == 16) {
      ASSERT_FALSE(afterimage_timers.empty());
      for (uint32_t t : afterimage_timers) EXPECT_EQ(t, 4u);
    }
  }
}

}  // namespace
