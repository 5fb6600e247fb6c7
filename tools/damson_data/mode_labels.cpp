#include "tools/damson_data/mode_labels.h"

#include "tools/pixelart/font.h"

namespace damson_data {

void ModeLabelLetters(pixelart::Picture& page) {
  constexpr uint8_t kLetter = 1, kOutline = 2, kShade = 3;
  for (int ch = 'A'; ch <= 'Z'; ++ch) {
    pixelart::Picture g(16, 16);
    for (int r = 0; r < 7; ++r) {
      const uint8_t bits = pixelart::GlyphRow5x7(ch, r);
      for (int c = 0; c < 5; ++c) {
        if (bits & (16 >> c)) pixelart::FillRect(g, 1 + c, 4 + r, 1, 1, r >= 4 ? kShade : kLetter);
      }
    }
    pixelart::Outline(g, kOutline);
    const int code = ch + 64;
    pixelart::Blit(page, g, (code & 15) * 16, (code >> 4) * 16);
  }
}

}  // namespace damson_data
