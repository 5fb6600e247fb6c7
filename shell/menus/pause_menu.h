// The pause menu (request 0): continue, the screen display, sound volume
// and button settings, reset the game, and return to the menu program. It
// stays open under the screens and message boxes it opens, with its window
// hidden, and reopens on the same item when they close, carrying out the
// answer of the box.
#pragma once

#include <cstdint>

#include "shell/menus/ingame_menu.h"

class CMenuWindow;
class CMenuTitlePlate;
class CMenuItemList;
class CMenuTextWindow;

// The game-input bits of the menu's four directions for a layout: in the
// rotated one the pad's right is the menu's up.
struct MenuDirectionBits {
  uint32_t up, down, right, left;
};
MenuDirectionBits GetMenuDirectionBits(int32_t rotated);

// Menu inputs of player 0's mapped game inputs.
inline constexpr uint32_t kMenuDecide = 0x10000;
inline constexpr uint32_t kMenuCancel = 0x20000;
inline constexpr uint32_t kMenuStart = 0x4000;

class CPauseMenuScreen : public CMenuScreen {
 public:
  // Choice codes.
  enum : int32_t {
    kContinue = 0,
    kDisplay = 1,
    kSound = 2,
    kButtons = 3,
    kReset = 4,
    kQuit = 5,
    kOpening = 6,
    kAskedCheckpoint = 8,  // request 19 or 20 posted
    kAskedNoStick = 9,     // request 21 posted
  };

  CPauseMenuScreen() = default;
  ~CPauseMenuScreen() override;
  CPauseMenuScreen(const CPauseMenuScreen&) = delete;
  CPauseMenuScreen& operator=(const CPauseMenuScreen&) = delete;

  int32_t Update() override;
  void Draw() override;
  void Close() override;
  void Open();
  void Step();
  void HandleInput();
  // 1 when it acted on the pending choice (the window stays closed), 0 when
  // the menu is to reopen.
  int32_t TakeAnswer();

  uint8_t windowId = 0;
  uint8_t partId = 0;
  int32_t choice = kOpening;
  int32_t cursor = 0;  // kept while the menu's window closes and reopens
  uint8_t step = 0;    // 0 before the first frame, 1 running, 2 finished
  uint8_t phase = 0;
  CMenuWindow* window = nullptr;
  CMenuTitlePlate* titlePlate = nullptr;
  CMenuItemList* items = nullptr;
  CMenuTextWindow* guide = nullptr;
  MenuDirectionBits directions = {0, 0, 0, 0};

 private:
  void OpenWindow();
  void BuildParts();
  void ReleaseParts();
  void QuitToMenuProgram();
  void EndGameForEndScreens();
};
