#include "titles/damson/sound/stream_music.h"
#include "titles/damson/sound/sound_banks.h"
#include "titles/damson/sound/sound_requests.h"
#include "titles/damson/system/main_loop.h"
#include "titles/damson/flow/versus_task.h"

#include <algorithm>

#include "portlayer/damson_build.h"
#include "portlayer/pad.h"
#include "portlayer/psx_files.h"
#include "shell/graphics/loading_screen.h"
#include "shell/menus/ingame_menu.h"
#include "shell/menus/play_stats.h"
#include "shell/netplay/net_console.h"
#include "shell/netplay/net_link.h"
#include "shell/netplay/net_notice.h"
#include "shell/netplay/net_protocol.h"
#include "shell/netplay/net_session.h"
#include "shell/netplay/net_settings.h"
#include "shell/save/save_flow.h"
#include "shell/system/debug_print.h"
#include "shell/system/handover.h"
#include "shell/system/startup.h"
#include "shell/title/title_settings.h"
#include "titles/damson/adapters/adapters.h"
#include "titles/damson/draw/draw_buffers.h"
#include "titles/damson/system/flow_entry.h"
#include "titles/damson/draw/frame_end.h"
#include "titles/damson/flow/game_tasks.h"
#include "titles/damson/system/loaders.h"
#include "titles/damson/adapters/module_record.h"
#include "titles/damson/system/pad_words.h"
#include "titles/damson/system/program_data.h"
#include "titles/damson/system/scratch_work.h"
#include "titles/damson/system/settings_tables.h"
#include "titles/damson/flow/one_player.h"
#include "titles/damson/demo/ending_flow.h"
#include "titles/damson/demo/message_window.h"
#include "titles/damson/draw/port_display.h"
#include "titles/damson/system/vibration.h"
#include "titles/damson/draw/display_layers.h"
#include "titles/damson/draw/stage_images.h"
#include "titles/damson/work/object_pools.h"
#include "titles/damson/work/random.h"
#include "titles/damson/work/work_record.h"

DemoVersion demo_version;
MainRequests main_requests;
VramUploadQueue vram_upload_queue;

namespace {

constexpr float kLoadingStep = 0.06f;
constexpr int32_t kLinkEnded = 11, kLinkLost = 12;

// The flow bytes of the game state the version set-ups and the cycle's end
// clear (two requests of the flow), and the one a wireless match clears.
constexpr int kFlowRequestA = 1, kFlowRequestB = 2, kMatchFlowByte = 3;

void ClearFlowRequests() {
  game_state.flow_bytes[kFlowRequestA] = 0;
  game_state.flow_bytes[kFlowRequestB] = 0;
}

// The load-on-entry byte of the flow entry.
void LoadOnEntry(uint8_t v) { flow_entry.load_on_entry = v; }

// A failed platform module is reported and the start goes on.
void ModulesLoad() {
  if (LoadSystemModules() == 0) return;
  for (int32_t i = 0; i < kTitleConfig.system_module_count; ++i) {
    const SystemModuleRecord& r = kTitleConfig.system_modules[i];
    if (r.id < 0) {
      FaultPrint("damson: the platform module %s did not start (0x%08x); the game goes on without it\n", r.path,
                 unsigned(r.id));
      return;
    }
  }
  FaultPrint("damson: a network module did not load; the game goes on without it\n");
}

void CycleStart() {
  SetMenuBlock(0, -1);
  main_requests.cycle_word = 0;
  scr_set_y_offset(0);
  cycle_programs_restore();
  game_state_clear();
  display_init();
  gtask_init();
  main_requests.menu_block = 1;
  gtask_start(0, game_flow_entry);
  // A screen that opens here (the wireless entry) takes the loading screen's
  // place, whose frames would otherwise come between its own as it opens
  // its files; it draws on a list of the port's own.
  EndLoadingScreen();
  gpu_begin_list();
  RunInGameMenu();
  gpu_finish_list();
  DrawLoadingScreen();
}

void LinkStep() {
  main_link_result(NetFrameStepPort());
  PollWirelessEntryResult();
}

// What ends a frame pass of the game loop.
enum class FrameEnd { kGoOn, kCycleEnd, kReset };

// One displayed frame.
FrameEnd Frame() {
  LinkStep();
  main_entry_result_step();
  main_requests_serve();
  draw_and_flip();
  DrawLoadingScreen();
  EndLoadingScreen();
  const bool games = ModuleRecord().main_loop == DamsonMainLoop::kGames;
  const bool cycle_end = main_cycle_end_check();
  relaunch_request_step();
  if (cycle_end) return FrameEnd::kCycleEnd;
  gtask_schedule();
  if (games && Scratch().reset_request != 0) return FrameEnd::kReset;
  ot_link_layers();
  xa_frame();
  vram_upload_flush();
  return FrameEnd::kGoOn;
}

// What every module does after a game: the sound, the display and the game
// tasks stopped.
void GameStop() {
  vib_reset();
  if (flow_entry.attract_request == 0) flow_entry.attract_request = 1;
  snd_voice_release();
  snd_command(kStopAllSounds, 0);
  xa_control(4, 0);
  gpu_set_disp_mask_x64(0);
  gtask_kill_all();
}

// DAMSON's: the version module, which does not come back when it starts.
void CycleEnd() {
  StopNetProtocol();
  VersionModuleSwitch();
  // The module did not start: the game goes on here.
  GameStop();
}

// ASPEN's: a restart after a wireless game, or the other-platform exit
// asked for, then on to the next game.
void GameEnd() {
  if (GameRestartMarker != 0) {
    GameRestartMarker = 0;
    GameStop();
    OnGameRestart();
    return;
  }
  if (main_requests.other_platform_exit != 0) other_platform_exit_take();
  GameStop();
}

// The reset path: back to the game's initialisation.
void ResetPath() {
  gpu_set_disp_mask_x64(0);
  gtask_kill_all();
  ScratchWork& s = Scratch();
  s.reset_request = 0;
  s.ofs_y2 = -1;
  s.flow_started = -1;
}

// A wireless match begins with the per-match fields of both records (and
// side 0's tally) zeroed.
void MatchFieldsClear() {
  for (PlayerWork& p : player_works) {
    p.hit_stop = p.last_hit_id = p.hit_level_in = p.hit_kind_in = p.knock_down = p.guard = 0;
    p.hit_from = p.recovery = p.shot_reaction = p.contact_mark = p.push_state = p.hold = 0;
    p.throw_guard_timer = p.object_hit_timer = 0;
  }
  player_works[0].tally = 0;
}

}  // namespace

void cycle_programs_restore() {
  if (Scratch().flow_started != 0 && demo_version.index != 0) {
    // A cycle ran with another version's data: the module's own back
    // (ASPEN's clears the video memory instead of the program areas).
    if (ModuleRecord().main_loop == DamsonMainLoop::kGames) vram_clear();
    else program_area_clear();
    load_program_data(ModuleRecord().game_programs[0]);
    load_program_data(ModuleRecord().game_programs[1]);
  }
}

void main_entry_result_step() {
  WirelessSessionState& w = Net().session;
  if (w.entry_sign > 0) {
    // A wireless match was agreed.
    w.entry_sign = 0;
    wireless_entry_result = 0;
    button_tables_reset();
    game_state.rand_state = uint16_t(GetSessionCounter());
    flow_state.frame_count = 0;
    game_state.flow_bytes[kMatchFlowByte] = 0;
    for (GameTaskSlot& slot : game_tasks.slots) slot.waits = 0;
    random_draws.count = 0;
    MatchFieldsClear();
    SetNetHold();
  } else if (w.entry_sign < 0) {
    // The entry ended without a match. The word is taken, so that a cycle
    // after a switch that came back does not end at its first frame.
    w.entry_sign = 0;
    main_requests.end_request = 1;
    main_requests.other_platform_exit = 0;
  }
}

bool main_cycle_end_check() {
  MainRequests& m = main_requests;
  m.cycle_end = 0;
  if (m.menu_block != 0) SetMenuBlock(-1, 1);
  if (m.end_request != 0) {
    msg_reset();
    ClearFlowRequests();
    // DAMSON's cycle forgets a restart the notice marked; ASPEN's game loop
    // reads it after the game, and clears the end request itself.
    if (ModuleRecord().main_loop == DamsonMainLoop::kGames) m.end_request = 0;
    else ClearNetNoticeRestart();
    m.cycle_end |= 1;
    m.cycle_word = 0;
    SetMenuBlock(0, -1);
  }
  return (m.cycle_end & 1) != 0;
}

void main_requests_serve() {
  MainRequests& m = main_requests;
  if (m.hold_a == 1 && GetNetLinkWord() != 0) {
    m.hold_a = 0;
    SetNetHold();
  }
  // ASPEN's loop has neither of the next two.
  const bool all = ModuleRecord().main_loop == DamsonMainLoop::kVersionCycles;
  if (all && m.hold_b == 1) {
    m.hold_b = 0;
    SetNetHold();
  }
  if (all && m.release == 1) {
    m.release = 0;
    ClearNetHold();
  }
  if (m.release_handshake == 2) {
    m.release_handshake = 1;
    m.second_handshake = 0;
    ClearNetHold();
  }
  if (m.second_handshake == 2) {
    m.second_handshake = 1;
    m.phase = 0;
  }
  if (m.phase_end == 1) {
    m.phase_end = 0;
    m.phase = 0;
  }
}

void vram_upload_flush() {
  VramUploadQueue& q = vram_upload_queue;
  const int n = std::min<int>(q.count, kVramUploadEntries);
  for (int i = 0; i < n; ++i) {
    const VramUploadEntry& e = q.entries[i];
    const VramRect r = {e.x, e.y, e.w, e.h};
    if (e.flipped == 0) vram_load_image_x64(&r, e.pixels.get());
    else vram_load_image_banded_x64(&r, e.pixels.get());
  }
  q.count = 0;
}

void card_init() {}

void scr_set_y_offset(int32_t y) {
  Scratch().ofs_y2 = y;
  scr_border_rects(0);
}

void game_init() {
  xa_init();
  gpu_reset_graph_x64(0);
  card_init();
  vib_records_clear();
  pad_init(&pad_buffers[0], &pad_buffers[1]);
  program_memory_register();
  game_memory_clear();
  load_program_data(ModuleRecord().test_program);
  load_program_data(ModuleRecord().game_programs[0]);
  load_program_data(ModuleRecord().game_programs[1]);
  snd_system_init();
  Scratch().flow_started = 0;
  demo_version = DemoVersion{};
  LoadOnEntry(1);
}

void display_init() {
  draw_buffers_setup();
  scr_border_rects(0);
  draw_buffer_select();
}

void game_state_clear() {
  flow_state = FlowState{};
  clear_colour_reset();
  snd_setting_clear();
  flow_entry.reload_program = 1;
}

void port_start_init() {
  vib_records_clear();
  // The start-up pad read answers nothing here: the start-at-title byte
  // stays as it is.
}

void version_demo_setup() {
  scr_set_y_offset(-8);
  vram_view_set(1);
  uint8_t& sound_mode = settings.live.options.byte(kOptSoundRemix);
  const uint8_t kept = sound_mode;
  sound_mode = 0;
  snd_bank0_apply_fwd();
  sound_mode = kept;
  files_common_load();
  stage_vram_upload();
  load_version_program_data();
  if (flow_entry.attract_request == 2) {
    flow_entry.attract_request = 16;
    game_state.flow_bytes[kFlowRequestA] = 0;
  }
  game_state.flow_bytes[kFlowRequestB] = 0;
  version_demo_load();
  vram_view_set(0);
  settings_apply();
  flow_restart_demo();
}

void version_demo_load() {
  static constexpr struct {
    uint8_t version;
    const char* palette;
    int32_t programs[3];
  } kVersions[3] = {
      {2, "host0:damson\\char\\plxxt.col", {6, 3, 13}},
      {1, "host0:aspen\\char\\plxxd.col", {7, 4, 14}},
      {0, "host0:rowan\\char\\plxxs.col", {8, 5, 15}},
  };
  const int8_t i = demo_version.index;
  if (i >= 0 && i <= 2) {
    version_selection[0] = version_selection[1] = game_settings.effect_version = kVersions[i].version;
    fighter_palette_load(kVersions[i].palette);
    for (int32_t n : kVersions[i].programs) load_program_data(n);
  }
}

void version_demo_reset() {
  scr_set_y_offset(0);
  load_program_data(ModuleRecord().game_programs[0]);
  load_program_data(ModuleRecord().game_programs[1]);
  ClearFlowRequests();
  gtask_restart(game_flow_entry);
}

void version_tables_reload() {
  scr_set_y_offset(-8);
  ClearFlowRequests();
  if (flow_entry.attract_request != 16) flow_entry.attract_request = 1;
  SetMenuBlock(0, -1);
  SetGameEndedFlag();
  main_requests.menu_block = 0;
  gtask_kill(2);
  const int8_t i = demo_version.index;
  if (i < 0 || i > 2) return;
  const uint8_t version = uint8_t(2 - i);
  version_selection[0] = version_selection[1] = version;
  load_program_data(6 + i);
  const VersionStore& store = settings.versions[version];
  settings.live.options = store.options;
  settings.live.buttons = store.buttons;
  settings.live.ranking = store.ranking;
  OnGameRestart();
  flow_restart_demo();
}

void main_link_result(int32_t r) {
  if (ModuleRecord().main_loop != DamsonMainLoop::kVersionCycles || (r != kLinkEnded && r != kLinkLost)) return;
  RecordPlayerScore(0);
  RecordPlayerScore(1);
  DebugPrint("damson: the wireless game ended (%d): both players' scores recorded%s\n", int(r),
             GameRestartMarker != 0 ? ", the restart marked by the notice" : "");
  main_requests.end_request = 1;
  SetGameEndedFlag();
  OnGameRestart();
}

DamsonDisplayHooks main_display_hooks() {
  DamsonDisplayHooks hooks;
  if (ModuleRecord().flip_end_term) hooks.end_request = &main_requests.end_request;
  hooks.wallpaper_set = GetWallpaperSetPort;
  return hooks;
}

void relaunch_request_step() {
  if (ModuleRecord().main_loop == DamsonMainLoop::kGames && main_requests.relaunch_request != 0) {
    relaunch_request_take();
  }
}

void relaunch_request_take() {
  MainRequests& m = main_requests;
  // Taken once: a module that does not start comes back, and the game goes
  // on rather than asking again every frame.
  m.relaunch_request = 0;
  const char* path = ModuleRecord().relaunch_module;
  if (path == nullptr) return;
  gpu_finish_list();
  RelaunchProgram(path);
  FaultPrint("%s: the relaunch came back; the game goes on\n", path);
}

void other_platform_exit_take() {
  MainRequests& m = main_requests;
  m.other_platform_exit = 0;
  const char* path = ModuleRecord().other_platform_program;
  if (path == nullptr) return;
  ShutdownDisplayPort();
  RelaunchProgram(path);
  // The program does not start here: the port's display again, for the game
  // that follows.
  FaultPrint("%s: the relaunch came back; the display is set up again and the game goes on\n", path);
  gpu_reset_graph_x64(0);
}

int damson_main(int argc, char* argv[]) {
  const DamsonModuleRecord& record = ModuleRecord();
  const bool games = record.main_loop == DamsonMainLoop::kGames;
  CreateCBWatchThread();
  ModulesLoad();
  StartupRestore(argc, argv);
  DebugPrint("%s: module version %d, title number %d\n", record.module_name, int(module_version()),
             int(TitleNumber()));
  SetLoadingProgressStep(kLoadingStep);
  DrawLoadingScreen();
  // The port layer: the data files' names, the display's hooks, the frame
  // the wireless layer and the modal screens hold the game with.
  psx_files_bind(&kPsxDataNameTable);
  SetDamsonDisplayHooks(main_display_hooks());
  SetNetFrameHooks(NetFrameHooks{nullptr, gpu_finish_frame_x64, gpu_reset_wallpaper_level});
  SetModalFrameFinish([] { gpu_redraw_frame_x64(); });
  main_requests.start_at_title = 0;
  port_start_init();
  ScratchWork& s = Scratch();
  s.ofs_x = s.ofs_y = 0;
  s.flow_started = 0;
  s.ofs_y2 = 0;
  if (!games) {
    gpu_set_wallpaper_enabled(0);
    BeginWirelessPlay(2);
    SetNetHold();
  }
  bool menus_open = false;
  for (;;) {
    DrawLoadingScreen();
    game_init();
    DrawLoadingScreen();
    DrawLoadingScreen();
    if (!menus_open) OpenMenuSystem();
    menus_open = true;
    for (;;) {
      CycleStart();
      FrameEnd end;
      while ((end = Frame()) == FrameEnd::kGoOn) {
      }
      if (end == FrameEnd::kReset) {
        ResetPath();
        break;
      }
      if (games) GameEnd();
      else CycleEnd();
    }
  }
}
