// The debug menu: a panel of three entries that switch information pages on
// and off over the running game, and pages that tune a screen tint and a
// gamma value. In this build the display hooks do nothing and nothing makes
// the menu; a build that fills the hooks makes one CDebugMenu, updates it
// each frame and draws it before the frame is finished.
#pragma once

#include <cstdint>

#include "shell/graphics/list_object.h"

class CDebugTitleHook;

class CDebugPage {
 public:
  CDebugPage(int left, int top, int w, int h) : x(left), y(top), width(w), height(h) {}
  virtual ~CDebugPage() = default;
  virtual void Draw() = 0;
  virtual void Update() = 0;
  virtual int Kind() const { return 0; }
  // Two flat rectangles on layer 9: a light rim and a dark inside.
  void DrawPanel();

  int32_t x, y, width, height;
  uint8_t on = 0;

 protected:
  void Print(int dx, int dy, uint32_t color, const char* text) const;
};

class CDebugClockPage : public CDebugPage {
 public:
  CDebugClockPage() : CDebugPage(300, 20, 160, 40) {}
  void Draw() override;
  void Update() override {}
  int Kind() const override { return 1; }
  int32_t list_usage = 0, list_peak = 0;
};

class CDebugPlayTimePage : public CDebugPage {
 public:
  CDebugPlayTimePage() : CDebugPage(300, 70, 160, 40) {}
  void Draw() override;
  void Update() override {}
  int Kind() const override { return 1; }
  int32_t hours = 0, minutes = 0, seconds = 0;
};

class CDebugScorePage : public CDebugPage {
 public:
  CDebugScorePage();
  ~CDebugScorePage() override;
  void Draw() override;
  void Update() override;
  int Kind() const override { return 2; }
  CDebugTitleHook* hook = nullptr;
};

class CDebugRgbPage : public CDebugPage {
 public:
  CDebugRgbPage() : CDebugPage(280, 150, 188, 20) {}
  void Draw() override;
  void Update() override;
  int Kind() const override { return 2; }
  uint8_t alpha = 0, red = 255, green = 255, blue = 255;
};

class CDebugRgbFloatPage : public CDebugPage {
 public:
  CDebugRgbFloatPage() : CDebugPage(300, 180, 168, 20) {}
  void Draw() override;
  void Update() override;
  int Kind() const override { return 2; }
  float red = 1.0f, green = 1.0f, blue = 1.0f;
};

class CDebugGammaPage : public CDebugPage {
 public:
  CDebugGammaPage() : CDebugPage(200, 180, 268, 20) {}
  void Draw() override;
  void Update() override;
  int Kind() const override { return 2; }
  float gamma = 1.0f, step = 0.1f;
};

class CDebugMenu : public CListCursor {
 public:
  static constexpr int kEntries = 3;

  CDebugMenu();
  ~CDebugMenu() override;
  void Update() override;
  void Draw() override;

  class Panel : public CDebugPage {
   public:
    Panel() : CDebugPage(10, 10, 100, 150) {}
    void Draw() override {}
    void Update() override {}
  } panel;
  CDebugClockPage clock;
  CDebugPlayTimePage play_time;
  CDebugScorePage score;
  CDebugRgbPage rgb;
  CDebugRgbFloatPage rgb_float;
  CDebugGammaPage gamma;
  struct Entry {
    const char* name;
    CDebugPage* page;
  } entries[kEntries];
};

// The display code's hooks; without effect in this build.
void DebugMenuInit();
void DebugMenuHook();
void DebugMenuUpdate();
void DebugMenuDraw();
void DebugMenuEndFrame();

