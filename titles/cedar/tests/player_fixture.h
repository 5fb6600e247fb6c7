// A fixture of the player's routines: the pools built, a flat floor (its
// surface at row 256, y 769), the player standing there at x 100 in form 1
// with a frame set of ours whose entries name themselves (attribute = the
// entry's number), the view around him, the hooks at the control, the
// movement and the walk step; a frame runs the player hook.
#pragma once

#include <algorithm>

#include "titles/cedar/graphics/gfx_banks.h"
#include "titles/cedar/machine/objects.h"
#include "titles/cedar/players/contact.h"
#include "titles/cedar/players/control.h"
#include "titles/cedar/players/mode_actions.h"
#include "titles/cedar/players/motion.h"
#include "titles/cedar/tests/bg_map_fixture.h"

namespace cedartest {

using namespace cedar_players;

alignas(4) inline uint8_t g_set[kFrameSetBytes];
inline constexpr int16_t kGround = 1024 - 255;

class PlayerOnFloor : public BgMap {
 protected:
  void SetUp() override {
    BgMap::SetUp();
    cedar_gfx_banks_reset_for_tests();
    for (uint32_t i = 0; i < kFrameSetBytes / 16; ++i) {
      uint8_t* e = g_set + 16 * i;
      std::fill(e, e + 16, 0);
      e[2] = 8;  // the box: 8 wide, 16 high, on y
      e[4] = 8;
      e[5] = 4;
      e[10] = uint8_t(i);
    }
    Floor(0, 1008, 256);
    p_ = cedar_wram(kWrPlayer1);
    wr32(cedar_wram(kWrPlayerRecord), p_);
    wr8(cedar_wram(kWrInGame), 1);
    std::fill(Mem(p_), Mem(p_) + 96, uint8_t(0));
    wr16(p_ + kPlrX + 2, 100);
    wr16(p_ + kPlrY + 2, uint16_t(kGround));
    wr8(p_ + kPlrForm, 1);
    wr8(p_ + kPlrPhase, 2);
    wr8(p_ + kPlrMotion, 0x81);
    wr32(p_ + kPlrFrames, Addr(g_set));
    wr32(p_ + kPlrContact, cedar_routine_addr(cedar_player_walk_right));
    // The view around him: bounds 240 up, 0 down, 352 right, 32 left.
    wr16(cedar_wram(kWrCameraY + 2), 700);
    for (uint32_t i = 0; i < 4; ++i) wr16(cedar_wram(kWrPlayerBounds) + 2 * i, uint16_t(kPlayerBounds[i]));
    cedar_cpu.a1 = p_;
    cedar_player_load_frame();
    cedar_player_set_hook(kWrPlayerHook, cedar_player_control);
    cedar_player_set_hook(kWrInputHook, cedar_player_move);
    cedar_player_set_hook(kWrWalkHook, cedar_player_walk_step);
    cedar_shot_mode_table = kShots();
  }
  void TearDown() override { cedar_shot_mode_table = kShots(); }
  static const CedarRoutine* kShots() {
    static const CedarRoutine* taken = cedar_shot_mode_table;
    return taken;
  }
  // One frame: the input (and what was held the frame before), then the
  // player hook.
  void Frame(uint8_t input, uint8_t seen = 0) {
    wr8(cedar_wram(kWrPlayerInput), input);
    wr8(cedar_wram(kWrInputSeen), seen);
    cedar_cpu.a1 = p_;
    cedar_cpu.a2 = Addr(g_set);
    cedar_player_run_hook(kWrPlayerHook);
  }
  // An active object of a pool at (x, y) with its family; the rest of its
  // record as the pool left it.
  static uint32_t PlaceObject(int pool, int slot, int x, int y, uint8_t family) {
    const uint32_t o = cedar_pool_object(pool, slot);
    wr8(o + obj_state, kObjActive);
    wr16(o + obj_x + 2, uint16_t(x));
    wr16(o + obj_y + 2, uint16_t(y));
    wr8(o + obj_family, family);
    return o;
  }
  // The frame-set entry the frame load last took (its attribute).
  int Entry() const { return rd16(p_ + kPlrAttr) & ~0x20; }
  int List() const { return int(rd32(p_ + kPlrFrames) - Addr(g_set)); }
  int Back() const { return int(rd32(p_ + kPlrAttackBack) - Addr(g_set)); }
  uint8_t B(uint32_t f) const { return rd8(p_ + f); }
  int16_t W(uint32_t f) const { return int16_t(rd16(p_ + f)); }
  int X() const { return W(kPlrX + 2); }
  static uint8_t Posture() { return rd8(cedar_wram(kWrPlayerPose)); }
  uint32_t p_ = 0;
};

}  // namespace cedartest
