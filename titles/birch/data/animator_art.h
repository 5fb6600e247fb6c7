// The background animators' frames (placeholder data of ours), as
// tools/birch_data draws them and the misc array's animators read them:
// tile shapes of scroll layers 2 and 3, whose frames are codes relative to
// the layer's blank, row by row, one after another in kBirchAnimatorTiles;
// and palette frames of 16 colours, one after another in
// kBirchAnimatorPalettes, made from the colours of the stage and round
// where each animator runs.
#pragma once

#include <cstdint>

namespace birch::anim_art {

// ---- Tile shapes ------------------------------------------------------------------------

enum Shape : uint32_t {
  // The field's far hills (stage 2-1): windmills, a small one and a flag.
  kWindmill, kMillSmall, kPennant,
  // Stage 4-2's far waterfalls, stage 5-1's river (a short and a long
  // stretch).
  kFalls, kRiver, kRiverLong,
  // The field's waterwheel and flag (2-1), the village's burning roof (1-2).
  kWaterwheel, kFlag, kRoofFire,
  // The fort's banners on its wall (3-2, 3-4).
  kBannerRed, kBannerGold, kBannerBlue,
  // The fort's storm over the last round (7-6): four strikes of lightning,
  // each 14 columns of 4 cells.
  kStorm0, kStorm1, kStorm2, kStorm3,
  kShapes
};

struct ShapeArt {
  uint8_t layer;    // 2 or 3
  uint8_t columns, rows, frames;
  uint8_t scene;    // the scenery the shape stands in (tools/birch_data/scenery.cpp)
  int16_t x, y;     // where it stands in the scene's 512-pixel picture, for what lies behind it
};

inline constexpr ShapeArt kShapeArt[kShapes] = {
    {3, 4, 2, 3, 6, 288, 64},  {3, 2, 1, 3, 6, 0, 96},    {3, 1, 1, 3, 6, 96, 96},
    {3, 4, 2, 4, 6, 0, 96},    {3, 4, 1, 4, 6, 0, 128},   {3, 7, 1, 4, 6, 128, 128},
    {2, 6, 4, 4, 6, 0, 176},   {2, 4, 4, 3, 6, 160, 80},  {2, 2, 2, 6, 5, 112, 112},
    {2, 5, 2, 3, 7, 256, 32},  {2, 5, 2, 3, 7, 128, 32},  {2, 5, 2, 3, 7, 480, 32},
    {3, 14, 4, 6, 7, 256, 0},  {3, 14, 4, 6, 7, 256, 0},  {3, 14, 4, 5, 7, 256, 0},
    {3, 14, 4, 4, 7, 256, 0},
};

constexpr uint32_t FrameCells(Shape s) { return uint32_t(kShapeArt[s].columns) * kShapeArt[s].rows; }
constexpr uint32_t ShapeOffset(Shape s) {
  uint32_t n = 0;
  for (uint32_t i = 0; i < s; ++i) n += FrameCells(Shape(i)) * kShapeArt[i].frames;
  return n;
}
inline constexpr uint32_t kAnimatorTileCodes = ShapeOffset(kShapes);

// ---- Palette frames ----------------------------------------------------------------------

enum PaletteSet : uint32_t {
  // Misc type 0 (bank 3): the burning village's smoke glow (1-1, variants
  // 0-2), the fort's storm sky (6-2, variant 3).
  kGlow0, kGlow1, kGlow2, kStormSky,
  // Misc type 1 (bank 2): the village's flames (1-2, variants 0-2), the
  // fort's torches (7-4 to 7-6, variant 3).
  kFlames0, kFlames1, kFlames2, kTorches,
  // Misc type 2: the field's shimmering sky, seven palettes (2-1).
  kShimmer,
  // Misc type 6: the lightning of palettes 16 and 17 (4-2).
  kLightning,
  // Misc type 8: the storm's flash and the fort's own colours (7-6).
  kStormFlash,
  kPaletteSets
};

struct PaletteArt {
  uint8_t stage, round;  // whose colours the frames start from
  uint8_t palettes, frames;
};

inline constexpr PaletteArt kPaletteArt[kPaletteSets] = {
    {0, 0, 1, 4}, {0, 0, 1, 3}, {0, 0, 1, 4}, {5, 1, 1, 6}, {0, 1, 1, 4}, {0, 1, 1, 4},
    {0, 1, 1, 4}, {6, 3, 1, 3}, {1, 0, 7, 4}, {3, 1, 2, 4}, {6, 5, 14, 2},
};

constexpr uint32_t PaletteOffset(PaletteSet s) {
  uint32_t n = 0;
  for (uint32_t i = 0; i < s; ++i) n += 16u * kPaletteArt[i].palettes * kPaletteArt[i].frames;
  return n;
}
inline constexpr uint32_t kAnimatorPaletteWords = PaletteOffset(kPaletteSets);

}  // namespace birch::anim_art
