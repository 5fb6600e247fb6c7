// CEDAR's background layers over a stage's step file of the input: its
// first byte is the stage number (any value), then the three layers'
// scroll words, then the step file, whose areas (page maps, page graphics,
// the shape table) the copy step puts in place after checking each. The
// layers are set up, layer 1 scrolls across the map with the scroll step,
// and the probes read the map along it, each layer's refresh following
// its scroll: nothing outside the tile RAMs, the
// palettes and work RAM may change, nor the areas once copied, and a file
// the copy step refuses leaves the areas as they were.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <utility>

#include "fuzz/fuzz.h"
#include "titles/cedar/data/program_tables.h"
#include "titles/cedar/machine/machine.h"
#include "titles/cedar/machine/program_ram.h"
#include "titles/cedar/neighbours.h"
#include "titles/cedar/objects/probes.h"
#include "titles/cedar/stage/layers.h"

namespace {

// The areas the data comes in, then the tile RAMs up to the palettes' end.
constexpr uint32_t kAreas = 0x1d5800, kAreasEnd = 0x1e8000, kPalettesEnd = 0x1f5000;
// FNV-1a over the image's bytes that the layers must leave alone, and over
// the areas the step file fills.
uint64_t Hash(std::initializer_list<std::pair<uint32_t, uint32_t>> ranges) {
  const uint8_t* image = cedar_image();
  uint64_t h = 1469598103934665603ull;
  for (const auto& [from, to] : ranges)
    for (uint32_t i = from; i < to; ++i) h = (h ^ image[i]) * 1099511628211ull;
  for (uint8_t b : cedar_stage_shapes) h = (h ^ b) * 1099511628211ull;
  return h;
}
uint64_t Kept() { return Hash({{0, kCedarWorkRam}, {kCedarWorkRam + 0x10000, kAreas}, {kPalettesEnd, kCedarImageBytes}}); }
uint64_t Areas() { return Hash({{kAreas, kAreasEnd}}); }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::Input in(data, size);
  uint8_t* image = cedar_image();
  std::memset(image + kCedarWorkRam, 0, 0x10000);
  std::memset(image + kAreas, 0, kPalettesEnd - kAreas);
  std::memset(cedar_stage_shapes, 0, sizeof cedar_stage_shapes);
  wr8(cedar_wram(kWrStage), in.U8());
  for (uint32_t at : {0x6a0u, 0x6aau, 0x68au, 0x694u, 0x6bau, 0x6c4u}) wr16(cedar_wram(at), in.U16());
  const uint32_t file_bytes = uint32_t(in.left());
  fuzz::ModuleCopy file(in.rest(), in.left());
  wr32(cedar_wram(kWrBgShapes), Addr(cedar_bg_shape_table));
  const uint64_t empty = Areas();
  if (cedar_stage_areas_copy(file.data(), file_bytes) != nullptr) {
    if (Areas() != empty) std::abort();
    return 0;
  }
  // The scroll step chooses forms without drawing the status display.
  // The play flag is the native layer's mark, which also lets the
  // stand-in's data file be read: set after the set-up's palettes.
  wr8(cedar_wram(kWrSetupAnywhere), 1);
  const uint64_t before = Kept(), areas = Areas();
  cedar_layers_setup();
  wr8(cedar_wram(kWrPlayFlag), 0xff);
  for (int k = 0; k < 24; ++k) {
    // Layer 1 across the map, 2 and 3 by the input's own steps, each
    // layer's refresh taking in what its window crossed.
    wr16(cedar_wram(0x6a0), rd16(cedar_wram(0x6a0)) + 400u);
    wr16(cedar_wram(0x6aa), rd16(cedar_wram(0x6aa)) + 96u);
    for (uint32_t at : {0x68au, 0x694u, 0x6bau, 0x6c4u}) wr16(cedar_wram(at), rd16(cedar_wram(at)) + 37u * uint32_t(k));
    for (int layer = 0; layer < 3; ++layer) cedar_layer_refresh(layer);
    cedar_scroll_update();
    for (uint32_t x = 0; x < 1024; x += 61) {
      cedar_cpu.d0 = x << 16 | ((x * 7 + uint32_t(k) * 13) & 0x3ff);
      if (!cedar_bg_cell_probe()) cedar_bg_cell_probe_next();
      set_b(cedar_cpu.d4, uint32_t(k) << 7);
      if (!cedar_bg_layer_probe()) cedar_bg_layer_probe_next();
    }
  }
  if (Kept() != before || Areas() != areas) std::abort();
  return 0;
}
