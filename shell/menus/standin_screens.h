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

class CSystemDataSaveFlow;
struct SavedataRequest;

// The player's answers to the stand-in screens, in order.
void QueueScreenAnswer(int32_t answer);
void ClearScreenAnswers();
// The ids of the screens opened so far, in order.
std::vector<int32_t>& OpenedScreens();

class CButtonConfigScreen : public CMenuScreen {
 public:
  void Open() {}
  int32_t Update() override { return 0; }
  void Draw() override {}
};

class CSoundConfigScreen : public CMenuScreen {
 public:
  int32_t Update() override { return 0; }
  void Draw() override {}
};

class CDisplayConfigScreen : public CMenuScreen {
 public:
  int32_t Update() override { return 0; }
  void Draw() override {}
};

// Variants 0-2 (requests 4-6). Yes: play state 0 (a single-player game),
// a start on this console alone, and the play statistics begun.
class CConfirmScreen : public CMenuScreen {
 public:
  explicit CConfirmScreen(int32_t variant);
  int32_t Update() override { return 0; }
  void Draw() override {}

  int32_t variant;
};

// Ends the play statistics and posts the result sequence.
class CGameOverScreen : public CMenuScreen {
 public:
  void Open();
  int32_t Update() override { return 0; }
  void Draw() override {}
};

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

// Request 10: the system-data save flow; requests 11-16: one savedata
// request each (kinds 2-7), with its progress window. After a quit to the
// menu program the screen relaunches it when it ends.
class CSaveDataScreen : public CMenuScreen {
 public:
  ~CSaveDataScreen() override;
  void Open(int32_t id);
  int32_t Update() override;
  void Draw() override;

 private:
  int32_t Finish();

  CSystemDataSaveFlow* flow_ = nullptr;
  SavedataRequest* request_ = nullptr;
  int32_t shown_ = -1;
};

// Request 17: takes this title's checkpoint aside; on yes puts it back and
// saves the checkpoint entry.
class CSaveSelectScreen : public CMenuScreen {
 public:
  CSaveSelectScreen();
  ~CSaveSelectScreen() override;
  int32_t Update() override;
  void Draw() override {}

 private:
  SavedataRequest* request_ = nullptr;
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
