// The graphics engine's display-list interpreter and rasteriser. The input
// is a list of command words run from 1 MB into video memory; its bytes lie
// at 1.5 MB as well, for draws that take vertices, textures or colour tables
// from there. Every address a command can form is kept inside video memory
// and the scratchpad: the upper address bits choose one of the two and the
// offset stays below 16 MB, and what the list reaches otherwise (a jump into
// the input's bytes, whose words are not kept so, or vertex addresses that
// walk on from draw to draw) is no memory of the engine's here. So that an
// input runs in well under a millisecond, the drawing area keeps its full
// width but at most 32 rows, a primitive takes at most 255 vertices, a block
// transfer at most 32 rows, and a list that never ends is stopped after 4,096
// commands (65,536 commands of large triangles took 40 seconds with the
// sanitizers).
#include <algorithm>
#include <cstring>

#include "console/ge.h"
#include "fuzz/fuzz.h"
#include "ge/engine.h"
#include "ge/guest_mem.h"
#include "platform/memory_map.h"

namespace {

using namespace pf::ge;

constexpr uint32_t kListAt = 0x100000;
constexpr uint32_t kDataAt = 0x180000;
constexpr size_t kMaxBytes = 0x80000;

// Upper address bits (bits 16-23 of the argument): video memory or the
// scratchpad's region; the rest of the argument stays.
uint32_t KeepInside(uint32_t arg) { return (arg & 0x00FFFF) | ((arg & 0x040000) ? 0x040000u : 0); }

uint32_t Sanitise(uint32_t w) {
  const uint32_t op = w >> 24, arg = w & 0xFFFFFF;
  switch (op) {
    case kBase:
    case kClutAddrUpper:
    case kTransferSrcW:
    case kTransferDstW: return (op << 24) | KeepInside(arg);
    case kOffsetAddr: return (op << 24) | (arg & 0xFFFF);
    case kScissor1:
    case kScissor2:
    case kTransferSize: return (op << 24) | (arg & 0x7FFF);
    case kPrim: return (op << 24) | (arg & 0xFF00FF);
    default:
      if (op >= kTexBufWidth0 && op <= kTexBufWidth0 + 7) return (op << 24) | KeepInside(arg);
      return w;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  size = std::min(size, kMaxBytes) & ~size_t{3};
  uint8_t* vram = pf::Vram();
  std::memset(vram, 0, pf::kVramSize);
  std::memset(pf::Scratchpad(), 0, pf::kScratchpadSize);
  std::memcpy(vram + kDataAt, data, size);
  uint8_t* list = vram + kListAt;
  for (size_t i = 0; i < size; i += 4) {
    uint32_t w;
    std::memcpy(&w, data + i, 4);
    w = Sanitise(w);
    std::memcpy(list + i, &w, 4);
  }
  // The list ends after the input's words in any case.
  const uint32_t end = uint32_t(kEnd) << 24, finish = uint32_t(kFinish) << 24;
  std::memcpy(list + size, &finish, 4);
  std::memcpy(list + size + 4, &end, 4);
  KeepToVideoMemoryAndScratchpad();
  ResetEngine();
  SetCommandBudget(4096);  // an endless list ends sooner
  // A list of its own first narrows the drawing area the input's list starts with.
  uint32_t* setup = reinterpret_cast<uint32_t*>(vram + kListAt - 16);
  setup[0] = uint32_t(kScissor2) << 24 | 31 << 10 | 1023;
  setup[1] = finish;
  setup[2] = end;
  sceGeListEnQueue(setup, nullptr, -1, nullptr);
  const int id = sceGeListEnQueue(list, nullptr, -1, nullptr);
  if (id >= 0) sceGeListSync(id, 0);
  sceGeDrawSync(0);
  return 0;
}
