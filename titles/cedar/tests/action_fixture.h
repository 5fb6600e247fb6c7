// A fixture of the player's mode actions: the machine as at module start
// with the pools built, the player standing at (200, ground) with
// the camera at 0, bank slot 2 empty; a frame runs the player's routine
// and the runners as the play frame does.
#pragma once

#include <gtest/gtest.h>

#include <vector>

#include "titles/cedar/data/program_tables.h"
#include "titles/cedar/data/walk_data.h"
#include "titles/cedar/graphics/gfx_banks.h"
#include "titles/cedar/machine/program_ram.h"
#include "titles/cedar/neighbours.h"
#include "titles/cedar/objects/object_step.h"
#include "titles/cedar/objects/pools.h"
#include "titles/cedar/players/control.h"
#include "titles/cedar/players/mode_actions.h"
#include "titles/cedar/players/player_neighbours.h"
#include "titles/cedar/stage/walk.h"
#include "titles/cedar/tests/pool_fixture.h"

namespace cedartest {

class ModeAction : public PoolsBuilt {
 protected:
  void SetUp() override {
    PoolsBuilt::SetUp();
    cedar_gfx_banks_reset_for_tests();
    frame_ = 0;
    p_ = cedar_wram(kWrPlayer1);
    wr32(cedar_wram(kWrPlayerRecord), p_);
    wr8(cedar_wram(kWrInGame), 1);
    // The walk's ground in the map, as its stage screen lays it.
    wr32(cedar_wram(kWrBgShapes), Addr(cedar_bg_shape_table));
    cedar_walk::GroundBand(0);
    wr16(p_ + kObjX + 2, 200);
    wr16(p_ + kObjY + 2, uint32_t(cedar_walk::kGroundWorldY));
    cedar_player_state_init();
    wr8(p_ + kPlFlags, 0);
  }
  // Mode m, the request set: its action starts in the next frame.
  void Ask(uint8_t mode) {
    wr8(p_ + kPlMode, mode);
    wr8(cedar_wram(kWrActionRequest), 1);
  }
  void Frame() {
    wr8(cedar_wram(kWrFrameCounter), rd8(cedar_wram(kWrFrameCounter)) + 1u);
    cedar_player_routine_run2();
    cedar_player_pos_update();
    cedar_obj_run_f();
    cedar_obj_run_abcd();
    cedar_obj_run_e();
    cedar_obj_run_96();
    cedar_obj_run_g();
    for (const CedarDrawList& l : cedar_draw_lists_f) cedar_draw_list_reset(l);
    for (const CedarDrawList& l : cedar_draw_lists_g) cedar_draw_list_reset(l);
    for (const CedarDrawList& l : cedar_draw_lists_96) cedar_draw_list_reset(l);
    for (const CedarDrawList& l : cedar_draw_lists) cedar_draw_list_reset(l);
    ++frame_;
  }
  bool Held() const { return rd8(cedar_wram(kWrModeHold)) != 0; }
  bool Released() const {
    return rd32(cedar_wram(kWrModeRoutine)) == cedar_routine_addr(cedar_players::cedar_player_resume_move) ||
           rd32(cedar_wram(kWrModeRoutine)) == cedar_routine_addr(cedar_players::cedar_player_move);
  }
  // The active pool-F records of type t, in record order.
  static std::vector<uint32_t> OfType(int pool, uint8_t type) {
    std::vector<uint32_t> out;
    for (int k = 0; k < kCedarPools[pool].count; ++k) {
      const uint32_t o = cedar_pool_object(pool, k);
      if ((rd8(o + kObjState) & (kObjActive | kObjNextPass)) && rd8(o + kObjType) == type) out.push_back(o);
    }
    return out;
  }
  // Takes every free record of a pool but `leave`.
  static void Fill(int pool, int leave) {
    while (rd8(cedar_wram(kCedarPools[pool].free_count)) > leave) {
      cedar_pool_take(kCedarPools[pool]);
      wr8(cedar_cpu.a0 + kObjState, 2);
    }
  }
  static int16_t X(uint32_t o) { return int16_t(rd16(o + kObjX + 2)); }
  static int16_t Y(uint32_t o) { return int16_t(rd16(o + kObjY + 2)); }
  uint32_t p_ = 0;
  int frame_ = 0;
};

}  // namespace cedartest
