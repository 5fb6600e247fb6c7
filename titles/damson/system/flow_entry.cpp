/*
 * Runs the game task's entry: it resets the round and display state, loads program data when a
 * request asks for it, then starts the module's own version or goes through the linked start into
 * an endless cycle of text, gallery, opening and version demonstration. flow_entry carries the
 * state between calls: entry_step picks the step of the cycle, opening_sub_step the phase of the
 * opening, and attract_request shortcuts past the cycle. The module version kept here separately
 * decides the title number and which program a switch relaunches. Functions that call gtask_wait
 * must run inside a game task.
 */
#include "titles/damson/sound/stream_music.h"
#include "titles/damson/sound/sound_banks.h"
#include "titles/damson/draw/screen_layers.h"
#include "titles/damson/system/flow_entry.h"

#include <algorithm>
#include <cstring>

#include "portlayer/display.h"
#include "shell/system/debug_print.h"
#include "shell/system/handover.h"
#include "shell/title/title_config.h"
#include "titles/damson/screens/attract.h"
#include "titles/damson/draw/draw_buffers.h"
#include "titles/damson/draw/frame_end.h"
#include "titles/damson/screens/gallery.h"
#include "titles/damson/flow/game_tasks.h"
#include "titles/damson/screens/link_start.h"
#include "titles/damson/system/loaders.h"
#include "titles/damson/system/main_loop.h"
#include "titles/damson/adapters/module_record.h"
#include "titles/damson/system/pad_words.h"
#include "titles/damson/draw/palette.h"
#include "titles/damson/system/program_data.h"
#include "titles/damson/system/resets.h"
#include "titles/damson/system/scratch_work.h"
#include "titles/damson/system/settings_tables.h"
#include "titles/damson/demo/opening.h"
#include "titles/damson/draw/port_display.h"
#include "titles/damson/draw/text_layer.h"
#include "titles/damson/draw/bg_layers.h"
#include "titles/damson/draw/display_layers.h"
#include "titles/damson/work/object_pools.h"
#include "titles/damson/work/random.h"
#include "titles/damson/work/work_record.h"

FlowEntryState flow_entry;
const DamsonModuleRecord* module_record_for_tests = nullptr;
uint8_t mode3_flag = 0;

namespace {

// Stays within -1 to 2, as version_module_set is the one writer; -1 means no version is chosen.
int32_t g_module_version = -1;

constexpr int32_t kDarkAll = 0xE1;
constexpr uint16_t kStartOrCross = kPadStart | kPadCross;
// The option byte the opening may change.
constexpr int kOpeningOption = kOptSoundRemix;
constexpr uint16_t kEntryLayerOrder = 0x3012;
constexpr uint16_t kChangingScreen = 8;
constexpr uint16_t kFirstRandomState = 451;

uint8_t& OpeningOption() { return settings.live.options.byte(kOpeningOption); }

// Saves the option byte before the opening can change it; both ways out of opening_play_step put
// it back. A skip request left from earlier is dropped here, so it can't end the new opening at
// once.
void opening_init_step() {
  flow_entry.saved_option = OpeningOption();
  flow_entry.opening_skip_request = 0;
  opening_init();
  flow_entry.opening_sub_step = 1;
}

void opening_play_step() {
  FlowEntryState& f = flow_entry;
  if (opening_step() == 1) {
    opening_end();
    f.opening_skipped = 0;
    OpeningOption() = f.saved_option;
    ++f.entry_step;
    f.opening_sub_step = 0;
  }
  // Either pad may skip, and only a new press counts, not a held button.
  const uint16_t pressed = pad_states[0].pressed | pad_states[1].pressed;
  if ((pressed & kStartOrCross) != 0 || f.opening_skip_request == 1 || opening.skip_pressed == 1) {
    opening_end();
    // Remembered past the opening: game_flow_entry turns it into the next attract_request when
    // that request is 3.
    f.opening_skipped = 1;
    ++f.entry_step;
    f.opening_sub_step = 0;
    OpeningOption() = f.saved_option;
    disp_enable(0);
    gtask_wait(1);
    xa_control(4, 0);
    gtask_wait(3);
    pal_fade_apply(kAllGameBanks, kDarkAll);
  }
}

using EntryStep = void (*)();
// Indexed by entry_step % 5, so the order is the running order, and the 5 in game_flow_entry's
// loop must match the table's size.
constexpr EntryStep kEntrySteps[5] = {frame_text_count, gallery_images_load, opening_run, gallery_screen,
                                      demo_version_next};

void flow_entry_hook() {}

}  // namespace

int32_t module_version() { return g_module_version; }

void version_module_set(int32_t version) { g_module_version = version >= 0 && version <= 2 ? version : -1; }

// With no version chosen (-1) the module's other_title_number is the answer.
int32_t TitleNumberByVersion() {
  const int32_t v = g_module_version;
  return v >= 0 && v <= 2 ? ModuleRecord().title_numbers[v] : ModuleRecord().other_title_number;
}

void mode3_flag_set(int32_t mode) { mode3_flag = mode == 3 ? 1 : 0; }

// Takes the version from the title that handed over, by its place in title_numbers: a match at
// index 1 chooses version 1. A title not in the table leaves the version as it was.
void StartupVersionChoice(int32_t handover_title) {
  const DamsonModuleRecord& record = ModuleRecord();
  if (record.startup == DamsonStartup::kMode3Flag) {
    // No version is chosen, on a fresh start or after a hand-over.
    if (handover_title != kNoHandoverTitle && handover_title == record.mode3_title) {
      mode3_flag_set(3);
      DebugPrint("%s: the hand-over came from title %d: mode 3\n", record.module_name, int(handover_title));
    }
    return;
  }
  if (handover_title == kNoHandoverTitle) {
    // A negative fresh_start_version means the module names none, and the version stays untouched.
    if (ModuleRecord().fresh_start_version >= 0) version_module_set(ModuleRecord().fresh_start_version);
    return;
  }
  for (int32_t v = 0; v <= 2; ++v) {
    if (ModuleRecord().title_numbers[v] == handover_title) {
      version_module_set(v);
      return;
    }
  }
}

// Anything but 0 or 1 gets entry 2, so an unchosen version (-1) still yields a path.
const char* version_module_path(int32_t version) {
  return ModuleRecord().version_modules[version >= 0 && version <= 1 ? version : 2];
}

void VersionModuleSwitch() {
  // The request is cleared and the drawing list finished before the relaunch replaces the running
  // program.
  main_requests.end_request = 0;
  gpu_finish_list();
  RelaunchProgram(version_module_path(g_module_version));
}

void flow_restart_demo() {
  hiscore_load_top();
  game_state.entry_hold = 0;
  gtask_restart(demo_task);
}

void round_vars_clear() {
  // The game state's display values (the layers linked, the clear colour)
  // and the random state stay.
  const GameState kept = game_state;
  // Assigning a fresh object clears every field, so a field that must survive has to be copied
  // back from `kept` below.
  game_state = GameState{};
  game_state.rand_state = kept.rand_state;
  game_state.layer_mask = kept.layer_mask;
  std::copy_n(kept.clear_rgb, 3, game_state.clear_rgb);
  stage_state = StageState{};
  round_state = RoundState{};
  round_end = RoundEndRecord{};
  game_settings.game_mode = 0;
}

void frame_text_count() {
  text_layer_draw();
  ++flow_entry.entry_step;
}

void demo_version_next() {
  if (flow_entry.attract_request == 0) {
    int8_t& i = demo_version.index;
    // Counts down and wraps: 0, 2, 1, 0. With an attract request pending the index stays, so the
    // demonstration asked for is the one shown.
    i = int8_t(i == 0 ? 2 : i - 1);
  }
  version_demo_setup();
}

void link_start_run() {
  FlowEntryState& f = flow_entry;
  // both_pads is the gate on entry and a result afterwards: the caller sets it to 1 to get in, and
  // the real pad state replaces it once the linked start is over.
  if (f.both_pads == 0) return;
  link_versus_start();
  scr_set_y_offset(0);
  f.both_pads = uint8_t(pads_both_connected());
  if (ModuleRecord().flow_start == DamsonFlowStart::kLinkedStart) gallery_strips_shift();
  f.link_item = 1;
  f.menu_cursor = 2;
}

void flow_start_own_version() {
  FlowEntryState& f = flow_entry;
  // The start hook's flag: the menu's link item runs the linked start.
  f.both_pads = 1;
  snd_bank0_apply_fwd();
  // The demonstration index runs opposite to the version numbers: own version 0 gives index 2,
  // version 2 gives index 0.
  demo_version.index = int8_t(2 - ModuleRecord().own_version);
  // The whole "or" is the condition: a request already pending or mode 3 gives 2, otherwise 1.
  f.attract_request = f.attract_request != 0 || mode3_flag != 0 ? 2 : 1;
  main_requests.menu_block = 0;
  // The attract is the module's title from the first start: its START leads
  // to the game (DAMSON's first START goes back to the title screen, which
  // this start does not show).
  title_phase = 1;
}

void opening_run() {
  if (flow_entry.opening_sub_step == 0) opening_init_step();
  else opening_play_step();
}

void game_flow_entry() {
  FlowEntryState& f = flow_entry;
  game_state.fade_busy = 0;
  f.opening_sub_step = 0;
  f.saved_option = 0;
  f.menu_cursor = 1;
  // The first start enters the cycle at step 1, the gallery's pictures, with a fixed random state
  // that round_vars_clear below keeps. Later entries begin at step 0.
  if (f.first_start == 0) {
    f.entry_step = 1;
    f.first_start = 1;
    f.attract_request = 0;
    f.opening_skipped = 0;
    demo_version.index = 0;
    game_state.rand_state = kFirstRandomState;
  } else {
    f.entry_step = 0;
  }
  round_vars_clear();
  ot_clear_all();
  text_sprites_clear();
  hiscore_load_top();
  bg_view.layer_order = kEntryLayerOrder;
  display_layers.screen_mode = kChangingScreen;
  pal_tables_default();
  pal_fade_apply(kAllGameBanks, kDarkAll);
  // 1 asks for the full load with settings; 2 marks it done for this entry, which keeps the reload
  // below from reading the data a second time.
  if (f.load_on_entry == 1) {
    load_version_program_data();
    f.hook_guard = 1;
    flow_entry_hook();
    f.hook_guard = 0;
    settings_apply();
    f.load_on_entry = 2;
  }
  if (f.load_on_entry != 2 && f.reload_program == 1) {
    load_version_program_data();
    f.reload_program = 0;
  }
  f.load_on_entry = 0;
  bg_layers_reset(2);
  files_debug_letters_load();
  disp_enable(1);
  // A reference, so the assignment further down wipes the shared scratch work itself. flow_started
  // is set again right after it, which limits the buffer and sound set-up to one run.
  ScratchWork& s = Scratch();
  if ((s.flow_started & 1) == 0) {
    draw_buffers_init();
    text_layer_draw();
    gtask_wait(30);
    snd_setup();
  }
  text_layer_draw();
  s = ScratchWork{};
  s.flow_started = 1;
  if (ModuleRecord().flow_start == DamsonFlowStart::kOwnVersion) {
    flow_start_own_version();
    // The title screen first when the display mode asked for it, then the
    // own version's attract.
    if (main_requests.start_at_title == 1) {
      main_requests.start_at_title = 0;
      f.opening_skipped = 1;
      // The set-up the link screen leaves, which this start does not run
      // (its demonstration version drawn at random is not the module's).
      const int8_t own = demo_version.index;
      gallery_restore();
      demo_version.index = own;
      gallery_images_load();
      gallery_screen();
    }
    version_demo_setup();  // on to the attract: does not come back
  }
  f.both_pads = 1;
  link_start_run();
  if (main_requests.start_at_title == 1) {
    main_requests.start_at_title = 0;
    f.attract_request = 1;
  }
  if (f.attract_request == 1) {
    f.attract_request = 0;
    demo_version.index = 2;
    f.opening_skipped = 1;
    gallery_images_load();
    gallery_screen();
    version_demo_setup();
  }
  if (f.attract_request >= 2) {
    // Request 3 draws the text first, then becomes 1 after an opening that was not skipped or 2
    // after a skipped one; any higher or equal value but 3 becomes 2.
    if (f.attract_request == 3) {
      frame_text_count();
      f.attract_request = int8_t(f.opening_skipped + 1);
    } else {
      f.attract_request = 2;
    }
    still_view.still = 0;
    version_demo_setup();
  }
  // A step runs again on each pass until entry_step moves on, which is how the opening plays over
  // many passes.
  for (;;) {
    kEntrySteps[f.entry_step % 5]();
    gtask_wait(1);
  }
}
