/*
 * Sends a loaded graphics file's image pages to video memory and sets cell-grid bank 0 from the
 * grid set behind them. The common file goes through both steps, the letters file through the page
 * upload alone. Both paths work from the byte count actually loaded, so a missing file is passed
 * over silently and a short one is reported. Both uploads end by resetting the background layers.
 */
#include "titles/damson/draw/stage_images.h"

#include "platform/byte_order.h"
#include "portlayer/damson_build.h"
#include "shell/system/debug_print.h"
#include "titles/damson/draw/sprite_banks.h"
#include "titles/damson/system/data_layout.h"
#include "titles/damson/system/loaders.h"
#include "titles/damson/system/resets.h"

namespace l = damson_layout;

// The pages the loaded file holds whole go up; a short file is reported.
void stage_pages_upload(const uint8_t* file, int32_t bytes, const char* name) {
  if (file == nullptr || bytes < 0) return;
  for (int p = 0; p < kStagePages; ++p) {
    // Page p needs (p + 1) * 32768 bytes: a 40000-byte file sends page 0 and stops at page 1,
    // which would need 65536.
    if (bytes < (p + 1) * kStagePageBytes) {
      FaultPrint("%s: %d bytes hold %d of its %d image pages; the rest are not uploaded\n", name, int(bytes), p,
                 kStagePages);
      return;
    }
    gpu_load_tpage_x64(reinterpret_cast<const uint16_t*>(file + p * kStagePageBytes), 0, 0, kStagePageX[p],
                       kStagePageY, 256, 256);
  }
}

void stage_vram_upload() {
  const FileListRecord& r = files_common_list()[0];
  stage_pages_upload(file_list_destination(r), files_common_graphics_bytes(), r.path);
  stage_data_select();
  bg_layers_reset(2);
}

void stage_data_select() {
  const FileListRecord& r = files_common_list()[0];
  stage_grid_select(file_list_destination(r), files_common_graphics_bytes(), r.path);
}

void stage_grid_select(uint8_t* file, int32_t bytes, const char* name) {
  SpriteBanks& s = sprite_banks;
  // Cleared before the early returns, so a missing or short file leaves the bank empty instead of
  // on an earlier set.
  s.grid_ok[0] = false;
  s.grid[0] = GridBank{};
  // Before the common graphics are loaded there is nothing to point at.
  if (file == nullptr || bytes < 0) return;
  if (bytes < kStageGridSetAt + int32_t(kGridSetCells)) {
    FaultPrint("%s: no grid set follows its image pages; grid bank 0 is empty\n", name);
    return;
  }
  // The blocks' lengths are their places' distances; the cells run to the
  // file's end.
  const uint32_t area = uint32_t(bytes - kStageGridSetAt);
  // Three little-endian pairs of offset and count, for items, mask words and cell codes; the masks
  // count (0x7B0 - 0x1EC) / 4 = 369.
  uint8_t words[24];
  pf::PutLe32(words, kGridSetItems);
  pf::PutLe32(words + 4, (kGridSetMasks - kGridSetItems) / l::kGridItemBytes);
  pf::PutLe32(words + 8, kGridSetMasks);
  pf::PutLe32(words + 12, (kGridSetCells - kGridSetMasks) / 4);
  pf::PutLe32(words + 16, kGridSetCells);
  pf::PutLe32(words + 20, (area - kGridSetCells) / 2);
  s.grid_ok[0] = grid_bank_check(file + kStageGridSetAt, area, words, s.grid[0]);
  if (!s.grid_ok[0]) FaultPrint("%s: its grid set reaches outside the file; grid bank 0 is empty\n", name);
}

void stage_vram_upload_b() {
  const FileListRecord& r = files_letters_list()[0];
  stage_pages_upload(file_list_destination(r), files_letters_bytes(), r.path);
  bg_layers_reset(2);
}
