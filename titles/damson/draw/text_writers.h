// The writers that fill the text layer's entries from DAMSON's text forms:
// one entry, a run of codes, a list of 16-bit codes, and the coded text
// record shown at once or typed out one character a step.
//
// A coded text record: its first entry, a line header {x, y, attribute},
// then characters: 0x20 a space, '/' and 0xd1 a line break (a new header
// follows), bytes below 0xc0 a glyph of code byte + 64, 0xc0-0xcf a glyph
// of the next byte's code on page base + low nibble, 0xd0 a blank,
// 0xd2-0xdf the end, 0xe0-0xef a narrow glyph of the next byte's code,
// 0xf0-0xff a big glyph of four entries.
#pragma once

#include <cstdint>

struct ScreenStepRecord;

// Fills one entry; the texture-page byte it wrote.
uint8_t text_sprite_set(int32_t x, int32_t y, int32_t entry, int8_t page_flags, uint8_t attribute, int16_t code,
                        int8_t offset_x, int8_t offset_y);
// The texture-page byte of a page-flag byte.
uint8_t text_page_byte(int8_t page_flags);
void text_sprites_put_run(int32_t x, int32_t y, int32_t first_entry, const uint8_t* run);
void text_sprites_put_codes(int32_t x, int32_t y, int32_t first_entry, const uint16_t* codes, int8_t step);
// Writes the first typed + 1 characters (typed counted up first); with
// `draw` 0 the entries are laid out hidden.
void text_sprites_put_partial(ScreenStepRecord& screen, const uint8_t* record, int32_t draw, int8_t base);
void text_type_out(ScreenStepRecord& screen, const uint8_t* record, int32_t draw);
void text_third_quote(ScreenStepRecord& screen, const uint8_t* record, int32_t draw);
