// What DAMSON's test modules with a round in place of the game's flow
// share: side 0's buttons, the round stepped to its fight, and the main
// that runs DAMSON's frame loop with game task 0 at the module's task
// (which damson_extras runs its menu on too).
#pragma once

#include <algorithm>
#include <cstdint>
#include <iterator>

#include "portlayer/damson_build.h"
#include "portlayer/display.h"
#include "portlayer/psx_files.h"
#include "shell/graphics/loading_screen.h"
#include "shell/menus/ingame_menu.h"
#include "shell/system/handover.h"
#include "shell/system/startup.h"
#include "titles/damson/draw/display_layers.h"
#include "titles/damson/draw/frame_end.h"
#include "titles/damson/draw/screen_layers.h"
#include "titles/damson/draw/stage_images.h"
#include "titles/damson/draw/stage_prep.h"
#include "titles/damson/system/loaders.h"
#include "titles/damson/flow/game_tasks.h"
#include "titles/damson/system/main_loop.h"
#include "titles/damson/flow/one_player.h"
#include "titles/damson/system/pad_words.h"
#include "titles/damson/system/resets.h"
#include "titles/damson/system/scratch_work.h"
#include "titles/damson/system/settings_tables.h"
#include "titles/damson/draw/port_display.h"
#include "titles/damson/fighters/character_tables.h"
#include "titles/damson/player/player_dispatch.h"
#include "titles/damson/player/routine_slots.h"
#include "titles/damson/work/object_pools.h"
#include "titles/damson/work/random.h"
#include "titles/damson/work/work_record.h"

namespace damsontest {

// The one-player round's step of its fight.
inline constexpr uint16_t kFightStep = 5;

// Side 0's buttons: the punches on square, triangle and L, the kicks on
// cross, circle and R.
inline void SideZeroButtons() {
  const uint16_t masks[8] = {kPadSquare, kPadTriangle, kPadL1, 0, kPadCross, kPadCircle, kPadR1, 0};
  std::copy(std::begin(masks), std::end(masks), settings.live.options.masks[0]);
}

// A round of `game_mode` on `stage` from its set-up, as the select screens
// leave it: characters 0 and 1 chosen, side 0 playing with its buttons;
// the one-player task's flow at the round's start.
inline void RoundSetUp(uint8_t game_mode, int16_t stage) {
  // The game's start prepares the draw areas' sprite packets; the attract
  // leaves the version's fighter colours loaded.
  draw_buffers_init();
  version_demo_load();
  round_state_init();
  game_state.freeze = 0;
  game_settings.game_mode = game_mode;
  game_state.sides_playing = 1;
  stage_state.stage = stage;
  game_state.from_select = 1;
  for (int side = 0; side < 2; ++side) {
    PlayerWork& p = player_works[side];
    p.character = uint8_t(side);
    p.colour = 0;
    p.human = side == 0 ? 1 : 0;
    p.in_play = 2;
  }
  player_works[0].human = 1;
  SideZeroButtons();
  FlowState& f = flow_state;
  f.step0 = 1;
  f.step1 = 2;
  f.step2 = f.step3 = f.step4 = f.step5 = 0;
}

// The module's pads in place of the port's after the frame end read them:
// each side's held word (its newly pressed buttons among them) and newly
// pressed word.
inline void PadsFrom(const uint16_t (&held)[2], const uint16_t (&pressed)[2]) {
  for (int side = 0; side < 2; ++side) {
    PadState& p = pad_states[side];
    p.prev_held = p.held;
    p.held = uint16_t(held[side] | pressed[side]);
    p.pressed = pressed[side];
  }
}

// Steps the round set up for task 0 until its fight begins.
inline void StepToTheFight() {
  while (flow_state.step2 < kFightStep) {
    one_player_step();
    gtask_wait(1);
  }
}

// A one-player round on `stage` brought a second into its fight, with what
// the select screens leave loaded: the common graphics with the font and
// the sprite banks' pictures, and the stage's files.
inline void StageRoundToTheFight(int16_t stage) {
  RoundSetUp(0, stage);
  files_common_load();
  stage_vram_upload();
  stage_load(stage_state.stage);
  bg_layers_setup_stage();
  bg_images_upload(stage_data_buffer());
  StepToTheFight();
  // The fight's first second: the picture faded in, the fighters standing.
  for (int i = 0; i < 60; ++i) {
    one_player_step();
    gtask_wait(1);
  }
}

// DAMSON's start-up and frame loop with game task 0 at `task`; `pads`,
// when given, runs after each frame end has read the pads.
inline int RoundModuleMain(int argc, char* argv[], GameTaskEntry task, void (*pads)() = nullptr) {
  CreateCBWatchThread();
  LoadSystemModules();
  StartupRestore(argc, argv);
  DrawLoadingScreen();
  psx_files_bind(&kPsxDataNameTable);
  DamsonDisplayHooks hooks;
  hooks.end_request = &main_requests.end_request;
  SetDamsonDisplayHooks(hooks);
  SetModalFrameFinish([] { gpu_redraw_frame_x64(); });
  port_start_init();
  Scratch().flow_started = 0;
  gpu_set_wallpaper_enabled(0);
  game_init();
  OpenMenuSystem();
  game_state_clear();
  display_init();
  EndLoadingScreen();
  gtask_init();
  gtask_start(0, task);
  for (;;) {
    draw_and_flip();
    if (pads != nullptr) pads();
    relaunch_request_step();
    gtask_schedule();
    ot_link_layers();
    vram_upload_flush();
  }
}

}  // namespace damsontest
