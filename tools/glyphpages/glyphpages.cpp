/*
 * Renders characters with FreeType and fits their coverage into the boxes of GlyphSizeTable. For
 * each cell BuildPage asks CharOf for the character, has Face render it into an Ink, and lets
 * PlaceText or PlaceSymbol choose the rectangle that Blit fills; the finished page then goes to
 * the AIM encoder. MeasurePage0 and RenderText use the same Face without the boxes. Each of the
 * three opens its own Face, so no state passes between calls.
 */
#include "tools/glyphpages/glyphpages.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cstring>

#include "tools/aimwrite/aimwrite.h"

namespace glyphpages {
namespace {

constexpr int kCell = 16;
constexpr int kPageSide = 256;
constexpr int kPage0Pixels = 15;  // font size of page 0
// A bitmap whose top is 11 above the baseline starts at row 14 - 11 = 3.
constexpr int kBaseline = 14;     // pen origin row in a page-0 cell
constexpr int kSymbolPixels = 30; // page-1 symbols are drawn large, then fitted

// Page-1 symbols: buttons and arrows.
constexpr uint32_t kPage1[13] = {0x25CB, 0x00D7, 0x25B3, 0x25A1, 'L', 'R', '|',
                                 0x2190, 0x2191, 0x2192, 0x2193, '~', 0x2605};

struct Ink {
  int left = 0, top = 0;  // bitmap place from the pen: right of it, above the baseline
  int width = 0, rows = 0;
  int advance = 0;
  std::vector<uint8_t> pixels;
};

class Face {
 public:
  // A failure leaves whatever was already opened in the members, for the destructor to release.
  bool Open(const std::string& path, std::string& err) {
    if (FT_Init_FreeType(&lib_) != 0) {
      err = "FreeType does not start";
      return false;
    }
    if (FT_New_Face(lib_, path.c_str(), 0, &face_) != 0) {
      err = "cannot open font " + path;
      return false;
    }
    return true;
  }
  ~Face() {
    // The face belongs to the library, so it goes first; the null checks cover an Open that
    // stopped halfway.
    if (face_) FT_Done_Face(face_);
    if (lib_) FT_Done_FreeType(lib_);
  }
  bool Render(uint32_t ch, int pixels, Ink& out) {
    out = Ink{};
    // A blank counts as rendered, with empty ink and no advance.
    if (ch == 0) return true;
    FT_Set_Pixel_Sizes(face_, 0, FT_UInt(pixels));
    if (FT_Load_Char(face_, ch, FT_LOAD_RENDER) != 0) return false;
    const FT_GlyphSlot g = face_->glyph;
    out.left = g->bitmap_left;
    out.top = g->bitmap_top;
    out.width = int(g->bitmap.width);
    out.rows = int(g->bitmap.rows);
    // The advance is in 64ths of a pixel, and adding 32 rounds it to the nearest: 600 gives 632 >>
    // 6 = 9.
    out.advance = int((g->advance.x + 32) >> 6);
    out.pixels.resize(size_t(out.width) * out.rows);
    // Rows are copied one at a time because FreeType's pitch may exceed the width, while Ink keeps
    // its rows tightly packed.
    for (int y = 0; y < out.rows; ++y) {
      std::memcpy(out.pixels.data() + size_t(y) * out.width, g->bitmap.buffer + y * g->bitmap.pitch,
                  size_t(out.width));
    }
    return true;
  }

 private:
  FT_Library lib_ = nullptr;
  FT_Face face_ = nullptr;
};

// Coverage of the ink resampled (area average) into a w x h rectangle.
void Blit(const Ink& ink, uint8_t* page, int cell_x, int cell_y, int x0, int y0, int w, int h) {
  if (w <= 0 || h <= 0 || ink.width == 0 || ink.rows == 0) return;
  // Source pixels per target pixel. Ink 10 wide drawn 4 wide gives 2.5: target column 1 covers 2.5
  // to 5.0, taking half of source column 2 and all of columns 3 and 4.
  const float sx = float(ink.width) / float(w), sy = float(ink.rows) / float(h);
  for (int ty = 0; ty < h; ++ty) {
    for (int tx = 0; tx < w; ++tx) {
      const float fx0 = float(tx) * sx, fx1 = float(tx + 1) * sx;
      const float fy0 = float(ty) * sy, fy1 = float(ty + 1) * sy;
      float sum = 0, area = 0;
      for (int y = int(fy0); y < ink.rows && float(y) < fy1; ++y) {
        const float wy = std::min(fy1, float(y + 1)) - std::max(fy0, float(y));
        for (int x = int(fx0); x < ink.width && float(x) < fx1; ++x) {
          const float wx = std::min(fx1, float(x + 1)) - std::max(fx0, float(x));
          sum += wx * wy * float(ink.pixels[size_t(y) * ink.width + x]);
          area += wx * wy;
        }
      }
      const int px = cell_x + x0 + tx, py = cell_y + y0 + ty;
      // The weighted mean, rounded, replaces what the page held; at equal sizes this is a plain
      // copy.
      if (area > 0) page[size_t(py) * kPageSide + px] = uint8_t(std::min(255.0f, sum / area + 0.5f));
    }
  }
}

// Places a page-0 glyph on its baseline inside its box, squeezing it only
// where it would pass the box.
void PlaceText(const Ink& ink, const GlyphSize& box, uint8_t* page, int cx, int cy) {
  int w = ink.width, h = ink.rows;
  // A negative left bearing is cut to 0, or the ink would start in the neighbouring cell.
  int x0 = std::max(0, ink.left), y0 = kBaseline - ink.top;
  if (w > box.width) w = box.width, x0 = 0;
  // Ink that fits but starts too far right slides left: 8 wide at 2 in a box of 9 moves to 1.
  if (x0 + w > box.width) x0 = box.width - w;
  if (y0 < 0) y0 = 0;
  if (h > box.height) h = box.height, y0 = 0;
  // In a box 15 high, ink of 14 rows starting at row 3 shrinks to 12 rows. An underscore of 2 rows
  // starting at row 15 has no room left, keeps its 2 rows and moves to row 13.
  if (y0 + h > box.height) {
    // Descenders past the box are squeezed into it; ink wholly below it
    // (an underscore) moves up.
    h = std::max(box.height - y0, std::min(ink.rows, 2));
    y0 = box.height - h;
  }
  Blit(ink, page, cx, cy, x0, y0, w, h);
}

// Fits a symbol into its box, keeping its shape, centred.
void PlaceSymbol(const Ink& ink, const GlyphSize& box, uint8_t* page, int cx, int cy) {
  if (ink.width == 0 || ink.rows == 0) return;
  // The smaller ratio serves both directions. Ink of 20 x 10 in a box of 10 x 16 scales by 0.5 to
  // 10 x 5 and lands at (0, 5); the minimum of 1 keeps a thin stroke from vanishing.
  const float s = std::min(float(box.width) / float(ink.width), float(box.height) / float(ink.rows));
  const int w = std::max(1, int(float(ink.width) * s)), h = std::max(1, int(float(ink.rows) * s));
  Blit(ink, page, cx, cy, (box.width - w) / 2, (box.height - h) / 2, w, h);
}

}  // namespace

uint32_t CharOf(int page, int glyph) {
  if (page == 1) return glyph >= 0 && glyph < 13 ? kPage1[glyph] : 0;
  if (glyph == 0) return 0x2022;
  if (glyph == 1) return 0;  // the space
  // Glyph 2 is '!' (33), glyph 34 'A' (65) and glyph 95 '~' (126).
  if (glyph <= 95) return uint32_t(glyph + 31);
  // The codes run on past Latin-1: glyph 191 is 0xFF and glyph 255 is 0x13F.
  const uint32_t c = 0xA0 + uint32_t(glyph - 96);
  return c == 0xA0 || c == 0xAD ? 0 : c;  // no-break and soft hyphen are blank
}

bool BuildPage(const std::string& font_path, int page, std::vector<uint8_t>& aim, std::string& err) {
  if (page < 0 || page >= kGlyphPages) {
    err = "no such page";
    return false;
  }
  Face face;
  if (!face.Open(font_path, err)) return false;
  std::vector<uint8_t> pixels(size_t(kPageSide) * kPageSide, 0);
  for (int g = 0; g < 256; ++g) {
    const GlyphSize box = GlyphSizeTable[page][g];
    const uint32_t ch = CharOf(page, g);
    // An empty box must be skipped here, since PlaceSymbol would still draw at least one pixel for
    // it.
    if (ch == 0 || box.width <= 0 || box.height <= 0) continue;
    Ink ink;
    // A character that fails to render leaves its cell blank and the page goes on.
    if (!face.Render(ch, page == 0 ? kPage0Pixels : kSymbolPixels, ink)) continue;
    const int cx = (g % 16) * kCell, cy = (g / 16) * kCell;
    if (page == 0) PlaceText(ink, box, pixels.data(), cx, cy);
    else PlaceSymbol(ink, box, pixels.data(), cx, cy);
  }
  aimwrite::Image image;
  image.format = 5;
  image.width = image.height = kPageSide;
  image.buffer_width = image.buffer_height = kPageSide;
  image.pixels = std::move(pixels);
  image.clut.resize(256);
  // The index becomes the alpha in the top byte; i is unsigned, so shifting 255 there does not
  // overflow.
  for (uint32_t i = 0; i < 256; ++i) image.clut[i] = 0x00ffffffu | i << 24;
  return aimwrite::Encode(image, aim, err);
}

bool MeasurePage0(const std::string& font_path, GlyphSize out[256], std::string& err) {
  Face face;
  if (!face.Open(font_path, err)) return false;
  for (int g = 0; g < 256; ++g) {
    Ink ink;
    const uint32_t ch = CharOf(0, g);
    // Blank glyphs are measured as a space, which has an advance but no ink. A failed render
    // leaves the ink empty, so the clamps below give 3 x 2.
    face.Render(ch == 0 ? ' ' : ch, kPage0Pixels, ink);
    int w = std::max(ink.advance, std::max(0, ink.left) + ink.width);
    // Height counts from the cell's top to the ink's last row, not the ink alone: top 11 with 14
    // rows gives 17, clamped to 16.
    int h = ink.rows == 0 ? 2 : kBaseline - ink.top + ink.rows;
    out[g] = GlyphSize{std::clamp(w, 3, 16), std::clamp(h, 2, 16)};
  }
  return true;
}

bool RenderText(const std::string& font_path, const std::string& text, int pixels, int baseline, int w, int h,
                std::vector<uint8_t>& coverage, std::string& err) {
  Face face;
  if (!face.Open(font_path, err)) return false;
  // Sized only once the font is open, so a failure leaves the caller's buffer as it was.
  coverage.assign(size_t(w) * h, 0);
  int pen = 0;
  for (unsigned char c : text) {
    Ink ink;
    if (!face.Render(c, pixels, ink)) continue;
    for (int y = 0; y < ink.rows; ++y) {
      for (int x = 0; x < ink.width; ++x) {
        const int px = pen + ink.left + x, py = baseline - ink.top + y;
        // Ink outside the buffer is clipped pixel by pixel, while the pen still moves on.
        if (px < 0 || py < 0 || px >= w || py >= h) continue;
        uint8_t& v = coverage[size_t(py) * w + px];
        // The larger coverage wins, so a glyph overlapping its neighbour does not erase it.
        v = std::max(v, ink.pixels[size_t(y) * ink.width + x]);
      }
    }
    pen += ink.advance;
  }
  return true;
}

}  // namespace glyphpages
