// What kauri_data's pieces share of the play: the course's tiles (their art,
// palettes and collision classes, and the characters the course is written
// in), the sprites' art by tile code, the walk figures' table that goes with
// it, and the course itself as the program compiles it in.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "titles/kauri/data/course_layout.h"
#include "tools/pixelart/pixelart.h"

namespace kauridata {

using Bytes = std::vector<uint8_t>;

// ---- Tiles (tiles.cpp) -------------------------------------------------------------

// A cell of the course: tile number and attribute (low nibble the palette,
// bit 5 mirrored).
struct CourseCell {
  uint8_t tile, attribute;
};
// The cell a character of the course's rows stands for; false for none.
bool CellOf(char ch, CourseCell& cell);
// A background tile's art in the game's orientation (x to the right, rows
// from the top), 16 x 16; an empty picture for a code without art.
pixelart::Picture TileArt(int code);
// The collision class of each tile code and the classes' bitmaps.
std::array<uint8_t, kauri_course::kTileCodes> TileClasses();
std::array<std::array<uint8_t, 8>, kauri_course::kClasses> ClassBitmaps();
// The two gate pictures' first tiles (12 each, bottom row first).
inline constexpr int kGateArtA = 96, kGateArtB = 108;
// The tile the cleared tile RAM shows.
inline constexpr int kBlankTile = 248;

// ---- Sprites (sprites.cpp) -----------------------------------------------------------

// A sprite tile's art (code 0-979, the attribute's bits 6-7 as bits 8-9) in
// the game's orientation, 16 x 16; an empty picture for a code without art.
pixelart::Picture SpriteArt(int code);
// The walk figures {layout, three tiles} by facing and frame, and the
// facings' attributes.
struct WalkTable {
  uint8_t figures[kauri_course::kFacings][kauri_course::kWalkFrames][4];
  uint8_t attributes[kauri_course::kFacings];
};
WalkTable Walks();
// The area-end pictures' tiles (attribute base 64: codes 256 on) and the
// medal's text cells of area 0.
inline constexpr int kFlagTiles = 256;

// ---- The course (course.cpp) ---------------------------------------------------------

struct Course {
  Bytes map;                                  // both halves, kMapBytes
  std::vector<std::array<uint8_t, 32>> patterns;
  std::vector<std::array<uint8_t, 4>> placements;  // the end entry last
  std::array<std::array<uint8_t, 24>, kauri_course::kAreas> gates;
  Bytes end_blob;
  std::array<std::vector<int>, kauri_course::kAreas> end_patterns;  // offsets into the blob
  std::array<uint16_t, 4> area_zero_cells;
  uint16_t extra_sprite;
  uint8_t extra_place[2];
  std::array<std::array<uint8_t, kauri_course::kDigitBytes>, 10> digits;
};
Course BuildCourse();
// What breaks the layout's rules in a course ("" when nothing does).
std::string CheckCourse(const Course& c);

// The play data (titles/kauri/data/play_data.h) as the definitions it
// compiles in; empty when the course breaks the layout, with the reason.
std::string PlayDataInc(std::string& error);

}  // namespace kauridata
