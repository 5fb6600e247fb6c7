/*
 * Runs the title menu as a loop: title_menu_screen returns a choice number and title_choice_run
 * acts on it. A choice that starts a game or the demonstration restarts the task and does not come
 * back; the options, a failed exit and a relaunch request return, and the menu is set up again.
 * The table in use and the entry styles follow title_menu, whose pad and entry fields must be
 * filled before the menu is drawn. A start request waiting in StartModeRequest can bypass the
 * menu.
 */
#include "titles/damson/flow/title_flow.h"

#include <cstring>

#include "portlayer/damson_build.h"
#include "portlayer/display.h"
#include "titles/damson/adapters/module_record.h"
#include "shell/menus/confirm_screen.h"
#include "shell/menus/ingame_menu.h"
#include "shell/save/save_flow.h"
#include "shell/system/debug_print.h"
#include "shell/system/handover.h"
#include "titles/damson/draw/display_layers.h"
#include "titles/damson/draw/palette.h"
#include "titles/damson/draw/screen_layers.h"
#include "titles/damson/draw/text_layer.h"
#include "titles/damson/flow/game_tasks.h"
#include "titles/damson/flow/mode3_task.h"
#include "titles/damson/flow/one_player.h"
#include "titles/damson/flow/side_entry.h"
#include "titles/damson/flow/versus_task.h"
#include "titles/damson/screens/attract.h"
#include "titles/damson/sound/sound_banks.h"
#include "titles/damson/sound/sound_requests.h"
#include "titles/damson/flow/option_screen.h"
#include "titles/damson/system/pad_words.h"
#include "titles/damson/system/main_loop.h"
#include "titles/damson/system/program_data.h"
#include "titles/damson/system/resets.h"
#include "titles/damson/system/settings_tables.h"
#include "titles/damson/work/game_state.h"

const TitleMenuForm kTitleMenuForm = {
    "- GAME MENU -",
    {{5, {nullptr, "ARCADE", "VERSUS", "TRAINING", "OPTIONS", "EXIT"}, {0, 1, 2, 3, 4, 5}, 0, nullptr},
     {6, {nullptr, "ARCADE", "VERSUS", "TRAINING", "OPTIONS", "EXIT", "SURVIVAL"}, {0, 1, 2, 3, 4, 5, 6}, 0, nullptr}},
    1500,
    "d:\\default.xbe",
    0,
    false,
};

TitleMenu title_menu;

namespace {

constexpr uint16_t kConfirmButtons = kPadStart | kPadCross;
constexpr int32_t kFrameSlot = 0, kEntrySlots = 20;
constexpr int32_t kFrameY = 110, kFirstEntryY = 130, kEntryStep = 15;
constexpr int32_t kCentreX = 192;
constexpr uint8_t kMasterVolume = 128;

// The menu's records: [0] the frame, [n] entry n, [8] the guarded entry's
// text without the flags; for both tables of the form they were made from.
struct MenuRecords {
  const TitleMenuForm* form = nullptr;
  uint8_t records[2][9][40];
};

// Builds the records on the first call and again when the form's address changes; a text edited in
// place would go unnoticed. Both tables are built together, so a change of six_entries needs no
// rebuild.
const MenuRecords& Records() {
  static MenuRecords r{};
  const TitleMenuForm& f = title_menu_form();
  if (r.form != &f) {
    r = MenuRecords{};
    r.form = &f;
    for (int table = 0; table < 2; ++table) {
      const TitleMenuTable& t = f.tables[table];
      const auto put = [&](int n, int32_t slot, int32_t y, const char* text) {
        // Taking off 6 per character, half of a 12-wide cell, centres the text on 192: the six
        // letters of VERSUS start at x 156.
        const int32_t x = kCentreX - 6 * int32_t(std::strlen(text));
        text_record_styled(r.records[table][n], sizeof r.records[table][n], slot, x, y, text);
      };
      const auto entry_y = [](int n) { return kFirstEntryY + kEntryStep * (n - 1); };
      put(0, kFrameSlot, kFrameY, f.frame_text);
      for (int n = 1; n <= t.entries; ++n) put(n, kEntrySlots * n, entry_y(n), t.entry_texts[n]);
      // Record 8 uses the guarded entry's own slots and row, so drawing it replaces the normal
      // text. It also limits a table to seven entries.
      if (t.guarded != 0) put(8, kEntrySlots * t.guarded, entry_y(t.guarded), t.guarded_locked_text);
    }
  }
  return r;
}

const uint8_t* Entry(int32_t n) {
  const int table = title_menu.six_entries ? 1 : 0;
  if (n != 0 && n == title_menu_table().guarded && !title_menu_unlocked()) n = 8;
  return Records().records[table][n];
}

void PutEntry(int32_t n, uint8_t style) {
  if (n >= 1 && n <= title_menu_last()) text_sprites_put_styled(Entry(n), style);
}

uint8_t VersusStyle() { return title_menu.two_pads ? kStylePlain : kStyleDimmed; }

// The one-player, versus and mode tasks start from the same set-up.
[[noreturn]] void StartMode(GameTaskEntry task, uint8_t mode, bool side_entry) {
  // The mode and round state are set first, because gtask_restart does not return and nothing
  // placed after it would run.
  title_phase = 2;
  game_settings.game_mode = mode;
  round_state_init();
  if (side_entry) gtask_start(2, side_input_task);
  gtask_restart(task);
}

}  // namespace

bool title_menu_has_sixth() {
  const ButtonTables& b = settings.live.buttons;
  return b.sides[0].ending_record != 0 || b.sides[1].ending_record != 0;
}

const TitleMenuForm& title_menu_form() { return *ModuleRecord().title_menu; }

const TitleMenuTable& title_menu_table() { return title_menu_form().tables[title_menu.six_entries ? 1 : 0]; }

int32_t title_menu_last() { return title_menu_table().entries; }

bool title_menu_unlocked() { return three_flags_set(); }

uint8_t title_menu_entry_style(int32_t n) {
  if (n == 2) return VersusStyle();
  // Unlocked, the guarded entry dims with the versus entry; locked, always.
  if (n != 0 && n == title_menu_table().guarded) return title_menu_unlocked() ? VersusStyle() : kStyleDimmed;
  return kStylePlain;
}

void title_menu_draw() {
  text_sprites_put_styled(Entry(0), kStylePlain);
  title_menu.cursor = 1;
  PutEntry(1, kStyleCursor);
  for (int32_t n = 2; n <= title_menu_last(); ++n) PutEntry(n, title_menu_entry_style(n));
}

// The old entry goes back to its resting style before the cursor is placed. Without two pads entry
// 2 is stepped over: down from 1 goes to 3, up from 3 to 1. With step 0, a cursor left on 2 when a
// pad is removed falls back to 1. Past the ends it wraps, so up from 1 gives the last entry.
void title_menu_cursor_move(int32_t step) {
  TitleMenu& m = title_menu;
  PutEntry(m.cursor, title_menu_entry_style(m.cursor));
  int32_t at = m.cursor + step;
  if (!m.two_pads && at == 2) {
    at += step;
    if (at == 2) at = 1;
  }
  // The style of entry 2 depends on two_pads, which may have just changed. This draw precedes the
  // cursor's, which may land on the same entry.
  PutEntry(2, VersusStyle());
  if (at <= 0) at = title_menu_last();
  if (at > title_menu_last()) at = 1;
  m.cursor = int8_t(at);
  PutEntry(at, kStyleCursor);
  snd_request_fwd(nullptr, kMenuMoveSound, 0);
}

int32_t title_menu_input() {
  const uint16_t pressed = pad_states[0].pressed | pad_states[1].pressed;
  // Directions are tested before the confirm buttons, so a confirm pressed in the same frame as a
  // direction is ignored.
  if (pressed & kPadDown) {
    title_menu_cursor_move(1);
    return -1;
  }
  if (pressed & kPadUp) {
    title_menu_cursor_move(-1);
    return -1;
  }
  if ((pressed & kConfirmButtons) == 0) return 0;
  // Each confirming pad sets its own side's bit: the second pad alone gives 2, both in the same
  // frame give 3.
  uint8_t sides = 0;
  for (int s = 0; s < 2; ++s) {
    if (pad_states[s].pressed & kConfirmButtons) sides |= uint8_t(1 << s);
  }
  game_state.sides_playing = sides;
  game_state.free_play = game_state.continue_allowed = 1;
  snd_request_fwd(nullptr, kMenuChooseSound, 0);
  return title_menu.cursor;
}

int32_t title_start_request_choice(int32_t request) {
  switch (request) {
    case 1: return 1;
    case 2: return 2;
    case 3: return 3;
    case 4: return 6;
    case 5: return 8;
    case 6:
      // The checkpoint's game is brought back before it starts; taking the
      // live state here would write the fresh game over the saved one.
      if (IsCheckpointResumePending() != 0) RestoreCheckpointState();
      return 1;
    default: return 0;
  }
}

int32_t title_menu_screen() {
  draw_buffers_init();
  pal_tables_init();
  pal_banks_commit();
  text_sprites_clear();
  gtask_wait(1);
  text_sprites_clear();
  const int32_t request = StartModeRequest;
  if (request != -1) {
    // These defaults come before title_start_request_choice so that they do not overwrite a
    // checkpoint it restores. Setting the request back to -1 makes it count once; otherwise a
    // later return to the menu would start it again.
    game_state.free_play = game_state.continue_allowed = 1;
    game_state.sides_playing = 1;
    SetMenuBlock(0, 0);
    StartModeRequest = -1;
    const int32_t choice = title_start_request_choice(request);
    if (choice != 0) return choice;
  }
  TitleMenu& m = title_menu;
  m.two_pads = uint8_t(pads_both_connected());
  m.six_entries = title_menu_has_sixth() ? 1 : 0;
  pal_fade_apply(kAllGameBanks, -31);
  ot_clear_all();
  gtask_wait(3);
  attract_screen_setup(1);
  text_sprites_clear();
  title_menu_draw();
  pal_black_screen_default();
  const TitleMenuForm& form = title_menu_form();
  while (game_state.fade_busy != 0) screen_frame();
  // Only an up or down press restarts the idle count. A refused choice or a pad change still
  // counts as idle, and running out returns 0, which title_choice_run turns into the
  // demonstration.
  for (int32_t idle = form.idle_frames; idle > 0;) {
    const uint8_t pads = uint8_t(pads_both_connected());
    if (pads != m.two_pads) {
      m.two_pads = pads;
      title_menu_cursor_move(0);
    }
    const int32_t got = title_menu_input();
    // The guarded entry without the three flags: nothing, the menu stays.
    const bool refused = got == title_menu_table().guarded && !title_menu_unlocked();
    if (got > 0 && !refused) return form.tables[m.six_entries ? 1 : 0].choices[got];
    if (got < 0) {
      idle = form.idle_frames;
    } else {
      --idle;
    }
    if (form.waits_mode_screen) {
      mode_screen_frame();
    } else {
      screen_frame();
    }
  }
  return 0;
}

void exit_to_system() {
  // The bank numbers are copied before the sound is shut down, so that the same banks can be
  // restored if the relaunch comes back.
  const uint8_t banks[2] = {bank_setting[0], bank_setting[1]};
  snd_system_term();
  ShutdownDisplayPort();
  const char* path = title_menu_form().exit_path;
  RelaunchProgram(path);
  // The program is not there: the sound and the display again, as the
  // start-up sets them up, for the menu that follows.
  FaultPrint("%s: the relaunch came back; the sound and the display are set up again\n", path);
  snd_system_init();
  snd_setup();
  snd_banks_restore(banks);
  gpu_reset_graph_x64(0);
}

void title_choice_run(int32_t choice) {
  // Tested before the switch, so the form's relaunch choice wins over a case with the same number.
  // Zero is excluded because it means no relaunch choice in the form, but an idle timeout as a
  // choice.
  if (choice != 0 && choice == title_menu_form().relaunch_choice) {
    // Taken by the main loop's next frame; the menu shows again meanwhile.
    main_requests.relaunch_request = 1;
    return;
  }
  // StartMode does not return, so the cases that end with it need no break.
  switch (choice) {
    case 1:
      // The arcade: not linked, with the round clock, started from the title.
      game_state.link_game = 0;
      game_state.time_limit_on = 1;
      game_state.title_started = 1;
      StartMode(one_player_task, 0, true);
    case 2:
      // Versus takes both sides, whichever pads confirmed.
      game_state.sides_playing = 3;
      StartMode(versus_task, 1, false);
    case 3:
      game_settings.mode3_timer = 0;
      StartMode(mode3_task, 3, false);
    case 4:
      ++title_phase;
      options_screen();
      --title_phase;
      return;
    case 5:
      exit_to_system();
      return;
    case 6:
      StartMode(mode3_task, 2, false);
    default:
      // Choices 0 and 8 both end here.
      attract.at_demo = 1;
      gtask_restart(demo_task);
  }
}

void title_flow_task() {
  load_version_program_data();
  game_state.master_volume[0] = game_state.master_volume[1] = kMasterVolume;
  game_state.title_scroll_word = 0;
  draw_buffers_init();
  text_sprites_clear();
  gtask_wait(1);
  pal_tables_init();
  pal_banks_commit();
  text_sprites_clear();
  gtask_wait(1);
  for (;;) title_choice_run(title_menu_screen());
}
