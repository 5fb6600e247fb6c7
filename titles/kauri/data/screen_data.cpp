// KAURI's compiled-in screen data: the seven cell-map presets (the frame
// artwork around the picture in modes 1-7, as characters of the cell-map
// page) and the three 240-line column-map tables.
#include <array>

#include "titles/kauri/port/screen.h"

namespace {

// Cell-map page characters (32 a row on the page): 0 empty, 1 the frame's
// corner, 2 its edge across, 3 its edge down, 4 the field, 5 a star.
constexpr uint16_t kCorner = 1, kAcross = 2, kDown = 3, kField = 4, kStar = 5;

// A w x h block of frame artwork as source half-words (character << 1);
// columns window_from to window_to - 1 inside the frame's rows are empty,
// where the game's picture shows through (none when they are equal).
template <int W, int H>
constexpr std::array<uint16_t, W * H> Frame(int32_t seed, int32_t window_from = 0, int32_t window_to = 0) {
  std::array<uint16_t, W * H> a{};
  for (int y = 0; y < H; ++y) {
    for (int x = 0; x < W; ++x) {
      const bool edge_x = x == 0 || x == W - 1, edge_y = y == 0 || y == H - 1;
      uint16_t c = kField;
      if (edge_x && edge_y) c = kCorner;
      else if (edge_y) c = kAcross;
      else if (edge_x || x == window_from - 1 || x == window_to) c = kDown;
      else if (x >= window_from && x < window_to) c = 0;
      else if ((x * 7 + y * 13 + seed) % 23 == 0) c = kStar;
      a[size_t(y * W + x)] = uint16_t(c << 1);
    }
  }
  return a;
}

constexpr auto kPreset1 = Frame<40, 30>(1);
constexpr auto kPreset2 = Frame<40, 30>(2);
constexpr auto kPreset3 = Frame<56, 48>(3);
constexpr auto kPreset4 = Frame<54, 46>(4);
constexpr auto kPreset5 = Frame<40, 30>(5, 4, 32);  // the turned game at x 32-255
constexpr auto kPreset6 = Frame<40, 30>(6, 4, 36);  // the upright game at x 32-287
constexpr auto kPreset7 = Frame<48, 30>(7, 4, 44);  // the game at x 32-351

// Table 1 (mode 0's squeezed picture): text row r on line 7 r, the
// background's 7-line rows in mode 0, so that a row's 8-line characters
// meet the next row's and rows 0-31, all the turned planes use, stay on the
// screen; squeezed (flag -1). Tables 2 and 3 the same rows unsqueezed.
// Lines that show no row hold -1; rows 35-39 have none.
constexpr std::array<int16_t, (3 * 240 + 1) * 3> ColumnTables() {
  std::array<int16_t, (3 * 240 + 1) * 3> t{};
  for (int table = 0; table < 3; ++table) {
    for (int line = 0; line < 240; ++line) {
      int16_t* r = &t[size_t((table * 240 + line) * 3)];
      r[0] = int16_t(line);
      r[1] = int16_t(line % 7 == 0 ? line / 7 * 8 : -1);
      r[2] = int16_t(table == 0 ? -1 : table - 1);
    }
  }
  return t;
}
constexpr auto kColumns = ColumnTables();

}  // namespace

const CellPreset kCellPresets[8] = {
    {0, 0, 0, 0, nullptr, 0},
    {0, 0, 40, 30, kPreset1.data(), 0},
    {0, 0, 40, 30, kPreset2.data(), 0},
    {0, 0, 56, 48, kPreset3.data(), 1},
    {0, 0, 54, 46, kPreset4.data(), 1},
    {0, 0, 40, 30, kPreset5.data(), 2},
    {0, 0, 40, 30, kPreset6.data(), 2},
    {0, 0, 48, 30, kPreset7.data(), 3},
};

const int16_t* const kKauriColumnTables = kColumns.data();
