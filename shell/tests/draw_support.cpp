/*
 * Lets a drawing test look at its result in two ways: as the committed primitives, decoded from
 * the sprite manager's layer chains, or as pixels read back from video memory. For pixels the
 * order is BeginTestFrame, the flush or drawing calls, EndTestFrame, then ReadTestFrame.
 * ResetDrawing puts the shared sprite, AIM and message managers back between tests. The remaining
 * functions build input: AIM and BG images in memory, message text, and a temporary disc whose
 * pack file is open while a callback runs.
 */
#include "shell/tests/draw_support.h"

#include <cstdio>
#include <cstring>

#include "console/gu.h"
#include "platform/memory_map.h"
#include "shell/graphics/aim.h"
#include "shell/files/file_loader.h"
#include "shell/text/message.h"
#include "shell/files/pack_file.h"
#include "shell/system/startup.h"
#include "shell/tests/support.h"
#include "tools/packfile/packfile.h"
#include "tools/aimwrite/aimwrite.h"

namespace shelltest {
namespace {

// The display list of BeginTestFrame, 1 MB. It is static because sceGuFinish in EndTestFrame still
// writes to it after BeginTestFrame has returned.
alignas(16) uint32_t g_list[256 * 1024];

// Copies the bytes instead of casting the pointer, so p may have any alignment; T must be
// trivially copyable.
template <class T>
T Load(const uint8_t* p) {
  T t;
  std::memcpy(&t, p, sizeof t);
  return t;
}

// Reads the common header first, then loads the same bytes again as the full type that the kind
// names. Fields a kind lacks keep Prim's defaults, and an unknown kind yields the header fields
// alone.
Prim Decode(const uint8_t* p) {
  Prim d;
  const auto h = Load<SpritePrim>(p);
  d.kind = h.kind;
  d.offset = h.offset;
  d.texture = h.texture;
  d.flips = h.flips;
  d.wrap_u = h.wrap_u;
  d.wrap_v = h.wrap_v;
  switch (h.kind) {
    case kPrimRectFlat: {
      const auto r = Load<SpriteRectFlat>(p);
      d.x = r.x, d.y = r.y, d.w = r.width, d.h = r.height, d.color = r.color;
      break;
    }
    case kPrimRectTextured: {
      const auto r = Load<SpriteRectTextured>(p);
      d.x = r.x, d.y = r.y, d.w = r.width, d.h = r.height, d.color = r.color;
      std::memcpy(d.uv, r.uv, sizeof d.uv);
      break;
    }
    case kPrimQuadFlat: {
      const auto q = Load<SpriteQuadFlat>(p);
      std::memcpy(d.corners, q.corners, sizeof d.corners);
      d.color = q.color;
      break;
    }
    case kPrimQuadTextured: {
      const auto q = Load<SpriteQuadTextured>(p);
      std::memcpy(d.corners, q.corners, sizeof d.corners);
      d.color = q.color;
      std::memcpy(d.uv, q.uv, sizeof d.uv);
      break;
    }
    case kPrimQuadGradient: {
      const auto q = Load<SpriteQuadGradient>(p);
      std::memcpy(d.corners, q.corners, sizeof d.corners);
      std::memcpy(d.colors, q.colors, sizeof d.colors);
      break;
    }
    default: break;
  }
  return d;
}

// A block starts with a 32-bit word holding the address of its tag, and its primitives begin 4
// bytes later. The tag's link is the byte distance from this header to the next; -1 ends the
// chain. A null head is an empty layer, and fn is not called.
template <class Fn>
void WalkLayer(int layer, Fn fn) {
  SingletonUse<CSpriteMng> s;
  const uint8_t* header = s->layer_heads[layer];
  while (header != nullptr) {
    const PrimTag* tag = pf::FromAddr32<PrimTag>(Load<uint32_t>(header));
    fn(tag, header + 4);
    if (tag->link == -1) break;
    header += tag->link;
  }
}

}  // namespace

std::vector<Prim> LayerPrims(int layer) {
  std::vector<Prim> out;
  WalkLayer(layer, [&](const PrimTag* tag, const uint8_t* p) {
    for (int i = 0; i < tag->count; ++i) {
      out.push_back(Decode(p));
      // Primitives lie back to back and differ in size, so the step to the next comes from the
      // first byte of this one.
      p += SpritePrimSize(p[0]);
    }
  });
  return out;
}

SpriteFrame RecordSpriteFrame() {
  SpriteFrame frame;
  SingletonUse<CSpriteMng> s;
  for (int layer = 0; layer < CSpriteMng::kLayers; ++layer) {
    for (Prim p : LayerPrims(layer)) {
      if (const DrawOffset* o = s->Offset(p.offset)) {
        // As the flush moves them.
        p.x = int(float(p.x) + o->dx);
        p.y = int(float(p.y) + o->dy);
      }
      frame.layers[layer].push_back(p);
    }
  }
  s->ClearPrimBuffer();
  return frame;
}

int LayerBlocks(int layer) {
  int n = 0;
  WalkLayer(layer, [&](const PrimTag*, const uint8_t*) { ++n; });
  return n;
}

void ResetDrawing() {
  SingletonUse<CSpriteMng> s;
  s->ReleaseAll();
  s->ClearPrimBuffer();
  s->bg_off = s->mem_blocks_off = s->prims_off = 0;
  SingletonUse<CAimManager> aim;
  aim->ReleaseAll();
  SingletonUse<CMessageManager> mes;
  mes->UnloadSlots();
  mes->display_mode = 0;
  mes->scale = 1.0f;
  mes->line_spacing = 0.0f;
  mes->system_text = nullptr;
}

void BeginTestFrame(uint32_t clear) {
  // The draw buffer at 0, the display buffer at 0x44000 and the depth buffer at 0x88000 each take
  // 512 x 272 x 2 = 0x44000 bytes. They do not overlap, and they end at 0xcc000, within the
  // 0x110000 bytes cleared here.
  std::memset(pf::Vram(), 0, 0x88000 * 2);
  // The library is set up once, as a module does: the engine's colour-table
  // cache outlives a second set-up (the engine's bug, not the shell's).
  static bool set_up = false;
  if (!set_up) sceGuInit();
  set_up = true;
  sceGuStart(GU_DIRECT, g_list);
  sceGuDrawBuffer(GU_PSM_5551, nullptr, 512);
  sceGuDispBuffer(480, 272, reinterpret_cast<void*>(uintptr_t{0x44000}), 512);
  sceGuDepthBuffer(reinterpret_cast<void*>(uintptr_t{0x88000}), 512);
  sceGuOffset(2048 - 240, 2048 - 136);
  sceGuViewport(2048, 2048, 480, 272);
  sceGuScissor(0, 0, 480, 272);
  sceGuEnable(GU_SCISSOR_TEST);
  // The range is reversed, near at 65535, so the depth clear to 0 below means farthest.
  sceGuDepthRange(65535, 0);
  sceGuClearColor(clear);
  sceGuClearDepth(0);
  sceGuClear(GU_COLOR_BUFFER_BIT | GU_DEPTH_BUFFER_BIT);
  SingletonUse<CAimManager> aim;
  aim->ForgetBound();
}

void EndTestFrame() {
  sceGuFinish();
  // Waits until the list has been drawn; pixels read before that could be unfinished.
  sceGuSync(0, 0);
}

Picture ReadPicture(uint32_t off, int x0, int y0, int w, int h) {
  Picture p{w, h, std::vector<uint32_t>(size_t(w) * h)};
  // Repeats the top bits at the bottom so that 5 bits span the full 8: 31 becomes 255 and 16
  // becomes 132.
  auto e5 = [](uint32_t v) { return (v << 3) | (v >> 2); };
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      uint16_t v;
      std::memcpy(&v, pf::Vram() + off + (size_t(y0 + y) * 512 + size_t(x0 + x)) * 2, 2);
      p.rgba[size_t(y) * w + x] =
          e5(v & 31) | e5(v >> 5 & 31) << 8 | e5(v >> 10 & 31) << 16 | 0xff000000u;
    }
  }
  return p;
}

Picture ReadTestFrame() { return ReadPicture(0); }

std::vector<uint8_t> MakeAim(int format, int w, int h, uint32_t (*color)(int x, int y)) {
  std::vector<uint32_t> rgba(size_t(w) * h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) rgba[size_t(y) * w + x] = color(x, y);
  aimwrite::Image image;
  std::string err;
  std::vector<uint8_t> out;
  if (!aimwrite::FromRgba(rgba, w, h, format, image, err) || !aimwrite::Encode(image, out, err)) return {};
  return out;
}

std::vector<uint8_t> MakeBg(int x, int y, int w, int h, const std::vector<uint8_t>& aim) {
  std::vector<uint8_t> out;
  std::string err;
  aimwrite::Image image;
  // The AIM bytes again as an image, so the writer lays out the BG.
  const AimHeader hd = aimfmt::ReadHeader(aim.data());
  image.format = hd.format;
  image.width = hd.width, image.height = hd.height;
  image.buffer_width = hd.buffer_width, image.buffer_height = hd.buffer_height;
  image.pixels.assign(aim.begin() + aimfmt::kHeaderBytes, aim.begin() + aimfmt::kHeaderBytes + hd.pixel_bytes);
  // The colour table follows the pixel data, 4 bytes an entry; with no entries the image's table
  // stays empty.
  for (uint32_t i = 0; i < hd.clut_entries; ++i) {
    uint32_t c;
    std::memcpy(&c, aim.data() + aimfmt::kHeaderBytes + hd.pixel_bytes + i * 4, 4);
    image.clut.push_back(c);
  }
  aimwrite::EncodeBg(x, y, w, h, image, out, err);
  return out;
}

// If the pack cannot be built, this returns false before body runs. Body returns nothing, so its
// results must leave through its captures.
bool WithPack(const std::vector<PackFile>& files, const std::function<void()>& body) {
  TempDisc disc;
  std::vector<packfile::Entry> entries;
  for (const PackFile& f : files) entries.push_back({f.path, f.data});
  std::vector<uint8_t> pack;
  std::string err;
  if (!packfile::Build("DATA", entries, pack, err)) return false;
  disc.Write("PSP_GAME/USRDIR/DATA.DPC", pack);
  const int status = RunInKernel([&] {
    // A relaunch of an earlier test shut the file loader down.
    FileLoaderResetForTests();
    CreateUmdIoSema();
    OpenPackFile("DATA.DPC");
    body();
    ClosePackFileForTests();
    // Closes what body left open, so that no slot stays in use for the next run.
    for (int i = 0; i < kFileLoaderSlots; ++i) CloseFile(i);
  });
  return status == 0;
}

// A message's number is its line index, so the fillers keep later numbers right: count 3 with {1,
// "YES"} gives M0, YES, M2. Keys from count upward are ignored.
std::string NumberedMessages(int count, const std::map<int, std::string>& lines) {
  std::string text;
  for (int k = 0; k < count; ++k) {
    const auto it = lines.find(k);
    text += (it != lines.end() ? it->second : "M" + std::to_string(k)) + "\n";
  }
  return text;
}

}  // namespace shelltest
