// DAMSON's fighters: two sides whose selection words (any 32-bit value, as
// a peer may send them: every version, and words no version is), characters
// (0-11) and players (a bit each: the human's pad or the computer's module
// and scripts) come from the input, all twelve characters on their own code,
// run through the fight frame's players, shots, effects and attack checks
// for up to a few hundred frames of pads from the rest of the input. No read
// may leave a table.
#include "fuzz/fuzz.h"
#include "titles/damson/flow/frame_run.h"
#include "titles/damson/player/hit_checks.h"
#include "titles/damson/player/hit_rules.h"
#include "titles/damson/player/player_dispatch.h"
#include "titles/damson/player/shot_runner.h"
#include "titles/damson/effects/effect_manager.h"
#include "titles/damson/work/animation.h"
#include "titles/damson/work/game_state.h"
#include "titles/damson/work/object_pools.h"
#include "titles/damson/work/player_work.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::Input in(data, size);
  uint32_t words[2];
  for (uint32_t& w : words) w = uint32_t(in.U16()) | uint32_t(in.U16()) << 16;
  uint8_t characters[2];
  for (uint8_t& c : characters) c = uint8_t(in.U8() % 12);
  const uint8_t computer = in.U8();
  obj_pools_init();
  game_state.rand_state = 0x2b51;
  game_state.time_limit_on = 0;
  for (int side = 0; side < 2; ++side) {
    PlayerWork& p = player_works[side];
    p = PlayerWork{};
    p.side = uint8_t(side);
    p.opponent = &player_works[side ^ 1];
    p.character = characters[side];
    p.human = (computer >> side & 1) != 0 ? 0 : 1;
    p.level = 31;
    stage_state.cpu_level_now = 31;
    p.in_play = 2;
    p.vitality = p.vitality_shown = 144;
    p.half_width = 20;
    p.work.set_x_int(side == 0 ? 180 : 260);
    p.work.set_y_int(40);
    p.work.facing = uint8_t(side == 0);
    version_selection[side] = words[side];
  }
  for (int frame = 0; frame < 400 && in.left() >= 4; ++frame) {
    for (PlayerWork& p : player_works) {
      p.pad_prev = p.pad_held;
      p.pad_held = uint16_t(in.U16() & 0xf0fc);
      p.pad_pressed = uint16_t(p.pad_held & ~p.pad_prev);
      p.pad_released = uint16_t(p.pad_prev & ~p.pad_held);
    }
    input_facing_adjust();
    plr_run_both();
    shot_run_all();
    eff_run_all();
    plr_attack_check_both();
  }
  obj_pools_init();
  for (int side = 0; side < 2; ++side) version_selection[side] = 0;
  return 0;
}
