/*
 * Scrolls a list of credits up the screen as text sprites. ending_scene_init has to run first: it
 * sets step to 0 and frees the roll's entries, so that the next ending_scene_step call loads the
 * counters and starts the script. From then on every third call moves the glyphs up one pixel, and
 * every eighth pixel ending_script_cmd reads one script line and puts its glyphs on free entries.
 * g_used marks the entries taken, whichever record is passed in, and an entry is freed once its
 * glyph passes the top.
 */
#include "titles/damson/demo/staff_roll.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "portlayer/damson_build.h"
#include "titles/damson/adapters/module_record.h"
#include "titles/damson/draw/palette.h"
#include "titles/damson/draw/text_layer.h"
#include "titles/damson/demo/ending_flow.h"
#include "titles/damson/work/game_state.h"

StaffRollRecord staff_roll;
uint32_t staff_roll_glyphs_dropped = 0;

// Role captions and thanks (ours), each command line 30 characters wide.
const char kStaffRollScript[] =
    "$                             "
    "/"
    "*05                           "
    "STAFF/"
    "/"
    "*10                           "
    "GAME DESIGN/"
    "PROGRAM/"
    "GRAPHICS/"
    "SOUND/"
    "/"
    "*05                           "
    "SPECIAL THANKS/"
    "ALL PLAYERS!/"
    "/"
    "^                             "
    "/"
    "/"
    "THE END./"
    "@";
const size_t kStaffRollScriptBytes = sizeof kStaffRollScript - 1;

namespace {

// Commands skip this fixed width instead of looking for a "/", so a shorter command line would
// swallow the start of the line after it.
constexpr size_t kCommandLine = 30;
// The glyphs' pages, as the text layer keeps them: the low byte of their
// texture-page word.
uint8_t PageByte(int32_t x, int32_t y) { return uint8_t(gpu_get_tpage_x64(0, 0, x, y)); }
constexpr int32_t kFontPageX = 768, kLogoPageX = 640, kPagesY = 256;
constexpr int16_t kLineStartX = 72, kGlyphStep = 8;
constexpr int16_t kLineY = 256, kRowY = 248, kTopY = 8;
constexpr uint8_t kLogoPalette = 44, kRowPalette = 32;
constexpr uint8_t kEmptyCell = 255, kNextRow = 254;

std::array<uint8_t, kTextSprites> g_used{};

int32_t LastEntry() { return std::min<int32_t>(text_sprite_count(), kTextSprites); }

// A glyph on a free entry of the roll's; without one it is not drawn, only
// counted.
void Glyph(int32_t x, int32_t y, uint8_t code, int32_t palette, uint8_t page) {
  for (int32_t e = kStaffRollFirstEntry; e < LastEntry(); ++e) {
    if (g_used[size_t(e)] != 0) continue;
    g_used[size_t(e)] = 1;
    text_layer.sprites[e] = TextSprite{int16_t(x), int16_t(y), code, uint8_t(palette & 0x3F), page, 0, 0};
    return;
  }
  ++staff_roll_glyphs_dropped;
}

void Free(int32_t e) {
  g_used[size_t(e)] = 0;
  text_layer.sprites[e].page = 0;
}

// The script's character at the cursor plus `at`; past its end a "@".
char At(const StaffRollRecord& r, size_t at) {
  const size_t i = r.cursor + at;
  return r.script != nullptr && i < r.script_bytes ? r.script[i] : '@';
}
// Stopping at script_bytes makes At return "@" from then on, so a script without its end mark
// still ends the roll.
void Advance(StaffRollRecord& r, size_t n) { r.cursor = std::min(r.cursor + n, r.script_bytes); }

void Logo() {
  const DamsonModuleRecord& m = ModuleRecord();
  int32_t row = 0, column = 0;
  for (size_t i = 0; i < m.staff_logo_bytes; ++i) {
    const uint8_t cell = m.staff_logo[i];
    if (cell == kNextRow) {
      ++row;
      column = 0;
    } else if (cell != kEmptyCell) {
      // Row 0 lies at y 248, one line above new text. The first row starts at x 128, but a cell
      // right after a row mark is already in column 1, at x 136.
      Glyph(128 + 8 * column, 8 * (row + 32) - 8, cell, kLogoPalette, PageByte(kLogoPageX, kPagesY));
    }
    ++column;  // every cell counts, the row mark too
  }
}

uint8_t Digit(char c) { return c >= '0' && c <= '9' ? uint8_t(c - '0') : 0; }

// Font codes start at "0", so "A" (65) becomes 17; the three marks have places of their own.
uint8_t GlyphOf(char c) {
  switch (c) {
    case '!': return uint8_t(124 - 48);
    case '-': return uint8_t(130 - 48);
    case '.': return uint8_t(94 - 48);
    default: return uint8_t(uint8_t(c) - 48);
  }
}

}  // namespace

bool staff_roll_entry_used(int32_t e) { return e >= 0 && e < kTextSprites && g_used[size_t(e)] != 0; }

void ending_scene_init() {
  staff_roll.step = staff_roll.phase = 0;
  staff_roll.ended = 0;
  staff_roll_glyphs_dropped = 0;
  for (int32_t e = kStaffRollFirstEntry; e < LastEntry(); ++e) Free(e);
}

void ending_pal_setup() {
  stage_state.scene_set = 19;
  stage_pal_setup();
  constexpr int kFrom[6] = {0, 96, 128, 224, 240, 256};
  constexpr int kTo = 2048;
  // Colours 0-15, 96-111, 128-143, 224-239, 240-255 and 256-271 land in that order in 2048-2143.
  for (int g = 0; g < 6; ++g) std::copy_n(palettes.source.colours + kFrom[g], 16, palettes.source.colours + kTo + 16 * g);
}

void ending_text_line(StaffRollRecord& r) {
  int32_t x = kLineStartX;
  size_t n = 0;
  for (; r.cursor + n < r.script_bytes && r.script[r.cursor + n] != '/'; ++n, x += kGlyphStep) {
    const char c = r.script[r.cursor + n];
    // A space moves x on but takes no sprite entry.
    if (c != ' ') Glyph(x, kLineY, GlyphOf(c), r.palette, PageByte(kFontPageX, kPagesY));
  }
  Advance(r, n + 1);
}

int32_t ending_script_cmd(StaffRollRecord& r) {
  switch (At(r, 0)) {
    case '@':
      return 1;
    case '$':
      Logo();
      Advance(r, kCommandLine);
      return 0;
    case '*':
      // "*05" gives palette 37 and "*10" gives 42; it holds for the text lines up to the next "*".
      r.palette = int16_t(32 + 10 * Digit(At(r, 1)) + Digit(At(r, 2)));
      Advance(r, kCommandLine);
      return 0;
    case '^':
      for (int i = 0; i < 8; ++i) Glyph(128 + 16 * i, kRowY, uint8_t(i < 7 ? 192 + i : 94), kRowPalette, PageByte(kFontPageX, kPagesY));
      Advance(r, kCommandLine);
      return 0;
    case '/':
      Advance(r, 1);
      return 0;
    default:
      ending_text_line(r);
      return 0;
  }
}

void ending_scene_step(StaffRollRecord& r) {
  if (r.step == 0) {
    r.step = 1;
    r.moved = 0;
    r.palette = 0;
    r.scroll = 0;
    r.reload = r.divider = 3;
    r.pixels = 8;
    r.cursor = 0;
    // A script already set in the record is kept, and its script_bytes must then be set with it.
    if (r.script == nullptr) {
      r.script = kStaffRollScript;
      r.script_bytes = kStaffRollScriptBytes;
    }
    return;
  }
  r.moved = 0;
  // After the end nothing moves or is freed, so the last glyphs stay where they stopped.
  if (r.phase != 0) return;
  if (--r.divider != 0) return;
  r.divider = r.reload;
  --r.scroll;
  r.moved = 1;
  // Three calls a pixel and eight pixels a line make 24 calls for each script line, commands and
  // blank lines included.
  if (--r.pixels == 0) {
    r.pixels = 8;
    if (ending_script_cmd(r) != 0) {
      r.phase = 1;
      r.ended = 1;
    }
  }
  for (int32_t e = kStaffRollFirstEntry; e < LastEntry(); ++e) {
    if (g_used[size_t(e)] == 0) continue;
    TextSprite& t = text_layer.sprites[e];
    if (--t.y < kTopY) Free(e);
  }
}
