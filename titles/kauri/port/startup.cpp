/*
 * Brings the port up, hands control to the game and, through a separate entry point, takes the
 * port down again. Start-up depends on its order: the file table is bound before an entry is
 * loaded, and the sound bank is opened from the buffer that load filled. Most stages first add
 * their name to a shared log, which stays empty unless logging is on.
 */
#include "titles/kauri/port/startup.h"

#include "portlayer/kauri_build.h"
#include "portlayer/ot_draw.h"
#include "portlayer/port_screen.h"
#include "portlayer/sound_bank.h"
#include "portlayer/text_planes.h"
#include "shell/graphics/loading_screen.h"
#include "shell/menus/ingame_menu.h"
#include "shell/sound/sound.h"
#include "shell/system/debug_print.h"
#include "shell/system/handover.h"
#include "shell/system/startup.h"
#include "titles/kauri/core/arcade_ram.h"
#include "titles/kauri/core/game_core.h"
#include "titles/kauri/core/ram_map.h"
#include "titles/kauri/port/card.h"
#include "titles/kauri/port/graphics.h"
#include "titles/kauri/port/music.h"
#include "titles/kauri/port/pads.h"
#include "titles/kauri/port/render.h"
#include "titles/kauri/port/screen.h"
#include "titles/kauri/port/settings.h"
#include "titles/kauri/port/sound.h"

namespace {

bool g_logging = false;
std::string g_log;

// A step is logged before its call runs, so the last name in the log is the step in progress. Two
// steps read "a; b".
void Step(const char* what) {
  if (!g_logging) return;
  if (!g_log.empty()) g_log += "; ";
  g_log += what;
}

void Loading() {
  Step("DrawLoadingScreen");
  DrawLoadingScreen();
}

// Display offsets are signed bytes: 0xFB is -5 here, where an unsigned read would give 251.
int8_t Setting(int32_t byte) { return kauri_setting_signed(byte); }

// The sound bank's header, registered in the shared form; a refused one
// leaves the game silent.
void OpenBank() {
  const FileTableEntry& e = kauri_file_table[2];
  kauri_bank_row = int16_t(snd_vab_open_head(e.load_buffer, uint32_t(e.loaded_size)));
  // An empty load also ends without a bank, but only a file that did load gets the message.
  if (kauri_bank_row < 0 && e.loaded_size > 0) {
    FaultPrint("%s: not a sound bank of this system (no \"pBAV\" header of %d bytes); the game has no effects\n",
               e.path, int(e.loaded_size));
  }
}

}  // namespace

// Turning logging off clears the log too, so read it first.
void kauri_log_steps(bool on) {
  g_logging = on;
  g_log.clear();
}
const std::string& kauri_step_log() { return g_log; }

int32_t kauri_vblank_callback(int32_t, void*) {
  SoundUpdate();
  return 0;
}

void kauri_port_devices_init() {
  Step("gpu_reset_graph 3");
  gpu_reset_graph_kauri(3);
  Step("card_init_header");
  kauri_card_init();
  Step("pad_init_buffers");
  pad_init_buffers();
  Step("gpu_set_vsync_callback");
  // Start-up gets here after SoundInit, so the callback's SoundUpdate never runs ahead of it.
  gpu_set_vsync_callback(kauri_vblank_callback);
  gpu_set_disp_mask(1);
}

void kauri_port_start_up(int argc, char* argv[]) {
  Step("CreateCBWatchThread");
  CreateCBWatchThread();
  Step("LoadSystemModules");
  LoadSystemModules();
  kauri_settings = kauri_settings_image.bytes;
  kauri_play = &kauri_play_state;
  Step("StartupRestore");
  StartupRestore(argc, argv);
  SetLoadingProgressStep(0.055f);
  Loading();
  Loading();
  Step("SoundInit");
  SoundInit();
  Loading();
  kauri_files_bind();
  Step("load KAURI.PCM");
  load_file_entry(2, 0);
  Step("snd_vab_open_head");
  OpenBank();
  kauri_xa_lookup();
  cd_set_audio_mix(kauri_setting(kSetMono));
  Loading();
  Step("load ZENBU3.SLD");
  load_file_entry(1, 1);
  kauri_port_devices_init();
  Loading();
  text_planes_clear(32);
  gpu_build_line_table(kauri_line_offset(Setting(kSetDisplayY)));
  Step("kauri_graphics_init");
  kauri_graphics_init();
  screen_fade_bind(screen_fade_apply, kauri_frame_render);
  cd_set_audio_mix(kauri_setting(kSetMono));
  gpu_set_display_offset(Setting(kSetDisplayX), Setting(kSetDisplayY));
  Step("RunInGameMenu");
  RunInGameMenu();
  // The shell's screens draw from the menu system's pictures: loaded once,
  // with the in-game menu.
  OpenMenuSystem();
  Step("EndLoadingScreen");
  EndLoadingScreen();
  // Mode 8 leaves the mode unset, so the first of modes 0-7 asked for sets the display up.
  set_screen_mode(8);
}

void kauri_port_shut_down() {
  Step("shut down");
  gpu_set_disp_mask(0);
  gpu_reset_graph_kauri(3);
  Step("ShutdownDisplayPort");
  ShutdownDisplayPort();
  Step("SoundTerm");
  SoundTerm();
  Step("UnloadSystemModules");
  UnloadSystemModules();
  if (g_logging) DebugPrint("steps %s\n", g_log.c_str());
}

void kauri_enter_game() {
  // Inputs are active low: right and fire held read 0xEE, so 0xFF means nothing pressed. Left at
  // 0, they would all read as held.
  for (uint32_t a = kram::kPortSystem; a <= kram::kSwitchesB; ++a) arcade_byte(a) = 0xFF;
  kauri_game_entry();
}

int kauri_main(int argc, char* argv[]) {
  kauri_port_start_up(argc, argv);
  // No return value is needed, since kauri_enter_game is declared noreturn.
  kauri_enter_game();
}
