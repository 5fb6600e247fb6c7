// ALDER's draw chain: objects are queued in 64 draw buckets by their draw
// priority during a frame, and once per new frame the object table is built
// from the buckets, with the players' attachments and the large enemies'
// parts drawn at fixed places between them.
#include "titles/alder/objects/object_library.h"

uint8_t alder_builder_counter;

namespace {

uint32_t Bucket(uint32_t b) { return WorkRamAddr(kDrawBuckets + 256 * b); }

void PutEntry(uint32_t x, uint32_t y, uint32_t code, uint32_t attribute) {
  wr16(cpu.a0, x);
  wr16(cpu.a0 + 2, y);
  wr16(cpu.a0 + 4, code);
  wr16(cpu.a0 + 6, attribute);
  cpu.a0 += 8;
}

// Each bucket's objects in the order they were queued.
void ExpandBuckets(uint32_t first, uint32_t last) {
  for (uint32_t b = first; b <= last; ++b) {
    const uint32_t bucket = Bucket(b), count = rd16(bucket);
    for (uint32_t i = 1; i <= count; ++i) {
      cpu.a6 = alder_object_at(rd16(bucket + 2 * i));
      alder_obj_draw_setup();
    }
  }
}

}  // namespace

// A bucket holds 127 objects; later ones in a full bucket are not drawn.
void alder_obj_draw() {
  const uint32_t bucket = Bucket(rd8(cpu.a6 + kObjPriority) & 0x3f), count = rd16(bucket);
  if (count >= kBucketCapacity) return;
  wr16(bucket, count + 1);
  wr16(bucket + 2 * (count + 1), alder_short_address(cpu.a6 - cpu.a5));
}

void alder_obj_draw_a() { alder_obj_draw(); }
void alder_obj_draw_b() { alder_obj_draw(); }
void alder_obj_draw_c() { alder_obj_draw(); }
void alder_obj_draw_d() { alder_obj_draw(); }
void alder_obj_draw_e() { alder_obj_draw(); }
void alder_obj_draw_f() { alder_obj_draw(); }

void alder_obj_draw_if_visible() {
  if (rd8(cpu.a6 + kObjVisible) != 0) alder_obj_draw();
}

// Once per value of the vertical blank's frame counter.
void alder_build_sprite_table() {
  if (rd8(cpu.a5 + kFrameCounter) == alder_builder_counter) return;
  alder_builder_counter++;
  if (rd8(cpu.a5 + kDipC) & 0x40) alder_debug_grid_fill();
  alder_draw_players_entry();
  cpu.a0 = WorkRamAddr(kWorkRamObjectTable);
  PutEntry(0x3ff, 0, 0, 0);
  PutEntry(0x3ff, 0, 0, 0);
  alder_sprite_table_fill();
  PutEntry(0x8000, 0x8000, 0x8000, 0x8000);
  wr16(cpu.a5 + 0x82c6, ~uint32_t(rd16(cpu.a5 + 0x82c6)));
}

void alder_sprite_table_fill() {
  alder_sprite_x_flags = 0xe000;
  ExpandBuckets(0, 45);
  if (rd16(cpu.a5 + kGameState) < 6) {
    alder_draw_player1_attachment();
    alder_aux_list_draw();
  }
  ExpandBuckets(46, 51);
  alder_draw_player2_attachment();
  ExpandBuckets(52, 63);
}
