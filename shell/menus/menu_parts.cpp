/*
 * Draws the pieces a menu screen is assembled from and animates the box that holds them. Opening
 * or closing steps the box's position and size frame by frame, and drawing it writes its corner
 * into the modal drawing offset. The item list, gauges and title plate draw through that same
 * entry without changing it, so their coordinates are relative to the box and they travel with it.
 * A part draws nothing until it has its images. Lists and gauges own their arrays, which SetCount
 * remakes and Clear empties.
 */
#include "shell/menus/menu_parts.h"

#include <algorithm>
#include <new>

#include "shell/menus/menu_system.h"
#include "shell/text/message.h"

namespace {

// The drawing offset of a part's pieces: the modal one, when it is an entry.
int32_t ModalOffset(const WindowTextures* images) {
  return images->offset >= 0 && images->offset < CSpriteMng::kOffsets ? images->offset : -1;
}

// A piece of WINDOW.AIM drawn at its own size.
void WindowPieceAt(MenuPieceWriter& out, const WindowTextures* images, int row, int x, int y,
                   uint32_t colour = 0xffffffffu) {
  const WindowPiece p = GetWindowPiece(row);
  out.Piece(images->frame, x, y, p.u, p.v, p.w, p.h, colour);
}

int RoundUpTo4(int v) { return v <= 0 ? 0 : (v + 3) & ~3; }

constexpr CMenuItemList::Item kClearedItem = {CMenuItemList::kHidden, 0, 0, 0, 0, -1, -1, 0, 0};

}  // namespace

// ---- Window box ---------------------------------------------------------------------

CMenuWindow::CMenuWindow() = default;

void CMenuWindow::Open(const int32_t& cx, const int32_t& cy, const int32_t& w, const int32_t& h) {
  GrowBoxFromCentre(position, size, frames, cx, cy, w, h);
  visible = 1;
}

int32_t CMenuWindow::Step() { return StepBox(position, size) == 0 ? 1 : 0; }

// Called once a frame until it returns 1. The first call sets up the shrink and also takes its
// first step; closing keeps later calls from starting it over, and is cleared at the end so that
// the box can be used again.
int32_t CMenuWindow::Close() {
  if (!closing) {
    ShrinkBoxToCentre(position, size, frames);
    closing = 1;
  }
  const int32_t left = StepBox(position, size);
  // The box vanishes before the shrink is over: below 3 it is no longer drawn, yet the result
  // stays 0 until the steps have run out.
  if (left < 3) visible = 0;
  if (left != 0) return 0;
  closing = 0;
  return 1;
}

void CMenuWindow::GetRect(int32_t& x, int32_t& y, int32_t& w, int32_t& h) const { GetBoxRect(position, size, x, y, w, h); }

void CMenuWindow::Draw() {
  if (images == nullptr || !visible) return;
  int32_t x, y, w, h;
  GetRect(x, y, w, h);
  const int W = RoundUpTo4(w), H = RoundUpTo4(h);
  const bool rotated = images->rotated == 1;
  const int32_t offset = ModalOffset(images);
  {
    SingletonUse<CSpriteMng> sprites;
    if (DrawOffset* o = sprites ? sprites->Offset(offset) : nullptr) {
      // When rotated, the held position (x, y) lies at (-y, x) on the screen: a box at (100, 40)
      // gives the offset (-40, 100).
      o->dx = float(rotated ? -y : x);
      o->dy = float(rotated ? x : y);
    }
  }
  MenuPieceWriter out(11, rotated, offset);
  // The fill tile repeats across the box, one texel a pixel.
  const auto fill = [&](int px, int py, int pw, int ph) {
    out.Textured(kMenuFillTileImage, px, py, pw, ph, 0, 0, pw, ph, 0xffffffffu, true);
  };
  // The side strips stop short of the tall corners. With H at 100 the left strip covers rows 14 to
  // 45 and leaves the bottom 54 to the lower left corner; the right strip covers rows 54 to 85 and
  // leaves the top 54 to the upper right one.
  fill(14, 2, W - 28, H - 4);
  fill(2, 14, 12, H - 68);
  fill(W - 14, 54, 12, H - 68);
  WindowPieceAt(out, images, 10, 0, 0);
  WindowPieceAt(out, images, 11, W - 14, H - 14);
  // The tall corners of a low box keep only the rows that fit: the bottom
  // rows of the lower one, the top rows of the upper one.
  const WindowPiece bl = GetWindowPiece(12), tr = GetWindowPiece(13);
  const int tall = std::min(bl.h, H);
  out.Piece(images->frame, 0, H - tall, bl.u, bl.v + bl.h - tall, bl.w, tall);
  out.Piece(images->frame, W - tr.w, 0, tr.u, tr.v, tr.w, std::min(tr.h, H));
  constexpr uint32_t kBorder = 0xFF626262u;
  out.Flat(12, 0, W - 24, 2, kBorder);
  out.Flat(12, H - 2, W - 24, 2, kBorder);
  out.Flat(0, 12, 2, H - 24, kBorder);
  out.Flat(W - 2, 12, 2, H - 24, kBorder);
  out.Commit(layer);
}

// ---- Item list ----------------------------------------------------------------------

CMenuItemList::CMenuItemList(int32_t n) {
  InitEmpty();
  SetCount(n);
}

void CMenuItemList::InitEmpty() {
  items = nullptr;
  count = 0;
  highlight = 0;
}

// Clears every item even when the count stays the same, so positions, texts and the selection have
// to be set again afterwards.
void CMenuItemList::SetCount(const int32_t& n) {
  RemakePartArray(items, count, n);
  for (int32_t i = 0; i < count; ++i) items[i] = kClearedItem;
}

void CMenuItemList::ClearItem(const uint8_t& i) {
  if (i < count) items[i] = kClearedItem;
}

// Setting an item again drops its selection but keeps its message, so this can come before or
// after SetItemValues.
void CMenuItemList::SetItem(const uint8_t& i, const int32_t& x, const int32_t& y, const int32_t& width) {
  if (i >= count) return;
  Item& it = items[i];
  it.state = kShown;
  it.x = x, it.y = y, it.width = width, it.height = 12;
  it.suppressed = 0;
}

void CMenuItemList::SetItemValues(const uint8_t& i, const int32_t& slot, const int32_t& number) {
  if (i >= count) return;
  items[i].messageSlot = slot;
  items[i].messageNumber = number;
}

// An index past the end returns before the old selection is touched. Selecting a hidden item also
// makes it drawable, since the one state field holds both.
void CMenuItemList::Select(const int8_t& i) {
  if (i >= count) return;
  for (int32_t k = 0; k < count; ++k) {
    if (items[k].state == kSelected) {
      items[k].state = kShown;
      break;
    }
  }
  if (i >= 0) items[i].state = kSelected;
}

int32_t CMenuItemList::GetSelected(int32_t& slot, int32_t& number) const {
  slot = number = -1;
  for (int32_t k = 0; k < count; ++k) {
    if (items[k].state == kSelected) {
      slot = items[k].messageSlot;
      number = items[k].messageNumber;
      break;
    }
  }
  return count;
}

void CMenuItemList::GetItemTextArea(const uint8_t& i, int32_t& x, int32_t& y, int32_t& w) const {
  if (i >= count) return;
  x = items[i].x + 12;
  y = items[i].y;
  w = std::max(items[i].width - 24, 0);
}

// Draw does not call this, so the owner of the list has to. The state is not checked, so a hidden
// item's text is drawn too. For an item at x 100, 120 wide, a text 50 wide starts at 112, 135 or
// 158 for hAlign 0, 1 or 2.
void CMenuItemList::DrawItemText(const uint8_t& i, uint32_t colour, int32_t hAlign, int32_t vAlign) const {
  if (i >= count || images == nullptr) return;
  const Item& it = items[i];
  if (it.messageSlot == -1 || it.messageNumber == -1) return;
  SingletonUse<CMessageManager> mes;
  if (!mes) return;
  int tw = 0, th = 0;
  mes->Measure(it.messageSlot, it.messageNumber, &tw, &th, -1);
  int32_t x = 0, y = 0;
  switch (hAlign) {
    case 0: x = it.x + 12; break;
    case 1: x = it.x + it.width / 2 - tw / 2; break;
    case 2: x = it.x + it.width - tw - 12; break;
    default: break;
  }
  switch (vAlign) {
    case 0: y = it.y - 1; break;
    case 1: y = it.y + it.height / 2 - th / 2 - 1; break;
    case 2: y = it.y + it.height - th; break;
    default: break;
  }
  mes->display_mode = images->rotated;
  mes->Draw(it.messageSlot, it.messageNumber, x, y, 2, colour, ModalOffset(images), 0);
}

void CMenuItemList::Clear() { RemakePartArray(items, count, 0); }

void CMenuItemList::Draw() {
  if (images == nullptr || count <= 0) return;
  MenuPieceWriter out(3 * count, images->rotated == 1, ModalOffset(images));
  for (int32_t k = 0; k < count; ++k) {
    const Item& it = items[k];
    if (it.state == kHidden || it.suppressed != 0) continue;
    // A capsule is three consecutive pieces starting at this row, and the selected look wins over
    // the highlighted one.
    const int first = it.state == kSelected ? 7 : (highlight == 1 ? 21 : 4);
    const WindowPiece left = GetWindowPiece(first), middle = GetWindowPiece(first + 1);
    const int mid = std::max(it.width - 24, 0);
    WindowPieceAt(out, images, first, it.x, it.y);
    out.Textured(images->frame, it.x + left.w, it.y, mid, middle.h, middle.u, middle.v, middle.w, middle.h);
    WindowPieceAt(out, images, first + 2, it.x + left.w + mid, it.y);
  }
  out.Commit(1);
}

// ---- Gauge ----------------------------------------------------------------------------

void CMenuGauge::SetCount(const int32_t& n) { RemakePartArray(bars, count, n); }

void CMenuGauge::SetBarPos(const int32_t& i, const int32_t& x, const int32_t& y) {
  if (i < 0 || i >= count) return;
  bars[i].x = x;
  bars[i].y = y;
}

void CMenuGauge::SetBarValue(const int32_t& i, const int32_t& value) {
  if (i < 0 || i >= count) return;
  bars[i].value = value;
}

void CMenuGauge::Clear() { RemakePartArray(bars, count, 0); }

void CMenuGauge::Draw() {
  if (images == nullptr || count <= 0) return;
  MenuPieceWriter out(2 * count, images->rotated == 1, ModalOffset(images));
  const WindowPiece fill = GetWindowPiece(17);
  for (int32_t i = 0; i < count; ++i) {
    const Bar& b = bars[i];
    // A full bar is 184 pixels: 50 gives 92, and 33 gives 60 once the fraction is cut. The value
    // is not clamped, so callers have to keep it within 0-100.
    const int width = int(float(b.value) / 100.0f * 184.0f);
    out.Textured(images->frame, b.x + 7, b.y + 3, width, 4, fill.u, fill.v, fill.w, fill.h);
    WindowPieceAt(out, images, 18, b.x, b.y, 0xFF0080F0u);
  }
  out.Commit(1);
}

// ---- Title plate ------------------------------------------------------------------------

void CMenuTitlePlate::Draw() {
  if (images == nullptr || visible == 0) return;
  const WindowPiece plate = GetWindowPiece(caption == 3 ? 20 : 3);
  const int x = width / 2 - plate.w / 2;
  MenuPieceWriter out(2, images->rotated == 1, ModalOffset(images));
  out.Piece(images->frame, x, 2, plate.u, plate.v, plate.w, plate.h);
  if (caption != -1) {
    // Caption 999 takes the strip at row 30, the same one as caption 3, but on piece 3 instead of
    // piece 20.
    const int v = caption == 999 ? 30 : caption * 10;
    // The plate starts at y 2, so its middle less half of the strip's 10 rows is 2 + h / 2 - 5,
    // which is h / 2 - 3.
    out.Piece(images->letters, x + 32, plate.h / 2 - 3, 0, v, 84, 10);
  }
  out.Commit(layer);
}
