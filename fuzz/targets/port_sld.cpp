// The later port titles' SLD graphics files: the unpacking of a file read
// from the disc into a destination of fixed size, then the run of TIM
// images the graphics set-up uploads from what was unpacked, over KAURI's
// build (each image checked against the bytes left and its page).
#include <cstdlib>

#include "fuzz/fuzz.h"
#include "portlayer/kauri_build.h"
#include "portlayer/port_screen.h"
#include "portlayer/sld_files.h"

namespace {

// 18 images of a page, as KAURI's decode buffer holds them.
constexpr size_t kDecoded = 18 * (64 * 256 * 2 + 20);
alignas(4) uint8_t g_decoded[kDecoded + 1];

}  // namespace

void gpu_title_display_crop(int32_t orientation, int32_t* left, int32_t* top, int32_t* right, int32_t* bottom) {
  kauri_display_crop(orientation, left, top, right, bottom);
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::ModuleCopy file(data, size);
  UsePortBuild(kKauriBuild);
  g_decoded[kDecoded] = 0x5A;
  const uint8_t* end = sld_decode(file.data(), int32_t(size), g_decoded, kDecoded);
  if (end < g_decoded || end > g_decoded + kDecoded || g_decoded[kDecoded] != 0x5A) std::abort();
  const uint8_t* at = g_decoded;
  for (int32_t page = 0; page < 32 && at != nullptr; ++page) {
    const char* why = nullptr;
    const uint8_t* next = tim_load_at_tpage(at, size_t(end - at), page, page & 4, page & 16, &why);
    if (next != nullptr && (next <= at || next > end)) std::abort();
    at = next;
  }
  return 0;
}
