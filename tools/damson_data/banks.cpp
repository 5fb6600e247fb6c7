#include "tools/damson_data/banks.h"
#include "tools/damson_data/bytes.h"
#include "tools/damson_data/mode_labels.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <string>

#include "titles/damson/effects/bank_items.h"
#include "titles/damson/effects/continue_pictures.h"
#include "titles/damson/effects/decor_tiles.h"
#include "titles/damson/effects/effect_shapes.h"
#include "titles/damson/effects/fight_pictures.h"
#include "titles/damson/fighters/c0_c4.h"
#include "titles/damson/fighters/c0_c4_pictures.h"
#include "titles/damson/fighters/c1.h"
#include "titles/damson/fighters/c1_pictures.h"
#include "titles/damson/fighters/c2.h"
#include "titles/damson/fighters/c2_pictures.h"
#include "titles/damson/fighters/c3.h"
#include "titles/damson/demo/ending_pictures.h"
#include "titles/damson/fighters/c3_c5_pictures.h"
#include "titles/damson/fighters/c5.h"
#include "titles/damson/fighters/c6.h"
#include "titles/damson/fighters/c6_c7_pictures.h"
#include "titles/damson/fighters/c8_c9_pictures.h"
#include "titles/damson/fighters/c10.h"
#include "titles/damson/fighters/overlay.h"
#include "titles/damson/fighters/c7.h"
#include "titles/damson/fighters/c8.h"
#include "titles/damson/fighters/c9.h"
#include "titles/damson/fighters/common_data.h"
#include "titles/damson/system/data_layout.h"
#include "tools/damson_data/continue_art.h"
#include "tools/damson_data/ending_work_art.h"
#include "tools/damson_data/decor_art.h"
#include "tools/damson_data/grid_builder.h"
#include "tools/damson_data/pattern_pack.h"
#include "tools/damson_data/screen_art.h"
#include "tools/pixelart/font.h"
#include "tools/pixelart/pixelart.h"

namespace damson_data {
namespace {

using namespace damson_layout;
using pixelart::Picture;

constexpr uint16_t Rgb(int r, int g, int b) { return uint16_t((r >> 3) | (g >> 3) << 5 | (b >> 3) << 10); }

// ---- The palettes -------------------------------------------------------------------------------

// Palette 49: the shapes' colours, index 1 on, then a dark outline; palette
// 50: the markers' (1 the number, 2 the frame, 3 the box, 4 the panel's).
constexpr uint16_t kDigitColour = Rgb(255, 208, 64);
constexpr uint8_t kShapeOutline = 14;
std::vector<uint16_t> ShapePalette() {
  std::vector<uint16_t> p = {0,         eff::kSpark, eff::kSparkHot, eff::kSparkRed, eff::kMetal,
                             eff::kRust, eff::kGlass, eff::kPaint,   eff::kTyre,     eff::kGold,
                             eff::kSignBlue, kDigitColour, Rgb(255, 255, 255), Rgb(120, 120, 120), Rgb(24, 20, 28),
                             Rgb(60, 60, 60)};
  return p;
}
uint8_t ShapeIndex(uint16_t colour) {
  const std::vector<uint16_t> p = ShapePalette();
  for (size_t i = 1; i < 13; ++i) {
    if (p[i] == colour) return uint8_t(i);
  }
  return 12;
}
const uint16_t kMarkerColours[16] = {0,
                                     Rgb(255, 255, 255),
                                     Rgb(90, 0, 90),
                                     Rgb(220, 40, 200),
                                     Rgb(40, 200, 220),
                                     Rgb(20, 90, 100),
                                     0, 0, 0, 0, 0, 0, 0, 0, 0, 0};

// ---- Pictures ------------------------------------------------------------------------------------

void Digit3x5(Picture& p, int x, int y, int d, uint8_t c) {
  for (int r = 0; r < 5; ++r) {
    const uint8_t bits = pixelart::HexRow3x5(d, r);
    for (int k = 0; k < 3; ++k) {
      if (bits >> (2 - k) & 1) p.Set(x + k, y + r, c);
    }
  }
}

// A marker: a box with its row's number (up to three digits); an effect
// row's magenta, a general-work row's cyan.
Picture Marker(int number, bool general) {
  Picture p(16, 16);
  pixelart::FillRect(p, 0, 0, 16, 16, general ? 5 : 2);
  pixelart::FillRect(p, 1, 1, 14, 14, general ? 4 : 3);
  const std::string digits = std::to_string(number);
  const int w = int(digits.size()) * 4 - 1;
  for (size_t i = 0; i < digits.size(); ++i) Digit3x5(p, (16 - w) / 2 + int(i) * 4, 5, digits[i] - '0', 1);
  return p;
}

// A digit of seven segments in a w x h box.
void Segments(Picture& p, int w, int h, int digit, uint8_t c) {
  static constexpr uint8_t kOn[10] = {0x3F, 0x06, 0x5B, 0x4F, 0x66, 0x6D, 0x7D, 0x07, 0x7F, 0x6F};
  const int m = h / 2 - 1;
  const int rects[7][4] = {{0, 0, w, 2},     {w - 2, 0, 2, h / 2}, {w - 2, m, 2, h / 2}, {0, h - 2, w, 2},
                           {0, m, 2, h / 2}, {0, 0, 2, h / 2},     {0, m, w, 2}};
  for (int i = 0; i < 7; ++i) {
    if (kOn[digit % 10] >> i & 1) pixelart::FillRect(p, rects[i][0], rects[i][1], rects[i][2], rects[i][3], c);
  }
}

Picture ShapePicture(const eff::Shape& s) {
  Picture p(std::max<int>(s.w, 1), std::max<int>(s.h, 1));
  if (s.pattern & eff::kShapeDigit) {
    Segments(p, s.w, s.h, s.pattern & 15, ShapeIndex(kDigitColour));
    return p;
  }
  pixelart::FillRect(p, 0, 0, s.w, s.h, ShapeIndex(s.pattern));
  if (s.w >= 6 && s.h >= 6) {
    pixelart::FillRect(p, 0, 0, s.w, 1, kShapeOutline);
    pixelart::FillRect(p, 0, s.h - 1, s.w, 1, kShapeOutline);
    pixelart::FillRect(p, 0, 0, 1, s.h, kShapeOutline);
    pixelart::FillRect(p, s.w - 1, 0, 1, s.h, kShapeOutline);
  }
  return p;
}

// A portrait: a face in its colours' shades, the character's number below.
Picture Portrait(int character) {
  Picture p(32, 32);
  pixelart::FillRect(p, 0, 0, 32, 32, 3);
  pixelart::FillEllipse(p, 16, 14, 10, 12, 10);
  pixelart::FillRect(p, 6, 2, 20, 5, 5);  // hair
  pixelart::FillRect(p, 11, 12, 3, 3, 1);
  pixelart::FillRect(p, 19, 12, 3, 3, 1);
  pixelart::FillRect(p, 13, 20, 7, 2, 2);
  const std::string digits = std::to_string(character);
  for (size_t i = 0; i < digits.size(); ++i) Digit3x5(p, 12 + int(i) * 4, 26, digits[i] - '0', 15);
  return p;
}

// A fighter's pose, drawn facing left in a 64 x 96 box with its
// body centred at x 40 and its feet on the last row: 2 the outline, 6 and 8
// the limbs, 10 the body, 13 the head.
Picture Fighter(int frame, int character) {
  Picture p(64, 96);
  const bool crouch = frame == kFrameCrouchStill || frame == kFrameGuardCrouch;
  const bool guard = frame == kFrameGuardStand || frame == kFrameGuardCrouch;
  const int top = crouch ? 36 : 0;
  // Legs, body, head.
  if (crouch) {
    pixelart::FillRect(p, 28, 76, 10, 20, 6);
    pixelart::FillRect(p, 42, 76, 10, 20, 8);
  } else {
    const int step = (frame == kFrameKickOut) ? 0 : 1;
    pixelart::FillRect(p, 28, 56, 10, 40, 6);
    if (step != 0) pixelart::FillRect(p, 42, 56, 10, 40, 8);
  }
  pixelart::FillRect(p, 26, top + 18, 28, 40 - (crouch ? 0 : 2), 10);
  pixelart::FillEllipse(p, 40, float(top + 10), 8, 9, 13);
  // The arm it faces with: out while it strikes, up while it guards.
  if (frame == kFramePunchOut) {
    pixelart::FillRect(p, 4, top + 24, 24, 6, 12);
  } else if (frame == kFramePunchWind || frame == kFramePunchBack) {
    pixelart::FillRect(p, 16, top + 24, 12, 6, 12);
  } else if (guard) {
    pixelart::FillRect(p, 20, top + 16, 8, 16, 12);
  } else {
    pixelart::FillRect(p, 22, top + 28, 6, 18, 12);
  }
  // The low kick: a leg out along the ground.
  if (frame == kFrameKickOut) pixelart::FillRect(p, 4, 82, 38, 8, 8);
  if (frame == kFrameKickWind || frame == kFrameKickBack) pixelart::FillRect(p, 16, 70, 20, 8, 8);
  // A mark of the character on the body: its number.
  const std::string digits = std::to_string(character);
  for (size_t i = 0; i < digits.size(); ++i) Digit3x5(p, 35 + int(i) * 4, top + 30, digits[i] - '0', 15);
  pixelart::Outline(p, 2);
  return p;
}

// ---- Frame banks ---------------------------------------------------------------------------------

struct Frame {
  Picture picture;
  int16_t x_offset, y_offset;
};

// A frame's pattern: its present cells packed 16 a band of 16 rows, in a
// strip of 256 texels (64 words) a row; with its record's fields.
struct Pattern {
  std::vector<uint16_t> words;
  uint8_t columns, rows, height;
  uint32_t mask[4];
};
Pattern PackCells(const Picture& p) {
  Pattern out{};
  out.columns = uint8_t((p.w + 15) / 16);
  out.rows = uint8_t((p.h + 15) / 16);
  std::vector<std::pair<int, int>> present;
  for (int r = 0; r < out.rows; ++r) {
    for (int c = 0; c < out.columns; ++c) {
      bool any = false;
      for (int y = 0; y < 16 && !any; ++y) {
        for (int x = 0; x < 16; ++x) any = any || p.Get(16 * c + x, 16 * r + y) != pixelart::kClear;
      }
      if (!any) continue;
      const int bit = r * out.columns + c;
      out.mask[bit / 32] |= 1u << (31 - bit % 32);
      present.emplace_back(c, r);
    }
  }
  const int bands = std::max<int>(1, int(present.size() + 15) / 16);
  out.height = uint8_t(16 * bands);
  Picture strip(256, 16 * bands);
  for (size_t n = 0; n < present.size(); ++n) {
    const int u = int(n % 16) * 16, v = int(n / 16) * 16;
    for (int y = 0; y < 16; ++y) {
      for (int x = 0; x < 16; ++x) strip.Set(u + x, v + y, p.Get(16 * present[n].first + x, 16 * present[n].second + y));
    }
  }
  out.words = pixelart::Texels4(strip);
  return out;
}

std::vector<uint8_t> FrameBankOf(const std::vector<Frame>& frames, const std::vector<uint8_t>& mosaic,
                                 const std::vector<int16_t>& offsets) {
  const size_t table = size_t(kFrameBankHeaderBytes);
  std::vector<uint8_t> b(table + frames.size() * size_t(kFrameRecordBytes), 0);
  std::memcpy(b.data(), kFrameBankTag, 4);
  Put16(b, size_t(kFbFrameCount), uint32_t(frames.size()));
  const size_t patterns = b.size();
  for (size_t i = 0; i < frames.size(); ++i) {
    const Pattern pt = PackCells(frames[i].picture);
    const size_t record = table + i * size_t(kFrameRecordBytes);
    Put32(b, record, uint32_t(b.size() - patterns));
    Put16(b, record + 4, uint16_t(frames[i].x_offset));
    Put16(b, record + 6, uint16_t(frames[i].y_offset));
    b[record + 8] = pt.columns, b[record + 9] = pt.rows, b[record + 10] = 64, b[record + 11] = pt.height;
    for (int k = 0; k < 4; ++k) Put32(b, record + 12 + 4 * size_t(k), pt.mask[k]);
    for (uint16_t w : PatternStream(pt.words)) Append16(b, w);
  }
  const size_t pattern_bytes = b.size() - patterns;
  Align4(b);
  const size_t mosaic_at = b.size();
  b.insert(b.end(), mosaic.begin(), mosaic.end());
  Align4(b);
  const size_t offsets_at = b.size();
  for (int16_t v : offsets) Append16(b, uint16_t(v));
  Put32(b, size_t(kFbFrameTable), uint32_t(table));
  Put32(b, size_t(kFbPatterns), uint32_t(patterns));
  Put32(b, size_t(kFbPatternBytes), uint32_t(pattern_bytes));
  Put32(b, size_t(kFbMosaic), uint32_t(mosaic_at));
  Put32(b, size_t(kFbMosaicBytes), uint32_t(mosaic.size()));
  Put32(b, size_t(kFbOffsets), uint32_t(offsets_at));
  Put32(b, size_t(kFbOffsetPairs), uint32_t(offsets.size() / 2));
  return b;
}

// The fighters' shadow: mosaic entry 1, four ground tiles (0-3) under the
// feet.
std::vector<uint8_t> FighterMosaic() {
  std::vector<uint8_t> m(size_t(kMosaicHeadBytes) + size_t(kMosaicListBytes), 0);
  m[4] = uint8_t(-32), m[5] = uint8_t(-4), m[6] = uint8_t(4 | 1 << 4), m[7] = 0;
  for (int i = 0; i < 4; ++i) m[size_t(kMosaicHeadBytes) + size_t(i)] = uint8_t(i);
  return m;
}

// ---- The fight's effects -------------------------------------------------------------------------

// Shape palette indices the fight's pictures take.
enum : uint8_t {
  kSparkIx = 1, kHotIx = 2, kRedIx = 3, kPaintIx = 7, kGoldIx = 9, kBlueIx = 10, kYellowIx = 11, kWhiteIx = 12, kDarkIx = 14
};

// A star burst of `rays` rays from the centre, `r` long, its core filled.
void Burst(Picture& p, float r, int rays, uint8_t colour, uint8_t core) {
  const float cx = float(p.w) / 2.0f, cy = float(p.h) / 2.0f;
  for (int i = 0; i < rays; ++i) {
    const float a = 6.2831853f * float(i) / float(rays);
    pixelart::Line(p, int(cx), int(cy), int(cx + r * std::cos(a)), int(cy + r * std::sin(a)), colour);
  }
  pixelart::FillEllipse(p, cx - 0.5f, cy - 0.5f, r / 3.0f, r / 3.0f, core);
}

// A word in the 5 x 7 font at twice its size, outlined.
Picture Word(const char* text, uint8_t colour) {
  const int n = int(std::strlen(text));
  Picture p(12 * n, 16);
  for (int i = 0; i < n; ++i) {
    for (int r = 0; r < 7; ++r) {
      const uint8_t bits = pixelart::GlyphRow5x7(text[i], r);
      for (int c = 0; c < 5; ++c) {
        if (bits & (16 >> c)) pixelart::FillRect(p, 1 + 12 * i + 2 * c, 1 + 2 * r, 2, 2, colour);
      }
    }
  }
  pixelart::Outline(p, kDarkIx);
  return p;
}

// The fight's pictures by number from fight_pictures::kSpark: hit sparks of
// six kinds growing over four frames (the guard's blue), heavy-hit rings,
// dizzy stars, the follow spark, the hit extra, the path pieces, the
// low-vitality warning, an empty item and the round call's words.
std::vector<Picture> FightPictures() {
  using namespace fight_pictures;
  std::vector<Picture> v;
  // Types 0-2 take a side's tinted palette, whose indices 1-4 are the
  // letters': their colours lie from 5 on (yellow, white on gold, red).
  static constexpr uint8_t kSparkColours[kSparkTypes] = {kYellowIx, kWhiteIx, kPaintIx, kBlueIx, kGoldIx, kWhiteIx};
  static constexpr uint8_t kSparkCores[kSparkTypes] = {kWhiteIx, kGoldIx, kWhiteIx, kWhiteIx, kWhiteIx, kWhiteIx};
  for (int t = 0; t < kSparkTypes; ++t) {
    for (int f = 0; f < kSparkFrames; ++f) {
      Picture p(32, 32);
      Burst(p, 5.0f + 3.0f * float(f), 8, kSparkColours[t], f == 3 ? kSparkColours[t] : kSparkCores[t]);
      v.push_back(p);
    }
  }
  for (int i = 0; i < 8; ++i) {  // kind, variant, frame
    Picture p(32, 32);
    const float r = (i & 1) != 0 ? 14.0f : 10.0f;
    pixelart::FillEllipse(p, 15.5f, 15.5f, r, r, uint8_t((i & 4) != 0 ? kRedIx : kHotIx));
    pixelart::FillEllipse(p, 15.5f, 15.5f, r - 3.0f, r - 3.0f, pixelart::kClear);
    Burst(p, r - 4.0f, 4, kWhiteIx, kWhiteIx);
    v.push_back(p);
  }
  for (int i = 0; i < 4; ++i) {  // variant, facing
    Picture p(16, 16);
    const float x = (i & 1) != 0 ? 9.0f : 6.0f;
    pixelart::FillPolygon(p, {{x, 1.0f}, {x + 2.0f, 6.0f}, {x + 6.0f, 7.0f}, {x + 2.0f, 9.0f}, {x + 3.0f, 14.0f},
                              {x, 11.0f}, {x - 3.0f, 14.0f}, {x - 2.0f, 9.0f}, {x - 6.0f, 7.0f}, {x - 2.0f, 6.0f}},
                          uint8_t((i & 2) != 0 ? kRedIx : kGoldIx));
    v.push_back(p);
  }
  for (int f = 0; f < 5; ++f) {
    Picture p(16, 16);
    Burst(p, 2.0f + float(f), 6, kSparkIx, kWhiteIx);
    v.push_back(p);
  }
  for (int f = 0; f < 4; ++f) {
    Picture p(16, 16);
    pixelart::FillEllipse(p, 7.5f, 7.5f, 2.0f + float(f), 2.0f + float(f), kHotIx);
    pixelart::FillEllipse(p, 7.5f, 7.5f, float(f), float(f), pixelart::kClear);
    v.push_back(p);
  }
  for (int t = 0; t < 2; ++t) {
    for (int f = 0; f < kPathFrames; ++f) {
      Picture p(16, 16);
      pixelart::FillEllipse(p, 7.5f, 7.5f, 6.0f - float(f), 3.0f, uint8_t(t == 0 ? kWhiteIx : kSparkIx));
      v.push_back(p);
    }
  }
  for (int f = 0; f < 2; ++f) v.push_back(Word("DANGER", uint8_t(f == 0 ? kRedIx : kGoldIx)));
  v.push_back(Picture(1, 1));  // the empty item
  // Both halves of a call stand at one place: the left words end left of
  // it, the right ones begin right of it.
  for (int b = 0; b < kBanners; ++b) {
    const bool left = BannerIsLeft(b);
    const Picture word = Word(kBannerWords[b], uint8_t(left ? kGoldIx : kWhiteIx));
    Picture half(192, 16);
    pixelart::Blit(half, word, left ? 92 - word.w : 100, 0);
    v.push_back(half);
  }
  return v;
}

}  // namespace

std::vector<uint16_t> ShapeColours() {
  std::vector<uint16_t> c = ShapePalette();
  c.insert(c.end(), std::begin(kMarkerColours), std::end(kMarkerColours));
  return c;
}

std::vector<uint16_t> SparkTintColours(int tint) {
  std::vector<uint16_t> c = ShapePalette();
  static constexpr uint16_t kTints[3][3] = {{Rgb(140, 220, 255), Rgb(40, 110, 255), Rgb(90, 180, 255)},
                                            {Rgb(255, 180, 90), Rgb(230, 40, 30), Rgb(255, 120, 40)},
                                            {Rgb(180, 255, 140), Rgb(40, 190, 60), Rgb(110, 230, 80)}};
  c[11] = kTints[tint][0];
  c[7] = kTints[tint][1];
  c[9] = kTints[tint][2];
  return c;
}

namespace {

struct Pages {
  CellPage markers{kMarkerPageX, kGridPageY}, shapes{kShapePageX, kGridPageY}, portraits{kPortraitPageX, kGridPageY};
  CellPage decor{decor_tiles::kPageX, decor_tiles::kPageY, pixelart::Picture(256, 256), decor_tiles::kFirstBonusCell};
  CellPage screens{kScreenPageX, kGridPageY};
  // The screens between fights' pictures: in the font's icon page, then the
  // room the portraits' page has left.
  CellPage between{kBetweenPageX, kBetweenPageY, pixelart::Picture(256, 256), 0,
                   {{16 * kFontIconRows[0], 16 * kFontIconRows[0] + 16}, {16 * kFontIconRows[1], 16 * kFontIconRows[1] + 16}}};
  GridBuilder screen, effect;
  CellPage& RoomFor(const Picture& p) {
    const int cells = ((p.w + 15) / 16) * ((p.h + 15) / 16);
    for (CellPage* page : {&between, &portraits}) {
      if (cells <= page->Room()) return *page;
    }
    std::abort();  // every page is full
  }
  Pages() {
    using namespace bank_items;
    for (int r = 0; r < 196; ++r) screen.Add(markers, Marker(r, false), uint8_t(kMarkerPalette));
    for (int g = 0; g < 13; ++g) screen.Add(markers, Marker(g, true), uint8_t(kMarkerPalette));
    while (screen.items.size() < size_t(kPortrait) * size_t(kGridItemBytes)) screen.Empty();
    for (int c = 0; c < 12; ++c) screen.Add(portraits, Portrait(c), uint8_t(kPortraitItemPalette));
    // The shapes, and in the patterns no shape takes the pictures of other
    // families the cast roll draws: the prop's and two types of hit sparks.
    const std::vector<Picture> props = PropPictures(), fight = FightPictures();
    for (size_t n = 0; n < eff::kShapes; ++n) {
      const int cast = int(n) - int(kProp);
      // The sparks on the fight's page, as the fight's other pictures.
      const uint8_t palette = uint8_t(kShapePalette);
      if (n >= kCastSpark1 && n < kCastSpark1 + 4) effect.Add(portraits, fight[size_t(4 + n - kCastSpark1)], palette);
      else if (n >= kCastSpark4 && n < kCastSpark4 + 4) effect.Add(portraits, fight[size_t(16 + n - kCastSpark4)], palette);
      else if (cast >= 0 && cast < 5) effect.Add(RoomFor(props[size_t(cast)]), props[size_t(cast)], palette);
      else if (n >= kProp && n < 2 * size_t(eff::Anim::kDigit0)) effect.Empty();
      else effect.Add(shapes, ShapePicture(eff::ShapeOf(n)), uint8_t(kShapePalette));
    }
    if (effect.items.size() > size_t(kPick) * size_t(kGridItemBytes)) std::abort();  // the shapes reach the picks
    while (effect.items.size() < size_t(kPick) * size_t(kGridItemBytes)) effect.Empty();
    for (int c = 0; c < 12; ++c) effect.Add(shapes, Portrait(c), uint8_t(kShapePalette));
    // The screens' works' pictures on their own page, the rest where the
    // other pages have room (the markers' page up to its panel's rows).
    for (const ScreenPicture& s : ScreenPictures()) {
      const int cells = ((s.picture.w + 15) / 16) * ((s.picture.h + 15) / 16);
      CellPage* page = &screens;
      if (page->next + cells > 256) page = shapes.next + cells <= 256 ? &shapes : &markers;
      screen.Add(*page, s.picture, s.palette, s.x_offset, s.y_offset);
    }
    if (markers.next > 224 || screens.next > 256 || shapes.next > 256) std::abort();  // the pages are full
    // The fight's pictures on the portraits' page, which has the room.
    while (effect.items.size() < size_t(fight_pictures::kSpark) * size_t(kGridItemBytes)) effect.Empty();
    for (const Picture& f : fight) {
      const size_t item = effect.items.size() / size_t(kGridItemBytes);
      const size_t in_block = item - size_t(fight_pictures::kSpark);
      if (f.w == 1 || (in_block < size_t(fight_pictures::kSparkTypes * fight_pictures::kSparkFrames) &&
                       fight_pictures::SparkItem(int(in_block) / 4, int(in_block) % 4) != item)) effect.Empty();
      else effect.Add(portraits, f, uint8_t(kShapePalette));
    }
    if (portraits.next > 256) std::abort();  // the page is full
    // The large target's pictures on the decorations' page, past its tiles.
    if (effect.items.size() != size_t(decor_tiles::kTargetPicture) * size_t(kGridItemBytes)) std::abort();
    for (const Picture& t : TargetPictures()) effect.Add(decor, t, uint8_t(kShapePalette));
    if (decor.next > 256) std::abort();
    if (effect.items.size() != size_t(continue_pictures::kFirst) * size_t(kGridItemBytes)) std::abort();
    for (const Picture& c : ContinuePictures()) effect.Add(RoomFor(c), c, uint8_t(kShapePalette));
    if (effect.items.size() != size_t(continue_pictures::kItemsEnd) * size_t(kGridItemBytes)) std::abort();
    // The fighters' ending works show during the fight: the fight's page.
    for (const Picture& e : EndingWorkPictures()) effect.Add(portraits, e, uint8_t(kShapePalette));
    if (portraits.next > 256) std::abort();  // the page is full
    if (effect.items.size() != size_t(ending_pictures::kItemsEnd) * size_t(kGridItemBytes)) std::abort();
  }
};
const Pages& BuiltPages() {
  static const Pages pages;
  return pages;
}

}  // namespace

pixelart::Picture BonusCells() { return BuiltPages().decor.canvas; }
pixelart::Picture BetweenCells() { return BuiltPages().between.canvas; }

namespace {

void AppendGrid(std::vector<uint8_t>& b, size_t words_at, const GridBuilder& g) {
  Align4(b);
  Put32(b, words_at, uint32_t(b.size()));
  Put32(b, words_at + 4, uint32_t(g.items.size() / size_t(kGridItemBytes)));
  b.insert(b.end(), g.items.begin(), g.items.end());
  Align4(b);
  Put32(b, words_at + 8, uint32_t(b.size()));
  Put32(b, words_at + 12, uint32_t(g.masks.size()));
  for (uint32_t m : g.masks) Append32(b, m);
  Put32(b, words_at + 16, uint32_t(b.size()));
  Put32(b, words_at + 20, uint32_t(g.cells.size() / 2));
  b.insert(b.end(), g.cells.begin(), g.cells.end());
}

}  // namespace

std::vector<BankPage> BankPages() {
  const Pages& p = BuiltPages();
  std::vector<BankPage> pages;
  for (const CellPage* page : {&p.markers, &p.shapes, &p.portraits, &p.screens}) {
    // Only the rows the cells reach (the markers' page has its panel below).
    const int rows = page == &p.markers ? 256 : ((page->next + 15) / 16) * 16;
    Picture used(256, rows);
    pixelart::Blit(used, page->canvas, 0, 0);
    pages.push_back(BankPage{int16_t(page->x), int16_t(page->y), 64, int16_t(rows), pixelart::Texels4(used)});
  }
  // The ground tiles: a shadow of 64 x 16 over tiles 0-3, in index 15.
  std::vector<uint16_t> tiles;
  for (int y = 0; y < kGroundTileRows; ++y) {
    for (int wx = 0; wx < 64; ++wx) {
      uint16_t w = 0;
      for (int k = 0; k < 4; ++k) {
        const float dx = (float(wx * 4 + k) + 0.5f - 32.0f) / 30.0f, dy = (float(y) + 0.5f - 8.0f) / 6.0f;
        if (wx * 4 + k < 64 && y < 16 && dx * dx + dy * dy <= 1.0f) w = uint16_t(w | 15 << (4 * k));
      }
      tiles.push_back(w);
    }
  }
  pages.push_back(BankPage{int16_t(kGroundTilesX), int16_t(kGroundTilesY), 64, int16_t(kGroundTileRows), tiles});
  return pages;
}

namespace {

// The common frames 0x800-0x806: a bright flash.
std::vector<Frame> CommonFrames() {
  std::vector<Frame> frames;
  for (int i = 0; i < 7; ++i) {
    Picture f(32, 32);
    pixelart::FillEllipse(f, 16, 16, float(6 + 2 * i), float(6 + 2 * i), uint8_t(12 + i % 3));
    pixelart::Outline(f, 2);
    frames.push_back(Frame{f, -16, -32});
  }
  return frames;
}

}  // namespace

std::vector<uint8_t> CommonPatternFile() {
  const Pages& p = BuiltPages();
  std::vector<uint8_t> b(size_t(kCommonPatternHeaderBytes), 0);
  std::memcpy(b.data(), kCommonPatternTag, 4);
  AppendGrid(b, size_t(kCpGridBanks), p.screen);
  AppendGrid(b, size_t(kCpGridBanks) + 4 * size_t(kCpGridWords), p.effect);
  // The quads: the version selection's panel (on the font page the title
  // side keeps), and a portrait.
  Align4(b);
  Put32(b, size_t(kCpQuads), uint32_t(b.size()));
  Put32(b, size_t(kCpQuadCount), 2);
  for (const std::array<int, 6>& q : {std::array<int, 6>{kModePanelPageCode, kMarkerPalette, kModePanelW, kModePanelH,
                                                         kModePanelU, kModePanelV},
                                      std::array<int, 6>{0x0D, kPortraitItemPalette, 32, 32, 0, 0}}) {
    b.push_back(uint8_t(q[0]));
    b.push_back(uint8_t(q[1]));
    Append16(b, uint32_t(q[2]));
    Append16(b, uint32_t(q[3]));
    b.push_back(uint8_t(q[4]));
    b.push_back(uint8_t(q[5]));
  }
  // The common frames 0x800-0x806: a bright flash.
  Align4(b);
  Put32(b, size_t(kCpFrameBank), uint32_t(b.size()));
  const std::vector<uint8_t> bank = FrameBankOf(CommonFrames(), {}, {});
  b.insert(b.end(), bank.begin(), bank.end());
  // The banks' colours: bank 9 of the working palette.
  Align4(b);
  Put32(b, size_t(kCpColours), uint32_t(b.size()));
  const std::vector<uint16_t> colours = ShapeColours();
  for (int i = 0; i < 256; ++i) {
    const int palette = i / 16;
    const int at = (palette == 1 ? 0 : palette == 2 ? 16 : -1);
    // Palette 4 (52): the hit sparks' second variant.
    // Palette 5 (53): the screens' works' pictures.
    const uint16_t tinted = palette == 4   ? SparkTintColours(2)[size_t(i % 16)]
                            : palette == 5 ? ScreenColours()[size_t(i % 16)]
                                           : 0;
    Append16(b, at >= 0 ? colours[size_t(at + i % 16)] : tinted);
  }
  // The banks' pictures and the fighters' ground tiles.
  Align4(b);
  Put32(b, size_t(kCpPictures), uint32_t(b.size()));
  const std::vector<BankPage> pages = BankPages();
  Append16(b, uint32_t(pages.size()));
  for (const BankPage& page : pages) {
    for (int16_t v : {page.x, page.y, page.w, page.h}) Append16(b, uint16_t(v));
    for (uint16_t w : page.words) Append16(b, w);
  }
  return b;
}

std::vector<uint8_t> CastPatternFile() {
  const GridBuilder& effect = BuiltPages().effect;
  std::vector<uint8_t> b(size_t(kCastCells), 0);
  uint32_t mask = 0, cell = 0;
  for (uint32_t i = 0; i < kCastItemCount; ++i) {
    const size_t at = size_t(i) * size_t(kGridItemBytes);
    if (at + size_t(kGridItemBytes) > effect.items.size()) break;
    uint8_t item[kGridItemBytes];
    std::memcpy(item, effect.items.data() + at, sizeof item);
    const uint32_t n = uint32_t(item[0]) * item[1], words = (n + 31) / 32;
    const uint32_t first_mask = uint32_t(item[6] | item[7] << 8), first_cell = uint32_t(item[8] | item[9] << 8);
    if (mask + words > kCastMaskWords) {
      throw std::runtime_error("the cast roll's shapes need more mask words than its file holds");
    }
    uint32_t present = 0;
    for (uint32_t w = 0; w < words; ++w) {
      const uint32_t word = effect.masks[first_mask + w];
      Put32(b, size_t(kCastMasks) + 4 * size_t(mask + w), word);
      present += uint32_t(__builtin_popcount(word));
    }
    item[6] = uint8_t(mask), item[7] = uint8_t(mask >> 8);
    item[8] = uint8_t(cell), item[9] = uint8_t(cell >> 8);
    std::memcpy(b.data() + kCastItems + at, item, sizeof item);
    b.insert(b.end(), effect.cells.begin() + 2 * std::ptrdiff_t(first_cell),
             effect.cells.begin() + 2 * std::ptrdiff_t(first_cell + present));
    mask += words;
    cell += present;
  }
  return b;
}

namespace {

void NumberPlate(Picture& p, int group, int px, int py, int mirrored_y);

// The common groups' picture of an animation group: the group's pose (a
// lying figure for the falls and the get-up) with the group's number in
// large digits above it, so that a person reads which state runs.
Picture GroupPicture(int group, int character) {
  auto in = [group](std::initializer_list<int> groups) {
    for (int g : groups) {
      if (g == group) return true;
    }
    return false;
  };
  Picture p(64, 96);
  if (in({18, 19, 20, 22, 24, 25, 26, 27, 41})) {
    pixelart::FillRect(p, 14, 80, 46, 14, 10);
    pixelart::FillRect(p, 40, 86, 22, 8, 6);
    pixelart::FillEllipse(p, 10, 86, 8, 8, 13);
    pixelart::Outline(p, 2);
  } else {
    int pose = kFrameStand;
    if (in({2, 5, 7, 17, 23, 30, 38})) pose = kFrameCrouchStill;
    if (in({11, 12, 16})) pose = kFrameGuardCrouch;
    if (in({9, 10, 15})) pose = kFrameGuardStand;
    if (in({32, 34})) pose = kFramePunchOut;
    if (in({33, 35, 36})) pose = kFrameKickOut;
    p = Fighter(pose, character);
  }
  // Light digits on a dark plate on the chest (the lying figure's body),
  // and the plate mirrored below it (above the head of a crouching or
  // lying figure), which reads the right way when the sprite is flipped
  // for a fighter facing right.
  const bool lying = in({18, 19, 20, 22, 24, 25, 26, 27, 41});
  const bool low = in({2, 5, 7, 11, 12, 16, 17, 23, 30, 38});
  const int px = lying ? 18 : 27, py = lying ? 74 : low ? 56 : 20;
  const int mirrored_y = lying ? 48 : low ? 8 : 66;
  NumberPlate(p, group, px, py, mirrored_y);
  return p;
}

// Characters 0 and 4's pictures of their moves (the figure faces -x, as
// every fighter picture does), each with its group's number as the group
// pictures carry it.
Picture MovePicture(int picture, int character) {
  Picture p(64, 96);
  int group = kC0Victory;
  switch (picture) {
    case kC0PicVictoryArms:
      p = Fighter(kFrameStand, character);
      pixelart::FillRect(p, 20, 0, 6, 22, 12);
      pixelart::FillRect(p, 54, 0, 6, 22, 12);
      break;
    case kC0PicVictoryFist:
      p = Fighter(kFrameStand, character);
      pixelart::FillRect(p, 20, 0, 6, 24, 12);
      pixelart::FillEllipse(p, 23, 2, 5, 4, 12);
      break;
    case kC0PicBallWeak:
    case kC0PicBallMedium:
    case kC0PicBallStrong: {
      group = kC0Shot;
      const int r = 6 + 4 * (picture - kC0PicBallWeak);
      pixelart::FillEllipse(p, 40, float(96 - 2 - r), float(r), float(r), 10);
      pixelart::FillEllipse(p, 40, float(96 - 2 - r), float(r / 2), float(r / 2), 15);
      pixelart::Outline(p, 2);
      return p;
    }
    case kC0PicSpinFront:
    case kC0PicSpinBack:
      group = kC0Rush;
      p = Fighter(kFrameStand, character);
      pixelart::FillRect(p, picture == kC0PicSpinFront ? 4 : 50, 44, 18, 8, 8);
      break;
    case kC0PicLunge:
      group = kC0Lunge;
      p = Fighter(kFrameStand, character);
      pixelart::FillRect(p, 18, 0, 8, 26, 12);
      pixelart::FillEllipse(p, 22, 3, 6, 5, 12);
      break;
    case kC0PicGrip:
      group = kC0Throw;
      p = Fighter(kFramePunchOut, character);
      pixelart::FillRect(p, 4, 34, 24, 6, 12);
      break;
    default:
      group = kC4MatchPose;
      p = Fighter(kFrameCrouchStill, character);
      break;
  }
  pixelart::Outline(p, 2);
  NumberPlate(p, group, 27, picture == kC0PicMatchPose ? 56 : 20, picture == kC0PicMatchPose ? 8 : 66);
  return p;
}

// Character 1's pictures of its moves (facing -x), each with its group's
// number: the dash, the fists high and low, the kick swung up, the raised arm.
Picture C1MovePicture(int picture) {
  constexpr int kCharacter = 1;
  Picture p(64, 96);
  int group = kC1Victory;
  switch (picture) {
    case kC1PicDash:
      group = kC1Rush;
      p = Fighter(kFramePunchOut, kCharacter);
      for (int y : {30, 46, 62}) pixelart::FillRect(p, 52, y, 12, 3, 13);
      break;
    case kC1PicFistHigh:
    case kC1PicFistLow: {
      group = kC1Rapid;
      p = Fighter(kFramePunchWind, kCharacter);
      const int dy = picture == kC1PicFistHigh ? 0 : 12;
      for (const auto& [x, y] : {std::pair{8, 22}, std::pair{16, 32}, std::pair{6, 42}}) {
        pixelart::FillEllipse(p, float(x), float(y + dy), 5, 4, 12);
      }
      break;
    }
    case kC1PicRiseKick:
      group = kC1Rise;
      p = Fighter(kFrameStand, kCharacter);
      pixelart::Stroke(p, 34, 60, 8, 8, 8, 8);
      for (int i = 0; i < 5; ++i) pixelart::FillEllipse(p, float(50 - 8 * i), float(80 - 16 * i), 2, 2, 13);
      break;
    default:
      p = Fighter(kFrameStand, kCharacter);
      pixelart::FillRect(p, 20, 0, 6, 22, 12);
      break;
  }
  pixelart::Outline(p, 2);
  NumberPlate(p, group, 27, 20, 66);
  return p;
}

// Character 2's pictures of its moves (facing -x), each with its group's
// number: the cling and the bite, the head-first rush, the fists, the
// rising arc, the arm out to the arrival.
Picture C2MovePicture(int picture) {
  constexpr int kCharacter = 2;
  Picture p = Fighter(kFrameStand, kCharacter);
  int group = kC2Hold;
  switch (picture) {
    case kC2PicCling:
      p = Fighter(kFramePunchOut, kCharacter);
      pixelart::FillRect(p, 0, 26, 26, 6, 12);
      pixelart::FillRect(p, 0, 40, 26, 6, 12);
      pixelart::FillRect(p, 8, 70, 30, 8, 8);
      break;
    case kC2PicBite:
      p = Fighter(kFramePunchOut, kCharacter);
      pixelart::FillEllipse(p, 22, 14, 9, 9, 13);
      pixelart::FillRect(p, 0, 30, 26, 6, 12);
      break;
    case kC2PicRush:
      group = kC2Rush;
      p = Fighter(kFrameKickOut, kCharacter);
      pixelart::FillEllipse(p, 10, 40, 9, 9, 13);
      for (int y : {28, 44, 60}) pixelart::FillRect(p, 52, y, 12, 3, 13);
      break;
    case kC2PicFists:
      group = kC2Rapid;
      p = Fighter(kFramePunchWind, kCharacter);
      for (const auto& [x, y] : {std::pair{6, 20}, std::pair{14, 28}, std::pair{4, 36}, std::pair{12, 44}}) {
        pixelart::FillEllipse(p, float(x), float(y), 5, 4, 12);
      }
      break;
    case kC2PicRise:
      group = kC2Rise;
      pixelart::Stroke(p, 30, 30, 10, 0, 7, 12);
      for (int i = 0; i < 5; ++i) pixelart::FillEllipse(p, float(56 - 8 * i), float(90 - 14 * i), 2, 2, 13);
      break;
    default:
      group = kC2Arrival;
      pixelart::FillRect(p, 0, 28, 26, 6, 12);
      pixelart::FillEllipse(p, 4, 30, 4, 4, 13);
      break;
  }
  pixelart::Outline(p, 2);
  NumberPlate(p, group, 27, 20, 66);
  return p;
}

// The aura around the fists: a bright ring, then a fainter one (DAMSON's in
// another colour).
Picture C1AuraPicture(bool damson, bool second) {
  Picture p(64, 96);
  const uint8_t c = damson ? (second ? 11 : 14) : (second ? 12 : 13);
  for (const auto& [x, y] : {std::pair{8, 26}, std::pair{16, 38}, std::pair{8, 50}}) {
    pixelart::FillEllipse(p, float(x), float(y), second ? 8.0f : 10.0f, second ? 6.0f : 8.0f, c);
    pixelart::FillEllipse(p, float(x), float(y), 5, 4, pixelart::kClear);
  }
  return p;
}

// Characters 3 and 5's pictures of their moves (facing -x), with their
// groups' numbers.
Picture C3MovePicture(int picture, int character) {
  Picture p(64, 96);
  int group = kC3EndingPose;
  switch (picture) {
    case kC3PicBlade:
    case kC3PicBladeWide: {
      // A blade spinning: upright, then turned flat.
      const bool wide = picture == kC3PicBladeWide;
      pixelart::FillEllipse(p, 32, 70, wide ? 28.f : 8.f, wide ? 8.f : 20.f, 10);
      pixelart::Stroke(p, wide ? 6.f : 32.f, wide ? 70.f : 52.f, wide ? 58.f : 32.f, wide ? 70.f : 88.f, 3, 15 - 2);
      pixelart::Outline(p, 2);
      return p;
    }
    case kC3PicRisingKick:
      group = kC3RisingKick;
      p = Fighter(kFrameKickOut, character);
      pixelart::Stroke(p, 30, 60, 12, 8, 7, 8);
      break;
    case kC3PicSlam:
      group = kC3AirThrow;
      p = Fighter(kFramePunchOut, character);
      pixelart::FillRect(p, 2, 30, 26, 6, 12);
      pixelart::FillRect(p, 2, 30, 6, 22, 12);
      break;
    default:
      p = Fighter(kFrameStand, character);
      pixelart::FillRect(p, 20, 0, 6, 24, 12);
      break;
  }
  pixelart::Outline(p, 2);
  NumberPlate(p, group, 27, 20, 66);
  return p;
}

Picture C5MovePicture(int picture, int character) {
  Picture p(64, 96);
  int group = kC5StandKick;
  switch (picture) {
    case kC5PicHop:
      p = Fighter(kFrameKickOut, character);
      pixelart::Stroke(p, 32, 62, 6, 40, 7, 8);
      break;
    case kC5PicCross:
      p = Fighter(kFrameKickOut, character);
      pixelart::Stroke(p, 32, 62, 60, 48, 7, 8);
      break;
    case kC5PicDive:
      group = kC5AirKick;
      p = Fighter(kFrameKickOut, character);
      pixelart::Stroke(p, 32, 60, 8, 92, 7, 8);
      break;
    case kC5PicSpinFront:
    case kC5PicSpinBack:
      group = kC5SpinWeak;
      p = Fighter(kFrameStand, character);
      pixelart::FillRect(p, picture == kC5PicSpinFront ? 2 : 46, 50, 18, 8, 8);
      break;
    case kC5PicFlurry:
      group = kC5RapidKick;
      p = Fighter(kFrameKickOut, character);
      for (const int y : {40, 56, 72}) pixelart::FillEllipse(p, 6, float(y), 6, 4, 8);
      break;
    case kC5PicOverlay: {
      // The overlay work, drawn over the player: its glowing piece held
      // out in front, rays round it.
      pixelart::FillEllipse(p, 8, 36, 10, 8, 10);
      pixelart::FillEllipse(p, 8, 36, 5, 4, 13);
      for (const auto& [x, y] : {std::pair{8, 22}, std::pair{8, 50}, std::pair{22, 36}}) {
        pixelart::FillRect(p, x - 1, y - 1, 3, 3, 13);
      }
      pixelart::Outline(p, 2);
      return p;
    }
    case kC5PicShot: {
      // The glowing piece of the overlay, thrown.
      pixelart::FillEllipse(p, 32, 70, 14, 10, 10);
      pixelart::FillEllipse(p, 32, 70, 7, 5, 13);
      pixelart::Outline(p, 2);
      return p;
    }
    default:
      group = kC5ShotThrow;
      p = Fighter(kFramePunchOut, character);
      pixelart::FillEllipse(p, 6, 36, 8, 6, 13);
      break;
  }
  pixelart::Outline(p, 2);
  NumberPlate(p, group, 27, 20, 66);
  return p;
}

// Characters 6 and 7's pictures of their moves (facing -x), each with its
// group's number; the shots' pictures (7's bolt, flare and impact) have
// none.
Picture MovePicture67(int picture, int character) {
  Picture p(64, 96);
  int group = 0;
  if (character == 6) {
    switch (picture) {
      case kC6PicLift:
        group = kC6StandPunch;
        p = Fighter(kFrameStand, character);
        pixelart::FillRect(p, 18, 0, 28, 8, 12);
        pixelart::FillRect(p, 18, 0, 6, 24, 12);
        pixelart::FillRect(p, 40, 0, 6, 24, 12);
        break;
      case kC6PicSlam:
        group = kC6StandPunch;
        p = Fighter(kFrameCrouchStill, character);
        pixelart::FillRect(p, 6, 60, 8, 34, 12);
        pixelart::FillRect(p, 50, 60, 8, 34, 12);
        break;
      case kC6PicBite:
        group = kC6StandPunch;
        p = Fighter(kFramePunchOut, character);
        pixelart::FillEllipse(p, 14, 18, 9, 8, 13);
        break;
      case kC6PicSpin:
        group = kC6CommandThrow;
        p = Fighter(kFrameKickOut, character);
        pixelart::FillRect(p, 44, 44, 20, 8, 8);
        break;
      case kC6PicDrift:
        group = kC6StandPunch;
        p = Fighter(kFrameStand, character);
        pixelart::FillRect(p, 0, 30, 64, 6, 12);
        break;
      default:
        group = kC6Arrival;
        p = Fighter(kFrameStand, character);
        pixelart::FillRect(p, 14, 0, 6, 26, 12);
        pixelart::FillEllipse(p, 17, 3, 6, 4, 12);
        break;
    }
  } else {
    switch (picture) {
      case kC7PicSlide:
        group = kC7CrouchKick;
        p = Fighter(kFrameCrouchStill, character);
        pixelart::FillRect(p, 0, 84, 30, 8, 8);
        break;
      case kC7PicDive:
        group = kC7AirKick;
        p = Fighter(kFrameKickOut, character);
        for (int i = 0; i < 20; ++i) pixelart::FillRect(p, 2 + i, 70 + i, 8, 5, 8);
        break;
      case kC7PicBolt:
        pixelart::FillEllipse(p, 40, 80, 18, 5, 10);
        pixelart::FillEllipse(p, 40, 80, 9, 2, 15);
        pixelart::Outline(p, 2);
        return p;
      case kC7PicFlare:
        pixelart::FillEllipse(p, 32, 60, 24, 30, 10);
        pixelart::FillEllipse(p, 32, 60, 14, 20, 12);
        pixelart::Outline(p, 2);
        return p;
      case kC7PicImpact:
        pixelart::FillEllipse(p, 32, 60, 30, 10, 12);
        pixelart::FillEllipse(p, 32, 60, 10, 30, 12);
        pixelart::FillEllipse(p, 32, 60, 8, 8, 13);
        pixelart::Outline(p, 2);
        return p;
      case kC7PicVanish:
        group = kC7Teleport;
        p = Fighter(kFrameStand, character);
        for (int y = 0; y < 96; y += 2) pixelart::FillRect(p, 0, y, 64, 1, pixelart::kClear);
        break;
      default:
        group = kC7Victory;
        p = Fighter(kFrameStand, character);
        pixelart::FillRect(p, 0, 30, 64, 6, 12);
        pixelart::FillEllipse(p, 32, 92, 22, 4, 10);
        break;
    }
  }
  pixelart::Outline(p, 2);
  NumberPlate(p, group, 27, picture == kC6PicSlam && character == 6 ? 56 : 20,
              picture == kC6PicSlam && character == 6 ? 8 : 66);
  return p;
}

// Characters 8 and 9's pictures of their moves (facing -x), each with its
// group's number; 9's shot has none.
Picture MovePicture89(int picture, int character) {
  Picture p(64, 96);
  int group = 0;
  if (character == 8) {
    switch (picture) {
      case kC8PicFly:
        group = kC8FlyStrong;
        p = Fighter(kFrameCrouchStill, character);
        pixelart::FillRect(p, 0, 50, 40, 8, 12);
        pixelart::FillEllipse(p, 4, 54, 6, 6, 13);
        break;
      case kC8PicSkim:
        group = kC8Skim;
        p = Fighter(kFrameCrouchStill, character);
        pixelart::FillRect(p, 0, 80, 34, 8, 8);
        break;
      default:
        group = kC8Stomp;
        p = Fighter(kFrameStand, character);
        pixelart::FillRect(p, 20, 86, 10, 10, 8);
        pixelart::FillRect(p, 34, 86, 10, 10, 8);
        break;
    }
  } else {
    switch (picture) {
      case kC9PicShot:
        pixelart::FillEllipse(p, 32, 60, 14, 14, 10);
        pixelart::FillEllipse(p, 32, 60, 7, 7, 15);
        pixelart::Outline(p, 2);
        return p;
      case kC9PicRise:
        group = kC9Rise;
        p = Fighter(kFrameStand, character);
        pixelart::FillRect(p, 14, 0, 8, 30, 12);
        pixelart::FillEllipse(p, 18, 3, 6, 5, 13);
        break;
      default:
        group = kC9Leap;
        p = Fighter(kFrameKickOut, character);
        for (int i = 0; i < 16; ++i) pixelart::FillRect(p, 2 + i, 40 - i, 8, 6, 8);
        break;
    }
  }
  pixelart::Outline(p, 2);
  NumberPlate(p, group, 27, 20, 66);
  return p;
}

// Character 10's victory pieces (type 0 a jar, type 1 a disc): three turns
// of their tumble in the air, then lying on the ground.
Picture C10PiecePicture(int type, int step) {
  Picture p(64, 96);
  const int colour = type == 0 ? 10 : 12;
  if (step == 3) {
    pixelart::FillEllipse(p, 40, 92, 10, 3, colour);
  } else {
    const float w = step == 1 ? 4.0f : 8.0f, h = step == 2 ? 4.0f : 8.0f;
    pixelart::FillEllipse(p, 40, 88, w, h, colour);
    pixelart::FillEllipse(p, 40, 88, w / 2, h / 2, 13);
  }
  pixelart::Outline(p, 2);
  return p;
}

// Character 11's plate: four poses over the shoulders, then four turns of
// its fall once dropped.
Picture C11PlatePicture(int n) {
  Picture p(64, 96);
  const int angle = n % 4;
  for (int i = 0; i < 16; ++i) {
    const int dx = angle == 0 ? i : angle == 1 ? i : angle == 2 ? 8 : 15 - i;
    const int dy = angle == 0 ? 0 : angle == 1 ? i / 2 : i - 8 < 0 ? 8 - i : i - 8;
    pixelart::FillRect(p, 32 + dx, 84 + dy / 2, 3, 3, n < 4 ? 11 : 13);
  }
  pixelart::Outline(p, 2);
  return p;
}

// The group number plates of the pictures above.
void NumberPlate(Picture& p, int group, int px, int py, int mirrored_y) {
  const std::string digits = std::to_string(group);
  const int n = int(digits.size()), plate_w = 4 + 13 * n;
  for (const int y0 : {py, mirrored_y}) {
    const bool flip = y0 == mirrored_y;
    pixelart::FillRect(p, px, y0, plate_w, 24, 2);
    for (int i = 0; i < n; ++i) {
      Picture d(11, 20);
      Segments(d, 11, 20, digits[size_t(i)] - '0', 13);
      for (int y = 0; y < 20; ++y) {
        for (int x = 0; x < 11; ++x) {
          if (d.Get(x, y) == pixelart::kClear) continue;
          const int at = flip ? px + plate_w - 1 - (2 + 13 * i + x) : px + 2 + 13 * i + x;
          p.Set(at, y0 + 2 + y, d.Get(x, y));
        }
      }
    }
  }
}

// The fighters' poses, then the common groups' pictures (then each
// described character's pictures of its own moves).
std::vector<Frame> FighterFrames(int character) {
  std::vector<Frame> frames;
  for (int f = 0; f < kPoseFrames; ++f) frames.push_back(Frame{Fighter(f, character), -40, -96});
  for (int g = 0; g < kCommonGroups; ++g) frames.push_back(Frame{GroupPicture(g, character), -40, -96});
  if (character == 0 || character == 4) {
    for (int m = 0; m < kC0Pictures; ++m) frames.push_back(Frame{MovePicture(m, character), -40, -96});
  }
  if (character == 2) {
    for (int m = 0; m < kC2Pictures; ++m) frames.push_back(Frame{C2MovePicture(m), -40, -96});
  }
  if (character == 1) {
    for (int m = 0; m < kC1Pictures; ++m) frames.push_back(Frame{C1MovePicture(m), -40, -96});
    // Nothing up to the aura's patterns, which sit at fixed places.
    while (frames.size() < size_t(kC1BankFrames)) {
      const int at = int(frames.size()), aura = at >= kC1AuraDamson ? at - kC1AuraDamson : at - kC1AuraAspen;
      const bool placed = (at >= kC1AuraAspen && at < kC1AuraAspen + 2) || at >= kC1AuraDamson;
      frames.push_back(Frame{placed ? C1AuraPicture(at >= kC1AuraDamson, aura == 1) : Picture(16, 16), -40, -96});
    }
  }
  if (character == 3) {
    for (int m = 0; m < kC3Pictures; ++m) frames.push_back(Frame{C3MovePicture(m, character), -40, -96});
  }
  if (character == 5) {
    for (int m = 0; m < kC5Pictures; ++m) frames.push_back(Frame{C5MovePicture(m, character), -40, -96});
  }
  if (character == 6 || character == 7) {
    const int n = character == 6 ? int(kC6Pictures) : int(kC7Pictures);
    for (int m = 0; m < n; ++m) frames.push_back(Frame{MovePicture67(m, character), -40, -96});
  }
  if (character == 8 || character == 9) {
    const int n = character == 8 ? int(kC8Pictures) : int(kC9Pictures);
    for (int m = 0; m < n; ++m) frames.push_back(Frame{MovePicture89(m, character), -40, -96});
  }
  // Nothing up to the patterns character 10's pieces and character 11's
  // plate name.
  if (character == 10 || character == 11) {
    const int first = character == 10 ? int(kC10PiecePattern[0]) : kC11PlatePattern;
    while (frames.size() < size_t(first)) frames.push_back(Frame{Picture(16, 16), -40, -96});
    for (int m = 0; m < 8; ++m) {
      frames.push_back(Frame{character == 10 ? C10PiecePicture(m / 4, m % 4) : C11PlatePicture(m), -40, -96});
    }
  }
  return frames;
}

}  // namespace

std::vector<uint8_t> FighterBank(int character) { return FrameBankOf(FighterFrames(character), FighterMosaic(), {0, 0, 4, 0}); }

std::vector<std::vector<uint16_t>> FramePatterns(int bank) {
  std::vector<std::vector<uint16_t>> v;
  for (const Frame& f : bank < 12 ? FighterFrames(bank) : CommonFrames()) v.push_back(PackCells(f.picture).words);
  return v;
}

void PutFighterBank(std::vector<uint8_t>& file, int character) {
  const std::vector<uint8_t> bank = FighterBank(character);
  if (file.size() < size_t(kFighterBankOffset) + bank.size()) file.resize(size_t(kFighterBankOffset) + bank.size(), 0);
  std::copy(bank.begin(), bank.end(), file.begin() + kFighterBankOffset);
}

}  // namespace damson_data
