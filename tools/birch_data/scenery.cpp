// The scenery of scroll layers 2 (16 x 16 tiles) and 3 (32 x 32 tiles):
// pictures of every stage number's backgrounds drawn with tools/pixelart,
// cut into tiles (the same tile drawn twice gets one code), the tiles into
// the builders' 256-pixel blocks, and the blocks into the block lists the
// program's background builders read; a palette a picture.
#include <map>

#include "titles/birch/data/program_data.h"
#include "tools/birch_data/birch_data.h"
#include "tools/pixelart/font.h"
#include "tools/pixelart/pixelart.h"

namespace birch_data {

namespace {

using pixelart::Picture;
using pixelart::Rgb;
constexpr uint8_t kClear = pixelart::kClear;

// Colour indices of the scenery palettes; each scene gives them its own
// colours.
enum : uint8_t {
  kDark = 0, kNight = 1, kSky = 2, kHaze = 3, kWhite = 4, kBark = 5, kStone = 6, kForest = 7, kGrass = 8,
  kLeaf = 9, kEarth = 10, kWood = 11, kStraw = 12, kFlame = 13, kEmber = 14,
};

using Colours = std::array<uint16_t, 15>;

constexpr Colours kDay = {Rgb(1, 1, 2), Rgb(2, 3, 8), Rgb(4, 8, 14), Rgb(10, 13, 15), Rgb(15, 15, 14),
                          Rgb(12, 12, 11), Rgb(7, 7, 8), Rgb(1, 5, 2), Rgb(3, 9, 3), Rgb(7, 13, 4),
                          Rgb(5, 3, 1), Rgb(9, 6, 3), Rgb(14, 12, 6), Rgb(15, 9, 1), Rgb(12, 2, 1)};
constexpr Colours kDawn = {Rgb(1, 1, 2), Rgb(2, 2, 6), Rgb(5, 5, 11), Rgb(14, 9, 8), Rgb(15, 15, 14),
                           Rgb(13, 13, 12), Rgb(6, 5, 7), Rgb(1, 4, 2), Rgb(3, 8, 3), Rgb(7, 12, 4),
                           Rgb(5, 3, 1), Rgb(9, 6, 3), Rgb(15, 12, 5), Rgb(15, 8, 2), Rgb(12, 3, 2)};
constexpr Colours kFire = {Rgb(1, 0, 0), Rgb(4, 1, 1), Rgb(9, 3, 1), Rgb(13, 7, 2), Rgb(15, 14, 12),
                           Rgb(11, 10, 9), Rgb(5, 4, 4), Rgb(1, 3, 1), Rgb(3, 6, 2), Rgb(6, 9, 2),
                           Rgb(4, 2, 1), Rgb(8, 4, 2), Rgb(15, 13, 4), Rgb(15, 8, 1), Rgb(13, 2, 0)};
constexpr Colours kNightTime = {Rgb(0, 0, 1), Rgb(1, 1, 4), Rgb(2, 3, 7), Rgb(5, 6, 10), Rgb(15, 15, 13),
                                Rgb(9, 9, 10), Rgb(4, 4, 6), Rgb(1, 2, 2), Rgb(2, 4, 3), Rgb(4, 6, 4),
                                Rgb(3, 2, 2), Rgb(6, 4, 3), Rgb(14, 12, 6), Rgb(15, 9, 3), Rgb(12, 3, 3)};

PalettePage PaletteOf(const Colours& c) {
  PalettePage page{};
  for (int p = 0; p < 32; ++p)
    for (int i = 0; i < 16; ++i) page[size_t(p * 16 + i)] = uint16_t(0xF000 | (i < 15 ? c[size_t(i)] : 0));
  return page;
}

// Colours with a tint: each channel moved 1/3 of the way to the tint's.
Colours Tinted(const Colours& c, uint16_t tint) {
  Colours out = c;
  for (uint16_t& v : out) v = pixelart::Mix(v, tint, 1, 3);
  return out;
}

// ---- Drawing helpers -------------------------------------------------------------------

// Bands of colours from y0 to y1, dithered where two meet.
void Gradient(Picture& p, int y0, int y1, std::initializer_list<uint8_t> colours) {
  const std::vector<uint8_t> c(colours);
  const int n = int(c.size());
  for (int y = y0; y < y1; ++y) {
    const int t = (y - y0) * (n - 1) * 4 / std::max(1, y1 - y0);
    const int band = t / 4, frac = t % 4;
    for (int x = 0; x < p.w; ++x) {
      const bool next = band + 1 < n && frac > ((x + y) % 2 == 0 ? 1 : 2);
      p.Set(x, y, c[size_t(next ? band + 1 : band)]);
    }
  }
}

// Ground or hills: from the line y(x) down to the bottom.
template <typename F>
void FillBelow(Picture& p, F&& line, uint8_t colour) {
  for (int x = 0; x < p.w; ++x)
    for (int y = std::max(0, line(x)); y < p.h; ++y) p.Set(x, y, colour);
}

int Wave(int x, int base, int a1, int p1, int a2, int p2, int seed) {
  const uint32_t h = pixelart::Hash(uint32_t(x / 8), uint32_t(seed));
  auto tri = [](int v, int period) {
    const int m = ((v % period) + period) % period;
    return m < period / 2 ? m : period - m;
  };
  return base - a1 * tri(x, p1) / std::max(1, p1 / 2) - a2 * tri(x + seed * 7, p2) / std::max(1, p2 / 2) + int(h % 3);
}

void Mountains(Picture& p, int base, int height, int seed, uint8_t rock, uint8_t snow) {
  for (int i = 0; i < 6; ++i) {
    const float cx = float((int(pixelart::Hash(uint32_t(i), uint32_t(seed)) % 600)) - 40);
    const float h = float(height / 2 + int(pixelart::Hash(uint32_t(i), uint32_t(seed + 1)) % uint32_t(height / 2 + 1)));
    const float w = h * 1.4f;
    pixelart::FillPolygon(p, {{cx - w, float(base)}, {cx, float(base) - h}, {cx + w, float(base)}}, rock);
    pixelart::FillPolygon(p, {{cx - w * 0.25f, float(base) - h * 0.75f}, {cx, float(base) - h},
                              {cx + w * 0.25f, float(base) - h * 0.75f}},
                          snow);
  }
}

// A birch: a white trunk with dark marks from top to bottom, a few
// branches, leaves at its crown.
void Birch(Picture& p, int x, int top, int bottom, int width, int seed, bool crown) {
  pixelart::FillRect(p, x, top, width, bottom - top, kWhite);
  pixelart::FillRect(p, x + width - 2, top, 2, bottom - top, kBark);
  for (int y = top; y < bottom; y += 6) {
    const uint32_t h = pixelart::Hash(uint32_t(x), uint32_t(y), uint32_t(seed));
    if (h % 3 == 0) continue;
    const int len = 2 + int(h % uint32_t(std::max(2, width - 2)));
    pixelart::FillRect(p, x + int((h >> 8) % uint32_t(std::max(1, width - len))), y, len, 1 + int((h >> 4) % 2), kDark);
  }
  if (!crown) return;
  for (int i = 0; i < 9; ++i) {
    const uint32_t h = pixelart::Hash(uint32_t(i), uint32_t(x), uint32_t(seed));
    const float cx = float(x + width / 2) + float(int(h % 60) - 30);
    const float cy = float(top) + float(int((h >> 8) % 40) - 10);
    pixelart::FillEllipse(p, cx, cy, 14, 10, kForest);
    pixelart::FillEllipse(p, cx - 3, cy - 3, 9, 6, kGrass);
    pixelart::FillEllipse(p, cx - 5, cy - 5, 4, 3, kLeaf);
  }
}

void House(Picture& p, int x, int ground, int w, int h, bool burning) {
  pixelart::FillRect(p, x, ground - h, w, h, kStraw);
  pixelart::FillRect(p, x, ground - h, w, 2, kWood);
  pixelart::FillPolygon(p, {{float(x - 6), float(ground - h)}, {float(x + w / 2), float(ground - h - h * 2 / 3)},
                            {float(x + w + 6), float(ground - h)}},
                        burning ? kDark : kWood);
  pixelart::FillRect(p, x + w / 2 - 5, ground - 18, 10, 18, kEarth);
  pixelart::FillRect(p, x + 6, ground - h + 10, 8, 8, burning ? kFlame : kHaze);
  pixelart::FillRect(p, x + w - 14, ground - h + 10, 8, 8, burning ? kFlame : kHaze);
}

void Flames(Picture& p, int x, int base, int size, int seed) {
  for (int i = 0; i < 5; ++i) {
    const uint32_t h = pixelart::Hash(uint32_t(i), uint32_t(x), uint32_t(seed));
    const float cx = float(x + int(h % uint32_t(size)) - size / 2);
    const float hgt = float(size) * (0.6f + float(h % 5) * 0.1f);
    pixelart::FillPolygon(p, {{cx - 8, float(base)}, {cx, float(base) - hgt}, {cx + 8, float(base)}}, kEmber);
    pixelart::FillPolygon(p, {{cx - 4, float(base)}, {cx, float(base) - hgt * 0.6f}, {cx + 4, float(base)}}, kFlame);
    pixelart::FillPolygon(p, {{cx - 2, float(base)}, {cx, float(base) - hgt * 0.3f}, {cx + 2, float(base)}}, kStraw);
  }
}

void Castle(Picture& p, int x, int ground, int w, int h) {
  pixelart::FillRect(p, x, ground - h, w, h, kStone);
  for (int cx = x; cx < x + w; cx += 16) pixelart::FillRect(p, cx, ground - h - 8, 8, 8, kStone);
  for (int y = ground - h + 8; y < ground; y += 12)
    for (int cx = x + ((y / 12) % 2) * 8; cx < x + w; cx += 16) pixelart::FillRect(p, cx, y, 15, 1, kDark);
  pixelart::FillRect(p, x + w / 2 - 16, ground - 40, 32, 40, kDark);
  pixelart::FillEllipse(p, float(x + w / 2), float(ground - 40), 16, 12, kDark);
  for (int i = 0; i < 2; ++i) {
    const int tx = i == 0 ? x - 10 : x + w - 22;
    pixelart::FillRect(p, tx, ground - h - 40, 32, h + 40, kBark);
    for (int cx = tx; cx < tx + 32; cx += 12) pixelart::FillRect(p, cx, ground - h - 48, 7, 8, kBark);
    pixelart::FillRect(p, tx + 12, ground - h - 20, 8, 14, kDark);
  }
}

void Stars(Picture& p, int y1, int seed) {
  for (int i = 0; i < 120; ++i) {
    const uint32_t h = pixelart::Hash(uint32_t(i), uint32_t(seed));
    p.Set(int(h % uint32_t(p.w)), int((h >> 10) % uint32_t(std::max(1, y1))), i % 5 == 0 ? kWhite : kHaze);
  }
}

// Text drawn with the 5 x 7 font, `scale` pixels a dot, then outlined.
void BigText(Picture& p, int x, int y, const std::string& s, int scale, uint8_t top, uint8_t bottom, uint8_t outline) {
  Picture t(p.w, p.h);
  for (size_t i = 0; i < s.size(); ++i)
    for (int r = 0; r < 7; ++r) {
      const uint8_t bits = pixelart::GlyphRowMixed5x7(s[i], r);
      for (int c = 0; c < 5; ++c)
        if (bits & (16 >> c))
          pixelart::FillRect(t, x + (int(i) * 6 + c) * scale, y + r * scale, scale, scale, r < 3 ? top : bottom);
    }
  for (int k = 0; k < std::max(1, scale / 3); ++k) pixelart::Outline(t, outline);
  pixelart::Blit(p, t, 0, 0);
}
int BigTextWidth(const std::string& s, int scale) { return (int(s.size()) * 6 - 1) * scale; }

void Grass(Picture& p, int y0, int seed) {
  FillBelow(p, [&](int x) { return Wave(x, y0, 3, 64, 2, 23, seed); }, kGrass);
  FillBelow(p, [&](int x) { return Wave(x, y0 + 14, 2, 48, 2, 17, seed + 3); }, kForest);
  for (int i = 0; i < 60; ++i) {
    const uint32_t h = pixelart::Hash(uint32_t(i), uint32_t(seed), 9);
    p.Set(int(h % uint32_t(p.w)), y0 + 4 + int((h >> 9) % 40), i % 3 == 0 ? kStraw : kLeaf);
  }
}

// ---- The scenes ----------------------------------------------------------------------------

// The title: a birch wood seen from its floor up to the sky, and the title
// at the top of the trees (512 x 1024; the view shows x 0-383).
Picture TitleFront() {
  Picture p(512, 1024);
  const int trunks[][2] = {{10, 22}, {70, 16}, {150, 12}, {250, 18}, {318, 24}, {370, 14}};
  for (int i = 0; i < 6; ++i) Birch(p, trunks[i][0], 160 + 30 * (i % 3), 1000, trunks[i][1], i, true);
  FillBelow(p, [](int x) { return Wave(x, 930, 6, 200, 4, 57, 3); }, kEarth);
  Grass(p, 950, 4);
  pixelart::FillPolygon(p, {{150, 1024}, {190, 940}, {210, 940}, {260, 1024}}, kStraw);
  for (int i = 0; i < 14; ++i) {
    const uint32_t h = pixelart::Hash(uint32_t(i), 77);
    pixelart::FillEllipse(p, float(h % 380), float(960 + (h >> 8) % 50), 5, 3, kStone);
  }
  const std::string title = "BIRCH";
  BigText(p, (384 - BigTextWidth(title, 11)) / 2, 44, title, 11, kStraw, kFlame, kDark);
  return p;
}

Picture TitleBack() {
  Picture p(512, 512);
  Gradient(p, 0, 512, {kNight, kSky, kHaze, kStraw, kFlame});
  pixelart::FillEllipse(p, 300, 430, 30, 30, kWhite);
  Mountains(p, 512, 120, 5, kStone, kWhite);
  return p;
}

Picture LogoFront() {
  Picture p(512, 256);
  pixelart::FillEllipse(p, 192, 100, 64, 64, kStraw);
  pixelart::FillEllipse(p, 192, 100, 56, 56, kNight);
  pixelart::FillEllipse(p, 192, 100, 30, 44, kGrass);
  pixelart::Line(p, 192, 60, 192, 150, kForest);
  for (int i = 0; i < 5; ++i) {
    pixelart::Line(p, 192, 74 + 14 * i, 172, 64 + 14 * i, kForest);
    pixelart::Line(p, 192, 74 + 14 * i, 212, 64 + 14 * i, kForest);
  }
  const std::string line = "A TALE OF THE WOODS";
  BigText(p, (384 - BigTextWidth(line, 2)) / 2, 176, line, 2, kWhite, kHaze, kDark);
  return p;
}

Picture NightBack(int seed) {
  Picture p(512, 256);
  Gradient(p, 0, 256, {kDark, kNight, kSky});
  Stars(p, 200, seed);
  return p;
}

Picture StoryFront(bool burning) {
  Picture p(512, 256);
  FillBelow(p, [](int x) { return Wave(x, 196, 4, 160, 2, 40, 8); }, kEarth);
  Grass(p, 206, 9);
  Birch(p, 4, 40, 200, 14, 11, true);
  Birch(p, 340, 30, 200, 18, 12, true);
  House(p, 40, 200, 70, 50, burning);
  House(p, 150, 196, 60, 44, burning);
  House(p, 246, 200, 74, 52, burning);
  if (burning) {
    Flames(p, 75, 150, 40, 1);
    Flames(p, 180, 152, 34, 2);
    Flames(p, 283, 148, 44, 3);
  }
  return p;
}

Picture SkyBack(int height, int seed, bool smoke) {
  Picture p(512, height);
  Gradient(p, 0, height, {kNight, kSky, kHaze});
  Mountains(p, height, 90, seed, kStone, kWhite);
  if (smoke) {
    for (int i = 0; i < 12; ++i) {
      const uint32_t h = pixelart::Hash(uint32_t(i), uint32_t(seed), 5);
      pixelart::FillEllipse(p, float(60 + h % 280), float(height - 120 - int(i) * 8), 24, 12, kStone);
    }
  }
  return p;
}

Picture HallFront(bool banners) {
  Picture p(512, 256);
  pixelart::FillRect(p, 0, 200, 384, 56, kStone);
  for (int x = 0; x < 384; x += 32) pixelart::FillRect(p, x, 200, 1, 56, kDark);
  for (int c = 0; c < 2; ++c) {
    const int x = c == 0 ? 0 : 336;
    pixelart::FillRect(p, x, 0, 48, 200, kBark);
    pixelart::FillRect(p, x + 40, 0, 8, 200, kStone);
    if (banners) {
      pixelart::FillRect(p, x + 10, 30, 28, 90, kEmber);
      pixelart::FillPolygon(p, {{float(x + 10), 120}, {float(x + 24), 136}, {float(x + 38), 120}}, kEmber);
      pixelart::FillEllipse(p, float(x + 24), 70, 8, 12, kStraw);
    }
  }
  return p;
}

Picture ProfileFront() {
  Picture p(512, 256);
  // A stage for the figure on the left, a dark board for the words.
  pixelart::FillRect(p, 8, 180, 120, 60, kWood);
  for (int x = 8; x < 128; x += 20) pixelart::FillRect(p, x, 180, 1, 60, kEarth);
  pixelart::FillRect(p, 136, 16, 240, 224, kNight);
  pixelart::FillRect(p, 136, 16, 240, 2, kStraw);
  pixelart::FillRect(p, 136, 238, 240, 2, kStraw);
  return p;
}

Picture FieldFront() {
  Picture p(512, 256);
  FillBelow(p, [](int x) { return Wave(x, 170, 10, 300, 4, 60, 21); }, kForest);
  Grass(p, 196, 22);
  for (int x = 20; x < 384; x += 40) {
    pixelart::FillRect(p, x, 176, 4, 24, kWood);
    pixelart::FillRect(p, x - 18, 182, 40, 3, kWood);
  }
  Birch(p, 300, 20, 190, 16, 23, true);
  Birch(p, 40, 50, 190, 12, 24, true);
  return p;
}

Picture FortFront() {
  Picture p(512, 256);
  FillBelow(p, [](int x) { return Wave(x, 210, 2, 90, 1, 30, 31); }, kEarth);
  Castle(p, 60, 214, 260, 110);
  Grass(p, 222, 32);
  return p;
}

// ---- Tiles, blocks and lists ------------------------------------------------------------

// The palette row of a scene's cell (column, row of the picture), for the
// cells the background animators recolour.
using CellPalette = uint16_t (*)(int column, int row);

class Layer {
 public:
  Layer(int side, uint32_t capacity) : side_(side), capacity_(capacity) {}

  // The blocks of a picture's 256 x 256 regions in list order ({x, y} of
  // each); the list of block numbers.
  // With `ground`, the cells carry the play field's collision classes in
  // their attributes' top six bits: the far rows (Z 96 and on) solid
  // towards the viewer, the nearest row solid away from it.
  bool AddScene(const Picture& p, const std::vector<std::pair<int, int>>& regions, std::vector<uint8_t>& list,
                std::string& error, bool ground = false, CellPalette palette = nullptr) {
    for (const auto& [rx, ry] : regions) {
      const int cells = 256 / side_;
      std::vector<uint16_t> block(size_t(cells * cells * 2));
      for (int c = 0; c < cells; ++c)
        for (int r = 0; r < cells; ++r) {
          uint16_t code;
          if (!TileCode(p, rx + c * side_, ry + r * side_, code, error)) return false;
          block[size_t((c * cells + r) * 2)] = code;
          const uint16_t cls = !ground ? 0 : r <= 9 ? 16 : r == cells - 1 ? 1 : 0;
          const uint16_t row = palette == nullptr ? 0 : palette((rx + c * side_) / side_, (ry + r * side_) / side_);
          block[size_t((c * cells + r) * 2 + 1)] = uint16_t(cls << 10 | row);
        }
      const std::string key(reinterpret_cast<const char*>(block.data()), block.size() * sizeof(uint16_t));
      auto it = block_numbers_.find(key);
      if (it == block_numbers_.end()) {
        if (blocks_.size() >= 256) {
          error = "more than 256 blocks in a scroll layer";
          return false;
        }
        it = block_numbers_.emplace(key, uint8_t(blocks_.size())).first;
        blocks_.push_back(block);
      }
      list.push_back(it->second);
    }
    return true;
  }

  // Writes the tiles into the pages: tile n of the layer at (first page,
  // side) order.
  void Place(std::vector<Page>& pages, int first_page) const {
    const int per_row = kPageSide / side_, per_page = per_row * per_row;
    for (size_t n = 0; n < tiles_.size(); ++n) {
      Page& page = pages[size_t(first_page + int(n) / per_page)];
      const int t = int(n) % per_page;
      for (int y = 0; y < side_; ++y)
        for (int x = 0; x < side_; ++x)
          page[size_t((t / per_row) * side_ + y) * kPageSide + size_t((t % per_row) * side_ + x)] =
              uint8_t(tiles_[n][size_t(y * side_ + x)]);
    }
  }

  const std::vector<std::vector<uint16_t>>& blocks() const { return blocks_; }

  // A picture's tiles, column by column, `rows[c]` tiles down column c:
  // {code, attribute 0} a tile, the code as the map holds it.
  template <size_t N>
  bool Cells(const Picture& p, std::initializer_list<int> rows, uint16_t code_base, std::array<uint16_t, N>& out,
             std::string& error) {
    size_t k = 0;
    int column = 0;
    for (int n : rows) {
      for (int r = 0; r < n && k + 1 < N; ++r) {
        uint16_t code;
        if (!TileCode(p, column * side_, r * side_, code, error)) return false;
        out[k++] = uint16_t(code_base + code);
        out[k++] = 0;
      }
      ++column;
    }
    return true;
  }

 // The code of a picture's cell for the animators' frames.
  static bool Code(void* layer, const Picture& p, int x, int y, uint16_t& code, std::string& error) {
    return static_cast<Layer*>(layer)->TileCode(p, x, y, code, error);
  }

 private:
  bool TileCode(const Picture& p, int x0, int y0, uint16_t& code, std::string& error) {
    std::string tile(size_t(side_ * side_), char(kClear));
    bool clear = true;
    for (int y = 0; y < side_; ++y)
      for (int x = 0; x < side_; ++x) {
        // Beyond what the view shows, a scene stays empty.
        const uint8_t c = x0 + x < 384 ? p.Get(x0 + x, y0 + y) : kClear;
        tile[size_t(y * side_ + x)] = char(c);
        clear &= c == kClear;
      }
    if (clear) {
      code = 0;  // the layer's blank
      return true;
    }
    auto it = codes_.find(tile);
    if (it != codes_.end()) {
      code = it->second;
      return true;
    }
    if (tiles_.size() >= capacity_) {
      error = "the scenery needs more tiles than its pages hold";
      return false;
    }
    code = uint16_t(tiles_.size());
    codes_[tile] = code;
    tiles_.push_back(tile);
    return true;
  }

  int side_;
  uint32_t capacity_;
  std::map<std::string, uint16_t> codes_;
  std::vector<std::string> tiles_ = {std::string(size_t(side_ * side_), char(kClear))};
  std::map<std::string, uint8_t> block_numbers_;
  std::vector<std::vector<uint16_t>> blocks_;
};

// List orders: two blocks side by side; four in two rows stacked upwards
// (the story's and title's scroll layer 3); eight in four rows (the title).
std::vector<std::pair<int, int>> Regions(int rows) {
  std::vector<std::pair<int, int>> r;
  for (int m = 0; m < rows; ++m)
    for (int h = 0; h < 2; ++h) r.push_back({256 * h, (rows - 1 - m) * 256});
  return r;
}

// Scroll layer 3's pictures of the continue countdown and the game over:
// a signpost that reads CONTINUE, a gravestone that reads GAME OVER, and a
// candle beside it whose flame burns high and low.
Picture ContinuePicture() {
  Picture p(64, 128);
  pixelart::FillRect(p, 28, 40, 8, 88, kWood);
  pixelart::FillRect(p, 2, 8, 60, 44, kBark);
  pixelart::FillRect(p, 4, 10, 56, 40, kStraw);
  BigText(p, 8, 14, "CON", 2, kDark, kDark, kBark);
  BigText(p, 8, 32, "TINUE", 1, kDark, kDark, kBark);
  return p;
}

Picture GameOverPicture() {
  Picture p(128, 160);
  pixelart::FillEllipse(p, 64, 48, 60, 44, kStone);
  pixelart::FillRect(p, 4, 48, 120, 112, kStone);
  pixelart::FillRect(p, 8, 150, 112, 10, kEarth);
  BigText(p, 20, 56, "GAME", 3, kWhite, kHaze, kDark);
  BigText(p, 20, 90, "OVER", 3, kWhite, kHaze, kDark);
  return p;
}

Picture CandlePicture(bool high) {
  Picture p(64, 192);
  pixelart::FillRect(p, 24, 96, 16, 96, kWhite);
  pixelart::FillEllipse(p, 32, high ? 72 : 86, 8, high ? 22 : 10, kFlame);
  pixelart::FillEllipse(p, 32, high ? 80 : 90, 4, high ? 10 : 5, kStraw);
  return p;
}

// Blocks of a stage's list: 4096 pixels, past every right limit.
constexpr size_t kStageListBlocks = 16;

struct Scene {
  Picture front, back;
  Colours colours;
  int front_rows = 1, back_rows = 1;
  bool ground = false;  // a stage's play field
  CellPalette front_palette = nullptr, back_palette = nullptr;
};

// The cells whose palettes the animators change: the village's smoke
// glows in three palettes, the field's sky shimmers in seven and flashes
// in two, the fort's sky darkens and its torches flicker on its wall.
uint16_t SmokeGlow(int column, int row) { return row >= 2 && row <= 5 ? uint16_t(25 + column % 3) : 0; }
uint16_t FieldSky(int column, int row) {
  constexpr uint16_t kShimmer[7] = {9, 18, 22, 25, 26, 23, 27};
  if (row <= 1) return kShimmer[column % 7];
  return row == 2 ? 16 : row <= 4 ? 17 : 0;
}
uint16_t FortSky(int, int row) { return row <= 3 ? 2 : 0; }
uint16_t FortWall(int column, int row) { return column >= 3 && column <= 20 && row >= 4 && row <= 12 ? 19 : 0; }

}  // namespace

bool DrawScenery(std::vector<Page>& pages, ProgramData& program, std::string& error) {
  Layer front(16, kScroll2Tiles), back(32, kScroll3Tiles);
  std::vector<Scene> scenes;
  // 0 title, 1 logo, 2 story, 3 start, 4 profile, 5 village on fire,
  // 6 field, 7 fort, 8 ranking.
  scenes.push_back({TitleFront(), TitleBack(), kDawn, 4, 2});
  scenes.push_back({LogoFront(), NightBack(1), kNightTime});
  scenes.push_back({StoryFront(false), SkyBack(512, 2, false), kDay, 1, 2});
  scenes.push_back({HallFront(true), NightBack(3), kDay});
  scenes.push_back({ProfileFront(), SkyBack(256, 4, false), kDay});
  scenes.push_back({StoryFront(true), SkyBack(256, 5, true), kFire, 1, 1, true, nullptr, SmokeGlow});
  scenes.push_back({FieldFront(), SkyBack(256, 6, false), kDay, 1, 1, true, nullptr, FieldSky});
  scenes.push_back({FortFront(), SkyBack(256, 7, false), kDawn, 1, 1, true, FortWall, FortSky});
  scenes.push_back({HallFront(false), NightBack(8), kNightTime});
  for (const Scene& s : scenes) {
    program.scroll2_lists.emplace_back();
    program.scroll3_lists.emplace_back();
    if (!front.AddScene(s.front, Regions(s.front_rows), program.scroll2_lists.back(), error, s.ground,
                        s.front_palette))
      return false;
    if (!back.AddScene(s.back, Regions(s.back_rows), program.scroll3_lists.back(), error, false, s.back_palette))
      return false;
    // A stage's field streams its blocks from the list by X / 256 to its
    // right limit: the scene's pair repeats along the whole stage.
    if (s.ground) {
      for (auto* list : {&program.scroll2_lists.back(), &program.scroll3_lists.back()})
        while (list->size() < kStageListBlocks) list->push_back((*list)[list->size() - 2]);
    }
    // A screen narrower than what its cameras' start draws (the attract's
    // and the ending's) goes on with its last block there.
    for (auto [list, sections] : {std::pair{&program.scroll2_lists.back(), birch::kFieldStartSections},
                                  std::pair{&program.scroll3_lists.back(), birch::kFarStartSections}})
      while (list->size() < sections) list->push_back(list->back());
  }
  if (!back.Cells(ContinuePicture(), {4, 4}, kScroll3Base, program.continue_cells, error)) return false;
  if (!back.Cells(GameOverPicture(), {5, 4, 3, 3}, kScroll3Base, program.game_over_cells, error)) return false;
  if (!back.Cells(CandlePicture(true), {6, 6}, kScroll3Base, program.game_over_blink_a, error)) return false;
  if (!back.Cells(CandlePicture(false), {6, 6}, kScroll3Base, program.game_over_blink_b, error)) return false;
  std::vector<Picture> fronts, backs;
  for (const Scene& s : scenes) {
    fronts.push_back(s.front);
    backs.push_back(s.back);
  }
  front.Place(pages, 76);
  back.Place(pages, kBigTilePage);
  for (const auto& b : front.blocks()) {
    std::array<uint16_t, 512> a{};
    std::copy(b.begin(), b.end(), a.begin());
    program.scroll2_blocks.push_back(a);
  }
  for (const auto& b : back.blocks()) {
    std::array<uint16_t, 128> a{};
    std::copy(b.begin(), b.end(), a.begin());
    program.scroll3_blocks.push_back(a);
  }

  // Palettes: the scenes' own, tinted per stage and per profile.
  auto palette = [&program](const Colours& c) {
    program.scroll2_palettes.push_back(PaletteOf(c));
    program.scroll3_palettes.push_back(PaletteOf(c));
    return int(program.scroll2_palettes.size()) - 1;
  };
  // The stages' scenes: 0-2 their own; the later stages take them again in
  // colours of their own, and the ending's ceremony (stage number 7) the
  // field in the evening.
  const int stage_scene[8] = {5, 6, 7, 6, 6, 7, 7, 6};
  const uint16_t stage_tint[8] = {0, 0, 0, Rgb(15, 15, 6), Rgb(6, 15, 15), Rgb(15, 6, 15), Rgb(8, 4, 4), Rgb(4, 4, 8)};
  program.stages.assign(12, {});
  // Each round's light is a little later in the day.
  const uint16_t round_tint[6] = {0, Rgb(15, 12, 8), Rgb(15, 9, 6), Rgb(10, 8, 12), Rgb(6, 6, 12), Rgb(3, 3, 8)};
  for (int s = 0; s < 8; ++s) {
    const Scene& scene = scenes[size_t(stage_scene[s])];
    const Colours stage = stage_tint[s] == 0 ? scene.colours : Tinted(scene.colours, stage_tint[s]);
    for (int r = 0; r < birch::kStageRounds[s]; ++r) {
      const int pal = palette(r == 0 ? stage : Tinted(stage, round_tint[r]));
      program.stages[size_t(s)].push_back({pal, pal, stage_scene[s], stage_scene[s]});
    }
  }
  // Stage 8: the attract's screens by round: logo, story, title, start,
  // and the three profiles (one board in three colours).
  const int attract[7] = {1, 2, 0, 3, 4, 4, 4};
  const uint16_t profile_tint[3] = {Rgb(15, 4, 4), Rgb(4, 15, 4), Rgb(4, 6, 15)};
  for (int r = 0; r < 7; ++r) {
    const Scene& scene = scenes[size_t(attract[r])];
    const int pal = palette(r >= 4 ? Tinted(scene.colours, profile_tint[r - 4]) : scene.colours);
    program.stages[8].push_back({pal, pal, attract[r], attract[r]});
  }
  // Stages 9 and 10 (the ending's) take the story's village; 11 the
  // ranking's hall.
  const int story = palette(kDay), ranking = palette(kNightTime);
  program.stages[9].push_back({story, story, 2, 2});
  program.stages[10].push_back({story, story, 2, 2});
  program.stages[11].push_back({ranking, ranking, 8, 8});
  // The animators' tiles join the layers' (placed again with them).
  if (!DrawAnimatorArt(program, &front, &back, Layer::Code, fronts, backs, error)) return false;
  front.Place(pages, 76);
  back.Place(pages, kBigTilePage);
  return true;
}

}  // namespace birch_data
