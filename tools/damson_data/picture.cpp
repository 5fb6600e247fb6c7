/*
 * Paints a small landscape in palette indices, from the sky forward to the trees, so that each
 * later shape covers what lies behind it. The caption goes on last, and PictureTim then packs the
 * texels, the 16 colours and both video memory places into one TIM.
 */
#include "tools/damson_data/picture.h"

#include "tools/damson_data/font.h"
#include "tools/timwrite/timwrite.h"
#include "tools/pixelart/font.h"
#include "tools/pixelart/pixelart.h"

namespace damson_data {
namespace {

// Five bits a channel with red lowest, so each argument must stay within 0-31 or it spills into
// the next channel: Rgb(4, 3, 12) is 4 + 96 + 12288 = 0x3064.
constexpr uint16_t Rgb(int r, int g, int b) { return uint16_t(r | g << 5 | b << 10); }

// 0 transparent; 1-5 the sky from the top down; 6 sun; 7-8 far and near
// hills; 9 ground; 10 caption; 11 caption outline; 12 tree.
constexpr uint16_t kColours[16] = {0,
                                   Rgb(4, 3, 12), Rgb(8, 5, 16), Rgb(16, 7, 17), Rgb(26, 10, 12), Rgb(30, 18, 8),
                                   Rgb(31, 28, 12), Rgb(10, 8, 16), Rgb(5, 6, 10), Rgb(3, 8, 4),
                                   Rgb(31, 31, 31), Rgb(2, 2, 4), Rgb(1, 4, 2), 0, 0, 0};

// The letters get a picture of their own so that Outline works on them and not on the landscape's
// edges.
void Caption(pixelart::Picture& p, const char* text, int x, int y) {
  pixelart::Picture t(p.w, 16);
  for (int i = 0; text[i] != '\0'; ++i) {
    for (int r = 0; r < 7; ++r) {
      const uint8_t bits = pixelart::GlyphRow5x7(text[i], r);
      for (int c = 0; c < 5; ++c) {
        // Bit 4 is the leftmost dot. Dots are 2 x 2 from row 1, which leaves rows 0 and 15 free
        // for the outline.
        if (bits & (16 >> c)) pixelart::FillRect(t, x + 12 * i + 2 * c, 1 + 2 * r, 2, 2, 10);
      }
    }
  }
  pixelart::Outline(t, 11);
  pixelart::Blit(p, t, 0, y);
}

}  // namespace

std::vector<uint8_t> PictureTim() {
  pixelart::Picture p(kPictureWidth, kPictureHeight);
  for (int band = 0; band < 5; ++band) pixelart::FillRect(p, 0, band * 16, kPictureWidth, 16, uint8_t(1 + band));
  pixelart::FillEllipse(p, 92.0f, 64.0f, 16.0f, 16.0f, 6);
  pixelart::FillPolygon(p, {{0, 96}, {60, 58}, {110, 84}, {170, 50}, {256, 92}, {256, 128}, {0, 128}}, 7);
  pixelart::FillPolygon(p, {{0, 110}, {80, 88}, {150, 104}, {210, 86}, {256, 100}, {256, 128}, {0, 128}}, 8);
  pixelart::FillRect(p, 0, 112, kPictureWidth, 16, 9);
  for (int x : {24, 40, 220}) pixelart::FillPolygon(p, {{float(x), 92}, {float(x) + 7, 112}, {float(x) - 7, 112}}, 12);
  Caption(p, "STILL PICTURE", 50, 8);
  timwrite::Image t;
  t.mode = 0;
  t.has_clut = true;
  t.clut_rect = {kPictureClutX, kPictureClutY, 16, 1};
  t.colours.assign(std::begin(kColours), std::end(kColours));
  // The width counts 16-bit words of four texels, so 256 texels become 64.
  t.rect = {kPictureX, kPictureY, int16_t(kPictureWidth / 4), int16_t(kPictureHeight)};
  t.pixels = pixelart::Texels4(p);
  return timwrite::Encode(t);
}

}  // namespace damson_data
