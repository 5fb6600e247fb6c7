// shellart: the shell's placeholder images for the pack file, written below
// OUT_DIR as the pack lays them out (its root DATA left out):
//   LOADING/LOADING.AIM          caption and progress bar of the loading screen
//   MESSAGE/USA/FONT0.AIM, FONT1.AIM   the glyph pages of the message texts
//   WINDOW/WINDOW.AIM            the menus' window pieces: the normal window's
//                                caps and slice (rows 0-104), title plates,
//                                item capsules, window corners, guide bar and
//                                gauge pieces (rows 104-210), zoom-frame
//                                corners (rows 212-284)
//   WINDOW/B_PSPBUTTON.AIM       button icons, 20 (or 26) x 15 cells in a row
//   WINDOW/USA/KYARAMOJI.AIM     caption strips, 84 x 10, one every 10 rows
//   WIRELESS/USA/COM_MOJI.AIM    the wireless screens' caption strips
//   WINDOW/WHITE.AIM             the strip window's band
//   WINDOW/TITLETILE.AIM, PAUSETILE.AIM   tiles of the menu screens
//
//   shellart OUT_DIR [--font FILE]
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "tools/aimwrite/aimwrite.h"
#include "tools/glyphpages/glyphpages.h"

namespace {

// Colours as the images store them: R | G << 8 | B << 16 | A << 24.
constexpr uint32_t Rgb(uint32_t r, uint32_t g, uint32_t b, uint32_t a = 255) { return r | g << 8 | b << 16 | a << 24; }
constexpr uint32_t kClear = 0;
constexpr uint32_t kNavy = Rgb(0x1c, 0x2c, 0x54);      // window fill
constexpr uint32_t kBorder = Rgb(0x62, 0x62, 0x62);    // the window's border bars
constexpr uint32_t kAccent = Rgb(0x78, 0xc8, 0xf0);    // corner brackets, plate rims
constexpr uint32_t kPlate = Rgb(0x10, 0x40, 0x70);
constexpr uint32_t kInk = Rgb(0x20, 0x20, 0x28);

struct Canvas {
  Canvas(int w_, int h_) : w(w_), h(h_), px(size_t(w_) * h_, kClear) {}
  void Set(int x, int y, uint32_t c) {
    if (x >= 0 && y >= 0 && x < w && y < h) px[size_t(y) * w + x] = c;
  }
  void Fill(int x, int y, int fw, int fh, uint32_t c) {
    for (int j = y; j < y + fh; ++j)
      for (int i = x; i < x + fw; ++i) Set(i, j, c);
  }
  // A rectangle with a 1-pixel outline and its corner pixels left out.
  void Capsule(int x, int y, int fw, int fh, uint32_t inside, uint32_t outline) {
    Fill(x + 1, y, fw - 2, fh, outline);
    Fill(x, y + 1, fw, fh - 2, outline);
    Fill(x + 1, y + 1, fw - 2, fh - 2, inside);
  }
  // Pixels whose centre lies within radius r of (cx, cy).
  void Disc(float cx, float cy, float r, uint32_t c) {
    for (int j = 0; j < h; ++j)
      for (int i = 0; i < w; ++i) {
        const float dx = float(i) + 0.5f - cx, dy = float(j) + 0.5f - cy;
        if (dx * dx + dy * dy <= r * r) Set(i, j, c);
      }
  }
  // A line `t` pixels thick.
  void Line(float x0, float y0, float x1, float y1, float t, uint32_t c) {
    const float len = std::hypot(x1 - x0, y1 - y0);
    for (int j = 0; j < h; ++j)
      for (int i = 0; i < w; ++i) {
        const float px_ = float(i) + 0.5f, py = float(j) + 0.5f;
        float u = len > 0 ? ((px_ - x0) * (x1 - x0) + (py - y0) * (y1 - y0)) / (len * len) : 0;
        u = std::clamp(u, 0.0f, 1.0f);
        const float dx = px_ - (x0 + u * (x1 - x0)), dy = py - (y0 + u * (y1 - y0));
        if (dx * dx + dy * dy <= t * t / 4) Set(i, j, c);
      }
  }
  // Coverage pixels in colour c, their alpha the coverage.
  void Text(int x, int y, int cw, int ch, const std::vector<uint8_t>& cov, uint32_t c) {
    for (int j = 0; j < ch; ++j)
      for (int i = 0; i < cw; ++i) {
        const uint8_t a = cov[size_t(j) * cw + i];
        if (a != 0) Set(x + i, y + j, (c & 0xffffffu) | uint32_t(a) << 24);
      }
  }
  int w, h;
  std::vector<uint32_t> px;
};

bool Write(const std::string& out_dir, const std::string& path, int format, const Canvas& c, std::string& err) {
  aimwrite::Image image;
  std::vector<uint8_t> bytes;
  const std::string full = out_dir + "/" + path;
  std::filesystem::create_directories(std::filesystem::path(full).parent_path());
  if (!aimwrite::FromRgba(c.px, c.w, c.h, format, image, err) || !aimwrite::Encode(image, bytes, err) ||
      !aimwrite::WriteFile(full, bytes, err)) {
    err = path + ": " + err;
    return false;
  }
  return true;
}

Canvas Paint(int w, int h, uint32_t (*paint)(int x, int y)) {
  Canvas c(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) c.px[size_t(y) * w + x] = paint(x, y);
  return c;
}

uint32_t Grey(uint32_t v, uint32_t a = 255) { return a << 24 | v << 16 | v << 8 | v; }

// ---- The window pieces ------------------------------------------------------------

// The normal window (242 wide): top cap rows 0-49, slice 50-53, bottom cap 54-103.
void NormalWindow(Canvas& c) {
  for (int y = 0; y < 104; ++y)
    for (int x = 0; x < 242; ++x) {
      const int edge = std::min({x, 241 - x, y, 103 - y});
      uint32_t v = 0xd0604020u;
      if (y >= 50 && y < 54) v = x < 3 || x > 238 ? 0xff201008u : (x < 6 || x > 235 ? 0xff90d0f0u : 0xd0604020u);
      else if (edge < 3) v = 0xff201008u;
      else if (edge < 6) v = 0xff90d0f0u;
      c.Set(x, y, v);
    }
}

// A title plate: an outlined band with a rim of the accent colour.
void TitlePlate(Canvas& c, int x, int y, int w, int h) {
  c.Capsule(x, y, w, h, kPlate, kAccent);
  c.Fill(x + 2, y + 2, w - 4, 1, Rgb(0x30, 0x68, 0xa0));
}

// Item capsules: 12 x 12 caps and a middle slice, outlined, rounded ends.
void ItemPieces(Canvas& c, int x, int y, uint32_t inside, uint32_t outline) {
  const int w = 36, h = 12;
  c.Fill(x, y, w, h, kClear);
  for (int j = 0; j < h; ++j)
    for (int i = 0; i < w; ++i) {
      // The ends are half discs of radius 6 around (6, 6) and (30, 6).
      const float cx = i < 6 ? 6.0f : (i >= 30 ? 30.0f : float(i) + 0.5f);
      const float dx = float(i) + 0.5f - cx, dy = float(j) + 0.5f - 6.0f;
      const float d = std::sqrt(dx * dx + dy * dy);
      if (d <= 5.0f) c.Set(x + i, y + j, inside);
      else if (d <= 6.0f) c.Set(x + i, y + j, outline);
    }
}

// The window's corners: the fill, the border on the outer edges and an
// accent bracket inside the corner. `right` and `bottom` say which edges.
void Corner(Canvas& c, int x, int y, int w, int h, bool right, bool bottom) {
  c.Fill(x, y, w, h, kNavy);
  c.Fill(x, bottom ? y + h - 2 : y, w, 2, kBorder);
  c.Fill(right ? x + w - 2 : x, y, 2, h, kBorder);
  const int bx = right ? x + w - 11 : x + 3, by = bottom ? y + h - 4 : y + 3;
  c.Fill(bx, by, 8, 1, kAccent);
  const int vx = right ? x + w - 4 : x + 3, vy = bottom ? y + h - 11 : y + 3;
  c.Fill(vx, vy, 1, 8, kAccent);
}

// The guide bar: a light band, a darker top line, rounded-looking ends.
void GuideBar(Canvas& c, int x, int y, int w, bool left, bool right) {
  const uint32_t band = Rgb(0xe4, 0xe8, 0xee), shade = Rgb(0xc8, 0xd0, 0xdc), line = Rgb(0x50, 0x60, 0x78);
  c.Fill(x, y, w, 24, band);
  c.Fill(x, y + 18, w, 6, shade);
  c.Fill(x, y, w, 2, line);
  if (left) c.Fill(x, y, 2, 24, line);
  if (right) c.Fill(x + w - 2, y, 2, 24, line);
}

Canvas WindowAtlas() {
  Canvas c(256, 288);
  NormalWindow(c);
  TitlePlate(c, 0, 104, 145, 21);   // plate
  TitlePlate(c, 0, 193, 144, 18);   // the plate of caption 3
  ItemPieces(c, 164, 104, Rgb(0xd8, 0xdc, 0xe4), Rgb(0x48, 0x50, 0x60));  // item
  ItemPieces(c, 200, 104, Rgb(0xff, 0xc8, 0x40), Rgb(0x80, 0x50, 0x10));  // selected item
  ItemPieces(c, 164, 116, Rgb(0xa8, 0xe0, 0xf8), Rgb(0x30, 0x60, 0x80));  // highlighted list
  Corner(c, 0, 125, 14, 14, false, false);   // top left
  Corner(c, 14, 125, 14, 14, true, true);    // bottom right
  Corner(c, 0, 139, 18, 54, false, true);    // bottom left
  Corner(c, 18, 139, 18, 54, true, false);   // top right
  GuideBar(c, 36, 125, 24, true, false);
  GuideBar(c, 60, 125, 16, false, false);
  GuideBar(c, 76, 125, 24, false, true);
  c.Fill(100, 145, 4, 4, Rgb(0xff, 0xff, 0xff));  // gauge fill
  c.Fill(36, 149, 198, 10, kClear);               // gauge frame: an outline, tinted when drawn
  c.Capsule(36, 149, 198, 10, kClear, Rgb(0xff, 0xff, 0xff));
  // The zoom frame's corners (rows 212-284).
  for (int y = 212; y < 284; ++y)
    for (int x = 0; x < 36; ++x) {
      const int px = x % 18, py = y < 226 ? y - 212 : y - 226;
      c.Set(x, y, px < 2 || py < 2 ? 0xff90d0f0u : 0xd0604020u);
    }
  return c;
}

// ---- Button icons ------------------------------------------------------------------

// The cell's left column and width (cells 4 and 5 are 26 wide).
void Cell(int cell, int& u, int& w) {
  if (cell == 4 || cell == 5) {
    u = 80 + 26 * (cell - 4), w = 26;
  } else {
    u = cell < 4 ? 20 * cell : 20 * cell + 20, w = 20;
  }
}

Canvas ButtonIcons(const std::string& font, std::string& err, bool& ok) {
  Canvas c(256, 16);
  const uint32_t disc = Rgb(0x30, 0x34, 0x3c), rim = Rgb(0xf0, 0xf0, 0xf0);
  for (int cell = 0; cell <= 10; ++cell) {
    int u, w;
    Cell(cell, u, w);
    const float cx = float(u) + float(w) / 2.0f, cy = 7.5f;
    if (w == 26) {
      c.Capsule(u + 1, 0, w - 2, 15, disc, rim);
    } else {
      c.Disc(cx, cy, 7.5f, rim);
      c.Disc(cx, cy, 6.5f, disc);
    }
    switch (cell) {
      case 0: {  // square
        const uint32_t pink = Rgb(0xf0, 0x90, 0xd0);
        c.Fill(u + 6, 4, 8, 1, pink), c.Fill(u + 6, 11, 8, 1, pink);
        c.Fill(u + 6, 4, 1, 8, pink), c.Fill(u + 13, 4, 1, 8, pink);
        break;
      }
      case 1: {  // circle
        c.Disc(cx, cy, 4.5f, Rgb(0xf0, 0x50, 0x50));
        c.Disc(cx, cy, 3.0f, disc);
        break;
      }
      case 2: {  // cross
        const uint32_t blue = Rgb(0x80, 0xb0, 0xff);
        c.Line(cx - 3.5f, cy - 3.5f, cx + 3.5f, cy + 3.5f, 1.8f, blue);
        c.Line(cx - 3.5f, cy + 3.5f, cx + 3.5f, cy - 3.5f, 1.8f, blue);
        break;
      }
      case 3: {  // triangle
        const uint32_t green = Rgb(0x50, 0xe0, 0x90);
        c.Line(cx, cy - 4.0f, cx - 4.5f, cy + 3.5f, 1.5f, green);
        c.Line(cx, cy - 4.0f, cx + 4.5f, cy + 3.5f, 1.5f, green);
        c.Line(cx - 4.5f, cy + 3.5f, cx + 4.5f, cy + 3.5f, 1.5f, green);
        break;
      }
      case 6: case 7: case 8: case 9: {  // direction-pad up and down, stick down and left
        const uint32_t arrow = cell < 8 ? rim : Rgb(0xff, 0xd0, 0x60);
        const float dx = cell == 9 ? -1.0f : 0.0f, dy = cell == 6 ? -1.0f : (cell == 9 ? 0.0f : 1.0f);
        const float tx = cx + 4 * dx, ty = cy + 4 * dy;
        c.Line(cx - 3 * dx, cy - 3 * dy, tx, ty, 1.5f, arrow);
        c.Line(tx, ty, tx - 3 * dx - 3 * dy, ty - 3 * dy - 3 * dx, 1.5f, arrow);
        c.Line(tx, ty, tx - 3 * dx + 3 * dy, ty - 3 * dy + 3 * dx, 1.5f, arrow);
        break;
      }
      default: {  // L, R, START: letters
        const std::string text = cell == 4 ? "L" : (cell == 5 ? "R" : "S");
        std::vector<uint8_t> cov;
        if (!glyphpages::RenderText(font, text, 10, 11, 8, 15, cov, err)) ok = false;
        else c.Text(int(cx) - 3, 0, 8, 15, cov, rim);
        break;
      }
    }
  }
  return c;
}

// ---- Caption strips ------------------------------------------------------------------

// Each caption centred in its 84 x 10 strip, strip k at row 10k.
Canvas Captions(const std::string& font, const std::vector<std::string>& words, std::string& err, bool& ok) {
  Canvas c(128, int(words.size()) * 10);
  for (size_t k = 0; k < words.size(); ++k) {
    std::vector<uint8_t> cov;
    if (!glyphpages::RenderText(font, words[k], 10, 8, 84, 10, cov, err)) {
      ok = false;
      break;
    }
    int first = 84, last = -1;
    for (int x = 0; x < 84; ++x)
      for (int y = 0; y < 10; ++y)
        if (cov[size_t(y) * 84 + x] != 0) first = std::min(first, x), last = std::max(last, x);
    const int shift = last >= first ? (84 - (last - first + 1)) / 2 - first : 0;
    c.Text(shift, int(k) * 10, 84, 10, cov, Rgb(0xff, 0xe8, 0x90));
  }
  return c;
}

// Caption (0, 0)-(167, 8) in white on clear, bar filling rows 8-9 in
// orange, bar background rows 10-11 in dark grey.
Canvas Loading(const std::vector<uint8_t>& text) {
  Canvas c(176, 12);
  for (int y = 0; y < 12; ++y)
    for (int x = 0; x < 176; ++x) {
      uint32_t v = 0xff303030u;
      if (y < 8) v = x < 167 ? Grey(255, text[size_t(y) * 176 + x]) & 0xf0ffffffu : 0;
      else if (y < 10) v = 0xff0080ffu;
      c.Set(x, y, v);
    }
  return c;
}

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
  std::vector<uint8_t> caption;
  bool ok = glyphpages::RenderText(font, "NOW LOADING...", 9, 7, 176, 8, caption, err);
  const Canvas icons = ButtonIcons(font, err, ok);
  const Canvas captions = Captions(
      font, {"OPTIONS", "BUTTONS", "SOUND", "START", "DISPLAY", "SAVE", "PAUSE", "RESULTS", "LOAD", "GAME OVER"}, err,
      ok);
  const Canvas wireless = Captions(font, {"WIRELESS", "LOBBY", "ENTRY", "SHARING"}, err, ok);
  ok = ok && Write(out_dir, "LOADING/LOADING.AIM", 3, Loading(caption), err) &&
       Write(out_dir, "WINDOW/WINDOW.AIM", 5, WindowAtlas(), err) &&
       Write(out_dir, "WINDOW/B_PSPBUTTON.AIM", 3, icons, err) &&
       Write(out_dir, "WINDOW/USA/KYARAMOJI.AIM", 3, captions, err) &&
       Write(out_dir, "WIRELESS/USA/COM_MOJI.AIM", 3, wireless, err) &&
       Write(out_dir, "WINDOW/WHITE.AIM", 4, Paint(480, 272, [](int, int) { return 0xffffffffu; }), err) &&
       Write(out_dir, "WINDOW/TITLETILE.AIM", 5,
             Paint(32, 32, [](int x, int y) { return ((x / 16 + y / 16) & 1) ? 0xff5a3018u : 0xff6a3a20u; }), err) &&
       Write(out_dir, "WINDOW/PAUSETILE.AIM", 5, Paint(32, 32, [](int, int) { return kNavy; }), err);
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
