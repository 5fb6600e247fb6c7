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
//   WALL/USA/LOGO.AIM            the logo wall behind the save and result screens
//   RESULT/WAKU.AIM              the result pages' frame (272 x 480, upright)
//   RESULT/USA/CHANGE.AIM        the change emblem's parts and band strip
//   RESULT/USA/r_*.BG            the result items' labels, placed on the
//                                upright page
//   WINDOW/COM_WINDOW.AIM        the lobby's name tab
//   WIRELESS/COM_OPTION.AIM      the lobby option panel's pieces: the screen
//                                preview's frame and size pictures, the frame
//                                line, score bar and pointers, value arrows
//   WIRELESS/COM_TUSINMAKU*.BG   the waiting lobby's curtain: a band and the
//                                five frames of its running lights
//   SHARING/USA/COM_THANKYOU.AIM the sharing thank-you picture
//   WALL/USA/DAMSON.AIM, ASPEN.AIM, ROWAN.AIM (and _2.AIM)   the border
//                                wallpapers of DAMSON's three versions
//   WALL/USA/SEQUOIA.AIM, GINKGO.AIM (and _2.AIM)  SEQUOIA's and GINKGO's
//                                border wallpapers
//
// (`shellart --help`)
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/command_line.h"
#include "tools/aimwrite/aimwrite.h"
#include "tools/glyphpages/glyphpages.h"

namespace {

// Colours as the images store them: R | G << 8 | B << 16 | A << 24.
constexpr uint32_t Rgb(uint32_t r, uint32_t g, uint32_t b, uint32_t a = 255) { return r | g << 8 | b << 16 | a << 24; }
constexpr uint32_t kClear = 0;
constexpr uint32_t kFill = Rgb(0xdc, 0xe2, 0xec);      // window fill: the menus' texts are black
constexpr uint32_t kBracket = Rgb(0x30, 0x70, 0xb0);   // corner brackets
constexpr uint32_t kBorder = Rgb(0x62, 0x62, 0x62);    // the window's border bars
constexpr uint32_t kAccent = Rgb(0x78, 0xc8, 0xf0);    // corner brackets, plate rims
constexpr uint32_t kPlate = Rgb(0x10, 0x40, 0x70);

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
  c.Fill(x, y, w, h, kFill);
  c.Fill(x, bottom ? y + h - 2 : y, w, 2, kBorder);
  c.Fill(right ? x + w - 2 : x, y, 2, h, kBorder);
  const int bx = right ? x + w - 11 : x + 3, by = bottom ? y + h - 4 : y + 3;
  c.Fill(bx, by, 8, 1, kBracket);
  const int vx = right ? x + w - 4 : x + 3, vy = bottom ? y + h - 11 : y + 3;
  c.Fill(vx, vy, 1, 8, kBracket);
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

// Text in colour c, its ink centred in a w x h box at (x, y), or from its
// left edge when `left`.
bool TextIn(Canvas& c, const std::string& font, const std::string& text, int px, int x, int y, int w, int h,
            uint32_t colour, std::string& err, bool left = false) {
  std::vector<uint8_t> cov;
  const int baseline = h - (h - px * 7 / 10) / 2 - 1;
  if (!glyphpages::RenderText(font, text, px, baseline, w, h, cov, err)) return false;
  int first = w, last = -1;
  for (int i = 0; i < w; ++i)
    for (int j = 0; j < h; ++j)
      if (cov[size_t(j) * w + i] != 0) first = std::min(first, i), last = std::max(last, i);
  const int shift = last < first ? 0 : (left ? -first : (w - (last - first + 1)) / 2 - first);
  c.Text(x + shift, y, w, h, cov, colour);
  return true;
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

// Each caption centred in its 10-row strip, strip k at row 10k, in an
// image of at least `height` rows; a strip is 84 pixels wide unless
// `widths` gives its width (the word must fit).
Canvas Captions(const std::string& font, const std::vector<std::string>& words, std::string& err, bool& ok,
                int height = 0, const std::vector<int>& widths = {}) {
  Canvas c(128, std::max(int(words.size()) * 10, height));
  for (size_t k = 0; k < words.size(); ++k) {
    const int w = k < widths.size() ? widths[k] : 84;
    std::vector<uint8_t> cov;
    if (!glyphpages::RenderText(font, words[k], 10, 8, w, 10, cov, err)) {
      ok = false;
      break;
    }
    int first = w, last = -1;
    for (int x = 0; x < w; ++x)
      for (int y = 0; y < 10; ++y)
        if (cov[size_t(y) * size_t(w) + size_t(x)] != 0) first = std::min(first, x), last = std::max(last, x);
    if (last == w - 1) {
      err = "caption \"" + words[k] + "\" is wider than its strip";
      ok = false;
      break;
    }
    const int shift = last >= first ? (w - (last - first + 1)) / 2 - first : 0;
    c.Text(shift, int(k) * 10, w, 10, cov, Rgb(0xff, 0xe8, 0x90));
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

// ---- Marks, arrows and yes/no labels ----------------------------------------------

// The caption image's extras, rows 130-143: the result pages' not-achieved
// (0, 130) and achieved (42, 130) marks, 42 x 12, and the value arrow,
// pointing left, 12 x 13: dim at (92, 130), lit at (104, 130).
void CaptionExtras(Canvas& c, const std::string& font, std::string& err, bool& ok) {
  c.Capsule(0, 130, 42, 12, Rgb(0xd0, 0xd4, 0xdc), Rgb(0x90, 0x98, 0xa8));
  c.Line(17, 136, 25, 136, 2.0f, Rgb(0x70, 0x78, 0x88));
  c.Capsule(42, 130, 42, 12, Rgb(0x40, 0xb0, 0x60), Rgb(0x20, 0x70, 0x38));
  ok = ok && TextIn(c, font, "OK", 10, 42, 130, 42, 12, Rgb(0xff, 0xff, 0xff), err);
  for (int k = 0; k < 2; ++k) {
    const float x = 92.0f + 12.0f * float(k);
    const uint32_t colour = k == 0 ? Rgb(0x60, 0x68, 0x78) : Rgb(0xff, 0x90, 0x20);
    for (int j = 0; j < 13; ++j) {
      // A triangle with its point at the left, 9 wide.
      const int half = j < 7 ? j : 12 - j;
      c.Fill(int(x) + 9 - half * 9 / 6, 130 + j, half * 9 / 6 + 1, 1, colour);
    }
  }
}

// The wireless caption image's extras, rows 140-179: the yes/no labels of
// the save screens, 30 x 10 each: yes and no, then yes and no selected.
void ChoiceLabels(Canvas& c, const std::string& font, std::string& err, bool& ok) {
  for (int k = 0; k < 4; ++k) {
    const bool selected = k >= 2;
    const int y = 140 + 10 * k;
    c.Capsule(0, y, 30, 10, selected ? Rgb(0xff, 0xc8, 0x40) : Rgb(0xd8, 0xdc, 0xe4),
              selected ? Rgb(0x80, 0x50, 0x10) : Rgb(0x90, 0x98, 0xa8));
    ok = ok && TextIn(c, font, k % 2 == 0 ? "YES" : "NO", 9, 0, y, 30, 10,
                      selected ? Rgb(0x20, 0x18, 0x08) : Rgb(0x60, 0x68, 0x78), err);
  }
}

// ---- Results ----------------------------------------------------------------------

// The logo wall's tile: a pale ground with a soft emblem, quiet enough for
// texts over it.
// The border wallpapers of DAMSON's three versions (DAMSON, ASPEN and ROWAN,
// the NORMAL version's), of SEQUOIA and of GINKGO: diamonds in the title's
// colour on a dark ground (set 1), or its diagonal bands (set 2).
Canvas VersionWallTile(int version, int set) {
  static constexpr uint32_t kLight[5] = {Rgb(0xd0, 0x50, 0x40), Rgb(0x50, 0x80, 0xe0), Rgb(0x50, 0xb0, 0x60),
                                         Rgb(0x40, 0xb0, 0xb0), Rgb(0xd8, 0xc0, 0x40)};
  static constexpr uint32_t kDark[5] = {Rgb(0x40, 0x14, 0x10), Rgb(0x14, 0x20, 0x48), Rgb(0x14, 0x34, 0x1a),
                                        Rgb(0x0c, 0x2c, 0x34), Rgb(0x34, 0x2c, 0x08)};
  Canvas c(64, 64);
  c.Fill(0, 0, 64, 64, kDark[version]);
  for (int y = 0; y < 64; ++y) {
    for (int x = 0; x < 64; ++x) {
      const bool on = set == 1 ? std::abs(x % 32 - 16) + std::abs(y % 32 - 16) < 9 : (x + y) % 32 < 8;
      if (on) c.Set(x, y, kLight[version]);
    }
  }
  return c;
}

Canvas LogoTile() {
  Canvas c(64, 64);
  c.Fill(0, 0, 64, 64, Rgb(0xe2, 0xe8, 0xf0));
  c.Disc(32.0f, 32.0f, 17.0f, Rgb(0xd6, 0xde, 0xea));
  c.Disc(32.0f, 32.0f, 12.0f, Rgb(0xe2, 0xe8, 0xf0));
  c.Line(20.0f, 44.0f, 44.0f, 20.0f, 3.0f, Rgb(0xd6, 0xde, 0xea));
  return c;
}

// Where the labels stand on the upright page (x 8, 88 x 12): one row a
// result item in the order of the pages' slots, the last two lower down.
int LabelY(int slot) {
  if (slot <= 16) return 36 + 18 * slot;
  if (slot <= 18) return 344 + 18 * (slot - 17);
  return slot == 19 ? 392 : 422;
}

// The frame around the result pages: a border, the title band and the foot
// band, clear inside so that the cursor bar and the wall show through.
// Colours are few (an 8-bit image) and the title's edges are stepped.
Canvas ResultFrame(const std::string& font, std::string& err, bool& ok) {
  Canvas c(272, 480);
  const uint32_t edge = Rgb(0x18, 0x30, 0x60), band = Rgb(0x28, 0x50, 0x90), line = Rgb(0x90, 0xc0, 0xf0);
  c.Fill(0, 0, 272, 28, band);
  c.Fill(0, 26, 272, 2, line);
  c.Fill(0, 448, 272, 32, band);
  c.Fill(0, 448, 272, 2, line);
  c.Fill(0, 0, 4, 480, edge);
  c.Fill(268, 0, 4, 480, edge);
  c.Fill(4, 336, 264, 1, line);  // above the all-titles pages
  c.Fill(4, 384, 264, 1, line);  // above the coins
  Canvas title(272, 28);
  ok = ok && TextIn(title, font, "RESULTS", 16, 0, 0, 272, 28, Rgb(0xff, 0xff, 0xff), err);
  for (int y = 0; y < 28; ++y)
    for (int x = 0; x < 272; ++x) {
      const uint32_t p = title.px[size_t(y) * 272 + x];
      if ((p >> 24) >= 0x80) c.Set(x, y, Rgb(0xff, 0xff, 0xff));
    }
  return c;
}

// The change emblem: the band strip (0, 0, 146, 15), the mark (146, 0,
// 113, 8), the emblem's top (0, 15, 66, 16, drawn turned for the bottom
// too), the strip across it (66, 15, 127, 16) and its body (0, 31, 120, 51).
Canvas ChangeEmblem(const std::string& font, std::string& err, bool& ok) {
  Canvas c(260, 82);
  const uint32_t gold = Rgb(0xf0, 0xc0, 0x40), deep = Rgb(0x90, 0x60, 0x10), white = Rgb(0xff, 0xff, 0xff);
  // Band strip: a dark band with its word.
  c.Fill(0, 0, 146, 15, Rgb(0x20, 0x20, 0x28));
  c.Fill(0, 0, 146, 1, gold);
  c.Fill(0, 14, 146, 1, gold);
  ok = ok && TextIn(c, font, "RESULT  RESULT", 10, 0, 1, 146, 13, gold, err);
  // The mark: a bright bar with pointed ends.
  for (int j = 0; j < 8; ++j) {
    const int in = j < 4 ? 3 - j : j - 4;
    c.Fill(146 + in, j, 113 - 2 * in, 1, j == 3 || j == 4 ? white : gold);
  }
  // The top: a chevron over a line.
  c.Fill(0, 29, 66, 2, deep);
  c.Line(4.0f, 28.0f, 33.0f, 17.0f, 3.0f, gold);
  c.Line(33.0f, 17.0f, 62.0f, 28.0f, 3.0f, gold);
  // The strip across: a band with its word.
  c.Capsule(66, 15, 127, 16, Rgb(0x18, 0x40, 0x90), white);
  ok = ok && TextIn(c, font, "GAME OVER", 11, 66, 16, 127, 14, white, err);
  // The body: a gold plate with a darker rim.
  c.Capsule(0, 31, 120, 51, gold, deep);
  c.Capsule(6, 37, 108, 39, Rgb(0xf8, 0xd8, 0x70), deep);
  ok = ok && TextIn(c, font, "CHANGE", 14, 0, 31, 120, 51, deep, err);
  return c;
}

struct LabelFile {
  const char* name;
  const char* text;
  int slot;
  int x = 8;
  int w = 88;
};

// The result items' labels: dark text on clear, tinted by the pages (grey,
// black, or white for the all-titles pages, which carry their own plate).
bool ResultLabels(const std::string& out_dir, const std::string& font, std::string& err) {
  const std::vector<LabelFile> labels = {
      {"r_score", "SCORE", 0},          {"r_syourisu", "WINS", 0},         {"r_kiriban", "ROUND SCORE", 1},
      {"r_kiribansyourisu", "ROUND WINS", 1}, {"r_highscore", "RANK", 2},  {"r_mode", "LEVEL", 3},
      {"r_playtime", "PLAY TIME", 4},   {"r_gameclear", "CLEAR", 5},       {"r_toptime", "BEST TIME", 6},
      {"r_nocontinue", "NO CONTINUE", 7}, {"r_nodown", "NO DOWN", 7},      {"r_nomiss", "NO MISS", 8},
      {"r_nodamage", "NO DAMAGE", 8},   {"r_botannyuuryokusu", "PRESSES", 9}, {"r_titlerelay", "TITLE RELAY", 10},
      {"r_mainiti", "PLAY DAYS", 11},   {"r_jikantai", "TIME OF DAY", 12}, {"r_time_00", "DAYTIME", 12, 100, 64},
      {"r_time_01", "MORNING", 12, 100, 64}, {"r_time_02", "NIGHT", 12, 100, 64},
      {"r_gameplay", "GAMES", 13},      {"r_continue", "DOWNS", 14},       {"r_gameclear2", "CLEARS", 15},
      {"r_tusin", "WIRELESS", 16},      {"r_allhiscore_00", "ALL FIRST", 17}, {"r_allhiscore_01", "ALL FIRST!", 17},
      {"r_allclear_00", "ALL CLEAR", 18}, {"r_allclear_01", "ALL CLEAR!", 18},
      {"r_kakutokucoin", "COINS EARNED", 19}, {"r_syojicoin", "COINS HELD", 20},
  };
  for (const LabelFile& l : labels) {
    const bool plate = l.slot == 17 || l.slot == 18;
    Canvas c(l.w, 12);
    if (plate) c.Capsule(0, 0, l.w, 12, Rgb(0x28, 0x50, 0x90), Rgb(0x18, 0x30, 0x60));
    if (!TextIn(c, font, l.text, 10, 2, 0, l.w - 4, 12, plate ? Rgb(0xff, 0xe0, 0x80) : Rgb(0x18, 0x24, 0x40), err,
                true)) {
      return false;
    }
    aimwrite::Image image;
    std::vector<uint8_t> bytes;
    const std::string path = out_dir + "/RESULT/USA/" + l.name + ".BG";
    std::filesystem::create_directories(out_dir + "/RESULT/USA");
    if (!aimwrite::FromRgba(c.px, c.w, c.h, 3, image, err) ||
        !aimwrite::EncodeBg(l.x, LabelY(l.slot), l.w, 12, image, bytes, err) || !aimwrite::WriteFile(path, bytes, err)) {
      err = path + ": " + err;
      return false;
    }
  }
  return true;
}


// ---- Wireless lobby ----------------------------------------------------------------

constexpr uint32_t kLobbyBlue = Rgb(0x28, 0x58, 0x98);

// The name tab under a lobby window, 170 x 32, shaped as a folder tab: the
// caption's tab (88 wide, its caption at row 2) over a bar that holds the
// own nickname (row 16, 12 pixels, centred in 162 pixels from column 4).
// The tab stays left of the entry list's start button.
Canvas NameTab() {
  const uint32_t inside = Rgb(0xf0, 0xf4, 0xfa);
  Canvas c(170, 32);
  c.Capsule(0, 0, 88, 16, inside, kLobbyBlue);
  c.Capsule(0, 14, 170, 18, inside, kLobbyBlue);
  c.Fill(1, 14, 86, 1, inside);  // one piece where the tab meets the bar
  return c;
}

// The option panel's pieces, where the panel takes them.
Canvas OptionPieces() {
  Canvas c(160, 176);
  // The preview's frame (113 x 48): a screen outline.
  c.Capsule(0, 0, 113, 48, Rgb(0x20, 0x28, 0x38), Rgb(0x70, 0x80, 0x98));
  c.Fill(4, 4, 105, 40, Rgb(0x40, 0x50, 0x68));
  // The size pictures: the picture's extent on that screen.
  const auto picture = [&](int x, int y, int w, int h) { c.Capsule(x, y, w, h, Rgb(0x90, 0xd0, 0xf0), kLobbyBlue); };
  picture(95, 48, 34, 34);
  picture(129, 48, 27, 32);
  picture(34, 48, 61, 34);
  picture(0, 48, 34, 61);
  // The frame line (row 109, 120 long), the score bar over its start, and
  // the two pointers to the score.
  c.Fill(0, 109, 120, 1, Grey(0x60));
  c.Fill(0, 109, 17, 5, Rgb(0xf0, 0xc0, 0x30));
  c.Line(19.0f, 133.0f, 34.0f, 111.0f, 2.0f, Rgb(0xf0, 0x70, 0x30));
  c.Line(101.0f, 157.0f, 125.0f, 112.0f, 2.0f, Rgb(0xf0, 0x70, 0x30));
  // The value arrows, pointing left: at rest and lit.
  for (int k = 0; k < 2; ++k) {
    const uint32_t colour = k == 0 ? Rgb(0x60, 0x68, 0x78) : Rgb(0xff, 0x90, 0x20);
    for (int j = 0; j < 12; ++j) {
      const int half = j < 6 ? j : 11 - j;
      c.Fill(11 * k + 10 - half * 9 / 5, 158 + j, half * 9 / 5 + 1, 1, colour);
    }
  }
  return c;
}

// The curtain: a band along the bottom of the screen, and five frames of
// lights running along it.
bool Curtain(const std::string& out_dir, std::string& err) {
  std::filesystem::create_directories(out_dir + "/WIRELESS");
  const auto write = [&](const std::string& name, int x, int y, const Canvas& c) {
    aimwrite::Image image;
    std::vector<uint8_t> bytes;
    const std::string path = out_dir + "/WIRELESS/" + name + ".BG";
    if (!aimwrite::FromRgba(c.px, c.w, c.h, 3, image, err) || !aimwrite::EncodeBg(x, y, c.w, c.h, image, bytes, err) ||
        !aimwrite::WriteFile(path, bytes, err)) {
      err = path + ": " + err;
      return false;
    }
    return true;
  };
  Canvas band(480, 16);
  band.Fill(0, 0, 480, 16, Rgb(0x18, 0x30, 0x58, 0xc0));
  band.Fill(0, 0, 480, 1, kAccent);
  if (!write("COM_TUSINMAKU", 0, 226, band)) return false;
  for (int f = 1; f <= 5; ++f) {
    Canvas lights(80, 8);
    for (int k = 0; k < 5; ++k) lights.Disc(8.0f + 16.0f * float(k), 4.0f, k < f ? 3.5f : 1.5f, kAccent);
    char name[32];
    std::snprintf(name, sizeof name, "COM_TUSINMAKU_%02d", f);
    if (!write(name, 392, 230, lights)) return false;
  }
  return true;
}

// The thank-you picture, full screen.
Canvas ThankYou(const std::string& font, std::string& err, bool& ok) {
  Canvas c(480, 272);
  c.Fill(0, 0, 480, 272, Rgb(0xe8, 0xee, 0xf6));
  c.Disc(240.0f, 136.0f, 90.0f, Rgb(0xd0, 0xdc, 0xec));
  ok = ok && TextIn(c, font, "THANK YOU", 24, 0, 118, 480, 36, kLobbyBlue, err);
  return c;
}

}  // namespace

int main(int argc, char** argv) {
  std::string font = glyphpages::kDefaultFont, out_dir;
  pf::cli::Parser cli("shellart",
                      "Draws the shell's placeholder images (loading screen, windows, button icons, captions, "
                      "result pages, the lobby's pieces, glyph pages) below OUT_DIR, as the pack file lays them out.");
  cli.Arg("OUT_DIR", out_dir, "the pack's tree without its root DATA");
  cli.Value("--font", "FILE", font, "the font of the texts (default: " + std::string(glyphpages::kDefaultFont) + ")");
  if (int status; !cli.Parse(argc, argv, status)) return status;
  std::string err;
  std::vector<uint8_t> caption;
  bool ok = glyphpages::RenderText(font, "NOW LOADING...", 9, 7, 176, 8, caption, err);
  const Canvas icons = ButtonIcons(font, err, ok);
  // Captions 3, 6, 7, 8 and 9 title the confirmation, the pause menu and
  // the display, sound and button screens.
  Canvas captions = Captions(
      font, {"OPTIONS", "BUTTONS", "SOUND", "START", "DISPLAY", "SAVE", "PAUSE", "DISPLAY", "SOUND", "BUTTONS"}, err,
      ok, 144);
  CaptionExtras(captions, font, err, ok);
  // The lobby's headings, each in its label strip's width: the mode panel,
  // the entry list, the host list and the option panel.
  Canvas wireless = Captions(font, {"WIRELESS", "ENTRY", "JOIN", "RULES"}, err, ok, 180, {100, 70, 62, 46});
  ChoiceLabels(wireless, font, err, ok);
  ok = ok && Write(out_dir, "LOADING/LOADING.AIM", 3, Loading(caption), err) &&
       Write(out_dir, "WINDOW/WINDOW.AIM", 5, WindowAtlas(), err) &&
       Write(out_dir, "WINDOW/B_PSPBUTTON.AIM", 3, icons, err) &&
       Write(out_dir, "WINDOW/USA/KYARAMOJI.AIM", 3, captions, err) &&
       Write(out_dir, "WIRELESS/USA/COM_MOJI.AIM", 3, wireless, err) &&
       Write(out_dir, "WINDOW/WHITE.AIM", 4, Paint(480, 272, [](int, int) { return 0xffffffffu; }), err) &&
       Write(out_dir, "WINDOW/TITLETILE.AIM", 5,
             Paint(32, 32, [](int x, int y) { return ((x / 16 + y / 16) & 1) ? 0xff5a3018u : 0xff6a3a20u; }), err) &&
       Write(out_dir, "WINDOW/PAUSETILE.AIM", 5, Paint(32, 32, [](int, int) { return kFill; }), err) &&
       Write(out_dir, "WALL/USA/LOGO.AIM", 3, LogoTile(), err);
  static constexpr const char* kVersionWalls[5] = {"DAMSON", "ASPEN", "ROWAN", "SEQUOIA", "GINKGO"};
  for (int v = 0; v < 5; ++v) {
    const std::string name = std::string("WALL/USA/") + kVersionWalls[v];
    ok = ok && Write(out_dir, name + ".AIM", 3, VersionWallTile(v, 1), err) &&
         Write(out_dir, name + "_2.AIM", 3, VersionWallTile(v, 2), err);
  }
  const Canvas frame = ResultFrame(font, err, ok);
  const Canvas change = ChangeEmblem(font, err, ok);
  ok = ok && Write(out_dir, "RESULT/WAKU.AIM", 5, frame, err) && Write(out_dir, "RESULT/USA/CHANGE.AIM", 3, change, err) &&
       ResultLabels(out_dir, font, err);
  const Canvas thanks = ThankYou(font, err, ok);
  ok = ok && Write(out_dir, "WINDOW/COM_WINDOW.AIM", 3, NameTab(), err) &&
       Write(out_dir, "WIRELESS/COM_OPTION.AIM", 3, OptionPieces(), err) && Curtain(out_dir, err) &&
       Write(out_dir, "SHARING/USA/COM_THANKYOU.AIM", 3, thanks, err);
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
