// CEDAR's background layers over stage data of the input: its first byte
// is the stage number (any value), then the three layers' scroll words,
// then the bytes of the page-map and page-graphics areas (from +0x1D5800,
// the rest of the areas zero) and a shape table. The layers are set up,
// layer 1 scrolls across the map with the scroll step, and the probes
// read the map along it: nothing outside the tile RAMs, the palettes and
// work RAM may change, nor the areas the data came in.
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "fuzz/fuzz.h"
#include "titles/cedar/machine/machine.h"
#include "titles/cedar/machine/program_ram.h"
#include "titles/cedar/neighbours.h"
#include "titles/cedar/objects/probes.h"
#include "titles/cedar/stage/layers.h"

namespace {

// The areas the data comes in, then the tile RAMs up to the palettes' end.
constexpr uint32_t kAreas = 0x1d5800, kAreasEnd = 0x1e8000, kPalettesEnd = 0x1f5000;
alignas(4) uint8_t g_shapes[63 * 8];

// FNV-1a over the image's bytes that the layers must leave alone.
uint64_t Kept() {
  const uint8_t* image = cedar_image();
  uint64_t h = 1469598103934665603ull;
  const auto add = [&](uint32_t from, uint32_t to) {
    for (uint32_t i = from; i < to; ++i) h = (h ^ image[i]) * 1099511628211ull;
  };
  add(0, kCedarWorkRam);
  add(kCedarWorkRam + 0x10000, kAreasEnd);
  add(kPalettesEnd, kCedarImageBytes);
  return h;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::Input in(data, size);
  uint8_t* image = cedar_image();
  std::memset(image + kCedarWorkRam, 0, 0x10000);
  std::memset(image + kAreas, 0, kPalettesEnd - kAreas);
  wr8(cedar_wram(kWrStage), in.U8());
  for (uint32_t at : {0x6a0u, 0x6aau, 0x68au, 0x694u, 0x6bau, 0x6c4u}) wr16(cedar_wram(at), in.U16());
  const size_t areas = in.left() < kAreasEnd - kAreas ? in.left() : kAreasEnd - kAreas;
  std::memcpy(image + kAreas, in.rest(), areas);
  const size_t shapes = in.left() - areas < sizeof g_shapes ? in.left() - areas : sizeof g_shapes;
  std::memset(g_shapes, 0, sizeof g_shapes);
  std::memcpy(g_shapes, in.rest() + areas, shapes);
  wr32(cedar_wram(kWrBgShapes), Addr(g_shapes));
  // The scroll step chooses forms without drawing the status display.
  wr8(cedar_wram(kWrSetupAnywhere), 1);
  wr8(cedar_wram(kWrPlayFlag), 0xff);
  const uint64_t before = Kept();
  cedar_layers_setup();
  for (int k = 0; k < 24; ++k) {
    wr16(cedar_wram(0x6a0), rd16(cedar_wram(0x6a0)) + 400u);
    wr16(cedar_wram(0x6aa), rd16(cedar_wram(0x6aa)) + 96u);
    cedar_scroll_update();
    for (uint32_t x = 0; x < 1024; x += 61) {
      cedar_cpu.d0 = x << 16 | ((x * 7 + uint32_t(k) * 13) & 0x3ff);
      if (!cedar_bg_cell_probe()) cedar_bg_cell_probe_next();
      set_b(cedar_cpu.d4, uint32_t(k) << 7);
      if (!cedar_bg_layer_probe()) cedar_bg_layer_probe_next();
    }
  }
  if (Kept() != before) std::abort();
  return 0;
}
