/*
 * Writes score glyphs, energy gauges and stock marks as cell codes, with attributes in the second
 * half of each map. The screen orientation picks the map or the cells they go to. A full redraw
 * loads the top score from the ranking before it shows it. Across a layout change the two score
 * heads go through a buffer: save, redraw, then restore, since the redraw blanks the whole panel.
 */
#include "titles/sequoia/text/score_display.h"

#include <cstring>

#include "shell/title/title_settings.h"
#include "titles/sequoia/data/front_texts.h"
#include "titles/sequoia/objects/objects.h"
#include "titles/sequoia/system/game_work.h"
#include "titles/sequoia/text/option_record.h"
#include "titles/sequoia/text/text_layer.h"

uint8_t sequoia_saved_heads[14];

namespace {

constexpr int32_t kTopScoreText = 349, kTopScorePanel = 19;
constexpr int32_t kStockText = 412, kStockPanel = 60;
constexpr int32_t kGaugeCells = 14;
constexpr uint8_t kGaugeAttributes[kGaugeCells] = {0, 0, 2, 2, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4};
constexpr int32_t kHeadCells = 7;

bool Panel() { return GetScreenOrientation() == 1; }

void PanelBlank() {
  std::memset(sequoia_panel_map, kBlank, kPanelCells);
  std::memset(sequoia_panel_map + kPanelCells, 0, kPanelCells);
}

}  // namespace

void sequoia_top_score_show() {
  const bool panel = Panel();
  bool shown = false;
  for (int32_t i = 0; i < 8; ++i) {
    // Stays true from the first nonzero digit on, so 00012000 draws 12000 from the fourth cell. An
    // all-zero score draws no digit, and skipped cells keep what they held.
    shown = shown || sequoia_top_score[i] != 0;
    if (!shown) continue;
    if (panel) sequoia_panel_put(kTopScorePanel + 32 * i, sequoia_top_score[i], 1);
    else sequoia_text_put(kTopScoreText + 32 * i, sequoia_top_score[i], 1);
  }
  if (panel) {
    for (int32_t i = 0; i < 8; ++i) sequoia_text_put(kTopScoreText + 32 * i, kBlank, 0);
  }
}

void sequoia_status_redraw() {
  std::memset(sequoia_ranking_entry_digits, 0, sizeof sequoia_ranking_entry_digits);
  std::memcpy(sequoia_top_score, sequoia_ranking, sizeof sequoia_top_score);
  // Must come before the frame cells and the top score, which it would otherwise erase.
  PanelBlank();
  if (Panel()) {
    for (const uint8_t* t : sequoia_status_texts) sequoia_text_clear(t);
    for (const SequoiaPanelCell& c : sequoia_panel_frame) sequoia_panel_put(c.cell, c.code, c.attribute);
  } else {
    for (const uint8_t* t : sequoia_status_texts) sequoia_text_write(t);
  }
  sequoia_top_score_show();
}

void sequoia_energy_gauge(int32_t player) {
  SequoiaPlayer& p = sequoia_player(player);
  const int32_t max = sequoia_energy_max;
  if (p.energy > max) p.energy = uint8_t(max);
  // 451 is 3 + 32 x 14, so the second gauge starts in the row after the first one's 14 cells.
  const int32_t start = (player == 0 ? 3 : 451) + (sequoia_screen_mode() == 1 ? 1 : 0);
  int32_t left = p.energy;
  for (int32_t i = 0; i < max / 8; ++i) {
    uint8_t code = kGlyphCellEmpty;
    if (left >= 8) {
      code = kGlyphCellFull;
      left -= 8;
    } else if (left > 0) {
      // The codes between empty and full count single units: energy 20 gives two full cells, then
      // 128 + 4 = 132, then empty cells.
      code = uint8_t(kGlyphCellEmpty + left);
      left = 0;
    }
    if (start + 32 * i < kTextCells) sequoia_text_map[start + 32 * i] = code;
  }
  for (int32_t i = 0; i < kGaugeCells; ++i) {
    const int32_t cell = start + 32 * i;
    if (cell < kTextCells) sequoia_text_map[kTextCells + cell] = kGaugeAttributes[i];
  }
}

void sequoia_stock_marks() {
  if (sequoia_playing == 0) return;
  const int32_t start = GetScreenOrientation() == 1 ? kStockPanel : kStockText;
  for (int32_t i = 0; i < 4; ++i) sequoia_text_map[start + 32 * i] = kBlank;
  // The blanking above removes marks of a larger earlier stock; a stock over 4 still shows 4.
  for (int32_t i = 0; i < sequoia_special_stock && i < 4; ++i) sequoia_text_map[start + 32 * i] = kGlyphStock;
  for (int32_t i = 0; i < 6; ++i) sequoia_text_map[kTextCells + start + 32 * i] = 5;
}

void sequoia_score_heads_clear() { std::memset(sequoia_saved_heads, kBlank, sizeof sequoia_saved_heads); }
void sequoia_score_heads_blank() { sequoia_score_heads_clear(); }

// The heads are saved from the layout before the change: the display-change
// value says which way the orientation went (into 1: from the text map; out
// of 1: from the panel).
void sequoia_score_heads_save() {
  // At -1 no direction is given, so the current orientation's map is read.
  const bool panel = sequoia_display_change == -1 ? Panel() : sequoia_display_change == 0;
  for (int32_t h = 0; h < 2; ++h) {
    for (int32_t i = 0; i < kHeadCells; ++i) {
      sequoia_saved_heads[kHeadCells * h + i] = panel ? sequoia_panel_map[kHeadPanelCells[h] + 32 * i]
                                                      : sequoia_text_map[kHeadTextCells[h] + 32 * i];
    }
  }
}

void sequoia_score_heads_restore() {
  const bool panel = Panel();
  for (int32_t h = 0; h < 2; ++h) {
    for (int32_t i = 0; i < kHeadCells; ++i) {
      const uint8_t code = sequoia_saved_heads[kHeadCells * h + i];
      // Only codes were kept, so the cells retain the attributes of the current layout.
      if (panel) sequoia_panel_map[kHeadPanelCells[h] + 32 * i] = code;
      else sequoia_text_map[kHeadTextCells[h] + 32 * i] = code;
    }
  }
}
