// Flying, bursting and attached effects: debris, launched sparks, the arc
// that holds the round flow, the glow, the overlay, and the breakable prop
// struck by its owner.
#include <gtest/gtest.h>

#include <vector>

#include "titles/damson/draw/screen_layers.h"
#include "titles/damson/draw/work_sprites.h"
#include "titles/damson/effects/effect_manager.h"
#include "titles/damson/effects/flying_effects.h"
#include "titles/damson/effects/general_works.h"
#include "titles/damson/flow/one_player.h"
#include "titles/damson/player/hit_checks.h"
#include "titles/damson/sound/sound_requests.h"
#include "titles/damson/tests/damson_fixture.h"
#include "titles/damson/work/animation.h"
#include "titles/damson/work/object_pools.h"

namespace {

// Each test starts from empty pools, cleared records and the same random state, so the drawn
// values, such as the debris floor, repeat from run to run. No disc is set up here, because the
// works are made directly in the pools.
class FlyingEffects : public ::testing::Test {
 protected:
  FlyingEffects() {
    obj_pools_init();
    damsontest::ResetGameRecords();
    flow_state = FlowState{};
    screen_layers_reset();
    game_state.rand_state = 1234;
  }
  static WorkRecord* Make(uint8_t routine, uint8_t kind = 0) { return damsontest::MakeEffect(routine, kind); }
  // Plays one frame for a single work. The routine takes no argument and finds its work through
  // set_cur_effect, so that call must come first. Nothing here checks active, so loops that wait
  // for a work to end test it before each call.
  static void Run(WorkRecord* w) {
    set_cur_effect(w);
    EffectRoutineTable.at(w->routine_no)();
    ++flow_state.frame_count;
    screen_layers_reset();
  }
  // Lists the active works of one routine in slot order. The pointers lead into the pool itself,
  // so they mean nothing after the next obj_pools_init.
  static std::vector<WorkRecord*> Works(uint8_t routine) {
    std::vector<WorkRecord*> v;
    for (WorkRecord& w : effect_slots.works) {
      if (w.active != 0 && w.routine_no == routine) v.push_back(&w);
    }
    return v;
  }
};

TEST_F(FlyingEffects, DebrisOfIndexZeroFliesLeftFacingTheOtherWay) {
  for (uint8_t index : {0, 1}) {
    WorkRecord* w = Make(kDebrisRoutine, 5);
    w->sub_index = index;
    // The prop's aimed pieces carry this same value in the form A test below.
    w->routine3 = 2;
    w->set_x_int(200);
    w->set_y_int(80);
    Run(w);
    EXPECT_EQ(w->palette, 30);
    EXPECT_EQ(w->palette_override, 1);
    Run(w);  // the launch
    EXPECT_EQ(w->vx, index == 0 ? -768 : 768);
    EXPECT_EQ(w->facing, index == 0 ? 1 : 0);
    for (int i = 0; i < 10; ++i) Run(w);
    EXPECT_EQ(w->x_int() < 200, index == 0);
  }
}

TEST_F(FlyingEffects, DebrisBouncesOnlyWhileFallingAndEndsAfterEightyFrames) {
  WorkRecord* w = Make(kDebrisRoutine, 2);
  w->sub_index = 1;
  w->set_y_int(20);  // below every floor (36-44)
  Run(w);
  Run(w);
  // The floor is kept as two bytes, low one first: 0x24 and 0x00 give 36.
  const int16_t floor = int16_t(w->private_words[kDebrisFloor] | w->private_words[kDebrisFloor + 1] << 8);
  ASSERT_GE(floor, 36);
  ASSERT_LE(floor, 44);
  // Rising through the floor: it passes.
  w->set_y_int(floor - 3);
  // A positive speed rises, and each frame takes 64 off it, so 1000 becomes 936. The debris starts
  // under the floor here, so a bounce check that ignored direction would stop it at once.
  w->vy = 1000;
  Run(w);
  EXPECT_GT(w->y_int(), floor - 3);
  EXPECT_EQ(w->vy, 1000 - 64);
  // Falling below it: back on the floor with a bounce speed.
  w->vy = -200;
  // Positions hold whole pixels in the upper 16 bits. This puts the debris exactly one pixel above
  // the floor with no fraction, close enough for one frame's fall to cross it.
  w->y = (floor + 1) * 65536;
  Run(w);
  EXPECT_EQ(w->y_int(), floor);
  EXPECT_GE(w->vy, 576);
  // Init, launch, the rise and the fall have already used four runs. The limit of 200 only stops
  // the loop if the work never ends.
  int frames = 4;
  while (w->active != 0 && frames < 200) Run(w), ++frames;
  EXPECT_EQ(frames, 83);  // init, launch, 80 flying frames, the end
}

TEST_F(FlyingEffects, TheArcMoves117FramesThenOneInArcNextThenClearsTheHold) {
  // The pool's work keeps a pointer to the owner after the test returns, so the owner needs static
  // storage. The assignment below then clears what an earlier run left in it.
  static WorkRecord owner;
  owner = WorkRecord{};
  owner.side = 1;
  WorkRecord* w = Make(kArcRoutine);
  w->owner = &owner;
  w->facing = 1;
  w->camera = 255;
  game_state.flow_hold = 1;
  Run(w);
  EXPECT_EQ(w->palette, 17);
  EXPECT_EQ(w->vx, -512);
  std::vector<int> drawn;
  int moves = 0;
  for (int f = 0; f < 117; ++f) {
    const int32_t x = w->x;
    set_cur_effect(w);
    EffectRoutineTable.at(w->routine_no)();
    if (w->visible != 0) drawn.push_back(f);
    // Cleared by hand so that a frame counts as drawn only when the routine set the flag in that
    // very frame.
    w->visible = 0;
    ++flow_state.frame_count;
    screen_layers_reset();
    moves += w->x != x;
  }
  EXPECT_EQ(moves, 117);
  EXPECT_EQ(w->routine0, 2);
  // The first 11 frames drawn, the 12th not, then the odd frames only.
  ASSERT_GE(drawn.size(), 12u);
  for (int f = 0; f < 11; ++f) EXPECT_EQ(drawn[size_t(f)], f);
  // The init run already moved frame_count to 1, so index f runs at count f + 1: index 12 is count
  // 13 and drawn, index 13 is count 14 and skipped.
  for (size_t i = 11; i < drawn.size(); ++i) EXPECT_EQ(drawn[i] % 2, 0) << drawn[i];  // odd frame counts
  const int32_t x = w->x;
  Run(w);  // arc_next
  EXPECT_EQ(w->x, x);
  EXPECT_EQ(game_state.flow_hold, 1);
  EXPECT_EQ(w->active, 1);
  // This is run 120: init, 117 moves, arc_next and the end. The hold is released in the same run
  // that frees the work.
  Run(w);
  EXPECT_EQ(game_state.flow_hold, 0);
  EXPECT_EQ(w->active, 0);
}

TEST_F(FlyingEffects, LaunchedSparksTakeTheirRecordAndEndOnTheirLastFrame) {
  // The record number is half the kind, so 22 gives 11, the last of the twelve, and the 24 used
  // below gives 12, past the end.
  WorkRecord* w = Make(kLaunchSparkRoutine, 22);  // record 11
  w->facing = 1;
  w->set_x_int(100);
  w->set_y_int(60);
  Run(w);
  EXPECT_EQ(w->x_int(), 100 - 24);
  EXPECT_EQ(w->y_int(), 60 - 18);
  EXPECT_EQ(w->vx, -256);  // negated: bit 7 of its first byte is clear
  EXPECT_EQ(w->vy, 416);
  WorkRecord* kept = Make(kLaunchSparkRoutine, 0);
  kept->words[0] = 0x80;
  Run(kept);
  EXPECT_EQ(kept->vx, 160);
  int frames = 1;
  while (w->active != 0 && frames < 100) Run(w), ++frames;
  EXPECT_LT(frames, 100);
  // A kind past the twelve records frees the work.
  WorkRecord* bad = Make(kLaunchSparkRoutine, 24);
  Run(bad);
  EXPECT_EQ(bad->active, 0);
}

TEST_F(FlyingEffects, TheOverlayFollowsItsOwnersFrameAndStaysWhenItGoesInactive) {
  static uint8_t frame[24] = {};
  static WorkRecord owner;
  owner = WorkRecord{};
  owner.active = 1;
  owner.frame_ptr = frame;
  owner.set_x_int(150);
  owner.set_y_int(40);
  owner.camera = 0;
  WorkRecord* w = Make(kOverlayRoutine);
  w->sprite_bank = 2;
  w->owner = &owner;
  struct Case {
    uint8_t overlay;
    bool drawn;
  };
  // 0 and 255 draw nothing, nor a byte past the table.
  const Case cases[] = {{0, false}, {255, false}, {kOverlays, false}, {1, true}, {3, true}};
  for (const Case& c : cases) {
    frame[kFrameOverlay] = c.overlay;
    w->visible = 0;
    Run(w);
    EXPECT_EQ(w->visible != 0, c.drawn) << int(c.overlay);
  }
  EXPECT_EQ(w->y_int(), 40 + 40);
  // The frame still names overlay 3 from the last case, so only the owner's active flag can keep
  // the overlay from being drawn.
  owner.active = 0;
  w->visible = 0;
  for (int i = 0; i < 5; ++i) Run(w);
  EXPECT_EQ(w->visible, 0);
  EXPECT_EQ(w->active, 1);
}

TEST_F(FlyingEffects, TheGlowShowsWhileItsOwnersPartWordHasBits12To14) {
  static uint8_t frame[24] = {};
  static WorkRecord owner;
  owner = WorkRecord{};
  owner.active = 1;
  owner.frame_ptr = frame;
  WorkRecord* w = Make(kGlowRoutine);
  w->owner = &owner;
  // The same work goes through all four words, so it must switch on, off, on and off again. 0x3000
  // lacks bit 14 and fails although two bits are set; 0xF123 passes because the other bits are
  // masked away.
  for (uint16_t word : {0x7000, 0x3000, 0xF123, 0x0000}) {
    frame[kFramePartWord] = uint8_t(word), frame[kFramePartWord + 1] = uint8_t(word >> 8);
    Run(w);
    EXPECT_EQ(w->routine1, (word & 0x7000) == 0x7000 ? 1 : 0) << word;
  }
  EXPECT_EQ(w->layer, 4);
}

// The prop and its owner: the owner's frame names attack box 1 (12 bytes),
// which reaches `reach` pixels before it.
struct Owner {
  uint8_t frame[24] = {};
  uint8_t boxes[2][12] = {};
  WorkRecord work{};
  explicit Owner(int reach) {
    // Index 1 selects the second row of boxes, 12 bytes past the table's start; row 0 stays zero.
    frame[12] = 1;
    boxes[1][0] = uint8_t(reach), boxes[1][1] = 24, boxes[1][2] = 10, boxes[1][3] = 10;
    boxes[1][kAtkSound] = 77, boxes[1][kAtkHitLevel] = 2;
    work.active = 1;
    // This pointer and the attack table's lead into the same object, so an Owner has to stay where
    // it was built and not be copied.
    work.frame_ptr = frame;
    work.char_tables[kBoxAttack] = &boxes[0][0];
    work.set_x_int(kPropX + 40);
    work.set_y_int(kPropY);
    work.facing = 0;  // faces left, towards the prop
    work.sub_index = 1;
  }
};

// The prop comes from the general pool, so obj16_run drives it and not eff_run_all. No position is
// given: the form A test expects kPropX once the routine has run.
WorkRecord* MakeProp(uint8_t kind, WorkRecord* owner) {
  WorkRecord* w = obj_alloc16();
  w->active = 1;
  w->routine_no = kBreakableRoutine;
  w->kind = kind;
  w->owner = owner;
  return w;
}

// Runs whole pools, general works first, so that effects the prop spawns can get their first run
// within the same frame.
void RunGeneral(int frames) {
  for (int i = 0; i < frames; ++i) {
    obj16_run();
    eff_run_all();
    ++flow_state.frame_count;
    screen_layers_reset();
  }
}

TEST_F(FlyingEffects, FormABurstsIntoTwoAimedPiecesAfterTheHitPauseAndEnds) {
  static Owner far(0), near(30);
  WorkRecord* prop = MakeProp(4, &far.work);
  RunGeneral(3);
  EXPECT_EQ(prop->x_int(), kPropX);
  EXPECT_EQ(prop->private_words[kPropHitState], 0);  // out of reach
  // Only the reach differs between the two owners, 0 against 30, so the hit in the next frame
  // comes from the attack box.
  prop->owner = &near.work;
  RunGeneral(1);
  EXPECT_EQ(int16_t(prop->private_words[kPropHitState] | prop->private_words[kPropHitState + 1] << 8), -1);
  EXPECT_EQ(near.work.hit_stop, 14);
  EXPECT_EQ(Works(32).size(), 1u);  // the hit spark
  EXPECT_EQ(Works(32)[0]->kind, 2);
  // The wait matches the owner's hit_stop of 14: fourteen frames bring no debris and the fifteenth
  // brings both pieces.
  RunGeneral(14);
  EXPECT_EQ(Works(kDebrisRoutine).size(), 0u);
  RunGeneral(1);
  const std::vector<WorkRecord*> debris = Works(kDebrisRoutine);
  ASSERT_EQ(debris.size(), 2u);
  for (WorkRecord* d : debris) {
    EXPECT_TRUE(d->kind == 5 || d->kind == 6);
    // Index 0 is the leftward launch of the first debris test, which leads away from the owner
    // standing 40 pixels to the right.
    EXPECT_EQ(d->sub_index, 0);  // the owner's 1, turned
    EXPECT_EQ(d->routine3, 2);
  }
  EXPECT_EQ(Works(82).size(), 3u);
  EXPECT_EQ(sound_requests.code, 51);
  RunGeneral(1);
  EXPECT_EQ(prop->active, 0);
}

TEST_F(FlyingEffects, FormBSpawnsAtMostTwentyDebrisFewerWhenThePoolRunsOut) {
  for (int room : {86, 10}) {
    obj_pools_init();
    static Owner near(30);
    // The static owner is built once for both rounds, so the hit_stop left by the first has to be
    // cleared here.
    near.work.hit_stop = 0;
    near.work.variant = 1;  // no spark; the owner's word is struck too
    WorkRecord* prop = MakeProp(3, &near.work);
    RunGeneral(2);
    ASSERT_NE(prop->routine1, 0);
    EXPECT_EQ(Works(32).size(), 0u);
    EXPECT_EQ(int16_t(near.work.private_words[kPropHitState] | near.work.private_words[kPropHitState + 1] << 8), -1);
    // Take the pool down to `room` free works, the splinters kept.
    for (WorkRecord& w : effect_slots.works) {
      if (effect_slots.free_count <= room - 3) break;
      // The slot is taken without the allocator, so free_count must be lowered by hand to stay in
      // step. Routine 18 keeps these fillers out of the spark and debris counts. For a room of 10,
      // filling stops at 7 free works, and 7 debris appear.
      if (w.active == 0) w.active = 9, w.routine_no = 18, --effect_slots.free_count;
    }
    // Sixteen frames cover the 14-frame hit pause and the burst that follows it.
    RunGeneral(16);
    const size_t spawned = Works(kDebrisRoutine).size();
    EXPECT_EQ(spawned, room == 86 ? 20u : size_t(room - 3)) << room;
    EXPECT_EQ(prop->private_words[kPropCanBeHit], 0);
    EXPECT_EQ(prop->routine1, 2);
    RunGeneral(100);
    EXPECT_EQ(prop->active, 1);  // it stays broken
  }
}

}  // namespace
