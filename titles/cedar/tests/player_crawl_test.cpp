// The crawling shot of mode 5: its directions by form, its limit, the
// slope classes and the settle before a shown class changes (only to a
// class the next-class table allows, at the same place of the new loop),
// the x speed kept off an edge and put back on flat ground, the forward
// flight that lands when ground comes within reach, the rider's flight,
// the hit that always ends it.
#include <gtest/gtest.h>

#include "titles/cedar/tests/shot_fixture.h"

namespace {

namespace sd = cedar_shot_data;
using namespace cedar_players;
using cedartest::Sounds;

class CedarCrawl : public cedartest::Shots {
 protected:
  // A crawling shot standing still on the floor at x 104, where the column
  // 16 ahead of its right foot (x 128) makes the slope.
  uint32_t Crawler(int form = 1) {
    Fire(form, 5, 3);
    const uint32_t s = OfFamily(6)[0];
    wr16(s + obj_y + 2, uint16_t(cedartest::kGround));
    wr16(s + obj_x + 2, 104);
    wr16(s + obj_speed_x, 0);
    wr8(s + obj_box_kind, 83);
    return s;
  }
  // The ground ahead: raised by a solid cell (8 ahead: class 3), a cell
  // solid from its third row (6: class 2), its lower half (4: class 1), or
  // flat (class 0).
  enum Ahead : uint16_t { kFlat = 0, kSteep = cedartest::kSolid, kSlope2 = cedartest::kFromTwo, kSlope1 = cedartest::kHalf };
  static void Ground(Ahead a) { Cell(128, 240, a); }
  static void Crawl(uint32_t s) {
    cedar_cpu.a1 = s;
    cedar_shot_m5_crawl();
  }
  // Crawl steps until the class shown is `cls` (at most 40); their count.
  static int StepsTo(uint32_t s, uint8_t cls) {
    int n = 0;
    while (rd8(s + 72) != cls && n < 40) {
      Crawl(s);
      ++n;
    }
    return n;
  }
};

TEST_F(CedarCrawl, ItsDirectionsByFormAndItsLimit) {
  const struct {
    int form, dir;
    bool left, riding;
    int16_t speed_x, speed_y, dx, dy;
    uint8_t code;
    uint16_t contact;
    CedarRoutine state;
    uint8_t settle;
  } cases[] = {
      {1, 0, false, false, 0, 1152, 0, 8, 0, 0, nullptr, 0},
      {0, 0, false, false, 0, 1152, 0, 8, 0, 0, nullptr, 0},
      {1, 2, false, false, 0, -1152, 0, 8, 1, 0, nullptr, 0},
      {0, 2, true, false, 0, -768, 0, 8, 1, 0, nullptr, 0},
      {1, 1, false, false, 1280, 0, 4, 4, 2, kCedarContactSide, cedar_shot_m5_land_check, 2},
      {0, 1, true, false, -768, 0, -4, 4, 3, kCedarContactSide, cedar_shot_m5_land_check, 4},
      {1, 3, false, false, 1280, 0, 4, -12, 2, kCedarContactWalkRight, cedar_shot_m5_crawl, 2},
      {2, 3, true, false, -1280, 0, -4, -12, 3, kCedarContactWalkLeft, cedar_shot_m5_crawl, 2},
      {1, 3, false, true, 1280, 0, 4, -12, 2, kCedarContactSide, cedar_shot_m5_land_check, 2},
  };
  for (const auto& k : cases) {
    SetUp();
    if (k.left) FaceLeft();
    if (k.riding) wr8(p_ + kPlrState, 0x10);
    SCOPED_TRACE(testing::Message() << "form " << k.form << " dir " << k.dir << (k.left ? " left" : "")
                                    << (k.riding ? " riding" : ""));
    EXPECT_EQ(Fire(k.form, 5, k.dir), 0u);
    EXPECT_EQ(Heard(), (Sounds{68}));
    const uint32_t s = OfFamily(6)[0];
    EXPECT_EQ(Speed(s, obj_speed_x), k.speed_x);
    EXPECT_EQ(Speed(s, obj_speed_y), k.speed_y);
    EXPECT_EQ(SX(s) - X(), k.dx);
    EXPECT_EQ(SY(s) - W(kPlrY + 2), k.dy);
    EXPECT_EQ(rd8(s + obj_dir), k.code);
    EXPECT_EQ(rd16(s + obj_contact_mode), k.contact);
    const bool vertical = k.state == nullptr;
    EXPECT_EQ(rd32(s + obj_script), Addr(vertical ? sd::shot_m5_vertical : sd::cedar_crawl_scripts[0]));
    if (!vertical) {
      cedar_cpu.a1 = s;
      EXPECT_EQ(cedar_obj_routine(obj_state_offset), k.state);
      EXPECT_EQ(rd8(s + 75), k.settle);
      EXPECT_EQ(rd8(s + obj_control) & (kCtlMain | kCtlLanding), kCtlMain | kCtlLanding);
    } else {
      EXPECT_EQ(rd8(s + obj_motion), 100);
    }
  }
  // Two out: nothing more, not even a sound.
  SetUp();
  Fire(1, 5, 0);
  Fire(1, 5, 0);
  Heard();
  EXPECT_EQ(Fire(1, 5, 0), 0u);
  EXPECT_TRUE(Heard().empty());
  EXPECT_EQ(OfFamily(6).size(), 2u);
}

TEST_F(CedarCrawl, TheSlopeClassesOfTheDistanceAheadAndTheirTables) {
  const struct {
    int16_t d1;
    uint8_t cls;
  } cases[] = {{0, 0},  {1, 0},  {-1, 0}, {2, 1},  {4, 1},  {5, 2},  {6, 2},   {7, 3},
               {40, 3}, {-2, 4}, {-4, 4}, {-5, 5}, {-6, 5}, {-7, 6}, {-40, 6}};
  for (const auto& k : cases) EXPECT_EQ(sd::cedar_crawl_class(k.d1), k.cls) << k.d1;
  const uint8_t next[7][2] = {{1, 4}, {0, 2}, {1, 3}, {1, 2}, {0, 5}, {4, 6}, {4, 5}};
  const uint8_t bases[7] = {0, 9, 45, 27, 18, 54, 36};
  for (int c = 0; c < 7; ++c) {
    EXPECT_EQ(sd::cedar_crawl_next[c][0], next[c][0]);
    EXPECT_EQ(sd::cedar_crawl_next[c][1], next[c][1]);
    // Twelve one-frame entries: base .. base+5, base .. base+2, base+6 .. base+8.
    const uint8_t want[12] = {0, 1, 2, 3, 4, 5, 0, 1, 2, 6, 7, 8};
    for (int e = 0; e < 12; ++e) {
      EXPECT_EQ(sd::cedar_crawl_scripts[c][8 * e], 1);
      EXPECT_EQ(sd::cedar_crawl_scripts[c][8 * e + 1], bases[c] + want[e]) << c << " " << e;
      EXPECT_EQ(sd::cedar_crawl_scripts[c][8 * e + 5], 45);
    }
    EXPECT_EQ(sd::cedar_crawl_scripts[c][96], 254);
  }
}

// A new class shows after it has held for the settle length + 2 steps
// (2 + 2 in forms 1-2, 4 + 2 in form 0), at the same place of the new
// loop; a class the table does not allow after the one shown never shows.
TEST_F(CedarCrawl, ANewClassShowsAfterTheSettleAndOnlyWhereTheTableAllows) {
  for (int form : {1, 0}) {
    SetUp();
    SCOPED_TRACE(form);
    const uint32_t s = Crawler(form);
    wr32(s + obj_script, Addr(sd::cedar_crawl_scripts[0]) + 24);
    wr8(s + obj_frame_timer, 1);
    Ground(kSlope1);
    EXPECT_EQ(StepsTo(s, 1), form == 0 ? 6 : 4);
    EXPECT_EQ(rd32(s + obj_script), Addr(sd::cedar_crawl_scripts[1]) + 24);
    EXPECT_EQ(rd8(s + obj_frame_timer), 0);
  }
  // From class 0 a steep slope (class 3) is not allowed.
  SetUp();
  const uint32_t s = Crawler();
  Ground(kSteep);
  EXPECT_EQ(StepsTo(s, 3), 40);
  EXPECT_EQ(rd8(s + 72), 0);
}

// After a steep slope the flat ground alone keeps class 3 (it may only go
// to 2 or 1); a gentler stretch passes class 2 and then 1, each after the
// settle, before the flat shows.
TEST_F(CedarCrawl, AfterASteepSlopeTheFlatPassesTheGentlerClasses) {
  const uint32_t s = Crawler();
  wr8(s + 72, 3);
  wr8(s + 74, 3);
  wr32(s + obj_script, Addr(sd::cedar_crawl_scripts[3]));
  Ground(kFlat);
  EXPECT_EQ(StepsTo(s, 0), 40);
  EXPECT_EQ(rd8(s + 72), 3);
  Ground(kSlope2);
  EXPECT_EQ(StepsTo(s, 2), 4);
  Ground(kFlat);
  EXPECT_EQ(StepsTo(s, 0), 40) << "2 goes to 1 or 3 only";
  Ground(kSlope1);
  EXPECT_EQ(StepsTo(s, 1), 4);
  Ground(kFlat);
  EXPECT_EQ(StepsTo(s, 0), 4);
}

// Off an edge the walking contact keeps the x speed in +32 and the shot
// falls; on the next step, airborne, the flat reading puts it back.
TEST_F(CedarCrawl, OffAnEdgeTheSpeedWaitsAndTheAirborneStepPutsItBack) {
  const uint32_t s = Crawler();
  wr16(s + obj_speed_x, 1280);
  for (uint32_t x = 128; x < 400; x += 16) Cell(x, 256, 0);
  int passes = 0;
  while (!(rd8(s + obj_motion) & 2) && passes < 20) {
    RunF();
    ++passes;
  }
  ASSERT_LT(passes, 20);
  EXPECT_EQ(Speed(s, obj_saved_speed_x), 1280);
  EXPECT_EQ(Speed(s, obj_speed_x), 0);
  Crawl(s);
  EXPECT_EQ(Speed(s, obj_speed_x), 1280);
}

// Flying forward it keeps flying while no ground lies within reach ahead,
// then crawls on the walking contact.
TEST_F(CedarCrawl, AForwardUpperShotFliesUntilGroundComesWithinReachThenCrawls) {
  Fire(1, 5, 1);
  const uint32_t s = OfFamily(6)[0];
  wr8(s + obj_box_kind, 83);
  wr16(s + obj_y + 2, uint16_t(cedartest::kGround + 40));
  cedar_cpu.a1 = s;
  cedar_shot_m5_land_check();
  EXPECT_EQ(cedar_obj_routine(obj_state_offset), cedar_shot_m5_land_check);
  EXPECT_EQ(rd16(s + obj_contact_mode), kCedarContactSide);
  // Its foot 2 into the ground a frame ahead (a rise in its way).
  wr16(s + obj_y + 2, uint16_t(cedartest::kGround - 2));
  cedar_cpu.a1 = s;
  cedar_shot_m5_land_check();
  EXPECT_EQ(cedar_obj_routine(obj_state_offset), cedar_shot_m5_crawl);
  EXPECT_EQ(rd16(s + obj_contact_mode), kCedarContactWalkRight);
  EXPECT_EQ(rd8(s + obj_motion) & 5, 1);
  EXPECT_EQ(rd8(s + obj_control) & kCtlMain, kCtlMain);
}

// Any hit ends it; only a blocked one plays 54. A wall bursts it.
TEST_F(CedarCrawl, AnyHitEndsItAndOnlyABlockedOnePlaysItsSound) {
  const struct {
    uint8_t flags;
    Sounds sound;
  } cases[] = {{0x10, {54}}, {0x00, {}}, {0x20, {}}};
  for (const auto& k : cases) {
    SetUp();
    SCOPED_TRACE(int(k.flags));
    Fire(1, 5, 0);
    const uint32_t s = OfFamily(6)[0];
    Heard();
    wr8(s + obj_hit_flags, k.flags);
    wr8(s + obj_motion, rd8(s + obj_motion) | 8u);
    RunF();
    EXPECT_EQ(Heard(), k.sound);
    EXPECT_EQ(rd8(s + obj_state) & kObjRetiring, kObjRetiring);
    RunF();
    EXPECT_EQ(Counter(6), 0);
  }
  SetUp();
  const uint32_t s = Crawler();
  wr16(s + obj_speed_x, 1280);
  Wall();
  Heard();
  ASSERT_LT(PassesWhileOut(s), 20);
  EXPECT_EQ(Heard(), (Sounds{54}));
  EXPECT_EQ(Counter(6), 0);
}

}  // namespace
