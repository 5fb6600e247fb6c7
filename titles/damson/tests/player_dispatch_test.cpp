// The binding of a side to its character: a human side runs its
// character's fighter init, a computer side the computer module's (12 on),
// and a character byte past the twelve binds nothing (reported once).
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "shell/system/debug_print.h"
#include "titles/damson/effects/effect_manager.h"
#include "titles/damson/player/player_dispatch.h"
#include "titles/damson/standins/player_control.h"
#include "titles/damson/work/game_state.h"
#include "titles/damson/work/object_pools.h"

namespace {

int ran = -1;
template <int N>
void Record() {
  ran = N;
}
template <int... N>
FighterRoutineTable Recorders(std::integer_sequence<int, N...>) {
  return FighterRoutineTable{{Record<N>...}};
}

std::string faults;

struct Dispatch : ::testing::Test {
  FighterRoutineTable saved = fighter_routine_table;
  SideRoutineSlots saved_slots[2] = {side_routine_slots()[0], side_routine_slots()[1]};
  Dispatch() { fighter_routine_table = Recorders(std::make_integer_sequence<int, kFighterRoutines>{}); }
  ~Dispatch() override {
    fighter_routine_table = saved;
    side_routine_slots()[0] = saved_slots[0], side_routine_slots()[1] = saved_slots[1];
    set_cur_work(nullptr);
  }
  static int Run(uint8_t side, uint8_t human, uint8_t character) {
    PlayerWork& p = player_works[side];
    p.side = side, p.human = human, p.character = character;
    set_cur_work(&p.work);
    ran = -1;
    plr_dispatch();
    return ran;
  }
};

TEST_F(Dispatch, AHumanSideRunsItsCharacterAndAComputerSideTheModule12On) {
  const struct {
    uint8_t side, human, character;
    int entry;
  } cases[] = {{0, 1, 0, 0}, {1, 1, 11, 11}, {0, 0, 0, 12}, {1, 0, 5, 17}, {0, 0, 11, 23}};
  for (const auto& c : cases) {
    EXPECT_EQ(Run(c.side, c.human, c.character), c.entry) << int(c.side) << " " << int(c.human) << " " << int(c.character);
  }
}

TEST_F(Dispatch, ACharacterPastTheTwelveBindsNothing) {
  faults.clear();
  const DiagnosticSink before = GetDiagnosticSink();
  SetDiagnosticSink([](const char* text) { faults += text; });
  EXPECT_EQ(Run(1, 1, 12), -1);
  EXPECT_EQ(Run(0, 0, 12), -1) << "not entry 24";
  EXPECT_EQ(Run(0, 1, 255), -1);
  SetDiagnosticSink(before);
  EXPECT_NE(faults.find("side 1: character 12 has no routines"), std::string::npos) << faults;
  EXPECT_EQ(faults.find("character 255"), std::string::npos) << "reported once";
}

// The inits fill the slots of the current side only.
TEST_F(Dispatch, EachInitFillsItsOwnSidesSlots) {
  fighter_routine_table = saved;
  for (uint8_t human : {0, 1}) {
    for (uint8_t side : {0, 1}) {
      side_routine_slots()[0] = side_routine_slots()[1] = SideRoutineSlots{};
      Run(side, human, uint8_t(side * 7 + human));
      EXPECT_TRUE(side_routine_slots()[side].slots[kSlotAnimationTable]) << int(side) << " " << int(human);
      EXPECT_FALSE(side_routine_slots()[side ^ 1].slots[kSlotAnimationTable]) << int(side) << " " << int(human);
    }
  }
}

// The slot callers take the current side's slots (side 1's for any nonzero
// side byte); an empty slot answers 0.
int hooks[2];
uint8_t Check0() { return 10; }
uint8_t Check1() { return 11; }
uint8_t Crouch1() { return 21; }
int8_t Air0() { return -1; }
uint8_t Special0() { return 7; }
uint8_t NoSpecial() { return 0; }
void Hook0() { ++hooks[0]; }
void Hook1() { ++hooks[1]; }

TEST_F(Dispatch, TheSlotCallersTakeTheCurrentSidesSlots) {
  side_routine_slots()[0] = side_routine_slots()[1] = SideRoutineSlots{};
  slot_routine_set<SlotCheck>(side_routine_slots()[0], kSlotAttackCheck, Check0);
  slot_routine_set<SlotCheck>(side_routine_slots()[1], kSlotAttackCheck, Check1);
  slot_routine_set<SlotCheck>(side_routine_slots()[1], kSlotCrouchAttackCheck, Crouch1);
  slot_routine_set<SlotAirCheck>(side_routine_slots()[0], kSlotJumpAttackCheck, Air0);
  slot_routine_set<SlotHook>(side_routine_slots()[0], kSlotFrameHook, Hook0);
  slot_routine_set<SlotHook>(side_routine_slots()[1], kSlotFrameHook, Hook1);
  PlayerWork& p = player_works[0];
  set_cur_work(&p.work);
  const struct {
    uint8_t side;
    uint8_t attack, crouch;
    int8_t air;
    int hook;
  } cases[] = {{0, 10, 0, -1, 0}, {1, 11, 21, 0, 1}, {2, 11, 21, 0, 1}};
  for (const auto& c : cases) {
    p.side = c.side;
    hooks[0] = hooks[1] = 0;
    EXPECT_EQ(plr_side_attack_check(), c.attack) << int(c.side);
    EXPECT_EQ(plr_side_crouch_attack_check(), c.crouch) << int(c.side);
    EXPECT_EQ(plr_side_jump_attack_check(), c.air) << int(c.side);
    EXPECT_EQ(plr_side_special_check(), 0) << int(c.side) << ": an empty slot";
    plr_side_frame_hook();
    EXPECT_EQ(hooks[c.hook], 1) << int(c.side);
    EXPECT_EQ(hooks[c.hook ^ 1], 0) << int(c.side);
  }
  // A buffered special that may start turns the player to the opponent.
  p.side = 0;
  for (auto* routine : {NoSpecial, Special0}) {
    slot_routine_set<SlotCheck>(side_routine_slots()[0], kSlotSpecialCheck, routine);
    p.work.facing = 0, p.facing_to_opp = 1, p.work.frame_changed = 0;
    const bool may = routine == Special0;
    EXPECT_EQ(plr_side_special_check(), may ? 1 : 0);
    EXPECT_EQ(p.work.facing, may ? 1 : 0);
    EXPECT_EQ(p.work.frame_changed, may ? 1 : 0);
  }
}

// The neutral sub-state by what the player is doing, in the order the
// choice tests them.
TEST_F(Dispatch, TheNeutralSubStateByTheRoundTheAirTheFacingAndThePad) {
  const struct {
    const char* name;
    uint8_t result;
    int16_t y;
    uint8_t facing, posture;
    uint16_t held;
    uint8_t locked;
    uint8_t choice;
    int32_t change;
  } cases[] = {
      {"the round decided", 255, 100, 1, 1, 0x4000, 0, 1, 1},
      {"in the air", 0, 41, 1, 1, 0x4000, 0, 6, 1},
      {"facing away", 0, 40, 1, 1, 0x4000, 0, 2, 1},
      {"crouched, a jump wanted", 0, 40, 0, 1, 0x5000, 0, 4, 1},
      {"crouched, down held: no change", 0, 40, 0, 1, 0x4000, 0, 5, 0},
      {"crouched, down let go", 0, 40, 0, 1, 0x1000, 1, 5, 1},
      {"standing, down held", 0, 40, 0, 0, 0x5000, 0, 3, 1},
      {"standing, a jump wanted", 0, 40, 0, 0, 0x1000, 0, 4, 1},
      {"standing, the jump locked", 0, 40, 0, 0, 0x1000, 1, 4, 0},
      {"standing with no input", 0, 40, 0, 0, 0x0000, 0, 4, 0},
  };
  PlayerWork& p = player_works[0];
  set_cur_work(&p.work);
  for (const auto& c : cases) {
    round_state.round_result = c.result;
    p.work.set_y_int(c.y);
    p.landed_flag = p.land_hold = 0;
    p.work.facing = c.facing, p.facing_to_opp = 0;
    p.posture = c.posture, p.pad_held = c.held, p.jump_locked = c.locked;
    p.move_choice = 0;
    EXPECT_EQ(plr_move_choose(), c.change) << c.name;
    EXPECT_EQ(p.move_choice, c.choice) << c.name;
  }
  round_state.round_result = 0;
}

// The fighters' effect rows reach their dispatchers and keep their works:
// 58 (character 10's victory piece, which never frees itself:
// c10_c11_test.cpp), 40 and 180 (character 11's overlay and dropped piece,
// fighter_shots_test.cpp) and 79 (character 1's aura, which lives the
// round: c1_moves_test.cpp).
TEST_F(Dispatch, TheFightersEffectRowsKeepTheirWorks) {
  obj_pools_init();
  for (uint8_t row : {40, 58, 79, 180}) {
    WorkRecord* w = eff_alloc();
    ASSERT_NE(w, nullptr);
    w->routine_no = row;
    w->active = 1;
    if (row == 40) {
      set_cur_effect(w);
      eff_routine40_fighter_v();
    } else {
      eff_run_all();
    }
    // Row 58's victory piece lies where it landed until the pool is reset.
    EXPECT_EQ(w->active, 1) << int(row);
  }
  obj_pools_init();
}

// The attack state: its entry by version (NORMAL's kept out by the
// one-in-512 flag) and its frame, which counts the cancel window down
// outside the hit pause and runs the side's attack routine.
int attack_calls;
void Attack0(int32_t side, int32_t one, WorkRecord* w) {
  ++attack_calls;
  EXPECT_EQ(side, 0);
  EXPECT_EQ(one, 1);
  EXPECT_EQ(w, &player_works[0].work);
}

TEST_F(Dispatch, TheAttackStateByVersion) {
  PlayerWork& p = player_works[0];
  set_cur_work(&p.work);
  p.side = 0;
  const struct {
    int8_t version;
    uint8_t one_in_512;
    uint8_t routine1, cancel_window;
  } cases[] = {{0, 0, 5, 0}, {0, 1, 0, 0}, {1, 0, 5, 5}, {2, 1, 5, 5}};
  for (const auto& c : cases) {
    p.work.version = c.version, game_state.one_in_512 = c.one_in_512;
    p.work.routine1 = 0, p.work.routine2 = p.work.routine3 = 3, p.attacking = 0, p.cancel_window = 0;
    plr_attack_enter();
    EXPECT_EQ(p.work.routine1, c.routine1) << int(c.version) << int(c.one_in_512);
    EXPECT_EQ(p.cancel_window, c.cancel_window) << int(c.version) << int(c.one_in_512);
    EXPECT_EQ(p.attacking, c.routine1 == 5 ? 1 : 0);
    EXPECT_EQ(p.work.routine2, c.routine1 == 5 ? 0 : 3);
  }
  game_state.one_in_512 = 0;
  side_routine_slots()[0] = SideRoutineSlots{};
  slot_routine_set<SlotState>(side_routine_slots()[0], kSlotAttackState, Attack0);
  attack_calls = 0;
  p.work.version = 2, p.cancel_window = 5, p.hit_stop = 2, p.attacking = 0;
  plr_attack_run();
  EXPECT_EQ(p.cancel_window, 5) << "held in the hit pause";
  EXPECT_EQ(p.attacking, 1);
  p.hit_stop = 0;
  for (int f = 0; f < 7; ++f) plr_attack_run();
  EXPECT_EQ(p.cancel_window, 0);
  p.work.version = 0, p.cancel_window = 5;
  plr_attack_run();
  EXPECT_EQ(p.cancel_window, 5) << "NORMAL has none";
  EXPECT_EQ(attack_calls, 9);
}

}  // namespace
