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

// Draws with depth writes on (every test passing), then off again.
void WritingDepth(const std::function<void()>& draws) {
  sceGuEnable(GU_DEPTH_TEST);
  sceGuDepthFunc(GU_ALWAYS);
  draws();
  sceGuDisable(GU_DEPTH_TEST);
}

// A flat triangle with its corners' depths.
void Triangle(int x0, int y0, int x1, int y1, int x2, int y2, int z0, int z1, int z2) {
  CV* v = static_cast<CV*>(sceGuGetMemory(3 * sizeof(CV)));
  v[0] = CV{0xFF0000FFu, int16_t(x0), int16_t(y0), int16_t(z0), 0};
  v[1] = CV{0xFF0000FFu, int16_t(x1), int16_t(y1), int16_t(z1), 0};
  v[2] = CV{0xFF0000FFu, int16_t(x2), int16_t(y2), int16_t(z2), 0};
  sceGuDrawArray(GU_TRIANGLES, kCV, 3, nullptr, v);
}

TEST(GeClears, ADepthClearWritesWhatReachedItsRowsSince) {
  struct Case {
    const char* what;
    int w, h;  // the first clear's area
    std::function<void()> between;
    int x, y;  // a depth that must be z after the second clear
    uint16_t z = kZ;  // both clears' value
  };
  const Case cases[] = {
      {"a draw writing depth", 480, 272, [] { WritingDepth([] { FlatRect(10, 10, 20, 20, 0xFF00FF00u, 7); }); }, 15,
       15},
      // Draws at the rows' own depth leave them as they are, not the ones after.
      {"a draw at the rows' depth, then one at another", 480, 272,
       [] {
         WritingDepth([] {
           FlatRect(0, 0, 480, 272, 0xFF00FF00u, kZ);
           FlatRect(60, 70, 64, 72, 0xFF00FF00u, 9);
         });
       },
       61, 71},
      // Depth 0, as a sloped triangle's own depth would be taken if its first
      // corner's were.
      {"a triangle from the rows' depth to another", 480, 272,
       [] { WritingDepth([] { Triangle(0, 0, 100, 0, 0, 100, 0, 0, 0x4000); }); }, 5, 90, 0},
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
    ClearDepth(c.z, c.w, c.h);
    c.between();
    ClearDepth(c.z);
    End();
    EXPECT_EQ(*DepthAt(c.x, c.y), c.z) << c.what;
    EXPECT_EQ(*DepthAt(479, 271), c.z) << c.what;
  }
}

}  // namespace
