// STAND-IN for ALDER's draw chain, sprite pattern expansion and animation
// patterns until they are built: objects are queued in their draw buckets
// and the object table is built from the buckets once per frame, each
// object's pattern record expanded plainly (no culling, no record
// sequences). The auxiliary list's drawing belongs to the game flow.
#include "titles/alder/alder.h"
#include "titles/alder/image_layout.h"
#include "titles/alder/neighbours.h"

namespace {

constexpr uint32_t kBuckets = kWorkRamProgramArea;  // 64 buckets of 256 bytes
constexpr uint32_t kBucketCapacity = 127;
constexpr uint32_t kTableEntries = 900;  // what the board glue reads

uint8_t g_builder_counter;
uint32_t g_table_end;  // past the last entry the table may hold

uint32_t Bucket(uint32_t b) { return WorkRamAddr(kBuckets) + b * 256; }

// The work-RAM place of a 16-bit object address.
uint32_t ObjectAt(uint32_t address) { return cpu.a5 + (address ^ 0x8000); }

void ExpandBuckets(uint32_t first, uint32_t last) {
  for (uint32_t b = first; b <= last; ++b) {
    const uint32_t bucket = Bucket(b), count = rd16(bucket);
    for (uint32_t i = 1; i <= count && i <= kBucketCapacity; ++i) {
      cpu.a6 = ObjectAt(rd16(bucket + 2 * i));
      alder_obj_draw_setup();
    }
  }
}

void DrawPlayers() {
  if (rd16(cpu.a5 + kGameState) >= 6) return;
  for (uint32_t record : {kPlayer1, kPlayer2}) {
    cpu.a6 = cpu.a5 + record;
    if (rd8(cpu.a6 + 0x01) != 0) alder_obj_draw();
  }
}

void PutEntry(uint32_t x, uint32_t y, uint32_t code, uint32_t attribute) {
  wr16(cpu.a0, x);
  wr16(cpu.a0 + 2, y);
  wr16(cpu.a0 + 4, code);
  wr16(cpu.a0 + 6, attribute);
  cpu.a0 += 8;
}

}  // namespace

void alder_draw_buckets_clear() {
  for (uint32_t b = 0; b < 64; ++b) wr16(Bucket(b), 0);
}

// a6 = the object: queued in the bucket of its draw priority.
void alder_obj_draw() {
  const uint32_t bucket = Bucket(rd8(cpu.a6 + 0x11) & 0x3f), count = rd16(bucket);
  if (count >= kBucketCapacity) return;
  wr16(bucket, count + 1);
  wr16(bucket + 2 * (count + 1), alder_short_address(cpu.a6 - cpu.a5));
}

void alder_build_sprite_table() {
  if (rd8(cpu.a5 + kFrameCounter) == g_builder_counter) return;
  g_builder_counter++;
  DrawPlayers();
  const uint32_t table = WorkRamAddr(kWorkRamObjectTable);
  g_table_end = table + (kTableEntries - 1) * 8;
  cpu.a0 = table;
  PutEntry(0x3ff, 0, 0, 0);
  PutEntry(0x3ff, 0, 0, 0);
  ExpandBuckets(0, 45);
  if (rd16(cpu.a5 + kGameState) < 6) alder_aux_list_draw();
  ExpandBuckets(46, 63);
  PutEntry(0x8000, 0x8000, 0x8000, 0x8000);
  wr16(cpu.a5 + 0x82c6, ~uint32_t(rd16(cpu.a5 + 0x82c6)));
}

// a6 = the object, a0 = the next free entry of the object table.
void alder_obj_draw_setup() {
  if (rd8(cpu.a6 + 0x01) == 0) return;
  const uint32_t r = rd32be(cpu.a6 + 0x40) - alder::kImageBase;
  if (r > alder::kImageBytes - 20) return;
  const uint32_t count = image16(r);
  if (count == 0 || (image16(r + 2) & 1) != 0) return;
  uint32_t attribute = image16(r + 4);
  const uint32_t palette = rd16(cpu.a6 + 0x1c);
  if (palette != 0) attribute = (attribute & 0xffe0) | palette;
  const uint32_t offsets = image32(r + 6) - alder::kImageBase;
  const uint32_t pieces = r + 20 + 4 * image16(r + 18);
  const uint32_t flags = rd8(cpu.a6 + 0x11) < 0x40 ? 0xe000 : 0x6000;
  uint32_t x = rd16(cpu.a6 + 0x0a), y = rd16(cpu.a6 + 0x0e);
  for (uint32_t k = 0; k < count; ++k) {
    if (offsets + 4 * k + 4 > alder::kImageBytes || pieces + 2 * k + 2 > alder::kImageBytes) return;
    if (g_table_end != 0 && cpu.a0 >= g_table_end) return;
    x = (x + image16(offsets + 4 * k)) & 0x3ff;
    y = (y + image16(offsets + 4 * k + 2)) & 0x3ff;
    PutEntry(x | flags, y, image16(pieces + 2 * k), attribute);
  }
}

// a6 = the object, d0 = pattern number x 4.
void alder_anim_load_pattern() {
  const uint32_t table = image32(alder::kPatternTableLong) - alder::kImageBase;
  if (table > alder::kImageBytes - 4 || (cpu.d0 & 0xffff) > alder::kImageBytes - 4 - table) return;
  const uint32_t p = image32(table + (cpu.d0 & 0xffff));
  wr32be(cpu.a6 + 0x40, p);
  const uint32_t r = p - alder::kImageBase;
  if (r > alder::kImageBytes - 18) return;
  const uint32_t format = image16(r + 2);
  cpu.a1 = Addr(alder_program_image) + r;
  cpu.result = sx16(format);
  const uint32_t box = format != 0 ? r + 8 : r + 0xa;
  for (uint32_t i = 0; i < 4; ++i) wr16(cpu.a6 + 0x12 + 2 * i, image16(box + 2 * i));
}
