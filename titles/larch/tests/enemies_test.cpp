// LARCH's enemies on small fixtures: the spawn schedules' passes on a table
// of the test's own and on the game's, the riders' decisions, fire and
// bullets, and their entry variants.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "titles/larch/core/work.h"
#include "titles/larch/data/programs.h"
#include "titles/larch/enemies/bosses.h"
#include "titles/larch/enemies/dynamite.h"
#include "titles/larch/enemies/riders.h"
#include "titles/larch/enemies/throwers.h"
#include "titles/larch/enemies/schedules.h"
#include "titles/larch/enemies/spawners.h"
#include "titles/larch/enemies/targets.h"
#include "titles/larch/enemies/troops.h"
#include "titles/larch/enemies/turrets.h"
#include "titles/larch/objects/hits.h"
#include "titles/larch/objects/motion.h"
#include "titles/larch/tests/larch_support.h"

namespace {

LarchWork& W() { return larch_work; }
LarchObject& Obj(int i) { return larch_work.objects[i]; }

using LarchEnemies = larchtest::TitleTest;

std::vector<int> g_spawned;  // the positions the test's family was called with, by pass
void Record(uint16_t position) { g_spawned.push_back(larchtest::Pass() * 1000 + position); }

// Entry i of the test's table names position i.
LarchSpawnEntry g_table[16];
SpawnScheduleBlock g_block;

// The passes: a spawn every 18 frames while fewer than the threshold live,
// the index moving on each; the bullet limit rewritten on every pass; the
// phase moving on every 480 frames and staying on pair 7.
TEST_F(LarchEnemies, TheScheduleSpawnsBelowItsThresholdAndRewritesTheLimitEveryPass) {
  for (int i = 0; i < 16; ++i) g_table[i] = {Record, uint16_t(i)};
  g_block = {{{3, 3}, {4, 4}, {5, 1}, {5, 1}, {5, 1}, {5, 1}, {5, 1}, {9, 2}}};
  W().live_counts[0x20] = 3;  // at the threshold: nothing
  W().live_counts[112] = 9;   // bullets are not counted
  g_spawned.clear();
  static std::vector<int> caps;
  caps.clear();
  larchtest::RunPasses(
      40, [] { co_task_start(2, [] { SpawnSchedule(g_block, g_table); }); },
      [] {
        if (larchtest::Pass() == 20) W().bullet_cap = 99;  // a script's limit
        if (larchtest::Pass() == 30) W().live_counts[0x20] = 2;
        caps.push_back(W().bullet_cap);
      });
  // Passes at 19 and 37: at 19 three live, nothing; at 37 a spawn of entry 1.
  EXPECT_EQ(g_spawned, (std::vector<int>{37001}));
  EXPECT_EQ(caps[20], 99) << "the script's limit holds until the next pass";
  EXPECT_EQ(caps[36], 3);

  // Phases: after 7 steps pair 7 stays; after 256 the byte wraps to pair 0.
  const struct {
    uint8_t phase;
    uint8_t cap;
  } phases[] = {{7, 9}, {200, 9}, {0, 3}, {1, 4}};
  for (const auto& p : phases) {
    W().live_counts[0x20] = 0;
    larchtest::RunPasses(20, [] { co_task_start(2, [] { SpawnSchedule(g_block, g_table); }); },
                         [p] { W().schedule_phase = p.phase; });
    EXPECT_EQ(W().bullet_cap, p.cap) << int(p.phase);
  }
}

// The phase task: a step each 480 frames.
TEST_F(LarchEnemies, ThePhaseMovesOnEvery480Frames) {
  larchtest::RunPasses(3 * 480 + 10, [] { co_task_start(4, larch_schedule_phase_task); });
  EXPECT_EQ(W().schedule_phase, 3);
}

// With every group busy the due spawns find nothing, yet the index moves on;
// a second schedule goes on from the first's index; a game's first schedule
// calls entry 1 first.
TEST_F(LarchEnemies, TheIndexMovesOnWithTheGroupsFullAndCarriesIntoTheNextSchedule) {
  for (int g = 0; g < kGroupCount; ++g) Obj(kGroupFirst + 4 * g).state = kStateActive;
  larchtest::RunPasses(18 * 3 + 2, [] { co_task_start(2, [] { larch_schedule(0); }); });
  EXPECT_EQ(W().spawn_index, 3);
  for (int g = 0; g < kGroupCount; ++g) larch_clear_object_records(kGroupFirst + 4 * g, 4);
  W().live_counts[0x20] = 0;
  larchtest::RunPasses(18 + 2, [] { co_task_start(2, [] { larch_schedule(1); }); });
  EXPECT_EQ(W().spawn_index, 4);
  // Schedule 1's entry 4: a kind-0x20 rider at L5, its side entry to the right.
  const LarchObject& r = Obj(kGroupFirst);
  EXPECT_EQ(r.kind, 0x20);
  EXPECT_EQ(r.x, 0);
  EXPECT_EQ(r.y, 160);
  EXPECT_EQ(r.program, &kLarchPrograms[kProgRider20 + kRiderSide + 2]);

  // A fresh game's index is 0: its first spawn is entry 1 (schedule 0: k20 L3).
  larch_new_game_reset();
  larch_clear_object_records(kGroupFirst, 4);
  larchtest::RunPasses(18 + 2, [] { co_task_start(2, [] { larch_schedule(0); }); });
  EXPECT_EQ(W().spawn_index, 1);
  EXPECT_EQ(Obj(kGroupFirst).x, 0);
  EXPECT_EQ(Obj(kGroupFirst).y, 96);
  EXPECT_EQ(Obj(kGroupFirst).program, &kLarchPrograms[kProgRider20 + kRiderSide]);
}

TEST_F(LarchEnemies, ThePositionsAndTheTablesAreTheGames) {
  EXPECT_EQ(LarchTop(1), 16 << 8 | 255);
  EXPECT_EQ(LarchTop(7), 208 << 8 | 255);
  EXPECT_EQ(LarchLeft(1), 32);
  EXPECT_EQ(LarchRight(7), 232 << 8 | 224);
  EXPECT_EQ(kLarchScheduleBlocks[9].pairs[1][0], 4);
  EXPECT_EQ(kLarchScheduleBlocks[9].pairs[1][1], 1);
  EXPECT_EQ(kLarchScheduleTables[7][2].family, larch_spawn_kind42_n);
  EXPECT_EQ(kLarchScheduleTables[7][2].position, LarchRight(4));
  EXPECT_EQ(kLarchScheduleTables[11][15].family, larch_spawn_kind20);
  EXPECT_EQ(kLarchScheduleTables[11][15].position, LarchRight(3));
}

// ---- Riders ---------------------------------------------------------------------

// A rider group at (x, y) of the kind's template, the ship at (sx, sy).
LarchObject& Rider(bool k21, uint8_t x, uint8_t y, uint8_t sx, uint8_t sy) {
  larch_clear_object_records(kGroupFirst, 4);
  LarchObject& r = Obj(kGroupFirst);
  larch_copy_object(kLarchTemplates[k21 ? kTplRider21 : kTplRider20], r);
  r.x = x;
  r.y = y;
  Obj(kShip).x = sx;
  Obj(kShip).y = sy;
  Obj(kShip).state = kStateActive;
  return r;
}
const MotionProgram* Course(bool k21, int row, int octant) {
  return &kLarchPrograms[(k21 ? kProgRider21 : kProgRider20) + kRiderCourse + uint32_t(8 * row + octant)];
}

// The course by distance: near backs off, far closes in, the middle keeps
// the circling sense it has (or takes one); kind 0x21 with the ship
// straight above hovers.
TEST_F(LarchEnemies, ARiderClosesInBacksOffOrKeepsCirclingByDistance) {
  W().random[6] = 0;  // no fire
  LarchObject& far = Rider(false, 100, 200, 100, 20);
  larch_rider_decide_20(far);
  EXPECT_EQ(far.program, Course(false, 0, 4)) << "row A, the ship below";
  EXPECT_EQ(far.counter_a, 0);
  LarchObject& near = Rider(false, 100, 60, 110, 40);
  larch_rider_decide_20(near);
  EXPECT_EQ(near.program, Course(false, 1, near.aim_dir / 4));
  for (const uint8_t sense : {uint8_t('m'), uint8_t('n')}) {
    LarchObject& mid = Rider(false, 100, 110, 100, 50);
    mid.counter_a = sense;
    larch_rider_decide_20(mid);
    EXPECT_EQ(mid.counter_a, sense);
    EXPECT_EQ(mid.program, Course(false, sense == 'm' ? 2 : 3, 4));
  }
  LarchObject& fresh = Rider(false, 100, 110, 100, 50);
  larch_rider_decide_20(fresh);
  EXPECT_TRUE(fresh.counter_a == 'm' || fresh.counter_a == 'n');
  // Kind 0x21 far below the ship: row A's octant 0 stands for 20 frames.
  LarchObject& hover = Rider(true, 100, 20, 100, 200);
  larch_rider_decide_21(hover);
  ASSERT_EQ(hover.program, Course(true, 0, 0));
  const MotionStep* s = hover.program->steps.get();
  int frames = 0;
  for (; s->duration != 0; ++s) {
    EXPECT_EQ(s->dx, 0);
    EXPECT_EQ(s->dy, 0);
    frames += s->duration;
  }
  EXPECT_EQ(frames, 20);
}

// Fire: only with the right column in 32-223 and y in 16-223, below the
// bullet cap and with a small record free; the bullet's life by the
// difficulty.
TEST_F(LarchEnemies, ARiderFiresOnlyInsideItsBandAndItsBulletsLiveByTheDifficulty) {
  const struct {
    uint8_t x, y;
    bool fires;
  } places[] = {{100, 100, true}, {207, 100, true}, {208, 100, false}, {15, 100, false},
                {100, 224, false}, {100, 223, true}, {100, 15, false}, {100, 16, true}};
  W().bullet_cap = 4;
  W().switches_a = 0xFF;  // normal
  for (const auto& p : places) {
    larch_clear_object_records(kSmallFirst, kSmallCount);
    W().live_counts[112] = 0;
    W().random[6] = 200;  // +100: 44, below 100
    LarchObject& r = Rider(false, p.x, p.y, 100, 24);
    larch_rider_decide_20(r);
    EXPECT_EQ(Obj(kSmallFirst).state != 0, p.fires) << int(p.x) << "," << int(p.y);
  }
  const struct {
    uint8_t switches;
    uint8_t life20, life21;
  } lives[] = {{0x30, 24, 32}, {0x20, 18, 28}, {0x10, 30, 36}, {0x00, 36, 40}};
  for (const auto& l : lives) {
    for (const bool k21 : {false, true}) {
      larch_clear_object_records(kSmallFirst, kSmallCount);
      W().switches_a = uint8_t(0xCF | l.switches);
      W().random[6] = 200;
      W().live_counts[112] = 0;
      LarchObject& r = Rider(k21, 100, 100, 100, 24);
      k21 ? larch_rider_decide_21(r) : larch_rider_decide_20(r);
      ASSERT_NE(Obj(kSmallFirst).state, 0);
      EXPECT_EQ(Obj(kSmallFirst).counter_a, k21 ? l.life21 : l.life20) << int(l.switches);
      EXPECT_EQ(Obj(kSmallFirst).kind, k21 ? 0x21 : 112);
    }
  }
  // At the cap: no bullet.
  larch_clear_object_records(kSmallFirst, kSmallCount);
  W().live_counts[112] = 4;
  W().random[6] = 200;
  larch_rider_decide_20(Rider(false, 100, 100, 100, 24));
  EXPECT_EQ(Obj(kSmallFirst).state, 0);
}

// A bullet flies its loops, then bursts; kind 0x20's leftward one goes on
// straight down.
TEST_F(LarchEnemies, ABulletLoopsItsLifeThenBursts) {
  LarchObject& b = Obj(kSmallFirst);
  larch_copy_object(kLarchTemplates[kTplRiderBullet20], b);
  b.program = &kLarchPrograms[kProgRider20 + kRiderBullet + 12];
  b.counter_a = 2;
  larch_rider_bullet_loop(b);
  EXPECT_EQ(b.program, &kLarchPrograms[kProgRider20 + kRiderBullet + 8]);
  larch_rider_bullet_loop(b);
  EXPECT_EQ(b.program, &kLarchPrograms[kProgRider20 + kRiderBurst]);
}

// Kind 0x31 comes in untouchable for its 124 frames, then rides as a
// rider of kind 0x31.
TEST_F(LarchEnemies, TheVariantIsUntouchableForItsEntryThenRides) {
  W().random[6] = 0;
  larch_spawn_kind31(LarchRight(5));
  LarchObject& v = Obj(kGroupFirst);
  ASSERT_EQ(v.kind, 0x31);
  EXPECT_EQ(v.flags & 0x17, 0x17);
  EXPECT_EQ(v.program, &kLarchPrograms[kProgRider21 + kRiderVariantRight]);
  Obj(kShip).state = kStateActive;
  int untouchable = 0;
  for (int f = 0; f < 200 && v.state != 0; ++f) {
    larch_step_group(v);
    if (v.flags & 1) ++untouchable;
  }
  EXPECT_EQ(untouchable, 124);
  EXPECT_EQ(v.kind, 0x31);
  EXPECT_EQ(v.flags & 0x17, 0);
  // While the script fast-forwards nothing is placed.
  larch_clear_object_records(kGroupFirst, 4);
  W().fast_forward = 1;
  larch_spawn_kind20(LarchTop(3));
  EXPECT_EQ(Obj(kGroupFirst).state, 0);
}

// ---- Ground troops -----------------------------------------------------------------

// A troop of kind 0x40 + k at (x, y) from its template, the ship at (sx, sy).
LarchObject& Troop(int k, uint8_t x, uint8_t y, uint8_t sx, uint8_t sy) {
  larch_clear_object_records(kGroupFirst, 4);
  larch_clear_object_records(kSmallFirst, kSmallCount);
  LarchObject& t = Obj(kGroupFirst);
  larch_copy_object(kLarchTemplates[kTplTroop40 + uint32_t(k)], t);
  for (int i = 1; i < 4; ++i) Obj(kGroupFirst + i).state = 1;
  t.x = x;
  t.y = y;
  Obj(kShip).x = sx;
  Obj(kShip).y = sy;
  Obj(kShip).state = kStateActive;
  return t;
}
const MotionProgram* TroopProgram(int k, uint32_t n) { return &kLarchPrograms[kProgTroop40 + uint32_t(k) * kTroopPrograms + n]; }

// Its halts run out: a troop that never fired leaves downward, one that
// fired upward; a walker walks back the way it came.
TEST_F(LarchEnemies, ATroopLeavesDownUnlessItFiredAndAWalkerWalksBack) {
  W().bullet_cap = 9;
  const struct {
    int k;
    uint8_t mode, shots;
    uint32_t program;
  } cases[] = {{0, 0, 0, kTroopLeaveDown}, {0, 0, 1, kTroopLeaveUp}, {3, 0, 2, kTroopLeaveUp},
               {1, 'M', 1, kTroopAwayLeft}, {2, 'N', 0, kTroopAwayRight}};
  for (const auto& c : cases) {
    LarchObject& t = Troop(c.k, 100, 150, 100, 24);
    t.mode = c.mode;
    t.counter_a = 1;
    t.counter_b = c.shots;
    larch_troop_halt(t);
    EXPECT_EQ(t.program, TroopProgram(c.k, c.program)) << c.k << " " << int(c.shots);
  }
  // A halt with the ship straight below fires (aim 16) and counts it, and
  // rides with the ground; with the ship above (aim 0) it only stands.
  LarchObject& t = Troop(0, 100, 150, 108, 24);
  larch_troop_halt(t);
  EXPECT_EQ(t.counter_a, 5);
  EXPECT_EQ(t.counter_b, 1);
  EXPECT_NE(t.flags & 0x20, 0);
  EXPECT_EQ(Obj(kSmallFirst).kind, 112);
  EXPECT_EQ(Obj(kSmallFirst).program, TroopProgram(0, kTroopBullet + 2));
  EXPECT_EQ(Obj(kSmallFirst).x, 100 + 3);
  EXPECT_EQ(Obj(kSmallFirst).y, 150 - 15);
  EXPECT_EQ(t.program, TroopProgram(0, kTroopPose + 1));
  LarchObject& above = Troop(0, 100, 50, 108, 200);
  larch_troop_halt(above);
  EXPECT_EQ(above.counter_b, 0);
  EXPECT_EQ(Obj(kSmallFirst).state, 0);
  EXPECT_EQ(above.program, TroopProgram(0, kTroopPose + 0));
}

// The approach: a top-comer with the ship level or above leaves down, within
// its halt distance halts, else rides on; an 'M' walker at x 96 halts
// after its first leg.
TEST_F(LarchEnemies, TheApproachHaltsWithinItsDistanceAndAWalkerAt96AfterItsFirstLeg) {
  W().bullet_cap = 0;
  const struct {
    int k;
    uint8_t y, ship_y;
    uint32_t program;
  } cases[] = {{0, 150, 150, kTroopLeaveDown}, {0, 150, 39, kTroopPose + 1}, {0, 150, 38, kTroopEntry},
               {3, 150, 23, kTroopStand}, {3, 150, 22, kTroopEntry}};
  for (const auto& c : cases) {
    LarchObject& t = Troop(c.k, 100, c.y, 100, c.ship_y);
    larch_troop_check(t);
    EXPECT_EQ(t.program, TroopProgram(c.k, c.program)) << c.k << " " << int(c.ship_y);
  }
  larch_clear_object_records(kGroupFirst, 4);
  larch_spawn_kind41_m(LarchLeft(3));
  LarchObject& w = Obj(kGroupFirst);
  ASSERT_EQ(w.mode, 'M');
  w.x = 96;
  Obj(kShip).x = 200;
  int frames = 0;
  while (w.program == TroopProgram(1, kTroopWalkRight) && frames < 100) {
    larch_step_group(w);
    ++frames;
  }
  EXPECT_EQ(frames, 13) << "one 12-frame leg, then the halt";
  EXPECT_GE(w.x, 96 + 24);
  EXPECT_EQ(w.counter_a, 5);
}

// The 0x43 shell rests 24 frames where it was fired, then flies its 6
// loops; it can be shot down (one hit, shots not passing).
TEST_F(LarchEnemies, AShellRests24FramesAndCanBeShotDown) {
  W().bullet_cap = 9;
  LarchObject& t = Troop(3, 100, 150, 108, 24);
  larch_troop_halt(t);
  LarchObject& s = Obj(kSmallFirst);
  ASSERT_EQ(s.program, TroopProgram(3, kTroopShellRest));
  EXPECT_EQ(s.hits, 1);
  EXPECT_EQ(s.flags & 1, 0);
  EXPECT_EQ(s.score_index, 0);
  const uint8_t x = s.x, y = s.y;
  int still = 0;
  while (s.program == TroopProgram(3, kTroopShellRest)) {
    larch_step_small(s);
    if (s.program == TroopProgram(3, kTroopShellRest)) {
      EXPECT_EQ(s.x, x);
      EXPECT_EQ(s.y, y);
      ++still;
    }
  }
  EXPECT_EQ(still, 24);
  EXPECT_EQ(s.program, TroopProgram(3, kTroopBullet + 2));
  EXPECT_EQ(s.counter_a, 6);
}

// A marked troop keeps its mark: its routines never clear one.
TEST_F(LarchEnemies, ATroopsRoutinesLeaveItsMarks) {
  W().bullet_cap = 9;
  for (int k = 0; k < 4; ++k) {
    LarchObject& t = Troop(k, 100, 150, 108, 24);
    t.bounce_mark = 68;
    t.wall_mark = 170;
    t.mode = k == 1 || k == 2 ? 'M' : 0;
    larch_troop_halt(t);
    k == 1 || k == 2 ? larch_troop_walk_check(t) : larch_troop_check(t);
    EXPECT_EQ(t.bounce_mark, 68) << k;
    EXPECT_EQ(t.wall_mark, 170) << k;
  }
}

// ---- The thrower and its dynamite --------------------------------------------------

const MotionProgram* ThrowerProgram(uint32_t n) { return &kLarchPrograms[kProgThrower + n]; }
const MotionProgram* DynamiteProgram(uint32_t n) { return &kLarchPrograms[kProgDynamite + n]; }

LarchObject& Thrower(uint8_t x, uint8_t y) {
  larch_clear_object_records(kGroupFirst, 4);
  LarchObject& t = Obj(kGroupFirst);
  larch_copy_object(kLarchTemplates[kTplThrower], t);
  for (int i = 1; i < 4; ++i) Obj(kGroupFirst + i).state = 1;
  t.x = x;
  t.y = y;
  return t;
}

// Out of attack turns it leaves at its next decision (by a mark through one
// of four exits); at the bullet cap its throw throws nothing but it goes on
// to a follow-up.
TEST_F(LarchEnemies, AThrowerOutOfTurnsLeavesAndAtTheCapThrowsNothing) {
  LarchObject& t = Thrower(100, 150);
  t.counter_a = 0;
  larch_thrower_decide(t);
  EXPECT_EQ(t.program, ThrowerProgram(kThrowerExitPlain));
  t.counter_a = 0;
  t.wall_mark = 170;
  W().random[2] = 2;
  larch_thrower_decide(t);
  EXPECT_EQ(t.program, ThrowerProgram(kThrowerExit + 2));
  EXPECT_EQ(t.wall_mark, 0);

  Obj(kShip).x = 100;
  Obj(kShip).y = 24;
  for (const uint8_t cap : {uint8_t(0), uint8_t(3)}) {
    larch_clear_object_records(kSmallFirst, kSmallCount);
    LarchObject& a = Thrower(100, 150);
    W().bullet_cap = cap;
    W().live_counts[112] = 0;
    W().random[1] = 1;
    larch_thrower_throw(a);
    EXPECT_EQ(a.program, ThrowerProgram(kThrowerFollow + 1)) << int(cap);
    EXPECT_EQ(W().random[1], 78);
    EXPECT_EQ(Obj(kSmallFirst).state != 0, cap != 0) << int(cap);
  }
  // Straight below, 126 down: aim 16 takes the middle row (96/144).
  EXPECT_EQ(Obj(kSmallFirst).kind, 114);
  EXPECT_EQ(Obj(kSmallFirst).program, DynamiteProgram(kDynamiteFlight + 7 + 3));
}

// Landing: onto a free scripted record, ticking there; with records 96-103
// all busy it explodes where it is. The blast marks the groups of records
// 32-67 near it, not the fixed ones from 68.
TEST_F(LarchEnemies, DynamiteLandsOnAScriptedRecordOrExplodesAndItsBlastMarksGroups32To67) {
  LarchObject& d = Obj(kSmallFirst);
  larch_copy_object(kLarchTemplates[kTplDynamite], d);
  d.x = 100;
  d.y = 120;
  larch_dynamite_land(d);
  EXPECT_EQ(d.state, 0);
  EXPECT_EQ(Obj(kScriptedFirst).program, DynamiteProgram(kDynamiteFirstTick));
  EXPECT_EQ(Obj(kScriptedFirst).x, 100);

  for (int i = kScriptedFirst; i < kScriptedFirst + kScriptedCount; ++i) Obj(i).state = kStateActive;
  larch_copy_object(kLarchTemplates[kTplDynamite], d);
  d.x = 100;
  d.y = 120;
  // Two groups near, one of them the fixed group 68, and one far.
  Obj(36).state = kStateActive, Obj(36).x = 90, Obj(36).y = 130;
  Obj(40).state = kStateActive, Obj(40).x = 140, Obj(40).y = 130;
  Obj(kBossGroup).state = kStateActive, Obj(kBossGroup).x = 92, Obj(kBossGroup).y = 128;
  larch_dynamite_land(d);
  EXPECT_EQ(d.program, &kLarchPrograms[kProgEnd]) << "exploded at once";
  const LarchObject& blast = Obj(kGroupFirst);
  EXPECT_EQ(blast.kind, 127);
  EXPECT_EQ(blast.x, 92);
  EXPECT_EQ(blast.y, 136);
  EXPECT_EQ(blast.state, kStateActive);
  EXPECT_EQ(blast.flags & 0x40, 0) << "not its own";
  EXPECT_NE(Obj(36).flags & 0x40, 0);
  EXPECT_EQ(Obj(40).flags & 0x40, 0);
  EXPECT_EQ(Obj(kBossGroup).flags & 0x40, 0);
}

// Ticking: the first tick sets the 200 fuse; the ship within 5 pixels of
// its point (x + 8, y - 16) defuses it; the fuse's last 4 flash.
TEST_F(LarchEnemies, DynamiteWithin5PixelsOfTheShipsPointIsDefused) {
  Obj(kShip).x = 100;
  Obj(kShip).y = 40;
  const struct {
    uint8_t x, y;
    bool defused;
  } cases[] = {{108, 24, true}, {113, 29, true}, {103, 19, true}, {114, 24, false}, {108, 30, false}};
  for (const auto& c : cases) {
    LarchObject& d = Obj(kScriptedFirst);
    larch_copy_object(kLarchTemplates[kTplDynamite], d);
    d.program = DynamiteProgram(kDynamiteFirstTick);
    d.x = c.x;
    d.y = c.y;
    larch_dynamite_tick(d);
    EXPECT_EQ(d.program == &kLarchPrograms[kProgEnd], c.defused) << int(c.x) << "," << int(c.y);
    if (!c.defused) {
      EXPECT_EQ(d.counter_a, 200);
      EXPECT_NE(d.flags & 0x20, 0);
    }
  }
  LarchObject& d = Obj(kScriptedFirst);
  d.x = 10;
  d.counter_a = 5;
  larch_dynamite_tick(d);
  EXPECT_EQ(d.program, DynamiteProgram(kDynamiteFlash));
}

// ---- Kinds 0x44 and 0x26 ---------------------------------------------------------

// Kind 0x44 from y 192 up always rides down; below, its random byte picks.
TEST_F(LarchEnemies, AKind44TroopAt200AlwaysRidesDown) {
  const MotionProgram* down = &kLarchPrograms[kProgTroop44 + kTroop44Down];
  const MotionProgram* up = &kLarchPrograms[kProgTroop44 + kTroop44Up];
  W().random[6] = 0;
  for (int r = 0; r < 256; r += 15) {
    larch_clear_object_records(kGroupFirst, 4);
    LarchObject& t = Obj(kGroupFirst);
    larch_copy_object(kLarchTemplates[kTplTroop44], t);
    t.x = 100;
    t.y = 200;
    Obj(kShip).x = 100;
    Obj(kShip).y = 24;
    W().random[0] = uint8_t(r);
    larch_kind44_decide(t);
    EXPECT_GE(t.program.get(), down);
    EXPECT_LT(t.program.get(), up) << r;
    EXPECT_EQ(W().random[0], r) << "no random choice";
  }
  // At y 100: r 81-200 rides down below 128 ... up; else the other way.
  const struct {
    uint8_t y, r;
    bool down;
  } cases[] = {{100, 80, true}, {100, 81, false}, {100, 200, false}, {150, 100, true}, {150, 201, false}};
  for (const auto& c : cases) {
    LarchObject& t = Obj(kGroupFirst);
    t.y = c.y;
    W().random[0] = c.r;
    larch_kind44_decide(t);
    EXPECT_EQ(t.program.get() < up, c.down) << int(c.y) << " " << int(c.r);
  }
}

// Kind 0x26 throws at most four times, turning about each time, then
// leaves upward; only with the ship in aim 12-20.
TEST_F(LarchEnemies, AKind26ThrowerThrowsAtMostFourTimes) {
  larch_clear_object_records(kGroupFirst, 4);
  LarchObject& t = Obj(kGroupFirst);
  larch_copy_object(kLarchTemplates[kTplTroop26], t);
  t.x = 100;
  t.y = 150;
  Obj(kShip).x = 100;
  Obj(kShip).y = 24;
  int thrown = 0;
  for (int n = 0; n < 4; ++n) {
    larch_clear_object_records(kSmallFirst, kSmallCount);
    larch_kind26_throw(t);
    thrown += Obj(kSmallFirst).state != 0;
  }
  EXPECT_EQ(thrown, 4);
  EXPECT_EQ(t.program, &kLarchPrograms[kProgTroop26 + kTroop26LeaveUp]);
  EXPECT_EQ(t.flags & 0x10, 0) << "turned about four times";
  // The ship above: nothing thrown.
  larch_clear_object_records(kSmallFirst, kSmallCount);
  t.counter_b = 0;
  Obj(kShip).y = 200;
  larch_kind26_throw(t);
  EXPECT_EQ(Obj(kSmallFirst).state, 0);
  EXPECT_EQ(t.program, &kLarchPrograms[kProgTroop26 + kTroop26Pause]);
}

// ---- Turrets, guards and the obstacle ------------------------------------------------

const MotionProgram* TurretProgram(uint32_t n) { return &kLarchPrograms[kProgTurret + n]; }

// A woken turret of `form` at (x, y) in its first pose.
LarchObject& Turret(uint32_t form, uint8_t x, uint8_t y) {
  larch_clear_object_records(kSmallFirst, kSmallCount);
  LarchObject& t = Obj(kScriptedFirst);
  larch_copy_object(kLarchTemplates[kTplTurret1 + form], t);
  t.x = x;
  t.y = y;
  t.program = TurretProgram(kTurretForm * form + kTurretPose + 2);
  return t;
}

// Fire only inside the sector (plain 4-12) and from the set's lowest y
// (set 1: 2, set 2: 32) to 223; outside the sector only the pose changes.
TEST_F(LarchEnemies, ATurretFiresInsideItsSectorFromItsSetsLowestY) {
  W().bullet_cap = 9;
  const struct {
    uint32_t form;
    uint8_t y, ship_x, ship_y;
    bool fires;
    uint32_t pose;
  } cases[] = {
      {0, 100, 100, 20, false, 4},  // straight below: aim 16
      {0, 100, 200, 60, true, 3},  {0, 2, 200, 2, true, 2},    {0, 1, 200, 1, false, 2},
      {2, 20, 200, 20, false, 2},  {2, 32, 200, 32, true, 2},  {2, 100, 200, 60, true, 3},
      {1, 100, 10, 60, true, 3},   {1, 100, 100, 20, false, 4},
  };
  for (const auto& c : cases) {
    LarchObject& t = Turret(c.form, 100, c.y);
    Obj(kShip).x = c.ship_x;
    Obj(kShip).y = c.ship_y;
    W().random[0] = 0;  // +100: below 200
    c.form >= 2 ? larch_turret_aim_2(t) : larch_turret_aim(t);
    EXPECT_EQ(Obj(kSmallFirst).state != 0, c.fires) << c.form << " y " << int(c.y) << " aim " << int(t.aim_dir);
    EXPECT_EQ(t.program, TurretProgram(kTurretForm * c.form + kTurretPose + c.pose)) << c.form << " aim " << int(t.aim_dir);
  }
}

// A guard at y 230 turns to sinking whatever the ship does; guards fire
// whatever the bullet cap.
TEST_F(LarchEnemies, AGuardAt230SinksAndFiresWhateverTheCap) {
  larch_spawn_guards();
  LarchObject& g = Obj(60);
  ASSERT_EQ(g.kind, 0x47);
  EXPECT_EQ(Obj(64).x, 208);
  EXPECT_NE(Obj(64).flags & 0x10, 0);
  W().bullet_cap = 0;
  for (const uint8_t ship_y : {uint8_t(24), uint8_t(240)}) {
    g.y = 230;
    g.counter_b = 3;
    Obj(kShip).y = ship_y;
    W().random[6] = 0;
    larch_clear_object_records(kSmallFirst, kSmallCount);
    larch_guard_decide(g);
    EXPECT_EQ(g.mode, 0) << int(ship_y);
    EXPECT_EQ(Obj(kSmallFirst).kind, 114) << "fired at cap 0";
  }
  // Placing the obstacle replaces the guards' records.
  larch_spawn_obstacle();
  EXPECT_EQ(Obj(60).kind, 127);
  EXPECT_EQ(Obj(64).program, &kLarchPrograms[kProgGuard + kObstacleSecond]);
}

// Nine hits: three lives of three, each destroyed life an award of 100;
// after the first it no longer harms by contact.
TEST_F(LarchEnemies, AGuardGivesThreeAwardsOf100ForNineHits) {
  larch_spawn_guards();
  larch_clear_object_records(64, 4);
  LarchObject& g = Obj(60);
  g.y = 150;
  Obj(kShip).x = 100;
  Obj(kShip).y = 24;
  W().random[6] = 200;  // no guard bullets
  W().in_play = 128;
  larch_step_group(g);
  for (int hit = 0; hit < 9; ++hit) {
    LarchObject& shot = Obj(kShotFirst);
    shot = LarchObject{};
    shot.state = kStateActive;
    shot.x = uint8_t(g.x + 8);
    shot.y = uint8_t(g.y - 8);
    larch_shot_hits_group(shot);
    if (hit % 3 == 2) {
      // Its death program: the hit reaction, a rise, its decision.
      for (int f = 0; f < 16; ++f) larch_step_group(g);
    }
  }
  const uint8_t* score = W().scores[0];
  EXPECT_EQ(score[5] * 100 + score[6] * 10 + score[7], 300);
  EXPECT_EQ(g.counter_a, 0);
  EXPECT_NE(g.flags & 2, 0) << "harmless after its hits";
  EXPECT_GE(g.program.get(), &kLarchPrograms[kProgGuard + kGuardFinal]);
}

// ---- The big target and the window sniper ------------------------------------------

// Untouched it rides with the background; its first hit ends that.
TEST_F(LarchEnemies, TheBigTargetsFirstHitEndsItsRiding) {
  larch_spawn_kind4f(LarchTop(3));
  LarchObject& t = Obj(kGroupFirst);
  ASSERT_EQ(t.kind, 0x4F);
  larch_target_turn(t);
  EXPECT_EQ(t.flags, 0x20);
  EXPECT_EQ(t.program, &kLarchPrograms[kProgTarget + kTargetUntouched + t.counter_a]);
  const struct {
    uint8_t hits;
    uint32_t row;
  } rows[] = {{29, 0}, {28, 1}, {12, 2}};
  for (const auto& r : rows) {
    t.hits = r.hits;
    const uint8_t next = uint8_t((t.counter_a + 1) & 3);
    larch_target_turn(t);
    EXPECT_EQ(t.flags, 0);
    EXPECT_EQ(t.program, &kLarchPrograms[kProgTarget + kTargetRows + 4 * r.row + next]);
  }
  t.hits = 0;
  larch_target_end(t);
  EXPECT_EQ(t.program, &kLarchPrograms[kProgTarget + kTargetWreck]);
}

// The sniper: shot-proof while shielded (waiting, holding, hidden), and
// harmful only from its first show to its hide; beaten twice, the second
// time for its score.
TEST_F(LarchEnemies, ASniperIsImmuneWhileShieldedAndHarmsOnlyBetweenShowAndHide) {
  LarchObject* s = larch_spawn_kind46();
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->flags & 0x17, 0x17);
  Obj(kShip).y = 220;
  const struct {
    int32_t (*link)(LarchObject&);
    bool shielded, harmless;
  } steps[] = {{larch_sniper_approach, true, true}, {larch_sniper_show_1, false, false},
               {larch_sniper_hold, true, false},    {larch_sniper_hide, true, true},
               {larch_sniper_again, false, false}};
  for (const auto& st : steps) {
    st.link(*s);
    EXPECT_EQ((s->flags & 1) != 0, st.shielded);
    EXPECT_EQ((s->flags & 2) != 0, st.harmless);
  }
  EXPECT_EQ(s->program, &kLarchPrograms[kProgSniper + kSniperSet + kSniperShow]) << "the mirrored set";
  larch_sniper_hit(*s);
  EXPECT_EQ(s->counter_b, 71);
  EXPECT_EQ(s->hits, 2);
  EXPECT_EQ(s->score_index, 48);
  larch_sniper_hit(*s);
  EXPECT_EQ(s->program, &kLarchPrograms[kProgSniper + kSniperSet + kSniperFinal]);
  larch_clear_object_records(kGroupFirst, 4);
  larch_spawn_kind46_right();
  EXPECT_EQ(Obj(kGroupFirst).x, 232);
  EXPECT_EQ(Obj(kGroupFirst).flags & 0x10, 0);
}

// ---- The stage 10 boss --------------------------------------------------------------

// Its fan fires only with records 11-15 free, yet the boss changes program
// all the same; each firing counts, and past three fans the shielded
// phase gives way to the vulnerable one.
TEST_F(LarchEnemies, TheStage10BossChangesProgramWhenItsFanIsSkipped) {
  larch_boss6a_spawn();
  LarchObject& b = Obj(kBossGroup);
  ASSERT_EQ(b.kind, 0x6A);
  Obj(kShip).x = 120;
  Obj(kShip).y = 24;
  Obj(13).state = kStateActive;  // one of the fan's records busy
  b.program = nullptr;
  larch_boss6a_fire_a(b);
  EXPECT_EQ(b.counter_b, 0) << "no fan";
  EXPECT_EQ(Obj(11).state, 0);
  EXPECT_NE(b.program, nullptr);
  EXPECT_EQ(b.flags & 1, 0);
  Obj(13).state = 0;
  larch_boss6a_fire_b(b);
  EXPECT_EQ(b.counter_b, 1);
  for (int i = 11; i <= 15; ++i) EXPECT_EQ(Obj(i).kind, 114) << i;
  EXPECT_NE(b.flags & 1, 0) << "shielded";
  b.counter_b = 4;
  larch_clear_object_records(kSmallFirst, kSmallCount);
  larch_boss6a_fire_b(b);
  EXPECT_EQ(b.flags & 1, 0) << "past three fans it fires vulnerable";
  // Its stock: three hits back and a life less, the last into its final.
  b.counter_a = 2;
  larch_boss6a_hit(b);
  EXPECT_EQ(b.counter_a, 1);
  EXPECT_EQ(b.hits, 3);
  EXPECT_EQ(b.counter_b, 0);
  EXPECT_EQ(b.program, &kLarchPrograms[kProgBoss6a + kBoss6aG1]);
  larch_boss6a_hit(b);
  EXPECT_EQ(b.program, &kLarchPrograms[kProgBoss6a + kBoss6aFinal]);
}

// ---- The stage 7 boss ----------------------------------------------------------------

// It enters from the left (x 0, mirrored) with an odd seventh score digit,
// from the right with an even one, whatever the other digits.
TEST_F(LarchEnemies, TheStage7BossEntersByTheSeventhScoreDigitOnly) {
  const struct {
    uint8_t digits[8];
    bool right;
  } cases[] = {{{0, 0, 0, 0, 0, 0, 0, 0}, true}, {{0, 0, 0, 0, 0, 0, 1, 0}, false},
               {{9, 9, 9, 9, 9, 9, 2, 9}, true}, {{1, 2, 3, 4, 5, 6, 7, 8}, false}};
  for (const auto& c : cases) {
    std::memcpy(W().scores[0], c.digits, 8);
    larch_boss65_spawn();
    const LarchObject& b = Obj(kBossGroup);
    EXPECT_EQ(b.kind, 0x65);
    EXPECT_EQ(b.x, c.right ? 232 : 0);
    EXPECT_EQ((b.flags & 0x10) == 0, c.right);
    EXPECT_EQ(b.program, &kLarchPrograms[kProgBoss65 + (c.right ? kBoss65EntryRight : kBoss65EntryLeft)]);
  }
}

// The shooter: a pair from the ten places by the evened aim, mirrored
// below aim 16; with no free pair it decides again instead.
TEST_F(LarchEnemies, TheStage7BossFiresItsPairByTheEvenedAim) {
  std::memcpy(W().scores[0], "\0\0\0\0\0\0\1\0", 8);
  larch_boss65_spawn();
  LarchObject& b = Obj(kBossGroup);
  b.x = 100;
  b.y = 150;
  Obj(kShip).x = 100;
  Obj(kShip).y = 24;  // straight below: aim 16
  b.flags = uint8_t(b.flags & ~0x10);  // as its decision leaves it
  larch_boss65_shoot(b);
  EXPECT_EQ(b.aim_dir, 16);
  EXPECT_EQ(Obj(0).x, 100 + 16);  // entry 4
  EXPECT_EQ(Obj(0).y, 150 - 16);
  EXPECT_EQ(Obj(1).x, 100);  // entry 5, the same program
  EXPECT_EQ(Obj(0).program, Obj(1).program);
  EXPECT_EQ(b.flags & 0x10, 0);
  EXPECT_EQ(b.program, &kLarchPrograms[kProgBoss65 + kBoss65Firing + 4]);
  for (int i = kSmallFirst; i < kSmallFirst + kSmallCount; ++i) Obj(i).state = kStateActive;
  larch_boss65_shoot(b);
  EXPECT_GE(b.program.get(), &kLarchPrograms[kProgBoss65 + kBoss65Move]);
  EXPECT_LT(b.program.get(), &kLarchPrograms[kProgBoss65 + kBoss65Firing]) << "a move of the decision";
}

// ---- The stage 5 boss ----------------------------------------------------------------

// With more than five kind-114 objects about it never attacks but moves;
// with five it takes its attack; its tracking shot leans against a held
// left.
TEST_F(LarchEnemies, TheStage5BossNeverAttacksWithMoreThan5DynamiteAndShotsAbout) {
  larch_boss63_spawn();
  LarchObject& b = Obj(kBossGroup);
  ASSERT_EQ(b.kind, 0x63);
  b.x = 100;
  b.y = 150;
  Obj(kShip).x = 100;
  Obj(kShip).y = 24;
  for (const uint8_t live : {uint8_t(6), uint8_t(9), uint8_t(5)}) {
    W().live_counts[114] = live;
    larch_boss63_attack(b);
    const bool attacks = b.program == &kLarchPrograms[kProgBoss63 + kBoss63Attack];
    EXPECT_EQ(attacks, live <= 5) << int(live);
  }
  W().controls_now = 2;  // left held
  larch_boss63_fire(b);
  EXPECT_EQ(b.aim_dir, 17);
  EXPECT_EQ(Obj(kSmallFirst).program, &kLarchPrograms[kProgBoss63 + kBoss63Bullet + 5]);
  EXPECT_EQ(b.program, &kLarchPrograms[kProgBoss63 + kBoss63Pose]);
  // Its throw: the boss's own thresholds, no cap.
  W().bullet_cap = 0;
  larch_clear_object_records(kSmallFirst, kSmallCount);
  larch_boss63_throw(b);
  EXPECT_EQ(Obj(kSmallFirst).kind, 114);
}

// ---- The stage 4 boss ----------------------------------------------------------------

// Its knives: the left column's with 110, the right's with 109, K by the
// right column's x; they fly on from y 64 up and turn below it.
TEST_F(LarchEnemies, TheStage4BossesKnivesGoByItsRightColumnAndTurnBelow64) {
  larch_boss64_spawn();
  LarchObject& b = Obj(kBossGroup);
  ASSERT_EQ(b.kind, 0x64);
  const struct {
    uint8_t x;
    uint32_t first, second;
  } cases[] = {{60, 2, 0}, {79, 2, 0}, {80, 1, 3}, {143, 1, 3}, {144, 2, 4}};
  for (const auto& c : cases) {
    larch_clear_object_records(kSmallFirst, kSmallCount);
    b.x = c.x;
    Obj(kBossGroup + 1).x = uint8_t(c.x + 16);
    b.y = 180;
    larch_boss64_throw(b);
    EXPECT_EQ(Obj(0).counter_a, 110);
    EXPECT_EQ(Obj(1).counter_a, 109);
    EXPECT_EQ(Obj(0).x, c.x);
    EXPECT_EQ(Obj(1).x, c.x + 16);
    EXPECT_EQ(Obj(0).program, &kLarchPrograms[kProgBoss64 + kBoss64Knife + c.first]) << int(c.x);
    EXPECT_EQ(Obj(1).program, &kLarchPrograms[kProgBoss64 + kBoss64Knife + c.second]) << int(c.x);
    EXPECT_EQ(b.program, &kLarchPrograms[kProgBoss64 + kBoss64Release]);
  }
  LarchObject& k = Obj(0);
  k.y = 64;
  const MotionProgram* before = k.program;
  larch_knife_fly(k);
  EXPECT_EQ(k.program, before);
  k.y = 63;
  W().spawn_count = 2;
  larch_knife_fly(k);
  EXPECT_EQ(k.program, &kLarchPrograms[kProgBoss64 + kBoss64KnifeTurn + 3]);
}

// ---- Bosses E and C -----------------------------------------------------------------

// After a hit (its death switch set bits 0 and 1) boss E's decision clears
// only bits 0 and 4, so it never harms by contact again; C's sets its flags
// to 0 and harms again. Both walk a forced course by their place.
TEST_F(LarchEnemies, AfterAHitBossEStaysHarmlessAndBossCHarmsAgain) {
  Obj(kShip).x = 120;
  Obj(kShip).y = 24;
  W().random[6] = 200;  // +100: 44, a volley
  larch_spawn_boss_e();
  LarchObject& e = Obj(kBossGroup);
  ASSERT_EQ(e.kind, 0x66);
  e.y = 150;
  Obj(kBossGroup + 1).x = 40;  // right column below 56: right
  e.flags = 3;
  larch_boss_e_hit(e);
  EXPECT_EQ(e.counter_a, 5);
  EXPECT_EQ(e.hits, 2);
  larch_boss_e_decide(e);
  EXPECT_NE(e.flags & 2, 0) << "harmless from its first hit on";
  EXPECT_EQ(e.flags & 1, 0);
  EXPECT_EQ(e.mode, 2);
  EXPECT_EQ(e.program, &kLarchPrograms[kProgBossE + kBossECourse + 0 + 2]) << "straight below: the middle set";
  EXPECT_EQ(Obj(0).kind, 114);
  EXPECT_EQ(Obj(0).x, 120 - 2);

  larch_clear_object_records(kSmallFirst, kSmallCount);
  larch_spawn_boss_c();
  LarchObject& c = Obj(kBossGroup);
  ASSERT_EQ(c.kind, 0x62);
  c.y = 200;
  Obj(kBossGroup + 1).x = 136;
  c.flags = 3;
  larch_boss_c_decide(c);
  EXPECT_EQ(c.flags, 0) << "harmful again";
  EXPECT_EQ(c.mode, 4) << "y 192 or more: down";
  EXPECT_EQ(c.counter_b, 2);
  EXPECT_EQ(c.program, &kLarchPrograms[kProgBossC + kBossCCourse + 8 + 4]);
}

// ---- Bosses D and F -----------------------------------------------------------------

// D stays shot-proof until its third volley, then rises into its second
// phase; a hit takes it back, needing three more.
TEST_F(LarchEnemies, BossDCanBeHitOnlyAfterThreeVolleysAndAgainAfterEachHit) {
  larch_spawn_boss_d();
  LarchObject& d = Obj(kBossGroup);
  ASSERT_EQ(d.kind, 0x69);
  d.y = 180;
  Obj(kBossGroup + 1).x = 136;
  Obj(kShip).x = 120;
  Obj(kShip).y = 24;
  for (int round = 0; round < 2; ++round) {
    int volleys = 0;
    for (int n = 0; n < 40 && d.mode_flag == 0; ++n) {
      larch_clear_object_records(kSmallFirst, kSmallCount);
      W().random[6] = 200;  // +111: 55, below 150
      larch_boss_d_decide(d);
      volleys += Obj(kSmallFirst).state != 0;
      if (d.mode_flag == 0) {
        EXPECT_NE(d.flags & 1, 0) << "shot-proof in its first phase";
      }
    }
    EXPECT_EQ(volleys, 3) << round;
    EXPECT_EQ(d.mode_flag, 83);
    EXPECT_EQ(d.flags & 1, 0);
    EXPECT_EQ(d.program, &kLarchPrograms[kProgBossD + kBossDRise]);
    d.flags = uint8_t(d.flags | 3);
    larch_boss_d_hit(d);
    EXPECT_EQ(d.mode_flag, 0);
    EXPECT_EQ(d.counter_c, 0);
  }
}

// F's spread at a = 16: entries 4, 5, 6 fly (+3, -2), (0, -4), (-1, -3).
TEST_F(LarchEnemies, BossFsSpreadAt16Flies3Ways) {
  larch_spawn_boss_f();
  LarchObject& f = Obj(kBossGroup);
  ASSERT_EQ(f.kind, 0x6B);
  f.x = 120;
  f.y = 150;
  Obj(kShip).x = 120;
  Obj(kShip).y = 24;
  W().random[3] = 0;  // +99: 99, 70 or more
  larch_boss_f_decide(f);
  EXPECT_EQ(f.aim_dir, 16);
  const int8_t want[3][2] = {{3, -2}, {0, -4}, {-1, -3}};
  for (int n = 0; n < 3; ++n) {
    const LarchObject& b = Obj(n);
    ASSERT_EQ(b.kind, 114) << n;
    const MotionStep& s = b.program->steps.get()[0];
    EXPECT_EQ(s.dx, want[n][0]) << n;
    EXPECT_EQ(s.dy, want[n][1]) << n;
    EXPECT_EQ(b.shot_half_w, 0) << "no shot can hit it";
  }
  EXPECT_EQ(f.program, &kLarchPrograms[kProgBossF + kBossFStandShort]);
}

// ---- Bosses A and B -----------------------------------------------------------------

// A's leap: shot-proof and harmless until its next decision; its twin shots
// lead a step toward a held left; with no free pair the volley is an upward
// move.
TEST_F(LarchEnemies, BossAsLeapShieldsItAndItsVolleyLeadsTowardAHeldLeft) {
  larch_spawn_boss_a();
  LarchObject& a = Obj(kBossGroup);
  ASSERT_EQ(a.kind, 0x60);
  a.x = 100;
  a.y = 150;
  Obj(kBossGroup + 1).x = 116;
  Obj(kShip).x = 100;
  Obj(kShip).y = 24;
  larch_boss_a_recover(a);  // y >= 128: the leap of pair 3
  EXPECT_EQ(a.flags, 3);
  EXPECT_EQ(a.program, &kLarchPrograms[kProgBossA + kBossALeap + 3]);
  EXPECT_EQ(Obj(kSmallFirst).kind, 127) << "its shadow";
  larch_boss_a_decide(a);
  EXPECT_EQ(a.flags, 0) << "harmful and open again";

  larch_clear_object_records(kSmallFirst, kSmallCount);
  W().controls_now = 2;  // left held
  larch_boss_a_volley(a);
  EXPECT_EQ(a.aim_dir, 17);
  EXPECT_EQ(Obj(0).program, &kLarchPrograms[kProgBossA + kBossAShot + 5]);
  EXPECT_EQ(Obj(1).x, 116);
  for (int i = kSmallFirst; i < kSmallFirst + kSmallCount; i += 2) Obj(i).state = kStateActive;
  larch_boss_a_volley(a);
  EXPECT_EQ(a.program, &kLarchPrograms[kProgBossA + kBossAMove + 0]) << "an upward move";
}

// B is shot-proof while it moves and open for the 12 frames after.
TEST_F(LarchEnemies, BossBCanBeHitOnlyInItsTwelveOpenFrames) {
  W().random[0] = 6;  // place 3
  larch_spawn_boss_b();
  LarchObject& b = Obj(kBossGroup);
  ASSERT_EQ(b.kind, 0x68);
  EXPECT_EQ(b.x, 96);
  EXPECT_EQ(b.y, 200);
  b.y = 150;
  larch_boss_b_decide(b);
  EXPECT_NE(b.flags & 1, 0);
  // Count the frames it ends open, from the first to the next decision.
  int open = 0;
  bool was_open = false;
  for (int frame = 0; frame < 400; ++frame) {
    larch_step_group(b);
    const bool is_open = (b.flags & 1) == 0;
    if (is_open) ++open;
    if (was_open && !is_open) break;
    was_open = is_open;
  }
  EXPECT_EQ(open, 12);
}

}  // namespace
