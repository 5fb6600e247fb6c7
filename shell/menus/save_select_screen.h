// The checkpoint error screen (request 17): the save controller asks for it
// when one of its checkpoint operations ended with an error. It explains the
// error in a message window and lets the player try again (a space query,
// then a silent save), save through the console's dialog, delete old save
// data to make room, wait for a memory stick, or give the checkpoint up.
// Only a successful save or giving up ends it.
#pragma once

#include <cstdint>

#include "shell/graphics/list_object.h"
#include "shell/graphics/window.h"
#include "shell/menus/ingame_menu.h"
#include "shell/menus/menu_guide.h"
#include "shell/save/savedata.h"

class CSaveSelectScreen : public CMenuScreen {
 public:
  static constexpr int32_t kFinished = 18;

  CSaveSelectScreen();
  ~CSaveSelectScreen() override;
  CSaveSelectScreen(const CSaveSelectScreen&) = delete;
  CSaveSelectScreen& operator=(const CSaveSelectScreen&) = delete;

  int32_t Update() override;
  void Draw() override;
  void Close() override;
  // Run by the first update after the first drawing.
  void Open();
  // The choice the window asks for now: 0 none, 1 two labels, 2 one
  // confirmation.
  int32_t ShownChoice() const;

  int32_t state = 0;
  int32_t messageSlot = -1;
  int32_t labelImage = -1;
  int32_t opened = 0;  // 0 until the first drawing, 1 until the first real update, then -1
  int32_t partId = -1;
  uint8_t stickMissing = 0;
  SavedataRequest request;
  CListCursor cursor;  // result: the decided choice, count while none, -2 cancelled
  CStripWindow strip;
  CMenuTextWindow guideBar;

 private:
  void OpenWindow();
  void HandleState();
  void HandleQuery();
  void ConfirmChoice();
  void Arm(int32_t kind, int32_t next_state);
  void SetGuide(int32_t kind) { guideBar.SetGuide(kind); }
  void RetryQuery();

  bool closed_ = false;
};
