/*
 * Builds and places the tiles of two background layers, in two copies, one for each draw buffer. A
 * rebuild (bg_layer1_frame, bg_layer2_frame) clears the ordering tables, uploads images, prepares
 * the page packets, links the tiles from the stage block's map and then places them in both
 * buffers. The layout functions rewrite only x and y of the current buffer's tiles, so the links
 * made by the rebuild stay valid from frame to frame. The functions named layer1 work on
 * bg_layers[0] and those named layer2 on bg_layers[2]; index 1 stands for the strips.
 */
#include "titles/damson/draw/bg_layers.h"

#include <algorithm>
#include <cstring>

#include "platform/byte_order.h"
#include "portlayer/damson_build.h"
#include "portlayer/packet_areas.h"
#include "shell/system/debug_print.h"
#include "titles/damson/draw/bg_pieces.h"
#include "titles/damson/draw/draw_buffers.h"
#include "titles/damson/draw/line_scroll.h"
#include "titles/damson/draw/stage_prep.h"
#include "titles/damson/draw/text_layer.h"
#include "titles/damson/system/data_layout.h"
#include "titles/damson/system/program_data.h"
#include "titles/damson/system/scratch_work.h"
#include "titles/damson/work/game_state.h"

BgLayer bg_layers[kBgLayerCount];
// Until a screen sets it: layer 2 at the back, then layers 1 and 0, the
// works in front.
BgView bg_view = {0, 0, 0, 0, 0, 0, 0x3012, 0, 0};
int16_t bg_ground_offset;
BgPrims bg_prims;

namespace l = damson_layout;

namespace {

constexpr uint8_t kGrey = 128;
// Bounds the walk through an upload list that has no end flag.
constexpr int kUploadRecordsMax = 256;
constexpr int32_t kLayer0ClutBase = 256, kLayer2ClutBase = 512;
// The halves of a layer with bg_wrap: its columns from here lie a screen
// (256 lines) above the first half.
constexpr int kTile16Half = 24, kTile32Half = 12;

ScratchWork& Regs() { return Scratch(); }
int Buffer() { return draw_buffers.index & 1; }

uint16_t PageWord(int32_t entry) {
  const int32_t page = kBgFirstPage + entry;
  // Pages lie 16 to a row, each 64 video memory words wide and 256 lines high: page 17 is at (64,
  // 256).
  return gpu_get_tpage_x64(0, 0, 64 * (page % 16), 256 * ((page / 16) % 2));
}

// Entries 0-25 of a table begin with their page's draw-mode packet.
void LinkModes(uint32_t* table, PrimDrawMode* modes) {
  for (int e = 0; e < kBgPageEntries; ++e) ot_add_prim(&table[e], &modes[e]);
}

uint16_t TileClut(int32_t layer, uint8_t attribute) {
  if (layer == 0) return uint16_t(pal_clut_id(kLayer0ClutBase, attribute & 31));
  if (attribute < 32) return uint16_t(pal_clut_id(kLayer2ClutBase, attribute));
  // Attributes from 32 up bypass the palette base and name a place in video memory directly.
  return bg_clut_of_code(bg_direct_clut_code(attribute));
}

// The tiles of one layer: layer 0's 16-pixel sprites or layer 2's 32-pixel
// ones, their map and the place of map entry i.
struct Tile16 {
  static constexpr int kSize = 16, kRows = kTile16Rows, kHalf = kTile16Half, kCount = kTile16Count, kPerPage = 256;
  static auto& Layer() { return bg_prims.tile16; }
  static uint32_t* Table(int b, int t) { return bg_prims.tables.tile16[b][t]; }
  static void Make(PrimSprtFixed& s) { prim_set_sprt16(&s); }
};
struct Tile32 {
  static constexpr int kSize = 32, kRows = kTile32Rows, kHalf = kTile32Half, kCount = kTile32Count, kPerPage = 64;
  static auto& Layer() { return bg_prims.tile32; }
  static uint32_t* Table(int b, int t) { return bg_prims.tables.tile32[b][t]; }
  static void Make(PrimSprt& s) {
    prim_set_sprt(&s);
    // The 16-pixel packet has its size built in; this one carries its own, which must be written.
    s.w = s.h = 32;
  }
};

// Fills both buffers' tile packets from a map and links them. The tables must be freshly cleared,
// since a packet linked twice would make the chain loop. The map runs down the columns, and each
// entry holds a 16-bit tile number followed by an attribute byte. The positions set here are
// replaced as soon as a layout function runs.
template <typename T>
void Build(int32_t layer, const uint8_t* map, int32_t count, uint8_t depth) {
  auto& set = T::Layer();
  const BgLayer& r = bg_layers[layer];
  count = std::clamp<int32_t>(count, 0, T::kCount);
  for (int32_t i = 0; i < count; ++i) {
    const uint8_t* e = map + l::kMapEntryBytes * i;
    const uint16_t t = pf::Le16(e);
    const int32_t x = T::kSize * (i / T::kRows) - r.scroll_x, y = T::kSize * (i % T::kRows) - r.scroll_y;
    // The index picks the texture page as well as the drawing order, because LinkModes puts the
    // packet for PageWord(e) at entry e. Tile 291 of the 16-pixel layer with depth 2 goes to entry
    // 3.
    const int32_t entry = t / T::kPerPage + depth;
    for (int b = 0; b < 2; ++b) {
      auto& s = set.tiles[b][i];
      T::Make(s);
      s.head.r = s.head.g = s.head.b = kGrey;
      s.x = int16_t(x);
      s.y = int16_t(y);
      // An empty entry, or a tile whose page has no entry, is not linked.
      if (t == 0 || entry >= kBgTableEntries) continue;
      // The cast keeps the column within the 256-pixel page: 16-pixel tile 291 gives 4656, which
      // becomes u 48, and its v is 32.
      s.u = uint8_t(t * T::kSize);
      s.v = uint8_t(T::kSize * ((t / (256 / T::kSize)) % (256 / T::kSize)));
      s.clut = TileClut(layer, e[2]);
      ot_add_prim(&T::Table(b, 0)[entry], &s);
    }
    // The "continue" above leaves only the buffer loop, so the copy also records tiles that were
    // not linked.
    set.map_copy[i] = t;
  }
  for (int b = 0; b < 2; ++b) {
    // The modes are linked after the tiles because the packet added last comes first in its entry;
    // the other way round, tiles would be drawn with the preceding page. Table 1 receives modes
    // only, as the tiles go to table 0.
    for (int t = 0; t < 2; ++t) LinkModes(T::Table(b, t), set.modes[b][t]);
  }
}

// The current buffer's tiles from (x0, y0): with bg_wrap the map's second
// half one screen above the first.
template <typename T>
void Layout(int32_t x0, int32_t y0, bool wrap = stage_state.bg_wrap != 0) {
  auto* tiles = T::Layer().tiles[Buffer()];
  for (int i = 0; i < T::kCount; ++i) {
    int32_t column = i / T::kRows;
    int32_t y = y0 + T::kSize * (i % T::kRows);
    // Column 25 of the 16-pixel layer is drawn at column 1, 256 lines higher. The default argument
    // is evaluated at each call, so a change of bg_wrap shows at the next layout.
    if (wrap && column >= T::kHalf) {
      column -= T::kHalf;
      y -= 256;
    }
    tiles[i].x = int16_t(x0 + T::kSize * column);
    tiles[i].y = int16_t(y);
  }
}

// A fixed plane of 512 x 256 that wraps: (x + size c) mod 512 - 48, (y +
// size r) mod 256 + yo.
template <typename T>
void LayoutFixed(int32_t x, int32_t y, int32_t yo) {
  auto* tiles = T::Layer().tiles[Buffer()];
  for (int i = 0; i < T::kCount; ++i) {
    const int32_t cx = i / T::kRows, row = i % T::kRows;
    // The second modulo is needed because "%" keeps the sign: -20 becomes 492 and then x 444. The
    // result lies between -48 and 463, so tiles leave on the left before they reappear on the
    // right.
    tiles[i].x = int16_t(((x + T::kSize * cx) % 512 + 512) % 512 - 48);
    tiles[i].y = int16_t(((y + T::kSize * row) % 256 + 256) % 256 + yo);
  }
}

template <typename T>
void ClearTables() {
  for (int b = 0; b < 2; ++b) {
    for (int t = 0; t < 2; ++t) bg_table_clear(T::Table(b, t), kBgTableEntries);
  }
}

// Lays a layer out for buffer 0, then 1, the current buffer kept.
template <void (*LayoutFn)()>
void LayoutBoth() {
  // Layout functions write to the buffer that draw_buffers.index selects, so the index is switched
  // for each pass. Without both passes, the other buffer would show the positions from Build for a
  // frame.
  const uint8_t kept = draw_buffers.index;
  for (uint8_t b = 0; b < 2; ++b) {
    draw_buffers.index = b;
    LayoutFn();
  }
  draw_buffers.index = kept;
}

// A prepared block's map of a layer (null when the block failed its check).
const uint8_t* PreparedMap(int32_t word) {
  if (!stage_data.ok || stage_data.base == nullptr) return nullptr;
  // The word holds an offset counted from the end of the block's header, not from its start.
  return stage_data.base + l::kStageHeaderBytes + pf::Le32(stage_data.base + word);
}

}  // namespace

// ---- The block ---------------------------------------------------------------------------

void bg_prims_register() {
  PacketAreas& areas = PortPacketAreas();
  areas.Add(&bg_prims, sizeof bg_prims);
  areas.Add(&bg_pieces, sizeof bg_pieces);
}

// Chains each entry to the next and ends the last with 0, so an empty table can be walked at once
// and higher entries are drawn later, in front. With n = 1 only the end mark is written; with n of
// 0 or less nothing is.
void bg_table_clear(uint32_t* table, int32_t n) {
  for (int32_t i = 0; i + 1 < n; ++i) table[i] = pf::Addr32(&table[i + 1]);
  if (n > 0) table[n - 1] = 0;
}

void bg_tables_keep() {
  ot_keep_table(reinterpret_cast<const uint32_t*>(&bg_prims.tables), sizeof(BgTables) / 4);
  // The size is passed in 32-bit words, and a remainder would leave the last bytes out.
  static_assert(sizeof(bg_pieces.layers) % 4 == 0);
  ot_keep_table(reinterpret_cast<const uint32_t*>(bg_pieces.layers), sizeof(bg_pieces.layers) / 4);
}

uint16_t bg_direct_clut_code(int32_t attribute) {
  return uint16_t((((attribute >> 4) << 6) & 127) | (attribute & 15) | 0x7C80);
}

uint16_t bg_clut_of_code(int32_t code) { return gpu_get_clut_x64((code & 63) * 16, code / 64); }

// ---- Rebuilds ----------------------------------------------------------------------------

void bg_tpages_setup(int32_t layer) {
  for (int b = 0; b < 2; ++b) {
    for (int t = 0; t < 2; ++t) {
      PrimDrawMode* modes = layer == 0   ? bg_prims.tile16.modes[b][t]
                            : layer == 2 ? bg_prims.tile32.modes[b][t]
                                         : bg_prims.strip_modes[b];
      for (int e = 0; e < kBgPageEntries; ++e) prim_set_draw_tpage(&modes[e], 0, 0, PageWord(e));
      // The strips have one set of mode packets for each buffer, so a second pass would only
      // repeat the first.
      if (layer == 1) break;
    }
  }
  // Clearing the tables also drops tiles already linked, so this function has to run before the
  // layer's build.
  if (layer == 0) ClearTables<Tile16>();
  else if (layer == 2) ClearTables<Tile32>();
  else for (uint32_t* t : bg_prims.tables.strips) bg_table_clear(t, kBgTableEntries);
}

void bg_layer1_build(const uint8_t* map, int32_t count) {
  // Without a map nothing is linked, not even the mode packets, and the tables stay as the caller
  // left them.
  if (map == nullptr || stage_data.base == nullptr) return;
  Build<Tile16>(0, map, count, stage_data.base[l::kSdTile16Depth]);
}

void bg_layer2_build(const uint8_t* map, int32_t count) {
  if (map == nullptr || stage_data.base == nullptr) return;
  Build<Tile32>(2, map, count, stage_data.base[l::kSdTile32Depth]);
}

void bg_layer1_frame() {
  BgLayer& r = bg_layers[0];
  r.view_x = bg_view.tile16_x = r.scroll_x;
  // The view's y runs opposite to the scroll: scroll_y 40 is stored as -40, and
  // bg_layer1_scroll_layout subtracts it, which puts the tiles 40 lines lower, just as
  // bg_layer1_layout does.
  r.view_y = bg_view.tile16_y = int16_t(-r.scroll_y);
  bg_layer1_ot_clear();
  bg_layers_setup(stage_data_buffer());
  bg_images_upload(stage_data_buffer());
  bg_tpages_setup(0);
  bg_layer1_build(PreparedMap(l::kSdTile16Map), kTile16Count);
  LayoutBoth<bg_layer1_scroll_layout>();
}

void bg_layer2_frame() {
  BgLayer& r = bg_layers[2];
  r.view_x = bg_view.tile32_x = r.scroll_x;
  r.view_y = bg_view.tile32_y = int16_t(-r.scroll_y);
  bg_ot_clear();
  bg_layers_setup(stage_data_buffer());
  bg_images_upload(stage_data_buffer());
  bg_tpages_setup(2);
  bg_layer2_build(PreparedMap(l::kSdTile32Map), kTile32Count);
  // Placement comes last because Build writes its own positions into both buffers.
  LayoutBoth<bg_layer2_scroll_layout>();
}

// ---- Layouts -------------------------------------------------------------------------------

void bg_layer1_layout() {
  const ScratchWork& s = Regs();
  const BgLayer& r = bg_layers[0];
  Layout<Tile16>(s.ofs_x - r.scroll_x, s.ofs_y + s.ofs_y2 + r.scroll_y);
}

void bg_layer2_layout() {
  const ScratchWork& s = Regs();
  const BgLayer& r = bg_layers[2];
  Layout<Tile32>(s.ofs_x - r.scroll_x, s.ofs_y + s.ofs_y2 + r.scroll_y);
}

void bg_layer1_scroll_layout() {
  const ScratchWork& s = Regs();
  int32_t view_x = bg_view.tile16_x;
  if (bg_layers[0].line_scroll_on != 0) {
    const int32_t line = std::min<int32_t>(bg_view.line_index, kLineScrollLines - 1);
    // A table value of 192 means no shift; 200 moves the whole layer 8 pixels to the left, since
    // one line's value serves all its tiles.
    view_x += bg_pieces.line_scroll[Buffer()][line] - 192;
  }
  Layout<Tile16>(s.ofs_x - view_x, s.ofs_y + s.ofs_y2 - bg_view.tile16_y);
}

void bg_layer2_scroll_layout() {
  const ScratchWork& s = Regs();
  Layout<Tile32>(s.ofs_x - bg_view.tile32_x, s.ofs_y + s.ofs_y2 - bg_view.tile32_y);
}

void bg_layer1_layout_fixed() {
  const ScratchWork& s = Regs();
  const BgLayer& r = bg_layers[0];
  // In this mode the scroll is added to the tile positions, so the view is its negative: scroll_x
  // 100 puts column 0 at x 52 and stores -100.
  bg_view.tile16_x = int16_t(-r.scroll_x);
  bg_view.tile16_y = int16_t(-r.scroll_y);
  LayoutFixed<Tile16>(r.scroll_x, r.scroll_y, s.ofs_y + s.ofs_y2 - 14);
}

void bg_layer2_layout_fixed() {
  const ScratchWork& s = Regs();
  const BgLayer& r = bg_layers[2];
  bg_view.tile32_x = int16_t(-r.scroll_x);
  bg_view.tile32_y = int16_t(-r.scroll_y);
  LayoutFixed<Tile32>(r.scroll_x, r.scroll_y, s.ofs_y);
}

void bg_layer2_layout_wrap() {
  BgLayer& r = bg_layers[2];
  // One step of 96 either way, however far the scroll went.
  if (r.scroll_y >= 96) r.scroll_y = int16_t(r.scroll_y - 96);
  else if (r.scroll_y < 0) r.scroll_y = int16_t(r.scroll_y + 96);
  const ScratchWork& s = Regs();
  // The explicit true places the second half a screen above whatever bg_wrap says, so it fills the
  // space that opens at the top as scroll_y grows. A scroll_y of 100 has become 4 by now, and -3
  // has become 93.
  Layout<Tile32>(s.ofs_x - r.scroll_x, s.ofs_y + s.ofs_y2 + r.scroll_y, true);
}

void bg_layer2_layout_columns() {
  const ScratchWork& s = Regs();
  BgLayer& r = bg_layers[2];
  r.scroll_y = 0;
  // Keeps the scroll within 0-127, four columns, and stores it back: -10 becomes 118. The jump
  // goes unseen only where the map repeats every four columns.
  r.scroll_x = int16_t(((r.scroll_x % 128) + 128) % 128);
  bg_view.tile32_x = r.scroll_x;
  bg_view.tile32_y = 0;
  auto* tiles = bg_prims.tile32.tiles[Buffer()];
  for (int i = 0; i < kTile32Count; ++i) {
    tiles[i].x = int16_t(s.ofs_x - r.scroll_x + 32 * (i / kTile32Rows));
    tiles[i].y = int16_t(s.ofs_y + s.ofs_y2 + 32 * (i % kTile32Rows));
  }
}

// ---- Tables ----------------------------------------------------------------------------------

void bg_layer1_ot_clear() {
  // Clearing layer 0 also switches line scroll off, so it has to be turned on again after a
  // rebuild.
  bg_layers[0].line_scroll_on = 0;
  ClearTables<Tile16>();
  for (BgPieceLayer& p : bg_pieces.layers) {
    bg_table_clear(p.table[0], 2);
    bg_table_clear(p.table[1], 2);
  }
}

void bg_ot_clear() { ClearTables<Tile32>(); }

// ---- Uploads ----------------------------------------------------------------------------------

void vram_upload_list(const pf::Ptr32<const VramUploadRecord>* table, int32_t index) {
  if (table == nullptr || index < 0) return;
  const VramUploadRecord* r = table[index].get();
  for (int n = 0; r != nullptr && n < kUploadRecordsMax; ++n, ++r) {
    const uint8_t* pixels = r->pixels.get();
    // A flag of 2 or more in the low seven bits puts the pixels one data bank further on, unless
    // bank_mode is 1. The null test comes first so that a missing image is not turned into a
    // seemingly valid address.
    if ((r->flag & 0x7F) > 1 && game_state.bank_mode != 1 && pixels != nullptr) pixels += kDataBankBytes;
    // The width is in 4-bit pixels, two to a byte and four to a video memory word: 256 x 256 needs
    // 32768 bytes and covers 64 words across. Negative sizes count as 0 so that they cannot wrap
    // to huge unsigned values.
    const uint32_t bytes = uint32_t(std::max<int32_t>(r->w, 0)) / 2 * uint32_t(std::max<int32_t>(r->h, 0));
    const bool inside = r->w > 0 && r->h > 0 && r->w % 4 == 0 && r->x >= 0 && r->y >= 0 &&
                        r->x + r->w / 4 <= 1024 && r->y + r->h <= 512;
    if (pixels != nullptr && inside && load_capacity(pixels) >= bytes) {
      gpu_load_tpage_x64(reinterpret_cast<const uint16_t*>(pixels), 0, 0, r->x, r->y, r->w, r->h);
    } else {
      // One message is printed for the whole run; later records that fail are skipped silently,
      // and the list goes on.
      static bool reported = false;
      if (!reported) {
        FaultPrint("an image of %d x %d at (%d, %d) lies outside its buffer or video memory; it is not uploaded\n",
                   int(r->w), int(r->h), int(r->x), int(r->y));
      }
      reported = true;
    }
    // Tested after the upload, so the record with the end flag is itself still loaded.
    if (r->flag & 0x80) break;
  }
}

// ---- The stage's records ---------------------------------------------------------------------

void stage_work_clear() {
  // Resets the layers' state but leaves tile packets and ordering tables alone; those change at
  // the next rebuild.
  for (BgLayer& r : bg_layers) r = BgLayer{};
  // The six drawn positions; the layer order, the strip count and the
  // line index keep their values.
  bg_view.strip_x = bg_view.strip_y = bg_view.tile16_x = bg_view.tile16_y = bg_view.tile32_x = bg_view.tile32_y = 0;
  line_scroll_task = LineScrollTask{};
  for (StageRect& r : bg_prims.stage_rects) r = StageRect{};
  stage_state.bg_wrap = 0;
}
