/*
 * Brings the shell, data files, sound, pads and graphics up in one fixed order, then runs game
 * cycles endlessly. Each cycle resets the port state, blanks the display and runs the task
 * scheduler; larch_pass_end renders, counts the timers down and decides whether the scheduler
 * returns, which starts the next cycle. restart_flag and quit_latch in larch_port carry state from
 * one cycle to the next. The other way out is larch_quit, which shuts display and sound down and
 * does not return.
 */
#include "titles/larch/port/main_loop.h"

#include <string>

#include "portlayer/larch_build.h"
#include "portlayer/sld_files.h"
#include "shell/graphics/loading_screen.h"
#include "shell/menus/ingame_menu.h"
#include "shell/sound/sound.h"
#include "shell/system/debug_print.h"
#include "shell/system/handover.h"
#include "shell/system/startup.h"
#include "titles/larch/adapters/title_classes.h"
#include "titles/larch/core/work.h"
#include "titles/larch/port/display.h"
#include "titles/larch/port/files.h"
#include "titles/larch/port/input.h"
#include "titles/larch/port/port_state.h"
#include "titles/larch/port/sound.h"
#include "titles/larch/flow/flow.h"
#include "titles/larch/tasks/scheduler.h"
#include "titles/larch/text/text.h"

void (*larch_boot_entry)() = larch_boot_task;
int32_t larch_cycles = 0;

namespace {

std::string g_log;
bool g_logging = false;

void Log(const char* step) {
  if (!g_logging) return;
  if (!g_log.empty()) g_log += "; ";
  g_log += step;
}

void LoadingFrame() {
  Log("loading frame");
  DrawLoadingScreen();
}

// Both pads hold start and select together (game layout).
bool StartAndSelectHeld() {
  for (const LarchPadRecord& r : larch_pad_records) {
    // The mask needs both bits, start 0x1000 and select 0x2000: 0x1000 alone does not pass, and
    // other buttons held as well do not matter. One record that passes is enough.
    if ((r.buttons & 0x3000) == 0x3000) return true;
  }
  return false;
}

}  // namespace

void larch_log_startup(bool on) {
  g_logging = on;
  g_log.clear();
}
// The pointer is into g_log, so fetch it again after another logged step or a larch_log_startup
// call.
const char* larch_startup_log() { return g_log.c_str(); }

int32_t larch_vsync_callback(int32_t, void*) {
  SoundUpdate();
  return 0;
}

void larch_init() {
  Log("larch_init");
  gpu_reset_graph(3);
  gpu_set_display_switch(0);
  larch_pad_setup();
  gpu_set_vsync_callback(larch_vsync_callback);
  gpu_set_display_switch(1);
}

int larch_main(int argc, char* argv[]) {
  Log("CreateCBWatchThread");
  CreateCBWatchThread();
  Log("NetModulesLoad");
  LoadSystemModules();
  larch_settings = larch_settings_image;
  Log("StartupRestore");
  StartupRestore(argc, argv);
  SetLoadingProgressStep(0.055f);
  LoadingFrame();
  LoadingFrame();
  Log("SoundInit");
  SoundInit();
  LoadingFrame();
  Log("load_file_entry 0");
  larch_files_bind();
  load_file_entry(0, 0);
  Log("sound bank");
  // Must follow the load of entry 0: it reads that entry's loaded size and the start of the data
  // area.
  larch_sound_bank_open();
  Log("load_file_entry 1");
  load_file_entry(1, 0);
  larch_init();
  LoadingFrame();
  LoadingFrame();
  Log("tile maps");
  larch_tile_maps_reset();
  Log("line table");
  gpu_build_line_table(0);
  Log("graphics set-up");
  larch_gfx_setup();
  Log("text rows 0");
  larch_build_text_rows(0);
  Log("RunInGameMenu");
  RunInGameMenu();
  Log("EndLoadingScreen");
  EndLoadingScreen();
  larch_top_loop();
}

void larch_top_loop() {
  larch_port_reset(0);
  for (;;) {
    ++larch_cycles;
    // Phase 1 keeps the restart flag and quit latch that phase 0 clears. It also reloads
    // start_mode from the settings, so it has to precede the display mode call.
    larch_port_reset(1);
    larch_set_display_mode(larch_port.start_mode);
    larch_set_display_mode(9);
    larch_clear_objects();
    // Each render flips the buffer, so two of them reach both.
    larch_frame_render();
    larch_frame_render();
    larch_switches_from_settings();
    larch_new_game_reset();
    co_task_clear_all();
    larch_run_tasks();
    larch_port.restart_flag = 1;
  }
}

void larch_run_tasks() {
  larch_port.tick_enabled = 0;
  larch_text_select_set(1);
  larch_clear_text();
  larch_text_select_set(0);
  larch_clear_text();
  larch_sound_ring_reset();
  co_task_start(0, larch_boot_entry);
  co_task_run();
}

bool larch_end_of_game_check() {
  LarchPort& p = larch_port;
  // While the latch is set no request is looked at, so a combination still held cannot end the
  // next cycle at once. The pass that clears it also returns false.
  if (p.quit_latch != 0) {
    if (!StartAndSelectHeld()) p.quit_latch = 0;
    return false;
  }
  if (GameResetRequest == 0) return false;
  GameResetRequest = 0;
  larch_flags.intro_showing = 0;
  p.quit_latch = -1;
  cd_music_stop();
  for (int32_t code = 0; code <= 33; ++code) larch_effect_stop(code);
  if (ReturnToTitleFlag != 0) {
    ReturnToTitleFlag = 0;
    larch_flags.restart_pending = 0;
    return true;
  }
  if (p.run_state == 2) return true;
  if (larch_flags.restart_pending != 0) {
    larch_flags.restart_pending = 0;
    return true;
  }
  // Reached only by a request with no return to the title, no run_state 2 and no pending restart.
  larch_quit(0);
}

bool larch_pass_end() {
  larch_frame_render();
  for (int16_t& t : larch_port.port_timers) {
    if (t > 0) --t;
  }
  return larch_end_of_game_check();
}

void larch_quit(int32_t) {
  larch_set_display_mode(9);
  gpu_set_display_switch(0);
  gpu_reset_graph(3);
  ShutdownDisplayPort();
  SoundTerm();
  RelaunchMenuProgram();
  FaultPrint("LARCH: the menu program does not start; the module ends\n");
  ExitGame();
  __builtin_unreachable();
}
