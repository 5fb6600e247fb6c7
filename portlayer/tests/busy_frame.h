// A CEDAR frame as its renderer builds it, for the tests' pictures, the
// worst-frame test and the benchmark: a 16-entry ordering table with the
// sprite table in entry 3, scroll layers 1, 2 and 3 in entries 5, 7 (its
// front halves in 6) and 9, each sprite and cell a packet with its
// draw-mode packet before it, and the borders in entry 0. Pages and CLUTs
// show tiles, stripes, frames and round sprites a person can tell apart.
#pragma once

#include <cstdint>

namespace porttest {

struct BusyFrame {
  uint32_t* table;  // 16 entries; the walk starts at the last
  int32_t quads;    // textured packets in it
};

enum class Busy {
  kWorst,    // 256 sprites, full layers 1-3 with layer 2's front halves, a palette per cell
  kTypical,  // about 600 quads: 64 sprites, layers 2 and 3 without front halves, a few palettes
  kPicture,  // a frame to look at: 24 sprites, layer 1 along the top, half of layer 2, layer 3
};

// Uploads the frame's pages and CLUTs into the grid (once per run).
void FillBusyPages();
// Builds the frame; `step` moves the layers and sprites.
BusyFrame BuildBusyFrame(Busy kind, int32_t step);

}  // namespace porttest
