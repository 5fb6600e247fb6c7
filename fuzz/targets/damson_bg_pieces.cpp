// DAMSON's background pieces from a stage data block: the layer headers and
// the piece records as the input gives them (the block zero-filled past
// its end), then a line-scroll table, the scroll words and a screen line
// from the input. Every layer holds at most 16 pieces, the pieces' lines
// lie inside the line-scroll table, and the placement and the line's x
// read nothing outside it.
#include <array>
#include <cstdint>
#include <cstdlib>

#include "fuzz/fuzz.h"
#include "titles/damson/draw/bg_pieces.h"
#include "titles/damson/draw/draw_buffers.h"

namespace {

void Check(bool ok) {
  if (!ok) std::abort();
}

std::array<uint8_t, kBgStageDataBytes> g_block;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::Input in(data, size);
  for (uint8_t& b : g_block) b = in.U8();
  bg_pieces = BgPieces{};
  bg_pieces.stage_data = g_block.data();
  for (auto& table : bg_pieces.line_scroll) {
    for (int16_t& shift : table) shift = int16_t(in.U16());
  }
  bg_pieces.scroll_x = int16_t(in.U16());
  bg_pieces.scroll_y = int16_t(in.U16());
  bg_pieces.layer0_scroll = int16_t(in.U16());
  bg_line_scroll_setup();
  for (const BgPieceLayer& l : bg_pieces.layers) {
    Check(l.count <= kBgPiecesPerLayer);
    if (l.enabled == 0) Check(l.count == 0);
  }
  for (int layer = 0; layer < kBgPieceLayers; ++layer) {
    const BgPieceLayer& l = bg_pieces.layers[layer];
    for (int i = 0; i < l.count; ++i) {
      const BgPieceRect& r = bg_pieces.rects[layer][i];
      Check(l.enabled - 1 + r.y + r.h < kLineScrollLines);
    }
  }
  for (uint8_t b = 0; b < 2; ++b) {
    draw_buffers.index = b;
    bg_line_scroll_update();
  }
  bg_line_x_at(int16_t(in.U16()), int16_t(in.U16()));
  return 0;
}
