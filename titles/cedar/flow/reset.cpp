/*
 * Puts the display into its start state: layer, sprite and scroll registers first, then the sprite
 * table, one palette group and the three planes in the image, with the work RAM set-up last. The
 * block fills alternate two words through cedar_fill_pairs.
 */
#include "titles/cedar/data/program_tables.h"
#include "titles/cedar/flow/flow.h"
#include "titles/cedar/machine/machine.h"

// The alternation counts from start, not from the address: 0x100 to 0x108 gets first, second,
// first, second. An empty range writes nothing.
void cedar_fill_pairs(uint32_t start, uint32_t end, uint16_t first, uint16_t second) {
  for (uint32_t at = start, k = 0; at < end; at += 2, ++k) wr16(at, (k & 1) ? second : first);
}

void cedar_reset() {
  wr16(cedar_io(kIoLayerControl), kCedarResetLayerControl);
  wr16(cedar_io(kIoSpriteBase), kCedarResetSpriteBase);
  wr16(cedar_wram(kWrSpriteBase), kCedarResetSpriteBase);
  wr16(cedar_io(kIoMapBase1), kCedarResetLayerBases[0]);
  wr16(cedar_io(kIoMapBase2), kCedarResetLayerBases[1]);
  wr16(cedar_io(kIoMapBase3), kCedarResetLayerBases[2]);
  wr16(cedar_io(kIoScroll1X), kCedarResetScroll1X);
  wr16(cedar_io(kIoScroll1Y), 0);
  cedar_fill_pairs(cedar_image_addr(kCedarSpriteTable0), cedar_image_addr(kCedarSpriteTable0 + kCedarSpriteTableBytes), 0, 0);
  const uint32_t group1 = cedar_image_addr(kCedarPaletteMemory + kCedarPaletteGroupBytes);
  for (uint32_t p = 0; p < 32; ++p) {
    for (uint32_t i = 0; i < 16; ++i) wr16(group1 + 32 * p + 2 * i, i < 15 ? kCedarResetGrey : kCedarResetGreyLast);
  }
  // An end one byte short still takes in the last word of an even-length plane.
  cedar_fill_pairs(cedar_image_addr(kCedarPlane1), cedar_image_addr(kCedarPlane1 + kCedarPlaneBytes - 1), kCedarBlankCell, 0);
  cedar_fill_pairs(cedar_image_addr(kCedarPlane2), cedar_image_addr(kCedarPlane2 + kCedarPlaneBytes), 0, 0);
  cedar_fill_pairs(cedar_image_addr(kCedarPlane3), cedar_image_addr(kCedarPlane3 + kCedarPlaneBytes), 0, 0);
  cedar_work_ram_init();
}
