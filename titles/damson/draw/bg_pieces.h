// Background pieces with line scroll: up to three layers of textured quads
// (a floor, a far wall) built from the stage data block, each quad's top
// edge following the line-scroll shift of its top line and its bottom edge
// that of its bottom line, so a flat piece skews with the ground.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/ptr32.h"
#include "portlayer/prim.h"

inline constexpr int kBgPieceLayers = 3;
inline constexpr int kBgPiecesPerLayer = 16;
inline constexpr int kLineScrollLines = 769;

// The stage data block's parts the pieces read: the layer headers (4 bytes
// a layer: line base, 0xFF for a layer not used, and the page column at
// byte 2) and each layer's 8-byte piece records, ended by x 0x8000.
inline constexpr size_t kBgLayerHeaders = 80;
inline constexpr size_t kBgPieceRecords = 256;
inline constexpr size_t kBgPieceLayerBytes = 128;
inline constexpr size_t kBgStageDataBytes = kBgPieceRecords + kBgPieceLayerBytes * kBgPieceLayers;
inline constexpr int16_t kBgPiecesEnd = int16_t(0x8000);

struct BgPieceLayer {
  uint8_t count;
  uint8_t flags;         // the header byte's high nibble
  uint8_t enabled;       // the line base + 1: 0 when the layer is not used
  uint8_t anim_counter;
  uint32_t table[2][2];  // a two-entry ordering table per draw buffer
};

struct BgPieceRect {
  int16_t x, y, w, h;  // w is the piece's width + 1
};
static_assert(sizeof(BgPieceRect) == 8);

struct BgPieces {
  BgPieceLayer layers[kBgPieceLayers];
  PrimPolyFT4 packets[2][kBgPieceLayers][kBgPiecesPerLayer];
  BgPieceRect rects[kBgPieceLayers][kBgPiecesPerLayer];
  // One sideways shift a screen line, per draw buffer (the stage fills it).
  int16_t line_scroll[2][kLineScrollLines];
  // The stage's scroll words the placement reads.
  int16_t scroll_x, scroll_y;
  int16_t layer0_scroll;
  // The loaded stage's data block (at least kBgStageDataBytes).
  pf::Ptr32<const uint8_t> stage_data;
};
extern BgPieces bg_pieces;

// Clears the six layer tables, then builds both draw buffers' pieces of
// every layer in use.
void bg_line_scroll_setup();
// The pieces of one layer for one draw buffer from its records (at most
// 16, the end record or not); `page_column` is the layer's texture-page
// column offset.
void bg_layer_pieces_build(int32_t buffer, int32_t page_column, int32_t layer);
// Places every enabled layer's pieces in the current draw buffer from the
// other buffer's line-scroll table; animates stage 1's layer 2.
void bg_line_scroll_update();
// The screen x of background x at screen line `line`.
int32_t bg_line_x_at(int32_t x, int32_t line);
