// Characters 0 and 4 on two bound fighters (the real state machine, scripted
// pads): the standing normals' reach, the command motions' windows, the air
// rush, the rush's throw lock, the throws, the shot, NORMAL's random
// command, character 4's kick throw and match pose, the victory poses and
// the shared shot callback words.
#include <gtest/gtest.h>

#include <iterator>
#include <string>
#include <vector>

#include "shell/system/debug_print.h"
#include "titles/damson/cpu/cpu_engine.h"
#include "titles/damson/fighters/c0_c4.h"
#include "titles/damson/fighters/c0_c4_pictures.h"
#include "titles/damson/fighters/character_tables.h"
#include "titles/damson/fighters/move_frames.h"
#include "titles/damson/fighters/shots.h"
#include "titles/damson/player/hit_rules.h"
#include "titles/damson/player/player_dispatch.h"
#include "titles/damson/player/player_frame.h"
#include "titles/damson/player/shot_runner.h"
#include "titles/damson/fighters/common_data.h"
#include "titles/damson/system/pad_words.h"
#include "titles/damson/system/scratch_work.h"
#include "titles/damson/work/animation.h"
#include "titles/damson/work/game_state.h"
#include "titles/damson/work/object_pools.h"
#include "titles/damson/work/random.h"
#include "tools/damson_data/banks.h"

namespace {

// Pad words as the side at the smaller x holds them: forward is +x.
constexpr uint16_t kFwd = kPadRight, kBack = kPadLeft, kDown = kPadDown, kUp = kPadUp;
constexpr uint16_t kWeakPunch = 0x80, kStrongPunch = 0x04, kWeakKick = 0x40, kMediumKick = 0x20, kStrongKick = 0x08;
std::string faults;

void (*const kInits[2][3])() = {{fgt_n0_init, fgt_a0_init, fgt_d0_init}, {fgt_n4_init, fgt_a4_init, fgt_d4_init}};

struct Fighters : ::testing::Test {
  PlayerWork saved[2] = {player_works[0], player_works[1]};
  GameState saved_game = game_state;
  RoundState saved_round = round_state;
  StageState saved_stage = stage_state;
  SideRoutineSlots saved_slots[2] = {side_routine_slots()[0], side_routine_slots()[1]};
  uint32_t kept_versions[2] = {version_selection[0], version_selection[1]};
  void (*kept_words[kShotKinds])() = {};
  DiagnosticSink sink = GetDiagnosticSink();
  PlayerWork& a = player_works[0];
  PlayerWork& b = player_works[1];

  Fighters() {
    for (uint8_t k = 0; k < kShotKinds; ++k) kept_words[k] = fgt_shot_word(k);
    obj_pools_init();
    game_state = GameState{};
    round_state = RoundState{};
    stage_state = StageState{};
    faults.clear();
    SetDiagnosticSink([](const char* text) { faults += text; });
    Bind(a, 0, kVersionDamson, 0);
    Bind(b, 1, kVersionDamson, 0);
  }
  ~Fighters() override {
    SetDiagnosticSink(sink);
    player_works[0] = saved[0], player_works[1] = saved[1];
    game_state = saved_game, round_state = saved_round, stage_state = saved_stage;
    side_routine_slots()[0] = saved_slots[0], side_routine_slots()[1] = saved_slots[1];
    version_selection[0] = kept_versions[0], version_selection[1] = kept_versions[1];
    for (uint8_t k = 0; k < kShotKinds; ++k) fgt_shot_word_set(k, kept_words[k]);
    obj_pools_init();
    set_cur_work(nullptr);
    ending_phase = 0;
  }

  // A side as the round start binds it, then given character 0's or 4's
  // init of the version: side 0 at x 100 facing +x, side 1 at 160 facing -x.
  void Bind(PlayerWork& p, uint8_t side, int8_t version, uint8_t character) {
    p = PlayerWork{};
    p.side = side, p.human = 1, p.character = character;
    p.work.version = version;
    version_selection[side] = uint32_t(version);
    p.opponent = &player_works[side ^ 1];
    p.vitality = p.vitality_shown = 144;
    set_cur_work(&p.work);
    plr_state_start();
    kInits[character == 4 ? 1 : 0][version]();
    plr_spawn();
    p.work.x = (side == 0 ? 100 : 160) * 65536;
    p.work.y = kGroundY * 65536;
    p.work.facing = p.facing_to_opp = side == 0 ? 1 : 0;
  }
  void Rebind(PlayerWork& p, int8_t version, uint8_t character) { Bind(p, p.side, version, character); }

  // The pads of one frame: `held` held, `pressed` newly pressed among them.
  static void Pads(PlayerWork& p, uint16_t held, uint16_t pressed) {
    p.pad_prev = p.pad_held;
    p.pad_held = uint16_t(held | pressed);
    p.pad_pressed = pressed;
    p.pad_released = uint16_t(p.pad_prev & ~p.pad_held);
    input_facing_adjust();
    set_cur_work(&p.work);
  }
  // One play frame of p.
  static void Frame(PlayerWork& p, uint16_t held = 0, uint16_t pressed = 0) {
    Pads(p, held, pressed);
    plr_state_run();
  }
  // The hook alone, for the trackers.
  static void Hook(PlayerWork& p, uint16_t held, uint16_t pressed = 0) {
    Pads(p, held, pressed);
    fgt_c0_frame_hook();
  }
  // The random state whose next draw satisfies `want`.
  template <typename F>
  static void NextDraw(F want) {
    for (uint32_t s = 0; s < 65536; ++s) {
      game_state.rand_state = uint16_t(s);
      const bool ok = want();
      game_state.rand_state = uint16_t(s);
      if (ok) return;
    }
    FAIL() << "no random state";
  }
  static C0Area& Area(PlayerWork& p) { return c0_area(p); }
};

TEST_F(Fighters, AStandingNormalTakesItsFarSequenceBeyondItsReach) {
  const struct {
    uint16_t button;
    uint16_t distance;
    uint8_t seq;
  } cases[] = {{kWeakKick, 0, 0}, {kWeakKick, 1, 1}, {kStrongPunch, 41, 4}, {kStrongPunch, 42, 5},
               {kMediumKick, 0, 2}, {kMediumKick, 1, 3}, {kStrongKick, 40, 4}, {kStrongKick, 41, 5}};
  for (const auto& c : cases) {
    Rebind(a, kVersionDamson, 0);
    a.opp_distance = int16_t(c.distance);
    a.pad_prev = 0, a.pad_held = a.pad_pressed = c.button;
    set_cur_work(&a.work);
    EXPECT_EQ(fgt_c0_stand_check(), 1);
    EXPECT_EQ(a.attack_kind, 0);
    EXPECT_EQ(a.attack_seq, c.seq) << c.button << " at " << c.distance;
  }
  // Nothing new: nothing starts.
  a.pad_prev = a.pad_held;
  EXPECT_EQ(fgt_c0_stand_check(), 0);
}

// The lunge: forward, down, down-forward, then a punch within the window
// after the last direction (12 frames, counted down before the test; the
// window left must exceed 0 weak, 2 medium, 4 strong).
TEST_F(Fighters, TheLungeMotionCompletesWithinItsButtonWindow) {
  const struct {
    uint16_t punch;
    int later;  // frames after the final direction; 0 the same frame
    bool starts;
  } cases[] = {{kWeakPunch, 0, true},   {kStrongPunch, 0, true}, {kWeakPunch, 11, true},
               {kWeakPunch, 12, false}, {kStrongPunch, 7, true}, {kStrongPunch, 8, false}};
  for (const auto& c : cases) {
    Rebind(a, kVersionDamson, 0);
    NextDraw([] { return true; });
    Hook(a, kFwd);
    Hook(a, kDown);
    Hook(a, kDown | kFwd, c.later == 0 ? c.punch : 0);
    for (int i = 1; i <= c.later; ++i) Hook(a, kDown | kFwd, i == c.later ? c.punch : 0);
    const std::string what = std::to_string(c.punch) + " after " + std::to_string(c.later);
    EXPECT_EQ(a.work.routine1 == 6, c.starts) << what;
    if (c.starts) {
      EXPECT_EQ(Area(a).c0_command, 2) << what;
      EXPECT_EQ(a.attack_strength, c.punch == kWeakPunch ? 0 : 2) << what;
      EXPECT_EQ(a.attacking, 1);
    }
  }
  // Down-forward with up held too (0xd000) matches no motion value.
  Rebind(a, kVersionDamson, 0);
  Hook(a, kFwd);
  Hook(a, kDown);
  Hook(a, kDown | kFwd | kUp, kWeakPunch);
  EXPECT_NE(a.work.routine1, 6);
}

// DAMSON takes a rush entered at the top of a jump as an air rush, with one
// spin fewer for medium and strong; ASPEN refuses it in the air.
TEST_F(Fighters, DamsonStartsAnAirRushAndAspenRefusesIt) {
  for (int8_t version : {int8_t(kVersionAspen), int8_t(kVersionDamson)}) {
    for (uint16_t kick : {kWeakKick, kMediumKick, kStrongKick}) {
      Rebind(a, version, 0);
      a.air_state = 1;
      a.work.set_y_int(80);
      a.work.vy = -0x200;
      a.work.routine1 = 2;
      Hook(a, kDown);
      Hook(a, kDown | kBack);
      Hook(a, kBack, kick);
      const int strength = kick == kWeakKick ? 0 : kick == kMediumKick ? 1 : 2;
      if (version == int8_t(kVersionAspen)) {
        EXPECT_EQ(a.work.routine1, 2) << "refused in the air";
        continue;
      }
      ASSERT_EQ(a.work.routine1, 6);
      EXPECT_EQ(Area(a).c0_air_rush, 1);
      set_cur_work(&a.work);
      fgt_c0_command_run(0, 1, &a.work);
      EXPECT_EQ(Area(a).c0_rush_count, strength + 2 - (strength > 0 ? 1 : 0)) << kick;
    }
  }
}

// The rush on the ground: up, the spins, the landing; then the throw lock
// (2, or NORMAL's drawn value), counted down every frame.
TEST_F(Fighters, AfterTheRushTheThrowLockIsSetAndRunsDown) {
  for (int8_t version : {int8_t(kVersionNormal), int8_t(kVersionDamson)}) {
    Rebind(a, version, 0);
    set_cur_work(&a.work);
    a.attack_strength = 1;
    a.work.routine1 = 6;
    a.work.routine2 = a.work.routine3 = 0;
    Area(a).c0_command = 1;
    Area(a).c0_air_rush = 0;
    int frames = 0;
    while (a.work.routine1 == 6 && frames < 400) {
      if (Area(a).c0_rush_count < 0 && a.work.routine3 == 2 && a.work.y_int() < 44) {
        NextDraw([] { return (rand8() & 15) == 15; });  // NORMAL's lock: 30
      }
      Frame(a);
      ++frames;
    }
    ASSERT_LT(frames, 400);
    EXPECT_EQ(a.air_state, 0);
    EXPECT_EQ(a.work.y_int(), 40);
    const int8_t lock = a.throw_lock;
    EXPECT_EQ(lock, version == int8_t(kVersionNormal) ? 30 : 2);
    Frame(a);
    EXPECT_EQ(a.throw_lock, lock - 1);
  }
}

// A throw takes a strength above weak, a horizontal direction and the
// opponent in its box; the thrower faces +x when -x is held.
TEST_F(Fighters, TheThrowFacesByTheHeldDirectionAndSetsAttackKindThree) {
  const struct {
    uint16_t held;
    uint16_t button;
    uint8_t kind;
    uint8_t facing;
  } cases[] = {{kBack, kStrongPunch, 3, 1}, {kFwd, kStrongPunch, 3, 0}, {kBack, kMediumKick, 3, 1},
               {kBack, kWeakPunch, 0, 1}, {0, kStrongPunch, 0, 1}};
  for (const auto& c : cases) {
    Rebind(a, kVersionDamson, 0);
    Rebind(b, kVersionDamson, 0);
    b.work.set_x_int(124);
    b.body_w = 20, b.body_h = 53;
    a.pad_prev = 0, a.pad_held = uint16_t(c.held | c.button), a.pad_pressed = c.button;
    set_cur_work(&a.work);
    ASSERT_EQ(fgt_c0_stand_check(), 1);
    EXPECT_EQ(a.attack_kind, c.kind) << c.held << " " << c.button;
    EXPECT_EQ(a.work.facing, c.facing) << c.held << " " << c.button;
    if (c.kind == 3) {
      EXPECT_EQ(a.attack_seq, c.button == kMediumKick ? 1 : 0);
      EXPECT_EQ(a.hold_flag, 1);
    }
  }
}

// The shot: 80 ahead and 56 up, 3, 4 or 5 pixels a frame; with the pool
// full the recovery still runs its 40 frames; no second shot while one flies.
TEST_F(Fighters, TheShotLeavesFromTheMuzzleAndTheCommandWaitsForIt) {
  for (uint8_t strength = 0; strength < 3; ++strength) {
    Rebind(a, kVersionDamson, 0);
    set_cur_work(&a.work);
    a.attack_strength = strength;
    a.work.routine1 = 6, a.work.routine2 = a.work.routine3 = 0;
    Area(a).c0_command = 0;
    int frames = 0;
    while (a.shot.get() == nullptr && frames < 100) Frame(a), ++frames;
    WorkRecord* shot = a.shot.get();
    ASSERT_NE(shot, nullptr);
    EXPECT_EQ(shot->routine_no, kShotC0);
    EXPECT_EQ(shot->kind, strength);
    EXPECT_EQ(a.work.timer(), 40);
    shot_run_all();  // the start
    EXPECT_EQ(shot->x_int(), 100 + 80);
    EXPECT_EQ(shot->y_int(), 40 + 56);
    EXPECT_EQ(shot->threat, 1);
    shot_run_all();
    EXPECT_EQ(shot->x_int(), 100 + 80 + 3 + strength);
  }
  // No second shot while `shot` is set.
  Rebind(a, kVersionDamson, 0);
  WorkRecord marker{};
  a.shot = &marker;
  Hook(a, kDown);
  Hook(a, kDown | kFwd);
  Hook(a, kFwd, kWeakPunch);
  EXPECT_NE(a.work.routine1, 6);
  // The pool full: no shot, the same recovery.
  Rebind(a, kVersionDamson, 0);
  while (WorkRecord* w = shot_alloc()) w->active = 1;
  set_cur_work(&a.work);
  a.work.routine1 = 6, a.work.routine2 = a.work.routine3 = 0;
  Area(a).c0_command = 0;
  int frames = 0;
  while (a.work.routine2 < 2 && frames < 100) Frame(a), ++frames;
  EXPECT_EQ(a.shot.get(), nullptr);
  EXPECT_EQ(a.work.timer(), 40);
  frames = 0;
  while (a.work.routine1 == 6 && frames < 100) Frame(a), ++frames;
  EXPECT_EQ(frames, 40);
}

// NORMAL: an attack press becomes a command about once in 512: a kick the
// rush, a punch the shot on a set bit of 0xbbbbbbbb, else the lunge; a shot
// chosen while one flies is the ordinary attack.
TEST_F(Fighters, NormalsRandomCommandReplacesAboutOnePressIn512) {
  const auto fires = [] { return rand_one_in_512() != 0; };
  const struct {
    uint16_t button;
    int shot_bit;  // the pattern bit the punch draws: 1 set, 0 clear, -1 no draw
    bool shot_flying;
    int command;  // -1 the ordinary attack
  } cases[] = {{kWeakKick, -1, false, 1}, {kWeakPunch, 1, false, 0}, {kWeakPunch, 1, true, -1}};
  for (const auto& c : cases) {
    Rebind(a, kVersionNormal, 0);
    WorkRecord marker{};
    if (c.shot_flying) a.shot = &marker;
    NextDraw([&] {
      if (!fires()) return false;
      return c.shot_bit < 0 || int(0xbbbbbbbbu >> (rand8() & 31) & 1) == c.shot_bit;
    });
    a.pad_prev = 0, a.pad_held = a.pad_pressed = c.button;
    set_cur_work(&a.work);
    const uint8_t r = fgt_c0_stand_check();
    if (c.command < 0) {
      EXPECT_EQ(r, 1);
      EXPECT_EQ(game_state.one_in_512, 0);
      EXPECT_EQ(a.attack_kind, 0);
      EXPECT_NE(a.work.routine1, 6);
    } else {
      EXPECT_EQ(r, 0xff) << c.command;
      EXPECT_EQ(a.work.routine1, 6) << c.command;
      EXPECT_EQ(Area(a).c0_command, c.command);
      EXPECT_EQ(Area(a).c0_cmd_window, 5);
    }
  }
  // With this generator the draw after a firing one-in-512 always lands on
  // a set bit: a punch's random command is always the shot, never the lunge.
  int lunges = 0, draws = 0;
  for (uint32_t st = 0; st < 65536; ++st) {
    game_state.rand_state = uint16_t(st);
    if (rand_one_in_512() == 0) continue;
    ++draws;
    lunges += (0xbbbbbbbbu >> (rand8() & 31) & 1) == 0;
  }
  EXPECT_EQ(draws, 128);
  EXPECT_EQ(lunges, 0);
  // Over many presses, about one in 512.
  Rebind(a, kVersionNormal, 0);
  game_state.rand_state = 1234;
  int commands = 0;
  for (int i = 0; i < 512 * 64; ++i) {
    a.work.routine1 = 0;
    a.pad_prev = 0, a.pad_held = a.pad_pressed = kWeakPunch;
    set_cur_work(&a.work);
    commands += fgt_c0_stand_check() == 0xff;
    game_state.one_in_512 = 0;
  }
  EXPECT_GT(commands, 64 / 2);
  EXPECT_LT(commands, 64 * 2);
}

// The lunge's speeds by version and side: character 4's medium and strong
// are faster but in NORMAL; a computer side's direct calls move it as
// DAMSON's human of any version.
TEST_F(Fighters, TheLungeSpeedsGoByVersionAndAComputerMovesAsDamson) {
  const struct {
    uint8_t character;
    int8_t version;
    uint8_t human;
    int32_t vx;
  } cases[] = {{4, int8_t(kVersionNormal), 1, 0x80000}, {4, int8_t(kVersionAspen), 1, 0xb0000},
               {0, int8_t(kVersionDamson), 1, 0x80000}, {4, int8_t(kVersionNormal), 0, 0xb0000}};
  for (const auto& c : cases) {
    Rebind(a, c.version, c.character);
    a.human = c.human;
    a.attack_strength = 2;
    set_cur_work(&a.work);
    fgt_c0_lunge_move();
    EXPECT_EQ(Area(a).c0_vx, c.vx) << int(c.character) << " v" << int(c.version) << " human " << int(c.human);
    EXPECT_EQ(Area(a).c0_vy, 0x90000);
    EXPECT_EQ(Area(a).c0_ax, -0x8000);
  }
}

// Character 4's kick throw leaps back 4.5 a frame and lands before its turn.
TEST_F(Fighters, CharacterFoursKickThrowLeapsBackAndLandsBeforeItsTurn) {
  Rebind(a, kVersionDamson, 4);
  Rebind(b, kVersionDamson, 0);
  set_cur_work(&a.work);
  a.attack_kind = 3, a.attack_is_kick = 1, a.attack_seq = 1;
  a.work.routine1 = 5, a.work.routine2 = a.work.routine3 = 0;
  fgt_c0_attack_run(0, 1, &a.work);
  EXPECT_EQ(Area(a).c0_vx, -0x48000);
  int frames = 0, landed_at = -1;
  while (a.work.routine1 == 5 && frames < 200) {
    set_cur_work(&a.work);
    fgt_c0_attack_run(0, 1, &a.work);
    ++frames;
    if (landed_at < 0 && a.work.routine3 == 3) {
      landed_at = frames;
      EXPECT_EQ(a.work.y_int(), 40);
      EXPECT_EQ(a.work.routine1, 5) << "the turn comes after the landing";
    }
  }
  EXPECT_GT(landed_at, 0);
  EXPECT_GT(frames, landed_at);
  EXPECT_LT(a.work.x_int(), 100) << "it leapt back";
}

// Character 4's match pose walks 2 pixels a frame until it is less than 48
// short of the arrival; an arrival on its other side stops it after one step.
TEST_F(Fighters, CharacterFoursMatchPoseWalksToTheArrival) {
  for (const int arrival_dx : {200, -100}) {
    Rebind(a, kVersionDamson, 4);
    set_cur_work(&a.work);
    a.round_wins = 2;
    game_state.final_stage = 1;
    ending_phase = 2;
    a.work.routine3 = 1;
    fgt_c0_victory_run();
    ASSERT_EQ(a.work.routine3, 2);
    WorkRecord* e = Area(a).c0_victory_effect.get();
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->kind, 9);
    e->set_x_int(a.work.x_int() + arrival_dx);
    a.work.facing = arrival_dx > 0 ? 1 : 0;
    a.work.routine3 = 3;
    const int16_t x0 = a.work.x_int();
    int frames = 0;
    while (a.work.routine3 == 3 && frames < 200) fgt_c0_victory_run(), ++frames;
    if (arrival_dx > 0) {
      EXPECT_LT(e->x_int() - a.work.x_int(), 48);
      EXPECT_EQ(a.work.x_int() - x0, 2 * frames);
    } else {
      EXPECT_EQ(frames, 1);
      EXPECT_EQ(a.work.x_int(), x0 - 2);
    }
  }
  // No effect work free: it waits in its step and tries again.
  Rebind(a, kVersionDamson, 4);
  set_cur_work(&a.work);
  a.round_wins = 2;
  game_state.final_stage = 1;
  ending_phase = 2;
  a.work.routine3 = 1;
  while (WorkRecord* w = eff_alloc()) w->active = 1;
  fgt_c0_victory_run();
  EXPECT_EQ(a.work.routine3, 1);
  effect_slots.works[0].active = 0;
  fgt_c0_victory_run();
  EXPECT_EQ(a.work.routine3, 2);
}

// The victory pose is bit rand8 & 15 of 0x1082 after one won round, of
// 0xef7d after the match.
TEST_F(Fighters, TheVictoryPoseIsABitOfTheRoundsMask) {
  for (const uint8_t wins : {uint8_t(1), uint8_t(2)}) {
    const uint32_t mask = wins == 1 ? 0x1082 : 0xef7d;
    for (int bit = 0; bit < 16; ++bit) {
      Rebind(a, kVersionAspen, 0);
      set_cur_work(&a.work);
      a.round_wins = wins;
      fgt_c0_victory_run();  // the one-frame wait
      NextDraw([&] { return (rand8() & 15) == bit; });
      fgt_c0_victory_run();
      EXPECT_EQ(a.pose_done, 1);
      const auto* groups = static_cast<const pf::Ptr32<const pf::Ptr32<const FighterFrame>>*>(
          side_routine_slots()[0].slots[kSlotAnimationTable].get());
      const uint8_t pose = uint8_t(mask >> bit & 1);
      EXPECT_EQ(a.work.frame_ptr.get(), reinterpret_cast<const uint8_t*>(groups[kC0Victory].get()[pose].get()))
          << wins << " " << bit;
    }
  }
}

// Both sides character 0, side 0 NORMAL and side 1 DAMSON: the init that
// ran last decides both sides' shots; NORMAL character 0 takes ASPEN's air
// check, character 4 the NORMAL form.
TEST_F(Fighters, TheLastInitDecidesBothSidesShotsAndTheTablesCrossVersions) {
  Rebind(a, kVersionNormal, 0);
  Rebind(b, kVersionDamson, 0);
  EXPECT_EQ(fgt_shot_word(kShotC0), fgt_d0_shot_dispatch);
  Rebind(a, kVersionNormal, 0);
  EXPECT_EQ(fgt_shot_word(kShotC0), fgt_n0_shot_dispatch);
  EXPECT_EQ(fgt_c0_table(0, kVersionNormal).words[kSlotJumpAttackCheck].raw(),
            fgt_c0_table(0, kVersionAspen).words[kSlotJumpAttackCheck].raw());
  EXPECT_NE(fgt_c0_table(4, kVersionNormal).words[kSlotJumpAttackCheck].raw(),
            fgt_c0_table(4, kVersionAspen).words[kSlotJumpAttackCheck].raw());
  Rebind(a, kVersionAspen, 4);
  EXPECT_EQ(fgt_shot_word(kShotC4), fgt_a4_shot_dispatch);
  // A computer character 0 or 4 of any version installs DAMSON's shot.
  for (const int8_t version : {int8_t(kVersionNormal), int8_t(kVersionAspen)}) {
    for (const uint8_t character : {uint8_t(0), uint8_t(4)}) {
      b.human = 0, b.character = character, b.work.version = version;
      version_selection[1] = uint32_t(version);
      set_cur_work(&b.work);
      plr_dispatch();
      EXPECT_EQ(fgt_shot_word(character == 0 ? kShotC0 : kShotC4),
                character == 0 ? fgt_d0_shot_dispatch : fgt_d4_shot_dispatch);
    }
  }
  const int8_t boxes[8] = {-24, 53, 24, 16, -24, 53, 24, 16};
  const auto* table = static_cast<const int8_t*>(side_routine_slots()[0].slots[kSlotThrowBoxes].get());
  for (int i = 0; i < 8; ++i) EXPECT_EQ(table[i], boxes[i]);
  EXPECT_TRUE(faults.empty()) << faults;
}

}  // namespace

namespace {

using Groups = pf::Ptr32<const pf::Ptr32<const FighterFrame>>;

// The frames a sequence shows, followed as the animation steps (at most
// `steps` frame changes); empty when it reaches a blank record (past its
// group's frames) or has no frame at all.
std::vector<const FighterFrame*> Walk(const FighterFrame* f, int steps) {
  std::vector<const FighterFrame*> seen;
  for (int i = 0; i < steps && f != nullptr; ++i) {
    if (f->timer == 0) return {};
    seen.push_back(f);
    f = f->attribute < 0 ? f + f->jump : f + 1;
  }
  return seen;
}

// Each of characters 0's and 4's tables in each version is built from its
// checked move frames (the data builder checks the descriptions at build
// time: tests/fighter_moves_test.cpp there): every group and sequence the
// routines start shows the described frames (the shots with their push
// box), every picture the frames name is in the character's built
// fighter bank, and the throw boxes and holds are there.
TEST(FighterData, CharactersZeroAndFoursTablesShowTheirCheckedMoveFrames) {
  for (const int character : {0, 4}) {
    const MoveFrames rows = move_frames(character);
    ASSERT_GT(rows.count, 0) << character;
    for (int version = 0; version < 3; ++version) {
      const C0Data& d = c0_data(character, version);
      const auto* groups = static_cast<const Groups*>(d.anim_table);
      const auto* shots = static_cast<const Groups*>(d.effect_anims);
      const std::string what = "character " + std::to_string(character) + " v" + std::to_string(version);
      for (int g = 0; g < 32; ++g) ASSERT_TRUE(groups[g].get() != nullptr && groups[g].get()[0]) << what << " " << g;
      // Each described row is its sequence's next frame in the table.
      int group = -1, sequence = -1;
      const FighterFrame* at = nullptr;
      for (int i = 0; i < rows.count; ++i) {
        const MoveFrame& m = rows.rows[i];
        if (m.group != group || m.sequence != sequence) {
          group = m.group, sequence = m.sequence;
          at = (m.group == kMoveShotGroup ? shots[0] : groups[m.group]).get()[m.sequence].get();
        }
        ASSERT_NE(at, nullptr);
        EXPECT_EQ(at->timer, m.time) << what << " group " << group << " seq " << sequence;
        EXPECT_EQ(at->attribute, m.attribute) << what << " group " << group << " seq " << sequence;
        EXPECT_EQ(at->rest[kFrameAttack - 8], m.attack) << what << " group " << group << " seq " << sequence;
        if (m.group == kMoveShotGroup) {
          EXPECT_EQ(at->rest[kFramePush - 8], 1);
        }
        ++at;
      }
      // Every picture the frames name is in the character's built bank.
      const size_t frame_count = damson_data::FramePatterns(character).size();
      ASSERT_EQ(frame_count, size_t(kC0PictureFirst + kC0Pictures)) << what;
      for (uint8_t g = 32; g < kC0Groups; ++g) {
        for (int s = 0; s < 16; ++s) {
          for (const FighterFrame* f : Walk(groups[g].get()[s].get(), 16)) {
            EXPECT_LT(f->pattern, frame_count) << what << " group " << int(g);
          }
        }
      }
      for (int s = 0; s < 3; ++s) {
        for (const FighterFrame* f : Walk(shots[0].get()[s].get(), 4)) EXPECT_LT(f->pattern, frame_count) << what;
      }
      constexpr int8_t kBox[4] = {-24, 53, 24, 16};
      for (int i = 0; i < 8; ++i) EXPECT_EQ(d.throw_boxes[i], kBox[i % 4]) << what;
      for (int v = 0; v < kHoldVictims; ++v) EXPECT_NE(d.holds->lists[v].get(), nullptr) << what << ": a list a victim character";
      EXPECT_GE(d.holds->length, 1) << what;
    }
  }
}

}  // namespace
