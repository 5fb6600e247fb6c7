// The players' sequences over the character modules: the level-up with its
// poses, the hold by an enemy and its release, the round-end walks' forms,
// their waits and their movement tests.
#include <gtest/gtest.h>

#include <vector>

#include "titles/birch/players/character.h"
#include "titles/birch/players/sequences.h"
#include "titles/birch/tests/birch_test_support.h"

namespace {

using namespace birch;
using namespace birch::obj;
using namespace birch::chr;
using namespace birchtest;

// A player of a character in play, idle, its panel in the text layer.
uint32_t InPlayPlayer(uint32_t slot, uint32_t character) {
  const uint32_t p = PlayerRecord(slot);
  wr8(p + kStatus, 1);
  wr8(p + kType, slot);
  wr8(p + pl::kCharacter, character);
  wr8(p + kTopState, 2);
  wr32(p + 250, BirchImageAddr(kScroll1Map) + 0x408 + 0x800 * slot);
  wr8(p + pl::kLook, 255);
  wr8(p + pl::kPower, 255);
  cpu.a0 = p;
  birch_player_by_character();
  return p;
}

void Board() {
  FreshBoard();
  birch_obj_pools_init();
  wr8(A5(kGameKind), 2);
}

// A pool A enemy in play with some vitality.
uint32_t Enemy(uint32_t i, uint32_t vitality) {
  const uint32_t e = A5(kPoolA + i * kObjectBytes);
  wr8(e + kStatus, 1);
  wr16(e + kVitality, vitality);
  wr16(e + kVitalityShown, vitality);
  return e;
}

TEST(BirchLevelUp, TheLevelGainsWithItsPoseAndOutsideAWalkStrikesTheEnemies) {
  struct Case {
    uint32_t character, level;
    bool walking, slayer;
    uint32_t pose;
  };
  const Case cases[] = {
      {0, 0, false, false, 0},  // to level 1: a plain pose
      {0, 1, false, false, 2},  // to 2: the power class changes
      {1, 1, false, false, 4},  // to 2: the look changes
      {2, 6, true, false, 4},   // inside a walk: the enemies are spared
      {2, 6, true, true, 4},    // and the final blow's player shows the caption
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "character " << c.character << ", level " << c.level);
    Board();
    const uint32_t p = InPlayPlayer(0, c.character);
    wr8(p + pl::kLevel, c.level);
    wr8(p + kLevelUpPending, 1);
    wr8(p + pl::kRoundEndActive, c.walking ? 1 : 0);
    wr8(p + kBossSlayer, c.slayer ? 1 : 0);
    wr16(p + kVitality, 30);
    const uint32_t e = Enemy(0, 20), resting = Enemy(1, 20);
    wr8(resting + kStatus, 3);
    const uint32_t free_c = rd8(A5(kPools[2].count));
    LevelUpStart(PlayerOf(p));
    EXPECT_EQ(rd8(p + kStep), c.pose);
    EXPECT_EQ(rd8(p + kStatus), 3);
    EXPECT_EQ(rd8(p + kLevelUpActive), 1);
    EXPECT_EQ(rd16(e + kVitality), c.walking ? 20u : 16u);
    EXPECT_EQ(rd16(resting + kVitality), 20u) << "only enemies with status 1";
    // The caption (type 16), and type 21 for the final blow's player.
    EXPECT_EQ(free_c - rd8(A5(kPools[2].count)), c.slayer ? 2u : 1u);
    int ticks = 0;
    while (rd8(p + kLevelUpActive) != 0 && rd8(p + kStep) != 12 && ticks < 400) {
      LevelUpRun(PlayerOf(p));
      ++ticks;
    }
    EXPECT_LT(ticks, 400);
    EXPECT_EQ(rd8(p + pl::kLevel), c.level + 1);
    EXPECT_EQ(rd16(p + kVitality), 80u);
    if (c.walking) {
      EXPECT_EQ(rd8(p + kStep), 12) << "the walk goes on in its form 12";
    } else {
      EXPECT_EQ(rd8(p + kStatus), 1);
      EXPECT_EQ(rd8(p + kFlashTimer), 60);
    }
  }
}

TEST(BirchLevelUp, Pose2GainsFourTicksBeforeItsEndAndHolds20Ticks) {
  Board();
  const uint32_t p = InPlayPlayer(0, 0);
  wr8(p + pl::kLevel, 1);
  wr8(p + kLevelUpPending, 1);
  LevelUpStart(PlayerOf(p));
  ASSERT_EQ(rd8(p + kStep), 2);
  int gained = -1, second = -1;
  for (int t = 1; t < 300 && second < 0; ++t) {
    const bool last_frame = (rd8(p + kFrameB38) & 0x80) != 0;
    const uint32_t ticks_left = rd16(p + kFrameTime);
    LevelUpRun(PlayerOf(p));
    if (gained < 0 && rd8(p + pl::kLevel) == 2) {
      gained = t;
      EXPECT_TRUE(last_frame);
      EXPECT_EQ(ticks_left, 4u);
    }
    if (rd8(p + kStep2) == 6) second = t;
  }
  ASSERT_GT(gained, 0);
  EXPECT_EQ(second - gained, 20);
}

// A holder of a type, facing, frame byte, at (200, 0, 50).
uint32_t Holder(uint32_t type, bool left, uint32_t frame) {
  const uint32_t h = Enemy(0, 40);
  wr8(h + kType, type);
  wr8(h + kFacing, left ? 0x20 : 0);
  wr8(h + kFrameB39, frame);
  wr8(h + kEarlyPass, 1);
  wr16(h + kXi, 200);
  wr16(h + kZi, 50);
  return h;
}

TEST(BirchHold, TheHeldPlayerTakesTheHoldersPointMirroredWhenItFacesLeft) {
  struct Case {
    uint32_t character, type, frame;
    bool left;
    int32_t x, y, z;
    uint32_t facing;
  };
  const Case cases[] = {
      {0, 0, 0, false, 310, 3, 49, 0},       // the shared set
      {0, 0, 0, true, 90, 3, 49, 0x20},      // mirrored
      {1, 3, 1, false, 221, 73, 49, 0},      // type 3
      {2, 5, 1, true, 173, 37, 49, 0},       // type 5, its facing flipped back
      {1, 15, 1, false, 260, 71, 51, 0x20},  // type 15: one row nearer
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "character " << c.character << ", type " << c.type);
    Board();
    const uint32_t p = InPlayPlayer(0, c.character);
    const uint32_t h = Holder(c.type, c.left, c.frame);
    wr8(p + pl::kHeld, 1);
    wr16(p + kHolder, BirchHandleOf(h));
    HeldRun(PlayerOf(p));
    EXPECT_EQ(rd8(p + kHeldStep), 2);
    EXPECT_EQ(rd8(p + kStatus), 3);
    EXPECT_EQ(sx16(rd16(p + kXi)), c.x);
    EXPECT_EQ(sx16(rd16(p + kYi)), c.y);
    EXPECT_EQ(sx16(rd16(p + kZi)), c.z);
    EXPECT_EQ(rd8(p + kFacing), c.facing);
    EXPECT_EQ(rd8(p + kAttribute) & 0x3F, c.facing | (rd8(p + kWork44) & 0x1F));
  }
}

TEST(BirchHold, OnReleaseThePlayerDropsIntoTheKnockDownInTheSameTick) {
  Board();
  const uint32_t p = InPlayPlayer(0, 1);
  const uint32_t h = Holder(0, false, 2);
  wr8(p + pl::kHeld, 1);
  wr16(p + kHolder, BirchHandleOf(h));
  HeldRun(PlayerOf(p));
  wr8(h + kEarlyPass, 0);
  HeldRun(PlayerOf(p));
  EXPECT_EQ(rd8(p + pl::kHeld), 0);
  EXPECT_EQ(rd16(p + kHolder), 0u);
  EXPECT_EQ(rd8(p + kReaction), 4);
  EXPECT_EQ(rd8(p + kInReaction), 1);
  EXPECT_EQ(rd8(p + kStep2), 2) << "the knock-down's flight has begun";
  EXPECT_GT(int32_t(rd32(p + kVy)), 0);
}

TEST(BirchHold, TheOffsetTableIsNeverReadPastItsEnds) {
  struct Case {
    uint32_t character, type, frame;
    BirchHoldRow want;
  };
  const Case cases[] = {
      {0, 17, 4, {65, 30, -1, 0x20}},   // the last type, its last row
      {0, 40, 0, {110, 3, -1, 0}},      // a type past the table: the last type's set
      {1, 5, 9, {23, 33, -1, 0x20}},    // a frame past type 5's two rows
      {2, 255, 200, {51, 34, -1, 0x20}},
  };
  for (const Case& c : cases) {
    const BirchHoldRow& r = birch_hold_row(c.character, c.type, c.frame);
    EXPECT_EQ(r.x, c.want.x) << c.type;
    EXPECT_EQ(r.y, c.want.y) << c.type;
    EXPECT_EQ(r.z, c.want.z) << c.type;
    EXPECT_EQ(r.facing, c.want.facing) << c.type;
  }
}

TEST(BirchRoundEnd, EachStageAndRoundPicksItsForm) {
  struct Case {
    uint32_t stage, round, form;
    bool by_byte, slayer;
    uint32_t want;
  };
  std::vector<Case> cases = {{2, 4, 0, false, false, 8}, {4, 0, 0, false, false, 14}, {2, 1, 0, false, false, 6},
                             {6, 3, 0, false, false, 2}, {0, 0, 1, true, true, 10},   {0, 0, 0, false, true, 2}};
  for (uint32_t r = 0; r < 8; ++r) cases.push_back({7, r, 0, false, false, 0});
  for (const Case& c : cases) {
    Board();
    wr8(A5(kStage), c.stage);
    wr8(A5(kRound), c.round);
    const uint32_t p = InPlayPlayer(0, 1);
    wr8(p + kBossSlayer, c.slayer ? 1 : 0);
    RoundEndStart(PlayerOf(p), c.by_byte ? 1 : 0);
    EXPECT_EQ(rd8(p + kStep), c.want) << c.stage << "," << c.round;
    EXPECT_EQ(rd8(p + kStatus), 3);
    EXPECT_EQ(rd8(p + pl::kRoundEndActive), 1);
  }
}

TEST(BirchRoundEnd, OnePlayerPassesTheWaitAtOnceThreeWaitForEachOther) {
  for (uint32_t players : {1u, 3u}) {
    Board();
    wr8(A5(kStage), 7);
    std::vector<uint32_t> p;
    for (uint32_t i = 0; i < players; ++i) p.push_back(InPlayPlayer(i, i));
    RoundEndStart(PlayerOf(p[0]), 0);
    for (int t = 0; t < 5; ++t) RoundEndRun(PlayerOf(p[0]));
    EXPECT_EQ(rd8(p[0] + kStep2), players == 1 ? 4 : 2) << players;
    if (players == 1) continue;
    RoundEndStart(PlayerOf(p[1]), 0);
    RoundEndRun(PlayerOf(p[0]));
    EXPECT_EQ(rd8(p[0] + kStep2), 2) << "one still fighting";
    RoundEndStart(PlayerOf(p[2]), 0);
    RoundEndRun(PlayerOf(p[0]));
    EXPECT_EQ(rd8(p[0] + kStep2), 4);
  }
}

TEST(BirchRoundEnd, APointIsReachedWithin2InDepthAnd3InX) {
  struct Case {
    Routine test;
    uint32_t field;
    int32_t from;
    uint32_t d0;
  };
  const Case cases[] = {{birch_walk_reach_z, kZi, 47, 1}, {birch_walk_reach_z, kZi, 48, 0},
                        {birch_walk_reach_z, kZi, 52, 0}, {birch_walk_reach_z, kZi, 53, 1},
                        {birch_walk_reach_x, kXi, 96, 1}, {birch_walk_reach_x, kXi, 97, 0},
                        {birch_walk_reach_x, kXi, 103, 0}, {birch_walk_reach_x, kXi, 104, 1}};
  for (const Case& c : cases) {
    Board();
    const uint32_t p = PlayerRecord(0);
    wr16(p + 66, 100);  // target X
    wr16(p + 74, 50);   // target Z
    wr16(p + c.field, uint32_t(c.from));
    wr16(p + c.field - 2, 0x1234);
    cpu.a0 = p;
    c.test();
    EXPECT_EQ(cpu.d0, c.d0) << c.from;
    EXPECT_EQ(sx16(rd16(p + c.field)), c.d0 == 0 ? (c.field == kXi ? 100 : 50) : c.from) << c.from;
    EXPECT_EQ(rd16(p + c.field - 2), 0x1234u) << "the fraction is kept";
  }
}

// Form 4 walks to the point's depth and off the right edge, also for a
// player who stands beyond the point when it has the point's depth.
TEST(BirchRoundEnd, TheWalkOffTheRightEdgeEndsFromEitherSideOfThePoint) {
  struct Case {
    int32_t x, z;
  };
  for (const Case c : {Case{1000, 60}, Case{1060, 60}, Case{1060, 40}}) {
    Board();
    wr8(A5(kStage), 6);
    wr8(A5(kRound), 0);  // form 4 to (1056, 40)
    wr16(A5(kCameraX), 640);
    const uint32_t p = InPlayPlayer(0, 0);
    wr16(p + kXi, uint32_t(c.x));
    wr16(p + kZi, uint32_t(c.z));
    RoundEndStart(PlayerOf(p), 0);
    for (int t = 0; t < 600 && rd8(p + pl::kRoundEndDone) == 0; ++t) RoundEndRun(PlayerOf(p));
    ASSERT_EQ(rd8(p + pl::kRoundEndDone), 1) << c.x << "," << c.z;
    EXPECT_GT(sx16(rd16(p + kXi)), 640 + 424) << c.x << "," << c.z;
    EXPECT_EQ(sx16(rd16(p + kZi)), 40) << c.x << "," << c.z;
  }
}

TEST(BirchRoundEnd, TheStairWalkEndsPastEachCharactersExit) {
  for (uint32_t character : {0u, 1u, 2u}) {
    Board();
    wr8(A5(kStage), 2);
    wr8(A5(kRound), 1);  // form 6 to (2476, 84)
    wr16(A5(kCameraX), 2200);
    const uint32_t p = InPlayPlayer(0, character);
    wr16(p + kXi, 2476);
    wr16(p + kZi, 84);
    RoundEndStart(PlayerOf(p), 0);
    int32_t last_x = 0;
    for (int t = 0; t < 600 && rd8(p + pl::kRoundEndDone) == 0; ++t) {
      last_x = sx16(rd16(p + kXi));
      RoundEndRun(PlayerOf(p));
    }
    ASSERT_EQ(rd8(p + pl::kRoundEndDone), 1) << character;
    const int32_t exit = 2200 + (character == 1 ? 432 : 424);
    EXPECT_GT(sx16(rd16(p + kXi)), exit) << character;
    EXPECT_LE(last_x, exit) << character;
    EXPECT_GT(sx16(rd16(p + kYi)), 0) << "it climbed";
  }
}

}  // namespace

namespace {

// A puppet of the scene mode walks in from X 416.0 at -1.5 a tick: 72 steps
// to X 308.0, the first stop at 309 keeping its fraction, its level-ups,
// then the second stop at 234; a stance puppet of the first character walks
// in whole pixels to its stop. Records with status 0 cost nothing.
TEST(BirchScenePlayers, ThePuppetWalksInStopsTwiceToLevelUpAndStands) {
  for (uint32_t character : {0u, 1u, 2u}) {
    Board();
    const uint32_t p = PlayerRecord(0);
    wr8(p + kStatus, 3);
    wr8(p + pl::kCharacter, character);
    wr32(p + 250, BirchImageAddr(kScroll1Map) + 0x408);
    std::vector<uint32_t> stops;
    int steps = 0;
    uint32_t fraction_at_stop = 0;
    for (int t = 0; t < 1000 && rd8(p + kSubstate) != 4; ++t) {
      const uint32_t phase = rd8(p + kSubstate);
      const uint32_t x = rd32(p + kX);
      birch_scene_players();
      if (t > 0 && phase == 0 && rd8(p + kSubstate) == 0 && rd32(p + kX) != x) ++steps;
      if (rd8(p + kSubstate) != phase) {
        stops.push_back(rd16(p + kXi));
        if (phase == 0) fraction_at_stop = rd16(p + kX);
      }
    }
    EXPECT_EQ(steps, 72) << character;
    EXPECT_EQ(stops, (std::vector<uint32_t>{309, 234})) << character;
    EXPECT_EQ(fraction_at_stop, 0u) << "308.0: the fraction is kept";
    // Both level-ups ran: the second stop's level.
    for (int t = 0; t < 400 && rd8(p + kLevelUpPending) != 0; ++t) birch_scene_players();
    EXPECT_EQ(rd8(p + pl::kLevel), character == 1 ? 2 : 3) << character;
    EXPECT_EQ(rd8(PlayerRecord(1) + kStatus), 0);
  }
  Board();
  const uint32_t p = PlayerRecord(0);
  wr8(p + kStatus, 3);
  wr8(p + kVariant, 1);
  wr32(p + 250, BirchImageAddr(kScroll1Map) + 0x408);
  for (int t = 0; t < 100; ++t) birch_scene_players();
  EXPECT_EQ(rd16(p + kXi), 240u);
  EXPECT_EQ(rd16(p + kX), 0u);
  EXPECT_EQ(rd16(p + kZi), 56u);
}

}  // namespace
