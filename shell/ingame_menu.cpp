// STAND-IN until the menus are built (see ingame_menu.h).
#include "shell/ingame_menu.h"

#include "shell/handover.h"
#include "shell/system_data.h"

namespace {
StaticSingletonUser<CInGameMenu> g_menu_user;
StaticSingletonUser<CSystemData> g_system_data_user;
}  // namespace

CInGameMenu::CInGameMenu() {
  for (int32_t& id : queue) id = -1;
}

int32_t CInGameMenu::OpenNextScreen() {
  if (queue[0] == -1) return -1;
  {
    SingletonUse<CSystemData> sd;
    // The exit request is checked before the id is taken, and only when a screen is pending.
    if (sd && sd->exit_request) ExitGame();
  }
  int32_t id = queue[0];
  // Moves the remaining ids forward, so the oldest goes first and the free slots stay together at
  // the end.
  for (int i = 0; i + 1 < kQueueSlots; ++i) queue[i] = queue[i + 1];
  queue[kQueueSlots - 1] = -1;
  return id;
}

void QueueScreenRequest(CInGameMenu* menu, const int32_t& id) {
  if (menu == nullptr) return;
  // Filling the first free slot keeps requests in order. Posting -1 changes nothing, as that value
  // marks a free slot.
  for (int32_t& slot : menu->queue) {
    if (slot == -1) {
      slot = id;
      return;
    }
  }
}

void PostScreenRequest(int32_t id) {
  SingletonUse<CInGameMenu> menu;
  QueueScreenRequest(menu.get(), id);
}
