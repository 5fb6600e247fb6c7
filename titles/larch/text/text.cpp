/*
 * Writes texts, numbers, icons and the title logo into the text planes, repeating the work for
 * three layouts with their own coordinates. Codes unpacks the run-length data for block drawing,
 * the reveal and the entry grid's panels, while CellOf turns a character's index into a cell. Icon
 * rows are drawn over their frame text, so a redraw starts from the frame and not from old icons.
 * The reveal, the wait in seconds and the blink task suspend in co_task_wait and therefore have to
 * run inside a task.
 */
#include "titles/larch/text/text.h"

#include <algorithm>
#include <cstring>
#include <iterator>

#include "portlayer/text_planes.h"
#include "titles/larch/core/work.h"
#include "titles/larch/data/tables.h"
#include "titles/larch/port/display.h"
#include "titles/larch/port/port_state.h"
#include "titles/larch/tasks/scheduler.h"

namespace {

// The run-length code of a block, a character at a time.
struct Codes {
  // Advances by one for a plain code and by three for a run. No end is stored, so the data has to
  // yield as many characters as the caller asks for.
  const uint8_t* at;
  uint8_t repeat = 0, code = 0;
  // The call that reads a run also returns its first character: 255, 3, 11 sets repeat to 3 and
  // gives 11 now and on the next two calls.
  uint8_t Next() {
    if (repeat == 0) {
      if (*at == 255) {
        repeat = at[1];
        code = at[2];
        at += 3;
        // A run with count 0 yields nothing; falling through to --repeat would wrap the byte to
        // 255.
        if (repeat == 0) return Next();
      } else {
        return *at++;
      }
    }
    --repeat;
    return code;
  }
};

// The cell of character k of a block: line k / width (one lower in x each),
// then along y.
void CellOf(const TextBlock& b, int32_t k, int32_t* x, int32_t* y) {
  *x = b.x - k / b.width;
  *y = b.y + k % b.width;
}

// Indexed by status row, in the order of counts in larch_draw_status_icons.
constexpr uint8_t kIcons[4] = {'t', 'u', 'v', 'w'};

}  // namespace

void larch_draw_block(const TextBlock& b, int32_t layout) {
  Codes codes{b.codes};
  const int32_t n = b.width * b.height;
  for (int32_t k = 0; k < n; ++k) {
    int32_t x = 0, y = 0;
    CellOf(b, k, &x, &y);
    larch_text_put(x, y, codes.Next(), b.colour, layout);
  }
}

void larch_draw_text(const LarchText& text) {
  for (int32_t l = 0; l < 3; ++l) larch_draw_block(text[l], l);
}

void larch_erase_block(const TextBlock& b, int32_t layout) {
  const int32_t n = b.width * b.height;
  for (int32_t k = 0; k < n; ++k) {
    int32_t x = 0, y = 0;
    CellOf(b, k, &x, &y);
    larch_text_put(x, y, kLarchBlankCode, 0, layout);
  }
}

void larch_erase_text(const LarchText& text) {
  for (int32_t l = 0; l < 3; ++l) larch_erase_block(text[l], l);
}

void larch_reveal_text(const LarchText& text) {
  // The decoders' state lives in the text's constant data and in the
  // counter: nothing owning is kept across the waits.
  Codes codes[3] = {{text[0].codes}, {text[1].codes}, {text[2].codes}};
  // Layout 0 sets the length and the pace for the other two.
  const int32_t n = text[0].width * text[0].height;
  for (int32_t k = 0; k < n; ++k) {
    uint8_t first = kLarchBlankCode;
    for (int32_t l = 0; l < 3; ++l) {
      const TextBlock& b = text[l];
      // A layout whose block is shorter stops reading here, so its decoder is not run past the end
      // of its codes.
      const uint8_t code = k < b.width * b.height ? codes[l].Next() : kLarchBlankCode;
      if (l == 0) first = code;
      if (k >= b.width * b.height) continue;
      int32_t x = 0, y = 0;
      CellOf(b, k, &x, &y);
      larch_text_put(x, y, code, b.colour, l);
    }
    // A blank in layout 0 costs no time: the next character follows in the same frame.
    if (first == kLarchBlankCode) continue;
    if (larch_work.text_quiet == 0) larch_sound_play(2);
    co_task_wait(text[0].delay);
  }
}

// The place advances with the skipped zeros, which keeps figures right-aligned: 0 0 0 0 0 5 0
// gives first = 5 and draws 5, 0, 0 at offsets 5-7.
void larch_draw_digits(const uint8_t* digits, const LarchPlace& place, int32_t colour) {
  int32_t first = 0;
  while (first < 7 && digits[first] == 0) ++first;
  if (first == 7) return;
  for (int32_t l = 0; l < 3; ++l) {
    for (int32_t k = first; k <= 7; ++k) {
      const uint8_t d = k < 7 ? digits[k] : 0;
      larch_text_put(place.x[l], place.y[l] + k, d, colour, l);
    }
  }
}

void larch_draw_name(const uint8_t* chars, const LarchPlace& place) {
  for (int32_t l = 0; l < 3; ++l) {
    for (int32_t k = 0; k < 8; ++k) larch_text_put(place.x[l], place.y[l] + k, chars[k], 0, l);
  }
}

void larch_draw_top_score(int32_t colour) {
  larch_draw_name(larch_work.ranking[0] + kScoreDigits, kLarchBestNamePlace);
  larch_draw_digits(larch_work.top_score + 1, kLarchTopScorePlace, colour);
}

void larch_draw_p1_score() {
  larch_draw_text(kLarchTexts.label);
  larch_draw_digits(larch_work.scores[0] + 1, kLarchP1ScorePlace, 0);
}

void larch_draw_score_lines() {
  larch_draw_top_score(0);
  larch_draw_p1_score();
}

void larch_clear_text() {
  for (auto& layout : text_planes.cells[text_planes.set]) std::fill(std::begin(layout), std::end(layout), kLarchBlank);
  std::memset(larch_work.entry_cells, kLarchBlankCode, 896);
  std::memset(larch_work.entry_cells + kEntryCells, 0, 896);
}

void larch_redraw_score_lines() {
  larch_clear_text();
  larch_draw_score_lines();
}

void larch_clear_screen() {
  larch_bank_latch_clear(7);
  larch_clear_text();
  larch_clear_objects();
  larch_work.scroll_x = 0;
  larch_work.scroll_pos = 0;
}

void larch_screen_reset() {
  larch_sound_silence();
  larch_clear_screen();
  larch_work.bank_latch = 0;
  larch_work.scroll_pos = 0;
  larch_work.scroll_x = 0;
}

void larch_draw_status_icons() {
  larch_draw_text(kLarchTexts.status[0]);
  larch_draw_text(kLarchTexts.status[1]);
  const LarchPlayerRecord& p = larch_work.player;
  // The first row shows the lives beyond the current one: 3 lives give 2 icons, and 0 stays 0
  // instead of becoming -1.
  const int32_t counts[4] = {p.lives > 0 ? p.lives - 1 : 0, p.power_speed, p.power_a, p.power_b};
  for (int32_t row = 0; row < 4; ++row) {
    const int32_t n = std::min(counts[row], 5);
    const LarchPlace& at = kLarchStatusPlaces[row];
    for (int32_t l = 0; l < 3; ++l) {
      for (int32_t k = 0; k < n; ++k) larch_text_put_code(at.x[l], at.y[l] + k, kIcons[row], l);
    }
  }
}

void larch_draw_stock_icons() {
  larch_draw_text(kLarchTexts.stock);
  const int32_t n = std::min<int32_t>(larch_work.objects[kBossGroup].counter_a, 8);
  const LarchPlace& at = kLarchStockPlace;
  for (int32_t l = 0; l < 3; ++l) {
    for (int32_t k = 0; k < n; ++k) {
      // An item is the codes 113, 114 and 115 in a row; the third item (k = 2) takes offsets 6-8.
      for (int32_t c = 0; c < 3; ++c) larch_text_put_code(at.x[l], at.y[l] + 3 * k + c, 113 + c, l);
    }
  }
}

void larch_draw_title_logo() {
  const LarchPlace& at = kLarchLogoPlace;
  for (int32_t l = 0; l < 3; ++l) {
    for (int32_t line = 0; line < kLarchLogoLines; ++line) {
      for (int32_t k = 0; k < kLarchLogoCells; ++k) {
        larch_text_put(at.x[l] - line, at.y[l] + k, kLarchLogoCodes[line][k] + 256, kLarchLogoColours[line][k] & 127,
                       l);
      }
    }
    // The mark comes after the lines, so its cells replace whatever the logo put there.
    for (int32_t k = 0; k < 3; ++k) {
      larch_text_put(at.x[l] - 4, at.y[l] + 25 + k, 524 + k, k < 2 ? 154 : 155, l);
      larch_text_put(at.x[l] - 5, at.y[l] + 25 + k, 527 + k, 150, l);
    }
  }
}

void larch_draw_panel(const LarchPanel& panel) {
  Codes codes{panel.codes};
  for (int32_t c = 0; c < panel.height; ++c) {
    for (int32_t r = 0; r < panel.width; ++r) {
      const int32_t index = panel.start - c + 32 * r;
      // The code is read before the range check, so a cell cut off at the grid's edge still uses
      // up its code and the rest of the panel stays aligned.
      const uint8_t code = codes.Next();
      if (index < 0 || index >= kEntryCells) continue;
      larch_work.entry_cells[kEntryCells + index] = panel.colour;
      larch_work.entry_cells[index] = code;
    }
  }
}

void larch_wait_seconds(int32_t n) {
  // Only the low byte counts: 0 and 256 both give 256 waits, 257 gives one.
  const int32_t times = (n & 255) == 0 ? 256 : (n & 255);
  for (int32_t i = 0; i < times; ++i) co_task_wait(60);
}

void larch_blink_task() {
  for (;;) {
    // Set again in each round, 90 frames apart, so a value cleared elsewhere comes back with the
    // next prompt.
    larch_port.tick_enabled = 1;
    larch_draw_text(kLarchTexts.prompts[0]);
    larch_draw_text(kLarchTexts.prompts[1]);
    co_task_wait(60);
    larch_erase_text(kLarchTexts.prompts[0]);
    larch_erase_text(kLarchTexts.prompts[1]);
    co_task_wait(30);
  }
}
