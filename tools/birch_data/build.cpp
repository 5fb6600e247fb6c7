// The whole of BIRCH's placeholder data: the pages, the default palette,
// the tests' coordinate-coded tiles, the graphics file's bytes.

#include "tools/birch_data/birch_data.h"
#include "tools/pixelart/font.h"
#include "tools/pixelart/pixelart.h"
#include "tools/pixelart/tile_pages.h"

namespace birch_data {

namespace {

using pixelart::Rgb;

// The text palettes: one ink a palette (index 1), shared shades, wood and
// gold for the frames, a dark panel, paper, red and green.
PalettePage DefaultPalette() {
  constexpr uint16_t kInks[32] = {
      Rgb(15, 15, 15), Rgb(15, 14, 4),  Rgb(15, 8, 8),   Rgb(8, 15, 8),  Rgb(8, 8, 15),  Rgb(15, 15, 8),
      Rgb(8, 15, 15),  Rgb(15, 8, 15),  Rgb(12, 12, 12), Rgb(15, 12, 4), Rgb(15, 15, 15), Rgb(14, 10, 6),
      Rgb(10, 14, 6),  Rgb(6, 14, 15),  Rgb(15, 6, 10),  Rgb(10, 6, 15), Rgb(15, 15, 15), Rgb(15, 10, 2),
      Rgb(15, 13, 9),  Rgb(9, 13, 15),  Rgb(13, 9, 15),  Rgb(9, 15, 13), Rgb(15, 9, 6),   Rgb(8, 15, 6),
      Rgb(6, 8, 15),   Rgb(15, 6, 6),   Rgb(15, 15, 10), Rgb(10, 10, 10), Rgb(15, 4, 4), Rgb(4, 15, 4),
      Rgb(4, 4, 15),   Rgb(15, 15, 4)};
  PalettePage page{};
  for (size_t p = 0; p < 32; ++p) {
    const uint16_t ink = kInks[p];
    const uint16_t colours[15] = {Rgb(0, 0, 0),   ink,           Rgb(1, 1, 2),   pixelart::Mix(ink, Rgb(15, 15, 15), 1, 2),
                                  Rgb(5, 3, 1),   Rgb(9, 6, 3),  Rgb(15, 12, 4), Rgb(1, 2, 5),
                                  Rgb(3, 4, 8),   Rgb(15, 14, 11), Rgb(13, 2, 2), Rgb(3, 10, 3),
                                  ink,            ink,           ink};
    for (size_t i = 0; i < 16; ++i) page[p * 16 + i] = uint16_t(0xF000 | (i < 15 ? colours[i] : 0));
  }
  return page;
}

// A tile's page and number in 3 x 5 digits: "pp" over "nn", on a field
// of a colour that changes from tile to tile.
void Label(Page& page, int x0, int y0, int side, int p, int n) {
  const uint8_t field = uint8_t(1 + (p * 5 + n) % 13);
  for (int y = 1; y < side - 1; ++y)
    for (int x = 1; x < side - 1; ++x) page[size_t(y0 + y) * kPageSide + size_t(x0 + x)] = field;
  const int digits[4] = {p >> 4, p & 15, (n >> 4) & 15, n & 15};
  for (int d = 0; d < 4; ++d)
    for (int r = 0; r < 5; ++r)
      for (int c = 0; c < 3; ++c) {
        if (!(pixelart::HexRow3x5(digits[d], r) & (4 >> c))) continue;
        const int x = x0 + 2 + (d % 2) * 4 + c, y = y0 + 2 + (d / 2) * 6 + r;
        if (x < x0 + side && y < y0 + side) page[size_t(y) * kPageSide + size_t(x)] = 0;
      }
}

}  // namespace

void LabelTiles(std::vector<Page>& pages) {
  for (int p = 0; p < kPages; ++p) {
    if (p >= kTextPage && p < kTextPage + 8) continue;
    const int side = p >= kBigTilePage ? 32 : 16;
    const int per_row = kPageSide / side;
    Page& page = pages[size_t(p)];
    std::fill(page.begin(), page.end(), pixelart::kClear);
    for (int t = 0; t < per_row * per_row; ++t) {
      // The layers' blanks stay clear; so does the object tile that the
      // text layer's erase code 0x1DA7 reads.
      if ((p == 76 || p == kBigTilePage) && t == 0) continue;
      if (p == 14 && t == 0xD3) continue;
      Label(page, (t % per_row) * side, (t / per_row) * side, side, p, t);
    }
  }
}

bool Build(const std::string& messages_text, Look look, Data& out, std::string& error) {
  out = Data{};
  out.pages.assign(kPages, Page(size_t(kPageSide) * kPageSide, pixelart::kClear));
  PictureOverlaps().clear();
  ProgramData& program = out.program;
  program.default_palette = DefaultPalette();
  if (!ParseMessages(messages_text, program, error)) return false;
  DrawText(out.pages, program);
  DrawSprites(out.pages, program);
  DrawCharacters(out.pages);
  DrawShots(out.pages);
  DrawEffectSprites(out.pages);
  DrawEnemies(out.pages);
  DrawLancers(out.pages);
  DrawEnemiesB(out.pages);
  DrawKnives(out.pages, program);
  DrawKeepLordAndBirdMen(out.pages);
  DrawGenerals(out.pages, program);
  DrawFigures(out.pages, program);
  DrawProps(out.pages);
  DrawEndingArt(out.pages);
  if (!DrawScenery(out.pages, program, error)) return false;
  if (!PictureOverlaps().empty()) {
    char code[16];
    std::snprintf(code, sizeof code, "0x%04X", unsigned(PictureOverlaps().front()));
    error = "the object picture at " + std::string(code) + " paints over another picture (" +
            std::to_string(PictureOverlaps().size()) + " in all)";
    return false;
  }
  MakeDemoScripts(program);
  if (look == Look::kCoordinates) LabelTiles(out.pages);
  return true;
}

std::vector<uint8_t> PackPages(const std::vector<Page>& pages) {
  std::vector<uint8_t> file;
  file.reserve(kGraphicsBytes);
  for (int p = 0; p < kPages; ++p) {
    const std::vector<uint8_t> bytes = pixelart::PackTilePage(pages[size_t(p)], p >= kBigTilePage ? 32 : 16);
    file.insert(file.end(), bytes.begin(), bytes.end());
  }
  return file;
}

}  // namespace birch_data
