// The software rasteriser: through-mode points, lines, triangles, strips,
// fans and sprites into a frame buffer in video memory, with the engine's
// texture formats, colour tables, texture functions, tests and blending.
//
// The engine's rules that decide pixels, as we follow them:
// - Positions are taken at 1/16 pixel. A pixel is covered when its centre
//   lies inside the primitive; edges through a centre belong to the
//   primitive on their right or below (top-left rule), so whole-pixel
//   rectangles cover [x0, x1) x [y0, y1).
// - Attributes are taken at pixel centres. Texture coordinates are cut to
//   1/16 texel toward zero; nearest takes the texel under that point,
//   bilinear blends the four around it (half a texel back) with 4-bit
//   weights, the two horizontal blends truncated before the vertical one.
// - Modulate is (prim + 1) * texel / 256 per component.
// - Blending takes each term as ((2c + 1) * (2f + 1)) >> 10 and clamps the
//   sum to 0-255; doubled inverse factors below 0 subtract their term.
// - The frame buffer's alpha bits hold the stencil: a fragment's alpha is
//   never written, only the stencil operations (and clears) change them.
// - 16-bit colours are written by truncating each component.
// - A sprite takes its colour and depth from its second vertex; a flat
//   triangle its colour from its last vertex.
//
// Speed: the state is decoded once per change, not per pixel. Each
// primitive picks its path once: a source that fills a span's colours
// (texels through the texture function) and an output that applies only
// what the state asks for (an alpha test, depth writes under a depth test
// whose outcome is known for the whole primitive, the common blends, eight
// 16-bit pixels at a time where it pays). Colour-indexed textures drawn
// with one colour fold the colour table, texture function, alpha test and
// blend into a per-index table. Anything else (stencil, colour test, logic
// operations, dither, masks, depth tests that read the buffer) takes every
// rule per pixel. All of it draws exactly what the general path draws: one
// pixel at a time through every rule (SetFastPaths(false), for tests).
#include <emmintrin.h>

#include <algorithm>
#include <cstdint>
#include <cmath>
#include <cstring>
#include <type_traits>

#include "ge/engine.h"
#include "ge/guest_mem.h"
#include "platform/memory_map.h"

namespace pf::ge {
namespace {

// Formats (frame buffers 0-3, textures 0-7).
enum : int { k5650 = 0, k5551 = 1, k4444 = 2, k8888 = 3, kT4 = 4, kT8 = 5, kT16 = 6, kT32 = 7, kNoTex = 8 };

// The colour table as the texture's values index it: the format of its
// entries and the index transform (shift, mask, start).
struct ClutXform {
  int fmt = 0;
  uint32_t shift = 0, mask = 0xFF, start = 0;
  ClutXform() = default;
  explicit ClutXform(uint32_t cf)
      : fmt(int(cf & 3)),
        shift((cf >> 2) & 0x1F),
        mask((cf >> 8) & 0xFF),
        // The start can reach past a table of 32-bit entries: it wraps.
        start((((cf >> 16) & 0x1F) << 4) & (fmt == 3 ? 0xFFu : 0x1FFu)) {}
  uint32_t Index(uint32_t v) const { return ((v >> shift) & mask) | start; }
  uint32_t RawAt(uint32_t idx) const;  // the entry as stored
  uint32_t Raw(uint32_t v) const { return RawAt(Index(v)); }
  uint32_t Decode(uint32_t raw) const;
};

// A colour-indexed texture drawn with one colour: what each index does.
template <int N>
struct FoldTables {
  uint32_t src[N];  // the fragment's colour (for blending)
  // Drawn by bits: the pixel becomes (pixel & keep) | enc, and the depth is
  // written where zpass. Only when `direct`: no index needs real blending.
  bool direct = false;
  bool zall = false;  // every index writes the depth
  uint32_t enc[N];
  uint32_t keep[N];
  uint8_t zpass[N];
};

// The state a folded table depends on, besides the colour table.
constexpr int kFoldStateWords = 6;

// The folded table of an 8-bit texture: one, for the loaded colour table.
struct Fold {
  bool valid = false;
  uint64_t clut_version = 0;
  uint32_t key[kFoldStateWords] = {};
  FoldTables<256> t;
};

struct Raster {
  // Target.
  uint8_t* fb = nullptr;
  int fbw = 0;
  int fbfmt = 0;
  int fb_rows = 0;
  uint16_t* zb = nullptr;
  int zbw = 0;
  int zb_rows = 0;
  int sx0 = 0, sy0 = 0, sx1 = 0, sy1 = 0;  // scissor, end exclusive
  // Clear mode.
  bool clear = false;
  bool clear_color = false, clear_stencil = false, clear_depth = false;
  // Tests.
  bool atest = false;
  uint8_t afunc = 1, aref = 0, amask = 0xFF;
  bool ztest = false;
  uint8_t zfunc = 1;
  bool zwrite = false;
  bool stest = false;
  uint8_t sfunc = 1, sref = 0, smask = 0xFF;
  uint8_t sop_fail = 0, sop_zfail = 0, sop_zpass = 0;
  bool ctest = false;
  uint8_t cfunc = 1;
  uint32_t cref = 0, cmask = 0;
  // Blending and output.
  bool blend = false;
  bool blend_std = false;  // add, source alpha, one minus source alpha
  uint8_t beq = 0, bsrc = 2, bdst = 3;
  uint32_t fixa = 0, fixb = 0;
  bool logic = false;
  uint8_t lop = 3;
  bool dither = false;
  int8_t dith[16] = {};
  uint32_t wmask = 0;  // bits kept in the frame buffer
  bool gouraud = true;
  int bkind = 0;      // kBlendNone, kBlendStd, kBlendAdd or kBlendAny
  bool fast = false;  // no stencil, colour test, logic, dither or mask
  // Texture.
  bool tex = false;
  bool tex_bad = false;
  int tfmt = 0;
  bool swz = false;
  const uint8_t* tptr = nullptr;
  uint32_t taddr = 0;
  int tw = 1, th = 1, tbw = 0;
  uint32_t rowbytes = 0;   // linear layout
  uint32_t blockrow = 0;   // swizzled layout: bytes per 8 rows
  int wmask_u = 0, wmask_v = 0, max_u = 0, max_v = 0;
  bool clamp_u = false, clamp_v = false;
  bool min_linear = false, mag_linear = false;
  uint8_t tfunc = 0;
  bool trgba = false, dbl = false;
  uint32_t env = 0;
  // Colour table through the index transform: lut for 4- and 8-bit indices,
  // clut_dec for 16- and 32-bit ones.
  uint32_t lut[256];
  uint32_t clut_dec[512];
  ClutXform clutx;
  // What lut or clut_dec was decoded from.
  bool lut_valid = false;
  uint64_t lut_version = 0;
  uint32_t lut_cf = 0;
  int lut_tfmt = 0;
  Fold fold;
};

Raster R;

// Off: every pixel through the general path (tests compare the two).
bool g_fast_paths = true;

// The per-pixel helpers must melt into the span loops.
#define GE_INLINE inline __attribute__((always_inline))

// ---- Colour helpers ---------------------------------------------------------------

GE_INLINE uint32_t E5(uint32_t v) { return (v << 3) | (v >> 2); }
GE_INLINE uint32_t E6(uint32_t v) { return (v << 2) | (v >> 4); }

template <int F>
GE_INLINE uint32_t Dec(uint32_t p) {
  if constexpr (F == k5650) {
    return E5(p & 31) | (E6((p >> 5) & 63) << 8) | (E5((p >> 11) & 31) << 16);
  } else if constexpr (F == k5551) {
    return E5(p & 31) | (E5((p >> 5) & 31) << 8) | (E5((p >> 10) & 31) << 16) | ((p & 0x8000) ? 0xFF000000u : 0u);
  } else if constexpr (F == k4444) {
    return ((p & 15) * 17) | (((p >> 4) & 15) * 17 << 8) | (((p >> 8) & 15) * 17 << 16) | ((p >> 12) * 17u << 24);
  } else {
    return p;
  }
}

inline uint32_t DecAny(int f, uint32_t p) {
  switch (f) {
    case k5650: return Dec<k5650>(p) | 0xFF000000u;  // as a texel: opaque
    case k5551: return Dec<k5551>(p);
    case k4444: return Dec<k4444>(p);
    default: return p;
  }
}

template <int F>
GE_INLINE uint32_t Enc(uint32_t c) {
  const uint32_t r = c & 0xFF, g = (c >> 8) & 0xFF, b = (c >> 16) & 0xFF, a = c >> 24;
  if constexpr (F == k5650) return (r >> 3) | ((g >> 2) << 5) | ((b >> 3) << 11);
  else if constexpr (F == k5551) return (r >> 3) | ((g >> 3) << 5) | ((b >> 3) << 10) | ((a >> 7) << 15);
  else if constexpr (F == k4444) return (r >> 4) | ((g >> 4) << 4) | ((b >> 4) << 8) | ((a >> 4) << 12);
  else return c;
}

// The frame-buffer bits that hold the stencil.
template <int F>
constexpr uint32_t StencilBits() {
  return F == k5650 ? 0u : F == k5551 ? 0x8000u : F == k4444 ? 0xF000u : 0xFF000000u;
}

template <int F>
GE_INLINE uint32_t ReadStencil(uint32_t p) {
  if constexpr (F == k5650) return 0;
  else if constexpr (F == k5551) return (p & 0x8000) ? 0xFF : 0;
  else if constexpr (F == k4444) return (p >> 12) * 17;
  else return p >> 24;
}

GE_INLINE uint32_t Clamp255(int v) { return v < 0 ? 0u : v > 255 ? 255u : uint32_t(v); }

GE_INLINE bool Cmp(int f, uint32_t a, uint32_t b) {
  switch (f) {
    case 0: return false;
    case 1: return true;
    case 2: return a == b;
    case 3: return a != b;
    case 4: return a < b;
    case 5: return a <= b;
    case 6: return a > b;
    default: return a >= b;
  }
}

template <int F>
GE_INLINE uint32_t StencilOp(int op, uint32_t st) {
  switch (op) {
    case 0: return st;
    case 1: return 0;
    case 2: return R.sref;
    case 3: return ~st & 0xFF;
    case 4:  // increment, saturating at the format's top step
      if constexpr (F == k5551) return 0xFF;
      else if constexpr (F == k4444) return st < 0xF0 ? st + 0x11 : st;
      else return st < 0xFF ? st + 1 : st;
    case 5:
      if constexpr (F == k5551) return 0;
      else if constexpr (F == k4444) return st >= 0x11 ? st - 0x11 : 0;
      else return st > 0 ? st - 1 : 0;
    default: return st;
  }
}

GE_INLINE uint32_t Ch(uint32_t c, int i) { return (c >> (8 * i)) & 0xFF; }

// One blend term: ((2c + 1) * (2f + 1)) >> 10, negative factors subtracting.
GE_INLINE int Term(int c, int f) {
  if (f >= 0) return ((2 * c + 1) * (2 * f + 1)) >> 10;
  return -(((2 * c + 1) * (2 * -f + 1)) >> 10);
}

GE_INLINE int Factor(int sel, bool src_side, uint32_t s, uint32_t d, int i) {
  const int sa = int(s >> 24), da = int(d >> 24);
  switch (sel) {
    case 0: return int(Ch(src_side ? d : s, i));
    case 1: return 255 - int(Ch(src_side ? d : s, i));
    case 2: return sa;
    case 3: return 255 - sa;
    case 4: return da;
    case 5: return 255 - da;
    case 6: return 2 * sa;
    case 7: return 255 - 2 * sa;
    case 8: return 2 * da;
    case 9: return 255 - 2 * da;
    default: return int(Ch(src_side ? R.fixa : R.fixb, i));
  }
}

// The blended colour (no alpha: the caller adds the stencil).
GE_INLINE uint32_t Blend(uint32_t s, uint32_t d) {
  if (R.blend_std) {
    const int sa = int(s >> 24);
    uint32_t out = 0;
    for (int i = 0; i < 3; ++i) {
      out |= Clamp255(Term(int(Ch(s, i)), sa) + Term(int(Ch(d, i)), 255 - sa)) << (8 * i);
    }
    return out;
  }
  uint32_t out = 0;
  for (int i = 0; i < 3; ++i) {
    const int sc = int(Ch(s, i)), dc = int(Ch(d, i));
    int v;
    switch (R.beq) {
      case 3: v = std::min(sc, dc); break;
      case 4: v = std::max(sc, dc); break;
      case 5: v = std::abs(sc - dc); break;
      default: {
        const int st = Term(sc, Factor(R.bsrc, true, s, d, i));
        const int dt = Term(dc, Factor(R.bdst, false, s, d, i));
        v = R.beq == 1 ? st - dt : R.beq == 2 ? dt - st : st + dt;
        break;
      }
    }
    out |= Clamp255(v) << (8 * i);
  }
  return out;
}

inline uint32_t Logic(int op, uint32_t o, uint32_t n) {
  const uint32_t a = n & 0xFF000000u;  // the stencil is not touched
  uint32_t c;
  switch (op) {
    case 0: c = 0; break;
    case 1: c = n & o; break;
    case 2: c = n & ~o; break;
    case 3: c = n; break;
    case 4: c = ~n & o; break;
    case 5: c = o; break;
    case 6: c = n ^ o; break;
    case 7: c = n | o; break;
    case 8: c = ~(n | o); break;
    case 9: c = ~(n ^ o); break;
    case 10: c = ~o; break;
    case 11: c = n | ~o; break;
    case 12: c = ~n; break;
    case 13: c = ~n | o; break;
    case 14: c = ~(n & o); break;
    default: c = 0xFFFFFFFFu; break;
  }
  return (c & 0x00FFFFFFu) | a;
}

GE_INLINE uint32_t TexFunc(uint32_t p, uint32_t t) {
  if (R.tfunc == 0 && !R.dbl && p == 0xFFFFFFFFu) return R.trgba ? t : (t | 0xFF000000u);
  const int pa = int(p >> 24), ta = int(t >> 24);
  const int ma = R.trgba ? ((pa + 1) * ta) >> 8 : pa;
  int o[3];
  int oa;
  const int dshift = R.dbl ? 1 : 0;
  switch (R.tfunc) {
    case 0:
      for (int i = 0; i < 3; ++i) o[i] = ((int(Ch(p, i)) + 1) * (int(Ch(t, i)) << dshift)) >> 8;
      oa = ma;
      break;
    case 1:
      for (int i = 0; i < 3; ++i) {
        if (R.trgba) o[i] = ((int(Ch(p, i)) + 1) * (255 - ta) + (int(Ch(t, i)) + 1) * ta) >> (8 - dshift);
        else o[i] = int(Ch(t, i)) << dshift;
      }
      oa = pa;
      break;
    case 2:
      for (int i = 0; i < 3; ++i) {
        const int tc = int(Ch(t, i));
        o[i] = ((255 - tc) * int(Ch(p, i)) + tc * int(Ch(R.env, i)) + 255) >> (8 - dshift);
      }
      oa = ma;
      break;
    case 3:
      for (int i = 0; i < 3; ++i) o[i] = int(Ch(t, i)) << dshift;
      oa = R.trgba ? ta : pa;
      break;
    default:
      for (int i = 0; i < 3; ++i) o[i] = (int(Ch(p, i)) + int(Ch(t, i))) << dshift;
      oa = ma;
      break;
  }
  return Clamp255(o[0]) | (Clamp255(o[1]) << 8) | (Clamp255(o[2]) << 16) | (Clamp255(oa) << 24);
}

// ---- Texels ------------------------------------------------------------------------

template <typename T>
inline T Ld(const uint8_t* p) {
  T v;
  std::memcpy(&v, p, sizeof v);
  return v;
}

template <int TF>
constexpr int Bits() {
  return TF == kT4 ? 4 : TF == kT8 ? 8 : (TF == k8888 || TF == kT32) ? 32 : 16;
}

// Byte offset of texel (x, y); linear rows, or swizzled blocks of 16 bytes
// by 8 rows laid along the row.
template <int TF, bool SWZ>
GE_INLINE uint32_t TexOffset(int x, int y) {
  const uint32_t xb = uint32_t(x) * Bits<TF>() / 8;
  if constexpr (!SWZ) return uint32_t(y) * R.rowbytes + xb;
  return (uint32_t(y) >> 3) * R.blockrow + (uint32_t(y) & 7) * 16 + ((xb >> 4) << 7) + (xb & 15);
}

GE_INLINE uint32_t ClutIndex(uint32_t raw) { return R.clutx.Index(raw); }

template <int TF, bool SWZ>
GE_INLINE uint32_t Texel(int x, int y) {
  const uint8_t* p = R.tptr + TexOffset<TF, SWZ>(x, y);
  if constexpr (TF == kT4) return R.lut[(x & 1) ? (*p >> 4) : (*p & 15)];
  else if constexpr (TF == kT8) return R.lut[*p];
  else if constexpr (TF == kT16) return R.clut_dec[ClutIndex(Ld<uint16_t>(p))];
  else if constexpr (TF == kT32) return R.clut_dec[ClutIndex(Ld<uint32_t>(p)) & 0x1FF];
  else if constexpr (TF == k8888) return Ld<uint32_t>(p);
  else if constexpr (TF == k5650) return Dec<k5650>(Ld<uint16_t>(p)) | 0xFF000000u;
  else return Dec<TF>(Ld<uint16_t>(p));
}

template <int TF, bool SWZ>
GE_INLINE uint32_t TexIndex(int x, int y) {
  const uint8_t* p = R.tptr + TexOffset<TF, SWZ>(x, y);
  if constexpr (TF == kT4) return (x & 1) ? (*p >> 4) : (*p & 15);
  else return *p;
}

// A coordinate in 1/16 texel, cut toward zero.
GE_INLINE int Sub16(int32_t f) { return f >= 0 ? (f >> 12) : -((-f) >> 12); }

GE_INLINE int WrapU(int x) { return R.clamp_u ? (x < 0 ? 0 : x > R.max_u ? R.max_u : x) : (x & R.wmask_u); }
GE_INLINE int WrapV(int y) { return R.clamp_v ? (y < 0 ? 0 : y > R.max_v ? R.max_v : y) : (y & R.wmask_v); }

GE_INLINE uint64_t Spread(uint32_t c) {
  uint64_t x = c;
  x = (x | (x << 16)) & 0x0000FFFF0000FFFFull;
  return (x | (x << 8)) & 0x00FF00FF00FF00FFull;
}
// A texel with its components in 16-bit lanes (R lowest), from the texture
// or from a row of it (linear layout).
template <int TF, bool SWZ>
GE_INLINE uint64_t SpreadTexel(int x, int y, const uint8_t* row = nullptr) {
  if constexpr (TF == k5551 || TF == k5650 || TF == k4444) {
    const uint64_t p = Ld<uint16_t>(row ? row + uint32_t(x) * 2 : R.tptr + TexOffset<TF, SWZ>(x, y));
    if constexpr (TF == k5551) {
      return E5(p & 31) | (uint64_t(E5((p >> 5) & 31)) << 16) | (uint64_t(E5((p >> 10) & 31)) << 32) |
             ((p & 0x8000) ? 0x00FF000000000000ull : 0);
    } else if constexpr (TF == k5650) {
      return E5(p & 31) | (uint64_t(E6((p >> 5) & 63)) << 16) | (uint64_t(E5((p >> 11) & 31)) << 32) |
             0x00FF000000000000ull;
    } else {
      return (p & 15) * 17 | (((p >> 4) & 15) * 17) << 16 | (((p >> 8) & 15) * 17) << 32 | ((p >> 12) * 17) << 48;
    }
  } else {
    return Spread(Texel<TF, SWZ>(x, y));
  }
}

GE_INLINE uint64_t Lerp(uint64_t a, uint64_t b, int f) {
  return ((a * uint64_t(16 - f) + b * uint64_t(f)) >> 4) & 0x00FF00FF00FF00FFull;
}
GE_INLINE uint32_t Unspread(uint64_t x) {
  x = (x | (x >> 8)) & 0x0000FFFF0000FFFFull;
  return uint32_t(x | (x >> 16));
}

template <int TF, bool SWZ, bool LIN>
GE_INLINE uint32_t Sample(int32_t u, int32_t v) {
  if constexpr (!LIN) {
    return Texel<TF, SWZ>(WrapU(Sub16(u) >> 4), WrapV(Sub16(v) >> 4));
  } else {
    const int bu = Sub16(u) - 8, bv = Sub16(v) - 8;
    const int fu = bu & 15, fv = bv & 15;
    const int u0 = WrapU(bu >> 4), u1 = WrapU((bu >> 4) + 1);
    const int v0 = WrapV(bv >> 4), v1 = WrapV((bv >> 4) + 1);
    const uint64_t top = Lerp(Spread(Texel<TF, SWZ>(u0, v0)), Spread(Texel<TF, SWZ>(u1, v0)), fu);
    const uint64_t bot = Lerp(Spread(Texel<TF, SWZ>(u0, v1)), Spread(Texel<TF, SWZ>(u1, v1)), fu);
    return Unspread(Lerp(top, bot, fv));
  }
}

// ---- Spans -------------------------------------------------------------------------

struct Span {
  int y, x0, x1;
  int32_t u, v, du, dv;  // 16.16 texels
  int64_t z, dz;         // 16.16
  int32_t c[4], dc[4];   // 16.16 colour components (gouraud)
  uint32_t color;        // the colour when not gouraud
  bool gouraud;
  int rows = 1;          // rectangles: rows drawn by one call (folded spans)
  int32_t vstep = 0;     // v from one row to the next
};

template <int F>
GE_INLINE uint32_t ReadFb(const uint8_t* p) {
  if constexpr (F == k8888) return Ld<uint32_t>(p);
  else return Ld<uint16_t>(p);
}
template <int F>
GE_INLINE void WriteFb(uint8_t* p, uint32_t v) {
  if constexpr (F == k8888) std::memcpy(p, &v, 4);
  else {
    const uint16_t h = uint16_t(v);
    std::memcpy(p, &h, 2);
  }
}

// Everything after the texture: tests, stencil, depth, blending, masks.
template <int F>
GE_INLINE void Fragment(uint8_t* p, uint16_t* zp, int x, int y, uint32_t c, uint32_t z) {
  if (R.atest && !Cmp(R.afunc, (c >> 24) & R.amask, R.aref & R.amask)) return;
  if (R.ctest && R.cfunc != 1) {
    const bool eq = (c & R.cmask) == (R.cref & R.cmask);
    if (R.cfunc == 0 || (R.cfunc == 2 && !eq) || (R.cfunc == 3 && eq)) return;
  }
  const uint32_t raw = ReadFb<F>(p);
  uint32_t st = ReadStencil<F>(raw);
  if (R.stest) {
    int op = -1;
    if (!Cmp(R.sfunc, R.sref & R.smask, st & R.smask)) op = R.sop_fail;
    else if (R.ztest && !Cmp(R.zfunc, z, *zp)) op = R.sop_zfail;
    if (op >= 0) {
      if constexpr (F != k5650) {
        const uint32_t old = Dec<F>(raw);
        uint32_t n = (old & 0x00FFFFFFu) | (StencilOp<F>(op, st) << 24);
        n = (n & ~R.wmask) | (old & R.wmask);
        WriteFb<F>(p, Enc<F>(n));
      }
      return;
    }
    st = StencilOp<F>(R.sop_zpass, st);
  } else if (R.ztest && !Cmp(R.zfunc, z, *zp)) {
    return;
  }
  if (R.zwrite) *zp = uint16_t(z);
  uint32_t rgb;
  if (R.blend || R.logic || R.wmask) {
    const uint32_t old = Dec<F>(raw);
    rgb = R.blend ? Blend(c, old) : (c & 0x00FFFFFFu);
    if (R.dither) {
      const int d = R.dith[(y & 3) * 4 + (x & 3)];
      rgb = Clamp255(int(Ch(rgb, 0)) + d) | (Clamp255(int(Ch(rgb, 1)) + d) << 8) |
            (Clamp255(int(Ch(rgb, 2)) + d) << 16);
    }
    uint32_t n = rgb | (st << 24);
    if (R.logic) n = Logic(R.lop, old, n);
    n = (n & ~R.wmask) | (old & R.wmask);
    WriteFb<F>(p, Enc<F>(n));
    return;
  }
  rgb = c & 0x00FFFFFFu;
  if (R.dither) {
    const int d = R.dith[(y & 3) * 4 + (x & 3)];
    rgb = Clamp255(int(Ch(rgb, 0)) + d) | (Clamp255(int(Ch(rgb, 1)) + d) << 8) |
          (Clamp255(int(Ch(rgb, 2)) + d) << 16);
  }
  WriteFb<F>(p, Enc<F>(rgb | (st << 24)));
}

GE_INLINE uint32_t PackColor(const int32_t c[4]) {
  uint32_t out = 0;
  for (int i = 0; i < 4; ++i) out |= Clamp255(c[i] >> 16) << (8 * i);
  return out;
}

GE_INLINE uint32_t DepthAt(int64_t z) { return z <= 0 ? 0u : z >= (int64_t{0xFFFF} << 16) ? 0xFFFFu : uint32_t(z >> 16); }

// A pixel's channels as Dec gives them, and back as Enc takes them.
template <int F>
GE_INLINE void Split8(__m128i raw, __m128i& r, __m128i& g, __m128i& b) {
  if constexpr (F == k4444) {
    const __m128i m4 = _mm_set1_epi16(15);
    const __m128i r4 = _mm_and_si128(raw, m4), g4 = _mm_and_si128(_mm_srli_epi16(raw, 4), m4);
    const __m128i b4 = _mm_and_si128(_mm_srli_epi16(raw, 8), m4);
    r = _mm_or_si128(_mm_slli_epi16(r4, 4), r4);
    g = _mm_or_si128(_mm_slli_epi16(g4, 4), g4);
    b = _mm_or_si128(_mm_slli_epi16(b4, 4), b4);
  } else {
    const __m128i m5 = _mm_set1_epi16(31);
    const __m128i r5 = _mm_and_si128(raw, m5);
    r = _mm_or_si128(_mm_slli_epi16(r5, 3), _mm_srli_epi16(r5, 2));
    if constexpr (F == k5650) {
      const __m128i g6 = _mm_and_si128(_mm_srli_epi16(raw, 5), _mm_set1_epi16(63));
      const __m128i b5 = _mm_srli_epi16(raw, 11);
      g = _mm_or_si128(_mm_slli_epi16(g6, 2), _mm_srli_epi16(g6, 4));
      b = _mm_or_si128(_mm_slli_epi16(b5, 3), _mm_srli_epi16(b5, 2));
    } else {
      const __m128i g5 = _mm_and_si128(_mm_srli_epi16(raw, 5), m5);
      const __m128i b5 = _mm_and_si128(_mm_srli_epi16(raw, 10), m5);
      g = _mm_or_si128(_mm_slli_epi16(g5, 3), _mm_srli_epi16(g5, 2));
      b = _mm_or_si128(_mm_slli_epi16(b5, 3), _mm_srli_epi16(b5, 2));
    }
  }
}

template <int F>
GE_INLINE __m128i Join8(__m128i r, __m128i g, __m128i b) {
  if constexpr (F == k5650) {
    return _mm_or_si128(_mm_or_si128(_mm_srli_epi16(r, 3), _mm_slli_epi16(_mm_srli_epi16(g, 2), 5)),
                        _mm_slli_epi16(_mm_srli_epi16(b, 3), 11));
  } else if constexpr (F == k5551) {
    return _mm_or_si128(_mm_or_si128(_mm_srli_epi16(r, 3), _mm_slli_epi16(_mm_srli_epi16(g, 3), 5)),
                        _mm_slli_epi16(_mm_srli_epi16(b, 3), 10));
  } else {
    return _mm_or_si128(_mm_or_si128(_mm_srli_epi16(r, 4), _mm_slli_epi16(_mm_srli_epi16(g, 4), 4)),
                        _mm_slli_epi16(_mm_srli_epi16(b, 4), 8));
  }
}

// The alpha a 16-bit texel has as Dec gives it (5650 texels are opaque).
template <int F>
GE_INLINE __m128i Alpha8(__m128i raw) {
  if constexpr (F == k5650) {
    return _mm_set1_epi16(255);
  } else if constexpr (F == k5551) {
    return _mm_and_si128(_mm_srai_epi16(raw, 15), _mm_set1_epi16(255));
  } else {
    const __m128i a4 = _mm_srli_epi16(raw, 12);
    return _mm_or_si128(_mm_slli_epi16(a4, 4), a4);
  }
}

// Texture rows decoded (16-bit lanes) for the primitive being drawn: a
// scaled rectangle reads each row for about two rows of pixels. A row is
// kept as the columns a span reads, c0 to c1, each the texel that column
// wraps or clamps to, so a span reads neighbours without wrapping.
uint64_t g_prim_serial = 1;  // 64 bits: never comes round again
constexpr int kRowCols = 1040;  // a span (1024 pixels) magnified, and its last neighbour
struct RowCache {
  uint64_t serial = 0;
  int y = -1;
  int c0 = 0, c1 = -1;  // the columns decoded
  alignas(16) uint64_t texel[kRowCols];
};
RowCache g_rows[4];
int g_row_next = 0;

// Texels lo to hi of row y into out[x - base]: linear 16-bit rows eight at
// a time.
template <int TF, bool SWZ>
void DecodeRow(uint64_t* out, int base, int y, int lo, int hi) {
  int x = lo;
  if constexpr (!SWZ && (TF == k5650 || TF == k5551 || TF == k4444)) {
    const uint8_t* row = R.tptr + uint32_t(y) * R.rowbytes;
    for (; x + 8 <= hi + 1; x += 8) {
      const __m128i raw = _mm_loadu_si128(reinterpret_cast<const __m128i*>(row + x * 2));
      __m128i r, g, b;
      Split8<TF>(raw, r, g, b);
      const __m128i a = Alpha8<TF>(raw);
      const __m128i rg0 = _mm_unpacklo_epi16(r, g), rg1 = _mm_unpackhi_epi16(r, g);
      const __m128i ba0 = _mm_unpacklo_epi16(b, a), ba1 = _mm_unpackhi_epi16(b, a);
      __m128i* o = reinterpret_cast<__m128i*>(out + (x - base));
      _mm_storeu_si128(o, _mm_unpacklo_epi32(rg0, ba0));
      _mm_storeu_si128(o + 1, _mm_unpackhi_epi32(rg0, ba0));
      _mm_storeu_si128(o + 2, _mm_unpacklo_epi32(rg1, ba1));
      _mm_storeu_si128(o + 3, _mm_unpackhi_epi32(rg1, ba1));
    }
  }
  for (; x <= hi; ++x) out[x - base] = SpreadTexel<TF, SWZ>(x, y);
}

// Columns c0 to c1 (at most kRowCols) of row y: element j is the texel at
// column c0 + j after wrapping or clamping.
template <int TF, bool SWZ>
const uint64_t* DecodedCols(int y, int c0, int c1) {
  for (RowCache& rc : g_rows) {
    if (rc.serial == g_prim_serial && rc.y == y && rc.c0 <= c0 && c1 <= rc.c1) return rc.texel + (c0 - rc.c0);
  }
  RowCache& rc = g_rows[g_row_next];
  g_row_next = (g_row_next + 1) & 3;
  rc.serial = g_prim_serial;
  rc.y = y;
  rc.c0 = c0;
  rc.c1 = c1;
  // Inside the texture a column is its texel; outside, one by one.
  const int a = std::max(c0, 0), b = std::min(c1, R.tw - 1);
  if (a <= b) {
    DecodeRow<TF, SWZ>(rc.texel, c0, y, a, b);
    for (int c = c0; c < a; ++c) rc.texel[c - c0] = SpreadTexel<TF, SWZ>(WrapU(c), y);
    for (int c = b + 1; c <= c1; ++c) rc.texel[c - c0] = SpreadTexel<TF, SWZ>(WrapU(c), y);
  } else {
    for (int c = c0; c <= c1; ++c) rc.texel[c - c0] = SpreadTexel<TF, SWZ>(WrapU(c), y);
  }
  return rc.texel;
}

// A texture row's horizontal lerps for the pixels of a span (u, du, n),
// whose columns are c0 to c1: the same for every row of a rectangle that
// reads that texture row.
struct LerpCache {
  uint64_t serial = 0;
  int y = -1, n = 0;
  int32_t u = 0, du = 0;
  alignas(16) uint64_t h[1024 + 2];
};
LerpCache g_lerps[4];
int g_lerp_next = 0;

// Where a span's pixels fall among the columns c0 on: each pixel's first
// column (from c0) and its weight in four lanes. The same for every texture
// row a rectangle reads.
struct ColumnPlan {
  uint64_t serial = 0;
  int32_t u = 0, du = 0;
  int n = 0, c0 = 0;
  int32_t col[1024];
  alignas(16) uint16_t weight[1024][4];
};
ColumnPlan g_plan;

const ColumnPlan& PlanColumns(int32_t u, int32_t du, int n, int c0) {
  ColumnPlan& p = g_plan;
  if (p.serial == g_prim_serial && p.u == u && p.du == du && p.n == n && p.c0 == c0) return p;
  p.serial = g_prim_serial, p.u = u, p.du = du, p.n = n, p.c0 = c0;
  int64_t uu = u;  // stays within the span's ends, which fit 32 bits
  for (int i = 0; i < n; ++i, uu += du) {
    const int bu = Sub16(int32_t(uu)) - 8;
    p.col[i] = (bu >> 4) - c0;
    const uint16_t f = uint16_t(bu & 15);
    p.weight[i][0] = p.weight[i][1] = p.weight[i][2] = p.weight[i][3] = f;
  }
  return p;
}

template <int TF, bool SWZ>
const uint64_t* LerpedRow(int y, int32_t u, int32_t du, int n, int c0, int c1) {
  for (LerpCache& lc : g_lerps) {
    if (lc.serial == g_prim_serial && lc.y == y && lc.u == u && lc.du == du && lc.n == n) return lc.h;
  }
  LerpCache& lc = g_lerps[g_lerp_next];
  g_lerp_next = (g_lerp_next + 1) & 3;
  lc.serial = g_prim_serial;
  lc.y = y, lc.u = u, lc.du = du, lc.n = n;
  const uint64_t* cols = DecodedCols<TF, SWZ>(y, c0, c1);
  const ColumnPlan& plan = PlanColumns(u, du, n, c0);
  // Two pixels a step: (16 a + (b - a) f) >> 4 in 16-bit lanes (the sum
  // never leaves 0 to 4080); a pixel's two columns are neighbours.
  auto lerp = [](__m128i a, __m128i b, __m128i f) __attribute__((always_inline)) {
    return _mm_srli_epi16(_mm_add_epi16(_mm_slli_epi16(a, 4), _mm_mullo_epi16(_mm_sub_epi16(b, a), f)), 4);
  };
  int i = 0;
  for (; i + 2 <= n; i += 2) {
    const __m128i pa = _mm_loadu_si128(reinterpret_cast<const __m128i*>(cols + plan.col[i]));
    const __m128i pb = _mm_loadu_si128(reinterpret_cast<const __m128i*>(cols + plan.col[i + 1]));
    const __m128i f = _mm_load_si128(reinterpret_cast<const __m128i*>(plan.weight[i]));
    _mm_store_si128(reinterpret_cast<__m128i*>(lc.h + i),
                    lerp(_mm_unpacklo_epi64(pa, pb), _mm_unpackhi_epi64(pa, pb), f));
  }
  if (i < n) {
    const __m128i pa = _mm_loadu_si128(reinterpret_cast<const __m128i*>(cols + plan.col[i]));
    const __m128i f = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(plan.weight[i]));
    _mm_storel_epi64(reinterpret_cast<__m128i*>(lc.h + i), lerp(pa, _mm_unpackhi_epi64(pa, pa), f));
  }
  return lc.h;
}

// ---- The general path ------------------------------------------------------------------

// One pixel at a time through every rule: what all the other paths must
// draw. Taken only when the fast paths are switched off (tests).
template <int TF, bool SWZ, bool LIN, int F>
void SpanGeneric(const Span& s) {
  constexpr int bpp = F == k8888 ? 4 : 2;
  uint8_t* p = R.fb + (size_t(s.y) * R.fbw + s.x0) * bpp;
  uint16_t* zp = R.zb ? R.zb + size_t(s.y) * R.zbw + s.x0 : nullptr;
  int32_t u = s.u, v = s.v;
  int64_t z = s.z;
  int32_t c[4] = {s.c[0], s.c[1], s.c[2], s.c[3]};
  for (int x = s.x0; x < s.x1; ++x) {
    const uint32_t prim = s.gouraud ? PackColor(c) : s.color;
    uint32_t col;
    if constexpr (TF == kNoTex) col = prim;
    else col = TexFunc(prim, Sample<TF, SWZ, LIN>(u, v));
    Fragment<F>(p, zp, x, s.y, col, DepthAt(z));
    p += bpp;
    if (zp) ++zp;
    if constexpr (TF != kNoTex) {
      u += s.du;
      v += s.dv;
    }
    z += s.dz;
    if (s.gouraud) {
      for (int i = 0; i < 4; ++i) c[i] += s.dc[i];
    }
  }
}

// ---- Fast paths: a span's colours first, then what they do to the buffer ----------------
//
// A source fills the colours of a span's pixels after the texture function
// (or the colour-table indices, for folded tables); an output applies the
// tests, depth and blending the state asks for. Each is chosen once per
// primitive, so the loops carry no decisions the primitive does not need.

// A span is at most as wide as the scissor (1024 pixels).
alignas(16) uint32_t g_col[1024];
alignas(16) uint8_t g_idx[1024];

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

// Calls get(i, x, y) with the texel under each of a span's n pixels, in order.
// A row walked texel for pixel inside the texture needs no wrapping.
template <int TF, bool SWZ, class Get>
GE_INLINE void WalkNearest(const Span& s, int n, Get&& get) {
  int32_t u = s.u;
  const int32_t du = s.du;
  if (s.dv == 0) {
    const int ty = WrapV(Sub16(s.v) >> 4);
    if ((du == 0x10000 || du == -0x10000) && u >= 0 && int64_t(u) + int64_t(du) * (n - 1) >= 0) {
      const int dir = du > 0 ? 1 : -1;
      const int t0 = u >> 16, t1 = t0 + dir * (n - 1);
      if (t0 < R.tw && t1 < R.tw) {
        for (int i = 0, t = t0; i < n; ++i, t += dir) get(i, t, ty);
        return;
      }
    }
    for (int i = 0; i < n; ++i, u += du) get(i, WrapU(Sub16(u) >> 4), ty);
    return;
  }
  int32_t v = s.v;
  for (int i = 0; i < n; ++i, u += du, v += s.dv) get(i, WrapU(Sub16(u) >> 4), WrapV(Sub16(v) >> 4));
}

template <int TF, bool SWZ>
void SrcNearest(const Span& s, uint32_t* col) {
  const int n = s.x1 - s.x0;
  if (s.gouraud) {
    int32_t c[4] = {s.c[0], s.c[1], s.c[2], s.c[3]};
    WalkNearest<TF, SWZ>(s, n, [&](int i, int x, int y) __attribute__((always_inline)) {
      col[i] = TexFunc(PackColor(c), Texel<TF, SWZ>(x, y));
      for (int k = 0; k < 4; ++k) c[k] += s.dc[k];
    });
    return;
  }
  uint32_t keep, add;
  if (AsIs(s.color, keep, add)) {
    if constexpr (!SWZ && (TF == k5650 || TF == k5551 || TF == k4444)) {
      // A linear 16-bit row texel for pixel (images): eight at a time.
      const int t0 = s.u >> 16;
      if (s.dv == 0 && s.du == 0x10000 && s.u >= 0 && t0 + n <= R.tw) {
        const int ty = WrapV(Sub16(s.v) >> 4);
        const uint8_t* row = R.tptr + uint32_t(ty) * R.rowbytes + uint32_t(t0) * 2;
        const __m128i k = _mm_set1_epi32(int32_t(keep)), a = _mm_set1_epi32(int32_t(add));
        int i = 0;
        for (; i + 8 <= n; i += 8) {
          const __m128i raw = _mm_loadu_si128(reinterpret_cast<const __m128i*>(row + i * 2));
          __m128i r, g, b;
          Split8<TF>(raw, r, g, b);
          const __m128i rg = _mm_or_si128(r, _mm_slli_epi16(g, 8));
          const __m128i ba = _mm_or_si128(b, _mm_slli_epi16(Alpha8<TF>(raw), 8));
          __m128i* o = reinterpret_cast<__m128i*>(col + i);
          _mm_storeu_si128(o, _mm_or_si128(_mm_and_si128(_mm_unpacklo_epi16(rg, ba), k), a));
          _mm_storeu_si128(o + 1, _mm_or_si128(_mm_and_si128(_mm_unpackhi_epi16(rg, ba), k), a));
        }
        for (; i < n; ++i) col[i] = (Texel<TF, SWZ>(t0 + i, ty) & keep) | add;
        return;
      }
    }
    WalkNearest<TF, SWZ>(s, n, [&](int i, int x, int y)
                                   __attribute__((always_inline)) { col[i] = (Texel<TF, SWZ>(x, y) & keep) | add; });
  } else {
    const uint32_t prim = s.color;
    WalkNearest<TF, SWZ>(s, n, [&](int i, int x, int y)
                                   __attribute__((always_inline)) { col[i] = TexFunc(prim, Texel<TF, SWZ>(x, y)); });
  }
}

// Bilinear along a row of constant v (rectangles): the two rows' texels of
// the current pair of columns are kept, so each column is read once.
template <int TF, bool SWZ>
void LinearRow(const Span& s, uint32_t* col) {
  const int bv = Sub16(s.v) - 8;
  const int fv = bv & 15;
  const int y0 = WrapV(bv >> 4), y1 = WrapV((bv >> 4) + 1);
  // A column is its two texels (this row's and the next's) in 16-bit lanes;
  // the lerps run on both at once: (a (16 - f) + b f) >> 4, taken as
  // (16 a + (b - a) f) >> 4 (the same in 16-bit lanes: the sum never leaves
  // 0 to 4080).
  const __m128i wv = _mm_set1_epi16(int16_t(fv));
  const int n = s.x1 - s.x0;
  const uint32_t prim = s.color;
  uint32_t keep = 0, add = 0;
  const bool as_is = AsIs(prim, keep, add);
  // The columns the span reads: from the first pixel's to the last's and
  // its neighbour (u moves one way along a span).
  const int64_t u_last = int64_t(s.u) + int64_t(s.du) * (n - 1);
  if (u_last >= INT32_MIN && u_last <= INT32_MAX) {
    const int ca = (Sub16(s.u) - 8) >> 4, cb = (Sub16(int32_t(u_last)) - 8) >> 4;
    const int c0 = std::min(ca, cb), c1 = std::max(ca, cb) + 1;
    if (c1 - c0 < kRowCols) {
      // Each texture row's horizontal lerps, kept for the rows of pixels
      // that read it again; then the vertical lerps, four pixels at once.
      const uint64_t* h0 = LerpedRow<TF, SWZ>(y0, s.u, s.du, n, c0, c1);
      const uint64_t* h1 = LerpedRow<TF, SWZ>(y1, s.u, s.du, n, c0, c1);
      const __m128i k = _mm_set1_epi32(int32_t(keep)), ad = _mm_set1_epi32(int32_t(add));
      auto vert = [&](int i) __attribute__((always_inline)) {
        const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(h0 + i));
        const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(h1 + i));
        return _mm_srli_epi16(_mm_add_epi16(_mm_slli_epi16(a, 4), _mm_mullo_epi16(_mm_sub_epi16(b, a), wv)), 4);
      };
      int i = 0;
      for (; i + 4 <= n; i += 4) {
        const __m128i t = _mm_packus_epi16(vert(i), vert(i + 2));
        if (as_is) {
          _mm_storeu_si128(reinterpret_cast<__m128i*>(col + i), _mm_or_si128(_mm_and_si128(t, k), ad));
        } else {
          alignas(16) uint32_t tt[4];
          _mm_store_si128(reinterpret_cast<__m128i*>(tt), t);
          for (int j = 0; j < 4; ++j) col[i + j] = TexFunc(prim, tt[j]);
        }
      }
      for (; i < n; ++i) {
        const __m128i a = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(h0 + i));
        const __m128i b = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(h1 + i));
        const __m128i v = _mm_srli_epi16(_mm_add_epi16(_mm_slli_epi16(a, 4), _mm_mullo_epi16(_mm_sub_epi16(b, a), wv)), 4);
        const uint32_t t = uint32_t(_mm_cvtsi128_si32(_mm_packus_epi16(v, v)));
        col[i] = as_is ? (t & keep) | add : TexFunc(prim, t);
      }
      return;
    }
  }
  // Columns far apart (a strong minification): whole rows, wrapped per column.
  const uint64_t* row0 = DecodedCols<TF, SWZ>(y0, 0, R.tw - 1);
  const uint64_t* row1 = DecodedCols<TF, SWZ>(y1, 0, R.tw - 1);
  auto column = [&](int c) __attribute__((always_inline)) {
    const int uc = WrapU(c);
    return _mm_set_epi64x(int64_t(row1[uc]), int64_t(row0[uc]));
  };
  int cached = INT32_MIN;
  __m128i cb = _mm_setzero_si128(), a16 = cb, ba = cb;  // column c + 1, 16 x column c, their difference
  int32_t u = s.u;
  for (int i = 0; i < n; ++i, u += s.du) {
    const int bu = Sub16(u) - 8;
    const int c = bu >> 4;
    if (c != cached) {
      const __m128i ca = c == cached + 1 ? cb : column(c);
      cb = column(c + 1);
      a16 = _mm_slli_epi16(ca, 4);
      ba = _mm_sub_epi16(cb, ca);
      cached = c;
    }
    const __m128i h = _mm_srli_epi16(_mm_add_epi16(a16, _mm_mullo_epi16(ba, _mm_set1_epi16(int16_t(bu & 15)))), 4);
    const __m128i hb = _mm_unpackhi_epi64(h, h);
    const __m128i v = _mm_srli_epi16(_mm_add_epi16(_mm_slli_epi16(h, 4), _mm_mullo_epi16(_mm_sub_epi16(hb, h), wv)), 4);
    const uint32_t t = uint32_t(_mm_cvtsi128_si32(_mm_packus_epi16(v, v)));
    col[i] = as_is ? (t & keep) | add : TexFunc(prim, t);
  }
}

template <int TF, bool SWZ>
void SrcLinear(const Span& s, uint32_t* col) {
  if (s.dv == 0 && !s.gouraud) return LinearRow<TF, SWZ>(s, col);
  int32_t u = s.u, v = s.v;
  int32_t c[4] = {s.c[0], s.c[1], s.c[2], s.c[3]};
  const int n = s.x1 - s.x0;
  for (int i = 0; i < n; ++i, u += s.du, v += s.dv) {
    const uint32_t prim = s.gouraud ? PackColor(c) : s.color;
    col[i] = TexFunc(prim, Sample<TF, SWZ, true>(u, v));
    if (s.gouraud) {
      for (int k = 0; k < 4; ++k) c[k] += s.dc[k];
    }
  }
}

void SrcNoTex(const Span& s, uint32_t* col) {
  const int n = s.x1 - s.x0;
  if (!s.gouraud) {
    std::fill(col, col + n, s.color);
    return;
  }
  int32_t c[4] = {s.c[0], s.c[1], s.c[2], s.c[3]};
  for (int i = 0; i < n; ++i) {
    col[i] = PackColor(c);
    for (int k = 0; k < 4; ++k) c[k] += s.dc[k];
  }
}

// Colour-table indices of a span (folded tables, one colour, nearest).
template <int TF, bool SWZ>
void SrcIndex(const Span& s, uint8_t* idx) {
  const int n = s.x1 - s.x0;
  if constexpr (TF == kT4 && !SWZ) {
    // Forward from an even texel inside the texture: two texels a byte.
    const int32_t u = s.u;
    if (s.dv == 0 && s.du == 0x10000 && u >= 0 && ((u >> 16) & 1) == 0 && (u >> 16) + n <= R.tw) {
      const uint8_t* row = R.tptr + uint32_t(WrapV(Sub16(s.v) >> 4)) * R.rowbytes + (u >> 17);
      int i = 0;
      for (; i + 1 < n; i += 2) {
        const uint32_t b = row[i >> 1];
        idx[i] = uint8_t(b & 15);
        idx[i + 1] = uint8_t(b >> 4);
      }
      if (i < n) idx[i] = uint8_t(row[i >> 1] & 15);
      return;
    }
  }
  WalkNearest<TF, SWZ>(s, n, [&](int i, int x, int y)
                                 __attribute__((always_inline)) { idx[i] = uint8_t(TexIndex<TF, SWZ>(x, y)); });
}

// Blending as the state asks, with the two common equations spelt out.
enum : int { kBlendNone = 0, kBlendStd = 1, kBlendAdd = 2, kBlendAny = 3 };

// Against source alpha 255 the standard equation gives the source, against
// 0 the destination (and additive the destination): the terms then come to
// c * 255 -> c and c * 0 -> 0 exactly.
template <int B>
GE_INLINE uint32_t BlendAs(uint32_t s, uint32_t d) {
  if constexpr (B == kBlendStd || B == kBlendAdd) {
    const int sa = int(s >> 24);
    if (B == kBlendStd && sa == 255) return s & 0x00FFFFFFu;
    if (sa == 0) return d & 0x00FFFFFFu;
    uint32_t out = 0;
    for (int i = 0; i < 3; ++i) {
      const int st = ((2 * int(Ch(s, i)) + 1) * (2 * sa + 1)) >> 10;
      // Against a fixed factor of 255 a term is the colour itself.
      const int dt = B == kBlendStd ? ((2 * int(Ch(d, i)) + 1) * (2 * (255 - sa) + 1)) >> 10 : int(Ch(d, i));
      out |= Clamp255(st + dt) << (8 * i);
    }
    return out;
  } else {
    return Blend(s, d);
  }
}

// Depth writes of a span that passes (or of its passing pixels).
GE_INLINE void FillDepth(uint16_t* zp, int n, int64_t z, int64_t dz) {
  if (dz == 0) {
    std::fill(zp, zp + n, uint16_t(DepthAt(z)));
    return;
  }
  for (int i = 0; i < n; ++i, z += dz) zp[i] = uint16_t(DepthAt(z));
}

// ---- Eight pixels of a 16-bit buffer at once (SSE2, 16-bit lanes) ----

// Where the alpha test passes: all ones.
GE_INLINE __m128i AlphaPass8(int func, __m128i a, __m128i ref) {
  const __m128i ones = _mm_set1_epi16(-1);
  switch (func) {
    case 0: return _mm_setzero_si128();
    case 1: return ones;
    case 2: return _mm_cmpeq_epi16(a, ref);
    case 3: return _mm_xor_si128(_mm_cmpeq_epi16(a, ref), ones);
    case 4: return _mm_cmpgt_epi16(ref, a);
    case 5: return _mm_xor_si128(_mm_cmpgt_epi16(a, ref), ones);
    case 6: return _mm_cmpgt_epi16(a, ref);
    default: return _mm_xor_si128(_mm_cmpgt_epi16(ref, a), ones);
  }
}

// A blend term ((2c + 1) * f2) >> 10 with f2 = 2f + 1: the product taken
// 64 times, its top half is exactly that.
GE_INLINE __m128i Term8(__m128i c, __m128i f2) {
  return _mm_mulhi_epu16(_mm_add_epi16(_mm_slli_epi16(c, 7), _mm_set1_epi16(64)), f2);
}

// Out's pixels in eights; returns how many it drew (the rest are the caller's).
template <int F, int B, bool ZW, bool AT>
GE_INLINE int Out8(uint8_t* p, uint16_t* zp, const uint32_t* col, int n, int64_t z0, int64_t dz) {
  const __m128i ff = _mm_set1_epi32(0xFF), cap = _mm_set1_epi16(255), one = _mm_set1_epi16(1);
  const __m128i sbits = _mm_set1_epi16(int16_t(StencilBits<F>()));
  const __m128i amask = _mm_set1_epi16(int16_t(R.amask)), aref = _mm_set1_epi16(int16_t(R.aref & R.amask));
  const int afunc = R.afunc;
  const __m128i zc = _mm_set1_epi16(int16_t(DepthAt(z0)));
  int i = 0;
  for (; i + 8 <= n; i += 8) {
    const __m128i c0 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(col + i));
    const __m128i c1 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(col + i + 4));
    auto channel = [&](int sh) __attribute__((always_inline)) {
      return _mm_packs_epi32(_mm_and_si128(_mm_srli_epi32(c0, sh), ff), _mm_and_si128(_mm_srli_epi32(c1, sh), ff));
    };
    __m128i r = channel(0), g = channel(8), b = channel(16);
    const __m128i sa = channel(24);
    uint8_t* q = p + i * 2;
    const __m128i raw = _mm_loadu_si128(reinterpret_cast<const __m128i*>(q));
    if constexpr (B != kBlendNone) {
      __m128i dr, dg, db;
      Split8<F>(raw, dr, dg, db);
      const __m128i s2 = _mm_add_epi16(_mm_slli_epi16(sa, 1), one);
      if constexpr (B == kBlendStd) {
        const __m128i d2 = _mm_sub_epi16(_mm_set1_epi16(511), _mm_slli_epi16(sa, 1));
        r = _mm_add_epi16(Term8(r, s2), Term8(dr, d2));
        g = _mm_add_epi16(Term8(g, s2), Term8(dg, d2));
        b = _mm_add_epi16(Term8(b, s2), Term8(db, d2));
      } else {
        r = _mm_add_epi16(Term8(r, s2), dr);
        g = _mm_add_epi16(Term8(g, s2), dg);
        b = _mm_add_epi16(Term8(b, s2), db);
      }
      r = _mm_min_epi16(r, cap);
      g = _mm_min_epi16(g, cap);
      b = _mm_min_epi16(b, cap);
    }
    __m128i out = _mm_or_si128(Join8<F>(r, g, b), _mm_and_si128(raw, sbits));
    if constexpr (AT) {
      const __m128i pass = AlphaPass8(afunc, _mm_and_si128(sa, amask), aref);
      out = _mm_or_si128(_mm_and_si128(pass, out), _mm_andnot_si128(pass, raw));
      if constexpr (ZW) {
        if (dz == 0) {
          const __m128i zold = _mm_loadu_si128(reinterpret_cast<const __m128i*>(zp + i));
          _mm_storeu_si128(reinterpret_cast<__m128i*>(zp + i),
                           _mm_or_si128(_mm_and_si128(pass, zc), _mm_andnot_si128(pass, zold)));
        } else {
          const int m = _mm_movemask_epi8(pass);
          for (int k = 0; k < 8; ++k) {
            if ((m >> (2 * k)) & 1) zp[i + k] = uint16_t(DepthAt(z0 + int64_t(i + k) * dz));
          }
        }
      }
    }
    _mm_storeu_si128(reinterpret_cast<__m128i*>(q), out);
  }
  return i;
}

// Colours through the alpha test, a depth test whose outcome is known (only
// its writes remain), blending; the stencil bits stay as they are.
template <int F, int B, bool ZW, bool AT>
void Out(const Span& s, const uint32_t* col) {
  constexpr int bpp = F == k8888 ? 4 : 2;
  uint8_t* p = R.fb + (size_t(s.y) * R.fbw + s.x0) * bpp;
  uint16_t* zp = R.zb + size_t(s.y) * R.zbw + s.x0;
  const int n = s.x1 - s.x0;
  const int afunc = R.afunc;
  const uint32_t amask = R.amask, aref = R.aref & R.amask;
  const int64_t z0 = s.z, dz = s.dz;
  if constexpr (ZW && !AT) FillDepth(zp, n, z0, dz);
  int i = 0;
  if constexpr (F != k8888 && B != kBlendAny) {
    i = Out8<F, B, ZW, AT>(p, zp, col, n, z0, dz);
    p += i * bpp;
  }
  for (; i < n; ++i, p += bpp) {
    const uint32_t c = col[i];
    if constexpr (AT) {
      if (!Cmp(afunc, (c >> 24) & amask, aref)) continue;
      if constexpr (ZW) zp[i] = uint16_t(DepthAt(z0 + int64_t(i) * dz));
    }
    if constexpr (B == kBlendNone) {
      WriteFb<F>(p, (ReadFb<F>(p) & StencilBits<F>()) | Enc<F>(c & 0x00FFFFFFu));
    } else {
      const uint32_t sa = c >> 24;
      if constexpr (B == kBlendStd || B == kBlendAdd) {
        if (sa == 0) continue;  // the colour stays
        if (B == kBlendStd && sa == 255) {
          WriteFb<F>(p, (ReadFb<F>(p) & StencilBits<F>()) | Enc<F>(c & 0x00FFFFFFu));
          continue;
        }
      }
      const uint32_t raw = ReadFb<F>(p);
      WriteFb<F>(p, (raw & StencilBits<F>()) | Enc<F>(BlendAs<B>(c, Dec<F>(raw))));
    }
  }
}

// One colour, no texture: its alpha test was decided for the whole primitive.
template <int F, int B, bool ZW>
void OutConst(const Span& s) {
  constexpr int bpp = F == k8888 ? 4 : 2;
  uint8_t* p = R.fb + (size_t(s.y) * R.fbw + s.x0) * bpp;
  const int n = s.x1 - s.x0;
  const uint32_t c = s.color;
  if constexpr (ZW) FillDepth(R.zb + size_t(s.y) * R.zbw + s.x0, n, s.z, s.dz);
  if constexpr (B == kBlendNone) {
    const uint32_t val = Enc<F>(c & 0x00FFFFFFu);
    for (int i = 0; i < n; ++i, p += bpp) WriteFb<F>(p, (ReadFb<F>(p) & StencilBits<F>()) | val);
  } else if constexpr (B == kBlendStd || B == kBlendAdd) {
    // The source's terms and the destination's factor are the primitive's.
    int i = 0;
    if constexpr (F != k8888) {
      // Eight 16-bit pixels at a time: the source's terms and the
      // destination's factor are the primitive's.
      const int sa = int(c >> 24);
      auto term = [sa](uint32_t v) { return _mm_set1_epi16(int16_t(((2 * int(v) + 1) * (2 * sa + 1)) >> 10)); };
      const __m128i sr = term(Ch(c, 0)), sg = term(Ch(c, 1)), sb = term(Ch(c, 2));
      const __m128i d2 = _mm_set1_epi16(int16_t(2 * (255 - sa) + 1)), cap = _mm_set1_epi16(255);
      const __m128i sbits = _mm_set1_epi16(int16_t(StencilBits<F>()));
      for (; i + 8 <= n; i += 8, p += 8 * bpp) {
        const __m128i raw = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
        __m128i r, g, b;
        Split8<F>(raw, r, g, b);
        if constexpr (B == kBlendStd) {
          r = Term8(r, d2), g = Term8(g, d2), b = Term8(b, d2);
        }
        r = _mm_min_epi16(_mm_add_epi16(sr, r), cap);
        g = _mm_min_epi16(_mm_add_epi16(sg, g), cap);
        b = _mm_min_epi16(_mm_add_epi16(sb, b), cap);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(p), _mm_or_si128(Join8<F>(r, g, b), _mm_and_si128(raw, sbits)));
      }
    }
    for (; i < n; ++i, p += bpp) {
      const uint32_t raw = ReadFb<F>(p);
      WriteFb<F>(p, (raw & StencilBits<F>()) | Enc<F>(BlendAs<B>(c, Dec<F>(raw))));
    }
  } else {
    for (int i = 0; i < n; ++i, p += bpp) {
      const uint32_t raw = ReadFb<F>(p);
      WriteFb<F>(p, (raw & StencilBits<F>()) | Enc<F>(Blend(c, Dec<F>(raw))));
    }
  }
}

// The folded table of the primitive being drawn.
struct FoldView {
  const uint32_t* src;
  const uint32_t* enc;
  const uint32_t* keep;
  const uint8_t* zpass;
  const uint64_t* pairs;  // 4-bit textures on 16-bit buffers, when ready
  bool direct, zall;
  template <int N>
  void Show(const FoldTables<N>& t) {
    src = t.src, enc = t.enc, keep = t.keep, zpass = t.zpass, direct = t.direct, zall = t.zall;
  }
} g_fold;

// A folded table drawn by bits, without a branch: a texel that fails the
// alpha test (or blends to nothing) writes back what was there.
template <int F, bool ZW>
void OutFold(const Span& s, const uint8_t* idx) {
  constexpr int bpp = F == k8888 ? 4 : 2;
  uint8_t* p = R.fb + (size_t(s.y) * R.fbw + s.x0) * bpp;
  uint16_t* zp = R.zb + size_t(s.y) * R.zbw + s.x0;
  const FoldView& fd = g_fold;
  const int n = s.x1 - s.x0;
  int64_t z = s.z;
  for (int i = 0; i < n; ++i, p += bpp) {
    const uint32_t k = idx[i];
    WriteFb<F>(p, (ReadFb<F>(p) & fd.keep[k]) | fd.enc[k]);
    if constexpr (ZW) {
      zp[i] = fd.zpass[k] ? uint16_t(DepthAt(z)) : zp[i];
      z += s.dz;
    }
  }
}

// Calls put(i, index) along n texels of a linear row from texel t, forward
// or back (dir), inside the row.
template <int TF, class Put>
GE_INLINE void WalkIndices(const uint8_t* row, int t, int dir, int n, Put&& put) {
  int i = 0;
  if constexpr (TF == kT8) {
    for (; i < n; ++i, t += dir) put(i, row[t]);
  } else if (dir > 0) {
    // Two texels a byte, the low one first.
    if (t & 1) put(i++, row[(t++) >> 1] >> 4);
    for (; i + 1 < n; i += 2, t += 2) {
      const uint32_t b = row[t >> 1];
      put(i, b & 15);
      put(i + 1, b >> 4);
    }
    if (i < n) put(i, row[t >> 1] & 15);
  } else {
    if (!(t & 1)) put(i++, row[(t--) >> 1] & 15);
    for (; i + 1 < n; i += 2, t -= 2) {
      const uint32_t b = row[t >> 1];
      put(i, b >> 4);
      put(i + 1, b & 15);
    }
    if (i < n) put(i, row[t >> 1] >> 4);
  }
}

// The same for the rows of a linear texture walked texel for pixel, inside
// it, at one depth (sprites and tiles, mirrored or not), without the
// indices' stop in between. False: not such rows.
template <int TF, int F, bool ZW>
bool FoldWalk(const Span& s) {
  const int n = s.x1 - s.x0;
  const int32_t u = s.u, du = s.du;
  if (s.dv != 0 || s.dz != 0 || (du != 0x10000 && du != -0x10000) || u < 0 ||
      int64_t(u) + int64_t(du) * (n - 1) < 0) {
    return false;
  }
  const int dir = du > 0 ? 1 : -1;
  const int t = u >> 16;
  if (t >= R.tw || t + dir * (n - 1) >= R.tw) return false;
  constexpr int bpp = F == k8888 ? 4 : 2;
  const uint32_t* keep = g_fold.keep;
  const uint32_t* enc = g_fold.enc;
  const uint8_t* zpass = g_fold.zpass;
  const uint64_t* pairs = TF == kT4 && F != k8888 ? g_fold.pairs : nullptr;
  const bool zall = g_fold.zall;
  const uint16_t zc = uint16_t(DepthAt(s.z));
  int32_t v = s.v;
  for (int r = 0; r < s.rows; ++r, v += s.vstep) {
    uint8_t* p = R.fb + (size_t(s.y + r) * R.fbw + s.x0) * bpp;
    uint16_t* zp = R.zb + size_t(s.y + r) * R.zbw + s.x0;
    const uint8_t* row = R.tptr + uint32_t(WrapV(Sub16(v) >> 4)) * R.rowbytes;
    auto color = [&](int i, uint32_t k) __attribute__((always_inline)) {
      uint8_t* q = p + i * bpp;
      WriteFb<F>(q, (ReadFb<F>(q) & keep[k]) | enc[k]);
    };
    if (ZW && !zall) {
      WalkIndices<TF>(row, t, dir, n, [&](int i, uint32_t k) __attribute__((always_inline)) {
        color(i, k);
        zp[i] = zpass[k] ? zc : zp[i];
      });
      continue;
    }
    // Every texel writes the depth (or none does): the row's depths at once.
    if (ZW) std::fill(zp, zp + n, zc);
    if (!pairs) {
      WalkIndices<TF>(row, t, dir, n, color);
      continue;
    }
    // Whole bytes of texels two pixels at a time.
    auto two = [&](int i, uint64_t e) __attribute__((always_inline)) {
      uint32_t w;
      std::memcpy(&w, p + 2 * i, 4);
      w = (w & uint32_t(e >> 32)) | uint32_t(e);
      std::memcpy(p + 2 * i, &w, 4);
    };
    int i = 0, k = t;
    if (dir > 0) {
      if (k & 1) color(i++, row[(k++) >> 1] >> 4);
      for (; i + 1 < n; i += 2, k += 2) two(i, pairs[row[k >> 1]]);
      if (i < n) color(i, row[k >> 1] & 15);
    } else {
      // Mirrored: the byte's high texel comes first.
      if (!(k & 1)) color(i++, row[(k--) >> 1] & 15);
      for (; i + 1 < n; i += 2, k -= 2) {
        const uint64_t e = pairs[row[k >> 1]];
        two(i, ((e >> 16) & 0x0000FFFF0000FFFFull) | ((e << 16) & 0xFFFF0000FFFF0000ull));
      }
      if (i < n) color(i, row[k >> 1] >> 4);
    }
  }
  return true;
}

// Every rule, pixel by pixel, after a fast source (stencil, colour test,
// depth tests that depend on the buffer, logic operations, dither, masks).
template <int F>
void OutGeneral(const Span& s, const uint32_t* col) {
  constexpr int bpp = F == k8888 ? 4 : 2;
  uint8_t* p = R.fb + (size_t(s.y) * R.fbw + s.x0) * bpp;
  uint16_t* zp = R.zb + size_t(s.y) * R.zbw + s.x0;
  int64_t z = s.z;
  for (int x = s.x0; x < s.x1; ++x, p += bpp, ++zp, z += s.dz) Fragment<F>(p, zp, x, s.y, col[x - s.x0], DepthAt(z));
}

template <int F>
void SpanClear(const Span& s) {
  constexpr int bpp = F == k8888 ? 4 : 2;
  uint8_t* p = R.fb + (size_t(s.y) * R.fbw + s.x0) * bpp;
  // What the clear leaves alone: the colour, the stencil, the masked bits.
  uint32_t keep = R.wmask;
  if (!R.clear_color) keep |= 0x00FFFFFFu;
  if (!R.clear_stencil) keep |= 0xFF000000u;
  const uint32_t val = Enc<F>(s.color);
  const uint32_t keepf = Enc<F>(keep);
  const int n = s.x1 - s.x0;
  if (keep == 0xFFFFFFFFu) {
  } else if (keepf == 0 && F != k8888) {
    uint16_t* q = reinterpret_cast<uint16_t*>(p);
    if (reinterpret_cast<uintptr_t>(q) % 2 == 0) std::fill(q, q + n, uint16_t(val));
    else
      for (int i = 0; i < n; ++i) WriteFb<F>(p + i * 2, val);
  } else {
    for (int i = 0; i < n; ++i, p += bpp) WriteFb<F>(p, (ReadFb<F>(p) & keepf) | (val & ~keepf));
  }
  if (R.clear_depth && R.zb) {
    uint16_t* zp = R.zb + size_t(s.y) * R.zbw + s.x0;
    const uint16_t z = uint16_t(DepthAt(s.z));
    for (int i = 0; i < n; ++i) zp[i] = z;
  }
}

// ---- Choosing a primitive's path --------------------------------------------------------

using SpanFn = void (*)(const Span&);
using SrcFn = void (*)(const Span&, uint32_t*);
using IdxFn = void (*)(const Span&, uint8_t*);
using OutFn = void (*)(const Span&, const uint32_t*);
using FoldFn = void (*)(const Span&, const uint8_t*);

// The stages of the primitive being drawn.
struct Stages {
  SrcFn src;
  IdxFn idx;
  OutFn out;
  FoldFn fold;
  bool (*walk)(const Span&);
  SpanFn cons;
} g_st;

// Drivers: every row of a rectangle (or one row of anything else).
void SpanSrcOut(const Span& s) {
  Span r = s;
  for (int i = 0; i < s.rows; ++i, ++r.y, r.v += s.vstep) {
    g_st.src(r, g_col);
    g_st.out(r, g_col);
  }
}

void SpanFoldDirect(const Span& s) {
  if (g_st.walk && g_st.walk(s)) return;
  Span r = s;
  for (int i = 0; i < s.rows; ++i, ++r.y, r.v += s.vstep) {
    g_st.idx(r, g_idx);
    g_st.fold(r, g_idx);
  }
}

void SpanFoldBlend(const Span& s) {
  Span r = s;
  const uint32_t* src = g_fold.src;
  const int n = s.x1 - s.x0;
  for (int i = 0; i < s.rows; ++i, ++r.y, r.v += s.vstep) {
    g_st.idx(r, g_idx);
    for (int k = 0; k < n; ++k) g_col[k] = src[g_idx[k]];
    g_st.out(r, g_col);
  }
}

void SpanConst(const Span& s) {
  Span r = s;
  for (int i = 0; i < s.rows; ++i, ++r.y) g_st.cons(r);
}

template <int TF, bool SWZ, bool LIN, int F>
constexpr SpanFn GenericFn() {
  return &SpanGeneric<TF, SWZ, LIN, F>;
}

template <int TF>
SpanFn GenericTex(bool swz, bool lin, int f) {
  auto pick = [f](auto fn5650, auto fn5551, auto fn4444, auto fn8888) {
    return f == k5650 ? fn5650 : f == k5551 ? fn5551 : f == k4444 ? fn4444 : fn8888;
  };
  if (swz) {
    return lin ? pick(GenericFn<TF, true, true, k5650>(), GenericFn<TF, true, true, k5551>(),
                      GenericFn<TF, true, true, k4444>(), GenericFn<TF, true, true, k8888>())
               : pick(GenericFn<TF, true, false, k5650>(), GenericFn<TF, true, false, k5551>(),
                      GenericFn<TF, true, false, k4444>(), GenericFn<TF, true, false, k8888>());
  }
  return lin ? pick(GenericFn<TF, false, true, k5650>(), GenericFn<TF, false, true, k5551>(),
                    GenericFn<TF, false, true, k4444>(), GenericFn<TF, false, true, k8888>())
             : pick(GenericFn<TF, false, false, k5650>(), GenericFn<TF, false, false, k5551>(),
                    GenericFn<TF, false, false, k4444>(), GenericFn<TF, false, false, k8888>());
}

SpanFn ChooseGeneric(bool tex, bool lin) {
  const int f = R.fbfmt;
  if (!tex) {
    return f == k5650   ? GenericFn<kNoTex, false, false, k5650>()
           : f == k5551 ? GenericFn<kNoTex, false, false, k5551>()
           : f == k4444 ? GenericFn<kNoTex, false, false, k4444>()
                        : GenericFn<kNoTex, false, false, k8888>();
  }
  switch (R.tfmt) {
    case k5650: return GenericTex<k5650>(R.swz, lin, f);
    case k5551: return GenericTex<k5551>(R.swz, lin, f);
    case k4444: return GenericTex<k4444>(R.swz, lin, f);
    case k8888: return GenericTex<k8888>(R.swz, lin, f);
    case kT4: return GenericTex<kT4>(R.swz, lin, f);
    case kT8: return GenericTex<kT8>(R.swz, lin, f);
    case kT16: return GenericTex<kT16>(R.swz, lin, f);
    default: return GenericTex<kT32>(R.swz, lin, f);
  }
}

SpanFn ChooseClear() {
  switch (R.fbfmt) {
    case k5650: return &SpanClear<k5650>;
    case k5551: return &SpanClear<k5551>;
    case k4444: return &SpanClear<k4444>;
    default: return &SpanClear<k8888>;
  }
}

template <int TF>
SrcFn SrcForTex(bool swz, bool lin) {
  if (swz) return lin ? &SrcLinear<TF, true> : &SrcNearest<TF, true>;
  return lin ? &SrcLinear<TF, false> : &SrcNearest<TF, false>;
}

SrcFn ChooseSrc(bool lin) {
  if (!R.tex) return &SrcNoTex;
  switch (R.tfmt) {
    case k5650: return SrcForTex<k5650>(R.swz, lin);
    case k5551: return SrcForTex<k5551>(R.swz, lin);
    case k4444: return SrcForTex<k4444>(R.swz, lin);
    case k8888: return SrcForTex<k8888>(R.swz, lin);
    case kT4: return SrcForTex<kT4>(R.swz, lin);
    case kT8: return SrcForTex<kT8>(R.swz, lin);
    case kT16: return SrcForTex<kT16>(R.swz, lin);
    default: return SrcForTex<kT32>(R.swz, lin);
  }
}

IdxFn ChooseIdx() {
  if (R.tfmt == kT4) return R.swz ? &SrcIndex<kT4, true> : &SrcIndex<kT4, false>;
  return R.swz ? &SrcIndex<kT8, true> : &SrcIndex<kT8, false>;
}

template <int F, int B>
OutFn OutForZA(bool zw, bool at) {
  return zw ? (at ? &Out<F, B, true, true> : &Out<F, B, true, false>)
            : (at ? &Out<F, B, false, true> : &Out<F, B, false, false>);
}

template <int F>
struct OutFor {
  static OutFn Get(int b, bool zw, bool at) {
    switch (b) {
      case kBlendNone: return OutForZA<F, kBlendNone>(zw, at);
      case kBlendStd: return OutForZA<F, kBlendStd>(zw, at);
      case kBlendAdd: return OutForZA<F, kBlendAdd>(zw, at);
      default: return OutForZA<F, kBlendAny>(zw, at);
    }
  }
  static SpanFn Const(int b, bool zw) {
    switch (b) {
      case kBlendNone: return zw ? &OutConst<F, kBlendNone, true> : &OutConst<F, kBlendNone, false>;
      case kBlendStd: return zw ? &OutConst<F, kBlendStd, true> : &OutConst<F, kBlendStd, false>;
      case kBlendAdd: return zw ? &OutConst<F, kBlendAdd, true> : &OutConst<F, kBlendAdd, false>;
      default: return zw ? &OutConst<F, kBlendAny, true> : &OutConst<F, kBlendAny, false>;
    }
  }
  static FoldFn Fold(bool zw) { return zw ? &OutFold<F, true> : &OutFold<F, false>; }
  static bool (*Walk(bool t4, bool zw))(const Span&) {
    if (t4) return zw ? &FoldWalk<kT4, F, true> : &FoldWalk<kT4, F, false>;
    return zw ? &FoldWalk<kT8, F, true> : &FoldWalk<kT8, F, false>;
  }
  static OutFn General() { return &OutGeneral<F>; }
};

OutFn ChooseOut(int b, bool zw, bool at) {
  switch (R.fbfmt) {
    case k5650: return OutFor<k5650>::Get(b, zw, at);
    case k5551: return OutFor<k5551>::Get(b, zw, at);
    case k4444: return OutFor<k4444>::Get(b, zw, at);
    default: return OutFor<k8888>::Get(b, zw, at);
  }
}

SpanFn ChooseConst(int b, bool zw) {
  switch (R.fbfmt) {
    case k5650: return OutFor<k5650>::Const(b, zw);
    case k5551: return OutFor<k5551>::Const(b, zw);
    case k4444: return OutFor<k4444>::Const(b, zw);
    default: return OutFor<k8888>::Const(b, zw);
  }
}

bool (*ChooseWalk(bool zw))(const Span&) {
  if (R.swz) return nullptr;
  const bool t4 = R.tfmt == kT4;
  switch (R.fbfmt) {
    case k5650: return OutFor<k5650>::Walk(t4, zw);
    case k5551: return OutFor<k5551>::Walk(t4, zw);
    case k4444: return OutFor<k4444>::Walk(t4, zw);
    default: return OutFor<k8888>::Walk(t4, zw);
  }
}

FoldFn ChooseFold(bool zw) {
  switch (R.fbfmt) {
    case k5650: return OutFor<k5650>::Fold(zw);
    case k5551: return OutFor<k5551>::Fold(zw);
    case k4444: return OutFor<k4444>::Fold(zw);
    default: return OutFor<k8888>::Fold(zw);
  }
}

OutFn ChooseGeneralOut() {
  switch (R.fbfmt) {
    case k5650: return OutFor<k5650>::General();
    case k5551: return OutFor<k5551>::General();
    case k4444: return OutFor<k4444>::General();
    default: return OutFor<k8888>::General();
  }
}

// What `color` makes of each of n decoded colour-table entries.
template <int N>
void FillFold(FoldTables<N>& t, const uint32_t* lut, uint32_t color) {
  const uint32_t stencil = R.fbfmt == k5650 ? 0u : R.fbfmt == k5551 ? 0x8000u : R.fbfmt == k4444 ? 0xF000u : 0xFF000000u;
  const uint32_t ref = R.aref & R.amask;
  t.direct = true;
  for (int i = 0; i < N; ++i) {
    const uint32_t src = TexFunc(color, lut[i]);
    t.src[i] = src;
    const uint32_t sa = src >> 24;
    uint32_t rgb = src & 0x00FFFFFFu;
    switch (R.fbfmt) {
      case k5650: rgb = Enc<k5650>(rgb); break;
      case k5551: rgb = Enc<k5551>(rgb); break;
      case k4444: rgb = Enc<k4444>(rgb); break;
      default: break;
    }
    if (R.atest && !Cmp(R.afunc, sa & R.amask, ref)) {
      t.keep[i] = ~0u, t.enc[i] = 0, t.zpass[i] = 0;  // nothing written
    } else if (R.bkind == kBlendNone || (R.bkind == kBlendStd && sa == 255)) {
      t.keep[i] = stencil, t.enc[i] = rgb, t.zpass[i] = 1;
    } else if ((R.bkind == kBlendStd || R.bkind == kBlendAdd) && sa == 0) {
      t.keep[i] = ~0u, t.enc[i] = 0, t.zpass[i] = 1;  // the colour stays; depth is written
    } else {
      t.direct = false;
    }
  }
  t.zall = t.direct && std::all_of(t.zpass, t.zpass + N, [](uint8_t z) { return z != 0; });
}

void FoldStateKey(uint32_t color, uint32_t* key) {
  key[0] = color;
  key[1] = g_regs.cmd[kClutFormat];
  key[2] = uint32_t(R.bkind);
  key[3] = uint32_t(R.tfunc) | (R.trgba << 4) | (R.dbl << 5) | (uint32_t(R.fbfmt) << 8) | (uint32_t(R.atest) << 12) |
           (uint32_t(R.afunc) << 16) | (uint32_t(R.tfmt) << 20);
  key[4] = uint32_t(R.aref) | (uint32_t(R.amask) << 8);
  key[5] = R.env;
}

// Folded tables of 4-bit textures, found by what they are made of: the state
// and the sixteen colour-table entries as stored. Programs switch among a
// few palettes from one sprite to the next; keyed by contents, an entry is
// never stale.
constexpr int kFold4Words = kFoldStateWords + 16;
struct Fold4 {
  bool valid = false;
  uint32_t key[kFold4Words];
  FoldTables<16> t;
  // For 16-bit buffers, once the table is used again: each byte of texels
  // as two pixels, their bits (low half) and the bits they keep (high half).
  bool pairs_ready = false;
  uint64_t pairs[256];
};
Fold4 g_fold4[256];

uint32_t ClutXform::RawAt(uint32_t idx) const {
  return fmt == 3 ? Ld<uint32_t>(g_regs.clut + (idx & 0xFF) * 4) : Ld<uint16_t>(g_regs.clut + (idx & 0x1FF) * 2);
}
uint32_t ClutXform::Decode(uint32_t raw) const { return fmt == 3 ? raw : DecAny(fmt, raw); }

void BuildLut();

// Is the colour table of a 4- or 8-bit texture folded with one colour, the
// texture function and the alpha test into a per-index table, and is it ready?
bool PrepareFold(uint32_t color) {
  if (R.tfmt == kT4) {
    uint32_t key[kFold4Words];
    FoldStateKey(color, key);
    const ClutXform x(key[1]);
    for (uint32_t i = 0; i < 16; ++i) key[kFoldStateWords + i] = x.Raw(i);
    uint64_t h = 0;
    for (int i = 0; i < kFold4Words; i += 2) {
      h += (uint64_t(key[i]) | uint64_t(key[i + 1]) << 32) * (0x9E3779B97F4A7C15ull + 2 * uint64_t(i));
    }
    h ^= h >> 29;
    Fold4& f = g_fold4[(h * 0xBF58476D1CE4E5B9ull) >> 56];
    if (!f.valid || std::memcmp(f.key, key, sizeof key) != 0) {
      uint32_t lut[16];
      for (int i = 0; i < 16; ++i) lut[i] = x.Decode(key[kFoldStateWords + i]);
      FillFold(f.t, lut, color);
      std::memcpy(f.key, key, sizeof key);
      f.valid = true;
      f.pairs_ready = false;
    } else if (!f.pairs_ready && R.fbfmt != k8888) {
      for (uint32_t b = 0; b < 256; ++b) {
        const uint32_t lo = b & 15, hi = b >> 4;
        const uint32_t enc = f.t.enc[lo] | (f.t.enc[hi] << 16);
        const uint32_t keep = (f.t.keep[lo] & 0xFFFF) | (f.t.keep[hi] << 16);
        f.pairs[b] = enc | (uint64_t(keep) << 32);
      }
      f.pairs_ready = true;
    }
    g_fold.Show(f.t);
    g_fold.pairs = f.pairs_ready ? f.pairs : nullptr;
    return true;
  }
  if (R.tfmt != kT8) return false;
  BuildLut();
  Fold& fd = R.fold;
  uint32_t key[kFoldStateWords];
  FoldStateKey(color, key);
  if (!fd.valid || fd.clut_version != R.lut_version || std::memcmp(fd.key, key, sizeof key) != 0) {
    FillFold(fd.t, R.lut, color);
    std::memcpy(fd.key, key, sizeof key);
    fd.clut_version = R.lut_version;
    fd.valid = true;
  }
  g_fold.Show(fd.t);
  g_fold.pairs = nullptr;
  return true;
}

// ---- State ---------------------------------------------------------------------------

// The colour table through the index transform, for the texture's format
// (kept while neither changes).
void BuildLut() {
  if (!(R.tex && !R.tex_bad && R.tfmt >= kT4)) return;
  const uint32_t cf = g_regs.cmd[kClutFormat];
  if (R.lut_valid && R.lut_version == g_regs.clut_version && R.lut_cf == cf && R.lut_tfmt == R.tfmt) return;
  R.lut_valid = true;
  R.lut_version = g_regs.clut_version;
  R.lut_cf = cf;
  R.lut_tfmt = R.tfmt;
  const ClutXform x(cf);
  R.clutx = x;
  if (R.tfmt == kT4 || R.tfmt == kT8) {
    const uint32_t n = R.tfmt == kT4 ? 16 : 256;
    for (uint32_t i = 0; i < n; ++i) R.lut[i] = x.Decode(x.Raw(i));
  } else {
    // 16- and 32-bit values go through the transform as they are drawn.
    for (uint32_t i = 0; i < 512; ++i) R.clut_dec[i] = x.Decode(x.RawAt(i));
  }
  R.fold.valid = false;
}

void Rebuild() {
  const uint32_t* c = g_regs.cmd;
  R.fbfmt = int(c[kFrameBufPixFormat] & 3);
  const uint32_t fb_off = c[kFrameBufPtr] & (kVramSize - 1);
  R.fbw = int(c[kFrameBufWidth] & 0x7FF);
  const int bpp = R.fbfmt == k8888 ? 4 : 2;
  R.fb = Vram() + fb_off;
  R.fb_rows = R.fbw ? int((kVramSize - fb_off) / uint32_t(R.fbw * bpp)) : 0;
  const uint32_t zb_off = c[kZBufPtr] & (kVramSize - 1) & ~1u;
  R.zbw = int(c[kZBufWidth] & 0x7FF);
  R.zb = reinterpret_cast<uint16_t*>(Vram() + zb_off);
  R.zb_rows = R.zbw ? int((kVramSize - zb_off) / uint32_t(R.zbw * 2)) : 0;
  R.sx0 = int(c[kScissor1] & 0x3FF);
  R.sy0 = int((c[kScissor1] >> 10) & 0x3FF);
  R.sx1 = int(c[kScissor2] & 0x3FF) + 1;
  R.sy1 = int((c[kScissor2] >> 10) & 0x3FF) + 1;

  R.clear = c[kClearMode] & 1;
  R.clear_color = (c[kClearMode] >> 8) & 1;
  R.clear_stencil = (c[kClearMode] >> 9) & 1;
  R.clear_depth = (c[kClearMode] >> 10) & 1;

  R.atest = (c[kAlphaTestEnable] & 1) && !R.clear;
  R.afunc = uint8_t(c[kAlphaTest] & 7);
  R.aref = uint8_t(c[kAlphaTest] >> 8);
  R.amask = uint8_t(c[kAlphaTest] >> 16);
  if (R.atest && R.afunc == 1) R.atest = false;
  R.ztest = (c[kZTestEnable] & 1) && !R.clear;
  R.zfunc = uint8_t(c[kZTest] & 7);
  R.zwrite = R.ztest && !(c[kZWriteDisable] & 1);
  if (R.ztest && R.zfunc == 1 && !R.zwrite) R.ztest = false;
  R.stest = (c[kStencilTestEnable] & 1) && !R.clear;
  R.sfunc = uint8_t(c[kStencilTest] & 7);
  R.sref = uint8_t(c[kStencilTest] >> 8);
  R.smask = uint8_t(c[kStencilTest] >> 16);
  R.sop_fail = uint8_t(c[kStencilOp] & 7);
  R.sop_zfail = uint8_t((c[kStencilOp] >> 8) & 7);
  R.sop_zpass = uint8_t((c[kStencilOp] >> 16) & 7);
  R.cfunc = uint8_t(c[kColorTest] & 3);
  R.ctest = (c[kColorTestEnable] & 1) && !R.clear && R.cfunc != 1;  // 1 passes everything
  R.cref = c[kColorRef];
  R.cmask = c[kColorTestMask];
  R.blend = (c[kAlphaBlendEnable] & 1) && !R.clear;
  R.bsrc = uint8_t(c[kBlendMode] & 0xF);
  R.bdst = uint8_t((c[kBlendMode] >> 4) & 0xF);
  R.beq = uint8_t((c[kBlendMode] >> 8) & 7);
  R.fixa = c[kBlendFixedA];
  R.fixb = c[kBlendFixedB];
  R.blend_std = R.beq == 0 && R.bsrc == 2 && R.bdst == 3;
  R.logic = (c[kLogicOpEnable] & 1) && !R.clear && (c[kLogicOp] & 0xF) != 3;
  R.lop = uint8_t(c[kLogicOp] & 0xF);
  R.dither = (c[kDitherEnable] & 1) && !R.clear;
  for (int row = 0; row < 4; ++row) {
    const uint32_t d = c[kDith1 + row];
    for (int i = 0; i < 4; ++i) {
      int v = int((d >> (4 * i)) & 15);
      R.dith[row * 4 + i] = int8_t(v >= 8 ? v - 16 : v);
    }
  }
  R.wmask = (c[kMaskRgb] & 0xFFFFFF) | ((c[kMaskAlpha] & 0xFF) << 24);
  R.gouraud = c[kShadeMode] & 1;
  R.fast = !(R.stest || R.ctest || R.logic || R.dither || R.wmask);
  R.bkind = !R.blend ? kBlendNone
            : R.blend_std ? kBlendStd
            : (R.beq == 0 && R.bsrc == 2 && R.bdst >= 10 && (R.fixb & 0xFFFFFF) == 0xFFFFFF) ? kBlendAdd
                          : kBlendAny;

  R.tex = (c[kTextureMapEnable] & 1) && !R.clear;
  R.tex_bad = false;
  if (R.tex) {
    R.tfmt = int(c[kTexFormat] & 0xF);
    R.swz = c[kTexMode] & 1;
    R.taddr = JoinAddr(c[kTexBufWidth0], c[kTexAddr0]);
    R.tbw = int(c[kTexBufWidth0] & 0x7FF);
    const int wl = std::min(int(c[kTexSize0] & 0xF), 9), hl = std::min(int((c[kTexSize0] >> 8) & 0xF), 9);
    R.tw = 1 << wl;
    R.th = 1 << hl;
    R.clamp_u = c[kTexWrap] & 1;
    R.clamp_v = (c[kTexWrap] >> 8) & 1;
    R.wmask_u = R.tw - 1;
    R.wmask_v = R.th - 1;
    R.max_u = R.tw - 1;
    R.max_v = R.th - 1;
    R.min_linear = c[kTexFilter] & 1;
    R.mag_linear = (c[kTexFilter] >> 8) & 1;
    R.tfunc = uint8_t(c[kTexFunc] & 7);
    R.trgba = (c[kTexFunc] >> 8) & 1;
    R.dbl = (c[kTexFunc] >> 16) & 1;
    R.env = c[kTexEnvColor];
    if (R.tfmt > kT32) {
      ReportBad(Bad::kTextureRange, "ge: compressed texture formats are not drawn; primitives skipped");
      R.tex_bad = true;
    } else {
      int bits = R.tfmt == kT4 ? 4 : R.tfmt == kT8 ? 8 : (R.tfmt == k8888 || R.tfmt == kT32) ? 32 : 16;
      R.rowbytes = uint32_t(R.tbw) * bits / 8;
      R.blockrow = ((R.rowbytes + 15) & ~15u) * 8;
      // The farthest byte any texel of the texture can come from.
      const uint32_t xb = uint32_t(R.tw - 1) * bits / 8;
      const uint32_t y = uint32_t(R.th - 1);
      const uint64_t last = R.swz ? uint64_t(y >> 3) * R.blockrow + (y & 7) * 16 + ((xb >> 4) << 7) + (xb & 15)
                                  : uint64_t(y) * R.rowbytes + xb;
      const uint64_t span = last + (bits >= 8 ? bits / 8 : 1);
      R.tptr = GuestSpan(R.taddr, span, false);
      if (!R.tptr) {
        ReportBad(Bad::kTextureRange,
                  "ge: texture at 0x%08x (%d x %d, buffer width %d) lies outside memory; primitives skipped",
                  R.taddr, R.tw, R.th, R.tbw);
        R.tex_bad = true;
      } else if (R.tfmt >= kT4) {
        BuildLut();
      }
    }
  }
  g_state_dirty = false;
}

// The drawing area after the scissor and the buffers' bounds.
struct Clip {
  int x0, y0, x1, y1;
};

bool TargetClip(Clip& k, bool need_depth) {
  k.x0 = R.sx0;
  k.y0 = R.sy0;
  k.x1 = std::min(R.sx1, R.fbw);
  k.y1 = std::min(R.sy1, R.fb_rows);
  if (R.fbw == 0) {
    ReportBad(Bad::kFrameBuffer, "ge: drawing with no frame buffer width; skipped");
    return false;
  }
  if (need_depth) {
    if (R.zbw == 0) {
      ReportBad(Bad::kDepthBuffer, "ge: depth used with no depth buffer width; skipped");
      return false;
    }
    k.x1 = std::min(k.x1, R.zbw);
    k.y1 = std::min(k.y1, R.zb_rows);
  }
  return k.x0 < k.x1 && k.y0 < k.y1;
}

bool NeedDepth() { return R.ztest || (R.clear && R.clear_depth); }

// ---- Primitives -----------------------------------------------------------------------

// floor() without a library call (SSE2 has no rounding instruction).
inline int64_t Floor64(double v) {
  if (!(v > -9.0e18 && v < 9.0e18)) return v > 0 ? INT64_MAX / 2 : INT64_MIN / 2;
  int64_t i = int64_t(v);
  return double(i) > v ? i - 1 : i;
}
// A 16.16 value, held at +-INT32_MAX where it would pass 32 bits (so that
// its negation fits too).
inline int32_t Sat32(int64_t f) { return f > INT32_MAX ? INT32_MAX : f < -INT32_MAX ? -INT32_MAX : int32_t(f); }
inline int32_t Fix16(double v) { return Sat32(Floor64(v * 65536.0 + 0.5)); }
inline int64_t Fix16z(double v) { return Floor64(v * 65536.0 + 0.5); }
inline int FloorPx(double v) {
  const int64_t f = Floor64(v);
  return f > (1 << 24) ? (1 << 24) : f < -(1 << 24) ? -(1 << 24) : int(f);
}
inline int Sub(float v) {
  const int64_t f = Floor64(double(v) * 16.0 + 0.5);
  return f > (1 << 28) ? (1 << 28) : f < -(1 << 28) ? -(1 << 28) : int(f);
}

// Smallest px with 16 * px + 8 >= a (a in 1/16 pixel).
inline int FirstCentre(int64_t a) {
  int64_t n = a - 8;
  return int(n >= 0 ? (n + 15) / 16 : -((-n) / 16));
}

struct Draw {
  SpanFn fn;
  Clip k;
  bool tex;
  bool rows;  // the span function draws s.rows rows
};

// The span functions step texture coordinates in 32 bits, across a span and
// down the rows of a rectangle: whether every step of this span stays within
// that range (checked at the corners: the steps are linear).
bool StepsFit(const Span& s) {
  const int64_t n = s.x1 - s.x0, rows = s.rows;
  auto fits = [](int64_t f) { return f >= -INT32_MAX && f <= INT32_MAX; };
  const int64_t last_row = int64_t(s.v) + int64_t(s.vstep) * (rows - 1);
  return fits(int64_t(s.u) + int64_t(s.du) * n) && fits(int64_t(s.v) + int64_t(s.vstep) * rows) &&
         fits(last_row + int64_t(s.dv) * n);
}

// A span whose coordinates would leave 32 bits (far outside the texture, or
// a steep slope across a long span) is drawn pixel by pixel, each pixel's
// coordinates held at the range's end as a start coordinate is.
void DrawHeldSpan(SpanFn fn, const Span& s) {
  const int n = s.x1 - s.x0;
  for (int r = 0; r < s.rows; ++r) {
    const int64_t v = int64_t(s.v) + int64_t(s.vstep) * r;
    for (int i = 0; i < n; ++i) {
      Span p = s;
      p.y = s.y + r;
      p.x0 = s.x0 + i;
      p.x1 = p.x0 + 1;
      p.rows = 1;
      p.vstep = 0;
      p.u = Sat32(int64_t(s.u) + int64_t(s.du) * i);
      p.v = Sat32(v + int64_t(s.dv) * i);
      p.du = p.dv = 0;
      p.z = s.z + s.dz * i;
      for (int k = 0; k < 4; ++k) p.c[k] = int32_t(s.c[k] + int64_t(s.dc[k]) * i);
      fn(p);
    }
  }
}

GE_INLINE void Emit(const Draw& d, const Span& s) {
  if (!d.tex || StepsFit(s)) d.fn(s);
  else DrawHeldSpan(d.fn, s);
}

// The depth test's outcome for every pixel of a primitive: 1 passes, 0
// fails, -1 depends on the buffer. `z` is the primitive's depth when
// `zconst`.
int DepthOutcome(bool zconst, uint32_t z) {
  switch (R.zfunc) {
    case 0: return 0;
    case 1: return 1;
    case 4: return zconst && z == 0xFFFF ? 0 : -1;  // z < d
    case 5: return zconst && z == 0 ? 1 : -1;       // z <= d
    case 6: return zconst && z == 0 ? 0 : -1;       // z > d
    case 7: return zconst && z == 0xFFFF ? 1 : -1;  // z >= d
    default: return -1;
  }
}

// Decides how this primitive's pixels are drawn. `flat_color` is the colour
// when the primitive has one colour; `scale` the texels per pixel; `zconst`
// says that every pixel has depth `z`. False: nothing to draw.
bool Setup(Draw& d, bool one_color, uint32_t flat_color, double scale, bool zconst = false, uint32_t z = 0) {
  if (R.tex && R.tex_bad) return false;
  if (!TargetClip(d.k, NeedDepth())) return false;
  d.tex = R.tex;
  d.rows = false;
  if (R.clear) {
    d.fn = ChooseClear();
    return true;
  }
  const bool lin = R.tex && (scale > 1.0 ? R.min_linear : R.mag_linear);
  if (!g_fast_paths) {
    BuildLut();
    d.fn = ChooseGeneric(R.tex, lin);
    return true;
  }
  d.rows = true;
  const int zout = R.ztest ? DepthOutcome(zconst, z) : 1;
  if (!R.fast || zout < 0) {
    BuildLut();
    g_st.src = ChooseSrc(lin);
    g_st.out = ChooseGeneralOut();
    d.fn = &SpanSrcOut;
    return true;
  }
  if (zout == 0) return false;  // no pixel passes, and nothing else is written
  const bool zw = R.ztest && R.zwrite;
  int bkind = R.bkind;
  bool atest = R.atest;
  // One colour, and texels that are all opaque or whose alpha is not taken:
  // every fragment has the same alpha, so its alpha test is decided here,
  // and the standard blend of an opaque fragment is the fragment.
  if (one_color && (!R.tex || !R.trgba || R.tfmt == k5650)) {
    const uint32_t a = (R.tex ? TexFunc(flat_color, 0xFF000000u) : flat_color) >> 24;
    if (atest && !Cmp(R.afunc, a & R.amask, R.aref & R.amask)) return false;
    atest = false;
    if (bkind == kBlendStd && a == 255) bkind = kBlendNone;
  }
  if (!R.tex && one_color) {
    g_st.cons = ChooseConst(bkind, zw);
    d.fn = &SpanConst;
    return true;
  }
  if (R.tex && !lin && one_color && PrepareFold(flat_color)) {
    g_st.idx = ChooseIdx();
    if (g_fold.direct) {
      g_st.fold = ChooseFold(zw);
      g_st.walk = ChooseWalk(zw);
      d.fn = &SpanFoldDirect;
    } else {
      g_st.out = ChooseOut(R.bkind, zw, R.atest);
      d.fn = &SpanFoldBlend;
    }
    return true;
  }
  BuildLut();
  g_st.src = ChooseSrc(lin);
  g_st.out = ChooseOut(bkind, zw, atest);
  d.fn = &SpanSrcOut;
  return true;
}

// An axis-aligned rectangle: sprites, and quads that are rectangles.
void DrawRect(const Vertex& a, const Vertex& b, uint32_t color, float zf) {
  const int X0 = Sub(a.x), Y0 = Sub(a.y), X1 = Sub(b.x), Y1 = Sub(b.y);
  if (X0 == X1 || Y0 == Y1) return;
  // Texel for pixel (mirrored or not) is the common case: the quotient
  // without a division.
  auto ratio = [](double num, double den) { return num == den ? 1.0 : num == -den ? -1.0 : num / den; };
  const double dudx = ratio(double(b.u - a.u) * 16.0, double(X1 - X0));
  const double dvdy = ratio(double(b.v - a.v) * 16.0, double(Y1 - Y0));
  const uint32_t depth = DepthAt(Fix16z(zf));
  const double scale = std::max(std::fabs(dudx), std::fabs(dvdy));
  // The rectangles of one primitive (a batch of sprites) mostly share their
  // colour, depth and filter: then they share the decisions.
  static struct {
    uint64_t serial = 0;
    uint32_t color, depth;
    bool lin, ok;
    Draw d;
  } memo;
  const bool lin = R.tex && (scale > 1.0 ? R.min_linear : R.mag_linear);
  if (!(memo.serial == g_prim_serial && memo.color == color && memo.depth == depth && memo.lin == lin)) {
    memo.ok = Setup(memo.d, true, color, scale, true, depth);
    memo.serial = g_prim_serial, memo.color = color, memo.depth = depth, memo.lin = lin;
  }
  if (!memo.ok) return;
  const Draw d = memo.d;
  const int px0 = std::max(FirstCentre(std::min(X0, X1)), d.k.x0);
  const int px1 = std::min(FirstCentre(std::max(X0, X1)), d.k.x1);
  const int py0 = std::max(FirstCentre(std::min(Y0, Y1)), d.k.y0);
  const int py1 = std::min(FirstCentre(std::max(Y0, Y1)), d.k.y1);
  if (px0 >= px1 || py0 >= py1) return;
  Span s{};
  s.x0 = px0;
  s.x1 = px1;
  s.color = color;
  s.gouraud = false;
  s.z = int64_t(depth) << 16;
  s.dz = 0;
  if (d.tex) {
    s.u = Fix16(a.u + ((px0 * 16 + 8) - X0) / 16.0 * dudx);
    s.du = Fix16(dudx);
    s.dv = 0;
  }
  const int32_t v0 = d.tex ? Fix16(a.v + ((py0 * 16 + 8) - Y0) / 16.0 * dvdy) : 0;
  const int32_t dv = d.tex ? Fix16(dvdy) : 0;
  if (d.rows) {
    s.y = py0;
    s.v = v0;
    s.rows = py1 - py0;
    s.vstep = dv;
    Emit(d, s);
    return;
  }
  for (int y = py0; y < py1; ++y) {
    s.y = y;
    s.v = Sat32(int64_t(v0) + int64_t(dv) * (y - py0));
    Emit(d, s);
  }
}

void DrawTriangle(const Vertex& a, const Vertex& b0, const Vertex& c0, uint32_t provoking) {
  const Vertex* pb = &b0;
  const Vertex* pc = &c0;
  int64_t Xa = Sub(a.x), Ya = Sub(a.y), Xb = Sub(pb->x), Yb = Sub(pb->y), Xc = Sub(pc->x), Yc = Sub(pc->y);
  int64_t area = (Xb - Xa) * (Yc - Ya) - (Xc - Xa) * (Yb - Ya);
  if (area == 0) return;
  if (area < 0) {
    std::swap(pb, pc);
    std::swap(Xb, Xc);
    std::swap(Yb, Yc);
    area = -area;
  }
  const Vertex& b = *pb;
  const Vertex& c = *pc;
  const bool one_color = !R.gouraud || (a.color == b.color && b.color == c.color);
  const uint32_t flat = R.gouraud ? a.color : provoking;
  // Attribute planes, in pixels.
  const double xa = Xa / 16.0, ya = Ya / 16.0;
  const double e1x = (Xb - Xa) / 16.0, e1y = (Yb - Ya) / 16.0, e2x = (Xc - Xa) / 16.0, e2y = (Yc - Ya) / 16.0;
  const double den = e1x * e2y - e2x * e1y;
  auto plane = [&](double fa, double fb, double fc, double& ddx, double& ddy) {
    ddx = ((fb - fa) * e2y - (fc - fa) * e1y) / den;
    ddy = ((fc - fa) * e1x - (fb - fa) * e2x) / den;
  };
  double dudx = 0, dudy = 0, dvdx = 0, dvdy = 0, dzdx, dzdy;
  if (R.tex) {
    plane(a.u, b.u, c.u, dudx, dudy);
    plane(a.v, b.v, c.v, dvdx, dvdy);
  }
  plane(a.z, b.z, c.z, dzdx, dzdy);
  const double scale = std::max(std::hypot(dudx, dvdx), std::hypot(dudy, dvdy));
  Draw d;
  // Equal depths make a plane of slope zero: every pixel has that depth.
  const bool zconst = a.z == b.z && b.z == c.z && std::fabs(a.z) < 1e30f;
  if (!Setup(d, one_color, flat, scale, zconst, zconst ? DepthAt(Fix16z(a.z)) : 0)) return;
  double dcdx[4] = {}, dcdy[4] = {};
  if (!one_color) {
    for (int i = 0; i < 4; ++i) plane(Ch(a.color, i), Ch(b.color, i), Ch(c.color, i), dcdx[i], dcdy[i]);
  }
  // Edge functions E = A x + B y + C, positive inside.
  struct Edge {
    int64_t A, B, C;
    int bias;
  } e[3];
  const int64_t P[3][2] = {{Xa, Ya}, {Xb, Yb}, {Xc, Yc}};
  for (int i = 0; i < 3; ++i) {
    const int64_t* p = P[i];
    const int64_t* q = P[(i + 1) % 3];
    e[i].A = -(q[1] - p[1]);
    e[i].B = q[0] - p[0];
    e[i].C = -(e[i].A * p[0] + e[i].B * p[1]);
    const bool top_left = e[i].A > 0 || (e[i].A == 0 && e[i].B > 0);
    e[i].bias = top_left ? 0 : -1;
  }
  const int64_t ymin = std::min({Ya, Yb, Yc}), ymax = std::max({Ya, Yb, Yc});
  const int py0 = std::max(FirstCentre(ymin), d.k.y0);
  const int py1 = std::min(FirstCentre(ymax + 1), d.k.y1);
  Span s{};
  s.gouraud = !one_color && !R.clear;
  s.color = R.clear ? provoking : flat;
  for (int py = py0; py < py1; ++py) {
    const int64_t ys = int64_t(py) * 16 + 8;
    int lo = d.k.x0, hi = d.k.x1 - 1;
    bool empty = false;
    for (const Edge& E : e) {
      const int64_t K = E.B * ys + E.C + E.bias;
      if (E.A > 0) {
        const int64_t num = -K - 8 * E.A, den16 = 16 * E.A;
        const int64_t m = num >= 0 ? (num + den16 - 1) / den16 : -((-num) / den16);
        if (m > lo) lo = int(std::min<int64_t>(m, 1 << 20));
      } else if (E.A < 0) {
        const int64_t Ap = -E.A;
        const int64_t num = K - 8 * Ap, den16 = 16 * Ap;
        const int64_t m = num >= 0 ? num / den16 : -((-num + den16 - 1) / den16);
        if (m < hi) hi = int(std::max<int64_t>(m, -(1 << 20)));
      } else if (K < 0) {
        empty = true;
      }
    }
    if (empty || lo > hi) continue;
    const double cx = lo + 0.5 - xa, cy = py + 0.5 - ya;
    s.y = py;
    s.x0 = lo;
    s.x1 = hi + 1;
    if (d.tex) {
      s.u = Fix16(a.u + dudx * cx + dudy * cy);
      s.v = Fix16(a.v + dvdx * cx + dvdy * cy);
      s.du = Fix16(dudx);
      s.dv = Fix16(dvdx);
    }
    s.z = Fix16z(a.z + dzdx * cx + dzdy * cy);
    s.dz = Fix16z(dzdx);
    if (s.gouraud) {
      for (int i = 0; i < 4; ++i) {
        s.c[i] = Fix16(Ch(a.color, i) + dcdx[i] * cx + dcdy[i] * cy);
        s.dc[i] = Fix16(dcdx[i]);
      }
    }
    Emit(d, s);
  }
}

// A strip of four vertices (top-left, top-right, bottom-left, bottom-right)
// that is an axis-aligned rectangle with an axis-aligned texture draws as
// a rectangle: the same pixels, faster.
bool QuadAsRect(const Vertex* v) {
  if (!(v[0].y == v[1].y && v[2].y == v[3].y && v[0].x == v[2].x && v[1].x == v[3].x)) return false;
  if (R.tex && !(v[0].v == v[1].v && v[2].v == v[3].v && v[0].u == v[2].u && v[1].u == v[3].u)) return false;
  if (!(v[0].z == v[1].z && v[0].z == v[2].z && v[0].z == v[3].z)) return false;
  uint32_t color;
  if (R.gouraud || R.clear) {
    if (!(v[0].color == v[1].color && v[0].color == v[2].color && v[0].color == v[3].color)) return false;
    color = v[0].color;
  } else {
    if (v[2].color != v[3].color) return false;
    color = v[3].color;
  }
  Vertex a = v[0], b = v[3];
  DrawRect(a, b, color, v[0].z);
  return true;
}

void DrawPoint(const Vertex& v) {
  Draw d;
  if (!Setup(d, true, v.color, 1.0)) return;
  const int px = FloorPx(v.x), py = FloorPx(v.y);
  if (px < d.k.x0 || px >= d.k.x1 || py < d.k.y0 || py >= d.k.y1) return;
  Span s{};
  s.y = py;
  s.x0 = px;
  s.x1 = px + 1;
  s.color = v.color;
  s.u = Fix16(v.u);
  s.v = Fix16(v.v);
  s.z = Fix16z(v.z);
  d.fn(s);
}

void DrawLine(const Vertex& a, const Vertex& b) {
  Draw d;
  if (!Setup(d, !R.gouraud || a.color == b.color, R.gouraud ? a.color : b.color, 1.0)) return;
  const double dx = b.x - a.x, dy = b.y - a.y;
  const double len = std::max(std::fabs(dx), std::fabs(dy));
  // Past the drawing area's size a line only gets sparser.
  const int steps = len >= 4096.0 ? 4096 : len >= 1.0 ? int(len) : 0;
  if (steps == 0) return;
  for (int i = 0; i < steps; ++i) {  // the last point is not drawn
    const double t = (i + 0.5) / steps;
    const int px = FloorPx(a.x + dx * t), py = FloorPx(a.y + dy * t);
    if (px < d.k.x0 || px >= d.k.x1 || py < d.k.y0 || py >= d.k.y1) continue;
    Span s{};
    s.y = py;
    s.x0 = px;
    s.x1 = px + 1;
    s.color = R.gouraud ? 0 : b.color;
    if (R.gouraud) {
      for (int k = 0; k < 4; ++k) s.c[k] = Fix16(Ch(a.color, k) + (double(Ch(b.color, k)) - Ch(a.color, k)) * t);
      s.gouraud = a.color != b.color;
      if (!s.gouraud) s.color = a.color;
    }
    s.u = Fix16(a.u + (b.u - a.u) * t);
    s.v = Fix16(a.v + (b.v - a.v) * t);
    s.z = Fix16z(a.z + (b.z - a.z) * t);
    d.fn(s);
  }
}

}  // namespace

void ResetRaster() {
  R.lut_valid = false;
  R.fold.valid = false;
  for (Fold4& f : g_fold4) f.valid = f.pairs_ready = false;
  for (RowCache& rc : g_rows) rc = RowCache{};
  for (LerpCache& lc : g_lerps) lc = LerpCache{};
  g_plan.serial = 0;
  g_state_dirty = true;
}

void SetFastPaths(bool on) { g_fast_paths = on; }

void DrawPrimitive(int prim, const Vertex* v, int count) {
  ++g_prim_serial;
  if (g_state_dirty) {
    Rebuild();
  }
  switch (prim) {
    case 0:
      for (int i = 0; i < count; ++i) DrawPoint(v[i]);
      break;
    case 1:
      for (int i = 0; i + 1 < count; i += 2) DrawLine(v[i], v[i + 1]);
      break;
    case 2:
      for (int i = 0; i + 1 < count; ++i) DrawLine(v[i], v[i + 1]);
      break;
    case 3:
      for (int i = 0; i + 2 < count; i += 3) DrawTriangle(v[i], v[i + 1], v[i + 2], v[i + 2].color);
      break;
    case 4:
      if (count == 4 && QuadAsRect(v)) break;
      for (int i = 0; i + 2 < count; ++i) DrawTriangle(v[i], v[i + 1], v[i + 2], v[i + 2].color);
      break;
    case 5:
      for (int i = 1; i + 1 < count; ++i) DrawTriangle(v[0], v[i], v[i + 1], v[i + 1].color);
      break;
    case 6:
      for (int i = 0; i + 1 < count; i += 2) DrawRect(v[i], v[i + 1], v[i + 1].color, v[i + 1].z);
      break;
    default:
      break;
  }
}

void BlockTransfer(uint32_t arg) {
  const uint32_t* c = g_regs.cmd;
  const int bpp = (arg & 1) ? 4 : 2;
  const uint32_t src = JoinAddr(c[kTransferSrcW], c[kTransferSrc]);
  const uint32_t dst = JoinAddr(c[kTransferDstW], c[kTransferDst]);
  const uint32_t sw = c[kTransferSrcW] & 0x7FF, dw = c[kTransferDstW] & 0x7FF;
  const uint32_t sx = c[kTransferSrcPos] & 0x3FF, sy = (c[kTransferSrcPos] >> 10) & 0x3FF;
  const uint32_t dx = c[kTransferDstPos] & 0x3FF, dy = (c[kTransferDstPos] >> 10) & 0x3FF;
  const uint32_t w = (c[kTransferSize] & 0x3FF) + 1, h = ((c[kTransferSize] >> 10) & 0x3FF) + 1;
  const uint64_t s_first = (uint64_t(sy) * sw + sx) * bpp, d_first = (uint64_t(dy) * dw + dx) * bpp;
  const uint64_t s_len = (uint64_t(h - 1) * sw + w) * bpp, d_len = (uint64_t(h - 1) * dw + w) * bpp;
  const uint8_t* s = src + s_first <= 0xFFFFFFFFu ? GuestSpan(uint32_t(src + s_first), s_len, false) : nullptr;
  uint8_t* d = dst + d_first <= 0xFFFFFFFFu ? GuestSpan(uint32_t(dst + d_first), d_len, true) : nullptr;
  if (!s || !d) {
    ReportBad(Bad::kTransferRange,
              "ge: block transfer from 0x%08x to 0x%08x (%u x %u) reaches outside memory; skipped", src, dst, w, h);
    return;
  }
  for (uint32_t y = 0; y < h; ++y) std::memmove(d + uint64_t(y) * dw * bpp, s + uint64_t(y) * sw * bpp, w * bpp);
}

}  // namespace pf::ge
