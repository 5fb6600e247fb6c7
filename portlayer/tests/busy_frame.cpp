/*
 * Builds synthetic frames of drawing packets, with the texture pages and palettes they use, to
 * load the ordering-table draw. The pages and palettes are uploaded to the emulated video memory
 * by one call; each build then refills a single static set of pools and links it into a 16-entry
 * table. Scroll layers, sprites and borders go into fixed entries, which set their depth. The
 * frame kind decides how many cells are drawn and how often the palette changes, and the step
 * scrolls them. Pages must be filled first for the packets to find their texels.
 */
#include "portlayer/tests/busy_frame.h"

#include <cstring>

#include "portlayer/prim.h"
#include "portlayer/vram.h"

namespace porttest {
namespace {

constexpr int32_t kSprites = 256;
constexpr int32_t kLayer1Cols = 49, kLayer1Rows = 31;
constexpr int32_t kLayer2Cols = 25, kLayer2Rows = 16;
constexpr int32_t kLayer3Cols = 13, kLayer3Rows = 9;
// 256 + 1519 + 800 + 117 = 2692, the most packets Hang can be given in one frame; each takes one
// mode packet from the pool.
constexpr int32_t kCells = kSprites + kLayer1Cols * kLayer1Rows + 2 * kLayer2Cols * kLayer2Rows + kLayer3Cols * kLayer3Rows;

// The pools of one frame, as the renderer keeps them in module data.
struct Pools {
  uint32_t table[16];
  PrimSprt sprites[kSprites];
  PrimSprt layer1[kLayer1Cols * kLayer1Rows];
  PrimSprtFixed layer2[2 * kLayer2Cols * kLayer2Rows];
  PrimSprt layer3[kLayer3Cols * kLayer3Rows];
  PrimDrawMode modes[kCells];
  PrimTile borders[4];
};
// One set for all frames: the next build overwrites the packets and the table that an earlier
// BusyFrame points to.
Pools g_pools;
int32_t g_modes = 0;

// Pages: 0-1 ground tiles (32 x 32), 2-3 striped blocks (16 x 16), 4 frames
// (8 x 8), 5-7 round sprites (16 x 16 cells).
constexpr int32_t kGroundPage = 0, kBlockPage = 2, kFramePage = 4, kSpritePage = 5;

uint8_t GroundTexel(int32_t page, int32_t u, int32_t v) {
  // Texel values are 0 to 15. Here u = 33, v = 5 lies in tile 1, band 1, and gives 1 + (1 + 1) %
  // 14 = 3. The result is never 0, so the ground has no holes.
  const int32_t tile = (u / 32) + (v / 32) * 8 + page * 64;
  if (u % 32 == 0 || v % 32 == 0) return 15;
  return uint8_t(1 + ((v % 32) / 4 + tile) % 14);
}

uint8_t BlockTexel(int32_t page, int32_t u, int32_t v) {
  const int32_t tile = (u / 16) + (v / 16) * 16 + page * 256;
  // Diagonal stripes: sums 0-3, 12-15 and 24-27 are clear.
  if (((u % 16) + (v % 16)) / 4 % 3 == 0) return 0;  // the ground shows through
  return uint8_t(1 + (tile % 13));
}

uint8_t FrameTexel(int32_t, int32_t u, int32_t v) {
  const int32_t x = u % 8, y = v % 8;
  // Only the rim is drawn, in 14 or 15 by turns like a chequerboard.
  return (x == 0 || y == 0 || x == 7 || y == 7) ? uint8_t(14 + ((u / 8 + v / 8) & 1)) : 0;
}

uint8_t SpriteTexel(int32_t page, int32_t u, int32_t v) {
  // Doubled coordinates put the centre between texels 7 and 8, so dx and dy run over the odd
  // numbers from -15 to 15 and the disc is symmetric.
  const int32_t dx = 2 * (u % 16) - 15, dy = 2 * (v % 16) - 15;
  const int32_t d = dx * dx + dy * dy;
  if (d > 15 * 15) return 0;
  return uint8_t(1 + (d * 6 / 225 + page + (u / 16)) % 15);
}

void UploadPage(int32_t page, uint8_t (*texel)(int32_t, int32_t, int32_t)) {
  static uint16_t pixels[64 * 256];
  for (int32_t v = 0; v < 256; ++v) {
    for (int32_t x = 0; x < 64; ++x) {
      uint16_t w = 0;
      // Four 4-bit texels a word, the leftmost in the lowest bits; a texel above 15 would spill
      // into its neighbours. 64 words thus hold 256 texels.
      for (int32_t n = 0; n < 4; ++n) w = uint16_t(w | texel(page, x * 4 + n, v) << (4 * n));
      pixels[v * 64 + x] = w;
    }
  }
  const VramRect r = {int16_t(256 + (page % 12) * 64), int16_t((page / 12) * 256), 64, 256};
  vram_load_image(&r, pixels);
}

// Must use the same page arithmetic as UploadPage, or packets would sample another page. Page 5
// starts at x = 256 + 5 x 64 = 576.
uint16_t Tpage(int32_t page) { return gpu_get_tpage(0, 0, 256 + (page % 12) * 64, (page / 12) * 256); }

// The CLUT of group g (0 sprites, 1-3 layers), palette p: CLUT rows 480
// on, 16 columns apart.
uint16_t Clut(int32_t g, int32_t p) { return gpu_get_clut(960 + 16 * g, 480 + (p & 31)); }

uint32_t g_seed = 1;
uint32_t Next() {
  g_seed = g_seed * 1103515245u + 12345u;
  // The low bits of such a generator repeat quickly, so the lowest eight are dropped.
  return g_seed >> 8;
}

// An entry draws the packet added last first, so the mode goes in after the packet to take effect
// before it. Swapping the two adds would give the packet another one's texture page.
void Hang(uint32_t entry, void* packet, uint16_t tpage) {
  ot_add_prim(&g_pools.table[entry], packet);
  PrimDrawMode* m = &g_pools.modes[g_modes++];
  prim_set_draw_mode(m, 0, 0, tpage);
  ot_add_prim(&g_pools.table[entry], m);
}

void Cell(PrimSprt& p, int32_t x, int32_t y, int32_t w, int32_t h, int32_t u, int32_t v, uint16_t clut) {
  prim_set_sprt(&p);
  // 128 is the neutral shade: texels keep their brightness.
  p.head.r = p.head.g = p.head.b = 128;
  p.x = int16_t(x), p.y = int16_t(y), p.w = int16_t(w), p.h = int16_t(h);
  p.u = uint8_t(u), p.v = uint8_t(v), p.clut = clut;
}

}  // namespace

void FillBusyPages() {
  for (int32_t p = 0; p < 2; ++p) UploadPage(kGroundPage + p, GroundTexel);
  for (int32_t p = 0; p < 2; ++p) UploadPage(kBlockPage + p, BlockTexel);
  UploadPage(kFramePage, FrameTexel);
  for (int32_t p = 0; p < 3; ++p) UploadPage(kSpritePage + p, SpriteTexel);
  for (int32_t g = 0; g < 4; ++g) {
    for (int32_t p = 0; p < 32; ++p) {
      uint16_t colours[16];
      for (int32_t k = 0; k < 16; ++k) {
        const int32_t r = (k * 2 + p * 3 + g * 7) % 32, gr = (k * (g + 1) + 6 + p) % 32, b = (31 - k * 2 + p * 5) & 31;
        // Five bits each, red lowest. Group 0, palette 0, k = 1 gives 2, 7, 29, packed as 0x74E2.
        // Index 0 stays 0, the clear texel.
        colours[k] = k == 0 ? 0 : uint16_t(r | gr << 5 | b << 10);
      }
      colours[15] = g == 1 ? 0x0421 : colours[15];  // the ground's outlines dark
      gpu_load_clut16(colours, 960 + 16 * g, 480 + p);
    }
  }
}

BusyFrame BuildBusyFrame(Busy kind, int32_t step) {
  const bool worst = kind == Busy::kWorst;
  g_modes = 0;
  // The fixed seed makes equal arguments build equal frames.
  g_seed = 77;
  // Reverse order: the walk goes from entry 15 down to 0, so the ground in entry 9 is drawn first
  // and the borders in entry 0 cover everything.
  ot_clear_reverse(g_pools.table, 16);
  int32_t quads = 0;
  const bool picture = kind == Busy::kPicture;
  // A palette per cell in the worst frame; one per layer and row otherwise.
  auto palette = [&](int32_t cell, int32_t row) { return worst ? cell : row / 4; };

  // Scroll layer 3: 32 x 32 ground tiles, entry 9.
  const int32_t s3 = step & 31;
  for (int32_t i = 0; i < kLayer3Cols; ++i) {
    for (int32_t j = 0; j < kLayer3Rows; ++j) {
      const int32_t n = i * kLayer3Rows + j;
      // step / 32 moves the tile codes one column on just as s3 falls back to 0, so the ground
      // scrolls sideways without a jump. Code 70 is page 1, u = 6 x 32 = 192, v = 0.
      const int32_t code = (i + step / 32 + j * 3) % 128;
      PrimSprt& p = g_pools.layer3[n];
      Cell(p, 32 * i - s3, 32 * j - (step & 15), 32, 32, (code & 7) * 32, ((code >> 3) & 7) * 32, Clut(1, palette(n, j)));
      Hang(9, &p, Tpage(kGroundPage + code / 64));
      ++quads;
    }
  }
  // Scroll layer 2: 16 x 16 blocks, entry 7, their front halves in entry 6.
  for (int32_t i = 0; i < kLayer2Cols; ++i) {
    for (int32_t j = 0; j < kLayer2Rows; ++j) {
      // Keeps 2 x 2 groups of blocks in a chequerboard, so the ground stays visible between them.
      if (picture && (i / 2 + j / 2) % 2 != 0) continue;
      const int32_t n = i * kLayer2Rows + j;
      const int32_t code = (i * 5 + j) % 256;
      // Both halves lie at the same place; the second shows the next tile and, from entry 6, is
      // drawn over the first.
      for (int32_t half = 0; half < (kind == Busy::kTypical ? 1 : 2); ++half) {
        PrimSprtFixed& p = g_pools.layer2[2 * n + half];
        prim_set_sprt16(&p);
        p.head.r = p.head.g = p.head.b = 128;
        const int32_t c = code + half;
        p.x = int16_t(16 * i - (step & 15)), p.y = int16_t(16 * j);
        p.u = uint8_t((c & 15) * 16), p.v = uint8_t(c & 0xF0);
        p.clut = Clut(2, palette(n + half, j));
        Hang(half ? 6 : 7, &p, Tpage(kBlockPage + (c >> 8)));
        ++quads;
      }
    }
  }
  // Scroll layer 1: 8 x 8 frames, entry 5 (along the top in the picture).
  if (kind != Busy::kTypical) {
    for (int32_t i = 0; i < kLayer1Cols; ++i) {
      for (int32_t j = 0; j < kLayer1Rows; ++j) {
        if (picture && (j < 3 || j > 4)) continue;
        const int32_t n = i * kLayer1Rows + j;
        PrimSprt& p = g_pools.layer1[n];
        Cell(p, 8 * i - (step & 7), 8 * j, 8, 8, (n % 32) * 8, (n / 32 % 32) * 8, Clut(3, palette(n, j)));
        Hang(5, &p, Tpage(kFramePage));
        ++quads;
      }
    }
  }
  // The sprite table, entry 3: round sprites of 16 to 48 pixels.
  const int32_t sprites = worst ? kSprites : picture ? 24 : 64;
  for (int32_t s = 0; s < sprites; ++s) {
    // Size, x and y take their random numbers in this order; changing it changes the whole frame.
    const int32_t size = 16 * (1 + int32_t(Next() % 3));
    const int32_t x = int32_t(Next() % 400) - 16 + ((step * (s % 5 + 1)) % 64);
    const int32_t y = int32_t(Next() % 260) - 16;
    const int32_t page = kSpritePage + s % 3;
    PrimSprt& p = g_pools.sprites[s];
    Cell(p, x, y, size, size, (s % 8) * 16, (s / 8 % 8) * 16, Clut(0, palette(s, s / 8)));
    Hang(3, &p, Tpage(page));
    ++quads;
  }
  // Borders, entry 0: the top 16 lines, the bottom from line 240.
  const int16_t rects[4][4] = {{0, 0, 384, 16}, {0, 240, 384, 16}, {0, 0, 0, 256}, {384, 0, 0, 256}};
  for (int32_t k = 0; k < 4; ++k) {
    PrimTile& t = g_pools.borders[k];
    prim_set_tile(&t);
    t.head.r = t.head.g = t.head.b = 0;
    t.x = rects[k][0], t.y = rects[k][1], t.w = rects[k][2], t.h = rects[k][3];
    // The side borders have width 0 and are not hung. Borders and mode packets are not counted in
    // quads.
    if (t.w > 0) ot_add_prim(&g_pools.table[0], &t);
  }
  return BusyFrame{g_pools.table, quads};
}

}  // namespace porttest
