// CEDAR's TIM chain loader: an input is a count byte and the chain. Every
// element's blocks must lie inside the chain's data and every rectangle and
// colour row inside the texture grid and the colour-table cache; the uploads
// here read every word they are handed, so a block that runs past the data
// is reported.
#include <cstdint>

#include "fuzz/fuzz.h"
#include "shell/system/debug_print.h"
#include "titles/cedar/disc_files.h"

namespace {

volatile uint32_t g_sum;

uint32_t Sum(const uint16_t* words, size_t n) {
  uint32_t s = 0;
  for (size_t i = 0; i < n; ++i) s += words[i];
  return s;
}

const CedarVramUploads kReading = {
    [](const CedarVramRect& r, const uint16_t* pixels) {
      g_sum = g_sum + Sum(pixels, size_t(r.w) * size_t(r.h));
      return 0;
    },
    [](const uint16_t* colours, int32_t, int32_t) {
      g_sum = g_sum + Sum(colours, 16);
      return uint16_t(0);
    },
    [](const uint16_t* colours, int32_t, int32_t) {
      g_sum = g_sum + Sum(colours, 256);
      return uint16_t(0);
    },
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  SetDiagnosticSink([](const char*) {});
  cedar_set_vram_uploads(&kReading);
  fuzz::ModuleCopy chain(data + 1, size - 1);
  cedar_tim_chain_load(chain.data(), data[0] & 7, uint32_t(chain.size()));
  cedar_set_vram_uploads(nullptr);
  return 0;
}
