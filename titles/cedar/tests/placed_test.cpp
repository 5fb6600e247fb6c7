// The small placed objects and the picture effects on the fixture of
// placed_fixture.h: the tables, the solid block's pushes and release, the
// stack's breaks and footing, the scenery's leaving, the cue's wait, the
// tread platform's one step and what it holds, the ledge's footing, the
// puff's, flash's, burst's and debris' lives.
#include <algorithm>
#include <cmath>

#include "titles/cedar/data/placed_data.h"
#include "titles/cedar/effects/effects.h"
#include "titles/cedar/stage/placed.h"
#include "titles/cedar/tests/placed_fixture.h"

namespace {

using namespace placedtest;
namespace cp = cedar_placed;
namespace cs = cedar_stage;

// ---- Tables ---------------------------------------------------------------------------------------

TEST(PlacedTables, TheSizesSlotsStartsRingsAndPointsAreTheGamesNumbers) {
  EXPECT_EQ(cp::cedar_solid_sizes[14].h, 208);
  EXPECT_EQ(cp::cedar_solid_sizes[17].h, 8) << "subtype 17's height is its half height";
  // Rows 0 to 16 keep the full size at twice the half size. Row 17 stays out of the loop because
  // its h of 8 breaks that rule.
  for (int s = 0; s < 17; ++s) {
    EXPECT_EQ(cp::cedar_solid_sizes[s].w, 2 * cp::cedar_solid_sizes[s].half_w) << s;
    EXPECT_EQ(cp::cedar_solid_sizes[s].h, 2 * cp::cedar_solid_sizes[s].half_h) << s;
  }
  EXPECT_EQ(cp::cedar_ledge_sizes[2].half_h, 8);
  // Folds three tops into one decimal number: 5 * 100 + 3 * 10 + 2 = 532. The 5 is the top that
  // the tread platform test adds to y 200 to get 205.
  EXPECT_EQ(cp::cedar_tread_tops[0] * 100 + cp::cedar_tread_tops[1] * 10 + cp::cedar_tread_tops[2], 532);
  // Band 0 the first twelve slots; band 1 moves pieces 0 and 1 to 12, 13;
  // bands 11-15 alike.
  for (int k = 0; k < 12; ++k) EXPECT_EQ(cp::cedar_floor_slots[k], k);
  // The table is flat with twelve entries to a band, so index 12 is band 1's piece 0 and index 13
  // its piece 1.
  EXPECT_EQ(cp::FloorSlotX(cp::cedar_floor_slots[12]), 600);
  EXPECT_EQ(cp::FloorSlotX(cp::cedar_floor_slots[13]), 648);
  for (int b = 12; b < 16; ++b)
    for (int k = 0; k < 12; ++k) EXPECT_EQ(cp::cedar_floor_slots[b * 12 + k], cp::cedar_floor_slots[11 * 12 + k]);
  EXPECT_EQ(cp::cedar_floor_slots[9 * 12 + 11], 23);
  EXPECT_EQ(cp::cedar_column_starts[7].blocks, 1);
  EXPECT_EQ(cp::cedar_column_starts[3].top_y, 304);
  // Every ring and drift entry by the rule: (r sin, r cos) truncated.
  const auto check = [](const auto& table, int n, int r) {
    for (int d = 0; d < n; ++d) {
      const double a = 2 * M_PI * d / n;
      // Floating point can leave a product a hair short of a whole number, and trunc would then
      // lose a full unit. The 1e-9 pushes the value away from zero first; a sine or cosine of
      // about zero still truncates to 0.
      EXPECT_EQ(table[d][0], int16_t(std::trunc(r * std::sin(a) + (std::sin(a) > 0 ? 1e-9 : -1e-9)))) << r << " " << d;
      EXPECT_EQ(table[d][1], int16_t(std::trunc(r * std::cos(a) + (std::cos(a) > 0 ? 1e-9 : -1e-9)))) << r << " " << d;
    }
  };
  check(cp::cedar_ring24, 64, 24);
  check(cp::cedar_ring16, 64, 16);
  check(cp::cedar_dir32_336, 32, 336);
  // With x as the sine and y as the cosine, entry 0 points along +y and entry 8 of 32, a quarter
  // turn on, along +x.
  EXPECT_EQ(cp::cedar_dir32_336[0][1], 336);
  EXPECT_EQ(cp::cedar_dir32_336[8][0], 336);
  // The aimed shots' 16 directions from the four given, quarter by quarter.
  EXPECT_EQ(cp::cedar_dir16_512[5][0], 472);
  // Entry 5 of 16 lies at 112.5 degrees, where 512 times the sine is about 473.02. The table holds
  // 472, so it would not pass the rule in check and is compared with fixed values.
  EXPECT_EQ(cp::cedar_dir16_512[5][1], -195);
  EXPECT_EQ(cp::cedar_dir16_512[12][0], -512);
  // The high half 0xffb0 is y -80 as a signed word, and the low half 0x0010 is x 16.
  EXPECT_EQ(cp::cedar_debris_points[3], 0xffb00010u) << "x in the low half, y in the high half";
}

// ---- Solid block -----------------------------------------------------------------------------------

class Solid : public Placed {
 protected:
  // A solid block of the subtype at (100, 100), set up.
  uint32_t Block(uint8_t sub) {
    const uint32_t o = Place(kPoolE, cedar_obj_solid_start, 100, 100, sub);
    // This run comes before the tests move the player, so the frame a test measures is not the
    // block's first.
    Frame(cedar_obj_solid_run, o, 1);
    return o;
  }
};

// Each row gives the player a place, a movement mode and a state, runs the block for one frame,
// and checks both sides of the contact: his position, speeds and routine, and the block's step.
TEST_F(Solid, ItPushesThePlayerOutSidewaysAndDownAndLetsHimGoDeeperIn) {
  struct Case {
    int16_t px, py;
    uint8_t air, state8;
    int16_t x, y;
    bool released;
    uint8_t state;
  };
  // Subtype 0 (48 x 32) at (100, 100), the player's box widening it to
  // 64 x 64: dx = px - 68, dy = py - 52.
  for (const Case& c : {
           // dx = 70 - 68 = 2, so he goes back to the edge at 68. In the next row dx is 62 of 64,
           // and he goes to the other edge, 68 + 64 = 132.
           Case{70, 80, 2, 0, 68, 80, false, 2},    // within 4 of the left edge
           Case{130, 80, 0, 0, 132, 80, false, 2},  // within 4 of the right edge
           Case{100, 54, 0, 0, 100, 52, false, 2},  // just past the lower edge: pushed back down
           Case{100, 60, 0, 0, 100, 60, false, 2},  // 4 to 15 past: nothing
           Case{100, 80, 0, 0, 100, 80, true, 4},   // deeper: the release, and the block ends
           Case{100, 80, 0, 8, 100, 80, false, 4},  // struck: the block ends only
           Case{20, 80, 0, 0, 20, 80, false, 2},    // outside
       }) {
    // SetUp is called again for each row, since a released player, changed speeds or an ended
    // block would carry over into the next one.
    SetUp();
    const uint32_t o = Block(0);
    Player(c.px, c.py, c.air);
    wr8(p_ + kObjState, c.state8);
    wr16(p_ + kObjSpeedX, 300);
    wr16(p_ + kObjSpeedY, 200);
    wr16(p_ + kObjAccelY, 50);
    Frame(cedar_obj_solid_run, o, 1);
    EXPECT_EQ(X(p_), c.x) << c.px << "," << c.py;
    EXPECT_EQ(Y(p_), c.y) << c.px << "," << c.py;
    // A release shows as cedar_player_die in the game record's player routine. Comparing it with
    // the row's flag also proves that the other rows leave the routine alone.
    EXPECT_EQ(PlayerRoutine() == RoutineAt(cedar_players::cedar_player_die), c.released) << c.px << "," << c.py;
    EXPECT_EQ(rd8(o + kObjStep), c.state) << c.px << "," << c.py;
    // In the air a sideways push stops him; the lower edge stops his rise.
    EXPECT_EQ(S16(p_ + kObjSpeedX), c.air == 2 ? 0 : 300);
    // Of the seven rows the first alone is in the air, so the push at px 130 leaves the speed at
    // 300. The row at py 54 alone meets the lower edge and loses its 200.
    EXPECT_EQ(S16(p_ + kObjSpeedY), c.py == 54 ? 0 : 200);
  }
}

TEST_F(Solid, SubtypeSeventeenNeverReleasesAndIsShotOnlyWithThePlayerBelow) {
  const uint32_t o = Block(17);
  // 128 plus the player's 8 to each side gives the 144 of the box named below; the table's height
  // of 8 plus his 16 up and down gives the 40.
  EXPECT_EQ(rd8(o + kObjBox), 128u);
  // y grows upward, so 105 puts him above the block's 100.
  Player(100, 105);
  for (int f = 0; f < 8; ++f) Frame(cedar_obj_solid_run, o, 1);
  EXPECT_EQ(CallsTo("cedar_obj_collide"), 0) << "the player is not below it";
  Player(100, 90);  // below its y, deep inside its 144 x 40 box
  for (int f = 0; f < 8; ++f) Frame(cedar_obj_solid_run, o, 1);
  // The frame counter rises by one a frame, and eight frames bring two calls: the shot test runs
  // on one frame in four.
  EXPECT_EQ(CallsTo("cedar_obj_collide"), 2);
  EXPECT_EQ(PlayerRoutine(), 0u);
  EXPECT_EQ(rd8(o + kObjStep), 2u);
  // Once this work RAM byte is set, the block's next run takes it from step 2 to step 4.
  Set8(cp::kWrSolidEnd17, 1);
  Frame(cedar_obj_solid_run, o, 2);
  EXPECT_EQ(rd8(o + kObjStep), 4u);
}

TEST_F(Solid, ABlockEndsWhenItsTopIsFarBelowTheViewAndASubtypePastTheTableGoesBack) {
  const uint32_t o = Block(0);
  // The block's top is 100 + 16 = 116. Camera y 52 leaves 64 between them and the block stays; 53
  // leaves 63 and it ends.
  Camera(0, 52);
  Frame(cedar_obj_solid_run, o, 1);
  EXPECT_EQ(rd8(o + kObjStep), 2u);
  Camera(0, 53);
  Frame(cedar_obj_solid_run, o, 1);
  EXPECT_EQ(rd8(o + kObjStep), 4u);
  // Step 4 is not yet the free: the record goes back to its pool on the following run.
  Frame(cedar_obj_solid_run, o, 1);
  EXPECT_TRUE(Freed(o));
  // Subtypes 18-63 lie past the 18 rows.
  for (uint8_t sub : {18, 63, 255}) {
    SetUp();
    // Block takes from pool E, this from pool C. The fixture's free hook records an object just
    // when its pool letter matches the routine called, so Freed also shows that the record went
    // back to the right pool.
    const uint32_t b = Place(kPoolC, cedar_obj_solid_start, 100, 100, sub);
    Frame(cedar_obj_solid_run, b, 1);
    EXPECT_TRUE(Freed(b)) << int(sub);
    // The free hook zeroes the record, so a value here would mean that the routine went on writing
    // after giving the record up.
    EXPECT_EQ(rd16(b + 80), 0u);
  }
}

// ---- Block stack ------------------------------------------------------------------------------------

TEST_F(Placed, AStacksBlocksShowTheirNeighboursBreaks) {
  struct Case {
    uint8_t sub;
    std::vector<int> broken;  // positions broken, in order, a frame each
    uint8_t pattern, sub_state;
  };
  // Pattern 4 means the block above is gone, 5 the one below, 6 both. The sub-state becomes 2 when
  // no neighbour is left: one break does that for the end blocks 0 and 2, two for block 1. Block 0
  // ignores a break at 2, which it doesn't touch.
  for (const Case& c : {Case{2, {1}, 4, 2}, Case{0, {1}, 5, 2}, Case{1, {0}, 4, 0}, Case{1, {2}, 5, 0},
                        Case{1, {0, 2}, 6, 2}, Case{1, {2, 0}, 6, 2}, Case{0, {2}, 0, 0}}) {
    SetUp();
    // Subtype 0 is the top block: y is 364 for 0, 332 for 1 and 300 for 2.
    const uint32_t o = Place(kPoolC, cedar_obj_stack_start, 400, 300 + 32 * (2 - c.sub), c.sub);
    Frame(cedar_obj_stack_run, o, 1);
    for (int at : c.broken) {
      // The flag is written by hand in place of a real break, so one block can be tested without
      // the other two.
      Set8(cp::kWrStackBroken + uint32_t(at), 1);
      Frame(cedar_obj_stack_run, o, 1);
    }
    EXPECT_EQ(rd8(o + kObjFrame), c.pattern) << int(c.sub) << " " << c.broken.size();
    EXPECT_EQ(rd8(o + kObjStep + 1), c.sub_state) << int(c.sub);
  }
}

TEST_F(Placed, APlayerLandingOnAStackBlockIsSetOnItAndCarriedWithin24Sideways) {
  const uint32_t o = Place(kPoolC, cedar_obj_stack_start, 400, 300, 0);
  Frame(cedar_obj_stack_run, o, 1);
  Player(400, 310, 2);
  Frame(cedar_obj_stack_run, o, 1);
  EXPECT_EQ(Y(p_), 339) << "block y + 39";
  EXPECT_EQ(rd8(p_ + kObjState) & cp::kOnSurface, cp::kOnSurface);
  // 23 to the side is still held, and his height is drawn from 335 back to 339. At x 424 below, 24
  // to the side, he is let go.
  Player(423, 335, 0);
  Frame(cedar_obj_stack_run, o, 1);
  EXPECT_EQ(Y(p_), 339);
  // In the player's record the byte at kObjHits carries the crouch flag. It must be cleared again
  // before the last step, which expects the standing height.
  wr8(p_ + kObjHits, cp::kCrouched);
  Player(420, 320, 0);
  Frame(cedar_obj_stack_run, o, 1);
  EXPECT_EQ(Y(p_), 331) << "crouched, 8 lower";
  wr8(p_ + kObjHits, 0);
  Player(424, 339, 0);
  Frame(cedar_obj_stack_run, o, 1);
  EXPECT_EQ(rd8(p_ + kObjState) & cp::kOnSurface, 0u);
  EXPECT_EQ(rd8(o + 66), 0u);
}

TEST_F(Placed, AShotStackBlockCracksCrumblesAndFlagsItsBreak) {
  const uint32_t o = Place(kPoolC, cedar_obj_stack_start, 400, 300, 1);
  // Stands in for a deadly shot: the first damage test leaves the block with no hits. It replaces
  // the logging neighbour, so it must be hooked before the frames run.
  Hook("cedar_obj_damage_by_shots", [o] { wr8(o + kObjHits, 0); });
  Frame(cedar_obj_stack_run, o, 1);
  std::vector<int> patterns;
  // The limit of 30 keeps a block that is never freed from hanging the test; the Freed check after
  // the loop then reports it.
  for (int f = 0; f < 30 && !Freed(o); ++f) {
    Frame(cedar_obj_stack_run, o, 3);
    // On the frame of the free the record is already zeroed, so a 0 is pushed, which neither count
    // below includes.
    patterns.push_back(rd8(o + kObjFrame));
  }
  // Block 1 sets the byte at its own position, the same flags its neighbours read in the test
  // above.
  EXPECT_EQ(W8(cp::kWrStackBroken + 1), 1u);
  EXPECT_TRUE(Freed(o));
  // The test frame ends it, then 8 frames cracking (2), 9 crumbling (3).
  EXPECT_EQ(std::count(patterns.begin(), patterns.end(), 2), 8);
  EXPECT_EQ(std::count(patterns.begin(), patterns.end(), 3), 9);
}

// ---- Scenery, cue ----------------------------------------------------------------------------------------

TEST_F(Placed, SceneryFarLeftOfTheViewIsFreed) {
  for (CedarRoutine start : {cedar_obj_deco_start, cedar_obj_anim_deco_start}) {
    SetUp();
    const bool still = start == cedar_obj_deco_start;
    const CedarRoutine run = still ? cedar_obj_deco_run : cedar_obj_anim_deco_run;
    const uint32_t o = Place(kPoolC, start, 100, 40, 6);
    // 676 - 100 = 576 to the left is still kept; camera x 677 makes it 577 and the object goes.
    Camera(676, 0);
    Frame(run, o);
    Frame(run, o);
    EXPECT_EQ(rd8(o + kObjVisible), 1u);
    if (still) {
      EXPECT_EQ(rd8(o + kObjKind), uint32_t('C')) << "subtypes 6 and 7 are of kind C";
    }
    Camera(677, 0);
    Frame(run, o);
    Frame(run, o);
    EXPECT_TRUE(Freed(o));
  }
}

TEST_F(Placed, ACueOfSubtypeTwoWaitsForThePlayerAtTheEndAndPlaysItsSevenPatterns) {
  const uint32_t o = Place(kPoolC, cedar_obj_cue_start, 4900, 40, 2);
  // Each pair misses by one condition: 4804 is one short in x, and y 80 is one too high. At (4805,
  // 79) both hold and the cue starts.
  for (auto [x, y] : {std::pair<int16_t, int16_t>{4804, 70}, {4805, 80}}) {
    Player(x, y);
    Frame(cedar_obj_cue_run, o);
    EXPECT_EQ(rd8(o + kObjStep), 0u) << x << "," << y;
  }
  Player(4805, 79);
  Frame(cedar_obj_cue_run, o);
  ASSERT_EQ(rd8(o + kObjStep), 2u);
  std::vector<int> shown;
  for (int f = 0; f < 40 && rd8(o + kObjStep) == 2; ++f) {
    // The draw hook sets the visible byte and the fixture has nothing that clears it between
    // frames, so without this one draw would count for all later frames.
    wr8(o + kObjVisible, 0);
    Frame(cedar_obj_cue_run, o);
    if (rd8(o + kObjVisible)) shown.push_back(rd8(o + kObjFrame));
  }
  // Pattern 0 is drawn once and patterns 1 to 6 twice each, 13 draws in all.
  EXPECT_EQ(shown, (std::vector<int>{0, 1, 1, 2, 2, 3, 3, 4, 4, 5, 5, 6, 6}));
  EXPECT_EQ(rd8(o + kObjStep), 6u);
  EXPECT_EQ(rd8(o + kObjCollide), 135u);
  EXPECT_EQ(CallsTo("cedar_obj_collide") + CallsTo("cedar_obj_touch_player"), 0) << "its flags are never tested";
}

// ---- Tread platform ------------------------------------------------------------------------------------------

TEST_F(Placed, ATreadPlatformStepsItsPatternOnceAndHoldsTheScenerysObjectsOnItsTop) {
  // No start routine is passed: the run routine does the set-up itself on its first frame.
  const uint32_t o = Place(kPoolD, nullptr, 600, 200, 2);
  Frame(cedar_obj_tread_run, o);
  EXPECT_EQ(rd8(o + kObjFrame), 2u);
  // The 3 at offset 98 matches the pattern that the platform steps to below.
  EXPECT_EQ(rd16(o + 98), 3u);
  Player(605, 230);
  for (int f = 0; f < 3; ++f) Frame(cedar_obj_tread_run, o);
  EXPECT_EQ(rd8(o + kObjFrame), 3u) << "once, and never again";
  // In mode 2 the active type-3 objects on its top are held there; an
  // inactive record before them is passed over uncounted.
  SetUp();
  const uint32_t t = Place(kPoolD, nullptr, 600, 200, 0);
  Frame(cedar_obj_tread_run, t);
  // The mode must be set before the next run, since objects are held on the top in mode 2.
  wr8(p_ + kPlMode, 2);
  PoolF(0, 0, 0, 0, kObjRetiring);
  // PoolF adds one to the used count for each record it makes. Going back to 0 here leaves the
  // count at 4, the active records, with the inactive one in slot 0 uncounted.
  Set8(kCedarPoolFUsed, 0);
  const uint32_t a = PoolF(1, 0, 610, 201), b = PoolF(2, 1, 590, 202), c = PoolF(3, 2, 620, 197),
                 d = PoolF(4, 0, 700, 201);
  Frame(cedar_obj_tread_run, t);
  EXPECT_EQ(Y(a), 205) << "its y + its top 5";
  EXPECT_EQ(Y(b), 205);
  EXPECT_EQ(Y(c), 205);
  EXPECT_EQ(Y(d), 201) << "off its top";
  // Three objects are held but two routines are called, once each, so the call depends on the
  // subtype. The plank test below ties subtype 0 to cedar_spawn_init_state.
  EXPECT_EQ(CallsTo("cedar_spawn_init_state"), 1);
  EXPECT_EQ(CallsTo("cedar_spawn_init_kind_b"), 1);
  // A subtype past its table goes back to pool D.
  SetUp();
  const uint32_t bad = Place(kPoolD, nullptr, 600, 200, 6);
  Frame(cedar_obj_tread_run, bad);
  EXPECT_TRUE(Freed(bad));
}

// ---- Ledge block ---------------------------------------------------------------------------------------------

TEST_F(Placed, ALedgeHoldsAPlayerComingDownUntilHeLeavesItsWidthOrItsMode) {
  struct Case {
    int16_t px, py;
    int16_t y;
    bool on, released;
    uint8_t state;
  };
  // Subtype 0 (48 x 32) at (300, 100): dy = py - 52; the top at 140.
  for (const Case& c : {Case{300, 110, 140, true, false, 2}, Case{300, 54, 52, false, false, 2},
                        Case{300, 58, 58, false, false, 2}, Case{300, 60, 60, false, true, 4}}) {
    SetUp();
    const uint32_t o = Place(kPoolE, cedar_obj_ledge_start, 300, 100, 0);
    Frame(cedar_obj_ledge_run, o, 1);
    // By dy: 110 gives 58, near the top, and he is set on it; 54 gives 2 and he is pushed back to
    // 52; 58 gives 6 and nothing happens; 60 gives 8 and releases him, where the solid block at
    // the same depth still does nothing.
    Player(c.px, c.py, 2);
    Frame(cedar_obj_ledge_run, o, 1);
    EXPECT_EQ(Y(p_), c.y) << c.py;
    EXPECT_EQ((rd8(p_ + kObjState) & cp::kOnSurface) != 0, c.on) << c.py;
    EXPECT_EQ(PlayerRoutine() == RoutineAt(cedar_players::cedar_player_die), c.released) << c.py;
    EXPECT_EQ(rd8(o + kObjStep), c.state) << c.py;
  }
  SetUp();
  const uint32_t o = Place(kPoolE, cedar_obj_ledge_start, 300, 100, 0);
  Frame(cedar_obj_ledge_run, o, 1);
  Player(300, 110, 2);
  Frame(cedar_obj_ledge_run, o, 1);
  // 23 from the ledge's x is inside its half width of 24, so he is lifted from 137 to 140. The
  // same place in mode 1 below leaves him at 137.
  Player(323, 137, 0);
  Frame(cedar_obj_ledge_run, o, 1);
  EXPECT_EQ(Y(p_), 140) << "carried within its width";
  Player(323, 137, 1);
  Frame(cedar_obj_ledge_run, o, 1);
  EXPECT_EQ(Y(p_), 137) << "another movement mode lets go";
  EXPECT_EQ(rd8(o + kObjStep + 1), 0u);
}

// ---- Effects -------------------------------------------------------------------------------------------------

TEST_F(Placed, APuffLivesSeventyFiveFrames) {
  const uint32_t spawner = Place(kPoolA, nullptr, 0, 0);
  wr8(spawner + kObjFlags, 160);
  cedar_cpu.a1 = spawner;
  cedar_cpu.d1 = 123;
  cedar_cpu.d2 = 45;
  cedar_spawn_c_puff();
  const uint32_t o = cedar_cpu.a0;
  EXPECT_EQ(X(o), 123);
  EXPECT_EQ(rd8(o + kObjFlags), 160u);
  // This run is left out of the count, so the loop starts with the first of the 75 frames.
  Frame(cedar_obj_puff_run, o);
  int frames = 0;
  while (!Freed(o) && frames < 100) {
    Frame(cedar_obj_puff_run, o);
    ++frames;
  }
  EXPECT_EQ(frames, 76) << "75 frames, then the free";
  limit_[kPoolC] = 0;
  // d0 starts as 1 so that the 0 read afterwards must have been written by the failed spawn.
  set_w(cedar_cpu.d0, 1);
  cedar_spawn_c_puff();
  EXPECT_EQ(cedar_cpu.d0 & 0xffff, 0u);
}

TEST_F(Placed, AFlashDriftsAbout79UnitsInVariantsTwoAndSixAndShowsEveryOtherFrame) {
  const uint32_t creator = Place(kPoolA, nullptr, 500, 500);
  // With pool B empty the spawn must leave a1 on the creator and must not free a record it never
  // got.
  limit_[kPoolB] = 0;
  cedar_cpu.a1 = creator;
  cedar_spawn_b90_v2();
  EXPECT_EQ(cedar_cpu.a1, creator);
  EXPECT_EQ(CallsTo("cedar_obj_free_b"), 0);
  limit_.clear();
  for (CedarRoutine spawn : {cedar_spawn_b90_v0, cedar_spawn_b90_v2, cedar_spawn_b90_v4, cedar_spawn_b90_v6}) {
    // Take hands out the first free record, so a new flash can get the address of the last one. An
    // old entry in freed_ would then make Freed true before the loop runs.
    freed_.clear();
    cedar_cpu.a1 = creator;
    spawn();
    const uint32_t o = cedar_cpu.a0;
    const int v = rd8(o + kObjVariant);
    const int r = v >= 4 ? 16 : 24;
    const double ring = std::hypot(X(o) - 500, Y(o) - 500);
    // The ring's points are truncated to whole units, which costs less than 1 in x and in y, so
    // less than 1.42 in distance.
    EXPECT_NEAR(ring, r, 1.5) << v;
    const int16_t x0 = X(o), y0 = Y(o);
    int16_t x = x0, y = y0;
    int drawn = 0, frames = 0;
    while (!Freed(o) && frames < 80) {
      wr8(o + kObjVisible, 0);
      // The position is read before each run, because the free wipes the record; x and y therefore
      // end on the last place the flash held.
      x = X(o);
      y = Y(o);
      Frame(cedar_obj_b90_run, o, 3);
      drawn += rd8(o + kObjVisible);
      ++frames;
    }
    EXPECT_EQ(frames, 62) << "the set-up, 60 frames, the free";
    EXPECT_EQ(drawn, 30) << v;
    const double drift = std::hypot(x - x0, y - y0);
    // Bit 1 of the variant selects the drift: set in 2 and 6, clear in 0 and 4, which must not
    // move at all.
    if (v & 2) {
      EXPECT_NEAR(drift, 79, 1.5) << v;
    } else {
      EXPECT_EQ(drift, 0) << v;
    }
  }
  EXPECT_EQ(CallsTo("cedar_obj_collide") + CallsTo("cedar_obj_touch_player"), 0);
}

TEST_F(Placed, ABurstIsFirstDrawnOnItsThirdFrameAndADebrisBurstTakesWhatPoolBHas) {
  const uint32_t creator = Place(kPoolA, nullptr, 800, 300);
  cedar_cpu.a1 = creator;
  cedar_spawn_b96_103();
  const uint32_t o = cedar_cpu.a0;
  std::vector<int> drawn;
  for (int f = 1; f <= 45 && !Freed(o); ++f) {
    wr8(o + kObjVisible, 0);
    Frame(cedar_obj_b103_run, o);
    if (rd8(o + kObjVisible)) drawn.push_back(f);
  }
  ASSERT_FALSE(drawn.empty());
  EXPECT_EQ(drawn.front(), 3);
  EXPECT_EQ(drawn.size(), 40u);
  EXPECT_TRUE(Freed(o));
  // Five free records: the first two points' two pieces each, then one.
  SetUp();
  limit_[kPoolB] = 5;
  cedar_spawn_b_debris_burst();
  std::vector<uint32_t> pieces;
  for (int k = 0; k < kCedarPools[kPoolB].count; ++k)
    if (rd8(cedar_pool_object(kPoolB, k) + kObjType) == 104) pieces.push_back(cedar_pool_object(kPoolB, k));
  ASSERT_EQ(pieces.size(), 5u);
  // Two pieces to a point: five records cover points 0 and 1 in full and half of point 2. The
  // centres go down by 32 in y.
  const int centres[5][2] = {{1688, 1208}, {1688, 1208}, {1688, 1176}, {1688, 1176}, {1688, 1144}};
  for (int i = 0; i < 5; ++i) {
    EXPECT_LE(std::abs(X(pieces[i]) - centres[i][0]), 16) << i;
    EXPECT_LE(std::abs(Y(pieces[i]) - centres[i][1]), 16) << i;
  }
  // Flags 143, yet no collision test runs; stage 7 has its own look.
  wr8(p_ + kPlStage, 7);
  for (int f = 0; f < 42; ++f) Frame(cedar_obj_debris_run, pieces[0]);
  EXPECT_EQ(CallsTo("cedar_obj_collide") + CallsTo("cedar_obj_touch_player") + CallsTo("cedar_obj_damage_by_shots"), 0);
  EXPECT_TRUE(Freed(pieces[0]));
}

// ---- Bridge planks -----------------------------------------------------------------------------------------

namespace planks {

class Planks : public Placed {
 protected:
  // The ten planks across x 2744-2888 at y 100, set up.
  void Lay() {
    for (int k = 0; k < 10; ++k) plank_[k] = Place(kPoolC, cedar_plank_start, int16_t(2744 + 16 * k), 100, uint8_t(k));
    All();
  }
  // One frame of the whole bridge: the player's copies and the frame counter are renewed once,
  // then all planks run on them. Calling Frame for each plank would advance the counter ten times.
  // Freed planks are skipped, as their records are wiped.
  void All() {
    Copy();
    for (uint32_t o : plank_) {
      if (Freed(o)) continue;
      cedar_cpu.a1 = o;
      cedar_cpu.d7 = 0;
      cedar_plank_run();
    }
  }
  uint32_t plank_[10] = {};
};

TEST_F(Planks, ThePlayerOnPlankFiveSinksItTwoAndItsNeighboursOne) {
  Lay();
  Player(2824, 120, 2);
  All();
  EXPECT_EQ(Y(p_), 129) << "the plank's y + 29";
  EXPECT_EQ(W8(cp::kWrPlankContact), 2u);
  for (int f = 0; f < 3; ++f) {
    // Feeding his own y back keeps him at the height the plank gave him while it sinks; x 2824 is
    // 2744 + 16 * 5, the middle of plank 5.
    Player(2824, Y(p_), 0);
    All();
  }
  EXPECT_EQ(W8(cp::kWrPlankUnder), 5u);
  const int sunk[10] = {0, 0, 0, 0, 1, 2, 1, 0, 0, 0};
  for (int k = 0; k < 10; ++k) EXPECT_EQ(Y(plank_[k]), 100 - sunk[k]) << k;
  // Walking off the bridge's end lets him go; within 2736-2879 he keeps it.
  Player(2736, Y(p_), 0);
  // 2736 is plank 0's x of 2744 less 8, the last place on its left side where he is held.
  All();
  EXPECT_EQ(rd8(p_ + kObjState) & cp::kOnSurface, cp::kOnSurface);
  Player(2735, Y(p_), 0);
  All();
  EXPECT_EQ(rd8(p_ + kObjState) & cp::kOnSurface, 0u);
}

TEST_F(Planks, PastX2888TheyFallByTheirDelaysPlankNineMovesTheAreaAndAFallenPlankLeavesIn40Frames) {
  Lay();
  Player(2888, 400, 2);
  int fell[10];
  // -1 marks a plank that has not fallen, so the first frame found is kept and a plank that never
  // falls fails against its delay.
  std::fill(std::begin(fell), std::end(fell), -1);
  int left0 = -1;
  for (int f = 0; f < 400; ++f) {
    All();
    for (int k = 0; k < 10; ++k)
      if (fell[k] < 0 && rd8(plank_[k] + kObjStep) == 2 && rd8(plank_[k] + kObjStep + 1) == 4) fell[k] = f;
    if (left0 < 0 && rd8(plank_[0] + kObjStep) == 4) left0 = f;
    if (Freed(plank_[0])) {
      EXPECT_EQ(f - left0, 41) << "40 frames leaving, then the free";
      break;
    }
  }
  // f counts from 0 and is noted after the frame has run, so a delay of 1 is seen on the second
  // frame. Plank 0 goes long after the rest.
  const int delays[10] = {256, 1, 4, 8, 12, 16, 20, 24, 28, 32};
  for (int k = 0; k < 10; ++k) EXPECT_EQ(fell[k], delays[k]) << k;
  EXPECT_EQ(rd8(p_ + kPlArea), 1u);
  EXPECT_EQ(CallsTo("cedar_timer_reset"), 1);
  EXPECT_EQ(CallsTo("cedar_player_state_apply"), 1);
  // The count of 41 is checked inside the loop, and just when plank 0 is freed; this line catches
  // a loop that ran out without that.
  EXPECT_TRUE(Freed(plank_[0]));
}

TEST_F(Planks, APlankWhoseCountdownEndsUnderThePlayerDropsHimAndTheyHoldItemsOnTheirTops) {
  Lay();
  Player(2760, 120, 2);
  All();
  ASSERT_EQ(Y(p_), 129);
  // The first item is 2 from plank 1's x of 2760 and is lifted from 104 to 106; the second is 44
  // from the nearest plank, at 2744.
  const uint32_t item = PoolF(0, 0, 2762, 104), kept = PoolF(1, 1, 2700, 104);
  Player(2888, 129, 0);  // the trigger's x, as the copy is read
  All();
  EXPECT_EQ(Y(item), 106) << "the plank's y + 6";
  EXPECT_EQ(CallsTo("cedar_spawn_init_state"), 1);
  EXPECT_EQ(Y(kept), 104) << "no plank within 8 of it";
  // Stepping back to plank 1 does not call off its fall. Its delay of 1 is the shortest, so eight
  // frames are more than enough.
  Player(2760, 129, 0);
  for (int f = 0; f < 8; ++f) All();
  EXPECT_EQ(rd8(plank_[1] + kObjStep + 1), 4u);
  EXPECT_EQ(rd8(p_ + kObjState) & cp::kOnSurface, 0u) << "plank 1 fell under him";
  // A plank number past the tables goes back to pool C.
  const uint32_t bad = Place(kPoolC, cedar_plank_start, 3000, 100, 10);
  Frame(cedar_plank_run, bad);
  EXPECT_TRUE(Freed(bad));
}

}  // namespace planks

}  // namespace
