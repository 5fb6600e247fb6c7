// Character 6 on two bound fighters (the real state machine, scripted
// pads): the repeats, the holds' times, the throws to their end, the command
// circle's windows and punch test, the two-button moves with their path
// effects, NORMAL's command throw and surprise move, the victory poses and
// the arrival, and the tables' cross-version entries.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "shell/system/debug_print.h"
#include "titles/damson/fighters/c0_c4.h"
#include "titles/damson/fighters/c6.h"
#include "titles/damson/fighters/c6_fields.h"
#include "titles/damson/fighters/c6_rules.h"
#include "titles/damson/fighters/character_tables.h"
#include "titles/damson/player/hit_rules.h"
#include "titles/damson/player/player_dispatch.h"
#include "titles/damson/player/player_frame.h"
#include "titles/damson/player/routine_slots.h"
#include "titles/damson/fighters/common_data.h"
#include "titles/damson/system/pad_words.h"
#include "titles/damson/system/scratch_work.h"
#include "titles/damson/work/animation.h"
#include "titles/damson/work/game_state.h"
#include "titles/damson/work/object_pools.h"
#include "titles/damson/work/random.h"
#include "titles/damson/tests/fighter_sides.h"

namespace {

constexpr uint16_t kPlusX = kPadRight, kMinusX = kPadLeft, kDown = kPadDown, kUp = kPadUp;
constexpr uint16_t kWP = 0x80, kMP = 0x10, kSP = 0x04, kWK = 0x40, kMK = 0x20;
void (*const kInits[3])() = {fgt_n6_init, fgt_a6_init, fgt_d6_init};
struct C6 : fightertest::CharacterSides {
  C6() : CharacterSides(6, kInits) {}
  int PathEffects() { return OwnEffects(); }
};

TEST_F(C6, TheTablesCrossVersionsAndTheInitsCopySeventeenWords) {
  const struct {
    int8_t version;
    const void* init;
    const void* command_check;
    const void* victory;
  } cases[] = {
      {kVersionNormal, reinterpret_cast<const void*>(fgt_d6_init), reinterpret_cast<const void*>(fgt_d6_init),
       reinterpret_cast<const void*>(fgt_d6_victory_run)},
      {kVersionAspen, reinterpret_cast<const void*>(fgt_c6_own_init_v),
       reinterpret_cast<const void*>(fgt_c6_command_check), reinterpret_cast<const void*>(fgt_c6_victory_run_v)},
      {kVersionDamson, reinterpret_cast<const void*>(fgt_d6_init),
       reinterpret_cast<const void*>(fgt_c6_command_check), reinterpret_cast<const void*>(fgt_d6_victory_run)},
  };
  for (const auto& c : cases) {
    const CharacterTable& t = fgt_c6_table(c.version);
    auto routine = [&](int slot) {
      return reinterpret_cast<const void*>(pf::RoutineRef<void()>::FromRaw(t.words[slot].raw()).get());
    };
    for (int slot : {0, 12, 13, 14}) EXPECT_EQ(routine(slot), c.init) << int(c.version) << " slot " << slot;
    EXPECT_EQ(routine(kSlotSpecialCheck), c.command_check) << int(c.version);
    EXPECT_EQ(routine(kSlotRoundOverPose), c.victory) << int(c.version);
    // Slot 17 keeps what the side's previous character left.
    Bind(a, 0, c.version, [] { fgt_d0_init(); });
    const pf::Ptr32<const void> before = side_routine_slots()[0].slots[kSlotEffectAnimations];
    set_cur_work(&a.work);
    kInits[c.version]();
    EXPECT_EQ(side_routine_slots()[0].slots[kSlotEffectAnimations].raw(), before.raw());
    EXPECT_EQ(side_routine_slots()[0].slots[kSlotAnimationTable].raw(), t.words[kSlotAnimationTable].raw());
  }
}

// A repeat press in a repeat frame replays the weak punch; when a movement
// is chosen the press moves instead, and the movement's own state takes
// the press in that frame (a crouch a crouching punch, a stand a standing
// one, a jump no attack).
TEST_F(C6, AWeakPunchRepeatsByItsDistanceOrMovesWhenAMovementIsChosen) {
  const struct {
    uint8_t kind;
    int16_t distance;
    uint16_t held;
    uint8_t seq;    // the repeat's sequence
    bool moved;     // the press moved instead
    uint8_t state;  // after a move: the state and the attack kind it took
    uint8_t kind_after;
  } cases[] = {
      {0, 39, 0, 0, false, 5, 0},    {0, 40, 0, 1, false, 5, 0},   {1, 39, kDown, 0, false, 5, 1},
      {1, 90, kDown, 0, false, 5, 1}, {0, 30, kDown, 0, true, 5, 1}, {0, 30, kUp, 0, true, 2, 0},
      {1, 30, 0, 0, true, 5, 0},
  };
  for (const auto& c : cases) {
    Rebind(kVersionAspen);
    Pads(a, c.kind != 0 ? kDown : 0, kWP);
    a.opp_distance = 20;
    ASSERT_EQ(c.kind != 0 ? fgt_c6_crouch_attack_check() : fgt_c6_stand_attack_check(), 1);
    Attack(c.kind, false, a.attack_seq);
    // Up to the repeat frame (mark 1), then the press again.
    int frames = 0;
    do Frame(c.kind != 0 ? kDown : 0); while ((a.work.frame_attr & 0xff) == 0 && ++frames < 20);
    a.opp_distance = c.distance;
    Pads(a, c.held, kWP);
    fgt_c6_attack_run(0, 0, nullptr);
    if (c.moved) {
      EXPECT_EQ(a.work.routine1, c.state) << int(c.kind) << " held " << c.held;
      if (c.state == 5) {
        EXPECT_EQ(a.work.routine2, 0) << "a new attack, not the repeat";
        EXPECT_EQ(a.attack_kind, c.kind_after);
      }
      continue;
    }
    EXPECT_EQ(a.work.routine1, 5);
    EXPECT_EQ(a.work.routine2, 1);
    EXPECT_EQ(a.attack_seq, c.seq) << "kind " << int(c.kind) << " at " << c.distance;
    EXPECT_EQ(a.work.frame_ptr.get(), Playing(uint8_t(kC6StandPunch + 2 * c.kind), c.seq));
  }
}

// A hold without mashing lasts its kind's time, then knocks the opponent down.
TEST_F(C6, AHoldTimesOutAfterItsKindsTime) {
  const struct {
    uint8_t kind, seq, hold;
    int frames;
  } cases[] = {{0, 5, 0, 180}, {0, 7, 1, 150}, {1, 5, 2, 180}, {1, 6, 3, 180}};
  for (const auto& c : cases) {
    Rebind(kVersionDamson);
    c6_area(a).c6_hold_kind = c.hold;
    b.vitality = b.vitality_shown = 30000;
    Attack(c.kind, false, c.seq);
    int frames = 0;
    while (a.work.routine1 == 5 && frames < 400) {
      Pads(a, 0, 0);
      // A bite's hit stop holds the hold's time.
      if (a.hit_stop == 0) ++frames;
      fgt_c6_attack_run(0, 0, nullptr);
    }
    // The first frame starts the hold; then one a frame until it runs out.
    EXPECT_EQ(frames, c.frames + 1) << "hold " << int(c.hold);
    EXPECT_LT(b.vitality, 30000) << "hold " << int(c.hold) << " bites";
  }
}

// Every throw lands its hit on the opponent (its reaction and direction)
// and ends in a neutral state.
TEST_F(C6, EachThrowHitsAndEndsInNeutral) {
  const struct {
    uint8_t kind;
    bool kick;
    uint8_t seq;
    uint16_t held;
    uint8_t reaction, from;
  } cases[] = {{0, false, 4, kPlusX, 1, 1}, {0, false, 6, 0, 0, 0}, {0, false, 6, kPlusX, 0, 1},
               {0, true, 6, kMinusX, 1, 0}, {0, true, 7, 0, 1, 1},    {1, false, 3, 0, 2, 1},
               {1, false, 3, kMinusX, 2, 0}, {1, false, 4, 0, 3, 0}};
  for (const auto& c : cases) {
    Rebind(kVersionAspen);
    Attack(c.kind, c.kick, c.seq);
    int frames = 0;
    while (a.work.routine1 == 5 && frames < 300) Frame(c.held), ++frames;
    EXPECT_LT(frames, 300) << int(c.kind) << " " << int(c.seq);
    EXPECT_EQ(b.down_kind, c.reaction) << int(c.kind) << " " << int(c.seq) << " held " << c.held;
    EXPECT_EQ(b.hit_from, c.from) << int(c.kind) << " " << int(c.seq) << " held " << c.held;
  }
}

// The circle +x, up, -x, down then a punch; the window each direction has.
TEST_F(C6, TheCircleIgnoresDiagonalsAndEachDirectionHasTheDrawnWindow) {
  for (const int8_t version : {int8_t(kVersionAspen), int8_t(kVersionDamson)}) {
    const int extra = version == kVersionDamson ? 3 : 0;
    for (int draw = 0; draw < 32; ++draw) {
      Rebind(version);
      NextDraw([&] { return (rand8() & 31) == draw; });
      Hook(kPlusX);
      Hook(kUp);  // read from the frame before: +x starts the circle
      C6Area& f = c6_area(a);
      ASSERT_EQ(f.c6_cmd_step, 1);
      EXPECT_EQ(f.c6_cmd_timer, kC6CommandTimes[draw] + extra);
      EXPECT_GE(f.c6_cmd_timer, 8 + extra);
      EXPECT_LE(f.c6_cmd_timer, 15 + extra);
    }
  }
  // A diagonal held neither advances nor resets; the next direction does.
  Rebind(kVersionAspen);
  C6Area& f = c6_area(a);
  Hook(kPlusX);
  Hook(kPlusX | kUp);
  Hook(kPlusX | kUp);
  EXPECT_EQ(f.c6_cmd_step, 1);
  Hook(kUp);
  Hook(kMinusX);
  EXPECT_EQ(f.c6_cmd_step, 2);
  Hook(kDown);
  EXPECT_EQ(f.c6_cmd_step, 3);
  Hook(0);
  EXPECT_EQ(f.c6_cmd_step, 4);
  // Too late: the window runs out and the reader starts over.
  Rebind(kVersionAspen);
  Hook(kPlusX);
  int frames = 0;
  while (c6_area(a).c6_cmd_step == 1 && frames < 40) Hook(0), ++frames;
  EXPECT_EQ(c6_area(a).c6_cmd_step, 0);
  EXPECT_LE(frames, 15);
}

// After the circle: the weak punch within 0-13, medium 0-10, strong 0-8;
// a release counts as a press.
TEST_F(C6, ThePunchAfterTheCircleIsTakenWithinItsStrengthsWindow) {
  const struct {
    uint16_t button;
    int16_t last;
    int8_t strength;
  } cases[] = {{kWP, 13, 0}, {kMP, 10, 1}, {kSP, 8, 2}};
  for (const auto& c : cases) {
    for (const bool release : {false, true}) {
      for (int16_t t = 0; t <= 13; ++t) {
        Rebind(kVersionAspen);
        C6Area& f = c6_area(a);
        f.c6_cmd_step = 4, f.c6_cmd_timer = t, f.c6_cmd_strength = -1;
        a.cmd_strength = 9;
        if (release) {
          a.pad_held = c.button;
          Pads(a, 0, 0);
        } else {
          Pads(a, 0, c.button);
        }
        fgt_c6_command_read();
        const bool taken = t <= c.last;
        EXPECT_EQ(f.c6_cmd_strength, taken ? c.strength : -1) << c.button << " at " << t << " release " << release;
        EXPECT_EQ(a.cmd_strength, taken ? c.strength : 9);
      }
    }
  }
  // No usable punch: it waits, and gives up at 14.
  Rebind(kVersionAspen);
  C6Area& f = c6_area(a);
  f.c6_cmd_step = 4, f.c6_cmd_timer = 0;
  for (int i = 0; i < 13; ++i) Hook(0);
  EXPECT_EQ(f.c6_cmd_step, 4);
  Hook(0);
  EXPECT_EQ(f.c6_cmd_step, 0);
}

TEST_F(C6, TheCircleAndAPunchThrowAndTheThrowLands) {
  for (const int8_t version : {int8_t(kVersionNormal), int8_t(kVersionAspen), int8_t(kVersionDamson)}) {
    Rebind(version);
    Frame();  // a standing frame (NORMAL's cancel window opens)
    for (uint16_t d : {kPlusX, kUp, kMinusX, kDown}) Hook(d);
    Hook(0);
    Frame(0, kWP);
    ASSERT_EQ(a.work.routine1, 6) << int(version);
    int frames = 0;
    while (a.work.routine1 == 6 && frames < 300) Frame(), ++frames;
    EXPECT_LT(frames, 300);
    EXPECT_LT(b.vitality, 144) << int(version);
  }
}

TEST_F(C6, TwoButtonMovesLastTheirFramesAndTrailTheirEffects) {
  const struct {
    int8_t version;
    uint16_t pressed;
    int frames;
    int effects;
    uint8_t kind;
  } cases[] = {
      {kVersionAspen, kWP | kMP, 61, 3, 1},
      {kVersionDamson, kWK | kMK, 48, 2, 2},
      {kVersionDamson, kWP | kSP | kWK | kMK, 61, 3, 1},
      {kVersionAspen, kWK | kMK, 0, 0, 0},
  };
  for (const auto& c : cases) {
    Rebind(c.version);
    Frame(0, c.pressed);
    if (c.frames == 0) {
      EXPECT_NE(a.work.routine1, 6);
      continue;
    }
    ASSERT_EQ(a.work.routine1, 6);
    EXPECT_EQ(c6_area(a).c6_special_kind, c.kind);
    int frames = 1;  // the press's frame ran the first
    while (a.work.routine1 == 6 && frames < 100) Frame(kPlusX), ++frames;
    EXPECT_EQ(frames, c.frames) << int(c.version) << " " << c.pressed;
    EXPECT_EQ(PathEffects(), c.effects);
  }
  // Punches in two frames, or one already held, start nothing.
  Rebind(kVersionAspen);
  Frame(0, kWP);
  Frame(kWP, kMP);
  EXPECT_NE(a.work.routine1, 6);
  EXPECT_EQ(PathEffects(), 0);
}

TEST_F(C6, APairOrCircleInAHitReactionIsBufferedExceptInNormal) {
  for (const int8_t version : {int8_t(kVersionAspen), int8_t(kVersionNormal)}) {
    Rebind(version);
    a.work.routine1 = 7;
    Hook(0, kWP | kMP);
    EXPECT_EQ(a.work.routine1, 7);
    if (version == kVersionNormal) {
      EXPECT_EQ(a.cmd_buffer_locked, 0);
      // A circle finished in the reaction: its throw try is refused, and
      // nothing keeps it.
      c6n_area(a).c6_cmd_step = 4, c6n_area(a).c6_cmd_timer = 0, c6n_area(a).c6_cancel_timer = 5;
      Hook(0, kWP);
      EXPECT_EQ(a.work.routine1, 7);
      EXPECT_EQ(a.cmd_buffer_locked, 0);
      continue;
    }
    EXPECT_EQ(a.cmd_buffer_locked, 1);
    EXPECT_EQ(a.cmd_index, 1);
    // The reaction over, the buffered start runs it.
    a.work.routine1 = 0;
    EXPECT_EQ(fgt_c6_command_check(), 1);
    EXPECT_EQ(a.work.routine1, 6);
    EXPECT_EQ(c6_area(a).c6_special_kind, 1);
  }
}

TEST_F(C6, NormalsCommandThrowNeedsTheCancelWindow) {
  Rebind(kVersionNormal);
  C6nArea& n = c6n_area(a);
  Pads(a, 0, 0);
  fgt_n6_stand_attack_check();
  EXPECT_EQ(n.c6_cancel_timer, 5);
  // Five attack frames without delay close it.
  Attack(0, false, 2);
  for (int i = 0; i < 5; ++i) fgt_c6_attack_run(0, 0, nullptr);
  EXPECT_EQ(n.c6_cancel_timer, 0);
  a.work.routine1 = 0;
  EXPECT_EQ(fgt_n6_command_throw_try(), 0);
  EXPECT_EQ(a.work.routine1, 0);
  // The next standing neutral frame renews it.
  Pads(a, 0, 0);
  fgt_n6_stand_attack_check();
  EXPECT_EQ(fgt_n6_command_throw_try(), 1);
  EXPECT_EQ(a.work.routine1, 6);
}

// The 1-in-512 event on a punch: a clear bit of the mask starts the
// punch-pair move, a set bit the command throw try with the circle's punch
// strength. With this random generator the draw after the event always
// falls on a clear bit.
TEST_F(C6, NormalsSurpriseMoveIsThePunchPairOrATryThatNeedsAStrength) {
  int events = 0;
  for (uint32_t s = 0; s < 65536; ++s) {
    game_state.rand_state = uint16_t(s);
    if (rand_one_in_512() == 0) continue;
    ++events;
    EXPECT_EQ(0x22844224u >> (rand8() & 31) & 1, 0u) << s;
  }
  EXPECT_GT(events, 0);
  Rebind(kVersionNormal);
  NextDraw([] { return rand_one_in_512() != 0; });
  Pads(a, 0, kWP);
  EXPECT_EQ(fgt_n6_stand_attack_check(), 1);
  EXPECT_EQ(a.attack_seq, 8);
  EXPECT_EQ(game_state.one_in_512, 0);

  const struct {
    uint16_t button;
    int16_t timer;
    int16_t opponent_x;
    bool starts;
  } cases[] = {{kWP, 20, 130, true}, {kMP, 10, 130, true}, {kMP, 11, 130, false}, {kSP, 8, 130, true},
               {kSP, 9, 130, false}, {kWP, 0, 400, false}};
  for (const auto& c : cases) {
    Rebind(kVersionNormal);
    c6n_area(a).c6_cancel_timer = 5;
    c6n_area(a).c6_cmd_timer = c.timer;
    b.work.set_x_int(c.opponent_x);
    Pads(a, 0, c.button);
    EXPECT_EQ(fgt_n6_surprise_throw() != 0, c.starts) << c.button << " " << c.timer;
    EXPECT_EQ(a.work.routine1 == 6, c.starts);
  }
}

TEST_F(C6, TheVictoryPoseIsABitOfItsMask) {
  const struct {
    uint8_t wins;
    bool bonus;
    int pose0;
  } cases[] = {{2, false, 13}, {1, false, 3}, {1, true, 8}};
  for (const auto& c : cases) {
    int pose0 = 0;
    for (int r = 0; r < 16; ++r) {
      Rebind(kVersionAspen);
      a.round_wins = c.wins;
      stage_state.bonus_stage = c.bonus ? 1 : 0;
      NextDraw([&] { return (rand8() & 15) == r; });
      set_cur_work(&a.work);
      fgt_a6_victory_run();
      EXPECT_EQ(round_state.win_pose, 1);
      pose0 += a.work.frame_ptr.get() == Playing(kC6Victory, 0) ? 1 : 0;
    }
    EXPECT_EQ(pose0, c.pose0) << int(c.wins) << " " << c.bonus;
  }
}

// After the match pose: 45 frames, the companion spawned 128 away on the
// camera's far side, the wait for its landing, the turn to it.
TEST_F(C6, TheArrivalWaitsForItsCompanionAndDamsonStandsStill) {
  for (const int8_t version : {int8_t(kVersionAspen), int8_t(kVersionDamson)}) {
    for (const int16_t x : {int16_t(100), int16_t(300)}) {
      Rebind(version);
      void (*run)() = version == kVersionDamson ? fgt_d6_victory_run : fgt_a6_victory_run;
      a.work.set_x_int(x);
      a.round_wins = 2;
      game_state.final_stage = 1;
      ending_phase = 2;
      set_cur_work(&a.work);
      run();
      int frames = 0;
      while (a.work.routine3 == 1 && frames < 200) run(), ++frames;
      ASSERT_EQ(a.work.routine3, 2);
      for (int i = 0; i < 45; ++i) {
        const auto before = a.work.frame_ptr.raw();
        const uint16_t timer = a.work.frame_timer;
        run();
        if (version == kVersionDamson) {
          EXPECT_TRUE(a.work.frame_ptr.raw() == before && a.work.frame_timer == timer);
        }
      }
      run();
      const WorkRecord* e = a.work.owner.get();
      ASSERT_NE(e, nullptr);
      EXPECT_EQ(e->routine_no, 37);
      EXPECT_EQ(e->kind, 15);
      EXPECT_EQ(e->y_int(), 240);
      const bool right = x >= camera_x(0) + 144;
      EXPECT_EQ(e->facing, right ? 1 : 0);
      EXPECT_EQ(e->x_int(), right ? x - 128 : x + 128);
      // No link yet: it waits.
      for (int i = 0; i < 5; ++i) run();
      EXPECT_EQ(c6_area(a).c6_victory_step, 1);
      // The companion's second work, not landed, then landed.
      WorkRecord* link = eff_alloc();
      ASSERT_NE(link, nullptr);
      link->timer16 = 0;
      const_cast<WorkRecord*>(e)->owner = link;
      run();
      EXPECT_EQ(c6_area(a).c6_victory_step, 1);
      link->timer16 = 1;
      run();
      EXPECT_EQ(c6_area(a).c6_victory_step, 2);
      EXPECT_EQ(a.work.facing, e->facing ^ 1);
      EXPECT_EQ(a.work.frame_ptr.get(), Playing(kC6Arrival, 0));
    }
  }
  // No effect work free: it still goes on to wait, and never arrives.
  Rebind(kVersionDamson);
  while (WorkRecord* w = eff_alloc()) w->active = 1;
  a.work.routine3 = 2;
  ending_phase = 2;
  set_cur_work(&a.work);
  fgt_d6_victory_run();
  EXPECT_EQ(c6_area(a).c6_victory_step, 1);
  EXPECT_EQ(a.work.owner.get(), nullptr);
  for (int i = 0; i < 5; ++i) fgt_d6_victory_run();
  EXPECT_EQ(c6_area(a).c6_victory_step, 1);
}

}  // namespace
