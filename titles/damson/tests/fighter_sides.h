// Two sides for the fighters' tests: the round's state and both sides'
// slots kept and put back, faults collected, and a side bound as the round
// start binds it (side 0 at x 100 facing +x, side 1 at 160 facing -x) by
// the init the test names.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "shell/system/debug_print.h"
#include "titles/damson/fighters/c0_c4.h"
#include "titles/damson/player/hit_rules.h"
#include "titles/damson/player/player_dispatch.h"
#include "titles/damson/player/player_frame.h"
#include "titles/damson/player/routine_slots.h"
#include "titles/damson/system/scratch_work.h"
#include "titles/damson/work/animation.h"
#include "titles/damson/work/game_state.h"
#include "titles/damson/work/object_pools.h"
#include "titles/damson/work/random.h"

namespace fightertest {

inline std::string faults;

struct FighterSides : ::testing::Test {
  PlayerWork saved[2] = {player_works[0], player_works[1]};
  GameState saved_game = game_state;
  RoundState saved_round = round_state;
  StageState saved_stage = stage_state;
  RoundEndRecord saved_end = round_end;
  SideRoutineSlots saved_slots[2] = {side_routine_slots()[0], side_routine_slots()[1]};
  uint32_t kept_versions[2] = {version_selection[0], version_selection[1]};
  DiagnosticSink sink = GetDiagnosticSink();
  PlayerWork& a = player_works[0];
  PlayerWork& b = player_works[1];

  FighterSides() {
    obj_pools_init();
    game_state = GameState{};
    round_state = RoundState{};
    stage_state = StageState{};
    round_end = RoundEndRecord{};
    faults.clear();
    SetDiagnosticSink([](const char* text) { faults += text; });
  }
  ~FighterSides() override {
    SetDiagnosticSink(sink);
    player_works[0] = saved[0], player_works[1] = saved[1];
    game_state = saved_game, round_state = saved_round, stage_state = saved_stage, round_end = saved_end;
    side_routine_slots()[0] = saved_slots[0], side_routine_slots()[1] = saved_slots[1];
    version_selection[0] = kept_versions[0], version_selection[1] = kept_versions[1];
    obj_pools_init();
    set_cur_work(nullptr);
    set_cur_effect(nullptr);
  }
  // Side `side` of `character` in `version`, bound by `init`.
  static void BindSide(PlayerWork& p, uint8_t side, uint8_t character, int8_t version, void (*init)()) {
    p = PlayerWork{};
    p.side = side, p.human = 1, p.character = character;
    p.work.version = version;
    version_selection[side] = uint32_t(version);
    p.opponent = &player_works[side ^ 1];
    p.vitality = p.vitality_shown = 144;
    set_cur_work(&p.work);
    plr_state_start();
    init();
    plr_spawn();
    p.work.x = (side == 0 ? 100 : 160) * 65536;
    p.work.y = kGroundY * 65536;
    p.work.facing = p.facing_to_opp = side == 0 ? 1 : 0;
  }
};

// The characters' tests' pair: side 0 the character under test (its inits
// by version), side 1 a DAMSON character 0 standing by at x 130.
struct CharacterSides : FighterSides {
  const uint8_t character;
  void (*const (&inits)[3])();

  CharacterSides(uint8_t c, void (*const (&by_version)[3])()) : character(c), inits(by_version) {
    Rebind(kVersionDamson);
  }
  ~CharacterSides() override { ending_phase = 0; }

  // A side as the round start binds it, then given `init` (the character's
  // of the version by default).
  void Bind(PlayerWork& p, uint8_t side, int8_t version, void (*init)() = nullptr) {
    BindSide(p, side, init ? 0 : character, version, init ? init : inits[version]);
    p.work.x = (side == 0 ? 100 : 130) * 65536;
    p.work.routine0 = 1;
    anim_set(1, 0);
  }
  // Both sides afresh.
  void Rebind(int8_t version) {
    obj_pools_init();
    round_state = RoundState{};
    Bind(b, 1, kVersionDamson, fgt_d0_init);
    Bind(a, 0, version);
  }

  static void Pads(PlayerWork& p, uint16_t held, uint16_t pressed) {
    p.pad_prev = p.pad_held;
    p.pad_held = uint16_t(held | pressed);
    p.pad_pressed = pressed;
    p.pad_released = uint16_t(p.pad_prev & ~p.pad_held);
    input_facing_adjust();
    set_cur_work(&p.work);
  }
  // One play frame of a, and of b standing by.
  void Frame(uint16_t held = 0, uint16_t pressed = 0) {
    Pads(a, held, pressed);
    plr_state_run();
    Pads(b, 0, 0);
    plr_state_run();
  }
  // The hook alone, for the command readers.
  void Hook(uint16_t held, uint16_t pressed = 0) {
    Pads(a, held, pressed);
    auto hook = pf::RoutineRef<void()>::FromRaw(side_routine_slots()[0].slots[kSlotFrameHook].raw());
    hook.get()();
  }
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
  // The first frame record of group g, sequence s of a's table.
  const FighterFrame* First(uint8_t g, uint8_t s) {
    const auto* groups = static_cast<const pf::Ptr32<const pf::Ptr32<const FighterFrame>>*>(
        side_routine_slots()[0].slots[kSlotAnimationTable].get());
    return groups[g].get()[s].get();
  }
  const uint8_t* Playing(uint8_t g, uint8_t s) { return reinterpret_cast<const uint8_t*>(First(g, s)); }
  // A's attack state entered on `seq` of `kind` as a start check leaves it.
  void Attack(uint8_t kind, bool kick, uint8_t seq) {
    a.work.routine1 = 5, a.work.routine2 = a.work.routine3 = 0;
    a.attacking = 1;
    a.attack_kind = kind, a.attack_is_kick = kick ? 1 : 0, a.attack_seq = seq;
  }
  // The effect works a's moves own.
  int OwnEffects() {
    int n = 0;
    for (const WorkRecord& w : effect_slots.works) n += w.active != 0 && w.owner.get() == &a.work ? 1 : 0;
    return n;
  }
};

}  // namespace fightertest
