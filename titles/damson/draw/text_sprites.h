// The text sprites' writers: the program's strings, lists, menus, coded
// records, numbers and rows of glyphs become entries of the text layer (one
// 8- or 11-pixel glyph an entry), and the rising text line of the ending
// screens (effect routine 116). No writer goes past the layer's last entry.
#pragma once

#include <cstdint>

// A string (zero-ended) of glyph codes; with palette bit 7 each code is
// followed by its u, v and own advance. `attribute` is a page-flag byte
// (mode bit 7, blend bits 5-6, page x bits 0-3 x 64, page y bit 4 x 256).
void text_sprites_put_str(int32_t x, int32_t y, int32_t first, int8_t attribute, uint8_t palette,
                          const uint8_t* string, int32_t advance);
// The same with the attribute the string's first byte, palette bit 7 kept
// out of the entries, advance 8; the texture-page word.
uint16_t text_sprites_put_at(int32_t x, int32_t y, int32_t first, uint8_t palette, const uint8_t* string);
// A coded record's parts from entry `first` on; the entries' page byte 0
// unless `with_texture`.
void text_sprites_put_into(int32_t first, const uint8_t* record, uint8_t palette, int32_t with_texture);

// A list record: first slot, x offset, y offset, then item pointers up to a
// null one. An item: x, y (16-bit each), then its glyph data {attribute,
// advance, palette, spare, codes ended by 255}.
struct TextListItem {
  int16_t x, y;
  const uint8_t* glyphs;
};
struct TextList {
  int16_t first_slot;
  int16_t x_offset, y_offset;
  const TextListItem* const* items;  // ended by null
};
void text_sprites_put_list(const TextList& list);
// One item at `slot` (palette 255: the item's own); the texture-page word.
uint16_t text_sprites_put_item(int32_t slot, const TextListItem& item, uint8_t palette);
// Every item from `slot` on: the selected one with the highlight palette,
// the others with `palette` (255: their own).
void text_sprites_put_menu(int32_t slot, const TextListItem* const* items, uint8_t highlight, uint8_t palette,
                           int32_t selected);
// The value as `digits` glyphs (at most 8), the most significant first, 8
// pixels apart: leading zeros blank, the last digit always shown.
void text_sprites_put_number(int32_t x, int32_t y, int32_t slot, int32_t digits, uint32_t value, uint8_t palette);
// `count` glyphs, each with its own palette, x advancing by `step`.
void text_sprites_put_row(int32_t x, int32_t y, int32_t slot, int8_t attribute, const uint8_t* codes,
                          const uint8_t* palettes, int32_t count, int32_t step);

// A text-line record: first slot, then lines of (x, y, codes). Codes from
// 192 on are controls: 0xD0 an 11-pixel step, 0xD1 the next line (its x and
// y follow), any other the end; 32 a step without a glyph; others a glyph
// of code + 64, 11 pixels on.
void text_line_put(const uint8_t* record, int32_t with_texture, int8_t attribute, uint8_t palette);

// The rising text line (effect routine 116): its two states and its runner.
void text_line_start();
void text_line_run();
void eff_routine116_run();
// The lines rising at a time; the last to fade out signals the flow.
extern int16_t text_lines_running;
// Where a line's state keeps its countdown (its palette) and record.
inline constexpr int kLineCountdown = 0, kLineRecord = 4;
