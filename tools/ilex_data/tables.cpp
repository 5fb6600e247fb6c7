// ILEX's game tables of ours in the ROM part: the message records, the
// point values, the weapon panel's tiles, the name entry's prompt, wrap cell
// and default name, the service page's extend cells, the object helpers'
// tables by sprite kind, and the floor and wall tables by tile code.
#include <cstring>
#include <string>

#include "titles/ilex/data/image_layout.h"
#include "titles/ilex/data/rom_layout.h"
#include "tools/ilex_data/ilex_data.h"

namespace ilexbuild {

namespace {

using namespace ilexdata;
using namespace ilexrom;

constexpr uint16_t Cell(int row, int column) { return uint16_t(0x2000 + 32 * row + column); }

// One line of a message record.
struct Line {
  uint16_t cell;
  uint8_t colour;
  const char* text;
};
struct Message {
  uint8_t id;
  Line lines[10];
};

// The game's texts. No line starts at a cell whose low byte is 0 and no
// colour is 0: erasing a record stops at its first 0 byte.
const Message kMessages[] = {
    {0, {{Cell(2, 12), 3, "HI SCORE"}}},
    {1, {{Cell(2, 2), 3, "1UP"}}},
    {2, {{Cell(2, 22), 3, "2UP"}}},
    {3, {{Cell(20, 10), 3, "INSERT COIN"}}},
    {4, {{Cell(20, 11), 3, "FREE PLAY"}}},
    {7, {{Cell(15, 7), 1, "PUSH START BUTTON"}}},
    {8, {{Cell(17, 8), 2, "ONE PLAYER GAME"}}},
    {10, {{Cell(5, 7), 2, "SEVEN STAGES AWAIT"}}},
    {11, {{Cell(14, 7), 3, "PLAYER 1 GAME OVER"}}},
    {12, {{Cell(14, 7), 3, "PLAYER 2 GAME OVER"}}},
    {13, {{Cell(18, 3), 3, "1ST EXTEND"}}},
    {14, {{Cell(20, 3), 3, "2ND EXTEND"}}},
    {15, {{Cell(22, 3), 3, "EVERY"}}},
    {16, {{Cell(4, 11), 1, "BEST TEN"}}},
    {23, {{Cell(18, 23), 2, "SOUND"}}},
    {24,
     {{Cell(2, 1), 2, "SLOT A"},
      {Cell(2, 10), 3, "COIN"},
      {Cell(2, 17), 3, "PLAY"},
      {Cell(3, 1), 2, "SLOT B"},
      {Cell(3, 10), 3, "COIN"},
      {Cell(3, 17), 3, "PLAY"}}},
    {25, {{Cell(2, 1), 2, "FREE PLAY           "}, {Cell(3, 1), 2, "                    "}}},
    {26, {{Cell(5, 1), 2, "DEMO SOUND ON "}}},
    {27, {{Cell(5, 1), 2, "DEMO SOUND OFF"}}},
    {28, {{Cell(13, 1), 2, "CONTROLS A"}}},
    {29, {{Cell(13, 1), 2, "CONTROLS B"}}},
    {30, {{Cell(7, 1), 2, "LIVES"}}},
    {31, {{Cell(8, 1), 2, "DIFFICULTY"}}},
    {32,
     {{Cell(15, 7), 2, "1P"},
      {Cell(15, 17), 2, "2P"},
      {Cell(16, 1), 3, "RIGHT"},
      {Cell(17, 1), 3, "LEFT"},
      {Cell(18, 1), 3, "DOWN"},
      {Cell(19, 1), 3, "UP"},
      {Cell(20, 1), 3, "SHOT"},
      {Cell(21, 1), 3, "JUMP"},
      {Cell(22, 1), 3, "START1"},
      {Cell(23, 1), 3, "START2"}}},
    {33, {{Cell(26, 10), 1, "PAGE 3 ON"}}},
    // The ready messages blink: one line each, since erasing a record
    // prints spaces from its first cell on.
    {35, {{Cell(13, 9), 1, "PLAYER 1  READY"}}},
    {36, {{Cell(13, 9), 1, "PLAYER 2  READY"}}},
    {37, {{Cell(13, 11), 1, "CONTINUE?"}}},
    {38, {{Cell(4, 2), 3, "TIME"}}},
    {39, {{Cell(14, 12), 1, "STAGE"}}},
    {40, {{Cell(10, 3), 3, "FIRST"}}},
    {41, {{Cell(11, 3), 3, "SECOND"}}},
    {42, {{Cell(12, 3), 3, "EVERY"}}},
    {43, {{Cell(28, 10), 1, "SERVICE MODE"}}},
    {44, {{Cell(13, 5), 1, "THE LAST GUARDIAN FELL"}, {Cell(15, 8), 1, "THE WAY IS OPEN"}}},
    {45, {{Cell(14, 12), 3, "TIME UP"}}},
    {46, {{Cell(15, 11), 1, "PUSH START"}}},
    {47, {{Cell(14, 11), 1, "ALL CLEAR"}}},
    {48, {{Cell(12, 8), 1, "CONGRATULATIONS"}}},
    {49, {{Cell(14, 12), 1, "THE END"}}},
    // The weapon check prints the weapon's four tiles at columns 25-26 of
    // rows 15-16, so its lines stop short of them.
    {50,
     {{Cell(13, 4), 1, "THE LAST GUARDIAN"},
      {Cell(15, 4), 1, "CANNOT BE FACED"},
      {Cell(16, 4), 1, "WITHOUT THIS WEAPON"},
      {Cell(18, 4), 1, "BACK TO STAGE 4"}}},
};

// Point values by id (0 is worth 0: the id that only redraws the score).
constexpr uint32_t kPoints[kPointIds] = {0,    10,   50,   100,  200,   300,   500,   800,   1000,  1500,  2000,  3000,
                                        4000, 5000, 6000, 8000, 10000, 20000, 30000, 50000, 80000, 100, 500, 1000};

// The rows of 16 pixels of each sprite kind's shape.
constexpr int32_t kRows[kSpriteKinds] = {1, 2, 1, 2, 3, 1, 4, 1, 3, 2, 4};

// Font codes of the weapon panel: its frame, then four tiles a weapon.
constexpr uint8_t kFrameGlyphs = 0xA0, kWeaponGlyphs = 0xB0;

class Writer {
 public:
  Writer(std::vector<uint8_t>& banks, std::vector<uint8_t>& fixed) : banks_(banks), fixed_(fixed) {}
  uint8_t* At(uint8_t bank, uint32_t address) {
    return bank == kFixed ? &fixed_[address - kWindowAddress] : &banks_[bank * kBankBytes + address - kWindowAddress];
  }
  void Be16(uint8_t bank, uint32_t address, uint32_t v) {
    At(bank, address)[0] = uint8_t(v >> 8);
    At(bank, address)[1] = uint8_t(v);
  }
  void Byte(uint8_t bank, uint32_t address, uint8_t v) { *At(bank, address) = v; }

 private:
  std::vector<uint8_t>& banks_;
  std::vector<uint8_t>& fixed_;
};

// The first address from `at` where n bytes touch no fixed table.
uint32_t Fit(uint32_t at, uint32_t n) {
  for (bool moved = true; moved;) {
    moved = false;
    for (const RomTable& t : kTables) {
      if (t.bank == kFixed && t.address < at + n && uint32_t(t.address) + t.bytes > at) {
        at = uint32_t(t.address) + t.bytes;
        moved = true;
      }
    }
  }
  return at;
}

uint32_t MessageBytes(const Message& m) {
  uint32_t n = 1;
  bool first = true;
  for (const Line& line : m.lines) {
    if (line.text == nullptr) break;
    n += (first ? 0 : 1) + 3 + uint32_t(std::strlen(line.text));
    first = false;
  }
  return n;
}

}  // namespace

bool GameTables(std::vector<uint8_t>& banks, std::vector<uint8_t>& fixed, uint32_t& room, std::string& error) {
  Writer w(banks, fixed);
  // Messages: records in the free room.
  for (const Message& m : kMessages) {
    room = Fit(room, MessageBytes(m));
    w.Be16(3, kMessageTable + 2u * m.id, room);
    bool first = true;
    for (const Line& line : m.lines) {
      if (line.text == nullptr) break;
      if (!first) w.Byte(kFixed, room++, '/');
      first = false;
      w.Be16(kFixed, room, line.cell);
      w.Byte(kFixed, room + 2, line.colour);
      room += 3;
      for (const char* c = line.text; *c != 0; ++c) w.Byte(kFixed, room++, uint8_t(*c));
    }
    w.Byte(kFixed, room++, 0);
  }
  // Point values: 4 packed-decimal bytes, the pointer after them.
  for (uint32_t id = 0; id < kPointIds; ++id) {
    uint32_t v = kPoints[id];
    room = Fit(room, 4);
    for (int i = 3; i >= 0; --i, v /= 100) w.Byte(kFixed, room + uint32_t(i), uint8_t((v % 100 / 10) << 4 | v % 10));
    room += 4;
    w.Be16(3, kPointTable + 2 * id, room);
  }
  // The weapon panel.
  for (uint32_t i = 0; i < 16; ++i) w.Byte(3, kPanelTiles + i, uint8_t(kFrameGlyphs + i));
  for (uint32_t i = 0; i < 4 * kWeaponCount; ++i) w.Byte(3, kWeaponTiles + i, uint8_t(kWeaponGlyphs + i));
  // The service page's extend values at rows 10-12, column 14.
  for (int i = 0; i < 3; ++i) w.Be16(3, kExtendCells + 2u * uint32_t(i), Cell(10 + i, 14));
  // The name entry: the prompt on row 17, the wrap to the grid's first
  // letter, the default name.
  static const char kPrompt[] = "YOUR NAME ";
  w.Byte(3, kPromptCount, uint8_t(sizeof kPrompt - 1));
  w.Be16(3, kPromptCell, Cell(17, 9));
  std::memcpy(w.At(3, kPromptText), kPrompt, sizeof kPrompt - 1);
  w.Be16(3, kWrapCell, 0x20C4);
  w.Byte(3, kDefaultName, 3);
  std::memcpy(w.At(3, kDefaultName + 1), "YOU", 3);
  // The object helpers, by sprite kind: the second floor probe one column
  // on, the floor probe at the feet, a box one screen wide with a tile's
  // margin, 4-byte animation entries; a kind change keeps the picture's
  // lowest row where it was (8 pixels a row of the shapes, which are
  // centred on y).
  for (uint32_t k = 0; k < kSpriteKinds; ++k) {
    w.Be16(kFixed, kSecondFloorProbe + 4 * k, 16);
    w.Be16(kFixed, kFloorProbe + 4 * k, 0);
    w.Be16(kFixed, kFloorProbe + 4 * k + 2, 0);
    const uint16_t box[4] = {16, 288, 16, 272};
    for (uint32_t i = 0; i < 4; ++i) w.Be16(kFixed, kVisibilityBox + 8 * k + 2 * i, box[i]);
    room = Fit(room, kSpriteKinds);
    w.Be16(kFixed, kKindRows + 2 * k, room);
    for (uint32_t j = 0; j < kSpriteKinds; ++j) w.Byte(kFixed, room + j, uint8_t(int8_t(8 * (kRows[j] - kRows[k]))));
    room += kSpriteKinds;
    w.Byte(kFixed, kEntrySizes + k, 4);
  }
  // Floors and walls by tile code (index: the code as a signed byte around
  // the table's middle): 0x10-0x1F solid ground, 0x20-0x2F half-height
  // ledges; ladders (64-125) are neither, but for a ladder's top pair
  // (0x42, 0x43), which one stands on.
  for (uint32_t code = 0; code < 256; ++code) {
    const uint32_t index = (code + 0x80) & 0xFF;
    const bool solid = code >= 0x10 && code <= 0x1F, ledge = code >= 0x20 && code <= 0x2F;
    const bool ladder_top = code == 0x42 || code == 0x43;
    w.Byte(4, kFloorHeights + index, solid || ladder_top ? 15 : ledge ? 7 : 0);
    w.Byte(4, kRightWalls + index, solid ? 1 : 0);
    w.Byte(4, kLeftWalls + index, solid ? 15 : 0);
  }
  // The records step over the fixed tables; they may not reach the
  // builders' room.
  if (room > kStageRoom) {
    error = "the tables' records run into the stage room";
    return false;
  }
  return true;
}

}  // namespace ilexbuild
