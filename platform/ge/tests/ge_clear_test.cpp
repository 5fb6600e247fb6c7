// Depth clears over rows the last clear left at the same value: whatever
// reached those rows since (a draw, a copy, a cache write-back, a clear of
// fewer rows) makes the clear write them again.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>

#include "console/kernel.h"
#include "ge_scene.h"

using namespace getest;

namespace {

constexpr uint16_t kZ = 0x2222;

uint16_t* DepthAt(int x, int y) {
  return reinterpret_cast<uint16_t*>(pf::Vram() + kDepth + (size_t(y) * kStride + x) * 2);
}

void ClearDepth(uint16_t z, int w = 480, int h = 272) {
  sceGuScissor(0, 0, w, h);
  sceGuClearDepth(z);
  sceGuClear(GU_DEPTH_BUFFER_BIT);
  sceGuScissor(0, 0, 480, 272);
}

void Store(int x, int y, uint16_t z) { std::memcpy(DepthAt(x, y), &z, 2); }

TEST(GeClears, ADepthClearWritesWhatReachedItsRowsSince) {
  struct Case {
    const char* what;
    int w, h;  // the first clear's area
    std::function<void()> between;
    int x, y;  // a depth that must be kZ after the second clear
  };
  const Case cases[] = {
      {"a draw writing depth", 480, 272,
       [] {
         sceGuEnable(GU_DEPTH_TEST);
         sceGuDepthFunc(GU_ALWAYS);
         FlatRect(10, 10, 20, 20, 0xFF00FF00u, 7);
         sceGuDisable(GU_DEPTH_TEST);
       },
       15, 15},
      {"a copy into the rows", 480, 272,
       [] {
         alignas(16) static uint16_t block[16 * 4];
         for (uint16_t& z : block) z = 0x5555;
         sceGuCopyImage(GU_PSM_5551, 0, 0, 16, 4, 16, block, 32, 40, kStride, pf::Vram() + kDepth);
       },
       40, 42},
      {"a draw with the rows as its colour buffer", 480, 272,
       [] {
         sceGuDrawBuffer(GU_PSM_5551, VramOff(kDepth), kStride);
         FlatRect(100, 3, 110, 6, 0xFF123456u);
         sceGuDrawBuffer(GU_PSM_5551, VramOff(kFb), kStride);
       },
       105, 4},
      {"a store written back", 480, 272,
       [] {
         sceGuFinish();
         sceGuSync(0, 0);
         Store(7, 200, 0x1357);
         sceKernelDcacheWritebackRange(DepthAt(7, 200), 2);
         sceGuStart(GU_DIRECT, g_list);
       },
       7, 200},
      {"a store and the whole cache written back", 480, 272,
       [] {
         sceGuFinish();
         sceGuSync(0, 0);
         Store(300, 100, 0x1357);
         sceKernelDcacheWritebackAll();
         sceGuStart(GU_DIRECT, g_list);
       },
       300, 100},
      {"a clear to another value", 480, 272, [] { ClearDepth(0x3333); }, 50, 50},
      {"rows below the first clear's", 480, 100, [] {}, 20, 150},
      {"columns right of the first clear's", 200, 272, [] {}, 350, 20},
  };
  for (const Case& c : cases) {
    Begin(GU_PSM_5551);  // depth 0 everywhere
    ClearDepth(kZ, c.w, c.h);
    c.between();
    ClearDepth(kZ);
    End();
    EXPECT_EQ(*DepthAt(c.x, c.y), kZ) << c.what;
    EXPECT_EQ(*DepthAt(479, 271), kZ) << c.what;
  }
}

}  // namespace
