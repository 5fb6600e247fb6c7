// Characters 8 and 9 on two bound fighters. Character 8: its charge
// commands' timing, releases, special bouts and buffer, the flying punch's
// flight and tint, the head stomp's aim and what follows its contact, the
// victory's odds, NORMAL's still table, the overlay works. Character 9: its
// recognisers' exact directions, order, shot and strength rules, the
// rising punch, the lower shot, the victory's wait and masks. Both: the
// computer modules' victory dispatchers.
#include <gtest/gtest.h>

#include "titles/damson/fighters/c1.h"
#include "titles/damson/fighters/c8.h"
#include "titles/damson/fighters/c8_c9_pictures.h"
#include "titles/damson/fighters/c9.h"
#include "titles/damson/fighters/character_tables.h"
#include "titles/damson/fighters/move_frames.h"
#include "titles/damson/fighters/shots.h"
#include "titles/damson/player/shot_runner.h"
#include "titles/damson/fighters/common_data.h"
#include "titles/damson/system/pad_words.h"
#include "titles/damson/tests/fighter_sides.h"
#include "tools/damson_data/banks.h"

namespace {

constexpr uint16_t kPlusX = kPadRight, kMinusX = kPadLeft, kDown = kPadDown, kUp = kPadUp;
constexpr uint16_t kWP = 0x80, kMP = 0x10, kSP = 0x04, kWK = 0x40, kMK = 0x20, kSK = 0x08;
// Side 0 faces +x: toward is +x, away -x.
constexpr uint16_t kToward = kPlusX, kAway = kMinusX;
void (*const kInits8[3])() = {fgt_n8_init, fgt_a8_init, fgt_d8_init};
void (*const kInits9[3])() = {fgt_n9_init, fgt_a9_init, fgt_d9_init};

struct C8 : fightertest::CharacterSides {
  C8() : CharacterSides(8, kInits8) {}
  C8Area& Area() { return c8_area(a); }
  // The detectors' load, `frames` of `held`, the let-go frame.
  void Charge(uint16_t held, int frames, uint16_t also = 0) {
    Hook(also);
    for (int i = 0; i < frames; ++i) Hook(uint16_t(held | also));
    Hook(also);
  }
  bool Started(int8_t move) { return a.work.routine1 == 6 && Area().c8_move == move; }
  void Move(int8_t move, int8_t strength) {
    a.work.routine1 = 6, a.work.routine2 = a.work.routine3 = 0;
    Area().c8_move = move;
    Area().c8_fly_strength = Area().c8_skim_strength = Area().c8_stomp_strength = strength;
  }
  void RunMove() {
    set_cur_work(&a.work);
    fgt_c8_command_move_run(0, 0, nullptr);
  }
};

// DAMSON: 60 frames away, let go, toward (frame 1 of the press window),
// then the punch.
TEST_F(C8, TheFlyingPunchTakesAStrongPunchNineFramesAfterTowardAndAWeakOneThirteen) {
  const struct {
    int frame;
    uint16_t button;
    int8_t strength;  // -1: nothing starts
  } cases[] = {{1, kSP, 2}, {9, kSP, 2}, {10, kSP, -1}, {10, kMP, 1}, {11, kMP, 1}, {12, kMP, -1}, {13, kWP, 0}, {14, kWP, -1}};
  for (const auto& c : cases) {
    Rebind(kVersionDamson);
    Charge(kAway, 60);
    if (c.frame == 1) {
      Hook(kToward, c.button);
    } else {
      Hook(kToward);
      for (int f = 2; f < c.frame; ++f) Hook(0);
      Hook(0, c.button);
    }
    EXPECT_EQ(Started(0), c.strength >= 0) << c.frame << " " << c.button;
    if (c.strength >= 0) {
      EXPECT_EQ(Area().c8_fly_strength, c.strength);
    }
  }
  // One frame short of the charge: nothing.
  Rebind(kVersionDamson);
  Charge(kAway, 59);
  Hook(kToward, kSP);
  EXPECT_FALSE(Started(0));
}

// ASPEN at charge level 0: the kick detector needs 93 frames; let go, it
// needs 108 like DAMSON's.
TEST_F(C8, AspensSkimmingKickChargesByTheLevelAndLettingGoNeedsTheLetGoCharge) {
  charge_level = 0;
  Rebind(kVersionAspen);
  Charge(kAway, 93);
  Hook(kToward, kMK);
  EXPECT_TRUE(Started(1));
  EXPECT_EQ(Area().c8_skim_strength, 1);
  Rebind(kVersionAspen);
  Hook(0);
  for (int i = 0; i < 50; ++i) Hook(kAway);
  Hook(0);  // let go: the count restarts at 108
  EXPECT_EQ(Area().c8_cmd1.charge, 108);
  EXPECT_EQ(Area().c8_cmd0.charge, 60);
  EXPECT_EQ(Area().c8_cmd2.charge, 60);
}

// A button held through the charge and let go: in the toward frame it
// counts for every detector; later only for the punch's.
TEST_F(C8, AReleasedKickCompletesOnlyInTheTowardFrameAReleasedPunchLaterToo) {
  const struct {
    uint16_t button;
    int frame;
    int8_t move;  // -1: none
  } cases[] = {{kMK, 1, 1}, {kMK, 3, -1}, {kMP, 3, 0}, {kMP, 1, 0}};
  for (const auto& c : cases) {
    Rebind(kVersionDamson);
    Charge(kAway, 108, c.button);
    if (c.frame == 1) {
      Hook(kToward);
    } else {
      Hook(uint16_t(kToward | c.button));
      for (int f = 2; f < c.frame; ++f) Hook(c.button);
      Hook(0);
    }
    EXPECT_EQ(a.work.routine1 == 6, c.move >= 0) << c.button << " " << c.frame;
    if (c.move >= 0) {
      EXPECT_EQ(Area().c8_move, c.move);
    }
  }
}

TEST_F(C8, TheHeadStompIsNeverStartedAgainstTheComputerInASpecialBout) {
  const struct {
    uint8_t special_bout, sides_playing;
    bool starts;
  } cases[] = {{0, 1, true}, {1, 1, false}, {1, 3, true}};
  for (const auto& c : cases) {
    Rebind(kVersionDamson);
    stage_state.bonus_stage = c.special_bout;
    game_state.sides_playing = c.sides_playing;
    Charge(kDown, 60);
    Hook(kUp, kSK);
    EXPECT_EQ(Started(2), c.starts) << int(c.special_bout) << " " << int(c.sides_playing);
    EXPECT_EQ(Area().c8_stomp_strength, c.starts ? 2 : 0);
  }
}

// Completed in a hit reaction, the command waits in the buffer for the
// first neutral frame.
TEST_F(C8, ACommandCompletedInAHitReactionStartsFromTheBuffer) {
  Rebind(kVersionDamson);
  Charge(kAway, 60);
  a.work.routine1 = 7;
  Hook(kToward, kMP);
  EXPECT_EQ(a.work.routine1, 7);
  EXPECT_EQ(a.cmd_index, 0);
  EXPECT_EQ(a.cmd_strength, 1);
  EXPECT_EQ(a.cmd_buffer_locked, 1);
  a.work.routine1 = 0;
  set_cur_work(&a.work);
  EXPECT_EQ(fgt_c8_command_check(), 1);
  EXPECT_TRUE(Started(0));
  EXPECT_EQ(Area().c8_fly_strength, 1);
  a.reaction_mark = 0;
  EXPECT_EQ(fgt_c8_command_check(), 0) << "nothing buffered";
}

// The level flight lasts its frames (the one it starts in the first),
// showing the base palette + 2 in each, and through a hit stop.
TEST_F(C8, TheFlyingPunchFliesItsFramesTinted) {
  const struct {
    int8_t strength;
    int frames;
    int16_t speed;
  } cases[] = {{0, 32, 1280}, {1, 36, 1792}, {2, 100, 2304}};
  for (const auto& c : cases) {
    Rebind(kVersionDamson);
    b.work.x = 40 * 65536;  // out of the way
    Move(0, c.strength);
    int level = 0, tinted = 0, launched = 0;
    for (int i = 0; i < 300 && a.work.routine1 == 6; ++i) {
      Frame();
      if (a.work.routine2 == 3 && a.work.vy == 1024) {
        EXPECT_EQ(a.work.vx, c.speed);
        ++launched;
      }
      if (a.work.routine2 == 4) {
        ++level;
        tinted += a.work.palette == a.colour_word + 2 ? 1 : 0;
      }
    }
    EXPECT_NE(a.work.routine1, 6) << "landed and back";
    EXPECT_EQ(level, c.frames);
    EXPECT_EQ(tinted, level);
    EXPECT_EQ(launched, 1);
  }
  // A hit stop in the level flight keeps the tint.
  Rebind(kVersionDamson);
  Move(0, 2);
  for (int i = 0; i < 100 && a.work.routine2 != 4; ++i) Frame();
  Frame();
  a.hit_stop = 3;
  Frame();
  EXPECT_EQ(a.work.palette, a.colour_word + 2);
}

// The stage's limit or a solid object on the facing's side ends the level
// flight in that frame; one behind it does not.
TEST_F(C8, TheFlyingPunchEndsAtALimitOrObjectInFront) {
  const struct {
    uint8_t edge, object;
    bool ends;
  } cases[] = {{2, 0, true}, {0, 2, true}, {1, 0, false}, {0, 1, false}};
  for (const auto& c : cases) {
    Rebind(kVersionDamson);
    b.work.x = 40 * 65536;
    Move(0, 2);
    for (int i = 0; i < 100 && a.work.routine2 != 4; ++i) Frame();
    a.wall_contact = c.edge, a.push_side = c.object;
    RunMove();
    EXPECT_EQ(a.work.routine2 == 5, c.ends) << int(c.edge) << " " << int(c.object);
  }
}

TEST_F(C8, TheStompAimsAtTheOpponentsHeightByItsCharacterAndPosture) {
  static FighterFrame crouching{};
  crouching.rest[kFrameCrouch - 8] = 1;
  const struct {
    uint8_t character;
    int posture;  // 0 standing, 1 crouching, 2 airborne
    int y;
    int16_t vy;
  } cases[] = {{9, 0, 40, 8 * 105}, {11, 1, 40, 8 * 10}, {8, 2, 100, 1152}, {1, 2, 60, 8 * 84}};
  for (const auto& c : cases) {
    Rebind(kVersionDamson);
    b.character = c.character;
    b.work.set_y_int(c.y);
    b.air_state = c.posture == 2 ? 1 : 0;
    if (c.posture == 1) b.work.frame_ptr = reinterpret_cast<const uint8_t*>(&crouching);
    Move(2, 1);
    RunMove();
    RunMove();
    EXPECT_EQ(a.work.vx, 8 * 30);
    EXPECT_EQ(a.work.vy, c.vy) << int(c.character) << " " << c.posture;
    EXPECT_EQ(a.work.ay, 1024);
  }
}

// At the contact's closing frame: the rebound only from 64 up on a
// standing opponent that is not stunned and was caught; else the bounce,
// whose deceleration is 5 for either facing. A held direction chooses the
// leap's way; without one a rebound near the view's edges leaps toward its
// middle.
TEST_F(C8, AfterTheStompsContactItReboundsOrBouncesTheHeldWay) {
  const struct {
    uint8_t mark;
    int y;
    uint8_t stunned;
    uint16_t held;
    int8_t rebound;
    uint8_t facing;
    int16_t vx, ax;
    int x = 100;
  } cases[] = {
      {1, 70, 0, kMinusX, 1, 1, -2304, -80}, {1, 70, 0, kPlusX, 1, 0, 1664, 78}, {0xFF, 70, 0, kPlusX, 0, 0, 896, 5},
      {1, 60, 0, kMinusX, 0, 1, -896, 5},    {1, 70, 1, kMinusX, 0, 1, -896, 5},  {1, 70, 0, 0, 1, 0, 1664, 78, 90},
      {1, 70, 0, 0, 1, 1, -2304, -80, 300},
  };
  for (const auto& c : cases) {
    Rebind(kVersionDamson);
    Move(2, 0);
    a.work.set_x_int(camera_x(0) + c.x);
    a.work.routine2 = 5;
    a.work.frame_attr = int16_t(0x8000);
    a.work.set_y_int(c.y);
    a.contact_mark = c.mark;
    b.stun_due = c.stunned;
    Area().c8_contact_facing = 1;
    Pads(a, c.held, 0);
    RunMove();
    EXPECT_EQ(a.work.routine2, 6);
    EXPECT_EQ(Area().c8_rebound, c.rebound) << int(c.mark) << " " << c.y << " " << int(c.stunned) << " " << c.x;
    EXPECT_EQ(a.work.facing, c.facing);
    EXPECT_EQ(a.work.vx, c.vx);
    EXPECT_EQ(a.work.ax, c.ax);
  }
  // A punch held in the rebound's second sub-step: that strength's dive punch.
  for (const uint16_t punch : {kWP, kMP, kSP}) {
    Rebind(kVersionDamson);
    Move(2, 0);
    a.work.routine2 = 6, a.work.routine3 = 1;
    Area().c8_rebound = 1;
    a.work.set_y_int(120);
    Pads(a, punch, 0);
    RunMove();
    const uint8_t seq = punch == kWP ? 6 : punch == kMP ? 7 : 8;
    EXPECT_EQ(a.work.frame_ptr.get(), Playing(kC8Stomp, seq)) << punch;
    EXPECT_EQ(a.work.routine3, 2);
  }
}

// Over every draw of rand8 & 15: sequence 1 in 3 of 16 after the first
// won round, 13 otherwise; sequence 0 sets the pose's edge margin.
TEST_F(C8, TheVictoryPoseTakesItsSecondSequenceByTheRoundsWon) {
  for (const uint8_t wins : {1, 2}) {
    int second = 0;
    for (uint8_t r = 0; r < 16; ++r) {
      Rebind(kVersionDamson);
      a.round_wins = wins;
      a.facing_to_opp = 0;
      NextDraw([r] { return (rand8() & 15) == r; });
      set_cur_work(&a.work);
      fgt_c8_victory_run();
      EXPECT_EQ(a.pose_done, 1);
      EXPECT_EQ(round_state.win_pose, 1);
      EXPECT_EQ(a.work.facing, 0);
      const bool one = a.work.frame_ptr.get() == Playing(kC8Victory, 1);
      second += one ? 1 : 0;
      if (!one) {
      EXPECT_EQ(a.half_width, 50);
    }
    }
    EXPECT_EQ(second, wins == 1 ? 3 : 13) << int(wins);
  }
}

// The versions' data: throw box 4 and the skimming kick's launch speed by
// strength (ASPEN 6, 8, 10 pixels a frame; DAMSON 6, 7, 8).
TEST_F(C8, EachVersionTakesItsThrowBoxFourAndSkimmingSpeeds) {
  const struct {
    int8_t version;
    int8_t box4[4];
    int16_t speeds[3];
  } cases[] = {{kVersionAspen, {-30, 91, 32, 16}, {1536, 2048, 2560}}, {kVersionDamson, {-29, 52, 29, 30}, {1536, 1792, 2048}}};
  for (const auto& c : cases) {
    Rebind(c.version);
    const auto* boxes = static_cast<const int8_t*>(side_routine_slots()[0].slots[kSlotThrowBoxes].get());
    for (int i = 0; i < 4; ++i) EXPECT_EQ(boxes[16 + i], c.box4[i]) << int(c.version) << " " << i;
    EXPECT_EQ(boxes[0], -26);
    EXPECT_EQ(boxes[23], 48);
    for (int8_t s = 0; s < 3; ++s) {
      Rebind(c.version);
      Move(1, s);
      for (int i = 0; i < 20 && a.work.routine2 < 2; ++i) RunMove();
      EXPECT_EQ(a.work.vx, c.speeds[s]) << int(c.version) << " " << int(s);
      EXPECT_EQ(a.work.ax, -16);
      EXPECT_EQ(a.work.vy, 512);
    }
  }
}

TEST_F(C8, NormalStartsNothingAndItsWonPoseEndsAtOnce) {
  Rebind(kVersionNormal);
  EXPECT_EQ(a.colour_word, a.work.palette);
  EXPECT_EQ(a.work.attached[0].get(), nullptr) << "no overlay works";
  Charge(kAway, 60);
  Hook(kToward, kSP);
  EXPECT_NE(a.work.routine1, 6);
  Frame(0, kSP);
  EXPECT_EQ(a.attacking, 0);
  auto pose = pf::RoutineRef<SlotHook>::FromRaw(side_routine_slots()[0].slots[kSlotRoundOverPose].raw());
  set_cur_work(&a.work);
  pose.get()();
  EXPECT_EQ(a.pose_done, 1);
  const auto* box = static_cast<const int8_t*>(side_routine_slots()[0].slots[kSlotThrowBoxes].get());
  EXPECT_EQ(box[0], -26);
  EXPECT_EQ(box[3], 16);
}

// Two small works, palette 5 on side 0 and 20 on side 1; with the pool full
// a pointer keeps what it held.
TEST_F(C8, TheInitTakesTwoOverlayWorksOrKeepsThePointers) {
  for (const int free : {2, 1, 0}) {
    Rebind(kVersionDamson);
    for (SmallWork& s : small_works) s.active = 1;
    for (int i = 0; i < free; ++i) small_works[i].active = 0;
    WorkRecord* kept = effect_slots.works;  // what the pointers held before
    a.work.attached[0] = &kept[0], a.work.attached[1] = &kept[1];
    set_cur_work(&a.work);
    fgt_d8_init();
    for (int i = 0; i < 2; ++i) {
      WorkRecord* w = a.work.attached[i].get();
      const bool taken = i < free;
      EXPECT_EQ(w != &kept[i], taken) << free << " " << i;
      if (taken) {
        EXPECT_EQ(w->active, 1);
        EXPECT_EQ(w->owner.get(), &a.work);
        EXPECT_EQ(w->palette, 5);
      }
    }
  }
  Rebind(kVersionDamson);
  Bind(b, 1, kVersionAspen, fgt_a8_init);
  EXPECT_EQ(b.work.attached[1].get()->palette, 20);
}

// ---- Character 9 ----

struct C9 : fightertest::CharacterSides {
  C9() : CharacterSides(9, kInits9) {}
  C9Area& Area() { return c9_area(a); }
  bool Started(uint8_t command) { return a.work.routine1 == 6 && Area().c9_command == command; }
  // Each entry held for one frame.
  void Inputs(std::initializer_list<uint16_t> held) {
    for (uint16_t h : held) Hook(h);
  }
  // The next window drawn: the table's entry 1 (8, DAMSON 11).
  static void WindowEight() { NextDraw([] { return (rand8() & 31) == 1; }); }
};

TEST_F(C9, DirectionsMatchExactlyAndOnlyTheWindowEndsASequence) {
  const uint16_t dt = kDown | kToward;
  const struct {
    std::vector<uint16_t> held;
    uint16_t pressed, released;
    int command;  // -1: none
  } cases[] = {
      {{kToward, kDown, dt}, kWP, 0, 1},                 // the rising punch
      {{kToward, kDown, uint16_t(dt | kUp)}, kWP, 0, -1}, // up too: no match
      {{kToward, kToward, kDown, kDown, dt}, kMP, 0, 1},  // held steps count once
      {{kToward, kUp, kDown, kAway, dt}, kSP, 0, 1},      // other frames spend window only
      {{kDown, kToward, uint16_t(kToward | kUp)}, kWK, 0, 3},
      {{kDown, dt, kToward}, kMK, 0, 2},
      {{kDown, dt, kToward}, 0, kMP, 0},                 // a release triggers
  };
  for (const auto& c : cases) {
    Rebind(kVersionAspen);
    for (uint16_t h : c.held) Hook(h);
    if (c.released != 0) {
      Hook(c.released);
      Hook(0);
    } else {
      Hook(0, c.pressed);
    }
    EXPECT_EQ(a.work.routine1 == 6, c.command >= 0) << c.held.size();
    if (c.command >= 0) {
      EXPECT_EQ(Area().c9_command, c.command);
    }
  }
}

TEST_F(C9, TheRisingPunchIsTriedBeforeTheUpperShot) {
  Rebind(kVersionDamson);
  Inputs({kToward, kDown, uint16_t(kDown | kToward), kToward});
  Hook(0, kMP);
  EXPECT_TRUE(Started(1));
  EXPECT_EQ(a.attack_strength, 1);
  EXPECT_EQ(Area().c9_cmd[1].done, 0) << "cleared when the move starts";
  EXPECT_EQ(round_state.attack_tries, 1);
}

// The shot commands wait while a shot flies, without a reset; the press
// after the shot ended, still in the window, completes.
TEST_F(C9, AShotCommandIsIgnoredWhileTheShotFliesAndCompletesAfterIt) {
  WorkRecord flying{};
  Rebind(kVersionAspen);
  a.shot = &flying;
  Inputs({kDown, uint16_t(kDown | kToward), kToward});
  Hook(0, kWP);
  EXPECT_NE(a.work.routine1, 6);
  EXPECT_EQ(Area().c9_cmd[0].step, 2);
  a.shot = nullptr;
  Hook(0, kWP);
  EXPECT_TRUE(Started(0));
}

// The window of 8 (DAMSON 11) drawn at the last direction: a strong button
// needs more than 4 frames of it left, a medium one more than 2.
TEST_F(C9, AStrongCompletionNeedsMoreThanFourFramesLeftAMediumMoreThanTwo) {
  const struct {
    int8_t version;
    int wait;
    uint16_t button;
    bool starts;
  } cases[] = {{kVersionAspen, 3, kSP, true},  {kVersionAspen, 4, kSP, false}, {kVersionAspen, 5, kMP, true},
               {kVersionAspen, 6, kMP, false}, {kVersionAspen, 7, kWP, true},  {kVersionDamson, 6, kSP, true},
               {kVersionDamson, 7, kSP, false}, {kVersionDamson, 10, kWP, true}, {kVersionDamson, 11, kWP, false}};
  for (const auto& c : cases) {
    Rebind(c.version);
    Inputs({kDown, uint16_t(kDown | kToward)});
    WindowEight();
    Hook(kToward);
    EXPECT_EQ(Area().c9_cmd[0].window, c.version == kVersionDamson ? 11 : 8);
    for (int i = 1; i < c.wait; ++i) Hook(0);
    Hook(0, c.button);
    EXPECT_EQ(Started(0), c.starts) << int(c.version) << " " << c.wait << " " << c.button;
  }
}

// Completed in a hit reaction, the first command of the frame is buffered
// and locked; its record keeps its step and window.
TEST_F(C9, ACommandCompletedInAHitReactionIsBufferedAndLocked) {
  Rebind(kVersionDamson);
  Inputs({kDown, uint16_t(kDown | kToward), kToward});
  a.work.routine1 = 7;
  Hook(0, kSP);
  EXPECT_EQ(a.work.routine1, 7);
  EXPECT_EQ(a.cmd_index, 0);
  EXPECT_EQ(a.cmd_strength, 2);
  EXPECT_EQ(a.cmd_buffer_locked, 1);
  EXPECT_EQ(Area().c9_cmd[0].step, 2);
  EXPECT_EQ(Area().c9_cmd[0].done, 0);
  a.work.routine1 = 0;
  set_cur_work(&a.work);
  EXPECT_EQ(fgt_c9_command_check(), 1);
  EXPECT_TRUE(Started(0));
  EXPECT_EQ(a.attack_strength, 2);
}

// Pinned: command_check tests the shot and the block for the shots only.
TEST_F(C9, ABufferedRisingPunchOrLeapingKickStartsWithAShotOutOrBlocked) {
  WorkRecord flying{};
  const struct {
    uint8_t index;
    bool shot, blocked;
    uint8_t result;
  } cases[] = {{1, true, true, 1}, {3, true, true, 1}, {0, true, false, 0}, {2, false, true, 0}, {2, false, false, 1}};
  for (const auto& c : cases) {
    Rebind(kVersionDamson);
    a.reaction_mark = 1;
    a.cmd_index = c.index, a.cmd_strength = 2;
    a.shot = c.shot ? &flying : nullptr;
    a.air_state = c.blocked ? 1 : 0;
    set_cur_work(&a.work);
    EXPECT_EQ(fgt_c9_command_check(), c.result) << int(c.index);
    if (c.result != 0) {
      EXPECT_TRUE(Started(c.index));
    }
  }
}

// The leaping kick's launch by strength and its fall; the throw box.
TEST_F(C9, TheLeapingKickLaunchesByItsStrengthAndFallsSlowly) {
  const int16_t launch[3][2] = {{0x0900, 0x0B00}, {0x0880, 0x0C00}, {0x0800, 0x0D00}};
  for (uint8_t s = 0; s < 3; ++s) {
    Rebind(kVersionAspen);
    a.work.facing = 0;
    a.work.routine1 = 6, a.work.routine2 = a.work.routine3 = 0;
    a.attack_strength = s;
    Area().c9_command = 3;
    set_cur_work(&a.work);
    fgt_c9_command_move_run(0, 0, nullptr);
    EXPECT_EQ(a.work.vx, -launch[s][0]) << "against -x facing " << int(s);
    EXPECT_EQ(a.work.vy, launch[s][1]);
    EXPECT_EQ(a.work.ay, 0x01A0);
    for (int i = 0; i < 100 && a.work.routine2 < 3; ++i) fgt_c9_command_move_run(0, 0, nullptr);
    EXPECT_EQ(a.work.vx, -0x0100);
    EXPECT_EQ(a.work.vy, 0);
    EXPECT_EQ(a.work.ay, 96);
  }
  const auto* box = static_cast<const int8_t*>(side_routine_slots()[0].slots[kSlotThrowBoxes].get());
  EXPECT_EQ(box[0], -24);
  EXPECT_EQ(box[1], 53);
}

TEST_F(C9, TheWeakRisingPunchRisesNineFramesAtFourPixelsDownToNone) {
  Rebind(kVersionDamson);
  a.work.routine1 = 6, a.work.routine2 = a.work.routine3 = 0;
  a.attack_strength = 0;
  Area().c9_command = 1;
  set_cur_work(&a.work);
  std::vector<int> steps, lifts;  // 8.8 pixels
  for (int i = 0; i < 200 && a.work.routine1 == 6; ++i) {
    const int32_t x = a.work.x, y = a.work.y;
    const bool rising = a.work.routine3 == 1;
    set_cur_work(&a.work);
    fgt_c9_command_move_run(0, 0, nullptr);
    if (rising && a.work.routine3 == 1) steps.push_back((a.work.x - x) / 256), lifts.push_back((a.work.y - y) / 256);
  }
  ASSERT_EQ(lifts.size(), 9u);
  EXPECT_EQ(lifts[0], 0x500);
  EXPECT_EQ(lifts[1], 0x500 - 0x60);
  EXPECT_EQ(steps, (std::vector<int>{0x400, 0x380, 0x300, 0x280, 0x200, 0x180, 0x100, 0x80, 0})) << "4.0 to 0.0 by 0.5";
  EXPECT_EQ(a.work.y_int(), 40) << "landed";
  EXPECT_EQ(a.work.routine1, 0);
}

// Upper and lower shot: 104 ahead and 78 up, the lower 40 lower, its
// animation the strength's + 3; palette 3 or 18 at colour choice 0.
TEST_F(C9, TheShotsStartAheadAndUpTheLowerOneFortyLower) {
  for (const uint8_t command : {0, 2}) {
    Rebind(kVersionDamson);
    a.work.routine1 = 6, a.work.routine2 = a.work.routine3 = 0;
    a.attack_strength = 1;
    Area().c9_command = command;
    for (int i = 0; i < 40 && a.shot.get() == nullptr; ++i) {
      set_cur_work(&a.work);
      fgt_c9_command_move_run(0, 0, nullptr);
    }
    WorkRecord* s = a.shot.get();
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->routine_no, kShotC9);
    shot_run_all();
    EXPECT_EQ(s->x_int(), a.work.x_int() + 104);
    EXPECT_EQ(s->y_int(), a.work.y_int() + 78 - (command == 2 ? 40 : 0));
    EXPECT_EQ(s->palette, 3);
    const int x = s->x_int();
    shot_run_all();
    EXPECT_EQ(s->x_int() - x, 5) << "medium: 5.0 a frame";
    const auto* groups = static_cast<const pf::Ptr32<const pf::Ptr32<const FighterFrame>>*>(
        side_routine_slots()[0].slots[kSlotEffectAnimations].get());
    EXPECT_EQ(s->frame_ptr.get(), reinterpret_cast<const uint8_t*>(groups[0].get()[1 + (command == 2 ? 3 : 0)].get()));
    EXPECT_EQ(a.work.timer16, command == 2 ? 43 : 38);
  }
}

// The pose waits out the finishing pause and one frame more; its masks
// read rounds_won 0 (pinned): 12 or 16 of the 32 shifts give pose 1.
TEST_F(C9, TheVictoryWaitsThePauseAndAFrameAndTakesItsMaskByTheWinsAsWritten) {
  Rebind(kVersionDamson);
  game_state.slow_frames = 2;
  set_cur_work(&a.work);
  fgt_c9_victory_run();
  EXPECT_EQ(Area().c9_victory_wait, 0);
  game_state.slow_frames = 0;
  fgt_c9_victory_run();
  EXPECT_EQ(Area().c9_victory_wait, 1);
  EXPECT_EQ(a.pose_done, 0);
  fgt_c9_victory_run();
  EXPECT_EQ(a.pose_done, 1);
  EXPECT_EQ(a.work.routine3, 1);
  for (const uint8_t wins : {0, 1}) {
    int second = 0;
    for (uint8_t r = 0; r < 32; ++r) {
      Rebind(kVersionDamson);
      a.round_wins = wins;
      Area().c9_victory_wait = 1;
      NextDraw([r] { return (rand8() & 31) == r; });
      set_cur_work(&a.work);
      fgt_c9_victory_run();
      second += a.work.frame_ptr.get() == Playing(kC9Victory, 1) ? 1 : 0;
    }
    EXPECT_EQ(second, wins == 0 ? 12 : 16) << int(wins);
  }
}

// ---- The computer sides ----

// Computer modules 8 and 9 pose through the dispatchers; NORMAL's marks
// the pose done, so the round flow that waits on it ends the round.
TEST_F(C8, TheComputerSidesVictoryDispatchersPoseOrEndTheRound) {
  const struct {
    void (*dispatch)();
    int8_t version;
    bool posed;
  } cases[] = {{fgt_c8_victory_run_v, kVersionNormal, false}, {fgt_c8_victory_run_v, kVersionDamson, true},
               {fgt_c9_victory_run_v, kVersionNormal, false}, {fgt_c9_victory_run_v, kVersionAspen, true}};
  for (const auto& c : cases) {
    Rebind(kVersionDamson);
    a.human = 0;
    version_selection[0] = uint32_t(c.version);
    a.work.version = c.version;
    c9_area(a).c9_victory_wait = 1;
    set_cur_work(&a.work);
    c.dispatch();
    EXPECT_EQ(a.pose_done, 1) << int(c.version);
    EXPECT_EQ(a.work.routine3 == 1, c.posed) << int(c.version);
  }
}

// Every picture characters 8 and 9's frames name is in their built banks,
// and each of their own pictures is named (9's shot by its animations).
TEST(C89Pictures, EveryPictureTheFramesNameIsInTheBank) {
  using Groups = pf::Ptr32<const pf::Ptr32<const FighterFrame>>;
  for (const int character : {8, 9}) {
    const size_t frames = damson_data::FramePatterns(character).size();
    const int own = character == 8 ? int(kC8Pictures) : int(kC9Pictures);
    ASSERT_EQ(frames, size_t(kC89PictureFirst + own));
    std::vector<bool> named(size_t(own), false);
    struct Table {
      const Groups* groups;
      int first, end;
    };
    std::vector<Table> tables;
    for (int v = 0; v < 3; ++v) {
      if (character == 8) {
        tables.push_back({static_cast<const Groups*>(c8_data(v).anim_table), 32, int(kC8Groups)});
      } else {
        tables.push_back({static_cast<const Groups*>(c9_data(v).anim_table), 32, int(kC9Groups)});
        tables.push_back({static_cast<const Groups*>(c9_data(v).shot_anims), 0, 1});
      }
    }
    for (const Table& t : tables) {
      for (int g = t.first; g < t.end; ++g) {
        for (int q = 0; q < kMoveSequences; ++q) {
          for (const FighterFrame* f = t.groups[g].get()[q].get(); f->timer != 0; ++f) {
            EXPECT_LT(f->pattern, frames) << character << " group " << g;
            if (f->pattern >= kC89PictureFirst && f->pattern < frames) named[f->pattern - kC89PictureFirst] = true;
          }
        }
      }
    }
    for (int m = 0; m < own; ++m) EXPECT_TRUE(named[size_t(m)]) << character << " picture " << m;
  }
}

}  // namespace
