// The frame render and the layer builders: the background from the data
// area's map, the 104 object records' sprites, the two character layers,
// the plane from the cell map, mode 0's line strips and mode 3's overlay
// slot, each a chain of packets behind its draw area, linked into the
// mode's ordering-table entry.
#include <cstring>

#include "platform/byte_order.h"
#include "portlayer/juniper_build.h"
#include "portlayer/kauri_build.h"
#include "portlayer/layer_chain.h"
#include "portlayer/text_planes.h"
#include "shell/title/title_settings.h"
#include "titles/larch/core/work.h"
#include "titles/larch/port/display.h"
#include "titles/larch/port/files.h"
#include "titles/larch/port/input.h"
#include "titles/larch/port/port_state.h"
#include "titles/larch/port/sound.h"

namespace {

LarchRenderCounts g_counts;

// A quad's corner texels {u, v} (top-left, top-right, bottom-left,
// bottom-right) for a tile of side s: the picture upright (orientations 0
// and 1) or turned a quarter clockwise (orientation 2, where the game's up
// is the screen's right), then flipped down (bit 0) and across (bit 1) in
// the tile.
using Corners = QuadCorners;
constexpr uint8_t kUpright[4][2] = {{0, 0}, {1, 0}, {0, 1}, {1, 1}};
constexpr uint8_t kTurned[4][2] = {{0, 1}, {0, 0}, {1, 1}, {1, 0}};

// Flips act on the texel corners after the turn. With turned, flip 1 and s 16, the top-left corner
// starts as {0, 1}, v becomes 0 and the result is {0, 0}. The far corners get s itself, one past
// the tile's last texel.
Corners CornersOf(bool turned, int32_t flip, int32_t s) {
  Corners c{};
  for (int32_t k = 0; k < 4; ++k) {
    int32_t u = turned ? kTurned[k][0] : kUpright[k][0];
    int32_t v = turned ? kTurned[k][1] : kUpright[k][1];
    if (flip & 1) v = 1 - v;
    if (flip & 2) u = 1 - u;
    c.u[k] = uint8_t(u * s);
    c.v[k] = uint8_t(v * s);
  }
  return c;
}

// The tiles of a cell's four quads (rows, then columns) by its flip.
constexpr uint8_t kTileOrder[4][4] = {{0, 1, 2, 3}, {1, 0, 3, 2}, {2, 3, 0, 1}, {3, 2, 1, 0}};

// The texture-page word of a page number (its low five bits), made once.
struct PageWords {
  uint16_t words[32];
  PageWords() {
    // Pages are 64 apart across, 16 to a row, with the second row at 256: page 22 is at (384,
    // 256).
    for (int32_t p = 0; p < 32; ++p) words[p] = gpu_get_tpage_x320(0, 0, (p & 15) * 64, (p & 16) ? 256 : 0);
  }
};
uint16_t PageWord(int32_t page) {
  static const PageWords kWords;
  return kWords.words[page & 31];
}

// The corner tables of both orientations' flips, for 16 x 16 and 8 x 8.
struct CornerTables {
  Corners tiles[2][4], chars[2];
  CornerTables() {
    for (int32_t turned = 0; turned < 2; ++turned) {
      for (int32_t flip = 0; flip < 4; ++flip) tiles[turned][flip] = CornersOf(turned != 0, flip, 16);
      chars[turned] = CornersOf(turned != 0, 0, 8);
    }
  }
};
const CornerTables& Tables() {
  static const CornerTables kTables;
  return kTables;
}

using Chain = LayerChain;

int32_t Orientation() { return port_screen().base_mode; }

// The background's offsets: dy 0 in mode 0.
int32_t GameDy() { return larch_display.mode == 0 ? 0 : larch_display.bg_y; }

// Where a 16 x 16 piece at row position a and column position b goes.
void Place(int32_t a, int32_t b, int32_t* x, int32_t* y, int32_t* w) {
  // The row position a runs up the screen in orientations 0 and 1, hence the subtraction, and
  // across it in orientation 2. Orientation 0 also narrows columns to 14/16: with no offsets, a 32
  // and b 48 give x 42, y 207 and width 14.
  const int32_t dx = larch_display.bg_x, dy = GameDy();
  switch (Orientation()) {
    case 0:
      *x = (b - dx) * 14 / 16, *w = 14, *y = 239 - a - dy;
      break;
    case 1:
      *x = b - dx, *w = 16, *y = 241 - a - dy;
      break;
    default:
      *x = a - dx, *w = 16, *y = b - dy;
      break;
  }
}

// A tile or sprite number's page and texel origin (15 x 15 pieces of 16 x 16
// from texel (8, 8)).
void PieceTexels(int32_t t, int32_t* u, int32_t* v) {
  // Gives only the place within a page; the caller works out the page itself. Number 230 is slot
  // 5, so u 88 and v 8. The last slot, 224, ends at texel 248, which still fits a byte.
  const int32_t slot = t % 225;
  *u = (slot % 15) * 16 + 8;
  *v = (slot / 15) * 16 + 8;
}

void Background(LarchFrameBuffer& f, uint8_t level, Chain& chain) {
  const LarchWork& w = larch_work;
  const bool turned = Orientation() == 2;
  // A map row is 8 cells of 4 bytes and stands 32 pixels high, so one byte of scroll_pos equals
  // one pixel: 0x125 starts at byte 0x120 with the first row 5 pixels back.
  const uint32_t row_at = w.scroll_pos & 0xFFE0u;
  int32_t e = -(w.scroll_pos & 31);
  if (larch_port.run_state == 0 && larch_display.mode == 1 && larch_flags.tour_showing != 0) e += 16;
  const int32_t f0 = -(w.scroll_x & 255);
  int32_t n = 0;
  // Nine rows where eight would fill 256 pixels, so that a start as far back as -31 still reaches
  // 257.
  for (int32_t r = 0; r < 9; ++r, e += 32) {
    const uint8_t* row = larch_data_area + ((row_at + 32u * uint32_t(r)) & 0xFFFFu);
    for (int32_t c = 0; c < 8; ++c) {
      // Cell bits 6-7 are the flip, 8-11 the palette, 16-23 and 28-31 the tile group. 0x30020140
      // has flip 1, palette 1 and group 2 x 16 + 3 = 35, so its tiles are 140-143.
      const uint32_t g = pf::Le32(row + 4 * c);
      const int32_t flip = int32_t(g >> 6) & 3;
      const uint16_t clut = larch_palettes.background[(g >> 8) & 15];
      const int32_t base = int32_t(((g >> 16) & 0xFF) * 16 + (g >> 28)) * 4;
      const Corners& corners = Tables().tiles[turned][flip];
      for (int32_t k = 0; k < 4; ++k) {
        // The order table moves the four tiles and the corners mirror each one; a flipped cell
        // needs both.
        const int32_t t = base + kTileOrder[flip][k];
        const int32_t a = e + 16 * (k & 1);
        const int32_t b = (f0 + 32 * c + 16 * (k >> 1)) & 255;
        int32_t x = 0, y = 0, wd = 16, u = 0, v = 0;
        Place(a, b, &x, &y, &wd);
        PieceTexels(t, &u, &v);
        const int32_t page = t < 320 ? 22 + t / 225 : 24 + (t - 320) / 225;
        PrimPolyFT4* q = &f.background[n++];
        layer_quad_set(q, x, y, wd, 16, u, v, corners, clut, PageWord(page), level);
        chain.Add(q);
      }
    }
  }
}

void Sprites(LarchFrameBuffer& f, uint8_t level, Chain& chain) {
  const LarchWork& w = larch_work;
  const bool turned = Orientation() == 2;
  const int32_t dx = larch_display.bg_x, dy = GameDy();
  int32_t n = 0;
  // Runs from the last object down, so object 0 joins the chain last.
  for (int32_t i = kLarchObjects - 1; i >= 0; --i) {
    const LarchObject& o = w.objects[i];
    int32_t bank = o.attr >> 6;
    // The latch switches bank 3 to one of banks 3-10. Attribute 0xC5 with latch 2 and pattern 7
    // gives bank 5, number 1287, page 11 and palette 5.
    if (bank == 3) bank = (w.bank_latch & 7) + 3;
    const int32_t number = bank * 256 + o.pattern;
    // Bit 0x20 takes 256 off the position, which lets a sprite stand partly beyond the edge: o.y
    // 250 with it set means -6.
    const int32_t high = (o.attr & 0x20) ? 256 : 0;
    int32_t x = 0, y = 0, wd = 16, u = 0, v = 0;
    switch (Orientation()) {
      case 0:
        x = (o.x - dx) * 14 / 16, wd = 14, y = high - o.y - dy + 239;
        break;
      case 1:
        x = o.x - dx, y = high - o.y - dy + 241;
        break;
      default:
        x = o.y - high - dx, y = o.x - dy;
        break;
    }
    PieceTexels(number, &u, &v);
    PrimPolyFT4* q = &f.sprites[n++];
    layer_quad_set(q, x, y, wd, 16, u, v, Tables().tiles[turned][(o.attr & 0x10) ? 2 : 0], larch_palettes.sprites[o.attr & 15],
         PageWord(6 + number / 225), level);
    chain.Add(q);
  }
}

void Characters(PrimPolyFT4* quads, const uint32_t* plane, bool second, uint8_t level, Chain& chain) {
  const LarchDisplay& d = larch_display;
  const bool turned = Orientation() == 2;
  const Corners& corners = Tables().chars[turned];
  const bool rows = column_map.set > 0;
  int32_t n = 0;
  // Both loops stop at kLarchCharQuads, so a fuller plane loses its later cells rather than
  // running past the quads.
  for (int32_t i = 0; i < kPlaneSide && n < kLarchCharQuads; ++i) {
    for (int32_t j = 0; j < kPlaneSide && n < kLarchCharQuads; ++j) {
      const uint32_t cell = plane[i * kPlaneSide + j];
      const int32_t k = int32_t(cell & 0xFFFF);
      if (uint32_t(k) == kLarchBlank) continue;
      const uint32_t palette = (cell >> 16) & 0x3F;
      if (palette >= 48) continue;  // no colour of that number
      int32_t x = 8 * j, y = 8 * i;
      if (!second) {
        x = 8 * j - d.char_x;
        y = 8 * i - d.char_y;
        // The row map takes precedence over text_squeeze, and only its rows with a negative flag
        // are narrowed across.
        if (rows) {
          const ColumnMapEntry& e = column_map.rows[i];
          y = e.line - d.char_y * 14 / 16;
          if (e.flag < 0) x = (8 * j - d.char_x) * 14 / 16;
        } else if (larch_port.text_squeeze != 0) {
          // Narrows a 328-pixel row to 320: column 41 lands at 320 instead of 328, before the
          // scroll offset.
          x = j * 2560 / 328 - d.char_x;
        }
      }
      // A page holds 31 x 31 characters starting at texel (4, 4). Code 1000 is on page 30 at slot
      // 39, so u 68 and v 12.
      const int32_t c = k % 961;
      PrimPolyFT4* q = &quads[n++];
      layer_quad_set(q, x, y, 8, 8, (c % 31) * 8 + 4, (c / 31) * 8 + 4, corners, larch_palettes.chars[palette], PageWord(29 + k / 961),
           level);
      chain.Add(q);
    }
  }
}

void Plane(LarchFrameBuffer& f, uint8_t level, Chain& chain) {
  LarchDisplay& d = larch_display;
  int32_t sx = 0, sy = 0;
  // The scroll moves only on frames that draw the plane, since larch_frame_render skips this call
  // at brightness 0. plane_h repeats after 128 steps and plane_v after 96.
  if (d.mode == 3) {
    d.plane_h = (d.plane_h + 1) & 127;
    d.plane_v = (d.plane_v + 1) % 96;
    if (Orientation() == 2) {
      sx = 96 - d.plane_v, sy = d.plane_h;
    } else {
      sx = d.plane_h, sy = d.plane_v;
    }
  }
  f.plane_mode.head.r = f.plane_mode.head.g = f.plane_mode.head.b = level;
  // The sprites that follow carry a palette but no texture page, so this draw-mode packet has to
  // go ahead of them.
  chain.Add(&f.plane_mode, false);
  int32_t n = 0;
  for (int32_t i = 0; i < kLarchPlaneRows; ++i) {
    for (int32_t j = 0; j < kLarchPlaneColumns; ++j) {
      PrimSprtFixed* p = &f.plane[n++];
      // The scroll splits into whole cells here and a remainder below: sx 13 starts at column 1
      // and shifts left by 5. The masks wrap the map at 64 cells.
      const uint32_t w = cell_map[((sy / 8 + i) & 63) * kCellMapSide + ((sx / 8 + j) & 63)];
      // Patterns use palettes 0-3; a cell whose palette has no id (5 of
      // them, rows 6-10) is not drawn.
      const uint32_t index = (w >> 16) & 15;
      if ((w & 0xFFFF) == 0 || index >= 5) continue;
      p->x = int16_t(8 * j - d.plane_x - (sx & 7));
      p->y = int16_t(8 * i - d.plane_y - (sy & 7));
      // Patterns lie 32 to a row: 69 is column 5, row 2, so u 40 and v 16.
      p->u = uint8_t((w & 31) * 8);
      p->v = uint8_t(((w >> 5) & 31) * 8);
      p->clut = larch_palettes.plane[index];
      p->head.r = p->head.g = p->head.b = level;
      chain.Add(p);
    }
  }
}

// Mode 4's title fade over its 300 frames.
void PlaneFade() {
  LarchDisplay& d = larch_display;
  if (d.plane_timer <= 0) return;
  --d.plane_timer;
  int32_t& level = port_screen().fade_level;
  // The timer is counted down first, so from 300 the level climbs by 4 at 299-241, holds at 240-61
  // and drops by 4 at 60-0.
  if (d.plane_timer > 240) {
    level += 4;
  } else if (d.plane_timer <= 60) {
    level -= 4;
  }
  larch_fade_apply();
}

void SetStrips(LarchFrameBuffer& f, int32_t buffer) {
  const PortScreen& s = port_screen();
  for (int32_t k = 0; k < kLineMoves; ++k) {
    const LineMove& m = s.lines[k];
    // The two buffers lie 256 lines apart: dest_y 10 becomes 266 in buffer 1.
    const VramRect r{0, int16_t(m.dest_y + buffer * 256), s.width, m.height};
    prim_set_draw_area(&f.strips[k], &r);
  }
}

}  // namespace

const LarchRenderCounts& larch_render_counts() { return g_counts; }

// Has to run for a buffer before that buffer is rendered: the render fills in positions, texels,
// palettes and levels and relies on the packets being initialised here.
void larch_layer_setup(int32_t buffer) {
  LarchFrameBuffer& f = larch_frame_buffers[buffer & 1];
  for (PrimDrawArea& h : f.heads) prim_set_draw_area(&h, &larch_display.clip_b);
  for (PrimPolyFT4& q : f.background) prim_set_poly_ft4(&q);
  for (PrimPolyFT4& q : f.sprites) prim_set_poly_ft4(&q);
  for (auto& layer : f.chars) {
    for (PrimPolyFT4& q : layer) prim_set_poly_ft4(&q);
  }
  prim_set_draw_mode(&f.plane_mode, 0, 0, PageWord(27));
  for (PrimSprtFixed& p : f.plane) {
    prim_set_sprt8(&p);
    p.head.r = p.head.g = p.head.b = 128;
  }
  SetStrips(f, buffer & 1);
  // The strips are linked to each other only here; larch_frame_render relies on that when it takes
  // them as a ready chain.
  for (int32_t k = 0; k + 1 < kLineMoves; ++k) prim_set_next(&f.strips[k], &f.strips[k + 1]);
}

int32_t larch_frame_render() {
  PortScreen& s = port_screen();
  LarchDisplay& d = larch_display;
  // The flip comes first, so the frame is built in the other buffer from the one submitted last.
  s.buffer ^= 1;
  LarchFrameBuffer& f = larch_frame_buffer();
  uint32_t* ot = f.envs.ot;
  ot_clear(ot, kFrameEntries);
  g_counts = LarchRenderCounts{};
  static constexpr int8_t kNone[kLarchLayers] = {-1, -1, -1, -1, -1, -1, -1};
  // A mode outside the table gets -1 for each layer, so draws() refuses them all and no layer is
  // linked.
  const int8_t* slots = d.mode >= 0 && d.mode < kLarchModes ? kLarchModeSlots[d.mode] : kNone;
  const uint8_t* bright = d.brightness;
  auto head = [&](int32_t layer, bool game) {
    layer_set_clip_area(&f.heads[layer], game ? d.clip_a : d.clip_b);
    return Chain(&f.heads[layer]);
  };
  auto link = [&](int32_t layer, const Chain& c) {
    ot_add_prims(&ot[slots[layer]], c.first, c.last);
    g_counts.linked[layer] = true;
    g_counts.drawn[layer] = c.count;
  };
  // The sprites, character layer 2 and the plane are left out at brightness
  // 0; the background is drawn black.
  auto draws = [&](int32_t layer) {
    const bool dims = layer == kLarchSprites || layer == kLarchChars2 || layer == kLarchPlane;
    return slots[layer] >= 0 && !(dims && bright[layer] == 0);
  };
  if (draws(kLarchBackground)) {
    Chain c = head(kLarchBackground, true);
    Background(f, bright[kLarchBackground], c);
    link(kLarchBackground, c);
  }
  if (draws(kLarchSprites)) {
    Chain c = head(kLarchSprites, true);
    Sprites(f, bright[kLarchSprites], c);
    link(kLarchSprites, c);
  }
  if (draws(kLarchStrips) && larch_flags.intro_showing != 0) {
    SetStrips(f, s.buffer);
    // The strips are not passed through Add, so the chain's end and count are set by hand.
    Chain c(&f.strips[0]);
    c.last = &f.strips[kLineMoves - 1];
    c.count = kLineMoves;
    link(kLarchStrips, c);
  }
  if (draws(kLarchOverlay)) link(kLarchOverlay, head(kLarchOverlay, false));
  const int32_t shown = GetScreenOrientation() == 1 ? 1 : 0;
  for (int32_t t = 0; t < 2; ++t) {
    const int32_t layer = kLarchChars2 + t;
    if (!draws(layer)) continue;
    Chain c = head(layer, false);
    Characters(f.chars[t], text_planes.cells[t][shown], t == 1, bright[layer], c);
    link(layer, c);
  }
  if (d.mode == 4) PlaneFade();
  if (draws(kLarchPlane)) {
    Chain c = head(kLarchPlane, false);
    Plane(f, bright[kLarchPlane], c);
    link(kLarchPlane, c);
  }
  gpu_put_draw_env(&f.envs.draw);
  gpu_put_disp_env(&f.envs.disp);
  gpu_draw_ot_sp(ot);
  d.display_change = -1;
  // The pad records are updated after the frame is handed over, so the end-of-game check that
  // larch_pass_end makes next works on this frame's buttons.
  larch_pads_step();
  larch_effects_delayed_step();
  return 0;
}
