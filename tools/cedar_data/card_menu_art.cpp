// The images of CEDAR's console-version option menu and card screens: one
// 4-bit TIM with the menu's 8 x 8 font and the pictures of the card
// results and the yes/no question, each a framed band with its words.
#include <string>

#include "titles/cedar/screens/card_menu.h"
#include "tools/cedar_data/cedar_data.h"
#include "tools/pixelart/font.h"
#include "tools/timwrite/timwrite.h"

namespace cedardata {

namespace {

using pixelart::Picture;

// Colour indices (15 clear).
enum : uint8_t { kFace = 1, kShadow = 2, kFill = 3, kFrameBlue = 4, kFrameRed = 5, kFrameGreen = 6, kFrameYellow = 7 };

// The console's 5-bit components, red in the low bits.
constexpr uint16_t Colour(int r, int g, int b) { return uint16_t(r | g << 5 | b << 10); }

void SmallFont(Picture& p) {
  for (int k = 0; k < 64; ++k) {
    const int ox = (k & 15) * 8, oy = (k >> 4) * 8;
    for (int pass = 0; pass < 2; ++pass)
      for (int r = 0; r < 7; ++r)
        for (int x = 0; x < 5; ++x) {
          if (!(pixelart::GlyphRow5x7(0x20 + k, r) & (16 >> x))) continue;
          p.Set(ox + x + 1 - pass, oy + r + 1 - pass, pass == 0 ? kShadow : kFace);
        }
  }
}

// A 256 x 32 band at row y: a frame of `frame`, and the words in doubled
// glyphs, centred.
void Band(Picture& p, int y, uint8_t frame, const std::string& words) {
  pixelart::FillRect(p, 0, y, 256, 32, frame);
  pixelart::FillRect(p, 3, y + 3, 250, 26, kFill);
  const int width = int(words.size()) * 12 - 2;
  const int x0 = (256 - width) / 2;
  for (size_t i = 0; i < words.size(); ++i)
    for (int pass = 0; pass < 2; ++pass)
      for (int r = 0; r < 7; ++r)
        for (int x = 0; x < 5; ++x) {
          if (!(pixelart::GlyphRow5x7(words[i], r) & (16 >> x))) continue;
          pixelart::FillRect(p, x0 + int(i) * 12 + 2 * x + 1 - pass, y + 9 + 2 * r + 1 - pass, 2, 2, pass == 0 ? kShadow : kFace);
        }
}

}  // namespace

std::vector<uint8_t> CardMenuImageFile() {
  Picture p(256, kCedarMenuImageH);
  SmallFont(p);
  const struct {
    uint8_t frame;
    const char* words;
  } kPictures[5] = {{kFrameRed, "NO MEMORY CARD"},
                    {kFrameYellow, "NEW MEMORY CARD"},
                    {kFrameRed, "MEMORY CARD ERROR"},
                    {kFrameGreen, "COMPLETED"},
                    {kFrameBlue, "ARE YOU SURE?"}};
  for (int n = 0; n < 5; ++n) Band(p, kCedarMenuPictureV + 32 * n, kPictures[n].frame, kPictures[n].words);
  timwrite::Image tim;
  tim.mode = 0;
  tim.has_clut = true;
  tim.clut_rect = {kCedarMenuClutX, kCedarMenuClutY, 16, 1};
  tim.colours.assign(16, 0);
  tim.colours[kFace] = Colour(31, 31, 31);
  tim.colours[kShadow] = Colour(2, 2, 6) | 0x8000;
  tim.colours[kFill] = Colour(3, 5, 14);
  tim.colours[kFrameBlue] = Colour(10, 18, 31);
  tim.colours[kFrameRed] = Colour(28, 6, 4);
  tim.colours[kFrameGreen] = Colour(6, 26, 8);
  tim.colours[kFrameYellow] = Colour(30, 26, 4);
  tim.rect = {kCedarMenuImageX, kCedarMenuImageY, kCedarMenuImageW, kCedarMenuImageH};
  for (int y = 0; y < kCedarMenuImageH; ++y)
    for (int x = 0; x < kCedarMenuImageW; ++x) {
      uint16_t w = 0;
      for (int k = 0; k < 4; ++k) w = uint16_t(w | (p.Get(4 * x + k, y) & 15) << (4 * k));
      tim.pixels.push_back(w);
    }
  return timwrite::Encode(tim);
}

}  // namespace cedardata
