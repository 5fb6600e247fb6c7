// Character 3's commands and shot: a completed command starts only with the
// player free and is otherwise buffered (the punch first) for the command
// check, the shot move throws one shot at a time, the shot's start and its
// ends, and NORMAL's start test, random command and ending byte.
#include "titles/damson/tests/c3_fixture.h"

namespace {

using namespace c3test;

// A reader just released, its window 8 frames.
void Released(C3Reader& r) { r = C3Reader{3, 0, 8, 0, 0}; }

struct Character3Commands : Character3 {
  // The frames of the shot move until its shot leaves (at most 40).
  void RunToShot(PlayerWork& p) {
    for (int i = 0; i < 40 && p.shot.get() == nullptr && p.work.routine1 == 6; ++i) {
      Pads(p, 0);
      fgt_c3_command_move_run(0, 0, nullptr);
    }
  }
  static int Sparks() {
    int n = 0;
    for (const WorkRecord& e : effect_slots.works) n += e.active != 0 && e.routine_no == kShotSparkRoutine && e.kind == kShotSpark;
    return n;
  }
};

TEST_F(Character3Commands, ACompletedCommandStartsWhenThePlayerIsFreeAndIsBufferedOtherwise) {
  const struct {
    const char* what;
    int8_t version;
    bool punch, kick;  // the readers completing this frame
    uint8_t state;
    bool airborne, shot_flying;
    uint16_t also_held;  // directions held with the go direction
    int started;   // -1 none, else c3_command_move
    int buffered;  // cmd_index kept, -1 none
  } cases[] = {
      {"punch, free", kVersionDamson, true, false, 0, false, false, 0, 0, 0},
      {"kick, free", kVersionAspen, false, true, 0, false, false, kFwd, 1, 1},
      {"punch in the air", kVersionDamson, true, false, 0, true, false, 0, -1, 0},
      {"kick in the air", kVersionDamson, false, true, 0, true, false, 0, -1, 1},
      {"punch with a shot flying", kVersionDamson, true, false, 0, false, true, 0, -1, -1},
      {"kick with a shot flying", kVersionDamson, false, true, 0, false, true, 0, 1, 1},
      {"both while hit", kVersionDamson, true, true, 7, false, false, 0, -1, 0},
      {"both while hit, ASPEN", kVersionAspen, true, true, 7, false, false, 0, -1, 0},
      {"punch, NORMAL", kVersionNormal, true, false, 0, false, false, 0, 0, -1},
      {"toward with up", kVersionDamson, true, false, 0, false, false, kUp, -1, -1},
      {"toward with down", kVersionDamson, true, false, 0, false, false, kDown, -1, -1},
      {"up with back", kVersionDamson, false, true, 0, false, false, kBack, 1, 1},
  };
  for (const auto& c : cases) {
    Rebind(a, c.version);
    a.work.routine1 = c.state;
    a.air_state = c.airborne ? 1 : 0;
    WorkRecord fake{};
    if (c.shot_flying) a.shot = &fake;
    a.cmd_index = 9;
    if (c.punch) Released(Area(a).c3_punch);
    if (c.kick) Released(Area(a).c3_kick);
    // Toward with the medium punch; up with the medium kick.
    const uint16_t held = uint16_t((c.punch ? kFwd : kUp) | c.also_held), pressed = c.punch ? kMP : kMK;
    // Up with toward is not toward alone: the punch reader waits on a frame
    // of both. So the two complete on one frame of toward, then up.
    if (c.punch && c.kick) {
      Hook(a, kFwd, kMP);
      Hook(a, kUp | kFwd, kMK);
    } else {
      Hook(a, held, pressed);
    }
    if (c.started >= 0) {
      EXPECT_EQ(a.work.routine1, 6) << c.what;
      EXPECT_EQ(Area(a).c3_command_move, c.started) << c.what;
      EXPECT_EQ(c.started == 0 ? Area(a).c3_shot_strength : Area(a).c3_rising_strength, 1) << c.what;
    } else {
      EXPECT_EQ(a.work.routine1, c.state) << c.what;
    }
    if (c.buffered >= 0) {
      EXPECT_EQ(a.cmd_index, c.buffered) << c.what;
      EXPECT_EQ(a.cmd_strength, 1) << c.what;
    } else {
      EXPECT_EQ(a.cmd_index, 9) << c.what;
    }
    a.shot = nullptr;
  }
}

TEST_F(Character3Commands, TheCommandCheckStartsTheBufferedCommandOnceThePlayerIsFree) {
  const struct {
    uint8_t index, strength;
    uint8_t mark;  // cmd_buffered
    bool shot_flying;
    uint8_t result;
  } cases[] = {{0, 2, 1, false, 1}, {1, 0, 1, false, 1}, {0, 1, 0, false, 0}, {0, 1, 1, true, 0}, {1, 1, 1, true, 1}};
  for (const auto& c : cases) {
    Rebind(a, kVersionDamson);
    a.cmd_index = c.index, a.cmd_strength = c.strength;
    a.reaction_mark = c.mark;
    WorkRecord fake{};
    if (c.shot_flying) a.shot = &fake;
    set_cur_work(&a.work);
    EXPECT_EQ(fgt_c3_command_check(), c.result);
    if (c.result != 0) {
      EXPECT_EQ(a.work.routine1, 6);
      EXPECT_EQ(Area(a).c3_command_move, c.index);
      EXPECT_EQ(c.index == 0 ? Area(a).c3_shot_strength : Area(a).c3_rising_strength, c.strength);
    }
    a.shot = nullptr;
  }
}

TEST_F(Character3Commands, TheShotMoveThrowsOneShotAtATimeFromItsMuzzle) {
  const struct {
    int8_t version;
    uint8_t side;
    int16_t palette;
  } cases[] = {{kVersionDamson, 0, 2}, {kVersionDamson, 1, 17}, {kVersionNormal, 0, 1}, {kVersionNormal, 1, 16}};
  for (const auto& c : cases) {
    obj_pools_init();
    PlayerWork& p = player_works[c.side];
    // The pools' set-up clears both sides.
    Rebind(a, kVersionDamson);
    Rebind(b, kVersionDamson);
    Rebind(p, c.version);
    Released(Area(p).c3_punch);
    Hook(p, p.side == 0 ? kFwd : kBack, kSP);
    ASSERT_EQ(p.work.routine1, 6) << int(c.version) << int(c.side);
    RunToShot(p);
    WorkRecord* shot = p.shot.get();
    ASSERT_NE(shot, nullptr);
    EXPECT_EQ(shot->routine_no, kShotC3);
    EXPECT_EQ(shot->kind, 2) << "the strong punch's shot";
    shot_run_all();
    const int16_t ahead = p.work.facing != 0 ? 64 : -64;
    EXPECT_EQ(shot->x_int(), p.work.x_int() + ahead);
    EXPECT_EQ(shot->y_int(), p.work.y_int() + 50);
    EXPECT_EQ(shot->palette, c.palette);
    EXPECT_EQ(shot->threat, 1);
    const int16_t x = shot->x_int();
    shot_run_all();
    EXPECT_EQ(shot->x_int() - x, p.work.facing != 0 ? 5 : -5) << "5 pixels a frame at strength 2";
    // A second punch command while it flies is refused.
    for (int i = 0; i < 60 && p.work.routine1 == 6; ++i) {
      Pads(p, 0);
      fgt_c3_command_move_run(0, 0, nullptr);
    }
    Released(Area(p).c3_punch);
    Hook(p, p.side == 0 ? kFwd : kBack, kWP);
    EXPECT_NE(p.work.routine1, 6);
    EXPECT_EQ(Area(p).c3_punch.step, 4) << "the window keeps running";
  }
}

TEST_F(Character3Commands, ShotsThatCancelSparkAndGoAtOnceWhileOneThatLeavesFinishesFirst) {
  fgt_shot_word_set(kShotC3, fgt_d3_shot_dispatch);
  // Both shots, 100 apart, facing each other: they meet at once.
  b.work.x = a.work.x + (100 + 128) * 65536;
  for (PlayerWork* p : {&a, &b}) {
    p->attack_strength = 0;
    set_cur_work(&p->work);
    fgt_shot_fire(*p, kShotC3);
  }
  WorkRecord* shots[2] = {a.shot.get(), b.shot.get()};
  int finishes = 0;
  for (int i = 0; i < 10 && (shots[0]->active != 0 || shots[1]->active != 0); ++i) {
    shot_run_all();
    for (WorkRecord* s : shots) finishes += s->active != 0 && s->routine0 == 2;
  }
  EXPECT_EQ(shots[0]->active, 0);
  EXPECT_EQ(shots[1]->active, 0);
  EXPECT_EQ(Sparks(), 2);
  EXPECT_EQ(finishes, 0) << "a cancelled shot goes straight to its release";
  EXPECT_EQ(a.shot.get(), nullptr);
  EXPECT_EQ(b.shot.get(), nullptr);
}

TEST_F(Character3Commands, NormalRefusesACommandFromItsSixthAttackFrameOn) {
  for (const uint8_t frames : {0, 5, 6, 9}) {
    Rebind(a, kVersionNormal);
    Area(a).c3_attack_frames = frames;
    Released(Area(a).c3_punch);
    Hook(a, kFwd, kMP);
    EXPECT_EQ(a.work.routine1 == 6, frames < 6) << int(frames);
    if (frames < 6) {
      EXPECT_EQ(Area(a).c3_shot_strength, 1) << "the punch of the toward frame";
    }
  }
}

TEST_F(Character3Commands, NormalsPressStartsACommandMoveAboutOnceIn512) {
  Rebind(a, kVersionNormal);
  game_state.rand_state = 1234;
  int commands = 0;
  for (int i = 0; i < 32768; ++i) {
    a.work.routine1 = 0;
    Area(a).c3_attack_frames = 0;
    Pads(a, 0, (i & 1) != 0 ? kWP : kWK);
    a.pad_prev = 0;
    if (fgt_c3_stand_attack_check() == uint8_t(-1)) {
      ++commands;
      EXPECT_EQ(a.work.routine1, 6);
    }
    game_state.one_in_512 = 0;
  }
  EXPECT_GE(commands, 32);
  EXPECT_LE(commands, 128);
}

TEST_F(Character3Commands, NormalsKickCommandStrengthIsTheEndingsByteAndStaysThere) {
  // So a strength of 1 or 2 left from the round lets the second arrival in
  // without waiting for the first; ASPEN and DAMSON clear the byte.
  for (const int8_t version : {kVersionNormal, kVersionDamson}) {
    Rebind(a, version);
    Rebind(b, version);
    Released(Area(a).c3_kick);
    Hook(a, kUp, kSK);
    EXPECT_EQ(c3_kick_cmd_strength(a), 2);
    EXPECT_EQ(&c3_kick_cmd_strength(a) == &c3_ending_flag(a), version == kVersionNormal);
    if (version != kVersionNormal) c3_ending_flag(a) = 5;
    b.work.x = a.work.x + 20 * 65536;
    a.work.routine1 = 8, a.work.routine3 = 2;
    ending_phase = 2;
    set_cur_work(&a.work);
    fgt_c3_victory_run();
    fgt_c3_victory_run();
    EXPECT_EQ(Area(a).c3_ending_step, 2);
    EXPECT_EQ(c3_ending_flag(a), version == kVersionNormal ? 2 : 0);
  }
}

}  // namespace
