// JUNIPER's ROM image: its tables, each at the address the program's layout
// gives (titles/juniper/data/rom_layout.h), laid into the 40 KB image the
// module compiles in.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "tools/pixelart/pixelart.h"

namespace juniper_data {

struct RomTable {
  std::string name;
  uint16_t address = 0;
  std::vector<uint8_t> bytes;
  // An object list of the attract scenes (its count first), which the
  // builder refuses with more records than the enemy slots hold.
  bool object_list = false;
};

// A record of an object list: the aiming script (in path mode the path),
// the kind - 5 (bit 7: path mode, bits 4-5 the path's end), the appear
// delay and the position.
struct ObjectRecord {
  uint8_t script, kind, delay, p, q;
};
std::vector<uint8_t> ObjectList(const std::vector<ObjectRecord>& records);

// The shot's cells in the text layer: the table of 64 entries of 6 codes
// and the glyphs the character sheet draws for them (an 8 x 8 mask each,
// row 0 at the top, bit 7 the left pixel).
struct ShotGlyph {
  uint8_t code;
  uint8_t rows[8];
};
struct ShotCells {
  std::vector<uint8_t> table;
  std::vector<ShotGlyph> glyphs;
};
const ShotCells& Shot();

// A text record of the text table: its text-layer address, colour and
// characters (the end mark not included).
struct TextRecord {
  uint16_t address;
  uint8_t colour;
  std::string text;
};

// The texts 0-27, by number.
const std::vector<TextRecord>& Texts();

// Every table of the image: the game's as it has them (setting switches,
// texts, rank labels, digit codes) and our placeholder ones (the logo, the
// background block).
std::vector<RomTable> RomTables();

// The attract's and the background map's tables, and the play's (RomTables
// holds them).
std::vector<RomTable> MapTables();
std::vector<RomTable> PlayTables();
std::vector<RomTable> EnemyTables();

// Of the enemy tables: path n (0-51) with its end pair, formation f (its
// count, then its members) and the record of a stage's section.
std::vector<uint8_t> PathTable(int n);
std::vector<uint8_t> FormationTable(int f);
std::vector<uint8_t> SectionRecord(int stage, int section);

// The image with `tables` laid in and zeros elsewhere. False, with the
// tables named in `error`, when two of them overlap or one leaves the ROM,
// or when an object list's count is above nine or does not match its
// length.
bool BuildRom(const std::vector<RomTable>& tables, std::vector<uint8_t>& rom, std::string& error);

// The image as the initialiser list the module compiles in.
std::string RomSource(const std::vector<uint8_t>& rom);

// A seed of the settings' fuzz target: JUNIPER's block (the shell's head,
// orientation 1, and the store at its reset, the default ranking in each
// table) and a checkpoint state of a game at stage `stage`, section
// `section`, with player 1's score; `damaged` gives the block a ranking
// that is not BCD and a lives option past the table.
std::vector<uint8_t> SettingsSeed(uint8_t stage, uint8_t section, bool damaged);

// The sound bank's header ("pBAV", version 7, bank id 0, its total size,
// 5 programs, 12 tones, 11 samples, master volume 127, pan 64), and bytes
// as an initialiser list.
inline constexpr uint16_t kBankPrograms = 5;
inline constexpr uint16_t kBankTones = 12;
inline constexpr uint16_t kBankSamples = 11;
inline constexpr uint32_t kBankTotalBytes = 124992;
std::vector<uint8_t> BankHeader();

// The 16 x 16 picture of sprite code `code` (0-255), indices 0-14 and
// clear.
pixelart::Picture SpriteTile(int code);

// The picture set's file: {u32 count 18, u32 offsets[18], u32 end}, the 17
// TIM images, then the two colour tables (128 and 32 CLUTs of 16 colours).
std::vector<uint8_t> BuildPictures();
std::string BytesSource(const std::vector<uint8_t>& bytes, const std::string& what);

}  // namespace juniper_data
