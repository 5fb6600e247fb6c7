// damson_versus: DAMSON's module with game task 0 at the versus mode's
// task, both pads played by the module from what the flow shows: the
// select (side 1 moves onto side 0's character, both decide in colour 0, so
// the second takes colour 1; the rounds set to one win, the stage moved on,
// START), a match whose two rounds are both drawn by a double knock-out
// (the drawn match is fought again), then a knock-out of side 1, the
// post-match screens and the result screen, left with START for the
// task's start again (whose wireless lobby the run leaves open). The list screen with DAMSON_VERSUS_LIST=1 in the environment.
//
// It prints "versus <event> F" (F the vertical blank): select, settings,
// fight N (each fight's first frame), replay, result, again.
#include <cstdio>
#include <cstdlib>

#include "console/display.h"
#include "platform/module.h"
#include "titles/damson/flow/versus_select.h"
#include "titles/damson/flow/versus_task.h"
#include "titles/damson/tests/round_module.h"

namespace {

uint32_t g_frame_in_state = 0;
int g_last_key = -1;
int g_fights = 0;
bool g_result_seen = false, g_replay_seen = false, g_again_seen = false;

void Event(const char* what) {
  std::printf("versus %s %u\n", what, sceDisplayGetVcount());
  std::fflush(stdout);
}

// The state's key: a new one restarts the module's count of its frames.
int StateKey() {
  const FlowState& f = flow_state;
  if (f.step0 == 0) return 0;
  if (f.step1 == 0) return 100 + vs_screen.state;
  return 1000 * f.step1 + f.step2;
}

uint8_t g_list = 0;

void Pads() {
  // The form by settings byte C (the start-up's settings leave it as stored).
  settings.live.options.byte(kOptVersusList) = g_list;
  uint16_t held[2] = {0, 0}, pressed[2] = {0, 0};
  const int key = StateKey();
  if (key != g_last_key) {
    g_last_key = key;
    g_frame_in_state = 0;
    if (key == 101) Event("select");
    if (key == 102) Event("settings");
    if (key == 2002 && !g_result_seen) g_result_seen = true, Event("result");
    if (key == 0 && g_result_seen && !g_again_seen) g_again_seen = true, Event("again");
    if (key == 1000 && g_fights == 2 && !g_replay_seen) g_replay_seen = true, Event("replay");
  }
  const uint32_t t = g_frame_in_state++;
  switch (key) {
    case 101:  // characters: side 1 onto side 0's character, both decide
      if (t == 20) pressed[1] = kPadUp;  // from character 4 onto 0 on either screen
      if (t == 40) pressed[0] = kPadCross;
      if (t == 60) pressed[1] = kPadCross;
      break;
    case 102:  // settings: side 0 to the rounds, one win; side 1 to the stage, on by one
      if (t == 10) pressed[0] = kPadDown;
      if (t == 20) pressed[0] = kPadLeft;
      if (t == 30 || t == 40) pressed[1] = kPadDown;
      if (t == 50) pressed[1] = kPadRight;
      if (t == 90) pressed[0] = kPadStart;
      break;
    case 1005:  // the fight's first frame
      if (t == 0) {
        ++g_fights;
        char what[32];
        std::snprintf(what, sizeof what, "fight %d", g_fights);
        Event(what);
      }
      if (t == 30) {
        // Two double knock-outs draw the first match; the third fight is
        // side 0's.
        player_works[1].vitality = -1;
        if (g_fights <= 2) player_works[0].vitality = -1;
      }
      break;
    case 2002:  // the result screen
      if (t == 120) pressed[1] = kPadStart;
      break;
    default:
      break;
  }
  damsontest::PadsFrom(held, pressed);
}

[[noreturn]] void VersusStart() {
  const char* list = std::getenv("DAMSON_VERSUS_LIST");
  g_list = list != nullptr && list[0] == '1' ? 1 : 0;
  settings.live.options.byte(kOptVersusList) = g_list;
  // What the title side leaves loaded: the common graphics with the font.
  files_common_load();
  stage_vram_upload();
  damsontest::SideZeroButtons();
  for (int k = 0; k < 8; ++k) settings.live.options.masks[1][k] = settings.live.options.masks[0][k];
  // The sides' opponents, as the title menu's start of a mode leaves them
  // (the drawn match's replay fights side 1 as a computer side).
  for (int side = 0; side < 2; ++side) player_works[side].opponent = &player_works[side ^ 1];
  versus_task();
}

int damson_versus_main(int argc, char* argv[]) { return damsontest::RoundModuleMain(argc, argv, VersusStart, Pads); }

}  // namespace

const pf::ModuleInfo pf::kModuleInfo = {"damson_versus", damson_versus_main};
