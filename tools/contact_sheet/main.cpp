// contact_sheet: one PNG of a grid of thumbnails (a quarter of each side)
// of the frames a run dumped, in the order given.
//   contact_sheet OUT.png COLUMNS FRAME.png...
#include <png.h>

#include <cstdio>
#include <string>
#include <vector>

#include "tools/aimwrite/aimwrite.h"

namespace {

constexpr int kScale = 4;
constexpr int kGap = 2;

bool WriteRgb(const std::string& path, const std::vector<uint8_t>& rgb, int w, int h) {
  std::FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return false;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  if (!png || !info || setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    std::fclose(f);
    return false;
  }
  png_init_io(png, f);
  png_set_IHDR(png, info, png_uint_32(w), png_uint_32(h), 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  for (int y = 0; y < h; ++y) png_write_row(png, rgb.data() + size_t(y) * size_t(w) * 3);
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return std::fclose(f) == 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 4) {
    std::fprintf(stderr, "usage: contact_sheet OUT.png COLUMNS FRAME.png...\n");
    return 1;
  }
  const int columns = std::max(1, std::atoi(argv[2]));
  const int count = argc - 3;
  int tw = 0, th = 0;
  std::vector<uint8_t> sheet;
  int sw = 0, sh = 0;
  for (int i = 0; i < count; ++i) {
    std::vector<uint32_t> rgba;
    int w = 0, h = 0;
    std::string err;
    if (!aimwrite::ReadPng(argv[3 + i], rgba, w, h, err)) {
      std::fprintf(stderr, "contact_sheet: %s: %s\n", argv[3 + i], err.c_str());
      return 1;
    }
    if (i == 0) {
      tw = w / kScale;
      th = h / kScale;
      const int rows = (count + columns - 1) / columns;
      sw = columns * (tw + kGap) + kGap;
      sh = rows * (th + kGap) + kGap;
      sheet.assign(size_t(sw) * size_t(sh) * 3, 0x40);
    }
    const int x0 = kGap + (i % columns) * (tw + kGap), y0 = kGap + (i / columns) * (th + kGap);
    // Each thumbnail pixel is the mean of its kScale x kScale block.
    for (int y = 0; y < th; ++y)
      for (int x = 0; x < tw; ++x) {
        uint32_t sum[3] = {};
        for (int dy = 0; dy < kScale; ++dy)
          for (int dx = 0; dx < kScale; ++dx) {
            const int sx = std::min(w - 1, x * kScale + dx), sy = std::min(h - 1, y * kScale + dy);
            const uint32_t p = rgba[size_t(sy) * size_t(w) + size_t(sx)];
            for (int c = 0; c < 3; ++c) sum[c] += p >> (8 * c) & 0xff;
          }
        uint8_t* out = &sheet[(size_t(y0 + y) * size_t(sw) + size_t(x0 + x)) * 3];
        for (int c = 0; c < 3; ++c) out[c] = uint8_t(sum[c] / (kScale * kScale));
      }
  }
  if (!WriteRgb(argv[1], sheet, sw, sh)) {
    std::fprintf(stderr, "contact_sheet: cannot write %s\n", argv[1]);
    return 1;
  }
  return 0;
}
