// The fixture of characters 3's and 5's tests: two bound sides of one
// character (the real state machine, scripted pads), the round's state and
// the shot callback words kept and restored.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "titles/damson/fighters/c0_c4.h"
#include "titles/damson/fighters/c3.h"
#include "titles/damson/fighters/c5.h"
#include "titles/damson/fighters/character_tables.h"
#include "titles/damson/fighters/shots.h"
#include "titles/damson/player/hit_rules.h"
#include "titles/damson/player/player_dispatch.h"
#include "titles/damson/player/player_frame.h"
#include "titles/damson/player/routine_slots.h"
#include "titles/damson/player/shot_runner.h"
#include "titles/damson/sound/sound_requests.h"
#include "titles/damson/system/pad_words.h"
#include "titles/damson/system/scratch_work.h"
#include "titles/damson/tests/fighter_sides.h"
#include "titles/damson/work/animation.h"
#include "titles/damson/work/game_state.h"
#include "titles/damson/work/object_pools.h"
#include "titles/damson/work/random.h"

namespace c3test {

// These are fixed pad directions, not relative to facing. kFwd means toward only for a player
// whose opponent is on the right; tests driving side 1 hold kBack to go toward.
constexpr uint16_t kUp = kPadUp, kDown = kPadDown, kFwd = kPadRight, kBack = kPadLeft;
constexpr uint16_t kWP = 0x80, kMP = 0x10, kSP = 0x04, kWK = 0x40, kMK = 0x20, kSK = 0x08;
using fightertest::faults;

// Bind indexes both lists with the version constant itself, so their order must follow those
// constants.
inline void (*const kInits[3])() = {fgt_n3_init, fgt_a3_init, fgt_d3_init};
inline void (*const kInits5[3])() = {fgt_n5_init, fgt_a5_init, fgt_d5_init};

struct Character3 : fightertest::FighterSides {
  uint8_t character = 3;
  // The member initializers read both words before the constructor body binds a side, so the
  // destructor can put back what a test replaces with fgt_shot_word_set.
  void (*kept_word)() = fgt_shot_word(kShotC3);
  void (*kept_word5)() = fgt_shot_word(kShotC5);

  Character3() {
    Bind(a, 0, kVersionDamson);
    Bind(b, 1, kVersionDamson);
  }
  // These are globals that outlive the fixture. The ending tests change the phase and the camera
  // hold, which would otherwise carry over into the next test.
  ~Character3() override {
    fgt_shot_word_set(kShotC3, kept_word);
    fgt_shot_word_set(kShotC5, kept_word5);
    ending_phase = 0;
    camera_hold[0] = camera_hold[1] = 0;
  }

  // A side with the character's init of the version.
  void Bind(PlayerWork& p, uint8_t side, int8_t version) {
    const auto& inits = character == 5 ? kInits5 : kInits;
    BindSide(p, side, character, version, inits[version]);
  }
  void Rebind(PlayerWork& p, int8_t version) { Bind(p, p.side, version); }

  static void Pads(PlayerWork& p, uint16_t held, uint16_t pressed = 0) {
    // The previous word must be taken before pad_held is overwritten, because the releases come
    // from the two. With 0x80 held and then Pads(p, 0), pad_prev is 0x80, pad_held 0 and
    // pad_released 0x80. Presses are not derived: a button passed only in held never counts as
    // freshly pressed.
    p.pad_prev = p.pad_held;
    p.pad_held = uint16_t(held | pressed);
    p.pad_pressed = pressed;
    p.pad_released = uint16_t(p.pad_prev & ~p.pad_held);
    input_facing_adjust();
    // The routines called after this take no player argument, so p has to be made the current work
    // first.
    set_cur_work(&p.work);
  }
  static void Frame(PlayerWork& p, uint16_t held = 0, uint16_t pressed = 0) {
    Pads(p, held, pressed);
    plr_state_run();
  }
  // Runs the frame hook alone, without the state machine that Frame steps, so a test sees just
  // what the command readers did.
  static void Hook(PlayerWork& p, uint16_t held, uint16_t pressed = 0) {
    Pads(p, held, pressed);
    fgt_c3_frame_hook();
  }
  static void AttackFrame(PlayerWork& p, uint16_t held = 0, uint16_t pressed = 0) {
    Pads(p, held, pressed);
    fgt_c3_attack_run(0, 0, nullptr);
  }
  static C3Area& Area(PlayerWork& p) { return c3_area(p); }
  // The release window's draw: 8 frames.
  static void WindowOfEight() { game_state.rand_state = 0; }
};

struct Character5 : Character3 {
  Character5() {
    // The base constructor has already bound both sides as character 3, since character still held
    // 3 then. Both must be bound again once it is 5, or the tests would run with character 3's
    // init.
    character = 5;
    Bind(a, 0, kVersionDamson);
    Bind(b, 1, kVersionDamson);
  }
  static C5Area& Area5(PlayerWork& p) { return c5_area(p); }
  static void Hook5(PlayerWork& p, uint16_t held, uint16_t pressed = 0) {
    Pads(p, held, pressed);
    fgt_c5_frame_hook();
  }
  static void Attack5(PlayerWork& p, uint16_t held = 0, uint16_t pressed = 0) {
    Pads(p, held, pressed);
    fgt_c5_attack_run(0, 0, nullptr);
  }
  static void Move5(PlayerWork& p, uint16_t held = 0, uint16_t pressed = 0) {
    Pads(p, held, pressed);
    fgt_c5_command_move_run(0, 0, nullptr);
  }
};

}  // namespace c3test
