#include "translate68k/board/board_video.h"

#include <cstring>

#include "console/gu.h"
#include "platform/memory_map.h"
#include "shell/graphics/aim.h"
#include "shell/system/debug_menu.h"
#include "shell/graphics/display_frame.h"
#include "shell/graphics/list_object.h"
#include "shell/graphics/sprite.h"
#include "shell/graphics/wallpaper_names.h"
#include "shell/menus/ingame_menu.h"
#include "shell/menus/scroll_tiles.h"
#include "shell/title/title_settings.h"
#include "translate68k/board/board_input.h"
#include "shell/netplay/net_console.h"
#include "shell/netplay/wireless.h"
#include "translate68k/board/board_layout.h"

PageStore ObjectPages;
PageStore ScrollPages;

namespace {

// The glue holds one use of the sprite manager for the whole run.
StaticSingletonUser<CSpriteMng> g_sprite_user;

constexpr uint16_t kCellDepth = 0x8000;

// A cell is a 2-vertex sprite; cells between state changes go in one draw.
struct CellVertex {
  uint16_t u, v;
  int16_t x, y;
  uint16_t z;
};
static_assert(sizeof(CellVertex) == 10);
constexpr int kCellVertexType = GU_TEXTURE_16BIT | GU_VERTEX_16BIT | GU_TRANSFORM_2D;
constexpr int kBatchCells = 256;
constexpr int kPictureDrawWidth = kPictureWidth + 1;
constexpr int kPictureDrawHeight = kPictureHeight + 1;
static_assert(kBoardListBudget + 0x8000 <= kDisplayListBytes);
constexpr int kCellListBytes = 2 * int(sizeof(CellVertex));
constexpr int kStateChangeBytes = 64;  // a bind and the draw of the cells before it
CellVertex g_batch[kBatchCells * 2];
int g_batch_cells = 0;
// The palette words the converted colours were made from, palette by
// palette (most frames change few of them, or none).
uint16_t g_palette_words[4][32][16];
bool g_palette_words_kept = false;

struct ScreenVertex {
  uint16_t u, v;
  uint32_t color;
  int16_t x, y;
  uint16_t z;
};
constexpr int kScreenVertexType = GU_TEXTURE_16BIT | GU_COLOR_8888 | GU_VERTEX_16BIT | GU_TRANSFORM_2D;

BoardGlue StartGlue() {
  BoardGlue g{};
  const int32_t rects[3][4] = {{59, 0, 421, 272}, {48, 24, 432, 248}, {0, 0, 480, 272}};
  std::memcpy(g.screen_rects, rects, sizeof rects);
  g.layers[0] = board_draw_sprite_list;
  g.layers[1] = board_draw_scroll1;
  g.layers[2] = board_draw_scroll2;
  g.layers[3] = board_draw_scroll3;
  g.frame_start = board_build_sprites;
  g.list_budget = kBoardListBudget;
  g.blank_codes[0] = g.blank_codes[1] = g.blank_codes[2] = -1;
  for (uint32_t f = 0; f < 4; ++f) g.flip_table[f] = f;
  g.bound_palette = -1;
  g.layer_control = BoardRegister(kBoardLayout.layer_control);
  g.palette_base = BoardRegister(kBoardLayout.palette_base);
  return g;
}

void ForgetBindings() {
  board_glue.bound_page = nullptr;
  board_glue.bound_palette = -1;
}

// The board's drawing state; the sprite manager and the present change it.
void SetCellState() {
  sceGuColor(0xFFFFFFFFu);
  sceGuEnable(GU_TEXTURE_2D);
  sceGuTexFunc(GU_TFX_MODULATE, GU_TCC_RGBA);
  sceGuTexFilter(GU_NEAREST, GU_NEAREST);
  sceGuTexWrap(GU_CLAMP, GU_CLAMP);
  sceGuDisable(GU_DEPTH_TEST);
  sceGuDisable(GU_BLEND);
  sceGuAlphaFunc(GU_GREATER, 0, 0xFF);  // colour 15 of every palette is transparent
  sceGuEnable(GU_ALPHA_TEST);
}

const int32_t* ScreenRect() {
  int32_t mode = GetScreenSizeMode();
  if (mode < 0 || mode > 2) mode = 0;
  return board_glue.screen_rects[mode];
}

uint16_t LayerControl() { return rd16(board_glue.layer_control); }

// The screen's colour cleared outside the picture's rectangle (x0, y0, x1,
// y1), a strip at a time; the scissor is the whole screen again after.
void ClearColourAround(const int32_t* rect) {
  const int32_t strips[4][4] = {{0, 0, 480, rect[1]},
                                {0, rect[3], 480, 272},
                                {0, rect[1], rect[0], rect[3]},
                                {rect[2], rect[1], 480, rect[3]}};
  for (const auto& s : strips) {
    if (s[0] >= s[2] || s[1] >= s[3]) continue;
    sceGuScissor(s[0], s[1], s[2], s[3]);
    sceGuClear(GU_COLOR_BUFFER_BIT);
  }
  sceGuScissor(0, 0, 480, 272);
}

// ---- Border wallpaper -----------------------------------------------------------
//
// The menus' scrolling tiles standing still around the picture.
CScrollTiles* g_wallpaper = nullptr;

// ---- Scroll layers ---------------------------------------------------------------

struct ScrollLayer {
  int32_t tile;        // 8, 16, 32
  uint32_t col_bytes;  // map bytes a column within a block of rows
  uint32_t block_rows;
  uint32_t block_bytes;
  int32_t page_shift;  // code >> shift is the page
};
const ScrollLayer kScrollLayers[3] = {
    {8, 128, 32, 0x2000, 9},
    {16, 64, 16, 0x1000, 8},
    {32, 32, 8, 0x800, 6},
};

void ScrollTexel(int k, uint32_t code, int32_t& u, int32_t& v) {
  switch (k) {
    case 1:
      u = int32_t((code >> 1) & 15) * 16;
      v = int32_t((code >> 5) & 15) * 16 + int32_t(code & 1) * 8;
      break;
    case 2:
      u = int32_t(code & 15) * 16;
      v = int32_t(code & 0xF0);
      break;
    default:
      u = int32_t(code & 7) * 32;
      v = int32_t((code >> 3) & 7) * 32;
      break;
  }
}

// Word i of the row-scroll table, 0 for a place outside the board's memory.
int32_t RowScrollWord(uint32_t table, uint32_t i) {
  const uint32_t at = table + i * 2;
  const uint32_t ram = Addr(kBoardLayout.work_ram);
  if (at < ram || at + 2 > ram + kBoardLayout.work_ram_size) return 0;
  return sx16(rd16(at));
}

void DrawScrollLayer(int k, int32_t position) {
  const ScrollLayer& L = kScrollLayers[k - 1];
  const int32_t t = L.tile;
  if (!(LayerControl() & (1u << k))) return;
  const uint32_t base = rd32(BoardRegister(kBoardLayout.scroll_base + 4 * uint32_t(k - 1)));
  const uint32_t pos = BoardRegister(kBoardLayout.scroll_position + 4 * uint32_t(k - 1));
  const int32_t sx = sx16(rd16(pos) + 0x40);
  const int32_t sy = sx16(rd16(pos + 2) + 0x10);
  const int32_t fx = -(sx & (t - 1));
  const int32_t fy = -(sy & (t - 1));
  const bool row_scroll = k == 2 && (rd16(BoardRegister(kBoardLayout.video_control)) & 1);
  const uint32_t table = row_scroll ? rd32(Addr(kBoardLayout.work_ram) + kBoardLayout.row_scroll_table) : 0;
  const uint32_t start = rd16(BoardRegister(kBoardLayout.row_scroll_start));
  const uint32_t span = uint32_t(64 * t - 1);
  // A layer's cells (and their strips of lines) lie side by side.
  board_begin_grid_cells();
  for (int32_t Y = 0; Y < 256; Y += t) {
    const uint32_t r = ((uint32_t(sy + Y)) & span) / uint32_t(t);
    int32_t shifts[16] = {};
    bool shifted = false;
    if (table != 0) {
      for (uint32_t line = 0; line < 16; ++line) {
        shifts[line] = RowScrollWord(table, start + 16 + uint32_t(Y) + line);
        shifted |= shifts[line] != 0;
      }
    }
    for (int32_t X = 0; X < 512; X += t) {
      const uint32_t c = ((uint32_t(sx + X)) & span) / uint32_t(t);
      const uint32_t entry = base + c * L.col_bytes + (r % L.block_rows) * 4 + (r / L.block_rows) * L.block_bytes;
      const uint32_t code = rd16(entry);
      const uint32_t attr = rd16(entry + 2);
      if (int32_t(code) == board_glue.blank_codes[k - 1]) continue;
      const TilePage* page = board_page(ScrollPages, code >> L.page_shift);
      if (page == nullptr) continue;
      int32_t u, v;
      ScrollTexel(k, code, u, v);
      board_bind_palette(k, int32_t(attr & 31));
      board_bind_page(page);
      const uint32_t flags = board_glue.flip_table[(attr >> 5) & 3];
      if (!shifted) {
        board_draw_cell(fx + X, fy + Y, t, t, u, v, flags);
        continue;
      }
      // Strips of lines with the same shift.
      for (int32_t line = 0; line < 16;) {
        int32_t end = line + 1;
        while (end < 16 && shifts[end] == shifts[line]) ++end;
        const int32_t tex_line = (flags & 2) ? 16 - end : line;
        board_draw_cell(sx16(uint32_t(fx + X - shifts[line])), fy + Y + line, 16, end - line, u, v + tex_line, flags);
        line = end;
      }
    }
  }
  board_end_grid_cells();
  // The objects' second priority band follows the layer they are split by:
  // only scroll 2 and 3 split them; after scroll 1 every object was drawn.
  if (k >= 2 && board_glue.after_objects_layer == k) board_draw_sprite_list(position);
}

}  // namespace

BoardGlue board_glue = StartGlue();

// ---- Drawing helpers --------------------------------------------------------------

const TilePage* board_page(const PageStore& store, uint32_t page) {
  if (store.pages == nullptr || page >= uint32_t(store.count)) return nullptr;
  return &store.pages[page];
}

void board_flush_cells() {
  if (g_batch_cells == 0) return;
  const int bytes = int(sizeof(CellVertex)) * 2 * g_batch_cells;
  void* v = sceGuGetMemory(bytes);
  if (v != nullptr) {
    std::memcpy(v, g_batch, size_t(bytes));
    sceGuDrawArray(GU_SPRITES, kCellVertexType, 2 * g_batch_cells, nullptr, v);
  }
  g_batch_cells = 0;
}

namespace {
bool ListRoom(int bytes) { return sceGuCheckList() + g_batch_cells * kCellListBytes + bytes <= board_glue.list_budget; }
}  // namespace

// ---- Grid cells, gathered and drawn by page and colours ----

namespace {

constexpr int kGridCells = 4096;
constexpr int kGridGroups = 64;
constexpr int kGridBinds = 2 * kGridCells;
constexpr int kGridEvents = kGridCells + kGridBinds;
constexpr uint16_t kGridEnd = 0xFFFF;
constexpr uint16_t kBindEvent = 0x8000;  // an event naming binds[event & 0x7FFF], else a cell
static_assert(kGridCells <= kBindEvent && kGridBinds <= kBindEvent);
struct GridCell {
  int16_t x, y, w, h, u, v;
  uint32_t flags;
  uint16_t next;  // the group's next cell, or kGridEnd
};
struct GridGroup {
  const TilePage* page;
  const uint16_t* colours;
  int32_t key;
  uint16_t first, last;
};
// A page (colours null) or colours the layer bound.
struct GridBind {
  const TilePage* page;
  const uint16_t* colours;
  int32_t key;
};
struct Grid {
  bool on = false;
  bool grouped = true;  // tests hold it off
  // What the layer bound last (null: nothing yet in this layer).
  const TilePage* page = nullptr;
  const uint16_t* colours = nullptr;
  int32_t key = -1;
  int group = -1;        // the group of page and colours, -1 until a cell asks
  bool in_order = false; // a cell came before the layer bound both: its own order
  int cells = 0, groups = 0, binds = 0, events = 0;
  // The binds and cells in the order they came, as the layer's own order
  // would have drawn them.
  uint16_t event[kGridEvents];
  GridBind bind[kGridBinds];
  GridCell cell[kGridCells];
  GridGroup group_of[kGridGroups];
};
Grid g_grid;

void DrawCellNow(int32_t x, int32_t y, int32_t w, int32_t h, int32_t u, int32_t v, uint32_t flags);
void BindPageNow(const TilePage* page);
void BindColoursNow(const uint16_t* colours, int32_t key);

// The gathered cells drawn, and the gathering begun again (what the layer
// bound last stays bound for its next cells). Grouped only where the layer's
// own order would have found room for every bind and cell, drawing what it
// would have drawn; else in that order, bind for bind.
void KeepBind(const TilePage* page, const uint16_t* colours, int32_t key);

void DrawGrid() {
  Grid& g = g_grid;
  const int64_t most = int64_t(sceGuCheckList()) + int64_t(g_batch_cells + g.cells) * kCellListBytes +
                       int64_t(g.binds + 2) * kStateChangeBytes;
  if (g.grouped && !g.in_order && most <= board_glue.list_budget) {
    for (int k = 0; k < g.groups; ++k) {
      const GridGroup& grp = g.group_of[k];
      BindColoursNow(grp.colours, grp.key);
      BindPageNow(grp.page);
      for (uint16_t i = grp.first; i != kGridEnd; i = g.cell[i].next) {
        const GridCell& c = g.cell[i];
        DrawCellNow(c.x, c.y, c.w, c.h, c.u, c.v, c.flags);
      }
    }
  } else {
    for (int e = 0; e < g.events; ++e) {
      if (g.event[e] & kBindEvent) {
        const GridBind& b = g.bind[g.event[e] & ~kBindEvent];
        if (b.colours != nullptr) BindColoursNow(b.colours, b.key);
        else BindPageNow(b.page);
        continue;
      }
      const GridCell& c = g.cell[g.event[e]];
      DrawCellNow(c.x, c.y, c.w, c.h, c.u, c.v, c.flags);
    }
  }
  g.cells = g.groups = g.binds = g.events = 0;
  g.group = -1;
  g.in_order = false;
  // Grouped, the last group's page and colours are bound: the layer's own
  // go first in what comes next.
  if (g.colours != nullptr) KeepBind(nullptr, g.colours, g.key);
  if (g.page != nullptr) KeepBind(g.page, nullptr, 0);
}

// A bind of the layer's, kept in its order.
void KeepBind(const TilePage* page, const uint16_t* colours, int32_t key) {
  Grid& g = g_grid;
  if (g.binds == kGridBinds || g.events == kGridEvents) DrawGrid();
  g.event[g.events++] = uint16_t(kBindEvent | g.binds);
  g.bind[g.binds++] = {page, colours, key};
  g.group = -1;
}

// The group of what the layer bound last, opened at its first cell.
int GridGroupNow() {
  Grid& g = g_grid;
  if (g.group >= 0) return g.group;
  for (int k = 0; k < g.groups; ++k) {
    const GridGroup& grp = g.group_of[k];
    if (grp.page == g.page && grp.key == g.key && grp.colours == g.colours) return g.group = k;
  }
  if (g.groups == kGridGroups) DrawGrid();
  g.group_of[g.groups] = {g.page, g.colours, g.key, kGridEnd, kGridEnd};
  return g.group = g.groups++;
}

}  // namespace

void board_group_grid_cells(bool on) { g_grid.grouped = on; }

void board_begin_grid_cells() {
  Grid& g = g_grid;
  g.on = true;
  g.page = nullptr;
  g.colours = nullptr;
  g.key = -1;
  g.group = -1;
  g.in_order = false;
  g.cells = g.groups = g.binds = g.events = 0;
}

void board_end_grid_cells() {
  if (!g_grid.on) return;
  DrawGrid();
  g_grid.on = false;
}

void board_bind_page(const TilePage* page) {
  Grid& g = g_grid;
  if (!g.on) {
    BindPageNow(page);
  } else if (page != g.page) {
    g.page = page;
    KeepBind(page, nullptr, 0);
  }
}

void board_bind_colours(const uint16_t* colours, int32_t key) {
  Grid& g = g_grid;
  if (!g.on) {
    BindColoursNow(colours, key);
  } else if (key != g.key || colours != g.colours) {
    g.colours = colours, g.key = key;
    KeepBind(nullptr, colours, key);
  }
}

void board_draw_cell(int32_t x, int32_t y, int32_t w, int32_t h, int32_t u, int32_t v, uint32_t flags) {
  if (x >= kPictureDrawWidth || y >= kPictureDrawHeight || x + w <= 0 || y + h <= 0) return;
  Grid& g = g_grid;
  if (!g.on) {
    DrawCellNow(x, y, w, h, u, v, flags);
    return;
  }
  if (g.cells == kGridCells || g.events == kGridEvents) DrawGrid();
  // A cell before the layer bound a page and colours goes with what is bound.
  if (g.page == nullptr || g.colours == nullptr) g.in_order = true;
  const int k = GridGroupNow();
  GridGroup& grp = g.group_of[k];
  const uint16_t i = uint16_t(g.cells++);
  g.cell[i] = {int16_t(x), int16_t(y), int16_t(w), int16_t(h), int16_t(u), int16_t(v), flags, kGridEnd};
  g.event[g.events++] = i;
  if (grp.first == kGridEnd) grp.first = i;
  else g.cell[grp.last].next = i;
  grp.last = i;
}

namespace {

void BindPageNow(const TilePage* page) {
  if (page == board_glue.bound_page || !ListRoom(kStateChangeBytes)) return;
  board_flush_cells();
  sceGuTexMode(GU_PSM_T4, 0, 0, 0);
  sceGuTexImage(0, 256, 256, 256, page->texels);
  sceGuTexFlush();
  board_glue.bound_page = page;
}

}  // namespace

void board_bind_palette(int32_t bank, int32_t palette) {
  board_bind_colours(board_glue.palettes[bank & 3][palette & 31], bank * 32 + palette);
}

namespace {

void BindColoursNow(const uint16_t* colours, int32_t key) {
  if (key == board_glue.bound_palette || !ListRoom(kStateChangeBytes)) return;
  board_flush_cells();
  sceGuClutMode(GU_PSM_4444, 0, 0xFF, 0);
  sceGuClutLoad(1, colours);
  board_glue.bound_palette = key;
}

void DrawCellNow(int32_t x, int32_t y, int32_t w, int32_t h, int32_t u, int32_t v, uint32_t flags) {
  // A cell is drawn only with its own page and palette bound.
  if (!ListRoom(kCellListBytes + kStateChangeBytes)) {
    board_glue.dropped_cells++;
    return;
  }
  if (g_batch_cells == kBatchCells) board_flush_cells();
  CellVertex* p = &g_batch[2 * g_batch_cells++];
  const bool mirror_x = flags & 1, mirror_y = flags & 2;
  p[0] = {uint16_t(mirror_x ? u + w : u), uint16_t(mirror_y ? v + h : v), int16_t(x), int16_t(y), kCellDepth};
  p[1] = {uint16_t(mirror_x ? u : u + w), uint16_t(mirror_y ? v : v + h), int16_t(x + w), int16_t(y + h), kCellDepth};
}

}  // namespace

// ---- The frame ---------------------------------------------------------------------

void board_glue_reset() {
  board_glue = StartGlue();
  g_palette_words_kept = false;
  g_batch_cells = 0;
  g_grid.on = false;
  delete g_wallpaper;
  g_wallpaper = nullptr;
}

void board_read_layer_order() {
  board_glue.object_pass = 0;
  board_glue.after_objects_layer = 0;
  const uint16_t lc = LayerControl();
  for (int f = 0; f < 4; ++f) {
    if (((lc >> (6 + 2 * f)) & 3) != 0) continue;
    if (f < 3) board_glue.after_objects_layer = (lc >> (6 + 2 * (f + 1))) & 3;
    break;
  }
}

void board_select_picture_target() {
  sceGuDrawBufferList(GU_PSM_5551, reinterpret_cast<void*>(uintptr_t{kPictureBufferOffset}), kFrameBufferWidth);
  // Only the picture and the one column and row that the filter reads past
  // it are ever shown; the layers draw nothing beyond them.
  sceGuScissor(0, 0, kPictureDrawWidth, kPictureDrawHeight);
  sceGuClearColor(0);
  // Its colour alone: the layers draw without a depth test, and the present
  // clears the depth of the whole screen, the picture's rows with it.
  sceGuClear(GU_COLOR_BUFFER_BIT);
}

void board_begin_frame() {
  BeginDisplayFrame();
  ForgetBindings();
  g_grid.on = false;
  g_batch_cells = 0;
  board_select_picture_target();
  SetCellState();
}

void board_end_frame() { EndDisplayFrame(); }

void board_upload_palettes() {
  const uint32_t base = rd32(board_glue.palette_base);
  for (uint32_t b = 0; b < 4; ++b) {
    for (uint32_t p = 0; p < 32; ++p) {
      const uint8_t* words = Mem(base + b * 0x400 + p * 32);
      if (g_palette_words_kept && std::memcmp(words, g_palette_words[b][p], 32) == 0) continue;
      std::memcpy(g_palette_words[b][p], words, 32);
      for (uint32_t c = 0; c < 16; ++c) {
        uint16_t out = 0;
        if (c != 15) {
          const uint32_t w = rd16(base + b * 0x400 + p * 32 + c * 2);
          const uint32_t bright = w >> 12;
          const uint32_t r = ((w >> 8) & 15) * bright / 15;
          const uint32_t g = ((w >> 4) & 15) * bright / 15;
          const uint32_t bl = (w & 15) * bright / 15;
          out = uint16_t(0xF000 | bl << 8 | g << 4 | r);
        }
        board_glue.palettes[b][p][c] = out;
      }
    }
  }
  g_palette_words_kept = true;
  sceGuClutMode(GU_PSM_4444, 0, 0xFF, 0);
  sceGuTexMode(GU_PSM_T4, 0, 0, 0);
}

void board_build_sprites() {
  int count = 0;
  uint32_t e = rd32(BoardRegister(kBoardLayout.object_base));
  // Each entry gives at least one record, so the walk ends within 900 entries.
  while (count < kMaxSpriteRecords) {
    const uint32_t w0 = rd16(e), w1 = rd16(e + 2), w2 = rd16(e + 4), w3 = rd16(e + 6);
    if (w1 & 0x8000) break;
    const int32_t x = int32_t(w0 & 0x3FF), y = int32_t(w1 & 0x3FF);
    const uint32_t col = w2 & 15, row = (w2 >> 4) & 15, page = w2 >> 8;
    const uint32_t f = (w3 >> 5) & 3;
    const int32_t w = int32_t((w3 >> 8) & 15), h = int32_t(w3 >> 12);
    for (int32_t i = 0; i <= w && count < kMaxSpriteRecords; ++i) {
      for (int32_t j = 0; j <= h && count < kMaxSpriteRecords; ++j) {
        SpriteRecord& r = board_glue.records[count++];
        r.palette = uint8_t(w3 & 31);
        r.priority = uint8_t(w0 >> 13);
        r.x = int16_t(x + ((f & 1) ? w - i : i) * 16);
        r.y = int16_t(y + ((f & 2) ? h - j : j) * 16);
        r.u = uint8_t((col + uint32_t(i)) * 16);
        const uint32_t vv = (row + uint32_t(j)) * 16;
        r.v = uint8_t(vv);
        // A block running off the page's bottom goes on in the next page.
        r.page = uint16_t(page + (vv >= 256 ? 1 : 0));
        r.flags = board_glue.flip_table[f];
      }
    }
    e += 8;
  }
  board_glue.sprite_record_count = uint16_t(count);
}

void board_draw_sprite_list(int32_t) {
  const int32_t after = board_glue.after_objects_layer;
  const int32_t pass = board_glue.object_pass;
  for (int i = 0; i < board_glue.sprite_record_count; ++i) {
    const SpriteRecord& r = board_glue.records[i];
    if (after == 2 && ((pass == 0 && r.priority >= 4) || (pass > 0 && r.priority < 4))) continue;
    if (after == 3 && ((pass == 0 && r.priority >= 3) || (pass > 0 && r.priority < 3))) continue;
    const TilePage* page = board_page(ObjectPages, r.page);
    if (page == nullptr) continue;
    board_bind_palette(0, r.palette);
    board_bind_page(page);
    board_draw_cell((r.x & 0x3FF) - 64, (r.y & 0x3FF) - 16, 16, 16, r.u, r.v, r.flags);
  }
  board_glue.object_pass = pass + 1;
}

void board_draw_scroll1(int32_t position) { DrawScrollLayer(1, position); }
void board_draw_scroll2(int32_t position) { DrawScrollLayer(2, position); }
void board_draw_scroll3(int32_t position) { DrawScrollLayer(3, position); }

void board_present_screen(int32_t width, int32_t height) {
  board_flush_cells();
  SetDrawBufferToBack();
  sceGuScissor(0, 0, 480, 272);
  sceGuClearColor(0);
  const int32_t* rect = ScreenRect();
  ScreenVertex* v = static_cast<ScreenVertex*>(sceGuGetMemory(4 * sizeof(ScreenVertex)));
  // The picture's quad covers its rectangle whole, drawn without a test or
  // blend and keeping the stencil bits, as a clear of the colour keeps them:
  // under it the colour is not cleared first.
  if (v != nullptr) {
    sceGuClear(GU_DEPTH_BUFFER_BIT);
    ClearColourAround(rect);
  } else {
    sceGuClear(GU_COLOR_BUFFER_BIT | GU_DEPTH_BUFFER_BIT);
  }
  const int filter = GetScreenSizeMode() == 1 ? GU_NEAREST : GU_LINEAR;
  DrawBorderWallpaper(rect[0], rect[1], rect[2], rect[3]);
  SetScreenFadeRect(rect[0], rect[1], rect[2] - rect[0], rect[3] - rect[1]);

  if (v != nullptr) {
    const uint16_t w = uint16_t(width), h = uint16_t(height);
    v[0] = {0, 0, 0xFFFFFFFFu, int16_t(rect[0]), int16_t(rect[1]), kCellDepth};
    v[1] = {w, 0, 0xFFFFFFFFu, int16_t(rect[2]), int16_t(rect[1]), kCellDepth};
    v[2] = {0, h, 0xFFFFFFFFu, int16_t(rect[0]), int16_t(rect[3]), kCellDepth};
    v[3] = {w, h, 0xFFFFFFFFu, int16_t(rect[2]), int16_t(rect[3]), kCellDepth};
    sceGuEnable(GU_TEXTURE_2D);
    sceGuDisable(GU_ALPHA_TEST);  // the picture's alpha bits are stencil, not coverage
    sceGuDisable(GU_BLEND);
    sceGuTexFunc(GU_TFX_MODULATE, GU_TCC_RGBA);
    sceGuTexFilter(filter, filter);
    sceGuTexMode(GU_PSM_5551, 0, 0, 0);
    sceGuTexImage(0, 512, 256, 512, PictureBuffer());
    sceGuTexFlush();
    sceGuDrawArray(GU_TRIANGLE_STRIP, kScreenVertexType, 4, nullptr, v);
  }
  // Back to the board's texture state.
  ForgetBindings();
  SetCellState();
  if (!board_glue.redraw) {
    UpdateNetNoticeWindow();
    DrawNetNoticeWindow();
    UpdateNetErrorWindow();
    DrawNetErrorWindow();
    SpriteFlush();
  }
}

namespace {
// The overlays over the presented picture, and the frame's end.
void FinishBoardFrame() {
  DebugMenuUpdate();
  DebugMenuDraw();
  UpdateScreenFade();
  DrawScreenFade();
  SpriteFlush();
  board_end_frame();
}
}  // namespace

void board_render_frame() {
  board_read_layer_order();
  board_begin_frame();
  board_upload_palettes();
  if (board_glue.frame_start != nullptr) board_glue.frame_start();
  const uint16_t lc = LayerControl();
  for (int32_t p = 0; p < 4; ++p) {
    const LayerRoutine layer = board_glue.layers[(lc >> (6 + 2 * p)) & 3];
    if (layer != nullptr) layer(p);
  }
  board_present_screen(kPictureWidth, kPictureHeight);
  SetModalFrameFinish(board_redraw_frame);
  SetNetFrameHooks(NetFrameHooks{board_update_input_ports, board_render_frame, ResetWallpaperLevel});
  RunInGameMenu();
  FinishBoardFrame();
}

void board_redraw_frame() {
  FinishBoardFrame();
  board_update_input_ports();
  BeginDisplayFrame();
  ForgetBindings();
  g_batch_cells = 0;
  board_glue.wallpaper_level = 0;
  board_glue.redraw = 1;
  board_present_screen(kPictureWidth, kPictureHeight);
  board_glue.redraw = 0;
}

// ---- Settings and small routines ------------------------------------------------------

void board_set_blank_tiles(int32_t code1, int32_t code2, int32_t code3) {
  board_glue.blank_codes[0] = code1 & 0xFFFF;
  board_glue.blank_codes[1] = code2 & 0xFFFF;
  board_glue.blank_codes[2] = code3 & 0xFFFF;
}

void DrawBorderWallpaper(int32_t x0, int32_t y0, int32_t x1, int32_t y1) {
  if (board_glue.wallpaper_level >= 3 || GetWallpaperSet() == 0 || GetScreenSizeMode() == 2) return;
  SingletonUse<CAimManager> aim;
  SingletonUse<CSpriteMng> sprites;
  if (!aim || !sprites) return;
  aim->ForgetBound();  // the board layers bound their textures themselves
  if (g_wallpaper == nullptr) g_wallpaper = new CScrollTiles(GetWallpaperFileName(), 0, 0, 1, 0.0f, 0.0f);
  g_wallpaper->SetDirection(GetScreenOrientation() == 2 ? 1 : 0);
  g_wallpaper->holeLeft = x0, g_wallpaper->holeTop = y0, g_wallpaper->holeRight = x1, g_wallpaper->holeBottom = y1;
  g_wallpaper->Scroll();
  g_wallpaper->Draw();
  sprites->DrawLayer(0);
  sprites->ClearPrimBuffer();
}

const char* GetWallpaperFileName() { return WallpaperImageName(TitleNumber(), GetWallpaperSet()); }

void ResetWallpaperLevel() { board_glue.wallpaper_level = 0; }

void ScaleToScreenRect(float* x, float* y) {
  const int32_t* r = ScreenRect();
  *x = float(r[0]) + *x * float(r[2] - r[0]) / 480.0f;
  *y = float(r[1]) + *y * float(r[3] - r[1]) / 272.0f;
}

void SetDisplayCallback(DisplayCallback f) { board_glue.display_callback = f; }

void CallDisplayCallback(int32_t a, int32_t b) {
  if (board_glue.display_callback != nullptr) board_glue.display_callback(a, b);
}
