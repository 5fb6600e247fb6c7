// ILEX's data image as the start-up reads it (the module and tools/ilex_data
// both include this): a gzip file of 883 sectors of 2,048 bytes, addressed
// by sector. The boundaries and reads are the game's; which picture each TIM
// holds and where it lands in video memory are ours.
#pragma once

#include <cstdint>

namespace ilexdata {

inline constexpr uint32_t kSectorBytes = 2048;
inline constexpr uint32_t kImageSectors = 883;
inline constexpr uint32_t kImageBytes = kImageSectors * kSectorBytes;  // 1,808,384
// The compressed file is read whole into a buffer of this size.
inline constexpr uint32_t kReadBufferBytes = 1048576;

// The start-up's boundary table: the first sector of each part.
inline constexpr uint32_t kBoundaries[12] = {0, 121, 242, 363, 484, 488, 508, 532, 777, 809, 824, 879};

// The parts (first sector, count).
struct SectorRange {
  uint32_t first;
  uint32_t count;
  constexpr uint32_t end() const { return first + count; }
};
inline constexpr SectorRange kTitlePicture1 = {kBoundaries[0], kBoundaries[1] - kBoundaries[0]};  // 0-120
inline constexpr SectorRange kTitlePicture2 = {kBoundaries[1], kBoundaries[2] - kBoundaries[1]};  // 121-241
inline constexpr SectorRange kPaletteRows = {kBoundaries[4], kBoundaries[5] - kBoundaries[4]};    // 484-487
inline constexpr SectorRange kRomBanks = {kBoundaries[5], kBoundaries[6] - kBoundaries[5]};       // 488-507
inline constexpr SectorRange kFixedImage = {kBoundaries[6], kBoundaries[7] - kBoundaries[6]};     // 508-531
inline constexpr SectorRange kPictureColumn = {kBoundaries[8], kBoundaries[9] - kBoundaries[8]};  // 777-808
inline constexpr SectorRange kSheetPicture1 = {kBoundaries[9], kBoundaries[10] - kBoundaries[9]};   // 809-823
inline constexpr SectorRange kSheetPicture2 = {kBoundaries[10], kBoundaries[11] - kBoundaries[10]};  // 824-878
static_assert(kSheetPicture2.end() <= kImageSectors);

// The ROM data: five banks of 8 KB, and the image from 0x4000 on.
inline constexpr uint32_t kBankBytes = 0x2000;
inline constexpr uint32_t kBankCount = 5;
inline constexpr uint32_t kWindowAddress = 0x4000;
inline constexpr uint32_t kFixedAddress = 0x6000;
static_assert(kRomBanks.count * kSectorBytes == kBankCount * kBankBytes);
static_assert(kFixedImage.count * kSectorBytes == 0x10000 - kWindowAddress);

// The picture column: 32 x 512 pixels at x 736 (64 KB read, the first 32 KB
// uploaded).
inline constexpr int32_t kColumnX = 736;
inline constexpr int32_t kColumnW = 32;
inline constexpr int32_t kColumnH = 512;

// ---- Where our pictures land (ours) ------------------------------------------------
//
// Title picture 1: the text font, 4-bit at x 704 over both rows of pages
// (y 0 and 256), its 16 palettes at x 928, rows 480-495. Title picture 2:
// the splash, 256 x 240 4-bit at (768, 0), its palette at (768, 496) at the
// head of a colour block of rows 496-509, x 768-959 (the rows the colour
// cache holds there): the picture the load
// buffer holds in play, from which the colour cycling of stages 0 and 3
// reads the rows it changes (nothing else uses those rows). The palette
// rows: one record of rows 480-495, x 768-959 (the stages' palette blocks
// from x 768, 8 rows each, the sprites' at x 912, the weapons' at x 944,
// rows 480-484; the font's palettes, loaded after it, take x 928). Sheet
// picture 1: sprite sheet 10 (x 640, y 0); sheet picture 2: background
// sheets 0-2 (x 256-447, y 0) and sprite sheet 7 (x 448), the ordinary
// enemies' pictures, 208 lines each (the backgrounds' codes lie below
// 0xD0). The picture column: the remapped sprites (sheet 11, u 128-255).
inline constexpr int32_t kSplashX = 768, kSplashW = 64, kSplashH = 240;  // in 16-bit pixels
inline constexpr int32_t kSplashClutX = 768, kSplashClutY = 496, kSplashClutW = 192, kSplashClutH = 14;
inline constexpr int32_t kFontX = 704, kFontW = 32, kFontH = 512;
inline constexpr int32_t kTextClutX = 928, kClutRow = 480, kTextPalettes = 16;
inline constexpr int32_t kPaletteRowsX = 768, kPaletteRowsW = 192, kPaletteRowsH = 16;
inline constexpr int32_t kBackgroundClutX = 768, kSpriteClutX = 912, kWeaponClutX = 944;
inline constexpr int32_t kMapClutX = 896;  // the map screen's background palette
inline constexpr int32_t kSpriteSheetX = 640, kSpriteSheetH = 224;
inline constexpr int32_t kBackgroundSheetX = 256, kBackgroundSheetW = 256, kBackgroundSheetH = 208;

}  // namespace ilexdata
