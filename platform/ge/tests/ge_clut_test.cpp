// Colour tables loaded again: a load that brings back what the table held
// before may take that table's version again, and whatever was made of it
// then; every draw still shows the entries the table holds now.
#include <gtest/gtest.h>

#include <cstring>

#include "ge/tests/ge_scene.h"

namespace {

using namespace getest;

alignas(16) uint32_t g_full[2][256];  // whole tables of 8888 entries
alignas(16) uint32_t g_small[3][16];  // palettes of 16
alignas(16) uint8_t g_tex4[16 * 16 / 2];
alignas(16) uint8_t g_tex8[16 * 16];

TEST(GeLists, ColourTablesLoadedAgainDrawWithTheEntriesTheTableHoldsNow) {
  for (int t = 0; t < 2; ++t) {
    for (int i = 0; i < 256; ++i) g_full[t][i] = 0xFF000000u | (uint32_t(t + 1) * 0x10305u * uint32_t(i + 7));
  }
  for (int p = 0; p < 3; ++p) {
    for (int i = 0; i < 16; ++i) g_small[p][i] = 0xFF000000u | (uint32_t(p + 5) * 0x0A0B0Cu * uint32_t(i + 3));
  }
  std::memcpy(g_small[2], g_small[1], sizeof g_small[1]);  // the second palette at another place
  for (int i = 0; i < 16 * 16 / 2; ++i) g_tex4[i] = uint8_t((2 * i % 16) | ((2 * i + 1) % 16) << 4);
  for (int i = 0; i < 16 * 16; ++i) g_tex8[i] = uint8_t(i);
  uint32_t table[256] = {};  // what the engine's table should hold
  auto load = [&](const uint32_t* from, int blocks) {
    sceGuClutLoad(blocks, from);
    std::memcpy(table, from, size_t(blocks) * 32);
  };
  struct Step {
    const char* what;
    const uint32_t* from;
    int blocks;
    bool draw;  // not after the second whole table: what the 8-bit draw made before stays as it was made
  };
  const Step steps[] = {
      {"a whole table", g_full[0], 32, true},
      {"a palette of 16 over it", g_small[0], 2, true},
      {"eight entries of another", g_small[1], 1, true},
      {"the first palette again", g_small[0], 2, true},
      {"the first palette changed where it lies, loaded again", g_small[0], 2, true},
      {"the eight entries again, the eight after them changed", g_small[1], 1, true},
      {"the same eight from another place", g_small[2], 1, true},
      {"the first palette as it was, again", g_small[0], 2, true},
      {"another whole table", g_full[1], 32, false},
      {"the first palette again, the rest of the table changed", g_small[0], 2, true},
  };
  // Every entry of the table through an 8-bit texture, and its first
  // sixteen through a 4-bit one, each alone (what is made of a table for
  // the one is made again for the other), each sprite drawn twice (the
  // second time from what the first left).
  for (const bool t8 : {true, false}) {
    SCOPED_TRACE(t8 ? "8-bit texture" : "4-bit texture");
    Begin(GU_PSM_8888);
    sceGuEnable(GU_TEXTURE_2D);
    sceGuTexFunc(GU_TFX_MODULATE, GU_TCC_RGBA);
    sceGuTexFilter(GU_NEAREST, GU_NEAREST);
    sceGuClutMode(GU_PSM_8888, 0, 0xFF, 0);
    sceGuTexMode(t8 ? GU_PSM_T8 : GU_PSM_T4, 0, 0, 0);
    sceGuTexImage(0, 16, 16, 16, t8 ? static_cast<const void*>(g_tex8) : g_tex4);
    End();
    int n = 0;
    for (const Step& s : steps) {
      SCOPED_TRACE(s.what);
      if (n == 4 || n == 7) g_small[0][12] ^= 0x00FF00u;
      ++n;
      sceGuStart(GU_DIRECT, g_list);
      load(s.from, s.blocks);
      for (int twice = 0; twice < (s.draw ? 2 : 0); ++twice) Sprite(0, 0, 16, 16, 0, 0, 16, 16);
      End();
      if (!s.draw) continue;
      int wrong = 0;
      for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 16; ++x) {
          wrong += (Pixel(GU_PSM_8888, kFb, x, y) & 0xFFFFFF) != (table[t8 ? 16 * y + x : x] & 0xFFFFFF);
        }
      }
      EXPECT_EQ(wrong, 0);
    }
  }
}

}  // namespace
