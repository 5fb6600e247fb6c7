// Stand-in until DAMSON's round flow, objects and effects replace it (the round
// flow's linked match): the link flow's steps (the link versus select, then
// rounds of the fight step on the select's stage with the round timer over it,
// the wireless exchange released as the select and each round begin, START
// pausing and the pause menu's quit ending the match).
#include <algorithm>

#include "shell/netplay/net_session.h"
#include "shell/system/singleton.h"
#include "shell/system/system_data.h"
#include "titles/damson/work/animation.h"
#include "titles/damson/flow/game_tasks.h"
#include "titles/damson/system/main_loop.h"
#include "titles/damson/flow/one_player.h"
#include "titles/damson/system/pad_words.h"
#include "titles/damson/draw/palette.h"
#include "titles/damson/system/resets.h"
#include "titles/damson/screens/select_screens.h"
#include "titles/damson/system/settings_tables.h"
#include "titles/damson/standins/player_control.h"
#include "titles/damson/standins/round_flow.h"
#include "titles/damson/standins/round_game.h"
#include "titles/damson/flow/cpu_level.h"
#include "titles/damson/flow/frame_run.h"
#include "titles/damson/flow/round_rules.h"
#include "titles/damson/flow/status_display.h"
#include "titles/damson/player/hit_rules.h"
#include "titles/damson/draw/text_layer.h"
#include "titles/damson/draw/text_writers.h"
#include "titles/damson/draw/display_layers.h"
#include "titles/damson/draw/bg_layers.h"
#include "titles/damson/draw/stage_prep.h"
#include "titles/damson/system/loaders.h"

namespace {

constexpr uint16_t kFightStep = 5;

// The sides the consoles play: in wireless play both, else the console's
// own; a side nobody plays is chosen on the select with the other's pad.
void SidesTakePart() {
  int32_t own = 0;
  {
    SingletonUse<CSystemData> sd;
    if (sd && sd->local_player >= 0 && sd->local_player <= 1) own = sd->local_player;
  }
  const bool net = IsNetGame() != 0;
  for (int side = 0; side < 2; ++side) player_works[side].human = net || side == own ? 1 : 0;
}

void DrawTimer() {
  const int32_t t = std::clamp<int32_t>(round_state.clock, 0, 99);
  text_sprite_set(176, 256 - 20, 200, 28, 13, int16_t(0xC0 + t / 10), 0, 0);
  text_sprite_set(192, 256 - 20, 201, 28, 13, int16_t(0xC0 + t % 10), 0, 0);
}

// A round on the select's stage: its files and layers loaded (the stage's
// start-up builds them and loads the fighters), the sides placed, full
// vitality, 99 on the timer; the wireless exchange, held at the last
// round's end, runs again.
void RoundStart() {
  game_state.link_phase = 1;
  stage_load(stage_state.stage);
  bg_layers_setup_stage();
  bg_images_upload(stage_data_buffer());
  stage_work_clear();
  round_sides_init();
  round_begin();
  plr_round_start_place();
  game_state.time_limit_on = 1;
  round_state.clock = 99;
  round_state.clock_sub = 40;
  game_state.layer_mask = 15;
  text_sprites_clear();
  pal_fade_apply(kAllGameBanks, 0);
  disp_enable(1);
  flow_state.step2 = kFightStep;
}

// Step 0: the link versus select.
void SelectStep() {
  FlowState& f = flow_state;
  if (f.timer0 == 0) {
    f.timer0 = 1;
    // The wireless exchange, held since the match was agreed, runs from
    // here on: the select takes both consoles' pads.
    game_state.link_phase = 1;
    SidesTakePart();
    demo_steps_clear();
    game_state.select_done = 0;
    disp_enable(1);
  }
  demo_step_run();
  if (game_state.select_done != 0) {
    f.step0 = 1;
    f.timer0 = 0;
    RoundStart();
  }
}

// START pauses and starts the game again (the pausing side's START).
void PauseToggle() {
  if (game_state.paused_side == 0) {
    for (int side = 0; side < 2; ++side) {
      if (pad_states[side].pressed & kPadStart) {
        game_state.paused_side = uint8_t(side + 1);
        return;
      }
    }
  } else if (pad_states[game_state.paused_side - 1].pressed & kPadStart) {
    game_state.paused_side = 0;
  }
}

// Step 1: the match, a round after another.
void MatchStep() {
  PauseToggle();
  DrawTimer();
  fight_step();
  if (game_state.link_end == 1) return;
  if (flow_state.step2 != kFightStep) RoundStart();
}

using LinkStep = void (*)();
constexpr LinkStep kLinkSteps[2] = {SelectStep, MatchStep};

void GameFrame() {
  ++flow_state.frame_count;
  input_latch_both();
  input_facing_adjust();
  kLinkSteps[std::min<int>(flow_state.step0, 1)]();
}

}  // namespace

void link_versions_wait() {
  game_state.link_end = 0;
  game_state.link_byte = 0;
  const uint16_t selection = LinkSelection(settings.linked_options);
  version_selection[0] = uint8_t(selection & 15);
  version_selection[1] = uint8_t(selection >> 4 & 15);
  for (int side = 0; side < 2; ++side) player_works[side].work.version = version_selection[side];
  flow_state.step0 = 0;
  flow_state.timer0 = 0;
  game_state.link_game = 1;
  while (game_state.link_end != 1) {
    GameFrame();
    if (game_state.extra_frame != 0) {
      if (game_state.link_end == 1) break;
      GameFrame();
      game_state.extra_frame = 0;
    }
    gtask_wait(1);
    if (game_state.link_phase == 1) {
      main_requests.release = 1;
      main_requests.release_handshake = 2;
      game_state.link_phase = 0;
    }
  }
  game_state.link_game = 0;
}
