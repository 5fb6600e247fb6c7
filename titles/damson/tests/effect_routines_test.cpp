// The effect routine family: particles and bursts, the wrecked-object
// digits, view shakes, the round-end tallies, the bonus token, flying
// pieces and sparks, the debris of struck objects, the scripted sequence
// and the reveal, and what a damaged selector byte does.
#include <set>

#include "platform/byte_order.h"

#include <gtest/gtest.h>

#include "titles/damson/tests/damson_fixture.h"
#include "titles/damson/effects/effect_routines.h"
#include "titles/damson/effects/effect_shapes.h"
#include "titles/damson/player/hit_checks.h"
#include "titles/damson/flow/hud_scores.h"
#include "titles/damson/flow/one_player.h"
#include "titles/damson/draw/screen_layers.h"
#include "titles/damson/effects/effect_manager.h"
#include "titles/damson/work/animation.h"
#include "titles/damson/work/object_pools.h"
#include "titles/damson/draw/bg_layers.h"
#include "titles/damson/work/random.h"
#include "titles/damson/work/work_record.h"

namespace {

// Drives single effect works by hand, with no task or scheduler: a test takes a work from the
// pool, steps its routine, then reads the record, the pool's counts and the global state the
// routine wrote. The constructor clears that global state, because it outlives a test. A test that
// goes through several cases calls obj_pools_init again for each case that counts slots. Two
// habits of the pool matter here: a reset frees its slots, and slots are then handed out from the
// highest index down, so works[kEffectWorks - 1] is the first work taken.
class EffectTest : public ::testing::Test {
 protected:
  EffectTest() {
    obj_pools_init();
    effect_state = EffectState{};
    damsontest::ResetGameRecords();
    flow_state = FlowState{};
    player_works[0] = PlayerWork{};
    player_works[1] = PlayerWork{};
    screen_layers_reset();
    // A fixed seed makes the random choices come out the same on each run; tests about those
    // choices set seeds of their own.
    game_state.rand_state = 451;
    // The object is a function static and keeps its fields from test to test unless cleared here.
    Object() = WorkRecord{};
  }
  // A stage object or owner of the tests (module data: below 4 GB, as
  // every address a work keeps).
  static WorkRecord& Object() {
    static WorkRecord object;
    return object;
  }
  static WorkRecord* Make(uint8_t routine, uint8_t type = 0) { return damsontest::MakeEffect(routine, type); }
  // Runs the work's routine for `frames` frames (or until it is freed).
  static void Run(WorkRecord* w, int frames = 1) {
    // Stops as soon as the work is freed, so a routine is not run on a slot that has gone back to
    // the pool. A caller may therefore ask for more frames than the work has left.
    for (int f = 0; f < frames && w->active != 0; ++f) {
      // The routines take no argument and act on the current effect, so it has to be set before
      // the call.
      set_cur_effect(w);
      EffectRoutineTable.at(w->routine_no)();
      // Advances once per work run, not once per game frame: two works run one after the other see
      // consecutive counts.
      ++flow_state.frame_count;
      // Empties the draw lists, so after Run ListedEffects has nothing to show. Tests that check
      // drawing call the routine themselves and reset the lists after looking.
      screen_layers_reset();
    }
  }
  // Frames until the work is freed (at most `limit`).
  static int FramesToEnd(WorkRecord* w, int limit = 1000) {
    // The frame that frees the work is counted. A work that does not end returns `limit`, which
    // then fails the caller's comparison instead of hanging the test.
    int f = 0;
    while (w->active != 0 && f < limit) Run(w), ++f;
    return f;
  }
  static int Count(uint8_t routine) {
    int n = 0;
    // The active test keeps out whatever routine number a free slot still holds.
    for (const WorkRecord& w : effect_slots.works) n += w.active != 0 && w.routine_no == routine;
    return n;
  }
  // Leaves exactly `keep_free` slots, provided the pool was empty before. The fillers carry
  // routine 1 and are not run, so they hold their slots until the next pool reset.
  static void Fill(int keep_free) {
    for (int i = 0; i < kEffectWorks - keep_free; ++i) Make(1);
  }
  // Puts a side in play as an active human, which the tallies look for before paying. Other
  // fields, such as the score, stay as they were, so a caller going through several cases clears
  // the record first.
  static void Playing(int side, uint32_t bonus_points) {
    PlayerWork& p = player_works[side];
    p.work.active = 1;
    p.human = 1;
    p.side = uint8_t(side);
    p.bonus_points = bonus_points;
  }
};

TEST_F(EffectTest, ABurstSpawnsItsCountOrWhatThePoolHas) {
  struct Case {
    int free;
    uint8_t count;
    int spawned;
    bool last_null;
  };
  // Three free slots for a count of 5 give 3 particles and a null result; five free for 5 is an
  // exact fit and not null. A count of 0 does not mean none: it spawns until the pool gives out,
  // here 10.
  const Case cases[] = {{86, 5, 5, false}, {3, 5, 3, true}, {10, 0, 10, true}, {5, 5, 5, false}};
  for (const Case& c : cases) {
    obj_pools_init();
    Fill(c.free);
    effect_state.spawn_x = 100, effect_state.spawn_y = 50;
    // The first two values are the burst's own place. An x of 0 means it has none, and the
    // particles start at spawn_x, spawn_y instead.
    effect_state.burst = {0, 0, c.count, 1, 2, 1};
    const WorkRecord* last = eff_burst_spawn();
    EXPECT_EQ(Count(kEffParticle), c.spawned) << c.free << " free, count " << int(c.count);
    // Null reports that the pool ran short; the particles already spawned stay alive.
    EXPECT_EQ(last == nullptr, c.last_null);
    if (last != nullptr) {
      EXPECT_EQ(last->x >> 16, 100);
      EXPECT_EQ(last->sprite_bank, kEffBank);
    }
  }
  // A burst with its own x takes its own place.
  obj_pools_init();
  effect_state.burst = {400, 90, 1, 0, 0, 0};
  const WorkRecord* w = eff_burst_spawn();
  EXPECT_EQ(w->x >> 16, 400);
  EXPECT_EQ(w->y >> 16, 90);
}

TEST_F(EffectTest, AParticleTakesItsAnimationByVariant) {
  // Variant 0 always the first table, 1 always the second, -1 either.
  struct Case {
    int8_t variant;
    std::set<int> tables;
  };
  const Case cases[] = {{0, {0}}, {1, {1}}, {-1, {0, 1}}};
  for (const Case& c : cases) {
    std::set<int> seen;
    // Many seeds are needed for variant -1, which must show both tables, while variants 0 and 1
    // must keep to one table whatever the seed.
    for (int seed = 0; seed < 64; ++seed) {
      obj_pools_init();
      game_state.rand_state = uint16_t(seed * 997);
      effect_state.burst = {10, 10, 1, c.variant, 2, 0};
      WorkRecord* w = eff_burst_spawn();
      Run(w);
      const uint16_t f = w->pattern;
      ASSERT_TRUE(f == eff_particle_anim(0, 2)->pattern || f == eff_particle_anim(1, 2)->pattern);
      // Tells the tables apart by their first pattern, so this relies on the two patterns being
      // different.
      seen.insert(f == eff_particle_anim(0, 2)->pattern ? 0 : 1);
    }
    EXPECT_EQ(seen, c.tables) << "variant " << int(c.variant);
  }
}

TEST_F(EffectTest, AParticleBlinksAfterItsSteadyTimeAndEnds) {
  effect_state.burst = {100, 100, 1, 0, 0, 0};
  WorkRecord* w = eff_burst_spawn();
  // The first frame is the set-up, which fills in both timers; they can't be read before it.
  Run(w);
  const int life = w->timer_b, steady = w->timer_a;
  ASSERT_GT(life, 0);
  int frames = 0;
  // Steps the routine without Run, since the lists must be read before they are reset. The cap of
  // 300 ends the loop if the work never does.
  while (w->active != 0 && frames < 300) {
    set_cur_effect(w);
    EffectRoutineTable.at(w->routine_no)();
    const bool drawn = damsontest::ListedEffects() == 1;
    screen_layers_reset();
    if (w->routine0 == 1) {
      ++frames;
      // With a steady time of 20, say, frames 1 to 20 are drawn, and after that only those on
      // which timer B is even.
      const bool expected = frames <= steady || (w->timer_b & 1) == 0;
      EXPECT_EQ(drawn, expected) << frames;
    } else if (w->routine0 == 2) {
      // A frame that ends in state 2 belongs to the lifetime but has no drawing rule to check.
      ++frames;
    }
  }
  EXPECT_EQ(frames, life) << "the run counts timer B down to its end";
}

TEST_F(EffectTest, TheCounterShowsTwoDigitsAndFlashesOnAnIncrement) {
  WorkRecord* tens = Make(kEffSign, 3);
  WorkRecord* units = Make(kEffSign, 3);
  // The variant packs side and digit: side * 2, plus 0 for the tens or 1 for the units.
  tens->variant = 0;   // side 0, tens
  units->variant = 1;  // side 0, units
  Run(tens), Run(units);
  EXPECT_EQ(tens->x >> 16, 304);
  EXPECT_EQ(units->x >> 16, 336);
  EXPECT_EQ(tens->y >> 16, 164);
  struct Case {
    int count;
    int tens, units;
  };
  for (const Case& c : {Case{7, 0, 7}, Case{12, 1, 2}}) {
    effect_state.wreck_count[0] = uint8_t(c.count);
    Run(tens), Run(units);
    // A digit's pattern is the digit base with the value in its low bits. A count of 7 gives 0 and
    // 7, so the leading zero is shown; 12 gives 1 and 2.
    EXPECT_EQ(eff::ShapeOf(tens->pattern).pattern, eff::kShapeDigit | c.tens) << c.count;
    EXPECT_EQ(eff::ShapeOf(units->pattern).pattern, eff::kShapeDigit | c.units) << c.count;
  }
  eff_digit_count_add(0);
  EXPECT_EQ(effect_state.wreck_count[0], 13);
  int flashed = 0, frames = 0;
  while (effect_state.wreck_flash[0] != 0 && frames < 200) {
    Run(tens), Run(units);
    // Each pass runs two works and so moves the frame count by 2. The tens see an even count n and
    // the units n + 1, which agree in bit 1, so both flash on every other pass: about 30 of the
    // 60.
    flashed += tens->palette == 7 && units->palette == 7;
    ++frames;
  }
  EXPECT_EQ(frames, 60) << "both digits of the side flash 60 frames";
  EXPECT_GE(flashed, 29) << "the flash palette on the frames whose bit 1 is clear";
  Run(units);
  EXPECT_EQ(units->palette, 29);
}

TEST_F(EffectTest, ADigitIsDrawnOnItsSidesFramesUnlessTheRoundIsOver) {
  WorkRecord* side1 = Make(kEffSign, 3);
  side1->variant = 2;  // side 1, tens
  Run(side1);
  EXPECT_EQ(side1->x >> 16, 568);
  WorkRecord* w = Make(kEffSign, 3);
  w->variant = 1;  // side 0, units
  Run(w);
  for (uint8_t over = 0; over < 2; ++over) {
    round_state.round_over = over;
    for (uint32_t f = 10; f < 14; ++f) {
      // The count is set by hand because its parity decides whether the digit is drawn.
      flow_state.frame_count = f;
      set_cur_effect(w);
      EffectRoutineTable.at(w->routine_no)();
      // The condition as a whole picks 1 or 0: with the round over the digit is listed on all four
      // frames, otherwise only on 10 and 12, side 0's even frames.
      EXPECT_EQ(damsontest::ListedEffects(), over != 0 || (f & 1) == 0 ? 1 : 0) << f;
      screen_layers_reset();
    }
  }
}

TEST_F(EffectTest, ViewShakeScriptsMoveTheOffsetsAndEnd) {
  struct Case {
    uint8_t type;
    int dx, dy;  // where the offsets end
    int frames;  // frames the work lives (the end frame included)
  };
  const Case cases[] = {
      {0, 0, 0, 1 + 2 + 3 + 4 + 5 + 1}, {1, 0, 0, 16}, {2, 0, 2, 14},
      {3, 0, 1, 10},                    {4, 0, -1, 2}, {5, 0, -2, 6}, {6, 0, -3, 10},
  };
  for (const Case& c : cases) {
    // Starting away from zero shows that the scripts add to the offsets instead of setting them.
    // Script 5 takes y from -3 to -5 and leaves it there.
    effect_state.shake_x = 5, effect_state.shake_y = -3;
    WorkRecord* w = Make(kEffShake, c.type);
    EXPECT_EQ(FramesToEnd(w), c.frames) << "script " << int(c.type);
    EXPECT_EQ(effect_state.shake_x, 5 + c.dx) << "script " << int(c.type);
    EXPECT_EQ(effect_state.shake_y, -3 + c.dy) << "script " << int(c.type);
  }
  // Script 0's way: (1, 1), (2, 2), (2, 0), (1, 1), (0, 0).
  effect_state.shake_x = effect_state.shake_y = 0;
  WorkRecord* w = Make(kEffShake, 0);
  // Script 0 holds its first step for one frame and its second for two, so three frames end on (2,
  // 2).
  Run(w, 3);
  EXPECT_EQ(effect_state.shake_x, 2);
  EXPECT_EQ(effect_state.shake_y, 2);
  // Shakes switched off end at once.
  effect_state.shake_off = 1;
  WorkRecord* off = Make(kEffShake, 0);
  Run(off);
  EXPECT_EQ(off->active, 0);
  // Still the 2 left by the unfinished shake above: the switched-off work ends without touching
  // the offsets.
  EXPECT_EQ(effect_state.shake_x, 2);
}

TEST_F(EffectTest, TheTimeBonusTallyCountsTheTimerDown) {
  Playing(0, 0);
  round_state.clock = 3;
  WorkRecord* w = Make(kEffTally, 0);
  // One set-up frame, then 29 of counting. Each unit of the clock pays 1000 points, so going from
  // 3 to 1 has paid 2000 and the last unit brings 3000.
  Run(w, 1 + 29);
  EXPECT_EQ(round_state.clock, 1);
  EXPECT_EQ(player_works[0].bonus_points, 2000u);
  EXPECT_EQ(effect_state.step_done, 0);
  Run(w, 10);
  EXPECT_EQ(round_state.clock, 0);
  EXPECT_EQ(player_works[0].bonus_points, 3000u);
  EXPECT_EQ(effect_state.step_done, 1);
  EXPECT_EQ(player_works[1].bonus_points, 0u) << "a side not in play gets nothing";
  // Stage 13 has no time bonus: done at once, the timer kept, nothing paid
  // (the pools' reset has cleared the fighters' points).
  obj_pools_init();
  effect_state.step_done = 0;
  stage_state.stage = 13;
  round_state.clock = 40;
  WorkRecord* none = Make(kEffTally, 0x80);
  Run(none);
  EXPECT_EQ(none->routine0, 2);
  EXPECT_EQ(effect_state.step_done, 1);
  EXPECT_EQ(round_state.clock, 40);
  EXPECT_EQ(player_works[0].bonus_points, 0u);
}

TEST_F(EffectTest, TheBonusTallyPaysHundredsAndDropsTheRemainder) {
  struct Case {
    uint32_t side0, side1;
    bool active1;
    uint32_t paid0_first, paid0_second;  // side 0's score after frames 1 and 2
    int done_on;                         // the frame the tally is done
  };
  // A side is paid at most 200 a frame. 450 pays 200, then 200 more, and the third frame drops the
  // 50 left over and finishes; 100 is paid in full on frame 1, which is also the last.
  const Case cases[] = {
      {250, 100, true, 200, 200, 2},
      {100, 0, false, 100, 100, 1},
      {0, 0, true, 0, 0, 1},
      {450, 0, false, 200, 400, 3},
  };
  for (const Case& c : cases) {
    obj_pools_init();
    effect_state.step_done = 0;
    // The scores are compared as totals, so what an earlier case paid must be cleared.
    player_works[0] = player_works[1] = PlayerWork{};
    Playing(0, c.side0);
    if (c.active1) Playing(1, c.side1);
    WorkRecord* w = Make(kEffTally, 1);
    Run(w);  // set-up
    int frame = 0;
    while (effect_state.step_done == 0 && frame < 10) {
      Run(w);
      ++frame;
      const uint32_t paid = frame == 1 ? c.paid0_first : c.paid0_second;
      if (frame <= 2) {
        EXPECT_EQ(player_works[0].score, paid) << c.side0 << " frame " << frame;
      }
    }
    EXPECT_EQ(frame, c.done_on) << c.side0;
    EXPECT_EQ(player_works[1].score, c.active1 ? c.side1 / 100 * 100 : 0u);
    EXPECT_EQ(player_works[0].score, c.side0 / 100 * 100) << "a remainder under 100 is dropped";
  }
}

TEST_F(EffectTest, TheBonusTokenFliesToItsSideAndPays) {
  Playing(1, 0);
  // Type 0x81 is side 1's token, so only that side is put in play.
  WorkRecord* w = Make(kEffBonusToken, 0x81);
  Run(w);
  EXPECT_EQ(w->x >> 16, 192);
  EXPECT_EQ(w->y >> 16, 144);
  Run(w, 41);
  EXPECT_EQ(w->routine1, 2);
  // The flight has no fixed length here; the loop waits for the token to leave state 1, which is
  // when it pays. One more run frees it.
  int frames = 0;
  while (w->routine0 == 1 && frames < 200) Run(w), ++frames;
  EXPECT_GT(w->y >> 16, 202);
  EXPECT_GT(w->x >> 16, 250) << "toward side 1's score";
  EXPECT_EQ(player_works[1].bonus_points, 30000u);
  EXPECT_EQ(effect_state.step_done, 1);
  EXPECT_EQ(effect_state.token_flag, 1);
  Run(w);
  EXPECT_EQ(w->active, 0);
}

TEST_F(EffectTest, AFlyingPieceTakesTheReachableSpeeds) {
  std::set<int32_t> speeds;
  for (int seed = 0; seed < 32; ++seed) {
    obj_pools_init();
    game_state.rand_state = uint16_t(seed * 7919);
    WorkRecord* w = Make(kEffFlyingPiece);
    w->variant = 1;
    w->facing = 1;
    w->x = 200 << 16, w->y = 10 << 16;
    Run(w);
    EXPECT_EQ(w->y >> 16, 50) << "raised by 40";
    // The speeds are 16.16 fixed point kept as little-endian words in the work's private bytes: 5
    // << 15 is 2.5 and 4 << 16 is 4.0.
    speeds.insert(int32_t(pf::Le32(w->private_words)));
    EXPECT_EQ(int32_t(pf::Le32(w->private_words + 4)), 3 << 16);
  }
  // Comparing whole sets demands that both speeds turn up over the 32 seeds and that no third one
  // does.
  EXPECT_EQ(speeds, (std::set<int32_t>{5 << 15, 4 << 16}));
  // Facing 0 turns 3.0 into a whole-pixel step of -4.
  WorkRecord* w = Make(kEffFlyingPiece);
  w->x = 200 << 16;
  Run(w, 2);
  EXPECT_EQ(w->x >> 16, 196);
  // It falls off the bottom and ends.
  EXPECT_LT(FramesToEnd(w), 200);
}

TEST_F(EffectTest, DebrisSubRoutinesSpawnTheirBurstsAndPieces) {
  struct Case {
    int8_t sub_routine;
    int32_t quiet;
    int particles, pieces;
    int32_t result;
  };
  // Sub-routines 0, 15 and -1 have no entry: they spawn nothing and return 0. A quiet run spawns
  // less, 3 particles instead of 10 for sub-routine 1 and none for 4, but still returns 1.
  const Case cases[] = {
      {0, 0, 0, 0, 0},     {15, 0, 0, 0, 0},   {-1, 0, 0, 0, 0},   {1, 0, 10, 0, 1},  {1, 1, 3, 0, 1},
      {4, 0, 34, 3, 1},    {4, 1, 0, 0, 1},    {5, 0, 7, 0, 1},    {6, 0, 16, 0, 1},  {7, 1, 3, 0, 1},
      {10, 0, 18, 1, 1},   {11, 0, 18, 3, 1},  {13, 0, 18, 1, 1},  {14, 0, 22, 9, 1},
  };
  for (const Case& c : cases) {
    obj_pools_init();
    // The object is not a pool work, so the counts below hold only what the sub-routine spawned.
    WorkRecord& object = Object();
    object.sub_routine = c.sub_routine;
    set_cur_effect(&object);
    EXPECT_EQ(eff_subtype_run(c.quiet), c.result) << int(c.sub_routine);
    EXPECT_EQ(Count(kEffParticle), c.particles) << int(c.sub_routine) << " quiet " << c.quiet;
    EXPECT_EQ(Count(kEffDebris), c.pieces) << int(c.sub_routine) << " quiet " << c.quiet;
  }
  // Sub-routine 14 takes its pieces before its bursts.
  obj_pools_init();
  // Sub-routine 14 wants 9 pieces and 22 particles. With ten slots the pieces take 9 and one is
  // left for a particle; the opposite order would leave no piece at all.
  Fill(10);
  WorkRecord& object = Object();
  object.sub_routine = 14;
  set_cur_effect(&object);
  eff_subtype_run(0);
  EXPECT_EQ(Count(kEffDebris), 9);
  EXPECT_EQ(Count(kEffParticle), 1);
  // The crumble's burst stands by the box the last check chose.
  for (uint8_t box : {0, 2}) {
    obj_pools_init();
    collision_result.chosen = box;
    object.sub_routine = 2;
    set_cur_effect(&object);
    eff_subtype_run(0);
    // The first slot handed out after the reset, so this is the first particle of the burst.
    EXPECT_EQ(effect_slots.works[kEffectWorks - 1].x >> 16, box != 0 ? 482 : 395);
  }
}

TEST_F(EffectTest, DebrisPiecesFlyFromTheirRowsAndEnd) {
  struct Case {
    uint8_t type, facing;
    int x, y;
    int16_t speed_x;
  };
  const Case cases[] = {
      {0, 0, 432, 132, 0},  {3, 0, 476, 60, 0},     {4, 0, 460, 64, 0},     {1, 1, 463, 90, 768},
      {1, 0, 463, 90, -768}, {2, 1, 512, 79, 512},  {8, 0, 396, 126, -768}, {6, 2, 528, 62, 640},
      {5, 3, 224, 90, 0},   {7, 1, 424, 91, 0},
  };
  for (const Case& c : cases) {
    obj_pools_init();
    WorkRecord* w = Make(kEffDebris, c.type);
    // Must be set before the first run, since the set-up picks the start row by type and facing
    // together. Type 1 starts at the same place either way, with its speed mirrored.
    w->facing = c.facing;
    Run(w);
    EXPECT_EQ(w->x >> 16, c.x) << int(c.type);
    EXPECT_EQ(w->y >> 16, c.y) << int(c.type);
    EXPECT_EQ(w->vx, c.speed_x) << int(c.type);
    if (c.type == 7) continue;  // a still piece stays
    EXPECT_LT(FramesToEnd(w), 300) << int(c.type);
  }
  // The flying ones: 20 frames of flight, 20 of blinking.
  WorkRecord* w = Make(kEffDebris, 0);
  EXPECT_EQ(FramesToEnd(w), 1 + 40 + 1);
}

TEST_F(EffectTest, SparksAroundAStruckObject) {
  WorkRecord& object = Object();
  object.x = 300 << 16, object.y = 80 << 16;
  object.reaction_facing = 1;
  effect_state.spawn_x = 310, effect_state.spawn_y = 90;
  EXPECT_NE(eff_spawn_r68_five(&object), nullptr);
  EXPECT_EQ(Count(kEffSpark), 5);
  for (const WorkRecord& w : effect_slots.works) {
    if (w.routine_no != kEffSpark) continue;
    EXPECT_EQ(w.direction, 0);
    // The five start at the spawn point, x 310; the pair further down starts at the object's own
    // x, 300.
    EXPECT_EQ(w.x >> 16, 310);
  }
  obj_pools_init();
  WorkRecord* last = eff_spawn_r68_pair(&object);
  ASSERT_NE(last, nullptr);
  EXPECT_EQ(last->variant, 2);
  EXPECT_EQ(last->direction, 0);
  // The pair's first spark, in the first slot after the reset, goes the other way from the one
  // returned.
  EXPECT_EQ(effect_slots.works[kEffectWorks - 1].direction, 1);
  EXPECT_EQ(last->x >> 16, 300);
  // The dropping spark bounces once at y 40, then blinks out.
  Run(last);
  int frames = 0;
  while (last->routine1 == 0 && frames < 200) Run(last), ++frames;
  EXPECT_EQ(last->y >> 16, 40);
  EXPECT_EQ(last->vy, 768);
  EXPECT_EQ(FramesToEnd(last), 26 + 1);
  // With the pool out of works the spawners answer null.
  obj_pools_init();
  Fill(4);
  // Null although four of the five were spawned, as with a burst that runs short.
  EXPECT_EQ(eff_spawn_r68_five(&object), nullptr);
  EXPECT_EQ(Count(kEffSpark), 4);
}

TEST_F(EffectTest, SplitPiecesStartAtTheirOwnerWhenItHasMoved) {
  WorkRecord& owner = Object();
  owner.x = 250 << 16, owner.y = 60 << 16;
  WorkRecord* self = Make(1);
  self->owner = &owner;
  set_cur_effect(self);
  eff_spawn_from_owner();
  EXPECT_EQ(Count(kEffSplitPiece), 0) << "an owner in its first sub-state";
  // The owner's sub-state is the gate: at 0 the call spawns nothing, past it two pieces.
  owner.routine1 = 1;
  set_cur_effect(self);
  eff_spawn_from_owner();
  ASSERT_EQ(Count(kEffSplitPiece), 2);
  // `self` holds the highest slot, so the first piece is the one below it.
  WorkRecord* w = &effect_slots.works[kEffectWorks - 2];
  EXPECT_EQ(w->x >> 16, 250);
  Run(w);
  Run(w, 2);
  // The halves alternate: even counts move the first track left.
  EXPECT_EQ(FramesToEnd(w), 46 + 1);
}

TEST_F(EffectTest, TheSequenceRetriesUntilTenWorksAreFree) {
  // Nine works stay free, one short of what the sequence needs. Writing the active byte is enough
  // to take a general work or, further down, to give it back.
  for (int i = 0; i < kGeneralWorks - 9; ++i) general_works[i].active = 1;
  WorkRecord* w = Make(kEffSequence);
  Run(w, 3);
  EXPECT_EQ(w->routine0, 0);
  EXPECT_EQ(w->routine1, 0);
  int taken = 0;
  for (const WorkRecord& g : general_works) taken += g.active;
  EXPECT_EQ(taken, kGeneralWorks - 9) << "what it got is given back";
  general_works[0].active = 0;
  Run(w);
  EXPECT_EQ(w->routine1, 1);
  for (int i = 1; i < kSequenceWorks; ++i) {
    // The ten are kept in rising address order, though the freed slot 0 lies far from the nine
    // others.
    EXPECT_LT(effect_state.sequence_works[i - 1].get(), effect_state.sequence_works[i].get());
  }
  Run(w);
  EXPECT_EQ(w->routine0, 1);
  EXPECT_EQ(bg_layers[2].scroll_x, 560);
  EXPECT_EQ(effect_state.sequence_works[9]->routine_no, 5);
  EXPECT_EQ(effect_state.sequence_works[9]->kind, 5);
  EXPECT_EQ(effect_state.sequence_works[3]->routine_no, 11);
  // An actor's result reaches both sides' second direction bytes.
  effect_state.sequence_works[6]->private_words[0] = 3;
  effect_state.sequence_works[6]->private_words[1] = 4;
  Run(w);
  EXPECT_EQ(player_works[0].direction2, 3);
  EXPECT_EQ(player_works[1].direction2, 4);
  // Check A, then check B, then nothing more.
  effect_state.sequence_works[7]->routine1 = 2;
  Run(w);
  EXPECT_EQ(w->routine2, 1);
  EXPECT_EQ(effect_state.sequence_works[8]->private_words[2], 1);
  effect_state.sequence_works[4]->routine0 = 1;
  effect_state.sequence_works[4]->routine1 = 1;
  Run(w);
  EXPECT_EQ(w->routine2, 3);
  // When the six actors have ended, both round-flow flags are set.
  effect_state.sequence_counter = 0;
  Run(w, 2);
  EXPECT_EQ(round_state.stage_cleared, 1);
  EXPECT_EQ(round_end.bonus_done, 1);
}

TEST_F(EffectTest, TheRevealShowsItsWorksFromTheEighthByTheFrameTable) {
  WorkRecord* w = Make(kEffReveal);
  Run(w);
  EXPECT_EQ(stage_state.stage13_left, 20) << "the stage's objects still to finish";
  EXPECT_EQ(stage_state.bonus_count, 0) << "the bonus stages played are left alone";
  ASSERT_NE(effect_state.reveal_works[7].get(), nullptr);
  EXPECT_EQ(effect_state.reveal_works[7]->kind, 0);
  EXPECT_EQ(effect_state.reveal_works[0]->active, 2);
  Run(w);
  EXPECT_EQ(pf::Le16(effect_state.reveal_works[7]->private_words), 1);
  // The works are shown from index 7 downward, so 6 is next, after the 90 frames now in timer B.
  EXPECT_EQ(pf::Le16(effect_state.reveal_works[6]->private_words), 0);
  EXPECT_EQ(w->timer_b, 90) << "the first reveal takes entry 19";
  Run(w, 90);
  EXPECT_EQ(pf::Le16(effect_state.reveal_works[6]->private_words), 1);
  EXPECT_EQ(w->timer_b, 90);
  effect_state.reveal_hold = 1;
  // More than two waits of 90, so without the hold the work at index 5 would have been shown by
  // now.
  Run(w, 200);
  EXPECT_EQ(pf::Le16(effect_state.reveal_works[5]->private_words), 0) << "held";
}

TEST_F(EffectTest, ASelectorOutsideItsTableFreesTheWork) {
  struct Case {
    uint8_t routine, type, state, sub_state;
    int8_t sub_type;
  };
  // A row puts one selector out of range: the type, the state, the sub-state or the variant. Type
  // 6 debris is valid in itself, as the test of the pieces runs it with facing 2, and fails here
  // only through facing 3.
  const Case cases[] = {
      {kEffSign, 5, 0, 0, 0},     {kEffSign, 0, 2, 0, 0},     {kEffParticle, 0, 4, 0, 0},
      {kEffShake, 7, 0, 0, 0},    {kEffTally, 0x82, 0, 0, 0}, {kEffDebris, 9, 0, 0, 0},
      {kEffDebris, 6, 0, 0, 0},   {kEffSpark, 0, 1, 3, 0},    {kEffSpark, 0, 0, 0, 3},
      {kEffSplitPiece, 2, 0, 0, 0}, {kEffBonusToken, 0, 1, 3, 0}, {kEffSequence, 0, 0, 2, 0},
      {kEffReveal, 0, 200, 0, 0},
  };
  for (const Case& c : cases) {
    obj_pools_init();
    const int32_t before = effect_state.bad_selectors;
    WorkRecord* w = Make(c.routine, c.type);
    w->routine0 = c.state;
    w->routine1 = c.sub_state;
    w->variant = c.sub_type;
    if (c.routine == kEffDebris) w->facing = 3;  // no row 3 in table E
    Run(w);
    EXPECT_EQ(w->active, 0) << "routine " << int(c.routine) << " type " << int(c.type);
    // Counted once per work: the routine frees it at the first bad selector and goes no further.
    EXPECT_EQ(effect_state.bad_selectors, before + 1);
    // An inactive record alone would not prove that the slot went back; the full free count does.
    EXPECT_EQ(effect_slots.free_count, kEffectWorks);
  }
}

}  // namespace
