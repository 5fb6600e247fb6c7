// The start-up, the frame loop, the restart path and the exit.
#include "titles/juniper/port/main_loop.h"

#include <algorithm>
#include <cstring>
#include <iterator>
#include <string>

#include "portlayer/juniper_build.h"
#include "portlayer/packet_areas.h"
#include "shell/graphics/loading_screen.h"
#include "shell/menus/ingame_menu.h"
#include "shell/sound/sound.h"
#include "shell/system/handover.h"
#include "shell/system/startup.h"
#include "titles/juniper/data/rom_layout.h"
#include "titles/juniper/port/fades.h"
#include "titles/juniper/port/input.h"
#include "titles/juniper/port/port_frame.h"
#include "titles/juniper/port/record.h"
#include "titles/juniper/port/render.h"
#include "titles/juniper/port/sound.h"
#include "titles/juniper/port/sound_bank_data.h"
#include "titles/juniper/system/commands.h"
#include "titles/juniper/system/frame.h"
#include "titles/juniper/system/ram_map.h"
#include "translatez80/z80_machine.h"

namespace {

// Brings the shell and the port up once, runs one pass after another until the quit flag is set,
// then fades out, stores the settings and hands over to the menu program. A pass takes the pads
// first, steps the arcade frame, decodes it, and then either renders or uses up one count of the
// render hold. A restart request left at the end of a pass leads into the restart path, unless a
// quit is also pending. That path resets the game alone when the screen option equals the active
// mode, and otherwise rebuilds the render set-up, which contains the same reset.
constexpr int32_t kSetUpHold = 40;
constexpr float kFadeFactor = 1.3f;
constexpr uint16_t kPointerTables[2] = {0xA000, 0xB000};
// 0xA900 is 0xA100 + 64 * 32, so entry 64 + n of the table at 0xA000 addresses the second copy of
// row n.
constexpr uint16_t kFirstRecords = 0xA100, kSecondRecords = 0xA900;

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

// The frame pass asks this twice, after the pads and again after the arcade frame, because either
// step can raise a request; a picture is not rendered once one is up.
bool Quitting() { return juniper_quit_flag != 0 || juniper_restart_request != 0; }

// The arcade frame and its decode.
void GameAndDecode() {
  juniper_game_step();
  juniper_command_step();
  juniper_tilemap_update();
  juniper_sprite_update();
  // Raises a short hold to 3 and leaves a longer one alone. As the check repeats with each arcade
  // frame, the hold cannot run out while more than one row is pending; afterwards it counts down
  // normally.
  if (z80mem.rd8(jram::kPendingRows) > 1 && juniper_render_hold < 3) juniper_render_hold = 3;
}

}  // namespace

// A row: address (low byte first), colour, the text and its end mark
// inside the row's first 32 bytes; the 33rd byte is the second copy's
// colour. The attribution lines are ours.
constexpr JuniperTitleRow Row(uint16_t address, uint8_t colour, const char* text, uint8_t flag) {
  JuniperTitleRow row{};
  row.bytes[0] = uint8_t(address), row.bytes[1] = uint8_t(address >> 8), row.bytes[2] = colour;
  int k = 3;
  // The copy stops at byte 30, which leaves room for the end mark at byte 31 at the latest, so a
  // text longer than 28 characters is cut. "PRESS START BUTTON" has 18 characters: bytes 3-20,
  // with the mark at 21.
  for (; text[k - 3] != '\0' && k < 31; ++k) row.bytes[k] = uint8_t(text[k - 3]);
  row.bytes[k] = jrom::kTextEnd;
  row.bytes[32] = flag;
  return row;
}
const JuniperTitleRow kJuniperTitleTexts[kTitleTextRows] = {
    Row(0xD207, 11, "PRESS START BUTTON", 0),
    Row(0xD064, 12, "A SHOOTING GAME OF THE PORT", 1),
    Row(0xD043, 13, "PLACEHOLDER ART AND SOUND", 1),
    Row(0xD0E2, 14, "MADE FOR THIS SYSTEM", 1),
    Row(0, 0, "  ", 0),
    {},
    {},
    {},
};

void juniper_log_startup(bool on) {
  g_logging = on;
  g_log.clear();
}
const char* juniper_startup_log() { return g_log.c_str(); }

int32_t juniper_vblank_hook(int32_t, void*) {
  juniper_blank_seen = 255;
  return 0;
}

void juniper_title_texts_init() {
  for (int t = 0; t < 2; ++t) {
    for (int i = 0; i < 128; ++i) {
      // Entry i points 0x100 bytes past its table, just behind the 128 two-byte pointers, plus 32
      // per record: entry 1 of the table at 0xA000 holds 0xA120.
      z80mem.wr16(uint16_t(kPointerTables[t] + 2 * i), uint16_t(kPointerTables[t] + 0x100 + 32 * i));
    }
  }
  for (int row = 0; row < kTitleTextRows; ++row) {
    for (int k = 0; k < 32; ++k) {
      z80mem.wr8(uint16_t(kFirstRecords + 32 * row + k), kJuniperTitleTexts[row].bytes[k]);
      z80mem.wr8(uint16_t(kSecondRecords + 32 * row + k), kJuniperTitleTexts[row].bytes[k]);
    }
    // Must follow the copy loop, which has just put the first colour in byte 2. Row 1 thus has
    // colour 12 in the first copy and 1 in the second.
    z80mem.wr8(uint16_t(kSecondRecords + 32 * row + 2), kJuniperTitleTexts[row].bytes[32]);
  }
}

void juniper_port_reset() {
  juniper_port_values_reset();
  juniper_music_level = juniper_effect_level = 4;
  juniper_volume_apply();
}

// Used at start-up and on both branches of the restart path. It leaves the fade level and the
// render hold to its callers, which set them right after it.
void juniper_game_reset() {
  juniper_start_counter = 0;
  juniper_read_input_only();
  juniper_music_stop();
  juniper_game_reset_flag = 0;
  juniper_upload_pictures();
  juniper_reset_cells();
  for (int i = 0; i < 2; ++i) {
    z80mem.wr8(jrom::kLabelDash[i], 'P');
    z80mem.wr8(jrom::kLabelU[i], jrom::kTextEnd);
  }
  juniper_power_up();
  // After the power-up, so that the ranking table holds the port's copy whatever the power-up left
  // there.
  juniper_block_from_copy();
  // Cleared only now, so a request still standing from the restart path, or raised during the
  // power-up, does not trigger another restart.
  juniper_restart_request = 0;
  juniper_game_reset_flag = 255;
  juniper_full_brightness();
  juniper_full_draw_area();
}

// Runs its own frames and does not step the arcade program. It compares the option with the mode
// still active, so it has to come before juniper_render_setup makes the two equal.
void juniper_rotation_notice() {
  if (juniper_screen_option != 2 || juniper_screen_mode == 2) return;
  auto frame = [] {
    juniper_apply_brightness();
    juniper_notice_picture();
    juniper_frame_render();
  };
  for (juniper_fade_level = 0; juniper_fade_level < 128;) {
    // Steps of 2 from 0 reach 128 in 64 frames; the fade out below takes as many.
    juniper_fade_level = std::min(juniper_fade_level + 2, 128);
    frame();
  }
  for (int i = 0; i < 64; ++i) frame();
  for (;;) {
    // Only a new press ends this wait; the shell's restart and quit requests are not taken here.
    juniper_read_input_only();
    if (juniper_pad_pressed[0] != 0 || juniper_pad_pressed[1] != 0) break;
    frame();
  }
  while (juniper_fade_level > 0) {
    juniper_fade_level = std::max(juniper_fade_level - 2, 0);
    frame();
  }
  // A last frame at level 0 without the notice picture.
  juniper_apply_brightness();
  juniper_frame_render();
}

// The kept sheets lie the way juniper_screen_mode says, so they are turned only on entering or
// leaving mode 2; going between 0 and 1 turns nothing. The mode may change only after that
// comparison, and the upload has to follow the turn to show it.
void juniper_render_setup() {
  juniper_pools_setup();
  if (juniper_screen_mode == 2 && juniper_screen_option != 2) {
    juniper_turn_pictures(false);
    juniper_set_environments(320);
  } else if (juniper_screen_option == 2 && juniper_screen_mode != 2) {
    juniper_turn_pictures(true);
    juniper_set_environments(256);
  }
  juniper_screen_mode = juniper_screen_option;
  juniper_upload_pictures();
  juniper_title_texts_init();
  juniper_game_reset();
  juniper_fade_reset();
  juniper_render_hold = kSetUpHold;
}

void juniper_hold_step() {
  ++juniper_frame_counter;
  juniper_scroll_origin();
  GameAndDecode();
  if (juniper_render_hold == 0) {
    juniper_frame_render();
  } else {
    --juniper_render_hold;
    // A skipped pass sets both counts back to 0, so nothing counted during it reaches the first
    // rendered pass.
    juniper_counts.port_text = 0;
    juniper_counts.panels = 0;
  }
}

void juniper_restart_path() {
  // The request is down while the rest of the hold runs, back at 255 for the fades, and cleared
  // for good by juniper_game_reset on either branch below. The arcade frame can extend the hold,
  // so the number of passes is not fixed.
  juniper_restart_request = 0;
  // The hold passes never render.
  while (juniper_render_hold != 0) {
    ++juniper_frame_counter;
    juniper_scroll_origin();
    GameAndDecode();
    --juniper_render_hold;
    juniper_counts.port_text = 0;
    juniper_counts.panels = 0;
  }
  juniper_restart_request = 255;
  juniper_fade_out();
  juniper_stream_fade_out();
  juniper_music_stop();
  if (juniper_screen_option == juniper_screen_mode) {
    juniper_game_reset();
    juniper_fade_reset();
    juniper_render_hold = kSetUpHold;
  } else {
    juniper_rotation_notice();
    juniper_render_setup();
  }
}

void juniper_frame_pass() {
  juniper_vibration_step();
  ++juniper_frame_counter;
  juniper_scroll_origin();
  juniper_read_input();
  if (!Quitting()) {
    GameAndDecode();
    if (juniper_render_hold != 0) {
      --juniper_render_hold;
      juniper_counts.port_text = 0;
      juniper_counts.panels = 0;
    } else if (!Quitting()) {
      juniper_frame_render();
    }
  }
  // A quit wins over a restart: the main loop then ends without the game being set up again.
  if (juniper_restart_request != 0 && juniper_quit_flag == 0) juniper_restart_path();
}

int juniper_main(int argc, char* argv[]) {
  CreateCBWatchThread();
  Log("NetModulesLoad");
  LoadSystemModules();
  std::fill(std::begin(juniper_fade_factors), std::end(juniper_fade_factors), kFadeFactor);
  StartupRestore(argc, argv);
  Log("StartupRestore");
  SetLoadingProgressStep(0.06f);
  LoadingFrame();
  const int32_t start_mode = juniper_launch_record.start_mode;
  juniper_launch_record.start_mode = kNextStartMode;
  Log("gpu_reset_graph 3");
  gpu_reset_graph_juniper(3);
  LoadingFrame();
  LoadingFrame();
  Log("port reset");
  juniper_port_reset();
  std::memset(juniper_pads, 0, sizeof juniper_pads);
  std::fill(std::begin(juniper_vibration_timers), std::end(juniper_vibration_timers), 0);
  pad_init(&juniper_pads[0], &juniper_pads[1]);
  Log("pad_init");
  LoadingFrame();
  Log("SoundInit");
  SoundInit();
  LoadingFrame();
  juniper_stream_playing = 0;
  gpu_set_vsync_callback(juniper_vblank_hook);
  PortPacketAreas().Add(&juniper_pools, sizeof juniper_pools);
  // The sheets come turned for the rotated view, the glyph sheets upright.
  juniper_load_pictures(kJuniperPictureFile);
  // Mode 2 describes the sheets as loaded. With option 0 or 1 juniper_render_setup therefore turns
  // them back, and with option 2 it leaves them as they are.
  juniper_screen_mode = 2;
  // Brings the glyph sheets to the same turned state as the others, so that the common turn back
  // fits them too.
  juniper_turn_glyph_sheets();
  Log("sound bank");
  juniper_stream_init();
  juniper_sound_bank_open(kJuniperBankHeader, kJuniperBankHeaderBytes);
  juniper_restart_request = 0;
  juniper_fade_level = 0;
  juniper_apply_brightness();
  juniper_launch_record.start_mode = start_mode == 1 ? start_mode : 1;
  gpu_reset_graph_juniper(1);
  // The ports are active-low, so 0xFF means nothing is pressed.
  for (uint16_t port = jram::kPortSystem; port <= jram::kSwitchesB; ++port) z80mem.wr8(port, 0xFF);
  juniper_quit_flag = 0;
  Log("settings apply");
  // Has to come after juniper_port_reset, which would put the options back to their start values.
  juniper_settings_apply_saved();
  LoadingFrame();
  // Needed here because juniper_render_setup sets the environments only when the mode changes to
  // or from 2; with option 2 at start-up it would set none.
  juniper_set_environments(juniper_screen_option == 2 ? 256 : 320);
  Log("render setup");
  juniper_render_setup();
  juniper_title_texts_init();
  juniper_fade_reset();
  juniper_quit_flag = 0;
  LoadingFrame();
  RunInGameMenu();
  EndLoadingScreen();
  Log("EndLoadingScreen");

  while (juniper_quit_flag == 0) juniper_frame_pass();

  std::fill(std::begin(juniper_vibration_timers), std::end(juniper_vibration_timers), 0);
  juniper_fade_out();
  juniper_set_music_volume(0);
  juniper_stream_fade_out();
  juniper_music_stop();
  // Before juniper_exit, which does not come back once the menu program is relaunched.
  juniper_settings_store_saved();
  juniper_loader_step();
  juniper_exit();
  return 0;
}
