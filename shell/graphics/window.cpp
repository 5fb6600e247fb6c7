/*
 * For the three windows, Open and Close set the target of a linear value, Update steps it, and
 * Draw works out the window's size from its current value, so nothing appears while that value is
 * zero. The guide plate has no such value: its state decides whether its text window is drawn.
 * Drawing goes out as rectangles committed to a layer of the sprite manager. The normal window and
 * the guide plate also take a drawing offset on creation and hand it back in Destroy, so both
 * depend on Destroy running, which their destructors see to.
 */
#include "shell/graphics/window.h"

#include <algorithm>
#include <cstring>

#include "shell/system/debug_print.h"
#include "shell/graphics/window_parts.h"
#include "shell/menus/menu_guide.h"
#include "shell/menus/menu_parts.h"

namespace {

// Writes `n` primitives built by `fill` (index, primitive) as one block.
template <class Prim, class Fill>
void CommitBlock(int layer, int n, Fill fill) {
  if (n <= 0) return;
  SingletonUse<CSpriteMng> sprites;
  // Reserves room for exactly n records, so fill runs once per index and the whole set lands on
  // the layer as one block. If the reservation fails, Put refuses each record and nothing is
  // drawn.
  PrimBlock block(sprites.get(), uint32_t(n) * sizeof(Prim));
  for (int i = 0; i < n; ++i) {
    Prim prim;
    fill(i, prim);
    block.Put(prim);
  }
  block.Commit(layer);
}

void TexturedRect(SpriteRectTextured& p, int texture, int x, int y, int w, int h) {
  SetStandardHeader(p, kPrimRectTextured);
  p.texture = texture;
  p.color = 0xffffffffu;
  p.x = x, p.y = y, p.width = w, p.height = h;
}

void FlatRect(SpriteRectFlat& p, int x, int y, int w, int h, uint32_t color) {
  SetStandardHeader(p, kPrimRectFlat);
  p.x = x, p.y = y, p.width = w, p.height = h;
  p.color = color;
}

}  // namespace

// ---- Normal window ------------------------------------------------------------------

CNormalWindow::~CNormalWindow() { Destroy(); }

int CNormalWindow::Create(int x_, int y_, int height_, int layer_, int show_title) {
  // The frame is two 50-pixel caps with 4-pixel slices between them. A height of 240 gives (240 -
  // 100) / 4 = 35 slices; a height of 242 also gives 35, leaving the frame 2 pixels short.
  if (height_ < 100 || (height_ - 100) % 4 != 0) DebugPrint("CNormalWindow::Create() size error\n");
  CreateAt(x_, y_, kWidth, height_, layer_);
  title->visible = uint8_t(show_title);
  return 1;
}

int CNormalWindow::CreateAt(int x_, int y_, int width_, int height_, int layer_) {
  // A window that is created again first gives back its offset and title plate; overwriting them
  // below would leak both.
  if (window_flags & 1) Destroy();
  x = float(x_), y = float(y_), width = float(width_), height = float(height_);
  opening.current = opening.target = 0.0f;
  window_flags |= 1;
  layer = layer_;
  textures = WindowTextures{};
  {
    SingletonUse<CSpriteMng> sprites;
    textures.offset = sprites ? sprites->AllocOffset() : -1;
    // The offset carries the window's position for parts drawn through it. The frame itself adds x
    // and y to its own coordinates in Draw.
    if (DrawOffset* o = sprites ? sprites->Offset(textures.offset) : nullptr) o->dx = x, o->dy = y;
  }
  title = new CMenuTitlePlate;
  // The plate keeps a pointer to this window's textures member, so it must not outlive the window;
  // Destroy deletes it.
  title->images = &textures;
  title->width = width_;
  title->caption = 6;
  title->layer = layer_;
  title->visible = 1;
  return 1;
}

void CNormalWindow::Destroy() {
  Close();
  // An index of -1 means no offset is held, so a repeated Destroy, such as an explicit call
  // followed by the destructor, frees nothing twice.
  if (textures.offset >= 0) {
    SingletonUse<CSpriteMng> sprites;
    if (sprites) sprites->FreeOffset(textures.offset);
    textures.offset = -1;
  }
  delete title;
  title = nullptr;
  window_flags &= ~1;
}

void CNormalWindow::Open() { opening.Set(kFrames, 1.0f); }
void CNormalWindow::Close() { opening.Set(kFrames, 0.0f); }
void CNormalWindow::Update() { opening.Update(); }

void CNormalWindow::Draw() {
  const float f = opening.current;
  if (f <= 0.0f) return;
  // The slice count comes from the full height and stays the same while the window grows; only the
  // size of the pieces changes.
  const int n = std::max(0, int((height - 100.0f) * 0.25f));
  // Slices and caps are truncated separately. With height 240 and f = 0.5, a slice is 2 and a cap
  // 25 pixels, 25 + 35 * 2 + 25 = 120 in all. Below f = 0.25 the slices have no height and only
  // the caps show.
  const int slice = int(f * 4.0f);
  const int cap = int(f * 50.0f);
  const int w = int(width * f);
  // Half of the missing width goes to the left, which keeps the centre fixed: x = 100 and width
  // 242 at f = 0.5 give 100 + 60.5, cut to 160.
  const int left = int(x + (width - width * f) * 0.5f);
  const int top = int(y + (height - height * f) * 0.5f);
  const int texture = textures.frame;
  CommitBlock<SpriteRectTextured>(layer, n + 2, [&](int i, SpriteRectTextured& p) {
    if (i == 0) {
      TexturedRect(p, texture, left, top, w, cap);
      SetRectUv(p.uv, 0, 0, kWidth, 50);
    } else if (i <= n) {
      TexturedRect(p, texture, left, top + cap + (i - 1) * slice, w, slice);
      // Every slice repeats the same four texel rows, 50 to 53, between the top cap's rows 0 to 49
      // and the bottom cap's rows 54 to 103.
      SetRectUv(p.uv, 0, 50, kWidth, 4);
    } else {
      TexturedRect(p, texture, left, top + cap + n * slice, w, cap);
      SetRectUv(p.uv, 0, 54, kWidth, 50);
    }
  });
  // The title plate does not scale, so it waits until the frame has its full size.
  if (f >= 1.0f && title != nullptr) title->Draw();
}

// ---- Strip window -------------------------------------------------------------------

int CStripWindow::Create(int layer_, int orientation_) {
  opening.current = opening.target = 0;
  window_flags |= 1;
  layer = layer_;
  orientation = orientation_;
  // The extent is the screen side the band grows along, and also the value Open aims for.
  extent = orientation_ == 1 ? 480 : 272;
  return 1;
}

void CStripWindow::Open() { opening.Set(kFrames, extent); }
void CStripWindow::Close() { opening.Set(kFrames, 0); }
void CStripWindow::Update() { opening.Update(); }

void CStripWindow::Draw() {
  const int a = opening.current;
  if (a < 1) return;
  CommitBlock<SpriteRectTextured>(layer, 1, [&](int, SpriteRectTextured& p) {
    if (orientation == 1) {
      // The band is centred along its growing side: with extent 480 and a = 100 it starts at 190
      // and ends at 290.
      TexturedRect(p, kWindowStripTexture, (extent - a) / 2, 0, a, 272);
      p.flips = kFlipTurn;
    } else {
      TexturedRect(p, kWindowStripTexture, 0, (extent - a) / 2, 480, a);
    }
    SetRectUv(p.uv, 0, 0, 480, 272);
  });
}

// ---- Box window ---------------------------------------------------------------------

int CBoxWindow::Create(int x_, int y_, int width_, int height_, int layer_, uint32_t color_) {
  x = x_, y = y_, width = width_, height = height_;
  layer = layer_;
  color = color_;
  opening.current = opening.target = 0;
  window_flags |= 1;
  orientation = 0;
  return 1;
}

void CBoxWindow::Open() { opening.Set(kFrames, height); }
void CBoxWindow::Close() { opening.Set(kFrames, 0); }
void CBoxWindow::Update() { opening.Update(); }

void CBoxWindow::Draw() {
  const int a = opening.current;
  if (a <= 0) return;
  int bx, by, w, h;
  if (orientation == 1) {
    // In the upright layout the box grows sideways about x + width / 2, and its width runs down
    // the screen, centred on row 136, half of 272. With x = 40, width = 100 and a = 60 it lies at
    // (60, 86), 60 wide and 100 high; y plays no part.
    bx = x + (width >> 1) - (a >> 1);
    by = 136 - (width >> 1);
    w = a;
    h = width;
  } else {
    bx = x;
    by = y + (height - a) / 2;
    w = width;
    h = a;
  }
  // Inverts the three colour channels so the outline stands out, and forces it opaque: 0x80102030
  // gives 0xffefdfcf.
  const uint32_t outline = (color ^ 0x00ffffffu) | 0xff000000u;
  CommitBlock<SpriteRectFlat>(layer, 5, [&](int i, SpriteRectFlat& p) {
    switch (i) {
      case 0: FlatRect(p, bx, by, w, h, color); break;
      // The outline sits two pixels inside the box. The side lines stop one row above the bottom
      // line, which supplies both lower corners.
      case 1: FlatRect(p, bx + 2, by + 2, 1, h - 5, outline); break;
      case 2: FlatRect(p, bx + w - 3, by + 2, 1, h - 5, outline); break;
      case 3: FlatRect(p, bx + 2, by + 2, w - 4, 1, outline); break;
      default: FlatRect(p, bx + 2, by + h - 3, w - 4, 1, outline); break;
    }
  });
}

// ---- Guide plate --------------------------------------------------------------------

CGuidePlate::~CGuidePlate() { Destroy(); }

int CGuidePlate::Create(int frame_layer, int text_layer) {
  if (window != nullptr) {
    DebugPrint("CGuidePlate::Create() _window don't call destroy\n");
    Destroy();
  }
  textures = WindowTextures{};
  {
    SingletonUse<CSpriteMng> sprites;
    textures.offset = sprites ? sprites->AllocOffset() : -1;
  }
  // The text window gets the offset index at construction, so the offset has to be allocated
  // first.
  window = new CMenuTextWindow(textures.offset);
  window->images = &textures;
  window->barLayer = frame_layer;
  window->labelLayer = text_layer;
  window->Update(request);
  return 1;
}

void CGuidePlate::Open() {
  if (window == nullptr) DebugPrint("CGuidePlate::Open() _window is NULL\n");
  state = 1;
}

void CGuidePlate::Close() {
  if (window == nullptr) DebugPrint("CGuidePlate::Close() _window is NULL\n");
  state = 2;
}

// A freshly created plate has state 0 and stays unseen until Open is called.
void CGuidePlate::Draw() {
  if (state == 1 && window != nullptr) window->Draw();
}

void CGuidePlate::Destroy() {
  if (textures.offset >= 0) {
    SingletonUse<CSpriteMng> sprites;
    if (sprites) sprites->FreeOffset(textures.offset);
    textures.offset = -1;
  }
  delete window;
  window = nullptr;
  state = 0;
}
