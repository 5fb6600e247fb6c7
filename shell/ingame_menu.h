// The in-game menu's screen-request queue.
//
// STAND-IN until the menus (pause menu, request screens, modal loop) are
// built: it keeps the queue of ten request ids and the exit-request check
// before a screen opens, and opens no screens.
#pragma once

#include <cstdint>

#include "shell/singleton.h"

class CInGameMenu : public CSingleton<CInGameMenu> {
 public:
  static constexpr int kQueueSlots = 10;

  CInGameMenu();
  ~CInGameMenu() override = default;

  // Takes the next pending request: ends the program through ExitGame when
  // the system data's exit request is set; otherwise returns the id taken,
  // or -1 when none was pending. (Opening its screen is the menus' work.)
  int32_t OpenNextScreen();

  int32_t queue[kQueueSlots];  // -1 = free
};

// Appends the id to the first free slot; dropped when all ten are taken.
void QueueScreenRequest(CInGameMenu* menu, const int32_t& id);
// Posts a request through QueueScreenRequest.
void PostScreenRequest(int32_t id);
