// damson_modes: DAMSON's module with game task 0 at the task of modes 2
// and 3 in mode 3, its pads played by the module from what the flow shows:
// side 0 chooses its character and the dummy's, the training menu starts a
// recording (side 0 walks, crouches and jumps for 300 fight frames, then a
// double knock-out draws the round), then plays it back (the same), then
// goes back to the select; there the module turns to mode 2, whose match
// (no training menu) ends in side 0's two knock-outs: the lost match's
// message, the retry question answered NO and the farewell, after which the
// version's tables load again.
//
// It prints "modes <event> F" (F the vertical blank): select, menu N (each
// training menu's first frame), record, replay, lost, retry, exit;
// and "modes record sum S" / "modes replay sum S", a sum over the fighters'
// places in each of the 300 fight frames.
#include <cstdint>
#include <cstdio>

#include "console/display.h"
#include "platform/module.h"
#include "titles/damson/flow/mode3_task.h"
#include "titles/damson/flow/practice.h"
#include "titles/damson/screens/select_screens.h"
#include "titles/damson/tests/round_module.h"

namespace {

constexpr uint32_t kRecorded = 300;

uint32_t g_t = 0;
int g_last_key = -1;
int g_menus = 0, g_selects = 0;
bool g_exit_seen = false;
uint64_t g_sum = 0;

void Event(const char* what) {
  std::printf("modes %s %u\n", what, sceDisplayGetVcount());
  std::fflush(stdout);
}

int StateKey() {
  const FlowState& f = flow_state;
  if (f.step0 == 0) return 0;
  if (f.step1 == 0) return 100 + screen_steps.step;
  return 10000 * f.step1 + 100 * f.step2 + f.step3;
}

// The side-0 walk of the recording: right, a crouch, a jump, left.
uint16_t Walk(uint32_t t) {
  if (t < 60) return kPadRight;
  if (t < 90) return kPadDown;
  if (t < 100) return kPadUp;
  if (t < 160) return 0;
  if (t < 220) return kPadLeft;
  return t < 230 ? kPadUp : 0;
}

void Pads() {
  uint16_t held[2] = {0, 0}, pressed[2] = {0, 0};
  const int key = StateKey();
  if (key != g_last_key) {
    g_last_key = key;
    g_t = 0;
    if (key == 101) {
      Event("select");
      // The second select is mode 2's.
      if (++g_selects == 2) game_settings.game_mode = 2;
    }
    if (key == 10301) {
      char what[32];
      std::snprintf(what, sizeof what, "menu %d", ++g_menus);
      Event(what);
    }
    if (key == 20000) Event("lost");
    if (key == 30000) Event("retry");
    if (key == 40000 && !g_exit_seen) g_exit_seen = true, Event("exit");
  }
  const uint32_t t = g_t++;
  switch (key) {
    case 101:  // side 0's character
    case 103:  // the dummy's, chosen with side 0's pad
      if (t == 30) pressed[0] = kPadCross;
      break;
    case 10301:  // the training menu: record, play back, back to the select
      if (t == 20 || (t == 30 && g_menus >= 2) || (t == 40 && g_menus >= 3)) pressed[0] = kPadDown;
      if (t == 50) pressed[0] = kPadStart;
      break;
    case 10600: {  // the fight
      if (game_settings.game_mode == 2) {
        // Mode 2's match: side 0 knocked out.
        if (t == 60) player_works[0].vitality = -1;
        break;
      }
      const uint8_t option = game_state.practice_option;
      if (t == 0 && g_menus <= 2) Event(option == 1 ? "record" : "replay");
      if (t < kRecorded) {
        if (option == 1) held[0] = Walk(t);
        for (const PlayerWork& p : player_works) g_sum = g_sum * 31 + uint32_t(p.work.x_int() * 1000 + p.work.y_int());
      }
      if (t == kRecorded) {
        std::printf("modes %s sum %llu\n", option == 1 ? "record" : "replay", static_cast<unsigned long long>(g_sum));
        g_sum = 0;
        player_works[0].vitality = player_works[1].vitality = -1;
      }
      break;
    }
    case 30100:  // the retry question: NO
      if (t == 20) pressed[0] = kPadRight;
      if (t == 40) pressed[0] = kPadStart;
      break;
    default:
      break;
  }
  damsontest::PadsFrom(held, pressed);
}

[[noreturn]] void ModesStart() {
  // What the game's start leaves: the sides' records with their opponents,
  // the common graphics with the font.
  round_state_init();
  files_common_load();
  stage_vram_upload();
  damsontest::SideZeroButtons();
  game_settings.game_mode = 3;
  player_works[0].human = 1;
  player_works[1].human = 0;
  mode3_task();
}

int damson_modes_main(int argc, char* argv[]) { return damsontest::RoundModuleMain(argc, argv, ModesStart, Pads); }

}  // namespace

const pf::ModuleInfo pf::kModuleInfo = {"damson_modes", damson_modes_main};
