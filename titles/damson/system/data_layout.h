// The layouts DAMSON's data files are read by, which the program keeps
// compiled in (no file carries its own header for them): the fighter files'
// block offsets, the fighter palette files' colour places, the stage files'
// sizes, and the page lists of the common and letter graphics. The loaders
// read by them and tools/damson_data writes by them.
#pragma once

#include <cstdint>

namespace damson_layout {

inline constexpr int kCharacters = 12;
inline constexpr int kStages = 15;

// Offsets of a fighter file's blocks 1, 2 and 3 by version x 12 +
// character (versions 0 NORMAL, 1 ASPEN, 2 DAMSON).
inline constexpr int32_t kBlock1[36] = {
    303180, 372092, 424608, 379508, 301612, 347392, 452596, 305012, 250612, 168808, 237720, 225584,
    303184, 371488, 427936, 381924, 301660, 347672, 452824, 308788, 254276, 184572, 249024, 227644,
    303184, 378616, 427936, 381924, 301660, 349804, 452824, 308860, 254276, 184572, 249024, 227644};
inline constexpr int32_t kBlock2[36] = {
    304564, 372092, 424608, 380292, 302996, 347392, 452596, 318904, 250612, 169676, 237720, 225584,
    304568, 371488, 427936, 382708, 303044, 347672, 452824, 322680, 254276, 185440, 249024, 227644,
    304568, 378616, 427936, 382708, 303044, 353460, 452824, 322752, 254276, 185440, 249024, 227644};
inline constexpr int32_t kBlock3[36] = {
    309296, 376040, 429452, 385780, 307756, 352852, 457244, 323272, 254756, 171748, 240744, 230204,
    309300, 375464, 432808, 388196, 307804, 353132, 457472, 327048, 258476, 187708, 252160, 232292,
    309300, 382704, 432808, 388196, 307804, 358976, 457472, 327148, 258476, 187708, 252160, 232292};
// Block 2 of the extra fighter file.
inline constexpr int32_t kExtraBlock2 = 17060;

// A fighter palette file holds per character a block of colour choices
// (96 colours a block in the versions-mixed file plxxc.col, 64 in the
// single-version files); choice k of character c is `count` colours at the
// block's start plus `offset`.
struct ColourChoice {
  int32_t offset, count;
};
inline constexpr ColourChoice FighterColours(int32_t character, int32_t choice, bool mixed) {
  if (character == 8) return {256 * choice, 128};
  if (character == 9) return {(mixed ? 672 : 448) + 96 * choice, 48};
  if (character == 10 || character == 11) return {(mixed ? 864 : 576) + 32 * choice, 16};
  return {32 * choice, 16};
}
inline constexpr int32_t FighterBlock(int32_t character, bool mixed) { return (mixed ? 96 : 64) * character; }
// The palette layout of a module of one version (ASPEN's): 32 colours a
// character, a choice of 128 colours (character 8), 48 (character 9) or 16
// (the others); choice k of character c is `count` colours from `offset`,
// counted from the file's start.
inline constexpr ColourChoice OwnFighterColours(int32_t character, int32_t choice) {
  const int32_t count = character == 8 ? 128 : character == 9 ? 48 : 16;
  return {32 * character + count * choice, count};
}
// The palette file's buffer, in colours.
inline constexpr int32_t kFighterPaletteColours = 2048;

// The stages' files: the pattern {texture page, first line, pixel bytes,
// first attribute table's length and offset} (the 4096-byte attribute block
// follows the pixels), and the ROM {page, line, two byte counts whose sum
// is uploaded}.
struct StagePattern {
  int32_t page, line, bytes, table1_length, table1_offset;
};
struct StageRom {
  int32_t page, line, count_a, count_b;
};
inline constexpr StagePattern kStagePatterns[kStages] = {
    {6, 0, 6144, 144, 52},    {6, 0, 30720, 456, 160}, {6, 0, 6144, 84, 28},    {14, 0, 12288, 120, 44},
    {6, 0, 20480, 264, 88},   {6, 0, 12288, 168, 80},  {6, 0, 16384, 60, 48},   {8, 128, 4096, 36, 12},
    {6, 0, 14336, 132, 60},   {6, 0, 20480, 36, 28},   {6, 0, 18432, 312, 108}, {0, 0, 0, 0, 0},
    {6, 0, 49152, 1308, 516}, {6, 0, 26624, 456, 152}, {6, 0, 16384, 240, 80},
};
inline constexpr StageRom kStageRoms[kStages] = {
    {6, 0, 0, 0},         {7, 0, 12288, 8192}, {7, 0, 16384, 4096},  {7, 0, 28672, 0}, {7, 0, 24576, 4096},
    {7, 0, 16384, 26624}, {7, 0, 0, 28672},    {6, 0, 49152, 24576}, {7, 0, 28672, 0}, {6, 0, 0, 0},
    {7, 0, 0, 45056},     {6, 0, 36864, 24576}, {6, 0, 0, 0},        {6, 0, 0, 0},     {7, 0, 0, 22528},
};
// The stages with a pattern file (every one but 11).
inline constexpr uint32_t kStagePatternMask = 0x7F7FF;
inline constexpr int32_t kStageAttributeBytes = 4096;
inline constexpr const char* kStageProgramNames[kStages] = {"STG00", "STG01", "STG02", "STG03", "STG04",
                                                            "STG05", "STG06", "STG07", "STG08", "STG09",
                                                            "STG0A", "STG0B", "STG10", "STG11", "STG12"};
inline constexpr const char* kStagePatternNames[kStages] = {"ST00", "ST01", "ST02", "ST03", "ST04",
                                                            "ST05", "ST06", "ST07", "ST08", "ST09",
                                                            "ST0A", "ST0B", "BS01", "BS02", "BS03"};
inline constexpr const char* kStageRomNames[kStages] = {"RE00", "RE01", "RE02", "RE03", "RE04", "RE05", "RE06", "RE07",
                                                        "RE08", "RE09", "RE0A", "RE0B", "RE00", "RE00", "RE12"};
// A stage's screen file begins with its 2048 colours (banks 0-7).
inline constexpr int32_t kStageColourBytes = 4096;

// ---- Stage data ------------------------------------------------------------------------
//
// The screen files that bring background layers (a stage's screen file, the
// title data, the select data) hold their stage data block after the
// screen's colours, at kStageDataAt: a 768-byte header whose offsets count
// from its byte 768 (little-endian), then the maps and tile graphics they
// name. Texture areas are rows of 128 bytes (256 4-bit texels).
inline constexpr int32_t kStageDataAt = 4096;
inline constexpr int32_t kStageHeaderBytes = 768;
enum : int32_t {
  kSdWindowMap = 4,       // the layer-window map of the window copies
  kSdWindowDest0 = 12,    // the window copies' destinations: entries 0, 1, 2
  kSdWindowDest1 = 28,
  kSdWindowDest2 = 44,
  kSdStripMap = 16,       // layer 1's map: columns of 32 rows, 128 bytes a column
  kSdTile16Map = 20,      // layer 0's map: 768 entries, columns of 16
  kSdTile32Map = 24,      // layer 2's map: 192 entries, columns of 8
  kSdStripSource = 32,    // tile graphics: sources, then destinations
  kSdTile16Source = 36,   // also the window copies' source
  kSdTile32Source = 40,
  kSdStripDest = 48,
  kSdTile16Dest = 52,
  kSdTile32Dest = 56,
  kSdStripPresent = 64,   // 16-bit: layer 1 is present
  kSdTile16Used = 66,     // 16-bit: layer 0's tiles in use (the first free number)
  kSdTile32Used = 68,
  kSdStripDepth = 72,     // bytes: the table entry added to a tile's page group
  kSdTile16Depth = 73,
  kSdTile32Depth = 74,
  kSdStripGroup = 76,     // layer 1's first column group (32 columns a group)
  kSdStripGroups = 79,    // and its number of groups
  kSdWindows = 80,        // three entries of 4: start byte (255 unused), width byte
  kSdImages = 96,         // image records of 16 bytes
};
inline constexpr int32_t kStageImageRecords = 42, kStageImageRecordBytes = 16;
// An image record: data offset (32-bit, from byte 768), x (16-bit words of
// video memory), y, width (4-bit texels), height, flag (1 pixels in the
// file, 2 in the second bank; another value ends the list).
enum : int32_t { kSiOffset = 0, kSiX = 4, kSiY = 6, kSiW = 8, kSiH = 10, kSiFlag = 12 };
// A map entry: tile (16-bit, 0 none), attribute (bits 0-4 palette, 5
// horizontal flip, 6 vertical flip), one byte not read.
inline constexpr int32_t kMapEntryBytes = 4;
inline constexpr int32_t kStripColumnBytes = 128, kStripRows = 32;
inline constexpr int32_t kWindowMapRowBytes = 64, kWindowBandBytes = 960, kWindowMapBytes = 4096;
// A tile's first byte in a texture area: 8-, 16- and 32-pixel tiles.
inline constexpr uint32_t Tile8At(uint32_t t) { return (t / 32) * 1024 + (t % 32) * 4; }
inline constexpr uint32_t Tile16At(uint32_t t) { return (t / 16) * 2048 + (t % 16) * 8; }
inline constexpr uint32_t Tile32At(uint32_t t) { return (t / 8) * 4096 + (t % 8) * 16; }
// The bytes of a texture area up to the end of tile t.
inline constexpr uint32_t Tile8End(uint32_t t) { return Tile8At(t) + 7 * 128 + 4; }
inline constexpr uint32_t Tile16End(uint32_t t) { return Tile16At(t) + 15 * 128 + 8; }
inline constexpr uint32_t Tile32End(uint32_t t) { return Tile32At(t) + 31 * 128 + 16; }

// A stage's program file brings the line-scroll pieces' block: the pieces'
// layer headers at 80 and their records from 256 (draw/bg_pieces.h).

// The graphics files of pages (the common graphics t_kyotuu.psr, the
// letters newmojiu.psr) hold three raw 256 x 256 4-bit pages each, the
// common graphics then the grid set (draw/stage_images.h).

// The gallery's pieces in mirtobj2.psr, uploaded from the data arena's
// start: a 68 x 32 block for (384, 464), a 64 x 256 one for (576, 256) (the
// versus result's record panels too) and the title's 64 x 16 band for
// (640, 256), which the versus result uploads as well.
inline constexpr int32_t kGalleryPieceWords = 68 * 32 + 64 * 256 + 64 * 16;

// The main menu's item strips in mirt.bin: images of 256 x 16 4-bit texels
// (128 bytes a line), item k at kMenuStripBytes x (k - 1) (four items, then
// the first item's image again in the slots after the last that the
// wrap-around scrolls show, with and without the link item), the two sound
// output modes' images, the enabled and the disabled link item. Texel
// indices as the font's: 1 the letter, 2 its outline, 3 its shade.
inline constexpr int32_t kMenuStripLine = 128;
inline constexpr int32_t kMenuStripBytes = 16 * kMenuStripLine;
inline constexpr int32_t kMenuItems = 4;
inline constexpr int32_t kMenuSoundStrips = 12288;
inline constexpr int32_t kMenuLinkOn = 16384;
inline constexpr int32_t kMenuLinkOff = 18432;
inline constexpr int32_t kMenuStripsFileBytes = 20480;

// The versus screens' portraits: character c's 32 x 32 texels at cell
// 34 + 2c (characters 0-5) or 66 + 2 (c - 6) (6-11) of the common
// graphics' page at (832, 256), in the colours of the select data's face c.
inline constexpr int32_t kVsPortraitPageX = 832, kVsPortraitPageY = 256, kVsPortraitSize = 32;
constexpr int32_t VsPortraitCell(int32_t c) { return c < 6 ? 34 + 2 * c : 66 + 2 * (c - 6); }

// The option screen's menu font (usafontp.psr): two raw 256 x 256 4-bit
// pages, read into the first data bank past the title data (which the
// title menu goes on showing after the screen): image list 0 uploads the
// letters to page 9 (576, 0), list 1 the marks to page 10 (640, 0). The
// letters stand at the character byte c's code c + 64, as on the game's
// font page; the marks page holds the level bar's block and the marker.
// Texel indices: 1 the outline, 4 the letter (the text palettes' dark
// index and their hue).
inline constexpr int32_t kMenuFontAt = 0x50000;
inline constexpr int32_t kMenuFontPages = 2;
inline constexpr int32_t kMenuFontPageX[kMenuFontPages] = {576, 640};
inline constexpr int32_t kMenuFontPageY = 0;
inline constexpr int32_t kMenuFontFileBytes = kMenuFontPages * 256 * 128;
inline constexpr uint8_t kMenuFontPageCode[kMenuFontPages] = {0x09, 0x0A};
inline constexpr uint8_t kMenuBarCode = 0x11, kMenuMarkerCode = 0x12;

// Pictures of 4-bit texels, four a 16-bit word, row by row: a picture's
// bytes.
inline constexpr int32_t PictureBytes(int32_t w, int32_t h) { return w / 4 * h * 2; }

// A tile page of a stage data block: 256 x 256 4-bit texels, a texture
// area of 128-byte rows, uploaded whole.
inline constexpr int32_t kTilePageBytes = 256 * 128;
// The first byte at or after `at` on a boundary of `n`.
constexpr int32_t AlignUp(int32_t at, int32_t n) { return (at + n - 1) / n * n; }

// The select data (t_sel.dat, read whole where the select screens want it):
// its colours (the backdrop's 512, the map's 512, then the twelve faces'
// palettes of 16 in two blocks of 128 and 64), then at kStageDataAt its
// stage data block, whose layer 2 is the backdrop (palette 0 of the
// backdrop's colours); the block's body begins with the map's picture
// (palette 0 of the map's colours) and the faces in character order (face c
// the faces' palette c), then the backdrop's tile pages (which the select's
// image list uploads with the pictures) and its maps. k_kanji.pat beside it
// holds the two sides' cursor frames (palettes 1 and 2 of the backdrop's
// colours).
inline constexpr int32_t kSelectBackdropColours = 512;
inline constexpr int32_t kSelectMapColours = 512;
inline constexpr int32_t kSelectFaceColours[2] = {128, 64};
inline constexpr int32_t kSelectColourBytes = 2 * (512 + 512 + 128 + 64);
inline constexpr int32_t kSelectBackdropW = 384, kSelectBackdropH = 256;
inline constexpr int32_t kSelectMapW = 384, kSelectMapH = 224;
inline constexpr int32_t kFaceSize = 48;
inline constexpr int32_t kFrameSize = 56;
inline constexpr int32_t kSelectMap = kStageDataAt + kStageHeaderBytes;
inline constexpr int32_t kSelectFaces = kSelectMap + PictureBytes(kSelectMapW, kSelectMapH);
inline constexpr int32_t kFaceBytes = PictureBytes(kFaceSize, kFaceSize);
inline constexpr int32_t kSelectTilePages = AlignUp(kSelectFaces + kCharacters * kFaceBytes, 2048);
inline constexpr int32_t kSelectTilePageCount = 2;
inline constexpr int32_t kSelectLayerMap = kSelectTilePages + kSelectTilePageCount * kTilePageBytes;
// After layer 2's map, an empty one of layer 0; then the win-quote screen's
// colours (banks 6 and 7 and the first palette of bank 8).
inline constexpr int32_t kSelectQuoteColours = kSelectLayerMap + (192 + 768) * kMapEntryBytes;
inline constexpr int32_t kSelectQuoteColourCount = 528;
inline constexpr int32_t kSelectFileBytes = kSelectQuoteColours + 2 * kSelectQuoteColourCount;
// The backdrop's pages in video memory (pages 22 and 23: layer 2's table
// entries 16 and 17).
inline constexpr int32_t kSelectPageX[kSelectTilePageCount] = {384, 448};
inline constexpr int32_t kSelectPageY = 256, kSelectTileDepth = 16;
inline constexpr int32_t kFrameBytes = PictureBytes(kFrameSize, kFrameSize);
// The centres of the select grid's cells on the screen (a face, its panel
// and its marks), which the map's towns meet: the map's top lies on the
// screen's line kSelectMapTop.
constexpr int32_t SelectCellX(int32_t column) { return 32 + 64 * column; }
constexpr int32_t SelectCellY(int32_t row) { return 88 + 64 * row; }
inline constexpr int32_t kSelectMapTop = 8;
inline constexpr int32_t kKanjiFileBytes = 2 * kFrameBytes;

// The title data (t_titleu.rom): the screen's 2048 colours (the layers'
// palettes among them: layer 0's palette 0 of bank 2, layer 2's of bank 4),
// then at kStageDataAt its stage data block, whose body begins with the
// program's two title blocks and the title layers' 32 colours (layer 0's
// palette, then layer 2's), then the layers' tile pages (which the title's
// image list uploads: layer 0's sky to pages 6 and 7, layer 2's two screens
// to pages 22-24, the first screen clear and the second the title's ground,
// laid out two screens high) and their maps.
inline constexpr int32_t kTitleColourBytes = 4096;
inline constexpr int32_t kTitleBlockA = kStageDataAt + kStageHeaderBytes, kTitleBlockABytes = 2410;
inline constexpr int32_t kTitleBlockB = kTitleBlockA + kTitleBlockABytes, kTitleBlockBBytes = 7104;
inline constexpr int32_t kTitleLayerColours = kTitleBlockB + kTitleBlockBBytes;
inline constexpr int32_t kTitleTilePages = AlignUp(kTitleLayerColours + 2 * 32, 2048);
inline constexpr int32_t kTitlePages16 = 2, kTitlePages32 = 3;
inline constexpr int32_t kTitleLayerMaps = kTitleTilePages + (kTitlePages16 + kTitlePages32) * kTilePageBytes;
inline constexpr int32_t kTitleFileBytes = kTitleLayerMaps + (768 + 192) * kMapEntryBytes;
inline constexpr int32_t kTitlePageX[kTitlePages16 + kTitlePages32] = {384, 448, 384, 448, 512};
inline constexpr int32_t kTitlePageY[kTitlePages16 + kTitlePages32] = {0, 0, 256, 256, 256};
inline constexpr int32_t kTitleDepth16 = 0, kTitleDepth32 = 16;
inline constexpr int32_t kTitleLayerW = 384, kTitleLayerH = 256;

// ---- Sprite banks ---------------------------------------------------------------------
//
// A frame bank: "FBNK", the frame count (16-bit), 0 (16-bit), then 32-bit
// offsets from the bank's start and sizes: the frame table, the pattern data
// and its bytes, the tile-mosaic table and its bytes, the offset table (of
// 16-bit dx, dy pairs) and its pairs. Each fighter file holds its fighter's
// bank at kFighterBankOffset (before its first block); the common bank (frames
// 0x800 on of every fighter) lies in the common patterns' file.
inline constexpr char kFrameBankTag[4] = {'F', 'B', 'N', 'K'};
enum : int32_t {
  kFbFrameCount = 4,
  kFbFrameTable = 8,
  kFbPatterns = 12,
  kFbPatternBytes = 16,
  kFbMosaic = 20,
  kFbMosaicBytes = 24,
  kFbOffsets = 28,
  kFbOffsetPairs = 32,
  kFrameBankHeaderBytes = 36,
};
inline constexpr int32_t kFighterBankOffset = 256;
// A frame record (seven words): head (bits 24-31 the frame's attribute, 0-23
// its pattern's offset in the pattern data), x and y offset (16-bit), columns,
// rows, upload width (16-bit pixels) and height (rows), four cell-mask words
// (a bit a cell, row by row from bit 31 of the first).
inline constexpr int32_t kFrameRecordBytes = 28;
// The tile-mosaic table: 48 entries of 4 bytes (dx, dy, columns | rows << 4,
// tile list), then the tile lists, 16 tile bytes each.
inline constexpr int32_t kMosaicEntries = 48, kMosaicHeadBytes = 192, kMosaicListBytes = 16;

// The common patterns' file (t_kyotu.pat): "KPAT", then 32-bit offsets from
// the file's start and counts: grid bank 1 and grid bank 2 {items, item
// count, mask words, mask word count, cell codes, cell count}, the quads'
// table {records, count}, the common frame bank's offset (0: none), the
// offset of the banks' 256 colours (the working palette's bank 9, where the
// effects' shapes, the markers and the quads take their palettes), and the
// offset of the banks' pictures: a 16-bit count, then each picture {x, y,
// w, h} (16-bit; video memory, w in 16-bit words) and its w x h words.
inline constexpr char kCommonPatternTag[4] = {'K', 'P', 'A', 'T'};
enum : int32_t {
  kCpGridBanks = 4,       // two of six words each
  kCpGridWords = 6,
  kCpQuads = 4 + 2 * 6 * 4,
  kCpQuadCount = kCpQuads + 4,
  kCpFrameBank = kCpQuadCount + 4,
  kCpColours = kCpFrameBank + 4,
  kCpPictures = kCpColours + 4,
  kCommonPatternHeaderBytes = kCpPictures + 4,
};
// A grid item: columns, rows, x offset, y offset (16-bit), first mask word,
// first cell (16-bit), palette, 0. A cell is a texture-page code (bit 7
// colour mode, bits 5-6 blend, bits 0-3 page column, bit 4 page row) and a
// tile byte (u = low nibble x 16, v = high nibble x 16); an item's cells are
// those of its present cells, in order.
inline constexpr int32_t kGridItemBytes = 12;
// A quad record: page code, palette, width and height (16-bit), u, v.
inline constexpr int32_t kQuadRecordBytes = 8;
// The cast roll's pattern file: grid bank 2 with its mask words at 0, its
// items at 0x188 and its cells from 0x590 to the end.
inline constexpr uint32_t kCastMasks = 0, kCastItems = 0x188, kCastCells = 0x590;
inline constexpr uint32_t kCastMaskWords = kCastItems / 4, kCastItemCount = (kCastCells - kCastItems) / 12;

// Where the grid banks' pictures lie in video memory (4-bit pages, uploaded
// with the common graphics): the screen works' markers, the effects' shapes
// and the portraits, and the screens' works' pictures.
inline constexpr int32_t kMarkerPageX = 704, kShapePageX = 768, kPortraitPageX = 832, kGridPageY = 0;
inline constexpr int32_t kScreenPageX = 896;
// The banks' palettes: bank 9's palettes 49 (the effects' shapes, the
// pictures row 179 picks), 50 (the markers, the quads) of pal_clut_id's
// numbering; the portraits take their side's palette of bank 8.
inline constexpr int32_t kBankColoursBank = 9, kShapePalette = 49, kMarkerPalette = 50, kPortraitItemPalette = 32;
// The fighters' ground tiles: a 4-bit page at (704, 256), of which the
// tiles' rows 0-3 (tile numbers below 0x40) are theirs, drawn in the colours
// at (160, 496): index 15 the stage's shadow colour.
inline constexpr int32_t kGroundTilesX = 704, kGroundTilesY = 256, kGroundTileRows = 64;
// The effects' pictures of the screens between fights and of the breakable
// prop (effects/continue_pictures.h) lie in the free cells of the text
// layer's font page 30 at (896, 256), which the common graphics bring and
// nothing of a stage overwrites; the page's icons keep their cell rows 9
// and 13.
inline constexpr int32_t kBetweenPageX = 896, kBetweenPageY = 256;
inline constexpr int32_t kFontIconRows[2] = {9, 13};

}  // namespace damson_layout
