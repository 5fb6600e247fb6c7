/*
 * Lays out the rectangles of menu parts, turning them for the upright screen when asked, and
 * animates boxes that grow from and shrink to a centre point. A writer gathers its pieces in one
 * reserved block, and they reach a layer only when Commit is called. The box functions share a
 * corner and a size that must be stepped together.
 */
#include "shell/graphics/window_parts.h"

#include <algorithm>

// The members are initialised in declaration order, so sprites_ already holds the manager when
// block_ reserves its room.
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
    // The piece's bottom-left corner becomes its top-left after the turn. A 30 x 40 piece at (10,
    // 20) starts from (10, 60), which maps to (420, 10), and is drawn 40 x 30.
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

// ---- Growing box -----------------------------------------------------------------------

void GrowBoxFromCentre(CLinear<Vec3>& corner, CLinear<Vec3>& size, int frames, int cx, int cy, int w, int h) {
  corner.current = Vec3{float(cx), float(cy), 0.0f};
  size.current = Vec3{};
  // Corner and size run over the same number of frames, which keeps the centre still. A 100 x 60
  // box around (240, 136) ends with its corner at (190, 106).
  corner.Set(frames, Vec3{float(cx - w / 2), float(cy - h / 2), 0.0f});
  size.Set(frames, Vec3{float(w), float(h), 0.0f});
}

void ShrinkBoxToCentre(CLinear<Vec3>& corner, CLinear<Vec3>& size, int frames) {
  // Starts from the box as it stands now, so a box still growing shrinks from its present size
  // towards its present centre.
  const Vec3 c = corner.current, s = size.current;
  size.Set(frames, Vec3{});
  corner.Set(frames, Vec3{c.x + s.x * 0.5f, c.y + s.y * 0.5f, 0.0f});
}

int32_t StepBox(CLinear<Vec3>& corner, CLinear<Vec3>& size) {
  corner.Update();
  size.Update();
  return corner.frames;
}

void GetBoxRect(const CLinear<Vec3>& corner, const CLinear<Vec3>& size, int32_t& x, int32_t& y, int32_t& w,
                int32_t& h) {
  x = int32_t(corner.current.x);
  y = int32_t(corner.current.y);
  w = int32_t(size.current.x);
  h = int32_t(size.current.y);
}
