// The bonus stages' objects: the lists and the stage-14 hook, the large
// target's riders, shakes and damage machine, the rolling objects' knocks,
// breaks and re-arms, the stacked objects' falls, bounces and flames, and
// the fighters' bodily contact with them.
#include <gtest/gtest.h>

#include <algorithm>

#include "titles/damson/draw/bg_layers.h"
#include "titles/damson/draw/screen_layers.h"
#include "titles/damson/effects/bonus_objects.h"
#include "titles/damson/effects/effect_manager.h"
#include "titles/damson/effects/effect_routines.h"
#include "titles/damson/effects/general_works.h"
#include "titles/damson/flow/one_player.h"
#include "titles/damson/sound/sound_requests.h"
#include "titles/damson/tests/damson_fixture.h"
#include "titles/damson/work/object_pools.h"

namespace {

// Drives the bonus objects through the game's own pool runners and checks them in the shared
// globals. The constructor puts those globals into a known state for each test, World() steps
// frames, and the lookups find the works that the spawn functions made. Some tests let the objects
// run on from their spawn; others write a work's state, speed or vitality by hand and step on from
// there. Expected values therefore depend on how many frames are stepped and on fields being
// written after the set-up frames.
class BonusTest : public ::testing::Test {
 protected:
  BonusTest() {
    obj_pools_init();
    damsontest::ResetGameRecords();
    flow_state = FlowState{};
    effect_state = EffectState{};
    sound_requests = SoundRequests{};
    screen_layers_reset();
    // A fixed random state makes whatever draws on it repeat from run to run.
    game_state.rand_state = 313;
    for (int side = 0; side < 2; ++side) {
      PlayerWork& p = player_works[side];
      p.work.active = 0;
      p.side = uint8_t(side);
      // This half width is part of the positions expected below, such as 256 + 24 at the stage's
      // left edge.
      p.half_width = 24;
    }
    bg_layers[0].scroll_x = 256;
    set_cur_work(&player_works[0].work);
  }
  // The general works run before the effects, so the effects see what those works wrote in the
  // same frame. The fighters' own run is not called, so in these tests a fighter moves only when
  // an object or the hook moves it.
  static void World(int frames = 1) {
    for (int f = 0; f < frames; ++f) {
      screen_layers_reset();
      obj16_run();
      eff_run_all();
      ++flow_state.frame_count;
    }
  }
  // Positions are 16.16 fixed point, so the shift gives whole pixels with no fraction. Only the
  // active flag and position are set; everything else keeps its value from an earlier call in the
  // same test.
  static PlayerWork& Fighter(int side, int x, int y) {
    PlayerWork& p = player_works[side];
    p.work.active = 1;
    p.work.x = x << 16;
    p.work.y = y << 16;
    return p;
  }
  // A negative kind counts works of any kind.
  static int Count(uint8_t routine, int kind = -1) {
    int n = 0;
    for (const WorkRecord& w : effect_slots.works) {
      n += w.active != 0 && w.routine_no == routine && (kind < 0 || w.kind == kind);
    }
    return n;
  }
  static WorkRecord* General(uint8_t routine, int kind = 0) {
    for (WorkRecord& w : general_works) {
      if (w.active != 0 && w.routine_no == routine && w.kind == kind) return &w;
    }
    return nullptr;
  }
  // Takes works until `free` are left, and does nothing when no more than that are free.
  // FillTo(kEffectWorks) on a fresh pool therefore leaves it empty, and FillTo(0) fills it.
  static void FillTo(int free) {
    while (effect_slots.free_count > free) damsontest::MakeEffect(19);
  }
  // Stage 14 set up: the manager's ten works taken and cast, the objects
  // and their flames set up.
  static void Stage14() {
    bonus14_spawn();
    World(3);
  }
  // The stacked objects follow the first four of the manager's ten works, so kinds 0 to 5 are
  // slots 4 to 9.
  static WorkRecord* Stacked(uint8_t kind) { return effect_state.sequence_works[4 + kind].get(); }
};

// With three works free, the manager takes one and two scenery works take the rest. The next
// creation fails and the spawn returns null, but the works already made stay.
TEST_F(BonusTest, AFullPoolStopsABonusListAtThatRecord) {
  FillTo(3);
  EXPECT_EQ(bonus13_spawn(), nullptr);
  EXPECT_EQ(Count(182), 1);
  EXPECT_EQ(Count(22), 2) << "the later scenery is not created";
  obj_pools_init();
  FillTo(0);
  EXPECT_EQ(bonus13_spawn(), nullptr);
  EXPECT_EQ(Count(182), 0) << "no manager, no objects";
}

TEST_F(BonusTest, RoutineEightStaysUndrawnAndTheHookNeverEnds) {
  WorkRecord* g = obj_alloc16();
  g->active = 1;
  g->routine_no = 8;
  bonus14_spawn();
  World(600);
  EXPECT_EQ(g->active, 1);
  for (int list = 0; list < kBackLists; ++list) {
    for (int i = 0; i < draw_lists.back_counts[list]; ++i) EXPECT_NE(draw_lists.back[list][i].get(), g);
  }
  EXPECT_EQ(Count(167), 1);
}

// Both fighters start left of the limit at x 280, but only the one set as the current work is
// moved there.
TEST_F(BonusTest, TheStage14HookClampsTheFighterCurWorkNames) {
  PlayerWork& a = Fighter(0, 100, 40);
  PlayerWork& b = Fighter(1, 100, 40);
  set_cur_work(&b.work);
  bonus14_spawn();
  World(2);
  EXPECT_EQ(a.work.x_int(), 100) << "side 0 was not the one run last";
  EXPECT_EQ(b.work.x_int(), 256 + 24);
}

TEST_F(BonusTest, ARiderMovesWithTheTargetsShakesAndOneInTheAirDoesNot) {
  bonus12_spawn();
  World(1);
  WorkRecord* t = General(6);
  ASSERT_NE(t, nullptr);
  for (uint8_t air : {0, 1}) {
    PlayerWork& p = Fighter(0, 448, 96);
    p.air_state = air;
    // The riders are a bit mask with bit 0 for side 0, set by hand here so that no landing has to
    // be played first.
    target_area(t).riders = 1;
    game_state.sides_playing = 0;
    effect_state.shake_x = 3;
    effect_state.shake_y = 2;
    World(1);
    // The horizontal shake is added and the vertical one subtracted: 448 + 3 = 451 and 96 - 2 =
    // 94.
    EXPECT_EQ(p.work.x_int(), air == 0 ? 451 : 448);
    EXPECT_EQ(p.work.y_int(), air == 0 ? 94 : 96);
    // The shake moved the target too, so it goes back for the next pass.
    t->set_x_int(448), t->set_y_int(48);
  }
}

// The target stands at y 48 and its top is 48 higher, so both fighters at y 96 are on it. Side 1
// is taken a frame later: the mask goes from 1 to 3, and each landing makes a shake of its own
// kind.
TEST_F(BonusTest, BothLandingInOneFrameSideZeroIsTakenFirst) {
  bonus12_spawn();
  World(1);
  WorkRecord* t = General(6);
  game_state.sides_playing = 3;
  Fighter(0, 440, 96);
  PlayerWork& b = Fighter(1, 456, 96);
  World(1);
  EXPECT_EQ(target_area(t).riders, 1);
  EXPECT_EQ(Count(kEffShake, 2), 1);
  b.work.set_y_int(t->y_int() + 48 - effect_state.shake_y);  // still on the top as the shake moves it
  World(1);
  EXPECT_EQ(target_area(t).riders, 3);
  EXPECT_EQ(Count(kEffShake, 3), 1);
}

TEST_F(BonusTest, TheTargetIsWreckedAtStepFifteenAndClearedByOneMoreBreak) {
  bonus12_spawn();
  World(1);
  WorkRecord* t = General(6);
  ASSERT_NE(t, nullptr);
  int parts = 0;
  // The parts hang on the target as a chain of owner links that ends in null.
  for (WorkRecord* p = t->owner.get(); p != nullptr; p = p->owner.get()) ++parts;
  EXPECT_EQ(parts, 4);
  // Phase 0: two zone-A breaks, then zone B (its step 1 begins at the
  // sub-step step 0 had reached), then one zone-A break: phase 1.
  const int zones[] = {0, 0, 1, 0};
  for (int z : zones) {
    // A vitality below zero is what breaks a zone; the next frame acts on it.
    t->box_vitality[z] = -1;
    World(1);
  }
  EXPECT_EQ(t->routine1, 1);
  EXPECT_EQ(target_area(t).damage_step, 6);
  int breaks = 0;
  while (target_wrecked() == 0 && breaks < 20) {
    t->box_vitality[0] = -1;
    World(1);
    ++breaks;
  }
  // One step a break, from step 6 to step 15.
  EXPECT_EQ(breaks, 9);
  EXPECT_EQ(target_area(t).damage_step, 15);
  EXPECT_EQ(round_end.bonus_done, 0);
  t->box_vitality[1] = -1;
  World(1);
  EXPECT_EQ(round_end.bonus_done, 0) << "zone B does not finish it";
  t->box_vitality[0] = -1;
  World(1);
  EXPECT_EQ(round_end.bonus_done, 1);
  EXPECT_EQ(round_state.stage_cleared, 1);
  // Fifteen breaks were forced, 4 + 9 + 2, but only 14 are counted.
  EXPECT_EQ(t->break_count, 14);
  EXPECT_EQ(bg_layers[1].scroll_x, 752);
  EXPECT_EQ(t->y_int(), 48 - 24);
  // A new shake ends at once while the target is wrecked.
  WorkRecord* s = damsontest::MakeEffect(kEffShake, 2);
  World(1);
  EXPECT_EQ(s->active, 0);
}

// A rolling object, set up and put on its way at step `step`.
WorkRecord* Rolling(uint8_t step) {
  WorkRecord* w = obj_alloc16();
  w->active = 2;
  w->routine_no = 9;
  set_cur_effect(w);
  // The run works on the current effect, so that must be set first. The step and position are
  // written after this pass, so the next frame starts from them whatever the set-up wrote.
  bonus_rolling_run();
  w->active = 1;
  w->routine1 = step;
  w->set_x_int(448), w->set_y_int(30);
  return w;
}

TEST_F(BonusTest, ARollingObjectKnockedOnTheFloorTakesTheLowArc) {
  for (uint8_t step : {5, 2}) {
    obj_pools_init();
    WorkRecord* w = Rolling(step);
    // A vitality below the shown one but not below zero is a hit that does not break the object.
    w->vitality = 3, rolling_area(w).vitality_shown = 4;
    w->visible = 1;
    World(1);
    EXPECT_EQ(w->routine1, step == 5 ? 4 : 3);
    EXPECT_EQ(rolling_area(w).fall_speed, step == 5 ? 0x30000 : 0x40000);
  }
}

TEST_F(BonusTest, ABrokenRollingObjectBurstsUnlessThePoolIsFullAndRollingOffGivesNothing) {
  // The first pass has the whole pool free and the second has none. The object must re-arm and the
  // count must drop in both, with or without its seven pieces.
  for (int free : {kEffectWorks, 0}) {
    obj_pools_init();
    FillTo(free);
    stage_state.stage13_left = 20;
    WorkRecord* w = Rolling(5);
    w->vitality = -1;
    World(3);
    EXPECT_EQ(Count(kEffFlyingPiece), free == 0 ? 0 : 7);
    EXPECT_EQ(w->active, 2) << "re-armed";
    EXPECT_EQ(stage_state.stage13_left, 19);
  }
  obj_pools_init();
  stage_state.stage13_left = 5;
  WorkRecord* w = Rolling(5);
  // Unseen with its vitality untouched, the object counts as rolled off: it uses up one of those
  // left but gives no pieces and no score.
  w->visible = 0;
  const uint32_t score = player_works[0].score;
  World(2);
  EXPECT_EQ(Count(kEffFlyingPiece), 0);
  EXPECT_EQ(w->active, 2);
  EXPECT_EQ(stage_state.stage13_left, 4);
  EXPECT_EQ(player_works[0].score, score);
}

TEST_F(BonusTest, AnObjectByteOutsideItsTableEndsTheWork) {
  struct Case {
    uint8_t routine, kind, state, step;
  };
  // A stacked object of a kind past the layout, a rolling object's and a
  // target's step or state past their tables.
  for (const Case& c : {Case{5, 9, 0, 0}, Case{9, 0, 1, 9}, Case{6, 0, 7, 0}, Case{4, 0, 5, 0}}) {
    WorkRecord* w = obj_alloc16();
    w->active = 1;
    w->routine_no = c.routine, w->kind = c.kind, w->routine0 = c.state, w->routine1 = c.step;
    World(1);
    EXPECT_EQ(w->active, 0) << int(c.routine);
  }
  // Ending a work must also hand it back, so all four are free again.
  EXPECT_EQ(pool_free.general, kGeneralWorks);
}

// Kind 0 is the top, 1 and 2 the middle level, 3 to 5 the floor. Levels are 72 apart (40, 112,
// 184), and an upper object stands midway between its two supports: kind 1 at (384 + 448) / 2 =
// 416.
TEST_F(BonusTest, TheStackedObjectsStandInTheirPyramidWithTheirFlames) {
  Stage14();
  static constexpr int16_t kX[6] = {448, 416, 480, 384, 448, 512}, kY[6] = {184, 112, 112, 40, 40, 40};
  for (uint8_t k = 0; k < 6; ++k) {
    ASSERT_NE(Stacked(k), nullptr);
    EXPECT_EQ(Stacked(k)->x_int(), kX[k]);
    EXPECT_EQ(Stacked(k)->y_int(), kY[k]);
    EXPECT_EQ(Stacked(k)->routine1, 0);
    EXPECT_EQ(stack_area(Stacked(k)).has_flame, k == 0 || k == 4 ? 0 : 1);
  }
  EXPECT_EQ(objects_left(), 6);
  EXPECT_EQ(Stacked(1)->layer, 0);
  EXPECT_EQ(Stacked(3)->layer, 1);
}

TEST_F(BonusTest, BreakingTheMiddleFloorObjectDropsTheTwoAboveAndTheTop) {
  Stage14();
  WorkRecord* middle = Stacked(4);
  int breaks = 0;
  while (middle->active != 0 && breaks < 6) {
    middle->vitality = -1;
    World(1);
    ++breaks;
  }
  EXPECT_EQ(breaks, 4) << "one damage picture a break, the third the last; gone the frame after";
  World(2);
  EXPECT_EQ(middle->active, 0);
  EXPECT_EQ(objects_left(), 5);
  // Kinds 1 and 2 both rest on the broken object and kind 0 rests on them, so all three leave step
  // 0, the standing one. Kind 3 is on the floor and stays.
  EXPECT_NE(Stacked(1)->routine1, 0);
  EXPECT_NE(Stacked(2)->routine1, 0);
  EXPECT_NE(Stacked(0)->routine1, 0);
  EXPECT_EQ(Stacked(3)->routine1, 0);
  // They come down and settle again in the end.
  World(600);
  for (uint8_t k : {0, 1, 2}) EXPECT_EQ(Stacked(k)->routine1, 0) << int(k);
}

TEST_F(BonusTest, FallingObjectsBounceTillTheyMaySettle) {
  Stage14();
  // On one support: it bounces until its bounces run out, then settles.
  WorkRecord* w = Stacked(1);
  stack_area(w).support_a = stack_area(w).support_b = nullptr;
  w->routine1 = 1, w->routine2 = 1;
  w->ay = 48;
  // x 344 is 40 left of the floor object at 384, and y 112 is one level above it.
  w->set_x_int(384 - 40), w->set_y_int(112);  // on the left floor object only
  stack_area(w).bounces_left = 5;
  int bounces = 0;
  for (int f = 0; f < 400 && w->routine1 != 0; ++f) {
    const int16_t vy = w->vy;
    World(1);
    // Counts only the frame in which the speed turns to 512, so a bounce is not counted twice.
    bounces += w->vy == 512 && vy != 512;
  }
  EXPECT_EQ(w->routine1, 0);
  EXPECT_EQ(bounces, 4);
  EXPECT_EQ(w->y_int(), 112);
  // Without support on the floor: it settles once it lands at 5 or less.
  obj_pools_init();
  effect_state = EffectState{};
  Stage14();
  w = Stacked(3);
  w->routine1 = 1, w->routine2 = 0;
  w->vy = 1536, w->ay = 48, w->vx = 0;
  stack_area(w).bounces_left = 1;
  int16_t landing = 0;
  for (int f = 0; f < 600 && w->routine1 != 0; ++f) {
    // Taken before the frame runs, since settling may change the speed; the last value kept is
    // that of the final landing.
    if (w->routine2 == 2) landing = w->vy;
    World(1);
  }
  EXPECT_EQ(w->routine1, 0);
  // Speeds are in 1/256 pixel, so a landing at 5 is -1280.
  EXPECT_GE(landing, -1280);
  EXPECT_EQ(w->y_int(), 40);
}

TEST_F(BonusTest, AFallingObjectIsKeptInsideTheStageAndALateHitTakesNothing) {
  Stage14();
  WorkRecord* w = Stacked(3);
  for (int16_t x : {200, 700}) {
    w->routine1 = 1, w->routine2 = 0;
    w->set_x_int(x), w->set_y_int(300);
    w->vx = 0, w->vy = -256, w->ay = 0;
    World(1);
    // The limits are the stage's edges less the object's half width of 29: 256 + 29 = 285 and 640
    // - 29 = 611.
    EXPECT_EQ(w->x_int(), x < 448 ? 285 : 611);
  }
  // The clock has run out: the sound, and no hit point taken.
  w->routine1 = 0, w->routine2 = 1;
  w->set_x_int(384), w->set_y_int(40);
  round_state.time_over = 1;
  const int16_t shown = stack_area(w).vitality_shown;
  w->vitality = int16_t(shown - 1);
  World(1);
  EXPECT_EQ(w->vitality, shown);
  EXPECT_EQ(sound_requests.code, 59);
}

TEST_F(BonusTest, TheFlameCyclesEighteenSizesThenWaitsUnseen) {
  Stage14();
  WorkRecord* f = stack_area(Stacked(5)).flame.get();
  ASSERT_NE(f, nullptr);
  while (f->routine1 != 0) World(1);
  while (f->routine1 == 0) World(1);
  // The two waits before this bring the flame to the start of a cycle, so the count covers a whole
  // one.
  int sizes = 0, drawn_wait = 0, wait = 0;
  uint8_t step = stack_area(f).flame_step;
  while (f->routine1 != 0) {
    World(1);
    if (stack_area(f).flame_step != step) ++sizes, step = stack_area(f).flame_step;
  }
  while (f->routine1 == 0) {
    World(1);
    ++wait;
    drawn_wait += f->visible != 0 && f->pattern != 0 && draw_lists.back_counts[0] + draw_lists.back_counts[1] > 10;
  }
  EXPECT_EQ(sizes, 18);
  EXPECT_GE(wait, 100);
  EXPECT_LE(wait, 140);
  EXPECT_EQ(drawn_wait, 0);
}

TEST_F(BonusTest, AFighterStandsOnTheTargetUnlessItRisesIntoIt) {
  WorkRecord& t = *obj_alloc16();  // pool memory: cur_effect keeps 32-bit addresses
  t.x = 448 << 16, t.y = 48 << 16;
  set_cur_effect(&t);
  struct Case {
    int y, moved_y, result, land_hold, x;
  };
  // The top is at y 96. Feet at 96 or 90 are set onto it; a fighter at 90 that rose this frame, or
  // one at 40, is pushed out to x 352 instead. At 97 it is clear above and left alone. Since the
  // fighter is reused, the zero land_hold in the third case also shows that the contact clears it.
  static constexpr Case kCases[] = {{96, 0, 1, 1, 400}, {90, 0, 1, 1, 400}, {90, 0x10000, 0, 0, 352}, {40, 0, 0, 0, 352},
                                    {97, -0x10000, 0, 0, 400}};
  for (const Case& c : kCases) {
    PlayerWork& p = Fighter(0, 400, c.y);
    p.moved_y = c.moved_y;
    EXPECT_EQ(target_contact(p), c.result) << c.y;
    EXPECT_EQ(p.land_hold, c.land_hold) << c.y;
    EXPECT_EQ(p.work.x_int(), c.x) << c.y;
    EXPECT_EQ(p.work.y_int(), c.result == 1 ? 96 : c.y);
  }
}

TEST_F(BonusTest, AStackedObjectBumpsAHeadLiftsAFighterOutOfTheArenaAndNearsTheDistance) {
  WorkRecord& o = *obj_alloc16();
  o.x = 448 << 16, o.y = 112 << 16;
  set_cur_effect(&o);
  PlayerWork& p = Fighter(0, 440, 40);
  p.work.vy = 300;
  // The fighter's head meets the object one level above: its rise stops, but it is not moved.
  stage_obj_player_hit(p);
  EXPECT_EQ(p.work.y_int(), 40);
  EXPECT_EQ(p.head_bumped, 1);
  EXPECT_EQ(p.work.vy, 0);
  plr_object_latches(p);
  EXPECT_EQ(p.jump_locked, 1);
  plr_object_latches(p);
  EXPECT_EQ(p.jump_locked, 0) << "the lock lasts the frame after the bump";
  // Pushed out beyond x 640: a level up instead.
  o.x = 620 << 16, o.y = 40 << 16;
  PlayerWork& q = Fighter(1, 625, 40);
  stage_obj_player_hit(q);
  // It stands right of the object's centre, so it is pushed right to 673, past 640, and is
  // therefore raised one level as well.
  EXPECT_EQ(q.work.x_int(), 620 + 24 + 29);
  EXPECT_EQ(q.work.y_int(), 40 + 72);
  EXPECT_EQ(contact_side(&o, 1), 1);
  // The gap to an object out of reach leaves the opponent's distance.
  q.opp_distance = 100;
  o.x = 900 << 16;
  q.work.set_x_int(500);
  stage_obj_near_check(q);
  EXPECT_EQ(q.opp_distance, 100);
  o.x = 600 << 16;
  stage_obj_near_check(q);
  // The gap is 600 - 500 less both half widths, 47, which is nearer than the opponent's 100 and
  // replaces it.
  EXPECT_EQ(q.opp_distance, 100 - 24 - 29);
}

}  // namespace
