/*
 * Packs text cells and keeps them, the cell map and the column map in global tables. Both put
 * functions build a cell, let text_map_position turn and clamp its place, then store it in the set
 * that text_planes.set names. The column map is built again when a different table number is asked
 * for, so column_map.set decides whether a call does any work.
 */
#include "portlayer/text_planes.h"

#include <algorithm>
#include <cstring>
#include <iterator>

#include "portlayer/port_screen.h"
#include "shell/system/debug_print.h"

TextPlanes text_planes;
uint32_t cell_map[kCellMapSide * kCellMapSide];
ColumnMap column_map;

void text_planes_clear(uint32_t blank) {
  for (auto& set : text_planes.cells) {
    for (auto& plane : set) std::fill(std::begin(plane), std::end(plane), blank);
  }
  std::memset(cell_map, 0, sizeof cell_map);
  text_planes.set = 0;
}

void text_planes_select(int32_t alternate) { text_planes.set = alternate != 0 ? 1 : 0; }

uint32_t text_map_position(int32_t plane, int32_t* x, int32_t* y, uint32_t cell) {
  const PortScreen& s = port_screen();
  if (plane < 2 && port_screen_turned()) {
    const int32_t top = (s.mode == 3 || s.mode == 5 || s.mode == 6) ? 29 : 31;
    // The old y is saved because the next line overwrites it. With top 29, (5, 10) becomes (10,
    // 24).
    const int32_t turned_x = *y;
    *y = top - *x;
    *x = turned_x;
    if (cell & 0x80000000u) cell = (cell & 0x7FFFFFFFu) | 0x40000000u;
  }
  *x = std::clamp(*x, 0, kPlaneSide - 1);
  *y = std::clamp(*y, 0, kPlaneSide - 1);
  return cell;
}

uint32_t text_put_cell(int32_t x, int32_t y, int32_t code, int32_t attribute, int32_t plane) {
  if (plane < 0 || plane > 2) return 0;
  uint32_t cell = uint32_t(attribute & 0xFF) << 16 | uint32_t(code & 0xFFFF);
  cell = text_map_position(plane, &x, &y, cell);
  text_planes.cells[text_planes.set][plane][y * kPlaneSide + x] = cell;
  return cell;
}

uint32_t text_put_attr(int32_t x, int32_t y, int32_t code, int32_t attribute, int32_t plane) {
  if (plane < 0 || plane > 2) return 0;
  // Code 0x41 with attribute 0xE5 gives 0x80050341: bits 6-7 add 0x300, the low four bits choose
  // palette 5, bit 5 sets bit 31.
  uint32_t cell = uint32_t((code & 0xFF) | ((attribute & 0xC0) >> 6) << 8);
  cell |= uint32_t(attribute & 0x0F) << 16;
  if (attribute & 0x20) cell |= 0x80000000u;
  cell = text_map_position(plane, &x, &y, cell);
  text_planes.cells[text_planes.set][plane][y * kPlaneSide + x] = cell;
  return cell;
}

void cell_map_set(int32_t x, int32_t y, uint32_t value) {
  x = std::clamp(x, 0, kCellMapSide - 1);
  y = std::clamp(y, 0, kCellMapSide - 1);
  cell_map[y * kCellMapSide + x] = value;
}

void cell_map_fill(int32_t x, int32_t y, int32_t w, int32_t h, const uint16_t* source, int32_t flags) {
  for (int32_t row = 0; row < h; ++row) {
    for (int32_t col = 0; col < w; ++col) cell_map_set(x + col, y + row, uint32_t(flags) << 16 | (*source++ >> 1));
  }
}

int32_t column_map_build(const ColumnTables& tables, int32_t n) {
  const int32_t in_force = column_map.set;
  column_map.set = n;
  // The number is recorded before these checks, so asking for 0 keeps the old rows yet lets the
  // same table be built again later.
  if (n <= 0 || n == in_force) return 0;
  if (n > tables.count) {
    FaultPrint("column map: no table %d of %d; none built\n", int(n), int(tables.count));
    return 0;
  }
  // Line 240 of a table is the next table's first record (or the record
  // after the last), so its read stays inside.
  const int16_t* records = tables.records + (n - 1) * 240 * 3;
  int32_t line = 0, built = 0;
  for (int32_t step = 0; step < kPlaneSide; ++step) {
    if (line == 240) line = 0;
    while (line < 240 && records[line * 3 + 1] != step * 8) ++line;
    column_map.rows[step] = ColumnMapEntry{int16_t(line), records[line * 3 + 2]};
    ++built;
  }
  return built;
}

void ResetTextPlanesForTests() {
  std::memset(&text_planes, 0, sizeof text_planes);
  std::memset(cell_map, 0, sizeof cell_map);
  std::memset(&column_map, 0, sizeof column_map);
}
