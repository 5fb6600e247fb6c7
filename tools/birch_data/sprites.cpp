// The object pages: the three heroes in three poses each, the title's
// bird, the story's sign and soldier, the ground shadows at the tile codes
// the object table builder writes, and a gallery of the enemies and items
// of the game to come; the object palette and the part lists.
#include <iterator>

#include "titles/birch/data/enemy_sprites.h"
#include "titles/birch/data/enemy_sprites_b.h"
#include "tools/birch_data/birch_data.h"
#include "tools/pixelart/font.h"
#include "tools/pixelart/pixelart.h"

namespace birch_data {

namespace {

using pixelart::Picture;
using pixelart::Rgb;

using namespace figure_ink;

// Palettes of page 0: 1 shadows, 2-4 the heroes, 5 the bird, 6 props,
// 7 the iron soldiers, 8 the knight, 9 the wolf, 10 items, 11 the ogre,
// 12 the bandits (enemy type 1), 13 the wrestlers (enemy type 2), 14 the
// warlord (enemy type 7), 15 the brute (enemy type 8), 16 the brawlers
// (enemy type 3), 17 their chief, 18 the throwers (type 10), 19 the
// masked companions (types 19 and 20).
struct FigureColours {
  uint16_t skin, hair, cloth, metal, boot, extra;
};
constexpr FigureColours kFigures[] = {
    {Rgb(15, 11, 8), Rgb(7, 4, 1), Rgb(13, 2, 2), Rgb(12, 12, 13), Rgb(5, 3, 2), Rgb(14, 12, 3)},   // Arden
    {Rgb(14, 10, 7), Rgb(14, 12, 5), Rgb(3, 10, 3), Rgb(11, 11, 11), Rgb(6, 3, 1), Rgb(9, 6, 3)},    // Bryna
    {Rgb(15, 12, 9), Rgb(2, 2, 2), Rgb(3, 6, 14), Rgb(10, 10, 12), Rgb(4, 3, 3), Rgb(11, 7, 3)},     // Corin
    {Rgb(15, 15, 15), Rgb(1, 1, 1), Rgb(2, 2, 3), Rgb(8, 8, 9), Rgb(14, 9, 1), Rgb(3, 4, 9)},        // bird
    {Rgb(11, 8, 5), Rgb(6, 4, 2), Rgb(9, 6, 3), Rgb(9, 9, 9), Rgb(4, 3, 2), Rgb(14, 13, 10)},        // props
    {Rgb(13, 10, 8), Rgb(3, 3, 3), Rgb(10, 1, 1), Rgb(8, 8, 9), Rgb(2, 2, 2), Rgb(5, 5, 6)},         // soldier
    {Rgb(13, 10, 8), Rgb(3, 3, 3), Rgb(4, 4, 10), Rgb(13, 13, 14), Rgb(3, 3, 4), Rgb(14, 12, 3)},    // knight
    {Rgb(9, 9, 9), Rgb(4, 4, 5), Rgb(7, 7, 8), Rgb(15, 15, 15), Rgb(3, 3, 3), Rgb(13, 2, 2)},        // wolf
    {Rgb(15, 2, 2), Rgb(3, 9, 2), Rgb(14, 11, 2), Rgb(6, 12, 15), Rgb(7, 4, 2), Rgb(15, 15, 15)},    // items
    {Rgb(7, 10, 4), Rgb(3, 2, 1), Rgb(7, 4, 2), Rgb(9, 9, 9), Rgb(3, 2, 1), Rgb(14, 2, 2)},          // ogre
    {Rgb(13, 9, 6), Rgb(2, 2, 2), Rgb(5, 8, 3), Rgb(12, 12, 13), Rgb(6, 4, 2), Rgb(14, 12, 2)},      // bandit (type 1)
    {Rgb(12, 7, 5), Rgb(6, 3, 1), Rgb(6, 3, 9), Rgb(13, 9, 4), Rgb(2, 1, 2), Rgb(12, 2, 2)},         // wrestler (type 2)
    {Rgb(13, 10, 8), Rgb(14, 14, 14), Rgb(9, 1, 3), Rgb(5, 5, 7), Rgb(2, 2, 3), Rgb(15, 12, 2)},     // warlord (type 7)
    {Rgb(9, 11, 7), Rgb(3, 2, 1), Rgb(8, 5, 2), Rgb(7, 7, 8), Rgb(4, 2, 1), Rgb(14, 6, 1)},          // brute (type 8)
    {Rgb(13, 9, 6), Rgb(3, 2, 1), Rgb(8, 5, 2), Rgb(10, 10, 11), Rgb(3, 2, 1), Rgb(12, 3, 3)},       // brawler (type 3)
    {Rgb(12, 8, 6), Rgb(14, 14, 14), Rgb(2, 2, 2), Rgb(14, 12, 3), Rgb(1, 1, 1), Rgb(13, 1, 1)},     // their chief
    {Rgb(14, 10, 7), Rgb(5, 3, 1), Rgb(9, 9, 4), Rgb(7, 7, 8), Rgb(4, 3, 2), Rgb(3, 7, 7)},          // thrower (type 10)
    {Rgb(12, 9, 7), Rgb(1, 1, 1), Rgb(4, 2, 6), Rgb(14, 14, 13), Rgb(2, 1, 2), Rgb(12, 10, 2)},      // mask man
};
// The lancer (type 6) and the patrol rider (type 21), in rows of their own.
constexpr FigureColours kLancers[2] = {
    {Rgb(14, 11, 8), Rgb(4, 3, 2), Rgb(2, 7, 8), Rgb(12, 12, 13), Rgb(3, 2, 2), Rgb(14, 2, 2)},
    {Rgb(13, 9, 6), Rgb(3, 2, 1), Rgb(9, 7, 3), Rgb(12, 8, 3), Rgb(3, 2, 1), Rgb(4, 3, 2)},
};

// The keep's lord (type 15): dark iron, a purple surcoat, a crimson cape
// and a white beard; the bird man (type 16): a brown feathered tunic, a
// red crest, a yellow beak and talons, wings of raven blue.
constexpr FigureColours kLord = {Rgb(13, 10, 8), Rgb(14, 14, 14), Rgb(6, 2, 8), Rgb(7, 7, 9), Rgb(2, 2, 2),
                                 Rgb(12, 1, 2)};
constexpr FigureColours kBirdMan = {Rgb(12, 9, 6), Rgb(13, 3, 2), Rgb(8, 5, 2), Rgb(14, 11, 2), Rgb(3, 2, 1),
                                    Rgb(4, 6, 11)};

// The captain of enemy type 5 (palettes 20 and 21 by variant): a blue
// coat, then a red one.
constexpr FigureColours kCaptains[2] = {
    {Rgb(14, 10, 8), Rgb(5, 3, 1), Rgb(3, 5, 12), Rgb(13, 13, 14), Rgb(3, 2, 1), Rgb(13, 2, 2)},
    {Rgb(14, 10, 8), Rgb(12, 12, 12), Rgb(11, 2, 2), Rgb(14, 12, 4), Rgb(2, 2, 2), Rgb(3, 5, 12)},
};

// The acrobat (type 13), and the hawk and the watchtower (types 11 and 12,
// one row: brown feathers and timber, a cream breast, grey stone, yellow).
constexpr FigureColours kAcrobat = {Rgb(14, 10, 7), Rgb(2, 3, 2), Rgb(2, 8, 5), Rgb(12, 12, 13), Rgb(4, 3, 2),
                                    Rgb(13, 3, 2)};
constexpr FigureColours kHawkAndTower = {Rgb(15, 13, 9), Rgb(4, 3, 2), Rgb(9, 6, 3), Rgb(10, 10, 10), Rgb(6, 4, 2),
                                         Rgb(15, 12, 2)};

// A figure's palette row.
void FigureRow(uint16_t* p, const FigureColours& c) {
  const uint16_t black = Rgb(1, 1, 1);
  const uint16_t colours[15] = {black,
                                black,
                                c.skin,
                                pixelart::Mix(c.skin, black, 1, 3),
                                c.hair,
                                c.cloth,
                                pixelart::Mix(c.cloth, black, 1, 3),
                                c.metal,
                                pixelart::Mix(c.metal, black, 2, 5),
                                c.boot,
                                Rgb(15, 15, 15),
                                c.extra,
                                Rgb(15, 15, 15),
                                c.extra,
                                pixelart::Mix(c.extra, black, 1, 3)};
  for (int i = 0; i < 15; ++i) p[i] = uint16_t(0xF000 | colours[i]);
}

PalettePage ObjectPalette() {
  PalettePage page{};
  for (int p = 0; p < 32; ++p)
    for (int i = 0; i < 16; ++i) page[size_t(p * 16 + i)] = 0xF000;
  // Shadows: one dark grey.
  for (int i = 1; i < 15; ++i) page[size_t(16 + i)] = 0xF000 | Rgb(2, 2, 3);
  for (int f = 0; f < int(std::size(kFigures)); ++f) FigureRow(&page[size_t((2 + f) * 16)], kFigures[f]);
  for (int v = 0; v < 2; ++v) FigureRow(&page[size_t(birch::sprites::kCaptainPalettes[v] * 16)], kCaptains[v]);
  for (int k = 0; k < 2; ++k) FigureRow(&page[size_t(birch::sprites::kLancerPalettes[k] * 16)], kLancers[k]);
  FigureRow(&page[size_t(birch::sprites::kAcrobatPalette * 16)], kAcrobat);
  FigureRow(&page[size_t(birch::sprites::kHawkPalette * 16)], kHawkAndTower);
  FigureRow(&page[size_t(birch::sprites::kLordPalette * 16)], kLord);
  FigureRow(&page[size_t(birch::sprites::kBirdManPalette * 16)], kBirdMan);
  return page;
}

// ---- Figures ---------------------------------------------------------------------------------

enum class Hero { kArden, kBryna, kCorin, kSoldier, kKnight };
enum class Pose { kStand, kLook, kWalk };

// A figure of 48 x 64 pixels, feet on the bottom row, facing right.
Picture Figure(Hero hero, Pose pose) {
  Picture p(48, 64);
  const bool small = hero == Hero::kCorin;
  const int top = small ? 6 : 0;
  // Legs.
  if (pose == Pose::kWalk) {
    pixelart::FillPolygon(p, {{18, float(40)}, {23, 40}, {16, 58}, {11, 58}}, kClothShade);
    pixelart::FillPolygon(p, {{25, 40}, {30, 40}, {36, 58}, {31, 58}}, kCloth);
    pixelart::FillRect(p, 9, 57, 8, 7, kBoot);
    pixelart::FillRect(p, 31, 57, 8, 7, kBoot);
  } else {
    pixelart::FillRect(p, 18, 40, 5, 18, kClothShade);
    pixelart::FillRect(p, 25, 40, 5, 18, kCloth);
    pixelart::FillRect(p, 16, 56, 8, 8, kBoot);
    pixelart::FillRect(p, 25, 56, 8, 8, kBoot);
  }
  // Body, belt and arms.
  pixelart::FillRect(p, 16, 20 + top / 2, 16, 20 - top / 2, kCloth);
  pixelart::FillRect(p, 27, 20 + top / 2, 5, 20 - top / 2, kClothShade);
  pixelart::FillRect(p, 16, 36, 16, 3, kGold);
  pixelart::FillRect(p, 11, 22 + top / 2, 5, 14, kCloth);
  pixelart::FillRect(p, 32, 22 + top / 2, 5, 14, kClothShade);
  pixelart::FillRect(p, 11, 36, 5, 4, kSkin);
  pixelart::FillRect(p, 32, 36, 5, 4, kSkin);
  // Head.
  const float hy = float(12 + top);
  pixelart::FillEllipse(p, 24, hy, 7, 8, kSkin);
  pixelart::FillRect(p, 26, int(hy) - 1, 2, 2, kLine);
  switch (hero) {
    case Hero::kArden:
      pixelart::FillEllipse(p, 23, hy - 5, 8, 4, kHair);
      pixelart::FillRect(p, 38, 4, 3, 34, kBlade);
      pixelart::FillRect(p, 35, 36, 9, 3, kGold);
      pixelart::FillEllipse(p, 10, 30, 7, 10, kMetal);
      pixelart::FillEllipse(p, 10, 30, 3, 5, kExtra);
      break;
    case Hero::kBryna:
      pixelart::FillEllipse(p, 23, hy - 5, 8, 4, kHair);
      pixelart::FillRect(p, 16, int(hy) - 2, 3, 16, kHair);
      pixelart::Line(p, 40, 6, 36, 58, kBoot);
      pixelart::Line(p, 41, 6, 37, 58, kBoot);
      pixelart::FillPolygon(p, {{41, 4}, {47, 2}, {47, 20}, {41, 16}}, kMetal);
      pixelart::FillPolygon(p, {{44, 4}, {47, 2}, {47, 20}, {44, 18}}, kMetalDark);
      break;
    case Hero::kCorin:
      pixelart::FillEllipse(p, 24, hy - 3, 9, 8, kCloth);
      pixelart::FillEllipse(p, 25, hy + 1, 6, 5, kSkin);
      pixelart::FillRect(p, 26, int(hy), 2, 2, kLine);
      for (int y = 10; y < 50; ++y) {
        const int dx = (y - 30) * (y - 30) / 60;
        p.Set(42 - dx, y, kBoot);
        p.Set(41 - dx, y, kBoot);
      }
      pixelart::Line(p, 41, 12, 41, 48, kEye);
      break;
    case Hero::kSoldier:
      pixelart::FillEllipse(p, 24, hy - 3, 9, 6, kMetal);
      pixelart::FillRect(p, 15, int(hy) - 3, 18, 2, kMetalDark);
      pixelart::FillRect(p, 40, 0, 2, 60, kBoot);
      pixelart::FillPolygon(p, {{38, 6}, {41, -4}, {44, 6}}, kMetal);
      pixelart::FillRect(p, 18, 22, 12, 14, kMetal);
      break;
    case Hero::kKnight:
      pixelart::FillEllipse(p, 24, hy - 1, 9, 10, kMetal);
      pixelart::FillRect(p, 20, int(hy) - 1, 10, 2, kLine);
      pixelart::FillRect(p, 16, 20, 16, 20, kMetal);
      pixelart::FillRect(p, 38, 2, 4, 40, kBlade);
      pixelart::FillEllipse(p, 10, 30, 8, 11, kCloth);
      pixelart::FillEllipse(p, 10, 30, 3, 5, kGold);
      break;
  }
  pixelart::Outline(p, kLine);
  return pose == Pose::kLook ? pixelart::Mirror(p) : p;
}

Picture Bird(bool up) {
  Picture p(32, 16);
  pixelart::FillEllipse(p, 16, 9, 8, 4, kCloth);
  pixelart::FillEllipse(p, 24, 7, 4, 3, kHair);
  pixelart::FillPolygon(p, {{27, 6}, {31, 7}, {27, 8}}, kBoot);
  if (up) pixelart::FillPolygon(p, {{10, 8}, {16, 0}, {20, 8}}, kSkin);
  else pixelart::FillPolygon(p, {{10, 9}, {14, 16}, {20, 9}}, kSkin);
  pixelart::FillPolygon(p, {{0, 7}, {9, 8}, {0, 11}}, kHair);
  pixelart::Outline(p, kLine);
  return p;
}

Picture Sign() {
  Picture p(32, 48);
  pixelart::FillRect(p, 14, 14, 4, 34, kHair);
  pixelart::FillRect(p, 1, 4, 30, 14, kCloth);
  pixelart::FillRect(p, 1, 16, 30, 2, kClothShade);
  const char* word = "BIRCH";
  for (int i = 0; i < 5; ++i)
    for (int r = 0; r < 7; ++r) {
      const uint8_t bits = pixelart::GlyphRow5x7(word[i], r);
      for (int c = 0; c < 5; ++c)
        if (bits & (16 >> c)) p.Set(2 + i * 6 + c, 7 + r, kBoot);
    }
  pixelart::Outline(p, kLine);
  return p;
}

Picture Wolf() {
  Picture p(48, 32);
  pixelart::FillEllipse(p, 22, 16, 16, 8, kCloth);
  pixelart::FillEllipse(p, 38, 11, 7, 6, kCloth);
  pixelart::FillPolygon(p, {{40, 10}, {47, 13}, {40, 16}}, kClothShade);
  pixelart::FillPolygon(p, {{35, 6}, {37, 0}, {40, 6}}, kHair);
  pixelart::FillPolygon(p, {{6, 14}, {0, 6}, {8, 18}}, kHair);
  for (int x : {10, 16, 28, 34}) pixelart::FillRect(p, x, 20, 4, 12, kClothShade);
  p.Set(40, 10, kExtra);
  pixelart::Outline(p, kLine);
  return p;
}

Picture Ogre() {
  Picture p(64, 80);
  pixelart::FillRect(p, 20, 52, 10, 24, kCloth);
  pixelart::FillRect(p, 34, 52, 10, 24, kCloth);
  pixelart::FillEllipse(p, 32, 40, 22, 18, kSkin);
  pixelart::FillEllipse(p, 32, 16, 12, 12, kSkin);
  pixelart::FillRect(p, 26, 14, 4, 3, kExtra);
  pixelart::FillRect(p, 35, 14, 4, 3, kExtra);
  pixelart::FillRect(p, 54, 10, 6, 50, kBoot);
  pixelart::FillEllipse(p, 57, 10, 7, 9, kMetal);
  pixelart::Outline(p, kLine);
  return p;
}

// Items: 16 x 16 each.
Picture Item(int n) {
  Picture p(16, 16);
  switch (n) {
    case 0:  // an apple
      pixelart::FillEllipse(p, 8, 9, 6, 6, kSkin);
      pixelart::FillRect(p, 8, 1, 1, 4, kBoot);
      pixelart::FillEllipse(p, 11, 3, 3, 2, kHair);
      break;
    case 1:  // roast meat
      pixelart::FillEllipse(p, 7, 9, 6, 5, kBoot);
      pixelart::FillRect(p, 11, 4, 4, 2, kExtra);
      break;
    case 2:  // a potion
      pixelart::FillEllipse(p, 8, 10, 5, 5, kMetal);
      pixelart::FillRect(p, 6, 2, 4, 5, kExtra);
      break;
    case 3:  // a bag of gold
      pixelart::FillEllipse(p, 8, 10, 6, 5, kCloth);
      pixelart::FillRect(p, 6, 3, 4, 3, kCloth);
      pixelart::FillRect(p, 7, 9, 2, 3, kBoot);
      break;
    case 4:  // a key
      pixelart::FillEllipse(p, 5, 8, 4, 4, kCloth);
      pixelart::FillRect(p, 8, 7, 7, 2, kCloth);
      pixelart::FillRect(p, 12, 9, 2, 3, kCloth);
      break;
    default:  // a gem
      pixelart::FillPolygon(p, {{8, 2}, {14, 7}, {8, 14}, {2, 7}}, kMetal);
      pixelart::FillPolygon(p, {{8, 2}, {11, 7}, {8, 14}}, kExtra);
      break;
  }
  pixelart::Outline(p, kLine);
  return p;
}

// A hit's spark: a white star with gold points.
Picture Spark() {
  Picture p(16, 16);
  pixelart::FillPolygon(p, {{8, 0}, {10, 6}, {16, 8}, {10, 10}, {8, 16}, {6, 10}, {0, 8}, {6, 6}}, kGold);
  pixelart::FillEllipse(p, 8, 8, 3, 3, kExtra);
  return p;
}

// A score's coin.
Picture Coin() {
  Picture p(16, 16);
  pixelart::FillEllipse(p, 8, 8, 6, 7, kGold);
  pixelart::FillRect(p, 7, 4, 2, 8, kExtra);
  pixelart::Outline(p, kLine);
  return p;
}

// ---- Placing pictures ----------------------------------------------------------------------

void Put(std::vector<Page>& pages, uint32_t code, const Picture& p) { PutPicture(pages, code, p); }

// The shadows on the ground: flat ellipses whose ends are mirrored by the
// builder (attribute 0x21). They are drawn in palette 1, which the second
// hero's body colours replace while he plays: colour 14, his outline, is
// dark in every one of his looks as in the shadows' own row.
constexpr uint8_t kShade = 14;

Picture ShadowPiece(int kind) {
  Picture p(16, 16);
  switch (kind) {
    case 0: pixelart::FillEllipse(p, 16, 12, 14, 4, kShade); break;  // the left end (0x1FE6)
    case 1: pixelart::FillRect(p, 0, 8, 16, 8, kShade); break;          // the middle (0x1FE7)
    case 2: pixelart::FillEllipse(p, 8, 12, 7, 3, kShade); break;       // a small one (0x1FE8)
    case 3: pixelart::FillEllipse(p, 8, 12, 4, 2, kShade); break;       // smaller (0x1FF8)
    case 4: pixelart::FillEllipse(p, 16, 12, 14, 3, kShade); break;     // two rows: the left end's bottom
    case 5: pixelart::FillRect(p, 0, 9, 16, 6, kShade); break;          // two rows: the middle's bottom
    default: pixelart::FillRect(p, 0, 10, 16, 4, kShade); break;        // the long shadow (0x35BD-0x35BF)
  }
  return p;
}

}  // namespace

void PutPicture(std::vector<Page>& pages, uint32_t code, const pixelart::Picture& p) {
  Page& page = pages[code >> 8];
  const int x0 = int(code & 15) * 16, y0 = int(code & 0xF0);
  bool overlaps = false;
  for (int y = 0; y < p.h; ++y)
    for (int x = 0; x < p.w; ++x) {
      if (x0 + x >= kPageSide || y0 + y >= kPageSide) continue;
      uint8_t& at = page[size_t(y0 + y) * kPageSide + size_t(x0 + x)];
      const uint8_t c = p.Get(x, y);
      if (c != pixelart::kClear && at != pixelart::kClear) overlaps = true;
      at = c;
    }
  if (overlaps) PictureOverlaps().push_back(code);
}

std::vector<uint32_t>& PictureOverlaps() {
  static std::vector<uint32_t> codes;
  return codes;
}

void DrawSprites(std::vector<Page>& pages, ProgramData& program) {
  program.object_palette = ObjectPalette();
  // Part lists: 0 a 48 x 64 figure, 1 the bird, 2 the sign (offsets from
  // the object's feet to the block's top left).
  // 3 a 48 x 32 animal, 4 a 16 x 16 item or effect.
  // 5 a 64 x 48 mount, 6 the companion bird beside a hero's head, 7 a
  // hero in the saddle (data/char_sprites.h).
  program.part_lists = {{-24, 64}, {-16, 16}, {-16, 48}, {-24, 32}, {-8, 16}, {-32, 48}, {-34, 78}, {-24, 86}};
  const Hero heroes[3] = {Hero::kArden, Hero::kBryna, Hero::kCorin};
  const Pose poses[3] = {Pose::kStand, Pose::kLook, Pose::kWalk};
  // The heroes standing, looking back and walking (page 1 + hero).
  for (int pose = 0; pose < 3; ++pose)
    for (int h = 0; h < 3; ++h) Put(pages, uint32_t((1 + h) << 8 | 3 * pose), Figure(heroes[h], poses[pose]));
  // The bird, the sign and the soldier (page 4).
  Put(pages, 0x0400, Bird(true));
  Put(pages, 0x0402, Bird(false));
  Put(pages, 0x0404, Sign());
  Put(pages, 0x0406, Figure(Hero::kSoldier, Pose::kStand));

  // The gallery of what the game brings later: soldiers, the knight, the
  // wolf and the ogre (page 5), the items (page 6).
  Put(pages, 0x0500, Figure(Hero::kSoldier, Pose::kWalk));
  Put(pages, 0x0503, Figure(Hero::kKnight, Pose::kStand));
  Put(pages, 0x0506, Figure(Hero::kKnight, Pose::kWalk));
  Put(pages, 0x0509, Wolf());
  Put(pages, 0x0540, Ogre());
  for (int i = 0; i < 6; ++i) Put(pages, uint32_t(0x0600 + i), Item(i));
  Put(pages, 0x0606, Spark());
  Put(pages, 0x0607, Coin());

  const std::pair<uint32_t, int> shadows[] = {{0x1FE6, 0}, {0x1FE7, 1}, {0x1FE8, 2}, {0x1FF8, 3},
                                              {0x1FB8, 4}, {0x1FD8, 5}, {0x35BD, 6}, {0x35BE, 6}, {0x35BF, 6}};
  for (const auto& [code, kind] : shadows) Put(pages, code, ShadowPiece(kind));
}

}  // namespace birch_data
