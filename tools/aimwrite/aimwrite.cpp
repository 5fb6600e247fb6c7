/*
 * Builds AIM and BG files in memory and writes them out. Pixels are first converted to an image
 * with a padded row width, and a colour table if the format is indexed; that image is then
 * serialised as header, pixels and table. A BG file is the same bytes behind a placement header.
 * Failures return false with a reason in the error string.
 */
#include "tools/aimwrite/aimwrite.h"


#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>

#include "platform/byte_order.h"
#include "shell/graphics/aim_format.h"

namespace aimwrite {
namespace {

// Red takes the lowest bits and each channel is truncated, not rounded. For 0xFF0080FF (red 255,
// green 128, alpha 255) format 0 gives 0x041F, format 1 gives 0x821F and format 2 gives 0xF08F.
uint16_t Pack16(int format, uint32_t c) {
  const uint32_t r = c & 0xff, g = (c >> 8) & 0xff, b = (c >> 16) & 0xff, a = c >> 24;
  switch (format) {
    case 0: return uint16_t((r >> 3) | (g >> 2) << 5 | (b >> 3) << 11);
    case 1: return uint16_t((r >> 3) | (g >> 3) << 5 | (b >> 3) << 10 | (a >= 128 ? 0x8000 : 0));
    default: return uint16_t((r >> 4) | (g >> 4) << 4 | (b >> 4) << 8 | (a >> 4) << 12);
  }
}

}  // namespace

bool Encode(const Image& in, std::vector<uint8_t>& out, std::string& err) {
  const int bw = in.buffer_width ? in.buffer_width : (in.width + 15) / 16 * 16;
  const int bh = in.buffer_height ? in.buffer_height : in.height;
  AimHeader h{};
  h.header_size = aimfmt::kHeaderBytes;
  h.clut_entries = uint16_t(in.clut.size());
  h.format = uint16_t(in.format);
  h.width = uint16_t(in.width);
  h.height = uint16_t(in.height);
  h.buffer_width = uint16_t(bw);
  h.buffer_height = uint16_t(bh);
  h.pixel_bytes = uint32_t(in.pixels.size());
  // Tested on the real size, because the header's 16-bit count would already have wrapped: 65536
  // entries would read as 0.
  if (in.clut.size() > 0xffff) {
    err = "colour table too long";
    return false;
  }
  if (const char* why = aimfmt::CheckHeader(h)) {
    err = why;
    return false;
  }
  out.assign(aimfmt::kHeaderBytes, 0);
  std::memcpy(out.data(), &h, sizeof h);
  out.insert(out.end(), in.pixels.begin(), in.pixels.end());
  for (uint32_t c : in.clut) pf::AppendLe32(out, c);
  return true;
}

bool EncodeBg(int x, int y, int width, int height, const Image& image, std::vector<uint8_t>& out, std::string& err) {
  std::vector<uint8_t> aim;
  if (!Encode(image, aim, err)) return false;
  out.assign(aimfmt::kBgHeaderBytes, 0);
  // A negative position is stored in two's complement, so -1 becomes 0xFFFF.
  pf::PutLe16(&out[0], uint16_t(x));
  pf::PutLe16(&out[2], uint16_t(y));
  pf::PutLe16(&out[4], uint16_t(width));
  pf::PutLe16(&out[6], uint16_t(height));
  out.insert(out.end(), aim.begin(), aim.end());
  return true;
}

bool FromRgba(const std::vector<uint32_t>& rgba, int width, int height, int format, Image& out, std::string& err) {
  if (format < 0 || format > aimfmt::kMaxFormat || width < 1 || height < 1 ||
      rgba.size() < size_t(width) * size_t(height)) {
    err = "bad format or size";
    return false;
  }
  out = Image{};
  out.format = format;
  out.width = width;
  out.height = height;
  // The same rounding as Encode uses when the buffer width is left 0, as it is here; the two must
  // agree or the rows would shift.
  const int bw = (width + 15) / 16 * 16;
  const int bits = aimfmt::PixelFormatBits(format);
  out.pixels.assign(size_t(aimfmt::RowsBytes(format, uint32_t(bw), uint32_t(height))), 0);
  std::map<uint32_t, uint32_t> index;
  if (aimfmt::IsIndexed(format)) {
    const size_t cap = format == 4 ? 16 : 256;
    for (int i = 0; i < width * height; ++i) {
      // Entries are numbered in order of first appearance, row by row. The whole 32-bit value is
      // the key, so colours that differ only in alpha take separate entries.
      if (index.count(rgba[size_t(i)])) continue;
      if (index.size() == cap) {
        err = "more colours than the colour table holds";
        return false;
      }
      const uint32_t n = uint32_t(index.size());
      index[rgba[size_t(i)]] = n;
      out.clut.push_back(rgba[size_t(i)]);
    }
    // The engine loads colour tables in blocks of 8 entries.
    out.clut.resize((out.clut.size() + 7) / 8 * 8, 0);
  }
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const uint32_t c = rgba[size_t(y) * width + x];
      // Rows are spaced by the padded width: at width 20 the row is 32 pixels, so x 3, y 2 is
      // pixel 67, in 4-bit form the high nibble of byte 33. Padding pixels stay zero.
      const size_t p = size_t(y) * bw + x;
      uint32_t v = 0;
      if (aimfmt::IsIndexed(format)) v = index[c];
      switch (bits) {
        // Two pixels share a byte, so this ORs into the zeroed buffer where the wider cases
        // overwrite.
        case 4: out.pixels[p / 2] |= uint8_t((v & 15) << ((p & 1) * 4)); break;
        case 8: out.pixels[p] = uint8_t(v); break;
        case 16: {
          const uint16_t w = aimfmt::IsIndexed(format) ? uint16_t(v) : Pack16(format, c);
          pf::PutLe16(&out.pixels[p * 2], w);
          break;
        }
        default: {
          const uint32_t w = aimfmt::IsIndexed(format) ? v : c;
          pf::PutLe32(&out.pixels[p * 4], w);
          break;
        }
      }
    }
  }
  return true;
}

bool WriteFile(const std::string& path, const std::vector<uint8_t>& bytes, std::string& err) {
  std::ofstream f(path, std::ios::binary);
  // After a failed open this writes nothing and the stream stays failed, so the test below catches
  // that too.
  f.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
  if (!f) {
    err = "cannot write " + path;
    return false;
  }
  return true;
}


}  // namespace aimwrite
