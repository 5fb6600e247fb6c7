/*
 * Decodes coded text records into glyph entries, where a page byte of 0 marks an entry as free.
 * The entry writers here all end in PutInto, which checks the slot and stores y as 256 - y.
 * text_record_styled goes the other way and builds a record that text_sprites_put_styled can read.
 * The clears zero only the page byte and leave the other fields as they were.
 */
#include "titles/damson/draw/text_layer.h"

#include <algorithm>

#include "platform/byte_order.h"
#include "platform/ptr32.h"
#include "portlayer/damson_build.h"
#include "titles/damson/adapters/module_record.h"

TextLayer text_layer;

namespace {

constexpr uint8_t kEnd = 255;
constexpr uint8_t kBlank = 96;

// The texture-page word of a run header's page bits: x = bits 0-3 x 64,
// y = bit 4 x 256.
uint16_t RunPage(uint8_t header) { return gpu_get_tpage_x64(0, 0, (header & 15) * 64, (header & 16) ? 256 : 0); }

// Writes one entry of a list; slots past it are dropped and counted.
void PutInto(const GlyphList& l, int32_t slot, int32_t x, int32_t y, uint8_t code, uint8_t attr, uint8_t page,
             uint8_t w, uint8_t h) {
  if (slot < 0 || slot >= l.count) {
    if (l.dropped != nullptr) ++*l.dropped;
    return;
  }
  // The stride is in bytes, so the entries may lie inside larger records.
  TextSprite* e = reinterpret_cast<TextSprite*>(reinterpret_cast<uint8_t*>(l.first) + size_t(slot) * l.stride);
  *e = TextSprite{int16_t(x), int16_t(256 - y), code, attr, page, w, h};
}

GlyphList TextList() { return GlyphList{text_layer.sprites, sizeof(TextSprite), text_sprite_count(), &text_layer.dropped}; }

void Put(int32_t slot, int32_t x, int32_t y, uint8_t code, uint8_t attr, uint8_t page, uint8_t w, uint8_t h) {
  PutInto(TextList(), slot, x, y, code, attr, page, w, h);
}

// The runs of a record from `p` on; `header_bytes` 6 with the attribute in
// the header, 5 with the caller's.
uint16_t PutRuns(const GlyphList& list, const uint8_t* p, int header_bytes, uint8_t caller_attr, int32_t visible) {
  int32_t slot = *p++;
  uint16_t page = 0;
  for (;;) {
    const uint8_t header = p[0];
    // For example 0x5C is kind 1 with page bits 28, which RunPage turns into x 768, y 256.
    const int kind = header >> 6;
    if ((header & 0x1F) == 0 || kind >= 2) break;
    const uint8_t step = p[1];
    int32_t x = int16_t(pf::Be16(p + 2));
    const int32_t y = p[4];
    uint8_t attr = header_bytes == 6 ? p[5] : caller_attr;
    p += header_bytes;
    uint8_t w = 0, h = 0;
    if (kind == 0 && (attr & 0x80)) {
      w = p[0];
      h = p[1];
      p += 2;
    }
    if (kind == 1) attr &= 0x3F;
    page = RunPage(header);
    // Only the stored byte becomes 0 for an invisible run; the full page word is still returned.
    const uint8_t shown = visible != 0 ? uint8_t(page) : 0;
    for (; *p != kEnd; ++p, x += step) {
      // A skipped blank still moves x by the step but takes no slot.
      if (kind == 1 && *p == kBlank) continue;
      PutInto(list, slot++, x, y, *p, attr, shown, w, h);
    }
    ++p;
  }
  return page;
}

}  // namespace

uint16_t text_sprites_put(const uint8_t* record, int32_t visible) { return PutRuns(TextList(), record, 6, 0, visible); }

uint16_t text_runs_put(const GlyphList& list, const uint8_t* record, int32_t visible) {
  return PutRuns(list, record, 6, 0, visible);
}

int32_t text_line_write(int32_t slot, int32_t x, int32_t screen_y, uint8_t attribute, const char* text) {
  const uint8_t page = uint8_t(RunPage(kGameFontPage));
  for (const char* c = text; *c != '\0'; ++c, x += 12) {
    if (*c == ' ') continue;
    // PutInto turns y over again, so the entry ends up with screen_y itself. 'A' is 65 and becomes
    // code 129: column 1, row 8.
    Put(slot++, x, 256 - screen_y, uint8_t(*c + 64), attribute & 0x3F, page, 0, 0);
  }
  return slot;
}

uint16_t text_sprites_put_styled(const uint8_t* record, uint8_t attribute) {
  return PutRuns(TextList(), record, 5, attribute, 1);
}

size_t text_record_styled(uint8_t* out, size_t n, int32_t slot, int32_t x, int32_t screen_y, const char* text,
                          uint8_t page) {
  // The least a record needs is eight bytes: the slot, five header bytes, 255 and the closing 0.
  if (n < 8) return 0;
  size_t i = 0;
  out[i++] = uint8_t(slot);
  out[i++] = page;
  out[i++] = 12;
  out[i++] = uint8_t(x >> 8);
  out[i++] = uint8_t(x);
  out[i++] = uint8_t(256 - screen_y);
  // Two bytes are kept back for the ends, so n = 10 leaves room for two characters.
  for (const char* c = text; *c != '\0' && i < n - 2; ++c) out[i++] = uint8_t(*c + 64);
  out[i++] = kEnd;
  out[i++] = 0;
  return i;
}

uint16_t text_page_word(int8_t flags) {
  // The sign extension makes bit 7 fill both mode bits: 0x9C gives mode 3, blend 0, x 768 and y
  // 256 + 512.
  const int32_t b = flags;
  return gpu_get_tpage_x64((b >> 7) & 3, (b >> 5) & 3, (b & 15) * 64, ((b & 16) ? 256 : 0) + ((b & 0x80) ? 512 : 0));
}

void text_line_put(int32_t x, int32_t y, int32_t entry, uint8_t attribute, const uint8_t* segment, int32_t narrow) {
  const uint16_t page = text_page_word(int8_t(segment[0]));
  for (const uint8_t* p = segment + 1; *p != 0; ++p) {
    uint8_t w = 0, h = 0;
    int32_t advance = narrow != 0 ? 8 : 12;
    const uint8_t code = *p;
    // Only code bytes are tested for the ending 0, so a size or advance byte may itself be 0.
    if (attribute & 0x80) {
      w = p[1];
      h = p[2];
      advance = p[3];
      p += 3;
    }
    Put(entry++, x, y, code, attribute & 0x7F, uint8_t(page), w, h);
    x += advance;
  }
}

void text_block_put(const TextBlockRecord* block, uint8_t attribute, int32_t narrow) {
  int32_t x = block->x, slot = block->first_slot;
  for (int i = 0; i < 6 && block->segments[i] != 0; ++i) {
    text_line_put(x, block->y, slot, attribute, pf::FromAddr32<const uint8_t>(block->segments[i]), narrow);
    // Place and slot follow the counts and not what was written, so a count below the segment's
    // real length lets the next segment overwrite its entries. The step is 12 for narrow text too.
    x += 12 * block->counts[i];
    slot += block->counts[i];
  }
}

// Clamped because the clears index text_layer.sprites up to this count without another check.
int32_t text_sprite_count() { return std::clamp<int32_t>(ModuleRecord().text_sprites, 0, kTextSprites); }

void text_sprites_clear() {
  text_layer.changed = 1;
  const int32_t n = text_sprite_count();
  for (int32_t i = 0; i < n; ++i) text_layer.sprites[i].page = 0;
}

void text_sprites_clear_upper() {
  const int32_t n = text_sprite_count();
  for (int32_t i = kUpperTextSprites; i < n; ++i) text_layer.sprites[i].page = 0;
}

int32_t pal_clut_id(int32_t base, int32_t palette) {
  // n is the row times 64 plus the column in 16-colour steps: base 768 and palette 20 give 384 +
  // 64 + 31360, then 4, so 31812: row 497, x 64.
  int32_t n = (palette < 32 ? base : 1024) / 2 + 4 * (palette & 16) + 31360;
  n |= palette & 15;
  return gpu_get_clut_x64((n & 63) * 16, n / 64);
}
