// contact_sheet: one PNG of a grid of thumbnails (a quarter of each side,
// or 1/N with --scale N) of the frames a run dumped, in the order given.
//   contact_sheet [--scale N] OUT.png COLUMNS FRAME.png...
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/image_file.h"

namespace {

constexpr int kGap = 2;

}  // namespace

int main(int argc, char** argv) {
  int scale = 4;
  if (argc > 2 && std::string(argv[1]) == "--scale") {
    scale = std::clamp(std::atoi(argv[2]), 1, 16);
    argc -= 2;
    argv += 2;
  }
  if (argc < 4) {
    std::fprintf(stderr, "usage: contact_sheet [--scale N] OUT.png COLUMNS FRAME.png...\n");
    return 1;
  }
  const int columns = std::max(1, std::atoi(argv[2]));
  const int count = argc - 3;
  int tw = 0, th = 0;
  std::vector<uint32_t> sheet;
  int sw = 0, sh = 0;
  for (int i = 0; i < count; ++i) {
    std::vector<uint32_t> rgba;
    int w = 0, h = 0;
    std::string err;
    if (!pf::ReadPng(argv[3 + i], rgba, w, h, err)) {
      std::fprintf(stderr, "contact_sheet: %s: %s\n", argv[3 + i], err.c_str());
      return 1;
    }
    if (i == 0) {
      tw = w / scale;
      th = h / scale;
      const int rows = (count + columns - 1) / columns;
      sw = columns * (tw + kGap) + kGap;
      sh = rows * (th + kGap) + kGap;
      sheet.assign(size_t(sw) * size_t(sh), 0xff404040u);
    }
    const int x0 = kGap + (i % columns) * (tw + kGap), y0 = kGap + (i / columns) * (th + kGap);
    // Each thumbnail pixel is the mean of its scale x scale block.
    for (int y = 0; y < th; ++y)
      for (int x = 0; x < tw; ++x) {
        uint32_t sum[3] = {};
        for (int dy = 0; dy < scale; ++dy)
          for (int dx = 0; dx < scale; ++dx) {
            const int sx = std::min(w - 1, x * scale + dx), sy = std::min(h - 1, y * scale + dy);
            const uint32_t p = rgba[size_t(sy) * size_t(w) + size_t(sx)];
            for (int c = 0; c < 3; ++c) sum[c] += p >> (8 * c) & 0xff;
          }
        uint32_t& out = sheet[size_t(y0 + y) * size_t(sw) + size_t(x0 + x)];
        out = 0xff000000u;
        for (int c = 0; c < 3; ++c) out |= sum[c] / (scale * scale) << (8 * c);
      }
  }
  if (!pf::WritePng(argv[1], sheet.data(), sw, sh)) {
    std::fprintf(stderr, "contact_sheet: cannot write %s\n", argv[1]);
    return 1;
  }
  return 0;
}
