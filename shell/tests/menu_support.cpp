#include "shell/tests/menu_support.h"

#include <gtest/gtest.h>

#include "shell/input/pad.h"
#include "shell/menus/ingame_menu.h"
#include "shell/menus/menu_system.h"
#include "shell/menus/play_stats.h"
#include "shell/menus/standin_screens.h"
#include "shell/system/system_data.h"

namespace shelltest {

MenuRun& Menus() {
  static MenuRun run;
  return run;
}

void Hold(uint32_t bits) {
  CPlayerInput& in = PlayerInput(0);
  in.previous = in.current;
  in.current = bits;
  in.pressed = bits & ~in.previous;
  in.released = in.previous & ~bits;
  in.repeat = 0;
}

namespace {
void RecordFrame() {
  Menus().frames.push_back(RecordSpriteFrame());
  // A script that leaves a screen open for good: START until it closes.
  if (Menus().frames.size() > 5000) {
    ADD_FAILURE() << "the menus never closed";
    Hold(Menus().frames.size() % 2 ? 0x4000 : 0);
    return;
  }
  uint32_t next = 0;
  if (!Menus().input.empty()) {
    next = Menus().input.front();
    Menus().input.pop_front();
  }
  Hold(next);
}
}  // namespace

void InstallMenuFrames() { SetModalFrameFinish(RecordFrame); }

void ResetMenus(int32_t state) {
  SingletonUse<CInGameMenu> menu;
  while (menu->topLevel >= 0) menu->CloseTopScreen();
  for (int32_t& id : menu->requestQueue) id = -1;
  for (int32_t p = 0; p < 3; ++p) menu->SetInputHold(0, p);
  menu->pauseBlock = menu->pauseChanged = 0;
  menu->answer = 0;
  SingletonUse<CMenuSystem> ms;
  ms->EndModal();
  ms->images.rotated = 0;
  SingletonUse<CPlayStats> stats;
  stats->DropScoreRecord();
  stats->timerStopped = 1;
  SingletonUse<CSystemData> sd;
  sd->play_state = state;
  sd->play_word4 = 0;
  sd->local_player = 0;
  sd->return_flag = 0;
  ClearScreenAnswers();
  OpenedScreens().clear();
  for (int32_t p = 0; p < 3; ++p) PlayerInput(p) = CPlayerInput{};
  Menus().frames.clear();
  Menus().input.clear();
  GameResetRequest = 0;
  SetModalFrameFinish(nullptr);
  ResetDrawing();
}

}  // namespace shelltest
