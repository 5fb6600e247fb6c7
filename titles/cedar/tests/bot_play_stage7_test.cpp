// The test player's rules of his own for stage 7 on the floor fixture,
// against the same scenes elsewhere: a ladder's foot, an enemy out of
// reach above, a guardian's member low before him, a flying item waiting.
#include <gtest/gtest.h>

#include "titles/cedar/data/walk_data.h"
#include "titles/cedar/tests/bot_play.h"
#include "titles/cedar/tests/player_fixture.h"

namespace {

using namespace cedar_players;
using namespace cedartest;

class CedarBotStage7Play : public PlayerOnFloor {
 protected:
  uint32_t Object(int pool, int x, int y, uint8_t family) {
    const uint32_t o = cedar_pool_object(pool, 0);
    wr8(o + obj_state, kObjActive);
    wr16(o + obj_x + 2, uint16_t(x));
    wr16(o + obj_y + 2, uint16_t(y));
    wr8(o + obj_family, family);
    return o;
  }
  // A foe his shots may meet: seen or not, its hit flags and hit points.
  uint32_t Foe(int pool, int x, int y, uint8_t family, uint8_t visible, uint8_t hit_flags, uint8_t hp) {
    const uint32_t o = Object(pool, x, y, family);
    wr8(o + obj_visible, visible);
    wr8(o + obj_hit_flags, hit_flags);
    wr8(o + obj_hp, hp);
    return o;
  }
  uint8_t On(int stage) {
    wr8(p_ + kPlrStage, uint8_t(stage));
    return CedarBotChoice(0);
  }
};

TEST_F(CedarBotStage7Play, HeClimbsFromALaddersFootWhateverIsAbove) {
  // The foot's right half, nothing of the ladder within the shared look.
  Cell(96, 240, 0, 2016);
  EXPECT_EQ(On(7), kBotUp);
  EXPECT_EQ(On(0), kBotRight);
  // Its left half: on into the right one.
  Cell(96, 240, 0, 1984);
  EXPECT_EQ(On(7), kBotRight);
}

TEST_F(CedarBotStage7Play, HeLeavesBeAnEnemyOutOfReachAboveButFightsTheBossAndFiresLowAtAGuardian) {
  const struct {
    int pool, dy;
    uint8_t family, on7, on0;
  } kCases[] = {
      // High over him: left be on stage 7 (he walks on), fought elsewhere
      // (60 ahead, jumped toward).
      {kPoolA, 100, 38, kBotRight, kBotRight | kBotJump},
      // Within a jump's reach: fought on both (on stage 7 standing).
      {kPoolA, 40, 38, kBotAttack | kBotUp, kBotRight | kBotJump},
      // The type-71 boss's part high over him: fought.
      {kPoolA, 100, 71, kBotAttack | kBotUp, kBotRight | kBotJump},
      // A stage-group-4 guardian's member 32 under his feet: crouching
      // fire on stage 7; elsewhere below his feet, no target.
      {kPoolA, -32, 14, kBotDown | kBotAttack, kBotRight},
  };
  for (const auto& k : kCases) {
    SCOPED_TRACE(k.family * 1000 + k.dy);
    const uint32_t o = Foe(k.pool, 160, kGround + k.dy, k.family, 1, 0x0c, 1);
    EXPECT_EQ(On(7), k.on7);
    EXPECT_EQ(On(0), k.on0);
    wr8(o + obj_state, 0);
  }
}

// What his shots cannot wound, which held him before it for whole lives:
// a turret that only stops them, a block with no hit points (the way
// shut till the crawlers' stretch is passed), a crawler still coming in,
// a ring's flash, an enemy deep under his level shots. He walks on by
// them on stage 7; the shared rule elsewhere still goes for them (60
// ahead it jumps toward them), but for one below his feet.
TEST_F(CedarBotStage7Play, HeSpendsNoShotsOnWhatTheyCannotWound) {
  const struct {
    const char* what;
    int pool, dy;
    uint8_t family, hit_flags, hp, routine, on7;
  } kCases[] = {
      {"a turret stopping shots", kPoolA, 0, 14, 0x08, 4, 2, kBotRight},
      {"a block without hit points", kPoolC, 0, 100, 0x06, 0, 2, kBotRight},
      {"a crawler coming in", kPoolA, 15, 81, 0x06, 11, 0, kBotRight},
      {"a ring's flash", kPoolB, 0, 90, 0x86, 1, 2, kBotRight},
      {"an enemy 60 under his feet", kPoolB, -60, 38, 0x06, 1, 2, kBotRight},
      // Against them: a fighting crawler and an enemy level with him.
      {"a crawler fighting", kPoolA, 15, 81, 0x06, 11, 2, kBotAttack},
      {"an enemy level with him", kPoolB, 0, 38, 0x06, 1, 2, kBotAttack},
  };
  for (const auto& k : kCases) {
    SCOPED_TRACE(k.what);
    const uint32_t o = Foe(k.pool, 160, kGround + k.dy, k.family, 1, k.hit_flags, k.hp);
    wr8(o + obj_routine, k.routine);
    EXPECT_EQ(On(7), k.on7);
    EXPECT_EQ(On(0), k.dy < -16 ? kBotRight : kBotRight | kBotJump);
    wr8(o + obj_state, 0);
  }
}

// A pair's core his shots wound, on either side within reach: he faces
// it and fires, crouching when it is low, and waits while it has sunk out
// of the view or under his shots; elsewhere the shared rule jumps toward
// one level 60 ahead and walks on past the rest (below his feet, farther
// behind than 48).
TEST_F(CedarBotStage7Play, HeStaysAtAPairsCoreTillItFalls) {
  const struct {
    const char* what;
    int dx, dy;
    uint8_t visible, on7, on0;
  } kCases[] = {
      {"level in its trench", 60, 0, 1, kBotAttack, kBotRight | kBotJump},
      {"low before him", 60, -32, 1, kBotDown | kBotAttack, kBotRight},
      {"behind him", -60, 0, 1, kBotLeft, kBotRight},
      {"sunk out of the view", 60, -90, 0, 0, kBotRight},
      {"deep under his shots in view", 60, -70, 1, 0, kBotRight},
  };
  for (const auto& k : kCases) {
    SCOPED_TRACE(k.what);
    const uint32_t o = Foe(kPoolA, 100 + k.dx, kGround + k.dy, 14, k.visible, 0x06, 16);
    EXPECT_EQ(On(7), k.on7);
    EXPECT_EQ(On(0), k.on0);
    wr8(o + obj_state, 0);
  }
}

// A pair's core whose hit points do not fall while he fires at it: after
// 600 frames of his fire he walks to within 100 of it, either way, and
// fires again from there; one that his fire wounds, or one within 100
// already, he stands and fires at.
TEST_F(CedarBotStage7Play, HeWalksNearerToACoreHisFireDoesNotWound) {
  const struct {
    const char* what;
    int dx;
    uint8_t motion;
    bool wounded;
    uint8_t late;
  } kCases[] = {
      {"120 ahead, unwounded", 120, 0x81, false, kBotRight},
      {"120 behind, unwounded", -120, 0xc1, false, kBotLeft},
      {"90 ahead, unwounded", 90, 0x81, false, kBotAttack},
      {"120 ahead, wounded now and then", 120, 0x81, true, kBotAttack},
  };
  for (const auto& k : kCases) {
    SCOPED_TRACE(k.what);
    wr8(p_ + kPlrStage, cedar_walk::kHighStage);
    wr8(p_ + kPlrMotion, k.motion);
    const uint32_t o = Foe(kPoolA, 100 + k.dx, kGround, 14, 1, 0x06, 14);
    for (int f = 0; f < 610; ++f) {
      if (k.wounded && f % 300 == 299) wr8(o + obj_hp, uint8_t(rd8(o + obj_hp) - 1));
      const uint8_t choice = CedarBotChoice(f);
      if (f < 598) {
        EXPECT_EQ(choice, (f & 1) ? 0 : kBotAttack) << "frame " << f;
      }
    }
    EXPECT_EQ(CedarBotChoice(610), k.late);
    // Walked up to within 100, he fires again.
    wr16(o + obj_x + 2, uint16_t(100 + (k.dx > 0 ? 96 : -96)));
    EXPECT_EQ(CedarBotChoice(612), kBotAttack);
    wr8(o + obj_state, 0);
  }
}

// In mode 6 (two level shots out at most, each flying till it leaves the
// view) he walks to within 100 of a pair's core at once, either way, and
// fires from there; in mode 0 he fires from where he stands first.
TEST_F(CedarBotStage7Play, InModeSixHeWalksNearerToACoreAtOnce) {
  const struct {
    const char* what;
    int dx;
    uint8_t motion, mode6, mode0;
  } kCases[] = {
      {"120 ahead", 120, 0x81, kBotRight, kBotAttack},
      {"120 behind", -120, 0xc1, kBotLeft, kBotAttack},
      {"100 ahead", 100, 0x81, kBotAttack, kBotAttack},
  };
  for (const auto& k : kCases) {
    SCOPED_TRACE(k.what);
    wr8(p_ + kPlrStage, cedar_walk::kHighStage);
    wr8(p_ + kPlrMotion, k.motion);
    const uint32_t o = Foe(kPoolA, 100 + k.dx, kGround, 14, 1, 0x06, 14);
    wr8(p_ + kPlrMode, 6);
    EXPECT_EQ(CedarBotChoice(0), k.mode6);
    wr8(p_ + kPlrMode, 0);
    EXPECT_EQ(CedarBotChoice(2), k.mode0);
    wr8(o + obj_state, 0);
  }
}

// The mode-6 item on his level just ahead he jumps over on stage 7 (its
// mode would leave him without shots for the boss); another mode's item,
// or one behind him, he walks on as elsewhere.
TEST_F(CedarBotStage7Play, HeJumpsOverTheModeSixItem) {
  const struct {
    int dx;
    uint8_t kind, on7;
  } kCases[] = {{30, 6, kBotRight | kBotJump}, {30, 1, kBotRight}, {-30, 6, kBotRight}, {90, 6, kBotRight}};
  for (const auto& k : kCases) {
    SCOPED_TRACE(k.dx * 10 + k.kind);
    const uint32_t o = Object(kPoolE, 100 + k.dx, kGround, 0);
    wr8(o + 11, k.kind);
    EXPECT_EQ(On(7), k.on7);
    EXPECT_EQ(On(0), k.on7) << "stage 0's own rule jumps it too";
    wr8(o + obj_state, 0);
  }
}

// A flying item waiting on the ground he walks to either way, on stage 7
// and elsewhere alike (stage 0's can wait behind him); one still flying
// he lets come.
TEST_F(CedarBotStage7Play, HeWalksToAWaitingFlyingItemEitherWay) {
  const struct {
    int x;
    uint8_t substate, choice;
  } kCases[] = {{40, 4, kBotLeft}, {103, 4, 0}, {300, 4, kBotRight}, {40, 2, kBotRight}};
  for (const auto& k : kCases) {
    SCOPED_TRACE(k.x * 10 + k.substate);
    const uint32_t o = Object(kPoolD, k.x, kGround, 3);
    wr8(o + obj_routine, 2);
    wr8(o + obj_substate, k.substate);
    EXPECT_EQ(On(7), k.choice);
    EXPECT_EQ(On(0), k.choice);
  }
}

}  // namespace
