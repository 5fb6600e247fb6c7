// Character 1's moves in ASPEN and DAMSON on two bound fighters: the
// standing attack table, the toss and hold throws, the charge rush's ends
// and rebound, the rapid punches' refills and strength switch, DAMSON's
// rising kick, the victory poses, the aura, and a switch whose record index
// lies past its sequence.
#include <gtest/gtest.h>

#include "titles/damson/tests/fighter_pair.h"

#include <string>

#include "shell/system/debug_print.h"
#include "titles/damson/fighters/c1.h"
#include "titles/damson/fighters/c1_pictures.h"
#include "titles/damson/fighters/frame_at.h"
#include "titles/damson/player/hit_rules.h"
#include "titles/damson/player/player_dispatch.h"
#include "titles/damson/player/player_frame.h"
#include "titles/damson/player/routine_slots.h"
#include "titles/damson/system/pad_words.h"
#include "titles/damson/system/scratch_work.h"
#include "titles/damson/work/animation.h"
#include "titles/damson/work/game_state.h"
#include "titles/damson/work/object_pools.h"
#include "titles/damson/work/random.h"
#include "tools/damson_data/banks.h"

namespace {

// Each mask is a single bit, so a button can be or-ed with held directions into one pad word.
constexpr uint16_t kWeakPunch = 0x80, kMediumPunch = 0x10, kStrongPunch = 0x04;
constexpr uint16_t kWeakKick = 0x40, kMediumKick = 0x20, kStrongKick = 0x08;
using fightertest::faults;

// Side 0 (a) makes the moves and b is the opponent. The helpers write the routine numbers, pad
// words and command fields straight into the work, so a test enters a move without playing the
// inputs that lead to it.
struct C1Moves : fightertest::FighterPair<1, fgt_c1_own_init_v> {
  // Side 0 in a command move, run one frame at a time.
  void Command(uint8_t command, int8_t version = kVersionAspen) {
    Bind(a, 0, version);
    set_cur_work(&a.work);
    // routine1 stays at 6 for as long as a command move lasts, and routine2 is its step, counted
    // from 0. The tests below loop on these two to find out where a move is.
    a.work.routine1 = 6;
    a.work.routine2 = a.work.routine3 = 0;
    C1Area& c = c1_area(a);
    c.c1_command = command;
    c.c1_command_started = 0;
  }
  // Steps the command by one frame. The buttons go straight into c1_new_buttons, not through the
  // pad adjustment that Attack uses. With the defaults, a plain Run() also clears the press and
  // the direction of the frame before.
  void Run(uint16_t new_buttons = 0, uint16_t held = 0) {
    set_cur_work(&a.work);
    c1_area(a).c1_new_buttons = new_buttons;
    a.pad_held = held;
    fgt_c1_command_run(0, 1, &a.work);
  }
  // Only prepares the input: the caller still has to run fgt_c1_stand_check, which picks the
  // attack.
  void Attack(uint16_t pressed, uint16_t held = 0) {
    set_cur_work(&a.work);
    // With no earlier buttons and the press also counted as held, the pad words agree with a
    // button that went down on this very frame.
    a.pad_prev = 0;
    a.pad_held = uint16_t(held | pressed);
    a.pad_pressed = pressed;
    input_facing_adjust();
    // Selected again, so that the check that follows works on side 0 whatever the adjustment left
    // current.
    set_cur_work(&a.work);
  }
};

TEST_F(C1Moves, TheStandingAttackTableChoosesBySequenceDistanceAndDirection) {
  struct Case {
    uint16_t button, held;
    int16_t distance;
    bool throw_in_reach;
    uint8_t seq;
  };
  // The limits are tried from both sides: the weak kick is sequence 0 at 56 and 3 at 57, the
  // medium kick with left held is 6 at 69 and 4 at 70. Medium punch with right gives the toss, 3,
  // only when the throw reaches; otherwise it falls back to the plain 1.
  const Case cases[] = {
      {kWeakPunch, 0, 0, true, 0},           {kMediumPunch, kPadRight, 0, true, 3},
      {kMediumPunch, kPadRight, 0, false, 1}, {kMediumPunch, 0, 0, true, 1},
      {kStrongPunch, kPadUp, 0, true, 4},     {kStrongPunch, 0, 0, true, 2},
      {kWeakKick, 0, 56, false, 0},           {kWeakKick, 0, 57, false, 3},
      {kMediumKick, kPadLeft, 69, false, 6},  {kMediumKick, kPadLeft, 70, false, 4},
      {kMediumKick, 0, 10, false, 1},         {kStrongKick, kPadRight, 0, true, 7},
      {kStrongKick, kPadRight, 70, true, 5},  {kStrongKick, 0, 0, true, 2},
  };
  for (const Case& c : cases) {
    Bind(a, 0, kVersionAspen);
    // The opponent within or beyond every throw box.
    b.work.x = (c.throw_in_reach ? 130 : 250) * 65536;
    b.body_w = 8, b.body_h = 53;
    // Written by hand, not worked out from b's x, so throw reach and distance vary independently:
    // one case has distance 0 with the opponent placed at 250.
    a.opp_distance = c.distance;
    Attack(c.button, c.held);
    // Read before the check, because the counter is compared by its growth of one and not by an
    // absolute value.
    const int16_t tries = round_state.attack_tries;
    EXPECT_EQ(fgt_c1_stand_check(), 1);
    EXPECT_EQ(a.attack_kind, 0);
    EXPECT_EQ(a.attack_seq, c.seq) << std::hex << c.button << " held " << c.held << std::dec << " at " << c.distance;
    EXPECT_EQ(round_state.attack_tries, tries + 1);
  }
  // Nothing newly pressed starts nothing.
  Attack(0, kWeakPunch);
  // The weak punch is in pad_held but not in pad_pressed, so keeping a button down does not repeat
  // its attack.
  EXPECT_EQ(fgt_c1_stand_check(), 0);
}

TEST_F(C1Moves, TheTossTurnsRoundHitsOnItsMarkAndLandsFortyPixelsOnExactlyOnItsClosingFrame) {
  for (const bool away : {false, true}) {
    Bind(a, 0, kVersionAspen);
    // The state a chosen attack leaves behind: routine1 5 is the attack routine, and punch
    // sequence 3 is the toss from the table above.
    a.work.routine1 = 5, a.attack_kind = 0, a.attack_is_kick = 0, a.attack_seq = 3;
    // The direction is given in its facing-relative form, since input_facing_adjust is not called
    // here to derive it.
    a.pad_held_rel = away ? 0x2000 : 0;
    set_cur_work(&a.work);
    fgt_c1_attack_run(0, 1, &a.work);
    EXPECT_EQ(a.work.facing, away ? 1 : 0);
    int hit_frame = -1, frames = 0;
    // The cap turns a toss that never closes into a failed check instead of an endless loop.
    while (a.work.routine1 == 5 && frames < 100) {
      set_cur_work(&a.work);
      fgt_c1_attack_run(0, 1, &a.work);
      // Only the first frame seen in step 2 counts, as the step may last longer. The victim's
      // hit_from must then be the opposite of the thrower's facing at that moment.
      if (hit_frame < 0 && a.work.routine2 == 2) {
        hit_frame = frames;
        EXPECT_EQ(b.hit_from, a.work.facing ^ 1);
      }
      ++frames;
    }
    EXPECT_GE(hit_frame, 0);
    // Turned once more at the landing, 40 pixels on the new facing's way.
    EXPECT_EQ(a.work.x_int(), away ? 60 : 140);
  }
}

TEST_F(C1Moves, TheHoldLetsGoAfter130FramesAtTheLatest) {
  a.work.routine1 = 5, a.attack_kind = 0, a.attack_is_kick = 1, a.attack_seq = 7;
  // Far more vitality than usual, so that the blows of the hold cannot knock the opponent out and
  // end it early.
  b.vitality = b.vitality_shown = 30000;
  int frames = 0;
  while (a.work.routine1 == 5 && frames < 400) {
    set_cur_work(&b.work);
    b.pad_held = b.pad_pressed = 0;  // the opponent does not struggle
    set_cur_work(&a.work);
    fgt_c1_attack_run(0, 1, &a.work);
    ++frames;
  }
  EXPECT_EQ(b.work.routine1, 7);  // knocked down at the let-go
  // The hold's frames plus the hit pauses of its blows.
  EXPECT_GT(frames, 130);
  // Below the loop's own cap, which shows that the hold let go by itself.
  EXPECT_LT(frames, 400);
}

// Step 3 is the rush itself. From there it goes either to 5, its end, or to 4, the rebound.
TEST_F(C1Moves, ARushAtTheLimitEndsAndOneThatConnectsOrMeetsPushContactRebounds) {
  enum What { kLimit, kObstacle, kHit, kPush, kNothing };
  struct Case {
    What what;
    uint8_t facing;
    uint8_t step;
  };
  for (const Case c : {Case{kLimit, 1, 5}, Case{kLimit, 0, 5}, Case{kObstacle, 1, 5}, Case{kHit, 1, 4}, Case{kPush, 0, 4},
                       Case{kNothing, 1, 5}}) {
    Command(0);
    a.work.facing = c.facing;
    c1_area(a).c1_rush_strength = 1;
    int frames = 0;
    while (a.work.routine2 < 3 && frames < 100) Run(), ++frames;
    // The loop above may also stop at its cap, and the events below mean something only once the
    // rush is in step 3.
    ASSERT_EQ(a.work.routine2, 3);
    // The side mark is facing + 1: a rush with facing 1 is stopped by mark 2, one with facing 0 by
    // mark 1.
    if (c.what == kLimit) a.wall_contact = uint8_t(c.facing + 1);
    if (c.what == kObstacle) a.push_side = uint8_t(c.facing + 1);
    if (c.what == kPush) game_state.push = 1;
    if (c.what == kHit) a.hit_stop = 3;
    // The other side's limit does not stop it.
    if (c.what == kNothing) a.wall_contact = uint8_t(2 - c.facing);
    for (int i = 0; i < 3; ++i) Run();
    if (c.what == kNothing) {
      // With the limit behind it the rush has to run its time out. The zero timer proves that it
      // reached step 5 that way and not through the wall mark.
      for (int i = 0; i < 40 && a.work.routine2 == 3; ++i) Run();
      EXPECT_EQ(c1_area(a).c1_rush_timer, 0);
    }
    EXPECT_EQ(a.work.routine2, c.step) << int(c.what) << " facing " << int(c.facing);
    // game_state is shared by the cases; a push left set would make the next rush rebound.
    game_state.push = 0;
  }
}

TEST_F(C1Moves, TheReboundsSpeedGrows32A256thAFrameForEitherFacing) {
  for (const uint8_t facing : {1, 0}) {
    Command(0);
    a.work.facing = facing;
    Run();
    // Set during the wind-up and kept, so the contact is already there when the rush step first
    // looks for it.
    game_state.push = 1;
    while (a.work.routine2 != 4) Run();
    game_state.push = 0;
    EXPECT_EQ(a.work.vx, facing != 0 ? -0x400 : 0x400);
    EXPECT_EQ(a.work.ax, -32);
    const int16_t before = a.work.vx;
    Run();
    // The signed speed rises by 32 whichever way the fighter faces: -0x400 becomes -0x3E0 for
    // facing 1, and 0x400 becomes 0x420 for facing 0.
    EXPECT_EQ(a.work.vx, before + 32) << int(facing);
  }
}

TEST_F(C1Moves, DamsonsWeakRushTravelsNineFramesWhereAspensTravelsForty) {
  for (const int8_t version : {kVersionAspen, kVersionDamson}) {
    Command(0, version);
    c1_area(a).c1_rush_strength = 0;
    while (a.work.routine2 < 3) Run();
    // Read on entering step 3, when the timer holds the full length of the rush.
    EXPECT_EQ(c1_area(a).c1_rush_timer, version == kVersionDamson ? 9 : 40);
  }
}

TEST_F(C1Moves, ARapidPressOfAnotherStrengthSwitchesAtTheSameFrameAndTheSameStrengthOnlyRefills) {
  set_cur_work(&a.work);
  anim_set(kC1Rapid, 2);
  // The first record of the strong sequence, kept so that the record reached by a switch can be
  // checked by its offset.
  const FighterFrame* strong = FrameOf(a);
  for (const bool other : {false, true}) {
    Command(1);
    c1_area(a).c1_mash_strength = 0;
    while (a.work.routine2 != 2) Run();
    // On the first fists' record, fresh.
    while ((a.work.frame_attr & 0x1FF) != 1 || a.work.frame_timer != 3) Run(0);
    // Between the refill value 15 and the strong punch's limit of 6, so either button refills.
    // Without a refill the timer would be below 10 afterwards.
    c1_area(a).c1_mash_timer = 10;
    const FighterFrame* was = FrameOf(a);
    Run(other ? kStrongPunch : kWeakPunch);
    EXPECT_EQ(c1_area(a).c1_mash_strength, other ? 2 : 0);
    // This frame counts when the sequence switched.
    EXPECT_EQ(c1_area(a).c1_mash_timer, other ? 14 : 15);
    // The low nine bits of the attribute hold the record's index. The loop waited for index 1, so
    // the switch must land on record 1 of the strong sequence and not on its start.
    EXPECT_EQ(FrameOf(a), other ? strong + 1 : was);
    EXPECT_EQ(a.work.frame_timer, 2);
  }
}

// The limit depends on the button: strong needs more than 6 frames left, medium more than 3, and
// weak still refills at 1.
TEST_F(C1Moves, AStrongPunchRefillsOnlyWhileMoreThanSixFramesRemain) {
  struct Case {
    uint16_t button;
    uint8_t timer;
    bool refilled;
  };
  for (const Case c : {Case{kStrongPunch, 7, true}, Case{kStrongPunch, 6, false}, Case{kMediumPunch, 4, true},
                       Case{kMediumPunch, 3, false}, Case{kWeakPunch, 1, true}}) {
    Command(1);
    while (a.work.routine2 != 2) Run();
    C1Area& m = c1_area(a);
    m.c1_mash_timer = c.timer;
    Run(c.button);
    // A refill leaves 15, or 14 if the frame is counted as well. No starting value here exceeds 7,
    // so 14 separates the two outcomes.
    EXPECT_EQ(m.c1_mash_timer >= 14, c.refilled) << std::hex << c.button << std::dec << " at " << int(c.timer);
  }
  // Unrefilled, the fists end when the timer runs out; so does a decided round.
  Command(1);
  while (a.work.routine2 != 2) Run();
  for (int i = 0; i < 15; ++i) Run();
  EXPECT_EQ(a.work.routine2, 3);
  Command(1);
  while (a.work.routine2 != 2) Run();
  // The weak punch on the next frame would normally refill the timer; the decided round takes
  // precedence.
  round_state.time_over = 1;
  Run(kWeakPunch);
  EXPECT_EQ(a.work.routine2, 3);
}

TEST_F(C1Moves, TheDriftMovesFurtherTowardTheFacingThanAway) {
  struct Case {
    uint8_t facing;
    uint16_t held;
    int8_t mark;
    int32_t dx;
  };
  // In 16.16 fixed point 0x12000 is 1.125 pixels and 0xA000 is 0.625. The mark follows the screen
  // and not the facing: right gives 1 and left gives -1 both ways. A diagonal neither moves nor
  // marks.
  for (const Case c : {Case{1, kPadRight, 1, 0x12000}, Case{1, kPadLeft, -1, -0xA000}, Case{0, kPadLeft, -1, -0x12000},
                       Case{0, kPadRight, 1, 0xA000}, Case{1, kPadRight | kPadUp, 0, 0}}) {
    Command(1);
    a.work.facing = c.facing;
    while (a.work.routine2 != 2) Run();
    const int32_t x = a.work.x;
    Run(0, c.held);
    EXPECT_EQ(a.contact_dir, c.mark);
    EXPECT_EQ(a.work.x - x, c.dx) << int(c.facing) << " " << std::hex << c.held;
  }
}

TEST_F(C1Moves, ASwitchWhoseRecordIndexIsPastItsSequenceStartsAtItsFirstAndReportsOnce) {
  set_cur_work(&a.work);
  anim_set(kC1Rapid, 1);
  const uint32_t length = fgt_sequence_length(FrameOf(a));
  EXPECT_EQ(length, 4u);
  fgt_anim_set_at(kC1Rapid, 1, 2);
  EXPECT_EQ(uint32_t(a.work.frame_attr) & 0x1FF, 2u);
  // The first index past a sequence of four, and the largest that nine bits can hold.
  for (const uint32_t k : {length, 0x1FFu}) {
    fgt_anim_set_at(kC1Rapid, 2, k);
    anim_set(kC1Rapid, 2);
    const FighterFrame* first = FrameOf(a);
    fgt_anim_set_at(kC1Rapid, 2, k);
    EXPECT_EQ(FrameOf(a), first);
  }
  EXPECT_NE(faults.find("past sequence"), std::string::npos);
  // First and last occurrence coincide, so the four switches past the end left a single report.
  EXPECT_EQ(faults.find("past sequence"), faults.rfind("past sequence"));
}

TEST_F(C1Moves, DamsonsRisingKickFallsOnTheFrameItsXSpeedChangesSign) {
  for (const uint8_t facing : {1, 0}) {
    Command(2, kVersionDamson);
    a.work.facing = facing;
    c1_area(a).c1_rise_strength = 2;
    int frames = 0;
    bool fell = false;
    while (a.work.routine1 == 6 && frames < 200) {
      const int16_t vx = a.work.vx;
      const uint8_t step = a.work.routine2;
      Run();
      if (step == 2 && a.work.routine2 == 3) {
        fell = true;
        // The speed this frame's move left turned against the facing.
        const int16_t turned = int16_t(vx - (facing != 0 ? 0x160 : -0x160));
        // The two facings treat zero differently: a speed of exactly 0 starts the fall for facing
        // 0 but not for facing 1. With facing 1 and a speed of 0x100, 0x100 - 0x160 = -0x60, and
        // the kick falls.
        EXPECT_TRUE(facing != 0 ? turned < 0 : turned >= 0);
        EXPECT_EQ(a.work.vy, -0x400);
        EXPECT_EQ(a.work.ay, 76);
        EXPECT_EQ(a.work.vx, 0);
      }
      ++frames;
    }
    EXPECT_TRUE(fell);
    EXPECT_EQ(a.air_state, 0);
    EXPECT_EQ(a.work.y_int(), kGroundY);
  }
}

TEST_F(C1Moves, TheVictoryPoseFollowsTheMaskOfTheBoutAndTheWins) {
  struct Case {
    bool bonus;
    uint8_t wins;
    uint16_t mask;
  };
  // Bit r of the mask says whether the draw r gives pose 1: 8 of 16 draws in a bonus stage, 4 with
  // one win and 13 with two.
  for (const Case c : {Case{true, 1, 0xAAAA}, Case{false, 1, 0x1083}, Case{false, 2, 0xEFBB}}) {
    for (uint8_t r = 0; r < 16; ++r) {
      Bind(a, 0, kVersionDamson);
      stage_state.bonus_stage = c.bonus ? 1 : 0;
      a.round_wins = c.wins;
      set_cur_work(&a.work);
      anim_set(kC1Victory, 1);
      const FighterFrame* pose1 = FrameOf(a);
      NextLowBits(r);
      fgt_c1_victory_run();
      EXPECT_EQ(FrameOf(a) == pose1, (c.mask >> r & 1) != 0) << std::hex << c.mask << std::dec << " bit " << int(r);
    }
  }
  // The pose faces the opponent, cues the crowd and is done from its second frame.
  Bind(a, 0, kVersionAspen);
  // Turned away from the opponent beforehand, so that the turn back to 1 can be seen.
  a.work.facing = 0;
  set_cur_work(&a.work);
  fgt_c1_victory_run();
  EXPECT_EQ(round_state.win_pose, 1);
  EXPECT_EQ(a.work.facing, 1);
  EXPECT_EQ(a.pose_done, 0);
  fgt_c1_victory_run();
  EXPECT_EQ(a.pose_done, 1);
}

// Looks up the aura that already exists once the pair is bound: the active effect with routine
// number 79 owned by side 0. The pointer stays null if there is none, which the first test asserts
// before using it.
struct C1Aura : C1Moves {
  WorkRecord* aura = nullptr;
  C1Aura() {
    for (WorkRecord& w : effect_slots.works) {
      if (w.active != 0 && w.routine_no == 79 && w.owner.get() == &a.work) aura = &w;
    }
  }
  // One frame of the aura with the owner on a frame of attribute `attr`.
  void Step(uint16_t attr, int8_t drift = 0) {
    a.work.frame_attr = int16_t(attr);
    a.contact_dir = drift;
    // Cleared each time, so a 1 afterwards proves that this very frame drew the aura.
    aura->visible = 0;
    set_cur_effect(aura);
    fgt_c1_eff_state_run_v();
  }
  // Counts the live sparks, routine number 77. Step runs only the aura and not the sparks, so the
  // count adds up over a test.
  int Spawned() const {
    int n = 0;
    for (const WorkRecord& w : effect_slots.works) n += w.active != 0 && w.routine_no == 77 ? 1 : 0;
    return n;
  }
};

TEST_F(C1Aura, ItIsDrawnOnTheRapidFramesStillOrFlickeringWithItsSparksEvery16Frames) {
  ASSERT_NE(aura, nullptr);
  // The same record index as 0x7001 below but without the 0x7000 bits, which are what brings the
  // aura out.
  Step(0x0001);
  EXPECT_EQ(aura->routine1, 0);
  EXPECT_EQ(aura->visible, 0);
  EXPECT_EQ(aura->sprite_bank, 133);
  EXPECT_EQ(aura->layer, 4);
  // Sub-state 1: its first frame shown still.
  for (int i = 0; i < 20; ++i) {
    Step(0x7001);
    EXPECT_EQ(aura->routine1, 1);
    EXPECT_EQ(aura->visible, 1);
    EXPECT_EQ(aura->pattern, kC1AuraAspen);
  }
  EXPECT_EQ(Spawned(), 0);
  // Sub-states 2 (toward the facing) and 3: flickering, a spark every 16.
  for (int i = 0; i < 16; ++i) Step(0x7002, 1);
  EXPECT_EQ(aura->routine1, 2);
  EXPECT_EQ(Spawned(), 1);
  EXPECT_EQ(aura->pattern, kC1AuraAspen + 1);  // 16 of P, then P + 1
  for (int i = 0; i < 16; ++i) Step(0x7002, 1);
  EXPECT_EQ(Spawned(), 2);
  Step(0x7002, -1);
  EXPECT_EQ(aura->routine1, 3);
  EXPECT_EQ(aura->pattern, kC1AuraAspen);  // list 1 from its start
  // The animation holds while the owner's hit pause runs.
  a.hit_stop = 5;
  const uint16_t timer = aura->frame_timer;
  Step(0x7002, -1);
  EXPECT_EQ(aura->frame_timer, timer);
  a.hit_stop = 0;
  // With every effect work taken it carries on.
  while (WorkRecord* w = eff_alloc()) w->active = 1;
  // Forty frames cover at least two spark times, so the failed allocation is really met.
  for (int i = 0; i < 40; ++i) Step(0x7002, -1);
  EXPECT_EQ(aura->visible, 1);
}

TEST_F(C1Aura, DamsonsAuraTakesItsOwnPatternsAndTheSecondSidesBankAndLayer) {
  Bind(b, 1, kVersionDamson);
  WorkRecord* e = nullptr;
  for (WorkRecord& w : effect_slots.works) {
    if (w.active != 0 && w.routine_no == 79 && w.owner.get() == &b.work) e = &w;
  }
  ASSERT_NE(e, nullptr);
  b.work.frame_attr = 0x7003;
  set_cur_effect(e);
  fgt_c1_eff_state_run_v();
  EXPECT_EQ(e->sprite_bank, 134);
  EXPECT_EQ(e->layer, 5);
  EXPECT_EQ(e->palette, 16);
  EXPECT_EQ(e->pattern, kC1AuraDamson);
}

// The checks on our data: the rapid punches' record indexes land inside
// every sequence a switch may take them to, the marks the moves wait on are
// there, and every picture the frames and the aura name is in the built bank.
TEST(C1Data, TheFramesHoldWhatTheMovesWaitOnAndTheBankEveryPictureTheyName) {
  using Groups = pf::Ptr32<const pf::Ptr32<const FighterFrame>>;
  const size_t bank = damson_data::FramePatterns(1).size();
  EXPECT_EQ(bank, size_t(kC1BankFrames));
  for (const int32_t version : {int32_t(kVersionAspen), int32_t(kVersionDamson)}) {
    const auto* groups = static_cast<const Groups*>(c1_anim_table(version));
    // The table leads from group to sequence to the first record; the others follow it as an
    // array, up to fgt_sequence_length.
    auto first = [&](uint8_t g, uint8_t s) { return groups[g].get()[s].get(); };
    for (uint8_t g = 32; g < kC1Groups; ++g) {
      for (uint8_t s = 0; s < 16; ++s) {
        const FighterFrame* f = first(g, s);
        for (uint32_t i = 0; i < fgt_sequence_length(f); ++i) EXPECT_LT(f[i].pattern, bank) << int(g) << "/" << int(s);
      }
    }
    for (uint8_t s = 0; s < 3; ++s) {
      const FighterFrame* f = first(kC1Rapid, s);
      for (uint32_t i = 0; i < fgt_sequence_length(f); ++i) {
        if (f[i].attribute == 0) continue;
        EXPECT_EQ(f[i].attribute & 0x7000, 0x7000);
        // A switch may go from any strength to any other and keeps the index, so each index must
        // fit all three sequences. Otherwise the switch would restart at the first record and
        // report a fault.
        for (uint8_t t = 0; t < 3; ++t) EXPECT_LT(uint32_t(f[i].attribute & 0x1FF), fgt_sequence_length(first(kC1Rapid, t)));
      }
    }
    // The marks: the rush's 1 and 2, the toss's exact closing frame, the
    // rising kick's 0x80 hold, the victory's sound marks.
    auto has = [&](uint8_t g, uint8_t s, auto test) {
      const FighterFrame* f = first(g, s);
      for (uint32_t i = 0; i < fgt_sequence_length(f); ++i) {
        if (test(uint16_t(f[i].attribute))) return true;
      }
      return false;
    };
    for (uint8_t s = 0; s < 3; ++s) {
      EXPECT_TRUE(has(kC1Rush, s, [](uint16_t a) { return (a & 0xFF) == 1; }));
      EXPECT_TRUE(has(kC1Rush, s, [](uint16_t a) { return (a & 0xFF) == 2; }));
      EXPECT_TRUE(has(kC1Rise, s, [](uint16_t a) { return (a & 0x80) != 0; }));
    }
    EXPECT_TRUE(has(kC1StandPunch, 3, [](uint16_t a) { return a == 0x8000; }));
    EXPECT_TRUE(has(kC1Victory, 1, [](uint16_t a) { return (a & 0xFF) == 74; }));
    for (int l = 0; l < 2; ++l) {
      const LinkedFrame* f = c1_aura_list(version, l);
      EXPECT_EQ(f->pattern, version == int32_t(kVersionDamson) ? 144 : 140);
      EXPECT_EQ(f->timer, l == 0 ? 16 : 4);
      EXPECT_EQ(f->next.get()->pattern, f->pattern + 1);
      EXPECT_EQ(f->next.get()->attribute, 0x8001);
      // The second frame links back to the first, so each list is a loop of two and the flicker
      // needs no restart.
      EXPECT_EQ(f->next.get()->next.get(), f);
      EXPECT_LT(f->next.get()->pattern, bank);
    }
  }
  for (const auto& box : kC1ThrowBoxes) {
    EXPECT_EQ(box[0], -32);
    EXPECT_EQ(box[1], 53);
    EXPECT_EQ(box[2], 32);
    EXPECT_EQ(box[3], 16);
  }
}

}  // namespace
