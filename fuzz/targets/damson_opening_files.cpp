// DAMSON's demonstration files: the bytes as one of the opening's five or
// the ending's (one layout). A file the check takes has its quads' table
// and colours inside it, its quads answer only inside the table, its
// pictures upload or are refused without reading past it and a grid bank
// it names is taken only inside it; one refused gives nothing.
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "fuzz/fuzz.h"
#include "titles/damson/demo/opening_files.h"
#include "titles/damson/draw/sprite_banks.h"
#include "titles/damson/system/data_layout.h"
#include "titles/damson/system/program_data.h"

namespace {

void Check(bool ok) {
  if (!ok) std::abort();
}

std::vector<uint8_t> g_file;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static bool registered = false;
  if (!registered) program_memory_register();
  registered = true;
  g_file.assign(data, data + size);
  const uint8_t* end = g_file.data() + g_file.size();
  OpeningFile f;
  const bool ok = opening_file_read(g_file.data(), int32_t(g_file.size()), "fuzz.rom", f);
  if (!ok) {
    Check(f.data == nullptr && f.colours == nullptr && f.quad_count == 0);
    return 0;
  }
  Check(f.colours + 2 * uint64_t(f.colour_count) <= end);
  Check(uint64_t(f.quads) + uint64_t(f.quad_count) * damson_layout::kQuadRecordBytes <= g_file.size());
  uint16_t colours[320];
  Check(opening_file_colours(f, colours, 320) <= 320);
  if (quads_attach(f.data, f.bytes, f.quads, f.quad_count, "fuzz.rom")) {
    QuadRecord r;
    for (uint32_t i = 0; i < f.quad_count && i < 64; ++i) Check(quad_record(i, r));
    Check(!quad_record(f.quad_count, r));
  }
  opening_file_upload(f, "fuzz.rom");
  if (f.grid != 0 && grid_bank_attach(1, g_file.data(), f.bytes, f.grid, "fuzz.rom")) {
    const GridBank& g = sprite_banks.grid[1];
    Check(g.items + uint64_t(g.item_count) * damson_layout::kGridItemBytes <= end);
    Check(g.masks + 4 * uint64_t(g.mask_count) <= end && g.cells + 2 * uint64_t(g.cell_count) <= end);
  }
  sprite_banks_clear();
  return 0;
}
