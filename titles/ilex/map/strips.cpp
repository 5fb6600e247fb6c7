// ILEX's map leaves: the three screens whose blocks make a new column or row
// and the strips built from them, the counters, map positions and layer
// cursors advanced after a copy, the full redraw of service command 6, and
// the aiming routine.
#include <initializer_list>

#include "titles/ilex/core/address_map.h"
#include "titles/ilex/core/pools.h"
#include "titles/ilex/core/work_ram.h"
#include "titles/ilex/map/map.h"

using namespace ilexcam;
using namespace ilexmap;

namespace {

constexpr uint32_t R(uint32_t field) { return kRecord + field; }
constexpr uint32_t kLayer = 0x2800, kAttributes = 0x400;

// Bank 0 is read from the bank store, not through the window; an offset a
// screen number past 127 reaches into the banks behind it.
uint8_t BankStore(uint32_t offset) {
  offset %= uint32_t(kIlexBanks) * kIlexBankBytes;
  return ilex_ram.banks[offset / kIlexBankBytes][offset % kIlexBankBytes];
}

// The screen at map position `position` (bank 2 in the window): its number,
// its block set's base, and its block numbers' offset in bank 0.
struct Screen {
  uint32_t number, base;
};
Screen ScreenAt(uint32_t position) {
  const uint32_t m = ilex_rd8(position);
  return {m, ilex_rd16(kBlockSetBases + 2 * m)};
}
uint32_t Block(const Screen& s, uint32_t index) { return kBlocks + s.base + 8u * BankStore(kScreenBytes * s.number + index); }

uint8_t Counter(uint32_t field) { return ilex_rd8(R(field)); }
// A 5-bit counter stepped; true when its low four bits became `at`.
bool Step5(uint32_t field, int32_t by, uint32_t at) {
  const uint8_t v = uint8_t((Counter(field) + by) & 31);
  ilex_wr8(R(field), v);
  return (v & 15) == at;
}

// The four next layer cursors with their column (bits 5-9) or row (bits
// 0-4) field moved, wrapping.
void MoveCursors(int32_t columns, int32_t rows) {
  for (uint32_t cursor : {kRightCursor, kLeftCursor, kUpCursor, kDownCursor}) {
    const uint32_t a = (ilex_rd16(cursor + 2) - kLayer) & 0x3FF;
    const uint32_t column = (a >> 5) + uint32_t(columns), row = (a & 31) + uint32_t(rows);
    ilex_wr16(cursor + 2, kLayer | (column & 31) << 5 | (row & 31));
  }
}
uint32_t ColumnField(uint32_t cursor) { return ((ilex_rd16(cursor) - kLayer) >> 5) & 31; }
uint32_t RowField(uint32_t cursor) { return (ilex_rd16(cursor) - kLayer) & 31; }

void AfterColumn() {
  ilex_wr16(0x00E0, ColumnField(kDownCursor + 2));
  ilex_wr8(kNextRowCount, 32 - ColumnField(kUpCursor + 2));
}
void AfterRow() { ilex_wr8(kNextColumnCount, RowField(kRightCursor + 2) + 1); }

void ThreeColumns(uint32_t base, uint8_t edge) {
  ilex_build_column_strip(kColumnStrips + 32, NextRow(base), edge);
  ilex_build_column_strip(kColumnStrips + 16, base, edge);
  ilex_build_column_strip(kColumnStrips, PreviousRow(base), edge);
}
void ThreeRows(uint32_t base, uint8_t edge) {
  ilex_build_row_strip(kRowStrips, PreviousColumn(base), edge);
  ilex_build_row_strip(kRowStrips + 16, base, edge);
  ilex_build_row_strip(kRowStrips + 32, NextColumn(base), edge);
}

}  // namespace

// ---- Strips ---------------------------------------------------------------------------------

void ilex_build_column_strip(uint32_t strip, uint32_t position, uint8_t edge) {
  SelectRomBank(2);
  const Screen s = ScreenAt(position);
  ilex_wr16(0x00E0, s.base);
  const uint32_t first = 8u * ((edge & 0x0E) / 2), half = (edge & 1) != 0 ? 2 : 0;
  for (uint32_t i = 0; i < 8; ++i) {
    const uint32_t p = Block(s, first + i);
    ilex_wr8(strip + 2 * i, ilex_rd8(p + half));
    ilex_wr8(strip + 2 * i + 1, ilex_rd8(p + half + 1));
    ilex_wr8(strip + kStripAttributes + 2 * i, ilex_rd8(p + 4 + half));
    ilex_wr8(strip + kStripAttributes + 2 * i + 1, ilex_rd8(p + 5 + half));
  }
  SelectRomBank(1);
}

void ilex_build_row_strip(uint32_t strip, uint32_t position, uint8_t edge) {
  SelectRomBank(2);
  const Screen s = ScreenAt(position);
  ilex_wr16(0x00E0, s.base);
  const uint32_t row = (edge & 0x0E) / 2, half = (edge & 1) != 0 ? 1 : 0;
  for (uint32_t j = 0; j < 8; ++j) {
    const uint32_t p = Block(s, row + 8 * j);
    ilex_wr8(strip + 2 * j, ilex_rd8(p + half));
    ilex_wr8(strip + 2 * j + 1, ilex_rd8(p + half + 2));
    ilex_wr8(strip + kStripAttributes + 2 * j, ilex_rd8(p + 4 + half));
    ilex_wr8(strip + kStripAttributes + 2 * j + 1, ilex_rd8(p + 6 + half));
  }
}

// ---- The leaves ---------------------------------------------------------------------------

void ilex_scroll_right(uint32_t) { ThreeColumns(NextColumn(ilex_rd16(kMapPos)), Counter(kRightCounter)); }

// The left column lies in map_pos's own screen until the camera nears its
// left edge.
void ilex_scroll_left(uint32_t) {
  const uint32_t p = ilex_rd16(kMapPos);
  const uint8_t edge = Counter(kLeftCounter);
  ThreeColumns((edge & 15) < 13 ? p : PreviousColumn(p), edge);
}

void ilex_scroll_up(uint32_t) { ThreeRows(NextRow(ilex_rd16(R(kRowPos))), Counter(kUpCounter)); }

void ilex_scroll_down(uint32_t) {
  const uint32_t r = ilex_rd16(R(kRowPos));
  const uint8_t edge = Counter(kDownCounter);
  // The same-row positions, and the previous row's.
  ilex_wr16(0x00E9, r);
  ilex_wr16(0x00E4, PreviousRow(r));
  ThreeRows((edge & 15) < 13 ? ilex_rd16(0x00E9) : ilex_rd16(0x00E4), edge);
}

void ilex_scroll_right_step(uint32_t handle) {
  if (Step5(kLeftCounter, 1, 14)) ilex_wr16(R(kNextRowPos), NextColumn(ilex_rd16(R(kRowPos))));
  Step5(kNextRowOffset, 1, 99);
  if (Step5(kRightCounter, 1, 0)) {
    ilex_wr16(R(kNextMapPos), NextColumn(ilex_rd16(kMapPos)));
    ilex_wr16(kMapCursor, ilex_rd16(kMapCursor) + 1u);
    ilex_map_event(handle, 1);
  }
  MoveCursors(1, 0);
  AfterColumn();
}

void ilex_scroll_left_step(uint32_t handle) {
  if (Step5(kRightCounter, -1, 0)) ilex_wr16(R(kNextRowPos), PreviousColumn(ilex_rd16(R(kRowPos))));
  Step5(kNextRowOffset, -1, 99);
  if (Step5(kLeftCounter, -1, 12)) {
    ilex_wr16(R(kNextMapPos), PreviousColumn(ilex_rd16(kMapPos)));
    ilex_wr16(kMapCursor, ilex_rd16(kMapCursor) - 1u);
    ilex_map_event(handle, 255);
  }
  MoveCursors(-1, 0);
  AfterColumn();
}

void ilex_scroll_up_step(uint32_t handle) {
  if (Step5(kDownCounter, 1, 14)) ilex_wr16(R(kNextMapPos), NextRow(ilex_rd16(R(kNextMapPos))));
  Step5(kNextColumnOffset, 1, 99);
  if (Step5(kUpCounter, 1, 0)) {
    ilex_wr16(R(kNextRowPos), NextRow(ilex_rd16(R(kNextRowPos))));
    ilex_wr16(kMapCursor, ilex_rd16(kMapCursor) + 32u);
    ilex_map_event(handle, 32);
  }
  MoveCursors(0, -1);
  AfterRow();
}

void ilex_scroll_down_step(uint32_t handle) {
  if (Step5(kUpCounter, -1, 0)) ilex_wr16(R(kNextMapPos), PreviousRow(ilex_rd16(R(kNextMapPos))));
  Step5(kNextColumnOffset, -1, 99);
  if (Step5(kDownCounter, -1, 12)) {
    ilex_wr16(R(kNextRowPos), PreviousRow(ilex_rd16(R(kNextRowPos))));
    ilex_wr16(kMapCursor, ilex_rd16(kMapCursor) - 32u);
    ilex_map_event(handle, 224);
  }
  MoveCursors(0, 1);
  AfterRow();
}

// ---- The full redraw --------------------------------------------------------------------------

namespace {

// The screen whose number stands at `t`, `columns` block columns of it,
// into its quarter of the layer (an even address the left half, an odd one
// the right; bit 5 the lower rows).
void DrawScreen(uint32_t t, uint32_t columns) {
  ilex_wr8(kFrameBank, 2);
  SelectRomBank(2);
  ilex_wr16(0x00FE, t);
  const Screen s = ScreenAt(t);
  ilex_wr16(0x00FC, s.base);
  const uint32_t low = t & 0xFF;
  uint32_t to = ((low & 1) != 0 ? 0x2A0Fu : 0x280Fu) + ((low & 0x20) != 0 ? 17u : 1u);
  auto put = [](uint32_t cell, uint8_t code, uint8_t attribute) {
    const uint32_t at = kLayer | (cell & 0x3FF);
    ilex_wr8(at, code);
    ilex_wr8(at + kAttributes, attribute);
  };
  for (uint32_t c = 0; c < columns; ++c) {
    for (uint32_t i = 0; i < 8; ++i) {
      const uint32_t p = Block(s, 8 * c + i);
      put(to - 2, ilex_rd8(p + 1), ilex_rd8(p + 5));
      put(to - 1, ilex_rd8(p), ilex_rd8(p + 4));
      put(to + 30, ilex_rd8(p + 3), ilex_rd8(p + 7));
      put(to + 31, ilex_rd8(p + 2), ilex_rd8(p + 6));
      ilex_wr8(kFrameBank, 1);
      to -= 2;
    }
    to += 80;
  }
  SelectRomBank(1);
}

}  // namespace

void ilex_draw_map_screens(uint8_t) {
  const uint32_t s = ilex_rd16(kMapPos);
  DrawScreen(s, 8);
  // The left neighbour by the low byte alone: from column 0 it is the end
  // of the row before.
  const uint32_t before = (s & 0xFF00) | ((s - 1) & 0xFF);
  DrawScreen(before, 8);
  DrawScreen((before & 0xFF00) | ((before + 1) & 0xFF), 4);
}

// ---- Aiming -----------------------------------------------------------------------------------

uint8_t ilex_aim_at_player(uint32_t handle) {
  const uint32_t r = ilex_record_of(handle);
  uint32_t dx = (uint32_t(ilex_rd16(kPlayerX)) - ilex_rd16(r + ilexobj::kX)) & 0xFFFF;
  uint32_t dy = (uint32_t(ilex_rd16(kPlayerY)) - ilex_rd16(r + ilexobj::kY)) & 0xFFFF;
  uint32_t s = 0;
  if (dx & 0x8000) s |= 1, dx = (0x10000 - dx) & 0xFFFF;
  if (dy & 0x8000) s |= 2, dy = (0x10000 - dy) & 0xFFFF;
  const uint32_t a = dx & 0xFF, b = dy & 0xFF;
  // A low byte of 0 divides by nothing: the quotient is b, so a player 256
  // to the side counts as steeply above or below.
  const uint32_t q = a != 0 ? b / a : b, rest = a != 0 ? b % a : 0;
  uint32_t table = ilexaim::kShallow;
  if (q >= 6) table = ilexaim::kSteep;
  else if (q >= 2) table = ilexaim::kRising;
  else if (q == 1) table = ilexaim::kDiagonal;
  else if (rest < a / 4) table = ilexaim::kLevel;
  ilex_wr16(0x00E2, dx);
  ilex_wr16(0x00E4, dy);
  ilex_wr8(0x00E6, rest);
  ilex_wr8(0x00E1, s);
  return ilex_rd8(table + s);
}
