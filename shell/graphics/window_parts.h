// Parts of the menu screens that the windows and the zoom frame use.
//
// STAND-IN until the menu screens are built: the part interface, the window
// title and the menu text window keep their fields and calls; the title and
// the text window draw nothing yet and count what they were asked to do.
#pragma once

#include <cstdint>

#include "shell/graphics/window.h"

// The part interface of the menu screens.
class CMenuPart {
 public:
  virtual void Draw() {}
  virtual ~CMenuPart() = default;

  WindowTextures* textures = nullptr;
};

// The title part of a normal window.
class CWindowTitle : public CMenuPart {
 public:
  void Draw() override;

  int32_t width = 0;
  int32_t title_index = 6;  // -1 for none
  int32_t layer = 0;
  uint8_t visible = 1;
  int32_t draw_count = 0;  // stand-in: Draw calls that would have drawn
};

// A menu window part with a text area.
class CMenuTextWindow : public CMenuPart {
 public:
  explicit CMenuTextWindow(int text_offset) : offset(text_offset) {}
  void Draw() override { ++draw_count; }
  void Update(int32_t request) {
    last_request = request;
    ++update_count;
  }

  int32_t offset;
  int32_t frame_layer = 0;
  int32_t text_layer = 0;
  int32_t last_request = -1;
  int32_t update_count = 0;
  int32_t draw_count = 0;
};
