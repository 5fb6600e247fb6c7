// The graphics engine's list runner: the queue of display lists, the command
// interpreter, vertex decoding, callbacks and the engine's service calls.
//
// Work takes no virtual time: a list runs as far as it can whenever it is
// queued, its stall address moves or someone syncs with it, so the engine
// always keeps up with the program that feeds it.
#include "ge/engine.h"

#include <algorithm>
#include <cstdarg>
#include <cstddef>
#include <cstdio>
#include <cstring>

#include <emmintrin.h>

#include "console/errors.h"
#include "console/ge.h"
#include "ge/guest_mem.h"
#include "platform/kern.h"
#include "platform/display_host.h"
#include "platform/memory_map.h"

namespace pf::ge {

Regs g_regs;

namespace {

constexpr int kMaxLists = 64;
constexpr int kMaxCallDepth = 32;
constexpr int kMaxCallbacks = 16;
// A list that never ends (a jump onto itself) would hold the host forever.
constexpr uint64_t kMaxCommandsPerRun = 64u << 20;
uint64_t g_command_budget = kMaxCommandsPerRun;

enum class LState { kFree, kQueued, kStalled, kDone };

struct List {
  LState state = LState::kFree;
  int id = 0;
  uint32_t pc = 0;
  uint32_t stall = 0;  // 0: none
  int cbid = -1;
  uint32_t stack[kMaxCallDepth][2];
  int depth = 0;
  uint64_t order = 0;  // queue position; lower runs first
  uint32_t start = 0;  // where it was queued
};

List g_lists[kMaxLists];
int g_used = 0;  // slots below this may be in use
uint64_t g_next_order = 1;
uint64_t g_head_order = 0;  // for lists queued at the head
int g_generation = 0;
bool g_running = false;

PspGeCallbackData g_callbacks[kMaxCallbacks];
bool g_callback_used[kMaxCallbacks];

uint32_t g_vaddr = 0;
uint32_t g_iaddr = 0;
// Where the running list was queued. A global rather than an argument of
// RunPrim: one more value live through the command loop costs it a register.
uint32_t g_list_start = 0;

uint32_t g_bad_count[int(Bad::kCount)];
bool g_bad_reported[int(Bad::kCount)];

// What each command is: 0 unknown, 1 a state register the rasteriser
// reads (most of a list), 2 one the interpreter acts on, 3 the texture's
// address (a state register whose change alone the rasteriser takes in
// less than a whole decode).
enum : uint8_t { kUnknownOp = 0, kStateOp = 1, kActionOp = 2, kTextureOp = 3 };
uint8_t g_known[256];

// Colour tables by what they hold. Programs switch among a few palettes, a
// load before each sprite, and what the rasteriser makes of a table it
// finds again by the table's version: so a load that leaves the register
// file holding what it held after an earlier load takes that load's
// version again. Each load remembers the file's first 64 bytes after it
// (a 4-bit palette's sixteen entries of 16 or 32 bits), in a slot chosen by
// the load's address, and the count of changes to the rest of the file
// then (every load past the first 64 bytes counts as one); a load finds its
// slot's version again when the first 64 bytes are those and the rest has
// not changed since.
constexpr uint32_t kClutHead = 64;
struct ClutSeen {
  uint64_t version = 0;  // 0: none
  uint64_t rest_changes = 0;
  alignas(16) uint8_t head[kClutHead];
};
constexpr int kClutSeenSlots = 64;
ClutSeen g_clut_seen[kClutSeenSlots];
uint64_t g_clut_rest_changes = 0;
uint64_t g_clut_last_version = 0;  // versions are never given twice to other contents

void NewClutVersion() { g_regs.clut_version = ++g_clut_last_version; }

// Whether n bytes (a multiple of 32: colour tables load in blocks of 32) are
// the same, and their copy: sixteen bytes a step, not the library's calls,
// whose way in and out cost more than a palette's block.
bool SameBlocks(const uint8_t* a, const uint8_t* b, uint32_t n) {
  for (uint32_t i = 0; i < n; i += 32) {
    const __m128i x0 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(a + i));
    const __m128i x1 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(a + i + 16));
    const __m128i y0 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(b + i));
    const __m128i y1 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(b + i + 16));
    if (_mm_movemask_epi8(_mm_and_si128(_mm_cmpeq_epi8(x0, y0), _mm_cmpeq_epi8(x1, y1))) != 0xFFFF) return false;
  }
  return true;
}

void CopyBlocks(uint8_t* to, const uint8_t* from, uint32_t n) {
  for (uint32_t i = 0; i < n; i += 32) std::memcpy(to + i, from + i, 32);
}

void InitKnown() {
  static const uint8_t kCmds[] = {
      kNop, kVaddr, kIaddr, kPrim, kBezier, kSpline, kBbox, kJump, kBjump, kCall, kRet, kEnd, kSignal,
      kFinish, kBase, kVtype, kOffsetAddr, kOrigin, kRegion1, kRegion2, kCull, kFrameBufPtr,
      kFrameBufWidth, kZBufPtr, kZBufWidth, kClutAddr, kClutAddrUpper, kTransferSrc, kTransferSrcW,
      kTransferDst, kTransferDstW, kTexFlush, kTexSync, kFog1, kFog2, kFogColor, kTexLodSlope,
      kFrameBufPixFormat, kClearMode, kScissor1, kScissor2, kMinZ, kMaxZ, kColorTest, kColorRef,
      kColorTestMask, kAlphaTest, kStencilTest, kStencilOp, kZTest, kBlendMode, kBlendFixedA,
      kBlendFixedB, kLogicOp, kZWriteDisable, kMaskRgb, kMaskAlpha, kTransferStart, kTransferSrcPos,
      kTransferDstPos, kTransferSize, kBoneMatrixNumber, kBoneMatrixData, kPatchDivision,
      kPatchPrimitive, kPatchFacing, kShadeMode, kReverseNormal};
  static const uint8_t kActions[] = {
      kNop, kVaddr, kIaddr, kPrim, kBezier, kSpline, kBbox, kBjump, kJump, kCall, kRet, kSignal, kFinish, kEnd,
      kOrigin, kLoadClut, kClutFormat, kClutAddr, kClutAddrUpper, kTransferStart, kTexFlush, kTexSync, kBase,
      kVtype, kOffsetAddr};
  for (uint8_t c : kCmds) g_known[c] = kStateOp;
  for (int c = 0x17; c <= 0x28; ++c) g_known[c] = kStateOp;  // enables
  for (int c = 0x2C; c <= 0x33; ++c) g_known[c] = kStateOp;  // morph weights
  for (int c = 0x3A; c <= 0x4D; ++c) g_known[c] = kStateOp;  // matrices, viewport, texture scale, offset
  for (int c = 0x53; c <= 0x58; ++c) g_known[c] = kStateOp;  // material
  for (int c = 0x5B; c <= 0x9A; ++c) g_known[c] = kStateOp;  // lights
  for (int c = 0xA0; c <= 0xAF; ++c) g_known[c] = kStateOp;  // texture levels
  for (int c = 0xB8; c <= 0xBF; ++c) g_known[c] = kStateOp;
  for (int c = 0xC0; c <= 0xCA; ++c) g_known[c] = kStateOp;  // texture state, CLUT
  for (int c = 0xE2; c <= 0xE5; ++c) g_known[c] = kStateOp;  // dither
  for (uint8_t c : kActions) g_known[c] = kActionOp;
  g_known[kTexAddr0] = g_known[kTexBufWidth0] = kTextureOp;
}

// The power-on register values that matter for drawing.
void DefaultRegs() {
  std::memset(g_regs.cmd, 0, sizeof g_regs.cmd);
  std::memset(g_regs.clut, 0, sizeof g_regs.clut);
  NewClutVersion();
  ++g_clut_rest_changes;
  auto& c = g_regs.cmd;
  c[kShadeMode] = 1;
  c[kAlphaTest] = 1 | (0xFF << 16);  // always
  c[kStencilTest] = 1 | (0xFF << 16);
  c[kZTest] = 1;
  c[kBlendMode] = 2 | (3 << 4);
  c[kTexSize0] = 0;
  c[kClutFormat] = 0xFF << 8;
  c[kMaterialAmbient] = 0xFFFFFF;
  c[kMaterialAlpha] = 0xFF;
  c[kScissor2] = (1023 << 10) | 1023;
  c[kMaxZ] = 0xFFFF;
  g_vaddr = g_iaddr = 0;
}

uint32_t Base() { return (g_regs.cmd[kBase] & 0xFF0000) << 8; }
uint32_t Offset() { return g_regs.cmd[kOffsetAddr] << 8; }

// ---- Vertex decoding ---------------------------------------------------------

struct Layout {
  int size = 0;
  int tex_off = -1, col_off = -1, pos_off = -1;
  int tex = 0, col = 0, pos = 0;
};

inline int Align(int v, int a) { return (v + a - 1) & ~(a - 1); }

Layout MakeLayout(uint32_t vt) {
  static const int kSize3[4] = {0, 1, 2, 4};
  Layout l;
  int off = 0, maxa = 1;
  if (int w = VtWeight(vt)) {
    int s = kSize3[w];
    off = Align(off, s) + s * VtWeightCount(vt);
    maxa = s > maxa ? s : maxa;
  }
  if (int t = VtTex(vt)) {
    int s = kSize3[t];
    off = Align(off, s);
    l.tex_off = off;
    l.tex = t;
    off += 2 * s;
    maxa = s > maxa ? s : maxa;
  }
  if (int c = VtColor(vt)) {
    if (c >= 4) {
      int s = c == 7 ? 4 : 2;
      off = Align(off, s);
      l.col_off = off;
      l.col = c;
      off += s;
      maxa = s > maxa ? s : maxa;
    }
  }
  if (int n = VtNormal(vt)) {
    int s = kSize3[n];
    off = Align(off, s) + 3 * s;
    maxa = s > maxa ? s : maxa;
  }
  if (int p = VtPos(vt)) {
    int s = kSize3[p];
    off = Align(off, s);
    l.pos_off = off;
    l.pos = p;
    off += 3 * s;
    maxa = s > maxa ? s : maxa;
  }
  l.size = Align(off, maxa);
  return l;
}

inline uint32_t Expand5(uint32_t v) { return (v << 3) | (v >> 2); }
inline uint32_t Expand6(uint32_t v) { return (v << 2) | (v >> 4); }

template <typename T>
inline T Load(const uint8_t* p) {
  T v;
  std::memcpy(&v, p, sizeof v);
  return v;
}

void DecodeOne(const Layout& l, const uint8_t* p, uint32_t material, Vertex& out) {
  switch (l.tex) {
    case 1: out.u = p[l.tex_off]; out.v = p[l.tex_off + 1]; break;
    case 2: out.u = Load<uint16_t>(p + l.tex_off); out.v = Load<uint16_t>(p + l.tex_off + 2); break;
    case 3: out.u = Load<float>(p + l.tex_off); out.v = Load<float>(p + l.tex_off + 4); break;
    default: out.u = out.v = 0; break;
  }
  if (l.col) {
    uint32_t c = 0;
    if (l.col == 7) {
      c = Load<uint32_t>(p + l.col_off);
    } else {
      uint32_t w = Load<uint16_t>(p + l.col_off);
      uint32_t r, g, b, a;
      if (l.col == 4) {
        r = Expand5(w & 31); g = Expand6((w >> 5) & 63); b = Expand5((w >> 11) & 31); a = 255;
      } else if (l.col == 5) {
        r = Expand5(w & 31); g = Expand5((w >> 5) & 31); b = Expand5((w >> 10) & 31); a = (w >> 15) ? 255 : 0;
      } else {
        r = (w & 15) * 17; g = ((w >> 4) & 15) * 17; b = ((w >> 8) & 15) * 17; a = (w >> 12) * 17;
      }
      c = r | (g << 8) | (b << 16) | (a << 24);
    }
    out.color = c;
  } else {
    out.color = material;
  }
  // Through mode: x and y are screen pixels, z the depth as stored.
  switch (l.pos) {
    case 1:
      out.x = int8_t(p[l.pos_off]); out.y = int8_t(p[l.pos_off + 1]); out.z = p[l.pos_off + 2];
      break;
    case 2:
      out.x = Load<int16_t>(p + l.pos_off);
      out.y = Load<int16_t>(p + l.pos_off + 2);
      out.z = Load<uint16_t>(p + l.pos_off + 4);
      break;
    case 3:
      out.x = Load<float>(p + l.pos_off);
      out.y = Load<float>(p + l.pos_off + 4);
      out.z = Load<float>(p + l.pos_off + 8);
      break;
    default: out.x = out.y = out.z = 0; break;
  }
}

// 16-bit texture coordinates, 16-bit positions and a 32-bit colour or none
// (the ports' and the board glue's own vertices), without weights or
// normals: x, y, z and u converted as one vector, each a 16-bit integer and
// so exactly what DecodeOne's conversions give.
enum class Packed { kNone, kColored, kPlain };

Packed PackedLayout(const Layout& l) {
  if (l.tex != 2 || l.pos != 2 || l.tex_off != 0) return Packed::kNone;
  if (l.col == 7 && l.col_off == 4 && l.pos_off == 8 && l.size == 16) return Packed::kColored;
  if (l.col == 0 && l.pos_off == 4 && l.size == 10) return Packed::kPlain;
  return Packed::kNone;
}

// Its x, y, u and v as integers too, into `whole`; without `kFloats` (for
// sprites, whose corners are read from `whole`) only its z and colour are
// stored in `out`.
template <int kPosOff, bool kFloats = true>
void DecodePacked(const uint8_t* p, uint32_t color, Vertex& out, WholeVertex& whole) {
  static_assert(sizeof(WholeVertex) == 16 && offsetof(WholeVertex, u) == 8);
  static_assert(offsetof(Vertex, y) == 4 && offsetof(Vertex, z) == 8 && offsetof(Vertex, u) == 12);
  const __m128i uv = _mm_cvtsi32_si128(Load<int32_t>(p));
  const __m128i xy = _mm_cvtsi32_si128(Load<int32_t>(p + kPosOff));
  const __m128i zero = _mm_setzero_si128();
  const __m128i xy32 = _mm_srai_epi32(_mm_unpacklo_epi16(xy, xy), 16);  // signed
  const __m128i uv32 = _mm_unpacklo_epi16(uv, zero);                     // unsigned
  if constexpr (kFloats) {
    const __m128i z32 = _mm_cvtsi32_si128(Load<uint16_t>(p + kPosOff + 4));
    // x, y, z, u, then v.
    const __m128i xyzu = _mm_unpacklo_epi64(xy32, _mm_unpacklo_epi32(z32, uv32));
    _mm_storeu_ps(&out.x, _mm_cvtepi32_ps(xyzu));
    out.v = float(Load<uint16_t>(p + 2));
  } else {
    out.z = float(Load<uint16_t>(p + kPosOff + 4));
  }
  out.color = color;
  _mm_storeu_si128(reinterpret_cast<__m128i*>(&whole), _mm_unpacklo_epi64(xy32, uv32));
}

constexpr int kMaxVerts = 65536;
Vertex g_verts[kMaxVerts];
WholeVertex g_whole[kMaxVerts];

int IndexSize(int itype) { return itype == 1 ? 1 : itype == 2 ? 2 : 4; }

// Moves past the data of a primitive that is not drawn, as a draw would.
void SkipPrimData(int itype, int count, int vertex_size) {
  if (itype) g_iaddr += uint32_t(count * IndexSize(itype));
  else g_vaddr += uint32_t(count) * uint32_t(vertex_size);
}

// The draw command at `here`.
void RunPrim(uint32_t arg, uint32_t here) {
  const int prim = (arg >> 16) & 7;
  const int count = arg & 0xFFFF;
  const uint32_t vt = g_regs.cmd[kVtype];
  // Draws come one after another in one vertex format.
  static uint32_t last_vt = ~0u;
  static Layout last;
  if (vt != last_vt) last = MakeLayout(vt), last_vt = vt;
  const Layout& l = last;
  const int itype = VtIndex(vt);
  if (count == 0) return;
  if (l.size == 0 || l.pos == 0) {
    // Nothing to draw from; the engine still moves past the data.
    if (itype) g_iaddr += count * (itype == 1 ? 1 : 2);
    return;
  }
  const uint8_t* idx = nullptr;
  uint32_t max_index = uint32_t(count - 1);
  if (itype) {
    const int isz = IndexSize(itype);
    idx = GuestSpan(g_iaddr, uint64_t(count) * isz, false);
    if (!idx) {
      ReportBad(Bad::kIndexRange, "ge: index data at 0x%08x (%d indices) lies outside memory; primitive skipped",
                g_iaddr, count);
      g_iaddr += count * isz;
      return;
    }
    max_index = 0;
    for (int i = 0; i < count; ++i) {
      uint32_t ix = isz == 1 ? idx[i] : isz == 2 ? Load<uint16_t>(idx + 2 * i) : Load<uint32_t>(idx + 4 * i);
      if (ix > max_index) max_index = ix;
    }
  }
  const uint64_t vbytes = uint64_t(max_index + 1) * l.size;
  // Vertices written into the list itself lie before the draw that uses
  // them; ones that reach the draw would be read from its command words.
  // (Checked before the memory look-up, so nothing more is kept across it.)
  if (g_vaddr >= g_list_start && g_vaddr < here && g_vaddr + vbytes > here) {
    ReportBad(Bad::kVertexInList,
              "ge: vertex data at 0x%08x (%u vertices of %d bytes) runs into the list's commands at 0x%08x; "
              "primitive skipped",
              g_vaddr, max_index + 1, l.size, here);
    SkipPrimData(itype, count, l.size);
    return;
  }
  static GuestMemory vertex_mem;
  const uint8_t* vdata = GuestSpanKept(vertex_mem, g_vaddr, vbytes);
  if (!vdata) {
    ReportBad(Bad::kVertexRange,
              "ge: vertex data at 0x%08x (%u vertices of %d bytes) runs outside memory; primitive skipped",
              g_vaddr, max_index + 1, l.size);
    SkipPrimData(itype, count, l.size);
    return;
  }
  const uint32_t material = (g_regs.cmd[kMaterialAmbient] & 0xFFFFFF) | (g_regs.cmd[kMaterialAlpha] << 24);
  if (!VtThrough(vt)) {
    ReportBad(Bad::kNotThrough, "ge: transformed (3D) primitives are not drawn; primitive skipped");
  } else if (prim == 7) {
    ReportBad(Bad::kPrimitiveKind, "ge: primitive kind 7 does not exist; primitive skipped");
  } else if (const Packed packed = itype == 0 ? PackedLayout(l) : Packed::kNone; packed != Packed::kNone) {
    auto decode = [&]<bool kFloats>() {
      if (packed == Packed::kColored) {
        for (int i = 0; i < count; ++i) {
          const uint8_t* p = vdata + size_t(i) * 16;
          DecodePacked<8, kFloats>(p, Load<uint32_t>(p + 4), g_verts[i], g_whole[i]);
        }
      } else {
        for (int i = 0; i < count; ++i) {
          DecodePacked<4, kFloats>(vdata + size_t(i) * 10, material, g_verts[i], g_whole[i]);
        }
      }
    };
    // Sprites bound for the general rectangle keep the vector decode.
    const bool floats = prim != 6 || !UprightRectsLikely();
    if (floats) decode.template operator()<true>();
    else decode.template operator()<false>();
    DrawPrimitive(prim, g_verts, count, g_whole, floats);
  } else {
    for (int i = 0; i < count; ++i) {
      uint32_t ix = uint32_t(i);
      if (itype == 1) ix = idx[i];
      else if (itype == 2) ix = Load<uint16_t>(idx + 2 * i);
      else if (itype == 3) ix = Load<uint32_t>(idx + 4 * i);
      DecodeOne(l, vdata + size_t(ix) * l.size, material, g_verts[i]);
    }
    DrawPrimitive(prim, g_verts, count);
  }
  // The next primitive continues where this one stopped.
  if (itype) g_iaddr += count * (itype == 1 ? 1 : itype == 2 ? 2 : 4);
  else g_vaddr += uint32_t(count) * l.size;
}

// ---- Commands ------------------------------------------------------------------

void LoadClut() {
  uint32_t blocks = g_regs.cmd[kLoadClut] & 0x3F;
  uint32_t bytes = blocks * 32;
  if (bytes > sizeof g_regs.clut) bytes = sizeof g_regs.clut;
  // The engine reads colour tables from 16-byte lines: the low 4 bits of
  // the address are ignored.
  const uint32_t addr = JoinAddr(g_regs.cmd[kClutAddrUpper], g_regs.cmd[kClutAddr]) & ~0xFu;
  static GuestMemory clut_mem;
  const uint8_t* src = GuestSpanKept(clut_mem, addr, bytes);
  if (!src) {
    ReportBad(Bad::kClutRange, "ge: colour table at 0x%08x (%u bytes) lies outside memory; load skipped", addr,
              bytes);
    return;
  }
  // Programs load the same table again and again (one per sprite); what
  // was decoded from it stays good when nothing in it changed.
  if (SameBlocks(g_regs.clut, src, bytes)) return;
  // (A load past the first 64 bytes counts as a change to the rest: what is
  // made of a whole table is kept for one table at a time anyway.)
  if (bytes > kClutHead) ++g_clut_rest_changes;
  CopyBlocks(g_regs.clut, src, bytes);
  ClutSeen& seen = g_clut_seen[((addr >> 5) ^ (addr >> 11)) & (kClutSeenSlots - 1)];
  if (seen.version != 0 && seen.rest_changes == g_clut_rest_changes && SameBlocks(seen.head, g_regs.clut, kClutHead)) {
    g_regs.clut_version = seen.version;
    return;
  }
  NewClutVersion();
  seen.version = g_regs.clut_version;
  seen.rest_changes = g_clut_rest_changes;
  CopyBlocks(seen.head, g_regs.clut, kClutHead);
}

void CallCallback(int cbid, bool finish, int arg) {
  if (cbid < 0 || cbid >= kMaxCallbacks || !g_callback_used[cbid]) return;
  const PspGeCallbackData& cb = g_callbacks[cbid];
  if (finish && cb.finish_func) cb.finish_func(arg, cb.finish_arg);
  if (!finish && cb.signal_func) cb.signal_func(arg, cb.signal_arg);
}

// The memory the lists' commands were last read from, kept from one run of
// a list to the next (a list runs again at every stall update).
GuestMemory g_cmd_mem;

// Runs one list until its end, its stall address or a bad word. The list's
// position and stall address are kept in locals: the state stores in
// between may alias them as far as the compiler knows. Callbacks see the
// list as it stands and may move its stall address.
void RunList(List& L) {
  L.state = LState::kQueued;
  g_list_start = L.start;
  uint64_t budget = g_command_budget;
  GuestMemory mem = g_cmd_mem;
  if (mem.generation != GuestMapGeneration()) mem = GuestMemory{};
  uint32_t pc = L.pc, stall = L.stall;
  auto leave = [&](LState state) {
    L.pc = pc;
    L.state = state;
    g_cmd_mem = mem;
  };
  while (true) {
    if (stall && pc == stall) return leave(LState::kStalled);
    if (budget-- == 0) {
      ReportBad(Bad::kListAddress, "ge: list %d runs on without end; ended", L.id);
      return leave(LState::kDone);
    }
    // (The memory's generation was checked as the run began.)
    const uint8_t* p = pc >= mem.lo && uint64_t{pc} + 4 <= mem.hi ? reinterpret_cast<const uint8_t*>(uintptr_t{pc})
                                                                   : GuestSpanAgain(mem, pc, 4);
    if (!p) {
      ReportBad(Bad::kListAddress, "ge: list %d reads commands at 0x%08x, outside memory; list ended", L.id, pc);
      return leave(LState::kDone);
    }
    const uint32_t w = Load<uint32_t>(p);
    const uint32_t here = pc;
    pc += 4;
    const uint8_t op = uint8_t(w >> 24);
    const uint32_t arg = w & 0xFFFFFF;
    const uint8_t kind = g_known[op];
    if (kind == kStateOp) {
      // Programs set their whole state for every sprite; only a change
      // costs the rasteriser a new decode.
      if (g_regs.cmd[op] != arg) {
        g_regs.cmd[op] = arg;
        MarkDirty();
      }
      continue;
    }
    if (kind == kTextureOp) {
      if (g_regs.cmd[op] != arg) {
        g_regs.cmd[op] = arg;
        MarkTextureMoved();
      }
      continue;
    }
    if (kind == kUnknownOp) {
      ReportBad(Bad::kUnknownCommand, "ge: unknown command 0x%02x (word 0x%08x at 0x%08x); skipped", op, w, here);
      continue;
    }
    switch (op) {
      case kNop: break;
      case kVaddr: g_vaddr = (Base() | arg) + Offset(); break;
      case kIaddr: g_iaddr = (Base() | arg) + Offset(); break;
      case kPrim: RunPrim(arg, here); break;
      case kBezier:
      case kSpline:
        ReportBad(Bad::kCurves, "ge: curved surfaces are not drawn; skipped");
        break;
      case kBbox: break;
      case kBjump: break;  // the bounding box always counts as visible
      case kJump: pc = ((Base() | arg) & ~3u) + Offset(); break;
      case kCall:
        if (L.depth >= kMaxCallDepth) {
          ReportBad(Bad::kCallDepth, "ge: list %d calls deeper than %d; call skipped", L.id, kMaxCallDepth);
          break;
        }
        L.stack[L.depth][0] = pc;
        L.stack[L.depth][1] = g_regs.cmd[kOffsetAddr];
        L.depth++;
        pc = ((Base() | arg) & ~3u) + Offset();
        break;
      case kRet:
        if (L.depth > 0) {
          L.depth--;
          pc = L.stack[L.depth][0];
          g_regs.cmd[kOffsetAddr] = L.stack[L.depth][1];
        }
        break;
      case kSignal: {
        // A signal is the pair SIGNAL, END: that END does not end the list.
        if (!(stall && pc == stall)) {
          const uint8_t* q = GuestSpan(pc, 4, false);
          if (q && q[3] == kEnd) pc += 4;
        }
        L.pc = pc;
        CallCallback(L.cbid, false, int((arg >> 16) & 0xFF));
        stall = L.stall;
        break;
      }
      case kFinish:
        L.pc = pc;
        CallCallback(L.cbid, true, int(arg & 0xFFFF));
        stall = L.stall;
        break;
      case kEnd:
        return leave(LState::kDone);
      case kOrigin: g_regs.cmd[kOffsetAddr] = here >> 8; break;
      case kLoadClut:
        g_regs.cmd[kLoadClut] = arg;
        LoadClut();
        break;
      case kClutFormat:
        g_regs.cmd[kClutFormat] = arg;  // taken when the colour table is decoded
        break;
      case kClutAddr:
      case kClutAddrUpper:
        g_regs.cmd[op] = arg;  // read by the next load only
        break;
      case kTransferStart:
        g_regs.cmd[kTransferStart] = arg;
        BlockTransfer(arg);
        break;
      case kTexFlush:
      case kTexSync:
        break;  // textures are read from memory at every draw
      case kBase:
      case kVtype:
      case kOffsetAddr:
        g_regs.cmd[op] = arg;  // the rasteriser never reads these
        break;
      default:
        break;
    }
  }
}

List* FindList(int id) {
  const int i = id & (kMaxLists - 1);
  List& L = g_lists[i];
  return L.state != LState::kFree && L.id == id ? &L : nullptr;
}

int Enqueue(const void* list, void* stall, int cbid, bool head) {
  uint32_t addr = uint32_t(reinterpret_cast<uintptr_t>(list));
  if (reinterpret_cast<uintptr_t>(list) > 0xFFFFFFFFu || (addr & 3)) return sce_err::kInvalidPointer;
  // Ended lists give their slots back.
  List* slot = nullptr;
  for (List& L : g_lists) {
    if (L.state == LState::kFree || L.state == LState::kDone) {
      slot = &L;
      break;
    }
  }
  if (!slot) return sce_err::kOutOfMemory;
  const int index = int(slot - g_lists);
  if (index >= g_used) g_used = index + 1;
  g_generation = (g_generation + 1) & 0x3FFF;
  *slot = List{};
  slot->state = LState::kQueued;
  slot->id = (g_generation << 6) | index;
  slot->start = addr;
  slot->pc = addr;
  slot->stall = uint32_t(reinterpret_cast<uintptr_t>(stall));
  slot->cbid = cbid;
  slot->order = head ? g_head_order-- : g_next_order++;
  RunQueue();
  return slot->id;
}

List* NextToRun() {
  List* best = nullptr;
  for (int i = 0; i < g_used; ++i) {
    List& L = g_lists[i];
    if (L.state != LState::kQueued && L.state != LState::kStalled) continue;
    if (!best || int64_t(L.order - best->order) < 0) best = &L;
  }
  return best;
}

}  // namespace

void ReportBad(Bad kind, const char* fmt, ...) {
  const int k = int(kind);
  g_bad_count[k]++;
  if (g_bad_reported[k]) return;
  g_bad_reported[k] = true;
  va_list ap;
  va_start(ap, fmt);
  std::vfprintf(stderr, fmt, ap);
  va_end(ap);
  std::fputc('\n', stderr);
}

uint32_t BadCount(Bad kind) { return g_bad_count[int(kind)]; }

void SetCommandBudget(uint64_t commands) { g_command_budget = commands ? commands : kMaxCommandsPerRun; }

void ResetEngine() {
  if (!g_known[kNop + 1]) {
    InitKnown();
    // The next run in this process starts from a fresh engine.
    pf::kern::AtRunEnd(&ResetEngine);
  }
  DefaultRegs();
  for (List& L : g_lists) L = List{};
  g_used = 0;
  g_running = false;
  std::memset(g_callbacks, 0, sizeof g_callbacks);
  std::memset(g_callback_used, 0, sizeof g_callback_used);
  std::memset(g_bad_count, 0, sizeof g_bad_count);
  std::memset(g_bad_reported, 0, sizeof g_bad_reported);
  ResetRaster();
}

void RunQueue() {
  if (!g_known[kVaddr]) ResetEngine();
  if (g_running) return;  // a callback queued more work: the loop below takes it
  g_running = true;
  // Lists run in queue order; a stalled list holds the ones behind it.
  while (List* L = NextToRun()) {
    if (L->state == LState::kStalled && L->stall && L->pc == L->stall) break;
    RunList(*L);
    if (L->state == LState::kStalled) break;
  }
  g_running = false;
}

void BlockTransfer(uint32_t arg) {
  const uint32_t* c = g_regs.cmd;
  const int bpp = (arg & 1) ? 4 : 2;
  const uint32_t src = JoinAddr(c[kTransferSrcW], c[kTransferSrc]);
  const uint32_t dst = JoinAddr(c[kTransferDstW], c[kTransferDst]);
  const uint32_t sw = c[kTransferSrcW] & 0x7FF, dw = c[kTransferDstW] & 0x7FF;
  const uint32_t sx = c[kTransferSrcPos] & 0x3FF, sy = (c[kTransferSrcPos] >> 10) & 0x3FF;
  const uint32_t dx = c[kTransferDstPos] & 0x3FF, dy = (c[kTransferDstPos] >> 10) & 0x3FF;
  const uint32_t w = (c[kTransferSize] & 0x3FF) + 1, h = ((c[kTransferSize] >> 10) & 0x3FF) + 1;
  const uint64_t s_first = (uint64_t(sy) * sw + sx) * bpp, d_first = (uint64_t(dy) * dw + dx) * bpp;
  const uint64_t s_len = (uint64_t(h - 1) * sw + w) * bpp, d_len = (uint64_t(h - 1) * dw + w) * bpp;
  const uint8_t* s = src + s_first <= 0xFFFFFFFFu ? GuestSpan(uint32_t(src + s_first), s_len, false) : nullptr;
  uint8_t* d = dst + d_first <= 0xFFFFFFFFu ? GuestSpan(uint32_t(dst + d_first), d_len, true) : nullptr;
  if (!s || !d) {
    ReportBad(Bad::kTransferRange,
              "ge: block transfer from 0x%08x to 0x%08x (%u x %u) reaches outside memory; skipped", src, dst, w, h);
    return;
  }
  pf::display::NoteWrite(d, d_len);
  for (uint32_t y = 0; y < h; ++y) std::memmove(d + uint64_t(y) * dw * bpp, s + uint64_t(y) * sw * bpp, w * bpp);
}

}  // namespace pf::ge

using namespace pf::ge;

void* sceGeEdramGetAddr() { return pf::Vram(); }
unsigned int sceGeEdramGetSize() { return pf::kVramSize; }

int sceGeListEnQueue(const void* list, void* stall, int cbid, PspGeListArgs* arg) {
  (void)arg;
  return Enqueue(list, stall, cbid, false);
}

int sceGeListEnQueueHead(const void* list, void* stall, int cbid, PspGeListArgs* arg) {
  (void)arg;
  return Enqueue(list, stall, cbid, true);
}

int sceGeListDeQueue(int qid) {
  List* L = FindList(qid);
  if (!L) return sce_err::kInvalidId;
  L->state = LState::kFree;
  return 0;
}

int sceGeListUpdateStallAddr(int qid, void* stall) {
  List* L = FindList(qid);
  if (!L) return sce_err::kInvalidId;
  L->stall = uint32_t(reinterpret_cast<uintptr_t>(stall));
  if (L->state == LState::kStalled) L->state = LState::kQueued;
  RunQueue();
  return 0;
}

int sceGeListSync(int qid, int syncType) {
  List* L = FindList(qid);
  if (!L) return sce_err::kInvalidId;
  RunQueue();
  if (L->state == LState::kDone) return PSP_GE_LIST_DONE;
  if (L->state == LState::kStalled) {
    // The console would wait here for good; we say so and go on.
    if (syncType == PSP_GE_LIST_WAIT) {
      ReportBad(Bad::kStalled, "ge: sync with list %d, which waits at its stall address 0x%08x", L->id, L->stall);
    }
    return PSP_GE_LIST_STALL_REACHED;
  }
  return PSP_GE_LIST_QUEUED;
}

int sceGeDrawSync(int syncType) {
  RunQueue();
  for (int i = 0; i < g_used; ++i) {
    List& L = g_lists[i];
    if (L.state == LState::kStalled || L.state == LState::kQueued) {
      if (syncType == PSP_GE_LIST_WAIT) {
        ReportBad(Bad::kStalled, "ge: draw sync while list %d waits at its stall address 0x%08x", L.id, L.stall);
      }
      return PSP_GE_LIST_STALL_REACHED;
    }
  }
  return PSP_GE_LIST_DONE;
}

int sceGeSetCallback(PspGeCallbackData* cb) {
  if (!cb) return sce_err::kInvalidPointer;
  for (int i = 0; i < kMaxCallbacks; ++i) {
    if (!g_callback_used[i]) {
      g_callback_used[i] = true;
      g_callbacks[i] = *cb;
      return i;
    }
  }
  return sce_err::kOutOfMemory;
}

int sceGeUnsetCallback(int cbid) {
  if (cbid < 0 || cbid >= kMaxCallbacks || !g_callback_used[cbid]) return sce_err::kInvalidId;
  g_callback_used[cbid] = false;
  return 0;
}

int sceGeSaveContext(PspGeContext* context) {
  if (!context) return sce_err::kInvalidPointer;
  RunQueue();
  for (int i = 0; i < 256; ++i) context->context[i] = (uint32_t(i) << 24) | g_regs.cmd[i];
  context->context[256] = g_vaddr;
  context->context[257] = g_iaddr;
  return 0;
}

int sceGeRestoreContext(const PspGeContext* context) {
  if (!context) return sce_err::kInvalidPointer;
  for (int i = 0; i < 256; ++i) g_regs.cmd[i] = context->context[i] & 0xFFFFFF;
  g_vaddr = context->context[256];
  g_iaddr = context->context[257];
  MarkDirty();
  return 0;
}

unsigned int sceGeGetCmd(int cmd) {
  if (cmd < 0 || cmd > 255) return 0;
  return (uint32_t(cmd) << 24) | g_regs.cmd[cmd];
}
