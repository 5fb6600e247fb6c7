// The display-list library: every call writes command words into the
// current list; the direct list is handed to the engine as it grows.
#include <array>
#include <bit>
#include <cstring>
#include <utility>

#include "console/display.h"
#include "console/ge.h"
#include "console/gu.h"
#include "ge/engine.h"
#include "ge/guest_mem.h"
#include "platform/memory_map.h"

namespace pf::ge {
namespace {

struct Context {
  uint32_t start = 0;  // addresses of the list's words
  uint32_t cur = 0;
  uint64_t limit = 0;  // end of the memory that holds the list
  int qid = -1;
};

struct Lib {
  Context ctx[3];
  int cur_ctx = 0;
  int cbid = -1;
  GuCallback signal_cb = nullptr;
  GuCallback finish_cb = nullptr;
  // Buffers (offsets into video memory) and the display.
  int psm = 0;
  uint32_t fbp = 0, dispbp = 0, zbp = 0;
  int fbw = 0, zbw = 0;
  int disp_w = 480, disp_h = 272;
  bool display_on = false;
  // Render state the library keeps.
  uint32_t states = 0;
  int sc_x0 = 0, sc_y0 = 0, sc_x1 = 480, sc_y1 = 272;
  uint32_t texfunc = 0;
  uint32_t clear_color = 0, clear_depth = 0, clear_stencil = 0;
  bool debug_overflow_told = false;
};

Lib g_lib;

struct DebugChar {
  int16_t x, y;
  uint32_t color;
  char c;
};
constexpr int kMaxDebugChars = 2048;
DebugChar g_debug[kMaxDebugChars];
int g_debug_count = 0;

#include "ge/debug_font.inc"

// The current context, g_lib.ctx[g_lib.cur_ctx], as every call finds it.
Context* g_cur = &g_lib.ctx[0];

Context& Cur() { return *g_cur; }

// Words written one after another into the current list, its position
// read once and written back at the end: the words' stores could alias the
// library's state as far as the compiler knows, so each word would read the
// position again (the position stored a moment before).
class Words {
 public:
  Words() : x_(Cur()), cur_(x_.cur), limit_(x_.limit) {}
  ~Words() {
    if (cur_ != 0) x_.cur = cur_;
  }
  Words(const Words&) = delete;
  Words& operator=(const Words&) = delete;
  void operator()(Cmd c, uint32_t arg) {
    // (No list started: its position and limit are both 0.)
    if (uint64_t{cur_} + 4 > limit_) [[unlikely]] {
      if (cur_ == 0) return;
      ReportBad(Bad::kListOverflow, "gu: the list at 0x%08x reaches the end of its memory; commands dropped",
                x_.start);
      return;
    }
    const uint32_t w = Word(c, arg);
    std::memcpy(reinterpret_cast<void*>(uintptr_t{cur_}), &w, 4);
    cur_ += 4;
  }

 private:
  Context& x_;
  uint32_t cur_;
  uint64_t limit_;
};

void Send(Cmd c, uint32_t arg) {
  Context& x = Cur();
  // (No list started: its position and limit are both 0.)
  if (uint64_t{x.cur} + 4 > x.limit) [[unlikely]] {
    if (x.cur == 0) return;
    ReportBad(Bad::kListOverflow, "gu: the list at 0x%08x reaches the end of its memory; commands dropped", x.start);
    return;
  }
  const uint32_t w = Word(c, arg);
  std::memcpy(reinterpret_cast<void*>(uintptr_t{x.cur}), &w, 4);
  x.cur += 4;
}

uint32_t Addr(const void* p) { return uint32_t(reinterpret_cast<uintptr_t>(p)); }

uint32_t Float24(float f) {
  uint32_t b;
  std::memcpy(&b, &f, 4);
  return b >> 8;
}

// The engine runs the direct list up to what has been written.
void Kick() {
  Context& x = Cur();
  if (g_lib.cur_ctx == GU_DIRECT && x.qid >= 0) {
    sceGeListUpdateStallAddr(x.qid, reinterpret_cast<void*>(uintptr_t{x.cur}));
  }
}

void OnSignal(int id, void*) {
  if (g_lib.signal_cb) g_lib.signal_cb(id);
}
void OnFinish(int id, void*) {
  if (g_lib.finish_cb) g_lib.finish_cb(id);
}

void SendScissor() {
  if (g_lib.states & (1u << GU_SCISSOR_TEST)) {
    Send(kScissor1, (uint32_t(g_lib.sc_y0) << 10) | uint32_t(g_lib.sc_x0));
    Send(kScissor2, (uint32_t(g_lib.sc_y1 - 1) << 10) | uint32_t(g_lib.sc_x1 - 1));
  } else {
    Send(kScissor1, 0);
    Send(kScissor2, (uint32_t(g_lib.disp_h - 1) << 10) | uint32_t(g_lib.disp_w - 1));
  }
}

// Each state's enable command; 0 for the two sent otherwise (the scissor's
// rectangle, the doubling bit of the texture function).
constexpr std::array<uint8_t, GU_MAX_STATUS> kEnableCmd = [] {
  std::array<uint8_t, GU_MAX_STATUS> t{};
  t[GU_ALPHA_TEST] = kAlphaTestEnable;
  t[GU_DEPTH_TEST] = kZTestEnable;
  t[GU_STENCIL_TEST] = kStencilTestEnable;
  t[GU_BLEND] = kAlphaBlendEnable;
  t[GU_CULL_FACE] = kCullFaceEnable;
  t[GU_DITHER] = kDitherEnable;
  t[GU_FOG] = kFogEnable;
  t[GU_CLIP_PLANES] = kDepthClampEnable;
  t[GU_TEXTURE_2D] = kTextureMapEnable;
  t[GU_LIGHTING] = kLightingEnable;
  for (int i = 0; i < 4; ++i) t[GU_LIGHT0 + i] = uint8_t(kLightEnable0 + i);
  t[GU_LINE_SMOOTH] = kAntiAliasEnable;
  t[GU_PATCH_CULL_FACE] = kPatchCullEnable;
  t[GU_COLOR_TEST] = kColorTestEnable;
  t[GU_COLOR_LOGIC_OP] = kLogicOpEnable;
  t[GU_FACE_NORMAL_REVERSE] = kReverseNormal;
  t[GU_PATCH_FACE] = kPatchFacing;
  return t;
}();

void SetState(int state, bool on) {
  if (state < 0 || state >= GU_MAX_STATUS) return;
  if (on) g_lib.states |= 1u << state;
  else g_lib.states &= ~(1u << state);
  if (const uint8_t cmd = kEnableCmd[state]) {
    Send(Cmd(cmd), on ? 1 : 0);
  } else if (state == GU_SCISSOR_TEST) {
    SendScissor();
  } else {
    g_lib.texfunc = on ? (g_lib.texfunc | 0x10000) : (g_lib.texfunc & ~0x10000u);
    Send(kTexFunc, g_lib.texfunc);
  }
}

void ShowDisplay() {
  if (g_lib.display_on) {
    sceDisplaySetFrameBuf(Vram() + (g_lib.dispbp & (kVramSize - 1)), g_lib.fbw, g_lib.psm,
                          PSP_DISPLAY_SETBUF_NEXTFRAME);
  } else {
    sceDisplaySetFrameBuf(nullptr, 0, 0, PSP_DISPLAY_SETBUF_NEXTFRAME);
  }
}

// The exponent of the largest power of two at or under the size's low ten
// bits (0 for 0 and 1).
int Log2(int v) {
  const unsigned m = unsigned(v) & 0x3FFu;
  return m > 1 ? int(std::bit_width(m)) - 1 : 0;
}

void DrawArray(int prim, int vtype, int count, int times, const void* indices, const void* vertices) {
  {
    Words send;
    if (vtype) send(kVtype, uint32_t(vtype));
    if (indices) {
      send(kBase, UpperArg(Addr(indices)));
      send(kIaddr, Addr(indices));
    }
    if (vertices) {
      send(kBase, UpperArg(Addr(vertices)));
      send(kVaddr, Addr(vertices));
    }
    for (int i = 0; i < times; ++i) send(kPrim, (uint32_t(prim & 7) << 16) | uint32_t(count & 0xFFFF));
  }
  Kick();
}

}  // namespace
}  // namespace pf::ge

using namespace pf::ge;

void sceGuInit() {
  ResetEngine();
  g_lib = Lib{};
  g_cur = &g_lib.ctx[0];
  g_debug_count = 0;
  PspGeCallbackData cb{OnSignal, nullptr, OnFinish, nullptr};
  g_lib.cbid = sceGeSetCallback(&cb);
}

void sceGuTerm() {
  if (g_lib.cbid >= 0) sceGeUnsetCallback(g_lib.cbid);
  g_lib.cbid = -1;
}

void sceGuStart(int cid, void* list) {
  if (cid < 0 || cid > 2) return;
  Context& x = g_lib.ctx[cid];
  const uint32_t a = Addr(list);
  x = Context{};
  if (reinterpret_cast<uintptr_t>(list) > 0xFFFFFFFFu || (a & 3) || !GuestRegionEnd(a, true)) {
    ReportBad(Bad::kListOverflow, "gu: list at %p is not in module memory; nothing is recorded", list);
    g_lib.cur_ctx = cid;
    g_cur = &x;
    return;
  }
  x.start = x.cur = a;
  x.limit = GuestRegionEnd(a, true);
  g_lib.cur_ctx = cid;
  g_cur = &x;
  if (cid == GU_DIRECT) {
    x.qid = sceGeListEnQueue(list, list, g_lib.cbid, nullptr);
    if (g_lib.fbw) {
      // The buffer to draw into may have moved with the last swap.
      Send(kFrameBufPtr, g_lib.fbp & 0xFFFFFF);
      Send(kFrameBufWidth, UpperArg(g_lib.fbp) | uint32_t(g_lib.fbw));
    }
  }
}

int sceGuFinish() {
  Context& x = Cur();
  if (g_lib.cur_ctx == GU_CALL) {
    Send(kRet, 0);
  } else {
    Send(kFinish, 0);
    Send(kEnd, 0);
  }
  Kick();
  return int(x.cur - x.start);
}

int sceGuSync(int mode, int what) {
  if (mode == GU_SYNC_LIST && g_lib.ctx[GU_DIRECT].qid >= 0) return sceGeListSync(g_lib.ctx[GU_DIRECT].qid, what);
  return sceGeDrawSync(what);
}

int sceGuCheckList() { return int(Cur().cur - Cur().start); }

void* sceGuGetMemory(int size) {
  Context& x = Cur();
  if (x.cur == 0) return nullptr;
  const uint32_t bytes = (uint32_t(size < 0 ? 0 : size) + 3) & ~3u;
  const uint64_t block = uint64_t{x.cur} + 8;
  const uint64_t next = block + bytes;
  if (next > x.limit) {
    ReportBad(Bad::kListOverflow, "gu: the list at 0x%08x has no room for %u more bytes", x.start, bytes);
    return nullptr;
  }
  {
    Words send;
    send(kBase, UpperArg(uint32_t(next)));
    send(kJump, uint32_t(next) & 0xFFFFFF);
  }
  x.cur = uint32_t(next);
  Kick();
  return reinterpret_cast<void*>(uintptr_t(block));
}

void sceGuCallList(const void* list) {
  Send(kBase, UpperArg(Addr(list)));
  Send(kCall, Addr(list));
  Kick();
}

void sceGuSendList(int mode, const void* list, PspGeContext* context) {
  (void)context;
  if (mode == GU_HEAD) sceGeListEnQueueHead(list, nullptr, g_lib.cbid, nullptr);
  else sceGeListEnQueue(list, nullptr, g_lib.cbid, nullptr);
}

void sceGuSendCommandi(int cmd, int argument) { Send(Cmd(cmd & 0xFF), uint32_t(argument)); }
void sceGuSendCommandf(int cmd, float argument) { Send(Cmd(cmd & 0xFF), Float24(argument)); }

GuCallback sceGuSetCallback(int signal, GuCallback callback) {
  GuCallback old = nullptr;
  if (signal == GU_CALLBACK_SIGNAL) {
    old = g_lib.signal_cb;
    g_lib.signal_cb = callback;
  } else if (signal == GU_CALLBACK_FINISH) {
    old = g_lib.finish_cb;
    g_lib.finish_cb = callback;
  }
  return old;
}

void sceGuSignal(int signal, int behavior) {
  Send(kSignal, (uint32_t(signal & 0xFF) << 16) | uint32_t(behavior & 0xFFFF));
  Send(kEnd, 0);
  Kick();
}

void sceGuDrawBuffer(int psm, void* fbp, int fbw) {
  g_lib.psm = psm & 3;
  g_lib.fbp = Addr(fbp);
  g_lib.fbw = fbw;
  if (!g_lib.dispbp) g_lib.dispbp = g_lib.fbp;
  Send(kFrameBufPixFormat, uint32_t(psm & 3));
  Send(kFrameBufPtr, g_lib.fbp & 0xFFFFFF);
  Send(kFrameBufWidth, UpperArg(g_lib.fbp) | uint32_t(fbw));
  Send(kZBufPtr, g_lib.zbp & 0xFFFFFF);
  Send(kZBufWidth, UpperArg(g_lib.zbp) | uint32_t(g_lib.zbw));
}

void sceGuDrawBufferList(int psm, void* fbp, int fbw) {
  Send(kFrameBufPixFormat, uint32_t(psm & 3));
  Send(kFrameBufPtr, Addr(fbp) & 0xFFFFFF);
  Send(kFrameBufWidth, UpperArg(Addr(fbp)) | uint32_t(fbw));
}

void sceGuDispBuffer(int width, int height, void* dispbp, int dispbw) {
  g_lib.disp_w = width;
  g_lib.disp_h = height;
  g_lib.dispbp = Addr(dispbp);
  g_lib.fbw = dispbw;
  if (g_lib.display_on) ShowDisplay();
}

void sceGuDepthBuffer(void* zbp, int zbw) {
  g_lib.zbp = Addr(zbp);
  g_lib.zbw = zbw;
  Send(kZBufPtr, g_lib.zbp & 0xFFFFFF);
  Send(kZBufWidth, UpperArg(g_lib.zbp) | uint32_t(zbw));
}

void* sceGuSwapBuffers() {
  std::swap(g_lib.fbp, g_lib.dispbp);
  if (g_lib.display_on) ShowDisplay();
  return reinterpret_cast<void*>(uintptr_t{g_lib.fbp});
}

int sceGuDisplay(int state) {
  g_lib.display_on = state != 0;
  ShowDisplay();
  return state;
}

void sceGuOffset(unsigned int x, unsigned int y) {
  Send(kOffsetX, (x << 4) & 0xFFFF);
  Send(kOffsetY, (y << 4) & 0xFFFF);
}

void sceGuViewport(int cx, int cy, int width, int height) {
  Send(kViewportXScale, Float24(float(width >> 1)));
  Send(kViewportYScale, Float24(float((-height) >> 1)));
  Send(kViewportXCenter, Float24(float(cx)));
  Send(kViewportYCenter, Float24(float(cy)));
}

void sceGuDepthRange(int near, int far) {
  const int mx = near + far, val = far - near;
  Send(kViewportZScale, Float24(float(val >> 1)));
  Send(kViewportZCenter, Float24(float(mx >> 1)));
  Send(kMinZ, uint32_t(near < far ? near : far) & 0xFFFF);
  Send(kMaxZ, uint32_t(near < far ? far : near) & 0xFFFF);
}

void sceGuScissor(int x, int y, int w, int h) {
  g_lib.sc_x0 = x;
  g_lib.sc_y0 = y;
  g_lib.sc_x1 = w;
  g_lib.sc_y1 = h;
  // The rectangle takes effect at once: a module that sets it means it.
  g_lib.states |= 1u << GU_SCISSOR_TEST;
  SendScissor();
}

void sceGuEnable(int state) { SetState(state, true); }
void sceGuDisable(int state) { SetState(state, false); }
int sceGuGetStatus(int state) {
  return state >= 0 && state < GU_MAX_STATUS ? int((g_lib.states >> state) & 1) : 0;
}
void sceGuSetStatus(int state, int status) { SetState(state, status != 0); }
int sceGuGetAllStatus() { return int(g_lib.states); }
void sceGuSetAllStatus(int status) {
  for (int i = 0; i < GU_MAX_STATUS; ++i) SetState(i, (status >> i) & 1);
}

void sceGuBlendFunc(int op, int src, int dest, unsigned int srcfix, unsigned int destfix) {
  Words send;
  send(kBlendMode, uint32_t(src & 0xF) | (uint32_t(dest & 0xF) << 4) | (uint32_t(op & 7) << 8));
  if (src >= GU_FIX) send(kBlendFixedA, srcfix & 0xFFFFFF);
  if (dest >= GU_FIX) send(kBlendFixedB, destfix & 0xFFFFFF);
}

void sceGuAlphaFunc(int func, int value, int mask) {
  Send(kAlphaTest, uint32_t(func & 7) | (uint32_t(value & 0xFF) << 8) | (uint32_t(mask & 0xFF) << 16));
}
void sceGuDepthFunc(int function) { Send(kZTest, uint32_t(function & 7)); }
void sceGuDepthMask(int mask) { Send(kZWriteDisable, mask ? 1 : 0); }
void sceGuStencilFunc(int func, int ref, int mask) {
  Send(kStencilTest, uint32_t(func & 7) | (uint32_t(ref & 0xFF) << 8) | (uint32_t(mask & 0xFF) << 16));
}
void sceGuStencilOp(int fail, int zfail, int zpass) {
  Send(kStencilOp, uint32_t(fail & 7) | (uint32_t(zfail & 7) << 8) | (uint32_t(zpass & 7) << 16));
}
void sceGuColorFunc(int func, unsigned int color, unsigned int mask) {
  Send(kColorTest, uint32_t(func & 3));
  Send(kColorRef, color & 0xFFFFFF);
  Send(kColorTestMask, mask & 0xFFFFFF);
}
void sceGuLogicalOp(int op) { Send(kLogicOp, uint32_t(op & 0xF)); }
void sceGuPixelMask(unsigned int mask) {
  Send(kMaskRgb, mask & 0xFFFFFF);
  Send(kMaskAlpha, mask >> 24);
}
void sceGuColor(unsigned int color) {
  Send(kMaterialAmbient, color & 0xFFFFFF);
  Send(kMaterialAlpha, color >> 24);
  Send(kMaterialDiffuse, color & 0xFFFFFF);
  Send(kMaterialSpecular, color & 0xFFFFFF);
}
void sceGuAmbientColor(unsigned int color) {
  Send(kAmbientColor, color & 0xFFFFFF);
  Send(kAmbientAlpha, color >> 24);
}
void sceGuShadeModel(int mode) { Send(kShadeMode, mode ? 1 : 0); }
void sceGuFrontFace(int order) { Send(kCull, order ? 1 : 0); }
void sceGuSetDither(const ScePspIMatrix4* m) {
  if (!m) return;
  const ScePspIVector4* rows[4] = {&m->x, &m->y, &m->z, &m->w};
  for (int i = 0; i < 4; ++i) {
    const ScePspIVector4& r = *rows[i];
    Send(Cmd(kDith1 + i),
         uint32_t(r.x & 15) | (uint32_t(r.y & 15) << 4) | (uint32_t(r.z & 15) << 8) | (uint32_t(r.w & 15) << 12));
  }
}

void sceGuClearColor(unsigned int color) { g_lib.clear_color = color; }
void sceGuClearDepth(unsigned int depth) { g_lib.clear_depth = depth; }
void sceGuClearStencil(unsigned int stencil) { g_lib.clear_stencil = stencil; }

void sceGuClear(int flags) {
  struct V {
    uint32_t color;
    int16_t x, y, z, pad;
  };
  static_assert(sizeof(V) == 12);
  uint32_t c = g_lib.clear_color & 0xFFFFFF;
  // The stencil goes in through the colour's alpha, in the buffer's format.
  switch (g_lib.psm) {
    case GU_PSM_5551: c |= (g_lib.clear_stencil & 1) << 31; break;
    case GU_PSM_4444: c |= (g_lib.clear_stencil & 15) << 28; break;
    case GU_PSM_8888: c |= (g_lib.clear_stencil & 0xFF) << 24; break;
    default: break;
  }
  V* v = static_cast<V*>(sceGuGetMemory(2 * sizeof(V)));
  if (!v) return;
  const int16_t z = int16_t(g_lib.clear_depth);
  v[0] = V{c, 0, 0, z, 0};
  v[1] = V{c, int16_t(g_lib.disp_w), int16_t(g_lib.disp_h), z, 0};
  Send(kClearMode, (uint32_t(flags & 7) << 8) | 1);
  DrawArray(GU_SPRITES, GU_COLOR_8888 | GU_VERTEX_16BIT | GU_TRANSFORM_2D, 2, 1, nullptr, v);
  Send(kClearMode, 0);
  Kick();
}

void sceGuTexMode(int tpsm, int maxmips, int a2, int swizzle) {
  Send(kTexMode, (uint32_t(maxmips & 7) << 16) | (uint32_t(a2 & 0xFF) << 8) | uint32_t(swizzle & 1));
  Send(kTexFormat, uint32_t(tpsm & 0xF));
  Send(kTexFlush, 0);
}

void sceGuTexImage(int mipmap, int width, int height, int tbw, const void* tbp) {
  const int m = mipmap & 7;
  Send(Cmd(kTexAddr0 + m), Addr(tbp) & 0xFFFFFF);
  Send(Cmd(kTexBufWidth0 + m), UpperArg(Addr(tbp)) | uint32_t(tbw & 0x7FF));
  Send(Cmd(kTexSize0 + m), (uint32_t(Log2(height)) << 8) | uint32_t(Log2(width)));
  Send(kTexFlush, 0);
}

void sceGuTexFunc(int tfx, int tcc) {
  g_lib.texfunc = (g_lib.texfunc & 0x10000) | (uint32_t(tcc & 1) << 8) | uint32_t(tfx & 7);
  Send(kTexFunc, g_lib.texfunc);
}
void sceGuTexEnvColor(unsigned int color) { Send(kTexEnvColor, color & 0xFFFFFF); }
void sceGuTexFilter(int min, int mag) { Send(kTexFilter, (uint32_t(mag & 7) << 8) | uint32_t(min & 7)); }
void sceGuTexWrap(int u, int v) { Send(kTexWrap, (uint32_t(v & 1) << 8) | uint32_t(u & 1)); }
void sceGuTexScale(float u, float v) {
  Send(kTexScaleU, Float24(u));
  Send(kTexScaleV, Float24(v));
}
void sceGuTexOffset(float u, float v) {
  Send(kTexOffsetU, Float24(u));
  Send(kTexOffsetV, Float24(v));
}
void sceGuTexMapMode(int mode, unsigned int a1, unsigned int a2) {
  Send(kTexMapMode, uint32_t(mode & 3));
  Send(kTexShadeLs, ((a2 & 3) << 8) | (a1 & 3));
}
void sceGuTexLevelMode(unsigned int mode, float bias) {
  int b = int(bias * 16.0f);
  b = b < -128 ? -128 : b > 127 ? 127 : b;
  Send(kTexLevel, (uint32_t(b & 0xFF) << 16) | (mode & 3));
}
void sceGuTexFlush() { Send(kTexFlush, 0); }
void sceGuTexSync() { Send(kTexSync, 0); }

void sceGuClutMode(unsigned int cpsm, unsigned int shift, unsigned int mask, unsigned int a3) {
  Send(kClutFormat, (cpsm & 3) | ((shift & 0x1F) << 2) | ((mask & 0xFF) << 8) | ((a3 & 0x1F) << 16));
}

void sceGuClutLoad(int num_blocks, const void* cbp) {
  Words send;
  send(kClutAddr, Addr(cbp) & 0xFFFFFF);
  send(kClutAddrUpper, UpperArg(Addr(cbp)));
  send(kLoadClut, uint32_t(num_blocks & 0x3F));
}

void sceGuDrawArray(int prim, int vtype, int count, const void* indices, const void* vertices) {
  DrawArray(prim, vtype, count, 1, indices, vertices);
}

void sceGuDrawArrayN(int prim, int vtype, int count, int a3, const void* indices, const void* vertices) {
  DrawArray(prim, vtype, count, a3 > 0 ? a3 : 0, indices, vertices);
}

void sceGuCopyImage(int psm, int sx, int sy, int width, int height, int srcw, void* src, int dx, int dy,
                    int destw, void* dest) {
  Send(kTransferSrc, Addr(src) & 0xFFFFFF);
  Send(kTransferSrcW, UpperArg(Addr(src)) | uint32_t(srcw & 0x7FF));
  Send(kTransferSrcPos, (uint32_t(sy & 0x3FF) << 10) | uint32_t(sx & 0x3FF));
  Send(kTransferDst, Addr(dest) & 0xFFFFFF);
  Send(kTransferDstW, UpperArg(Addr(dest)) | uint32_t(destw & 0x7FF));
  Send(kTransferDstPos, (uint32_t(dy & 0x3FF) << 10) | uint32_t(dx & 0x3FF));
  Send(kTransferSize, (uint32_t((height - 1) & 0x3FF) << 10) | uint32_t((width - 1) & 0x3FF));
  Send(kTransferStart, psm == GU_PSM_8888 ? 1 : 0);
  Kick();
}

void sceGuDebugPrint(int x, int y, unsigned int color, const char* str) {
  if (!str) return;
  const int x0 = x;
  for (; *str; ++str) {
    const char ch = *str;
    if (ch == '\n') {
      x = x0;
      y += 8;
      continue;
    }
    if (g_debug_count >= kMaxDebugChars) {
      if (!g_lib.debug_overflow_told) {
        ReportBad(Bad::kListOverflow, "gu: more than %d debug characters before a flush; the rest dropped",
                  kMaxDebugChars);
        g_lib.debug_overflow_told = true;
      }
      return;
    }
    g_debug[g_debug_count++] = DebugChar{int16_t(x), int16_t(y), color, ch};
    x += 8;
  }
}

// The text is drawn as points, one per lit pixel, untextured; the texture
// switch is put back as it was.
void sceGuDebugFlush() {
  struct P {
    uint32_t color;
    int16_t x, y, z, pad;
  };
  if (g_debug_count == 0) return;
  const bool textured = g_lib.states & (1u << GU_TEXTURE_2D);
  if (textured) Send(kTextureMapEnable, 0);
  for (int i = 0; i < g_debug_count; ++i) {
    const DebugChar& d = g_debug[i];
    const unsigned ch = static_cast<unsigned char>(d.c);
    if (ch < 32 || ch > 126) continue;
    const uint8_t* g = kDebugFont[ch - 32];
    int n = 0;
    for (int r = 0; r < 8; ++r) n += __builtin_popcount(g[r]);
    if (n == 0) continue;
    P* pts = static_cast<P*>(sceGuGetMemory(int(n * sizeof(P))));
    if (!pts) break;
    int k = 0;
    for (int r = 0; r < 8; ++r) {
      for (int b = 0; b < 8; ++b) {
        if (g[r] & (0x80 >> b)) pts[k++] = P{d.color, int16_t(d.x + b), int16_t(d.y + r), 0, 0};
      }
    }
    DrawArray(GU_POINTS, GU_COLOR_8888 | GU_VERTEX_16BIT | GU_TRANSFORM_2D, n, 1, nullptr, pts);
  }
  if (textured) Send(kTextureMapEnable, 1);
  g_debug_count = 0;
  Kick();
}
