// The main routine and its passes, the pass's reset of the game's work, the
// vertical-blank callback and the game reset.
#include "titles/sequoia/system/main_loop.h"

#include <cstring>

#include "portlayer/display.h"
#include "portlayer/net_modules.h"
#include "portlayer/pad.h"
#include "portlayer/x320_build.h"
#include "shell/graphics/loading_screen.h"
#include "shell/menus/ingame_menu.h"
#include "shell/netplay/net_console.h"
#include "shell/netplay/net_session.h"
#include "shell/save/save_flow.h"
#include "shell/system/debug_print.h"
#include "shell/system/handover.h"
#include "shell/system/startup.h"
#include "titles/sequoia/flow/attract.h"
#include "titles/sequoia/flow/player_entry.h"
#include "titles/sequoia/objects/objects.h"
#include "titles/sequoia/files/dee.h"
#include "titles/sequoia/input/pad_map.h"
#include "titles/sequoia/input/pad_read.h"
#include "titles/sequoia/kernel/tasks.h"
#include "titles/sequoia/module_record.h"
#include "titles/sequoia/render/draw_buffers.h"
#include "titles/sequoia/screens/menu_text.h"
#include "titles/sequoia/screens/pause_menu.h"
#include "titles/sequoia/sound/sound_driver.h"
#include "titles/sequoia/system/game_work.h"
#include "titles/sequoia/text/option_record.h"

namespace {

constexpr float kLoadingStep = 0.035f;
constexpr int32_t kGraphReset = 3;
constexpr int32_t kFrameTask = 10, kFlowTask = 0;

// The console pad buffers, each in its 34-byte slot.
struct PadSlot {
  PadBuffer pad;
  uint8_t rest[26];
};
static_assert(sizeof(PadSlot) == 34);
PadSlot g_pads[2];

// The first pass's clears of the work that lives across passes.
void FirstPassClears() {
  std::memset(sequoia_credit_best, 0, sizeof sequoia_credit_best);
  std::memset(sequoia_ranking, 0, sizeof sequoia_ranking);
}

void PassStart() {
  sequoia_task_enabled = 0;
  sequoia_draw_enabled = 0;
  sequoia_pause_state = 0;
  std::memset(sequoia_pause_cursor, 0, sizeof sequoia_pause_cursor);
  std::memset(sequoia_entry_hold, 0, sizeof sequoia_entry_hold);
  std::memset(g_pads, 0, sizeof g_pads);
  std::memset(sequoia_vibration, 0, sizeof sequoia_vibration);
  std::memset(sequoia_pass_block, 0, sizeof sequoia_pass_block);
}

void PassEnd() {
  kSequoiaModule.sound_reset();
  sequoia_tasks_kill_all();
  gpu_reset_graph_x320(kGraphReset);
  sequoia_restart = 1;
  sequoia_layers_on_word = 0;
}

}  // namespace

PadBuffer* sequoia_pad_buffer(int32_t port) { return &g_pads[port & 1].pad; }

void sequoia_game_work_reset() {
  sequoia_clear_play_work();
  sequoia_ended_bits = 0;
  if (sequoia_restart == 0) FirstPassClears();
  sequoia_start_bits = 255;
  sequoia_control_bytes[0] = sequoia_control_bytes[1] = 255;
  sequoia_game_options |= kGameRuns;
  sequoia_players_point();
  sequoia_option_byte(&SequoiaOptionRecord::game_flags) |= kGameRuns;
  uint8_t& screen_mode = sequoia_option_byte(&SequoiaOptionRecord::screen_mode);
  if (sequoia_restart == 0) {
    sequoia_options_load();
    std::memcpy(sequoia_ranking_backup, sequoia_ranking, kRankingBytes);
    sequoia_saved_screen_mode = screen_mode;
  } else {
    screen_mode = sequoia_saved_screen_mode;
    std::memcpy(sequoia_ranking, sequoia_ranking_backup, kRankingBytes);
  }
}

int32_t sequoia_vblank_callback(int32_t, void*) {
  if (!IsNetGame()) {
    ++sequoia_frame_counter;
    ++sequoia_frame_count8;
    if (sequoia_task_enabled == 1 && (sequoia_game_options & kGameRuns) != 0) ++sequoia_task_ticks;
  }
  return 1;
}

void sequoia_game_reset() {
  if (sequoia_reset_guard == 0) return;
  sequoia_pad_read_both();
  sequoia_pad_read_both();
  sequoia_sound_stop_all();
  sequoia_restore_saved_area();
  sequoia_task_jump_main();
}

void gpu_title_display_changed(int32_t value) { sequoia_display_change = value; }

int sequoia_main(int argc, char* argv[]) {
  CreateCBWatchThread();
  NetModulesLoad();
  StartupRestore(argc, argv);
  SetLoadingProgressStep(kLoadingStep);
  DrawLoadingScreen();
  // The frames the wireless layer holds the game with (its notices, the
  // link's loss) are the port's frame finish: presented, their sprites
  // drawn and cleared.
  SetNetFrameHooks(NetFrameHooks{nullptr, gpu_finish_frame_x320, gpu_reset_wallpaper_level});
  // The compiled-in tables are checked once; a fault is reported, and the
  // lookups answer such an id with nothing.
  sequoia_program_data_check(sequoia_tables());
  for (int32_t pass = 1;; ++pass) {
    DebugPrint("sequoia: pass %d\n", int(pass));
    PassStart();
    DrawLoadingScreen();
    sequoia_game_work_reset();
    if (sequoia_restart != 0) {
      OnGameRestart();
      SetMenuBlock(0, -1);
    } else {
      gpu_reset_graph_x320(kGraphReset);
    }
    DrawLoadingScreen();
    sequoia_menu_count = 0;
    pad_set_port_form(pad_update_port_sequoia);
    pad_init(sequoia_pad_buffer(0), sequoia_pad_buffer(1));
    if (!kSequoiaModule.display_init_late) sequoia_display_setup();
    DrawLoadingScreen();
    sequoia_sound_init();
    if (sequoia_restart == 0) {
      sequoia_load_start_images();
      OpenMenuSystem();
    }
    // A screen that opens here (a restart's end-of-game screens) draws on a
    // list of the port's own; its last frame's list is closed before the
    // loading screen draws again.
    gpu_begin_list();
    RunInGameMenu();
    gpu_finish_list();
    DrawLoadingScreen();
    if (kSequoiaModule.display_init_late) sequoia_display_setup();
    EndLoadingScreen();
    sequoia_task_init();
    sequoia_task_start(kFrameTask, kSequoiaModule.frame_update);
    sequoia_task_start(kFlowTask, sequoia_boot_task);
    sequoia_task_run_main();
    PassEnd();
  }
}
