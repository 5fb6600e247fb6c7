// ALDER's background scroll: scroll layers 2 (16 x 16 tiles) and 3 (32 x 32)
// move by the scene record's speeds under its direction bits, and their
// tile maps are filled from the stage map a column or a row at a time just
// ahead of the view. Also the scene-start redraw, the stage loops and stage
// 2's row-scroll wave.
#include <algorithm>

#include "titles/alder/board/image_layout.h"
#include "titles/alder/flow/scene.h"
#include "titles/alder/text/texts.h"

uint32_t alder_scroll_acc[4];
uint16_t alder_scroll_page[4];
uint8_t alder_scroll_index[4];
uint8_t alder_scroll_prev[4];

namespace {

// How a layer's stage map and tile map are laid out.
struct Layer {
  const StageMapTable* table;
  uint32_t map;    // tile map in WorkRam68k
  uint32_t side;   // entries a page column (and columns a page)
  uint32_t pages;  // pages across the tile map (it wraps)
};
const Layer kLayer2{&alder_page_table_l2, kWorkRamScroll2, 16, 4};
const Layer kLayer3{&alder_page_table_l3, kWorkRamScroll3, 8, 8};

uint32_t Position(uint32_t offset) { return rd16(cpu.a5 + offset); }
uint32_t Record(uint32_t field) { return cpu.a6 + field; }
// The page of a page word.
int32_t Page(uint32_t which) { return alder_scroll_page[which] >> 8; }

// The page number the stage map gives for (x page, y page); cells off the
// map give the unused page.
uint32_t MapPage(const Layer& l, int32_t x, int32_t y) {
  if (x < 0 || x >= kMapColumns || y < 0 || y >= kMapRows) return kUnusedPage;
  return (*l.table)[size_t(y * kMapColumns + x)];
}

// Entry (column, row) of tile-map page (x, y).
uint32_t MapEntry(const Layer& l, int32_t x, int32_t y, uint32_t column, uint32_t row) {
  const uint32_t page_bytes = l.side * l.side * 4;
  return WorkRamAddr(l.map) + (uint32_t(x) % l.pages) * page_bytes + (uint32_t(y) % l.pages) * l.pages * page_bytes +
         column * l.side * 4 + row * 4;
}

void CopyEntry(uint32_t from, uint32_t to) {
  wr16(to, rd16be(from) + 0x1000);
  wr16(to + 2, rd16be(from + 2));
}

uint32_t PageData(const Layer& l, int32_t x, int32_t y) {
  return alder_map_page_data(&l == &kLayer2 ? 2 : 3, MapPage(l, x, y));
}

// Column `column` of stage-map page (x, y), or row `row` of it.
void DrawColumn(const Layer& l, int32_t x, int32_t y, uint32_t column) {
  const uint32_t from = PageData(l, x, y) + column * l.side * 4;
  for (uint32_t r = 0; r < l.side; ++r) CopyEntry(from + 4 * r, MapEntry(l, x, y, column, r));
}
void DrawRow(const Layer& l, int32_t x, int32_t y, uint32_t row) {
  const uint32_t from = PageData(l, x, y) + row * 4;
  for (uint32_t c = 0; c < l.side; ++c) CopyEntry(from + c * l.side * 4, MapEntry(l, x, y, c, row));
}
void DrawPage(const Layer& l, int32_t x, int32_t y) {
  for (uint32_t c = 0; c < l.side; ++c) DrawColumn(l, x, y, c);
}

// A column four pages tall from y - 1, and a row four pages across from x.
void TallColumn(const Layer& l, int32_t x, int32_t y, uint32_t column) {
  for (int32_t k = -1; k <= 2; ++k) DrawColumn(l, x, y + k, column);
}
void WideRow(const Layer& l, int32_t x, int32_t y, uint32_t row) {
  for (int32_t k = 0; k < 4; ++k) DrawRow(l, x + k, y, row);
}

// Whether bit `bit` of a position's low byte changed since the last check;
// the low byte is kept in any case.
bool Crossed(uint32_t position, uint32_t prev, uint32_t bit) {
  const uint32_t low = Position(position) & 0xff;
  const bool crossed = ((low ^ alder_scroll_prev[prev]) & bit) != 0;
  alder_scroll_prev[prev] = uint8_t(low);
  return crossed;
}

void MoveAxis(uint32_t acc, uint32_t position, uint32_t speed, bool forward) {
  const uint32_t v = rd32(Record(speed));
  alder_scroll_acc[acc] = forward ? alder_scroll_acc[acc] + v : alder_scroll_acc[acc] - v;
  wr16(cpu.a5 + position, alder_scroll_acc[acc] >> 16);
}

// Bit 2 moves down, else bit 3 up.
void MoveY2() {
  const uint32_t dir = rd8(Record(kSceneDir2));
  if (dir & 0x0c) MoveAxis(kAccY2, kPosY2, kSceneSpeedY2, (dir & 4) != 0);
}

// Layer 2's columns: the target page is 2 ahead, or 1 behind when moving
// left; the column index follows the position.
void Columns2(bool tall) {
  if (!Crossed(kPosX2, kPrevX2, 0x10)) return;
  const int32_t x = Page(kPageX2) + ((rd8(Record(kSceneDir2)) & 2) ? -1 : 2);
  const uint32_t column = alder_scroll_index[kColumn2];
  if (tall)
    TallColumn(kLayer2, x, Page(kPageY2), column);
  else
    DrawColumn(kLayer2, x, Page(kPageY2), column);
  alder_scroll_index[kColumn2] = uint8_t((Position(kPosX2) & 0xff) >> 4);
}

// Layer 3's columns: the index steps with the direction.
void Columns3(bool tall) {
  if (!Crossed(kPosX3, kPrevX3, 0x20)) return;
  const bool left = (rd8(Record(kSceneDir3)) & 2) != 0;
  const int32_t x = Page(kPageX3) + (left ? -1 : 2);
  uint8_t& column = alder_scroll_index[kColumn3];
  if (tall)
    TallColumn(kLayer3, x, Page(kPageY3), column);
  else
    DrawColumn(kLayer3, x, Page(kPageY3), column);
  column = uint8_t((column + (left ? 7 : 1)) & 7);
}

// Rows: the target page is 1 above (bit 3, moving up) or 2 below; the row
// index steps with the direction.
void Rows(const Layer& l, uint32_t position, uint32_t prev, uint32_t bit, uint32_t page_x, uint32_t page_y,
          uint32_t dir_field, uint32_t index) {
  if (!Crossed(position, prev, bit)) return;
  const bool up = (rd8(Record(dir_field)) & 8) != 0;
  uint8_t& row = alder_scroll_index[index];
  WideRow(l, Page(page_x), Page(page_y) + (up ? -1 : 2), row);
  row = uint8_t((row + (up ? l.side - 1 : 1)) % l.side);
}

// The direction-change redraw: for the bits that the direction gained, a
// row above or below, then a column ahead or behind, with the current
// indices. `above` is the row above's page offset.
bool Turn(const Layer& l, uint32_t dir, uint32_t prev_field, uint32_t page_x, uint32_t page_y, uint32_t column_index,
          uint32_t row_index, int32_t above) {
  const uint32_t before = rd8(Record(prev_field));
  if (dir == 0) return false;
  wr8(Record(prev_field), dir);
  const uint32_t gained = dir & ~before;
  if (gained == 0) return false;
  const int32_t x = Page(page_x), y = Page(page_y);
  const uint32_t column = alder_scroll_index[column_index], row = alder_scroll_index[row_index];
  if (gained & 0x0c) {
    WideRow(l, x, y + ((gained & 8) ? above : 2), row);
    if (dir & 1) TallColumn(l, x + 2, y, column);
    if (dir & 2) TallColumn(l, x - 1, y, column);
  } else {
    TallColumn(l, x + ((gained & 2) ? -1 : 2), y, column);
  }
  return true;
}

void SetIntegerHalf(uint32_t acc, uint32_t value) {
  alder_scroll_acc[acc] = (alder_scroll_acc[acc] & 0xffff) | value << 16;
}

}  // namespace

uint32_t alder_map_page_data(uint32_t layer, uint32_t page) {
  if (layer == 2) {
    return Addr(alder_program_image) + image32(alder::kLayer2Pages) - alder::kImageBase +
           (page - alder::kLayer2PageBias) * alder::kLayer2PageBytes;
  }
  return Addr(alder_program_image) + image32(alder::kLayer3Pages) - alder::kImageBase + page * alder::kLayer3PageBytes;
}

uint32_t alder_map_pages_read(uint32_t layer) {
  uint32_t last = kUnusedPage;
  for (uint8_t v : layer == 2 ? alder_page_table_l2 : alder_page_table_l3) last = std::max<uint32_t>(last, v);
  return last + 1 - (layer == 2 ? alder::kLayer2PageBias : 0);
}

void alder_scroll_load_speeds() {
  const SceneScroll& s = alder_scene_scroll[alder_scene_row(kSceneDataEntries)];
  wr32(Record(kSceneSpeedX2), s.x2);
  wr32(Record(kSceneSpeedX3), s.x3);
  wr32(Record(kSceneSpeedY2), s.y2);
  wr32(Record(kSceneSpeedY3), s.y3);
}

// Both layers at the scene's start, four page rows (one for scene 0) of
// four pages drawn whole, then the palettes.
void alder_scroll_redraw_all() {
  const uint32_t scene = alder_scene_row(kSceneDataEntries);
  const SceneScroll& s = alder_scene_scroll[scene];
  wr16(cpu.a5 + kPosX2, s.x);
  wr16(cpu.a5 + kPosX3, s.x);
  wr16(cpu.a5 + kPosY2, s.y);
  wr16(cpu.a5 + kPosY3, s.y);
  const int32_t x = s.x >> 8, y = s.y >> 8;
  for (int32_t r = 0; r < (scene == 0 ? 1 : 4); ++r)
    for (int32_t c = 0; c < 4; ++c) {
      DrawPage(kLayer2, x + c, y + r);
      DrawPage(kLayer3, x + c, y + r);
    }
  alder_scroll_acc[kAccX2] = alder_scroll_acc[kAccX3] = uint32_t(s.x) << 16;
  alder_scroll_acc[kAccY2] = alder_scroll_acc[kAccY3] = uint32_t(s.y) << 16;
  for (uint8_t& p : alder_scroll_prev) p = uint8_t(s.x);
  alder_palette_load_all();
}

void alder_scroll_pages_from_positions() {
  alder_scroll_page[kPageX2] = uint16_t(Position(kPosX2) & 0xff00);
  alder_scroll_page[kPageY2] = uint16_t(Position(kPosY2) & 0xff00);
  alder_scroll_page[kPageX3] = uint16_t(Position(kPosX3) & 0xff00);
  alder_scroll_page[kPageY3] = uint16_t(Position(kPosY3) & 0xff00);
}

// ---- Moving ---------------------------------------------------------------------------

void alder_scroll_move_fwd() {
  if (alder_scroll_frozen) return;
  if (rd8(Record(kSceneDir2)) & 1) MoveAxis(kAccX2, kPosX2, kSceneSpeedX2, true);
  MoveY2();
}

void alder_scroll_move_both() {
  if (alder_scroll_frozen) return;
  const uint32_t dir = rd8(Record(kSceneDir2));
  if (dir & 2)
    MoveAxis(kAccX2, kPosX2, kSceneSpeedX2, false);
  else if (dir & 1)
    MoveAxis(kAccX2, kPosX2, kSceneSpeedX2, true);
  MoveY2();
}

void alder_scroll_move_l3() {
  if (alder_scroll_frozen) return;
  const uint32_t dir = rd8(Record(kSceneDir3));
  if (dir & 1) MoveAxis(kAccX3, kPosX3, kSceneSpeedX3, true);
  if (dir & 0x0c) MoveAxis(kAccY3, kPosY3, kSceneSpeedY3, (dir & 4) != 0);
}

// ---- Streaming ------------------------------------------------------------------------

void alder_scroll_cols_l2() { Columns2(true); }
void alder_scroll_cols_l2_short() { Columns2(false); }
void alder_scroll_cols_l3() { Columns3(true); }
void alder_scroll_cols_l3_short() { Columns3(false); }
void alder_scroll_rows_l2() { Rows(kLayer2, kPosY2, kPrevY2, 0x10, kPageX2, kPageY2, kSceneDir2, kRow2); }
// Layer-3 rows are 32 pixels high: they are drawn at every 32 pixels, as
// its columns are.
void alder_scroll_rows_l3() { Rows(kLayer3, kPosY3, kPrevY3, 0x20, kPageX3, kPageY3, kSceneDir3, kRow3); }

void alder_scroll_turn_l2() {
  Turn(kLayer2, rd8(Record(kSceneDir2)), kScenePrevDir2, kPageX2, kPageY2, kColumn2, kRow2, -1);
}

// Layer 3 turns by its bits 0, 2 and 3 only, and keeps them.
void alder_scroll_turn_l3() {
  const uint32_t dir = rd8(Record(kSceneDir3)) & 0x0d;
  if (Turn(kLayer3, dir, kScenePrevDir3, kPageX3, kPageY3, kColumn3, kRow3, -2)) wr8(Record(kSceneDir3), dir);
}

void alder_row_scroll_fill() {
  for (uint32_t i = 0; i < kRowScrollWords; ++i) wr16(WorkRamAddr(kWorkRamRowScroll) + 2 * i, cpu.d0);
}

// ---- Loops and page overrides ---------------------------------------------------------------

void alder_loop_s1_l2() {
  if (Position(kPosX2) > 7807) alder_scroll_page[kPageX2] = 12 << 8;
}
void alder_loop_s1_l3() {
  if (Position(kPosX3) == 2943) SetIntegerHalf(kAccX3, 2431);
}
void alder_loop_s3_l2() {
  if (Position(kPosX2) > 4735) alder_scroll_page[kPageX2] = uint16_t((Page(kPageX2) & 1 ? 17 : 16) << 8);
}
void alder_loop_s2_l3() {
  if (Position(kPosX3) > 3710) SetIntegerHalf(kAccX3, 3199);
}
void alder_loop_s4_l3() {
  if (Position(kPosX3) >= 2560) SetIntegerHalf(kAccX3, 2048);
}
void alder_loop_s5_l3() {
  if (Position(kPosX3) > 9854) SetIntegerHalf(kAccX3, 9343);
}
void alder_loop_s6_l3() {
  if (Position(kPosX3) > 7038) SetIntegerHalf(kAccX3, 6527);
}
void alder_loop_s7_l2() {
  if (Position(kPosX2) > 8831) alder_scroll_page[kPageX2] = 32 << 8;
}
void alder_loop_s7_l3() {
  if (Position(kPosX3) > 4734) SetIntegerHalf(kAccX3, 4223);
}

// ---- Stage 2's row-scroll wave ------------------------------------------------------------------

// A 128-word window of the wave, 10 added, into row-scroll words 128-255;
// the window moves a word a frame (not on odd play frames).
void alder_wave_step() {
  if (rd8(cpu.a5 + kFrameByte) & 1) return;
  uint32_t phase = rd16be(Record(kSceneWavePhase)) + 2;
  if (phase >= 1024) phase = 0;
  wr16be(Record(kSceneWavePhase), phase);
  for (uint32_t i = 0; i < 128; ++i) {
    wr16(WorkRamAddr(kWorkRamRowScroll) + 2 * (128 + i), uint32_t(alder_wave_table[phase / 2 + i] + 10));
  }
}
