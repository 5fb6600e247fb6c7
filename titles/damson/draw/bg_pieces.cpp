/*
 * Turns the stage data block's piece records into textured quads for both draw buffers, then moves
 * the current buffer's quads at each update so that their edges follow a table of sideways shifts.
 * Setup needs stage_data in place and must come before the updates, which work from the counts,
 * packets and rectangles it leaves. The rectangles keep the unscrolled places, so each placement
 * is worked out afresh and no error builds up in the packets.
 */
#include "titles/damson/draw/bg_pieces.h"

#include <algorithm>

#include "platform/byte_order.h"
#include "portlayer/damson_build.h"
#include "titles/damson/draw/bg_layers.h"
#include "titles/damson/draw/draw_buffers.h"
#include "titles/damson/system/scratch_work.h"
#include "titles/damson/draw/text_layer.h"
#include "titles/damson/work/game_state.h"

BgPieces bg_pieces;

namespace {

constexpr int32_t kPiecesPaletteBase = 256;
constexpr int32_t kScreenOffsetX = 448;
constexpr int16_t kAnimatedStage = 1;
constexpr int kAnimatedLayer = 2;
// Stage 1's layer 2: the top and bottom texture rows of its first four
// pieces over the animation phase.
constexpr uint8_t kAnimatedRows[4][2] = {{3, 18}, {35, 50}, {18, 23}, {50, 55}};

// A shift of the table; a line outside it reads the nearest line.
int32_t LineShift(const int16_t* table, int32_t line) {
  return table[std::clamp(line, 0, kLineScrollLines - 1)];
}

// Only the shifts of the top and bottom lines are looked up, and the quad slants straight between
// them. With r.x 100, r.w 33, ofs_x 0, scroll_x 300 and a top shift of 5, x0 is 100 + 448 - 300 -
// 5 = 243 and x1 is 276.
void PlaceLayer(int layer, int32_t b) {
  const BgPieceLayer& l = bg_pieces.layers[layer];
  const int16_t* shifts = bg_pieces.line_scroll[1 - b];
  const ScratchWork& s = Scratch();
  // A header byte of 32 is stored as 33 and read back here as 32. The caller skips layers holding
  // 0, which would give a base of -1.
  const int32_t base = l.enabled - 1;
  for (int i = 0; i < l.count; ++i) {
    const BgPieceRect& r = bg_pieces.rects[layer][i];
    PrimPolyFT4& p = bg_pieces.packets[b][layer][i];
    const int32_t top = base + r.y, bottom = top + r.h;
    const int32_t x = r.x + s.ofs_x + kScreenOffsetX - bg_pieces.scroll_x;
    p.x0 = int16_t(x - LineShift(shifts, top));
    p.x1 = int16_t(p.x0 + r.w);
    p.x2 = int16_t(x - LineShift(shifts, bottom));
    p.x3 = int16_t(p.x2 + r.w);
    p.y0 = p.y1 = int16_t(r.y - bg_pieces.scroll_y + base + s.ofs_y + s.shake_y);
    p.y2 = p.y3 = int16_t(p.y0 + r.h);
  }
}

void AnimateStageLayer(int32_t b) {
  BgPieceLayer& l = bg_pieces.layers[kAnimatedLayer];
  // The byte wraps, which gives four phases 64 rows apart: counters 0 to 4 give 0, 64, 128, 192
  // and 0 again. The other buffer's packets keep the phase of their own last turn.
  const uint8_t c = uint8_t(l.anim_counter * 64);
  for (int i = 0; i < 4 && i < l.count; ++i) {
    PrimPolyFT4& p = bg_pieces.packets[b][kAnimatedLayer][i];
    p.v0 = p.v1 = uint8_t(c + kAnimatedRows[i][0]);
    p.v2 = p.v3 = uint8_t(c + kAnimatedRows[i][1]);
  }
  ++l.anim_counter;
}

}  // namespace

void bg_layer_pieces_build(int32_t buffer, int32_t page_column, int32_t layer) {
  BgPieceLayer& l = bg_pieces.layers[layer];
  bg_table_clear(l.table[buffer], 2);
  // Both buffers share this count, so each build starts it again; it comes out the same because
  // both read the same records.
  l.count = 0;
  const uint8_t* data = bg_pieces.stage_data.get();
  if (data == nullptr) return;
  const uint8_t* rec = data + kBgPieceRecords + kBgPieceLayerBytes * size_t(layer);
  // The layer's records fill its 128 bytes when no end record follows them.
  for (int i = 0; i < kBgPiecesPerLayer; ++i, rec += 8) {
    const int16_t x = int16_t(pf::Le16(rec));
    if (x == kBgPiecesEnd) break;
    const uint8_t y = rec[2], page = rec[3], w = rec[4], h = rec[5], u = rec[6], v = rec[7];
    PrimPolyFT4& p = bg_pieces.packets[buffer][layer][l.count];
    prim_set_poly_ft4(&p);
    prim_set_shade_tex(&p, 0);
    // Drawn as stored: the shading's neutral colour.
    p.head.r = p.head.g = p.head.b = 128;
    // The page byte's top three bits add to the page column and its low five pick the palette:
    // 0x45 is column 2, palette 5.
    p.tpage = gpu_get_tpage_x64(0, 0, 64 * (page_column + (page >> 5)), 0);
    p.clut = uint16_t(pal_clut_id(kPiecesPaletteBase, page & 31));
    p.x0 = p.x2 = x;
    p.x1 = p.x3 = int16_t(x + w);
    p.y0 = p.y1 = y;
    p.y2 = p.y3 = int16_t(y + h);
    // Texture spans are whole 8-texel groups of the width.
    const uint8_t u_right = uint8_t(u + (w & ~7));
    p.u0 = p.u2 = u;
    p.u1 = p.u3 = u_right;
    p.v0 = p.v1 = v;
    p.v2 = p.v3 = uint8_t(v + h);
    bg_pieces.rects[layer][l.count] = {x, y, int16_t(w + 1), h};
    ot_add_prim(&l.table[buffer][0], &p);
    ++l.count;
  }
}

void bg_line_scroll_setup() {
  for (BgPieceLayer& l : bg_pieces.layers) {
    bg_table_clear(l.table[0], 2);
    bg_table_clear(l.table[1], 2);
    l.count = 0;
    l.enabled = 0;
    l.flags = 0;
  }
  // The clearing above comes first so that a stage without data leaves every layer unused.
  const uint8_t* data = bg_pieces.stage_data.get();
  if (data == nullptr) return;
  for (int layer = 0; layer < kBgPieceLayers; ++layer) {
    const uint8_t* head = data + kBgLayerHeaders + 4 * layer;
    if (head[0] == 0xFF) continue;
    BgPieceLayer& l = bg_pieces.layers[layer];
    l.flags = head[0] >> 4;
    // The whole byte is the line base, high nibble included: 0x20 gives flags 2 and base 32. The
    // sum cannot wrap to 0, as 0xFF was skipped above.
    l.enabled = uint8_t(head[0] + 1);
    bg_layer_pieces_build(0, head[2], layer);
    bg_layer_pieces_build(1, head[2], layer);
  }
}

void bg_line_scroll_update() {
  const int32_t b = draw_buffers.index & 1;
  bool any = false;
  for (int layer = 0; layer < kBgPieceLayers; ++layer) {
    if (bg_pieces.layers[layer].enabled == 0) continue;
    any = true;
    PlaceLayer(layer, b);
  }
  if (any) game_state.bg_pieces = 1;
  if (stage_state.stage == kAnimatedStage && bg_pieces.layers[kAnimatedLayer].enabled != 0) {
    AnimateStageLayer(b);
  }
}

int32_t bg_line_x_at(int32_t x, int32_t line) {
  if (bg_pieces.layers[0].enabled == 0) return x - bg_pieces.layer0_scroll;
  const int16_t* shifts = bg_pieces.line_scroll[draw_buffers.index & 1];
  return x - bg_pieces.scroll_x - LineShift(shifts, 255 - line) + 192;
}
