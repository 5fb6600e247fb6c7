// List A kind 7, a cursor sprite that steps along a message while it is
// typed, and the text-layer routines that paint the fixed screens and clear
// the message rows.
#include "titles/alder/effects/effects.h"
#include "titles/alder/flow/scene.h"

using namespace kit;

// ---- Text-layer fills ------------------------------------------------------------------------------

namespace {

// A cell as (half, column, row) of the map, and back.
struct Place3 {
  uint32_t half, column, row;
};
Place3 Locate(uint32_t at) {
  const uint32_t offset = at - TextCell(0, 0);
  return {offset / kTextHalfBytes, offset % kTextHalfBytes / kTextColumnBytes, offset % kTextColumnBytes / 4};
}
uint32_t CellOf(const Place3& p) { return TextCell(0, 0) + p.half * kTextHalfBytes + p.column * kTextColumnBytes + p.row * 4; }
// Cells past a half's last column or row belong to no cell of the half.
void PutInHalf(const Place3& p, uint32_t code, uint32_t attribute) {
  if (p.column < kTextColumns && p.row < kTextHalfRows) PutTextCell(CellOf(p), code, attribute);
}

void FillMap(uint32_t code, uint32_t attribute) {
  for (uint32_t at = 0; at < kTextMapBytes; at += 4) PutTextCell(TextCell(0, 0) + at, code, attribute);
}

// A block of the fixed screens: cell, first tile, rows, columns, attribute.
struct Block {
  uint8_t column, row;
  uint16_t tile;
  uint8_t rows, columns;
  uint8_t attribute;
  bool column_fill;  // a column of tiles 16 apart
};
void Draw(const Block& b) {
  cpu.a1 = TextCell(b.column, b.row);
  cpu.d2 = b.tile;
  cpu.d4 = b.rows - 1u;
  cpu.d5 = b.columns - 1u;
  cpu.d6 = b.attribute;
  b.column_fill ? alder_fill_tile_column() : alder_fill_tile_block();
}

// Placeholder block lists of ours: a frame of bars and posts around the
// middle of the screen.
constexpr Block kLayout1[] = {
    {8, 4, 0x500, 2, 16, 18, false},  {24, 4, 0x500, 2, 16, 18, false}, {40, 4, 0x500, 2, 16, 18, false},
    {8, 6, 0x520, 16, 1, 19, true},   {55, 6, 0x521, 16, 1, 19, true},  {8, 22, 0x540, 1, 48, 18, false},
};
constexpr Block kLayout2[] = {
    {8, 2, 0x600, 3, 16, 2, false}, {24, 2, 0x600, 3, 16, 2, false}, {40, 2, 0x600, 3, 16, 2, false},
    {8, 5, 0x630, 20, 1, 2, true},  {55, 5, 0x631, 20, 1, 2, true},
};

}  // namespace

void alder_clear_text_rows() {
  const uint32_t last = rd16(cpu.a5 + kGameState) == 3 ? 23 : 27;
  for (uint32_t column = 0; column < kTextColumns; ++column)
    for (uint32_t row = 8; row <= last; ++row) PutTextCell(TextCell(column, row), 32, 0);
}

// Rows of d5 + 1 cells, the codes counting on from row to row; each next
// row starts 15 columns left of the last cell of the row before (at column
// 0 when that would lie left of the map).
void alder_fill_tile_block() {
  Place3 p = Locate(cpu.a1);
  const uint32_t rows = (cpu.d4 & 0xffff) + 1, columns = (cpu.d5 & 0xffff) + 1, attribute = cpu.d6 & 0xffff;
  for (uint32_t r = 0; r < rows; ++r) {
    for (uint32_t c = 0; c < columns; ++c, ++p.column) {
      PutInHalf(p, cpu.d2 & 0xffff, attribute);
      set_w(cpu.d2, cpu.d2 + 1);
    }
    p.column = p.column >= 16 ? p.column - 16 : 0;
    ++p.row;
  }
  cpu.a1 = CellOf(p);
}

void alder_fill_tile_column() {
  Place3 p = Locate(cpu.a1);
  const uint32_t cells = (cpu.d4 & 0xffff) + 1, attribute = cpu.d6 & 0xffff;
  for (uint32_t i = 0; i < cells; ++i, ++p.row) {
    PutInHalf(p, cpu.d2 & 0xffff, attribute);
    set_w(cpu.d2, cpu.d2 + 16);
  }
  cpu.a1 = CellOf(p);
}

void alder_draw_screen_layout1() {
  FillMap(0xcee, 18);
  for (const Block& b : kLayout1) Draw(b);
  Draw({16, 25, 0x3c0, 3, 16, 0, false});
  cpu.d0 = 78;
  alder_print_message();
}

void alder_draw_screen_layout2() {
  FillMap(0xe40, 2);
  for (const Block& b : kLayout2) Draw(b);
}

// ---- Kind 7: typing cursor ------------------------------------------------------------------------

namespace {

constexpr uint32_t kWait = 0x21, kRead = 0x3a;

// The code after the one at +0x3a of the cursor's message.
uint32_t NextCode() {
  const TypedMessage m = alder_typed_message(B(kObjSubKind));
  const uint32_t at = W(kRead) + 1u;
  return at < m.count ? m.codes[at] : kTypeEnd;
}

void CursorStep() {
  if (!CountDown(kWait)) return Call(alder_obj_visible_32);
  const uint32_t code = NextCode();
  if (code == kTypeEnd) {
    SetB(kWait, 90);
    return SetState(4);
  }
  SetW(kRead, W(kRead) + 1);
  if (code == kTypeLine2 || code == kTypeLine3) {
    Place(cpu.a6, 168, Py() + 16);
    return SetB(kWait, 8);
  }
  SetPx(Px() + 16);
  SetB(kWait, 6);
  Call(alder_obj_visible_32);
}

}  // namespace

void alder_kind_a7() {
  if (B(kObjSubKind) >= kTypedMessages) return alder_obj_free_a();  // not a message
  switch (State()) {
    case 0:
      alder_fill_window_rows18();
      SetW(kRead, 0);
      SetB(kWait, 16);
      SetState(2);
      Place(cpu.a6, 168, 152);
      return StartEffect(7, 0);
    case 2:
      return CursorStep();
    case 4:
      if (CountDown(kWait)) SetState(6);
      return Call(alder_obj_visible_32);
    default:
      return alder_obj_free_a();
  }
}
