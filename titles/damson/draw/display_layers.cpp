/*
 * Assembles a frame's picture by splicing the tables of the shown layers into the current draw
 * buffer's main table, back to front, and writes the sprite slots' tile blocks into the cells of
 * the two tile layers. The slots must be drawn before the layers are linked: clearing a table ends
 * its chain at its last entry, which would cut off whatever the link had joined after it. The
 * remaining functions clear tables, prepare the overlay and pass on palette and display changes.
 */
#include "titles/damson/draw/display_layers.h"

#include <algorithm>
#include <bitset>

#include "platform/byte_order.h"
#include "portlayer/damson_build.h"
#include "shell/system/debug_print.h"
#include "titles/damson/draw/bg_layers.h"
#include "titles/damson/draw/bg_pieces.h"
#include "titles/damson/draw/draw_buffers.h"
#include "titles/damson/draw/palette.h"
#include "titles/damson/draw/text_layer.h"
#include "titles/damson/flow/one_player.h"
#include "titles/damson/work/animation.h"
#include "titles/damson/work/game_state.h"

namespace {

constexpr uint16_t kOverlayPage = 136;
constexpr uint8_t kGrey = 128;
constexpr int32_t kLayer0ClutBase = 256, kLayer2ClutBase = 512, kHighClutBase = 1024;

int Buffer() { return draw_buffers.index & 1; }

// Splices a table, from its first entry to its last, into the chain at `entry`; the table must
// already be linked forward. The newest splice is walked first, so of several tables at one entry
// the one linked last is drawn undermost.
void LinkTable(uint32_t* entry, uint32_t* table, int32_t n) { ot_add_prims(entry, &table[0], &table[n - 1]); }

void StripLayer(uint32_t* entry) {
  const int b = Buffer();
  LinkTable(entry, bg_prims.tables.strips[b], kBgTableEntries);
  // Linked after the strips, the rectangles are drawn behind them. When they belong in front they
  // are not linked here at all, and the overlay is linked only in the ending step tested below.
  if (stage_state.stage_rects_front == 0) {
    LinkTable(entry, bg_prims.tables.rects[b], 2);
    // Character 0's ending's wave, while it is drawn (nothing of the ending
    // puts the rectangles in front).
    if (bg_prims.wave_live != 0) LinkTable(entry, bg_prims.tables.overlay[b], 2);
  } else if (flow_state.step1 == 3 && stage_state.ending_char == 0) {
    LinkTable(entry, bg_prims.tables.overlay[b], 2);
  }
}

void Tile16Layer(uint32_t* entry) {
  const int b = Buffer();
  // The pieces are linked first and so are drawn over both tile tables.
  for (BgPieceLayer& p : bg_pieces.layers) LinkTable(entry, p.table[b], 2);
  LinkTable(entry, bg_prims.tables.tile16[b][0], kBgTableEntries);
  LinkTable(entry, bg_prims.tables.tile16[b][1], kBgTableEntries);
}

void Tile32Layer(uint32_t* entry) {
  const int b = Buffer();
  LinkTable(entry, bg_prims.tables.tile32[b][0], kBgTableEntries);
  LinkTable(entry, bg_prims.tables.tile32[b][1], kBgTableEntries);
}

void WorksLayer(uint32_t* entry) { LinkTable(entry, CurrentDrawArea().table, kAreaTableEntries); }

// A tile of a sprite slot's block: its cell's packet takes the tile and is
// linked into the table entry the block names.
template <typename Sprite>
void SlotCell(Sprite& s, uint32_t* table, const uint8_t* e, int32_t size, int32_t base, bool linked) {
  // The tile number runs along the rows of a 256-texel page: with size 16, tile 0x123 gives u 48
  // and v 32; with size 32, tile 10 gives u 64 and v 32. Only texture place, palette and colour
  // are written, so the packet keeps the position it has.
  const uint16_t t = pf::Le16(e);
  const uint8_t palette = e[2];
  s.u = uint8_t(size * t);
  s.v = uint8_t(size * ((t / (256 / size)) % (256 / size)));
  // Palettes from 32 up count from a base shared by both layers: 35 is palette 3 there.
  s.clut = uint16_t(palette >= 32 ? pal_clut_id(kHighClutBase, palette - 32) : pal_clut_id(base, palette));
  s.head.r = s.head.g = s.head.b = kGrey;
  // Linking a packet a second time would overwrite its link and break the chain. A cell drawn
  // twice therefore stays in the table entry of its first tile, while the later tile's texture and
  // palette replace the first's.
  if (!linked) ot_add_prim(&table[e[3]], &s);
}

void ReportKept() {
  static bool reported = false;
  if (!reported) {
    DebugLog(0, "damson: a sprite slot's tile falls on a cell of the layer's own tile or off its grid; "
                "the cell keeps what it has\n");
  }
  reported = true;
}

// The block starts with its column and row counts and holds at byte 4 the address of its entries,
// four bytes each, stored column by column. Camera 0 draws into layer 0, any other value into
// layer 2.
void SlotDraw(const WorkRecord& w, std::bitset<kTile16Count>& done16, std::bitset<kTile32Count>& done32) {
  const uint8_t* block = w.sprite_data.get();
  if (block == nullptr) return;
  const int32_t columns = block[0], rows = block[1];
  const uint8_t* entries = pf::Ptr32<const uint8_t>::FromRaw(pf::Le32(block + 4)).get();
  if (entries == nullptr) return;
  const bool layer0 = w.camera == 0;
  const int32_t size = layer0 ? 16 : 32, grid_rows = layer0 ? kTile16Rows : kTile32Rows;
  const int32_t grid_columns = layer0 ? kTile16Columns : kTile32Columns;
  // A work at x 300, y 200 on layer 0 starts at column 44 / 16 = 2 and row 55 / 16 = 3, which is
  // cell 16 * 2 + 3 = 35. Rows count downwards as y falls.
  const int32_t column0 = (w.x_int() - 256) / size, row0 = (255 - w.y_int()) / size;
  const int b = Buffer();
  for (int32_t i = 0; i < columns; ++i) {
    for (int32_t j = 0; j < rows; ++j) {
      const uint8_t* e = entries + 4 * (i * rows + j);
      // Bit 15 of the tile number marks a hole in the block: the cell is left alone without a
      // report.
      if (pf::Le16(e) & 0x8000) continue;
      const int32_t column = column0 + i, row = row0 + j;
      if (column < 0 || column >= grid_columns || row < 0 || row >= grid_rows || e[3] >= kBgTableEntries) {
        ReportKept();
        continue;
      }
      const int32_t cell = grid_rows * column + row;
      if (layer0) {
        if (bg_prims.tile16.map_copy[cell] != 0) {
          ReportKept();
          continue;
        }
        PrimSprtFixed& s = bg_prims.tile16.tiles[b][cell];
        prim_set_sprt16(&s);
        SlotCell(s, bg_prims.tables.tile16[b][1], e, 16, kLayer0ClutBase, done16[size_t(cell)]);
        done16[size_t(cell)] = true;
      } else {
        if (bg_prims.tile32.map_copy[cell] != 0) {
          ReportKept();
          continue;
        }
        PrimSprt& s = bg_prims.tile32.tiles[b][cell];
        prim_set_sprt(&s);
        s.w = s.h = 32;
        SlotCell(s, bg_prims.tables.tile32[b][1], e, 32, kLayer2ClutBase, done32[size_t(cell)]);
        done32[size_t(cell)] = true;
      }
    }
  }
}

}  // namespace

// An order word of 0x3210 puts layer 0 at the back and the works in front. Shown layers must
// appear only once in it, since linking a table at a second depth overwrites the link at its end.
void ot_link_layers() {
  uint16_t w = bg_view.layer_order;
  DrawBuffer& buffer = CurrentDrawBuffer();
  for (int depth = 0; depth < 4; ++depth) {
    const int n = w & 15;
    w = uint16_t(w >> 4);
    if (!(game_state.layer_mask >> n & 1)) continue;
    uint32_t* entry = &buffer.table[kLayerDepthEntries[depth]];
    switch (n) {
      case 0: StripLayer(entry); break;
      case 1: Tile16Layer(entry); break;
      case 2: Tile32Layer(entry); break;
      case 3: WorksLayer(entry); break;
      default: break;
    }
  }
}

void bg_layer_visible_set(int32_t layer) {
  if (layer >= 0 && layer < 4) game_state.layer_mask = uint16_t(game_state.layer_mask | 1u << layer);
}

void ot_clear_main() {
  for (DrawArea& a : draw_buffers.areas) ot_clear(a.table, kAreaTableEntries);
}

// The overlay tables are not cleared here; bg_overlay_prims_init does that.
void ot_clear_layers() {
  for (uint32_t* t : bg_prims.tables.strips) bg_table_clear(t, kBgTableEntries);
  bg_rects_ot_clear();
}

void ot_clear_all() {
  ot_clear_main();
  ot_clear_layers();
  bg_layer1_ot_clear();
  bg_ot_clear();
}

void bg_rects_ot_clear() {
  for (uint32_t* t : bg_prims.tables.rects) bg_table_clear(t, 2);
}

// Leaves both overlay tables empty: the mode packets are prepared but not yet linked, and
// wave_live 0 keeps StripLayer from linking the overlay for the wave.
void bg_overlay_prims_init() {
  for (int b = 0; b < 2; ++b) {
    prim_set_draw_tpage(&bg_prims.overlay_modes[b], 0, 0, kOverlayPage);
    bg_table_clear(bg_prims.tables.overlay[b], 2);
  }
  bg_prims.wave_live = 0;
  bg_prims.overlay_bytes[0] = bg_prims.overlay_bytes[1] = 0;
  bg_prims.overlay_bytes[2] = 16;
}

void obj_sprites_emit() {
  const int b = Buffer();
  bg_table_clear(bg_prims.tables.tile16[b][1], kBgTableEntries);
  bg_table_clear(bg_prims.tables.tile32[b][1], kBgTableEntries);
  std::bitset<kTile16Count> done16;
  std::bitset<kTile32Count> done32;
  // Slots run from last to first, so where two share a cell the lower-numbered slot writes last
  // and its tile shows.
  for (int i = kSpriteSlots - 1; i >= 0; --i) {
    const SpriteSlot& slot = sprite_slots[i];
    if (slot.in_use != 0 && slot.work.get() != nullptr) SlotDraw(*slot.work.get(), done16, done32);
  }
  // The page modes go in after the tiles because each added packet lands at the front of its
  // entry, and a page must be selected before its tiles are drawn.
  for (int e = kBgPageEntries - 1; e >= 0; --e) {
    ot_add_prim(&bg_prims.tables.tile16[b][1][e], &bg_prims.tile16.modes[b][1][e]);
    ot_add_prim(&bg_prims.tables.tile32[b][1][e], &bg_prims.tile32.modes[b][1][e]);
  }
}

void obj_sprite_list_clear() {
  for (SpriteSlot& s : sprite_slots) {
    s.in_use = 0;
    s.work = nullptr;
  }
}

void pal_banks_commit() { std::copy_n(palettes.source.colours, 9 * kBankColours, palettes.output.colours); }

void disp_enable(int32_t on) { gpu_set_disp_mask_x64(on != 0 ? 1 : 0); }
