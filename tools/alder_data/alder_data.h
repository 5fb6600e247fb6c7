// Placeholder game data of ALDER in the formats its module reads: the
// graphics files (tile pages whose tiles show their page and number, and
// the text layer's fonts), the program image with palettes, a small sprite
// pattern table, the stage map pages and palette sets (screen_art.h), and
// the border wallpapers.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tools/alder_data/screen_art.h"

namespace alder_data {

// A tile page as drawn: 256 x 256 palette indices (0-15; 15 is transparent).
using Page = std::vector<uint8_t>;
inline constexpr int kPageSide = 256;

// Page p of the scroll layers (AZQ1.BIN): pages 0-7 hold the text layer's
// 8 x 8 characters, pages 8-63 16 x 16 tiles, pages 64-127 32 x 32 tiles.
Page ScrollPage(int p);
// Object page p (AZQ0.BIN pages 0-127, AZQ2.BIN pages 128-255).
Page ObjectPage(int p);
// Draws the silhouettes of the small enemies that have one over their
// tiles of object page p.
void DrawEnemySilhouettes(Page& pg, int page);

// A page in file order: 256 tiles of 16 rows x 8 bytes, or 64 tiles of 32
// rows x 16 bytes; two pixels a byte, the left one in the low nibble.
std::vector<uint8_t> PackPage16(const Page& page);
std::vector<uint8_t> PackPage32(const Page& page);
// The inverse, for checks.
Page UnpackPage16(const uint8_t* bytes);

// Object page p as ObjectPage draws it where no art covers a tile: every
// tile shows its page and number.
Page LabelledObjectPage(int p);

// The tiles and screen art of the tests' pages (every tile tells where it
// came from) or of the demo disc (game_look.h).
enum class Look { kCoordinates, kGame };

// The graphics files, 4 MB each: "AZQ0", "AZQ1" or "AZQ2".
std::vector<uint8_t> GraphicsFile(const std::string& name, Look look = Look::kCoordinates);

// The program image (big-endian, as the translated program reads it) from
// the palette and pattern sources and the screen art; false with a reason
// on a bad source.
bool BuildProgramImage(const std::string& palettes_text, const std::string& patterns_text,
                       std::vector<uint8_t>& image, std::string& error, const ScreenArt& art = CoordinateArt());
// Pattern lines (in the form of patterns.txt) for the sprites of the small
// enemies, their directions and the enemy shots.
std::string EnemyPatternsText();
// Pattern lines for the ship's turret and its segments, with their
// attachment points.
std::string TurretPatternsText();
// Pattern lines for the ships' tilts, their deaths and the charge
// indicator (the numbers alder::kPatternShipTilt and on name), and the
// tiles of object page 1 their pictures lie on: ship picture n (the tilts
// 9 x player + class, then the deaths 18 + player; 32 x 32) and
// charge glow n (0 to kChargeGlows - 1; 16 x 16).
std::string ShipPatternsText();
inline constexpr int kChargeGlows = 5;
int ShipPictureTile(int n);
int ChargeGlowTile(int n);
// Pattern lines for the large enemies' pictures, and the object pages
// those pictures lie on (false for a page that holds none).
std::string LargeEnemyPatternsText();
bool LargeEnemyPage(int p, Page& page);
// Pattern lines for the sprites of the effects (list A), and the object
// pages that hold them.
std::string EffectPatternsText();
bool IsEffectPage(int p);
Page EffectObjectPage(int p);
// The staff roll, the screens' tile lists and the leader records of the
// assembled structures, with their header longs (BuildProgramImage writes
// them into every image).
void PutEndingData(std::vector<uint8_t>& image);
// The words of the staff roll up to its end word.
uint32_t StaffRollWords();
// Text-layer pictures: a text drawn large across cols x rows tiles from
// tile code `code` (tile code + column + 16 x row).
struct TextPicture {
  int code, cols, rows;
  std::string text;
};
std::vector<TextPicture> EndingPictures();
// The program's lists the image carries (placed by BuildProgramImage):
// the aim table, the spawn lists of scene words 0-7 (0 the shared empty
// list; each without its end word) and the demo input lists (the first
// player's 12, then the second player's 8; empty: no list).
std::vector<uint8_t> AimTable();
struct SpawnEntry {
  uint16_t words[7];
};
std::vector<std::vector<SpawnEntry>> SpawnLists();
std::vector<std::vector<uint8_t>> DemoLists();

// SCR_DATA.ROM: the image with the two bytes of every 16-bit word exchanged.
std::vector<uint8_t> RomFile(const std::vector<uint8_t>& image);

// A tile of the scrolling border wallpaper (RGBA), set 1 or 2.
std::vector<uint32_t> WallpaperTile(int set, int& width, int& height);

}  // namespace alder_data
