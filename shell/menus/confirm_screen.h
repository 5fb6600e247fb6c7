// The confirmation of a game start (requests 4, 5, 6: variants 0, 1, 2).
// The game's start flow posts it while no game runs; it offers the ways to
// start (continue from this title's checkpoint, a new game, the title's
// other modes) and the return to the menu program, and hands the choice
// back in StartModeRequest. A new game begins the play statistics, after
// asking whether to give up an existing checkpoint.
#pragma once

#include <cstdint>

#include "shell/menus/ingame_menu.h"
#include "shell/menus/pause_menu.h"

class CZoomFrame;
class CMenuTitlePlate;
class CMenuItemList;
class CMenuTextWindow;

// The start mode the confirmation chose, -1 while none: 0 new game (code
// 7), 1 new game (code 27), 2 codes 8 and 9, 3 code 28, 4 code 29, 5 code
// 31, 6 continue from the checkpoint (code 10). The game's start flow reads
// it once the screen has closed.
extern int32_t& StartModeRequest;

class CConfirmScreen : public CMenuScreen {
 public:
  explicit CConfirmScreen(int32_t variant);
  ~CConfirmScreen() override;
  CConfirmScreen(const CConfirmScreen&) = delete;
  CConfirmScreen& operator=(const CConfirmScreen&) = delete;

  int32_t Update() override;
  void Draw() override;
  void Close() override;
  void Begin();
  // Builds the parts.
  void Open();
  void Step();
  void HandleChoice();
  // 1 when it acted on the answer of the question it asked.
  int32_t TakeAnswer();

  CZoomFrame* window = nullptr;
  CMenuTitlePlate* titlePlate = nullptr;
  CMenuItemList* items = nullptr;
  CMenuTextWindow* guide = nullptr;
  int32_t variant = 0;
  int32_t cursor = 0;
  uint8_t step = 0, phase = 0;
  int32_t choice = -1;  // the decided code; -1 cancelled or none
  uint8_t windowId = 0, partId = 0;
  MenuDirectionBits directions = {0, 0, 0, 0};

 private:
  void ReleaseParts();
};
