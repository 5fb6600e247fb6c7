/*
 * Walks several byte codings of text, setting an entry for each shown glyph through
 * text_sprite_set, and runs the effect that moves a line of text. The caller picks the first entry
 * and the writers count on from it, so texts shown together need ranges that do not overlap. The
 * effect goes through start, run and end; its LineDraw writes the position into the line's own
 * record, redraws it, and frees the entries once the countdown reaches 0.
 */
#include "titles/damson/draw/text_sprites.h"

#include "platform/byte_order.h"
#include "titles/damson/draw/text_layer.h"
#include "titles/damson/draw/text_writers.h"
#include "titles/damson/effects/effect_manager.h"
#include "titles/damson/work/animation.h"
#include "titles/damson/work/object_pools.h"

// LineDraw takes one off when a line ends, and the line that brings it to 0 raises effects_signal.
int16_t text_lines_running;

namespace {

constexpr int8_t kDigitAttribute = 28;  // the font page at (768, 256)
constexpr int16_t kBlankGlyph = 96;
constexpr int32_t kDigitStep = 8, kLineStep = 11;
constexpr uint8_t kListEnd = 255;
constexpr uint32_t kPowers[8] = {1, 10, 100, 1000, 10000, 100000, 1000000, 10000000};
constexpr int kMaxDigits = 8;

// An entry whose y the list, menu and number writers give as 224 - y.
void ListEntry(int32_t x, int32_t y, int32_t entry, int8_t attribute, uint8_t palette, int16_t code) {
  // The two subtractions come to y + 32: a y of 100 is passed on as 132.
  text_sprite_set(x, 256 - (224 - y), entry, attribute, palette, code, 0, 0);
}

// An item's glyphs from `slot` on; the slot after them.
int32_t PutItem(int32_t slot, int32_t x, int32_t y, const uint8_t* glyphs, uint8_t palette) {
  // Bytes 0 to 2 are attribute, advance and palette, byte 3 is not read, and the codes run from
  // byte 4 up to a 255. A palette argument of 255 selects the item's own.
  const int8_t attribute = int8_t(glyphs[0]);
  const int32_t advance = glyphs[1];
  const uint8_t own = palette == 255 ? glyphs[2] : palette;
  for (const uint8_t* p = glyphs + 4; *p != kListEnd; ++p, x += advance) ListEntry(x, y, slot++, attribute, own, *p);
  return slot;
}

}  // namespace

void text_sprites_put_str(int32_t x, int32_t y, int32_t first, int8_t attribute, uint8_t palette,
                          const uint8_t* string, int32_t advance) {
  for (const uint8_t* p = string; *p != 0; ++p) {
    if (palette & 0x80) {
      text_sprite_set(x, y, first++, attribute, palette, *p, int8_t(p[1]), int8_t(p[2]));
      x += p[3];
      p += 3;
    } else {
      text_sprite_set(x, y, first++, attribute, palette, *p, 0, 0);
      x += advance;
    }
  }
}

uint16_t text_sprites_put_at(int32_t x, int32_t y, int32_t first, uint8_t palette, const uint8_t* string) {
  const int8_t attribute = int8_t(string[0]);
  const uint8_t entry_palette = palette & 0x7F;
  for (const uint8_t* p = string + 1; *p != 0; ++p) {
    text_sprite_set(x, y, first++, attribute, entry_palette, *p, 0, 0);
    // Coded with offsets: the code's u, v and own advance follow it.
    if (palette & 0x80) {
      x += p[3];
      p += 3;
    } else {
      x += 8;
    }
  }
  return text_page_word(attribute);
}

void text_sprites_put_into(int32_t first, const uint8_t* record, uint8_t palette, int32_t with_texture) {
  int32_t entry = first;
  // A 0 or a byte from 128 on in place of a run's head ends the record.
  for (const uint8_t* p = record; *p != 0 && *p < 128;) {
    const uint8_t head = *p;
    const int8_t attribute = int8_t(head & 0x1F);
    const bool blanks = head >= 64;  // code 96 only steps
    const int32_t advance = p[1];
    int32_t x = p[2] << 8 | p[3];
    const int32_t y = p[4];
    p += 5;
    const bool offsets = !blanks && (palette & 0x80) != 0;
    int8_t u = 0, v = 0;
    // One u, v pair serves the whole run; a run that skips blanks has none, even with palette bit
    // 7 set.
    if (offsets) {
      u = int8_t(p[0]), v = int8_t(p[1]);
      p += 2;
    }
    for (; *p != kListEnd; ++p, x += advance) {
      if (blanks && *p == kBlankGlyph) continue;
      text_sprite_set(x, y, entry, attribute, palette, *p, u, v);
      // Cleared after the set, so the entry is filled in but counts as free. The bound is tested
      // here because this write goes straight to the array.
      if (with_texture == 0 && entry < kTextSprites) text_layer.sprites[entry].page = 0;
      ++entry;
    }
    ++p;
  }
}

void text_sprites_put_list(const TextList& list) {
  int32_t slot = list.first_slot;
  for (const TextListItem* const* i = list.items; *i != nullptr; ++i) {
    const TextListItem& item = **i;
    slot = PutItem(slot, item.x + list.x_offset, list.y_offset + item.y, item.glyphs, 255);
  }
}

uint16_t text_sprites_put_item(int32_t slot, const TextListItem& item, uint8_t palette) {
  PutItem(slot, item.x, item.y, item.glyphs, palette);
  return text_page_word(int8_t(item.glyphs[0]));
}

void text_sprites_put_menu(int32_t slot, const TextListItem* const* items, uint8_t highlight, uint8_t palette,
                           int32_t selected) {
  for (int32_t n = 0; items[n] != nullptr; ++n) {
    const TextListItem& item = *items[n];
    // A selected index outside the list, such as -1, highlights nothing.
    slot = PutItem(slot, item.x, item.y, item.glyphs, n == selected ? highlight : palette);
  }
}

void text_sprites_put_number(int32_t x, int32_t y, int32_t slot, int32_t digits, uint32_t value, uint8_t palette) {
  // Eight powers of ten: a longer count shows its lowest eight digits.
  const int32_t n = digits < kMaxDigits ? digits : kMaxDigits;
  bool leading = true;
  for (int32_t i = n - 1; i >= 0; --i, x += kDigitStep) {
    const uint32_t power = kPowers[i];
    // The remainder drops digits above the count: 1234 in 3 digits shows 234.
    const uint32_t digit = value / power % 10;
    value -= digit * power;
    if (digit != 0) leading = false;
    // Leading zeros become blanks that still take an entry, so a shorter number covers all the
    // digits of a longer one. The last digit is shown even when 0: 0 in 3 digits is two blanks and
    // a 0.
    ListEntry(x, y, slot++, kDigitAttribute, palette, leading && i != 0 ? kBlankGlyph : int16_t(digit));
  }
}

void text_sprites_put_row(int32_t x, int32_t y, int32_t slot, int8_t attribute, const uint8_t* codes,
                          const uint8_t* palettes, int32_t count, int32_t step) {
  for (int32_t i = 0; i < count; ++i, x += step) ListEntry(x, y, slot++, attribute, palettes[i], codes[i]);
}

void text_line_put(const uint8_t* record, int32_t with_texture, int8_t attribute, uint8_t palette) {
  int32_t entry = record[0];
  const uint8_t* p = record + 1;
  int32_t x = p[0], y = p[1];
  p += 2;
  for (;; ++p) {
    const uint8_t c = *p;
    if (c >= 192) {
      // 0xD0 steps without a glyph, 0xD1 takes a new x and y from the next two bytes, and the
      // other codes from 192 on end the line.
      if (c == 0xD0) {
        x += kLineStep;
        continue;
      }
      if (c != 0xD1) return;
      x = p[1], y = p[2];
      p += 2;
      continue;
    }
    if (c != 32) {
      text_sprite_set(x, y, entry, attribute, palette, int16_t(c + 64), 0, 0);
      if (with_texture == 0 && entry < kTextSprites) text_layer.sprites[entry].page = 0;
      ++entry;
    }
    x += kLineStep;
  }
}

namespace {

constexpr int16_t kLineShownFrom = 48, kLineSettles = 83, kLineTop = 224;
constexpr int32_t kLineRise = 0x5000;  // 0.3125 pixels a frame
constexpr uint8_t kLineCountdownStart = 13;

uint8_t* LineRecord(WorkRecord* w) {
  return pf::Ptr32<uint8_t>::FromRaw(pf::Le32(w->routine_area + kLineRecord)).get();
}

void LineDraw(WorkRecord* w) {
  if (w->y_int() < kLineShownFrom) return;
  uint8_t* record = LineRecord(w);
  if (record == nullptr) return;
  // text_line_put reads the position from these two bytes, so the record must be writable, and
  // only the low 8 bits of x and y are kept.
  record[1] = uint8_t(w->x_int());
  record[2] = uint8_t(w->y_int());
  const uint8_t countdown = w->routine_area[kLineCountdown];
  if (countdown != 0) {
    // The countdown doubles as the palette: 13 while the line moves, then 12 down to 1.
    text_line_put(record, 1, kDigitAttribute, countdown);
    stage_state.effects_signal = 0;
    return;
  }
  // Setting the line once more without texture frees its entries. text_line_run has already moved
  // routine0 on in this frame, so this is the line's last draw.
  text_line_put(record, 0, kDigitAttribute, 0);
  if (--text_lines_running == 0) stage_state.effects_signal = 1;
}

}  // namespace

void text_line_start() {
  WorkRecord* w = cur_effect();
  w->layer = 1;
  ++w->routine0;
  w->words[0] = w->words[1] = 0;
  w->routine_area[kLineCountdown] = kLineCountdownStart;
  LineDraw(w);
}

void text_line_run() {
  WorkRecord* w = cur_effect();
  // The first two steps only wait for y to pass 83 and to reach 224. y grows in the countdown step
  // as well, so its 13 frames add about 4 pixels.
  switch (w->routine1) {
    case 0:
      if (w->y_int() > kLineSettles) w->routine1 = 1;
      break;
    case 1:
      if (w->y_int() >= kLineTop) w->routine1 = 2;
      break;
    default:
      if (--w->routine_area[kLineCountdown] == 0) {
        ++w->routine0;
        w->routine1 = 0;
      }
      break;
  }
  w->y += kLineRise;
  LineDraw(w);
}

void eff_routine116_run() {
  // text_line_start and text_line_run each end by raising routine0 by one, so the table's order is
  // the order of the effect's life.
  static constexpr EffectRoutine kStates[4] = {text_line_start, text_line_run, eff_end, eff_end};
  eff_states_run(kStates);
}
