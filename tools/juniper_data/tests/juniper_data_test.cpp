// JUNIPER's ROM image: the game's tables read back at their addresses with
// their values, the texts' records where the start-up's cut expects them,
// and the layout's refusals.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "titles/juniper/data/rom_layout.h"
#include "tools/juniper_data/juniper_data.h"

namespace {

using juniper_data::BuildRom;
using juniper_data::RomTable;

std::vector<uint8_t> Rom() {
  std::vector<uint8_t> rom;
  std::string error;
  EXPECT_TRUE(BuildRom(juniper_data::RomTables(), rom, error)) << error;
  return rom;
}

std::vector<uint8_t> At(const std::vector<uint8_t>& rom, uint16_t address, size_t n) {
  return std::vector<uint8_t>(rom.begin() + address, rom.begin() + address + n);
}

uint16_t Word(const std::vector<uint8_t>& rom, uint16_t address) { return uint16_t(rom[address] | rom[address + 1] << 8); }

// Text n as its record holds it, up to the end mark.
std::string Text(const std::vector<uint8_t>& rom, int n, uint16_t* address = nullptr, uint8_t* colour = nullptr) {
  uint16_t at = Word(rom, uint16_t(jrom::kTextTable + 2 * n));
  if (address) *address = Word(rom, at);
  if (colour) *colour = rom[at + 2];
  std::string text;
  for (at = uint16_t(at + 3); rom[at] != jrom::kTextEnd; ++at) text += char(rom[at]);
  return text;
}

TEST(JuniperRom, TheGamesTablesReadBackAtTheirAddresses) {
  const std::vector<uint8_t> rom = Rom();
  ASSERT_EQ(rom.size(), 0xA000u);
  EXPECT_EQ(At(rom, 0x0166, 4), (std::vector<uint8_t>{3, 2, 1, 5}));
  EXPECT_EQ(At(rom, 0x0156, 16), (std::vector<uint8_t>{1, 1, 3, 1, 1, 3, 5, 1, 1, 2, 4, 1, 2, 1, 1, 0}));
  EXPECT_EQ(At(rom, 0x0142, 16), (std::vector<uint8_t>{0x20, 0x60, 0x20, 0x70, 0x10, 0x60, 0x30, 0x70, 0x10, 0x50,
                                                       0x20, 0x80, 0x10, 0x70, 0x00, 0x00}));
  EXPECT_EQ(std::string(rom.begin() + 0x042E, rom.begin() + 0x042E + 15), "1ST2ND3RD4TH5TH");
  EXPECT_EQ(std::string(rom.begin() + 0x4033, rom.begin() + 0x4033 + 10), "0123456789");
  EXPECT_EQ(rom[0x4032], 0);
  EXPECT_EQ(rom[0x403D], 0);
}

TEST(JuniperRom, TheTextsTheirColoursAndPlaces) {
  const std::vector<uint8_t> rom = Rom();
  struct Given {
    const char* text;  // nullptr: ours
    uint8_t colour;
  };
  const Given given[jrom::kTexts] = {
      {"1-UP", 8}, {"2-UP", 8}, {"HI-SCORE", 8}, {"CREDIT   ", 9}, {"SCORE RANKING TABLE", 4}, {"PLAY", 1},
      {"NEW GAME", 1}, {"PUSH START BUTTON", 4}, {"ONE PLAYER ONLY", 9}, {"ONE OR TWO PLAYERS", 9},
      {"1ST BONUS 20000PTS", 2}, {"2ND BONUS 60000PTS", 2}, {"1ST BONUS 20000PTS", 2}, {"2ND BONUS 60000PTS", 2},
      {"OBJ CHARA ", 1}, {"VRAM CHARA ", 1}, {"NO.1   ", 1}, {nullptr, 1}, {"D E M O ", 1}, {"G A M E ", 1},
      {"RANKING TIMER 60 ", 1}, {nullptr, 1}, {nullptr, 1}, {nullptr, 1}, {"PLAYER 1 ", 1}, {"PLAYER 2 ", 1},
      {"READY ", 1}, {"GAME  OVER ", 1},
  };
  for (int n = 0; n < jrom::kTexts; ++n) {
    uint16_t address = 0;
    uint8_t colour = 0;
    const std::string text = Text(rom, n, &address, &colour);
    if (given[n].text) {
      EXPECT_EQ(text, given[n].text) << n;
    }
    EXPECT_FALSE(text.empty()) << n;
    EXPECT_EQ(colour, given[n].colour) << n;
    // Inside the visible text layer, but for the bomb area, which the game
    // lays 19 cells long from 0xD1E0.
    const uint32_t last = address + 32 * uint32_t(text.size() - 1);
    if (n != jrom::kTextBombArea) {
      EXPECT_GE(address, 0xD040) << n;
      EXPECT_LE(last, 0xD3BFu) << n;
    }
  }
  const std::pair<int, uint16_t> places[] = {{21, 0xD040}, {22, 0xD041}, {23, 0xD1E0}};
  for (const auto& [n, at] : places) {
    uint16_t address = 0;
    EXPECT_EQ(Text(rom, n, &address).size(), n == 23 ? 19u : 10u) << n;
    EXPECT_EQ(address, at) << n;
  }
  // Where the start-up cuts the labels: records 0 and 1.
  EXPECT_EQ(Word(rom, jrom::kTextTable), 0x04AE);
  EXPECT_EQ(Word(rom, jrom::kTextTable + 2), 0x04B6);
  EXPECT_EQ(rom[0x04B2], '-');
  EXPECT_EQ(rom[0x04B3], 'U');
  EXPECT_EQ(rom[0x04BA], '-');
  EXPECT_EQ(rom[0x04BB], 'U');
  // The bonus digits and the timer's seconds are drawn over their texts.
  uint16_t address = 0;
  EXPECT_EQ(Text(rom, 10, &address).substr(10, 2), "20");
  EXPECT_EQ(address + 32 * 10, 0xD24A);
  EXPECT_EQ(Text(rom, 11, &address).substr(10, 2), "60");
  EXPECT_EQ(address + 32 * 10, 0xD248);
  EXPECT_EQ(Text(rom, 20, &address).substr(14, 2), "60");
  EXPECT_EQ(address + 32 * 14, 0xD2D2);
}

TEST(JuniperRom, OursInTheGamesForms) {
  const std::vector<uint8_t> rom = Rom();
  int lit = 0;
  for (int k = 0; k < jrom::kLogoColumns * jrom::kLogoRows; ++k) {
    EXPECT_LT(rom[jrom::kLogoCodes + k], 16) << k;  // quarter masks: codes 0x80-0x8F on screen
    lit += rom[jrom::kLogoCodes + k] != 0;
    EXPECT_NE(rom[jrom::kLogoColours + k], 0) << k;
  }
  EXPECT_GT(lit, 40);
  for (int k = 0; k < jrom::kBlockRows * jrom::kBlockColumns; ++k) EXPECT_LT(rom[jrom::kBlockCodes + k], 32) << k;
}

TEST(JuniperRom, TheLayoutRefusesOverlapsAndTablesPastTheRom) {
  struct Case {
    std::vector<RomTable> tables;
    const char* error;  // nullptr: laid
  };
  const Case cases[] = {
      {{{"a", 0x0100, {1, 2, 3}}, {"b", 0x0103, {4}}}, nullptr},
      {{{"a", 0x0100, {1, 2, 3}}, {"b", 0x0102, {4}}}, "b (0x0102-0x0102) overlaps a (0x0100-0x0102)"},
      {{{"b", 0x00FF, {4, 5}}, {"a", 0x0100, {1}}}, "a (0x0100-0x0100) overlaps b (0x00FF-0x0100)"},
      {{{"end", 0x9FFE, {1, 2}}}, nullptr},
      {{{"end", 0x9FFF, {1, 2}}}, "end (0x9FFF-0xA000) leaves the ROM (0x0000-0x9FFF)"},
  };
  for (const Case& c : cases) {
    std::vector<uint8_t> rom;
    std::string error;
    const bool laid = BuildRom(c.tables, rom, error);
    EXPECT_EQ(laid, c.error == nullptr) << error;
    if (c.error) {
      EXPECT_EQ(error, c.error);
    }
  }
  std::vector<RomTable> tables = juniper_data::RomTables();  // the image's own tables, one moved
  tables.push_back({"stray", 0x0152, {0, 0, 0, 0, 0, 0, 0}});
  std::vector<uint8_t> rom;
  std::string error;
  EXPECT_FALSE(BuildRom(tables, rom, error));
  EXPECT_NE(error.find("coinage pairs"), std::string::npos) << error;
}

TEST(JuniperRom, TheSourceHoldsEveryByteInOrder) {
  const std::vector<uint8_t> rom = Rom();
  const std::string source = juniper_data::RomSource(rom);
  std::vector<uint8_t> read;
  for (size_t at = source.find("0x"); at != std::string::npos; at = source.find("0x", at + 1)) {
    read.push_back(uint8_t(std::stoul(source.substr(at, 4), nullptr, 16)));
  }
  EXPECT_EQ(read, rom);
}

}  // namespace
