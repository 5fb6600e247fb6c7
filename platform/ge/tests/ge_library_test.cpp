// The display-list library's words and where the engine finds a list's
// data: each call's command word, calls with no list, and vertices and
// colour tables found again in the memory they came from.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "console/gu.h"
#include "ge/engine.h"
#include "ge/ge_cmd.h"
#include "ge/guest_mem.h"
#include "ge/tests/ge_scene.h"

using namespace getest;
using pf::ge::Bad;
using pf::ge::BadCount;

namespace {

uint32_t Rgb(int x, int y) { return Pixel(GU_PSM_8888, kFb, x, y) & 0xFFFFFF; }

alignas(16) uint8_t g_tex4[32 * 32 / 2];
alignas(16) uint32_t g_pal[16];

void MakeTex() {
  for (int i = 0; i < int(sizeof g_tex4); ++i) g_tex4[i] = uint8_t((i * 37) ^ (i >> 3));
  for (int i = 0; i < 16; ++i) g_pal[i] = 0xFF000000u | uint32_t(i * 16) | uint32_t(255 - i * 9) << 8;
}

// Each state's enable and disable are its own command's word, 1 then 0;
// the scissor's and the doubling's are words of other commands.
TEST(GeLists, EachStateIsEnabledAndDisabledByItsCommand) {
  using namespace pf::ge;
  const struct {
    int state;
    Cmd cmd;
  } kStates[] = {{GU_ALPHA_TEST, kAlphaTestEnable},     {GU_DEPTH_TEST, kZTestEnable},
                 {GU_STENCIL_TEST, kStencilTestEnable}, {GU_BLEND, kAlphaBlendEnable},
                 {GU_CULL_FACE, kCullFaceEnable},       {GU_DITHER, kDitherEnable},
                 {GU_FOG, kFogEnable},                  {GU_CLIP_PLANES, kDepthClampEnable},
                 {GU_TEXTURE_2D, kTextureMapEnable},    {GU_LIGHTING, kLightingEnable},
                 {GU_LIGHT0, kLightEnable0},            {GU_LIGHT1, Cmd(kLightEnable0 + 1)},
                 {GU_LIGHT2, Cmd(kLightEnable0 + 2)},   {GU_LIGHT3, Cmd(kLightEnable0 + 3)},
                 {GU_LINE_SMOOTH, kAntiAliasEnable},    {GU_PATCH_CULL_FACE, kPatchCullEnable},
                 {GU_COLOR_TEST, kColorTestEnable},     {GU_COLOR_LOGIC_OP, kLogicOpEnable},
                 {GU_FACE_NORMAL_REVERSE, kReverseNormal}, {GU_PATCH_FACE, kPatchFacing}};
  sceGuInit();
  alignas(16) static uint32_t words[16];
  for (const auto& t : kStates) {
    sceGuStart(GU_CALL, words);
    sceGuEnable(t.state);
    sceGuDisable(t.state);
    ASSERT_EQ(sceGuFinish(), 12) << t.state;
    EXPECT_EQ(words[0], (uint32_t{t.cmd} << 24) | 1) << t.state;
    EXPECT_EQ(words[1], uint32_t{t.cmd} << 24) << t.state;
    EXPECT_EQ(sceGuGetStatus(t.state), 0) << t.state;
  }
  sceGuStart(GU_CALL, words);
  sceGuTexFunc(GU_TFX_ADD, GU_TCC_RGBA);
  sceGuEnable(GU_FRAGMENT_2X);
  sceGuScissor(1, 2, 30, 40);
  sceGuDisable(GU_SCISSOR_TEST);
  sceGuFinish();
  EXPECT_EQ(words[1], (uint32_t{kTexFunc} << 24) | 0x10000u | (1u << 8) | GU_TFX_ADD);
  EXPECT_EQ(words[2], (uint32_t{kScissor1} << 24) | (2u << 10) | 1u);
  EXPECT_EQ(words[4], uint32_t{kScissor1} << 24);  // the whole display again
  EXPECT_EQ(words[5], (uint32_t{kScissor2} << 24) | (271u << 10) | 479u);
  EXPECT_EQ(sceGuGetAllStatus(), 1 << GU_FRAGMENT_2X);
}

// Calls with no list started, or after a list the library refused, write
// nothing and are not taken for a full list.
TEST(GeLists, CallsWithoutAListWriteNothing) {
  testing::internal::CaptureStderr();
  for (bool refused : {false, true}) {
    sceGuInit();
    if (refused) sceGuStart(GU_DIRECT, reinterpret_cast<void*>(uintptr_t{0x20000000}));
    const uint32_t before = BadCount(Bad::kListOverflow);
    sceGuEnable(GU_BLEND);
    sceGuDepthFunc(GU_ALWAYS);
    sceGuClutLoad(2, g_pal);
    sceGuDrawArray(GU_SPRITES, kTV, 2, nullptr, g_tex4);
    EXPECT_EQ(sceGuGetMemory(16), nullptr);
    EXPECT_EQ(BadCount(Bad::kListOverflow), before) << refused;
    EXPECT_EQ(sceGuCheckList(), 0) << refused;
  }
  testing::internal::GetCapturedStderr();
}

// Vertices and colour tables are found again in the memory the last ones
// came from: one that starts there and runs past its end is still refused,
// and one from another memory still found.
TEST(GeBadInput, DataFoundAgainInItsMemoryStopsAtItsEnd) {
  MakeTex();
  Begin(GU_PSM_8888);
  testing::internal::CaptureStderr();
  uint8_t* const end = pf::Vram() + pf::kVramSize;
  CV* v = reinterpret_cast<CV*>(end - 2 * sizeof(CV));
  v[0] = CV{0xFF0000FFu, 0, 0, 0, 0};
  v[1] = CV{0xFF0000FFu, 4, 4, 0, 0};
  sceGuDrawArray(GU_SPRITES, kCV, 2, nullptr, v);
  sceGuDrawArray(GU_SPRITES, kCV, 2000, nullptr, v);  // from there past the end
  FlatRect(4, 0, 8, 4, 0xFF00FF00u);                // the list's memory
  // A colour table at the end, loaded and drawn; then four blocks from
  // there, past the end: the table stays the one drawn.
  std::memcpy(end - sizeof g_pal, g_pal, sizeof g_pal);
  sceGuEnable(GU_TEXTURE_2D);
  sceGuClutMode(GU_PSM_8888, 0, 0xFF, 0);
  sceGuTexMode(GU_PSM_T4, 0, 0, 0);
  sceGuTexImage(0, 32, 32, 32, g_tex4);
  sceGuClutLoad(2, end - sizeof g_pal);
  Sprite(0, 8, 8, 16, 0, 0, 8, 8);
  sceGuClutLoad(4, end - sizeof g_pal);
  Sprite(8, 8, 16, 16, 0, 0, 8, 8);
  End();
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_EQ(BadCount(Bad::kVertexRange), 1u) << err;
  EXPECT_EQ(BadCount(Bad::kClutRange), 1u) << err;
  EXPECT_EQ(Rgb(1, 1), 0x0000FFu);
  EXPECT_EQ(Rgb(5, 1), 0x00FF00u);
  int drawn = 0;
  for (int y = 8; y < 16; ++y) {
    for (int x = 0; x < 8; ++x) {
      EXPECT_EQ(Rgb(x + 8, y), Rgb(x, y)) << x << "," << y;
      drawn += Rgb(x, y) != 0;
    }
  }
  EXPECT_GT(drawn, 32);
}

// Once the memories change, data is found again only in the new ones:
// vertices and a colour table from the image, read a moment before, are
// then refused. Exits 0 when they are.
[[noreturn]] void DrawFromTheImageAcrossAMemoryChange() {
  alignas(4) static CV img[2] = {{0xFF00FF00u, 4, 0, 0, 0}, {0xFF00FF00u, 8, 4, 0, 0}};
  Begin(GU_PSM_8888);
  sceGuDrawArray(GU_SPRITES, kCV, 2, nullptr, img);
  sceGuClutLoad(2, g_pal);
  End();
  const bool before = Rgb(5, 1) == 0x00FF00u;
  std::memset(pf::Vram(), 0, 64 * 1024);
  pf::ge::KeepToVideoMemoryAndScratchpad();
  sceGuStart(GU_DIRECT, pf::Vram() + 0x100000);
  sceGuDrawArray(GU_SPRITES, kCV, 2, nullptr, img);
  sceGuClutLoad(2, g_pal);
  End();
  const bool after = Rgb(5, 1) == 0 && BadCount(Bad::kVertexRange) == 1 && BadCount(Bad::kClutRange) == 1;
  std::exit(before && after ? 0 : 1);
}

// (In a child process: the change is for good.)
TEST(GeBadInput, DataFoundAgainFollowsTheMemoriesAsTheyChange) {
  MakeTex();
  EXPECT_EXIT(DrawFromTheImageAcrossAMemoryChange(), testing::ExitedWithCode(0), "");
}

}  // namespace
