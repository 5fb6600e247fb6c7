// The text layer's printers, the port's messages and the service handlers,
// on small records written into the image.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "portlayer/ilex_build.h"
#include "portlayer/vram.h"
#include "titles/ilex/core/address_map.h"
#include "titles/ilex/core/program.h"
#include "titles/ilex/core/work_ram.h"
#include "titles/ilex/tests/ilex_support.h"
#include "titles/ilex/text/text_layer.h"

namespace {

using namespace ilexmap;
using ilextext::Cell;

// Records start at 0x7000, well above the text cells (0x2000-0x23FF) and their attributes
// (0x2400-0x27FF), so a print into the layer cannot overwrite the record it reads.
constexpr uint32_t kRecords = 0x7000;

// Fixture that builds message records in the image: Line makes one line of a record, Message
// stores the record and enters its address in the message table, and Cells reads the result back
// from the layer.
class IlexText : public ::testing::Test {
 protected:
  void SetUp() override {
    ilextest::ResetAll();
    // Only the 0x400 character cells become spaces here. The attributes, 0x400 above their cells,
    // are not part of this fill.
    ilex_fill(0x2000, 0x400, 0x20);
    next_ = kRecords;
  }
  // A message record of `bytes` for id n.
  void Message(uint8_t n, const std::vector<uint8_t>& bytes) {
    // The table holds one 16-bit address per message, so the entry for id n lies at 2 * n.
    ilex_wr16(ilextext::kMessageTable + 2u * n, next_);
    ilex_copy_in(next_, bytes.data(), uint32_t(bytes.size()));
    // Moving on by the record's size lets several messages of one test lie back to back without
    // overlapping.
    next_ += uint32_t(bytes.size());
  }
  // A line is the cell's high byte, its low byte, the colour, then the characters. No end byte is
  // added: the caller appends '/' before another line or 0 to close the record.
  static std::vector<uint8_t> Line(uint16_t cell, uint8_t colour, const std::string& text) {
    std::vector<uint8_t> b = {uint8_t(cell >> 8), uint8_t(cell), colour};
    b.insert(b.end(), text.begin(), text.end());
    return b;
  }
  // The cells from `cell` on as text (digit values shown as '0' + value).
  static std::string Cells(uint32_t cell, uint32_t n) {
    std::string s;
    for (uint32_t i = 0; i < n; ++i) {
      const uint8_t c = ilex_rd8(cell + i);
      // Values below 16 are shown as hex digits, so 7 and the character '7' read the same in the
      // expected strings. A cell holding 0 shows as '0', not as a blank.
      s += c < 16 ? char(c < 10 ? '0' + c : 'a' + c - 10) : char(c);
    }
    return s;
  }
  // Stores eight packed decimal digits, high word first: 0x12345678 puts 0x1234 at `at` and 0x5678
  // at `at` + 2.
  void Score(uint32_t at, uint32_t packed) { ilex_wr16(at, packed >> 16), ilex_wr16(at + 2, packed); }
  uint32_t next_ = kRecords;
};

TEST_F(IlexText, PortMessagesPrintAndEraseWithinTheTable) {
  const IlexPortMessage& m = kIlexPortMessageTable[17];
  const std::string text = m.text;
  EXPECT_EQ(m.cell, 0x2342);
  // The whole text is compared with consecutive cells below, which only works for an entry without
  // a line break.
  EXPECT_EQ(text.find('/'), std::string::npos);
  // 0xFFFF gives no position, so the text lands at the entry's own cell. Colour 255 is not stored
  // as such: the attribute reads 0 afterwards.
  ilex_print_port_message(17, 255, 0xFFFF);
  EXPECT_EQ(Cells(0x2342, uint32_t(text.size())), text);
  EXPECT_EQ(ilex_rd8(0x2342 + 0x400), 0);
  // A marker just behind the text shows that the erase covers exactly the text's length.
  ilex_fill(0x2342 + uint32_t(text.size()), 1, 'Z');
  // Adding 128 to the number selects erasing: spaces in the given colour replace the characters.
  ilex_print_port_message(17 + 128, 7, 0xFFFF);
  EXPECT_EQ(Cells(0x2342, uint32_t(text.size()) + 1), std::string(text.size(), ' ') + "Z");
  EXPECT_EQ(ilex_rd8(0x2342 + 0x400), 7);
  // Messages past the 24 entries print nothing, also with a position.
  std::vector<uint8_t> before(ilex_ram.image, ilex_ram.image + 0x10000);
  // 24 is the first number past the table. 24 + 128 is the same number with the erase bit, so the
  // bound has to hold after that bit is removed.
  for (uint32_t n : {24u, 100u, 127u, 24u + 128u}) ilex_print_port_message(n, 255, 0x2000);
  EXPECT_TRUE(std::equal(before.begin(), before.end(), ilex_ram.image));
  // A position near the layer's end stops at its last cell.
  ilex_print_port_message(17, 255, 0x23FE);
  // From 0x23FE two characters fit. A third would land on 0x2400, the attribute of the layer's
  // first cell.
  EXPECT_EQ(ilex_rd8(0x2400), 0x00);
  // Message 5 prints the three rights lines.
  ilex_fill(0x2000, 0x400, 0x20);
  // No record was written for id 5: its text comes from entries 17, 18 and 23 of the port's table.
  PrintMessage(5);
  for (uint32_t k : {17u, 18u, 23u})
    EXPECT_EQ(Cells(kIlexPortMessageTable[k].cell, 4), std::string(kIlexPortMessageTable[k].text).substr(0, 4));
}

TEST_F(IlexText, MessagesPrintTheirLinesAndEraseOverTheRecordsBytes) {
  std::vector<uint8_t> record = Line(Cell(5, 2), 3, "AB");
  record.push_back('/');
  const std::vector<uint8_t> second = Line(Cell(7, 4), 6, "CD");
  record.insert(record.end(), second.begin(), second.end());
  record.push_back(0);
  Message(9, record);
  PrintMessage(9);
  EXPECT_EQ(Cells(Cell(5, 2), 2), "AB");
  EXPECT_EQ(ilex_rd8(Cell(5, 2) + 0x400), 3);
  EXPECT_EQ(Cells(Cell(7, 4), 2), "CD");
  EXPECT_EQ(ilex_rd8(Cell(7, 4) + 0x400), 6);
  // Erase mode: spaces in the first line's colour from its cell, one per
  // byte up to the record's 0 (the slash, the second line's address and
  // colour included): 2 + 1 + 3 + 2 = 8 cells; the second line stays.
  ilex_fill(Cell(5, 2), 10, 'x');
  // Bit 7 of the id asks for the erase. Ten cells are marked beforehand so that the two left over
  // prove the count of eight.
  PrintMessage(9 + 0x80);
  EXPECT_EQ(Cells(Cell(5, 2), 10), "        xx");
  EXPECT_EQ(Cells(Cell(7, 4), 2), "CD");
  // A record whose later line's address holds a 0 byte stops there.
  std::vector<uint8_t> zero = Line(Cell(6, 2), 3, "AB");
  zero.push_back('/');
  // Cell(8, 0) is 0x2100, whose low byte is 0. The erase therefore counts 'A', 'B', '/' and 0x21,
  // four cells, and takes the address's low byte for the end of the record.
  const std::vector<uint8_t> at_zero = Line(Cell(8, 0), 6, "CD");
  zero.insert(zero.end(), at_zero.begin(), at_zero.end());
  zero.push_back(0);
  Message(10, zero);
  ilex_fill(Cell(6, 2), 10, 'x');
  EraseMessage(10);
  EXPECT_EQ(Cells(Cell(6, 2), 10), "    xxxxxx");
}

TEST_F(IlexText, TextFromDataNeverLeavesTheLayer) {
  struct Case {
    const char* name;
    std::vector<uint8_t> record;
    uint32_t cell;
    std::string shown;
  };
  // 0x2400 is the first address past the cells. The printer must still read through this line to
  // find the '/' and the valid line after it.
  std::vector<uint8_t> outside = Line(0x2400, 3, "XYZ");
  outside.push_back('/');
  const std::vector<uint8_t> inside = Line(Cell(9, 1), 3, "OK");
  outside.insert(outside.end(), inside.begin(), inside.end());
  outside.push_back(0);
  std::vector<uint8_t> long_line = Line(0x23FE, 3, "LONGER");
  long_line.push_back(0);
  std::vector<uint8_t> low = Line(0x1FFF, 3, "Q");
  low.push_back(0);
  const Case cases[] = {
      {"a line outside prints nothing, the next prints", outside, Cell(9, 1), "OK"},
      {"a text past the last cell stops there", long_line, 0x23FE, "LO"},
      {"a cell below the layer", low, 0x2000, " "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Resetting for each case also takes next_ back to the start of the records and blanks what
    // the previous case printed.
    SetUp();
    Message(20, c.record);
    const std::vector<uint8_t> before(ilex_ram.image + 0x2400, ilex_ram.image + 0x10000);
    PrintMessage(20);
    // The erase takes its cell and length from the same record, so it has to respect the layer's
    // bounds too. Printing again afterwards restores the text that is compared below.
    EraseMessage(20);
    PrintMessage(20);
    EXPECT_EQ(Cells(c.cell, uint32_t(c.shown.size())), c.shown);
    // Nothing but the records and the layer's cells and attributes changed.
    EXPECT_TRUE(std::equal(before.begin() + 0x400, before.begin() + (kRecords - 0x2400), ilex_ram.image + 0x2800));
    EXPECT_EQ(ilex_rd8(0x1FFF), 0);
  }
}

TEST_F(IlexText, PackedScoresPrintWithLeadingBlanks) {
  struct Case {
    uint32_t packed;
    std::string shown;
  };
  // Zeros before the first other digit become blanks, but the last digit is printed even when the
  // score is 0.
  for (const Case& c : {Case{0x00001230, "    1230"}, Case{0, "       0"}, Case{0x12345678, "12345678"},
                        Case{0x00100000, "  100000"}}) {
    Score(0x0400, c.packed);
    PrintBcd8(0x0400, Cell(3, 1), 5);
    EXPECT_EQ(Cells(Cell(3, 1), 8), c.shown);
    EXPECT_EQ(ilex_rd8(Cell(3, 8) + 0x400), 5);
  }
}

TEST_F(IlexText, ClearingRowsKeepsToTheLayer) {
  struct Case {
    const char* name;
    uint8_t n;
    uint32_t first, last;  // the cleared cells
    uint8_t busy_after;
  };
  // A plain count starts at row 4: 26 rows end at row 29, and 28 already reach row 31, the last.
  // With bit 7 the low bits name the first row instead, so row 40 leaves nothing to clear, written
  // here as the empty range 1 to 0.
  const Case cases[] = {
      {"26 rows from row 4", 26, Cell(4, 0), Cell(29, 31), 0},
      {"above 28 to the layer's end", 40, Cell(4, 0), 0x23FF, 0},
      {"0x80 + 20: from row 20 on, busy left alone", 0x80 + 20, Cell(20, 0), 0x23FF, 1},
      {"0x80 + 40: nothing", 0x80 + 40, 1, 0, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    ilex_fill(0x2000, 0x800, 'x');
    // Bytes directly behind the attributes, where a clear that ran too far would show.
    ilex_fill(0x2800, 8, 0x77);
    ilex_wr8(kServiceBusy, 1);
    ClearTextRows(c.n);
    for (uint32_t cell = 0x2000; cell < 0x2400; ++cell) {
      const bool cleared = cell >= c.first && cell <= c.last;
      ASSERT_EQ(ilex_rd8(cell), cleared ? 0x20 : 'x') << std::hex << cell;
      // A cleared cell also gets attribute 0, while cells outside the range keep both bytes.
      ASSERT_EQ(ilex_rd8(cell + 0x400), cleared ? 0 : 'x') << std::hex << cell;
    }
    EXPECT_EQ(ilex_rd8(0x2800), 0x77);
    EXPECT_EQ(ilex_rd8(kServiceBusy), c.busy_after);
  }
}

TEST_F(IlexText, TheScoreLineAndTheBusyFlag) {
  Message(0, [] { auto b = Line(Cell(2, 12), 3, "HI"); b.push_back(0); return b; }());
  Message(1, [] { auto b = Line(Cell(2, 2), 3, "P1"); b.push_back(0); return b; }());
  Message(2, [] { auto b = Line(Cell(2, 22), 3, "P2"); b.push_back(0); return b; }());
  Score(kHighScore, 0x00050000);
  Score(kScore1, 0x00000120);
  Score(kScore2, 0x00000340);
  ilex_wr8(ilextext::kScoreColour, 9);
  for (uint8_t two : {0, 1}) {
    // Characters and attributes are both marked, so the blanks and the zero attribute checked
    // below must come from the call itself.
    ilex_fill(0x2000, 0x800, 'x');
    ilex_wr8(kTwoPlayers, two);
    ilex_wr8(kServiceBusy, 1);
    ClearTextAndDrawScores(0);
    EXPECT_EQ(Cells(Cell(2, 12), 2), "HI");
    EXPECT_EQ(Cells(Cell(3, 12), 8), "   50000");
    EXPECT_EQ(Cells(Cell(3, 1), 8), "     120");
    // With one player the second score and its label stay blank, although kScore2 holds a value.
    EXPECT_EQ(Cells(Cell(3, 21), 8), two ? "     340" : "        ");
    EXPECT_EQ(Cells(Cell(2, 22), 2), two ? "P2" : "  ");
    EXPECT_EQ(ilex_rd8(Cell(3, 8) + 0x400), 9);
    EXPECT_EQ(ilex_rd8(Cell(10, 10) + 0x400), 0);
    EXPECT_EQ(ilex_rd8(kServiceBusy), 0);
  }
}

TEST_F(IlexText, LivesIconsClearOnlyTheLowerRow) {
  struct Case {
    uint8_t lives;
    uint32_t icons;
  };
  // One icon fewer than the lives, at most seven, and none for 0 lives, where subtracting one must
  // not wrap. An icon is two columns wide, so 4 lives fill columns 0-5.
  for (const Case& c : {Case{1, 0}, Case{2, 1}, Case{4, 3}, Case{9, 7}, Case{0, 0}}) {
    SetUp();
    DrawLivesIcons(0);
    ilex_wr8(kLives, c.lives);
    ilex_fill(Cell(28, 0), 16, 0x8A);
    ilex_fill(Cell(29, 0), 16, 0x9A);
    DrawLivesIcons(0);
    for (uint32_t col = 0; col < 16; ++col) {
      const bool icon = col < 2 * c.icons;
      // Row 28 keeps what it had; row 29 loses columns 0-6 outside icons.
      EXPECT_EQ(ilex_rd8(Cell(28, col)), icon ? (col % 2 ? 0x8B : 0x8A) : 0x8A) << col;
      EXPECT_EQ(ilex_rd8(Cell(29, col)), icon ? (col % 2 ? 0x9B : 0x9A) : col < 7 ? 0x20 : 0x9A) << col;
      if (icon) {
        EXPECT_EQ(ilex_rd8(Cell(29, col) + 0x400), 0x0D);
      }
    }
  }
}

TEST_F(IlexText, TheCoinageLine) {
  struct Case {
    uint8_t coins, plays, free_play;
    std::string row;  // columns 8-21
  };
  // The plural S moves the rest of the line one column to the right. Free play writes nothing, so
  // the markers stay.
  const Case cases[] = {
      {1, 1, 0, "1COIN___1PLAY_"},
      {2, 1, 0, "2COINS___1PLAY"},
      {3, 2, 1, "______________"},
  };
  for (const Case& c : cases) {
    ilex_fill(Cell(15, 0), 32, '_');
    ilex_wr8(kCoinA1, c.coins);
    ilex_wr8(kCoinA2, c.plays);
    ilex_wr8(kFreePlay, c.free_play);
    DrawCoinageLine(0);
    EXPECT_EQ(Cells(Cell(15, 8), 14), c.row);
  }
  // This colour was left by the first two cases, since the last one drew nothing.
  EXPECT_EQ(ilex_rd8(Cell(15, 9) + 0x400), 3);
}

TEST_F(IlexText, ScoresAddInAGameAndRaiseTheHighScore) {
  // Point ids: 0 worth 0, 1 worth 150, 2 worth 99999999.
  const uint32_t values[3] = {0, 0x150, 0x99999999};
  for (uint32_t id = 0; id < 3; ++id) {
    Score(0x7800 + 8 * id, values[id]);
    // The point table holds the address just past the value's four bytes, hence the + 4.
    ilex_wr16(ilextext::kPointTable + 2 * id, 0x7800 + 8 * id + 4);
  }
  struct Case {
    const char* name;
    uint8_t in_game, request;
    uint32_t before, high, after, high_after;
  };
  // Sums are decimal: 9950 + 150 gives 10100. Request 25 is id 1 scored twice, 100 + 150 + 150 =
  // 400. Adding 99999999 to 1 gives nine digits, of which the low eight, all 0, remain.
  const Case cases[] = {
      {"attract play changes nothing", 0, 1, 0x100, 0x1000, 0x100, 0x1000},
      {"a carry through the bytes", 1, 1, 0x00009950, 0x00500000, 0x00010100, 0x00500000},
      {"ids of 24 and more score twice", 1, 24 + 1, 0x100, 0x1000, 0x400, 0x1000},
      {"equal to the high score does not replace it", 1, 1, 0x850, 0x1000, 0x1000, 0x1000},
      {"above it does", 1, 1, 0x900, 0x1000, 0x1050, 0x1050},
      {"id 0 redraws", 1, 0, 0x100, 0x1000, 0x100, 0x1000},
      {"the top carry is dropped", 1, 2, 0x1, 0x1000, 0x0, 0x1000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ilex_fill(0x2000, 0x400, '_');
    ilex_wr8(kInGame, c.in_game);
    Score(kScore1, c.before);
    Score(kHighScore, c.high);
    kIlexServiceHandlers[12](c.request);
    EXPECT_EQ(uint32_t(ilex_rd16(kScore1)) << 16 | ilex_rd16(kScore1 + 2), c.after);
    EXPECT_EQ(uint32_t(ilex_rd16(kHighScore)) << 16 | ilex_rd16(kHighScore + 2), c.high_after);
    // These scores have fewer than eight digits, so a redraw puts a blank in the first column.
    // Outside a game the marker survives, which shows that nothing was drawn.
    EXPECT_EQ(Cells(Cell(3, 1), 1), c.in_game ? " " : "_");
  }
}

TEST_F(IlexText, TheStageClock) {
  struct Case {
    uint16_t seconds;
    std::string shown;
  };
  // 600 seconds and more show the first four characters of the text.
  for (const Case& c : {Case{125, "2:05"}, Case{59, "0:59"}, Case{600, "10:0"}, Case{65535, "1092"}}) {
    // The clock is a 16-bit count of seconds: 125 is 2 * 60 + 5, shown as 2:05, and 65535 is 1092
    // minutes and 15 seconds, cut after the minutes.
    ilex_wr16(0x00AA, c.seconds);
    DrawStageClock(0);
    EXPECT_EQ(Cells(Cell(5, 2), 4), c.shown) << c.seconds;
    EXPECT_EQ(ilex_rd8(Cell(5, 3) + 0x400), 11);
  }
}

TEST_F(IlexText, TheWeaponPanelCopiesTheWeaponsPaletteRow) {
  ResetIlexBuildForTests();
  UsePortBuild(kIlexBuild);
  for (uint32_t i = 0; i < 16; ++i) ilex_wr8(ilextext::kPanelTiles + i, uint8_t(0xA0 + i));
  // Four tiles belong to a weapon, so weapon 3 starts at tile 12 and shows 0xBC to 0xBF in the
  // panel's middle.
  for (uint32_t i = 0; i < 20; ++i) ilex_wr8(ilextext::kWeaponTiles + i, uint8_t(0xB0 + i));
  uint16_t row[16];
  for (int i = 0; i < 16; ++i) row[i] = uint16_t(0x1000 + i);
  gpu_load_clut16(row, 944, 483);
  ilex_wr8(kWeaponNow, 3);
  DrawWeaponPanel(1);  // the frame only
  // The frame's sixteen tiles form a 4 by 4 block, rows 26-29 and columns 14-17; its first and
  // last corners are checked.
  EXPECT_EQ(ilex_rd8(Cell(26, 14)), 0xA0);
  EXPECT_EQ(ilex_rd8(Cell(29, 17)), 0xAF);
  EXPECT_EQ(ilex_rd8(Cell(27, 15) + 0x400), 0x0E);
  DrawWeaponPanelAll();
  const uint8_t shown[4] = {ilex_rd8(Cell(27, 15)), ilex_rd8(Cell(27, 16)), ilex_rd8(Cell(28, 15)),
                            ilex_rd8(Cell(28, 16))};
  EXPECT_EQ(shown[0], 0xBC);
  EXPECT_EQ(shown[3], 0xBF);
  EXPECT_EQ(ilex_rd8(Cell(28, 16) + 0x400), 0x0F);
  const uint16_t* copied = clut_colours(gpu_get_clut(928, 495));
  const uint16_t* weapon = clut_colours(gpu_get_clut(944, 483));
  ASSERT_NE(copied, nullptr);
  ASSERT_NE(weapon, nullptr);
  // Two empty rows would also compare equal, so a colour known to be nonzero is checked first.
  EXPECT_NE(copied[1], 0);
  EXPECT_TRUE(std::equal(copied, copied + 16, weapon));
}

TEST_F(IlexText, TheServicePagesGridAndChart) {
  ilex_wr8(kServiceBusy, 1);
  ilex_wr16(0x0500, 0x1234);
  DrawTestGrid(0);
  EXPECT_EQ(ilex_rd8(kServiceBusy), 0);
  EXPECT_EQ(ilex_rd16(0x0500), 0);
  EXPECT_EQ(ilex_rd8(0x1633), 0xFF);
  EXPECT_EQ(ilex_rd8(0x1679), 0xFF);
  // The background layer is 32 cells wide, and the grid divides it into four boxes of 16 by 16.
  // The box at 0x2A00 begins 16 rows below the one at 0x2800.
  for (uint32_t start : {0x2800u, 0x2810u, 0x2A00u, 0x2A10u}) {
    EXPECT_EQ(ilex_rd8(start), 0xB9);
    EXPECT_EQ(ilex_rd8(start + 15), 0xBB);
    EXPECT_EQ(ilex_rd8(start + 32 * 15), 0xBA);
    EXPECT_EQ(ilex_rd8(start + 32 * 15 + 15), 0xBC);
  }
  DrawCharacterChart(0);
  EXPECT_EQ(ilex_rd8(Cell(8, 6)), 0x00);
  EXPECT_EQ(ilex_rd8(Cell(8, 27)), 0x70);
  EXPECT_EQ(ilex_rd8(Cell(10, 22)), 0x60);
  EXPECT_EQ(ilex_rd8(Cell(11, 27)), 0x30);
  EXPECT_EQ(ilex_rd8(Cell(9, 6) + 0x400), 0x47);
  // The grid has already cleared the flag, so it is set again to see ClearBgLayer clear it.
  ilex_wr8(kServiceBusy, 1);
  ClearBgLayer(0);
  EXPECT_EQ(ilex_rd8(0x2A10), 0);
  EXPECT_EQ(ilex_rd8(kServiceBusy), 0);
}

TEST_F(IlexText, TheCreditMessageIsErasedOutsideTheServiceScreens) {
  Message(3, [] { auto b = Line(Cell(20, 10), 3, "COIN"); b.push_back(0); return b; }());
  Message(4, [] { auto b = Line(Cell(21, 10), 3, "FREE"); b.push_back(0); return b; }());
  struct Case {
    uint8_t test_switch, free_play;
    std::string row20, row21;
  };
  for (const Case& c : {Case{0, 0, "    ", "FREE"}, Case{0, 1, "COIN", "    "}, Case{1, 0, "COIN", "FREE"}}) {
    // Both messages are printed anew in each pass, because the previous pass may have erased one.
    PrintMessage(3);
    PrintMessage(4);
    ilex_wr8(kTestSwitch, c.test_switch);
    ilex_wr8(kFreePlay, c.free_play);
    // Outside the service screens free play selects which message goes: 3 without it, 4 with it.
    // With the test switch on, both stay.
    EraseCreditMessage(0);
    EXPECT_EQ(Cells(Cell(20, 10), 4), c.row20);
    EXPECT_EQ(Cells(Cell(21, 10), 4), c.row21);
  }
}

}  // namespace
