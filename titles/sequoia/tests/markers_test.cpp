// SEQUOIA's bonus target markers: each event's row, the stacks the
// segment count turns them into, outer ones first, their end with the
// last segment or with the scroll script, and a full pool.
#include <gtest/gtest.h>

#include <map>
#include <vector>

#include "titles/sequoia/data/program_data.h"
#include "titles/sequoia/enemies/bonus_markers.h"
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

class SequoiaMarkers : public ::testing::Test {
 protected:
  void SetUp() override {
    seqtest::FreshPlay();
    sequoia_playing = 1;
    sequoia_pool_limit = 16;
    sequoia_scroll_flag = 1;
    sequoia_segment_count = 0;
  }
  void TearDown() override { sequoia_scroll_flag = 0; }
  static void Fire(int32_t event) {
    sequoia_event_id = event;
    sequoia_program_tables.stage_events[event]();
  }
  static bool Ours(int32_t i) { return R(i).kind != kKindFree && R(i).kind != kFiller; }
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
      if (Ours(i) && R(i).work[1] != 0) v.push_back(R(i).x);
    return v;
  }
  static std::map<int32_t, int32_t> Stacks() {
    std::map<int32_t, int32_t> m;
    for (int32_t i = kSecondPool; i < kSecondPool + kSecondPoolSize; ++i)
      if (Ours(i)) ++m[R(i).x];
    for (int32_t i = kGeneral; i < kGeneral + 16; ++i)
      if (Ours(i) && R(i).work[1] == 0) ++m[R(i).x];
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

}  // namespace
