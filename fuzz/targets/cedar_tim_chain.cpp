// CEDAR's TIM chain loader: an input is a count byte and the chain, loaded
// into the port layer's video memory. Every element's blocks must lie inside
// the chain's data and every rectangle and colour row inside the texture
// grid and the colour-table cache; the uploads read every word they are
// handed, so a block that runs past the data is reported.
#include <cstdint>

#include "fuzz/fuzz.h"
#include "portlayer/display.h"
#include "shell/system/debug_print.h"
#include "titles/cedar/console/disc_files.h"

// The port graphics ask the module for its display crop; nothing is shown.
void gpu_title_display_crop(int32_t, int32_t* left, int32_t* top, int32_t* right, int32_t* bottom) {
  *left = *top = *right = *bottom = 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  SetDiagnosticSink([](const char*) {});
  fuzz::ModuleCopy chain(data + 1, size - 1);
  cedar_tim_chain_load(chain.data(), data[0] & 7, uint32_t(chain.size()));
  return 0;
}
