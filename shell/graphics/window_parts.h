// The part interface of the menu screens, and the writer every part draws
// its pieces with.
//
// A part draws rectangles laid out in the coordinates of the layout in
// force. In the rotated layout (the console held upright, a 272 x 480 view)
// a piece laid out at (x, y) of w x h goes to RotatePoint(x, y + h), w and h
// exchanged, and a textured piece turns its texture a quarter with it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <new>

#include "shell/graphics/list_object.h"
#include "shell/graphics/sprite.h"
#include "shell/graphics/window.h"

// A drawable piece of a menu screen, registered in the menu system.
class CMenuPart {
 public:
  virtual void Draw() {}
  virtual ~CMenuPart() = default;

  // The menu images block the part draws with; null until registered, and
  // a part without one draws nothing.
  WindowTextures* images = nullptr;
};

// A part's array of records: the old one freed, then n new ones, cleared
// (none for n of 0 or less, or when they cannot be had); `count` follows.
// An array of n already is cleared where it is: screens lay their parts out
// again every frame.
template <class T>
void RemakePartArray(T*& records, int32_t& count, int32_t n) {
  if (n > 0 && records != nullptr && count == n) {
    for (int32_t i = 0; i < n; ++i) records[i] = T();
    return;
  }
  delete[] records;
  records = nullptr;
  count = 0;
  if (n <= 0) return;
  records = new (std::nothrow) T[size_t(n)]();
  if (records != nullptr) count = n;
}

// Writes up to `capacity` pieces of one part into one block of the sprite
// manager, each through the drawing offset `offset` (-1: none).
class MenuPieceWriter {
 public:
  MenuPieceWriter(int capacity, bool rotated, int32_t offset);

  // A textured piece from (u, v) of `texture`, uw x vh texels, drawn w x h
  // at (x, y); negative sizes count as 0. `repeat` wraps the texture.
  void Textured(int32_t texture, int x, int y, int w, int h, int u, int v, int uw, int vh,
                uint32_t colour = 0xffffffffu, bool repeat = false);
  // A textured piece drawn at the size of its texels.
  void Piece(int32_t texture, int x, int y, int u, int v, int w, int h, uint32_t colour = 0xffffffffu) {
    Textured(texture, x, y, w, h, u, v, w, h, colour);
  }
  void Flat(int x, int y, int w, int h, uint32_t colour);
  // Commits what was written; 1 when the block was taken.
  int Commit(int layer) { return block_.Commit(layer); }

 private:
  void Place(SpritePrim& head, int32_t& rx, int32_t& ry, int32_t& rw, int32_t& rh, int x, int y, int w, int h);

  SingletonUse<CSpriteMng> sprites_;
  PrimBlock block_;
  bool rotated_;
  int32_t offset_;
};

// The box of a window that grows out of its centre point and shrinks back
// into it: a corner and a size, each moved over a number of frames.
void GrowBoxFromCentre(CLinear<Vec3>& corner, CLinear<Vec3>& size, int frames, int cx, int cy, int w, int h);
void ShrinkBoxToCentre(CLinear<Vec3>& corner, CLinear<Vec3>& size, int frames);
// One frame of both; the corner's frames left.
int32_t StepBox(CLinear<Vec3>& corner, CLinear<Vec3>& size);
// The box as whole pixels, truncated.
void GetBoxRect(const CLinear<Vec3>& corner, const CLinear<Vec3>& size, int32_t& x, int32_t& y, int32_t& w,
                int32_t& h);
