// ILEX's placeholder data (tools/ilex_data): the data image the module
// inflates (titles/ilex/data/image_layout.h, its ROM part
// titles/ilex/data/rom_layout.h) with its pictures, palettes and ROM
// tables, and the border wallpapers. All of it is ours: a splash with the
// name over a night scene, an 8 x 8 font, the program's tiles and
// sprites; with the coordinate look every tile shows its code and every
// colour tells its palette and index.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace ilexbuild {

enum class Look { kGame, kCoordinates };

// The data image's 883 sectors, before compression (the file is their gzip,
// toolfiles::Gzip); false with the reason when a part does not fit.
bool DataImage(Look look, std::vector<uint8_t>& image, std::string& error);
// The ROM part: the five banks (40,960 bytes) and the image from 0x4000 on
// (49,152 bytes), our tables placed; false with the reason when a table
// overlaps another or runs into the next fixed address.
bool RomPart(std::vector<uint8_t>& banks, std::vector<uint8_t>& fixed, std::string& error);
// The game tables of ours into the banks and the fixed data; the records
// they point at from `room` on (moved past them); false with the reason
// when they run into the tables above the free room.
bool GameTables(std::vector<uint8_t>& banks, std::vector<uint8_t>& fixed, uint32_t& room, std::string& error);

class Rom;
class Room;
// The stages of ours: the world map, its screens, blocks and map events,
// the stages' lists and tables, the demonstrations' input, the camera's,
// the aiming and the sprites' tables; their records in `room`.
bool StageTables(Rom& rom, Room& room, std::string& error);
// The player's scripts, poses, speeds and arcs, the shots' tables.
bool PlayerTables(Rom& rom, Room& room, std::string& error);
// The enemies' tables, boxes, explosions and end frames.
bool EnemyTables(Rom& rom, Room& room, std::string& error);
// The ordinary enemies' tables of types 1, 2, 4 and 5 (scripts, move
// tables, times and lists).
bool FoeTables(Rom& rom, Room& room, Room& bank4, std::string& error);
// The guardians' tables (scripts, speeds, times, heights, directions).
bool GuardianTables(Rom& rom, Room& room, Room& bank4, std::string& error);
// The blocks' kinds, scripts, move tables and paths by type, the boxes'
// points, the opened box, and the blocks against the shots.
bool BlockTables(Rom& rom, Room& room, std::string& error);
// The items' offsets, flags, show scripts, bonus and score entries and the
// blank script.
bool ItemTables(Rom& rom, Room& room, std::string& error);
// The map events' generator lists (two a stage from stage 1 on), the spawn lists and rest
// scripts by type, the large types, the stages' first event ids and the
// item stir's tables.
bool SpawnTables(Rom& rom, Room& room, std::string& error);
// The flow's tables: the stage entry words, the weapon check's codes, the
// map screen's picture and markers, the clear walk's script, the exit key,
// the gate, the clear texts and bonus requests.
bool FlowTables(Rom& rom, Room& room, std::string& error);
// The three background sheets (768 x 256 palette indices).
// The stage whose palette block starts at (x, y), or -1; a stage's colour.
// The stage whose colours a palette block holds (kLightningBlock: the
// woods lightened), or -1.
inline constexpr int kLightningBlock = 100;
int StageOfPaletteBlock(int x, int y);
uint16_t StageColour(int stage, int row, int index);
// The palette position the colour cycling of stage 0 or 3 uses, and the
// byte offset into the second title picture its 16 colours are read from.
struct CyclePlace {
  int x, y, row;  // the palette block, and the row the cycling changes
  uint32_t offset;
};
CyclePlace CycleOf(int stage);

// The pictures, each a TIM image's bytes, and the raw picture column.
std::vector<uint8_t> SplashTim(Look look);
std::vector<uint8_t> FontTim(Look look);
std::vector<uint8_t> PaletteRecord(Look look);
std::vector<uint8_t> SpriteSheetTim(Look look);
std::vector<uint8_t> BackgroundSheetTim(Look look);
std::vector<uint16_t> PictureColumn(Look look);

// A border wallpaper's tile (set 1 or 2): RGBA pixels.
std::vector<uint32_t> WallpaperTile(int set, int& width, int& height);

// 15-bit colour of the earlier console from 5-bit channels.
constexpr uint16_t Rgb5(int r, int g, int b) { return uint16_t((r & 31) | (g & 31) << 5 | (b & 31) << 10); }

}  // namespace ilexbuild
