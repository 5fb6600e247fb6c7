// The grid banks' builder: pages of 16 x 16 cells and the items, mask words
// and cell codes of a cell-grid bank (titles/damson/system/data_layout.h's
// grid item), as the common pattern file and the ending files carry them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "titles/damson/system/data_layout.h"
#include "tools/damson_data/bytes.h"
#include "tools/pixelart/pixelart.h"

namespace damson_data {

// A page of 16 x 16 cells, filled in order; each picture placed takes the
// cells of its rectangle (a cell with nothing drawn is left out of the
// item's mask).
struct CellPage {
  int32_t x, y;  // video memory (16-bit words, rows)
  pixelart::Picture canvas{256, 256};
  int next = 0;
  std::vector<std::pair<int, int>> holes = {};  // cells another picture of the page holds
  int Take() {
    for (const auto& [from, to] : holes) {
      if (next == from) next = to;
    }
    return next++;
  }
  int Room() const {
    int room = 256 - next;
    for (const auto& [from, to] : holes) room -= next <= from ? to - from : 0;
    return room;
  }
  uint8_t PageCode() const { return uint8_t((x / 64) | ((y / 256) << 4)); }
};

struct GridBuilder {
  std::vector<uint8_t> items;
  std::vector<uint32_t> masks;
  std::vector<uint8_t> cells;
  void Empty() { items.insert(items.end(), size_t(damson_layout::kGridItemBytes), 0); }
  // Item for picture `p` into the page, centred on the work's place or with
  // the work at (x_offset, y_offset) of the picture.
  void Add(CellPage& page, const pixelart::Picture& p, uint8_t palette, int x_offset = -1, int y_offset = -1) {
    const int columns = (p.w + 15) / 16, rows = (p.h + 15) / 16;
    const size_t first_mask = masks.size(), first_cell = cells.size() / 2;
    std::vector<uint32_t> words(size_t((columns * rows + 31) / 32), 0);
    for (int r = 0; r < rows; ++r) {
      for (int c = 0; c < columns; ++c) {
        bool any = false;
        for (int y = 0; y < 16 && !any; ++y) {
          for (int x = 0; x < 16; ++x) any = any || p.Get(16 * c + x, 16 * r + y) != pixelart::kClear;
        }
        if (!any) continue;
        const int bit = r * columns + c;
        words[size_t(bit / 32)] |= 1u << (31 - bit % 32);
        const int n = page.Take();
        const int u = (n % 16) * 16, v = (n / 16) * 16;
        for (int y = 0; y < 16; ++y) {
          for (int x = 0; x < 16; ++x) page.canvas.Set(u + x, v + y, p.Get(16 * c + x, 16 * r + y));
        }
        cells.push_back(page.PageCode());
        cells.push_back(uint8_t((u >> 4) | (v >> 4) << 4));
      }
    }
    masks.insert(masks.end(), words.begin(), words.end());
    const size_t at = items.size();
    items.resize(at + size_t(damson_layout::kGridItemBytes), 0);
    items[at] = uint8_t(columns), items[at + 1] = uint8_t(rows);
    Put16(items, at + 2, uint16_t(x_offset >= 0 ? x_offset : columns * 8));
    Put16(items, at + 4, uint16_t(y_offset >= 0 ? y_offset : rows * 8));
    Put16(items, at + 6, uint16_t(first_mask));
    Put16(items, at + 8, uint16_t(first_cell));
    items[at + 10] = palette;
  }
};

}  // namespace damson_data
