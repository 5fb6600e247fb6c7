// The save message boxes of the request queue.
//
// STAND-IN until those screens are built. Each keeps its class, its set-up
// call and what other code reads of it, draws nothing and closes at once.
// A message box takes its answer from a queue instead of the pad: 0 yes
// (the first choice), 1 no; with none queued it is answered yes.
#pragma once

#include <cstdint>
#include <vector>

#include "shell/menus/ingame_menu.h"
#include "shell/netplay/sharing_screens.h"
#include "shell/netplay/wireless_entry.h"

// The player's answers to the message boxes, in order.
void QueueScreenAnswer(int32_t answer);
void ClearScreenAnswers();
// The ids of the screens opened so far, in order.
std::vector<int32_t>& OpenedScreens();

// Requests 18-24: a two-choice box; `choice` 0 is the first choice.
class CSaveMessageScreen : public CMenuScreen {
 public:
  void Open(int32_t id);
  int32_t Update() override { return 0; }
  void Draw() override {}

  int32_t choice = -1;
};

