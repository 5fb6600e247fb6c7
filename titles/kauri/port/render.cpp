/*
 * Turns emulated video bytes, the text planes and the cell map into chained GPU packets and
 * submits them once a frame. kauri_layer_setup must have run for buffers 0 and 1 first, because
 * the frame code writes only the changing fields of packets whose type is already set.
 * kauri_frame_render swaps buffers, works out the shared layer offsets, builds a chain for each
 * visible layer and links it by the mode's row of kKauriSlots. The input, vibration, disc and
 * effect steps follow the draw.
 */
#include "titles/kauri/port/render.h"

#include <cstring>

#include "portlayer/juniper_build.h"
#include "portlayer/kauri_build.h"
#include "portlayer/layer_chain.h"
#include "portlayer/packet_areas.h"
#include "portlayer/text_planes.h"
#include "shell/title/title_settings.h"
#include "titles/kauri/core/arcade_ram.h"
#include "titles/kauri/port/music.h"
#include "titles/kauri/port/pads.h"
#include "titles/kauri/port/screen.h"
#include "titles/kauri/port/sound.h"

KauriPalettes kauri_palettes;

// Columns follow KauriLayer, and entry 0 is the back. Mode 0, for example, stacks background 0,
// sprites 1, side picture 2, then the text layers at 3 and 4.
const int8_t kKauriSlots[9][7] = {
    {0, 1, 3, 4, -1, -1, 2},     {0, 1, 2, 4, 3, -1, -1},     {0, 1, 2, 3, -1, -1, -1},
    {-1, -1, 2, 3, 0, 1, -1},    {-1, -1, -1, -1, 0, -1, -1}, {-1, -1, 0, 1, -1, -1, -1},
    {0, 1, 2, 3, 4, -1, -1},     {-1, -1, -1, -1, 0, -1, -1}, {-1, -1, -1, -1, -1, -1, -1},
};

namespace {

KauriRenderCounts g_counts;

// Corner texel offsets {u, v} of top-left, top-right, bottom-left and
// bottom-right for a tile of size s: upright or turned (the arcade
// picture's quarter turn), then mirrored across (bit 0) and down (bit 1).
using Corners = QuadCorners;
// The flips act on texture coordinates after the turn, so on a turned tile bit 0 swaps top and
// bottom on screen. Turned with s = 16 and no flip, the corners read (16,0), (16,16), (0,0),
// (0,16).
Corners CornersOf(bool turned, int32_t flip, int32_t s) {
  Corners c{};
  static constexpr uint8_t kUpright[4][2] = {{0, 0}, {1, 0}, {0, 1}, {1, 1}};
  static constexpr uint8_t kTurned[4][2] = {{1, 0}, {1, 1}, {0, 0}, {0, 1}};
  for (int32_t k = 0; k < 4; ++k) {
    int32_t u = turned ? kTurned[k][0] : kUpright[k][0];
    int32_t v = turned ? kTurned[k][1] : kUpright[k][1];
    if (flip & 1) u = 1 - u;
    if (flip & 2) v = 1 - v;
    c.u[k] = uint8_t(u * s);
    c.v[k] = uint8_t(v * s);
  }
  return c;
}

uint16_t PageWord(int32_t page) { return gpu_get_tpage_x320(0, 0, (page & 15) * 64, (page & 16) ? 256 : 0); }

using Chain = LayerChain;

void Quad(PrimPolyFT4* q, int32_t x, int32_t y, int32_t w, int32_t h, int32_t u, int32_t v, const Corners& c,
          uint16_t clut, uint16_t tpage, uint8_t level) {
  layer_quad_set(q, x, y, w, h, u, v, c, clut, tpage, level);
}

struct Offsets {
  int32_t game_x, game_y, cell_x, cell_y, text_x, text_y;
};

Offsets LayerOffsets() {
  const PortScreen& s = port_screen();
  const KauriScreen& k = kauri_screen;
  Offsets o{};
  o.game_x = k.game_x - s.display_x;
  // Mode 0 narrows x by 14/16 later, so the display offset is widened first: 14 becomes 16 here
  // and 14 screen pixels again after the narrowing.
  if (s.mode == 0) o.game_x = k.game_x - s.display_x * 16 / 14;
  o.game_y = k.game_y - s.display_y;
  o.cell_x = k.cell_x - s.display_x;
  o.cell_y = k.cell_y - s.display_y;
  o.text_x = -s.display_x;
  o.text_y = -s.display_y;
  return o;
}

void Link(uint32_t* ot, int32_t slot, const Chain& chain) {
  if (slot >= 0) ot_add_prims(&ot[slot], chain.first, chain.last);
}

// The 32 by 32 map is indexed by the row from sy plus 32 times the column from sx. With sx = 0x123
// and sy = 0x45 the first entry is 4 + 32 * 18 = 580, so its code is at 0xDA44 and its attribute
// at 0xDE44.
void Background(KauriFrameBuffer& f, const Offsets& o, uint8_t level, Chain& chain) {
  const int32_t base = port_screen().base_mode;
  const int32_t sx = arcade_byte(0xC809) << 8 | arcade_byte(0xC808);
  const int32_t sy = arcade_byte(0xC80B) << 8 | arcade_byte(0xC80A);
  int32_t n = 0;
  // A 256-pixel span scrolled by part of a tile touches 17 tiles; 17 * 17 = 289 quads fill the
  // pool exactly.
  for (int32_t i = 0; i <= 16; ++i) {
    for (int32_t j = 0; j <= 16; ++j) {
      const uint32_t e = uint32_t((((sy >> 4) + i) & 31) + 32 * (((sx >> 4) + j) & 31));
      const uint8_t attr = arcade_byte(0xDC00 + e);
      const int32_t tile = arcade_byte(0xD800 + e) | (attr >> 6) << 8;
      const int32_t a = 16 * i - (sy & 15), b = 239 + (sx & 15) - 16 * j;
      int32_t x = 0, y = 0, w = 16;
      if (base == 0) {
        // Spacing narrows along with width: with game_x = -48 and no scroll, i = 0 and 1 give x =
        // 42 and 56, leaving no gap.
        x = (a - o.game_x) * 14 / 16, w = 14, y = b - o.game_y;
      } else if (base == 1) {
        x = a - o.game_x, y = b - o.game_y;
      } else {
        x = 16 * j - o.game_x - (sx & 15), y = a - o.game_y;
      }
      // A page holds 14 by 14 tiles behind a 16-texel margin. Tile 500 is number 108 on the third
      // page: u = 10 * 16 + 16 = 176, v = 7 * 16 + 16 = 128, page 6 + 2 = 8.
      const int32_t t = tile % 196;
      PrimPolyFT4* q = &f.background[n++];
      Quad(q, x, y, w, 16, t % 14 * 16 + 16, t / 14 * 16 + 16, CornersOf(base < 2, (attr >> 4) & 3, 16),
           kauri_palettes.background[attr & 15], PageWord(6 + tile / 196), level);
      chain.Add(q);
    }
  }
}

// Walks the four-byte entries downward, so lower addresses are chained after higher ones. 0xFFFC
// to 0xFE04 is 127 entries, one for each quad in the pool.
void Sprites(KauriFrameBuffer& f, const Offsets& o, uint8_t level, Chain& chain) {
  const int32_t base = port_screen().base_mode;
  int32_t n = 0;
  // The word at 0xFE00 is not drawn.
  for (uint32_t at = 0xFFFC; at >= 0xFE04; at -= 4) {
    const uint32_t c = uint32_t(arcade_byte(at)) | uint32_t(arcade_byte(at + 1)) << 8 |
                       uint32_t(arcade_byte(at + 2)) << 16 | uint32_t(arcade_byte(at + 3)) << 24;
    // Bits 14-15 extend the tile number. If the first two bytes are 0x34 and 0x55, the tile is
    // 0x134, palette 1, flip 1, and the high position bit is set.
    const int32_t tile = int32_t((c & 0xFF) | (c & 0xC000) >> 6);
    const int32_t x8 = int32_t(c >> 16 & 0xFF), y8 = int32_t(c >> 24 & 0xFF), high = int32_t(c >> 8 & 1);
    int32_t x = 0, y = 0, w = 16;
    if (base == 0) {
      x = (x8 - o.game_x) * 14 / 16, w = 14, y = 239 + 256 * high - y8 - o.game_y;
    } else if (base == 1) {
      x = x8 - o.game_x, y = 239 + 256 * high - y8 - o.game_y;
    } else {
      x = y8 + 256 * high - o.game_x, y = x8 - o.game_y;
    }
    const int32_t t = tile % 196;
    PrimPolyFT4* q = &f.sprites[n++];
    Quad(q, x, y, w, 16, t % 14 * 16 + 16, t / 14 * 16 + 16, CornersOf(base < 2, int32_t(c >> 10 & 3), 16),
         kauri_palettes.sprites[(c >> 12) & 3], PageWord(22 + tile / 196), level);
    chain.Add(q);
  }
}

// Blank cells (code 32) take no quad, so the kTextQuads limit counts visible characters; after 512
// of them the rest of the plane is left out.
void Text(PrimPolyFT4* quads, const uint32_t* plane, int32_t ox, int32_t oy, bool rows_from_map, uint8_t level,
          Chain& chain) {
  int32_t n = 0;
  for (int32_t row = 0; row < kPlaneSide && n < kTextQuads; ++row) {
    for (int32_t col = 0; col < kPlaneSide && n < kTextQuads; ++col) {
      const uint32_t cell = plane[row * kPlaneSide + col];
      const int32_t code = int32_t(cell & 0xFFFF);
      if (code == 32) continue;
      int32_t x = 8 * col - ox, y = 8 * row - oy;
      if (rows_from_map) {
        const ColumnMapEntry& e = column_map.rows[row];
        y = e.line - oy * 14 / 16;
        if (e.flag < 0) x = x * 14 / 16;
      }
      const int32_t k = code % 784;
      PrimPolyFT4* q = &quads[n++];
      Quad(q, x, y, 8, 8, k % 28 * 8 + 16, k / 28 * 8 + 16, CornersOf((cell & 0xC0000000u) != 0, 0, 8),
           kauri_palettes.text[(cell >> 16) & 0x1F], PageWord(27 + code / 784), level);
      chain.Add(q);
    }
  }
}

void CellMap(KauriFrameBuffer& f, const Offsets& o, uint8_t level, Chain& chain) {
  const PortScreen& s = port_screen();
  KauriScreen& k = kauri_screen;
  int32_t sx = 0, sy = 0;
  if (s.mode == 3) {
    // The counters move only when this layer is drawn. They wrap at 96 and 128 pixels, so the
    // scroll wraps without a jump only if the map repeats every 12 and 16 cells.
    k.counters[0] = (k.counters[0] + 1) % 96;
    k.counters[1] = (k.counters[1] + 1) % 128;
    if (s.base_mode == 2) {
      sx = 96 - k.counters[0], sy = k.counters[1];
    } else {
      sx = k.counters[1], sy = k.counters[0];
    }
  }
  f.cell_mode.head.r = f.cell_mode.head.g = f.cell_mode.head.b = level;
  // Fixed-size sprites carry no texture page, so the draw-mode packet that sets it must come
  // before them in the chain.
  chain.Add(&f.cell_mode, false);
  int32_t n = 0;
  for (int32_t row = 0; row < 31; ++row) {
    for (int32_t col = 0; col < 49; ++col) {
      // Each of the 31 * 49 = 1519 cells owns one sprite, taken before the skip test; a skipped
      // cell just leaves its sprite unlinked.
      PrimSprtFixed* p = &f.cells[n++];
      const uint32_t cell = cell_map[((sy / 8 + row) & 63) * kCellMapSide + ((sx / 8 + col) & 63)];
      const uint32_t index = (cell >> 16) & 15;
      if ((cell & 0xFFFF) == 0 || int32_t(index) >= kauri_palettes.cell_count) continue;
      p->x = int16_t(8 * col - (sx & 7) - o.cell_x);
      p->y = int16_t(8 * row - (sy & 7) - o.cell_y);
      p->u = uint8_t((cell & 0x1F) * 8);
      p->v = uint8_t(((cell >> 5) & 0x1F) * 8);
      p->clut = kauri_palettes.cells[index];
      p->head.r = p->head.g = p->head.b = level;
      chain.Add(p);
    }
  }
  // The moves copy lines of cells already drawn and the borders go over the result, so both must
  // follow the sprites.
  for (PrimMoveImage& m : f.moves) chain.Add(&m, false);
  for (PrimTile& t : f.borders) chain.Add(&t, false);
}

// Mode 4's fade of the frame artwork.
void CellMapFade() {
  // set_screen_mode starts the count at 300 and the level at -240. The count drops before the
  // test, so 299 to 241 raises the level 59 times, to -4; it then holds until 60 to 1 lowers it
  // again.
  KauriScreen& k = kauri_screen;
  int32_t& level = port_screen().fade_level;
  --k.counters[0];
  if (k.counters[0] > 240) {
    level += 4;
  } else if (k.counters[0] >= 1 && k.counters[0] <= 60) {
    level -= 4;
  }
  screen_fade_apply();
}

void SetLineMoves(KauriFrameBuffer& f, int32_t buffer) {
  const PortScreen& s = port_screen();
  const int16_t down = int16_t(buffer * 256);
  for (int32_t k = 0; k < kLineMoves; ++k) {
    const LineMove& m = s.lines[k];
    const VramRect r{0, int16_t(m.source_y + down), 320, m.height};
    prim_set_draw_move(&f.moves[k], &r, 0, m.dest_y + down);
  }
  f.borders[0].x = 0, f.borders[0].y = 0, f.borders[0].w = 320, f.borders[0].h = s.top_band;
  f.borders[1].x = 0, f.borders[1].y = s.bottom_start, f.borders[1].w = 320, f.borders[1].h = s.bottom_band;
}

}  // namespace

const KauriRenderCounts& kauri_render_counts() { return g_counts; }

void kauri_layer_setup(int32_t buffer) {
  const uint32_t at = uint32_t(reinterpret_cast<uintptr_t>(kauri_frame_buffers));
  if (!PortPacketAreas().Holds(at, sizeof kauri_frame_buffers)) {
    PortPacketAreas().Add(kauri_frame_buffers, sizeof kauri_frame_buffers);
  }
  KauriFrameBuffer& f = kauri_frame_buffers[buffer & 1];
  PortScreen& s = port_screen();
  const int32_t was = s.buffer;
  s.buffer = buffer & 1;
  for (int32_t l = 0; l < kLayerCount; ++l) {
    const bool game = l == kLayerBackground || l == kLayerSprites;
    layer_set_clip_area(&f.heads[l], game ? kauri_screen.game_clip : kauri_screen.frame_clip);
  }
  s.buffer = was;
  for (PrimPolyFT4& q : f.background) prim_set_poly_ft4(&q);
  for (PrimPolyFT4& q : f.sprites) prim_set_poly_ft4(&q);
  for (auto& layer : f.text) {
    for (PrimPolyFT4& q : layer) prim_set_poly_ft4(&q);
  }
  prim_set_draw_mode(&f.cell_mode, 0, 0, PageWord(14));
  for (PrimSprtFixed& p : f.cells) {
    prim_set_sprt8(&p);
    p.head.r = p.head.g = p.head.b = 128;
  }
  SetLineMoves(f, buffer & 1);
  for (PrimTile& t : f.borders) {
    prim_set_tile(&t);
    t.head.r = t.head.g = t.head.b = 0;
  }
  prim_set_poly_ft4(&f.overlay);
  for (int32_t k = 0; k < kSideQuads; ++k) {
    PrimPolyFT4& q = f.side[k];
    prim_set_poly_ft4(&q);
    // Five 64-pixel strips make up the 320-pixel picture, each with its own page. All corners
    // start at texel 0, then the far ones are set to the last texel, 63 and 223.
    const uint16_t page = gpu_get_tpage_x320(2, 0, 320 + 64 * k, 0);
    Quad(&q, 64 * k, 8, 64, 224, 0, 0, CornersOf(false, 0, 0), 0, page, 128);
    q.u1 = q.u3 = 63;
    q.v2 = q.v3 = 223;
  }
  // Link each pool head to tail.
  auto link = [](auto* pool, int32_t n) {
    for (int32_t k = 0; k + 1 < n; ++k) prim_set_next(&pool[k], &pool[k + 1]);
  };
  link(f.background, kBackgroundQuads);
  link(f.sprites, kSpriteQuads);
  link(f.text[0], kTextQuads);
  link(f.text[1], kTextQuads);
  link(f.cells, kCellSprites);
  link(f.side, kSideQuads);
}

int32_t kauri_frame_render() {
  PortScreen& s = port_screen();
  s.buffer ^= 1;
  KauriFrameBuffer& f = kauri_frame_buffer();
  uint32_t* ot = f.envs.ot;
  ot_clear(ot, kFrameEntries);
  std::memset(&g_counts, 0, sizeof g_counts);
  const int8_t* slots = kKauriSlots[s.mode];
  const uint8_t* bright = kauri_screen.brightness;
  const Offsets o = LayerOffsets();
  auto head = [&](int32_t layer, bool game) {
    const bool offset_y = !(game && s.mode == 0);
    layer_set_clip_area(&f.heads[layer], game ? kauri_screen.game_clip : kauri_screen.frame_clip, offset_y);
    return Chain(&f.heads[layer]);
  };
  auto draws = [&](int32_t layer) { return slots[layer] >= 0 && bright[layer] != 0; };
  if (draws(kLayerBackground)) {
    Chain c = head(kLayerBackground, true);
    Background(f, o, bright[kLayerBackground], c);
    Link(ot, slots[kLayerBackground], c);
    g_counts.drawn[kLayerBackground] = c.count;
  }
  if (draws(kLayerSprites)) {
    Chain c = head(kLayerSprites, true);
    Sprites(f, o, bright[kLayerSprites], c);
    Link(ot, slots[kLayerSprites], c);
    g_counts.drawn[kLayerSprites] = c.count;
  }
  // The brightness array has six entries and this layer is the seventh, so only its slot is
  // tested.
  if (slots[kLayerSide] >= 0) {
    // Its draw area at the back, its quads at its own entry.
    Chain area = head(kLayerSide, false);
    Link(ot, 0, area);
    Chain c(&f.side[0]);
    for (int32_t k = 1; k < kSideQuads; ++k) c.Add(&f.side[k]);
    Link(ot, slots[kLayerSide], c);
    g_counts.drawn[kLayerSide] = kSideQuads;
  }
  const int32_t shown = GetScreenOrientation() == 1 ? 1 : 0;
  for (int32_t t = 0; t < 2; ++t) {
    const int32_t layer = kLayerTextA + t;
    if (!draws(layer)) continue;
    Chain c = head(layer, false);
    const bool a = t == 0;
    Text(f.text[t], text_planes.cells[t][shown], a ? o.game_x : o.text_x, a ? o.game_y : o.text_y,
         a && s.mode == 0, bright[layer], c);
    Link(ot, slots[layer], c);
    g_counts.drawn[layer] = c.count;
  }
  // The fade rewrites the brightness bytes, so it must run before the cell map's test reads them.
  if (s.mode == 4) CellMapFade();
  if (draws(kLayerCellMap)) {
    Chain c = head(kLayerCellMap, false);
    SetLineMoves(f, s.buffer);
    CellMap(f, o, bright[kLayerCellMap], c);
    Link(ot, slots[kLayerCellMap], c);
    g_counts.drawn[kLayerCellMap] = c.count;
  }
  if (kauri_screen.overlay && draws(kLayerOverlay)) {
    Chain c = head(kLayerOverlay, false);
    c.Add(&f.overlay);
    Link(ot, slots[kLayerOverlay], c);
    g_counts.drawn[kLayerOverlay] = c.count;
  }
  gpu_put_disp_env(&f.envs.disp);
  gpu_put_draw_env(&f.envs.draw);
  gpu_draw_ot_sp(ot);
  // A display change is kept no longer than the end of the draw.
  if (kauri_screen.display_state != -1) kauri_screen.display_state = -1;
  pad_read_frame();
  pad_vib_step();
  cd_audio_step();
  return kauri_effect_frame();
}
