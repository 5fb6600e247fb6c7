#include "tools/damson_data/screen_art.h"

#include <cmath>
#include <cstring>
#include <string>

#include "titles/damson/effects/screen_pictures.h"
#include "tools/damson_data/colours.h"
#include "tools/pixelart/font.h"

namespace damson_data {
namespace {

using pixelart::Picture;
namespace sp = screen_pictures;

// Palette 53's indices.
enum : uint8_t { kWhite = 1, kDark, kGrey, kRed, kDarkRed, kBlue, kDarkBlue, kYellow, kGold, kGreen, kDarkGreen, kBrown, kSkin, kCyan };
// The face palettes' indices (the characters' tables in the program).
enum : uint8_t { kFSkin = 4, kFShade, kFHair, kFHairDark, kFEyes, kFMouth, kFBack, kFBackDark, kFCloth, kFClothDark, kFAccent };

constexpr const char* kNames[12] = {"RYO", "KAITO", "MIRA", "DOGAN", "ASA", "BRANT",
                                    "LENA", "TOMAS", "ODO", "VERA", "JIN", "NIKO"};

void Digit(Picture& p, int x, int y, int d, uint8_t c) {
  for (int r = 0; r < 5; ++r) {
    const uint8_t bits = pixelart::HexRow3x5(d, r);
    for (int k = 0; k < 3; ++k) {
      if (bits >> (2 - k) & 1) p.Set(x + k, y + r, c);
    }
  }
}
void Number(Picture& p, int x, int y, int n, uint8_t c) {
  const std::string s = std::to_string(n);
  for (size_t i = 0; i < s.size(); ++i) Digit(p, x + 4 * int(i), y, s[i] - '0', c);
}

// Text in the 5 x 7 font, `scale` pixels a dot, from (x, y).
void Text(Picture& p, int x, int y, const char* s, int scale, uint8_t c) {
  for (int i = 0; s[i] != 0; ++i) {
    for (int r = 0; r < 7; ++r) {
      const uint8_t bits = pixelart::GlyphRow5x7(s[i], r);
      for (int k = 0; k < 5; ++k) {
        if (bits & (16 >> k)) pixelart::FillRect(p, x + (6 * i + k) * scale, y + r * scale, scale, scale, c);
      }
    }
  }
}
int TextWidth(const char* s, int scale) { return (6 * int(std::strlen(s)) - 1) * scale; }

void Frame(Picture& p, int x, int y, int w, int h, int t, uint8_t c) {
  pixelart::FillRect(p, x, y, w, t, c);
  pixelart::FillRect(p, x, y + h - t, w, t, c);
  pixelart::FillRect(p, x, y, t, h, c);
  pixelart::FillRect(p, x + w - t, y, t, h, c);
}

ScreenPicture Of(Picture p, uint8_t palette = sp::kPalette) { return ScreenPicture{std::move(p), palette}; }

// ---- The title -----------------------------------------------------------------------------

// The logo's three pieces side by side (each item the whole 144 x 32 with
// only its piece drawn, so the three stand at one place): the left wing, the
// crest and the right wing; the first look a dark shape, the final gold.
Picture LogoPiece(int piece, bool final) {
  Picture p(144, 32);
  const uint8_t body = final ? kGold : kDarkBlue, edge = final ? kYellow : kBlue;
  if (piece == 1) {
    pixelart::FillEllipse(p, 71.5f, 15.5f, 22, 15, edge);
    pixelart::FillEllipse(p, 71.5f, 15.5f, 19, 12, body);
    pixelart::FillPolygon(p, {{72, 5}, {76, 13}, {85, 14}, {78, 19}, {80, 27}, {72, 22}, {64, 27}, {66, 19}, {59, 14}, {68, 13}},
                          final ? kRed : kBlue);
  } else {
    const bool left = piece == 0;
    for (int f = 0; f < 4; ++f) {
      const float y = 6.0f + 6.0f * float(f);
      const float inner = left ? 50.0f : 94.0f, outer = left ? 4.0f + 6.0f * float(f) : 140.0f - 6.0f * float(f);
      pixelart::FillPolygon(p, {{inner, y}, {outer, y - 2}, {outer, y + 3}, {inner, y + 4}}, f % 2 == 0 ? body : edge);
    }
  }
  pixelart::Outline(p, kDark);
  return p;
}

// The label's plate: only its flashing colour, a frame with corner studs.
Picture LabelPlate() {
  Picture p(144, 16);
  Frame(p, 0, 0, 144, 16, 2, sp::kFlashIndex);
  for (int x : {4, 136}) pixelart::FillRect(p, x, 6, 4, 4, sp::kFlashIndex);
  return p;
}

std::vector<Picture> BuildPieces() {
  std::vector<Picture> v;
  for (int look = 0; look < 3; ++look) {  // type 0: the orb, lit, with rays
    Picture p(32, 32);
    if (look == 2) {
      for (int i = 0; i < 8; ++i) {
        const float a = 0.785398f * float(i);
        pixelart::Stroke(p, 16, 16, 16 + 15 * std::cos(a), 16 + 15 * std::sin(a), 2, kYellow);
      }
    }
    pixelart::FillEllipse(p, 15.5f, 15.5f, 10, 10, look == 0 ? kBlue : kCyan);
    pixelart::FillEllipse(p, 12.5f, 12.5f, 3, 3, kWhite);
    pixelart::Outline(p, kDark);
    v.push_back(p);
  }
  for (int look = 0; look < 2; ++look) {  // type 1: a crescent, then tilted
    Picture p(32, 16);
    pixelart::FillEllipse(p, 15.5f, 7.5f, 14, 6, look == 0 ? kGrey : kWhite);
    pixelart::FillEllipse(p, 15.5f, float(look == 0 ? 4 : 3), 12, 5, pixelart::kClear);
    pixelart::Outline(p, kDark);
    v.push_back(p);
  }
  {  // type 2: a ring
    Picture p(16, 16);
    pixelart::FillEllipse(p, 7.5f, 7.5f, 7, 7, kGold);
    pixelart::FillEllipse(p, 7.5f, 7.5f, 4, 4, pixelart::kClear);
    v.push_back(p);
  }
  {  // type 3: a flash
    Picture p(32, 32);
    pixelart::FillPolygon(p, {{16, 0}, {20, 12}, {32, 16}, {20, 20}, {16, 32}, {12, 20}, {0, 16}, {12, 12}}, kWhite);
    pixelart::FillEllipse(p, 15.5f, 15.5f, 4, 4, kYellow);
    v.push_back(p);
  }
  for (int f = 0; f < 2; ++f) {  // type 4: an ember
    Picture p(16, 16);
    pixelart::FillEllipse(p, 7.5f, 7.5f, f == 0 ? 3.5f : 2.5f, f == 0 ? 3.5f : 2.5f, f == 0 ? kGold : kRed);
    v.push_back(p);
  }
  for (int f = 0; f < 2; ++f) {  // type 5: a sparkle
    Picture p(16, 16);
    const int r = f == 0 ? 7 : 4;
    pixelart::FillRect(p, 7, 8 - r, 2, 2 * r, kWhite);
    pixelart::FillRect(p, 8 - r, 7, 2 * r, 2, kWhite);
    pixelart::FillRect(p, 6, 6, 4, 4, kCyan);
    v.push_back(p);
  }
  return v;
}

// Routine 48's pieces: flames, clouds, waves and leaves, two frames each.
Picture StripPiece(int kind, int frame) {
  Picture p(32, 16);
  const float s = frame == 0 ? 0.0f : 2.0f;
  switch (kind) {
    case 0:
      pixelart::FillPolygon(p, {{4, 15}, {10 + s, 2}, {14, 9}, {18 - s, 0}, {24, 10}, {28, 15}}, kRed);
      pixelart::FillPolygon(p, {{10, 15}, {15, 6}, {20, 15}}, kYellow);
      break;
    case 1:
      pixelart::FillEllipse(p, 10 + s, 9, 8, 5, kWhite);
      pixelart::FillEllipse(p, 20 - s, 8, 9, 6, kGrey);
      break;
    case 2:
      for (int x = 0; x < 32; ++x) {
        const int y = 8 + int(std::lround(3.0 * std::sin((double(x) + 4.0 * s) * 0.4)));
        pixelart::FillRect(p, x, y, 1, 16 - y, kBlue);
        p.Set(x, y, kCyan);
      }
      break;
    default:
      pixelart::FillEllipse(p, 9 + s, 8, 6, 3, kGreen);
      pixelart::FillEllipse(p, 22 - s, 8, 6, 3, kDarkGreen);
      break;
  }
  pixelart::Outline(p, kDark);
  return p;
}

Picture ZoomLogo() {
  Picture p(64, 32);
  Frame(p, 0, 0, 64, 32, 2, sp::kFlashIndex);
  pixelart::FillPolygon(p, {{32, 4}, {37, 13}, {47, 14}, {40, 20}, {42, 29}, {32, 24}, {22, 29}, {24, 20}, {17, 14}, {27, 13}},
                        sp::kFlashIndex);
  return p;
}

// The attract logo: a badge with "VS", growing over three frames (the logo's
// own 16 colours: 1 the letters, 2 the outline, 3-5 the badge's shades).
Picture AttractLogo(int frame) {
  const int size = frame == 2 ? 48 : 32;
  Picture p(size, size);
  const float c = float(size) / 2.0f - 0.5f, r = float(size) / 2.0f - 1.0f;
  pixelart::FillEllipse(p, c, c, r, r, 3);
  pixelart::FillEllipse(p, c, c, r - 3, r - 3, 4);
  pixelart::FillEllipse(p, c - 2, c - 2, frame == 0 ? r - 10 : r - 7, frame == 0 ? r - 10 : r - 7, 5);
  const int scale = frame == 2 ? 2 : 1;
  Text(p, (size - TextWidth("VS", scale)) / 2, (size - 7 * scale) / 2, "VS", scale, 1);
  pixelart::Outline(p, 2);
  return p;
}

// The letter strip: three rows of words and the rule under them.
Picture LetterPiece(int row) {
  static constexpr const char* kWords[3] = {"FIGHT", "FOR", "GLORY"};
  Picture p(64, 16);
  if (row < 3) {
    Text(p, (64 - TextWidth(kWords[row], 2)) / 2, 1, kWords[row], 2, row == 1 ? kWhite : kGold);
    pixelart::Outline(p, kDark);
  } else {
    pixelart::FillRect(p, 0, 6, 64, 3, kRed);
  }
  return p;
}

// ---- The select, the map, the versus screen --------------------------------------------------

// A character's face, 32 x 32 in the face palette's layout: the hair by
// character (short, spiked, long, a bun, shaved, a crest), a headband or
// earrings on some, the character's number in the corner.
Picture Face(int c) {
  Picture p(32, 32);
  pixelart::FillRect(p, 0, 0, 32, 32, kFBackDark);
  pixelart::FillRect(p, 1, 1, 30, 30, kFBack);
  const int hair = c % 6;
  if (hair == 2) pixelart::FillRect(p, 6, 8, 20, 20, kFHairDark);  // long hair behind
  if (hair == 3) pixelart::FillEllipse(p, 15.5f, 3, 5, 4, kFHair);  // a bun
  pixelart::FillRect(p, 6, 24, 20, 8, kFCloth);                     // shoulders
  pixelart::FillRect(p, 6, 30, 20, 2, kFClothDark);
  pixelart::FillRect(p, 13, 21, 6, 4, kFShade);  // neck
  pixelart::FillEllipse(p, 15.5f, 14, 8, 9.5f, kFSkin);
  pixelart::FillEllipse(p, 20.5f, 15, 3, 7, kFShade);
  switch (hair) {
    case 0: pixelart::FillRect(p, 8, 4, 16, 5, kFHair); break;
    case 1:
      pixelart::FillPolygon(p, {{7, 9}, {9, 1}, {12, 6}, {15, 0}, {18, 6}, {21, 1}, {24, 9}}, kFHair);
      break;
    case 2: pixelart::FillEllipse(p, 15.5f, 7, 9, 4, kFHair); break;
    case 3: pixelart::FillEllipse(p, 15.5f, 7, 8, 3.5f, kFHair); break;
    case 4: pixelart::FillRect(p, 9, 5, 14, 2, kFHairDark); break;
    default: pixelart::FillRect(p, 13, 0, 6, 8, kFHair); break;
  }
  if (c / 6 == 1) pixelart::FillRect(p, 8, 8, 16, 2, kFAccent);  // a headband
  else pixelart::FillRect(p, 6, 15, 2, 3, kFAccent);              // an earring
  pixelart::FillRect(p, 11, 13, 3, 2, kFEyes);
  pixelart::FillRect(p, 18, 13, 3, 2, kFEyes);
  pixelart::FillRect(p, 13, 19, 6, 1, kFMouth);
  if (c % 4 == 1) pixelart::FillRect(p, 11, 17, 10, 3, kFHairDark);  // a beard
  pixelart::FillRect(p, 24, 24, 8, 7, kFBackDark);
  Number(p, 25, 25, c, 1);
  return p;
}

// A side's cursor: a frame of its colour with its tag, thick or thin.
Picture Cursor(int side, int frame) {
  Picture p(32, 32);
  const uint8_t c = side == 0 ? kRed : kBlue;
  Frame(p, 0, 0, 32, 32, frame == 0 ? 3 : 2, c);
  Frame(p, 0, 0, 32, 32, 1, frame == 0 ? uint8_t(kWhite) : c);
  pixelart::FillRect(p, side == 0 ? 0 : 18, 0, 14, 9, c);
  Text(p, side == 0 ? 1 : 19, 1, side == 0 ? "1P" : "2P", 1, kWhite);
  return p;
}

// The portrait's shoulders (the side's second palette: the face's layout).
Picture Body() {
  Picture p(48, 40);
  pixelart::FillEllipse(p, 23.5f, 30, 23, 20, kFCloth);
  pixelart::FillEllipse(p, 23.5f, 36, 23, 10, kFClothDark);
  pixelart::FillRect(p, 18, 0, 12, 10, kFSkin);
  pixelart::FillRect(p, 20, 10, 8, 6, kFAccent);
  pixelart::Outline(p, 2);
  return p;
}
Picture NameBack() {
  Picture p(64, 16);
  pixelart::FillRect(p, 0, 0, 64, 16, kFBackDark);
  Frame(p, 0, 0, 64, 16, 1, 1);
  return p;
}

Picture Plate(int c) {
  Picture p(64, 16);
  Text(p, (64 - TextWidth(kNames[c], 2)) / 2, 1, kNames[c], 2, c % 2 == 0 ? kGold : kYellow);
  pixelart::Outline(p, kDark);
  return p;
}

// A character's town marker: a flag with its number, plain or lit.
Picture Marker(int c, bool lit) {
  Picture p(16, 16);
  pixelart::FillRect(p, 2, 1, 2, 14, kBrown);
  pixelart::FillRect(p, 4, 1, 11, 8, lit ? kGold : kWhite);
  Number(p, c < 10 ? 8 : 5, 3, c, kDark);
  pixelart::Outline(p, kDark);
  return p;
}
Picture SideFlag(int state) {
  Picture p(16, 16);
  if (state == 0) {
    pixelart::FillPolygon(p, {{2, 2}, {14, 2}, {8, 13}}, kWhite);
  } else {
    pixelart::FillRect(p, 1, 3, 14, 9, state == 1 ? kRed : kBlue);
    Text(p, 2, 4, state == 1 ? "1P" : "2P", 1, kWhite);
  }
  pixelart::Outline(p, kDark);
  return p;
}
Picture Glow() {
  Picture p(16, 16);
  pixelart::FillEllipse(p, 7.5f, 7.5f, 7.5f, 7.5f, 4);
  pixelart::FillEllipse(p, 7.5f, 7.5f, 5, 5, pixelart::kClear);
  return p;
}

// The plane, its nose the sprite's heading (degrees, y upward).
Picture Plane(int sprite) {
  static constexpr float kHeading[8] = {135, 70, 0, -25, -50, -90, 200, 160};
  const float a = kHeading[sprite] * 0.0174533f;
  const float fx = std::cos(a), fy = -std::sin(a), sx = -fy, sy = fx;
  auto P = [&](float f, float s) { return std::pair<float, float>{7.5f + f * fx + s * sx, 7.5f + f * fy + s * sy}; };
  Picture p(16, 16);
  pixelart::FillPolygon(p, {P(1, -7), P(3, 0), P(1, 7), P(-1, 7), P(-1, -7)}, kRed);    // the wings
  pixelart::FillPolygon(p, {P(-6, -3), P(-5, 0), P(-6, 3), P(-4, 0)}, kRed);             // the tail
  pixelart::FillPolygon(p, {P(7, 0), P(5, 1.5f), P(-6, 1.2f), P(-6, -1.2f), P(5, -1.5f)}, kWhite);
  pixelart::Outline(p, kDark);
  return p;
}

Picture SideMark(int kind) {
  Picture p(16, 16);
  if (kind == 0) pixelart::FillPolygon(p, {{1, 8}, {10, 1}, {10, 5}, {15, 5}, {15, 11}, {10, 11}, {10, 15}}, kGold);
  else pixelart::FillPolygon(p, {{8, 0}, {10, 6}, {16, 6}, {11, 10}, {13, 16}, {8, 12}, {3, 16}, {5, 10}, {0, 6}, {6, 6}}, kYellow);
  pixelart::Outline(p, kDark);
  return p;
}

}  // namespace

std::vector<ScreenPicture> ScreenPictures() {
  std::vector<ScreenPicture> v;
  for (int i = 0; i < sp::kLogoPieces; ++i) v.push_back(Of(LogoPiece(i, false)));
  for (int i = 0; i < sp::kLogoPieces; ++i) v.push_back(Of(LogoPiece(i, true)));
  v.push_back(Of(LabelPlate(), uint8_t(sp::kFlashPalette)));
  for (Picture& p : BuildPieces()) v.push_back(Of(std::move(p)));
  for (int k = 0; k < sp::kStripPictures; ++k) {
    for (int f = 0; f < 2; ++f) v.push_back(Of(StripPiece(k, f)));
  }
  v.push_back(Of(ZoomLogo(), uint8_t(sp::kFlashPalette)));
  for (int f = 0; f < sp::kAttractFrames; ++f) v.push_back(Of(AttractLogo(f), uint8_t(sp::kAttractLogoPalette)));
  // The letters stand on the screen's foot, three rows above the rule.
  for (int r = 0; r < sp::kLetterPictures; ++r) {
    ScreenPicture s = Of(LetterPiece(r));
    s.x_offset = 0;
    s.y_offset = int16_t(r < 3 ? 80 - 18 * r : 26);
    v.push_back(std::move(s));
  }
  // Faces, cursors and the portrait's parts take the palette their work
  // sets; 14 is the first face palette.
  // A face stands 36 pixels above its work's place (its foot), so that a
  // portrait's face stands on its shoulders; its cursor with it.
  constexpr int16_t kFaceFoot = 68;
  for (int c = 0; c < 12; ++c) {
    ScreenPicture f = Of(Face(c), 14);
    f.y_offset = kFaceFoot;
    v.push_back(std::move(f));
  }
  for (int s = 0; s < 2; ++s) {
    for (int f = 0; f < 2; ++f) {
      ScreenPicture k = Of(Cursor(s, f));
      k.y_offset = kFaceFoot;
      v.push_back(std::move(k));
    }
  }
  // The portrait stands on its place: the shoulders at its foot, the face
  // above them, the name panel above the face.
  ScreenPicture body = Of(Body(), 3);
  body.y_offset = 40;
  v.push_back(std::move(body));
  ScreenPicture back = Of(NameBack(), 4);
  back.y_offset = 132;
  v.push_back(std::move(back));
  for (int c = 0; c < 12; ++c) v.push_back(Of(Plate(c)));
  for (int c = 0; c < 12; ++c) {
    for (int lit = 0; lit < 2; ++lit) v.push_back(Of(Marker(c, lit == 0)));
  }
  for (int s = 0; s < 3; ++s) v.push_back(Of(SideFlag(s)));
  v.push_back(Of(Glow()));
  for (int s = 0; s < 8; ++s) v.push_back(Of(Plane(s)));
  for (int k = 0; k < 2; ++k) v.push_back(Of(SideMark(k)));
  return v;
}

std::vector<uint16_t> ScreenColours() {
  return {0,
          Rgb(31, 31, 31), Rgb(3, 3, 5),    Rgb(18, 18, 20), Rgb(28, 6, 4),   Rgb(14, 2, 2),
          Rgb(6, 12, 30),  Rgb(2, 4, 14),   Rgb(31, 29, 8),  Rgb(30, 20, 4),  Rgb(6, 24, 8),
          Rgb(2, 12, 4),   Rgb(16, 10, 4),  Rgb(30, 22, 16), Rgb(10, 28, 30), Rgb(0, 0, 0)};
}

const char* CharacterName(int c) { return kNames[((c % 12) + 12) % 12]; }

}  // namespace damson_data
