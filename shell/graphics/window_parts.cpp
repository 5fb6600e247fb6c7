#include "shell/graphics/window_parts.h"

#include <algorithm>

MenuPieceWriter::MenuPieceWriter(int capacity, bool rotated, int32_t offset)
    : block_(sprites_.get(), uint32_t(std::max(capacity, 0)) * sizeof(SpriteRectTextured)),
      rotated_(rotated),
      offset_(offset) {}

void MenuPieceWriter::Place(SpritePrim& head, int32_t& rx, int32_t& ry, int32_t& rw, int32_t& rh, int x, int y,
                            int w, int h) {
  w = std::max(w, 0);
  h = std::max(h, 0);
  head.offset = offset_;
  if (rotated_) {
    int qx = x, qy = y + h;
    RotatePoint(qx, qy);
    rx = qx, ry = qy, rw = h, rh = w;
    if (head.kind == kPrimRectTextured) head.flips |= kFlipTurn;
  } else {
    rx = x, ry = y, rw = w, rh = h;
  }
}

void MenuPieceWriter::Textured(int32_t texture, int x, int y, int w, int h, int u, int v, int uw, int vh,
                               uint32_t colour, bool repeat) {
  SpriteRectTextured p;
  SetStandardHeader(p, kPrimRectTextured);
  p.texture = texture;
  p.color = colour;
  if (repeat) p.wrap_u = p.wrap_v = 1;
  Place(p, p.x, p.y, p.width, p.height, x, y, w, h);
  SetRectUv(p.uv, u, v, std::max(uw, 0), std::max(vh, 0));
  block_.Put(p);
}

void MenuPieceWriter::Flat(int x, int y, int w, int h, uint32_t colour) {
  SpriteRectFlat p;
  SetStandardHeader(p, kPrimRectFlat);
  p.color = colour;
  Place(p, p.x, p.y, p.width, p.height, x, y, w, h);
  block_.Put(p);
}
