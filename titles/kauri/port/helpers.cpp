/*
 * Turns pad edges into menu codes and cursor steps, writes text cells into the planes, and redraws
 * the score display. The menu readers take their edges from the pad records, so they see what the
 * last pad reading left there. The text writers work on whichever text set is selected, which is
 * why the display reset selects each set before clearing it and the score drawing puts the
 * caller's set back.
 */
#include <initializer_list>
#include "titles/kauri/port/helpers.h"

#include "portlayer/text_planes.h"
#include "titles/kauri/core/game_core.h"
#include "titles/kauri/core/modes.h"
#include "titles/kauri/data/program_data.h"
#include "titles/kauri/port/pads.h"
#include "titles/kauri/port/screen.h"
#include "titles/kauri/port/settings.h"
#include "titles/kauri/text/printers.h"

namespace {

// Pad bits of the held and pressed words.
constexpr uint16_t kUp = 0x1000, kRight = 0x2000, kDown = 0x4000, kLeft = 0x8000;
constexpr uint16_t kStart = 0x0800, kSelect = 0x0100, kTriangle = 0x0010, kCross = 0x0040;

// The order of the tests is the priority when several edges fall together: triangle and cross in
// one reading give 2. The absent pad is tested last, so code 5 comes up only when no edge matched.
int32_t MenuCode(int32_t pad_id) {
  const KauriPadRecord& r = pad_record(pad_id);
  const uint16_t e = r.edges;
  if (e & kTriangle) return 2;
  if (e & kCross) return 1;
  if (e & (kLeft | kRight)) return 4;
  if ((e & kStart) && !(r.current & kSelect)) return 3;
  if (e & kSelect) return 6;
  if (r.state == 0) return 5;
  return 0;
}

bool Tested(int32_t player, int32_t who) { return who == 0 || who == player + 1; }

}  // namespace

int32_t menu_input(int32_t who) {
  for (int32_t player = 0; player < 2; ++player) {
    if (!Tested(player, who)) continue;
    if (const int32_t code = MenuCode(kauri_pad_ids[player])) return code;
  }
  return 0;
}

void menu_step_down(int32_t min, int32_t max, int32_t clamp, int32_t* value) {
  if (*value > min) {
    --*value;
  } else {
    *value = clamp != 0 ? min : max;
  }
}

void menu_step_up(int32_t min, int32_t max, int32_t clamp, int32_t* value) {
  if (*value < max) {
    ++*value;
  } else {
    *value = clamp != 0 ? max : min;
  }
}

int32_t menu_cursor_move(int32_t min, int32_t max, int32_t* value, int32_t clamp, int32_t axis, int32_t who) {
  if (axis < 0) return 0;
  const uint16_t down = axis == 0 ? kUp : kLeft, up = axis == 0 ? kDown : kRight;
  const int32_t was = *value;
  for (int32_t player = 0; player < 2; ++player) {
    if (!Tested(player, who)) continue;
    const uint16_t e = pad_record(kauri_pad_ids[player]).edges;
    // The first tested player with an edge on this axis ends the loop, even if clamping leaves the
    // value alone, so one call never moves two steps.
    if (e & down) {
      menu_step_down(min, max, clamp, value);
      break;
    }
    if (e & up) {
      menu_step_up(min, max, clamp, value);
      break;
    }
  }
  return *value != was ? 1 : 0;
}

void screen_put_text(int32_t x, int32_t y, int32_t attribute, const char* text, int32_t plane) {
  for (const char* c = text; *c != '@' && *c != '\0'; ++c, ++y) {
    // "A&3B@" fills three cells, since the digit is skipped along with its "&".
    int32_t code = uint8_t(*c);
    if (*c == '&' && c[1] >= '0' && c[1] <= '9') {
      code = kauri::kAmpersandCodes[c[1] - '0'];
      ++c;
    }
    text_put_cell(x, y, code, attribute, plane);
  }
}

void screen_put_glyph_block(int32_t x, int32_t y, int32_t first, int32_t count, int32_t attribute, int32_t plane) {
  // With count 0 the loop does not run, so the divisions by count are never reached.
  for (int32_t k = 0; k < 2 * count; ++k) {
    text_put_cell(x - k / count, y + k % count, first + 1589 + k, attribute, plane);
  }
}

void screen_clear_text() {
  for (int32_t plane = 0; plane < 3; ++plane) {
    for (int32_t x = 0; x < 42; ++x) {
      for (int32_t y = 0; y < 42; ++y) text_put_cell(x, y, 32, 0, plane);
    }
  }
}

// 0x15 + 0x27 arrives as 0x3C; its low digit 12 becomes 2 with a carry, giving 0x42. 0x9A becomes
// 0x00, the carry out of the byte being dropped.
int32_t bcd_adjust_add(int32_t v) {
  int32_t l = v & 15, h = (v & 0xF0) + (v >= 256 ? 0x60 : 0);
  if (l > 9) l -= 10, h += 16;
  return h < 160 ? (l | h) : (((l | h) + 96) & 0xFF);
}

// 0x42 - 0x15 arrives as 0x2D; the low digit 13 is above 9, so 6 comes off and 0x27 is left.
int32_t bcd_adjust_sub(int32_t v) {
  v &= 0xFF;
  return (v & 15) > 9 ? (v - 6) & 0xFF : v;
}

int32_t bcd_add(int32_t a, int32_t b) { return bcd_adjust_add(a + b); }
int32_t bcd_sub(int32_t a, int32_t b) { return bcd_adjust_sub(a - b); }

void kauri_display_reset() {
  kauri_screen_index = kauri_setting(kSetScreenMode) - 1;
  set_screen_mode(kauri_screen_index);
  // With set 1 cleared first, set 0 is the one left selected.
  for (const int32_t set : {1, 0}) {
    text_planes_select(set);
    screen_clear_text();
  }
  kauri_draw_score_lines();
}

void kauri_draw_score_lines() {
  const int32_t set = text_planes.set;
  text_planes_select(0);
  for (int32_t l = 0; l < kauri::kLayouts; ++l) kauri_print_text(1, l);
  kauri_print_score_p1();
  if (kauri_player_mode != 1) {
    for (int32_t l = 0; l < kauri::kLayouts; ++l) kauri_print_text(3, l);
    kauri_print_top_score();
  }
  if (kauri_player_mode != 0) {
    for (int32_t l = 0; l < kauri::kLayouts; ++l) kauri_print_text(2, l);
    kauri_print_score_p2();
  }
  text_planes_select(set);
}
