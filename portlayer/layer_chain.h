// What the later port titles' layer builders share: a layer's chain of
// packets as it is built behind its draw-area head, and a textured quad's
// rectangle, corner texels, CLUT, page and brightness in one step.
#pragma once

#include <cstdint>

#include "portlayer/prim.h"

// A quad's corner texel offsets {u, v} (top-left, top-right, bottom-left,
// bottom-right), as the title's orientation and flip give them.
struct QuadCorners {
  uint8_t u[4], v[4];
};

// The chain from the layer's head to the packet added last, and how many of
// its packets count as the layer's quads or sprites.
struct LayerChain {
  void* first;
  void* last;
  int32_t count = 0;
  explicit LayerChain(void* head) : first(head), last(head) {}
  void Add(void* p, bool counted = true) {
    prim_set_next(last, p);
    last = p;
    count += counted ? 1 : 0;
  }
};

// A w x h quad at (x, y) of texels from (u, v) with the corners' offsets.
inline void layer_quad_set(PrimPolyFT4* q, int32_t x, int32_t y, int32_t w, int32_t h, int32_t u, int32_t v,
                           const QuadCorners& c, uint16_t clut, uint16_t tpage, uint8_t level) {
  q->x0 = q->x2 = int16_t(x);
  q->x1 = q->x3 = int16_t(x + w);
  q->y0 = q->y1 = int16_t(y);
  q->y2 = q->y3 = int16_t(y + h);
  q->u0 = uint8_t(u + c.u[0]), q->v0 = uint8_t(v + c.v[0]);
  q->u1 = uint8_t(u + c.u[1]), q->v1 = uint8_t(v + c.v[1]);
  q->u2 = uint8_t(u + c.u[2]), q->v2 = uint8_t(v + c.v[2]);
  q->u3 = uint8_t(u + c.u[3]), q->v3 = uint8_t(v + c.v[3]);
  q->clut = clut;
  q->tpage = tpage;
  q->head.r = q->head.g = q->head.b = level;
}
