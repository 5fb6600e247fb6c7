// The service handlers of commands 0-5 and 7-16 (command 6, the background
// redraw, belongs to the map code) and the text routines they share. They
// run with ROM bank 3 in the window and act on the work-RAM image only.
// Message records come from the data image: a cell address (big-endian), a
// colour, then characters; a slash starts the next line (cell, colour,
// characters), a 0 ends the record.
#include <initializer_list>
#include <cstdio>

#include "portlayer/x320_build.h"
#include "titles/ilex/core/address_map.h"
#include "titles/ilex/core/program.h"
#include "titles/ilex/core/work_ram.h"
#include "titles/ilex/text/text_layer.h"

namespace {

using namespace ilexmap;
using namespace ilextext;

constexpr uint32_t kHighScoreCell = Cell(3, 12), kScore1Cell = Cell(3, 1), kScore2Cell = Cell(3, 21);
constexpr uint8_t kPortRightsMessage = 5;
constexpr uint32_t kClockSeconds = 0x00AA;

// A waiter such as WaitIdle in service_screens.cpp advances only once this byte is 0, so a handler
// that clears it does so as its last act.
void ServiceDone() { ilex_wr8(kServiceBusy, 0); }
uint8_t ScoreColour() { return ilex_rd8(kScoreColour); }

// The decimal value of a packed-decimal byte.
uint32_t Decimal(uint8_t b) { return (b >> 4) * 10u + (b & 15u); }

// Two 4-byte packed-decimal values compared as two 16-bit halves.
int32_t CompareBcd(uint32_t a, uint32_t b) {
  // Packed decimal sorts like plain binary, so the halves need no decoding. With 00 01 23 40
  // against 00 01 20 00 the first halves tie and 0x2340 > 0x2000 decides.
  for (uint32_t half = 0; half < 4; half += 2) {
    const uint16_t x = ilex_rd16(a + half), y = ilex_rd16(b + half);
    if (x != y) return x < y ? -1 : 1;
  }
  return 0;
}

}  // namespace

// ---- Cells --------------------------------------------------------------------------

bool ilex_put_char(uint32_t cell, uint8_t character) {
  // The result tells callers whether the cell lay in the layer; the loops below use it to stop at
  // the edge.
  if (!InLayer(cell)) return false;
  ilex_wr8(cell, character);
  return true;
}

bool ilex_put_cell(uint32_t cell, uint8_t character, uint8_t attribute) {
  if (!ilex_put_char(cell, character)) return false;
  ilex_wr8(cell + kAttributeOffset, attribute);
  return true;
}

// Ends at the first cell outside the layer, so a count that is too large is cut short rather than
// written past the end.
void ilex_fill_cells(uint32_t cell, uint32_t count, uint8_t character, uint8_t attribute) {
  for (uint32_t i = 0; i < count && ilex_put_cell(cell + i, character, attribute); ++i) {
  }
}

// Blanks characters only; the attributes keep their old colour.
void ClearCells(uint32_t count, uint32_t cell) {
  for (uint32_t i = 0; i < count && ilex_put_char(cell + i, 0x20); ++i) {
  }
}

// ---- Printers -----------------------------------------------------------------------

void PrintBcd8(uint32_t source, uint32_t cell, uint8_t colour) {
  // Digits are written as tile codes 0-15, the bare nibbles, not as ASCII.
  ClearCells(8, cell);
  for (uint32_t i = 0; i < 4; ++i) {
    const uint8_t b = ilex_rd8(source + i);
    ilex_put_cell(cell + 2 * i, b >> 4, colour);
    ilex_put_cell(cell + 2 * i + 1, b & 15, colour);
  }
  // Leading zeros turn to spaces up to the first non-zero digit. The loop leaves the eighth cell
  // alone, so 00 01 23 40 shows as 12340 behind three spaces and a value of zero still shows one
  // 0.
  for (uint32_t i = 0; i < 7 && InLayer(cell + i) && ilex_rd8(cell + i) == 0; ++i) ilex_put_char(cell + i, 0x20);
}

void PrintHexByte(uint8_t value, uint32_t cell) {
  ilex_put_cell(cell, value >> 4, 4);
  ilex_put_cell(cell + 1, value & 15, 4);
}

// Bit 7 of the number selects erasing: 168 is message 40 written as spaces.
void PrintMessage(uint8_t n) {
  const uint8_t id = n & 0x7F;
  const bool erase = n >= 0x80;
  if (id == kPortRightsMessage) {
    // 255 and 0xFFFF ask the port's printer for the colour and cell from its own table; adding 128
    // carries the erase mode over.
    for (uint32_t m : {17u, 18u, 23u}) ilex_print_port_message(erase ? m + 128 : m, 255, 0xFFFF);
    return;
  }
  uint32_t at = ilex_rd16(kMessageTable + 2u * id);
  uint32_t cell = ilex_rd16(at);
  uint8_t colour = ilex_rd8(at + 2);
  at += 3;
  // A record without an end stops at the layer's end at the latest.
  for (uint32_t guard = 0; guard < 0x10000; ++guard, ++at) {
    uint8_t c = ilex_rd8(at);
    if (c == 0) return;
    // This comes before the slash test, so when erasing a slash counts as a plain character: it
    // and the cell and colour bytes after it blank one cell apiece, and the blanking runs straight
    // on from the first cell.
    if (erase) c = 0x20;
    if (c == kSlash) {
      cell = ilex_rd16(at + 1);
      colour = ilex_rd8(at + 3);
      at += 3;
      continue;
    }
    // A line whose cell lies outside prints nothing; the next may.
    if (!InLayer(cell)) continue;
    ilex_put_cell(cell++, c, colour);
    // Nothing can move the cell back into the layer while erasing, so the loop may end here. When
    // printing, a later slash may still set a valid cell.
    if (erase && !InLayer(cell)) return;
  }
}

void EraseMessage(uint8_t n) { PrintMessage(uint8_t(n | 0x80)); }

// ---- The commands ----------------------------------------------------------------------

void ClearTextAndDrawScores(uint8_t) {
  // The wipe has to come before the messages and scores, which would otherwise be blanked again.
  ilex_fill(kCells, 0x400, 0x20);
  ilex_fill(kCells + kAttributeOffset, 0x400, 0);
  PrintMessage(0);
  PrintBcd8(kHighScore, kHighScoreCell, ScoreColour());
  if ((ilex_rd8(kTwoPlayers) & 1) != 0) {
    PrintMessage(2);
    PrintBcd8(kScore2, kScore2Cell, ScoreColour());
  }
  PrintMessage(1);
  PrintBcd8(kScore1, kScore1Cell, ScoreColour());
  ServiceDone();
}

// Below 0x80, n is a row count from row 4 down and the busy byte is released: 26 clears rows 4-29.
// From 0x80 up, the low seven bits are the first row to clear, through to the layer's end, and the
// busy byte is left as it was.
void ClearTextRows(uint8_t n) {
  if (n < 0x80) {
    // More than the 28 rows below row 4 clear to the layer's end.
    ilex_fill_cells(Cell(4, 0), 32u * n, 0x20, 0);
    ServiceDone();
    return;
  }
  const uint32_t row = n & 0x7F;
  // A row of 32 or more would put the start past the 32-row layer and make the subtraction wrap,
  // so it clears nothing.
  if (row < 32) ilex_fill_cells(Cell(row, 0), kCellsEnd - Cell(row, 0), 0x20, 0);
}

void SetScoreColour(uint8_t n) { ilex_wr8(kScoreColour, n); }

void EraseCreditMessage(uint8_t) {
  if (ilex_rd8(kTestSwitch) != 0) return;
  EraseMessage(ilex_rd8(kFreePlay) != 0 ? 4 : 3);
}

void DrawLivesIcons(uint8_t) {
  ClearCells(7, Cell(29, 0));
  const uint8_t lives = ilex_rd8(kLives);
  if (lives < 2) return;
  // One life fewer than the count is shown, at most seven: 3 lives give 2 icons, 9 give 7. The
  // return above keeps the subtraction from wrapping at 0 lives.
  const uint32_t icons = lives - 1u < 7u ? lives - 1u : 7u;
  for (uint32_t i = 0; i < icons; ++i) {
    ilex_put_cell(Cell(28, 2 * i), 0x8A, 0x0D);
    ilex_put_cell(Cell(28, 2 * i + 1), 0x8B, 0x0D);
    ilex_put_cell(Cell(29, 2 * i), 0x9A, 0x0D);
    ilex_put_cell(Cell(29, 2 * i + 1), 0x9B, 0x0D);
  }
}

void DrawWeaponFrame() {
  for (uint32_t r = 0; r < 4; ++r)
    for (uint32_t c = 0; c < 4; ++c) ilex_put_cell(Cell(26 + r, 14 + c), ilex_rd8(kPanelTiles + 4 * r + c), 0x0E);
}

// A non-zero n draws the frame alone. With 0 the weapon's four tiles then replace the middle of
// the frame, so the frame must be drawn first.
void DrawWeaponPanel(uint8_t n) {
  DrawWeaponFrame();
  if (n != 0) return;
  const uint8_t weapon = ilex_rd8(kWeaponNow);
  // The strip is 16 wide and 1 high and is picked by weapon number: weapon 3 is taken from row
  // 483. The destination is the same for every weapon.
  const VramRect source = {944, int16_t(480 + weapon), 16, 1};
  gpu_move_clut_y480(&source, 928, 495);
  // Four tiles a weapon, stored as top left, top right, bottom left, bottom right.
  const uint32_t tiles = kWeaponTiles + 4u * weapon;
  ilex_put_cell(Cell(27, 15), ilex_rd8(tiles), 0x0F);
  ilex_put_cell(Cell(27, 16), ilex_rd8(tiles + 1), 0x0F);
  ilex_put_cell(Cell(28, 15), ilex_rd8(tiles + 2), 0x0F);
  ilex_put_cell(Cell(28, 16), ilex_rd8(tiles + 3), 0x0F);
}

void DrawWeaponPanelAll() { DrawWeaponPanel(0); }

void DrawCoinageLine(uint8_t) {
  if (ilex_rd8(kFreePlay) != 0) return;
  const uint8_t coins = ilex_rd8(kCoinA1), plays = ilex_rd8(kCoinA2);
  uint32_t column = 8;
  // A single cell holds the number, so only 0-9 come out as digits.
  ilex_put_cell(Cell(15, column++), uint8_t(0x30 + coins), 0);
  for (char c : {'C', 'O', 'I', 'N'}) ilex_put_cell(Cell(15, column++), uint8_t(c), 3);
  // The plural moves what follows by one column: the plays digit lands in column 16 for 1 coin and
  // in column 17 otherwise.
  if (coins != 1) ilex_put_cell(Cell(15, column++), 'S', 0);
  column += 3;
  ilex_put_cell(Cell(15, column++), uint8_t(0x30 + plays), 0);
  for (char c : {'P', 'L', 'A', 'Y'}) ilex_put_cell(Cell(15, column++), uint8_t(c), 3);
}

void DrawExtendTable(uint8_t) {
  // The pointer leads to consecutive 4-byte packed-decimal values; the third is used only when the
  // flag is set.
  const uint32_t values = ilex_rd16(kExtendPointer);
  PrintMessage(13);
  PrintBcd8(values, Cell(18, 14), 3);
  PrintMessage(14);
  PrintBcd8(values + 4, Cell(20, 14), 3);
  if (ilex_rd8(kExtendFlag) == 0) return;
  PrintMessage(15);
  PrintBcd8(values + 8, Cell(22, 14), 3);
}

void DrawHighScoreTable(uint8_t) {
  PrintMessage(16);
  for (uint32_t i = 0; i < 10; ++i) {
    // Following the links gives rank order, wherever the entries themselves lie. The name is at
    // offset 4, behind the four score bytes.
    const uint32_t entry = ilex_rd16(kRanking + 2 * i);
    for (uint32_t k = 0; k < 3; ++k) ilex_put_cell(Cell(6 + 2 * i, 11 + k), ilex_rd8(entry + 4 + k), 4);
    PrintBcd8(entry, Cell(6 + 2 * i, 14), 4);
  }
}

void AddScore(uint8_t n) {
  if (ilex_rd8(kInGame) == 0) return;
  // The table's pointers refer to the byte after a value, so stepping back 4 reaches its first
  // byte.
  const uint32_t value = ilex_rd16(kPointTable + 2u * n) - 4u;
  uint32_t carry = 0;
  // Works from the lowest digit pair up, in plain numbers: 99 + 01 gives 100, which stores 00 and
  // carries 1. A carry out of the top pair is dropped, so the score wraps past 99999999.
  for (int32_t i = 3; i >= 0; --i) {
    uint32_t s = Decimal(ilex_rd8(kScore1 + uint32_t(i))) + Decimal(ilex_rd8(value + uint32_t(i))) + carry;
    carry = s >= 100 ? 1 : 0;
    if (carry != 0) s -= 100;
    ilex_wr8(kScore1 + uint32_t(i), (s / 10) << 4 | s % 10);
  }
  // Compared only after all four bytes are written. An equal score leaves the high score alone.
  if (CompareBcd(kScore1, kHighScore) > 0) {
    for (uint32_t i = 0; i < 4; ++i) ilex_wr8(kHighScore + i, ilex_rd8(kScore1 + i));
    PrintBcd8(kHighScore, kHighScoreCell, ScoreColour());
  }
  // The points go to kScore1 whichever player is up; the player number only chooses where the
  // score is shown.
  PrintBcd8(kScore1, ilex_rd8(kPlayerNo) == 0 ? kScore1Cell : kScore2Cell, ScoreColour());
}

void AddScoreRequest(uint8_t n) {
  if (n < 24) {
    AddScore(n);
    return;
  }
  // Numbers from 24 up add entry n - 24 twice: 29 adds entry 5 two times.
  AddScore(uint8_t(n - 24));
  AddScore(uint8_t(n - 24));
}

void DrawStageClock(uint8_t) {
  PrintMessage(38);
  const uint32_t seconds = ilex_rd16(kClockSeconds);
  // Room for any 16-bit clock: 65535 gives "1092:15".
  char text[16];
  std::snprintf(text, sizeof text, "%u:%02u", unsigned(seconds / 60), unsigned(seconds % 60));
  // Only four characters are shown: 125 seconds appear as 2:05, while 1092:15 is cut to 1092.
  // Digits become tile codes 0-9 and the colon keeps its own code.
  for (uint32_t i = 0; i < 4 && text[i] != 0; ++i) {
    const uint8_t c = uint8_t(text[i]);
    ilex_put_cell(Cell(5, 2 + i), c == ':' ? c : uint8_t(c - 0x30), 11);
  }
}

void ClearBgLayer(uint8_t) {
  ilex_fill(0x2800, 0x800, 0);
  ServiceDone();
}

void DrawGridBlock(uint32_t first_cell) {
  // Both counters run from 16 down to 1 and end at 0. Address 0x0501 is also the sound test's code
  // in service_screens.cpp, so drawing the grid resets that code to 0.
  constexpr uint32_t kRowCounter = 0x0500, kColumnCounter = 0x0501;
  for (uint32_t r = 0; r < 16; ++r) {
    ilex_wr8(kRowCounter, 16 - r);
    for (uint32_t c = 0; c < 16; ++c) {
      ilex_wr8(kColumnCounter, 16 - c);
      const bool last_row = r == 15, last_column = c == 15;
      const uint8_t tile = last_row ? (last_column ? 0xBC : 0xBA) : (last_column ? 0xBB : 0xB9);
      const uint32_t cell = first_cell + 32 * r + c;
      ilex_wr8(cell, tile);
      ilex_wr8(cell + kAttributeOffset, 0);
    }
  }
  ilex_wr8(kRowCounter, 0);
  ilex_wr8(kColumnCounter, 0);
}

void DrawTestGrid(uint8_t) {
  ilex_fill(0x1633, 7, 0xFF);
  ilex_fill(0x1673, 7, 0xFF);
  // The starts are 16 columns (0x10) and 16 rows (0x200) apart, so the four 16 by 16 blocks tile a
  // 32 by 32 area.
  for (uint32_t start : {0x2800u, 0x2810u, 0x2A00u, 0x2A10u}) DrawGridBlock(start);
  ServiceDone();
}

void DrawCharacterChart(uint8_t) {
  static const uint8_t kChart[4][22] = {
      {0x00, 0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x08, 0x09, 0x0A, 0x0B, 0x0C, 0x0D, 0x0E, 0x0F, 0x40, 0x41, 0x42, 0x43, 0x44, 0x70},
      {0x10, 0x11, 0x12, 0x13, 0x14, 0x15, 0x16, 0x17, 0x18, 0x19, 0x1A, 0x1B, 0x1C, 0x1D, 0x1E, 0x1F, 0x50, 0x51, 0x52, 0x53, 0x54, 0x71},
      {0x20, 0x21, 0x22, 0x23, 0x24, 0x25, 0x26, 0x27, 0x28, 0x29, 0x2A, 0x2B, 0x2C, 0x2D, 0x2E, 0x2F, 0x60, 0x61, 0x62, 0x63, 0x64, 0x72},
      {0x30, 0x30, 0x30, 0x30, 0x30, 0x30, 0x30, 0x30, 0x30, 0x30, 0x30, 0x30, 0x30, 0x30, 0x30, 0x30, 0x30, 0x30, 0x30, 0x30, 0x30, 0x30},
  };
  for (uint32_t r = 0; r < 4; ++r)
    for (uint32_t c = 0; c < 22; ++c) ilex_put_cell(Cell(8 + r, 6 + c), kChart[r][c], 0x47);
}

void DrawHighScoreLine() {
  // The colour is stored, so later score prints use 4 as well until it is set again.
  SetScoreColour(4);
  PrintMessage(0);
  PrintBcd8(kHighScore, kHighScoreCell, ScoreColour());
}
