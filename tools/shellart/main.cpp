// shellart: the shell's placeholder images for the pack file, written below
// OUT_DIR as the pack lays them out (its root DATA left out):
//   LOADING/LOADING.AIM          caption and progress bar of the loading screen
//   MESSAGE/USA/FONT0.AIM, FONT1.AIM   the glyph pages of the message texts
//   WINDOW/WINDOW.AIM            window frame: caps and slice (rows 0-104),
//                                zoom-frame corners (rows 212-284)
//   WINDOW/WHITE.AIM             the strip window's band
//   WINDOW/TITLETILE.AIM, PAUSETILE.AIM   tiles of the menu screens
//
//   shellart OUT_DIR [--font FILE]
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "tools/aimwrite/aimwrite.h"
#include "tools/glyphpages/glyphpages.h"

namespace {

using Paint = uint32_t (*)(int x, int y, const std::vector<uint8_t>& text);

bool Write(const std::string& out_dir, const std::string& path, int format, int w, int h, Paint paint,
           const std::vector<uint8_t>& text, std::string& err) {
  std::vector<uint32_t> rgba(size_t(w) * h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) rgba[size_t(y) * w + x] = paint(x, y, text);
  aimwrite::Image image;
  std::vector<uint8_t> bytes;
  const std::string full = out_dir + "/" + path;
  std::filesystem::create_directories(std::filesystem::path(full).parent_path());
  if (!aimwrite::FromRgba(rgba, w, h, format, image, err) || !aimwrite::Encode(image, bytes, err) ||
      !aimwrite::WriteFile(full, bytes, err)) {
    err = path + ": " + err;
    return false;
  }
  return true;
}

uint32_t Grey(uint32_t v, uint32_t a = 255) { return a << 24 | v << 16 | v << 8 | v; }

// Caption (0, 0)-(167, 8) in white on clear, bar filling rows 8-9 in
// orange, bar background rows 10-11 in dark grey.
uint32_t Loading(int x, int y, const std::vector<uint8_t>& text) {
  if (y < 8) return x < 167 ? Grey(255, text[size_t(y) * 176 + x]) & 0xf0ffffffu : 0;
  if (y < 10) return 0xff0080ffu;
  return 0xff303030u;
}

uint32_t Window(int x, int y, const std::vector<uint8_t>&) {
  if (y < 104 && x < 242) {
    const int edge = std::min({x, 241 - x, y, 103 - y});
    if (y >= 50 && y < 54) return x < 3 || x > 238 ? 0xff201008u : (x < 6 || x > 235 ? 0xff90d0f0u : 0xd0604020u);
    if (edge < 3) return 0xff201008u;
    if (edge < 6) return 0xff90d0f0u;
    return 0xd0604020u;
  }
  if (y >= 212 && y < 284 && x < 36) {
    const int px = x % 18, py = y < 226 ? y - 212 : y - 226;
    return px < 2 || py < 2 ? 0xff90d0f0u : 0xd0604020u;
  }
  return 0;
}

uint32_t White(int, int, const std::vector<uint8_t>&) { return 0xffffffffu; }
uint32_t TitleTile(int x, int y, const std::vector<uint8_t>&) {
  return ((x / 16 + y / 16) & 1) ? 0xff5a3018u : 0xff6a3a20u;
}
uint32_t PauseTile(int x, int y, const std::vector<uint8_t>&) { return ((x + y) / 8 & 1) ? 0xff202840u : 0xff283050u; }

}  // namespace

int main(int argc, char** argv) {
  std::string font = glyphpages::kDefaultFont, out_dir;
  for (int i = 1; i < argc; ++i) {
    if (!std::strcmp(argv[i], "--font") && i + 1 < argc) font = argv[++i];
    else out_dir = argv[i];
  }
  if (out_dir.empty()) {
    std::fprintf(stderr, "usage: shellart OUT_DIR [--font FILE]\n");
    return 1;
  }
  std::string err;
  std::vector<uint8_t> caption, none;
  bool ok = glyphpages::RenderText(font, "NOW LOADING...", 9, 7, 176, 8, caption, err) &&
            Write(out_dir, "LOADING/LOADING.AIM", 3, 176, 12, Loading, caption, err) &&
            Write(out_dir, "WINDOW/WINDOW.AIM", 5, 256, 288, Window, none, err) &&
            Write(out_dir, "WINDOW/WHITE.AIM", 4, 480, 272, White, none, err) &&
            Write(out_dir, "WINDOW/TITLETILE.AIM", 5, 32, 32, TitleTile, none, err) &&
            Write(out_dir, "WINDOW/PAUSETILE.AIM", 5, 32, 32, PauseTile, none, err);
  for (int page = 0; ok && page < kGlyphPages; ++page) {
    std::vector<uint8_t> aim;
    const std::string path = out_dir + "/MESSAGE/USA/FONT" + std::to_string(page) + ".AIM";
    std::filesystem::create_directories(out_dir + "/MESSAGE/USA");
    ok = glyphpages::BuildPage(font, page, aim, err) && aimwrite::WriteFile(path, aim, err);
  }
  if (!ok) {
    std::fprintf(stderr, "shellart: %s\n", err.c_str());
    return 1;
  }
  return 0;
}
