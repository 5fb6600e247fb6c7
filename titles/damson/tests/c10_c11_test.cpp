// Characters 10 and 11 on two bound fighters. Character 10: the rush
// charges and their strengths' windows, the rush's stop, the power punch's
// levels, the buffered commands, the throws, the crouching kicks of the two
// versions, the victory's pose chances and pieces, NORMAL's table and the
// computer side's dispatchers. Character 11: the back-hop commands of the
// two versions, the detectors' windows and the special bout, the throws,
// the dive attack's paths, glide, dive, kick and air grab, the bounding
// rush's hops, the overlay's drop, the victory's chances, NORMAL's table
// and the armour word. The computer side of character 10: its pose and
// trail through the fighter's dispatchers.
#include <gtest/gtest.h>

#include <algorithm>

#include "titles/damson/fighters/c1.h"
#include "titles/damson/fighters/c10.h"
#include "titles/damson/fighters/c11.h"
#include "titles/damson/fighters/character_tables.h"
#include "titles/damson/player/hit_checks.h"
#include "titles/damson/player/hit_reactions.h"
#include "titles/damson/fighters/common_data.h"
#include "titles/damson/sound/sound_requests.h"
#include "titles/damson/system/pad_words.h"
#include "titles/damson/tests/cpu_module_fixture.h"
#include "titles/damson/tests/fighter_sides.h"

namespace {

constexpr uint16_t kPlusX = kPadRight, kMinusX = kPadLeft, kDown = kPadDown, kUp = kPadUp;
constexpr uint16_t kWP = 0x80, kMP = 0x10, kSP = 0x04, kWK = 0x40, kMK = 0x20, kSK = 0x08;
void (*const kInits10[3])() = {fgt_n10_init, fgt_a10_init, fgt_d10_init};

struct C10 : fightertest::CharacterSides {
  C10() : CharacterSides(10, kInits10) {}
  ~C10() override { charge_level = 0; }
  C10Area& A() { return c10_area(a); }
  // Away held until the punch rush is charged, then let go.
  void Charged(bool kick = false) {
    for (int i = 0; i < 200 && (kick ? A().c10_krush : A().c10_prush).step != 2; ++i) Hook(kMinusX);
    Hook(0);
  }
  bool Rushing() const { return a.work.routine1 == 6 && c10_area(const_cast<PlayerWork&>(a)).c10_command <= 1; }
  void Move() {
    set_cur_work(&a.work);
    fgt_c10_command_move_run(0, 0, nullptr);
  }
};

TEST_F(C10, TheRushChargesTakeTheirTimeAndALetGoChargeRestartsAtItsOwn) {
  const struct {
    int8_t version;
    uint8_t level;
    bool kick;
    int frames;  // away held until the recogniser moves on
  } cases[] = {{kVersionAspen, 0, false, 70}, {kVersionAspen, 0, true, 40},  {kVersionAspen, 2, false, 12},
               {kVersionAspen, 3, true, 1},   {kVersionDamson, 2, false, 70}, {kVersionDamson, 3, true, 40}};
  for (const auto& c : cases) {
    Rebind(c.version);
    charge_level = c.level;
    Hook(0);  // arms both
    C10Rush& r = c.kick ? A().c10_krush : A().c10_prush;
    ASSERT_EQ(r.step, 1);
    for (int i = 1; i < c.frames; ++i) Hook(kMinusX);
    EXPECT_EQ(r.step, 1) << int(c.version) << " " << int(c.level);
    Hook(kMinusX);
    EXPECT_EQ(r.step, 2) << int(c.version) << " " << int(c.level);
    // Let go before it is charged: the let-go charge whatever the level.
    if (c.frames < 3) continue;
    Rebind(c.version);
    Hook(0);
    Hook(kMinusX);
    Hook(0);
    EXPECT_EQ(r.charge, c.kick ? 40 : 70);
  }
}

TEST_F(C10, ARushTakesTowardAloneAndEachStrengthInItsFrames) {
  const struct {
    uint16_t toward;
    int frame;  // counted from the first frame of toward alone
    uint16_t button;
    bool rush;
    uint8_t strength;
  } cases[] = {{kPlusX, 1, kSP, true, 2},         {kPlusX, 9, kSP, true, 2},  {kPlusX, 10, kSP, false, 0},
               {kPlusX, 10, kMP, true, 1},        {kPlusX, 11, kMP, true, 1}, {kPlusX, 12, kMP, false, 0},
               {kPlusX, 13, kWP, true, 0},        {kPlusX, 14, kWP, false, 0},
               {kPlusX | kUp, 1, kSP, false, 0},  {kPlusX | kDown, 1, kWP, false, 0}};
  for (const auto& c : cases) {
    Rebind(kVersionDamson);
    Charged();
    for (int f = 1; f < c.frame; ++f) Hook(c.toward);
    Hook(c.toward, c.button);
    EXPECT_EQ(Rushing(), c.rush) << c.toward << " frame " << c.frame << " button " << c.button;
    if (c.rush) {
      EXPECT_EQ(A().c10_command, 0);
      EXPECT_EQ(A().c10_prush.strength, c.strength);
      EXPECT_EQ(A().c10_prush.step, 0);
    }
  }
  // A kick released in the first frame counts as well.
  Rebind(kVersionDamson);
  Charged(true);
  Hook(kMK);
  Hook(kPlusX);
  EXPECT_TRUE(Rushing());
  EXPECT_EQ(A().c10_command, 1);
  EXPECT_EQ(A().c10_krush.strength, 1);
}

TEST_F(C10, AWeakRushStopsAt64PixelsNearTheOpponentOrAtALimitThenBrakes) {
  const struct {
    int32_t opponent_gap;  // the opponent's body edge ahead
    int wall_at;           // the frame the stage limit is met (-1 none)
    int travelled;
  } cases[] = {{400, -1, 64}, {120, -1, 40}, {400, 3, 24}};
  for (const auto& c : cases) {
    Rebind(kVersionAspen);
    a.work.routine1 = 6, a.work.routine2 = 0;
    A().c10_command = 0;
    A().c10_prush.strength = 0;
    const int32_t x0 = a.work.x_int();
    int frame = 0;
    for (; frame < 60 && a.work.routine2 < 2; ++frame) {
      a.opp_distance = int16_t(c.opponent_gap - (a.work.x_int() - x0));
      a.wall_contact = frame == c.wall_at ? 1 : 0;
      Move();
    }
    // The frame that found the stop moved once more, braking.
    EXPECT_EQ(a.work.x_int() - x0 - (0x800 - 0xA0) / 256, c.travelled) << c.opponent_gap << " " << c.wall_at;
    for (int i = 0; i < 60 && a.work.routine1 == 6; ++i) Move();
    EXPECT_NE(a.work.routine1, 6);
  }
}

TEST_F(C10, ThreePunchesHeldLongerThan30FramesGiveThePowerPunchOfTheirLevel) {
  const struct {
    int frames;
    bool starts;
    uint8_t level;
    int32_t sound;
  } cases[] = {{30, false, 0, 0}, {31, true, 0, 96}, {121, true, 0, 96}, {122, true, 1, 97},
               {2401, true, 6, 102}, {2402, true, 7, 105}};
  for (const auto& c : cases) {
    Rebind(kVersionDamson);
    for (int i = 0; i < c.frames; ++i) Hook(0x94);
    Hook(0);
    ASSERT_EQ(a.work.routine1 == 6, c.starts) << c.frames;
    if (!c.starts) continue;
    EXPECT_EQ(A().c10_command, 2);
    EXPECT_EQ(A().c10_power_level, c.level) << c.frames;
    sound_requests.code = -1;
    Move();
    EXPECT_EQ(sound_requests.code, c.sound) << c.frames;
  }
  // All six held: the punch recogniser, which runs first, starts its own.
  Rebind(kVersionDamson);
  for (int i = 0; i < 130; ++i) Hook(i < 20 ? 0x94 : 0x94 | 0x68);
  Hook(0);
  EXPECT_EQ(a.work.routine1, 6);
  EXPECT_EQ(A().c10_power_level, 1);
  EXPECT_EQ(A().c10_khold_level, 0);
}

TEST_F(C10, APowerPunchLungesFasterByLevelAfterItsHeldFrame) {
  for (uint8_t level : {0, 3, 7}) {
    Rebind(kVersionAspen);
    a.work.routine1 = 6, a.work.routine2 = 0;
    A().c10_command = 2;
    A().c10_power_level = level;
    int held = 0;
    for (int i = 0; i < 40 && a.work.routine2 < 2; ++i) {
      held += a.work.routine2 == 1 && a.work.frame_attr != 0 ? 1 : 0;
      Move();
    }
    EXPECT_EQ(held, 7) << int(level);  // six frames counted down and the one it moves on
    EXPECT_EQ(a.work.vx, 0x800 + level * 0x100);
    EXPECT_EQ(a.work.ax, 0x60);
    EXPECT_EQ(a.contact_mark, 1);
  }
}

// The command check takes the lock of this frame's hook: a command
// completed in a hit reaction starts when the reaction ends in that frame,
// not later.
TEST_F(C10, ABufferedCommandStartsOnlyInTheFrameItCompleted) {
  for (bool same_frame : {true, false}) {
    Rebind(kVersionDamson);
    Charged();
    a.work.routine1 = 7;  // a hit reaction
    Hook(kPlusX, kSP);
    EXPECT_EQ(a.cmd_buffer_locked, 1);
    EXPECT_EQ(a.cmd_index, 0);
    EXPECT_EQ(a.cmd_strength, 2);
    a.work.routine1 = 0;
    if (!same_frame) Hook(kPlusX | kSP);
    EXPECT_NE(a.reaction_mark, 0);
    EXPECT_EQ(fgt_c10_command_check(), same_frame ? 1 : 0);
    EXPECT_EQ(a.work.routine1 == 6, same_frame);
  }
}

TEST_F(C10, StandingPunchesThrowCloseWithADirectionAndCrouchingKicksByVersion) {
  const struct {
    int8_t version;
    bool crouch;
    uint16_t held, pressed;
    int16_t distance;
    uint8_t seq;
    int32_t swing;  // -1: none (a throw)
  } cases[] = {{kVersionAspen, false, kPlusX, kMP, 30, 5, -1}, {kVersionAspen, false, 0, kMP, 30, 2, 39},
               {kVersionAspen, false, kUp, kSP, 20, 6, -1},    {kVersionAspen, false, kPlusX, kMP, 50, 4, 39},
               {kVersionAspen, false, 0, kSP, 31, 3, 38},       {kVersionDamson, false, 0, kSK, 40, 2, 39},
               {kVersionAspen, true, kDown, kMK, 30, 1, 38},    {kVersionDamson, true, kDown, kMK, 30, 4, 38},
               {kVersionDamson, true, kDown, kSK, 30, 3, 39}};
  for (const auto& c : cases) {
    Rebind(c.version);
    a.opp_distance = c.distance;
    Pads(a, c.held, c.pressed);
    sound_requests.code = -1;
    ASSERT_EQ(c.crouch ? fgt_c10_crouch_attack_check() : fgt_c10_stand_attack_check(), 1);
    EXPECT_EQ(a.attack_seq, c.seq) << int(c.version) << " " << c.held << " " << c.pressed << " " << c.distance;
    EXPECT_EQ(sound_requests.code, c.swing) << int(c.version) << " " << c.pressed;
  }
}

TEST_F(C10, AThrowLetsGoAfter300FramesOfItsHold) {
  Rebind(kVersionAspen);
  b.vitality = b.vitality_shown = 20000;
  a.opp_distance = 30;
  Pads(a, kPlusX, kMP);
  ASSERT_EQ(fgt_c10_stand_attack_check(), 1);
  ASSERT_EQ(a.attack_seq, 5);
  Attack(0, false, 5);
  int frames = 0;
  for (int i = 0; i < 2000 && a.work.routine1 == 5; ++i) {
    frames += a.hit_stop == 0 ? 1 : 0;
    Pads(a, 0, 0);
    fgt_c10_attack_run(0, 0, nullptr);
  }
  EXPECT_EQ(frames, 301);  // the grip's frame and the 300 of the hold
  EXPECT_EQ(a.work.routine1, 0);
}

TEST_F(C10, TheVictoryThrowsItsPiecesThirteenTimesInSixteenAfterTwoWins) {
  for (uint8_t wins : {1, 2}) {
    int throwing = 0;
    for (int r = 0; r < 16; ++r) {
      Rebind(kVersionDamson);
      a.round_wins = wins;
      a.work.routine1 = 8, a.work.routine3 = 0;
      NextDraw([&] { return (rand8() & 15) == r; });
      fgt_d10_victory_run();
      throwing += A().c10_victory_pose == 0 ? 1 : 0;
      EXPECT_EQ(a.pose_done, 1);
      EXPECT_EQ(round_state.win_pose, 1);
    }
    EXPECT_EQ(throwing, wins == 2 ? 13 : 3);
  }
}

TEST_F(C10, ThePiecesLandRightAndLeftOfTheThrowerAndLieThere) {
  Rebind(kVersionAspen);
  a.work.routine1 = 8, a.work.routine3 = 1;
  A().c10_victory_pose = 0;
  A().c10_victory_step = 0;
  anim_set(kC10Victory, 0);
  for (int i = 0; i < 60 && OwnEffects() == 0; ++i) fgt_a10_victory_run();
  ASSERT_EQ(OwnEffects(), 2);
  WorkRecord* pieces[2] = {};
  for (WorkRecord& w : effect_slots.works) {
    if (w.active != 0 && w.owner.get() == &a.work) pieces[w.kind & 1] = &w;
  }
  ASSERT_TRUE(pieces[0] != nullptr && pieces[1] != nullptr);
  const int32_t x = a.work.x_int();
  for (int frame = 0; frame < 200; ++frame) {
    for (WorkRecord* e : pieces) {
      set_cur_effect(e);
      fgt_c10_eff_state_run_v();
    }
    if (frame == 0) {
      EXPECT_EQ(pieces[1]->x_int(), x + 27 + 16);
      EXPECT_EQ(pieces[0]->x_int(), x - 40 + 16);
      EXPECT_EQ(pieces[0]->sprite_bank, 0x85);
    }
    if (frame == 30) {
      // Still in the air, waiting on its second pattern.
      EXPECT_GT(pieces[0]->y_int(), 40);
      EXPECT_EQ(pieces[0]->pattern, kC10PiecePattern[0] + 1);
    }
  }
  for (WorkRecord* e : pieces) {
    EXPECT_EQ(e->active, 1);  // it never frees itself
    EXPECT_EQ(e->y_int(), 40);
    EXPECT_EQ(e->routine1, 1);
    EXPECT_EQ(e->pattern, kC10PiecePattern[e->kind & 1] + 3);
  }
  EXPECT_GT(pieces[1]->x_int(), x);
  EXPECT_LT(pieces[0]->x_int(), x);
}

TEST_F(C10, NormalStartsNothingAndItsComputerPoseEndsTheRound) {
  Rebind(kVersionNormal);
  const SideRoutineSlots& s = side_routine_slots()[0];
  for (int slot = 1; slot <= 4; ++slot) EXPECT_NE(s.slots[slot].get(), nullptr);
  Frame(0, kSP);
  Frame(0, kMK);
  EXPECT_EQ(a.work.routine1, 0);
  EXPECT_EQ(static_cast<const int8_t*>(s.slots[kSlotThrowBoxes].get())[0], -32);
  // The dispatchers a computer side calls: NORMAL's pose ends at once, its
  // pulse leaves no trail; DAMSON's poses and pulses.
  for (int8_t version : {kVersionNormal, kVersionDamson}) {
    Rebind(version);
    a.work.routine1 = 8, a.work.routine3 = 0;
    fgt_c10_victory_run_v();
    EXPECT_EQ(a.pose_done, 1);
    EXPECT_EQ(a.work.routine3, version == kVersionNormal ? 0 : 1);
    A().c10_pulse_timer = 0;
    for (int i = 0; i < 8; ++i) fgt_c10_effect_pulse_v();
    int trails = 0;
    for (const WorkRecord& w : effect_slots.works) trails += w.active != 0 && w.routine_no == 77 ? 1 : 0;
    EXPECT_EQ(trails, version == kVersionNormal ? 0 : 2);
  }
  // The 17-word inits keep the side's slot 17.
  for (int8_t version : {kVersionAspen, kVersionDamson}) {
    side_routine_slots()[0].slots[kSlotArmour] = &kC10ThrowBoxes[0][1];
    Bind(a, 0, version);
    EXPECT_EQ(side_routine_slots()[0].slots[kSlotArmour].get(), &kC10ThrowBoxes[0][1]);
  }
}

// ---- Character 11 ----
void (*const kInits11[3])() = {fgt_n11_init, fgt_a11_init, fgt_d11_init};

struct C11 : fightertest::CharacterSides {
  C11() : CharacterSides(11, kInits11) {}
  ~C11() override { charge_level = 0; }
  C11Area& A() { return c11_area(a); }
  void Move() {
    set_cur_work(&a.work);
    fgt_c11_command_move_run(0, 0, nullptr);
  }
  // The command move `move` from its start (the dive attack on `edge` path).
  void MoveFrom(uint8_t move, uint8_t step, uint8_t sub, bool edge = true) {
    a.work.routine1 = 6, a.work.routine2 = step, a.work.routine3 = sub;
    A().c11_move = move;
    A().c11_edge_path = edge ? 1 : 0;
  }
  const FighterFrame* Frame42(uint8_t s) { return First(kC11Dive, s); }
  bool Playing42(uint8_t s) {
    const auto* f = reinterpret_cast<const FighterFrame*>(a.work.frame_ptr.get());
    return f >= Frame42(s) && f < Frame42(s) + 6;
  }
};

TEST_F(C11, AspensBackHopIsAwayTappedTwiceWithin19FramesAndDamsonsTwoPunchesAtOnce) {
  const struct {
    int second;  // frames after the first tap
    bool toward_between;
    bool hops;
  } taps[] = {{2, false, true}, {19, false, true}, {20, false, false}, {10, true, false}};
  for (const auto& c : taps) {
    Rebind(kVersionAspen);
    Hook(kMinusX);  // the first tap (away: -x for side 0)
    for (int f = 1; f < c.second; ++f) Hook(c.toward_between && f == 5 ? kPlusX : 0);
    Hook(kMinusX);
    EXPECT_EQ(a.work.routine1 == 6 && A().c11_move == 2, c.hops) << c.second << " " << c.toward_between;
  }
  const struct {
    uint16_t first, second;
    bool hops;
  } pairs[] = {{kWP | kMP, 0, true}, {kMP | kSP, 0, true}, {kWP | kSP, 0, true}, {kWP, kMP, false}};
  for (const auto& c : pairs) {
    Rebind(kVersionDamson);
    Hook(c.first, c.first);
    if (c.second != 0) Hook(c.first | c.second, c.second);
    EXPECT_EQ(a.work.routine1 == 6 && A().c11_move == 2, c.hops) << c.first << " " << c.second;
  }
}

// Detector 0 runs the press tick in the frame of the toward push, so its
// strong window closes a frame sooner; in a special bout against the
// computer, detector 1 never runs.
TEST_F(C11, TheDetectorsWindowsDifferByAFrameAndTheSpecialBoutStopsTheDive) {
  const struct {
    bool dive;
    int frame;  // counted from the release frame
    bool starts;
  } cases[] = {{false, 8, true}, {false, 9, false}, {true, 9, true}, {true, 10, false}};
  for (const auto& c : cases) {
    Rebind(kVersionDamson);
    const uint16_t charge = c.dive ? kDown : kMinusX, release = c.dive ? kUp : kPlusX, button = c.dive ? kSK : kSP;
    ChargeDetector& d = c.dive ? A().c11_cmd1 : A().c11_cmd0;
    for (int i = 0; i < 100 && d.step != 2; ++i) Hook(charge);
    NextDraw([] { return (rand8() & 31) == 19; });  // the longest window, 15
    Hook(0);
    for (int f = 1; f < c.frame; ++f) Hook(release);
    Hook(release, button);
    EXPECT_EQ(a.work.routine1 == 6, c.starts) << c.dive << " " << c.frame;
    if (c.starts) {
      EXPECT_EQ(A().c11_move, c.dive ? 1 : 0);
    }
  }
  for (uint8_t mode : {1, 3}) {
    Rebind(kVersionDamson);
    stage_state.bonus_stage = 1;
    game_settings.game_mode = mode;
    for (int i = 0; i < 100; ++i) Hook(kDown);
    Hook(0);
    Hook(kUp, kSK);
    EXPECT_EQ(a.work.routine1 == 6, mode == 3) << int(mode);
    game_settings.game_mode = 0;
  }
}

TEST_F(C11, ThrowsFaceByTheDirectionAndALowJumpingPunchIsAnAttack) {
  const struct {
    uint16_t held;
    uint8_t facing;
  } stands[] = {{kMinusX, 0}, {kPlusX, 1}, {kUp, 1}};
  for (const auto& c : stands) {
    Rebind(kVersionAspen);
    Pads(a, c.held, kMP);
    ASSERT_EQ(fgt_c11_stand_attack_check(), 1);
    EXPECT_EQ(a.attack_seq, 3) << c.held;
    EXPECT_EQ(a.work.facing, c.facing) << c.held;
  }
  for (int16_t vx : {0, 0x200}) {
    Rebind(kVersionDamson);
    a.work.set_y_int(87);
    a.work.vx = vx;
    Pads(a, 0, kMP);
    EXPECT_EQ(fgt_c11_air_attack_check(), 1);
    EXPECT_EQ(a.attack_seq, vx != 0 ? 4 : 1);
  }
}

TEST_F(C11, TheDiveAttackGlidesAgainstCharacter11AndLeapsToTheEdgeOtherwise) {
  for (int16_t opponent : {11, 3}) {
    Rebind(kVersionDamson);
    stage_state.stage = opponent;
    a.reaction_mark = 1;
    a.cmd_index = 1;
    ASSERT_EQ(fgt_c11_command_check(), 1);
    EXPECT_EQ(A().c11_edge_path, opponent == 11 ? 0 : 1);
    Move();
    EXPECT_TRUE(Playing42(opponent == 11 ? kC11GlideHop : kC11EdgeLeap));
  }
  // A round decided in the glide drops the body straight.
  Rebind(kVersionDamson);
  a.work.set_y_int(100);
  MoveFrom(1, 1, 0, false);
  Move();
  round_state.round_result = 2;
  Move();
  EXPECT_EQ(a.work.routine3, 3);
  EXPECT_TRUE(Playing42(kC11Fall));
  for (int i = 0; i < 60 && a.work.routine1 == 6; ++i) Move();
  EXPECT_EQ(a.work.y_int(), 40);
  EXPECT_NE(a.work.routine1, 6);
}

TEST_F(C11, TheDiveTakesNoPunchBeforeItsApexAndItsKickFacesAgainstItsTravel) {
  Rebind(kVersionAspen);
  a.work.set_y_int(120);
  A().c11_dive_strength = 1;
  MoveFrom(1, 1, 0);
  Move();
  EXPECT_EQ(a.work.facing, 1);  // toward the opponent at +x
  int rising = 0;
  while (a.work.vy >= 0 && rising < 100) {
    Pads(a, 0, kWP);
    Move();
    // Out of reach while it rises.
    EXPECT_EQ(a.untouchable_timer, 2);
    ++rising;
  }
  EXPECT_EQ(a.work.routine3, 1);
  Pads(a, 0, kWP);
  Move();
  EXPECT_EQ(a.work.routine3, 2);
  EXPECT_EQ(a.work.facing, 0);
  EXPECT_TRUE(Playing42(kC11DiveKick + 1));
  // The hit checks spare a player while its immune byte is set.
  for (uint8_t immune : {2, 0}) {
    Rebind(kVersionAspen);
    a.untouchable_timer = immune;
    b.work.frame_ptr = kPoseFrameData[kFramePunchOut];
    plr_attack_check(b, a);
    EXPECT_EQ(a.hit_stop != 0, immune == 0) << int(immune);
  }
}

TEST_F(C11, AnAirGrabBelow64WaitsOnTheGroundAndRisesHigherItDropsAtOnce) {
  const struct {
    int16_t y;
    uint16_t held;
    uint8_t facing;
  } cases[] = {{60, kMinusX, 0}, {60, kPlusX, 1}, {100, kPlusX, 1}};
  for (const auto& c : cases) {
    Rebind(kVersionDamson);
    a.work.set_y_int(c.y);
    MoveFrom(1, 2, 0);
    Pads(a, c.held, 0);
    Move();
    EXPECT_EQ(a.work.facing, c.facing);
    if (c.y >= 64) {
      EXPECT_EQ(a.work.routine3, 3);
      continue;
    }
    EXPECT_EQ(a.work.y_int(), 40);
    EXPECT_EQ(a.work.vx, -16);  // for either facing
    int waited = 0;
    for (; waited < 20 && a.work.routine3 == 1; ++waited) Move();
    EXPECT_EQ(waited, 8);
    EXPECT_GT(a.work.y_int(), 40);
    for (int i = 0; i < 40 && a.work.routine3 == 2; ++i) Move();
    EXPECT_EQ(a.work.routine3, 3);
  }
}

TEST_F(C11, TheStrongBoundingRushHopsThreeTimesAndACutHopLandsOnTheGround) {
  for (int8_t strength : {0, 2}) {
    Rebind(kVersionAspen);
    MoveFrom(0, 0, 0);
    A().c11_rush_strength = strength;
    int hops = 0, cut = 0;
    for (int i = 0; i < 200 && a.work.routine1 == 6; ++i) {
      const uint8_t step = a.work.routine2;
      const int16_t y = a.work.y_int();
      Move();
      hops += step == 1 && a.work.routine2 == 2 ? 1 : 0;
      cut += step == 2 && a.work.routine2 != 2 && y > 44 ? 1 : 0;
      if (step == 2 && a.work.routine2 != 2) {
        EXPECT_EQ(a.work.y_int(), 40);
      }
    }
    EXPECT_EQ(hops, strength + 1);
    EXPECT_EQ(cut, strength == 2 ? 1 : 0);
  }
}

TEST_F(C11, TheOverlayDropsFromTheNinthHitAndTheSecondRecordTakesOver) {
  Rebind(kVersionDamson);
  ASSERT_EQ(a.extra_part, 16);
  const auto* alt = static_cast<const CharacterRecord*>(side_routine_slots()[0].slots[kSlotSecondCharacter].get());
  const auto* body = static_cast<const CharacterRecord*>(side_routine_slots()[0].slots[kSlotCharacter].get());
  ASSERT_NE(alt->tables[4].get(), body->tables[4].get());
  for (int i = 0; i < 5; ++i) EXPECT_EQ(alt->tables[i == 4 ? 5 : i].get(), body->tables[i == 4 ? 5 : i].get());
  for (int hit = 1; hit <= 8; ++hit) {
    set_cur_work(&a.work);
    plr_reaction_start(a.vitality);
    EXPECT_EQ(a.extra_part, 16) << hit;
  }
  int drops = 0;
  const PlayerWork kept = a;
  for (uint32_t s = 0; s < 16; ++s) {
    a = kept;
    game_state.rand_state = uint16_t(s * 4099);
    set_cur_work(&a.work);
    plr_reaction_start(a.vitality);
    if (a.extra_part != 0) continue;
    ++drops;
    EXPECT_EQ(a.work.char_tables[4].get(), alt->tables[4].get());
  }
  EXPECT_GT(drops, 0);
  EXPECT_LT(drops, 16);
}

TEST_F(C11, TheVictoryPicksItsSecondPoseThreeOrThirteenTimesInThirtyTwo) {
  for (uint8_t wins : {1, 2}) {
    int second = 0;
    for (int r = 0; r < 32; ++r) {
      Rebind(kVersionAspen);
      a.round_wins = wins;
      a.work.routine1 = 8, a.work.routine3 = 0;
      NextDraw([&] { return (rand8() & 31) == r; });
      fgt_a11_victory_run();
      second += a.work.frame_ptr.get() == reinterpret_cast<const uint8_t*>(First(kC11Victory, 1)) ? 1 : 0;
    }
    EXPECT_EQ(second, wins == 1 ? 3 : 13);
  }
  // ASPEN sounds every mark of its pose, DAMSON 77 and 117 only.
  for (int8_t version : {kVersionAspen, kVersionDamson}) {
    Rebind(version);
    a.work.routine1 = 8, a.work.routine3 = 1;
    anim_set(kC11Victory, 0);
    int sounds = 0;
    for (int i = 0; i < 60; ++i) {
      sound_requests.count = 0;
      version == kVersionAspen ? fgt_a11_victory_run() : fgt_d11_victory_run();
      sounds += sound_requests.count;
    }
    EXPECT_EQ(sounds, version == kVersionAspen ? 2 : 1);
    EXPECT_EQ(a.pose_done, 1);
  }
}

TEST_F(C11, NormalStartsNothingAndTheInitsLeaveTheArmourWordUnread) {
  Rebind(kVersionNormal);
  Frame(0, kSP);
  Frame(0, kWK);
  EXPECT_EQ(a.work.routine1, 0);
  const SideRoutineSlots& s = side_routine_slots()[0];
  EXPECT_NE(s.slots[kSlotSecondCharacter].get(), s.slots[kSlotCharacter].get());
  EXPECT_EQ(static_cast<const int8_t*>(s.slots[kSlotThrowBoxes].get())[5], 91);
  // The common states' wall jump reads groups 38 (the cling) and 39: no
  // attack box in either.
  Bind(a, 0, kVersionDamson);
  for (uint8_t g : {38, 39}) {
    const FighterFrame* f = First(g, 0);
    for (; f->attribute >= 0; ++f) EXPECT_EQ(f->rest[kFrameAttack - 8], 0) << int(g);
    EXPECT_EQ(f->rest[kFrameAttack - 8], 0) << int(g);
  }
  // ASPEN and DAMSON write slots 0-16; plr_spawn takes slot 17's word as the
  // armour word and nothing reads through it.
  for (int8_t version : {kVersionAspen, kVersionDamson}) {
    static const uint8_t kMarker = 0;
    side_routine_slots()[0].slots[kSlotArmour] = &kMarker;
    Bind(a, 0, version);
    EXPECT_EQ(side_routine_slots()[0].slots[kSlotArmour].get(), &kMarker);
    EXPECT_EQ(a.armour_word, pf::Addr32(&kMarker));
    EXPECT_EQ(static_cast<const int8_t*>(side_routine_slots()[0].slots[kSlotThrowBoxes].get())[5],
              version == kVersionAspen ? 91 : 52);
  }
}

// ---- Computer character 10 ----
struct CpuC10 : CpuModuleTest {
  uint32_t kept[2] = {version_selection[0], version_selection[1]};
  ~CpuC10() override { version_selection[0] = kept[0], version_selection[1] = kept[1]; }
};

TEST_F(CpuC10, ItsStraightRushPulsesTheTrailAndItsVictoryIsTheFightersButForNormal) {
  for (int8_t version : {kVersionNormal, kVersionDamson}) {
    version_selection[0] = uint32_t(version);
    Place(10, cpu_c10_init, 200, 700, 1);
    me().work.version = version;
    AskSpecial(1, 2);
    int most = 0;
    for (int i = 0; i < 40; ++i) {
      cpu_fight_state_run();
      int trails = 0;
      for (const WorkRecord& w : effect_slots.works) trails += w.active != 0 && w.routine_no == 77 ? 1 : 0;
      most = std::max(most, trails);
    }
    EXPECT_EQ(most > 0, version == kVersionDamson) << int(version);
    // Slot 8: the fighter's victory through its dispatcher, which throws the
    // pieces on the fighter's frame; NORMAL's pose only ends.
    me().work.routine1 = 8, me().work.routine3 = 0;
    me().round_wins = 2;
    for (int i = 0; i < 80; ++i) slot_routine<void()>(side_routine_slots()[0], kSlotRoundOverPose)();
    EXPECT_EQ(me().pose_done, 1);
    EXPECT_EQ(me().work.routine3, version == kVersionNormal ? 0 : 1);
    if (version == kVersionDamson && c10_area(me()).c10_victory_pose == 0) {
      int pieces = 0;
      for (const WorkRecord& w : effect_slots.works) pieces += w.active != 0 && w.routine_no == kC10PieceRoutine ? 1 : 0;
      EXPECT_EQ(pieces, 2);
    }
  }
}

}  // namespace
