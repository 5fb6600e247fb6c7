// STAND-IN screens until they are built (see standin_screens.h).
#include "shell/menus/standin_screens.h"

#include <deque>
#include <new>

#include "shell/menus/menu_sound.h"
#include "shell/menus/play_stats.h"
#include "shell/netplay/wireless.h"
#include "shell/save/memory_stick.h"
#include "shell/save/save_controller.h"
#include "shell/save/save_flow.h"
#include "shell/save/savedata.h"
#include "shell/system/handover.h"
#include "shell/system/system_data.h"
#include "shell/title/title_settings.h"

namespace {

StaticSingletonUser<CSystemData> g_system_data_user;
StaticSingletonUser<CMenuSound> g_menu_sound_user;
StaticSingletonUser<CSaveController> g_save_controller_user;
StaticSingletonUser<CInGameMenu> g_menu_user;

std::deque<int32_t> g_answers;
std::vector<int32_t> g_opened;

int32_t NextAnswer(int32_t otherwise) {
  if (g_answers.empty()) return otherwise;
  const int32_t a = g_answers.front();
  g_answers.pop_front();
  return a;
}

void Post(int32_t id) {
  SingletonUse<CInGameMenu> menu;
  if (menu) menu->QueueScreenRequest(id);
}

bool ReturningToMenu() {
  SingletonUse<CSystemData> sd;
  return sd && sd->return_flag != 0;
}

}  // namespace

void QueueScreenAnswer(int32_t answer) { g_answers.push_back(answer); }
void ClearScreenAnswers() { g_answers.clear(); }
std::vector<int32_t>& OpenedScreens() { return g_opened; }

// ---- Confirmation, game over, results, boxes ------------------------------------------

int32_t CResultSequenceScreen::Update() {
  if (!ReturningToMenu()) return 0;
  if (GetSettingsResetFlag() != 0) {
    Post(kRequestSystemDataSave);
  } else {
    RelaunchMenuProgram();
  }
  return 0;
}

void CSaveMessageScreen::Open(int32_t) { choice = NextAnswer(0); }

CSharingThanksScreen::CSharingThanksScreen() { ReleasePlayerInput(); }

