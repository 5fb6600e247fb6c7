// STAND-IN for ALDER's score awards, extra lives and screen clears until
// they are built: the screen and scene-record clears the game flow uses.
#include <cstring>

#include "titles/alder/alder.h"
#include "titles/alder/neighbours.h"
#include "titles/alder/text_layer.h"

namespace {

void FillMap(uint32_t offset, uint32_t value) {
  for (uint32_t at = 0; at < 0x4000; at += 4) wr32(WorkRamAddr(offset + at), value);
}

}  // namespace

void alder_clear_scroll1() { FillMap(kWorkRamScroll1, 32); }

// In play the score lines (rows 0-3) stay.
void alder_clear_text_layer() {
  if (rd16(cpu.a5 + kGameState) != 3) return alder_clear_scroll1();
  for (uint32_t column = 0; column < 48; ++column)
    for (uint32_t row = 4; row < 32; ++row) wr32(TextCell(column, row), 32);
}

void alder_clear_screen() {
  alder_clear_text_layer();
  FillMap(kWorkRamScroll2, 0x1000);
  FillMap(kWorkRamScroll3, 0x1000);
  std::memset(WorkRam68k + kWorkRamRowScroll, 0, 0x400);
  for (uint32_t table : {0x20010u, 0x18010u})
    for (uint32_t w = 0; w < 4; ++w) wr16(WorkRamAddr(table + 2 * w), 0x8000);
}

void alder_scene_record_clear() { std::memset(Mem(cpu.a5 + kSceneRecord), 0, 128); }
