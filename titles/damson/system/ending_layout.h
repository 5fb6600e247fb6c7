// The layout of the ending files of ours (t_end?0.dat), which the data
// builder writes and the ending reads: the image data uploaded from texture
// page 24 (two whole pages), the cell-grid mask words, the grid items and
// the cell codes, then the scenes' tile-map blocks, each a stage data block
// at its offset.
#pragma once

#include <cstdint>

namespace damson_layout {

inline constexpr uint32_t kEndingImageBytes = 2 * 256 * 128;
inline constexpr uint32_t kEndingMaskBytes = 256, kEndingItemBytes = 16 * 12, kEndingCellBytes = 1024;
inline constexpr uint32_t kEndingBlocksAt = kEndingImageBytes + kEndingMaskBytes + kEndingItemBytes + kEndingCellBytes;
// Scene block n of an ending file lies at kEndingBlocksAt + n * kEndingBlockStride.
inline constexpr uint32_t kEndingBlockStride = 24576;
inline constexpr int kEndingBlocks = 4;

}  // namespace damson_layout
