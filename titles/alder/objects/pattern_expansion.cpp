// ALDER's sprite pattern expansion: an object's pattern record in the
// program image becomes entries of the emulated object table, one per
// piece, plainly or culled to the screen with a choice among the records of
// a sequence and the object's pattern moving along it.
#include "titles/alder/board/data_checks.h"
#include "titles/alder/board/image_layout.h"
#include "titles/alder/objects/object_library.h"

uint32_t alder_sprite_x_flags = 0xe000;

namespace {

// Past the last entry the table can show (one more is kept for its end).
uint32_t TableLimit() { return WorkRamAddr(kWorkRamObjectTable + (kObjectTableEntries - 1) * 8); }

// The native address of a 68000 address in the program image.
uint32_t ImageAt(uint32_t address) { return Addr(alder_program_image) + (address - alder::kImageBase); }

// Tile code and attribute of an entry; x and y as the pieces run.
void PutEntry(uint32_t x, uint32_t y, uint32_t code, uint32_t attribute) {
  wr32(cpu.a0, ((x & 0x3ff) | alder_sprite_x_flags) | (y & 0x3ff) << 16);
  wr32(cpu.a0 + 4, code | attribute << 16);
  cpu.a0 += 8;
}

// The pieces of a record: `pieces` holds a code (and with `own_attribute`
// an attribute) per piece, `offsets` the cumulative {dx, dy}. A piece whose
// 16-bit x lies outside [left, right] is skipped when `cull` is set.
template <bool kOwnAttribute, bool kCull>
void Pieces(uint32_t n, uint32_t offsets, uint32_t pieces, uint32_t attribute, int32_t left, int32_t right) {
  const uint32_t palette = rd16(cpu.a6 + kObjPalette);
  const uint32_t limit = TableLimit();
  uint32_t x = rd16(cpu.a6 + kObjXInt), y = rd16(cpu.a6 + kObjYInt);
  for (uint32_t k = 0; k < n; ++k, offsets += 4) {
    x = (x + rd16be(offsets)) & 0xffff;
    y = (y + rd16be(offsets + 2)) & 0xffff;
    const uint32_t code = rd16be(pieces);
    uint32_t a = attribute;
    if (kOwnAttribute) {
      a = rd16be(pieces + 2);
      if (!kCull && palette != 0) a = (a & 0xffe0) | palette;
      pieces += 4;
    } else {
      pieces += 2;
    }
    if (kCull && (int16_t(x) < left || int16_t(x) > right)) continue;
    if (cpu.a0 >= limit) return;
    PutEntry(x, y, code, a & 0xffff);
  }
}

}  // namespace

// a6 = object, a0 = the next free entry of the object table.
void alder_obj_draw_setup() {
  const uint32_t visible = rd8(cpu.a6 + kObjVisible);
  if (visible == 0) return;
  const uint32_t record = rd32be(cpu.a6 + kObjPattern);
  if (kAlderDataChecks && (record < alder::kImageBase || record - alder::kImageBase > alder::kImageBytes - 20)) {
    alder_data_fault("object at 0x%08x: pattern record 0x%08x lies outside the image", cpu.a6, record);
  }
  alder_sprite_x_flags = rd8(cpu.a6 + kObjPriority) < 0x40 ? 0xe000 : 0x6000;
  cpu.a2 = ImageAt(record);
  if (rd8(cpu.a2 + 3) >= 2 || visible == 2) return alder_pattern_draw_culled();
  alder_pattern_draw();
}

// Plain: every piece, the shared attribute with the object's palette in
// its low bits.
void alder_pattern_draw() {
  const uint32_t r = cpu.a2, n = rd16be(r);
  if (rd8(r + 3) & 1) {
    cpu.a2 = r + 2;
    cpu.d0 = n;
    return alder_pattern_draw_attr();
  }
  if (n == 0) return;
  uint32_t attribute = rd16be(r + 4);
  const uint32_t palette = rd16(cpu.a6 + kObjPalette);
  if (palette != 0) attribute = (attribute & 0xffe0) | palette;
  Pieces<false, false>(n, ImageAt(rd32be(r + 6)), r + 20 + 4 * rd16be(r + 18), attribute, 0, 0);
}

void alder_pattern_draw_attr() {
  const uint32_t r = cpu.a2 - 2, n = cpu.d0 & 0xffff;
  if (n == 0) return;
  Pieces<true, false>(n, ImageAt(rd32be(r + 4)), r + 18 + 4 * rd16be(r + 16), 0, 0, 0);
}

// Culled: a record of format 2 or more is drawn only when its reference
// point (the first piece) is near the screen; formats 2 and 3 try the next
// record instead, higher formats draw nothing.
void alder_pattern_draw_culled() {
  uint32_t r = cpu.a2;
  for (;;) {
    const uint32_t n = rd16be(r);
    if (n == 0) return;
    const uint32_t format = rd8(r + 3);
    if (format >= 2) {
      const uint32_t offsets = ImageAt(rd32be(r + ((format & 1) ? 4 : 6)));
      const uint32_t x = (rd16be(offsets) + rd16(cpu.a6 + kObjXInt)) & 0xffff;
      const uint32_t y = ((rd16be(offsets + 2) >> 8) + rd8(cpu.a6 + kObjYHigh) + 1) & 0xff;
      if (!((x >= 0xff00 || x < 0x200) && y <= 1)) {
        if (format > 3) return;
        r += 18 + 4 * n;
        continue;
      }
    }
    if (format & 1) {
      cpu.a2 = r + 2;
      cpu.d0 = n;
      return alder_pattern_draw_culled_attr();
    }
    // The shared attribute plus the palette word (an addition here).
    const uint32_t attribute = rd16be(r + 4) + rd16(cpu.a6 + kObjPalette);
    Pieces<false, true>(n, ImageAt(rd32be(r + 6)), r + 20 + 4 * rd16be(r + 18), attribute, -64, 447);
    return;
  }
}

// Each piece's own attribute as stored. A drawn record of an odd format of
// 3 or more moves the object's pattern on to the next record; format 3
// draws that one too.
void alder_pattern_draw_culled_attr() {
  const uint32_t r = cpu.a2 - 2, n = cpu.d0 & 0xffff;
  const uint32_t format = rd8(r + 3);
  const uint32_t pieces = r + 18 + 4 * rd16be(r + 16);
  Pieces<true, true>(n, ImageAt(rd32be(r + 4)), pieces, 0, -256, 511);
  if (format < 3) return;
  const uint32_t next = pieces + 4 * n;
  wr32be(cpu.a6 + kObjPattern, next - Addr(alder_program_image) + alder::kImageBase);
  if (format != 3) return;
  cpu.a2 = next;
  alder_pattern_draw_culled();
}

void alder_draw_buckets_clear() {
  for (uint32_t b = 0; b < 64; ++b) wr16(WorkRamAddr(kDrawBuckets + 256 * b), 0);
}

void alder_draw_buckets_clear_entry() { alder_draw_buckets_clear(); }
