// JUNIPER's picture set: the file of 17 TIM images and two colour tables,
// every block checked before anything is kept. An accepted file is turned
// both ways and read back texel for texel.
#include <cstdint>
#include <cstdlib>

#include "fuzz/fuzz.h"
#include "titles/juniper/port/render.h"

void gpu_title_display_crop(int32_t, int32_t* left, int32_t* top, int32_t* right, int32_t* bottom) {
  *left = *top = *right = *bottom = 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > (1u << 20) + 1) return 0;  // the reader refuses it before copying
  if (juniper_read_pictures(data, uint32_t(size))) {
    juniper_turn_glyph_sheets();
    juniper_turn_pictures(true);
    juniper_turn_pictures(false);
  }
  return 0;
}
