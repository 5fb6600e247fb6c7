// The graphics engine inside the platform: its registers, the list runner and
// the rasteriser's entry points.
#pragma once

#include <cstdint>
#include <emmintrin.h>

#include "ge/ge_cmd.h"

namespace pf::ge {

// The engine's registers: the last argument of every command, and the colour
// table loaded into the engine by the last LOADCLUT.
struct Regs {
  uint32_t cmd[256];
  uint8_t clut[1024];
  // Changes whenever the table's contents do, and stands for them: one
  // version is never given to other contents (not even after a reset; it
  // never wraps), so a table decoded under a version is the current one's
  // whenever the version is the same. A load that brings back contents the
  // table held before may take their version again.
  uint64_t clut_version;
};
extern Regs g_regs;

// Marks the rasteriser's decoded state stale. (What it decodes from the
// colour table is keyed by the table's version and format.)
inline bool g_state_dirty = true;
// Whether the state went stale by the texture's address alone (level 0's
// address and buffer-width words: a texture page bound in place of
// another of the same shape), everything else as it was decoded.
inline bool g_texture_moved_only = false;
inline void MarkDirty() {
  g_state_dirty = true;
  g_texture_moved_only = false;
}
inline void MarkTextureMoved() {
  if (!g_state_dirty) g_texture_moved_only = true;
  g_state_dirty = true;
}

// A decoded vertex of a through-mode primitive (screen pixels, texels).
struct Vertex {
  float x, y, z;
  float u, v;
  uint32_t color;  // alpha in the top byte, then blue, green, red
};

// Forgets everything the rasteriser keeps between primitives (decoded
// colour tables, folded tables, decoded texture rows): part of a reset.
void ResetRaster();

// The widest vectors the fast paths may take: none (every span one pixel at
// a time, the form the vector ones must agree with bit for bit), SSE2's
// (every x86-64 has them), with byte shuffles (SSSE3), AVX2's 256 bits, or
// AVX-512's (its byte and word forms) where a path has them; a processor
// without them takes the widest it has.
enum class Vectors : int { kNone, kSse2, kSsse3, kAvx2, kAvx512 };

// With `on` false every primitive is drawn one pixel at a time through the
// general path, which the fast paths must agree with (for tests); `widest`
// holds the fast paths to narrower vectors than the processor has (for
// tests).
void SetFastPaths(bool on, Vectors widest = Vectors::kAvx512);
// With `on` false no triangle is drawn from the spans and colours kept of
// the same triangle drawn before (for tests, which compare the two).
void SetKeptTriangles(bool on);
// With `on` false no row of a scaled picture is drawn from the bits kept of
// the same picture drawn before (for tests, which compare the two).
void SetKeptPictures(bool on);
// With `on` false every rectangle takes the general way to its spans, none
// the folded walk's rows straight from a batch of sprites (for tests).
void SetUprightRects(bool on);
// With `on` false a primitive's rectangles never take the decisions made
// for the primitive before, each primitive's set-up makes its own (for
// tests).
void SetDecisionsKept(bool on);

// How many commands a list may run before it is taken for one that never
// ends and is stopped; 0 restores the default (64 Mi). Fuzzing shortens it.
void SetCommandBudget(uint64_t commands);

// A vertex's x, y, u and v as integers, where each came from a 16-bit
// integer of its list (so each float of its Vertex holds exactly that).
struct WholeVertex {
  int32_t x, y, u, v;
};
// `zc`'s z and colour with `w`'s x, y, u and v (16-bit integers, exact as
// floats).
inline Vertex WithCorner(const Vertex& zc, const WholeVertex& w) {
  const __m128 xyuv = _mm_cvtepi32_ps(_mm_loadu_si128(reinterpret_cast<const __m128i*>(&w)));
  Vertex out;
  _mm_storel_pi(reinterpret_cast<__m64*>(&out.x), xyuv);
  _mm_storeh_pi(reinterpret_cast<__m64*>(&out.u), xyuv);
  out.z = zc.z, out.color = zc.color;
  return out;
}

// Draws `count` decoded vertices as primitive kind `prim` (0-6); `whole`,
// where given, the same vertices as integers (sprites' corners read them
// instead of converting the floats back). `floats` false: the vertices' x,
// y, u and v in `v` were not set (sprites given `whole` alone), only their
// z and colour.
void DrawPrimitive(int prim, const Vertex* v, int count, const WholeVertex* whole = nullptr, bool floats = true);
// Whether the rectangle decisions made last are an upright rectangle's
// folded walk, which reads a sprite's corners from their integers alone: a
// guess for the next sprites, which then need no floats unless they take
// the general rectangle (either way they draw the same).
bool UprightRectsLikely();
// Runs the block transfer that the TRANSFER registers describe.
void BlockTransfer(uint32_t arg);

// Bad input: reported once per kind and per run, then skipped.
enum class Bad : int {
  kUnknownCommand,
  kListAddress,
  kVertexRange,
  kVertexInList,  // a draw's vertices run into its own list's commands
  kIndexRange,
  kTextureRange,
  kClutRange,
  kTransferRange,
  kFrameBuffer,
  kDepthBuffer,
  kNotThrough,
  kCurves,
  kCallDepth,
  kStalled,
  kListOverflow,
  kPrimitiveKind,
  kCount
};
void ReportBad(Bad kind, const char* fmt, ...) __attribute__((format(printf, 2, 3)));
// How often each kind was met since the last reset (for tests).
uint32_t BadCount(Bad kind);

// Puts the engine back to its power-on state: registers cleared, queue
// emptied, reports re-armed.
void ResetEngine();

// Runs queued lists as far as their stall addresses allow.
void RunQueue();

}  // namespace pf::ge
