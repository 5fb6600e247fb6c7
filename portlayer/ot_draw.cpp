#include "portlayer/ot_draw.h"

#include <emmintrin.h>

#include <cmath>
#include <cstring>

#include "console/gu.h"
#include "console/kernel.h"
#include "portlayer/display.h"
#include "portlayer/env_state.h"
#include "portlayer/port_build.h"
#include "portlayer/vram.h"
#include "shell/graphics/display_frame.h"
#include "shell/system/debug_print.h"

const TexturePageMode kTexturePageModes[4] = {{256, 4}, {128, 8}, {0, -1}, {0, -1}};

namespace {

constexpr int kTexVertexType = GU_TEXTURE_16BIT | GU_COLOR_8888 | GU_VERTEX_16BIT | GU_TRANSFORM_2D;
constexpr int kFlatVertexType = GU_COLOR_8888 | GU_VERTEX_16BIT | GU_TRANSFORM_2D;
constexpr uint16_t kDepth = 0xFFFF;

// What a frame's walk leaves for the present and the shell's overlays in a
// list that the present does not restart: a full list drops the walk's
// draws instead of running past its memory.
constexpr int kListReserve = 0x8000;
constexpr int kFlushBytes = 96;  // a CLUT load, a bind and the draw's own commands
constexpr int kFlatBytes = 64;

struct DrawState {
  GpuBatch batch;
  DrawCounters counters;
  DrawDrops drops;
  uint8_t gamma[32];
  int32_t flat_index = 0;
  int16_t offset_x = 0, offset_y = 0;  // the draw offset (gfx_set_offset_center)
  int32_t scale_shift = 0;             // 1: a display larger than the frame buffer, drawn at half size
  int32_t display_flag = 1;
  TexVertex* vertices = nullptr;  // the current display list's buffer
  // Whether every pending quad is an upright rectangle with an upright
  // texture: then the batch goes to the engine as its rectangles (two
  // corners each), which draws the same pixels as the strips with less work.
  bool pending_rects = true;
  uint32_t told = 0;  // the kinds of drop reported so far (one report a kind)
};

// The rectangles' corners, by quad index.
constexpr int32_t kMaxQuadRoom = 4096;
alignas(16) TexVertex g_corners[2 * kMaxQuadRoom];

DrawState StartState() {
  DrawState s;
  for (int i = 0; i < 32; ++i) s.gamma[i] = uint8_t(i);
  return s;
}

DrawState g = StartState();

const PortBuild& Build() { return PortBuildInUse(); }

bool ListRoom(int bytes) { return sceGuCheckList() + bytes <= kDisplayListBytes - kListReserve; }

void NoteListBytes() {
  const uint32_t used = uint32_t(sceGuCheckList());
  if (used > g.counters.list_bytes) g.counters.list_bytes = used;
}

enum DropKind : uint32_t { kToldPage = 1, kToldRoom = 2, kToldList = 4, kToldEightBit = 8 };

void TellDrop(DropKind kind, const char* why) {
  if (g.told & kind) return;
  g.told |= kind;
  DebugPrint("port graphics: %s; such packets are left out (counted from here on)\n", why);
}

uint32_t Doubled(uint8_t c) { return c >= 128 ? 255u : uint32_t(c) * 2; }

uint32_t Alpha(int32_t flags) { return (flags & kPrimSemiTrans) ? 0x80000000u : 0xFF000000u; }

FlatVertex* FlatSet() { return Build().flat_ring + size_t(g.flat_index) * 4; }

void PutFlat(FlatVertex* out, uint32_t color, const int16_t (&xy)[8]) {
  for (int i = 0; i < 4; ++i) {
    out[i] = FlatVertex{color, int16_t((xy[2 * i] + g.offset_x) >> g.scale_shift),
                        int16_t((xy[2 * i + 1] + g.offset_y) >> g.scale_shift), kDepth, 0};
  }
}

void LoadClut(int32_t id, int32_t mode_code) {
  const PortBuild& b = Build();
  const int32_t colours = mode_code == 8 ? 256 : 16;
  const uint16_t* from = b.clut_cache + size_t(id) * 16;
  if (b.engine_cluts != nullptr) {
    uint16_t* to = b.engine_cluts + size_t(id) * 16;
    for (int32_t k = 0; k < colours; ++k) to[k] = clut_gamma_color(from[k]);
    from = to;
  }
  sceKernelDcacheWritebackRange(from, unsigned(colours) * 2);
  sceGuClutMode(GU_PSM_5551, 0, 0xFF, 0);
  sceGuClutLoad(colours / 16, from);
}

void BindPage(int32_t page, int32_t mode_code) {
  const PortBuild& b = Build();
  const uint16_t* p = vram_page_address(page);
  if (b.bind_writes_back_cache) {
    sceKernelDcacheWritebackAll();
    ++g.counters.cache_writebacks;
  } else {
    sceKernelDcacheWritebackRange(p, kPagePixels * 2);
  }
  if (mode_code == 8) {
    sceGuTexMode(GU_PSM_T8, 0, 0, b.layout->swizzled_8bit);
    sceGuTexImage(0, 128, 256, 128, p);
  } else {
    sceGuTexMode(GU_PSM_T4, 0, 0, b.layout->swizzled_4bit);
    sceGuTexImage(0, 256, 256, 256, p);
  }
  sceGuTexFlush();
}

void TakeIntoBatch(uint16_t tpage, uint16_t clut, int32_t mode_code) {
  g.batch.page = int16_t(tpage & 0x1F);
  g.batch.word = tpage;
  g.batch.clut = int16_t(clut);
  g.batch.mode = int16_t(mode_code);
  g.pending_rects = true;
}

// A draw area's y as the signed remainder by the build's wrap.
int16_t WrapY(int16_t y) { return int16_t(y % Build().area_wrap); }

// ---- Dispatch --------------------------------------------------------------------

enum Action : uint8_t {
  kFlush,  // any other code, and table entries
  kFlatQuad,
  kTexQuad,
  kRectangle,
  kSprite,
  kSprite8,
  kSprite16,
  kDrawArea,
  kMoveImage,
  kSetDrawMode,
  kDrawEnvironment,
};

struct DispatchTable {
  Action by_code[256];
  constexpr DispatchTable() : by_code() {
    for (Action& a : by_code) a = kFlush;
    for (int c = 0x28; c <= 0x2A; ++c) by_code[c] = kFlatQuad;
    by_code[0x2C] = by_code[0x2D] = kTexQuad;
    for (int c = 0x60; c <= 0x62; ++c) by_code[c] = kRectangle;
    for (int c = 0x64; c <= 0x66; ++c) by_code[c] = kSprite;
    by_code[0x74] = by_code[0x75] = kSprite8;
    by_code[0x7C] = by_code[0x7D] = kSprite16;
    by_code[0x80] = kDrawArea;
    by_code[0x83] = kMoveImage;
    by_code[0x84] = by_code[0x88] = kSetDrawMode;
    by_code[0x90] = kDrawEnvironment;
  }
};
constexpr DispatchTable kDispatch;

template <class P>
P Packet(uint32_t address) {
  P p;
  std::memcpy(&p, pf::FromAddr32<const void>(address), sizeof p);
  return p;
}

int32_t DrawPolyFT4(PrimPolyFT4 q, int32_t index, int32_t flags);

int32_t Dispatch(uint32_t address, uint8_t code, int32_t index) {
  const int32_t flags = code & 3;
  DrawEnv& env = MutableDrawEnv();
  switch (kDispatch.by_code[code]) {
    case kFlatQuad: {
      const PrimPolyF4 p = Packet<PrimPolyF4>(address);
      prim_f4_to_vertices(FlatSet(), &p, flags);
      gpu_draw_flat_vertices(env.tpage);
      return index;
    }
    case kTexQuad: return DrawPolyFT4(Packet<PrimPolyFT4>(address), index, flags);
    case kRectangle: {
      const PrimTile p = Packet<PrimTile>(address);
      prim_tile_to_vertices(FlatSet(), &p, flags);
      gpu_draw_flat_vertices(env.tpage);
      return index;
    }
    case kSprite: {
      const PrimSprt p = Packet<PrimSprt>(address);
      return prim_draw_sprt(&p, index, flags);
    }
    case kSprite8: {
      const PrimSprtFixed p = Packet<PrimSprtFixed>(address);
      return prim_draw_sprt8(&p, index, flags);
    }
    case kSprite16: {
      const PrimSprtFixed p = Packet<PrimSprtFixed>(address);
      return prim_draw_sprt16(&p, index, flags);
    }
    case kDrawArea: {
      const PrimDrawArea p = Packet<PrimDrawArea>(address);
      prim_apply_draw_area(&p, 0);
      return index;
    }
    case kMoveImage: return index;
    case kSetDrawMode: env.tpage = Packet<PrimDrawMode>(address).tpage; return index;
    case kDrawEnvironment: {
      const PrimDrawEnv p = Packet<PrimDrawEnv>(address);
      prim_apply_draw_env(0, &p);
      return index;
    }
    case kFlush: break;
  }
  gpu_flush_textured_batch(index);
  g.batch.page = g.batch.clut = g.batch.mode = -1;
  return index;
}

}  // namespace

// ---- Counters and state -------------------------------------------------------------

const DrawCounters& GetDrawCounters() { return g.counters; }
const DrawDrops& GetDrawDrops() { return g.drops; }
const GpuBatch& GetGpuBatch() { return g.batch; }

void ResetOtDrawForTests() { g = StartState(); }

void gpu_set_draw_offset(int16_t x, int16_t y) {
  g.offset_x = x;
  g.offset_y = y;
}

void gpu_set_draw_scale(int32_t shift) { g.scale_shift = shift; }

void gpu_set_disp_mask(int32_t on) { g.display_flag = on != 0 ? 1 : 0; }
int32_t gpu_display_flag() { return g.display_flag; }

// ---- Gamma ---------------------------------------------------------------------------

void clut_set_gamma_for_scene(int32_t scene, int32_t flag) {
  clut_build_gamma_table(scene == 0 && flag == 0 ? 1.22f : 1.133f);
}

void clut_build_gamma_table(float gamma) {
  const float e = 1.0f / gamma;
  for (int i = 0; i < 32; ++i) {
    const int v = int(31.0f * std::pow(float(i) / 31.0f, e) + 0.5f);
    g.gamma[i] = uint8_t(v < 31 ? v : 31);
  }
}

uint16_t clut_gamma_color(uint16_t c) {
  return uint16_t((c & 0x8000) | g.gamma[c & 31] | g.gamma[(c >> 5) & 31] << 5 | g.gamma[(c >> 10) & 31] << 10);
}

const uint8_t* clut_gamma_table() { return g.gamma; }

// ---- Batches -------------------------------------------------------------------------

namespace {
// A textured packet's four vertices, its u and v through the build's scale
// when there is one; and whether they are an upright rectangle of one
// colour with an upright texture, whose corners can stand for it (from the
// values as they are written: read back, their narrow stores would not have
// landed; the corners are copied when the batch is drawn).
inline __attribute__((always_inline)) bool PutFt4(TexVertex* out, const PrimPolyFT4* p, int32_t flags,
                                                 const TexcoordScale* t) {
  const uint32_t color =
      Alpha(flags) | Doubled(p->head.b) << 16 | Doubled(p->head.g) << 8 | Doubled(p->head.r);
  const int32_t ox = g.offset_x, oy = g.offset_y, s = g.scale_shift;
  auto u = [t](uint8_t c) { return t != nullptr ? t->u[c] : uint16_t(c); };
  auto v = [t](uint8_t c) { return t != nullptr ? t->v[c] : uint16_t(c); };
  // In registers: a copy on the stack, read back at once, stalls as well.
  const uint16_t u0 = u(p->u0), u1 = u(p->u1), u2 = u(p->u2), u3 = u(p->u3);
  const uint16_t v0 = v(p->v0), v1 = v(p->v1), v2 = v(p->v2), v3 = v(p->v3);
  const int16_t x0 = int16_t((p->x0 + ox) >> s), x1 = int16_t((p->x1 + ox) >> s);
  const int16_t x2 = int16_t((p->x2 + ox) >> s), x3 = int16_t((p->x3 + ox) >> s);
  const int16_t y0 = int16_t((p->y0 + oy) >> s), y1 = int16_t((p->y1 + oy) >> s);
  const int16_t y2 = int16_t((p->y2 + oy) >> s), y3 = int16_t((p->y3 + oy) >> s);
  out[0] = TexVertex{u0, v0, color, x0, y0, kDepth, 0};
  out[1] = TexVertex{u1, v1, color, x1, y1, kDepth, 0};
  out[2] = TexVertex{u2, v2, color, x2, y2, kDepth, 0};
  out[3] = TexVertex{u3, v3, color, x3, y3, kDepth, 0};
  return y0 == y1 && y2 == y3 && x0 == x2 && x1 == x3 && v0 == v1 && v2 == v3 && u0 == u2 && u1 == u3;
}

// The same without a scale, the four corners at once (SSE2), read where
// the packet's copy was stored whole (bytes 8-15 of its first sixteen,
// whose colour may have been changed since, 16-31, 32-39).
inline __attribute__((always_inline)) bool PutFt4Vectors(TexVertex* out, const PrimPolyFT4* p, int32_t flags) {
  const uint32_t color =
      Alpha(flags) | Doubled(p->head.b) << 16 | Doubled(p->head.g) << 8 | Doubled(p->head.r);
  const uint8_t* bytes = reinterpret_cast<const uint8_t*>(p);
  const __m128i a = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(bytes + 8));
  const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes + 16));
  const __m128i c = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(bytes + 32));
  // Corner i's x and y as dword i, its u and v in dword i's low bytes.
  const __m128i lo = _mm_unpacklo_epi32(a, b), hi = _mm_unpacklo_epi32(_mm_srli_si128(b, 8), c);
  const __m128i xy = _mm_unpacklo_epi64(lo, hi), uvw = _mm_unpackhi_epi64(lo, hi);
  // (position + offset) >> scale in 32 bits, then its low 16 bits.
  const __m128i offset = _mm_setr_epi32(g.offset_x, g.offset_y, g.offset_x, g.offset_y);
  const __m128i shift = _mm_cvtsi32_si128(g.scale_shift);
  auto placed = [&](__m128i words) __attribute__((always_inline)) {
    const __m128i v = _mm_sra_epi32(_mm_add_epi32(_mm_srai_epi32(words, 16), offset), shift);
    return _mm_srai_epi32(_mm_slli_epi32(v, 16), 16);
  };
  const __m128i pos = _mm_packs_epi32(placed(_mm_unpacklo_epi16(xy, xy)), placed(_mm_unpackhi_epi16(xy, xy)));
  // u and v as the low and high words of dword i.
  const __m128i uv8 = _mm_srai_epi32(_mm_slli_epi32(uvw, 16), 16);
  const __m128i uv = _mm_unpacklo_epi8(_mm_packs_epi32(uv8, uv8), _mm_setzero_si128());
  const __m128i colors = _mm_set1_epi32(int32_t(color)), depth = _mm_set1_epi32(kDepth);
  const __m128i low01 = _mm_unpacklo_epi32(uv, colors), low23 = _mm_unpackhi_epi32(uv, colors);
  const __m128i high01 = _mm_unpacklo_epi32(pos, depth), high23 = _mm_unpackhi_epi32(pos, depth);
  __m128i* o = reinterpret_cast<__m128i*>(out);
  _mm_storeu_si128(o, _mm_unpacklo_epi64(low01, high01));
  _mm_storeu_si128(o + 1, _mm_unpackhi_epi64(low01, high01));
  _mm_storeu_si128(o + 2, _mm_unpacklo_epi64(low23, high23));
  _mm_storeu_si128(o + 3, _mm_unpackhi_epi64(low23, high23));
  // An upright rectangle: each corner's x (a dword's low word) that of the
  // corner two on (x0 x2, x1 x3), its y its neighbour's (y0 y1, y2 y3); u
  // and v so too.
  auto upright = [](__m128i v) __attribute__((always_inline)) {
    const __m128i low = _mm_set1_epi32(0xFFFF);
    const __m128i other = _mm_or_si128(_mm_and_si128(_mm_shuffle_epi32(v, 0x4E), low),
                                       _mm_andnot_si128(low, _mm_shuffle_epi32(v, 0xB1)));
    return _mm_cmpeq_epi16(v, other);
  };
  return _mm_movemask_epi8(_mm_and_si128(upright(pos), upright(uv))) == 0xFFFF;
}
}  // namespace

void gpu_batch_reset() {
  g.batch.page = g.batch.clut = g.batch.mode = -1;
  g.batch.first = 0;
}

namespace {
// `stored_whole`: the packet is the walk's copy as it was stored, its
// corners unchanged since (read by PutFt4Vectors, whose wide loads would
// wait for a packet's narrow stores of a moment before to land).
int32_t BatchTexturedQuad(const PrimPolyFT4* p, int32_t index, int32_t flags, bool stored_whole) {
  const PortBuild& b = Build();
  const TexturePageMode& m = kTexturePageModes[(p->tpage >> 7) & 3];
  if (!PageExists(b, p->tpage & 0x1F)) {
    ++g.drops.no_page;
    TellDrop(kToldPage, "a textured packet names a page outside the grid");
    return index;
  }
  if (m.code < 0) {
    ++g.drops.no_texture;
    return index;
  }
  if (m.code == 8 && !b.draws_8bit_quads) {
    ++g.drops.eight_bit;
    TellDrop(kToldEightBit, "an 8-bit textured quad would read its page in another layout than it was uploaded in");
    return index;
  }
  // A 256-colour CLUT takes 16 ids from its own.
  if (int32_t(p->clut) + (m.code == 8 ? 16 : 1) > b.clut_ids) {
    ++g.drops.bad_clut;
    return index;
  }
  if (index < 0 || index >= b.quad_room) {
    ++g.drops.no_room;
    TellDrop(kToldRoom, "a frame has more textured quads than its vertex buffer holds");
    return index;
  }
  TexVertex* v = g.vertices + 4 * index;
  // Scaled and looked at as they are written (read back, the fresh vertices
  // stall).
  const bool rect = b.scale_texcoords != nullptr ? PutFt4(v, p, flags, b.scale_texcoords(m.code))
                    : stored_whole                 ? PutFt4Vectors(v, p, flags)
                                                   : PutFt4(v, p, flags, nullptr);
  ++g.counters.quads;
  GpuBatch& batch = g.batch;
  if (batch.page == -1 && batch.clut == -1) {
    TakeIntoBatch(p->tpage, p->clut, m.code);
  } else if (p->tpage != batch.word || p->clut != uint16_t(batch.clut)) {
    gpu_flush_textured_batch(index);
    TakeIntoBatch(p->tpage, p->clut, m.code);
  }
  g.pending_rects = rect && index < kMaxQuadRoom && g.pending_rects;
  return index + 1;
}
}  // namespace

int32_t gpu_batch_textured_quad(const PrimPolyFT4* p, int32_t index, int32_t flags) {
  return BatchTexturedQuad(p, index, flags, false);
}

int32_t gpu_flush_textured_batch(int32_t n) {
  GpuBatch& batch = g.batch;
  if (n <= batch.first) return n;
  if (batch.page < 0 || batch.clut < 0 || batch.mode < 0) return n;
  const int32_t count = n - batch.first;
  if (!ListRoom(kFlushBytes + 4 * count)) {
    g.drops.list_full += uint32_t(count);
    TellDrop(kToldList, "a frame fills its display list");
    batch.first = n;
    return n;
  }
  if (batch.clut != batch.last_clut) {
    batch.last_clut = batch.clut;
    LoadClut(batch.clut, batch.mode);
    ++g.counters.clut_loads;
  }
  if (batch.page != batch.last_page) {
    batch.last_page = batch.page;
    BindPage(batch.page, batch.mode);
    ++g.counters.binds;
  }
  if (g.pending_rects) {
    TexVertex* v = g_corners + 2 * batch.first;
    for (int32_t i = 0; i < count; ++i) {
      v[2 * i] = g.vertices[4 * (batch.first + i)];
      v[2 * i + 1] = g.vertices[4 * (batch.first + i) + 3];
    }
    sceKernelDcacheWritebackRange(v, unsigned(count) * 2 * sizeof(TexVertex));
    sceGuDrawArray(GU_SPRITES, kTexVertexType, 2 * count, nullptr, v);
  } else {
    TexVertex* v = g.vertices + 4 * batch.first;
    sceKernelDcacheWritebackRange(v, unsigned(count) * 4 * sizeof(TexVertex));
    sceGuDrawArrayN(GU_TRIANGLE_STRIP, kTexVertexType, 4, count, nullptr, v);
  }
  ++g.counters.batches;
  NoteListBytes();
  batch.first = n;
  return n;
}

// ---- Packets into vertices ---------------------------------------------------------

bool prim_ft4_to_vertices(TexVertex* out, const PrimPolyFT4* p, int32_t flags) {
  return PutFt4Vectors(out, p, flags);
}

void prim_f4_to_vertices(FlatVertex* out, const PrimPolyF4* p, int32_t flags) {
  const uint32_t color = Alpha(flags) | uint32_t(p->head.b) << 16 | uint32_t(p->head.g) << 8 | p->head.r;
  PutFlat(out, color, {p->x0, p->y0, p->x1, p->y1, p->x2, p->y2, p->x3, p->y3});
}

void prim_tile_to_vertices(FlatVertex* out, const PrimTile* p, int32_t flags) {
  const uint32_t color = Alpha(flags) | Doubled(p->head.b) << 16 | Doubled(p->head.g) << 8 | Doubled(p->head.r);
  const int16_t x1 = int16_t(p->x + p->w), y1 = int16_t(p->y + p->h);
  PutFlat(out, color, {p->x, p->y, x1, p->y, p->x, y1, x1, y1});
}

// ---- Textured packets ---------------------------------------------------------------

namespace {
// The packet by value: the walk's copy of it out of memory is the one it
// changes piece by piece (a second copy, read back before its stores have
// landed, stalls).
int32_t DrawPolyFT4(PrimPolyFT4 q, int32_t index, int32_t flags) {
  static constexpr int32_t kPieces[4] = {1, 2, 4, 0};
  const int32_t mode = (q.tpage >> 7) & 3;
  const int32_t width = kTexturePageModes[mode].width;
  if (kTexturePageModes[mode].code < 0) {
    ++g.drops.no_texture;
    return index;
  }
  if (q.head.code & kPrimRawTexture) q.head.r = q.head.g = q.head.b = 128;
  // A piece that does not reach the page width keeps the last overflow.
  int32_t over = 0, span = 0;
  bool whole = true;  // its corners as the copy stored them
  for (int32_t piece = 0; piece < kPieces[mode]; ++piece) {
    if (q.u1 > width) {
      over = q.u1 - width;
      q.u1 = q.u3 = uint8_t(width);
      q.x1 = int16_t(q.x1 - over);
      q.x3 = int16_t(q.x3 - over);
      span = width - q.u0;
      whole = false;
    }
    index = BatchTexturedQuad(&q, index, flags, whole);
    whole = false;
    // The no-page marker has no next page: one more would carry into the
    // word's mode bits and name page 0.
    if ((q.tpage & 0x1F) == kNoPage) break;
    // The next piece, on the next page.
    q.tpage = uint16_t(q.tpage + 1);
    q.x0 = int16_t(q.x0 + span);
    q.x2 = int16_t(q.x2 + span);
    q.x1 = int16_t(q.x0 + over);
    q.x3 = int16_t(q.x2 + over);
    q.u0 = q.u2 = 0;
    q.u1 = q.u3 = uint8_t(over);
  }
  return index;
}
}  // namespace

int32_t prim_draw_poly_ft4(const PrimPolyFT4* packet, int32_t index, int32_t flags) {
  return DrawPolyFT4(*packet, index, flags);
}

int32_t prim_draw_sprt(const PrimSprt* p, int32_t index, int32_t flags) {
  uint16_t tpage = gpu_current_draw_env().tpage;
  if (!PageExists(Build(), tpage & 0x1F)) {
    ++g.drops.no_page;
    TellDrop(kToldPage, "a sprite's draw mode names a page outside the grid");
    return index;
  }
  const int32_t width = kTexturePageModes[(tpage >> 7) & 3].width;
  int32_t u = p->u;
  if (u >= width) {
    tpage = uint16_t(tpage + 1);
    u -= width;
  }
  if (!(flags & kPrimSemiTrans)) tpage &= uint16_t(~0x60);
  // A texture cut at the page's edge is stretched over the whole sprite.
  const int32_t right = u + p->w >= 256 ? 255 : u + p->w;
  const int32_t bottom = p->v + p->h >= 256 ? 255 : p->v + p->h;
  PrimPolyFT4 q{};
  q.head = p->head;
  if (p->head.code & kPrimRawTexture) q.head.r = q.head.g = q.head.b = 128;
  const int16_t x1 = int16_t(p->x + p->w), y1 = int16_t(p->y + p->h);
  q.x0 = p->x, q.y0 = p->y, q.u0 = uint8_t(u), q.v0 = p->v;
  q.x1 = x1, q.y1 = p->y, q.u1 = uint8_t(right), q.v1 = p->v;
  q.x2 = p->x, q.y2 = y1, q.u2 = uint8_t(u), q.v2 = uint8_t(bottom);
  q.x3 = x1, q.y3 = y1, q.u3 = uint8_t(right), q.v3 = uint8_t(bottom);
  q.clut = p->clut;
  q.tpage = tpage;
  return gpu_batch_textured_quad(&q, index, flags);
}

namespace {
int32_t FixedSprite(const PrimSprtFixed* p, int16_t size, int32_t index, int32_t flags) {
  const PrimSprt s = {p->head, p->x, p->y, p->u, p->v, p->clut, size, size};
  return prim_draw_sprt(&s, index, flags);
}
}  // namespace

int32_t prim_draw_sprt8(const PrimSprtFixed* p, int32_t index, int32_t flags) { return FixedSprite(p, 8, index, flags); }
int32_t prim_draw_sprt16(const PrimSprtFixed* p, int32_t index, int32_t flags) {
  return FixedSprite(p, 16, index, flags);
}

// ---- Flat sets and masks -------------------------------------------------------------

namespace {
bool Subtracts(uint16_t draw_mode) { return ((draw_mode >> 5) & 3) == 2; }
}  // namespace

void gpu_draw_flat_vertices(uint16_t draw_mode) {
  const PortBuild& b = Build();
  FlatVertex* set = FlatSet();
  g.flat_index = (g.flat_index + 1) % b.flat_sets;
  if (!ListRoom(kFlatBytes)) {
    ++g.drops.list_full;
    TellDrop(kToldList, "a frame fills its display list");
    return;
  }
  const bool subtract = Subtracts(draw_mode);
  if (subtract) sceGuBlendFunc(GU_ADD, GU_FIX, GU_ONE_MINUS_SRC_COLOR, 0, 0);
  sceGuDisable(GU_TEXTURE_2D);
  sceKernelDcacheWritebackRange(set, 4 * sizeof(FlatVertex));
  sceGuDrawArray(GU_TRIANGLE_STRIP, kFlatVertexType, 4, nullptr, set);
  sceGuEnable(GU_TEXTURE_2D);
  if (subtract) sceGuBlendFunc(GU_ADD, GU_SRC_ALPHA, GU_ONE_MINUS_SRC_ALPHA, 0, 0);
  ++g.counters.flat_sets;
}

int32_t prim_apply_draw_area(const PrimDrawArea* p, int32_t flat_index) {
  DrawEnv& env = MutableDrawEnv();
  const VramRect area{p->x, WrapY(p->y), p->w, p->h};
  const bool same = area.x == env.clip.x && area.y == env.clip.y && area.w == env.clip.w && area.h == env.clip.h;
  if (!(Build().masks_when_area_changes && same && !Subtracts(env.tpage))) gpu_draw_area_masks();
  env.clip = area;
  return flat_index + 4;
}

int32_t prim_apply_draw_env(int32_t flat_index, const PrimDrawEnv* p) {
  DrawEnv& env = MutableDrawEnv();
  env.tpage = p->tpage;
  env.clip = VramRect{p->x, WrapY(p->y), p->w, p->h};
  return flat_index;
}

void gpu_area_mask_rect(int32_t i, VramRect* out) {
  const VramRect& a = gpu_current_draw_env().clip;
  const VramRect& d = gpu_current_disp_env().display;
  switch (i) {
    case 0: *out = VramRect{d.x, -128, d.w, int16_t(a.y + 128)}; break;
    case 1: *out = VramRect{d.x, int16_t(a.y + a.h), d.w, 128}; break;
    case 2: *out = VramRect{int16_t(a.x + a.w), a.y, 128, a.h}; break;
    default: *out = VramRect{-128, a.y, int16_t(a.x + 128), a.h}; break;
  }
}

void gpu_draw_area_masks() {
  for (int32_t i = 0; i < 4; ++i) {
    PrimTile mask{};
    mask.head.code = kPrimTile;
    VramRect r;
    gpu_area_mask_rect(i, &r);
    // The area is the frame buffer's, as the draw offset does not move it.
    mask.x = int16_t(r.x - g.offset_x), mask.y = int16_t(r.y - g.offset_y), mask.w = r.w, mask.h = r.h;
    prim_tile_to_vertices(FlatSet(), &mask, 0);
    gpu_draw_flat_vertices(gpu_current_draw_env().tpage);
  }
}

// ---- The frame -------------------------------------------------------------------------

void gpu_select_frame_target() {
  sceGuDrawBufferList(GU_PSM_5551, reinterpret_cast<void*>(uintptr_t{kPictureBufferOffset}), kFrameBufferWidth);
  // The picture's rows; what lies past them is not the frame buffer's.
  sceGuScissor(0, 0, 480, 256);
  // The draw's state (the shell's sprites and screens change it).
  sceGuDisable(GU_DEPTH_TEST);
  sceGuEnable(GU_TEXTURE_2D);
  sceGuTexFunc(GU_TFX_MODULATE, GU_TCC_RGBA);
  // A half-size picture takes every other texel (filtering four into one
  // would cost the viewer most of its frame).
  sceGuTexFilter(g.scale_shift != 0 ? GU_NEAREST : GU_LINEAR_MIPMAP_LINEAR, GU_NEAREST);
  sceGuTexWrap(GU_REPEAT, GU_REPEAT);
  sceGuEnable(GU_BLEND);
  sceGuBlendFunc(GU_ADD, GU_SRC_ALPHA, GU_ONE_MINUS_SRC_ALPHA, 0, 0);
  sceGuEnable(GU_ALPHA_TEST);
  sceGuAlphaFunc(GU_GREATER, 0, 0xFF);
  sceGuClutMode(GU_PSM_5551, 0, 0xFF, 0);
  g.vertices = Build().vertex_buffers[CurrentDisplayList() & 1];
}

int32_t gpu_walk_ot(const void* chain_start) {
  const PortBuild& b = Build();
  int32_t index = 0;
  if (b.walk_runs()) {
    LinkWalk walk;
    walk.high = pf::Addr32(chain_start) >> 24;
    // The chain's start is followed as a link too, from nowhere.
    uint32_t at = b.follow_link(walk, pf::Addr32(chain_start));
    while (at != 0) {
      const uint8_t* node = pf::FromAddr32<const uint8_t>(at);
      uint32_t link;
      std::memcpy(&link, node, 4);
      // A table entry is one word with no code of its own: it ends a batch.
      // (The step's checks have asked already where the build checks.)
      const bool entry = walk.entry >= 0 ? walk.entry != 0 : ot_is_entry(at);
      index = Dispatch(at, entry ? 0 : node[7], index);
      if (entry && b.pass_empty_entries != nullptr) at = b.pass_empty_entries(walk, at, link);
      walk.previous = at;
      walk.entry = -1;
      at = b.follow_link(walk, link);
    }
    gpu_flush_textured_batch(index);
  }
  ot_frame_drawn();
  gpu_draw_area_masks();
  NoteListBytes();
  return index;
}

void gpu_draw_ot(const void* chain_start) {
  g.counters = DrawCounters{};
  gpu_batch_reset();
  gpu_begin_list();
  gpu_select_frame_target();
  gpu_clear_picture_target();
  g.batch.last_clut = g.batch.last_page = -1;
  const int32_t count = gpu_walk_ot(chain_start);
  const DispEnv& d = gpu_current_disp_env();
  gpu_present_frame(count, d.display.w, d.display.h);
  gpu_menu_and_pad_step();
  sceGuEnable(GU_TEXTURE_2D);
  sceGuDisable(GU_DEPTH_TEST);
  NoteListBytes();
  gpu_end_draw();
}
