// Stage 5's arena master, targets and sparks on foe_fixture.h (the shots'
// hits given by the test through the collision tests, pools C and D
// limited by the test): the targets placed a frame at a time, the wait for
// the player, the introduction's sounds and the quake's actuator, the
// targets' plans, immunity, hurt reaction and death with its score, the
// closing with the flying item (kept owed while pool D is empty) and the
// sixteen sparks.
#include "titles/cedar/console/controller.h"
#include "titles/cedar/data/arena_data.h"
#include "titles/cedar/enemies/arena.h"
#include "titles/cedar/tests/arena_fixture.h"

namespace {

using namespace arenatest;
namespace ca = cedar_arena;

// Runs the arena master, a target or a spark by itself, a frame at a time, with the collision test
// replaced by one the test controls. The player starts at x 3000, well short of the 3513 that
// begins the introduction, so nothing starts until a test moves him or sets the master's state.
class Arena : public ArenaFoes {
 protected:
  // The tests that loop over cases call this again for each one, so the record of collisions and
  // any hit left over must be cleared here, or they would leak into the next case.
  void SetUp() override {
    ArenaFoes::SetUp();
    Camera(3500, 0);
    Player(3000, 104);
    collided_.clear();
    hits_ = 0;
    // Stands in for the collision test, with the object in a1. Each call is recorded, but a hit is
    // given only while hits_ is above zero: it sets bit 0x10 beside the flags already there and
    // takes one hit point. A hit armed while the object is not being tested waits for its next
    // test.
    Hook("cedar_obj_collide", [this] {
      const uint32_t o = cedar_cpu.a1;
      collided_.push_back(o);
      if (hits_ == 0) return;
      --hits_;
      wr8(o + obj_hit_flags, rd8(o + obj_hit_flags) | 0x10);
      wr8(o + obj_hp, rd8(o + obj_hp) - 1u);
    });
  }
  uint32_t Master() { return Place(kPoolA, cedar_arena_master_setup, 3072, 256); }
  void Run(uint32_t m, int frames = 1) {
    for (int k = 0; k < frames; ++k) Frame(cedar_arena_master, m);
  }
  // A master past its opening: the five targets placed.
  uint32_t Opened() {
    const uint32_t m = Master();
    // At one target a frame, seven frames cover the set-up and all five targets when pool C has
    // room.
    Run(m, 7);
    return m;
  }
  // A target of the variant as the master leaves it, its first frame run.
  uint32_t Target(uint8_t variant) {
    // Built without a master, so the fields the master would write are set by hand before the
    // first frame runs. The count of targets left and the family's live count are not touched; a
    // test that destroys the target sets those itself.
    const uint32_t t = Place(kPoolC, nullptr, 0, 0, variant);
    wr8(t + obj_state, kObjActive);
    wr8(t + obj_family, ca::kTargetType);
    wr8(t + obj_plain, 1);
    wr8(t + obj_hit_flags, 4);
    // This frame fills in the target's own values, 4 hit points among them, so a test that wants
    // other values must write them after this call.
    Frame(cedar_arena_target, t);
    return t;
  }
  static uint8_t Phase() { return W8(kWrArenaPhase); }

  // The objects passed to the collision test, in call order, one entry per call.
  std::vector<uint32_t> collided_;
  // Hits still to be given, one for each collision test made.
  int hits_ = 0;
};

TEST_F(Arena, TheMasterSetsTheArenaUpAndPlacesATargetAFrameWhilePoolCGivesOne) {
  const uint32_t m = Master();
  // The master bears the targets' family but sits in pool A and is not counted, so the count
  // further down is 5 and not 6.
  EXPECT_EQ(rd8(m + obj_family), ca::kTargetType);
  EXPECT_EQ(rd32(m + obj_code), RoutineAt(cedar_arena_master));
  Run(m);
  EXPECT_EQ(W8(kWrArenaTargets), 5u);
  EXPECT_EQ(W8(kWrChainTokens), 2u);
  EXPECT_EQ(W8(kWrRiserTokens), 3u);
  limit_[kPoolC] = 3;  // the fixture's spent shot and two targets
  // Four tries with room for two: the two that find the pool full must leave the number to place
  // as it was, or the arena would come up short of targets.
  Run(m, 4);
  EXPECT_EQ(OfType(kPoolC, ca::kTargetType).size(), 2u);
  EXPECT_EQ(rd8(m + kArenaToPlace), 3u) << "counted only when placed";
  limit_.clear();
  Run(m, 3);
  const std::vector<uint32_t> t = OfType(kPoolC, ca::kTargetType);
  ASSERT_EQ(t.size(), 5u);
  EXPECT_EQ(Count(ca::kTargetType), 5u);
  for (int k = 0; k < 5; ++k) {
    SCOPED_TRACE(k);
    EXPECT_EQ(rd8(t[size_t(k)] + obj_variant), k);
    EXPECT_EQ(X(t[size_t(k)]), ca::cedar_arena_target_spots[k].x);
    EXPECT_EQ(Y(t[size_t(k)]), ca::cedar_arena_target_spots[k].y);
    EXPECT_EQ(rd8(t[size_t(k)] + obj_hit_flags), 4u);
    EXPECT_EQ(rd8(t[size_t(k)] + obj_kind), 'C');
    EXPECT_EQ(rd8(t[size_t(k)] + obj_hitbox_kind), 179u);
    EXPECT_EQ(rd8(t[size_t(k)] + obj_size_class), 41u);
    EXPECT_EQ(rd8(t[size_t(k)] + obj_motion), 32u);
    EXPECT_EQ(rd8(t[size_t(k)] + obj_plain), 1u);
    EXPECT_EQ(rd32(t[size_t(k)] + obj_code), RoutineAt(cedar_arena_target));
  }
  // The state moves on only once no target is left to place.
  Run(m);
  EXPECT_EQ(St(m), 2u);
}

TEST_F(Arena, ThePlayerAt3513StartsTheIntroductionAndTheQuakeRumblesThePlayingPort) {
  // Sound 19 depends on the title sequence flag alone, while the rumble also looks at the title
  // state: with the flag set, states 2 and 4 keep the motors still and state 6 lets them run. That
  // is why the last case expects a rumble but one sound.
  struct Case {
    bool title_sequence;
    uint16_t title_state;
    uint8_t player2;
    bool rumbles;
  } const cases[] = {{false, 0, 0, true}, {false, 0, 1, true}, {true, 2, 0, false}, {true, 4, 0, false},
                     {true, 6, 1, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.title_state);
    SetUp();
    cedartest::StartPadsWithActuators();
    Set8(kWrSetupAnywhere, c.title_sequence);
    Set16(kWrTitleState, c.title_state);
    Set8(kWrPlayer2Active, c.player2);
    const uint32_t m = Opened();
    // One pixel short of the line, three frames must pass in silence; the next pixel starts the
    // introduction on that same frame.
    Player(3512, 104);
    Run(m, 3);
    EXPECT_TRUE(Sounds().empty());
    Player(3513, 104);
    Run(m);
    EXPECT_EQ(Sounds(), c.title_sequence ? std::vector<uint16_t>{123} : (std::vector<uint16_t>{123, 19}));
    // The frame that played the sound is not counted here: the quake comes 90 frames after it. The
    // limit of 200 ends the loop if the phase sticks.
    int intro = 0;
    while (Phase() == 0 && intro < 200) {
      Run(m);
      ++intro;
    }
    EXPECT_EQ(intro, 90);
    EXPECT_EQ(Phase(), kPhaseQuake);
    int quake = 0;
    while (Phase() == kPhaseQuake && quake < 200) {
      // Both ports are cleared before each frame, so a timer read afterwards was set by that very
      // frame. This shows the master renews the rumble each frame and leaves the other port alone.
      cedar_pad_set_actuator(0x00, 1, 0, 0);
      cedar_pad_set_actuator(0x10, 1, 0, 0);
      Run(m);
      ++quake;
      // The 90th frame already changes to the fight, so the motors are checked on the 89 quake
      // frames before it.
      if (Phase() != kPhaseQuake) break;
      EXPECT_EQ(cedar_pad_motor_timer(c.player2 * 16, 1), c.rumbles ? (120u << 16 | 2) : 0u) << quake;
      EXPECT_EQ(cedar_pad_motor_timer((1 - c.player2) * 16, 1), 0u);
    }
    EXPECT_EQ(quake, 90);
    EXPECT_EQ(Phase(), kPhaseFight);
    EXPECT_EQ(St(m), 4u);
    // The pads are started anew for each case, so they are stopped at the end of each.
    cedar_pad_lib_stop();
  }
}

TEST_F(Arena, PhaseTwoComesFromTheMastersPassWithTheItemItsSoundAndSixteenSparks) {
  const uint32_t m = Opened();
  // Setting state 4 directly skips the wait, the introduction and the quake, which is why the
  // phase is still 0 below and not the fight's.
  SetSt(m, 4);
  wr8(cedar_wram(kWrArenaTargets), 0);
  EXPECT_EQ(Phase(), 0u) << "not the last target's";
  limit_[kPoolC] = 8;  // the spent shot, five targets and two sparks
  // The closing takes two frames: the first sees no targets left and only changes the state, the
  // second sets the phase, plays the sound and makes the item.
  Run(m);
  EXPECT_EQ(St(m), 6u);
  EXPECT_EQ(Phase(), 0u);
  Run(m);
  EXPECT_EQ(Phase(), kPhaseClosed);
  EXPECT_EQ(Sounds(), std::vector<uint16_t>{125});
  const std::vector<uint32_t> items = OfType(kPoolD, 3);
  ASSERT_EQ(items.size(), 1u);
  EXPECT_EQ(X(items[0]), 3784);
  EXPECT_EQ(Y(items[0]), 104);
  EXPECT_EQ(rd8(items[0] + obj_plain), 1u);
  EXPECT_EQ(rd8(items[0] + obj_variant), 0u);
  // Five frames with room for two sparks: the tries that find pool C full must not use up a spark.
  Run(m, 5);
  EXPECT_EQ(OfType(kPoolC, ca::kSparkType).size(), 2u);
  limit_.clear();
  // Fourteen frames for the fourteen sparks left, one a frame.
  Run(m, 14);
  const std::vector<uint32_t> s = OfType(kPoolC, ca::kSparkType);
  ASSERT_EQ(s.size(), 16u);
  EXPECT_EQ(Count(ca::kSparkType), 16u);
  EXPECT_EQ(Sub(m), 4u);
  for (int k = 0; k < 16; ++k) {
    // Each spark starts at the first place of its own list, reached by the offset at byte 2 * k.
    // Matching k to the pool's order works because the sparks take their objects in the order they
    // are placed.
    const uint32_t list = Addr(ca::cedar_arena_spark_spots) + rd16(Addr(ca::cedar_arena_spark_spots) + 2u * k);
    EXPECT_EQ(rd8(s[size_t(k)] + obj_variant), k);
    EXPECT_EQ(X(s[size_t(k)]), S16(list)) << k;
    EXPECT_EQ(Y(s[size_t(k)]), S16(list + 2)) << k;
    EXPECT_EQ(rd8(s[size_t(k)] + obj_kind), 'B');
    EXPECT_EQ(rd8(s[size_t(k)] + obj_hit_flags), 0u);
  }
  EXPECT_EQ(OfType(kPoolD, 3).size(), 1u) << "one item";
}

TEST_F(Arena, WithPoolDEmptyTheItemIsOwedAndMadeTheFirstFrameAnObjectIsFree) {
  const uint32_t m = Opened();
  SetSt(m, 4);
  wr8(cedar_wram(kWrArenaTargets), 0);
  limit_[kPoolD] = 0;
  // Thirty frames are enough for all sixteen sparks, so the missing item is shown not to hold up
  // the closing or repeat its sound.
  Run(m, 30);
  EXPECT_TRUE(OfType(kPoolD, 3).empty());
  EXPECT_EQ(OfType(kPoolC, ca::kSparkType).size(), 16u) << "the closing goes on";
  EXPECT_EQ(Sounds(), std::vector<uint16_t>{125}) << "its sound once";
  limit_.clear();
  Run(m);
  EXPECT_EQ(OfType(kPoolD, 3).size(), 1u);
  // Ten more frames show that the debt is cleared once the item is made, and no second one
  // follows.
  Run(m, 10);
  EXPECT_EQ(OfType(kPoolD, 3).size(), 1u);
}

TEST_F(Arena, APlanTicksOnEvenFramesAndAShutTargetRunsNoCollisionTest) {
  // Variant 0 starts on its entry 0 (0 ticks, shut): the first even frame
  // switches to entry 1, open for 90 ticks, 91 even frames with the switch.
  const uint32_t t = Target(0);
  EXPECT_EQ(St(t), 2u);
  EXPECT_EQ(Sub(t), 0u);
  EXPECT_EQ(rd8(t + obj_hp), 4u);
  EXPECT_EQ(rd32(t + obj_frames), Addr(ca::cedar_frames_target));
  Set8(kWrFrameCounter, 0);  // the next frame is odd
  Frame(cedar_arena_target, t);
  EXPECT_EQ(Sub(t), 0u);
  EXPECT_TRUE(collided_.empty());
  Frame(cedar_arena_target, t);
  EXPECT_EQ(Sub(t), 2u) << "entry 1";
  EXPECT_EQ(rd8(t + kTargetTicks), 90u);
  // Starts at 1 because the frame that switched to entry 1 was itself open. The switch came at
  // counter 2 and the next at 184, 91 even frames later, so the target is open on counters 2 to
  // 183, which is 182 frames.
  int open = 1;
  for (;;) {
    Frame(cedar_arena_target, t);
    if (Sub(t) != 2 || open > 400) break;
    ++open;
  }
  EXPECT_EQ(open, 182) << "90 ticks and the tick that switches";
  EXPECT_EQ(Script(t), Addr(ca::cedar_script_target_shut));
  // Open, it was tested on its collision frames only: counters 4, 8 ... 180.
  EXPECT_EQ(collided_.size(), 45u);
  collided_.clear();
  // The next entry is shut for 150 ticks, about 300 frames, so these 100 stay inside it.
  for (int k = 0; k < 100; ++k) Frame(cedar_arena_target, t);
  EXPECT_EQ(Sub(t), 0u);
  EXPECT_EQ(Script(t), Addr(ca::cedar_script_target_shut));
  EXPECT_TRUE(collided_.empty()) << "a shut target is never tested";
}

TEST_F(Arena, EachPlanRunsItsEntriesOneToSevenThenWrapsToEntryZero) {
  for (int v = 0; v < 5; ++v) {
    SCOPED_TRACE(v);
    SetUp();
    const uint32_t t = Target(uint8_t(v));
    const uint32_t plans = Addr(ca::cedar_arena_target_plans), plan = plans + rd16(plans + 2u * v);
    EXPECT_EQ(rd32(t + kTargetPlan), plan);
    std::vector<int> read;
    // The byte offset of the entry to be read next. When it changes, the old value names the entry
    // just loaded, so half of it is that entry's index: a change from 2 to 4 means entry 1. After
    // entry 7 it goes from 14 back to 0.
    uint8_t next = rd8(t + kTargetNext);
    // The longest plan, variant 3's, needs about 1,400 frames for nine reads at one tick every two
    // frames, so the limit of 5000 is reached only if a plan stalls.
    for (int f = 0; f < 5000 && read.size() < 9; ++f) {
      Frame(cedar_arena_target, t);
      if (rd8(t + kTargetNext) == next) continue;
      read.push_back(next / 2);
      next = rd8(t + kTargetNext);
      EXPECT_EQ(rd8(t + kTargetTicks), rd8(plan + 2u * uint32_t(read.back())));
      EXPECT_EQ(Sub(t), rd8(plan + 2u * uint32_t(read.back()) + 1));
    }
    EXPECT_EQ(read, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 0, 1}));
  }
}

TEST_F(Arena, AHitShutsTheTarget20OpensIt20AndShutsIt20AndAHitWhileOpenStartsItAgain) {
  const uint32_t t = Target(0);
  // The next frame has counter 2, an even one, so the plan's 0-tick first entry gives way to the
  // open entry at once.
  Set8(kWrFrameCounter, 1);
  Frame(cedar_arena_target, t);  // open (entry 1)
  Frame(cedar_arena_target, t);  // the open script set
  ASSERT_EQ(Sub(t), 2u);
  // The armed hit lands on the next collision frame, which ends this loop by moving the target to
  // the hurt sub-state.
  hits_ = 1;
  while (Sub(t) == 2) Frame(cedar_arena_target, t);
  EXPECT_EQ(rd8(t + obj_hp), 3u);
  EXPECT_EQ(Sub(t), 4u);
  // Hurt: its scripts by frame, with a hit in the open window.
  std::vector<uint32_t> scripts;
  uint32_t last = 0;
  int frames = 0, window = -1;
  while (Sub(t) == 4 && frames < 200) {
    Frame(cedar_arena_target, t);
    ++frames;
    if (Script(t) != last) {
      scripts.push_back(Script(t));
      if (Script(t) == Addr(ca::cedar_script_target_open) && window < 0) window = frames;
      last = Script(t);
    }
  }
  // The shut script runs on frames 1 to 20, the open one from 21 and the second shut one from 41;
  // frame 61 leaves the reaction.
  EXPECT_EQ(window, 21);
  EXPECT_EQ(frames, 61);
  EXPECT_EQ(scripts, (std::vector<uint32_t>{Addr(ca::cedar_script_target_shut), Addr(ca::cedar_script_target_open),
                                            Addr(ca::cedar_script_target_shut)}));
  // A second time, with a hit 10 frames into the open window: the reaction
  // starts from its first step.
  SetSub(t, 4);
  SetStep(t, 0);
  // The window opens on frame 21, so after 30 frames it is 10 frames old. Step 4 is that window.
  for (int k = 0; k < 30; ++k) Frame(cedar_arena_target, t);
  ASSERT_EQ(Step(t), 4u);
  hits_ = 1;
  int until = 0;
  // Collision tests come every fourth frame, so eight frames are sure to include one.
  while (hits_ != 0 && until < 8) {
    Frame(cedar_arena_target, t);
    ++until;
  }
  // The target still has hit points after this second hit, so it stays in the reaction and only
  // the step returns to 0. The frame after sets a fresh 20-frame shut time, dropping what was left
  // of the window.
  EXPECT_EQ(Sub(t), 4u);
  EXPECT_EQ(Step(t), 0u);
  Frame(cedar_arena_target, t);
  EXPECT_EQ(Step(t), 2u);
  EXPECT_EQ(rd8(t + kTargetHurt), 20u);
  EXPECT_EQ(Script(t), Addr(ca::cedar_script_target_shut));
}

TEST_F(Arena, ADestroyedTargetBurstsScoresStaysAWreckUntilPhaseTwoThen100Frames) {
  for (bool unlocked : {false, true}) {
    SCOPED_TRACE(unlocked);
    SetUp();
    cedartest::g_unlocked = unlocked;
    // Both counts start at 5 so that a drop can be seen: this one falls when the target is
    // destroyed, the family's live count is checked once the object is freed.
    wr8(cedar_wram(kWrArenaTargets), 5);
    wr8(cedar_type_count(ca::kTargetType), 5);
    const uint32_t t = Target(2);
    // Written after the target's first frame, which would have put the hit points back to 4.
    wr8(t + obj_hp, 0);
    Frame(cedar_arena_target, t);
    EXPECT_EQ(St(t), 4u);
    EXPECT_EQ(W8(kWrArenaTargets), 5u) << "nothing else on that frame";
    // The destruction's work falls on the second frame: the count, the burst and the score of 4,
    // given twice when unlocked is set.
    Frame(cedar_arena_target, t);
    EXPECT_EQ(W8(kWrArenaTargets), 4u);
    EXPECT_EQ(scores_, unlocked ? (std::vector<uint16_t>{4, 4}) : std::vector<uint16_t>{4});
    EXPECT_EQ(rd32(t + obj_frames), Addr(ca::cedar_frames_arena_burst));
    EXPECT_EQ(Script(t), Addr(ca::cedar_script_arena_burst));
    int burst = 0;
    while (Script(t) == Addr(ca::cedar_script_arena_burst) && burst < 100) {
      Frame(cedar_arena_target, t);
      ++burst;
    }
    EXPECT_EQ(burst, 24);
    EXPECT_EQ(Script(t), Addr(ca::cedar_script_target_wreck));
    EXPECT_EQ(rd32(t + obj_frames), Addr(ca::cedar_frames_target));
    // Far longer than the wreck's own 100 frames, to show that its time does not start before
    // phase 2.
    for (int k = 0; k < 500; ++k) Frame(cedar_arena_target, t);
    EXPECT_EQ(St(t), 4u) << "a wreck until phase 2";
    Set8(kWrArenaPhase, kPhaseClosed);
    int wreck = 0;
    while (St(t) == 4 && wreck < 300) {
      Frame(cedar_arena_target, t);
      ++wreck;
    }
    // A hundred frames of waiting and the one that changes the state; the object is freed on the
    // frame after.
    EXPECT_EQ(wreck, 101);
    Frame(cedar_arena_target, t);
    EXPECT_TRUE(Freed(t));
    EXPECT_EQ(Count(ca::kTargetType), 4u);
  }
}

TEST_F(Arena, ASparkJumpsBetweenItsFourPlacesAFrameAndGoesAtPhaseThree) {
  const uint32_t s = Place(kPoolC, nullptr, 0, 0, 9);
  wr8(s + obj_state, kObjActive);
  wr8(s + obj_family, ca::kSparkType);
  // Counted by hand since no master placed it, so that freeing the spark brings the count back to
  // 0.
  wr8(cedar_type_count(ca::kSparkType), 1);
  Frame(cedar_arena_spark, s);
  EXPECT_EQ(Script(s), Addr(ca::cedar_script_arena_burst));
  const uint32_t list = Addr(ca::cedar_arena_spark_spots) + rd16(Addr(ca::cedar_arena_spark_spots) + 18);
  for (int k = 0; k < 8; ++k) {
    Frame(cedar_arena_spark, s);
    // The low two bits of the frame counter choose the place, 4 bytes each. At counter 6 that is
    // place 2, at byte 8 of list 9, x 3912. Eight frames visit each place twice.
    const uint32_t at = list + 4u * (W8(kWrFrameCounter) & 3);
    EXPECT_EQ(X(s), S16(at));
    EXPECT_EQ(Y(s), S16(at + 2));
  }
  Set8(kWrArenaPhase, kPhaseOver);
  // Two frames are needed to go: the spark is checked as freed, and its count returned, after the
  // second.
  Frame(cedar_arena_spark, s);
  Frame(cedar_arena_spark, s);
  EXPECT_TRUE(Freed(s));
  EXPECT_EQ(Count(ca::kSparkType), 0u);
}

}  // namespace
