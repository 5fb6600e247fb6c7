// The layout of the opening demonstration's five files, ours (the program
// keeps it compiled in, as it does data_layout.h's): every one of them is an
// opening file, "KOPN" then 32-bit words from the file's start: the quads'
// table {records, count} (kQuadRecordBytes each), the colours {offset,
// count}, the pictures' offset (0: none), whose list is the common
// patterns' form (a 16-bit count, then each picture {x, y, w, h}, 16-bit, w
// in 16-bit words of video memory, and its w x h words), and the offset of
// a grid bank's six words (0: none; the common patterns' form). The demos'
// loaders read by it and tools/damson_data writes by it.
//
// openobj.rom brings the quads the opening's works draw (their patterns
// index its table), their pictures and the opening's 320 colours;
// opscr1.dat the scroll works' pictures; op00.psr the first and second
// stills, op03.psr the third (each still two pictures at the still's place,
// then the next still's, and 16 colours a still, in the same order): the
// first, second and third image lists. openscr.psc is not one of them: it
// is the opening's stage screen (data_layout.h's form, its colours then
// its stage data block), whose layers 0 and 2 the show scrolls.
#pragma once

#include <cstdint>

namespace damson_layout {

inline constexpr char kOpeningFileTag[4] = {'K', 'O', 'P', 'N'};
enum : int32_t {
  kOpQuads = 4,
  kOpQuadCount = 8,
  kOpColours = 12,
  kOpColourCount = 16,
  kOpPictures = 20,
  kOpGrid = 24,
  kOpeningHeaderBytes = 28,
};

// The quads' patterns of the works (0 the burst's picture, 1-26 the pieces,
// panel, tiles, scroll pictures and bars).
inline constexpr int32_t kOpeningQuads = 27;
// The opening's colours in openobj.rom.
inline constexpr int32_t kOpeningColourCount = 320;
// The works' pictures: 4-bit pages 1-5 of the first row (video memory 64,
// 0 to 383, 255) and the scroll works' on pages 19-21 (192, 256 on); their
// palettes are bank 7's first two (16 and 17), which the opening fills
// with the first 32 colours of its table.
inline constexpr int32_t kOpeningObjectPageX = 64, kOpeningScrollPageX = 192, kOpeningScrollPageY = 256;
inline constexpr int32_t kOpeningQuadPalette = 16;
// The logo still's glyphs: codes 208-223 (cell row 13) of the third works'
// page (192, 0), its top half in cells 208-215 and its bottom in 216-223,
// drawn in the text palette's first 16 colours (the opening table's first).
inline constexpr int32_t kOpeningLogoCode = 208;
// The stills (384 x 256, 4-bit) one after another at one place, pages 17
// and 18 (64, 256); drawn in bank 8's first palette.
inline constexpr int32_t kOpeningStillX = 64, kOpeningStillY = 256;
inline constexpr int32_t kOpeningStillW = 384, kOpeningStillH = 256;
inline constexpr int32_t kOpeningStills = 3;
inline constexpr int32_t kOpeningStillPictures = 2;
// The two stills' files (op00.psr, op03.psr): their first still and how
// many they hold.
inline constexpr int32_t kOpeningStillsFirst[2] = {0, 2}, kOpeningStillsIn[2] = {2, 1};
// The opening's stage screen: layer 0 on the tables from entry 0 (pages
// 6 on), layer 2 from 16 (pages 22 on), as the title's; their colours are
// the first palettes of its banks 2 and 4, which the opening copies (banks
// 2-5) when it loads.
inline constexpr int32_t kOpeningScreenDepth16 = 0, kOpeningScreenDepth32 = 16;
inline constexpr int32_t kOpeningScreenBackBank = 2, kOpeningScreenFrontBank = 4, kOpeningScreenBanks = 4;
// It ends before op00.psr, which loads 0x20000 bytes after it.
inline constexpr int32_t kOpeningScreenBytesMax = 0x20000;

// The ending's backdrops (hxen.pac, the first file of the ending's list): a
// grid bank of four items shared by the twelve characters (the backdrop's
// left and right halves, 12 x 15 cells, and the two watchers, 2 x 3 cells),
// whose cells lie on pages 1-3 of the first row (64, 0 on); three pictures
// a character, in character order (the backdrop's two pages and the
// watchers' page), of which the winner's are uploaded; and 32 colours a
// character (its backdrop's palette, then its watchers'), which go to bank
// 8's first two palettes (32 and 33).
inline constexpr int32_t kEndingItems = 4, kEndingPicturesPerCharacter = 3, kEndingColoursPerCharacter = 32;
inline constexpr int32_t kEndingPageX = 64, kEndingHalfColumns = 12, kEndingRows = 15;
inline constexpr int32_t kEndingWatcherColumns = 2, kEndingWatcherRows = 3;
inline constexpr int32_t kEndingPalette = 32;

}  // namespace damson_layout
