// Button icons and the button guide bar of the menu screens: a row of icons
// cut from the button image, and the bar along the bottom edge of the
// screen (as the player holds it) with its icons and labels laid out from
// one of twenty guide kinds.
#pragma once

#include <cstdint>

#include "shell/graphics/window_parts.h"

// A row of button icons.
class CMenuFrame : public CMenuPart {
 public:
  struct Icon {
    uint8_t shown;
    int32_t cell;  // the icon's cell in the button image
    int32_t x, y;
    uint8_t lit;   // 1 full colour, 0 dimmed
  };

  CMenuFrame() = default;
  ~CMenuFrame() override { Clear(); }
  CMenuFrame(const CMenuFrame&) = delete;
  CMenuFrame& operator=(const CMenuFrame&) = delete;

  void SetCount(const int32_t& n);
  void SetIcon(const int32_t& i, const int32_t& cell);
  void SetIconPos(const int32_t& i, const int32_t& x, const int32_t& y);
  void SetOffsetEntry(int32_t entry) { offsetEntry = entry; }
  void UseModalOffset();
  void SetScale(float s) { scale = s; }
  void Clear();
  void Draw() override;

  Icon* icons = nullptr;
  int32_t count = 0;
  float scale = 1.0f;
  int32_t offsetEntry = -1;
  int32_t layer = 2;
};

// The left column and width of a cell of the button image (rows 0-14).
void GetButtonCell(int32_t cell, int32_t& u, int32_t& w);

// The guide bar.
class CMenuTextWindow : public CMenuPart {
 public:
  struct Label {
    int32_t used;
    int32_t x, y;
    int32_t messageSlot, messageNumber;
  };

  // Takes a drawing-offset entry of its own for its whole life.
  CMenuTextWindow();
  // Draws through an entry its owner keeps (the wireless lobby's guide
  // plate), laid out once with the owner's request word.
  explicit CMenuTextWindow(int32_t offset_entry);
  ~CMenuTextWindow() override;
  CMenuTextWindow(const CMenuTextWindow&) = delete;
  CMenuTextWindow& operator=(const CMenuTextWindow&) = delete;

  // Lays the bar out for a guide kind (0-19).
  void SetGuide(const int32_t& kind);
  void Update(int32_t request) { SetGuide(request); }
  void SetLabel(const uint8_t& i, const int32_t& slot, const int32_t& number, const int32_t& x, const int32_t& y);
  void Draw() override;

  int32_t guideKind = 0;
  CMenuFrame icons;
  int32_t offsetEntry = -1;
  int32_t barLayer = 1;
  int32_t labelLayer = 2;
  Label labels[4] = {};

 private:
  bool owns_offset_ = false;
};
