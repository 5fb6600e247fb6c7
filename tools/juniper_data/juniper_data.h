// JUNIPER's ROM image: its tables, each at the address the program's layout
// gives (titles/juniper/data/rom_layout.h), laid into the 40 KB image the
// module compiles in.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace juniper_data {

struct RomTable {
  std::string name;
  uint16_t address = 0;
  std::vector<uint8_t> bytes;
};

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

// The attract's and the background map's tables (RomTables holds them).
std::vector<RomTable> MapTables();

// The image with `tables` laid in and zeros elsewhere. False, with the
// tables named in `error`, when two of them overlap or one leaves the ROM.
bool BuildRom(const std::vector<RomTable>& tables, std::vector<uint8_t>& rom, std::string& error);

// The image as the initialiser list the module compiles in.
std::string RomSource(const std::vector<uint8_t>& rom);

// The sound bank's header ("pBAV", version 7, bank id 0, its total size,
// 5 programs, 12 tones, 11 samples, master volume 127, pan 64), and bytes
// as an initialiser list.
inline constexpr uint16_t kBankPrograms = 5;
inline constexpr uint16_t kBankTones = 12;
inline constexpr uint16_t kBankSamples = 11;
inline constexpr uint32_t kBankTotalBytes = 124992;
std::vector<uint8_t> BankHeader();

// The picture set's file: {u32 count 18, u32 offsets[18], u32 end}, the 17
// TIM images, then the two colour tables (128 and 32 CLUTs of 16 colours).
std::vector<uint8_t> BuildPictures();
std::string BytesSource(const std::vector<uint8_t>& bytes, const std::string& what);

}  // namespace juniper_data
