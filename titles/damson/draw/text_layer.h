// DAMSON's text layer: a list of 600 glyph entries that the screens fill
// from coded text records and the frame turns into sprite packets, and the
// colour-table numbering of the game's palettes.
#pragma once

#include <cstddef>
#include <cstdint>

inline constexpr int kTextSprites = 600;
inline constexpr int kUpperTextSprites = 220;  // the pause and option texts from here on
// The entries a module's list has (the module record's: DAMSON's 600,
// ASPEN's 400); every walk, write and clear stays below it.
int32_t text_sprite_count();

struct TextSprite {
  int16_t x;
  int16_t y;      // 256 minus the text's y
  uint16_t code;  // bits 0-3 the glyph's column, 4-7 its row of 16-pixel cells
  uint8_t attr;   // bits 0-5 palette, 6 mirrored, 7 sized (w, h below)
  uint8_t page;   // low byte of the texture-page word; 0: free
  uint8_t w;
  uint8_t h;
};
static_assert(sizeof(TextSprite) == 10);

struct TextLayer {
  TextSprite sprites[kTextSprites];
  uint8_t changed;   // set whenever the whole list is cleared
  int16_t size_mode;  // 1: sizes in pixels, else in 16-pixel cells
  uint32_t dropped;  // glyphs past the list or the primitive region (debug count)
};
extern TextLayer text_layer;

// Coded text. A TextRecord: its first slot, then runs of a 6-byte header
// {page and kind, step, x high, x low, y, attribute} (two size bytes follow
// for a kind-0 run of a sized attribute), characters, and 255. A header
// whose page bits are 0 or whose kind is 2 or 3 ends the record. Kind 1
// skips the blank (96) and keeps attribute bits 0-5 only.
// Returns the last run's texture-page word; with `visible` 0 the entries
// are written but not drawn.
uint16_t text_sprites_put(const uint8_t* record, int32_t visible);
// The same into another list of entries of this form, `stride` bytes apart:
// nothing is written at or past its `count`-th entry (each such glyph
// counted into `dropped` when given).
struct GlyphList {
  TextSprite* first;
  size_t stride;
  int32_t count;
  uint32_t* dropped;
};
uint16_t text_runs_put(const GlyphList& list, const uint8_t* record, int32_t visible);
// One line of the game's font (page 28, 12 pixels a character; a character
// c is code c + 64, spaces leave no entry) from `slot` on; the first slot
// after it.
int32_t text_line_write(int32_t slot, int32_t x, int32_t screen_y, uint8_t attribute, const char* text);
// A StyledTextRecord: runs of 5-byte headers, the caller's attribute.
uint16_t text_sprites_put_styled(const uint8_t* record, uint8_t attribute);
// Writes a styled record of one run of the game's font (12 pixels a
// character, code c + 64), or of another page in the same coding, into
// out[0..n): its first entry, the header, the text cut to the room left and
// the ends. The bytes written.
inline constexpr uint8_t kGameFontPage = 0x1C;
size_t text_record_styled(uint8_t* out, size_t n, int32_t slot, int32_t x, int32_t screen_y, const char* text,
                          uint8_t page = kGameFontPage);

// A TextBlockRecord (44 bytes): up to six segments side by side.
struct TextBlockRecord {
  uint16_t first_slot;
  uint16_t unused;
  int16_t x;
  int16_t y;
  uint32_t segments[6];  // 32-bit pointers; null ends the list
  uint32_t after;
  uint8_t counts[6];     // characters of each segment
  uint8_t pad[2];
};
static_assert(sizeof(TextBlockRecord) == 44);
void text_block_put(const TextBlockRecord* block, uint8_t attribute, int32_t narrow);
// One segment: a page byte, then characters ended by 0 (with attribute bit 7
// each followed by its two size bytes and its own x advance).
void text_line_put(int32_t x, int32_t y, int32_t entry, uint8_t attribute, const uint8_t* segment, int32_t narrow);

// The texture-page word of a page-flag byte: mode and blend from the
// sign-extended byte, x from bits 0-3, y from bit 4 (and 512 more with
// bit 7).
uint16_t text_page_word(int8_t flags);

// Every entry free (the list flagged changed); the entries from
// kUpperTextSprites on free.
void text_sprites_clear();
void text_sprites_clear_upper();

// The colour-table id of a game palette: palettes 0-31 from `base`'s rows
// (768: rows 496 and 497), 32-63 from rows 498 and 499.
int32_t pal_clut_id(int32_t base, int32_t palette);
