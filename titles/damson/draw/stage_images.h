// The stage image uploads: a screen's three 256 x 256 4-bit image pages
// into video memory at x 768, 832 and 896, y 256, and cell-grid bank 0
// pointed at the grid set that follows them. The first set is the common
// graphics file's (t_kyotuu.psr: the pages, then at kStageGridSetAt the
// grid set's items, mask words and cell codes at 0, 0x1EC and 0x7B0); the
// second, the letters file's (newmojiu.psr in the second data bank), has
// pages only. Each reads only as far as its loaded file holds.
#pragma once

#include <cstdint>

inline constexpr int32_t kStagePageBytes = 256 * 256 / 2;
inline constexpr int32_t kStagePages = 3;
inline constexpr int32_t kStageGridSetAt = kStagePages * kStagePageBytes;
inline constexpr int32_t kStagePageX[kStagePages] = {768, 832, 896};
inline constexpr int32_t kStagePageY = 256;
inline constexpr uint32_t kGridSetItems = 0, kGridSetMasks = 0x1EC, kGridSetCells = 0x7B0;

// The first set's pages, then stage_data_select, then the background
// layers reset (mode 2).
void stage_vram_upload();
// Cell-grid bank 0 (sprite banks 0 and 3) on the first set's grid blocks;
// a set whose blocks do not check leaves the bank empty.
void stage_data_select();
// The second set's pages and the background layers reset; grid bank 0
// keeps the first set's.
void stage_vram_upload_b();

// The same over a file at hand of `bytes` bytes (-1: none loaded): its
// whole pages uploaded; grid bank 0 on its grid set.
void stage_pages_upload(const uint8_t* file, int32_t bytes, const char* name);
void stage_grid_select(uint8_t* file, int32_t bytes, const char* name);
