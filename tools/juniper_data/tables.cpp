// The tables of JUNIPER's ROM image. The setting-switch tables, the texts
// (wording and colours; where the game gives no place, ours), the rank
// labels and the digit codes are the game's; the logo and the background
// block are placeholder data of ours in the game's forms.
#include <string>

#include "titles/juniper/data/rom_layout.h"
#include "tools/juniper_data/juniper_data.h"
#include "tools/pixelart/font.h"

namespace juniper_data {

namespace {

std::vector<uint8_t> Bytes(const std::string& s) { return std::vector<uint8_t>(s.begin(), s.end()); }

// The 22 x 6 logo: "JUNIPER" in the 5 x 7 font on a 44 x 12 grid (one
// pixel of margin at each side; the font's rows 1-5 doubled), each cell the
// 2 x 2 pixels under it as a mask: 1 top left, 2 top right, 4 bottom left,
// 8 bottom right. The character sheet draws code 0x80 + mask as those
// quarters.
std::vector<uint8_t> LogoCodes() {
  const std::string word = "JUNIPER";
  constexpr int kHeight = 2 * jrom::kLogoRows;
  auto pixel = [&](int x, int y) {
    const int column = x - 1;
    if (column < 0 || column >= int(word.size()) * 6 || column % 6 == 5) return false;
    const int font_row = y == 0 ? 0 : y == kHeight - 1 ? 6 : (y + 1) / 2;  // rows 1-5 twice
    return ((pixelart::GlyphRow5x7(word[size_t(column / 6)], font_row) >> (4 - column % 6)) & 1) != 0;
  };
  std::vector<uint8_t> codes;
  for (int row = 0; row < jrom::kLogoRows; ++row) {
    for (int col = 0; col < jrom::kLogoColumns; ++col) {
      const int x = 2 * col, y = 2 * row;
      codes.push_back(uint8_t(pixel(x, y) | pixel(x + 1, y) << 1 | pixel(x, y + 1) << 2 | pixel(x + 1, y + 1) << 3));
    }
  }
  return codes;
}

// A colour a pair of rows, lighter toward the bottom.
std::vector<uint8_t> LogoColours() {
  std::vector<uint8_t> colours;
  for (int row = 0; row < jrom::kLogoRows; ++row) colours.insert(colours.end(), jrom::kLogoColumns, uint8_t(12 + row / 2));
  return colours;
}

// The block's tiles 0xE0-0xFF row by row (the 33rd is 0xE0 again).
std::vector<uint8_t> BlockCodes() {
  std::vector<uint8_t> codes;
  for (int i = 0; i < jrom::kBlockRows * jrom::kBlockColumns; ++i) codes.push_back(uint8_t(i % 32));
  return codes;
}

}  // namespace

const std::vector<TextRecord>& Texts() {
  static const std::vector<TextRecord> texts = {
      {0xD09F, 8, "1-UP"},
      {0xD35F, 8, "2-UP"},
      {0xD19F, 8, "HI-SCORE"},
      {0xD1E1, 9, "CREDIT   "},
      {0xD0B1, 4, "SCORE RANKING TABLE"},
      {0xD1D6, 1, "PLAY"},
      {0xD16F, 1, "NEW GAME"},
      {0xD0EC, 4, "PUSH START BUTTON"},
      {0xD106, 9, "ONE PLAYER ONLY"},
      {0xD0E6, 9, "ONE OR TWO PLAYERS"},
      {0xD10A, 2, "1ST BONUS 20000PTS"},  // the bonus digits at 0xD24A
      {0xD108, 2, "2ND BONUS 60000PTS"},  // and at 0xD248
      {0xD11A, 2, "1ST BONUS 20000PTS"},
      {0xD118, 2, "2ND BONUS 60000PTS"},
      {0xD05D, 1, "OBJ CHARA "},
      {0xD05B, 1, "VRAM CHARA "},
      {0xD1DD, 1, "NO.1   "},
      {0xD05C, 1, "ARCADE COLLECTION EDITION"},
      {0xD194, 1, "D E M O "},
      {0xD192, 1, "G A M E "},
      {0xD112, 1, "RANKING TIMER 60 "},  // the seconds at 0xD2D2
      {0xD040, 1, std::string(10, ' ')},
      {0xD041, 1, std::string(10, ' ')},
      {0xD1E0, 1, std::string(19, ' ')},
      {0xD150, 1, "PLAYER 1 "},
      {0xD150, 1, "PLAYER 2 "},
      {0xD18E, 1, "READY "},
      {0xD14E, 1, "GAME  OVER "},
  };
  return texts;
}

std::vector<RomTable> RomTables() {
  std::vector<RomTable> tables = {
      {"bonus pairs", jrom::kBonusPairs, {0x20, 0x60, 0x20, 0x70, 0x10, 0x60, 0x30, 0x70, 0x10, 0x50, 0x20, 0x80, 0x10, 0x70, 0x00, 0x00}},
      {"coinage pairs", jrom::kCoinagePairs, {1, 1, 3, 1, 1, 3, 5, 1, 1, 2, 4, 1, 2, 1, 1, 0}},
      {"start lives", jrom::kStartLivesTable, {3, 2, 1, 5}},
      {"rank labels", jrom::kRankLabels, Bytes("1ST2ND3RD4TH5TH")},
      {"digit codes", jrom::kDigitCodes, Bytes("0123456789")},
      {"logo codes", jrom::kLogoCodes, LogoCodes()},
      {"logo colours", jrom::kLogoColours, LogoColours()},
      {"block attribute", jrom::kBlockAttribute, {0x01}},
      {"block codes", jrom::kBlockCodes, BlockCodes()},
  };
  // The text table and its records, text 0 first, right after it.
  RomTable table{"text table", jrom::kTextTable, {}};
  RomTable records{"text records", jrom::kTextRecords, {}};
  for (const TextRecord& t : Texts()) {
    const uint16_t at = uint16_t(jrom::kTextRecords + records.bytes.size());
    table.bytes.push_back(uint8_t(at));
    table.bytes.push_back(uint8_t(at >> 8));
    records.bytes.push_back(uint8_t(t.address));
    records.bytes.push_back(uint8_t(t.address >> 8));
    records.bytes.push_back(t.colour);
    records.bytes.insert(records.bytes.end(), t.text.begin(), t.text.end());
    records.bytes.push_back(jrom::kTextEnd);
  }
  tables.push_back(table);
  tables.push_back(records);
  for (RomTable& t : MapTables()) tables.push_back(std::move(t));
  for (RomTable& t : PlayTables()) tables.push_back(std::move(t));
  for (RomTable& t : EnemyTables()) tables.push_back(std::move(t));
  return tables;
}

}  // namespace juniper_data
