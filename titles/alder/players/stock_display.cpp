// The stock display: each player's reserve ships as icons of 2 x 2 tiles
// in the text layer, or one icon and a count from five ships up.
#include "titles/alder/players/players.h"
#include "titles/alder/text/text_layer.h"

namespace {

// First player's icon, second player's, the blank.
constexpr uint16_t kIcons[3] = {0x4c8, 0x4ca, 0xc68};

struct StockPlace {
  uint32_t record, stock, column, icon, attribute;
};
constexpr StockPlace kPlaces[2] = {{kPlayer1, kStock, 10, 0, 21}, {kPlayer2, kStock + 1, 30, 2, 22}};

void Row(uint32_t column, uint32_t row, uint32_t icon, uint32_t attribute, uint32_t icons) {
  cpu.a1 = TextCell(column, row);
  cpu.d0 = icon;
  cpu.d2 = attribute;
  cpu.d6 = icons - 1;
  alder_draw_icon_row();
}

// One icon at the first icon cell, then tile 120 and the count's tile.
void Count(const StockPlace& p) {
  Row(p.column, 2, p.icon, p.attribute, 1);
  const uint32_t stock = rd8(cpu.a5 + p.stock);
  PutTextCell(TextCell(p.column + 2, 3), 120, 30);
  PutTextCell(TextCell(p.column + 3, 3), 48 + stock, 30);
}

void DrawStock(const StockPlace& p) {
  if (rd8(cpu.a5 + p.record + kPlState) < 14) return;
  Row(p.column, 2, 4, 0, 4);
  const uint32_t stock = rd8(cpu.a5 + p.stock);
  if (stock >= 5) return Count(p);
  if (stock != 0) Row(p.column, 2, p.icon, p.attribute, stock);
}

}  // namespace

void alder_draw_stock_p1() { DrawStock(kPlaces[0]); }
void alder_draw_stock_p2() { DrawStock(kPlaces[1]); }
void alder_draw_stock_count() { Count(kPlaces[0]); }
void alder_draw_stock_count_p2() { Count(kPlaces[1]); }

void alder_draw_icon_row() {
  const uint32_t tile = kIcons[(cpu.d0 & 0xffff) / 2 < 3 ? (cpu.d0 & 0xffff) / 2 : 2];
  for (uint32_t n = (cpu.d6 & 0xffff) + 1; n != 0; --n) {
    PutTextCell(cpu.a1, tile, cpu.d2);
    PutTextCell(cpu.a1 + 4, tile + 16, cpu.d2);
    PutTextCell(cpu.a1 + kTextColumnBytes, tile + 1, cpu.d2);
    PutTextCell(cpu.a1 + kTextColumnBytes + 4, tile + 17, cpu.d2);
    cpu.a1 += 2 * kTextColumnBytes;
  }
}

void alder_draw_stock_empty() {
  if (rd8(cpu.a5 + kPlayersStarted) != 0) return;
  Row(20, 27, 4, 0, 5);
}
