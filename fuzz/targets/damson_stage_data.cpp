// DAMSON's stage data: a flags byte (bit 0 the load-area flag, bits 1-4 the
// stage), a 32-bit length and that many bytes of a stage data block as a
// stage's screen file brings it into the second bank, then the rest as the
// common graphics file (three image pages and a grid set). The block is
// prepared, its images uploaded, its layers built and laid out, its strips
// placed; the file's pages uploaded and grid bank 0 pointed at its grid set.
// A block taken is prepared inside itself (a second check passes, its
// tables stay within their pages); one refused builds and uploads nothing;
// grid bank 0 names only the file's bytes.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "fuzz/fuzz.h"
#include "platform/byte_order.h"
#include "titles/damson/draw/bg_layers.h"
#include "titles/damson/draw/draw_buffers.h"
#include "titles/damson/draw/sprite_banks.h"
#include "titles/damson/draw/stage_images.h"
#include "titles/damson/draw/stage_prep.h"
#include "titles/damson/system/data_layout.h"
#include "titles/damson/system/loaders.h"
#include "titles/damson/system/program_data.h"
#include "titles/damson/work/game_state.h"

namespace {

namespace l = damson_layout;

void Check(bool ok) {
  if (!ok) std::abort();
}

// The common graphics' own buffer (the data arena's slot of ours).
std::vector<uint8_t> g_common;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::Input in(data, size);
  const uint8_t flags = in.U8();
  const uint32_t length = std::min<uint32_t>(in.U32(), uint32_t(kDataBankBytes - l::kStageDataAt));
  static bool registered = false;
  if (!registered) program_memory_register();
  registered = true;
  game_state.bank_mode = flags & 1;
  stage_state.stage = int16_t(flags >> 1 & 15);
  uint8_t* bank = data_banks.bank[game_state.bank_mode == 1 ? 0 : 1];
  std::fill_n(bank, kDataBankBytes, uint8_t(0));
  const size_t block = std::min<size_t>(length, in.left());
  std::copy_n(in.rest(), block, bank + l::kStageDataAt);
  data_bank_file_set(game_state.bank_mode == 1 ? 0 : 1, "host0:fuzz.dat", int32_t(block) + l::kStageDataAt);
  bg_prims = BgPrims{};
  stage_data = StageData{};
  bg_view.strip_count = 0;
  uint8_t* base = stage_data_buffer();
  bg_layers_setup(base);
  bg_images_upload(base);
  if (stage_data.ok) {
    Check(stage_data_check(base, stage_data.bytes) == nullptr);
    Check(bg_view.strip_count >= 0 && bg_view.strip_count <= kMaxStrips);
    const uint8_t* body = base + l::kStageHeaderBytes;
    bg_layer1_build(body + pf::Le32(base + l::kSdTile16Map), kTile16Count);
    bg_layer2_build(body + pf::Le32(base + l::kSdTile32Map), kTile32Count);
  } else {
    Check(bg_view.strip_count == 0);
  }
  bg_strips_build();
  for (uint8_t b = 0; b < 2; ++b) {
    draw_buffers.index = b;
    bg_stage_sprites();
    bg_layer1_scroll_layout();
    bg_layer2_scroll_layout();
  }
  // The rest: the common graphics with its grid set.
  const size_t used = 5 + block;
  g_common.assign(data + std::min(used, size), data + size);
  stage_pages_upload(g_common.data(), int32_t(g_common.size()), "fuzz common graphics");
  stage_grid_select(g_common.data(), int32_t(g_common.size()), "fuzz common graphics");
  if (sprite_banks.grid_ok[0]) {
    const GridBank& g = sprite_banks.grid[0];
    const uint8_t* end = g_common.data() + g_common.size();
    Check(g.items + g.item_count * l::kGridItemBytes <= end);
    Check(g.masks + g.mask_count * 4 <= end && g.cells + g.cell_count * 2 <= end);
  }
  return 0;
}
