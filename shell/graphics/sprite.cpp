/*
 * Queues sprite primitives by layer and turns them into GU triangle strips. Callers write records
 * into one shared buffer through PrimBlock, whose Commit closes them into a run and links it to a
 * layer's chain. DrawAllLayers goes through the layers in ascending order, and DrawPrim sets the
 * GU state from a record's header before it draws the shape. Placed backgrounds and memory blocks
 * are kept outside that buffer, so they are drawn again on each pass until released. Once drawn,
 * the buffer must be emptied with ClearPrimBuffer, as SpriteFlush does.
 */
#include "shell/graphics/sprite.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "console/gu.h"
#include "console/kernel.h"
#include "shell/graphics/aim.h"
#include "shell/system/debug_print.h"
#include "shell/files/pack_file.h"

namespace {

StaticSingletonUser<CSpriteMng> g_sprite_user;

// Comparison codes of the primitives: always, less, less or equal, equal,
// greater, greater or equal.
int CompareFunc(uint8_t code) {
  static constexpr int kFuncs[6] = {GU_ALWAYS, GU_LESS, GU_LEQUAL, GU_EQUAL, GU_GREATER, GU_GEQUAL};
  // An unknown code falls back to a test that passes everything, and never reads past the table.
  return code < 6 ? kFuncs[code] : GU_ALWAYS;
}

// The GU reads texture coordinates, colour and position in this order, and the fields must match
// kVertexType. The pad brings the record to 16 bytes.
struct Vertex {
  int16_t u, v;
  uint32_t color;
  int16_t x, y, z, pad;
};
static_assert(sizeof(Vertex) == 16);
// With GU_TRANSFORM_2D no matrices apply: positions are screen pixels and texture coordinates are
// texels.
constexpr int kVertexType = GU_TEXTURE_16BIT | GU_COLOR_8888 | GU_VERTEX_16BIT | GU_TRANSFORM_2D;

// The memory comes out of the open display list, so a list must have been started, and nothing
// here frees it.
Vertex* TakeVertices() { return static_cast<Vertex*>(sceGuGetMemory(4 * sizeof(Vertex))); }

void DrawStrip(Vertex* v) {
  sceKernelDcacheWritebackRange(v, 16);
  sceGuDrawArray(GU_TRIANGLE_STRIP, kVertexType, 4, nullptr, v);
}

void SetTexturing(bool on) {
  if (on) {
    sceGuTexFlush();
    // The flush makes the GU drop cached texels, which could belong to an image that was in the
    // same memory before.
    sceGuEnable(GU_TEXTURE_2D);
  } else {
    sceGuDisable(GU_TEXTURE_2D);
  }
}

void QuadVertices(Vertex* v, const Vec3 c[4], int z) {
  for (int i = 0; i < 4; ++i) {
    // Corners are cut towards zero to whole pixels, and their own z is ignored in favour of the
    // one z passed in.
    v[i].x = int16_t(int(c[i].x));
    v[i].y = int16_t(int(c[i].y));
    v[i].z = int16_t(z);
    v[i].pad = 0;
  }
}

// Corners go top left, top right, bottom left, bottom right, the order a four-vertex strip needs.
// Quads, texture coordinates and gradient colours follow the same order.
void RectVertices(Vertex* v, int x, int y, int w, int h, int z) {
  const int xs[4] = {x, x + w, x, x + w};
  const int ys[4] = {y, y, y + h, y + h};
  for (int i = 0; i < 4; ++i) {
    v[i].x = int16_t(xs[i]);
    v[i].y = int16_t(ys[i]);
    v[i].z = int16_t(z);
    v[i].pad = 0;
  }
}

template <class T>
T Load(const uint8_t* p) {
  // Copied out because a record in the byte buffer need not be aligned for T.
  T t;
  std::memcpy(&t, p, sizeof t);
  return t;
}

}  // namespace

// ---- Primitives -----------------------------------------------------------------------

uint32_t SpritePrimSize(uint8_t kind) {
  switch (kind) {
    case kPrimRectFlat: return sizeof(SpriteRectFlat);
    case kPrimRectTextured: return sizeof(SpriteRectTextured);
    case kPrimQuadFlat: return sizeof(SpriteQuadFlat);
    case kPrimQuadTextured: return sizeof(SpriteQuadTextured);
    case kPrimQuadGradient: return sizeof(SpriteQuadGradient);
    default: return 0;
  }
}

// Fills the whole common header, so it must run before a caller sets fields of its own. The
// defaults are no offset, no texture, no palette, ordinary alpha blending and depth and alpha
// tests that always pass.
void SetStandardHeader(SpritePrim& p, uint8_t kind) {
  p.kind = kind;
  p.offset = -1;
  p.texture = -1;
  p.palette = nullptr;
  p.z = 0;
  p.flips = 0;
  p.wrap_u = p.wrap_v = 0;
  p.blend = 1;
  p.texture_function = 0;
  p.depth_mask = 0;
  p.depth_function = 0;
  p.alpha_function = 0;
  p.alpha_reference = 0;
  p.alpha_mask = 255;
}

// The right and bottom edges are u + w and v + h: (0, 8, 86, 2) gives (0, 8), (86, 8), (0, 10) and
// (86, 10).
void SetRectUv(TexCoord uv[4], int u, int v, int w, int h) {
  uv[0] = {int16_t(u), int16_t(v)};
  uv[1] = {int16_t(u + w), int16_t(v)};
  uv[2] = {int16_t(u), int16_t(v + h)};
  uv[3] = {int16_t(u + w), int16_t(v + h)};
}

// A quarter turn that maps an upright picture 480 high onto a screen 480 wide: (100, 200) becomes
// (280, 100), and the bottom left corner (0, 480) becomes (0, 0). The new x is worked out first
// because y is overwritten before x.
void RotatePoint(int& x, int& y) {
  const int nx = 480 - y;
  y = x;
  x = nx;
}

void RotatePoint(float& x, float& y) {
  const float nx = 480.0f - y;
  y = x;
  x = nx;
}

// At most one mirror and one turn apply, the mirror first. When several bits of a group are set,
// the one tested first wins, so mirror X hides mirror Y. Working on copies lets out and in be the
// same array.
void ApplyUvFlips(TexCoord out[4], const TexCoord in[4], uint8_t flips) {
  TexCoord c[4] = {in[0], in[1], in[2], in[3]};
  if (flips & kFlipMirrorX) {
    std::swap(c[0], c[1]);
    std::swap(c[2], c[3]);
  } else if (flips & kFlipMirrorY) {
    std::swap(c[0], c[2]);
    std::swap(c[1], c[3]);
  }
  const TexCoord o[4] = {c[0], c[1], c[2], c[3]};
  if (flips & kFlipTurn) {
    // The top left corner now shows the image's bottom left, which matches the clockwise turn
    // RotatePoint gives to positions.
    c[0] = o[2], c[1] = o[0], c[3] = o[1], c[2] = o[3];
  } else if (flips & kFlipHalfTurn) {
    std::swap(c[0], c[3]);
    std::swap(c[1], c[2]);
  } else if (flips & kFlipTurnBack) {
    c[0] = o[1], c[1] = o[3], c[3] = o[2], c[2] = o[0];
  }
  for (int i = 0; i < 4; ++i) out[i] = c[i];
}

void DrawRectFlat(int x, int y, int width, int height, int z, uint32_t color) {
  SetTexturing(false);
  Vertex* v = TakeVertices();
  // Without vertex memory the shape is skipped, but the texturing switch has already changed. The
  // other draw functions do the same.
  if (v == nullptr) return;
  RectVertices(v, x, y, width, height, z);
  for (int i = 0; i < 4; ++i) v[i].u = v[i].v = 0, v[i].color = color;
  DrawStrip(v);
}

void DrawRectTextured(int x, int y, int width, int height, int z, const TexCoord uv[4], uint32_t color) {
  SetTexturing(true);
  Vertex* v = TakeVertices();
  if (v == nullptr) return;
  RectVertices(v, x, y, width, height, z);
  for (int i = 0; i < 4; ++i) v[i].u = uv[i].u, v[i].v = uv[i].v, v[i].color = color;
  DrawStrip(v);
}

void DrawQuadFlat(const Vec3 corners[4], int z, uint32_t color) {
  SetTexturing(false);
  Vertex* v = TakeVertices();
  if (v == nullptr) return;
  QuadVertices(v, corners, z);
  for (int i = 0; i < 4; ++i) v[i].u = v[i].v = 0, v[i].color = color;
  DrawStrip(v);
}

void DrawQuadTextured(const Vec3 corners[4], int z, const TexCoord uv[4], uint32_t color) {
  SetTexturing(true);
  Vertex* v = TakeVertices();
  if (v == nullptr) return;
  QuadVertices(v, corners, z);
  for (int i = 0; i < 4; ++i) v[i].u = uv[i].u, v[i].v = uv[i].v, v[i].color = color;
  DrawStrip(v);
}

void DrawQuadGradient(const Vec3 corners[4], int z, const uint32_t colors[4]) {
  SetTexturing(false);
  Vertex* v = TakeVertices();
  if (v == nullptr) return;
  QuadVertices(v, corners, z);
  // One colour per corner; the GU blends between them across the quad.
  for (int i = 0; i < 4; ++i) v[i].u = v[i].v = 0, v[i].color = colors[i];
  DrawStrip(v);
}

// ---- Palettes -------------------------------------------------------------------------

void CSpritePalette::Create(const void* src, int n) {
  // The old entries go first, even when the new source is then refused, which leaves the palette
  // empty. For the same reason src must not point into this palette's own entries.
  Free();
  if (src == nullptr || n <= 0) return;
  entries = new uint8_t[size_t(n) * 4];
  std::memcpy(entries, src, size_t(n) * 4);
  count = n;
  format = GU_PSM_8888;
}

void CSpritePalette::Free() {
  delete[] entries;
  entries = nullptr;
  count = 0;
}

void CSpritePalette::ToGrey() {
  for (int i = 0; i < count; ++i) {
    uint8_t* e = entries + i * 4;
    // The weights add up to 1, so the result stays within a byte: (100, 200, 50) gives 153.5,
    // stored as 153. The fourth byte, alpha, is left as it is.
    const auto l = uint8_t(0.3f * e[0] + 0.59f * e[1] + 0.11f * e[2]);
    e[0] = e[1] = e[2] = l;
  }
}

void CSpritePalette::AddRgb(int dr, int dg, int db) {
  const int d[3] = {dr, dg, db};
  for (int i = 0; i < count; ++i) {
    // The sum is held to 0-255 so that a channel never wraps: 250 + 20 gives 255. Alpha is not
    // touched.
    for (int c = 0; c < 3; ++c) entries[i * 4 + c] = uint8_t(std::clamp(entries[i * 4 + c] + d[c], 0, 255));
  }
}

// Turns the hue on the six-sector wheel, keeping each entry's largest and
// smallest channel.
void CSpritePalette::RotateHue(float degrees) {
  for (int i = 0; i < count; ++i) {
    uint8_t* e = entries + i * 4;
    const int r = e[0], g = e[1], b = e[2];
    const int mx = std::max({r, g, b}), mn = std::min({r, g, b});
    // A grey has no hue, and its zero spread would be a division by zero below.
    if (mx == mn) continue;
    const float d = float(mx - mn);
    float h;
    // The hue is measured from the largest channel. For (200, 100, 50) it is 60 * 50 / 150 = 20
    // degrees; turned by 70 it is 90, sector 1 with f = 0.5, so red falls to 125 and the result is
    // (125, 200, 50).
    if (mx == r) h = 60.0f * float(g - b) / d;
    else if (mx == g) h = 60.0f * float(b - r) / d + 120.0f;
    else h = 60.0f * float(r - g) / d + 240.0f;
    h = std::fmod(h + degrees, 360.0f);
    // fmod keeps the sign of its input, so a hue of -30 has to be brought round to 330.
    if (h < 0) h += 360.0f;
    // Adding 360 to a tiny negative hue can round to exactly 360, which would give sector 6, past
    // the end of the table.
    const int sector = std::min(int(h / 60.0f), 5);
    const float f = (h - float(sector) * 60.0f) / 60.0f;
    const auto up = uint8_t(float(mn) + d * f);
    const auto down = uint8_t(float(mx) - d * f);
    const auto hi = uint8_t(mx), lo = uint8_t(mn);
    const uint8_t rgb[6][3] = {{hi, up, lo},   {down, hi, lo}, {lo, hi, up},
                               {lo, down, hi}, {up, lo, hi},   {hi, lo, down}};
    for (int c = 0; c < 3; ++c) e[c] = rgb[sector][c];
  }
}

void UploadPalette(const CSpritePalette& p) {
  if (p.entries == nullptr || p.count <= 0) return;
  // The GU reads the palette from main memory, so entries still in the data cache must be written
  // out before the load.
  sceKernelDcacheWritebackAll();
  sceGuClutMode(unsigned(p.format), 0, 0xff, 0);
  // The load counts in blocks of eight 32-bit entries: 256 entries are 32 blocks.
  sceGuClutLoad(p.count / 8, p.entries);
}

// ---- The manager ----------------------------------------------------------------------

CSpriteMng::CSpriteMng() {
  std::memset(buffer_, 0, sizeof buffer_);
  std::memset(tags, 0, sizeof tags);
  ClearPrimBuffer();
  for (int i = 0; i < kBgSlots; ++i) {
    placed[i] = PlacedBg{};
    // Leaves the slot on layer -1, the mark LoadBg and LoadBgMemory look for when they need a free
    // one.
    ResetBgSlot(i);
  }
  for (auto& b : mem_blocks) b = SpriteMemBlock{-1, nullptr, 0, 0};
  for (auto& o : offsets) o = DrawOffset{0, 0.0f, 0.0f};
}

// Frees the memory blocks alone; images of placed backgrounds are AIM entries and go back through
// ReleaseBg.
CSpriteMng::~CSpriteMng() { FreeMemBlock(kMemBlocks); }

// Only checks for room and does not move write_, so a second call before SetPrimBuffer returns the
// same address. The 4 extra bytes are for the header of the run that follows, and the 64-bit sum
// cannot wrap for a huge request.
uint8_t* CSpriteMng::GetPrimSpace(uint32_t bytes) {
  if (tag_count_ >= kTags || uint64_t(write_ - buffer_) + bytes + 4 > kBufferBytes) {
    DebugPrint("CSpriteMng: no room for %u bytes of primitives\n", bytes);
    return nullptr;
  }
  return write_;
}

PrimTag* CSpriteMng::get_tag() {
  if (tag_count_ >= kTags) {
    DebugPrint("CSpriteMng::get_tagでTAG数が不足");
    return nullptr;
  }
  return &tags[tag_count_++];
}

// Closes the records between write_ and end into a run of n primitives. The 4 bytes before a run
// hold the 32-bit address of its tag, and the tag holds the count and the byte distance to the
// layer's next run, or -1. If a check fails, write_ stays put and the next run overwrites this
// one.
void CSpriteMng::SetPrimBuffer(int layer, const uint8_t* end, int n) {
  if (end < write_ || end + 4 > buffer_ + kBufferBytes) {
    DebugPrint("CSpriteMng::SetPrimBufferでバッファサイズ不足検知");
    return;
  }
  // Checked before get_tag, so a bad layer does not use up a tag.
  if (layer < 0 || layer >= kLayers) return;
  PrimTag* tag = get_tag();
  if (tag == nullptr) return;
  uint8_t* header = write_ - 4;
  if (layer_heads[layer] == nullptr) {
    layer_heads[layer] = header;
  } else {
    uint8_t* last = layer_heads[layer];
    for (;;) {
      PrimTag* t = pf::FromAddr32<PrimTag>(Load<uint32_t>(last));
      if (t->link == -1) {
        // The distance is from header to header. After a first run of 40 bytes the second header
        // lies at offset 44, so the link is 44 if both are on the same layer.
        t->link = int32_t(header - last);
        break;
      }
      last += t->link;
    }
  }
  tag->count = n;
  tag->link = -1;
  const uint32_t addr = pf::Addr32(tag);
  std::memcpy(header, &addr, 4);
  // Skips 4 bytes, which become the next run's header.
  write_ = const_cast<uint8_t*>(end) + 4;
}

void CSpriteMng::ClearPrimBuffer() {
  for (auto& h : layer_heads) h = nullptr;
  // The first run's header takes the first 4 bytes of the buffer. The old records are not wiped,
  // but nothing leads to them once the layer heads are null.
  write_ = buffer_ + 4;
  tag_count_ = 0;
}

void CSpriteMng::DrawAllLayers() {
  for (int n = 0; n < kLayers; ++n) DrawLayer(n);
}

// Within a layer backgrounds come first, then memory blocks, then queued primitives, so with depth
// tests that always pass the queued ones end up on top.
void CSpriteMng::DrawLayer(int n) {
  // Freed slots and blocks sit on layer -1: no layer outside 0-10 is drawn.
  if (n < 0 || n >= kLayers) return;
  if (!bg_off) {
    for (const PlacedBg& bg : placed) {
      if (bg.layer == n && !bg.hidden) DrawPrim(reinterpret_cast<const uint8_t*>(&bg.prim));
    }
  }
  if (!mem_blocks_off) {
    for (const SpriteMemBlock& b : mem_blocks) {
      if (b.buffer == nullptr || b.hidden || b.layer != n || b.size < sizeof(SpritePrim)) continue;
      // A block smaller than its primitive's record is not drawn.
      const uint32_t need = SpritePrimSize(b.buffer[0]);
      if (need != 0 && need <= b.size) DrawPrim(b.buffer);
    }
  }
  if (!prims_off) DrawPrimChain(n);
}

void CSpriteMng::DrawPrimChain(int n) {
  if (n < 0 || n >= kLayers) return;
  const uint8_t* header = layer_heads[n];
  while (header != nullptr) {
    const PrimTag* tag = pf::FromAddr32<PrimTag>(Load<uint32_t>(header));
    const uint8_t* cursor = header + 4;
    // DrawPrim returns the next record, or null for an unknown kind. With no size to step by, the
    // rest of that run is dropped, but the next run is still reached through its link.
    for (int i = 0; i < tag->count && cursor != nullptr; ++i) cursor = DrawPrim(cursor);
    if (tag->link == -1) break;
    header += tag->link;
  }
}

const uint8_t* CSpriteMng::DrawPrim(const uint8_t* cursor) {
  const uint8_t kind = cursor[0];
  const uint32_t size = SpritePrimSize(kind);
  if (size == 0) {
    DebugPrint("CSpriteMng: unknown primitive kind %u\n", kind);
    return nullptr;
  }
  // The kinds share this header at their start, so it can be read before the kind's full record
  // is.
  const auto head = Load<SpritePrim>(cursor);

  float dx = 0, dy = 0;
  if (const DrawOffset* o = Offset(head.offset)) dx = o->dx, dy = o->dy;

  SingletonUse<CAimManager> aim;
  if (head.texture == -1) {
    if (aim) aim->ForgetBound();
  } else if (aim) {
    aim->BindTexture(head.texture);
  }
  if (const CSpritePalette* pal = head.palette.get()) {
    if (head.texture == -1) DebugPrint("Palette Set Error!!");
    // Uploaded after the texture is bound, so this palette is the one in force when the shape is
    // drawn.
    UploadPalette(*pal);
    if (aim) aim->ForgetBound();
  }

  sceGuEnable(GU_DEPTH_TEST);
  sceGuDepthFunc(CompareFunc(head.depth_function));
  // Here code 1 turns the test off, whereas for the depth function the same code means less.
  if (head.alpha_function == 1) {
    sceGuDisable(GU_ALPHA_TEST);
  } else {
    sceGuAlphaFunc(CompareFunc(head.alpha_function), head.alpha_reference, head.alpha_mask);
    sceGuEnable(GU_ALPHA_TEST);
  }
  sceGuTexWrap(head.wrap_u ? GU_REPEAT : GU_CLAMP, head.wrap_v ? GU_REPEAT : GU_CLAMP);
  sceGuTexFunc(head.texture_function == 1 ? GU_TFX_REPLACE : GU_TFX_MODULATE, GU_TCC_RGBA);
  if (head.blend == 1) {
    sceGuEnable(GU_BLEND);
    sceGuBlendFunc(GU_ADD, GU_SRC_ALPHA, GU_ONE_MINUS_SRC_ALPHA, 0, 0);
  } else if (head.blend == 2) {
    sceGuEnable(GU_BLEND);
    // Additive: the source scaled by its alpha is added to the full destination, so 80 at half
    // alpha over 100 gives about 140.
    sceGuBlendFunc(GU_ADD, GU_SRC_ALPHA, GU_FIX, 0, 0xffffff);
  } else {
    sceGuDisable(GU_BLEND);
  }
  // 0 allows depth writes and an odd value blocks them. Another even value keeps whatever the
  // primitive before it set.
  if (head.depth_mask == 0) sceGuDepthMask(0);
  else if (head.depth_mask & 1) sceGuDepthMask(1);

  // Drawn from a copy: the offset never moves the stored corners, so a block
  // drawn every frame stays where its owner put it.
  auto offset_corners = [dx, dy](Vec3* c) {
    for (int i = 0; i < 4; ++i) c[i].x += dx, c[i].y += dy;
  };
  TexCoord uv[4];
  switch (kind) {
    case kPrimRectFlat: {
      const auto r = Load<SpriteRectFlat>(cursor);
      // The offset is added before the cut to whole pixels, so fractions count: 10 with an offset
      // of 0.6 stays at 10, and with 1.2 becomes 11.
      DrawRectFlat(int(float(r.x) + dx), int(float(r.y) + dy), r.width, r.height, r.z, r.color);
      break;
    }
    case kPrimRectTextured: {
      const auto r = Load<SpriteRectTextured>(cursor);
      ApplyUvFlips(uv, r.uv, r.flips);
      DrawRectTextured(int(float(r.x) + dx), int(float(r.y) + dy), r.width, r.height, r.z, uv, r.color);
      break;
    }
    case kPrimQuadFlat: {
      auto q = Load<SpriteQuadFlat>(cursor);
      offset_corners(q.corners);
      DrawQuadFlat(q.corners, q.z, q.color);
      break;
    }
    case kPrimQuadTextured: {
      auto q = Load<SpriteQuadTextured>(cursor);
      offset_corners(q.corners);
      ApplyUvFlips(uv, q.uv, q.flips);
      DrawQuadTextured(q.corners, q.z, uv, q.color);
      break;
    }
    case kPrimQuadGradient: {
      auto q = Load<SpriteQuadGradient>(cursor);
      offset_corners(q.corners);
      DrawQuadGradient(q.corners, q.z, q.colors);
      break;
    }
  }
  return cursor + size;
}

// ---- Placed images --------------------------------------------------------------------

void CSpriteMng::ResetBgSlot(int slot) {
  if (slot < 0 || slot >= kBgSlots) return;
  placed[slot].x = placed[slot].y = 0;
  // Only position, mode and layer are reset; the texture is not given back here, which is why
  // ReleaseBg does that first.
  placed[slot].mode = 2;
  placed[slot].layer = -1;
}

void CSpriteMng::PlaceBg(int slot, int texture, const BgHeader& bg, int mode) {
  if (slot < 0 || slot >= kBgSlots) return;
  PlacedBg& s = placed[slot];
  SpriteRectTextured& p = s.prim;
  SetStandardHeader(p, kPrimRectTextured);
  p.texture = texture;
  p.color = 0xffffffffu;
  SetRectUv(p.uv, 0, 0, bg.width, bg.height);
  s.x = bg.x;
  s.y = bg.y;
  if (mode == 1) {
    // After the turn the image's bottom left corner is the top left one on screen, so that is the
    // corner to rotate. A 272 by 480 image at (0, 0) goes from (0, 480) to (0, 0) and is drawn 480
    // by 272. s.x and s.y keep the unturned position.
    int x = bg.x, y = bg.y + bg.height;
    RotatePoint(x, y);
    p.x = x;
    p.y = y;
    p.width = bg.height;
    p.height = bg.width;
    p.flips = kFlipTurn;
  } else {
    p.x = bg.x;
    p.y = bg.y;
    p.width = bg.width;
    p.height = bg.height;
  }
  s.mode = mode;
  s.layer = 2;
  s.hidden = 0;
}

// The BG's image must be a whole AIM image, and the part it shows must lie
// inside that image.
int CSpriteMng::PlaceLoadedBg(int slot, const uint8_t* bg, uint32_t size, int mode, const char* what) {
  // Must come before the headers are read, and it also keeps the unsigned subtractions below from
  // wrapping.
  if (size < aimfmt::kBgHeaderBytes + aimfmt::kHeaderBytes) {
    FaultPrint("BG %s: shorter than its headers\n", what);
    return -1;
  }
  const BgHeader place = aimfmt::ReadBgHeader(bg);
  const AimHeader aim = aimfmt::ReadHeader(bg + aimfmt::kBgHeaderBytes);
  const char* why = aimfmt::CheckHeader(aim);
  // The size is worked out only from a header that passed its check, and the first reason found is
  // the one reported.
  if (why == nullptr && aimfmt::ImageBytes(aim) > size - aimfmt::kBgHeaderBytes) why = "truncated image";
  if (why == nullptr && (place.width > aim.width || place.height > aim.height)) why = "placed size beyond its image";
  if (why != nullptr) {
    FaultPrint("BG %s: %s\n", what, why);
    return -1;
  }
  SingletonUse<CAimManager> aimmng;
  if (!aimmng) return -1;
  const int entry = aimmng->Register(bg + aimfmt::kBgHeaderBytes, size - aimfmt::kBgHeaderBytes);
  if (entry < 0) return -1;
  // The slot is filled only once the image has an entry, so a failure above leaves it free.
  PlaceBg(slot, entry, place, mode);
  return slot;
}

int CSpriteMng::LoadBg(const char* path, int mode) {
  int slot = -1;
  for (int i = 0; i < kBgSlots && slot < 0; ++i) {
    if (placed[i].layer == -1) slot = i;
  }
  if (slot < 0) return -1;
  ForgetPackEntry();
  // This first read has no buffer and only asks for the size; the second must deliver exactly that
  // many bytes.
  const int size = ReadPackFile(path, nullptr, 0);
  if (size <= 0) return -1;
  auto* data = new uint8_t[size_t(size)];
  int result = -1;
  if (ReadPackFile(path, data, uint32_t(size)) == size) {
    result = PlaceLoadedBg(slot, data, uint32_t(size), mode, path);
  } else {
    FaultPrint("BG %s: truncated\n", path);
  }
  delete[] data;
  return result;
}

int CSpriteMng::LoadBgMemory(const void* bg, uint32_t size, int mode) {
  for (int i = 0; i < kBgSlots; ++i) {
    if (placed[i].layer == -1) {
      // The bytes stay the caller's and are not deleted here, unlike the buffer LoadBg makes for
      // itself.
      return bg != nullptr ? PlaceLoadedBg(i, static_cast<const uint8_t*>(bg), size, mode, "in memory") : -1;
    }
  }
  return -1;
}

// The slot number kBgSlots stands for all slots. A free slot returns early, so a second release
// does not give the texture back twice.
void CSpriteMng::ReleaseBg(int slot) {
  if (slot == kBgSlots) {
    for (int i = 0; i < kBgSlots; ++i) ReleaseBg(i);
    return;
  }
  if (slot < 0 || slot >= kBgSlots || placed[slot].layer == -1) return;
  {
    SingletonUse<CAimManager> aim;
    if (aim) aim->Release(placed[slot].prim.texture);
  }
  ResetBgSlot(slot);
}

// ---- Memory blocks and offsets --------------------------------------------------------

void CSpriteMng::InitMemBlock(int n, int layer, uint8_t* buffer, uint32_t size) {
  mem_blocks[n] = SpriteMemBlock{layer, buffer, 0, size};
}

int CSpriteMng::AllocMemBlock(int layer, void** out, uint32_t size) {
  for (int i = 0; i < kMemBlocks; ++i) {
    if (mem_blocks[i].buffer != nullptr) continue;
    // Zeroed, and at least one byte long, while the recorded size stays 0 for an empty request, so
    // DrawLayer skips that block. The caller builds its primitive in place through *out, and the
    // slot number returned is what FreeMemBlock needs.
    auto* buffer = new uint8_t[size == 0 ? 1 : size]();
    InitMemBlock(i, layer, buffer, size);
    if (out) *out = buffer;
    return i;
  }
  return -1;
}

void CSpriteMng::FreeMemBlock(int n) {
  if (n == kMemBlocks) {
    for (int i = 0; i < kMemBlocks; ++i) FreeMemBlock(i);
    return;
  }
  if (n < 0 || n >= kMemBlocks) return;
  // The pointer handed out through *out is dead from here on. Nulling the buffer marks the slot
  // free and lets a repeated call pass.
  delete[] mem_blocks[n].buffer;
  mem_blocks[n].buffer = nullptr;
  mem_blocks[n].size = 0;
  mem_blocks[n].layer = -1;
}

int CSpriteMng::AllocOffset() {
  for (int i = 0; i < kOffsets; ++i) {
    if (!offsets[i].used) {
      // Starts at zero, so primitives that name the new offset stay in place until it is given a
      // value.
      offsets[i] = DrawOffset{1, 0.0f, 0.0f};
      return i;
    }
  }
  return -1;
}

void CSpriteMng::FreeOffset(int n) {
  if (n == kOffsets) {
    for (auto& o : offsets) o.used = 0;
    return;
  }
  if (n >= 0 && n < kOffsets) offsets[n].used = 0;
}

// Queued primitives are not dropped, only what was placed or allocated.
void CSpriteMng::ReleaseAll() {
  ReleaseBg(kBgSlots);
  FreeMemBlock(kMemBlocks);
  FreeOffset(kOffsets);
}

PrimBlock::PrimBlock(CSpriteMng* sprites, uint32_t reserve_bytes)
    : sprites_(sprites), at_(sprites ? sprites->GetPrimSpace(reserve_bytes) : nullptr), room_(reserve_bytes) {}

// SetPrimBuffer returns nothing, so a grown tag count is the sign that the run was taken. Clearing
// at_ makes a second Commit return 0.
int PrimBlock::Commit(int layer) {
  if (at_ == nullptr || count_ == 0) return 0;
  const int before = sprites_->tag_count();
  sprites_->SetPrimBuffer(layer, at_ + used_, count_);
  at_ = nullptr;
  return sprites_->tag_count() > before ? 1 : 0;
}

void SpriteFlush() {
  SingletonUse<CSpriteMng> sprites;
  if (!sprites) return;
  sprites->DrawAllLayers();
  sprites->ClearPrimBuffer();
  // DrawPrim leaves the depth test on and may leave texturing off; these two calls put both into a
  // fixed state for drawing that follows.
  sceGuEnable(GU_TEXTURE_2D);
  sceGuDisable(GU_DEPTH_TEST);
}

// ---- CSpriteBase ----------------------------------------------------------------------

int CSpriteBase::DrawSprite() {
  SingletonUse<CSpriteMng> sprites;
  PrimBlock block(sprites.get(), sizeof(SpriteQuadTextured));
  SpriteQuadTextured p;
  SetStandardHeader(p, kPrimQuadTextured);
  p.texture = texture;
  p.flips = flips;
  p.color = color;
  // Corners are cut to whole pixels in the queued copy only; the sprite keeps its fractions, so
  // small moves still add up.
  for (int i = 0; i < 4; ++i) p.corners[i] = Vec3{float(int(corners[i].x)), float(int(corners[i].y)), 0.0f};
  SetRectUv(p.uv, u, v, texture_width, texture_height);
  block.Put(p);
  return block.Commit(layer);
}

// Turns the stored corners in place, so successive calls add up. With y pointing down, a positive
// angle goes anticlockwise: a corner 10 to the right of the centre ends up 10 above it after 90
// degrees.
void CSpriteBase::Rotate(float degrees) {
  const float a = degrees * 0.017453292f;
  const float c = std::cos(a), s = std::sin(a);
  for (Vec3& p : corners) {
    const float dx = p.x - centre.x, dy = p.y - centre.y;
    p.x = centre.x + dx * c + dy * s;
    p.y = centre.y - dx * s + dy * c;
  }
}

// The factor applies to the present size, not the first one: 0.5 twice leaves a quarter of the
// width.
void CSpriteBase::Scale(float f) {
  for (Vec3& p : corners) {
    p.x = centre.x + f * (p.x - centre.x);
    p.y = centre.y + f * (p.y - centre.y);
    p.z = centre.z + f * (p.z - centre.z);
  }
}

void CSpriteBase::Translate(float dx, float dy) {
  for (Vec3& p : corners) p.x += dx, p.y += dy;
  // The centre moves along, or a later Rotate or Scale would work about the old position.
  centre.x += dx;
  centre.y += dy;
}
