// The stages' works: the spawn lists, the decorations' reactions to the
// winner's pose, the creatures and their limits, the performing group, the
// confetti, the breakable objects and their debris.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "titles/damson/draw/screen_layers.h"
#include "titles/damson/effects/effect_manager.h"
#include "titles/damson/effects/general_works.h"
#include "titles/damson/effects/stage_works.h"
#include "titles/damson/flow/one_player.h"
#include "titles/damson/tests/damson_fixture.h"
#include "titles/damson/work/animation.h"
#include "titles/damson/work/object_pools.h"

namespace {

// Spawns stage lists or single works into freshly emptied pools, steps them frame by frame and
// checks the records that result. Run steps one work alone, so whatever it spawns stays where it
// was put, while World steps the general works and then the effects. Both empty the drawn lists
// before a frame and advance the shared frame count after it. Setting round_state.win_pose turns
// decorations from idling to reacting, so tests settle the works first and raise it afterwards.
// Tests that go through several cases clear the pools or free the work between them, because
// leftover records would be counted again.
class StageWorksTest : public ::testing::Test {
 protected:
  StageWorksTest() {
    obj_pools_init();
    damsontest::ResetGameRecords();
    flow_state = FlowState{};
    stage_works = StageWorks{};
    stage_state.ground_height = 40;
    screen_layers_reset();
    // A fixed random state makes the counts taken over thousands of frames repeat from run to run.
    game_state.rand_state = 977;
  }
  static WorkRecord* Make(uint8_t routine, uint8_t type = 0) { return damsontest::MakeEffect(routine, type); }
  // One frame of one effect (drawn lists emptied first).
  static void Run(WorkRecord* w, int frames = 1) {
    // Stops early once the work has ended, so frames is an upper bound and a freed record is not
    // stepped.
    for (int f = 0; f < frames && w->active != 0; ++f) {
      screen_layers_reset();
      // The routines take no argument and work on the current effect, so it has to be set before
      // each call.
      set_cur_effect(w);
      EffectRoutineTable.at(w->routine_no)();
      ++flow_state.frame_count;
    }
  }
  // Frames of every effect and general work.
  static void World(int frames) {
    for (int f = 0; f < frames; ++f) {
      screen_layers_reset();
      obj16_run();
      eff_run_all();
      ++flow_state.frame_count;
    }
  }
  // A negative kind means any kind, so a kind byte of 0xFF has to be asked for as 255, as the test
  // of the crossing pairs does.
  static int Count(uint8_t routine, int kind = -1) {
    int n = 0;
    for (const WorkRecord& w : effect_slots.works) {
      n += w.active != 0 && w.routine_no == routine && (kind < 0 || w.kind == kind);
    }
    return n;
  }
  static int CountGeneral(uint8_t routine) {
    int n = 0;
    for (const WorkRecord& w : general_works) n += w.active != 0 && w.routine_no == routine;
    return n;
  }
  // Occupies slots until only the given number is left. A pool that already has that many or fewer
  // is left as it is, so kEffectWorks adds nothing to an empty one.
  static void FillTo(int free) {
    while (effect_slots.free_count > free) Make(19);
  }
};

TEST_F(StageWorksTest, EachStageListHasItsRecordsAndStageEightMakesItsFourteenWorks) {
  static constexpr int kRecords[12] = {3, 11, 19, 8, 15, 11, 6, 3, 14, 2, 27, 17};
  for (int s = 0; s < 12; ++s) {
    // The end flag sits on the last real record, not on one after it, so the count starts at 1 and
    // a list holds at least one record.
    const SpawnRecord* l = stage_spawn_list(s);
    int n = 1;
    while ((l[n - 1].kind & kSpawnEnd) == 0) ++n;
    EXPECT_EQ(n, kRecords[s]) << "stage " << s;
  }
  EXPECT_EQ(stage_spawn_list(12), nullptr);
  stage_state.stage = 8;
  stage_routine_run();
  EXPECT_EQ(Count(13), 6);
  EXPECT_EQ(Count(24), 6);
  EXPECT_EQ(CountGeneral(3), 2);
  // Six and six fill exactly 12 effect slots, so no other effect was made. The two general works
  // come from their own pool and bring the total to 14.
  EXPECT_EQ(kEffectWorks - effect_slots.free_count, 12);
}

TEST_F(StageWorksTest, AFullPoolStopsAStageListAtThatRecord) {
  FillTo(3);
  EXPECT_EQ(stage_spawn5(), nullptr);
  EXPECT_EQ(Count(21), 3) << "the first three records, then nothing";
  EXPECT_EQ(Count(51), 0);
}

TEST_F(StageWorksTest, ACheeringDecorationReactsOnceHoweverLongTheWinPoseLasts) {
  struct Case {
    uint8_t row, type;
    bool reacts;
  };
  // Rows 21 and 13 appear with both outcomes: there the type, not the routine, decides whether the
  // work reacts.
  static constexpr Case kCases[] = {{5, 0, true}, {8, 8, true}, {12, 10, true}, {21, 3, true},
                                    {21, 4, false}, {13, 0, true}, {13, 3, false}};
  for (const Case& c : kCases) {
    WorkRecord* w = Make(c.row, c.type);
    Run(w, 3);
    round_state.win_pose = 1;
    Run(w);
    EXPECT_EQ(w->routine1, c.reacts ? 1 : 0) << int(c.row) << " " << int(c.type);
    // Taken on the first frame of the pose, which stays raised for the next three. A reaction
    // started again on each frame would reload the timer instead of letting it fall by exactly 3.
    // For types that do not react, the same check shows that their idling goes on undisturbed.
    const uint16_t timer = w->frame_timer;
    Run(w, 3);
    EXPECT_EQ(w->frame_timer, timer - 3) << "the reaction steps on; it is not set again";
    round_state.win_pose = 0;
    eff_free(w);
  }
}

TEST_F(StageWorksTest, TheFlashingDecorationCyclesItsPaletteOnlyAfterTheWinPose) {
  WorkRecord* w = Make(1, 0);
  Run(w, 50);
  EXPECT_EQ(w->palette_override, 0) << "its own colours before the pose";
  round_state.win_pose = 1;
  std::vector<int> palettes;
  for (int f = 0; f < 50; ++f) {
    Run(w);
    palettes.push_back(w->palette);
  }
  EXPECT_EQ(w->palette_override, 1);
  for (int f = 0; f < 50; ++f) {
    // Index 0 is the first frame with the pose raised. Frames 0 to 19 show 31, 20 to 29 show 30,
    // 30 to 39 show 31 and 40 to 49 show 30 again.
    const int want = f < 20 ? 31 : ((f - 20) / 10 % 2 == 0 ? 30 : 31);
    EXPECT_EQ(palettes[size_t(f)], want) << "frame " << f;
  }
}

TEST_F(StageWorksTest, PlacedDecorationsStandAtTheirPlaceAndTheLastTwoTypesNearIt) {
  for (int stage : {1, 2, 5, 6, 7, 9}) {
    // Without this a decoration left from the stage before could satisfy the search for this one.
    obj_pools_init();
    const SpawnRecord* l = stage_spawn_list(stage);
    obj_spawn_list(l);
    World(1);
    for (int i = 0;; ++i) {
      const SpawnRecord& r = l[i];
      if (r.routine_no == 51 && r.pool == kSpawnEffect) {
        bool found = false;
        for (const WorkRecord& w : effect_slots.works) {
          // The record's kind byte also carries the end flag, so only its low seven bits are
          // compared. The height must match exactly for every type.
          if (w.active == 0 || w.routine_no != 51 || w.kind != (r.kind & 0x7F) || w.y_int() != r.y) continue;
          const int d = std::abs(w.x_int() - r.x);
          // Types below 5 must stand at the record's x itself; the others may be up to 15 pixels
          // to either side.
          if ((r.kind & 0x7F) < 5 ? d == 0 : d <= 15) found = true;
          EXPECT_EQ(w.layer, r.variant / 2);
        }
        EXPECT_TRUE(found) << "stage " << stage << " record " << i;
      }
      // Tested after the checks because the flagged record is itself one to be spawned.
      if (r.kind & kSpawnEnd) break;
    }
  }
}

TEST_F(StageWorksTest, TheWalkersTurnAtTheirLimitsAndLetThreeBalloonsGoAtTheWinPose) {
  stage_spawn10();
  std::vector<WorkRecord*> walkers;
  for (WorkRecord& w : effect_slots.works) {
    if (w.active != 0 && w.routine_no == 1 && w.kind == 4) walkers.push_back(&w);
  }
  ASSERT_EQ(walkers.size(), 2u);
  int16_t lo = 1000, hi = 0;
  for (int f = 0; f < 400; ++f) {
    World(1);
    // Both walkers feed the same two extremes, so the limits checked below are the outer ends of
    // their ranges, 711 and 824. Exact equality catches a walker that overshoots as well as one
    // that turns too soon.
    for (const WorkRecord* w : walkers) lo = std::min(lo, w->x_int()), hi = std::max(hi, w->x_int());
  }
  EXPECT_EQ(hi, 792 + 32);
  EXPECT_EQ(lo, 743 - 32);
  round_state.win_pose = 1;
  World(1);
  EXPECT_EQ(Count(15), 6);
  for (const WorkRecord& b : effect_slots.works) {
    if (b.active == 0 || b.routine_no != 15) continue;
    bool at_a_walker = false;
    for (const WorkRecord* w : walkers) {
      // The offset follows the walker's facing: 40 to the left when it is nonzero, 40 to the right
      // when it is 0. It is compared right after the spawning frame, before further steps can
      // change the distance.
      at_a_walker |= b.x_int() == w->x_int() + (w->facing != 0 ? -40 : 40) && b.y_int() == w->y_int() + 75;
    }
    EXPECT_TRUE(at_a_walker);
  }
}

TEST_F(StageWorksTest, LeapingFiguresBelowTheGroundStandInFront) {
  stage_spawn1();
  World(1);
  int front = 0, behind = 0;
  for (const WorkRecord& w : effect_slots.works) {
    if (w.active == 0 || w.routine_no != 11) continue;
    (w.layer == 0 ? front : behind) += 1;
    EXPECT_EQ(w.layer, w.kind == 0 ? 0 : 3);
  }
  // The totals are needed too, since the loop above would pass with no figures at all.
  EXPECT_EQ(front, 3);
  EXPECT_EQ(behind, 3);
}

TEST_F(StageWorksTest, FlyingAnimalsStartAfter256FramesAndNeverMoreThanThree) {
  stage_spawn0();
  WorkRecord* spawner = nullptr;
  for (WorkRecord& w : effect_slots.works) {
    if (w.active != 0 && w.routine_no == 17) spawner = &w;
  }
  ASSERT_NE(spawner, nullptr);
  World(255);
  EXPECT_EQ(Count(17, 1), 0) << "the timer starts at 0 and wraps";
  int most = 0, seen = 0;
  for (int f = 0; f < 6000; ++f) {
    World(1);
    most = std::max(most, Count(17, 1));
    seen += Count(17, 1) > 0;
  }
  EXPECT_GT(seen, 0);
  // Equality asks for two things: the limit holds on every frame, and it is really reached within
  // the 6000.
  EXPECT_EQ(most, 3);
}

TEST_F(StageWorksTest, CrossingPairsAreAtMostThreeAndAnAnimalOutOfTheAreaTakesItsRider) {
  stage_spawn5();
  int most = 0;
  for (int f = 0; f < 8000; ++f) {
    World(1);
    most = std::max(most, Count(2, 1));
    // A rider in a slot before its animal's ends on the frame after it.
    EXPECT_LE(Count(2, 255) - Count(2, 1), 1) << "frame " << f;
  }
  EXPECT_GE(most, 1);
  EXPECT_LE(most, 3);
  // One animal put out of the area ends with its rider within 8 frames.
  WorkRecord* animal = nullptr;
  for (int f = 0; f < 3000 && animal == nullptr; ++f) {
    World(1);
    for (WorkRecord& w : effect_slots.works) {
      if (w.active != 0 && w.routine_no == 2 && w.kind == 1 && w.routine0 == 1) animal = &w;
    }
  }
  ASSERT_NE(animal, nullptr);
  // The animal's words[1] holds its rider as a raw 32-bit pointer. It is read while the animal is
  // live, so that the rider's slot is still known after the animal has ended.
  WorkRecord* rider = pf::Ptr32<WorkRecord>::FromRaw(animal->words[1]).get();
  animal->set_x_int(camera_x(0) + 2000);
  World(8);
  EXPECT_EQ(animal->active, 0);
  EXPECT_EQ(rider->active, 0);
}

TEST_F(StageWorksTest, TheGroupTriggersOnlyIdleMembersAndEndsWhenAllAreIdle) {
  // The second pass leaves three free slots before the group is spawned, so its controller has to
  // cope with a nearly full pool.
  for (int free : {kEffectWorks, 3}) {
    obj_pools_init();
    round_state.win_pose = 0;
    FillTo(free);
    stage_spawn7();
    WorkRecord* controller = nullptr;
    for (WorkRecord& w : effect_slots.works) {
      if (w.active != 0 && w.routine_no == 7 && w.kind == 0) controller = &w;
    }
    ASSERT_NE(controller, nullptr);
    int busy_frames = 0;
    for (int f = 0; f < 3000; ++f) {
      World(1);
      for (const WorkRecord& m : effect_slots.works) {
        if (m.active == 0 || m.routine_no != 7 || m.kind == 0) continue;
        // Summed over the members, so two performing at once add 2 in a frame.
        if (m.routine1 == 1) ++busy_frames;
        EXPECT_LE(m.timer16, 112);
      }
    }
    if (free == kEffectWorks) {
      EXPECT_GT(busy_frames, 112);
    }
    round_state.win_pose = 1;
    bool final_while_busy = false;
    for (int f = 0; f < 200 && controller->active != 0; ++f) {
      World(1);
      bool busy = false, final = false;
      for (const WorkRecord& m : effect_slots.works) {
        if (m.active == 0 || m.routine_no != 7 || m.kind == 0) continue;
        busy |= m.private_words[0] != 0;
        final |= m.routine1 >= 2;
      }
      // Both flags cover the whole group in one frame, so a single member starting its ending
      // while another still performs is enough to fail.
      final_while_busy |= busy && final;
    }
    // A controller waiting for members that got no slot would still be active after the 200
    // frames.
    EXPECT_EQ(controller->active, 0) << "the group's end comes with " << free << " free";
    EXPECT_FALSE(final_while_busy);
  }
}

TEST_F(StageWorksTest, AThrowSpawnsAboutHalfItsPiecesAtTheFixedOffsets) {
  static constexpr int kDx[10] = {32, 67, 82, 93, 123, 159, 212, 225, 238, 287};
  int pieces = 0, throws = 0;
  for (int t = 0; t < 40; ++t) {
    obj_pools_init();
    WorkRecord* w = Make(9);
    w->set_x_int(520), w->set_y_int(105);
    // Only the thrower is stepped, so the pieces keep their spawning places and their x less 520
    // is the offset itself. The random state is not reset between throws, which lets them differ.
    for (int f = 0; f < 600 && Count(14) == 0; ++f) Run(w);
    // A throw that made no piece cannot be told from no throw, so neither enters the average.
    if (Count(14) == 0) continue;
    ++throws;
    for (const WorkRecord& c : effect_slots.works) {
      if (c.active == 0 || c.routine_no != 14) continue;
      ++pieces;
      EXPECT_NE(std::find(std::begin(kDx), std::end(kDx), c.x_int() - 520), std::end(kDx));
    }
  }
  ASSERT_GT(throws, 20);
  // Ten offsets, each used about half the time, average 5 pieces a throw; the tolerance leaves
  // room for chance.
  EXPECT_NEAR(double(pieces) / throws, 5.0, 1.2);
}

TEST_F(StageWorksTest, BrokenObjectsThrowTheirDebrisAsTheirStageWants) {
  // Stage 3: at most 20 pieces, the broken look kept, no longer hittable.
  stage_spawn3();
  WorkRecord* o = nullptr;
  for (WorkRecord& g : general_works) {
    if (g.active != 0 && g.routine_no == 7) o = &g;
  }
  ASSERT_NE(o, nullptr);
  World(2);
  EXPECT_NE(o->char_tables[kBoxPush].get(), nullptr);
  o->vitality = -1, o->hit_stop = 6;
  World(10);
  EXPECT_EQ(Count(28), 20);
  EXPECT_EQ(o->char_tables[kBoxPush].get(), nullptr);
  EXPECT_EQ(o->routine1, 2);
  // Longer than the 82 frames that such debris lasts in the flicker test below.
  World(100);
  EXPECT_EQ(o->active, 1) << "it stays, broken";
  EXPECT_EQ(Count(28), 0);
  // Stage 4: two halves, and the object is gone the frame after.
  obj_pools_init();
  stage_spawn4();
  for (WorkRecord& g : general_works) {
    if (g.active != 0 && g.routine_no == 1) o = &g;
  }
  World(2);
  o->vitality = -1, o->hit_stop = 1;
  World(2);
  EXPECT_EQ(Count(28), 2);
  EXPECT_EQ(o->active, 1);
  World(1);
  EXPECT_EQ(CountGeneral(1), 0);
  // Stage 8: exactly the three decorations of the broken side switch.
  obj_pools_init();
  stage_spawn8();
  World(2);
  for (WorkRecord& g : general_works) {
    // Only one of the two objects is broken, so the other side shows that the switch does not
    // spread.
    if (g.active != 0 && g.routine_no == 3 && g.kind == 1) g.vitality = -1;
  }
  World(3);
  EXPECT_EQ(stage_works.broken[0], 0);
  EXPECT_EQ(stage_works.broken[1], 1);
  EXPECT_EQ(Count(23), 15);
  const LinkedFrame* broken[3] = {decor_linked(24, 0, DecorAnim::kB), decor_linked(24, 1, DecorAnim::kB),
                                  decor_linked(24, 2, DecorAnim::kB)};
  int switched = 0;
  for (const WorkRecord& w : effect_slots.works) {
    if (w.active == 0 || w.routine_no != 24 || w.kind < 2) continue;
    // Kinds 2 to 4 belong to side 0 and kinds 5 and up to side 1, both numbered from 0: kind 3 and
    // kind 6 each give 1.
    const uint8_t n = w.kind <= 4 ? w.kind - 2 : w.kind - 5;
    // The second comparison rules out a decoration whose whole and broken looks share a pattern,
    // where a match would prove nothing.
    const bool is_broken = w.pattern == broken[n]->pattern && broken[n]->pattern != decor_linked(24, n, DecorAnim::kA)->pattern;
    switched += is_broken;
    EXPECT_EQ(is_broken, w.kind >= 5) << int(w.kind);
  }
  EXPECT_EQ(switched, 3);
}

TEST_F(StageWorksTest, StageFourDebrisFlickersAllItsLifeStageEightsOnlyAtTheEnd) {
  for (uint8_t row : {28, 23}) {
    WorkRecord* w = Make(row, 2);
    w->set_y_int(200);
    std::vector<int> drawn;
    while (w->active != 0) {
      Run(w);
      drawn.push_back(damsontest::ListedEffects());
    }
    ASSERT_EQ(drawn.size(), 82u);
    int hidden_early = 0, hidden_late = 0;
    // The first and last frames are left out. With 82 entries, frames 1 to 50 count as early and
    // 51 to 80 as late, so hiding every other frame gives about 25 and 15, and the thresholds
    // allow one less.
    for (size_t f = 1; f + 1 < drawn.size(); ++f) (f < drawn.size() - 31 ? hidden_early : hidden_late) += drawn[f] == 0;
    if (row == 28) {
      EXPECT_GE(hidden_early, 24);
    } else {
      EXPECT_EQ(hidden_early, 0);
      EXPECT_GE(hidden_late, 14);
    }
  }
}

TEST_F(StageWorksTest, ATypeOutsideItsRowsTableEndsTheWork) {
  for (uint8_t row : {5, 1, 13, 24, 7, 6}) {
    // Type 40 lies beyond the table of every row listed, and the work must end on its first frame.
    WorkRecord* w = Make(row, 40);
    Run(w);
    EXPECT_EQ(w->active, 0) << int(row);
  }
}

}  // namespace
