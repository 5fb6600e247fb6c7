/*
 * Fills text layer entries from single glyphs, lists of 16-bit codes and coded records. Whatever
 * is written here goes through text_sprite_set, which guards the layer's range, while a run is
 * handed on to text_sprites_put_str. Timed text keeps its state in the screen record:
 * text_type_out counts calls down, and when the count runs out text_sprites_put_partial walks the
 * record from its start again, one character further than before.
 */
#include "titles/damson/draw/text_writers.h"

#include "titles/damson/draw/text_sprites.h"
#include "titles/damson/screens/select_screens.h"
#include "titles/damson/draw/text_layer.h"
#include "titles/damson/work/object_pools.h"
#include "titles/damson/work/random.h"
#include "titles/damson/work/work_record.h"

namespace {

constexpr int8_t kFontFlags = 28;  // the font page at (768, 256)
constexpr uint8_t kBigGlyphAttribute = 14;
constexpr int32_t kAdvance = 11, kNarrowAdvance = 9, kBigAdvance = 22;
constexpr int8_t kTypewriterBase = 22;
constexpr uint16_t kLaidOutHidden = 61440;

// The four entries' offsets of the big glyphs, by row.
constexpr int16_t kBigGlyphOffsets[8][4][2] = {
    {{0, -8}, {0, 8}, {16, -8}, {16, 8}},     {{-4, -8}, {-4, 8}, {12, -8}, {12, 8}},
    {{-4, -12}, {-4, 4}, {12, -12}, {12, 4}}, {{-4, 8}, {-4, -8}, {12, 8}, {12, -8}},
    {{0, 8}, {0, -8}, {16, 8}, {16, -8}},     {{14, 8}, {14, -8}, {-2, 8}, {-2, -8}},
    {{16, -12}, {16, 4}, {0, -12}, {0, 4}},   {{16, -8}, {16, 8}, {0, -8}, {0, 8}},
};

struct Line {
  int32_t x, y;
  uint8_t attribute;
};

Line Header(const uint8_t* p) { return Line{p[0], p[1], p[2]}; }

// A glyph of the record into its entry: shown, or laid out hidden.
void Glyph(int32_t& entry, int32_t x, int32_t y, uint8_t attribute, int16_t code, int8_t flags, bool draw) {
  text_sprite_set(x, y, entry, flags, attribute, code, 0, 0);
  // text_sprite_set does not tell whether the entry was dropped, so the range is tested again
  // before the page is cleared. The entry number goes up even for a dropped glyph.
  if (!draw && entry >= 0 && entry < text_sprite_count()) text_layer.sprites[entry].page = 0;
  ++entry;
}

}  // namespace

uint8_t text_page_byte(int8_t page_flags) { return uint8_t(text_page_word(page_flags)); }

uint8_t text_sprite_set(int32_t x, int32_t y, int32_t entry, int8_t page_flags, uint8_t attribute, int16_t code,
                        int8_t offset_x, int8_t offset_y) {
  // Worked out before the range test, because the caller gets the page byte for a dropped entry
  // too.
  const uint8_t page = text_page_byte(page_flags);
  if (entry < 0 || entry >= text_sprite_count()) {
    ++text_layer.dropped;
    return page;
  }
  TextSprite& e = text_layer.sprites[entry];
  e.x = int16_t(x);
  // The stored y runs the other way: a y of 200 is kept as 56.
  e.y = int16_t(256 - y);
  e.code = uint16_t(code);
  e.attr = attribute;
  e.page = page;
  // Without bit 7 the entry's w and h keep whatever an earlier writer left there.
  if (attribute & 0x80) {
    e.w = uint8_t(offset_x);
    e.h = uint8_t(offset_y);
  }
  return page;
}

void text_sprites_put_run(int32_t x, int32_t y, int32_t first_entry, const uint8_t* run) {
  // Its page flags and palette, then the string, 16 pixels a glyph.
  text_sprites_put_str(x, y, first_entry, int8_t(run[0]), run[1], run + 2, 16);
}

void text_sprites_put_codes(int32_t x, int32_t y, int32_t first_entry, const uint16_t* codes, int8_t step) {
  const uint8_t attribute = uint8_t(codes[0]);
  int32_t entry = first_entry;
  for (const uint16_t* w = codes + 1; *w != 0; ++w) {
    // The high byte counts pages from flag byte 28 and the low byte is the code: 0x0141 gives
    // flags 29 and code 0x41.
    text_sprite_set(x, y, entry++, int8_t((*w >> 8) + 28), attribute, int8_t(*w), 0, 0);
    x += step;
  }
}

void text_sprites_put_partial(ScreenStepRecord& screen, const uint8_t* record, int32_t draw, int8_t base) {
  ++screen.wait;
  const bool shown = draw != 0;
  int32_t entry = record[0];
  Line line = Header(record + 1);
  int32_t x = line.x;
  const uint8_t* p = record + 4;
  // Spaces and line breaks use up a count just as glyphs do, so a typed text pauses on them.
  for (uint32_t handled = 0; handled < screen.wait; ++handled) {
    const uint8_t c = *p;
    if (c == 0x20 || c == 0xD0) {
      x += kAdvance;
      ++p;
    } else if (c == '/' || c == 0xD1) {
      line = Header(p + 1);
      x = line.x;
      p += 4;
    } else if (c < 0xC0) {
      Glyph(entry, x, line.y, line.attribute, int16_t(c + 64), kFontFlags, shown);
      x += kAdvance;
      ++p;
    } else if (c <= 0xCF) {
      Glyph(entry, x, line.y, line.attribute, p[1], int8_t(base + (c & 15)), shown);
      x += kAdvance;
      p += 2;
    } else if (c <= 0xDF) {
      // Reached one count after the last character: a record of 10 characters finishes when wait
      // is 11.
      screen.type_finished = 1;
      return;
    } else if (c <= 0xEF) {
      Glyph(entry, x, line.y, line.attribute, p[1], base, shown);
      x += kNarrowAdvance;
      p += 2;
    } else {
      // Rows past the table's eight repeat them.
      const int n = c & 7;
      static constexpr int kOrder[4] = {95, 97, 96, 98};
      for (int k = 0; k < 4; ++k) {
        // Row and code come from different bits: 0xF9 takes offset row 1 but adds 36 to the codes,
        // giving 131, 133, 132 and 134. The line's own attribute is not used.
        Glyph(entry, x + kBigGlyphOffsets[n][k][0], line.y + kBigGlyphOffsets[n][k][1], kBigGlyphAttribute,
              int16_t(kOrder[k] + 4 * (c & 15)), int8_t(base + 1), shown);
      }
      x += kBigAdvance;
      ++p;
    }
  }
}

void text_type_out(ScreenStepRecord& screen, const uint8_t* record, int32_t draw) {
  if (draw == 0) {
    // A count this large lets one call walk on to the end byte, which is what stops it.
    screen.wait = kLaidOutHidden;
    text_sprites_put_partial(screen, record, 0, kTypewriterBase);
    return;
  }
  if (screen.type_started == 0) {
    // With 3 the first character comes on the third call and the next on the sixth; with 1 each
    // call brings one.
    screen.type_interval = game_state.quick_text != 0 ? 1 : 3;
    screen.type_countdown = screen.type_interval;
    screen.type_finished = 0;
    screen.wait = 0;
    screen.type_started = 1;
  }
  if (--screen.type_countdown == 0) {
    screen.type_countdown = screen.type_interval;
    text_sprites_put_partial(screen, record, 1, kTypewriterBase);
  }
}

void text_third_quote(ScreenStepRecord&, const uint8_t*, int32_t) {}
