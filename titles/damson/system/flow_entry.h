// The version module switch and game task 0's flow entry. The damson module
// carries the game in three versions; each also exists as a module of its
// own on the disc, and DAMSON leaves by starting the one of the current
// version. The flow entry resets the flow, does the once-only start-up
// work, runs the linked start and then the entry steps (title data,
// opening, title screen, demo version rotation) one a frame.
#pragma once

#include <cstdint>

// The module version: 0 NORMAL, 1 ASPEN, 2 DAMSON, -1 none chosen.
int32_t module_version();
// Stores 0, 1 or 2; any other value stores -1.
void version_module_set(int32_t version);
// The module's path for a module version (-1 and values above 2: DAMSON's).
const char* version_module_path(int32_t version);
// end_request := 0, the display layer's list closed, then the relaunch of
// the current version's module; it returns only when the relaunch does.
void VersionModuleSwitch();

struct FlowEntryState {
  uint8_t entry_step;
  uint8_t opening_sub_step;
  uint8_t saved_option;
  uint8_t first_start;
  int8_t attract_request;
  uint8_t opening_skipped;
  uint8_t load_on_entry;
  uint8_t reload_program;
  uint8_t menu_cursor;
  uint8_t link_item;
  uint8_t both_pads;
  uint8_t opening_skip_request;
  uint8_t hook_guard;
};
extern FlowEntryState flow_entry;

[[noreturn]] void game_flow_entry();
// The mode-3 flag: set at start-up when the hand-over came from the module
// of the record's mode-3 number; a set flag makes the own version's flow
// start go to the attract as after a game.
extern uint8_t mode3_flag;
// The flag := 1 for mode 3, else 0.
void mode3_flag_set(int32_t mode);
// The flow entry's start for a module of one version (in the place of
// DAMSON's linked start): the start hook's flag, the sound bank, the own
// version's demo index, the attract request (2 after a game or with the
// mode-3 flag, else 1), the pause menu freed, the title phase 1.
void flow_start_own_version();
// The game record and the round flags (all but the random state) zeroed.
void round_vars_clear();
void frame_text_count();
void demo_version_next();
// The linked start (the start hook and the menu's link item): the linked
// match, then the both-pads flag and the link item (shifted into DAMSON's
// menu strips).
void link_start_run();
void opening_run();
