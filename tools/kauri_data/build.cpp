#include "tools/kauri_data/kauri_data.h"

#include <cstring>
#include <string>

#include "tools/lzss/lzss.h"
#include "tools/pixelart/font.h"
#include "tools/pixelart/pixelart.h"
#include "tools/timwrite/timwrite.h"

namespace kauridata {

namespace {

using pixelart::Picture;

// Palette indices of our pictures: 1 outline black, 2-15 a ramp (15 the
// clear index, texel 0).
constexpr uint8_t kInk = 1, kDark = 4, kMid = 8, kLight = 12, kWhite = 14;

void Glyph(Picture& p, int x, int y, int ch, uint8_t c) {
  for (int r = 0; r < 7; ++r) {
    const uint8_t bits = pixelart::GlyphRow5x7(ch, r);
    for (int k = 0; k < 5; ++k) {
      if (bits & (0x10 >> k)) p.Set(x + k, y + r, c);
    }
  }
}

// Two hexadecimal digits in 3 x 5 digits.
void Hex2(Picture& p, int x, int y, int v, uint8_t c) {
  for (int d = 0; d < 2; ++d) {
    const int digit = (v >> (4 * (1 - d))) & 15;
    for (int r = 0; r < 5; ++r) {
      const uint8_t bits = pixelart::HexRow3x5(digit, r);
      for (int k = 0; k < 3; ++k) {
        if (bits & (4 >> k)) p.Set(x + 4 * d + k, y + r, c);
      }
    }
  }
}

// The tests' look of a 16 x 16 tile: its number's colour, its number in
// two lines of hexadecimal digits.
void CodedTile(Picture& p, int x, int y, int tile) {
  pixelart::FillRect(p, x, y, 16, 16, uint8_t(2 + tile % 12));
  Hex2(p, x + 4, y + 2, tile >> 8, kInk);
  Hex2(p, x + 4, y + 9, tile & 0xFF, kInk);
}

// A character page: 28 x 28 characters of 8 x 8; code = page's first + index.
Picture CharacterPage(int first, Look look) {
  Picture p(240, 240);
  for (int k = 0; k < 784; ++k) {
    const int code = first + k, x = k % 28 * 8, y = k / 28 * 8;
    if (look == Look::kCoordinates) {
      pixelart::FillRect(p, x, y, 8, 8, uint8_t(2 + code % 12));
      Hex2(p, x, y + 1, code & 0xFF, kInk);
      continue;
    }
    if (code >= 33 && code < 127) {
      Glyph(p, x + 1, y, code, kWhite);
    } else if (code < 10) {
      Glyph(p, x + 1, y, '0' + code, kWhite);
    } else if (code >= 128 && code < 128 + 96) {
      Glyph(p, x + 1, y, code - 96, kLight);  // a second colour set of the letters
    }
  }
  return p;
}

// A tile page: 14 x 14 tiles of 16 x 16 (track, grass, sandbags, walls, water).
Picture TilePage(int first, Look look) {
  Picture p(240, 240);
  for (int k = 0; k < 196; ++k) {
    const int tile = first + k, x = k % 14 * 16, y = k / 14 * 16;
    if (look == Look::kCoordinates) {
      CodedTile(p, x, y, tile);
      continue;
    }
    switch (tile % 5) {
      case 0:  // track
        pixelart::FillRect(p, x, y, 16, 16, kMid);
        pixelart::FillRect(p, x + 7, y, 2, 16, kLight);
        break;
      case 1:  // grass
        pixelart::FillRect(p, x, y, 16, 16, 6);
        for (int g = 0; g < 6; ++g) p.Set(x + int(pixelart::Hash(tile, g) % 16), y + int(pixelart::Hash(g, tile) % 16), 9);
        break;
      case 2:  // sandbags
        pixelart::FillRect(p, x, y, 16, 16, kMid);
        for (int r = 0; r < 4; ++r) pixelart::FillEllipse(p, x + 4.0f + 8 * (r & 1), y + 4.0f + 8 * (r >> 1), 3.5f, 2.5f, 11);
        break;
      case 3:  // wall
        pixelart::FillRect(p, x, y, 16, 16, kDark);
        pixelart::Line(p, x, y + 8, x + 15, y + 8, kInk);
        pixelart::Line(p, x + 8, y, x + 8, y + 7, kInk);
        break;
      default:  // water
        pixelart::FillRect(p, x, y, 16, 16, 3);
        pixelart::Line(p, x + 2, y + 5, x + 7, y + 5, kLight);
        pixelart::Line(p, x + 8, y + 11, x + 13, y + 11, kLight);
        break;
    }
  }
  return p;
}

// A sprite page: figures (soldiers) facing four ways, one a tile.
Picture SpritePage(int first, Look look) {
  Picture p(240, 240);
  for (int k = 0; k < 196; ++k) {
    const int tile = first + k, x = k % 14 * 16, y = k / 14 * 16;
    if (look == Look::kCoordinates) {
      CodedTile(p, x, y, tile);
      continue;
    }
    const uint8_t body = uint8_t(5 + tile % 8);
    pixelart::FillEllipse(p, x + 7.5f, y + 4.0f, 2.5f, 2.5f, 13);
    pixelart::FillRect(p, x + 5, y + 7, 6, 5, body);
    pixelart::FillRect(p, x + 5 + (tile & 1), y + 12, 2, 3, kDark);
    pixelart::FillRect(p, x + 9 - (tile & 1), y + 12, 2, 3, kDark);
    pixelart::Line(p, x + 11, y + 8, x + 14, y + 8 - (tile % 3), kInk);
  }
  return p;
}

// The cell-map page: 32 x 32 characters of 8 x 8 from its corner: 1 the
// frame's corner, 2 its edge across, 3 its edge down, 4 the field, 5 a star;
// the others show their number.
Picture CellPage(Look look) {
  Picture p(256, 256);
  for (int k = 1; k < 1024; ++k) {
    const int x = k % 32 * 8, y = k / 32 * 8;
    if (look == Look::kCoordinates || k > 5) {
      pixelart::FillRect(p, x, y, 8, 8, uint8_t(2 + k % 12));
      Hex2(p, x, y + 1, k & 0xFF, kInk);
      continue;
    }
    switch (k) {
      case 1:
        pixelart::FillRect(p, x, y, 8, 8, kLight);
        pixelart::FillRect(p, x + 2, y + 2, 4, 4, kInk);
        break;
      case 2:
        pixelart::FillRect(p, x, y + 2, 8, 4, kLight);
        break;
      case 3:
        pixelart::FillRect(p, x + 2, y, 4, 8, kLight);
        break;
      case 4:
        pixelart::FillRect(p, x, y, 8, 8, 3);
        break;
      default:
        pixelart::FillRect(p, x, y, 8, 8, 3);
        p.Set(x + 3, y + 3, kWhite), p.Set(x + 4, y + 4, kWhite);
        break;
    }
  }
  return p;
}

Picture OverlayPage() {
  Picture p(256, 256);
  pixelart::FillRect(p, 0, 0, 256, 256, kDark);
  pixelart::FillRect(p, 8, 8, 240, 240, 15);
  return p;
}

timwrite::Image Image4(const Picture& p, int page, int dx, int dy) {
  timwrite::Image im;
  im.mode = 0;
  im.has_clut = false;
  im.rect = {int16_t((page & 15) * 64 + dx), int16_t((page & 16 ? 256 : 0) + dy), int16_t(p.w / 4), int16_t(p.h)};
  im.pixels = pixelart::Texels4(p);
  return im;
}

}  // namespace

Bytes SldPack(const Bytes& raw) {
  const std::vector<uint32_t> units(raw.begin(), raw.end());
  const auto tokens = lzss::Parse(units, lzss::Form{4095, 3, 18, false});
  Bytes out;
  lzss::Emit(
      tokens,
      [&out] {
        out.push_back(0);
        return out.size() - 1;
      },
      [&out](size_t flag_at, int bit, uint32_t v) {
        out[flag_at] = uint8_t(out[flag_at] | 0x80 >> bit);
        out.push_back(uint8_t(v));
      },
      [&out](int length, int distance) {
        out.push_back(uint8_t((distance >> 8) << 4 | (length - 3)));
        out.push_back(uint8_t(distance & 0xFF));
      });
  return out;
}

Bytes GraphicsRun(Look look) {
  std::vector<timwrite::Image> images;
  for (int k = 0; k < 5; ++k) images.push_back(Image4(CharacterPage(k * 784, look), 27 + k, 4, 16));
  for (int k = 0; k < 6; ++k) images.push_back(Image4(TilePage(k * 196, look), 6 + k, 4, 16));
  for (int k = 0; k < 5; ++k) images.push_back(Image4(SpritePage(k * 196, look), 22 + k, 4, 16));
  images.push_back(Image4(CellPage(look), 14, 0, 0));
  images.push_back(Image4(OverlayPage(), 13, 0, 0));
  return timwrite::EncodeChain(images);
}

Bytes Zenbu3(Look look) { return SldPack(GraphicsRun(look)); }

Bytes Zenbu1() {
  const std::string text = "ZENBU1: a file of the table that the game never reads.";
  return SldPack(Bytes(text.begin(), text.end()));
}

Bytes CardRecord(uint8_t fill) {
  Bytes r(1664, fill);
  int32_t sum = 0;
  for (int k = 0; k < 1660; ++k) sum += int8_t(r[size_t(k)]);
  std::memcpy(r.data() + 1660, &sum, 4);
  return r;
}

}  // namespace kauridata
