// The test mode's pages of the object tiles and of the three tile layers:
// a grid of consecutive tiles of a chosen stage's graphics, its first code,
// palette and flips set by pad, packed or spread.
#include "titles/birch/data/program_data.h"
#include "titles/birch/screens/test_mode.h"

namespace {

using namespace birch;
using namespace birchtest_mode;

constexpr uint32_t kCode = 14, kPaletteNo = 18, kHFlip = 19, kVFlip = 20, kView = 21, kRedraw = 22, kStepField = 24;
constexpr uint32_t kSpacing = 26, kFirstX = 28, kFirstY = 30;

enum Kind : uint32_t { kObjects, kLayer1, kLayer2, kLayer3 };

struct LayerPage {
  // For the layers, step is the number of tiles in the spread grid and big_step that of the packed
  // one, as with layer 2: 8 x 4 = 32 and 16 x 8 = 128. The object grid has 128 tiles in both
  // views, so its steps are one and two grids.
  uint16_t step, big_step;
  uint32_t title;
  uint32_t palette_page;  // copied into the text layer's page (1: none)
  uint8_t last_stage;
};
constexpr LayerPage kPagesOf[4] = {
    {128, 256, 11, 0, 8}, {128, 256, 13, 1, 7}, {32, 128, 16, 2, 7}, {8, 32, 17, 3, 7}};

uint32_t A5() { return BirchA5(); }
// Menu items 4 to 7 are these pages, so item 5 gives kLayer1.
Kind PageKind() { return Kind((T(kItem) - 4) & 3); }
// Words are kept in the control bytes low byte first; SetWord must store them the same way.
uint16_t Word(uint32_t field) { return uint16_t(T(field) | T(field + 1) << 8); }
void SetWord(uint32_t field, uint32_t v) {
  T(field) = uint8_t(v);
  T(field + 1) = uint8_t(v >> 8);
}
// The flips are stored as the attribute bits 0x20 and 0x40 themselves and the palette stays below
// 32, so the three never overlap.
uint32_t Attribute() { return uint32_t(T(kHFlip) | T(kVFlip) | T(kPaletteNo)); }
bool Spread() { return T(kView) != 0; }
// Both texts are four characters long, so the new one fully covers the old.
const char* OnOff(bool on) { return on ? "ON  " : "OFF "; }
void Text(uint32_t column, uint32_t row, const char* s, uint32_t attribute) {
  for (uint32_t i = 0; s[i] != 0; ++i) Put(column + i, row, 0x8800 + uint8_t(s[i]), attribute);
}

void ObjectLayout() {
  const bool spread = Spread();
  SetWord(kSpacing, spread ? 24 : 16);
  SetWord(kFirstX, spread ? 72 : 144);
  SetWord(kFirstY, spread ? 56 : 96);
}

// A grid of `columns` x `rows` map cells from `first`, `across` bytes from
// a cell to the next one right, `down` to the one below.
void MapGrid(uint32_t first, uint32_t columns, uint32_t rows, uint32_t across, uint32_t down, uint32_t base) {
  // Codes run left to right, then down, and are cut to 16 bits when written, so a grid near the
  // top of the range wraps to 0.
  uint32_t code = base + Word(kCode);
  for (uint32_t r = 0; r < rows; ++r)
    for (uint32_t c = 0; c < columns; ++c, ++code) {
      const uint32_t at = first + c * across + r * down;
      wr16(at, code & 0xFFFF);
      wr16(at + 2, Attribute());
    }
}

void Grid() {
  const bool spread = Spread();
  switch (PageKind()) {
    case kObjects: {
      // This is the table the menu sets as shown_table, so the 128 entries written here are the
      // ones displayed. Each is four words: x, y, code and attribute.
      uint32_t at = BirchImageAddr(kObjectTable2);
      for (uint32_t r = 0; r < 8; ++r)
        for (uint32_t c = 0; c < 16; ++c, at += 8) {
          wr16(at, Word(kFirstX) + c * Word(kSpacing));
          wr16(at + 2, Word(kFirstY) + r * Word(kSpacing));
          wr16(at + 4, (Word(kCode) + 16 * r + c) & 0xFFFF);
          wr16(at + 6, Attribute());
        }
      return;
    }
    case kLayer1:
      // The spread views double both distances and leave a free cell between tiles. The packed
      // tiles in those gaps are not removed here; Act clears the layers when the view changes.
      if (spread) return MapGrid(Cell(18, 12), 16, 8, 2 * kColumn, 2 * kRow, 0x8800);
      return MapGrid(Cell(24, 12), 16, 16, kColumn, kRow, 0x8800);
    case kLayer2: {
      const uint32_t first = BirchImageAddr(kScroll2Map) + 0x3158;
      if (spread) return MapGrid(first, 8, 4, 2 * 64, 2 * 4, kBlank2);
      return MapGrid(first, 16, 8, 64, 4, kBlank2);
    }
    default: {
      const uint32_t first = BirchImageAddr(kScroll3Map) + 0x386C;
      if (spread) return MapGrid(first, 4, 2, 2 * 32, 2 * 4, kBlank3);
      return MapGrid(first, 8, 4, 32, 4, kBlank3);
    }
  }
}

// Row labels: `count` labels from (column, row), `rows` apart, codes
// `codes` apart from the grid's first.
void Labels(uint32_t message, uint32_t column, uint32_t row, uint32_t count, uint32_t rows, uint32_t codes,
            uint32_t base) {
  Print(message);
  // In the packed view of layer 2, label 3 stands at row 12 + 3 * 2 = 18 and shows the first code
  // plus 48.
  for (uint32_t i = 0; i < count; ++i) Hex(column, row + i * rows, base + Word(kCode) + i * codes, 4, 0);
}

void DrawLabels() {
  const bool spread = Spread();
  switch (PageKind()) {
    case kObjects:
      if (!spread) return Labels(12, 14, 12, 8, 2, 16, 0);
      Print(10);
      // The spread labels have room for two digits, so the high byte of the first code is printed
      // once here and each tile shows its low byte.
      Hex(27, 5, Word(kCode) >> 8, 2, 0);
      for (uint32_t r = 0; r < 8; ++r)
        for (uint32_t c = 0; c < 16; ++c) Hex(9 + 3 * c, 6 + 3 * r, Word(kCode) + 16 * r + c, 2, 0);
      return;
    case kLayer1:
      if (spread) return Labels(12, 14, 12, 8, 2, 16, 0x8800);
      return Labels(8, 20, 12, 16, 1, 16, 0x8800);
    case kLayer2:
      if (spread) return Labels(14, 14, 12, 4, 4, 8, kBlank2);
      return Labels(12, 14, 12, 8, 2, 16, kBlank2);
    default:
      if (spread) return Labels(6, 14, 12, 2, 8, 4, kBlank3);
      return Labels(14, 14, 12, 4, 4, 8, kBlank3);
  }
}

void Redraw() {
  const uint32_t a5 = A5();
  const Kind kind = PageKind();
  const LayerPage& page = kPagesOf[kind];
  Print(page.title);
  Grid();
  DrawLabels();
  const uint32_t row = kind == kObjects ? 4 : 5, attribute = kind == kObjects ? 0 : 6;
  Hex(27, row, T(kPaletteNo), 2, attribute);
  Hex(18, row, rd8(a5 + kStage), 2, attribute);
  Hex(18, row + 1, rd8(a5 + kRound), 2, attribute);
  Text(51, row, OnOff(T(kHFlip) != 0), attribute);
  Text(40, row, OnOff(T(kVFlip) != 0), attribute);
  if (!(kind == kObjects && Spread())) {
    for (uint32_t i = 0; i < 15; ++i) Put(12 + i, 8, 0x8811 + i, T(kPaletteNo));
  }
  // The load must come before the copy, because it fills page 1 with the default palette and would
  // undo it. After the copy, text drawn in the chosen palette number shows that page's colours.
  birch_load_stage_palettes();
  if (page.palette_page != 1) {
    const uint32_t from = BirchImageAddr(kPalette + page.palette_page * kPalettePageBytes);
    const uint32_t to = BirchImageAddr(kPalette + kPalettePageBytes);
    for (uint32_t b = 0; b < kPalettePageBytes; b += 2) wr16(to + b, rd16(from + b));
  }
}

// The first key held, in the order the page tests them; 0 none.
struct Key {
  uint32_t player, bit;
};
// The order is the priority: the first key found held is the one handled, and any later ones wait.
constexpr Key kKeys[9] = {{0, 0x20}, {0, 0x40}, {0, 0x01}, {0, 0x02}, {0, 0x04}, {0, 0x08},
                          {1, 0x10}, {1, 0x20}, {1, 0x40}};

void Act(const Key& key) {
  const uint32_t a5 = A5();
  const Kind kind = PageKind();
  if (key.player == 1) {
    if (key.bit == 0x10) T(kVFlip) ^= 0x40;
    if (key.bit == 0x20) T(kHFlip) ^= 0x20;
    // The round runs through 0 to 7 on each stage. One past the stage's own count leaves palette
    // pages 2 and 3 unchanged.
    if (key.bit == 0x40) wr8(a5 + kRound, (rd8(a5 + kRound) + 1) % 8);
    return;
  }
  switch (key.bit) {
    case 0x20:
      // The two views use different cells, so the old grid and its labels are cleared or parts of
      // them would stay on screen.
      T(kView) ^= 1;
      if (kind == kObjects) {
        ObjectLayout();
        birch_clear_sprite_lists();
      } else {
        birch_clear_scroll2();
        birch_clear_scroll3();
      }
      birch_clear_scroll1();
      return;
    case 0x40: {
      const uint32_t stage = rd8(a5 + kStage) + 1u;
      // Going past the last stage returns to 0: the object page has stages 0 to 8, the layer pages
      // 0 to 7.
      wr8(a5 + kStage, stage > kPagesOf[kind].last_stage ? 0 : stage);
      return;
    }
    // Adding 31 modulo 32 is one step down without going below zero, so palette 0 goes to 31.
    case 0x01: T(kPaletteNo) = uint8_t((T(kPaletteNo) + 31) % 32); return;
    case 0x02: T(kPaletteNo) = uint8_t((T(kPaletteNo) + 1) % 32); return;
    // The code wraps as a 16-bit word: 0 less a step of 128 becomes 0xFF80.
    case 0x04: SetWord(kCode, Word(kCode) - Word(kStepField)); return;
    default: SetWord(kCode, Word(kCode) + Word(kStepField)); return;
  }
}

void Leave() {
  const uint32_t a5 = A5();
  BackToMenu();
  wr8(a5 + kStage, 0);
  wr8(a5 + kRound, 0);
  const Kind kind = PageKind();
  // The layer 1 page never copies another palette over page 1, so it has nothing to put back; the
  // other pages restore the default palette there.
  if (kind == kLayer1) return;
  for (uint32_t c = 0; c < 512; ++c) wr16(BirchImageAddr(kPalette + kPalettePageBytes + 2 * c), kBirchDefaultPalette[c]);
  if (kind == kObjects) {
    birch_clear_sprite_lists();
    birch_clear_scroll2();
  } else if (kind == kLayer2) {
    birch_clear_scroll2();
  } else {
    for (uint32_t i = 0; i < 4; ++i) wr16(a5 + kScroll3X + 2 * i, 0);
    birch_clear_scroll3();
  }
}

}  // namespace

void birch_test_layer_run() {
  const uint32_t a5 = A5();
  const LayerPage& page = kPagesOf[PageKind()];
  // The step is chosen anew on each call, so holding 0x10 gives the larger one for as long as it
  // is down.
  SetWord(kStepField, (rd8(a5 + kPlayerInputs) & 0x10) != 0 ? page.big_step : page.step);
  for (const Key& key : kKeys) {
    const uint32_t now = rd8(a5 + kPlayerInputs + 2 * key.player);
    if ((now & key.bit) == 0) continue;
    const bool fresh = (rd8(a5 + kPlayerInputs + 2 * key.player + 1) & key.bit) == 0;
    // A held key acts again after ten calls of countdown, that is on every eleventh call, while a
    // fresh press acts at once whatever the counter says.
    if (!fresh && T(kRepeat) != 0) {
      --T(kRepeat);
      break;
    }
    Act(key);
    T(kRepeat) = 10;
    T(kRedraw) = 1;
    break;
  }
  // The page is drawn only after a change, since Redraw reloads the palettes and writes the whole
  // grid.
  if (T(kRedraw) != 0) {
    T(kRedraw) = 0;
    Redraw();
  }
  if (birch_test_exit_held() != 0) Leave();
}

void birch_test_layer_open() {
  const uint32_t a5 = A5();
  T(kSub) = 2;
  SetWord(kCode, 0);
  T(kPaletteNo) = T(kHFlip) = T(kVFlip) = T(kView) = 0;
  T(kRedraw) = 1;
  // A key already held when the page opens waits 40 calls before it acts.
  T(kRepeat) = 40;
  SetWord(kStepField, kPagesOf[PageKind()].step);
  // The first drawing reads the position and spacing words, so they must be set before the run
  // below; the view byte they depend on is already 0.
  if (PageKind() == kObjects) ObjectLayout();
  if (PageKind() == kLayer3) {
    wr16(a5 + kScroll3X, 16);
    wr16(a5 + kScroll3XLatched, 16);
  }
  birch_test_layer_run();
}
