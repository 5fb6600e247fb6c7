/*
 * Draws two kinds of art into the page the caller passes: 16 x 16 letter cells placed by character
 * code, and one panel picture. The cells fall in rows 7 to 9 and the panel starts at row 12, so
 * neither overwrites the other.
 */
#include "tools/damson_data/mode_labels.h"

#include "tools/pixelart/font.h"

namespace damson_data {

void ModeLabelLetters(pixelart::Picture& page) {
  constexpr uint8_t kLetter = 1, kOutline = 2, kShade = 3;
  for (int ch = '0'; ch <= 'Z'; ch = ch == '9' ? 'A' : ch + 1) {
    pixelart::Picture g(16, 16);
    for (int r = 0; r < 7; ++r) {
      const uint8_t bits = pixelart::GlyphRow5x7(ch, r);
      for (int c = 0; c < 5; ++c) {
        // Bit 4 is the glyph's leftmost column; starting at x = 1 leaves column 0 for the outline.
        if (bits & (16 >> c)) pixelart::FillRect(g, 1 + c, 4 + r, 1, 1, r >= 4 ? kShade : kLetter);
      }
    }
    pixelart::Outline(g, kOutline);
    // 'A' is 65, so its code is 129: column 1, row 8, at (16, 128).
    const int code = ch + 64;
    pixelart::Blit(page, g, (code & 15) * 16, (code >> 4) * 16);
  }
}

void ModePanelPicture(pixelart::Picture& page) {
  // The markers' palette: 5 the dark frame, 4 the plate, 1 its light edge,
  // 2 the dark band the version's label stands on.
  constexpr uint8_t kLight = 1, kBand = 2, kPlate = 4, kFrame = 5;
  pixelart::Picture panel(kModePanelW, kModePanelH);
  pixelart::FillRect(panel, 0, 0, kModePanelW, kModePanelH, kFrame);
  pixelart::FillRect(panel, 2, 2, kModePanelW - 4, kModePanelH - 4, kPlate);
  pixelart::FillRect(panel, 3, 3, kModePanelW - 6, 1, kLight);
  pixelart::FillRect(panel, 13, 9, kModePanelW - 26, 14, kFrame);
  pixelart::FillRect(panel, 14, 10, kModePanelW - 28, 12, kBand);
  pixelart::Blit(page, panel, kModePanelU, kModePanelV);
}

}  // namespace damson_data
