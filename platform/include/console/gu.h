// The display-list library: writes the graphics engine's command words into
// lists in memory and hands them to the engine.
//
// Our declarations, with the call names, arguments and constants the modules
// use. Only through-mode (2D, screen coordinates) drawing is served.
#pragma once

#include "console/ge.h"
#include "console/types.h"

// Primitive kinds.
enum : int {
  GU_POINTS = 0,
  GU_LINES = 1,
  GU_LINE_STRIP = 2,
  GU_TRIANGLES = 3,
  GU_TRIANGLE_STRIP = 4,
  GU_TRIANGLE_FAN = 5,
  GU_SPRITES = 6,
};

// States of sceGuEnable / sceGuDisable.
enum : int {
  GU_ALPHA_TEST = 0,
  GU_DEPTH_TEST = 1,
  GU_SCISSOR_TEST = 2,
  GU_STENCIL_TEST = 3,
  GU_BLEND = 4,
  GU_CULL_FACE = 5,
  GU_DITHER = 6,
  GU_FOG = 7,
  GU_CLIP_PLANES = 8,
  GU_TEXTURE_2D = 9,
  GU_LIGHTING = 10,
  GU_LIGHT0 = 11,
  GU_LIGHT1 = 12,
  GU_LIGHT2 = 13,
  GU_LIGHT3 = 14,
  GU_LINE_SMOOTH = 15,
  GU_PATCH_CULL_FACE = 16,
  GU_COLOR_TEST = 17,
  GU_COLOR_LOGIC_OP = 18,
  GU_FACE_NORMAL_REVERSE = 19,
  GU_PATCH_FACE = 20,
  GU_FRAGMENT_2X = 21,
  GU_MAX_STATUS = 22,
};

// Vertex layout bits (sceGuDrawArray's vtype). A vertex holds, in this order,
// weights, texture coordinates, colour, normal and position, each field
// aligned to its own size and the vertex to its largest field.
#define GU_TEXTURE_8BIT (1 << 0)
#define GU_TEXTURE_16BIT (2 << 0)
#define GU_TEXTURE_32BITF (3 << 0)
#define GU_TEXTURE_BITS (3 << 0)
#define GU_COLOR_5650 (4 << 2)
#define GU_COLOR_5551 (5 << 2)
#define GU_COLOR_4444 (6 << 2)
#define GU_COLOR_8888 (7 << 2)
#define GU_COLOR_BITS (7 << 2)
#define GU_NORMAL_8BIT (1 << 5)
#define GU_NORMAL_16BIT (2 << 5)
#define GU_NORMAL_32BITF (3 << 5)
#define GU_NORMAL_BITS (3 << 5)
#define GU_VERTEX_8BIT (1 << 7)
#define GU_VERTEX_16BIT (2 << 7)
#define GU_VERTEX_32BITF (3 << 7)
#define GU_VERTEX_BITS (3 << 7)
#define GU_WEIGHT_8BIT (1 << 9)
#define GU_WEIGHT_16BIT (2 << 9)
#define GU_WEIGHT_32BITF (3 << 9)
#define GU_WEIGHT_BITS (3 << 9)
#define GU_INDEX_8BIT (1 << 11)
#define GU_INDEX_16BIT (2 << 11)
#define GU_INDEX_BITS (3 << 11)
#define GU_WEIGHTS(n) ((((n) - 1) & 7) << 14)
#define GU_VERTICES(n) ((((n) - 1) & 7) << 18)
#define GU_TRANSFORM_3D (0 << 23)
#define GU_TRANSFORM_2D (1 << 23)
#define GU_TRANSFORM_BITS (1 << 23)

// Pixel formats: frame buffers (0-3) and textures (0-10).
enum : int {
  GU_PSM_5650 = 0,
  GU_PSM_5551 = 1,
  GU_PSM_4444 = 2,
  GU_PSM_8888 = 3,
  GU_PSM_T4 = 4,
  GU_PSM_T8 = 5,
  GU_PSM_T16 = 6,
  GU_PSM_T32 = 7,
  GU_PSM_DXT1 = 8,
  GU_PSM_DXT3 = 9,
  GU_PSM_DXT5 = 10,
};

enum : int { GU_FLAT = 0, GU_SMOOTH = 1 };
enum : int { GU_CW = 0, GU_CCW = 1 };

// Logical operations.
enum : int {
  GU_CLEAR = 0,
  GU_AND = 1,
  GU_AND_REVERSE = 2,
  GU_COPY = 3,
  GU_AND_INVERTED = 4,
  GU_NOOP = 5,
  GU_XOR = 6,
  GU_OR = 7,
  GU_NOR = 8,
  GU_EQUIV = 9,
  GU_INVERTED = 10,
  GU_OR_REVERSE = 11,
  GU_COPY_INVERTED = 12,
  GU_OR_INVERTED = 13,
  GU_NAND = 14,
  GU_SET = 15,
};

// Texture filters.
enum : int {
  GU_NEAREST = 0,
  GU_LINEAR = 1,
  GU_NEAREST_MIPMAP_NEAREST = 4,
  GU_LINEAR_MIPMAP_NEAREST = 5,
  GU_NEAREST_MIPMAP_LINEAR = 6,
  GU_LINEAR_MIPMAP_LINEAR = 7,
};

// Texture map modes and level modes.
enum : int { GU_TEXTURE_COORDS = 0, GU_TEXTURE_MATRIX = 1, GU_ENVIRONMENT_MAP = 2 };
enum : int { GU_TEXTURE_AUTO = 0, GU_TEXTURE_CONST = 1, GU_TEXTURE_SLOPE = 2 };

// Texture wrap.
enum : int { GU_REPEAT = 0, GU_CLAMP = 1 };

// Test functions (alpha, depth, stencil, colour).
enum : int {
  GU_NEVER = 0,
  GU_ALWAYS = 1,
  GU_EQUAL = 2,
  GU_NOTEQUAL = 3,
  GU_LESS = 4,
  GU_LEQUAL = 5,
  GU_GREATER = 6,
  GU_GEQUAL = 7,
};

// sceGuClear flags.
enum : int {
  GU_COLOR_BUFFER_BIT = 1,
  GU_STENCIL_BUFFER_BIT = 2,
  GU_DEPTH_BUFFER_BIT = 4,
  GU_FAST_CLEAR_BIT = 16,
};

// Texture functions and which texture components they use.
enum : int {
  GU_TFX_MODULATE = 0,
  GU_TFX_DECAL = 1,
  GU_TFX_BLEND = 2,
  GU_TFX_REPLACE = 3,
  GU_TFX_ADD = 4,
};
enum : int { GU_TCC_RGB = 0, GU_TCC_RGBA = 1 };

// Blend equations and factors.
enum : int {
  GU_ADD = 0,
  GU_SUBTRACT = 1,
  GU_REVERSE_SUBTRACT = 2,
  GU_MIN = 3,
  GU_MAX = 4,
  GU_ABS = 5,
};
enum : int {
  GU_SRC_COLOR = 0,
  GU_ONE_MINUS_SRC_COLOR = 1,
  GU_SRC_ALPHA = 2,
  GU_ONE_MINUS_SRC_ALPHA = 3,
  GU_DST_ALPHA = 4,
  GU_ONE_MINUS_DST_ALPHA = 5,
  GU_FIX = 10,
};
// As source factors, 0 and 1 take the destination's colour.
enum : int { GU_DST_COLOR = 0, GU_ONE_MINUS_DST_COLOR = 1 };

// Stencil operations.
enum : int {
  GU_KEEP = 0,
  GU_ZERO = 1,
  GU_REPLACE = 2,
  GU_INVERT = 3,
  GU_INCR = 4,
  GU_DECR = 5,
};

// Lists.
enum : int { GU_DIRECT = 0, GU_CALL = 1, GU_SEND = 2 };
enum : int { GU_TAIL = 0, GU_HEAD = 1 };

// sceGuSync modes and what they wait for.
enum : int {
  GU_SYNC_FINISH = 0,
  GU_SYNC_SIGNAL = 1,
  GU_SYNC_DONE = 2,
  GU_SYNC_LIST = 3,
  GU_SYNC_SEND = 4,
};
enum : int { GU_SYNC_WAIT = 0, GU_SYNC_NOWAIT = 1 };
enum : int {
  GU_SYNC_WHAT_DONE = 0,
  GU_SYNC_WHAT_QUEUED = 1,
  GU_SYNC_WHAT_DRAW = 2,
  GU_SYNC_WHAT_STALL = 3,
  GU_SYNC_WHAT_CANCEL = 4,
};

// Callbacks and signals.
enum : int { GU_CALLBACK_SIGNAL = 1, GU_CALLBACK_FINISH = 4 };
enum : int { GU_BEHAVIOR_SUSPEND = 1, GU_BEHAVIOR_CONTINUE = 2 };

// Colours are 32-bit words: alpha in the top byte, then blue, green, red.
#define GU_ABGR(a, b, g, r) \
  ((((unsigned)(a)&0xffu) << 24) | (((unsigned)(b)&0xffu) << 16) | (((unsigned)(g)&0xffu) << 8) | ((unsigned)(r)&0xffu))
#define GU_RGBA(r, g, b, a) GU_ABGR((a), (b), (g), (r))
#define GU_ARGB(a, r, g, b) GU_ABGR((a), (b), (g), (r))
#define GU_COLOR(r, g, b, a) \
  GU_RGBA((unsigned)((r)*255.0f), (unsigned)((g)*255.0f), (unsigned)((b)*255.0f), (unsigned)((a)*255.0f))

struct ScePspIVector4 {
  int x, y, z, w;
};
struct ScePspIMatrix4 {
  ScePspIVector4 x, y, z, w;
};

using GuCallback = void (*)(int);

// ---- Set-up, lists and sync ------------------------------------------------

void sceGuInit();
void sceGuTerm();
void sceGuStart(int cid, void* list);
int sceGuFinish();
int sceGuSync(int mode, int what);
// Bytes written to the current list so far.
int sceGuCheckList();
// Memory inside the current list (the engine jumps over it), 4-byte aligned.
void* sceGuGetMemory(int size);
void sceGuCallList(const void* list);
void sceGuSendList(int mode, const void* list, PspGeContext* context);
void sceGuSendCommandi(int cmd, int argument);
void sceGuSendCommandf(int cmd, float argument);
GuCallback sceGuSetCallback(int signal, GuCallback callback);
void sceGuSignal(int signal, int behavior);

// ---- Buffers and the display -------------------------------------------------

// Frame and depth buffer addresses are offsets into video memory.
void sceGuDrawBuffer(int psm, void* fbp, int fbw);
void sceGuDrawBufferList(int psm, void* fbp, int fbw);
void sceGuDispBuffer(int width, int height, void* dispbp, int dispbw);
void sceGuDepthBuffer(void* zbp, int zbw);
void* sceGuSwapBuffers();
int sceGuDisplay(int state);
void sceGuOffset(unsigned int x, unsigned int y);
void sceGuViewport(int cx, int cy, int width, int height);
void sceGuDepthRange(int near, int far);
// The scissor rectangle from (x, y) up to, not including, (w, h).
void sceGuScissor(int x, int y, int w, int h);

// ---- Render state ------------------------------------------------------------

void sceGuEnable(int state);
void sceGuDisable(int state);
int sceGuGetStatus(int state);
void sceGuSetStatus(int state, int status);
int sceGuGetAllStatus();
void sceGuSetAllStatus(int status);
void sceGuBlendFunc(int op, int src, int dest, unsigned int srcfix, unsigned int destfix);
void sceGuAlphaFunc(int func, int value, int mask);
void sceGuDepthFunc(int function);
void sceGuDepthMask(int mask);
void sceGuStencilFunc(int func, int ref, int mask);
void sceGuStencilOp(int fail, int zfail, int zpass);
void sceGuColorFunc(int func, unsigned int color, unsigned int mask);
void sceGuLogicalOp(int op);
// Bits set in the mask are kept in the frame buffer.
void sceGuPixelMask(unsigned int mask);
void sceGuColor(unsigned int color);
void sceGuAmbientColor(unsigned int color);
void sceGuShadeModel(int mode);
void sceGuFrontFace(int order);
void sceGuSetDither(const ScePspIMatrix4* matrix);

// ---- Clear -------------------------------------------------------------------

void sceGuClearColor(unsigned int color);
void sceGuClearDepth(unsigned int depth);
void sceGuClearStencil(unsigned int stencil);
void sceGuClear(int flags);

// ---- Textures ----------------------------------------------------------------

void sceGuTexMode(int tpsm, int maxmips, int a2, int swizzle);
void sceGuTexImage(int mipmap, int width, int height, int tbw, const void* tbp);
void sceGuTexFunc(int tfx, int tcc);
void sceGuTexEnvColor(unsigned int color);
void sceGuTexFilter(int min, int mag);
void sceGuTexWrap(int u, int v);
void sceGuTexScale(float u, float v);
void sceGuTexOffset(float u, float v);
void sceGuTexMapMode(int mode, unsigned int a1, unsigned int a2);
void sceGuTexLevelMode(unsigned int mode, float bias);
void sceGuTexFlush();
void sceGuTexSync();
void sceGuClutMode(unsigned int cpsm, unsigned int shift, unsigned int mask, unsigned int a3);
// Loads num_blocks blocks of 32 bytes (8 colours of 32 bits, 16 of 16 bits).
void sceGuClutLoad(int num_blocks, const void* cbp);

// ---- Drawing -----------------------------------------------------------------

void sceGuDrawArray(int prim, int vtype, int count, const void* indices, const void* vertices);
// count vertices, drawn `a3` times from consecutive vertex (or index) data.
void sceGuDrawArrayN(int prim, int vtype, int count, int a3, const void* indices, const void* vertices);
void sceGuCopyImage(int psm, int sx, int sy, int width, int height, int srcw, void* src, int dx, int dy,
                    int destw, void* dest);

// Debug text in an 8 x 8 font: queued by sceGuDebugPrint, drawn into the
// current list by sceGuDebugFlush.
void sceGuDebugPrint(int x, int y, unsigned int color, const char* str);
void sceGuDebugFlush();
