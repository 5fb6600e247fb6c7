// DAMSON's module with game task 0 at the title flow as a
// mode's end leaves it (no start request of the shell pending), side 0's pad
// played by the module from what the flow shows, by the course named in
// DAMSON_TITLE_COURSE:
// - "arcade": the menu's first entry; on the select side 0 takes its
//   character, and the one-player game's round begins (fight);
// - "versus": down to the versus entry and chosen;
// - "exit": up from the first entry wraps to the exit, chosen; when the menu
//   is back, down moves the cursor;
// - "idle" (or none): down once, then nothing, and the attract starts.
// - "options": down to the option screen's entry and chosen; on the screen
//   left on the level and START; when the menu is back, the return to the
//   menu program (with the hand-over).
// - "guarded": down four times (to ASPEN's guarded entry) and chosen, with
//   the three versions' flags clear;
// - "relaunch": the same with the three flags set (as a player's settings
//   would have them).
//
// It prints "title <event> F" (F the vertical blank): menu N (the N-th
// time the menu's fade-in has ended), cursor C (each cursor move), task
// NAME (task 0 restarted at another routine), relaunch (the main loop's
// relaunch request set); on the "options" course also "title level N F"
// (the live level byte as the menu first shows).
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "console/display.h"
#include "titles/damson/tests/title_course.h"
#include "shell/system/handover.h"
#include "titles/damson/flow/mode3_task.h"
#include "titles/damson/flow/option_screen.h"
#include "titles/damson/flow/title_flow.h"
#include "titles/damson/flow/versus_task.h"
#include "titles/damson/screens/attract.h"
#include "titles/damson/screens/select_screens.h"
#include "titles/damson/system/main_loop.h"
#include "titles/damson/system/settings_tables.h"
#include "titles/damson/tests/round_module.h"

namespace {

std::string g_course;
int g_menus = 0;
uint32_t g_since_menu = 0;
int8_t g_cursor = 0;
uint8_t g_fading = 0;
bool g_left = false;
uint32_t g_in_select = 0;
uint32_t g_on_options = 0;  // frames on the option screen
int g_phase = -1;           // the title phase as the option screen's entry was chosen

void Event(const char* what, int n = -1) {
  if (n >= 0) std::printf("title %s %d %u\n", what, n, sceDisplayGetVcount());
  else std::printf("title %s %u\n", what, sceDisplayGetVcount());
  std::fflush(stdout);
}

const char* TaskName(GameTaskEntry e) {
  if (e == one_player_task) return "one_player";
  if (e == versus_task) return "versus";
  if (e == mode3_task) return "mode3";
  if (e == demo_task) return "demo";
  if (e == title_flow_task) return "title";
  return "other";
}

void Pads() {
  uint16_t held[2] = {0, 0}, pressed[2] = {0, 0};
  const GameTaskSlot& slot = game_tasks.slots[0];
  if (!g_left && slot.state == GameTaskSlot::kRestart) {
    g_left = true;
    Event((std::string("task ") + TaskName(slot.entry.get())).c_str());
  }
  if (!g_left) {
    // The option screen raises the title phase while it runs; its fades are not the menu's.
    const bool on_options = g_phase >= 0 && title_phase != g_phase;
    if (g_fading != 0 && game_state.fade_busy == 0 && title_menu.cursor != 0 && !on_options) {
      Event("menu", ++g_menus);
      g_since_menu = 0;
    }
    g_fading = game_state.fade_busy;
    if (title_menu.cursor != g_cursor) {
      g_cursor = title_menu.cursor;
      if (g_menus > 0) Event("cursor", g_cursor);
    }
    const uint32_t t = g_since_menu++;
    static uint8_t asked = 0;
    if (main_requests.relaunch_request != asked) {
      asked = main_requests.relaunch_request;
      if (asked != 0) Event("relaunch");
    }
    if ((g_course == "guarded" || g_course == "relaunch") && g_menus == 1) {
      if (t == 30 || t == 40 || t == 50 || t == 60) pressed[0] = kPadDown;
      if (t == 90) pressed[0] = kPadCross;
    }
    if (g_course == "idle" && g_menus == 1 && t == 200) pressed[0] = kPadDown;
    if (g_course == "arcade" && g_menus == 1 && t == 60) pressed[0] = kPadCross;
    if (g_course == "versus" && g_menus == 1) {
      if (t == 30) pressed[0] = kPadDown;
      if (t == 60) pressed[0] = kPadCross;
    }
    if (g_course == "options") {
      if (g_menus == 1 && t == 0) Event("level", settings.live.options.byte(kOptByteA));
      if (g_menus == 1 && (t == 30 || t == 45 || t == 60)) pressed[0] = kPadDown;  // to the options
      if (g_menus == 1 && t == 80) {
        pressed[0] = kPadCross;
        g_phase = title_phase;
      }
      if (on_options) {
        // On the screen, after its fade-in: the level one lower, then leave.
        const uint32_t u = g_on_options++;
        if (u == 150) pressed[0] = kPadLeft;
        if (u == 200) pressed[0] = kPadStart;
      }
      if (g_menus == 2 && t == 30) RelaunchMenuProgram();
    }
    if (g_course == "exit") {
      if (g_menus == 1 && t == 30) pressed[0] = kPadUp;
      if (g_menus == 1 && t == 60) pressed[0] = kPadCross;
      if (g_menus == 2 && t == 30) pressed[0] = kPadDown;
    }
  } else if (g_course == "arcade" && game_state.select_done == 0 && screen_steps.step == 1) {
    // The one-player select: the cursor's character, taken.
    if (++g_in_select == 40) pressed[0] = kPadCross;
  }
  static bool fight_seen = false;
  const FlowState& f = flow_state;
  if (g_left && !fight_seen && f.step0 == 1 && f.step1 == 2 && f.step2 == damsontest::kFightStep) {
    fight_seen = true;
    Event("fight");
  }
  damsontest::PadsFrom(held, pressed);
}

[[noreturn]] void TitleStart() {
  if (g_course.empty()) {
    const char* course = std::getenv("DAMSON_TITLE_COURSE");
    g_course = course != nullptr ? course : "idle";
  }
  // What the title side leaves loaded: the common graphics with the font,
  // the attract's title data.
  files_common_load();
  stage_vram_upload();
  attract_data_load(0);
  damsontest::SideZeroButtons();
  if (g_course == "guarded" || g_course == "relaunch") {
    for (VersionStore& store : settings.versions) store.options.byte(kOptVersionFlag + 1) = g_course == "relaunch";
  }
  title_flow_task();
}

}  // namespace

void damson_title_course(const char* course) { g_course = course; }

int damson_title_menu_main(int argc, char* argv[]) {
  return damsontest::RoundModuleMain(argc, argv, TitleStart, Pads);
}
