// Where the pictures of the stage set pieces, the scenery, the enemy parts
// and the scene props lie on the object pages (placeholder data of ours):
// tools/birch_data draws them there and the objects' frame records name
// them. Pictures are placed in shelves from page 0x20 on, in the order of
// PropPicture, so that adding one moves none of the others before it.
#pragma once

#include <cstdint>

namespace birch::props {

enum PropPicture : uint32_t {
  // The opening's herald, the signs, the stage-3 wagon and its horse, the
  // small wheel thrown out by a level-up, the leaping and walking figures.
  kHeraldStand, kHeraldRaise, kHeraldBlow, kSignBoard, kSignArrowA, kSignArrowB,
  kWagon, kWagonRoll, kWagonLoaded, kHorse, kHorseTrot, kWheel, kLeaper, kLeaperLand, kPacer, kPacerRest,
  // Scenery: four stacks that blow up, two explosion frames, the flickering
  // imp and its dart, the crow that flies off, a smoke puff.
  kStackBarrels, kStackCrates, kStackSacks, kStackTent, kBlastA, kBlastB, kImp, kImpDart, kCrow, kCrowFly, kPuff,
  // The large enemy's crown and launcher, its weak point and debris; the
  // jumping enemy's overlays and drifting feathers; the thrown meat.
  kCrown, kCrownGlow, kCrownBroken, kLauncher, kLauncherOpen, kLauncherWreck, kWeakPoint, kDebrisA, kDebrisB,
  kDebrisC, kOverlayHigh, kOverlayLow, kFeatherA, kFeatherB, kMeat,
  // The scene props: a drifting cloud, an ember, the standing and the rising
  // figure.
  kCloud, kEmber, kSceneFigure, kRisingFigure,
  kPropPictures
};

// A picture's size in 16 x 16 tiles, its palette row and the part list that
// puts its block on the object's feet.
struct PictureKind {
  uint8_t w, h, part_list;
};
inline constexpr PictureKind kFigure{3, 4, 0}, kSign{2, 3, 2}, kWide{3, 2, 3}, kSmall{1, 1, 4}, kCart{4, 3, 5};

struct PropPictureSpot {
  PictureKind kind;
  uint8_t palette;
  uint16_t tile = 0;  // the top left tile's code
};

inline constexpr uint32_t kPropFirstPage = 0x20;  // pages 0x20-0x23

// Palette rows of the object palette: 6 props, 7 soldiers, 9 beasts, 10
// items.
inline constexpr uint8_t kPalProps = 6, kPalSoldier = 7, kPalBeast = 9, kPalItems = 10;

constexpr auto MakePropPictures() {
  struct Table {
    PropPictureSpot spots[kPropPictures];
  } t{{
      {kFigure, kPalProps},  {kFigure, kPalProps},  {kFigure, kPalProps},  {kSign, kPalProps},    {kSign, kPalProps},
      {kSign, kPalProps},    {kCart, kPalProps},    {kCart, kPalProps},    {kCart, kPalProps},    {kWide, kPalBeast},
      {kWide, kPalBeast},    {kSmall, kPalProps},   {kFigure, kPalSoldier}, {kFigure, kPalSoldier}, {kFigure, kPalSoldier},
      {kFigure, kPalSoldier}, {kWide, kPalProps},   {kWide, kPalProps},    {kWide, kPalProps},    {kWide, kPalProps},
      {kWide, kPalItems},    {kWide, kPalItems},    {kFigure, kPalBeast},  {kFigure, kPalBeast},  {kWide, kPalBeast},
      {kWide, kPalBeast},    {kSmall, kPalProps},   {kWide, kPalItems},    {kWide, kPalItems},    {kWide, kPalItems},
      {kWide, kPalProps},    {kWide, kPalProps},    {kWide, kPalProps},    {kSmall, kPalItems},   {kSmall, kPalProps},
      {kSmall, kPalProps},   {kSmall, kPalProps},   {kWide, kPalBeast},    {kWide, kPalBeast},    {kSmall, kPalBeast},
      {kSmall, kPalBeast},   {kSmall, kPalItems},   {kWide, kPalProps},    {kSmall, kPalItems},   {kFigure, kPalSoldier},
      {kFigure, kPalSoldier},
  }};
  // Shelves of the tallest height in a row, 16 tiles wide, 16 rows a page.
  uint32_t page = kPropFirstPage, x = 0, y = 0, shelf = 0;
  for (PropPictureSpot& s : t.spots) {
    if (x + s.kind.w > 16) {
      x = 0;
      y += shelf;
      shelf = 0;
    }
    if (y + s.kind.h > 16) {
      ++page;
      x = y = shelf = 0;
    }
    s.tile = uint16_t(page << 8 | y << 4 | x);
    x += s.kind.w;
    if (s.kind.h > shelf) shelf = s.kind.h;
  }
  return t;
}
inline constexpr auto kPropPictureTable = MakePropPictures();
static_assert(kPropPictureTable.spots[kPropPictures - 1].kind.w != 0, "a picture without its place");
static_assert((kPropPictureTable.spots[kPropPictures - 1].tile >> 8) < 0x24, "the props overrun their pages");
constexpr const PropPictureSpot& PropSpot(uint32_t picture) { return kPropPictureTable.spots[picture]; }

}  // namespace birch::props
