// What kauri_data's pieces share of the play: the course's tiles (their art,
// palettes and collision classes, and the characters the course is written
// in), the sprites' art by tile code, the walk figures' table that goes with
// it, and the course itself as the program compiles it in.
#pragma once

#include <array>
#include <cstdint>
#include <map>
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
// The area-end pictures' tiles (attribute base 192: codes 768 on, clear of the
// helicopter's in the third bank) and the medal's text cells of area 0.
inline constexpr int kFlagAttribute = 192;
inline constexpr int kFlagTiles = 768 + 200;
// The figures the enemies' art is drawn from (32 x 32 canvases): the
// player's walk, its fall (poses as the death's), its throw, the blast; and
// sprite k of a canvas cut by a figure layout (0-2).
pixelart::Picture PlayerFigure(float deg, int frame);
pixelart::Picture FallenFigure(int pose);
pixelart::Picture ThrowFigure(int stage);
pixelart::Picture BlastArt(int stage);
pixelart::Picture FigureTile(const pixelart::Picture& canvas, int layout, int k);
// The codes of the first bank (attributes below 64) that no fixed picture
// takes, in order: the player's facings that the game does not fix take the
// first 48, the soldiers' the next 36.
const std::vector<int>& SpareFigureCodes();
inline constexpr int kPlayerSpareCodes = 0, kSoldierSpareCodes = 48;

// ---- The enemies (enemy_art.cpp, enemies.cpp) -------------------------------------

// The soldiers' walk figures {layout, three tiles} by facing and frame.
struct SoldierWalkTable {
  uint8_t figures[kauri_course::kFacings][kauri_course::kWalkFrames][4];
};
SoldierWalkTable SoldierWalks();
// The placed kinds' patterns (count, attribute base, pairs {offset, tile})
// that the art is drawn for and the program compiles in.
struct EnemyPatterns {
  std::array<std::array<std::array<uint8_t, 6>, 4>, 2> drifters;
  std::array<std::array<uint8_t, 6>, 5> emplacement;
  std::array<std::array<std::array<uint8_t, 12>, 2>, 2> tank;
  std::array<uint8_t, 6> door_frame, door_leaf;
  std::array<uint8_t, 20> gate_frame;
  std::array<std::array<uint8_t, 18>, 2> gate_leaves;
  std::array<std::array<uint8_t, 14>, 4> crossing;
  std::array<uint8_t, 16> descending;
};
const EnemyPatterns& EnemyPatternSet();
// The enemies' pictures, added to the sprites' sheet by code.
void AddEnemyArt(std::map<int, pixelart::Picture>& tiles);
// What breaks the scripts' rule (each, read from its start, ends in 0xFF
// inside the script data): "" when nothing does.
std::string CheckScripts(const std::vector<uint8_t>& scripts, const std::vector<int>& starts);
// The enemies' data (titles/kauri/data/enemy_data.h) as the definitions it
// compiles in; empty when it breaks a rule, with the reason.
std::string EnemyDataInc(std::string& error);

// ---- The helicopter (heli_art.cpp) ------------------------------------------------

// The helicopter's body, rotor and figure pictures, added to the sheet.
void AddHelicopterArt(std::map<int, pixelart::Picture>& tiles);
// The rotor frames (kRotorFrameTable) as the definition the program
// compiles in; empty when a frame needs more than the rotor's entries, with
// the reason.
std::string RotorFramesInc(std::string& error);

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
