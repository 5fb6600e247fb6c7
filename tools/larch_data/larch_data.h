// LARCH's placeholder data (titles/larch/data/README.md): the sound file
// LARCH.SND (a bank header whose unread bytes are map rows), the character
// file KQ_CHARS.SLD (the rest of the map, the eleven stage banks and the
// three fixed blocks, each an SLD-packed run of 4-bit TIM images in its slot
// of the bank table), and the constant data the module compiles in (colour
// tables, cell-map patterns, text-row sets, the logo, the wall map).
//
// Everything is drawn so a player can read it: ten stage pictures, the
// stages' ground, the rider's poses, letters and digits, the icons.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "titles/larch/data/disc_layout.h"

namespace larchdata {

using Bytes = std::vector<uint8_t>;

// ---- The pictures (art.cpp) -----------------------------------------------------------

// A page's image as 4-bit texels (0 clear), `w` x `h` texels.
struct Page {
  int w = 0, h = 0;
  std::vector<uint8_t> px;
};

// The background: a map cell is a 32 x 32 picture of four 16 x 16 tiles
// (lower left, upper left, lower right, upper right) in one palette.
struct Cell {
  uint8_t px[32][32];  // row 0 at the top
};
// Cell c of bank 0 (0-79) or of stage bank b (1-10, 0-168 counted from the
// bank's first).
Cell BankZeroCell(int c);
Cell StageCell(int bank, int cb);
// The palette a cell of bank 0 or of stage bank b is drawn with.
int BankZeroPalette(int c);
int StagePalette(int bank, int cb);
// Whether the cell is a wall to the rider, by quarter (bit 0 lower left,
// 1 upper left, 2 lower right, 3 upper right).
int BankZeroWalls(int c);
int StageWalls(int bank, int cb);

// The pages of a stage bank (bank 0: 2), each 240 x 240 texels.
std::vector<Page> BankPages(int bank);
// Block A's 10 sprite sheets, block B's 3 character pages, block C's page.
std::vector<Page> SpritePages();
std::vector<Page> CharacterPages();
Page PlanePage();

// The background's 16 palettes, the sprites', the characters' 48, the
// plane's six rows, and the 16-colour row 1 (15-bit colours).
std::vector<uint16_t> BackgroundColours();
std::vector<uint16_t> SpriteColours();
std::vector<uint16_t> CharacterColours();  // 768
std::vector<uint16_t> PlaneColours();      // 6 x 256
std::vector<uint16_t> Row1Colours();

// The logo's 7 x 28 cells: codes less 256 and colours.
void LogoCells(uint8_t codes[7][28], uint8_t colours[7][28]);

// ---- The map (map.cpp) ------------------------------------------------------------------

// The 64 KB map as words (2048 rows of 8 cells), the header rows of the
// sound file already laid over it, and the wall map from it.
std::vector<uint32_t> MapWords();
std::vector<uint8_t> WallMap(const std::vector<uint32_t>& map);
// A map cell's word: cell index, palette, flip.
uint32_t CellWord(int cell, int palette, int flip = 0);

// ---- The files (files.cpp) --------------------------------------------------------------

// The sound bank header's program of each keyed code, by index: {code,
// sample}.
struct Program {
  int code, sample;
};
std::vector<Program> Programs();
// The header bytes of the sound file (18,464 bytes) laid over the map's
// first rows.
Bytes SoundFile();
// Packs `raw` and fills the stream out to `length` bytes with literal zero
// bytes; empty when the packed run is longer.
Bytes PackInto(const Bytes& raw, uint32_t length);
// The unpacked run of an entry's images (4-bit TIMs without colours).
Bytes BankRun(int bank);
Bytes BlockRun(char block);  // 'A', 'B', 'C'
// The whole character file; an error (empty file) when an entry does not
// fit its slot or unpacks past the work buffer, with the reason in `error`.
Bytes CharsFile(std::string& error);
// The module's constant data as C++ initialisers.
std::string TablesSource();

// The record-area block (547 bytes) of a fresh start, and a checkpoint
// block (104) of a game at stage 3 (fuzz seeds).
Bytes SettingsBlock();
Bytes CheckpointBlock();

}  // namespace larchdata
