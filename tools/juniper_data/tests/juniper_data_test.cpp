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

// Builds the image afresh for the calling test. A refusal is reported with BuildRom's own message;
// gtest's ASSERT macros can't be used here because the function returns a value.
std::vector<uint8_t> Rom() {
  std::vector<uint8_t> rom;
  std::string error;
  EXPECT_TRUE(BuildRom(juniper_data::RomTables(), rom, error)) << error;
  return rom;
}

// Nothing checks the range, so `address + n` must stay within the image's 0xA000 bytes.
std::vector<uint8_t> At(const std::vector<uint8_t>& rom, uint16_t address, size_t n) {
  return std::vector<uint8_t>(rom.begin() + address, rom.begin() + address + n);
}

// Words lie low byte first: the bytes 0xAE, 0x04 read as 0x04AE.
uint16_t Word(const std::vector<uint8_t>& rom, uint16_t address) { return uint16_t(rom[address] | rom[address + 1] << 8); }

// Text n as its record holds it, up to the end mark.
std::string Text(const std::vector<uint8_t>& rom, int n, uint16_t* address = nullptr, uint8_t* colour = nullptr) {
  // The text table holds a two-byte pointer per text. The record it leads to is a screen address
  // in two bytes, a colour at offset 2, and the characters from offset 3 up to the end mark.
  uint16_t at = Word(rom, uint16_t(jrom::kTextTable + 2 * n));
  if (address) *address = Word(rom, at);
  if (colour) *colour = rom[at + 2];
  std::string text;
  for (at = uint16_t(at + 3); rom[at] != jrom::kTextEnd; ++at) text += char(rom[at]);
  return text;
}

TEST(JuniperRom, TheGamesTablesReadBackAtTheirAddresses) {
  const std::vector<uint8_t> rom = Rom();
  // Fatal, because the reads below index the image without bounds checks.
  ASSERT_EQ(rom.size(), 0xA000u);
  EXPECT_EQ(At(rom, 0x0166, 4), (std::vector<uint8_t>{3, 2, 1, 5}));
  // These sixteen bytes end at 0x0165, right before the start lives at 0x0166, so neither table
  // can grow without moving the other.
  EXPECT_EQ(At(rom, 0x0156, 16), (std::vector<uint8_t>{1, 1, 3, 1, 1, 3, 5, 1, 1, 2, 4, 1, 2, 1, 1, 0}));
  EXPECT_EQ(At(rom, 0x0142, 16), (std::vector<uint8_t>{0x20, 0x60, 0x20, 0x70, 0x10, 0x60, 0x30, 0x70, 0x10, 0x50,
                                                       0x20, 0x80, 0x10, 0x70, 0x00, 0x00}));
  EXPECT_EQ(std::string(rom.begin() + 0x042E, rom.begin() + 0x042E + 15), "1ST2ND3RD4TH5TH");
  EXPECT_EQ(std::string(rom.begin() + 0x4033, rom.begin() + 0x4033 + 10), "0123456789");
  // The digits fill 0x4033 to 0x403C. The bytes on both sides belong to no table and show the zero
  // fill of BuildRom.
  EXPECT_EQ(rom[0x4032], 0);
  EXPECT_EQ(rom[0x403D], 0);
}

TEST(JuniperRom, TheTextsTheirColoursAndPlaces) {
  const std::vector<uint8_t> rom = Rom();
  struct Given {
    const char* text;  // nullptr: ours
    uint8_t colour;
  };
  // The rows follow the order of Texts(), as the index is the text's number. A null text skips the
  // wording check, but the colour is still compared.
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
    // An empty text would make `size() - 1` wrap in the computation of `last`.
    EXPECT_FALSE(text.empty()) << n;
    EXPECT_EQ(colour, given[n].colour) << n;
    // Inside the visible text layer, but for the bomb area, which the game
    // lays 19 cells long from 0xD1E0.
    const uint32_t last = address + 32 * uint32_t(text.size() - 1);
    // Successive characters lie 32 addresses apart. Text 10 has 18 characters from 0xD10A, so its
    // last is at 0xD10A + 32 * 17 = 0xD32A. The bomb area's nineteenth cell falls at 0xD420, past
    // the upper limit, hence the exception.
    if (n != jrom::kTextBombArea) {
      EXPECT_GE(address, 0xD040) << n;
      EXPECT_LE(last, 0xD3BFu) << n;
    }
  }
  // These three texts are blanks, so their length and place are what is checked.
  const std::pair<int, uint16_t> places[] = {{21, 0xD040}, {22, 0xD041}, {23, 0xD1E0}};
  for (const auto& [n, at] : places) {
    uint16_t address = 0;
    EXPECT_EQ(Text(rom, n, &address).size(), n == 23 ? 19u : 10u) << n;
    EXPECT_EQ(address, at) << n;
  }
  // Where the start-up cuts the labels: records 0 and 1.
  EXPECT_EQ(Word(rom, jrom::kTextTable), 0x04AE);
  // Record 0 takes 2 address bytes, 1 colour, 4 characters and the end mark, 8 in all: 0x04AE + 8
  // = 0x04B6. Changing the length of "1-UP" would shift the records behind it and break the fixed
  // addresses below.
  EXPECT_EQ(Word(rom, jrom::kTextTable + 2), 0x04B6);
  EXPECT_EQ(rom[0x04B2], '-');
  EXPECT_EQ(rom[0x04B3], 'U');
  EXPECT_EQ(rom[0x04BA], '-');
  EXPECT_EQ(rom[0x04BB], 'U');
  // The bonus digits and the timer's seconds are drawn over their texts.
  uint16_t address = 0;
  // "1ST BONUS " is ten characters long, so the digits start at offset 10, which is 10 * 32 =
  // 0x140 addresses on: 0xD10A + 0x140 = 0xD24A. Rewording a text before its digits would move
  // them away from the place where they are redrawn.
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
    // Counts the cells with some pixel set, so that a blank logo, which would pass the range check
    // above, fails below.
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
  // An error names the table with the higher address first, then the one it runs into. The two
  // "end" cases bracket the limit: two bytes at 0x9FFE end exactly at 0xA000 and are laid, while
  // at 0x9FFF they end one byte beyond it.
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
  // The stray covers 0x0152 to 0x0158. It starts right after the bonus pairs and runs into the
  // coinage pairs at 0x0156, so that is the name the error must hold. Being added last, it also
  // needs BuildRom's sort to be caught.
  tables.push_back({"stray", 0x0152, {0, 0, 0, 0, 0, 0, 0}});
  std::vector<uint8_t> rom;
  std::string error;
  EXPECT_FALSE(BuildRom(tables, rom, error));
  EXPECT_NE(error.find("coinage pairs"), std::string::npos) << error;
}

TEST(JuniperRom, ThePlayTablesAsTheGameHasThem) {
  const std::vector<uint8_t> rom = Rom();
  // Score values as shown 0005 ... 5000, low byte first.
  EXPECT_EQ(At(rom, 0x0752, 6), (std::vector<uint8_t>{0x05, 0x00, 0x10, 0x00, 0x20, 0x00}));
  // Entries 17 to 19, the values 0800, 1000 and 5000.
  EXPECT_EQ(At(rom, 0x0752 + 2 * 17, 6), (std::vector<uint8_t>{0x00, 0x08, 0x00, 0x10, 0x00, 0x50}));
  const uint16_t fields[5] = {0xD22D, 0xD22B, 0xD229, 0xD227, 0xD225};
  for (int r = 0; r < 5; ++r) EXPECT_EQ(Word(rom, uint16_t(0x13E9 + 2 * r)), fields[r]) << r;
  EXPECT_EQ(At(rom, 0x14DE, 4), (std::vector<uint8_t>{52, 39, 26, 13}));
  EXPECT_EQ(At(rom, 0x1A63, 16), (std::vector<uint8_t>{4, 3, 3, 3, 3, 3, 2, 2, 2, 2, 1, 1, 1, 1, 1, 0}));
  EXPECT_EQ(At(rom, 0x196B, 17), (std::vector<uint8_t>{0x06, 5, 0x0A, 3, 0x0E, 3, 0x0A, 3, 0x0E, 3, 0x12, 6, 0x16, 8,
                                                       0x1A, 10, 0xFF}));
  EXPECT_EQ(At(rom, 0x28CD, 10), (std::vector<uint8_t>{0xAF, 0xE1, 0x32, 0x7D, 0x4B, 0x00, 0x96, 0xC8, 0x64, 0x19}));
  EXPECT_EQ(At(rom, 0x26A7, 8), (std::vector<uint8_t>{0, 10, 11, 12, 12, 11, 10, 0}));
  // Speed 0's words and the first word of every table (S itself).
  const uint16_t speed0 = Word(rom, 0x9C20);
  const uint16_t want0[] = {256, 255, 254, 253};
  for (int k = 0; k < 4; ++k) EXPECT_EQ(Word(rom, uint16_t(speed0 + 2 * k)), want0[k]) << k;
  EXPECT_EQ(Word(rom, uint16_t(speed0 + 2 * 29)), 37);
  EXPECT_EQ(Word(rom, uint16_t(speed0 + 2 * 30)), 25);
  EXPECT_EQ(Word(rom, uint16_t(speed0 + 2 * 31)), 12);
  const uint16_t s[14] = {0x0100, 0x011A, 0x0133, 0x014D, 0x0167, 0x0180, 0x019A,
                          0x01B3, 0x01CC, 0x01E7, 0x0200, 0x0233, 0x0266, 0x029A};
  // The inner read takes the table's pointer, the outer one its first word.
  for (int i = 0; i < 14; ++i) EXPECT_EQ(Word(rom, Word(rom, uint16_t(0x9C20 + 2 * i))), s[i]) << i;
  // The 32 words of the last speed take 64 bytes, which must end within the ROM.
  EXPECT_LE(Word(rom, uint16_t(0x9C20 + 2 * 13)) + 64u, 0xA000u);
  // Aiming scripts 0-6: six steps {point s, 240 frames}; 7 ends at once.
  for (int n = 0; n < 8; ++n) {
    const uint16_t at = Word(rom, uint16_t(0x24B4 + 2 * n));
    if (n == 7) {
      EXPECT_EQ(rom[at], 0xFF);
    } else {
      // The point is in the high four bits and 15 in the low four, so script 3 is six bytes of
      // 0x3F. With points up to 6 no step can be mistaken for the 0xFF that ends the script.
      EXPECT_EQ(At(rom, at, 7), (std::vector<uint8_t>{uint8_t(n << 4 | 15), uint8_t(n << 4 | 15), uint8_t(n << 4 | 15),
                                                      uint8_t(n << 4 | 15), uint8_t(n << 4 | 15), uint8_t(n << 4 | 15),
                                                      0xFF}))
          << n;
    }
  }
}

// Ours: the demo scripts move, launch and never end a byte at once; the
// shot's cells draw the same bolt at every position, with codes no text
// uses; the title lists are object lists.
TEST(JuniperRom, OurPlayTablesInTheGamesForms) {
  const std::vector<uint8_t> rom = Rom();
  for (int d = 0; d < 3; ++d) {
    const uint16_t control[3] = {0x169E, 0x17AE, 0x1876}, launch[3] = {0x1618, 0x1630, 0x1648};
    for (int k = 0; k < 100; ++k) EXPECT_GE(rom[control[d] + k] & 15, 2) << d << " " << k;
    EXPECT_NE(rom[launch[d]], 0xFF);
    EXPECT_EQ(rom[launch[d] + 1], 0xFF);
  }
  const juniper_data::ShotCells& shot = juniper_data::Shot();
  for (const juniper_data::ShotGlyph& g : shot.glyphs) {
    // The texts' characters lie within 0x20 to 0x5F. A shot glyph on one of those codes would
    // change the lettering as well.
    EXPECT_TRUE(g.code < 0x20 || g.code >= 0x60) << int(g.code);
    // 0x80 to 0x8F are the logo's quarter masks.
    EXPECT_FALSE(g.code <= 2 || g.code == 0x10 || g.code == 0x11 || (g.code >= 0x80 && g.code < 0x90)) << int(g.code);
  }
  for (int entry = 0; entry < 64; ++entry) {
    int lit = 0;
    for (int c = 0; c < 6; ++c) {
      const uint8_t code = rom[0x1D8D + 6 * entry + c];
      // 0x20 is the blank cell and adds no pixels.
      if (code == 0x20) continue;
      for (const juniper_data::ShotGlyph& g : shot.glyphs) {
        if (g.code != code) continue;
        // One bit is one pixel. A code that matches no glyph adds nothing, so a wrong code shows
        // up as a count below 12.
        for (uint8_t row : g.rows) lit += __builtin_popcount(row);
      }
    }
    EXPECT_EQ(lit, 12) << entry;  // a bolt of 2 x 6 pixels
  }
  for (uint16_t list : {jrom::kTitleObjects1, jrom::kTitleObjects2}) {
    EXPECT_GE(rom[list], 1);
    EXPECT_LE(rom[list], 9);
  }
}

TEST(JuniperRom, AnObjectListOfMoreThanNineRecordsIsRefused) {
  for (const size_t n : {9u, 10u}) {
    RomTable list{"list", 0x2DD2, juniper_data::ObjectList(std::vector<juniper_data::ObjectRecord>(n, {0, 0, 0, 1, 1}))};
    // Without this flag BuildRom would check the table's place but not its count, and ten records
    // would be laid.
    list.object_list = true;
    std::vector<uint8_t> rom;
    std::string error;
    EXPECT_EQ(BuildRom({list}, rom, error), n == 9) << n;
    if (n == 10) {
      EXPECT_NE(error.find("list: an object list holds a count of at most 9"), std::string::npos) << error;
    }
  }
}

// The enemy tables the game gives, at their addresses.
TEST(JuniperRom, TheEnemyTablesAsTheGameHasThem) {
  const std::vector<uint8_t> rom = Rom();
  using V = std::vector<uint8_t>;
  EXPECT_EQ(At(rom, 0x20C0, 8), (V{0, 1, 2, 3, 4, 3, 2, 1}));
  // The orbiters have seven pictures, split over two runs of codes; the eighth step shows the
  // first again.
  EXPECT_EQ(At(rom, 0x20C8, 8), (V{0xF4, 0xF5, 0xF6, 0xF7, 0xFC, 0xFD, 0xFE, 0xF4}));
  // The codes go by points, not by number: 0x35 draws 500 and so stands between 0x32 (400) and
  // 0x33 (600).
  EXPECT_EQ(At(rom, 0x2102, 16),
            (V{0x30, 0x31, 0x32, 0x35, 0x33, 0x34, 0x36, 0x37, 0x38, 0x39, 0x3A, 0x3B, 0x3C, 0x3D, 0x3E, 0x02}));
  EXPECT_EQ(At(rom, 0x2247, 20), (V{5, 3, 8, 6, 9, 7, 10, 8, 11, 9, 12, 10, 13, 11, 14, 12, 15, 13, 16, 14}));
  EXPECT_EQ(At(rom, 0x225B, 18), (V{1, 0, 2, 1, 4, 2, 6, 4, 7, 5, 8, 6, 10, 8, 12, 10, 14, 12}));
  EXPECT_EQ(At(rom, 0x2A27, 9), (V{0, 1, 2, 3, 3, 4, 4, 4, 4}));
  for (int i = 0; i < 32; ++i) {
    // Three runs of entries: nine at 0x08 and nine at 0xE8, both stepping down from 0xD8 by 16,
    // then fourteen with 0xE8 second, stepping up from 0x08. Entry 31 is 0xD8, 0xE8, 0xC0.
    const V want = i < 9    ? V{0x08, uint8_t(0xD8 - 16 * i), 0x00}
                   : i < 18 ? V{0xE8, uint8_t(0xD8 - 16 * (i - 9)), 0x80}
                            : V{uint8_t(0x08 + 16 * (i - 18)), 0xE8, 0xC0};
    EXPECT_EQ(At(rom, uint16_t(0x2C67 + 3 * i), 3), want) << i;
  }
  // Formation 0, paths 0 and 2.
  EXPECT_EQ(At(rom, Word(rom, 0x2D74), 31), (V{6, 0x00, 0x80, 1, 0x08, 0x80, 0x00, 0x90, 1, 0x08, 0x70, 0x00, 0xA0, 1,
                                               0x08, 0x60, 0x01, 0xB0, 1, 0xE8, 0x80, 0x01, 0x90, 1, 0xE8, 0x70, 0x01,
                                               0xB0, 1, 0xE8, 0x60}));
  // A first byte of 0xFF does not end a path by itself: the pair 0xFF, 0x60 stands in the middle
  // of this one. The end is 0xFF twice.
  EXPECT_EQ(At(rom, Word(rom, 0x3272), 16),
            (V{0x00, 0x10, 0x40, 0x10, 0x00, 0x20, 0x40, 0x10, 0x00, 0x15, 0xFF, 0x60, 0xC0, 0x20, 0xFF, 0xFF}));
  EXPECT_EQ(At(rom, Word(rom, 0x3272 + 4), 10), (V{0xE0, 0x4C, 0xFF, 0x30, 0x20, 0x2D, 0xFF, 0x30, 0xFF, 0xFF}));
  // The kinds' start values: turn rate, timer, speed, re-aim period.
  EXPECT_EQ(At(rom, jrom::kKindStarts, 20), (V{0x60, 0x20, 10, 0x30, 0x60, 0x28, 2, 0x20, 0x70, 0x24, 5, 0x20, 0x70,
                                              0x18, 5, 0x18, 0x90, 0x18, 4, 0x28}));
  // The item lists by stage, their attributes and codes.
  const V stage4 = {0, 0, 1, 0, 2, 2, 0, 2, 3, 0, 3, 1, 0, 3, 4, 0};
  EXPECT_EQ(At(rom, Word(rom, 0x33D1 + 2 * 4), 16), stage4);
  EXPECT_EQ(At(rom, Word(rom, 0x33D1 + 2 * 8), 16), (V{0, 2, 1, 0, 1, 2, 0, 2, 3, 0, 2, 1, 0, 0, 4, 0}));
  EXPECT_EQ(At(rom, 0x349C, 4), (V{4, 5, 6, 0x10}));
  // Indexed by item type, 0 to 4: the bomb, the three letter tokens and the gem, as SpriteTile
  // draws them.
  EXPECT_EQ(At(rom, jrom::kItemCodes, 5), (V{0x2D, 0x29, 0x2A, 0x2B, 0x2C}));
  // The large enemies.
  EXPECT_EQ(At(rom, 0x35F1, 16), (V{0x20, 0xE0, 0x08, 0xC0, 0x08, 0x70, 0x70, 0xE0, 0x18, 0xD8, 0x30, 0xE0, 0x90, 0xE0,
                                    0x30, 0xE0}));
  EXPECT_EQ(At(rom, 0x36E0, 4), (V{0x70, 0xB0, 0x40, 0xC0}));
  EXPECT_EQ(At(rom, 0x36E0 + 30, 2), (V{0x30, 0x40}));
  EXPECT_EQ(At(rom, 0x3762, 3), (V{0, 5, 10}));
  EXPECT_EQ(At(rom, Word(rom, 0x3765 + 2 * 3), 14),
            (V{0xC0, 0x20, 0x80, 0x35, 0xFE, 0x02, 0xC0, 0x38, 0xFE, 0x00, 0x00, 0xD0, 0xFF, 0xFF}));
  // Path 6 has no end of its own: path 7's pairs follow it.
  const uint16_t six = Word(rom, 0x3765 + 2 * 6), seven = Word(rom, 0x3765 + 2 * 7);
  // Path 6 is 28 pairs long, and its last bytes hold no end mark. The two paths must therefore
  // stay adjacent and in this order.
  EXPECT_EQ(seven - six, 56);
  EXPECT_EQ(At(rom, uint16_t(seven - 4), 4), (V{0xC0, 0xFF, 0xC0, 0xFF}));
  EXPECT_EQ(At(rom, 0x38D3, 8), (V{0xE0, 0xE2, 0xE4, 0xE4, 0xE2, 0xE2, 0xE2, 0xE0}));
  EXPECT_EQ(At(rom, 0x38EF, 8), (V{0xE6, 0xF2, 0xF0, 0xF0, 0xF0, 0xF2, 0xF2, 0xE6}));
  // Code and duration pairs: the upper codes of the large explosion's six steps, then 0x36, the
  // picture of 1000, and the end mark.
  EXPECT_EQ(At(rom, 0x39DD, 15), (V{0xA4, 4, 0xA6, 4, 0xB0, 4, 0xB2, 4, 0xB4, 4, 0xB6, 4, 0x36, 60, 0xFF}));
  // The group.
  EXPECT_EQ(At(rom, 0x3ABA, 8), (V{0, 1, 2, 0, 1, 2, 0, 1}));
  EXPECT_EQ(At(rom, 0x3BF9, 4), (V{0xA0, 0xE8, 0xB0, 0xE8}));
  EXPECT_EQ(At(rom, 0x3BF9 + 30, 2), (V{0xE0, 0xB8}));
  // The dome's frames 0 to 4 and back to 1, so the light swells and shrinks without a jump when
  // the eight steps repeat.
  EXPECT_EQ(At(rom, 0x3CE1, 8), (V{0x66, 0x68, 0x69, 0x6A, 0x6B, 0x6A, 0x69, 0x68}));
  EXPECT_EQ(At(rom, 0x3D59, 8), (V{0xF4, 0xF5, 0xF6, 0xF7, 0xFC, 0xFD, 0xFE, 0xF4}));
  EXPECT_EQ(At(rom, 0x3DC6, 4), (V{0x6E, 0x6D, 0x6C, 0x6F}));
  EXPECT_EQ(At(rom, 0x3EDA, 5), (V{0xD4, 0xDC, 0xDD, 0xDE, 0xDF}));
  // The stage table: nine stages of 22 records.
  for (int s = 0; s < 9; ++s) EXPECT_EQ(Word(rom, uint16_t(0x5BFF + 2 * s)), 0x5C11 + 22 * 16 * s) << s;
  EXPECT_EQ(juniper_data::SectionRecord(0, 0),
            (V{0x03, 0x0A, 0x0A, 0x0A, 0x07, 0x02, 0x3C, 0x12, 0x05, 0x0C, 0x0C, 0x10, 0x00, 0x0E, 0x00, 0x05}));
}

// Ours in the game's forms: every path ends (its pairs' frames never 0),
// every formation has at most nine members on paths of the table with a
// kind offset in path mode, entering from an edge; the stage records bring
// every kind of single spawn, formations of every base, every large kind,
// every group selector and the boss only where the game puts it.
TEST(JuniperRom, OurEnemyTablesInTheGamesForms) {
  for (int n = 0; n < jrom::kPathCount; ++n) {
    const std::vector<uint8_t> path = juniper_data::PathTable(n);
    // Four bytes are one pair and the end mark. The check is fatal because the lines below index
    // back from the end.
    ASSERT_GE(path.size(), 4u) << n;
    EXPECT_EQ(path[path.size() - 2], 0xFF) << n;
    EXPECT_EQ(path[path.size() - 1], 0xFF) << n;
    for (size_t i = 0; i + 2 < path.size(); i += 2) EXPECT_NE(path[i + 1], 0) << n << " " << i;
    if (n % 2 == 1) {
      const std::vector<uint8_t> even = juniper_data::PathTable(n - 1);
      for (size_t i = 0; i + 2 < path.size(); i += 2) {
        if (even[i] != 0xFF) {
          // An odd path is the even one before it with its directions mirrored, in eight bits:
          // 0x10 becomes 0x70, and 0xE0 wraps to 0xA0. Pairs led by 0xFF carry no direction to
          // mirror and are passed over.
          EXPECT_EQ(path[i], uint8_t(0x80 - even[i])) << n << " mirrors " << n - 1;
        }
      }
    }
  }
  for (int f = 0; f < jrom::kFormationCount; ++f) {
    const std::vector<uint8_t> t = juniper_data::FormationTable(f);
    ASSERT_GE(t[0], 1) << f;
    ASSERT_LE(t[0], 9) << f;
    ASSERT_EQ(t.size(), 1u + 5u * t[0]) << f;
    for (int m = 0; m < t[0]; ++m) {
      const uint8_t* r = &t[size_t(1 + 5 * m)];
      EXPECT_LT(r[0], jrom::kPathCount) << f << " " << m;
      EXPECT_TRUE(r[1] & 0x80) << f << " " << m;
      EXPECT_GE(r[2], 1) << f << " " << m;
      EXPECT_TRUE(r[3] == 0x08 || r[3] == 0xE8 || r[4] == 0xE8 || f == 0) << f << " " << m;
      if (r[1] & 0x0F) {
        // There are eight aiming scripts, 0 to 7, so a higher path number would index past their
        // table.
        EXPECT_LT(r[0], 8) << f << " " << m;  // a steering member's path is its aiming script too
      }
    }
  }
  // The formations' members and the paths' pairs within their rooms.
  const std::vector<uint8_t> rom = Rom();
  size_t members = 0, pairs = 0;
  for (int f = 0; f < jrom::kFormationCount; ++f) members += juniper_data::FormationTable(f).size();
  for (int n = 0; n < jrom::kPathCount; ++n) pairs += juniper_data::PathTable(n).size();
  EXPECT_LE(jrom::kFormationData + members, jrom::kFormationDataEnd);
  EXPECT_LE(jrom::kPathData + pairs, jrom::kPathDataEnd);
  // Formation 15 must end where the summed lengths do, as it does when the tables lie packed with
  // none behind it.
  EXPECT_EQ(Word(rom, jrom::kFormations + 2 * 15) + juniper_data::FormationTable(15).size(), jrom::kFormationData + members);
  bool singles[11] = {}, bases[10] = {}, larges[5] = {}, selectors[6] = {};
  for (int s = 0; s < 9; ++s) {
    for (int n = 0; n < 22; ++n) {
      const std::vector<uint8_t> r = juniper_data::SectionRecord(s, n);
      ASSERT_EQ(r.size(), 16u);
      // Fatal, since the value indexes `singles`, which has 11 entries.
      ASSERT_LE(r[5], 10);
      singles[r[5]] = true;
      if (r[15] != 0) {
        ASSERT_GE(r[15], 5);
        ASSERT_LE(r[15], 9);
        bases[r[15]] = true;
      }
      // The high four bits say whether a large enemy comes, the low four which kind. 0x10 is thus
      // kind 0, while 0x00 is none.
      if (r[11] >> 4) larges[r[11] & 15] = true;
      ASSERT_LE(r[14], 5);
      selectors[r[14]] = true;
      // Comparing two truths checks both ways: the boss must come at section 18 of stages 2, 5 and
      // 8, and nowhere else.
      EXPECT_EQ((r[11] & 15) == 3 && (r[11] >> 4) != 0, (s == 2 || s == 5 || s == 8) && n == 18) << s << " " << n;
      EXPECT_LE(r[0], 6);
      EXPECT_LE(r[4], 9);
      // This leaves the rest of the loop body, so a check meant for all records belongs above it.
      if (r[15] == 5 && r[9] == 15) continue;
      EXPECT_NE(r[9], 15) << s << " " << n;  // the escorts come only on base 5
    }
  }
  for (int k = 0; k <= 7; ++k) EXPECT_TRUE(singles[k]) << k;
  EXPECT_TRUE(singles[10]);
  for (int b = 5; b <= 9; ++b) EXPECT_TRUE(bases[b]) << b;
  for (int k = 0; k <= 3; ++k) EXPECT_TRUE(larges[k]) << k;
  for (int g = 0; g <= 5; ++g) EXPECT_TRUE(selectors[g]) << g;
}

TEST(JuniperRom, TheSourceHoldsEveryByteInOrder) {
  const std::vector<uint8_t> rom = Rom();
  const std::string source = juniper_data::RomSource(rom);
  std::vector<uint8_t> read;
  // The header line of the source contains no "0x", so the first match is byte 0.
  for (size_t at = source.find("0x"); at != std::string::npos; at = source.find("0x", at + 1)) {
    read.push_back(uint8_t(std::stoul(source.substr(at, 4), nullptr, 16)));
  }
  // Comparing whole vectors also catches a missing or surplus byte.
  EXPECT_EQ(read, rom);
}

}  // namespace
