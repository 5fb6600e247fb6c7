// The DEE loader into the emulated video memory and the start-up's images
// and palettes, through the x320 build's uploads.
#include <cstdio>

#include "platform/kern.h"
#include "portlayer/x320_build.h"
#include "shell/system/debug_print.h"
#include "titles/sequoia/files/data_files.h"
#include "titles/sequoia/files/dee.h"
#include "titles/sequoia/module_record.h"

namespace {

// The file and unpack buffers every load shares (nothing is allocated).
alignas(16) uint8_t g_file[kDeeFileBuffer];
alignas(16) uint8_t g_unpacked[kDeeUnpackBuffer];

constexpr int kExitStartImage = 1;

}  // namespace

int32_t dee_load_image(int32_t n, const DeePlace& place, int32_t clut_row) {
  const int32_t size = sequoia_read_data_file(n, g_file, 0, 0, int32_t(sizeof g_file));
  if (size == kDataFileSkipped) return 0;
  if (size < 0) return -1;
  DeeImage image{};
  DeeDetail detail;
  const int32_t refusal =
      dee_open_image(g_file, uint32_t(size), g_unpacked, uint32_t(sizeof g_unpacked), place, clut_row, &image, &detail);
  if (refusal != kDeeOk) {
    char why[160];
    dee_refusal_text(refusal, detail, why, sizeof why);
    FaultPrint("%s: %s; it is left out\n", kSequoiaModule.data_files[n], why);
    return -1;
  }
  gpu_load_tpage_x320(image.pixels, 0, 0, place.x, place.y, place.w * 4, place.h);
  // The load reads the colours byte by byte.
  if (clut_row != -1) gpu_load_clut256_y480(reinterpret_cast<const uint16_t*>(image.colours), 0, clut_row);
  return 0;
}

void sequoia_load_start_images() {
  int32_t refused = 0;
  for (int32_t row = 0; row < kSequoiaStartImages; ++row) {
    const SequoiaStartImage& start = sequoia_start_images[row];
    if (dee_load_image(kSequoiaModule.start_image_files[row], start.place, start.clut_row) != 0) ++refused;
  }
  for (int32_t p = 0; p < kSequoiaPalettes; ++p) gpu_load_clut256_y480(sequoia_palettes[p], 0, kSequoiaPaletteRow + p);
  if (refused != 0) {
    FaultPrint("SEQUOIA: %d start image%s refused; the game cannot go on without them\n", int(refused),
               refused == 1 ? " was" : "s were");
    pf::kern::StopRunFromThread(kExitStartImage);
  }
}
