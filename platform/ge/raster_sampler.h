// The texel reads of the rasteriser: texel addresses in linear and
// swizzled layouts, colour-table lookups, wrapping and clamping, and the
// nearest and bilinear samples, as every path takes them.
#pragma once

#include <cstdint>
#include <cstring>

#include "ge/raster_pixel.h"

namespace pf::ge::raster {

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

}  // namespace pf::ge::raster
