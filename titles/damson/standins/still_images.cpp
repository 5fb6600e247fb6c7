// Stand-in for DAMSON's still images, which replaces this file.
#include "titles/damson/standins/still_images.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "platform/ptr32.h"
#include "portlayer/damson_build.h"
#include "portlayer/port_math.h"
#include "shell/system/debug_print.h"
#include "titles/damson/loaders.h"
#include "titles/damson/palette.h"
#include "titles/damson/program_data.h"

namespace {

// Takes a TIM picture from a file or from memory, copies its colours into a palette bank and
// uploads its pixels to video memory. Pictures read into the one static buffer replace each other.
constexpr uint32_t kLoaded = 1u << 30;
alignas(16) uint8_t g_buffer[128 * 1024];

}  // namespace

uint8_t* still_image_buffer() {
  load_buffer_add(g_buffer, sizeof g_buffer, "the still image buffer");
  return g_buffer;
}

void still_image_load(const char* name, uint32_t buffer, int32_t x, int32_t y, int32_t mode) {
  uint8_t* data = pf::FromAddr32<uint8_t>(buffer & ~kLoaded);
  // A picture already in memory comes without a size, so the buffer's capacity bounds the parse
  // instead.
  int32_t length = int32_t(load_capacity(data));
  if (!(buffer & kLoaded)) {
    char path[64];
    std::snprintf(path, sizeof path, "host0:damson\\char\\%.16s", name);
    length = load_file_into(path, data);
  }
  TimDescription d;
  // The TIM data starts 4 bytes in; a shorter file or a failed parse leaves palettes and video
  // memory untouched.
  if (length < 4 || tim_parse(data + 4, uint32_t(length - 4), &d) != 0) return;
  if (d.colours && mode >= 0 && mode < kPaletteBanks) {
    // Caps the copy at one bank, so a larger colour table can't spill into the next.
    const int32_t n = std::min(int32_t(d.clut.w) * d.clut.h, kBankColours);
    std::memcpy(palettes.source.bank(mode), d.colours.get(), size_t(n) * 2);
    std::memcpy(palettes.output.bank(mode), d.colours.get(), size_t(n) * 2);
    ++palettes.changed;
  }
  const VramRect r = {int16_t(x), int16_t(y), d.image.w, d.image.h};
  vram_load_image_x64(&r, d.pixels.get());
}
