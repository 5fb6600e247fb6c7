// damson_practice: DAMSON's module with a practice round in place of its
// flow, as the round flow's practice menu would set one up: side 0 plays
// against the dummy on the first stage, 300 fight frames are recorded from
// side 0's pad (the input script), then the round starts again and plays
// them back. It prints "practice record F" and "practice replay F" at the
// first fight frame of each (F the vertical blank it is presented at) and
// "practice done" after the replay.
#include <algorithm>
#include <cstdio>
#include <iterator>

#include "console/display.h"
#include "platform/module.h"
#include "portlayer/damson_build.h"
#include "portlayer/display.h"
#include "portlayer/psx_files.h"
#include "shell/graphics/loading_screen.h"
#include "shell/menus/ingame_menu.h"
#include "shell/system/handover.h"
#include "shell/system/startup.h"
#include "titles/damson/frame_end.h"
#include "titles/damson/game_tasks.h"
#include "titles/damson/main_loop.h"
#include "titles/damson/one_player.h"
#include "titles/damson/pad_words.h"
#include "titles/damson/practice.h"
#include "titles/damson/resets.h"
#include "titles/damson/scratch_work.h"
#include "titles/damson/settings_tables.h"
#include "titles/damson/standins/player_control.h"
#include "titles/damson/standins/round_flow.h"

namespace {

constexpr int32_t kRecordedFrames = 300;
constexpr uint16_t kFightStep = 5;

// The round from its set-up, the characters chosen: side 0 plays, side 1
// is the dummy.
void RoundFromTheStart(uint8_t option) {
  round_state_init();
  round_flags.freeze = 0;  // as the select screens leave it
  GameRecord& g = game_record;
  g.game_mode = 3;
  g.practice_side = 1;
  g.practice_option = option;
  g.playing_sides = 1;
  g.stage_index = 0;
  g.from_select = 1;
  for (int side = 0; side < 2; ++side) {
    PlayerWork& p = player_works[side];
    p.chr = uint8_t(side);
    p.colour = 0;
    p.playing = side == 0 ? 1 : 0;
    p.takes_part = 2;
  }
  player_works[0].human = 1;
  // Side 0's buttons: the punches on square, triangle and L, the kicks on
  // cross, circle and R.
  const uint16_t masks[8] = {kPadSquare, kPadTriangle, kPadL1, 0, kPadCross, kPadCircle, kPadR1, 0};
  std::copy(std::begin(masks), std::end(masks), settings.live.options.masks[0]);
  FlowState& f = flow_state;
  f.step0 = 1;
  f.step1 = 2;
  f.step2 = f.step3 = f.step4 = f.step5 = 0;
}

// Steps the round until its fight begins; then `begin` starts the
// recorder and the fight runs `frames` frames.
void Fight(uint8_t option, void (*begin)(), const char* name, int32_t frames) {
  RoundFromTheStart(option);
  while (flow_state.step2 < kFightStep) {
    one_player_step();
    gtask_wait(1);
  }
  begin();
  // The frame the fight's first step is presented in.
  std::printf("practice %s %u\n", name, sceDisplayGetVcount() + 1);
  std::fflush(stdout);
  for (int32_t f = 0; f < frames; ++f) {
    one_player_step();
    gtask_wait(1);
  }
}

[[noreturn]] void PracticeTask() {
  Fight(1, practice_record_begin, "record", kRecordedFrames);
  Fight(2, practice_replay_begin, "replay", kRecordedFrames);
  std::printf("practice done\n");
  std::fflush(stdout);
  for (;;) gtask_wait(1);
}

int damson_practice_main(int argc, char* argv[]) {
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
  gtask_start(0, PracticeTask);
  for (;;) {
    draw_and_flip();
    gtask_schedule();
    ot_link_layers();
    vram_upload_flush();
  }
}

}  // namespace

const pf::ModuleInfo pf::kModuleInfo = {"damson_practice", damson_practice_main};
