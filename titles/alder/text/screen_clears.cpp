// ALDER's screen clears (text layer, scroll layers, row scroll, object-table
// end marks), the scene-record clear, and the stop and resume of the scroll
// deltas that objects follow.
#include <cstring>

#include "titles/alder/text/text_layer.h"
#include "titles/alder/text/texts.h"

uint8_t alder_scroll_frozen;

namespace {

// A fill of a map: the value's low half is the tile code, its high half
// the attribute.
void FillMapDown(uint32_t map, uint32_t value) {
  cpu.a0 = WorkRamAddr(map + 0x4000);
  cpu.d0 = value;
  cpu.d4 = 0x4000 / 64 - 1;
  alder_fill_down();
}

}  // namespace

// Sixteen longs (four registers, four times) per count, downwards from a0.
void alder_fill_down() {
  cpu.d1 = cpu.d2 = cpu.d3 = cpu.d0;
  for (uint32_t n = (cpu.d4 & 0xffff) + 1; n != 0; --n) {
    for (uint32_t i = 0; i < 16; ++i) {
      cpu.a0 -= 4;
      wr32(cpu.a0, cpu.d0);
    }
  }
  set_w(cpu.d4, 0xffff);
}

void alder_clear_scroll1() { FillMapDown(kWorkRamScroll1, 0x20); }
void alder_clear_scroll2() { FillMapDown(kWorkRamScroll2, 0x1000); }
void alder_clear_scroll3() { FillMapDown(kWorkRamScroll3, 0x1000); }

void alder_clear_rowscroll() {
  cpu.a0 = WorkRamAddr(kWorkRamRowScroll + 0x400);
  cpu.d0 = 0;
  cpu.d4 = 0x400 / 64 - 1;
  alder_fill_down();
}

void alder_end_object_tables() {
  for (uint32_t table : {0x20010u, 0x18010u})
    for (uint32_t w = 0; w < 4; ++w) wr16(WorkRamAddr(table + 2 * w), 0x8000);
}

// In play the score lines (rows 0-3) stay.
void alder_clear_text_layer() {
  if (rd16(cpu.a5 + kGameState) != 3) return alder_clear_scroll1();
  for (uint32_t column = 0; column < 48; ++column)
    for (uint32_t row = 4; row < 32; ++row) wr32(TextCell(column, row), 0x20);
}

void alder_clear_layers_2_3() {
  alder_clear_scroll2();
  alder_clear_scroll3();
  alder_clear_rowscroll();
  alder_end_object_tables();
}

void alder_clear_screen() {
  alder_clear_text_layer();
  alder_clear_layers_2_3();
}

void alder_scene_record_clear() {
  std::memset(Mem(cpu.a5 + kSceneRecord), 0, 128);
  alder_scene_frozen_stub();
}

void alder_scene_frozen_stub() {}

void alder_scroll_deltas_stop() {
  alder_scroll_frozen = 1;
  for (uint32_t i = 0; i < 4; ++i) wr32(cpu.a5 + kScrollDeltas + 4 * i, 0);
}

// The scroll record keeps x1, x2, y1, y2; the deltas are x1, y1, x2, y2.
void alder_scroll_deltas_resume() {
  alder_scroll_frozen = 0;
  wr32(cpu.a5 + kScrollDeltas, rd32(cpu.a5 + kScrollRecord));
  wr32(cpu.a5 + kScrollDeltas + 8, rd32(cpu.a5 + kScrollRecord + 4));
  wr32(cpu.a5 + kScrollDeltas + 4, rd32(cpu.a5 + kScrollRecord + 8));
  wr32(cpu.a5 + kScrollDeltas + 12, rd32(cpu.a5 + kScrollRecord + 12));
}
