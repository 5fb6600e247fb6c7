// Two bound fighters of one character for its tests: the round's state and
// both sides' slots kept and put back, faults collected, each side bound as
// the round start binds it (side 0 at x 100 facing +x, side 1 at 160 facing
// -x) by the character's own init of the side's version.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "shell/system/debug_print.h"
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

template <uint8_t Character, void (*Init)()>
struct FighterPair : ::testing::Test {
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

  FighterPair() {
    obj_pools_init();
    game_state = GameState{};
    round_state = RoundState{};
    stage_state = StageState{};
    round_end = RoundEndRecord{};
    faults.clear();
    SetDiagnosticSink([](const char* text) { faults += text; });
    Bind(b, 1, kVersionAspen);
    Bind(a, 0, kVersionAspen);
  }
  ~FighterPair() override {
    SetDiagnosticSink(sink);
    player_works[0] = saved[0], player_works[1] = saved[1];
    game_state = saved_game, round_state = saved_round, stage_state = saved_stage, round_end = saved_end;
    side_routine_slots()[0] = saved_slots[0], side_routine_slots()[1] = saved_slots[1];
    version_selection[0] = kept_versions[0], version_selection[1] = kept_versions[1];
    obj_pools_init();
    set_cur_work(nullptr);
    set_cur_effect(nullptr);
  }
  void Bind(PlayerWork& p, uint8_t side, int8_t version) {
    p = PlayerWork{};
    p.side = side, p.human = 1, p.character = Character;
    p.work.version = version;
    version_selection[side] = uint32_t(version);
    p.opponent = &player_works[side ^ 1];
    p.vitality = p.vitality_shown = 144;
    set_cur_work(&p.work);
    plr_state_start();
    Init();
    plr_spawn();
    p.work.x = (side == 0 ? 100 : 160) * 65536;
    p.work.y = kGroundY * 65536;
    p.work.facing = p.facing_to_opp = side == 0 ? 1 : 0;
  }
  static const FighterFrame* FrameOf(const PlayerWork& p) {
    return reinterpret_cast<const FighterFrame*>(p.work.frame_ptr.get());
  }
  // A random state whose next rand8 & 15 is r.
  static void NextLowBits(uint8_t r) {
    for (uint32_t s = 0; s < 65536; ++s) {
      game_state.rand_state = uint16_t(s);
      const bool hit = (rand8() & 15) == r;
      game_state.rand_state = uint16_t(s);
      if (hit) return;
    }
  }
};

}  // namespace fightertest
