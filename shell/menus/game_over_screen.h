// The game-over screen (request 7): a game has ended. A checkpoint of this
// title must not outlive it, so the screen clears the title's record and
// writes the checkpoint file back, silently; when the memory stick fails it
// explains the error in a message window and offers to retry, to save
// through the console's dialog, to delete the old file or to give up. Then
// the statistics end and the result sequence follows, or, given up, the
// statistics are dropped and no results are shown.
#pragma once

#include <cstdint>

#include "shell/graphics/list_object.h"
#include "shell/graphics/window.h"
#include "shell/menus/ingame_menu.h"
#include "shell/save/savedata.h"

class CMenuTextWindow;
class CScrollTiles;

class CGameOverScreen : public CMenuScreen {
 public:
  static constexpr int32_t kFinished = 14;

  CGameOverScreen();
  ~CGameOverScreen() override;
  CGameOverScreen(const CGameOverScreen&) = delete;
  CGameOverScreen& operator=(const CGameOverScreen&) = delete;

  void Open();
  int32_t Update() override;
  void Draw() override;
  void Close() override;
  // The choice the window asks for now: 0 none, 1 two labels, 2 one
  // confirmation.
  int32_t ShownChoice() const;

  int32_t state = 0;
  int32_t messageSlot = -1;
  int32_t labelImage = -1;
  int32_t partId = -1;
  SavedataRequest request;
  CListCursor cursor;  // result: the decided choice, count while none, -2 cancelled
  CStripWindow strip;
  CMenuTextWindow* guideBar = nullptr;
  CScrollTiles* logo = nullptr;
  int32_t error = 0;
  int32_t delay = 0;

 private:
  void OpenWindow();
  void BeginClose();
  void Arm(int32_t kind, int32_t next_state);
  void HandleState();
  void ConfirmChoice();
  void End();

  bool closed_ = false;
};
