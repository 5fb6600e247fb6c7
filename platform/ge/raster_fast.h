// What the fast paths' files share. A primitive's spans go through stages
// chosen once for it (raster_fast.cpp): a source that fills the span's
// colours or colour-table indices (raster_source.cpp; bilinear filtering in
// raster_bilinear_rows.cpp), then an output that applies the tests, depth and
// blending the state asks for (raster_output.cpp), or a folded colour table
// that does all of that by bits (raster_fold.cpp); filtered tiles go from
// their texels' channels through the blend in one (raster_bilinear.cpp, with
// the outputs' eight-pixel forms of raster_px8.h). Each file chooses among
// its own forms for the state.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "ge/raster_pixel.h"

namespace pf::ge::raster::fast {

// A span is at most as wide as the scissor (1024 pixels).
constexpr int kMaxSpan = 1024;
// The columns of a texture row kept for a span: a span magnified, and its
// last neighbour.
constexpr int kRowCols = 1040;

using SrcFn = void (*)(const Span&, uint32_t*);
using IdxFn = void (*)(const Span&, uint8_t*);
using OutFn = void (*)(const Span&, const uint32_t*);
using FoldFn = void (*)(const Span&, const uint8_t*);
using WalkFn = bool (*)(const Span&);
// Kept spans' outputs, each from (ox, oy), their colours in turn.
using KeptOutFn = void (*)(const Span* spans, size_t count, int ox, int oy, const uint32_t* col, OutFn out);
// A kept span of at most sixteen pixels as an output whose every pixel's
// outcome its colour decides (no depth writes; no blend, or the standard
// blend of colours that pass the alpha test opaque or clear): the pixels'
// bits in the buffer's format, and which pixels are written (the stencil
// bits are the buffer's). `simple` false: the span goes through the output.
struct KeptBits {
  alignas(32) uint16_t bits[16];
  uint16_t store;
  bool simple;
};
// The bits of kept spans, their colours in turn.
using KeptBitsFn = void (*)(const Span* spans, size_t count, const uint32_t* col, KeptBits* out);
// Kept spans' outputs from their bits where they are simple, else as
// KeptOutFn's.
using KeptBitsOutFn = void (*)(const Span* spans, const KeptBits* bits, size_t count, int ox, int oy,
                               const uint32_t* col, OutFn out);

// A row's colours as the bits a 16-bit buffer's output puts over the
// buffer's stencil bits, where those do not depend on the buffer (no alpha
// test; no blend, or the standard blend of colours all opaque); false where
// they do (the bits then not all made).
using RowBitsFn = bool (*)(const uint32_t* col, int n, uint16_t* bits);
// A span's row of such bits put as that output puts its colours, its
// depths written first where the output writes them.
using BitsOutFn = void (*)(const Span& s, const uint16_t* bits);

// The stages of the primitive being drawn.
struct Stages {
  SrcFn src;
  IdxFn idx;
  OutFn out;
  FoldFn fold;
  WalkFn walk;
  WalkFn fold_blend;  // a table that blends: its rows at once, or null
  SpanFn cons;
  // The primitive's spans are src then out, row by row (whichever span
  // function draws them); out's form for kept spans, or null.
  bool via_src;
  KeptOutFn out_short;
  // The kept spans' bits and their output, or null.
  KeptBitsFn bits_of;
  KeptBitsOutFn out_bits;
  // out's colours as bits and their output (ChooseRowBits), or null.
  RowBitsFn row_bits;
  BitsOutFn bits_out;
};
extern Stages g_st;

// A span's colours and colour-table indices between its stages.
alignas(16) extern uint32_t g_col[kMaxSpan];
alignas(16) extern uint8_t g_idx[kMaxSpan];

// The folded table of the primitive being drawn.
struct FoldView {
  const uint32_t* src;
  const uint32_t* enc;
  const uint32_t* keep;
  const uint8_t* zpass;
  const uint64_t* pairs;  // 4-bit textures on 16-bit buffers, when ready
  const uint8_t (*bytes)[16];  // the same, as byte tables for shuffles
  bool direct, zall;
  int entries;  // how many src holds: 16 (4-bit textures) or 256
  template <int N>
  void Show(const FoldTables<N>& t) {
    src = t.src, enc = t.enc, keep = t.keep, zpass = t.zpass, direct = t.direct, zall = t.zall;
    entries = N;
  }
};
extern FoldView g_fold;

// Modulate by white and replace leave the texel's colour as it is: col =
// (texel & keep) | add. Doubling takes the general function.
GE_INLINE bool AsIs(uint32_t prim, uint32_t& keep, uint32_t& add) {
  if (R.dbl) return false;
  if (R.tfunc == 0 && prim == 0xFFFFFFFFu) {
    keep = R.trgba ? ~0u : 0x00FFFFFFu;
    add = R.trgba ? 0u : 0xFF000000u;
    return true;
  }
  if (R.tfunc == 3) {
    keep = R.trgba ? ~0u : 0x00FFFFFFu;
    add = R.trgba ? 0u : (prim & 0xFF000000u);
    return true;
  }
  return false;
}

// Rows of swizzled textures gathered into linear ones: two rows at most are
// wanted at once, of at most 512 bytes (512 8-bit texels).
alignas(16) extern uint8_t g_rowbuf[2][512];

// Texture row ty (after wrapping) as a pointer to its byte 0: of a linear
// texture where it lies, of a swizzled one gathered into buf, bytes lo to hi
// alone (what the caller reads). A swizzled row's bytes lie 16 at a time in
// its blocks, 128 bytes apart.
template <bool SWZ>
GE_INLINE const uint8_t* TexRow(int ty, uint32_t lo, uint32_t hi, uint8_t* buf) {
  if constexpr (!SWZ) {
    return R.tptr + uint32_t(ty) * R.rowbytes;
  } else {
    const uint8_t* blocks = R.tptr + (uint32_t(ty) >> 3) * R.blockrow + (uint32_t(ty) & 7) * 16;
    for (uint32_t b = lo; b <= hi;) {
      const uint32_t end = std::min(hi, b | 15);
      std::memcpy(buf + b, blocks + ((b >> 4) << 7) + (b & 15), end - b + 1);
      b = end + 1;
    }
    return buf;
  }
}

// The same as a pointer to byte lo: a swizzled row whose bytes lo to hi lie
// in one block (a tile's row) is read where it lies, without the gather.
template <bool SWZ>
GE_INLINE const uint8_t* TexRowFrom(int ty, uint32_t lo, uint32_t hi, uint8_t* buf) {
  if constexpr (SWZ) {
    if ((lo >> 4) == (hi >> 4)) {
      return R.tptr + (uint32_t(ty) >> 3) * R.blockrow + (uint32_t(ty) & 7) * 16 + ((lo >> 4) << 7) + (lo & 15);
    }
  }
  return TexRow<SWZ>(ty, lo, hi, buf) + lo;
}

// ---- 4-bit rows at a scale below two texels a pixel ----
//
// Sixteen neighbouring pixels then read within sixteen neighbouring bytes of
// the row: one byte shuffle picks each pixel's byte and a select its half.
// The picks are planned once for the span's start within its first byte,
// its step and its length, which every row of a rectangle shares (and the
// next tiles of a layer: quads whose texture edge is a texel short of their
// width, at a step just below one texel).
constexpr int kScaledGroups = kMaxSpan / 16;
struct ScaledPlan {
  bool valid = false, ok = false;
  uint32_t u = 0;  // the span's u from its first byte's first texel
  int32_t du = 0;
  int n = 0;
  int groups = 0;
  int bytes = 0;  // the bytes the span reads, from its first
  // Fewer than sixteen bytes: both eight-byte halves of them in one vector.
  bool halves = false;
  int start[kScaledGroups];  // each group's first pixel, the last one's n - 16
  int base[kScaledGroups];   // the byte its sixteen are read from
  alignas(16) uint8_t pick[kScaledGroups][16];
  alignas(16) uint8_t high[kScaledGroups][16];  // 0xFF: the byte's high texel
};

// The plan of a span of n >= 16 pixels from u (below 0x20000: within its
// first two texels) at step 0 < du < 0x20000; not ok when its groups do not
// fit their bytes (raster_source.cpp).
const ScaledPlan& PlanScaled(uint32_t u, int32_t du, int n);

// n depths zc from zp: a short row (a tile's, 8 to 32 pixels) eight a
// store, then one at a time (the library's fill spent more on its way in
// and out than on such a row), a longer one by the library's fill.
GE_INLINE void FillDepthRow(uint16_t* zp, int n, uint16_t zc) {
  if (n > 32) {
    std::fill(zp, zp + n, zc);
    return;
  }
  const __m128i z = _mm_set1_epi16(int16_t(zc));
  int i = 0;
  for (; i + 8 <= n; i += 8) _mm_storeu_si128(reinterpret_cast<__m128i*>(zp + i), z);
  for (; i < n; ++i) zp[i] = zc;
}

// Depth writes of a span that passes (or of its passing pixels).
GE_INLINE void FillDepth(uint16_t* zp, int n, int64_t z, int64_t dz) {
  if (dz == 0) {
    FillDepthRow(zp, n, uint16_t(DepthAt(z)));
    return;
  }
  for (int i = 0; i < n; ++i, z += dz) zp[i] = uint16_t(DepthAt(z));
}

// choose.template operator()<TF>() for the texture's format TF (a source
// chosen for it).
template <class Choose>
auto ByTexFormat(Choose&& choose) {
  switch (R.tfmt) {
    case k5650: return choose.template operator()<k5650>();
    case k5551: return choose.template operator()<k5551>();
    case k4444: return choose.template operator()<k4444>();
    case k8888: return choose.template operator()<k8888>();
    case kT4: return choose.template operator()<kT4>();
    case kT8: return choose.template operator()<kT8>();
    case kT16: return choose.template operator()<kT16>();
    default: return choose.template operator()<kT32>();
  }
}

// Every row of a rectangle (or one row of anything else) through the
// primitive's source and output (raster_fast.cpp).
void SpanSrcOut(const Span& s);

// Sources (raster_source.cpp): a span's colours for the texture's format
// (`lin`: bilinear), or its colour-table indices.
SrcFn ChooseSrc(bool lin);
IdxFn ChooseIdx();
// Bytes of 4-bit texels from byte `from` of a row (swizzled: 16 a block, a
// block every 128 bytes, `from` a multiple of 8) spread through a 16-entry
// table into out, two texels a byte, the low one first, sixteen texels a
// step (AVX-512); of `count` bytes, the number done (a multiple of 8).
int SpreadNibbles512(const uint8_t* row, int from, int count, bool swizzled, const uint64_t* spread, uint64_t* out);

// Bilinear filtering: the source for the texture's format (raster_bilinear_rows.cpp),
// whose kept rows ResetLinearRows forgets; a scaled picture drawn as it is
// into a 16-bit buffer, or null (raster_bilinear.cpp).
SrcFn ChooseLinearSrc();
void ResetLinearRows();
// A bilinear row of constant v (rectangles): each of the two texture rows'
// horizontal lerps for the span's pixels (kept for the rows of pixels that
// read them again), and the vertical weight. A column is its texels in
// 16-bit lanes; the lerps are (a (16 - f) + b f) >> 4, taken as
// (16 a + (b - a) f) >> 4 (the same in 16-bit lanes: the sum never leaves
// 0 to 4080).
struct RowPair {
  const uint64_t* h0;
  const uint64_t* h1;
  __m128i wv;
  // Pixels i and i + 1 (or i alone, with `one`) after the vertical lerp.
  GE_INLINE __m128i Vert(int i, bool one = false) const {
    const __m128i a = one ? _mm_loadl_epi64(reinterpret_cast<const __m128i*>(h0 + i))
                          : _mm_loadu_si128(reinterpret_cast<const __m128i*>(h0 + i));
    const __m128i b = one ? _mm_loadl_epi64(reinterpret_cast<const __m128i*>(h1 + i))
                          : _mm_loadu_si128(reinterpret_cast<const __m128i*>(h1 + i));
    return _mm_srli_epi16(_mm_add_epi16(_mm_slli_epi16(a, 4), _mm_mullo_epi16(_mm_sub_epi16(b, a), wv)), 4);
  }
};
// The pair for a span of a linear texture of direct colours; false: the
// span's columns lie too far apart for kept rows (a strong minification).
template <int TF>
bool LinearRowPair(const Span& s, int n, RowPair& rp);
SpanFn ChooseLinearTo16(bool zw);
// Filtered tiles of 4-bit or colour textures blended (kind b, alpha test at)
// into a 16-bit buffer, their texels' colours as they are; null when not such.
SpanFn ChooseLinearTiles(int b, bool at);
void ResetBilinear();

// Outputs (raster_output.cpp) for the buffer's format: blend kind `b`,
// depth writes `zw`, alpha test `at`; one colour without a texture; every
// rule pixel by pixel.
OutFn ChooseOut(int b, bool zw, bool at);
SpanFn ChooseConst(int b, bool zw, uint32_t color);
// One colour without a blend or depth writes into a 16-bit buffer, a
// rectangle a call (AVX2); null otherwise.
SpanFn ChooseConstRect(int b, bool zw);
OutFn ChooseGeneralOut();
// ChooseOut's output of (b, zw, at) as bits made once and put (a 16-bit
// buffer, AVX-512): false (both null) where it has no such form.
bool ChooseRowBits(int b, bool zw, bool at, RowBitsFn& make, BitsOutFn& put);

// Folded colour tables (raster_fold.cpp): whether the texture's table is
// folded with `color` and ready in g_fold; the output of its indices; the
// rows it draws without them, or null.
bool PrepareFold(uint32_t color);
FoldFn ChooseFold(bool zw);
// The colours of n indices, for the output (tables that blend).
void FoldColours(const uint8_t* idx, uint32_t* col, int n);
// The rows of a table that blends drawn from the indices straight through
// the output's blend (kind `b`, depth writes `zw`, alpha test `at`), what
// FoldColours and ChooseOut's output draw of them; null when there is no
// such form, and false from it for spans not of its rows (nothing drawn).
WalkFn ChooseFoldBlend(int b, bool zw, bool at);
WalkFn ChooseWalk(bool zw);
void ResetFolds();
// Whether span function fn draws its spans by the walk of a 4-bit texture
// on a 16-bit buffer, its folded bytes ready, whether that walk reads a
// swizzled texture and whether it writes the depth (raster_fast.cpp);
// FoldUpright4 then draws what that walk draws of a span walked forward
// texel for pixel from texel t, inside the texture, at one depth
// (raster_fold.cpp), or, writing the depth under a table whose entries do
// not all write it, returns false, nothing drawn.
bool UprightFoldSpans(SpanFn fn, bool& swz, bool& zw);
// Decisions `fn` made for a 4-bit texture's folded table of `color`, the
// table since loaded anew (the state the same): whether they hold for it,
// its folded table made now written as directly as theirs (then shown for
// their walk), so that a layer's tiles, each with its own table, need no
// new set-up.
bool RefoldDirect(SpanFn fn, uint32_t color);
// The rows of a quarter-turned rectangle drawn texel for pixel that span
// function fn draws through the fold, at once: `first` the first row's
// span, each row's u `u_step` on from the row before's, every step
// inside 16.16's range. False: not such rows (nothing drawn).
bool FoldTurnedSpans(SpanFn fn, const Span& first, int rows, int32_t u_step);
// The same of a linear 4-bit texture's rows, the walk taking no turned row
// (raster_source.cpp).
bool FoldTurnedRows4(Span first, int rows, int32_t u_step);
bool UprightFoldWalk(WalkFn w, bool& swz, bool& zw);
bool FoldUpright4(const Span& s, int t, bool swz, bool zw);
// A cell seven pixels wide (a text layer's cells of 7 x 7) of a linear
// texture, from an even texel t, its rows inside the texture, without depth
// writes: FoldUpright4's rows of it, drawn straight (SSSE3); false: not such
// a cell, nothing drawn.
bool FoldSevenCell(const Span& s, int t);

// Whether a span's rows write no byte of the texture they read (a picture
// drawn from the buffer it draws into would change its own texels).
bool RowsApartFromTexture(const Span& s);

}  // namespace pf::ge::raster::fast
