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
    wr8(A5(kBossPlayerCount), 1);
    wr8(A5(kStage), 1);
    // Player 1 in play, to the boss's left, facing it.
    const uint32_t p = PlayerRecord(0);
    wr8(p + kStatus, 1);
    wr16(p + kVitality, 80);
    wr16(p + kVitalityShown, 80);
    wr16(p + kXi, 200);
    wr16(p + kZi, 60);
    wr8(p + kFacing, 0);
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
    wr16(o + kVitality, vitality);
    wr16(o + kHitter, BirchHandleOf(PlayerRecord(0)));
    wr8(o + kPlayerRef, who);
    wr8(o + kEffect, 1);
    wr8(o + kAttackKind, kind);
    wr8(o + kInReaction, 1);
    wr8(o + kStep5, 0);
    wr8(o + kReaction, reaction);
  }
  // The hitter behind the boss (it faces the way the boss faces).
  void FromBehind(uint32_t o) { wr8(PlayerRecord(0) + kFacing, rd8(o + kFacing)); }
  void Frontal(uint32_t o) { wr8(PlayerRecord(0) + kFacing, rd8(o + kFacing) ^ 0x20); }
  // The random index set so that draw number `draw` (1 the next) gives
  // `column` in its low four bits.
  static void Seed(uint32_t draw, uint32_t column) {
    for (uint32_t start = 0; start < 256; ++start) {
      birch_sys.random_index = uint8_t(start);
      for (uint32_t i = 0; i < draw; ++i) birch_rand_byte();
      if ((cpu.d0 & 15) == column) {
        birch_sys.random_index = uint8_t(start);
        return;
      }
    }
    FAIL() << "no random index gives column " << column;
  }
  void Unlock(bool on) {
    CreateTitleSettings();
    ResetTitleSettings();
    sd_ = CSystemData::Acquire();
    sd_->collectibles.switches.data()[47] = on ? 1 : 0;
  }
  std::vector<uint16_t> Commands() {
    std::vector<uint16_t> v;
    for (uint32_t i = 0; i < rd16(A5(kCmdWrite)); i += 2) v.push_back(rd16(A5(kCmdQueue + i)));
    return v;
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
    wr8(A5(kBossPlayerCount), c.players);
    const uint32_t o = Boss(7);
    EXPECT_EQ(rd16(o + kVitalityMax), c.vitality) << c.players;
    EXPECT_EQ(rd16(o + kVitality), c.vitality);
    EXPECT_EQ(rd16(o + 184), c.a);
    EXPECT_EQ(rd16(o + 186), c.b);
    EXPECT_EQ(rd8(o + kPoolId), 6);
    EXPECT_EQ(birch_boss_intro, 1);
  }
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

TEST_F(BirchBoss, Type7ReactionByte2ByStun) {
  // Knock-downs start at 4.625, hops back at 4.5.
  struct Case {
    uint32_t stun;
    bool knocked_down;
  };
  for (const Case& c : {Case{70, false}, Case{71, true}, Case{73, true}, Case{74, false}, Case{90, false},
                        Case{91, true}, Case{120, true}}) {
    SetUp();
    const uint32_t o = Boss(7);
    FromBehind(o);
    Hit(o, 300, 3, 2);
    wr8(o + kStun, c.stun);
    Pass(o);
    EXPECT_EQ(Vy(o), c.knocked_down ? Fx(4.625) : Fx(4.5)) << c.stun;
    EXPECT_EQ(rd8(o + kStun), c.knocked_down ? 0 : c.stun);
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

TEST_F(BirchBoss, Type7DefeatAwardsTheHittersPlayerFirst) {
  struct Case {
    uint32_t who;
    bool bonus;
    std::vector<uint16_t> commands;
  };
  const std::vector<Case> cases = {
      {0, false, {0x07E0, 0x08D8, 0x09D8}},
      {1, false, {0x08E0, 0x07D8, 0x09D8}},
      {2, false, {0x09E0, 0x08D8, 0x07D8}},
      {0, true, {0x07E0, 0x08D8, 0x09D8, 0x07E0, 0x08D8, 0x09D8}},
  };
  for (const Case& c : cases) {
    SetUp();
    if (c.bonus) {
      Unlock(true);
      wr8(A5(kRunningGame), 2);
    }
    const uint32_t o = Boss(7);
    FromBehind(o);
    Hit(o, 0, 3, 0, c.who);
    Pass(o);
    EXPECT_EQ(Commands(), c.commands) << c.who << c.bonus;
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
  const uint32_t round = rd8(A5(kRound));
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
  EXPECT_EQ(rd16(TextCell(31, 8)), 0);
  FromBehind(o);
  Hit(o, 0, 11);
  Pass(o);
  EXPECT_EQ(rd8(A5(kSweepFlag)), 2);
  EXPECT_EQ(rd8(A5(kClockHalt)), 1);
  EXPECT_EQ(rd8(A5(kRoundWon)), 0);
  EXPECT_EQ(rd8(PlayerRecord(0) + kPlBossSlayer), 1);
  int passes = 0;
  while (rd8(A5(kRoundWon)) == 0 && passes++ < 1000) Pass(o);
  EXPECT_EQ(rd8(A5(kRoundWon)), 1);
  // The stage digit beside message 34 (stage 2).
  EXPECT_NE(rd16(TextCell(31, 8)), 0);
  // It waits for every player in play to be ready.
  Passes(o, 400);
  EXPECT_EQ(rd8(A5(kRound)), round);
  EXPECT_EQ(birch_stage_boss_count, 2);
  wr8(PlayerRecord(0) + birch::pl::kRoundEndDone, 1);
  Passes(o, 300);
  EXPECT_EQ(rd8(A5(kRound)), round + 1);
  EXPECT_EQ(birch_stage_boss_count, 1);
  EXPECT_EQ(rd8(o + kPoolId), 1);
  EXPECT_EQ(birch_enemy_diag.bad_dispatch, 0u);
}

TEST_F(BirchBoss, Type7OutOfTableStateIsReleased) {
  const uint32_t o = Boss(7);
  wr8(o + kSub, 26);
  Pass(o);
  EXPECT_EQ(rd8(o + kStatus), 0);
  EXPECT_EQ(birch_enemy_diag.bad_dispatch, 1u);
}

}  // namespace
