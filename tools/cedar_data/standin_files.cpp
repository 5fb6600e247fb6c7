// CEDAR's data files: the numbered files of the packed area, the row file
// of the start-up, the stand-in program's maps and the wallpapers.
#include <algorithm>
#include <cmath>

#include "platform/byte_order.h"
#include "titles/cedar/machine/disc_layout.h"
#include "titles/cedar/data/walk_data.h"
#include "tools/cedar_data/cedar_data.h"
#include "tools/timwrite/timwrite.h"

namespace cedardata {
namespace {

namespace sd = cedar_walk;
using pixelart::Hash;

constexpr uint32_t kSector = 2048;

void Put16(std::vector<uint8_t>& out, size_t at, uint32_t v) {
  out[at] = uint8_t(v);
  out[at + 1] = uint8_t(v >> 8);
}

// A file of `sectors` sectors whose every byte is its sector's number plus
// `tag`, so a read shows which sectors it got.
std::vector<uint8_t> Numbered(uint32_t sectors, uint8_t tag) {
  std::vector<uint8_t> out(size_t(sectors) * kSector);
  for (size_t i = 0; i < out.size(); ++i) out[i] = uint8_t(i / kSector + tag);
  return out;
}

// ---- The maps ------------------------------------------------------------------------------

constexpr double kTau = 6.283185307179586;

// The top row of the hills in map column c (the map wraps at 64 columns).
int HillRow(int c) {
  c &= 63;
  const double v = 8.6 + 1.3 * std::sin(kTau * c / 32) + 0.7 * std::sin(kTau * c / 16 + 1.0);
  return std::clamp(int(std::lround(v)), 7, 10);
}

void Layer2Cell(std::vector<uint8_t>& map, int col, int row, uint16_t code) {
  const size_t at = sd::kMap2 + size_t(col) * 64 + size_t(row & 15) * 4 + size_t(row / 16) * 4096;
  Put16(map, at, code);
  Put16(map, at + 2, sd::kPalLand);
}

void Layer3Cell(std::vector<uint8_t>& map, int col, int row, uint16_t code) {
  const size_t at = sd::kMap3 + size_t(col) * 32 + size_t(row & 7) * 4 + size_t(row / 8) * 2048;
  Put16(map, at, code);
  Put16(map, at + 2, sd::kPalSky);
}

void LandMap(std::vector<uint8_t>& map) {
  using sd::Layer2Code;
  for (int c = 0; c < 64; ++c) {
    const int top = HillRow(c);
    uint16_t edge = Layer2Code(Hash(c, 3) % 3 == 0 ? 2 : 1, 0);
    if (HillRow(c - 1) > top) edge = Layer2Code(3, 0);
    else if (HillRow(c + 1) > top) edge = Layer2Code(4, 0);
    Layer2Cell(map, c, top, edge);
    for (int r = top + 1; r < sd::kPathRow; ++r) {
      const uint32_t h = Hash(uint32_t(c), uint32_t(r), 11) % 20;
      const int tile = h < 2 ? 7 : h < 4 ? 8 : h < 5 ? 9 : 5 + int(h % 2);
      Layer2Cell(map, c, r, Layer2Code(tile, 0));
    }
    Layer2Cell(map, c, sd::kPathRow, Layer2Code(int(Hash(c, 5) % 2), 2));
    for (int r = sd::kPathRow + 1; r < 16; ++r) Layer2Cell(map, c, r, Layer2Code(2 + int(Hash(c, r, 6) % 3), 2));
  }
  // Trees on flat stretches, their trunks between two columns.
  for (int c = 0; c < 63; ++c) {
    const int top = HillRow(c);
    if (Hash(uint32_t(c), 17) % 5 != 0 || HillRow(c + 1) != top) continue;
    for (int q = 0; q < 4; ++q) Layer2Cell(map, c + q % 2, top - 3 + q / 2, Layer2Code(q, 1));
    Layer2Cell(map, c, top - 1, Layer2Code(4, 1));
    Layer2Cell(map, c + 1, top - 1, Layer2Code(5, 1));
    ++c;
  }
}

void SkyMap(std::vector<uint8_t>& map) {
  using sd::Layer3Code;
  for (int c = 0; c < 64; ++c) {
    Layer3Cell(map, c, 0, Layer3Code(0, 0));
    uint16_t row1 = Layer3Code(1, 0);
    if (c % 13 == 2) row1 = Layer3Code(0, 1);
    else if (c % 13 == 3) row1 = Layer3Code(1, 1);
    else if (c % 11 == 7) row1 = Layer3Code(4, 1);
    else if (c == 5) row1 = Layer3Code(5, 1);
    Layer3Cell(map, c, 1, row1);
    uint16_t row2 = Layer3Code(2, 0);
    if (c % 17 == 9) row2 = Layer3Code(2, 1);
    else if (c % 17 == 10) row2 = Layer3Code(3, 1);
    Layer3Cell(map, c, 2, row2);
    const int m = c % 8;
    const bool peak = m == 1 || m == 2 || m == 5 || m == 6;
    Layer3Cell(map, c, 3, peak ? Layer3Code(m == 1 || m == 5 ? 0 : 1, 2) : Layer3Code(4, 0));
    Layer3Cell(map, c, 4, peak ? Layer3Code(3, 2) : Layer3Code(2, 2));
    for (int r = 5; r < 8; ++r) Layer3Cell(map, c, r, Layer3Code(4, 2));
  }
}

// A palette word as a colour of the emulated video memory (each 4-bit
// component stretched to 5 bits; index 0 opaque, 15 clear).
uint16_t ConsoleColour(const std::vector<uint8_t>& palettes, int group, int palette, int index) {
  if (index == 15) return 0;
  const size_t at = size_t(((group * 32 + palette) * 16 + index) * 2);
  const uint16_t w = pf::Le16(&palettes[at]);
  auto c5 = [](int c) { return uint16_t(c * 2 + c / 8); };
  return uint16_t(c5((w >> 8) & 15) | c5((w >> 4) & 15) << 5 | c5(w & 15) << 10 | (index == 0 ? 0x8000 : 0));
}

}  // namespace

std::vector<uint8_t> StandinMaps() {
  std::vector<uint8_t> data(sd::kDataBytes, 0);
  SkyMap(data);
  LandMap(data);
  return std::vector<uint8_t>(data.begin() + sd::kMap3, data.begin() + sd::kMap2 + sd::kMapBytes);
}

std::vector<uint8_t> SoundBankDataFile() { return Numbered(cedar_disc_sectors(kPosSoundBank), 0x10); }

std::vector<uint8_t> FinalSoundDataFile() { return Numbered(cedar_disc_sectors(kPosFinalSound), 0x12); }

std::vector<uint8_t> RowFile(Look look) { return StepFile(kCedarStepFile[9], look); }

std::vector<uint8_t> StartupImageFile(Look look) {
  const pixelart::Picture pages = StandinPages(look);
  const std::vector<uint8_t> palettes = StandinPalettes(look);
  timwrite::Image tim;
  tim.mode = 0;
  tim.has_clut = true;
  tim.clut_rect = {sd::kClutX, sd::kClutY, 16, sd::kClutRows};
  for (int p = 0; p < sd::kClutRows; ++p)
    for (int i = 0; i < 16; ++i) tim.colours.push_back(ConsoleColour(palettes, 1, sd::kPalText + p, i));
  tim.rect = {sd::kImageX, sd::kImageY, sd::kImageW, sd::kImageH};
  for (int y = 0; y < sd::kImageH; ++y)
    for (int x = 0; x < sd::kImageW; ++x) {
      uint16_t w = 0;
      for (int k = 0; k < 4; ++k) w = uint16_t(w | (pages.Get(4 * x + k, y) & 15) << (4 * k));
      tim.pixels.push_back(w);
    }
  std::vector<uint8_t> out = timwrite::Encode(tim);
  out.resize(size_t(cedar_disc_sectors(kPosStartupImage)) * kSector, 0);
  return out;
}

// The stage palette block: each entry's four groups at their places, the
// walk's palettes for stages 0-9 and the title's for entry 10. Group 1's
// places lie 0x200 apart, so an entry's text palettes 16-31 are the next
// entry's 0-15 (the walk uses 1-5 only), and entry 10's 16-31 are stage
// 0's land palettes 0-15, written after them.
std::vector<uint8_t> StagePaletteBlock(Look look) {
  std::vector<uint8_t> block(sd::kStagePaletteBlockBytes, 0);
  const std::vector<uint8_t> walk = StandinPalettes(look), title = TitleStagePalettes();
  const uint32_t group[4] = {0x6e00, 0, 0x1600, 0x4200}, step[4] = {0x400, 0x200, 0x400, 0x400};
  for (int g : {1, 2, 3, 0})
    for (uint32_t e = 0; e <= 10; ++e) {
      // Stage 9 shows the night scene on its first pages: its layers'
      // groups (2 and 3) are the title's too.
      const std::vector<uint8_t>& from = e == 10 || (e == 9 && g >= 2) ? title : walk;
      std::copy_n(from.begin() + 0x400 * g, 0x400, block.begin() + group[g] + step[g] * e);
    }
  return block;
}

std::vector<uint8_t> StandinDataFile(Look look) {
  std::vector<uint8_t> out = StandinPalettes(look);
  const std::vector<uint8_t> maps = StandinMaps();
  out.insert(out.end(), maps.begin(), maps.end());
  // The title stage's, the same way.
  const std::vector<uint8_t> title = TitleStagePalettes(), title_maps = TitleStageMaps();
  out.insert(out.end(), title.begin(), title.end());
  out.insert(out.end(), title_maps.begin(), title_maps.end());
  const std::vector<uint8_t> strip = StripTiles(look);
  out.insert(out.end(), strip.begin(), strip.end());
  const std::vector<uint8_t> block = StagePaletteBlock(look);
  out.insert(out.end(), block.begin(), block.end());
  out.resize(size_t(cedar_disc_sectors(kPosStandinData)) * kSector, 0);
  return out;
}

std::vector<uint32_t> WallpaperTile(int set, int& width, int& height) {
  width = height = 64;
  // Leaves scattered over a dark ground: greens (set 1) or autumn colours.
  const uint32_t ground = set == 1 ? 0xff183018u : 0xff102040u;
  const uint32_t leaf[3] = {set == 1 ? 0xff40a040u : 0xff2060d0u, set == 1 ? 0xff60c070u : 0xff3090e0u,
                            set == 1 ? 0xff308030u : 0xff1840a0u};
  std::vector<uint32_t> rgba(size_t(width) * size_t(height), ground);
  for (int i = 0; i < 9; ++i) {
    const uint32_t h = Hash(uint32_t(set), uint32_t(i), 77);
    const double cx = double(h % 64), cy = double(h / 64 % 64), a = double(h / 4096 % 628) / 100.0;
    const double ca = std::cos(a), sa = std::sin(a);
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < width; ++x) {
        // The tile repeats: measure across its edges.
        double dx = x - cx, dy = y - cy;
        dx -= 64 * std::round(dx / 64);
        dy -= 64 * std::round(dy / 64);
        const double u = dx * ca + dy * sa, v = -dx * sa + dy * ca;
        if ((u * u) / 49.0 + (v * v) / 9.0 <= 1.0) rgba[size_t(y) * size_t(width) + size_t(x)] = std::abs(v) < 0.6 ? leaf[2] : leaf[i % 2];
      }
  }
  return rgba;
}

}  // namespace cedardata
