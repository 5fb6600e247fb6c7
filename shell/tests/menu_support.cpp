/*
 * Drives the menus' modal loop from a script and records what it draws. InstallMenuFrames hooks
 * RecordFrame into the end of each modal frame; it stores the sprites, runs the observer, then
 * picks the next buttons from the answers or the input script and hands them to Hold. Script and
 * recording share the one MenuRun behind Menus(). ResetMenus also removes the hook, so a test
 * resets first, then installs the frames and fills the script.
 */
#include "shell/tests/menu_support.h"

#include <gtest/gtest.h>

#include "console/display.h"
#include "console/kernel.h"
#include "shell/input/pad.h"
#include "shell/menus/ingame_menu.h"
#include "shell/menus/menu_system.h"
#include "shell/menus/play_stats.h"
#include "shell/netplay/save_question_screen.h"
#include "shell/netplay/wireless.h"
#include "shell/system/system_data.h"
#include "shell/tests/support.h"

namespace shelltest {

MenuRun& Menus() {
  static MenuRun run;
  return run;
}

void Hold(uint32_t bits) {
  // The old buttons must be saved first, as both edges are worked out from them: going from 0x4000
  // to 0xC000 gives pressed 0x8000 and released 0, and holding the same word again presses
  // nothing.
  CPlayerInput& in = PlayerInput(0);
  in.previous = in.current;
  in.current = bits;
  in.pressed = bits & ~in.previous;
  in.released = in.previous & ~bits;
  in.repeat = 0;
}

namespace {
bool g_dialogs = false;

// The save question on top of the stack, or null.
CSaveMessageScreen* QuestionOnTop() {
  CInGameMenu* menu = CInGameMenu::Existing();
  if (menu == nullptr || menu->topLevel < 0) return nullptr;
  const CInGameMenu::StackEntry& top = menu->screenStack[menu->topLevel];
  // The range check has to come before the cast, which verifies nothing about the screen's real
  // type.
  if (top.id < kRequestSaveMessageFirst || top.id > kRequestSaveMessageLast) return nullptr;
  return static_cast<CSaveMessageScreen*>(top.screen);
}

// The player's press for an open question: nothing until it takes input,
// then a toggle towards the wanted choice, then decide.
uint32_t AnswerPress(const CSaveMessageScreen& q) {
  // Waiting for an empty pad makes each press a new one. For answer 1 with selection 1 that takes
  // a toggle, a frame of nothing, then decide; the answer is popped only with the decide.
  if (q.step != 3 || PlayerInput(0).current != 0) return 0;
  const int32_t wanted = Menus().answers.front() == 1 ? 0 : 1;
  if (q.selection != wanted) return q.toggleKeys[1];
  Menus().answers.pop_front();
  return 0x10000;
}

void RecordFrame() {
  if (g_dialogs) {
    sceDisplayWaitVblankStart();
    RunUtilityDialogStep();
  }
  Menus().frames.push_back(RecordSpriteFrame());
  if (Menus().observe) Menus().observe();
  // A script that leaves a screen open for good ends the run.
  if (Menus().frames.size() > 5000) {
    ADD_FAILURE() << "the menus never closed";
    sceKernelExitGame();
  }
  uint32_t next = 0;
  const CSaveMessageScreen* q = Menus().answers.empty() ? nullptr : QuestionOnTop();
  if (q != nullptr) {
    next = AnswerPress(*q);
  } else if (!Menus().input.empty()) {
    next = Menus().input.front();
    Menus().input.pop_front();
  }
  Hold(next);
}
}  // namespace

void InstallMenuFrames(bool dialogs) {
  g_dialogs = dialogs;
  SetModalFrameFinish(RecordFrame);
}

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
  WatchOpenedScreens();
  for (int32_t p = 0; p < 3; ++p) PlayerInput(p) = CPlayerInput{};
  Menus().frames.clear();
  Menus().input.clear();
  Menus().answers.clear();
  Menus().observe = nullptr;
  GameResetRequest = 0;
  GameRestartMarker = 0;
  ReturnToTitleFlag = 0;
  SetModalFrameFinish(nullptr);
  ResetDrawing();
}

}  // namespace shelltest
