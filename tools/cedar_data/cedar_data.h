// CEDAR's placeholder game data: the numbered files of the packed area
// (the program data image, the sound-bank data, the start-up image and the
// stand-in program's data), the row file the start-up reads, and the
// border wallpapers. The demo disc gets the game's look (a sky, hills, a
// path, a hero and creatures, and a font that reads); the tests' disc gets
// tiles and sprites whose every cell shows its page and number, and
// palettes whose every colour tells its group, palette and index.
#pragma once

#include <cstdint>
#include <vector>

#include "tools/pixelart/pixelart.h"

namespace cedardata {

enum class Look { kGame, kCoordinates };

// Texture pages 12-15 as one 1024 x 240 picture of 4-bit indices (page p
// from x = 256 x (p - 12)).
pixelart::Picture StandinPages(Look look);
// Palette memory: 4 groups x 32 palettes x 16 words (brightness 15 and a
// 12-bit colour), little-endian.
std::vector<uint8_t> StandinPalettes(Look look);
// The maps of layers 3 and 2 (16 KB each), as the stand-in's data file
// holds them.
std::vector<uint8_t> StandinMaps();

// The files, each its whole length.
std::vector<uint8_t> ProgramDataFile();
std::vector<uint8_t> SoundBankDataFile();
std::vector<uint8_t> StartupImageFile(Look look);
std::vector<uint8_t> StandinDataFile(Look look);
std::vector<uint8_t> RowFile();
// The console-version option menu's images (one TIM): its font and the
// pictures of its card screens.
std::vector<uint8_t> CardMenuImageFile();
// A border wallpaper tile (RGBA, 64 x 64): leaves in green (set 1) or in
// autumn colours (set 2).
std::vector<uint32_t> WallpaperTile(int set, int& width, int& height);

}  // namespace cedardata
