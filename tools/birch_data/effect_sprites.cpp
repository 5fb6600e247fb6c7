// Pool C's pictures (ours): the food, treasure and special items, the
// barrier and the container whole and broken with their pieces, dust,
// sparkle, fragments, explosions, the markers, the level-up caption, the
// after-image and the score figures, at the tile codes of
// titles/birch/data/effect_sprites.h.
#include <cstdio>
#include <string>

#include "titles/birch/data/effect_sprites.h"
#include "titles/birch/data/score_table.h"
#include "tools/birch_data/birch_data.h"
#include "tools/pixelart/font.h"
#include "tools/pixelart/pixelart.h"

namespace birch_data {

namespace {

using pixelart::Picture;
namespace fx = birch::fx_sprites;

// Colour indices of the object palettes: with the items' palette 2 red,
// 4 green, 5 gold, 7 light blue, 9 brown; with the props' 5 wood, 7 iron.
enum : uint8_t {
  // Drawing stores these indices, not colours, so a shape takes its look from the palette line the
  // object is shown with.
  kLine = 1, kRed = 2, kRedShade = 3, kGreen = 4, kGold = 5, kGoldShade = 6, kBlue = 7, kBlueShade = 8,
  kBrown = 9, kWhite = 10, kGrey = 14,
};
// These repeat the values 5 to 9 of kGold to kBrown: index 5 shows as gold under the items'
// palette and as wood under the props'. Choose names from the set that matches the palette of the
// object being drawn.
constexpr uint8_t kWood = 5, kWoodShade = 6, kIron = 7, kIronShade = 8, kDark = 9;

// Text of the 5 x 7 font at (x, y).
void Text(Picture& p, int x, int y, const std::string& s, uint8_t c) {
  // Letters advance by 6 pixels, the glyph's 5 columns and a gap of 1. The centring sums in Label
  // and Figure rest on this step.
  for (size_t i = 0; i < s.size(); ++i)
    for (int r = 0; r < 7; ++r) {
      const uint8_t bits = pixelart::GlyphRow5x7(s[i], r);
      // Bit 4 is the leftmost column: a row of 0x11 sets k = 0 and k = 4, the glyph's two outer
      // columns. Clear bits leave the picture as it was, so text can lie over a filled shape.
      for (int k = 0; k < 5; ++k)
        if (bits & (16 >> k)) p.Set(x + int(i) * 6 + k, y + r, c);
    }
}

// The outline has to come after all the fills, as it follows the finished shape. Dust, sparkle,
// explosion and aura return their picture without this step and so have no dark edge.
Picture Done(Picture p) {
  pixelart::Outline(p, kLine);
  return p;
}

// The variant number picks the picture, and a number without a case of its own falls to the
// default. DrawEffectSprites passes 0 to 6, so the grapes are variant 6.
Picture SmallFood(int v) {
  Picture p(16, 16);
  switch (v) {
    case 0:  // an apple
      pixelart::FillEllipse(p, 8, 10, 6, 5.5f, kRed);
      pixelart::FillRect(p, 8, 2, 1, 4, kBrown);
      pixelart::FillEllipse(p, 11, 4, 3, 1.5f, kGreen);
      break;
    case 1:  // a loaf
      pixelart::FillEllipse(p, 8, 10, 7, 4.5f, kGold);
      for (int x : {5, 8, 11}) pixelart::Line(p, x, 8, x + 1, 11, kGoldShade);
      break;
    case 2:  // cherries
      pixelart::FillEllipse(p, 5, 11, 3, 3, kRed);
      pixelart::FillEllipse(p, 11, 12, 3, 3, kRed);
      pixelart::Line(p, 5, 8, 9, 2, kGreen);
      pixelart::Line(p, 11, 9, 9, 2, kGreen);
      break;
    case 3:  // a carrot
      pixelart::FillPolygon(p, {{4, 5}, {11, 5}, {8, 15}}, kGold);
      pixelart::FillPolygon(p, {{5, 5}, {7, 0}, {8, 4}, {10, 0}, {10, 5}}, kGreen);
      break;
    case 4:  // a drumstick
      pixelart::FillEllipse(p, 6, 7, 5, 5, kBrown);
      pixelart::FillRect(p, 9, 9, 5, 2, kWhite);
      pixelart::FillEllipse(p, 14, 10, 1.5f, 2, kWhite);
      break;
    case 5:  // a fish
      pixelart::FillEllipse(p, 7, 9, 6, 3.5f, kBlue);
      pixelart::FillPolygon(p, {{12, 9}, {16, 5}, {16, 13}}, kBlueShade);
      p.Set(4, 8, kLine);
      break;
    default:  // grapes
      // Writing out the first pair gives the list its element type, which the bare braces after it
      // cannot do by themselves.
      for (auto [x, y] : {std::pair{5, 7}, {9, 7}, {7, 10}, {11, 10}, {9, 13}, {5, 11}}) pixelart::FillEllipse(p, float(x), float(y), 2.2f, 2.2f, kGreen);
      pixelart::FillRect(p, 7, 2, 2, 3, kBrown);
      break;
  }
  return Done(p);
}

Picture SmallTreasure(int v) {
  Picture p(16, 16);
  switch (v) {
    case 0:  // a coin
      pixelart::FillEllipse(p, 8, 8, 6, 6.5f, kGold);
      pixelart::FillRect(p, 7, 4, 2, 8, kGoldShade);
      break;
    case 1:  // a ruby
      pixelart::FillPolygon(p, {{8, 2}, {14, 7}, {8, 14}, {2, 7}}, kRed);
      // The darker facet is laid over the full stone, to the right of its middle line at x = 8, so
      // it must follow the red fill.
      pixelart::FillPolygon(p, {{8, 2}, {11, 7}, {8, 14}}, kRedShade);
      break;
    case 2:  // a sapphire
      pixelart::FillPolygon(p, {{4, 3}, {12, 3}, {15, 7}, {8, 14}, {1, 7}}, kBlue);
      pixelart::FillPolygon(p, {{8, 3}, {12, 3}, {15, 7}, {8, 14}}, kBlueShade);
      break;
    case 3:  // a ring
      pixelart::FillEllipse(p, 8, 10, 5, 4.5f, kGold);
      // Painting with kClear cuts the hole. Radii of 3 and 2.5 inside 5 and 4.5 leave a band 2
      // pixels thick all round.
      pixelart::FillEllipse(p, 8, 10, 3, 2.5f, pixelart::kClear);
      pixelart::FillPolygon(p, {{8, 1}, {11, 4}, {8, 7}, {5, 4}}, kRed);
      break;
    case 4:  // a pearl
      pixelart::FillEllipse(p, 8, 9, 5, 5, kWhite);
      pixelart::FillEllipse(p, 10, 11, 2, 2, kGrey);
      break;
    default:  // a gold bar
      pixelart::FillPolygon(p, {{1, 13}, {4, 6}, {12, 6}, {15, 13}}, kGold);
      pixelart::FillRect(p, 4, 6, 8, 2, kWhite);
      break;
  }
  return Done(p);
}

Picture Heart(const char* digit) {
  Picture p(16, 16);
  pixelart::FillEllipse(p, 5, 6, 4, 4, kRed);
  pixelart::FillEllipse(p, 11, 6, 4, 4, kRed);
  pixelart::FillPolygon(p, {{1, 7}, {15, 7}, {8, 15}}, kRed);
  // The digit covers x = 6 to 10 and y = 4 to 10, within the red, and goes on last so that the
  // lobes do not paint over it.
  Text(p, 6, 4, digit, kWhite);
  return Done(p);
}

Picture Star(uint8_t c) {
  Picture p(16, 16);
  pixelart::FillPolygon(p, {{8, 0}, {10, 5}, {16, 6}, {11, 10}, {13, 16}, {8, 12}, {3, 16}, {5, 10}, {0, 6}, {6, 5}}, c);
  return Done(p);
}

// Variants 0 and 6 share one bomb drawing and differ in the body's colour alone. With the caller's
// range of 0 to 6, the default stands for variant 5.
Picture Special(int v) {
  switch (v) {
    case 0:
    case 6: {  // a bomb that clears the screen
      Picture p(16, 16);
      pixelart::FillEllipse(p, 7, 10, 6, 5.5f, v == 0 ? kLine : kBlueShade);
      pixelart::FillEllipse(p, 5, 8, 1.5f, 1.5f, kWhite);
      pixelart::Line(p, 10, 5, 13, 1, kBrown);
      pixelart::FillEllipse(p, 14, 1, 1.5f, 1.5f, kGold);
      return Done(p);
    }
    case 1: return Star(kGold);   // a level up for everyone
    case 2: return Star(kGreen);  // a level up for the taker
    case 3: return Heart("2");    // two lives
    case 4: return Heart("1");    // one life
    default: {  // a horseshoe: a ride comes in
      Picture p(16, 16);
      pixelart::FillEllipse(p, 8, 7, 6, 6, kGrey);
      pixelart::FillEllipse(p, 8, 7, 3, 3.5f, pixelart::kClear);
      // Clearing x = 5 to 10 from row 7 down opens the ring at the bottom. It must follow the grey
      // disc; the two legs then go on either side of the gap, at x = 2 to 4 and 11 to 13.
      pixelart::FillRect(p, 5, 7, 6, 9, pixelart::kClear);
      pixelart::FillRect(p, 2, 7, 3, 7, kGrey);
      pixelart::FillRect(p, 11, 7, 3, 7, kGrey);
      return Done(p);
    }
  }
}

Picture LargeFood(int v) {
  Picture p(32, 16);
  switch (v) {
    case 0:  // a roast ham on the bone
      pixelart::FillEllipse(p, 12, 9, 11, 6.5f, kBrown);
      pixelart::FillEllipse(p, 10, 7, 6, 3, kRed);
      pixelart::FillRect(p, 22, 7, 7, 3, kWhite);
      pixelart::FillEllipse(p, 29, 8, 2.5f, 3, kWhite);
      break;
    case 1:  // a big fish
      pixelart::FillEllipse(p, 13, 8, 12, 6, kBlue);
      pixelart::FillPolygon(p, {{23, 8}, {31, 2}, {31, 14}}, kBlueShade);
      p.Set(5, 6, kLine);
      for (int x = 10; x < 20; x += 3) pixelart::Line(p, x, 5, x, 11, kBlueShade);
      break;
    case 2:  // a cake
      pixelart::FillRect(p, 4, 6, 24, 9, kGold);
      pixelart::FillRect(p, 4, 6, 24, 3, kWhite);
      for (int x = 8; x < 28; x += 6) pixelart::FillEllipse(p, float(x), 4, 2, 2, kRed);
      break;
    case 3:  // a roast bird
      pixelart::FillEllipse(p, 15, 9, 12, 6.5f, kGoldShade);
      pixelart::FillEllipse(p, 13, 7, 7, 3, kGold);
      pixelart::FillRect(p, 2, 11, 5, 2, kWhite);
      pixelart::FillRect(p, 25, 11, 5, 2, kWhite);
      break;
    default:  // a basket of fruit
      pixelart::FillPolygon(p, {{3, 7}, {29, 7}, {25, 15}, {7, 15}}, kBrown);
      // The fruit sits at x = 6, 11, 16, 21 and 26, so odd and even alternate and the colours run
      // green, red, green, red, green. Drawn after the basket, it overlaps the rim slightly; the
      // weave then goes over both.
      for (int x = 6; x < 28; x += 5) pixelart::FillEllipse(p, float(x), 5, 3, 3, x % 2 ? kRed : kGreen);
      for (int x = 6; x < 28; x += 4) pixelart::Line(p, x, 8, x + 2, 14, kGoldShade);
      break;
  }
  return Done(p);
}

Picture LargeTreasure(int v) {
  Picture p(32, 16);
  switch (v) {
    case 0:  // a chest
      pixelart::FillRect(p, 4, 3, 24, 12, kBrown);
      pixelart::FillRect(p, 4, 7, 24, 2, kGold);
      pixelart::FillRect(p, 14, 6, 4, 5, kGold);
      break;
    case 1:  // a crown
      pixelart::FillPolygon(p, {{4, 14}, {4, 3}, {10, 8}, {16, 1}, {22, 8}, {28, 3}, {28, 14}}, kGold);
      for (int x : {9, 16, 23}) pixelart::FillEllipse(p, float(x), 11, 2, 2, kRed);
      break;
    case 2:  // a sack of gold
      pixelart::FillEllipse(p, 16, 10, 10, 6, kGold);
      pixelart::FillRect(p, 13, 1, 6, 4, kGoldShade);
      // A single glyph is 5 wide, so starting at x = 14 puts its middle column at 16, the centre
      // of the sack.
      Text(p, 14, 6, "$", kBrown);
      break;
    default:  // a vase
      pixelart::FillEllipse(p, 16, 10, 8, 5.5f, kBlue);
      pixelart::FillRect(p, 12, 1, 8, 5, kBlue);
      pixelart::FillRect(p, 10, 9, 12, 2, kGold);
      break;
  }
  return Done(p);
}

// A palisade of planks on two crossbars, whole or knocked down.
Picture Barrier(bool broken) {
  Picture p(96, 48);
  if (!broken) {
    // Planks 8 wide at a step of 10 leave gaps of 2 between them. The last 2 columns of a plank
    // are shaded, and its point rises from row 6 to row 0.
    for (int x = 2; x < 94; x += 10) {
      pixelart::FillRect(p, x, 6, 8, 42, kWood);
      pixelart::FillRect(p, x + 6, 6, 2, 42, kWoodShade);
      pixelart::FillPolygon(p, {{float(x), 6}, {float(x) + 4, 0}, {float(x) + 8, 6}}, kWood);
    }
    // The crossbars follow the planks so that they lie across them, and the studs follow the bars:
    // rows 15 to 17 fall inside the upper bar's rows 14 to 18.
    pixelart::FillRect(p, 0, 14, 96, 5, kDark);
    pixelart::FillRect(p, 0, 34, 96, 5, kDark);
    for (int x = 4; x < 96; x += 20) pixelart::FillRect(p, x, 15, 3, 3, kIron);
  } else {
    for (int i = 0; i < 8; ++i) {
      // The remainder scatters the heights without a random source: for i = 0 to 7, y is 34, 39,
      // 35, 40, 36, 41, 37, 42. The wreck is thus the same at each build.
      const int x = 4 + i * 11, y = 34 + (i * 5) % 9;
      pixelart::FillPolygon(p, {{float(x), float(y)}, {float(x) + 12, float(y) - 4}, {float(x) + 14, float(y)},
                                {float(x) + 2, float(y) + 4}},
                            i % 2 ? kWood : kWoodShade);
    }
    // Four stumps, at x = 6, 28, 50 and 72, stand in front of the fallen planks because they are
    // drawn after them. They reach down to row 47, the picture's last.
    for (int x = 6; x < 90; x += 22) pixelart::FillRect(p, x, 26, 6, 22, kWoodShade);
  }
  return Done(p);
}

// A barrel with iron hoops, whole or split open.
Picture Barrel(bool broken) {
  Picture p(32, 48);
  if (!broken) {
    pixelart::FillEllipse(p, 16, 26, 13, 21, kWood);
    // The rectangle squares off the ellipse's ends at the same width, and the seams, hoops and lid
    // then go over it in that order, so the hoops cross the seams and the lid covers their upper
    // ends.
    pixelart::FillRect(p, 3, 4, 26, 43, kWood);
    for (int x = 9; x < 28; x += 7) pixelart::Line(p, x, 5, x, 45, kWoodShade);
    for (int y : {9, 24, 39}) pixelart::FillRect(p, 3, y, 26, 3, kIron);
    pixelart::FillEllipse(p, 16, 5, 13, 3, kWoodShade);
  } else {
    pixelart::FillRect(p, 4, 32, 24, 15, kWood);
    // The torn edge is one polygon with peaks at rows 24, 26 and 22 that comes back down to row
    // 32, the top of the part still standing.
    pixelart::FillPolygon(p, {{4, 32}, {8, 24}, {12, 32}, {18, 26}, {22, 32}, {28, 22}, {28, 32}}, kWoodShade);
    pixelart::FillRect(p, 4, 39, 24, 3, kIron);
  }
  return Done(p);
}

Picture Plank() {
  Picture p(16, 16);
  pixelart::FillPolygon(p, {{1, 10}, {12, 3}, {15, 6}, {4, 13}}, kWood);
  pixelart::Line(p, 3, 10, 12, 5, kWoodShade);
  return Done(p);
}

Picture Puff(int frame) {
  Picture p(16, 16);
  // Both ellipses follow from r: frame 0 gives a grey 4.5 by 3.5 with a white 2.5 core, frame 1 a
  // grey 6 by 5 with a white 4 core.
  const float r = frame == 0 ? 4.5f : 6.0f;
  pixelart::FillEllipse(p, 8, 10, r, r - 1, kGrey);
  pixelart::FillEllipse(p, 6, 9, r - 2, r - 2, kWhite);
  return p;
}

Picture Twinkle(int frame) {
  Picture p(16, 16);
  // Here a is how far the four points reach and b how far the notches between them lie from the
  // centre. Frame 0 is long and thin (7.5 and 1.5), frame 1 short and stout (5 and 2.5).
  const float a = frame == 0 ? 7.5f : 5.0f, b = frame == 0 ? 1.5f : 2.5f;
  pixelart::FillPolygon(p, {{8, 8 - a}, {8 + b, 8 - b}, {8 + a, 8}, {8 + b, 8 + b}, {8, 8 + a}, {8 - b, 8 + b},
                            {8 - a, 8}, {8 - b, 8 - b}},
                        kGold);
  pixelart::FillEllipse(p, 8, 8, 2, 2, kWhite);
  return p;
}

Picture Shard(int frame) {
  Picture p(16, 16);
  if (frame == 0) pixelart::FillPolygon(p, {{3, 4}, {12, 6}, {9, 12}}, kBrown);
  else pixelart::FillPolygon(p, {{5, 12}, {7, 3}, {13, 9}}, kBrown);
  return Done(p);
}

Picture Arrow(uint8_t c) {
  Picture p(16, 16);
  pixelart::FillRect(p, 6, 1, 4, 7, c);
  pixelart::FillPolygon(p, {{2, 7}, {14, 7}, {8, 15}}, c);
  return Done(p);
}

// A field of kClear means no plate, just outlined letters. Otherwise the plate stops a pixel short
// of the left and right edges, which leaves room for the outline there.
Picture Label(const std::string& s, uint8_t field, uint8_t ink) {
  Picture p(32, 16);
  if (field != pixelart::kClear) pixelart::FillRect(p, 1, 2, 30, 12, field);
  // Half of the 6-pixel step for each letter is taken off the centre: "1P" starts at x = 10 and
  // "LV UP" at x = 1. Five letters are the most that fit the 32 columns; a sixth would start at
  // -2.
  Text(p, 16 - int(s.size()) * 3, 4, s, ink);
  return Done(p);
}

Picture Fireball(int frame) {
  Picture p(32, 48);
  // The radius sets all three discs: 10, 6 and 2 in frame 0, then 14, 10 and 6 in frame 1. They
  // are painted from the largest down, as each would hide a smaller one drawn before it.
  const float r = frame == 0 ? 10 : 14;
  pixelart::FillEllipse(p, 16, 34, r, r, kRed);
  pixelart::FillEllipse(p, 16, 34, r - 4, r - 4, kGold);
  pixelart::FillEllipse(p, 16, 34, r - 8, r - 8, kWhite);
  for (int i = 0; i < 6; ++i) {
    // Hashing the spark's number with the frame scatters the sparks in a repeatable way. The
    // remainder keeps x between 4 and 27, so a spark of radius 2 stays inside the 32 columns.
    const float x = 4 + float(pixelart::Hash(uint32_t(i), uint32_t(frame)) % 24);
    pixelart::FillEllipse(p, x, float(14 + (i * 7) % 16), 2, 2, kGold);
  }
  return p;
}

Picture Glow() {
  Picture p(32, 48);
  pixelart::FillEllipse(p, 16, 26, 14, 21, kBlue);
  // Clearing an inner ellipse 3 smaller in both radii leaves a hollow ring, so what stands behind
  // shows through. The base must come afterwards, since its rows 41 to 47 overlap the cleared
  // part.
  pixelart::FillEllipse(p, 16, 26, 11, 18, pixelart::kClear);
  pixelart::FillEllipse(p, 16, 44, 12, 3, kBlueShade);
  return p;
}

// A shadowy figure: every other pixel of a standing body.
Picture Ghost() {
  Picture p(48, 64);
  pixelart::FillEllipse(p, 24, 12, 7, 8, kIronShade);
  pixelart::FillRect(p, 15, 20, 18, 20, kIronShade);
  pixelart::FillRect(p, 17, 40, 6, 22, kIronShade);
  pixelart::FillRect(p, 26, 40, 6, 22, kIronShade);
  pixelart::FillRect(p, 10, 22, 5, 16, kIronShade);
  pixelart::FillRect(p, 33, 22, 5, 16, kIronShade);
  // The outline needs an index other than the body's, because the loop below thins out kIronShade
  // alone and so leaves the edge solid. It also has to come before the thinning, while the body is
  // still one closed shape.
  pixelart::Outline(p, kIron);
  // Starting x at y & 1 shifts the cleared pixels by one on odd rows: row 0 clears 0, 2, 4 and row
  // 1 clears 1, 3, 5, which makes a checkerboard and not stripes.
  for (int y = 0; y < 64; ++y)
    for (int x = (y & 1); x < 48; x += 2)
      if (p.Get(x, y) == kIronShade) p.Set(x, y, pixelart::kClear);
  return p;
}

// A score figure: the points of its entry (a BCD long) in gold.
Picture Figure(uint32_t points) {
  char digits[16];
  // Hexadecimal output prints BCD digits as they read: 0x1500 gives "1500", where a decimal format
  // would give 5376. Leading zeros are dropped, and at most 8 digits and the terminator fit the
  // buffer easily.
  std::snprintf(digits, sizeof digits, "%X", points);
  Picture p(32, 16);
  Text(p, 16 - int(std::string(digits).size()) * 3, 4, digits, kGold);
  return Done(p);
}

}  // namespace

// The loop limits here and the switches above must agree: a variant added to a switch also needs a
// higher limit, and a limit raised alone would repeat the default picture at the new tile code.
void DrawEffectSprites(std::vector<Page>& pages) {
  for (uint32_t v = 0; v < 7; ++v) PutPicture(pages, fx::SmallFood(v), SmallFood(int(v)));
  for (uint32_t v = 0; v < 6; ++v) PutPicture(pages, fx::SmallTreasure(v), SmallTreasure(int(v)));
  for (uint32_t v = 0; v < 7; ++v) PutPicture(pages, fx::Special(v), Special(int(v)));
  for (uint32_t v = 0; v < 5; ++v) PutPicture(pages, fx::LargeFood(v), LargeFood(int(v)));
  for (uint32_t v = 0; v < 4; ++v) PutPicture(pages, fx::LargeTreasure(v), LargeTreasure(int(v)));
  for (int f = 0; f < 2; ++f) {
    PutPicture(pages, uint32_t(fx::kDust + f), Puff(f));
    PutPicture(pages, uint32_t(fx::kSparkle + f), Twinkle(f));
    PutPicture(pages, uint32_t(fx::kFragment + f), Shard(f));
    // The explosion's frames lie two codes apart because its picture is 32 pixels wide, two tiles
    // of 16; the one-tile pictures above step by one.
    PutPicture(pages, uint32_t(fx::kExplosion + 2 * f), Fireball(f));
  }
  PutPicture(pages, fx::kPiece, Plank());
  PutPicture(pages, fx::kEnemyMarker, Arrow(kRed));
  PutPicture(pages, fx::kMountMarker, Arrow(kGreen));
  // The flash is the sparkle's first frame again, stored at a tile code of its own.
  PutPicture(pages, fx::kBlinkFlash, Twinkle(0));
  // The heroes' palettes: their clothes behind white letters.
  const char* players[3] = {"1P", "2P", "3P"};
  // The plate uses index 5, named kGold here, but under a hero's palette that index shows the
  // clothes, so one drawing routine serves all three players.
  for (uint32_t c = 0; c < 3; ++c) PutPicture(pages, fx::PlayerMarker(c), Label(players[c], kGold, kWhite));
  PutPicture(pages, fx::kCaption, Label("LV UP", pixelart::kClear, kGold));
  PutPicture(pages, fx::kBarrier, Barrier(false));
  PutPicture(pages, fx::kBarrierBroken, Barrier(true));
  PutPicture(pages, fx::kContainer, Barrel(false));
  PutPicture(pages, fx::kContainerBroken, Barrel(true));
  PutPicture(pages, fx::kAura, Glow());
  PutPicture(pages, fx::kAfterimage, Ghost());
  // The same v selects the tile and the table entry, so changed points are redrawn from the table,
  // but entries must keep their order to stay with their tiles.
  for (uint32_t v = 0; v < kBirchScoreEntries; ++v) PutPicture(pages, fx::ScoreFigure(v), Figure(kBirchScoreTable[v]));
}

}  // namespace birch_data
