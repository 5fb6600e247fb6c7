/*
 * Moves sprites and a window frame over a number of frames by linear interpolation. Setters and
 * Open give the CLinear members a target and a frame count, Update, Step or Close advances them,
 * and drawing reads only their current values. The caller therefore has to step an object once per
 * frame for it to move. Closing a zoom frame also goes through one flag shared by all zoom frames.
 */
#include "shell/graphics/anim_sprite.h"

#include <algorithm>

namespace {
// Set by the first Close call and cleared by the one that returns 1, so a close that is begun must
// be called through to its end. A second frame closed meanwhile would be stepped without its own
// shrink being set up.
bool g_zoom_closing = false;
}  // namespace

// ---- Animated sprite ----------------------------------------------------------------

CAnimSprite::CAnimSprite() {
  scale.current = scale.target = 1.0f;
  for (CLinear<uint8_t>* c : {&alpha, &red, &green, &blue}) c->current = c->target = 255;
  for (CListObject* m : std::initializer_list<CListObject*>{&rotation, &position, &scale, &alpha, &red, &green,
                                                            &blue}) {
    m->flags = kListUpdate;
  }
}

// Only the low 8 bits of each part are kept, so 256 becomes 0.
void CAnimSprite::SetColor(int a, int r, int g, int b, int frames) {
  alpha.Set(frames, uint8_t(a));
  red.Set(frames, uint8_t(r));
  green.Set(frames, uint8_t(g));
  blue.Set(frames, uint8_t(b));
}

void CAnimSprite::Update() {
  rotation.Update();
  position.Update();
  scale.Update();
  alpha.Update();
  red.Update();
  green.Update();
  blue.Update();
}

int CAnimSprite::DrawSprite() {
  // Each frame starts again from the untouched shape; turning and scaling the sprite itself would
  // add up from frame to frame.
  CSpriteBase copy = *this;
  copy.Rotate(rotation.current);
  copy.Scale(scale.current);
  copy.Translate(position.current.x, position.current.y);
  // Alpha is the top byte and red the lowest: alpha 255, red 255, green 128 and blue 0 give
  // 0xFF0080FF.
  copy.color = uint32_t(alpha.current) << 24 | uint32_t(blue.current) << 16 | uint32_t(green.current) << 8 |
               uint32_t(red.current);
  return copy.CSpriteBase::DrawSprite();
}

// ---- Zoom frame ---------------------------------------------------------------------

bool ZoomFrameClosing() { return g_zoom_closing; }

CZoomFrame::CZoomFrame() = default;

void CZoomFrame::Open(int x, int y, int width, int height) {
  box.flags |= kListUpdate;
  size.flags |= kListUpdate;
  GrowBoxFromCentre(box, size, frames, x, y, width, height);
  visible = true;
}

int CZoomFrame::Step() { return StepBox(box, size) == 0 ? 1 : 0; }

int CZoomFrame::Close() {
  if (!g_zoom_closing) {
    ShrinkBoxToCentre(box, size, frames);
    g_zoom_closing = true;
  }
  const int32_t left = StepBox(box, size);
  // With 1 left the frame is already hidden but Close still returns 0; the call that reaches 0
  // reports the end.
  if (left < 2) visible = false;
  if (left != 0) return 0;
  g_zoom_closing = false;
  return 1;
}

void CZoomFrame::GetRect(int* x, int* y, int* width, int* height) const {
  int32_t rx, ry, rw, rh;
  GetBoxRect(box, size, rx, ry, rw, rh);
  if (x) *x = rx;
  if (y) *y = ry;
  if (width) *width = rw;
  if (height) *height = rh;
}

void CZoomFrame::Draw() {
  if (images == nullptr || !visible) return;
  const int x = int(box.current.x), y = int(box.current.y);
  // Rounds up to a multiple of 4: 101 becomes 104, and 100 stays.
  const int w = (int(size.current.x) + 3) & ~3;
  const int h = (int(size.current.y) + 3) & ~3;
  const bool rotated = images->rotated != 0;

  int32_t offset = -1;
  {
    SingletonUse<CSpriteMng> sprites;
    if (DrawOffset* o = sprites ? sprites->Offset(images->offset) : nullptr) {
      offset = images->offset;
      if (rotated) {
        int px = x, py = y + h;
        RotatePoint(px, py);
        o->dx = float(px + h - 480);
        o->dy = float(py);
      } else {
        o->dx = float(x);
        o->dy = float(y);
      }
    }
  }

  // The 11 matches the pieces written below: three fills, four corners and four edges. All are
  // laid out from 0, 0, as the offset carries the frame's position.
  MenuPieceWriter out(11, rotated, offset);
  // Fill, texture repeating at one texel per pixel.
  out.Textured(fill_texture, 18, 2, w - 36, h - 4, 0, 0, w - 36, h - 4, 0xffffffffu, true);
  // The side strips leave room for the corners, short at the top left and tall at the bottom left,
  // and the reverse on the right. At h = 100 the left strip covers rows 14 to 42 and the right one
  // 58 to 86.
  out.Textured(fill_texture, 2, 14, 16, h - 72, 0, 0, 16, h - 72, 0xffffffffu, true);
  out.Textured(fill_texture, w - 18, 58, 16, h - 72, 0, 0, 16, h - 72, 0xffffffffu, true);
  // Corners; the tall pieces are cut to a frame lower than they are.
  const int frame_tex = images->frame;
  const int tall = std::min(58, std::max(h, 0));
  out.Piece(frame_tex, 0, 0, 0, 212, 18, 14);
  out.Piece(frame_tex, w - 18, h - 14, 18, 212, 18, 14);
  // At h = 40 this shows the last 40 rows of the piece, from 244 on, while the upper right corner
  // shows its first 40.
  out.Piece(frame_tex, 0, h - tall, 0, 226 + (58 - tall), 18, tall);
  out.Piece(frame_tex, w - 18, 0, 18, 226, 18, tall);
  // Edges.
  out.Flat(12, 0, w - 24, 2, 0xffffffffu);
  out.Flat(12, h - 2, w - 24, 2, 0xffffffffu);
  out.Flat(0, 12, 2, h - 24, 0xffffffffu);
  out.Flat(w - 2, 12, 2, h - 24, 0xffffffffu);
  out.Commit(layer);
}
