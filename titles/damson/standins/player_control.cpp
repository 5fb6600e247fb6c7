// Stand-in until DAMSON's player control and computer opponent replace it.
#include "titles/damson/sound/sound_requests.h"
#include "titles/damson/standins/player_control.h"
#include "titles/damson/cpu/cpu_module.h"

#include <algorithm>
#include <cstring>

#include "platform/byte_order.h"
#include "portlayer/damson_build.h"
#include "shell/menus/confirm_screen.h"
#include "shell/menus/ingame_menu.h"
#include "shell/save/save_flow.h"
#include "shell/sound/sound.h"
#include "shell/sound/sound_config.h"
#include "shell/system/debug_print.h"
#include "titles/damson/draw/draw_buffers.h"
#include "titles/damson/flow/game_tasks.h"
#include "titles/damson/system/loaders.h"
#include "titles/damson/system/program_data.h"
#include "titles/damson/standins/round_flow.h"
#include "titles/damson/draw/text_layer.h"
#include "titles/damson/screens/attract.h"
#include "titles/damson/flow/one_player.h"
#include "titles/damson/system/pad_words.h"
#include "titles/damson/draw/palette.h"
#include "titles/damson/system/resets.h"
#include "titles/damson/flow/side_entry.h"
#include "titles/damson/standins/round_game.h"
#include "titles/damson/flow/cpu_level.h"
#include "titles/damson/flow/frame_run.h"
#include "titles/damson/flow/round_rules.h"
#include "titles/damson/flow/status_display.h"
#include "titles/damson/player/hit_rules.h"
#include "titles/damson/player/player_dispatch.h"
#include "titles/damson/standins/fighter_data.h"
#include "titles/damson/work/object_pools.h"
#include "titles/damson/work/player_work.h"
#include "titles/damson/system/vibration.h"
#include "titles/damson/draw/bg_layers.h"
#include "titles/damson/draw/display_layers.h"
#include "titles/damson/draw/stage_images.h"

MatchWords match_words;

void plr_match_fields_clear() {
  for (PlayerWork& p : player_works) {
    p.hit_pause = p.last_hit_id = p.hit_level_in = p.hit_kind_in = p.knock_down = p.guard = 0;
    p.hit_from = p.recovery = p.shot_reaction = p.throw_result = p.push_state = p.hold = 0;
    p.throw_guard_timer = p.object_hit_timer = 0;
  }
  player_works[0].tally = 0;
}

bool version_mix() { return (game_state.game_options & 2) != 0; }


void msg_reset() {}

namespace {

constexpr int32_t kMenuFrames = 900;
constexpr const char* kMenuItems[3] = {"ONE PLAYER", "VERSUS", "PRACTICE"};

void StartOnePlayer(int side) {
  game_settings.game_mode = 0;
  game_state.link_game = 0;
  game_state.sides_playing = uint8_t(1 << side);
  game_state.time_limit_on = 1;
  game_state.title_started = 1;
  game_state.free_play = game_state.continue_allowed = 1;
  title_phase = 2;
  round_state_init();
  text_sprites_clear();
  gtask_start(2, side_input_task);
  gtask_restart(one_player_task);
}

// A start the shell's start confirmation chose: the one-player game (new
// game, or the checkpoint's game, brought back here before the game starts)
// starts without the menu; the attract demonstration for its return; any
// other mode is not here, and the menu shows.
void TakeStartRequest() {
  const int32_t request = StartModeRequest;
  if (request == -1) return;
  SetMenuBlock(0, 0);
  StartModeRequest = -1;
  if (request == 6 && IsCheckpointResumePending()) RestoreCheckpointState();
  if (request == 1 || request == 6) StartOnePlayer(0);
  if (request == 5) {
    attract.at_demo = 1;
    gtask_restart(demo_task);
  }
}

}  // namespace

void title_flow_task() {
  TakeStartRequest();
  pal_fade_apply(kAllGameBanks, 0);
  disp_enable(1);
  bg_view.layer_order = 0x3210;
  game_state.layer_mask = 8;
  int32_t cursor = 0;
  for (int32_t frame = 0; frame < kMenuFrames; ++frame) {
    cursor = (cursor + 3 + menu_updown_input()) % 3;
    for (int side = 0; side < 2; ++side) {
      if ((pad_states[side].pressed & (kPadStart | kPadCross | kPadCircle)) == 0) continue;
      if (cursor == 0) StartOnePlayer(side);
      snd_request_fwd(nullptr, 3, side);  // only the one-player game here
    }
    text_sprites_clear();
    text_line_write(0, 126, 60, 1, "GAME SELECT");
    for (int i = 0; i < 3; ++i) text_line_write(20 + 12 * i, 132, 110 + 24 * i, 1, kMenuItems[i]);
    text_line_write(60, 114, 110 + 24 * cursor, 1, ">");
    text_layer_draw();
    gtask_wait(1);
  }
  attract.at_demo = 1;
  gtask_restart(demo_task);
}

void eff_routine80_run() {}
void eff_routine81_run() {}
void eff_routine82_run() {}
void eff_routine83_run() {}
void eff_routine84_run() {}
void eff_ending_standin() {}

// The computer modules of the characters without one yet: the framework
// with normal attacks only.
#define STANDIN_CPU_INIT(name, c) \
  void name() { cpu_standin_module_init(c, name); }
STANDIN_CPU_INIT(cpu_c3_init, 3)
STANDIN_CPU_INIT(cpu_c5_init, 5)
STANDIN_CPU_INIT(cpu_c6_init, 6)
STANDIN_CPU_INIT(cpu_c7_init, 7)
STANDIN_CPU_INIT(cpu_c8_init, 8)
STANDIN_CPU_INIT(cpu_c9_init, 9)
STANDIN_CPU_INIT(cpu_c10_init, 10)
STANDIN_CPU_INIT(cpu_c11_init, 11)
#undef STANDIN_CPU_INIT
