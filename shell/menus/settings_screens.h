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

// What the two screens share: a window with a title plate, a two-item list
// and a guide bar (decide and back), opened, read and closed by one phase
// machine; the screens build their items, read their input and finish.
class CSettingsScreen : public CMenuScreen {
 public:
  CSettingsScreen() = default;
  ~CSettingsScreen() override;
  CSettingsScreen(const CSettingsScreen&) = delete;
  CSettingsScreen& operator=(const CSettingsScreen&) = delete;

  int32_t Update() override { return RunMenuScreenSteps(*this); }
  void Close() override;
  virtual void Open() = 0;
  // By phase: 0 the window opens, 1 it grows, 2 the parts are built (and
  // the input read in the same frame), 3 the input, 4 the parts released,
  // 5 the window closes, then step 2.
  void Step();
  virtual void HandleInput() = 0;

  CMenuWindow* window = nullptr;
  CMenuTitlePlate* titlePlate = nullptr;
  CMenuItemList* items = nullptr;
  CMenuTextWindow* guide = nullptr;
  uint8_t step = 0, phase = 0;
  int32_t cursor = 0;
  int32_t windowId = 0, partId = 0;
  MenuDirectionBits directions = {0, 0, 0, 0};

 protected:
  // Makes the window under a new part id and takes the layout's directions.
  void MakeWindow();
  virtual void WindowSize(int32_t& width, int32_t& height) const = 0;
  virtual int32_t Caption() const = 0;
  // The items (and any other part) of the screen, under `partId`.
  virtual void BuildItems() = 0;
  virtual void ReleaseParts();
  // The window starts closing in the frame the parts are released.
  virtual bool ClosesAtOnce() const { return false; }
  virtual void Closed() {}
  // A new part registered under `partId`, or null.
  template <class Part>
  Part* AddPart(Part* part);
};

// The music and effect volume factors (0.0-1.0) as two gauges. Holding left
// or right changes the selected factor, with a sample sound every 15 frames;
// decide stores and applies both, cancel puts the stored ones back.
class CSoundConfigScreen : public CSettingsScreen {
 public:
  ~CSoundConfigScreen() override;
  void Draw() override;
  void Open() override;
  void HandleInput() override;

  CMenuGauge* gauge = nullptr;
  float bgmFactor = 0.0f, seFactor = 0.0f;

 private:
  void WindowSize(int32_t& width, int32_t& height) const override;
  int32_t Caption() const override { return 8; }
  void BuildItems() override;
  void ReleaseParts() override;
};

// Frames left or right has been held without a break; -1 while neither is.
extern int32_t volumeHoldFrames;

// The screen orientation and the screen size mode, applied at once; cancel
// puts back the values of the opening. When the screen has closed, the menus
// follow the new orientation and the button assignment is applied again.
class CDisplayConfigScreen : public CSettingsScreen {
 public:
  void Draw() override;
  void Open() override;
  void HandleInput() override;

  int32_t savedOrientation = 0, savedSizeMode = 0;

 private:
  void WindowSize(int32_t& width, int32_t& height) const override;
  int32_t Caption() const override { return 7; }
  void BuildItems() override;
  bool ClosesAtOnce() const override { return true; }
  void Closed() override;
};
