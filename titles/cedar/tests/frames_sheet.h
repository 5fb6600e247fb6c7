// A golden contact sheet of frame tables of ours, for a person to tell the
// pictures apart: each row one frame table's patterns drawn from the
// sprite bank's cells in their palettes, the object's place marked
// (CEDAR_GOLDEN_UPDATE=1 writes the golden).
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "golden.h"
#include "tools/cedar_data/cedar_data.h"

namespace cedartest {

inline void CheckFramesSheet(const std::vector<const uint8_t*>& rows, const std::string& golden) {
  constexpr int kCell = 48, kColumns = 31;
  const auto patterns = [](const uint8_t* t) { return (t[0] | t[1] << 8) / 2; };
  const pixelart::Picture bank = cedardata::SpriteBank(cedardata::Look::kGame);
  const std::vector<uint8_t> palettes = cedardata::StandinPalettes(cedardata::Look::kGame);
  const auto colour = [&palettes](int palette, uint8_t c) {
    const size_t at = size_t(palette * 16 + c) * 2;
    const uint16_t w = uint16_t(palettes[at] | palettes[at + 1] << 8);
    return 0xff000000u | ((w & 15u) * 17u) << 16 | ((w >> 4 & 15u) * 17u) << 8 | ((w >> 8 & 15u) * 17u);
  };
  const int kW = kCell * kColumns, kH = kCell * int(rows.size());
  std::vector<uint32_t> sheet(size_t(kW * kH), 0xff604838u);
  for (size_t r = 0; r < rows.size(); ++r) {
    const uint8_t* t = rows[r];
    const int n = patterns(t);
    ASSERT_LE(n, kColumns) << r;
    for (int k = 0; k < n; ++k) {
      const int ox = k * kCell, oy = int(r) * kCell;
      // The cell lighter, the object's place (24, 40) marked.
      for (int y = 1; y < kCell - 1; ++y)
        for (int x = 1; x < kCell - 1; ++x)
          sheet[size_t((oy + y) * kW + ox + x)] = (x == 24 || y == 40) ? 0xff8a7060u : 0xffa08a78u;
      const uint8_t* p = t + (t[2 * k] | t[2 * k + 1] << 8);
      for (int i = 0; i < p[0]; ++i) {
        const uint8_t* e = p + 2 + 6 * i;
        const int dx = int8_t(e[0]), dy = int8_t(e[1]);
        const uint16_t code = uint16_t(e[2] | e[3] << 8), attr = uint16_t(e[4] | e[5] << 8);
        ASSERT_EQ(code & 0xff00, 0x1100) << r << "/" << k;
        const int col = code & 15, row = code >> 4 & 15;
        for (int y = 0; y < 16; ++y)
          for (int x = 0; x < 16; ++x) {
            const uint8_t c = bank.Get(16 * col + x, 16 * row + y);
            if (c == pixelart::kClear || c == 0) continue;
            const int sx = ox + 24 + dx + x, sy = oy + 40 + dy + y;
            if (sx <= ox || sy <= oy || sx >= ox + kCell - 1 || sy >= oy + kCell - 1) continue;
            sheet[size_t(sy * kW + sx)] = colour(attr & 31, c);
          }
      }
    }
  }
  testsupport::CheckGoldenPng(std::string(CEDAR_GOLDEN_DIR) + "/../../../tests/goldens/" + golden, "CEDAR_GOLDEN_UPDATE",
                              kW, kH, sheet, sheet);
}

}  // namespace cedartest
