/*
 * Runs the title on the main thread: one start-up, then an endless loop of game start, frames
 * until a soft restart is pending, and the restart's clearing. Each frame gives the tasks one
 * scheduler pass, then steps the music fade, the sound queues and the network, and checks for a
 * reset. Tasks and main thread share the flags of the front state; front_busy keeps the reset
 * check off while a sequence owns the screen. The quit and the notice before a restart are tasks
 * because they wait for frames, which only a task's thread can do.
 */
#include "titles/hazel/system/main_loop.h"

#include <algorithm>
#include <cstring>

#include "portlayer/display.h"
#include "portlayer/gfx_ext.h"
#include "portlayer/hazel_build.h"
#include "portlayer/net_modules.h"
#include "portlayer/pad.h"
#include "shell/graphics/loading_screen.h"
#include "shell/menus/ingame_menu.h"
#include "shell/netplay/net_console.h"
#include "shell/netplay/net_protocol.h"
#include "shell/netplay/net_session.h"
#include "shell/netplay/wireless.h"
#include "shell/system/debug_print.h"
#include "shell/system/handover.h"
#include "shell/system/startup.h"
#include "titles/hazel/packs/linking.h"
#include "titles/hazel/packs/packs.h"
#include "titles/hazel/render/input.h"
#include "titles/hazel/render/renderers.h"
#include "titles/hazel/sound/sound.h"
#include "titles/hazel/play/tasks.h"
#include "titles/hazel/system/statics.h"
#include "titles/hazel/system/task_kernel.h"

namespace {

constexpr int32_t kWidth = 320, kHeight = 240;
// The start, quit and notice tasks share slot 12, so creating one kills whichever still holds it.
constexpr int32_t kQuitSlot = 12, kFadeSlot = 13;
constexpr uint16_t kFadeFrames = 32;
constexpr uint32_t kLockedMode = 5;
constexpr int32_t kNoticeLayer = 1;

HazelFrontState& F() { return hazel_front; }

// The scheduler frees an ended task's slot within the same pass, so a free slot 13 means the fade
// is over.
bool FadeRunning() { return hazel_tasks.slots[kFadeSlot].state != kHazelTaskFree; }

void DrawQuads(const HazelSpriteDescription* quads, int32_t n, int32_t layer) {
  for (int32_t i = 0; i < n; ++i) hazel_prim_sprite(quads[i], layer);
}

// The frames of a running fade, with `quads` drawn in each.
void WhileFading(const HazelSpriteDescription* quads, int32_t n) {
  // The wait comes before the test, so at least one frame is drawn and passed even when no fade is
  // running.
  do {
    if (quads != nullptr) DrawQuads(quads, n, kNoticeLayer);
    hazel_task_wait(1);
  } while (FadeRunning());
}

// Called on the main thread after the task pass, so killing all tasks does not kill the caller.
// Leaving live display mode 2 with the options open shows the notice first, and its task then asks
// for the restart.
void Restart() {
  if (F().options_open != 0 && hazel_live_options.display_mode == 2 && hazel_working_options.display_mode != 2) {
    hazel_sound_queue_reset();
    F().front_busy = 1;
    // Killing has to come before creating, or the new task would be killed with the rest.
    hazel_task_kill_all();
    hazel_task_create(kQuitSlot, hazel_rotate_notice_task, 0);
    return;
  }
  hazel_game_restart();
}

}  // namespace

// ---- Start-up ------------------------------------------------------------------------------

void hazel_start_up(int argc, char* argv[]) {
  CreateCBWatchThread();
  NetModulesLoad();
  StartupRestore(argc, argv);
  SetLoadingProgressStep(0.055f);
  DrawLoadingScreen();
  gpu_reset_graph_hazel(3);
  DrawLoadingScreen();
  DrawLoadingScreen();
  // Zeroes the front state too, so the flags set further down must come after it.
  hazel_clear_static_areas();
  hazel_task_table_init();
  // The table set-up only frees the states; this also drops old thread ids, entries and wait
  // counts.
  for (HazelTaskRecord& r : hazel_tasks.slots) r = HazelTaskRecord{};
  DrawLoadingScreen();
  hazel_load_packs();
  DrawLoadingScreen();
  SetNetFrameHooks(NetFrameHooks{nullptr, gpu_finish_frame_hazel, gpu_reset_wallpaper_level});
  F().screen_dark = 1;
  hazel_display_init(kWidth, kHeight);
  hazel_graphics_setup();
  RunInGameMenu();
  OpenMenuSystem();
  hazel_settings_area.cleared_at_start = 0;
  F().front_busy = 1;
  // Has to run before the first game start, which copies the stored options over the live ones.
  hazel_settings_defaults();
  EndLoadingScreen();
}

// Never returns, since the loop has no exit; leaving the game goes through hazel_relaunch.
int hazel_main(int argc, char* argv[]) {
  hazel_start_up(argc, argv);
  // The restart point: each soft restart comes back here.
  for (;;) {
    hazel_game_start();
    hazel_main_loop();
    hazel_soft_restart();
  }
}

void hazel_graphics_setup() {
  hazel_display_store(kWidth, kHeight);
  gpu_reset_graph_hazel(3);
  gfx_set_graph_size(kWidth, kHeight, 0, 0, 4);
  gfx_set_env_origin(0, 0, 0);
  gfx_put_disp_draw_envs();
  pad_init(&hazel_pad_buffers[0], &hazel_pad_buffers[1]);
  gfx_set_offset_center();
  gfx_set_geom_offset(kWidth / 2, kHeight / 2);
  hazel_draw_buffers_setup();
}

void hazel_game_start() {
  F().screen_dark = 1;
  gpu_reset_graph_hazel(1);
  // A restart zeroes the live record, while the stored copy survives and refills it here.
  hazel_live_options = hazel_settings_area.stored;
  hazel_records_clear_scores(hazel_live_options);
  hazel_settings_from_shell();
  hazel_display_store(kWidth, kHeight);
  // Needs locked_mode from hazel_settings_from_shell and must follow the copy of the stored
  // options, which would overwrite the forced mode.
  if (F().locked_mode != 0) hazel_live_options.display_mode = 1;
  hazel_layers_reset();
  hazel_sound_output_mode(F().sound_output_mode);
  // 0x4000 bytes from 0xC000 run to 0xFFFF, the last 16-bit address.
  hazel_work.Fill(0xC000, 0x4000, 0);
  hazel_program_prepare();
  hazel_dip_update(F().dip_flag);
  // The actuator kinds the port's pad queries give.
  for (HazelVibrationPlayer& v : hazel_vibration.players) v.first_actuator = 1, v.second_actuator = 0;
  F().front_busy = 1;
  F().at_title = 1;
  // Created from the main thread, so it first runs in the first scheduler pass of the main loop.
  hazel_task_create(kQuitSlot, hazel_work_reset_task, 0);
}

// ---- The frame -------------------------------------------------------------------------------

bool hazel_frame() {
  hazel_frame_begin();
  // With a restart pending, the rest of the frame is skipped and the main loop returns.
  if (hazel_task_schedule()) return false;
  if (F().net_stop_request == 1) {
    F().net_stop_request = 0;
    StopNetProtocol();
  }
  hazel_fade_step();
  if (F().sound_flag != 0) hazel_sound_queue_service();
  hazel_music_queue_step();
  // Each cell has a second byte 0x400 higher, 0xD084 pairing with 0xD484. Writing them after the
  // pass overrides whatever the tasks left there.
  for (uint16_t cell : {uint16_t(0xD084), uint16_t(0xD0A4), uint16_t(0xD384), uint16_t(0xD3A4)}) {
    hazel_work.Write8(cell, 0x24);
    hazel_work.Write8(uint16_t(cell + 0x400), 0);
  }
  hazel_frame_end();
  NetFrameStepPort();
  if (PollWirelessEntryResult() > 0) {
    hazel_net_game_reset();
    SetNetHold();
  }
  IsNetGame();
  // Runs after the pass has tested for a restart, so the pending flag is read once more below.
  hazel_reset_check();
  return !hazel_soft_restart_pending();
}

// From 0 toward 20 the level goes 8, 16, 20. The sums are made in 32 bits, so they cannot wrap
// before being clamped, and the volume is sent even when the level is at its target.
void hazel_fade_step() {
  HazelSoundWords& s = hazel_sound_words;
  if (s.fade_level < s.fade_target) s.fade_level = int16_t(std::min(s.fade_level + 8, int32_t(s.fade_target)));
  if (s.fade_level > s.fade_target) s.fade_level = int16_t(std::max(s.fade_level - 8, int32_t(s.fade_target)));
  hazel_disc_audio_volume(s.fade_level);
}

void hazel_main_loop() {
  while (hazel_frame()) {
  }
}

void hazel_soft_restart() {
  DebugPrint("hazel: soft restart\n");
  std::memset(hazel_render.palette, 0, sizeof hazel_render.palette);
  ++hazel_render.palette_version;
  for (int i = 0; i < 4; ++i) {
    for (GfxOrderingTable& d : hazel_draw.descriptors) hazel_ot_reset(&d);
  }
  F().screen_dark = 1;
  // Must precede the wiping of the records below, which hold the thread ids needed to delete the
  // threads.
  hazel_task_kill_all();
  hazel_music_stop_queued();
  hazel_se_stop_all();
  hazel_clear_static_areas();
  hazel_task_table_init();
  for (HazelTaskRecord& r : hazel_tasks.slots) r = HazelTaskRecord{};
  // This flag belongs to the kernel and is not in the static areas; left set, it would end the
  // first frame after the restart.
  hazel_clear_soft_restart();
  // The logo is passed over once after a restart.
  F().skip_logo = 1;
}

const uint16_t kHazelNetResetBytes[] = {0xE000, 0xE001, 0xE002, 0xE003, 0xE004, 0xE012, 0xE013, 0xE016,
                                        0xE023, 0xE024, 0xE029, 0xE02B, 0xE02D, 0xE034, 0xE035, 0xE03E,
                                        0xE040, 0xE041, 0xE042, 0xE086, 0xE08E, 0xE090, 0xE095, 0xE096,
                                        0xE097, 0xE108, 0xE10A};
// The header declares the array without a size, so other files need this count: 54 bytes / 2 = 27.
const int32_t kHazelNetResetByteCount = int32_t(sizeof kHazelNetResetBytes / sizeof kHazelNetResetBytes[0]);

void hazel_net_game_reset() {
  hazel_work.Fill(hazel_addr::kGameStateBytes, 8, 0);
  hazel_frame_count = 0;
  hazel_registers.second_counter = 0;
  for (uint16_t a : kHazelNetResetBytes) hazel_work.Write8(a, 0);
}

// ---- Settings ----------------------------------------------------------------------------------

void hazel_settings_defaults() {
  // A nonzero valid word keeps options stored earlier from being replaced by the image.
  if (hazel_settings_area.stored_valid != 0) return;
  hazel_settings_area.stored = hazel_settings_area.image;
  hazel_settings_area.stored_valid = 1;
}

void hazel_settings_store(HazelOptionRecord& record) {
  // The sum goes into the caller's record first, so both copies carry it.
  record.sum = hazel_settings_sum(record);
  hazel_settings_area.stored = record;
}

void hazel_settings_reset(HazelOptionRecord& record) {
  record = kHazelFactoryOptions;
  record.sum = hazel_settings_sum(record);
}

void hazel_settings_from_shell() {
  const HazelSettingsArea& s = hazel_settings_area;
  F().locked_mode = s.mode_word == kLockedMode ? 1 : 0;
  // Only the low byte counts, read as signed: 0xFE gives -2.
  hazel_render.picture_x = int8_t(s.horizontal_offset);
  hazel_render.picture_y = int8_t(s.vertical_offset);
  F().sound_output_mode = s.output_mode == 1 ? 1 : 0;
}

void hazel_dip_update(int32_t flag) {
  // Flags 1 and 2 both give 0x20 XOR 0xFF = 0xDF; flag 0 gives 0xFF and flag 3 gives 0x9F.
  const uint32_t m = flag == 2 ? 1u : uint32_t(flag) & 0xFF;
  hazel_work.Write8(hazel_addr::kPort3, uint8_t((m << 5) ^ 0xFF));
  hazel_work.Write8(hazel_addr::kPort4, 0xFF);
}

// ---- Reset and quit ------------------------------------------------------------------------------

void hazel_reset_check() {
  if (F().front_busy != 0 || F().locked_mode != 0) return;
  if (F().reset_edges[0] == 0 && F().reset_edges[1] == 0) return;
  SetMenuBlock(0, -1);
  // The pause menu's restart restarts, at the title too.
  if (GameRestartMarker != 0) {
    // Cleared once taken, so a later reset edge is not mistaken for the pause menu's restart.
    GameRestartMarker = 0;
    Restart();
    return;
  }
  // A reset at the title quits the game; anywhere else it restarts it.
  if (F().at_title != 0) {
    hazel_task_kill_all();
    F().front_busy = 1;
    hazel_task_create(kQuitSlot, hazel_quit_task, 0);
    return;
  }
  Restart();
}

void hazel_quit_task() {
  hazel_sound_queue_reset();
  hazel_fade_start(hazel_fade_out_task, kFadeFrames);
  WhileFading(nullptr, 0);
  hazel_quit_now();
  hazel_task_end();
}

void hazel_quit_after_fade(const HazelSpriteDescription* picture, int32_t quads) {
  if (F().reset_edges[0] == 0 && F().reset_edges[1] == 0) return;
  // Keeps hazel_reset_check from acting on a reset while this sequence runs.
  F().front_busy = 1;
  hazel_fade_start(hazel_fade_out_from_task, kFadeFrames);
  WhileFading(picture, quads);
  F().screen_dark = 1;
  hazel_task_wait(4);
  hazel_quit_now();
}

void hazel_quit_now() {
  // Locked mode forces the live display mode to 1, and storing that would overwrite the player's
  // own choice.
  if (F().locked_mode == 0) hazel_settings_store(hazel_live_options);
  hazel_music_stop_now();
  hazel_se_stop_all();
  hazel_relaunch();
}

void hazel_relaunch() {
  ShutdownDisplayPort();
  RelaunchMenuProgram();
  // Only a menu program missing from the disc comes back here: the game
  // goes on from its start.
  gpu_reset_graph_hazel(3);
  hazel_game_restart();
}

void hazel_rotate_notice_show() {
  F().screen_dark = 1;
  F().front_busy = 1;
  hazel_fade_start(hazel_fade_in_task, kFadeFrames);
  WhileFading(kHazelNoticeQuads, 2);
  const HazelPlayerInput* p = hazel_input.players;
  // Tested only once the fade in is over, and either player's button will do; the stick does not
  // count.
  while (p[0].plain_pressed == 0 && p[1].plain_pressed == 0) {
    DrawQuads(kHazelNoticeQuads, 2, kNoticeLayer);
    hazel_task_wait(1);
  }
  hazel_fade_start(hazel_fade_out_task, kFadeFrames);
  WhileFading(kHazelNoticeQuads, 2);
  F().front_busy = 0;
}

void hazel_rotate_notice_task() {
  hazel_rotate_notice_show();
  hazel_game_restart();
  hazel_task_end();
}
