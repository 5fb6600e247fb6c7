// The save question (screen requests 18-24): one message of MENU.MES in an
// animated window with two choices, the second one preselected. Only decide
// leaves it; the in-game menu turns the selection into the poster's answer
// when it closes the screen (the first choice 1, the second 0).
#pragma once

#include <cstdint>

#include "shell/menus/ingame_menu.h"

class CMenuWindow;
class CZoomFrame;
class CMenuItemList;
class CMenuTextWindow;

// The MENU.MES message a request asks with: its rotated variant (+1) for 18,
// 19, 22 and 24 when `rotated` is 1; request 18 asks 39 when `word8` (system
// data word 8, GetSystemDataWord) is 1. -1 for an id outside 18-24.
int32_t SaveQuestionMessage(int32_t id, int32_t rotated, int32_t word8);

class CSaveMessageScreen : public CMenuScreen {
 public:
  enum : int32_t { kSteps = 6 };

  CSaveMessageScreen() = default;
  ~CSaveMessageScreen() override { Close(); }
  CSaveMessageScreen(const CSaveMessageScreen&) = delete;
  CSaveMessageScreen& operator=(const CSaveMessageScreen&) = delete;

  // Picks the request's message and starts the window's opening.
  void Open(int32_t id);
  // Sizes the window to the message and starts its opening; the second
  // choice is preselected unless the text is already shown.
  void SetMessage(int32_t slot, int32_t number);
  int32_t Update() override;
  void Draw() override;
  void Close() override;

  CMenuWindow* window = nullptr;
  CZoomFrame* zoomFrame = nullptr;  // stands in for the window when there is none
  CMenuItemList* choices = nullptr;
  CMenuTextWindow* textWindow = nullptr;
  int32_t step = 0;
  int32_t selection = -1;
  int32_t windowPartId = -1;
  int32_t choicePartId = -1;
  uint32_t toggleKeys[2] = {0, 0};
  int32_t messageSlot = -1, messageNumber = -1;
  uint8_t textShown = 0;

 private:
  void BeginWindow();
  void StepOpening();
  void BuildChoices();
  void TakeInput();
  void ReleaseChoices();
  void RemoveChoices();
  void StepClosing();
  void GetWindowRect(int32_t& x, int32_t& y, int32_t& w, int32_t& h) const;
};
