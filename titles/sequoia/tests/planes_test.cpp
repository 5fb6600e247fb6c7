// SEQUOIA's large planes, heavy bomber and scenery: the altitude plane's
// steps with their hit flags, durations and volleys, the rocking plane's
// rock, the weaving plane's weave toward the nearer player, the trio's
// start delays, the bomber's entry, burst and lives, and the scenery's
// drift.
#include "titles/sequoia/enemies/planes.h"

#include <gtest/gtest.h>

#include <vector>

#include "titles/sequoia/data/program_data.h"
#include "titles/sequoia/play/stage_events.h"
#include "titles/sequoia/system/game_work.h"
#include "titles/sequoia/tests/enemy_fixture.h"

namespace {


class SequoiaPlanes : public seqtest::EnemyTest {
 protected:
  static void Plane(SequoiaObject& o, int32_t id) {
    sequoia_cur_obj = &o;
    sequoia_plane_step(id);
  }
  static void Bomber(SequoiaObject& o, int32_t id) {
    sequoia_cur_obj = &o;
    sequoia_bomber_step(id);
  }
};

TEST_F(SequoiaPlanes, TheAltitudePlaneCanBeHitOnlyInStepsWithFlags2Or3AndFiresLeavingSteps2And11) {
  SequoiaObject& o = Fire(79);
  EXPECT_EQ(o.x, 24);
  EXPECT_EQ(o.attr & 0x10, 0x10);
  o.y = 160, o.attr &= ~0x10;
  const uint8_t kFlags[12] = {3, 2, 0, 0, 0, 2, 3, 2, 0, 0, 0, 2};
  const int32_t kTicks[12] = {16, 16, 16, 48, 16, 16, 16, 16, 16, 48, 16, 16};
  // Step 0 runs out its template's 32 first; then each step its own
  // duration, twice round. Its script moves it; it is held at y 160.
  std::vector<int32_t> volleys;
  int32_t since = 0;
  for (int32_t n = 0; n < 32 + 2 * 256; ++n) {
    const uint8_t step = o.work[0];
    const int32_t before = ShotsLive();
    o.y = 160;
    Plane(o, 577);
    ++since;
    ASSERT_LT(o.work[0], 12);
    EXPECT_EQ(o.hit_flags, kFlags[o.work[0]]) << int(o.work[0]);
    if (o.work[0] != step) {
      EXPECT_EQ(since, step == 0 && n < 32 ? 32 : kTicks[step]) << int(step);
      since = 0;
    }
    if (ShotsLive() > before) {
      EXPECT_EQ(ShotsLive() - before, 3);
      volleys.push_back(step);
      ClearShots();
    }
  }
  EXPECT_EQ(volleys, (std::vector<int32_t>{2, 11, 2, 11}));
}

TEST_F(SequoiaPlanes, TheRockingPlaneRocksEvery41CallsAndFiresLevelWhenHighEnough) {
  struct Case {
    int32_t event;
    uint8_t y;
    std::vector<int32_t> poses;
    int32_t volleys;
  };
  const Case cases[] = {{96, 120, {2, 3, 2, 3}, 2}, {97, 120, {4, 3, 4, 3}, 2}, {96, 60, {2, 3, 2, 3}, 0}};
  for (const Case& c : cases) {
    SetUp();
    SequoiaObject& o = Fire(c.event);
    o.y = c.y, o.attr &= ~0x10;
    std::vector<int32_t> poses;
    int32_t volleys = 0;
    for (int32_t n = 0; n < 4 * 41; ++n) {
      const uint8_t pose = o.work[0];
      const int32_t before = ShotsLive();
      // Its script moves it; it is held at the case's height.
      o.y = c.y;
      Plane(o, 578);
      if (o.work[0] != pose) poses.push_back(o.work[0]);
      volleys += (ShotsLive() - before) / 3;
      ClearShots();
    }
    EXPECT_EQ(poses, c.poses) << c.event;
    EXPECT_EQ(volleys, c.volleys) << c.event;
  }
}

TEST_F(SequoiaPlanes, TheWeavingPlaneCollidesOnlyFromItsEntryAndTurnsTowardTheNearerPlayer) {
  SequoiaObject& o = Fire(19);
  EXPECT_EQ(o.x, 208);
  EXPECT_EQ(o.hit_flags, 0);
  Plane(o, 582);
  EXPECT_EQ(o.hit_flags, 3);
  // From pose 11 up by its first sense to pose 0, where it weaves by the
  // player's side: to the left of it, -1 at pose 0.
  o.y = 160, o.attr &= ~0x10;
  std::vector<int32_t> poses;
  for (int32_t n = 0; n < 200 && poses.size() < 7; ++n) {
    const uint8_t pose = o.work[0];
    Plane(o, 580);
    if (o.work[0] != pose) poses.push_back(o.work[0]);
  }
  EXPECT_EQ(poses, (std::vector<int32_t>{12, 13, 14, 15, 0, 15, 14}));
  // 80 pixels away: a step delay of 2.
  EXPECT_EQ(o.work[1], 2);
}

TEST_F(SequoiaPlanes, ADivingTrioTakesItsThreeStartDelays) {
  Fire(167);
  std::vector<const SequoiaObject*> trio;
  for (int32_t i = 0; i < kObjectRecords; ++i)
    if (R(i).kind == 32 && R(i).points == 55) trio.push_back(&R(i));
  ASSERT_EQ(trio.size(), 3u);
  const uint8_t xs[3] = {144, 112, 80}, delays[3] = {11, 6, 1};
  for (int32_t k = 0; k < 3; ++k) {
    const SequoiaObject& g = *trio[size_t(k)];
    EXPECT_EQ(g.x, xs[k]);
    EXPECT_EQ(g.timer, delays[k]);
    EXPECT_EQ(g.work[0], 22);
    EXPECT_EQ(g.hp, 2);
  }
}

TEST_F(SequoiaPlanes, TheBombersBurstStopsWhenThePlayerComesWithin32Pixels) {
  SequoiaObject& b = Fire(335);
  EXPECT_EQ(b.kind, 64);
  EXPECT_EQ(b.drop, 4);
  b.x = 120, b.y = 200, b.attr &= ~0x10;
  b.work[1] = 29;
  // Far in both axes (from 48 below it and 16 right of it).
  Player(0, 60, 40);
  // Count 30: aim and fire two of five, then the player comes close.
  Bomber(b, 795);
  Bomber(b, 795);
  EXPECT_EQ(ShotsLive(), 2);
  EXPECT_EQ(b.work[3], 3);
  Player(0, 136, 160);
  for (int32_t n = 0; n < 10; ++n) Bomber(b, 795);
  EXPECT_EQ(ShotsLive(), 2);
  // Far again: the three left go on.
  Player(0, 60, 40);
  for (int32_t n = 0; n < 10; ++n) Bomber(b, 795);
  EXPECT_EQ(ShotsLive(), 5);
  EXPECT_EQ(b.work[3], 0);
}

TEST_F(SequoiaPlanes, TheBombersFirstThreeDestructionsPayEntry7AndTheFourthPays95AndEndsIt) {
  SequoiaObject& b = Fire(335);
  b.x = 120, b.y = 200, b.attr &= ~0x10;
  std::vector<int32_t> paid;
  for (int32_t k = 0; k < 4; ++k) {
    b.hp = 0;
    paid.push_back(b.points);
    Bomber(b, 797);
    if (k < 3) {
      EXPECT_EQ(b.hp, 12) << k;
    }
  }
  EXPECT_EQ(paid, (std::vector<int32_t>{7, 7, 7, 95}));
  EXPECT_EQ(b.drop, 0);
}

TEST_F(SequoiaPlanes, TheBomberEntersOnThePlayersOtherSideAndArmsAbove176) {
  struct Case {
    uint8_t player_x, x;
  };
  for (const Case& c : {Case{60, 208}, Case{200, 48}}) {
    SetUp();
    Player(0, c.player_x, 40);
    SequoiaObject& b = Fire(335);
    Bomber(b, 791);
    EXPECT_EQ(b.x, c.x);
    EXPECT_EQ(b.work[0], c.x == 208 ? 1 : 0);
  }
  SequoiaObject& b = *sequoia_cur_obj;
  b.attr &= ~0x10;
  b.y = 176;
  Bomber(b, 794);
  EXPECT_EQ(b.hit_flags, 0);
  b.y = 177;
  Bomber(b, 794);
  EXPECT_EQ(b.hit_flags, 3);
}

TEST_F(SequoiaPlanes, SceneryStandsInColumnsAndPairsWithoutCollisions) {
  struct Case {
    int32_t event;
    uint8_t x;
    std::vector<int32_t> codes;
  };
  const Case cases[] = {{137, 120, {0x90, 0x88, 0x80}}, {90, 136, {0x91, 0x89, 0x81}}, {200, 48, {0x92, 0x8A}}};
  for (const Case& c : cases) {
    SetUp();
    Fire(c.event);
    for (size_t k = 0; k < c.codes.size(); ++k) {
      const SequoiaObject& o = R(kSecondPool + int32_t(k));
      EXPECT_EQ(o.code, c.codes[k]) << c.event;
      EXPECT_EQ(o.x, c.x);
      EXPECT_EQ(o.hit_flags, 0);
      if (k > 0) {
        EXPECT_EQ(o.y, R(kSecondPool + int32_t(k) - 1).y + 16);
      }
    }
  }
}

}  // namespace
