#include "shell/menus/scroll_tiles.h"

#include "shell/graphics/aim.h"
#include "shell/graphics/window_parts.h"

namespace {

// Tiles to cover `screen` pixels, one spare for the drift, one more when the
// tile does not divide the screen. A tile without pixels (an image that did
// not load) covers nothing.
int32_t Cover(int32_t screen, int32_t tile) {
  if (tile <= 0) return 0;
  return screen / tile + 1 + (screen % tile != 0 ? 1 : 0);
}

bool g_one_piece = true;

}  // namespace

void SetScrollTilesInOnePiece(bool on) { g_one_piece = on; }

CScrollTiles::CScrollTiles(const char* name, int32_t layer_, int32_t direction_, uint8_t fixToEdram, float speedX,
                           float speedY) {
  flags = 0;
  scroll = Vec3{};
  speed = Vec3{speedX, speedY, 0.0f};
  layer = layer_;
  SingletonUse<CAimManager> aim;
  imageEntry = aim ? aim->Load(name) : -1;
  {
    SingletonUse<CSpriteMng> sprites;
    offsetEntry = sprites ? sprites->AllocOffset() : -1;
  }
  if (aim && imageEntry >= 0) aim->GetSize(imageEntry, &tileWidth, &tileHeight);
  SetDirection(direction_);
  holeLeft = holeTop = holeRight = holeBottom = 0;
  if (fixToEdram != 0 && aim && imageEntry >= 0) aim->FixToEdram(imageEntry);
}

CScrollTiles::~CScrollTiles() {
  if (imageEntry != -1) {
    SingletonUse<CAimManager> aim;
    if (aim) aim->Release(imageEntry);
  }
  if (offsetEntry != -1) {
    SingletonUse<CSpriteMng> sprites;
    if (sprites) sprites->FreeOffset(offsetEntry);
  }
}

void CScrollTiles::SetDirection(int32_t d) {
  direction = d;
  if (d == 0) {
    columns = Cover(480, tileWidth);
    rows = Cover(272, tileHeight);
  } else if (d == 1) {
    rows = Cover(480, tileWidth);
    columns = Cover(272, tileHeight);
  }
}

void CScrollTiles::Scroll() {
  if (direction != 0 && direction != 1) return;
  if (direction == 0) {
    scroll.x = scroll.x < -float(tileWidth) ? 0.0f : scroll.x - speed.x;
  } else {
    scroll.x = scroll.x <= float(tileWidth) ? scroll.x + speed.x : 0.0f;
  }
  scroll.y = scroll.y < -float(tileHeight) ? 0.0f : scroll.y - speed.y;
}

void CScrollTiles::Draw() {
  if (direction != 0 && direction != 1) return;
  const bool hole = holeLeft != 0 || holeTop != 0 || holeRight != 0 || holeBottom != 0;
  // This asks for a tile lying right of the hole and left of it at once
  // (and below and above it), which no tile does for a hole that is a
  // rectangle: every tile is drawn, the game picture covers its own. The
  // test stays as the screens were made, so the tiles stay the same.
  auto left_out = [&](int32_t i, int32_t j) {
    const int32_t left = i * tileWidth, top = j * tileHeight;
    const int32_t right = left + tileWidth, bottom = top + tileHeight;
    return hole && holeRight < left && right < holeLeft && holeBottom < top && bottom < holeTop;
  };
  // Every tile drawn, of a texture the image fills (its size the texture's
  // powers of two): the grid is one piece that repeats the texture, the
  // same texels at the same pixels in one draw instead of one a tile.
  bool whole = g_one_piece && tileWidth > 0 && tileHeight > 0;
  if (whole) {
    int32_t tw = 0, th = 0;
    SingletonUse<CAimManager> aim;
    if (aim) aim->GetTextureSize(imageEntry, &tw, &th);
    whole = tw == tileWidth && th == tileHeight;
  }
  for (int32_t i = 0; whole && i < columns; ++i) {
    for (int32_t j = 0; whole && j < rows; ++j) whole = !left_out(i, j);
  }
  MenuPieceWriter out(whole ? 2 : columns * rows, direction == 1, offsetEntry);
  if (whole) {
    const int32_t w = columns * tileWidth, h = rows * tileHeight;
    out.Textured(imageEntry, 0, 0, w, h, 0, 0, w, h, 0xffffffffu, true);
    // A piece of no size, which draws nothing, leaves the texture clamped
    // as a tile leaves it for what is drawn next without setting it (a
    // filtered picture over the wallpaper).
    out.Textured(imageEntry, 0, 0, 0, 0, 0, 0, 0, 0);
  } else {
    for (int32_t i = 0; i < columns; ++i) {
      for (int32_t j = 0; j < rows; ++j) {
        if (left_out(i, j)) continue;
        out.Textured(imageEntry, i * tileWidth, j * tileHeight, tileWidth, tileHeight, 0, 0, tileWidth, tileHeight);
      }
    }
  }
  {
    SingletonUse<CSpriteMng> sprites;
    if (DrawOffset* o = sprites && offsetEntry < CSpriteMng::kOffsets ? sprites->Offset(offsetEntry) : nullptr) {
      o->dx = float(int32_t(scroll.x + 0.5f));
      o->dy = float(int32_t(scroll.y + 0.5f));
    }
  }
  out.Commit(layer);
}
