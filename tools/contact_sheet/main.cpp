// contact_sheet: one PNG of a grid of thumbnails (a quarter of each side,
// or 1/N with --scale N) of the frames a run dumped, in the order given
// (`contact_sheet --help`).
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/command_line.h"
#include "platform/image_file.h"

namespace {

// Width in sheet pixels of the space between thumbnails and of the border round them, which is why
// the sheet's sides below add one more gap.
constexpr int kGap = 2;

}  // namespace

int main(int argc, char** argv) {
  std::string out;
  std::vector<std::string> frames;
  int columns = 1;
  int scale = 4;
  pf::cli::Parser cli("contact_sheet",
                      "Makes one PNG of a grid of thumbnails (a quarter of each side, or 1/N with --scale N) of the "
                      "frames a run dumped, in the order given.");
  cli.Arg("OUT.png", out, "the sheet");
  cli.NumberArg("COLUMNS", columns, "thumbnails a row", 1, 100);
  cli.Rest("FRAME.png", frames, "the frames, all of one size");
  cli.Number("--scale", "N", scale, "each thumbnail side is 1/N of the frame's", 1, 16);
  if (int status; !cli.Parse(argc, argv, status)) return status;
  const int count = int(frames.size());
  int tw = 0, th = 0;
  std::vector<uint32_t> sheet;
  int sw = 0, sh = 0;
  for (int i = 0; i < count; ++i) {
    std::vector<uint32_t> rgba;
    int w = 0, h = 0;
    std::string err;
    if (!pf::ReadPng(frames[size_t(i)], rgba, w, h, err)) {
      std::fprintf(stderr, "contact_sheet: %s: %s\n", frames[size_t(i)].c_str(), err.c_str());
      return 1;
    }
    // The first frame alone fixes the thumbnail and sheet size; the division drops any remainder
    // columns and rows of the frame.
    if (i == 0) {
      tw = w / scale;
      th = h / scale;
      // Rounds up so a part-filled last row still gets space: 7 frames in 3 columns give (7 + 2) /
      // 3 = 3 rows.
      const int rows = (count + columns - 1) / columns;
      sw = columns * (tw + kGap) + kGap;
      sh = rows * (th + kGap) + kGap;
      // Opaque grey stays visible in the gaps and in the unused cells of the last row.
      sheet.assign(size_t(sw) * size_t(sh), 0xff404040u);
    }
    const int x0 = kGap + (i % columns) * (tw + kGap), y0 = kGap + (i / columns) * (th + kGap);
    // Each thumbnail pixel is the mean of its scale x scale block.
    for (int y = 0; y < th; ++y)
      for (int x = 0; x < tw; ++x) {
        uint32_t sum[3] = {};
        for (int dy = 0; dy < scale; ++dy)
          for (int dx = 0; dx < scale; ++dx) {
            // The clamp never acts on a frame of the first one's size; a smaller later frame
            // repeats its last column or row instead of being read out of bounds.
            const int sx = std::min(w - 1, x * scale + dx), sy = std::min(h - 1, y * scale + dy);
            const uint32_t p = rgba[size_t(sy) * size_t(w) + size_t(sx)];
            for (int c = 0; c < 3; ++c) sum[c] += p >> (8 * c) & 0xff;
          }
        uint32_t& px = sheet[size_t(y0 + y) * size_t(sw) + size_t(x0 + x)];
        px = 0xff000000u;
        // The division binds before the shift, so each truncated mean is at most 255 and stays
        // within its own byte.
        for (int c = 0; c < 3; ++c) px |= sum[c] / uint32_t(scale * scale) << (8 * c);
      }
  }
  if (!pf::WritePng(out, sheet.data(), sw, sh)) {
    std::fprintf(stderr, "contact_sheet: cannot write %s\n", out.c_str());
    return 1;
  }
  return 0;
}
