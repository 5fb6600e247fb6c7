// The drawable parts the menu screens are built from: the animated window
// box, the item list, the level gauges and the title plate. A screen makes
// them, registers them in the menu system, changes their fields while it
// runs and deletes them when it closes; they draw through the modal drawing
// offset, so positions are relative to it.
#pragma once

#include <cstdint>

#include "shell/graphics/list_object.h"
#include "shell/graphics/window_parts.h"

// A window box that grows out of its centre point and shrinks back into it.
class CMenuWindow : public CMenuPart {
 public:
  CMenuWindow();
  ~CMenuWindow() override = default;

  // Starts the opening of a w x h box centred on (cx, cy).
  void Open(const int32_t& cx, const int32_t& cy, const int32_t& w, const int32_t& h);
  // One frame of the opening; 1 once the box has arrived.
  int32_t Step();
  // One frame of the closing (set up on the first call); 1 when closed.
  int32_t Close();
  void GetRect(int32_t& x, int32_t& y, int32_t& w, int32_t& h) const;
  void Draw() override;

  CLinear<Vec3> position;  // top-left corner
  CLinear<Vec3> size;      // width, height
  int32_t frames = 10;
  int32_t layer = 1;
  uint8_t closing = 0;
  uint8_t visible = 0;
};

// A list of selectable items drawn as capsules, with their texts.
class CMenuItemList : public CMenuPart {
 public:
  enum : int32_t { kHidden = 0, kShown = 1, kSelected = 2 };
  struct Item {
    int32_t state;
    int32_t x, y, width, height;
    int32_t messageSlot, messageNumber;  // -1: no text
    int32_t unused;
    uint8_t suppressed;  // 1 keeps a shown item from being drawn
  };

  CMenuItemList() { InitEmpty(); }
  explicit CMenuItemList(int32_t n);
  ~CMenuItemList() override { Clear(); }
  CMenuItemList(const CMenuItemList&) = delete;
  CMenuItemList& operator=(const CMenuItemList&) = delete;

  void InitEmpty();
  void SetCount(const int32_t& n);
  void ClearItem(const uint8_t& i);
  void SetItem(const uint8_t& i, const int32_t& x, const int32_t& y, const int32_t& width);
  void SetItemValues(const uint8_t& i, const int32_t& slot, const int32_t& number);
  // The selected item goes back to shown; then item i (when i >= 0) is
  // selected.
  void Select(const int8_t& i);
  // The message of the first selected item (-1, -1 when none); returns the
  // item count.
  int32_t GetSelected(int32_t& slot, int32_t& number) const;
  void GetItemTextArea(const uint8_t& i, int32_t& x, int32_t& y, int32_t& w) const;
  // hAlign and vAlign: 0 start, 1 centre, 2 end.
  void DrawItemText(const uint8_t& i, uint32_t colour, int32_t hAlign, int32_t vAlign) const;
  void Clear();
  void Draw() override;

  Item* items = nullptr;
  int32_t count = 0;
  uint8_t highlight = 0;  // 1: drawn with the highlighted-list pieces
};

// Level bars (0-100) in a frame.
class CMenuGauge : public CMenuPart {
 public:
  struct Bar {
    int32_t value;
    int32_t x, y;
  };

  CMenuGauge() = default;
  explicit CMenuGauge(int32_t n) { SetCount(n); }
  ~CMenuGauge() override { Clear(); }
  CMenuGauge(const CMenuGauge&) = delete;
  CMenuGauge& operator=(const CMenuGauge&) = delete;

  void SetCount(const int32_t& n);
  void SetBarPos(const int32_t& i, const int32_t& x, const int32_t& y);
  void SetBarValue(const int32_t& i, const int32_t& value);
  void Clear();
  void Draw() override;

  Bar* bars = nullptr;
  int32_t count = 0;
};

// A title plate centred in a width, with a caption strip.
class CMenuTitlePlate : public CMenuPart {
 public:
  void Draw() override;

  int32_t width = 0;
  int32_t caption = -1;  // -1: none
  int32_t layer = 1;
  uint8_t visible = 1;
};
