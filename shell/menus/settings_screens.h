// The pause menu's sound volume screen (request 2) and screen display
// screen (request 3). Both follow the pause menu's frame: a three-step
// Update, a phase machine that opens the window, builds the parts, reads
// player 0's menu input, releases the parts and closes the window.
#pragma once

#include <cstdint>

#include "shell/menus/ingame_menu.h"
#include "shell/menus/pause_menu.h"

class CMenuWindow;
class CMenuTitlePlate;
class CMenuItemList;
class CMenuTextWindow;
class CMenuGauge;

// The music and effect volume factors (0.0-1.0) as two gauges. Holding left
// or right changes the selected factor, with a sample sound every 15 frames;
// decide stores and applies both, cancel puts the stored ones back.
class CSoundConfigScreen : public CMenuScreen {
 public:
  CSoundConfigScreen() = default;
  ~CSoundConfigScreen() override;
  CSoundConfigScreen(const CSoundConfigScreen&) = delete;
  CSoundConfigScreen& operator=(const CSoundConfigScreen&) = delete;

  int32_t Update() override;
  void Draw() override;
  void Close() override;
  void Open();
  void Step();
  void HandleInput();

  CMenuWindow* window = nullptr;
  CMenuTitlePlate* titlePlate = nullptr;
  CMenuItemList* items = nullptr;
  CMenuTextWindow* guide = nullptr;
  CMenuGauge* gauge = nullptr;
  float bgmFactor = 0.0f, seFactor = 0.0f;
  uint8_t step = 0, phase = 0;
  int32_t cursor = 0;  // 0 music, 1 effects
  int32_t windowId = 0, partId = 0;
  MenuDirectionBits directions = {0, 0, 0, 0};

 private:
  void ReleaseParts();
};

// Frames left or right has been held without a break; -1 while neither is.
extern int32_t volumeHoldFrames;

// The screen orientation and the screen size mode, applied at once; cancel
// puts back the values of the opening. When the screen has closed, the menus
// follow the new orientation and the button assignment is applied again.
class CDisplayConfigScreen : public CMenuScreen {
 public:
  CDisplayConfigScreen() = default;
  ~CDisplayConfigScreen() override;
  CDisplayConfigScreen(const CDisplayConfigScreen&) = delete;
  CDisplayConfigScreen& operator=(const CDisplayConfigScreen&) = delete;

  int32_t Update() override;
  void Draw() override;
  void Close() override;
  void Open();
  void Step();
  void HandleInput();

  CMenuWindow* window = nullptr;
  CMenuTitlePlate* titlePlate = nullptr;
  CMenuItemList* items = nullptr;
  CMenuTextWindow* guide = nullptr;
  uint8_t step = 0, phase = 0;
  int32_t cursor = 0;  // 0 orientation, 1 size mode
  int32_t windowId = 0, partId = 0;
  int32_t savedOrientation = 0, savedSizeMode = 0;
  MenuDirectionBits directions = {0, 0, 0, 0};

 private:
  void ReleaseParts();
};
