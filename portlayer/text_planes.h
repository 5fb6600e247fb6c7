// The later port titles' text planes, cell map and column map.
//
// Text planes: two sets of three 40 x 40 planes of 32-bit cells (the code in
// bits 0-15, the palette index from bit 16, bit 30 a turned character and
// bit 31 the writer's flag). The writers put each text into every plane of
// the selected set, each in its own layout: planes 0 and 1 turned while the
// base mode is 0 or 1 (column y, row 31 - x, or 29 - x in modes 3, 5 and 6,
// bit 31 moved to bit 30), plane 2 as written.
//
// Cell map: 64 x 64 cells of flags << 16 | character; character 0 is empty.
//
// Column map: a text row's screen line and flag for a squeezed picture,
// built from one of the title's 240-line tables of {s16, row position, flag}
// laid one after the other with one record more after the last.
#pragma once

#include <cstdint>

inline constexpr int32_t kPlaneSide = 40;
inline constexpr int32_t kPlaneCells = kPlaneSide * kPlaneSide;
inline constexpr int32_t kCellMapSide = 64;

struct TextPlanes {
  uint32_t cells[2][3][kPlaneCells];
  int32_t set;  // the set the writers write to
};
extern TextPlanes text_planes;
extern uint32_t cell_map[kCellMapSide * kCellMapSide];

// All six planes to `blank`, the cell map to 0, set 0 selected.
void text_planes_clear(uint32_t blank);
// 0 selects set 0, anything else set 1.
void text_planes_select(int32_t alternate);
// The cell as plane `plane` of the current layout keeps it, with *x and *y
// turned and clamped to 0..39.
uint32_t text_map_position(int32_t plane, int32_t* x, int32_t* y, uint32_t cell);
// Writes attribute << 16 | code at (x, y) of a plane (0-2) of the selected
// set; the cell written.
uint32_t text_put_cell(int32_t x, int32_t y, int32_t code, int32_t attribute, int32_t plane);
// From an arcade code and attribute byte: character code | (attribute >> 6)
// << 8, palette attribute & 15, bit 31 from attribute bit 5.
uint32_t text_put_attr(int32_t x, int32_t y, int32_t code, int32_t attribute, int32_t plane);

// x and y clamped to 0..63.
void cell_map_set(int32_t x, int32_t y, uint32_t value);
// Row by row, flags << 16 | (the next source half-word >> 1).
void cell_map_fill(int32_t x, int32_t y, int32_t w, int32_t h, const uint16_t* source, int32_t flags);

struct ColumnMapEntry {
  int16_t line, flag;
};
struct ColumnMap {
  ColumnMapEntry rows[kPlaneSide];
  int32_t set;  // the table in force, 0 none
};
extern ColumnMap column_map;
// The tables: `count` of 240 records, then one more.
struct ColumnTables {
  const int16_t* records;  // (count x 240 + 1) x 3
  int32_t count;
};
// Builds from table n - 1 when n is above 0 and not the table in force (the
// number of entries built, else 0); the table in force becomes n. A row no
// line shows gets line 240 and the next search starts at line 0.
int32_t column_map_build(const ColumnTables& tables, int32_t n);

// Everything back to zero (tests).
void ResetTextPlanesForTests();
