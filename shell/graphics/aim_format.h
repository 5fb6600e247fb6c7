// The AIM image and BG placed-image formats, shared by the shell's loaders
// and the builders in tools/.
//
// AIM (little-endian): a 32-byte header, the pixels (rows of buffer-width
// pixels in a texture format of the graphics engine), then an optional colour
// table of 32-bit 8888 entries (red, green, blue, alpha bytes).
//
//   0  u16 header size (32)         2  u16 colour-table entries (0 = none)
//   4  u16 pixel format (0-7)       6  u16 image width
//   8  u16 image height            10  u16 buffer width (row pitch, pixels)
//  12  u16 buffer height           14  14 bytes reserved
//  28  u32 pixel bytes that follow the header
//
// BG: an 8-byte placement header {u16 x, u16 y, u16 width, u16 height} and a
// complete AIM image after it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

struct AimHeader {
  uint16_t header_size;
  uint16_t clut_entries;
  uint16_t format;
  uint16_t width;
  uint16_t height;
  uint16_t buffer_width;
  uint16_t buffer_height;
  uint8_t reserved[14];
  uint32_t pixel_bytes;
};
static_assert(sizeof(AimHeader) == 32);
static_assert(offsetof(AimHeader, buffer_height) == 12);
static_assert(offsetof(AimHeader, pixel_bytes) == 28);

struct BgHeader {
  uint16_t x, y, width, height;
};
static_assert(sizeof(BgHeader) == 8);

namespace aimfmt {

inline constexpr uint32_t kHeaderBytes = 32;
inline constexpr uint32_t kBgHeaderBytes = 8;
// Textures are powers of two up to 512 on each side.
inline constexpr uint32_t kMaxSide = 512;
inline constexpr int kMaxFormat = 7;

// Bytes per pixel as the program counts them (4-bit indices count 1).
inline int PixelFormatBytes(int format) {
  static constexpr int kBytes[8] = {2, 2, 2, 4, 1, 1, 2, 4};
  return format >= 0 && format <= kMaxFormat ? kBytes[format] : 0;
}

// Bits the graphics engine reads per pixel.
inline int PixelFormatBits(int format) {
  static constexpr int kBits[8] = {16, 16, 16, 32, 4, 8, 16, 32};
  return format >= 0 && format <= kMaxFormat ? kBits[format] : 0;
}

inline bool IsIndexed(int format) { return format >= 4 && format <= 7; }

// Bytes of a buffer of `width` x `height` pixels as the engine reads them.
inline uint64_t RowsBytes(int format, uint32_t width, uint32_t height) {
  return (uint64_t(width) * height * uint64_t(PixelFormatBits(format)) + 7) / 8;
}

inline AimHeader ReadHeader(const uint8_t* p) {
  AimHeader h;
  std::memcpy(&h, p, sizeof h);
  return h;
}
inline BgHeader ReadBgHeader(const uint8_t* p) {
  BgHeader h;
  std::memcpy(&h, p, sizeof h);
  return h;
}

// Why a header cannot be used, or null when it can: the format is known, the
// image lies inside its buffer, the buffer is at most 512 x 512, and the
// pixel bytes hold the whole buffer.
inline const char* CheckHeader(const AimHeader& h) {
  if (h.header_size != kHeaderBytes) return "header size is not 32";
  if (h.format > kMaxFormat) return "unknown pixel format";
  if (h.buffer_width == 0 || h.buffer_height == 0) return "empty buffer";
  if (h.buffer_width > kMaxSide || h.buffer_height > kMaxSide) return "buffer larger than 512";
  if (h.width > h.buffer_width || h.height > h.buffer_height) return "image larger than its buffer";
  if (h.pixel_bytes < RowsBytes(h.format, h.buffer_width, h.buffer_height)) return "pixel bytes short of the buffer";
  return nullptr;
}

// The whole size of a checked image: header, pixels and colour table.
inline uint64_t ImageBytes(const AimHeader& h) {
  return uint64_t(kHeaderBytes) + h.pixel_bytes + uint64_t(h.clut_entries) * 4;
}

}  // namespace aimfmt
