// The screens of the request queue that come later: the settings screens
// of the pause menu, the confirmation of a game start, the game-over screen,
// the result sequence, the wireless entry, the save-data screens, the
// checkpoint error screen, the save message boxes and the sharing
// thank-you.
//
// STAND-IN until those screens are built. Each keeps its class, its set-up
// call and what other code reads of it, draws nothing and closes at once,
// except the save-data and checkpoint error screens, which run their save
// flows and savedata requests as before. Where the real screen asks the
// player, the stand-in takes the answer from a queue instead of the pad:
// 0 yes (the first choice), 1 no, 2 OK; with none queued a question is
// answered yes and a message OK. The confirmation's yes starts a game on
// this console alone; the game-over screen ends the play statistics and
// leads to the result sequence, which hands back to the menu program when
// the player had quit to it.
#pragma once

#include <cstdint>
#include <vector>

#include "shell/menus/ingame_menu.h"

// The player's answers to the stand-in screens, in order.
void QueueScreenAnswer(int32_t answer);
void ClearScreenAnswers();
// The ids of the screens opened so far, in order.
std::vector<int32_t>& OpenedScreens();

// Closes; after a quit to the menu program it saves the system data first
// (request 10) when the settings were reset, else relaunches the menu
// program.
class CResultSequenceScreen : public CMenuScreen {
 public:
  void Open() {}
  int32_t Update() override;
  void Draw() override {}
};

class CWirelessEntryScreen : public CMenuScreen {
 public:
  void Open() {}
  int32_t Update() override { return 0; }
  void Draw() override {}
};

// Requests 18-24: a two-choice box; `choice` 0 is the first choice.
class CSaveMessageScreen : public CMenuScreen {
 public:
  void Open(int32_t id);
  int32_t Update() override { return 0; }
  void Draw() override {}

  int32_t choice = -1;
};

class CSharingThanksScreen : public CMenuScreen {
 public:
  CSharingThanksScreen();
  int32_t Update() override { return 0; }
  void Draw() override {}
};
