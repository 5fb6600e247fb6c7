// HAZEL's character banks and images: pixel art of ours in 4-bit texels.
// A picture's index i (0-14) is texel i + 1, its clear index texel 0, the
// transparent colour of every CLUT.
#include <cmath>
#include <cstdio>
#include <string>

#include "titles/hazel/data/art_codes.h"
#include "tools/hazel_data/hazel_data.h"
#include "tools/pixelart/font.h"
#include "tools/pixelart/pixelart.h"

namespace hazel_data {

namespace {

using pixelart::Picture;
using pixelart::kClear;

uint8_t Texel(uint8_t i) { return i == kClear ? 0 : uint8_t(i + 1); }

void Pack4(const Picture& p, Bytes& out) {
  for (int y = 0; y < p.h; ++y) {
    for (int x = 0; x < p.w; x += 2) out.push_back(uint8_t(Texel(p.Get(x, y)) | Texel(p.Get(x + 1, y)) << 4));
  }
}

// A 5 x 7 character at (x, y), `scale` pixels a dot.
void Glyph(Picture& p, int x, int y, int ch, uint8_t c, int scale = 1) {
  for (int r = 0; r < 7; ++r) {
    const uint8_t bits = pixelart::GlyphRow5x7(ch, r);
    for (int k = 0; k < 5; ++k) {
      if ((bits >> (4 - k) & 1) != 0) pixelart::FillRect(p, x + k * scale, y + r * scale, scale, scale, c);
    }
  }
}

void Words(Picture& p, int x, int y, const std::string& s, uint8_t c, int scale = 1) {
  for (size_t i = 0; i < s.size(); ++i) Glyph(p, x + int(i) * 6 * scale, y, s[i], c, scale);
}

// Two hex digits of 3 x 5 at (x, y).
void Hex(Picture& p, int x, int y, int v, uint8_t c) {
  for (int d = 0; d < 2; ++d) {
    const int digit = d == 0 ? (v >> 4) & 15 : v & 15;
    for (int r = 0; r < 5; ++r) {
      const uint8_t bits = pixelart::HexRow3x5(digit, r);
      for (int k = 0; k < 3; ++k) {
        if ((bits >> (2 - k) & 1) != 0) p.Set(x + d * 4 + k, y + r, c);
      }
    }
  }
}

// A code the game does not show in this build: a framed box with its number.
Picture CodeBox(int size, int code, uint8_t frame, uint8_t digits) {
  Picture p(size, size);
  pixelart::FillRect(p, 0, 0, size, 1, frame);
  pixelart::FillRect(p, 0, size - 1, size, 1, frame);
  pixelart::FillRect(p, 0, 0, 1, size, frame);
  pixelart::FillRect(p, size - 1, 0, 1, size, frame);
  if (size >= 16) Hex(p, size / 2 - 4, size / 2 - 2, code & 0xFF, digits);
  return p;
}

// ---- The text bank (8 x 8): index 0 the glyph, 1 its shadow -----------------------------------

int CharOf(int code) {
  if (code < 10) return '0' + code;
  if (code < 36) return 'A' + code - 10;
  if (code == hazel_art::kDot) return '.';
  if (code == hazel_art::kDash) return '-';
  if (code == hazel_art::kBang) return '!';
  return 0;
}

Picture TextCell(int code, int variant) {
  Picture p(8, 8);
  const int ch = CharOf(code);
  // The blank shows only in the colour that picks the second character:
  // then as a block.
  if (code == hazel_art::kBlank) {
    if (variant == 1) pixelart::FillRect(p, 0, 0, 8, 8, 0);
    return p;
  }
  if (ch != 0) {
    if (variant == 1) Glyph(p, 2, 1, ch, 1);
    Glyph(p, 1, 0, ch, 0);
  } else if (code == hazel_art::kBombIcon) {
    pixelart::FillEllipse(p, 3.5f, 4.5f, 3.0f, 3.0f, 0);
    pixelart::Line(p, 5, 1, 7, 0, 1);
  } else if (code == hazel_art::kMenuBar) {
    pixelart::FillRect(p, 1, 3, 6, 2, 0);
  } else if (code == hazel_art::kMenuSeparator) {
    pixelart::FillRect(p, 3, 1, 2, 6, 0);
  } else if (code == hazel_art::kLogoBlock) {
    pixelart::FillRect(p, 0, 0, 8, 8, 1);
    pixelart::FillRect(p, 0, 0, 7, 7, 0);
  } else if (code == 0x4F) {  // the name entry's end: a return arrow
    pixelart::Line(p, 6, 1, 6, 5, 0);
    pixelart::Line(p, 1, 5, 6, 5, 0);
    pixelart::FillPolygon(p, {{0.0f, 5.0f}, {3.0f, 2.5f}, {3.0f, 7.5f}}, 0);
  } else if (code == 0x5F) {  // the name entry's delete: a left arrow and a bar
    pixelart::FillPolygon(p, {{0.0f, 4.0f}, {3.5f, 1.0f}, {3.5f, 7.0f}}, 0);
    pixelart::FillRect(p, 3, 3, 4, 2, 0);
  } else if (code == hazel_art::kShipIcon) {
    pixelart::FillPolygon(p, {{3.5f, 0.0f}, {7.0f, 7.0f}, {0.0f, 7.0f}}, 0);
  } else if (code == hazel_art::kPatchedCodes[0] || code == hazel_art::kPatchedCodes[1]) {
    Glyph(p, 1, 0, '?', 1);  // replaced by the patch blocks before the upload
  } else {
    // Another code: its number in small digits.
    Hex(p, 0, 1, code, 1);
    p.Set(0, 7, 0);
  }
  return p;
}

// ---- The sprite bank (16 x 16): 0 body, 1 light, 2 dark, 3 glass, 4 flame ---------------------

Picture Ship(int pose) {
  Picture p(16, 16);
  const float lean = float((pose % 8) - 3) * 0.4f;
  pixelart::FillPolygon(p, {{7.5f, 0.0f}, {10.0f, 9.0f}, {15.0f + lean, 12.0f}, {15.0f, 14.0f}, {9.0f, 13.0f},
                            {7.5f, 15.0f}, {6.0f, 13.0f}, {0.0f, 14.0f}, {0.0f - lean, 12.0f}, {5.0f, 9.0f}},
                        0);
  pixelart::FillRect(p, 7, 2, 2, 8, 1);
  pixelart::FillEllipse(p, 7.5f, 5.0f, 1.2f, 2.0f, 3);
  pixelart::FillRect(p, 2, 12, 4, 1, 2);
  pixelart::FillRect(p, 10, 12, 4, 1, 2);
  if (pose >= 8) pixelart::FillRect(p, 6, 15, 4, 1, 4);
  pixelart::Outline(p, 2);
  return p;
}

Picture Shot(int level) {
  Picture p(16, 16);
  const int w = 2 + level % 3;
  pixelart::FillRect(p, 8 - w / 2 - 1, 1, w + 2, 14, 4);
  pixelart::FillRect(p, 8 - w / 2, 0, w, 16, 1);
  return p;
}

Picture Enemy(int kind, int frame) {
  Picture p(16, 16);
  const float wob = float(frame % 4) * 0.5f;
  switch (kind) {
    case 0:  // saucer
      pixelart::FillEllipse(p, 7.5f, 9.0f, 7.0f, 3.0f, 0);
      pixelart::FillEllipse(p, 7.5f, 6.0f, 3.5f, 3.0f, 3);
      pixelart::FillRect(p, 1 + frame % 8 * 2 % 14, 9, 2, 1, 1);
      break;
    case 1:  // dart, nose down
      pixelart::FillPolygon(p, {{7.5f, 15.0f}, {15.0f, 1.0f + wob}, {7.5f, 5.0f}, {0.0f, 1.0f + wob}}, 0);
      pixelart::FillRect(p, 7, 5, 2, 6, 1);
      break;
    case 2:  // beetle
      pixelart::FillEllipse(p, 7.5f, 8.0f, 5.0f, 6.5f, 0);
      pixelart::Line(p, 7, 2, 7, 14, 2);
      pixelart::Line(p, 0, int(4 + wob), 3, 6, 2);
      pixelart::Line(p, 15, int(4 + wob), 12, 6, 2);
      break;
    case 3:  // orb
      pixelart::FillEllipse(p, 7.5f, 7.5f, 6.0f + wob * 0.5f, 6.0f + wob * 0.5f, 0);
      pixelart::FillEllipse(p, 5.5f, 5.5f, 2.0f, 2.0f, 1);
      break;
    case 4:  // crab
      pixelart::FillRect(p, 3, 5, 10, 7, 0);
      pixelart::FillRect(p, 0, int(2 + wob), 3, 4, 2);
      pixelart::FillRect(p, 13, int(2 + wob), 3, 4, 2);
      pixelart::FillRect(p, 5, 7, 2, 2, 3);
      pixelart::FillRect(p, 9, 7, 2, 2, 3);
      break;
    case 5:  // diamond
      pixelart::FillPolygon(p, {{7.5f, 0.0f}, {15.0f, 7.5f}, {7.5f, 15.0f}, {0.0f, 7.5f}}, 0);
      pixelart::FillPolygon(p, {{7.5f, 4.0f}, {11.0f, 7.5f}, {7.5f, 11.0f}, {4.0f, 7.5f}}, 1);
      break;
    case 6:  // ring
      pixelart::FillEllipse(p, 7.5f, 7.5f, 7.0f, 7.0f, 0);
      pixelart::FillEllipse(p, 7.5f, 7.5f, 3.5f + wob, 3.5f + wob, kClear);
      break;
    default:  // bat
      pixelart::FillPolygon(p, {{0.0f, 3.0f + wob}, {7.5f, 9.0f}, {15.0f, 3.0f + wob}, {12.0f, 12.0f}, {3.0f, 12.0f}},
                            0);
      pixelart::FillRect(p, 6, 7, 4, 3, 3);
      break;
  }
  pixelart::Outline(p, 2);
  return p;
}

Picture Explosion(int frame) {
  Picture p(16, 16);
  const float r = 2.0f + float(frame % 12) * 0.55f;
  pixelart::FillEllipse(p, 7.5f, 7.5f, r, r, 4);
  if (r > 3.0f) pixelart::FillEllipse(p, 7.5f, 7.5f, r - 2.0f, r - 2.0f, 1);
  for (int k = 0; k < 8; ++k) {
    const int x = int(7.5f + std::cos(float(k) * 0.785f) * (r + 1.0f));
    const int y = int(7.5f + std::sin(float(k) * 0.785f) * (r + 1.0f));
    p.Set(x, y, 0);
  }
  return p;
}

Picture Quarter(const Picture& big, int qx, int qy) {
  Picture q(16, 16);
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x) q.Set(x, y, big.Get(qx * 16 + x, qy * 16 + y));
  return q;
}

// The name entry's cursors (player 1's and player 2's): an arrow up at the
// letter just above the cell.
Picture Arrow(bool first) {
  Picture p(16, 16);
  pixelart::FillPolygon(p, {{7.5f, 4.0f}, {13.0f, 11.0f}, {2.0f, 11.0f}}, first ? 1 : 4);
  pixelart::FillRect(p, 6, 11, 4, 4, first ? 1 : 4);
  pixelart::Outline(p, 2);
  return p;
}

// An item: a ring around its letter.
Picture Item(char letter) {
  Picture p(16, 16);
  pixelart::FillEllipse(p, 7.5f, 7.5f, 7.0f, 7.0f, 2);
  pixelart::FillEllipse(p, 7.5f, 7.5f, 5.5f, 5.5f, 0);
  Glyph(p, 5, 4, letter, 1);
  return p;
}

// A gem (the smart bomb's bonus) and the extend marker's sign.
Picture Gem() {
  Picture p(16, 16);
  pixelart::FillPolygon(p, {{7.5f, 1.0f}, {14.0f, 6.0f}, {7.5f, 15.0f}, {1.0f, 6.0f}}, 0);
  pixelart::FillPolygon(p, {{7.5f, 3.0f}, {11.0f, 6.0f}, {7.5f, 11.0f}}, 1);
  pixelart::Outline(p, 2);
  return p;
}

Picture Marker() {
  Picture p(16, 16);
  pixelart::FillRect(p, 0, 3, 16, 10, 2);
  pixelart::FillRect(p, 1, 4, 14, 8, 0);
  Glyph(p, 1, 5, '1', 1);
  Glyph(p, 6, 5, 'U', 1);
  Glyph(p, 11, 5, 'P', 1);
  return p;
}

// The turret: a round base and its barrel pointing in direction d (0
// down, 4 towards +x, 8 up, 12 towards -x; picture rows run down).
Picture Turret(int d) {
  Picture p(16, 16);
  pixelart::FillEllipse(p, 7.5f, 7.5f, 6.0f, 6.0f, 2);
  pixelart::FillEllipse(p, 7.5f, 7.5f, 4.5f, 4.5f, 0);
  const float a = float(d) * 3.14159265f / 8.0f;
  const int x1 = int(std::lround(7.5f + 7.0f * std::sin(a))), y1 = int(std::lround(7.5f + 7.0f * std::cos(a)));
  pixelart::Line(p, 7, 7, x1, y1, 1);
  pixelart::Line(p, 8, 8, x1, y1, 1);
  pixelart::FillEllipse(p, 7.5f, 7.5f, 2.0f, 2.0f, 3);
  return p;
}

Picture Bullet(int big, int frame) {
  Picture p(16, 16);
  const float r = big != 0 ? 4.5f : 2.5f;
  pixelart::FillEllipse(p, 7.5f, 7.5f, r + 1.0f, r + 1.0f, 2);
  pixelart::FillEllipse(p, 7.5f, 7.5f, r, r, frame == 0 ? 0 : 4);
  pixelart::FillEllipse(p, 6.5f, 6.5f, r * 0.4f, r * 0.4f, 1);
  return p;
}

// The boss's parts: armoured blocks with a core that glows in turn.
Picture BossPart(int part, int frame) {
  Picture p(16, 16);
  if (part == 0) {
    pixelart::FillRect(p, 1, 1, 14, 14, 2);
    pixelart::FillRect(p, 2, 2, 12, 12, 0);
  } else if (part == 1) {
    pixelart::FillPolygon(p, {{7.5f, 0.0f}, {15.0f, 7.5f}, {7.5f, 15.0f}, {0.0f, 7.5f}}, 2);
    pixelart::FillPolygon(p, {{7.5f, 2.0f}, {13.0f, 7.5f}, {7.5f, 13.0f}, {2.0f, 7.5f}}, 0);
  } else {
    pixelart::FillEllipse(p, 7.5f, 7.5f, 7.5f, 7.5f, 2);
    pixelart::FillEllipse(p, 7.5f, 7.5f, 6.0f, 6.0f, 0);
  }
  pixelart::FillEllipse(p, 7.5f, 7.5f, frame == 0 ? 2.5f : 3.5f, frame == 0 ? 2.5f : 3.5f, frame == 0 ? 3 : 4);
  return p;
}

// A pop-up label: its value's digits over two cells (the left half, then
// the right).
Picture PopupHalf(int value_index, int half) {
  static const char* const kValues[hazel_art::kPopupValues] = {"100", "200", "300", "500", "800",
                                                                "1000", "2000", "5000", "10000"};
  Picture wide(32, 16);
  const std::string v = kValues[value_index];
  const int x0 = 16 - int(v.size()) * 3;
  for (size_t i = 0; i < v.size(); ++i) {
    for (int r = 0; r < 5; ++r) {
      const uint8_t bits = pixelart::HexRow3x5(v[i] - '0', r);
      for (int k = 0; k < 3; ++k) {
        if ((bits >> (2 - k) & 1) != 0) {
          wide.Set(x0 + int(i) * 6 + k * 1, 5 + r * 1, 1);
          wide.Set(x0 + int(i) * 6 + k * 1 + 1, 5 + r * 1, 0);
        }
      }
    }
  }
  return Quarter(wide, half, 0);
}

Picture Sparkle(int frame) {
  Picture p(16, 16);
  const int r = 2 + frame % 4;
  pixelart::Line(p, 7 - r, 7, 8 + r, 8, 1);
  pixelart::Line(p, 7, 7 - r, 8, 8 + r, 1);
  pixelart::FillEllipse(p, 7.5f, 7.5f, 1.5f, 1.5f, 0);
  return p;
}

// A large family's 32 x 32 picture, its right half the left mirrored: the
// halves a frame shows are the left's lower and upper quarters (picture
// rows run down: the upper quarter is rows 0-15).
Picture LargeFamily(int family, int frame) {
  Picture p(32, 32);
  const float wing = 9.0f + float(frame) * 2.0f;
  switch (family) {
    case 0:
      pixelart::FillEllipse(p, 15.5f, 15.5f, 15.0f, 11.0f, 0);
      pixelart::FillPolygon(p, {{0.0f, 8.0f}, {8.0f, 16.0f}, {0.0f, 26.0f}}, 2);
      pixelart::FillPolygon(p, {{31.0f, 8.0f}, {23.0f, 16.0f}, {31.0f, 26.0f}}, 2);
      break;
    case 1:
      pixelart::FillPolygon(p, {{15.5f, 31.0f}, {31.0f, 4.0f}, {15.5f, 12.0f}, {0.0f, 4.0f}}, 0);
      break;
    case 2:
      pixelart::FillRect(p, 6, 4, 20, 24, 0);
      pixelart::FillRect(p, 0, int(16 - wing / 2), 6, int(wing), 2);
      pixelart::FillRect(p, 26, int(16 - wing / 2), 6, int(wing), 2);
      break;
    case 3:
      pixelart::FillEllipse(p, 15.5f, 15.5f, 14.0f, 14.0f, 0);
      pixelart::FillEllipse(p, 15.5f, 15.5f, 8.0f, 8.0f, kClear);
      pixelart::FillEllipse(p, 15.5f, 15.5f, 4.0f, 4.0f, 3);
      break;
    case 4:
      pixelart::FillPolygon(p, {{15.5f, 0.0f}, {31.0f, 15.5f}, {15.5f, 31.0f}, {0.0f, 15.5f}}, 0);
      pixelart::FillRect(p, 10, 10, 12, 12, 2);
      break;
    default:
      pixelart::FillEllipse(p, 15.5f, 10.0f, 13.0f, 9.0f, 0);
      pixelart::FillRect(p, 4, 16, 24, 12, 2);
      break;
  }
  pixelart::FillEllipse(p, 15.5f, 13.0f, 4.0f, 3.0f + float(frame), 3);
  pixelart::FillRect(p, 12, 22, 8, 2, 4);
  pixelart::Outline(p, 2);
  return p;
}

// The large explosion: frame f's four quarters (upper left, upper right,
// lower left, lower right).
Picture LargeBlast(int frame) {
  Picture p(32, 32);
  const float r = 6.0f + float(frame) * 3.0f;
  pixelart::FillEllipse(p, 15.5f, 15.5f, r, r, 4);
  if (frame < 3) pixelart::FillEllipse(p, 15.5f, 15.5f, r * 0.6f, r * 0.6f, 1);
  for (int k = 0; k < 12; ++k) {
    const int x = int(15.5f + std::cos(float(k) * 0.52f) * (r + 2.0f));
    const int y = int(15.5f + std::sin(float(k) * 0.52f) * (r + 2.0f));
    pixelart::FillRect(p, x, y, 2, 2, 0);
  }
  return p;
}

Picture Sprite(int code) {
  using namespace hazel_art;
  if (code == kBlankSprite) return Picture(16, 16);
  if (code == kDebrisSprite) {
    Picture p(16, 16);
    pixelart::FillPolygon(p, {{3.0f, 4.0f}, {12.0f, 6.0f}, {8.0f, 12.0f}}, 0);
    pixelart::Outline(p, 2);
    return p;
  }
  if (code < 16 || (code >= 120 && code < 128)) return Ship(code % 16);
  if (code == kItemWeaponSprite) return Item('P');
  if (code == kItemLifeSprite) return Item('1');
  if (code == kItemSmartSprite) return Item('S');
  if (code == kItemBombSprite) return Item('B');
  if (code == kItemGemSprite) return Gem();
  if (code == kMarkerSprite) return Marker();
  if (code >= kShotFirst && code < kShotFirst + 10) return Shot(code - kShotFirst);
  if (code >= kEnemyFirst && code < kEnemyFirst + 8 * kEnemyKinds) {
    return Enemy((code - kEnemyFirst) / 8, (code - kEnemyFirst) % 8);
  }
  if (code >= kTurretFirst && code < kTurretFirst + 16) return Turret(code - kTurretFirst);
  if (code >= kBulletSprite && code < kBulletSprite + 4) return Bullet((code - kBulletSprite) / 2, code % 2);
  for (int part = 0; part < 3; ++part) {
    if (code == kBossPartSprites[part] || code == kBossPartSprites[part] + 1) return BossPart(part, code - kBossPartSprites[part]);
  }
  if (code >= kPopupFirst && code < kPopupFirst + 2 * kPopupValues) {
    return PopupHalf((code - kPopupFirst) / 2, (code - kPopupFirst) % 2);
  }
  if (code == 158 || code == 159) return Arrow(code == 158);
  if (code >= kExplosionFirst && code < kExplosionFirst + 12) return Explosion(code - kExplosionFirst);
  if (code >= kSparkleFirst && code < kSparkleFirst + 8) return Sparkle(code - kSparkleFirst);
  if (code >= kLargeFirst && code < kLargeBlastFirst) {
    // Family f's frame k: the lower left half at c, the upper at c + 1.
    const int i = code - kLargeFirst, family = i / 4, frame = (i % 4) / 2, upper = i % 2;
    return Quarter(LargeFamily(family, frame), 0, upper != 0 ? 0 : 1);
  }
  if (code >= kLargeBlastFirst && code < kLargeBlastFirst + 16) {
    // Quarters k..k + 3: upper left, upper right, lower left, lower right.
    const int i = code - kLargeBlastFirst, q = i % 4;
    return Quarter(LargeBlast(i / 4), q % 2, q / 2);
  }
  return CodeBox(16, code, 2, 1);
}

// ---- The background bank (16 x 16) ---------------------------------------------------------------
// Indices: 0 deep green, 1 green, 2 light green, 3 brown, 4 tan, 5 deep
// water, 6 water, 7 foam, 8 grey, 9 light grey, 10 dark grey, 11 yellow,
// 12 red, 13 white, 14 black.

Picture BgTile(int code) {
  Picture p(16, 16, 1);
  const int variant = code % 16;
  switch (code / 16) {
    case 0:  // grass
      for (int k = 0; k < 10; ++k) {
        const uint32_t h = pixelart::Hash(uint32_t(code), uint32_t(k));
        p.Set(int(h % 16), int((h >> 8) % 16), (h >> 16) % 2 == 0 ? 0 : 2);
      }
      break;
    case 1:  // fields: crop rows
      pixelart::FillRect(p, 0, 0, 16, 16, 4);
      for (int y = variant % 4; y < 16; y += 4) pixelart::FillRect(p, 0, y, 16, 2, variant < 8 ? 11 : 2);
      break;
    case 2: {  // forest
      const uint32_t h = pixelart::Hash(uint32_t(code));
      pixelart::FillEllipse(p, 5.0f + float(h % 3), 6.0f, 5.0f, 5.0f, 0);
      pixelart::FillEllipse(p, 11.0f, 10.0f + float((h >> 4) % 3), 4.5f, 4.5f, 0);
      pixelart::FillEllipse(p, 4.0f, 4.0f, 1.5f, 1.5f, 2);
      break;
    }
    case 3:  // water and its waves
      pixelart::FillRect(p, 0, 0, 16, 16, variant < 8 ? 6 : 5);
      for (int k = 0; k < 3; ++k) pixelart::FillRect(p, (variant * 3 + k * 5) % 14, 3 + k * 5, 3, 1, 7);
      break;
    case 4:  // road and buildings
      if (variant < 8) {
        pixelart::FillRect(p, 0, 0, 16, 16, 10);
        pixelart::FillRect(p, 7, (variant % 2) * 8, 2, 5, 11);
      } else {
        pixelart::FillRect(p, 1, 1, 14, 14, 9);
        for (int y = 3; y < 14; y += 4)
          for (int x = 3; x < 14; x += 4) pixelart::FillRect(p, x, y, 2, 2, variant % 2 == 0 ? 11 : 14);
        pixelart::FillRect(p, 1, 14, 14, 1, 8);
      }
      break;
    default:
      return CodeBox(16, code, 14, 13);
  }
  return p;
}

// ---- The far layer's bank (32 x 32): 0 white, 1 light grey, 2 grey-blue, 3 sky ---------------------

Picture Cloud(int code) {
  Picture p(32, 32, 3);
  if (code >= hazel_art::kFarSky) return p;
  const uint32_t h = pixelart::Hash(uint32_t(code), 77);
  const int puffs = 2 + int(h % 3);
  for (int k = 0; k < puffs; ++k) {
    const uint32_t g = pixelart::Hash(uint32_t(code), uint32_t(k));
    const float cx = 6.0f + float(g % 20), cy = 8.0f + float((g >> 8) % 16);
    const float r = 5.0f + float((g >> 16) % 6);
    pixelart::FillEllipse(p, cx + 1.5f, cy + 2.0f, r, r * 0.8f, 2);
    pixelart::FillEllipse(p, cx, cy, r, r * 0.8f, code % 3 == 0 ? 1 : 0);
  }
  return p;
}

// ---- The fonts (16 x 16) -------------------------------------------------------------------------

Picture BigGlyph(int index, int style) {
  Picture p(16, 16);
  const int ch = CharOf(index % 64);
  if (ch == 0) return index % 64 == hazel_art::kBlank ? p : CodeBox(16, index, 2, 1);
  if (style == 1) Glyph(p, 3, 2, ch, 2, 2);
  Glyph(p, 2, 1, ch, style == 1 ? 1 : 0, 2);
  return p;
}

// The menu symbols (glyphs 512 and up), drawn in the cell's first 8 x 8
// texels, which a menu glyph shows: the four face buttons at 85-88.
Picture Symbol(int index) {
  Picture p(16, 16);
  switch (index) {
    case 85:
      pixelart::FillEllipse(p, 3.5f, 3.5f, 3.5f, 3.5f, 0);
      pixelart::FillEllipse(p, 3.5f, 3.5f, 1.5f, 1.5f, kClear);
      break;
    case 86:
      pixelart::Line(p, 0, 0, 7, 7, 0);
      pixelart::Line(p, 7, 0, 0, 7, 0);
      pixelart::Line(p, 1, 0, 7, 6, 0);
      pixelart::Line(p, 6, 0, 0, 6, 0);
      break;
    case 87:
      pixelart::FillRect(p, 0, 0, 8, 8, 0);
      pixelart::FillRect(p, 2, 2, 4, 4, kClear);
      break;
    case 88: pixelart::FillPolygon(p, {{3.5f, 0.0f}, {7.5f, 7.5f}, {-0.5f, 7.5f}}, 0); break;
    default: return CodeBox(16, index, 2, 1);
  }
  return p;
}

// The title font's cells hold 16 glyphs of each 32 (glyph g at cell
// (g / 16) x 32 + g mod 16): the other 16 are glyphs from 256, which no
// menu text uses.
// The glyphs are in the menu colours' first index, their shadows in the
// second.
Picture TitleGlyph(int cell) {
  Picture p(16, 16);
  const int ch = cell % 32 < 16 ? CharOf((cell / 32 * 16 + cell % 32) % 64) : 0;
  if (ch == 0) return p;
  Glyph(p, 3, 2, ch, 1, 2);
  Glyph(p, 2, 1, ch, 0, 2);
  return p;
}

// ---- Images ------------------------------------------------------------------------------------------
// Indices of the images' CLUTs: 0 white, 1 yellow, 2 orange, 3 red, 4 dark
// blue, 5 blue, 6 light blue, 7 grey, 8 black.

Picture Logo() {
  Picture p(224, 80, 4);
  for (int y = 0; y < 80; y += 4) pixelart::FillRect(p, 0, y, 224, 2, 5);
  Words(p, 24, 12, "HAZEL", 3, 6);
  Words(p, 20, 8, "HAZEL", 1, 6);
  pixelart::Outline(p, 8);
  Words(p, 60, 66, "PLACEHOLDER", 0, 1);
  return p;
}

Picture Notice() {
  Picture p(144, 94, 4);
  pixelart::FillRect(p, 0, 0, 144, 2, 6);
  pixelart::FillRect(p, 0, 92, 144, 2, 6);
  Words(p, 18, 10, "TURN THE", 0, 2);
  Words(p, 18, 30, "CONSOLE", 1, 2);
  // A quarter-turn arrow.
  for (int a = 0; a < 24; ++a) {
    const float t = float(a) * 0.0654f;
    pixelart::FillEllipse(p, 72.0f + 30.0f * std::cos(t) - 30.0f, 62.0f + 18.0f * std::sin(t), 2.0f, 2.0f, 2);
  }
  pixelart::FillPolygon(p, {{44.0f, 78.0f}, {52.0f, 84.0f}, {40.0f, 88.0f}}, 2);
  Words(p, 80, 66, "PRESS", 7, 1);
  Words(p, 80, 76, "A BUTTON", 7, 1);
  return p;
}

// The menus' moving bands: dark stripes on a darker blue.
Picture Band(int w, int h) {
  Picture p(w, h, 8);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      if ((x + y) % 20 < 6) p.Set(x, y, 4);
    }
  }
  return p;
}

Picture Panel(int entry, int w, int h) {
  Picture p(w, h, 4);
  for (int y = 0; y < h; ++y) pixelart::FillRect(p, 0, y, w, 1, uint8_t(4 + (y / 16) % 3));
  pixelart::FillRect(p, 2, 2, w - 4, 1, 0);
  pixelart::FillRect(p, 2, h - 3, w - 4, 1, 0);
  Words(p, 8, 8, "IMAGE " + std::to_string(entry), 0, 1);
  return p;
}

struct ImageSize {
  int w, h;  // in words; texels are four to a word
};
ImageSize ImageRect(int entry) {
  switch (entry) {
    case 6: case 7: return {44, 224};
    case 8: case 9: return {40, 224};
    case 10: return {56, 80};
    case 11: return {36, 94};
    case 12: case 13: return {40, 240};
    default: return {28, 80};
  }
}

}  // namespace

Bytes BankCells(int entry) {
  Bytes out;
  switch (entry) {
    case 0:
      for (int c = 0; c < 256; ++c) Pack4(BgTile(c), out);
      break;
    case 1:
      for (int c = 0; c < 64; ++c) Pack4(Cloud(c), out);
      break;
    case 2:
      for (int i = 0; i < 1024; ++i) Pack4(TextCell(i / 2, i % 2), out);
      break;
    case 3:
      for (int c = 0; c < 256; ++c) Pack4(Sprite(c), out);
      break;
    case 4:
      for (int i = 0; i < 128; ++i) Pack4(Symbol(i), out);
      break;
    case 5:
      for (int i = 0; i < 192; ++i) Pack4(BigGlyph(i, 0), out);
      break;
    default:
      for (int i = 0; i < 192; ++i) Pack4(TitleGlyph(i), out);
      break;
  }
  return out;
}

Bytes ImageWords(int entry) {
  const ImageSize s = ImageRect(entry);
  Picture p;
  if (entry == 10) p = Logo();
  else if (entry == 11) p = Notice();
  else if (entry == 14) p = Band(s.w * 4, s.h);
  else p = Panel(entry, s.w * 4, s.h);
  Bytes out;
  Pack4(p, out);
  return out;
}

Bytes PatchBlock(int i) {
  Picture p(8, 8);
  if (i == 0) {  // a heart
    pixelart::FillEllipse(p, 2.5f, 2.5f, 2.0f, 2.0f, 0);
    pixelart::FillEllipse(p, 5.5f, 2.5f, 2.0f, 2.0f, 0);
    pixelart::FillPolygon(p, {{0.5f, 3.0f}, {7.5f, 3.0f}, {4.0f, 7.5f}}, 0);
  } else {  // a star
    pixelart::FillPolygon(p, {{4.0f, 0.0f}, {5.0f, 3.0f}, {8.0f, 3.0f}, {5.5f, 5.0f}, {6.5f, 8.0f}, {4.0f, 6.0f},
                              {1.5f, 8.0f}, {2.5f, 5.0f}, {0.0f, 3.0f}, {3.0f, 3.0f}},
                          0);
  }
  Bytes out;
  Pack4(p, out);
  return out;
}

}  // namespace hazel_data
