// HAZEL's placeholder data: the two pack files (PACKPSU.BIN: seven character
// banks and nine images; PACKPS2.BIN: the sound bank's header and body and
// the program data), and the tables the module compiles in (the two scroll
// maps, the palettes, the patch blocks, the notice's and the logo's quads).
// Everything is ours, drawn so that a person sees what the code shows.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace hazel_data {

using Bytes = std::vector<uint8_t>;

// ---- The packs ----------------------------------------------------------------------

// A pack: the 16-entry directory {offset, length}, then the entries' data.
Bytes WritePack(const std::vector<Bytes>& entries);
std::vector<Bytes> PsuEntries();
std::vector<Bytes> Ps2Entries();
Bytes PackPsu();
Bytes PackPs2();

// ---- Art (4-bit texels, four to a 16-bit word, low nibble first) ------------------------

// A bank's cells, one after the other (its kind's cell geometry).
Bytes BankCells(int bank_entry);
// An image entry's rectangle of words.
Bytes ImageWords(int image_entry);
// The two 8 x 8 cells the module writes over the text bank.
Bytes PatchBlock(int i);

// ---- Program data -------------------------------------------------------------------------

// The 0xC000 bytes of the program data (every record placed apart from the
// others, checked when it is placed; the whole linked and each stage
// script walked before it is given).
Bytes ProgramData();
// Where the data holds a routine's address that linking turns into its
// row's number, and the part (0 A, 1 B, 2 C) of that row.
struct ProgramOperand {
  uint16_t at;
  int part;
};
std::vector<ProgramOperand> ProgramOperands();

// ---- Settings data --------------------------------------------------------------------------

// HAZEL's 616-byte part of the record area as a fresh start leaves it, a
// 104-byte checkpoint state in range, and a level's 96-byte table.
Bytes RecordPart();
Bytes CheckpointState();
Bytes LevelTable();

// ---- The module's tables -------------------------------------------------------------------

// The background's 64 blocks of 256 tile codes and the far layer's 64 rows
// of 128 bytes (codes, then attributes).
uint8_t BackgroundTile(int tile_x, int tile_y);
Bytes BackgroundMap();
Bytes FarMap();
// The palette groups {staging index, count} and their colours, in order.
struct PaletteGroup {
  int at;
  int count;
};
std::vector<PaletteGroup> PaletteGroups();
std::vector<uint16_t> PaletteColours();

// The initialisers of the module's tables, as C++ source.
std::string BackgroundMapSource();
std::string FarMapSource();
std::string PaletteSource();
std::string PatchSource();
std::string QuadsSource();

}  // namespace hazel_data
