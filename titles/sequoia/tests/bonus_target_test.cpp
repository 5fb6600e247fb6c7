// SEQUOIA's segmented bonus target and its markers: each marker event's
// row, the stacks the segment count turns them into, outer ones first,
// their end with the last segment or with the scroll script, and a full
// pool; the target's start, its volleys, curving shots and hit box, its
// segments shot away with the rate by the seconds, and its give-up.
#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "titles/sequoia/data/object_data.h"
#include "titles/sequoia/data/play_texts.h"
#include "titles/sequoia/data/program_data.h"
#include "titles/sequoia/enemies/bonus_markers.h"
#include "titles/sequoia/enemies/large_ships.h"
#include "titles/sequoia/text/text_layer.h"
#include "titles/sequoia/play/stage_events.h"
#include "titles/sequoia/play/stage_tasks.h"
#include "titles/sequoia/system/game_work.h"
#include "titles/sequoia/tests/game_support.h"

namespace {

constexpr uint8_t kMarkerCode = 134;
// A record taken by something else (never stepped).
constexpr uint8_t kFiller = 99;
// A marker's flash and its test, from any frame of it.
constexpr int32_t kFlash = 6;

SequoiaObject& R(int32_t i) { return *sequoia_obj_record(i); }

// The target's record, once a test has one.
int32_t g_target = -1;

class SequoiaMarkers : public ::testing::Test {
 protected:
  void SetUp() override {
    seqtest::FreshPlay();
    sequoia_playing = 1;
    sequoia_pool_limit = 16;
    sequoia_scroll_flag = 1;
    sequoia_segment_count = 0;
    sequoia_shot_limit = 16;
    sequoia_shot_block = 0;
    sequoia_shot_set = 0;
    SequoiaPlayer& p1 = sequoia_player(0);
    p1.state = kPlayerPlaying, p1.x = 104, p1.y = 40;
    sequoia_player(1).state = kPlayerAbsent;
    g_target = -1;
  }
  void TearDown() override { sequoia_scroll_flag = 0; }
  // The target as its event leaves it, on the field at (x, y).
  static SequoiaObject& Target(int32_t event, uint8_t x = 104, uint8_t y = 200) {
    Fire(event);
    g_target = kSecondPool;
    SequoiaObject& t = R(kSecondPool);
    t.x = x, t.y = y;
    return t;
  }
  static int32_t ShotsLive() {
    int32_t n = 0;
    for (int32_t i = kEnemyShots; i < kEnemyShots + 16; ++i) n += R(i).kind != kKindFree;
    return n;
  }
  // The target's step routine once, as its script calls it.
  static void Step(SequoiaObject& t) {
    sequoia_cur_obj = &t;
    sequoia_bonus_segment_step();
  }
  // A segment shot away by `player` (0 or 1): the death script's routine.
  static void ShootAway(SequoiaObject& t, int32_t player) {
    t.killer = uint8_t(player + 1);
    sequoia_cur_obj = &t;
    sequoia_obj_destroyed();
    Frame();
  }
  static void Fire(int32_t event) {
    sequoia_event_id = event;
    sequoia_program_tables.stage_events[event]();
  }
  static bool Ours(int32_t i) { return R(i).kind != kKindFree && R(i).kind != kFiller; }
  // A marker or a piece: neither the filler nor the target.
  static bool Shown(int32_t i) { return Ours(i) && i != g_target; }
  // One frame of every live general and second-pool record (those live as
  // the frame begins).
  static void Frame() {
    std::vector<int32_t> live;
    for (int32_t i = kGeneral; i < kGeneral + 16; ++i)
      if (Ours(i)) live.push_back(i);
    for (int32_t i = kSecondPool; i < kSecondPool + kSecondPoolSize; ++i)
      if (Ours(i)) live.push_back(i);
    for (const int32_t i : live) {
      if (!Ours(i)) continue;
      sequoia_cur_obj = &R(i);
      sequoia_obj_step(&R(i));
    }
  }
  static void Frames(int32_t n) {
    for (int32_t f = 0; f < n; ++f) Frame();
  }
  // The markers' x (a marker holds its order number) and the stacks'
  // pieces by x.
  static std::vector<int32_t> Markers() {
    std::vector<int32_t> v;
    for (int32_t i = kGeneral; i < kGeneral + 16; ++i)
      if (Shown(i) && R(i).work[1] != 0) v.push_back(R(i).x);
    return v;
  }
  static std::map<int32_t, int32_t> Stacks() {
    std::map<int32_t, int32_t> m;
    for (int32_t i = kSecondPool; i < kSecondPool + kSecondPoolSize; ++i)
      if (Shown(i)) ++m[R(i).x];
    for (int32_t i = kGeneral; i < kGeneral + 16; ++i)
      if (Shown(i) && R(i).work[1] == 0) ++m[R(i).x];
    return m;
  }
};

TEST_F(SequoiaMarkers, EachEventPlacesItsRowAndLeavesTheCountAt16) {
  struct Case {
    int32_t event;
    std::vector<int32_t> xs, orders;
  };
  const Case cases[] = {{132, {72, 96, 145, 169}, {2, 1, 1, 2}},
                        {249, {64, 80, 96, 144, 160, 176}, {3, 2, 1, 1, 2, 3}},
                        {296, {64, 80, 96, 145, 161, 177}, {4, 3, 2, 1, 3, 4}}};
  for (const Case& c : cases) {
    SetUp();
    Fire(c.event);
    EXPECT_EQ(sequoia_segment_count, 16);
    EXPECT_EQ(Markers(), c.xs) << c.event;
    for (size_t k = 0; k < c.xs.size(); ++k) {
      const SequoiaObject& m = R(kGeneral + int32_t(k));
      EXPECT_EQ(m.work[1], c.orders[k]);
      EXPECT_EQ(m.y, 255);
      EXPECT_EQ(m.attr & 0x10, 0);
      EXPECT_EQ(m.hit_flags, kGroundBound);
      EXPECT_EQ(m.points, 23);
    }
    // They flash (code 134, attributes 38 and 39) while no order matches.
    Frames(40);
    EXPECT_EQ(Markers(), c.xs);
    EXPECT_TRUE(Stacks().empty());
    EXPECT_EQ(R(kGeneral).code, kMarkerCode);
  }
}

TEST_F(SequoiaMarkers, TheCountTurnsTheOuterMarkersFirstAndTheLastSegmentEndsTheStacks) {
  Fire(132);
  sequoia_segment_count = 3;
  Frames(8);
  EXPECT_EQ(Markers().size(), 4u);
  sequoia_segment_count = 2;
  Frames(kFlash);
  EXPECT_EQ(Markers(), (std::vector<int32_t>{96, 145}));
  EXPECT_EQ(Stacks(), (std::map<int32_t, int32_t>{{72, 3}, {169, 3}}));
  // The pieces stand at the marker's y less 10, 26 and 42.
  std::vector<int32_t> ys;
  for (int32_t i = kSecondPool; i < kSecondPool + 3; ++i) ys.push_back(R(i).y);
  EXPECT_EQ(ys, (std::vector<int32_t>{245, 229, 213}));
  // Each plays its three codes: 131-133, 139-141, 147-149.
  for (int32_t k = 0; k < 3; ++k) EXPECT_LT(uint32_t(R(kSecondPool + k).code - (131 + 8 * k)), 3u) << k;
  Frames(30);
  EXPECT_EQ(Stacks().size(), 2u) << "the stacks go on";
  sequoia_segment_count = 1;
  Frames(kFlash);
  EXPECT_TRUE(Markers().empty());
  EXPECT_EQ(Stacks(), (std::map<int32_t, int32_t>{{72, 3}, {96, 3}, {145, 3}, {169, 3}}));
  sequoia_segment_count = 0;
  Frames(12);
  EXPECT_TRUE(Stacks().empty());
}

TEST_F(SequoiaMarkers, UnderEvent296EachCountTurnsOnlyItsMarkers) {
  Fire(296);
  sequoia_segment_count = 2;
  Frames(kFlash);
  EXPECT_EQ(Stacks(), (std::map<int32_t, int32_t>{{96, 3}}));
  sequoia_segment_count = 1;
  Frames(kFlash);
  EXPECT_EQ(Stacks(), (std::map<int32_t, int32_t>{{96, 3}, {145, 3}}));
  EXPECT_EQ(Markers(), (std::vector<int32_t>{64, 80, 161, 177}));
}

TEST_F(SequoiaMarkers, TheScrollScriptsEndEndsTheStacksWhileTheMarkersFlashOn) {
  Fire(132);
  sequoia_segment_count = 2;
  Frames(kFlash);
  ASSERT_EQ(Stacks().size(), 2u);
  sequoia_scroll_flag = 0;
  // The end of the pieces' next 12-frame pass.
  Frames(12);
  EXPECT_TRUE(Stacks().empty());
  Frames(40);
  EXPECT_EQ(Markers(), (std::vector<int32_t>{96, 145}));
}

TEST_F(SequoiaMarkers, AFullPoolLeavesMarkersAndPiecesOut) {
  // Two general records free: two of the four markers.
  for (int32_t i = kGeneral + 2; i < kGeneral + 16; ++i) R(i).kind = kFiller;
  Fire(132);
  EXPECT_EQ(Markers(), (std::vector<int32_t>{72, 96}));
  // One second-pool record free and none in the general pool: the top
  // piece alone, and the marker ends all the same.
  for (int32_t i = kSecondPool + 1; i < kSecondPool + kSecondPoolSize; ++i) R(i).kind = kFiller;
  sequoia_segment_count = 2;
  Frames(kFlash);
  EXPECT_EQ(Markers(), (std::vector<int32_t>{96}));
  EXPECT_EQ(Stacks(), (std::map<int32_t, int32_t>{{72, 1}}));
  EXPECT_EQ(R(kSecondPool).code, 131);
}

TEST_F(SequoiaMarkers, EachTargetEventStartsItsScrollScriptWithItsSegments) {
  const int32_t events[3] = {133, 250, 297};
  for (int32_t flag = 1; flag <= 3; ++flag) {
    SetUp();
    sequoia_scroll_flag = 0;
    sequoia_event_hold = 0;
    SequoiaObject& t = Target(events[flag - 1]);
    EXPECT_EQ(sequoia_scroll_flag, flag);
    EXPECT_EQ(sequoia_scroll_step, sequoia_object_data().scroll_scripts[flag - 1]);
    EXPECT_EQ(sequoia_event_hold, 0xFFFF);
    EXPECT_EQ(t.work[0], flag + 2);
    EXPECT_EQ(sequoia_segment_count, flag + 2);
    int32_t marks = 0;
    for (int32_t k = 0; k < 5; ++k)
      marks += sequoia_text_map[sequoia_play_texts.segment_cell + 32 * k] == sequoia_play_texts.segment_glyph;
    EXPECT_EQ(marks, flag + 2);
    EXPECT_EQ(t.hit_flags, kHitsPlayers | kShootable | kGroundBound);
  }
}

TEST_F(SequoiaMarkers, TheTargetsVolleyIsFiveShotsAroundItsClampedAim) {
  SequoiaObject& t = Target(133);
  t.work[1] = 2, t.work[2] = 0;
  const uint8_t y = t.y;
  Step(t);
  EXPECT_EQ(t.hit_w, 80);
  EXPECT_EQ(ShotsLive(), 0);
  // An odd count toggles the box (tall, 10 lower), then the count runs out.
  Step(t);
  EXPECT_EQ(t.hit_w, 16);
  EXPECT_EQ(t.hit_h, 64);
  EXPECT_EQ(t.y, y - 10);
  EXPECT_EQ(ShotsLive(), 5);
  EXPECT_EQ(t.work[1], 200);
  const int32_t aim = t.aim < 13 ? 13 : t.aim > 19 ? 19 : t.aim;
  const auto& set = sequoia_object_data().shot_sets[0];
  for (int32_t k = 0; k < 5; ++k)
    EXPECT_EQ(sequoia_obj_cur_script[kEnemyShots + k].raw(), sequoia_script_ref(set[aim - 4 + 2 * k]).raw()) << k;
}

TEST_F(SequoiaMarkers, ACurvingShotComesOnlyFromTheTallBoxAtTheSideAims) {
  struct Case {
    uint8_t player_x, player_y;
    bool tall, fired;
  };
  // The player low on the left and right (aims near 12 and 20), straight
  // below (16).
  const Case cases[] = {{40, 40, true, true}, {168, 40, true, true}, {104, 40, true, false}, {40, 40, false, false}};
  for (const Case& c : cases) {
    SetUp();
    sequoia_player(0).x = c.player_x, sequoia_player(0).y = c.player_y;
    SequoiaObject& t = Target(133);
    t.work[1] = 100, t.work[2] = 1;
    if (c.tall) t.hit_w = 16, t.hit_h = 64;
    Step(t);
    EXPECT_EQ(ShotsLive(), c.fired ? 1 : 0) << int(c.player_x) << " aim " << int(t.aim);
    EXPECT_EQ(t.work[2], c.fired ? 40 : 0);
    if (c.fired) {
      EXPECT_EQ(R(kEnemyShots).work[0], 10) << "its delay";
    }
  }
}

TEST_F(SequoiaMarkers, WithOneSegmentLeftTheTallBoxSendsTwoSideObjectsEvery80Calls) {
  SequoiaObject& t = Target(133);
  auto calls = [&t](int32_t n, uint8_t segments, bool tall) {
    for (int32_t k = 0; k < n; ++k) {
      t.work[0] = segments, t.work[1] = 100, t.work[2] = 0;
      t.hit_w = tall ? 16 : 80, t.hit_h = tall ? 64 : 16;
      Step(t);
    }
  };
  auto sides = [] {
    int32_t n = 0;
    for (int32_t i = kSecondPool + 1; i < kSecondPool + kSecondPoolSize; ++i) n += R(i).kind != kKindFree;
    return n;
  };
  calls(100, 2, true);
  calls(100, 1, false);
  EXPECT_EQ(sides(), 0);
  calls(79, 1, true);
  EXPECT_EQ(sides(), 0);
  calls(1, 1, true);
  EXPECT_EQ(sides(), 2);
  EXPECT_EQ(R(kSecondPool + 1).x, t.x - 16);
  EXPECT_EQ(R(kSecondPool + 2).x, t.x + 16);
}

TEST_F(SequoiaMarkers, EachSegmentShotAwayCountsDownAndTheLastScoresByTheSeconds) {
  struct Case {
    uint8_t seconds, rate;
    int32_t player;
    uint8_t flag_bits;
  };
  const Case cases[] = {{0, 100, 0, 0x80}, {10, 100, 1, 0xC0}, {11, 90, 0, 0x80}, {21, 90, 0, 0x80},
                        {22, 80, 1, 0xC0}, {50, 60, 0, 0x80}};
  for (const Case& c : cases) {
    SetUp();
    sequoia_stage_result = 1;
    SequoiaObject& t = Target(133);
    ShootAway(t, c.player);
    EXPECT_EQ(sequoia_segment_count, 2);
    EXPECT_EQ(t.hp, 72);
    EXPECT_EQ(t.hit_flags, kHitsPlayers | kShootable | kGroundBound);
    ShootAway(t, c.player);
    EXPECT_EQ(sequoia_segment_count, 1);
    sequoia_scroll_seconds = c.seconds;
    const uint8_t y = t.y;
    ShootAway(t, c.player);
    EXPECT_EQ(sequoia_segment_count, 0);
    EXPECT_EQ(sequoia_clear_rate, c.rate) << int(c.seconds);
    EXPECT_EQ(sequoia_stage_result, 0);
    EXPECT_EQ(sequoia_scroll_flag, 1 | c.flag_bits) << "bit 6 unless player 1 shot it";
    EXPECT_EQ(t.hit_flags, kGroundBound);
    EXPECT_EQ(t.y, y) << "a wide box stays";
    EXPECT_EQ(sequoia_ship_index, 8);
    EXPECT_EQ(sequoia_ship_record, &t);
    EXPECT_EQ(sequoia_text_map[sequoia_play_texts.segment_cell], kBlank);
  }
}

TEST_F(SequoiaMarkers, At51SecondsTheTargetGivesUpAndTheStageIsFailedWithARetry) {
  SequoiaObject& t = Target(250);
  ShootAway(t, 0);
  sequoia_scroll_seconds = 50;
  Step(t);
  EXPECT_NE(t.kind, kKindFree);
  sequoia_scroll_seconds = 51;
  Step(t);
  EXPECT_EQ(t.kind, kKindFree);
  EXPECT_EQ(sequoia_stage_result, 3);
  EXPECT_EQ(sequoia_clear_rate, 10) << "one of four segments";
}

TEST_F(SequoiaMarkers, TheTargetsSegmentsTurnEvent132sMarkersIntoStacks) {
  Fire(132);
  SequoiaObject& t = Target(133, 104, 200);
  Frames(kFlash);
  EXPECT_EQ(Markers().size(), 4u);
  ShootAway(t, 0);
  Frames(kFlash);
  EXPECT_EQ(Markers(), (std::vector<int32_t>{96, 145}));
  ShootAway(t, 0);
  Frames(kFlash);
  EXPECT_TRUE(Markers().empty());
  EXPECT_EQ(Stacks().size(), 4u);
  ShootAway(t, 0);
  Frames(12);
  EXPECT_TRUE(Stacks().empty());
}

}  // namespace
