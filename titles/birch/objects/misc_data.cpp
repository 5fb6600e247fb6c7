// The misc animators' tables: the parameter records by variant, the group
// positions and the show's schedule as the game has them, over frames of
// ours (data/animator_art.h, drawn by tools/birch_data).
#include <array>

#include "titles/birch/data/animator_art.h"
#include "titles/birch/objects/misc_animators.h"

namespace birch::misc {

namespace {

namespace aa = birch::anim_art;

constexpr const uint16_t* Palettes(aa::PaletteSet s) { return kBirchAnimatorPalettes + aa::PaletteOffset(s); }

// Each shape's frames as the animators name them: a table of frame
// references.
struct ShapeFrames {
  // There are six slots a shape, so no shape may have more than six frames; slots past a shape's
  // own count stay null.
  std::array<std::array<const uint16_t*, 6>, aa::kShapes> frames{};
  ShapeFrames() {
    for (uint32_t s = 0; s < aa::kShapes; ++s)
      for (uint32_t f = 0; f < aa::kShapeArt[s].frames; ++f)
        frames[s][f] = kBirchAnimatorTiles + aa::ShapeOffset(aa::Shape(s)) + f * aa::FrameCells(aa::Shape(s));
  }
};
// Each linked shape keeps a pointer into this table, so it has to live as long as they do.
const ShapeFrames kFrames;

// Columns and rows are stored less one, so a shape 4 columns wide holds 3. The frames stay null
// here and Linked fills them in, because kFrames is not a compile-time constant.
constexpr TileShape Shape(aa::Shape s) {
  return {uint16_t(aa::kShapeArt[s].columns - 1), uint16_t(aa::kShapeArt[s].rows - 1), nullptr,
          aa::kShapeArt[s].frames};
}
TileShape Linked(aa::Shape s) {
  TileShape t = Shape(s);
  t.frames = kFrames.frames[s].data();
  return t;
}

const TileShape kWindmill = Linked(aa::kWindmill), kMillSmall = Linked(aa::kMillSmall),
                kPennant = Linked(aa::kPennant), kFalls = Linked(aa::kFalls), kRiver = Linked(aa::kRiver),
                kRiverLong = Linked(aa::kRiverLong), kBannerA = Linked(aa::kBannerRed),
                kBannerB = Linked(aa::kBannerGold), kBannerC = Linked(aa::kBannerBlue);

// The TileShape is a local, but its values are copied out and the frames pointer among them leads
// into kFrames, so it outlives the call.
TileBlock Block(uint16_t x, uint16_t y, aa::Shape s) {
  const TileShape t = Linked(s);
  return {x, y, t.columns1, t.rows1, t.frames, t.frame_count};
}
// These X positions tie in with the starts in BirchMisc4Params: 512 - 384 = 128 for the wheel and
// 2720 - 384 = 2336 for the flag.
const TileBlock kWheelBlock = Block(512, 176, aa::kWaterwheel), kFireBlock = Block(112, 112, aa::kRoofFire),
                kFlagBlock = Block(2720, 80, aa::kFlag);

// 0xFF ends a list and is no frame number. kCycle4 runs up and back without doubling either end,
// so a repeat reads 0 1 2 3 2 1 0 1.
constexpr uint8_t kCycle4[] = {0, 1, 2, 3, 2, 1, 0xFF}, kCycle3[] = {0, 1, 2, 0xFF}, kRun6[] = {0, 1, 2, 3, 4, 5, 0xFF};
constexpr uint8_t kRun4[] = {0, 1, 2, 3, 0xFF}, kTorchList[] = {0, 1, 0, 2, 0xFF};

// Keep a list sorted by X when adding a group, and raise the group count in its parameter record
// too, as that count is written out by hand.
const TileGroup kMisc3Groups0[6] = {{1312, 64, &kWindmill}, {1536, 96, &kMillSmall}, {1632, 96, &kPennant},
                                    {1696, 64, &kWindmill}, {1920, 96, &kMillSmall}, {2016, 96, &kPennant}};
const TileGroup kMisc3Groups1[3] = {{384, 96, &kFalls}, {512, 96, &kFalls}, {640, 96, &kFalls}};
const TileGroup kMisc3Groups2[14] = {{0, 128, &kRiver},    {128, 128, &kRiver},  {256, 128, &kRiver},
                                     {384, 128, &kRiver},  {512, 128, &kRiver},  {640, 128, &kRiver},
                                     {768, 128, &kRiver},  {896, 128, &kRiver},  {1024, 128, &kRiver},
                                     {1152, 128, &kRiver}, {1280, 128, &kRiver}, {1408, 128, &kRiver},
                                     {1536, 128, &kRiver}, {1664, 128, &kRiverLong}};
const TileGroup kMisc7Groups0[5] = {
    {1792, 32, &kBannerA}, {1920, 32, &kBannerB}, {2016, 32, &kBannerC}, {2144, 32, &kBannerA}, {2272, 32, &kBannerB}};
const TileGroup kMisc7Groups1[7] = {{0, 32, &kBannerC},    {288, 32, &kBannerA},  {608, 32, &kBannerB},
                                    {768, 32, &kBannerC},  {928, 32, &kBannerA},  {1408, 32, &kBannerB},
                                    {1584, 32, &kBannerC}};

// The show's frames: 14 columns of 4 cells {code, attribute}, column by
// column, in the sky's palette row.
constexpr uint16_t kSkyRow = 2;
struct ShowFrames {
  // Room for 21 frames of 112 words, 2352 in all. The 6, 6, 5 and 4 must match the storm shapes'
  // frame counts, since the constructor goes by those counts and checks no bound.
  std::array<uint16_t, 2 * kShowCells * (6 + 6 + 5 + 4)> frames{};  // frame by frame
  // The number of each shape's first frame in the joined run: 0, 6, 12 and 17 for 6, 6, 5 and 4
  // frames.
  std::array<uint32_t, 4> first{};
  ShowFrames() {
    uint32_t n = 0;
    for (uint32_t d = 0; d < 4; ++d) {
      const aa::Shape s = aa::Shape(aa::kStorm0 + d);
      first[d] = n;
      for (uint32_t f = 0; f < aa::kShapeArt[s].frames; ++f, ++n) {
        const uint16_t* codes = kBirchAnimatorTiles + aa::ShapeOffset(s) + f * aa::FrameCells(s);
        for (uint32_t c = 0; c < 14; ++c)
          for (uint32_t r = 0; r < 4; ++r) {
            // Turns the art's rows into columns: the cell in column 2, row 1 is read from
            // codes[16] and goes to words 18 and 19 of its frame.
            frames[2 * kShowCells * n + 2 * (4 * c + r)] = codes[14 * r + c];
            frames[2 * kShowCells * n + 2 * (4 * c + r) + 1] = kSkyRow;
          }
      }
    }
  }
};
const ShowFrames kShow;

}  // namespace

// The frame count has to exceed the highest number in the list: kCycle4 reaches 3 and needs four
// frames, kCycle3 reaches 2 and needs three.
const PaletteCycle BirchMisc0Params[4] = {
    {704, 1024, 20, 25, Palettes(aa::kGlow0), 4, kCycle4},
    {704, 1024, 20, 26, Palettes(aa::kGlow1), 3, kCycle3},
    {704, 1024, 20, 27, Palettes(aa::kGlow2), 4, kCycle4},
    {704, 1536, 4, 2, Palettes(aa::kStormSky), 6, kRun6},
};
const PaletteCycle BirchMisc1Params[4] = {
    {0, 224, 16, 0, Palettes(aa::kFlames0), 4, kRun4},
    {0, 224, 16, 17, Palettes(aa::kFlames1), 4, kRun4},
    {0, 224, 16, 16, Palettes(aa::kFlames2), 4, kRun4},
    {0, 1664, 16, 19, Palettes(aa::kTorches), 3, kTorchList},
};
// The first start lies 384 pixels before the first group, 1312 - 384 = 928. One frame count serves
// the whole list, so every shape in it needs at least that many frames.
const TileGroups BirchMisc3Params[3] = {
    {kMisc3Groups0, 928, 2048, 6, 3, 20},
    {kMisc3Groups1, 0, 512, 3, 4, 25},
    {kMisc3Groups2, 0, 2048, 14, 4, 25},
};
const TileBlockParams BirchMisc4Params[3] = {
    {&kWheelBlock, 4, 128, 608, 16},
    {&kFireBlock, 6, 0, 160, 4},
    {&kFlagBlock, 3, 2336, 2784, 20},
};
const TileGroups BirchMisc7Params[2] = {
    {kMisc7Groups0, 1408, 2304, 5, 3, 20},
    {kMisc7Groups1, 0, 1792, 7, 3, 20},
};

// Frame f of place p in BirchMisc2Palettes starts at colour 16 x (4p + f): place 2, frame 3 at
// colour 176. Reordering the palettes therefore means reordering the frames.
const uint16_t* const BirchMisc2Frames = Palettes(aa::kShimmer);
const uint8_t BirchMisc2Sequence[7] = {0, 1, 2, 3, 2, 1, 0xFF};
const uint8_t BirchMisc2Palettes[7] = {9, 18, 22, 25, 26, 23, 27};
const uint8_t BirchMisc5Palettes[6] = {0, 18, 19, 20, 21, 22};
const uint16_t* const BirchMisc6Frames = Palettes(aa::kLightning);
const uint8_t BirchMisc6SequenceA[10] = {0, 1, 0, 0, 1, 2, 2, 2, 0, 0xFF};
const uint8_t BirchMisc6SequenceB[12] = {0, 1, 0, 0, 1, 2, 3, 3, 3, 3, 0, 0xFF};
const uint16_t BirchMisc6Waits[4] = {90, 120, 180, 240};

// Offsets are in words, so frame 6 starts at 2 x 56 x 6 = 672. kShow must stay above, as first[]
// is read while this table is initialised.
const ShowDescriptor BirchMisc8Descriptors[4] = {
    {kShow.frames.data() + 2 * kShowCells * kShow.first[0], 7, 14},
    {kShow.frames.data() + 2 * kShowCells * kShow.first[1], 7, 14},
    {kShow.frames.data() + 2 * kShowCells * kShow.first[2], 6, 7},
    {kShow.frames.data() + 2 * kShowCells * kShow.first[3], 5, 7},
};
// The first number is a place in BirchMisc8Descriptors and so stays below 4. The palette flag is
// set in the fifth entry only, along with descriptor 2.
const uint8_t BirchMisc8Schedule[16][2] = {{0, 0}, {1, 0}, {0, 0}, {0, 0}, {2, 1}, {1, 0}, {0, 0}, {0, 0},
                                           {1, 0}, {0, 0}, {1, 0}, {3, 0}, {1, 0}, {0, 0}, {0, 0}, {3, 0}};
const uint16_t BirchMisc8Pauses[8] = {20, 40, 60, 80, 100, 110, 120, 130};
// Palettes 4, 12 and 14 are left out. The sets go by place in this list: palette 5 is at place 4,
// so its pair starts at colour 2 x 4 x 16 = 128.
const uint8_t BirchMisc8Palettes[14] = {0, 1, 2, 3, 5, 6, 7, 8, 9, 10, 11, 13, 15, 16};
const uint16_t* const BirchMisc8PaletteSets = Palettes(aa::kStormFlash);

}  // namespace birch::misc
