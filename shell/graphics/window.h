// Windows of the shell's screens, drawn through the sprite manager: the
// normal window (a 242-pixel frame that grows from its centre), the strip
// window (a white band across the screen), the box window (a coloured box
// with an inset outline) and the guide plate of the wireless lobby.
#pragma once

#include <cstdint>

#include "shell/graphics/list_object.h"

class CMenuTitlePlate;
class CMenuTextWindow;

// AIM entries of the window images (loaded by the menu system).
inline constexpr int kWindowFrameTexture = 2;
inline constexpr int kWindowButtonTexture = 3;
inline constexpr int kWindowLettersTexture = 4;
inline constexpr int kWindowStripTexture = 6;

// What a window's parts draw with.
struct WindowTextures {
  int32_t frame = kWindowFrameTexture;
  int32_t button = kWindowButtonTexture;
  int32_t letters = kWindowLettersTexture;
  int32_t offset = -1;  // DrawOffset index
  int32_t rotated = 0;  // 1 for the vertical screen
};

// The interface the three windows share.
class CWindowBase : public CListObject {
 public:
  virtual int CreateAt(int x, int y, int width, int height, int layer) = 0;
  virtual void Destroy() = 0;
  virtual void Open() = 0;
  virtual void Close() = 0;
};

class CNormalWindow : public CWindowBase {
 public:
  static constexpr int kWidth = 242;
  static constexpr int kFrames = 10;

  ~CNormalWindow() override;
  // The height must be 100 + 4k; the window is made all the same.
  int Create(int x, int y, int height, int layer, int show_title);
  int CreateAt(int x, int y, int width, int height, int layer) override;
  void Destroy() override;
  void Open() override;
  void Close() override;
  void Update() override;
  void Draw() override;

  CMenuTitlePlate* title = nullptr;  // drawn once the window is open
  WindowTextures textures;
  float x = 0, y = 0, width = 0, height = 0;
  int32_t window_flags = 0;  // bit 0 = created
  CLinear<float> opening;    // 0 closed, 1 open
  int32_t layer = 0;
};

class CStripWindow : public CWindowBase {
 public:
  static constexpr int kFrames = 5;

  // Orientation 0: a horizontal band (extent 272); 1: a vertical band (480).
  int Create(int layer, int orientation);
  int CreateAt(int, int, int, int, int) override { return 1; }
  void Destroy() override {}
  void Open() override;
  void Close() override;
  void Update() override;
  void Draw() override;

  int32_t extent = 272;
  int32_t window_flags = 0;
  CLinear<int> opening;  // pixels
  int32_t layer = 0;
  int32_t orientation = 0;
};

class CBoxWindow : public CWindowBase {
 public:
  static constexpr int kFrames = 5;

  int Create(int x, int y, int width, int height, int layer, uint32_t color);
  void SetOrientation(int o) { orientation = o; }
  int CreateAt(int, int, int, int, int) override { return 0; }
  void Destroy() override {}
  void Open() override;
  void Close() override;
  void Update() override;
  void Draw() override;

  int32_t window_flags = 0;
  CLinear<int> opening;  // pixels
  int32_t layer = 0;
  int32_t x = 0, y = 0, width = 0, height = 0;
  uint32_t color = 0xff000000u;
  int32_t orientation = 0;
};

class CGuidePlate : public CListObject {
 public:
  ~CGuidePlate() override;
  void Update() override {}
  void Draw() override;
  int Create(int frame_layer, int text_layer);
  void Open();
  void Close();
  void Destroy();

  int32_t state = 0;  // 0 none, 1 open, 2 closed
  CMenuTextWindow* window = nullptr;
  WindowTextures textures;
  int32_t request = 0;
};
