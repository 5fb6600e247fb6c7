// The button configuration screen (request 1, from the pause menu): which of
// the own player's buttons, and in one mode which stick directions, trigger
// which of the title's button functions, and up to three option switches of
// the title. A face or shoulder button pressed on a function row is given
// that function; option rows toggle with left and right; the second-to-last
// row restores the defaults; the last row leaves, keeping the changes with
// decide or putting back the record of the screen's opening with cancel.
#pragma once

#include <cstdint>

#include "shell/menus/ingame_menu.h"
#include "shell/menus/pause_menu.h"
#include "shell/title/title_settings.h"

class CMenuWindow;
class CMenuTitlePlate;
class CMenuItemList;
class CMenuTextWindow;
class CMenuFrame;

class CButtonConfigScreen : public CMenuScreen {
 public:
  CButtonConfigScreen() = default;
  ~CButtonConfigScreen() override;
  CButtonConfigScreen(const CButtonConfigScreen&) = delete;
  CButtonConfigScreen& operator=(const CButtonConfigScreen&) = delete;

  void Open();
  int32_t Update() override;
  void Draw() override;
  void Close() override;
  void BuildParts();
  void ReleaseParts();
  // 0 ends the screen.
  int32_t HandleInput();

  // The rows after the function rows (-1 when the title has none).
  int32_t NoFunctionRow() const { return functionCount; }
  int32_t RapidRow() const { return hasRapidRow == 1 ? functionCount + 1 : -1; }
  int32_t LockRow() const { return hasLockRow == 1 ? functionCount + 1 + hasRapidRow : -1; }
  int32_t ControlRow() const { return hasControlRow == 1 ? functionCount + 1 + hasRapidRow + hasLockRow : -1; }
  int32_t DefaultRow() const { return rowCount - 2; }
  int32_t ExitRow() const { return rowCount - 1; }
  // A word of the own player's record (0-21).
  int32_t& Word(int32_t i);

  int32_t state = 0;  // 0 window opening, 1 running, 2 window closing
  int32_t rowCount = 0;
  int32_t cursor = 0;
  int32_t functionCount = 0;
  int32_t hasRapidRow = -1, hasLockRow = -1, hasControlRow = -1;
  CMenuWindow* window = nullptr;
  CMenuTitlePlate* titlePlate = nullptr;
  CMenuItemList* items = nullptr;       // one item a row
  CMenuItemList* extraItems = nullptr;  // the line under the no-function row
  CMenuTextWindow* guide = nullptr;
  CMenuFrame* icons = nullptr;          // the buttons, then the stick
  MenuDirectionBits directions = {0, 0, 0, 0};
  TitlePlayerRecord* record = nullptr;
  TitlePlayerRecord backup = {};
  uint8_t functions[kMaxButtonFunctions] = {};
  uint8_t windowId = 255, partId = 255, iconId = 255;

 private:
  bool MoveCursor();
  void AssignButtons(uint32_t pressed);
  void AssignStick(uint32_t pressed);
  void RefreshAssignmentLock();
  void ApplyControlType();
  void PlaceIcons();
  void DrawValueArrows(int32_t x, int32_t y, int32_t width) const;
  int32_t LineY(int32_t row) const;
  // The word of button word i in this layout (title 12 turned keeps a
  // second set).
  int32_t ButtonWord(int32_t i) const;

  int32_t ownPlayer_ = 0;
};
