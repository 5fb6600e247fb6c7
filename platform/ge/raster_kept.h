// Kept triangles: a textured triangle drawn again at a whole number of
// pixels from where it was drawn before, with the same corners, texture
// coordinates, depths, colour, texture state, colour table and texels
// (a tile of a scrolled layer repeated across the screen, or the same
// layer drawn again on the next frame), has the same spans and the same
// colours out of its source, shifted: those are kept and only the output
// (tests, blend, depth, the buffer's format) runs again. The key is every
// value the spans and the source read; the texels the triangle can reach
// are compared byte for byte each time (nothing has to say they were
// written). The drawn pixels are the same bits as the source and output
// give, which is what every span function draws (raster_kept.cpp).
#pragma once

#include <cstdint>

#include "ge/raster_fast.h"

namespace pf::ge::raster::fast {

// A triangle as DrawTriangle takes it (its corners in the order it draws
// them): the corners in 1/16 pixel, and the pixel box it may draw after
// the drawing area's clip, both from (16 ox, 16 oy), (ox, oy) the first
// corner's pixel; its u, v and z; its one colour.
struct KeptTriangle {
  int64_t corner[6];
  int box[4];  // x0, y0, x1, y1 (end exclusive)
  float uvz[9];
  uint32_t color;
  int ox, oy;
};

// Whether the primitive's spans go through a source and an output alone
// (ChooseFastPath's last choices): then it can be kept.
inline bool KeptServes() { return g_st.via_src; }

// Draws the triangle from what was kept of it: true. False: not kept (it
// is then recorded while drawn, when it can be: `fn` becomes the span
// function that records, and KeptEnd ends the recording).
bool KeptDraw(const KeptTriangle& t, SpanFn& fn);
// The two triangles of a strip of four as one (`t` the first, `u` the
// second, each from its own first corner), drawn from what was kept of the
// pair: true; the rows' two spans are one where they meet. The caller has
// seen that the second takes the first's set-up.
bool KeptDrawPair(const KeptTriangle& t, const KeptTriangle& u);
// After KeptDrawPair found nothing: the pair is recorded while both its
// triangles are drawn, in turn, through `fn` (which becomes the span
// function that records; KeptEnd ends it): true. False: it cannot be kept.
bool KeptRecordPair(SpanFn& fn);
// After the recording triangle's spans: `fit` says every span kept its
// values inside their widths (no span was held at its range's end).
void KeptEnd(bool fit);
// Whether a recording is on (DrawTriangle's spans then check their fit).
bool KeptRecording();

// A strip of four as it came, by which a pair kept from it is found again
// before its triangles are set up: its corners in 1/16 pixel from
// (16 ox, 16 oy), (ox, oy) its first corner's pixel, each corner's u, v, z
// and colour, and whether the colours are Gouraud's.
constexpr int kQuadWords = 25;
struct KeptQuad {
  uint32_t w[kQuadWords];
  int ox, oy;
};
// What the pair of such a strip was kept under: the filter's scale its
// set-up took, and its two triangles' pixel boxes after the clip (x0, y0,
// x1, y1 of each, from (ox, oy)).
struct KeptQuadFound {
  double scale;
  int box[8];
};
// The pair kept for the strip, or null.
const KeptQuadFound* KeptQuadFind(const KeptQuad& q);
// After KeptQuadFind found it and the primitive was set up with its scale:
// the pair drawn from what was kept, when `box` (the boxes now), the
// texture state and the texels are what it was kept under: true. False:
// nothing is drawn. `epoch`: the count of set-ups and state decodes, which
// moves whenever the texture state may have changed.
bool KeptQuadDraw(const KeptQuad& q, const int (&box)[8], uint64_t epoch);
// After the strip's pair was drawn from what was kept (KeptDrawPair) or
// recorded whole (KeptEnd): it is found by the strip from now on.
void KeptQuadNote(const KeptQuad& q, double scale, const int (&box)[8]);

// The output of kept spans for the buffer's format (as ChooseOut's for
// blend kind `b`, depth writes `zw`, alpha test `at`): those of at most
// sixteen pixels as Out draws them, the others through its `out`; or null:
// each span through Out's then.
KeptOutFn ChooseKeptOut(int b, bool zw, bool at);
// The kept spans' bits and their output for the same, where there are
// such (no depth writes, no blend or the standard one, a 16-bit buffer,
// AVX-512); else both null.
void ChooseKeptBits(int b, bool zw, bool at, KeptBitsFn& bits_of, KeptBitsOutFn& out_bits);

// Held to false (tests), no triangle is kept or drawn from what was kept;
// what was kept is dropped.
void SetKeptTriangles(bool on);
void ResetKept();
// Triangles drawn from what was kept, since the start (for tests).
uint64_t KeptHits();

}  // namespace pf::ge::raster::fast
