// The engine's behaviour beyond the pictures: bad input, list mechanics,
// the engine's rounding rules and the agreement of fast and general paths.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <string>
#include <vector>

#include "console/display.h"
#include "console/kernel.h"
#include "ge/engine.h"
#include "ge/tests/ge_scene.h"
#include "platform/display_host.h"

using namespace getest;
using pf::ge::Bad;
using pf::ge::BadCount;

namespace {

// The colour of a pixel of the 8888 draw buffer (its alpha bits hold the stencil).
uint32_t Rgb(int x, int y) { return Pixel(GU_PSM_8888, kFb, x, y) & 0xFFFFFF; }

int Count(const std::string& s, const std::string& what) {
  int n = 0;
  for (size_t p = s.find(what); p != std::string::npos; p = s.find(what, p + 1)) ++n;
  return n;
}

alignas(16) uint8_t g_tex4[32 * 32 / 2];
alignas(16) uint32_t g_pal[16];

void MakeTex() {
  for (int i = 0; i < int(sizeof g_tex4); ++i) g_tex4[i] = uint8_t((i * 37) ^ (i >> 3));
  for (int i = 0; i < 16; ++i) g_pal[i] = (uint32_t(i * 17) << 24) | uint32_t(i * 16) | uint32_t(255 - i * 9) << 8;
}

void BindTex4(int swizzle = 0) {
  sceGuEnable(GU_TEXTURE_2D);
  sceGuClutMode(GU_PSM_8888, 0, 0xFF, 0);
  sceGuClutLoad(2, g_pal);
  sceGuTexMode(GU_PSM_T4, 0, 0, swizzle);
  sceGuTexImage(0, 32, 32, 32, g_tex4);
}

TEST(GeBadInput, UnknownCommandIsReportedOnceAndSkipped) {
  Begin(GU_PSM_8888);
  testing::internal::CaptureStderr();
  sceGuSendCommandi(0xF3, 0x1234);
  FlatRect(0, 0, 4, 4, 0xFF0000FFu);
  sceGuSendCommandi(0xF3, 0);
  FlatRect(4, 0, 8, 4, 0xFF00FF00u);
  End();
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_EQ(Count(err, "unknown command"), 1) << err;
  EXPECT_EQ(BadCount(Bad::kUnknownCommand), 2u);
  EXPECT_EQ(Rgb(1, 1), 0x0000FFu);
  EXPECT_EQ(Rgb(5, 1), 0x00FF00u);
}

TEST(GeBadInput, TextureOutsideMemoryIsSkipped) {
  MakeTex();
  Begin(GU_PSM_8888);
  testing::internal::CaptureStderr();
  sceGuEnable(GU_TEXTURE_2D);
  sceGuClutMode(GU_PSM_8888, 0, 0xFF, 0);
  sceGuClutLoad(2, g_pal);
  sceGuTexMode(GU_PSM_T4, 0, 0, 0);
  // Unmapped, then a texture that runs off the end of video memory.
  sceGuTexImage(0, 32, 32, 32, reinterpret_cast<void*>(uintptr_t{0x20000000}));
  Sprite(0, 0, 8, 8, 0, 0, 8, 8);
  sceGuTexImage(0, 512, 512, 512, pf::Vram() + pf::kVramSize - 4096);
  Sprite(0, 0, 8, 8, 0, 0, 8, 8);
  sceGuTexImage(0, 32, 32, 32, g_tex4);
  Sprite(8, 0, 16, 8, 0, 0, 8, 8);
  End();
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_EQ(Count(err, "texture at"), 1) << err;
  EXPECT_EQ(BadCount(Bad::kTextureRange), 2u);
  EXPECT_EQ(Rgb(1, 1), 0x000000u);  // nothing drawn
  EXPECT_NE(Rgb(9, 1), 0x000000u);
}

TEST(GeBadInput, VerticesPastTheirMemoryAreSkipped) {
  Begin(GU_PSM_8888);
  testing::internal::CaptureStderr();
  // 1000 sprites' worth of vertices from the last 64 bytes of video memory.
  void* tail = pf::Vram() + pf::kVramSize - 64;
  sceGuDrawArray(GU_SPRITES, kCV, 2000, nullptr, tail);
  // Indices whose largest entry points past the memory.
  alignas(4) static uint16_t idx[2] = {0, 60000};
  sceGuDrawArray(GU_SPRITES, kCV | GU_INDEX_16BIT, 2, idx, pf::Vram() + pf::kVramSize - 1024);
  FlatRect(0, 0, 4, 4, 0xFF0000FFu);
  End();
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_EQ(Count(err, "vertex data"), 1) << err;
  EXPECT_EQ(BadCount(Bad::kVertexRange), 2u);
  EXPECT_EQ(Rgb(1, 1), 0x0000FFu);
}

TEST(GeBadInput, VerticesRunningIntoTheirOwnListAreSkipped) {
  Begin(GU_PSM_8888);
  testing::internal::CaptureStderr();
  FlatRect(0, 0, 4, 4, 0xFF0000FFu);  // right before: its vertices end short of its draw
  // Vertices in the list with a count that reaches the draw's own command
  // words (one sprite too many) and one far past the list's end.
  for (int count : {4, 2000}) {
    CV* v = static_cast<CV*>(sceGuGetMemory(2 * sizeof(CV)));
    v[0] = CV{0xFF00FF00u, 8, 0, 0, 0};
    v[1] = CV{0xFF00FF00u, 12, 4, 0, 0};
    sceGuDrawArray(GU_SPRITES, kCV, count, nullptr, v);
  }
  FlatRect(4, 0, 8, 4, 0xFFFF0000u);
  End();
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_EQ(Count(err, "runs into the list"), 1) << err;
  EXPECT_EQ(BadCount(Bad::kVertexInList), 2u);
  EXPECT_EQ(BadCount(Bad::kVertexRange), 0u);
  EXPECT_EQ(Rgb(1, 1), 0x0000FFu);
  EXPECT_EQ(Rgb(5, 1), 0xFF0000u);
  const std::vector<uint32_t> frame = Region(GU_PSM_8888, 480, 272);
  EXPECT_EQ(std::count_if(frame.begin(), frame.end(), [](uint32_t p) { return (p & 0xFFFFFF) != 0; }), 32);
}

TEST(GeBadInput, ListJumpingOutsideMemoryEnds) {
  Begin(GU_PSM_8888);
  FlatRect(0, 0, 4, 4, 0xFF0000FFu);
  testing::internal::CaptureStderr();
  sceGuCallList(reinterpret_cast<void*>(uintptr_t{0x30000000}));
  End();
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_EQ(Count(err, "outside memory"), 1) << err;
  EXPECT_EQ(Rgb(1, 1), 0x0000FFu);
  EXPECT_EQ(sceGeDrawSync(0), PSP_GE_LIST_DONE);
}

TEST(GeBadInput, BuffersAtTheEndOfVideoMemoryAreCut) {
  Begin(GU_PSM_8888);
  // A frame buffer 8 rows from the end and a depth buffer 4 rows from it.
  sceGuDrawBuffer(GU_PSM_8888, VramOff(pf::kVramSize - 8 * 512 * 4), 512);
  FlatRect(0, 0, 480, 272, 0xFF0000FFu);
  sceGuDepthBuffer(VramOff(pf::kVramSize - 4 * 512 * 2), 512);
  sceGuEnable(GU_DEPTH_TEST);
  sceGuDepthFunc(GU_ALWAYS);
  FlatRect(0, 0, 480, 272, 0xFF00FF00u, 7);
  sceGuClear(GU_DEPTH_BUFFER_BIT | GU_COLOR_BUFFER_BIT);
  // A block transfer whose destination runs off the end.
  sceGuCopyImage(GU_PSM_8888, 0, 0, 64, 64, 512, pf::Vram(), 0, 0, 512, pf::Vram() + pf::kVramSize - 1024);
  End();
  EXPECT_EQ(BadCount(Bad::kTransferRange), 1u);
  EXPECT_EQ(Pixel(GU_PSM_8888, pf::kVramSize - 8 * 512 * 4, 479, 7), 0u);  // the clear reached it
}

TEST(GeLists, DrawArrayNContinuesThroughTheVertices) {
  Begin(GU_PSM_8888);
  CV* v = static_cast<CV*>(sceGuGetMemory(8 * sizeof(CV)));
  for (int q = 0; q < 2; ++q) {
    const int16_t x = int16_t(q * 10);
    v[q * 4 + 0] = CV{0xFF0000FFu, x, 0, 0, 0};
    v[q * 4 + 1] = CV{0xFF0000FFu, int16_t(x + 4), 0, 0, 0};
    v[q * 4 + 2] = CV{0xFF0000FFu, x, 4, 0, 0};
    v[q * 4 + 3] = CV{0xFF0000FFu, int16_t(x + 4), 4, 0, 0};
  }
  sceGuDrawArrayN(GU_TRIANGLE_STRIP, kCV, 4, 2, nullptr, v);
  End();
  EXPECT_EQ(Rgb(1, 1), 0x0000FFu);
  EXPECT_EQ(Rgb(11, 1), 0x0000FFu);
  EXPECT_EQ(Rgb(6, 1), 0x000000u);
}

// 16-bit vertices with a colour or without (the ports' and the board
// glue's, decoded four values a vector) draw what the same values as
// floats draw, one value at a time: signed positions, texture coordinates
// past the texture (repeated across, clamped down), depths up to 0xFFFF, the material colour where the
// vertices have none.
TEST(GeLists, SixteenBitVerticesDrawWhatTheirValuesAsFloatsDraw) {
  struct FV {  // the same, as floats
    float u, v;
    uint32_t color;
    float x, y, z;
  };
  struct FP {
    float u, v, x, y, z;
  };
  struct PV {
    uint16_t u, v;
    int16_t x, y, z;
  };
  constexpr int kFV = GU_TEXTURE_32BITF | GU_COLOR_8888 | GU_VERTEX_32BITF | GU_TRANSFORM_2D;
  constexpr int kFP = GU_TEXTURE_32BITF | GU_VERTEX_32BITF | GU_TRANSFORM_2D;
  constexpr int kPV = GU_TEXTURE_16BIT | GU_VERTEX_16BIT | GU_TRANSFORM_2D;
  struct Corner {
    int u, v, x, y, z;
    uint32_t color;
  };
  // Sprites (pairs), then a strip of four, then triangles.
  const Corner corners[] = {
      {0, 0, -5, -3, 0xFFFF, 0xFF2040F0u},   {20, 12, 15, 9, 0xFFFF, 0xFF2040F0u},
      {65535, 40003, 40, 2, 0x8001, 0x80FFFFFFu}, {65500, 40040, 64, 30, 0x8001, 0x80FFFFFFu},
      {31, 0, 70, 40, 0x1234, 0xFF808080u},  {0, 31, 100, 60, 0x1234, 0xFF808080u},
      {3, 5, 10, 50, 0x7FFF, 0xFF00FF00u},   {29, 5, 50, 50, 0x7FFF, 0xFF00FF00u},
      {3, 30, 10, 90, 0x7FFF, 0xFF00FF00u},  {29, 30, 50, 90, 0x7FFF, 0xFF00FF00u},
      {1, 2, 60, 70, 100, 0xFFFF0000u},      {30, 9, 118, 75, 200, 0xFF00FF00u},
      {7, 28, 80, 100, 300, 0xFF0000FFu},
  };
  constexpr int kN = int(std::size(corners));
  auto draw = [&](bool floats, bool coloured) {
    MakeTex();
    Begin(GU_PSM_8888);
    BindTex4();
    sceGuTexWrap(GU_REPEAT, GU_CLAMP);
    sceGuTexFunc(GU_TFX_MODULATE, GU_TCC_RGBA);
    sceGuEnable(GU_BLEND);
    sceGuBlendFunc(GU_ADD, GU_SRC_ALPHA, GU_ONE_MINUS_SRC_ALPHA, 0, 0);
    sceGuEnable(GU_DEPTH_TEST);
    sceGuDepthFunc(GU_ALWAYS);
    sceGuDepthMask(0);
    sceGuColor(0xC0A0B0F0u);
    const int vt = floats ? (coloured ? kFV : kFP) : (coloured ? kTV : kPV);
    const size_t size = floats ? (coloured ? sizeof(FV) : sizeof(FP)) : (coloured ? sizeof(TV) : sizeof(PV));
    auto* mem = static_cast<uint8_t*>(sceGuGetMemory(int(kN * size)));
    for (int i = 0; i < kN; ++i) {
      const Corner& c = corners[i];
      uint8_t* p = mem + size_t(i) * size;
      const float u = float(c.u), v = float(c.v), x = float(c.x), y = float(c.y), z = float(c.z);
      const auto ui = uint16_t(c.u), vi = uint16_t(c.v);
      const auto xi = int16_t(c.x), yi = int16_t(c.y), zi = int16_t(uint16_t(c.z));
      if (floats && coloured) *reinterpret_cast<FV*>(p) = FV{u, v, c.color, x, y, z};
      if (floats && !coloured) *reinterpret_cast<FP*>(p) = FP{u, v, x, y, z};
      if (!floats && coloured) *reinterpret_cast<TV*>(p) = TV{ui, vi, c.color, xi, yi, zi, 0};
      if (!floats && !coloured) *reinterpret_cast<PV*>(p) = PV{ui, vi, xi, yi, zi};
    }
    sceGuDrawArray(GU_SPRITES, vt, 6, nullptr, mem);
    sceGuDrawArray(GU_TRIANGLE_STRIP, vt, 4, nullptr, mem + 6 * size);
    sceGuDrawArray(GU_TRIANGLES, vt, 3, nullptr, mem + 10 * size);
    End();
    auto picture = Region(GU_PSM_8888, 128, 110);
    const auto depth = Region(GU_PSM_5650, 128, 110, kDepth);
    picture.insert(picture.end(), depth.begin(), depth.end());
    return picture;
  };
  for (const bool coloured : {true, false}) {
    SCOPED_TRACE(coloured ? "with a colour" : "without a colour");
    const auto packed = draw(false, coloured), general = draw(true, coloured);
    EXPECT_EQ(packed, general);
    // Not all drawn over; the depth 0xFFFF written (read back as 5650, all ones).
    EXPECT_GT(std::count(packed.begin(), packed.begin() + 128 * 110, 0u), 0);
    EXPECT_GT(std::count_if(packed.begin() + 128 * 110, packed.end(), [](uint32_t z) { return z == 0xFFFFFFFFu; }), 0);
  }
}

// A run of state words stops where the loop stops at each word: at the
// stall address, and after the budget of commands a run may take (the list
// is then taken for one without end).
TEST(GeLists, ARunOfStateWordsStopsAtTheStallAddressAndTheBudget) {
  Begin(GU_PSM_8888);
  End();
  alignas(16) static uint32_t words[100];  // each sets the fog colour to its number; no end
  for (uint32_t i = 0; i < 100; ++i) words[i] = (uint32_t{pf::ge::kFogColor} << 24) | (i + 1);
  const int qid = sceGeListEnQueue(words, &words[20], -1, nullptr);
  ASSERT_GE(qid, 0);
  EXPECT_EQ(sceGeGetCmd(pf::ge::kFogColor) & 0xFFFFFF, 20u);
  sceGeListUpdateStallAddr(qid, &words[35]);
  EXPECT_EQ(sceGeGetCmd(pf::ge::kFogColor) & 0xFFFFFF, 35u);
  testing::internal::CaptureStderr();
  pf::ge::SetCommandBudget(10);
  sceGeListUpdateStallAddr(qid, &words[90]);
  pf::ge::SetCommandBudget(0);
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_EQ(sceGeGetCmd(pf::ge::kFogColor) & 0xFFFFFF, 45u);
  EXPECT_EQ(Count(err, "runs on without end"), 1) << err;
  EXPECT_EQ(sceGeListSync(qid, PSP_GE_LIST_PEEK), PSP_GE_LIST_DONE);
}

// A draw's words that reach past the end of its list's memory: those that
// fit are put as a list with room has them, and each of the rest is
// dropped and counted.
TEST(GeLists, ADrawsWordsPastItsListsMemoryAreDroppedOneByOne) {
  Begin(GU_PSM_8888);
  End();
  alignas(16) static uint32_t roomy[8];
  sceGuStart(GU_CALL, roomy);
  sceGuDrawArray(GU_SPRITES, kTV, 2, nullptr, g_tex4);  // the type, the base, the address, the draw
  sceGuFinish();
  uint32_t* cut = reinterpret_cast<uint32_t*>(pf::Vram() + pf::kVramSize - 12);
  const uint32_t before = BadCount(Bad::kListOverflow);
  testing::internal::CaptureStderr();
  sceGuStart(GU_CALL, cut);
  sceGuDrawArray(GU_SPRITES, kTV, 2, nullptr, g_tex4);
  const std::string err = testing::internal::GetCapturedStderr();
  EXPECT_EQ(BadCount(Bad::kListOverflow) - before, 1u) << err;
  EXPECT_EQ(std::vector<uint32_t>(cut, cut + 3), std::vector<uint32_t>(roomy, roomy + 3));
  EXPECT_EQ(roomy[3] >> 24, uint32_t{pf::ge::kPrim});
  EXPECT_EQ(sceGuCheckList(), 12);
}

// A texture's size word holds the exponents of the largest powers of two
// at or under its width's and height's low ten bits.
TEST(GeLists, ATexturesSizeWordHoldsItsSidesPowersOfTwo) {
  const struct {
    int side, exponent;
  } cases[] = {{0, 0}, {1, 0}, {2, 1}, {3, 1}, {255, 7}, {256, 8}, {257, 8}, {511, 8},
               {512, 9}, {1023, 9}, {1024, 0}, {1536, 9}, {-1, 9}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.side);
    Begin(GU_PSM_8888);
    sceGuTexImage(0, c.side, 32, 64, g_tex4);
    End();
    EXPECT_EQ(sceGeGetCmd(pf::ge::kTexSize0) & 0xFFFF, uint32_t(5 << 8 | c.exponent));
    Begin(GU_PSM_8888);
    sceGuTexImage(0, 32, c.side, 64, g_tex4);
    End();
    EXPECT_EQ(sceGeGetCmd(pf::ge::kTexSize0) & 0xFFFF, uint32_t(c.exponent << 8 | 5));
  }
}

int g_finish_id = -1;
int g_signals = 0;

TEST(GeLists, CallsSignalsAndFinish) {
  Begin(GU_PSM_8888);
  End();
  sceGuSetCallback(GU_CALLBACK_FINISH, [](int id) { g_finish_id = id; });
  sceGuSetCallback(GU_CALLBACK_SIGNAL, [](int) { ++g_signals; });
  // A called list draws a rectangle and returns.
  alignas(16) static uint32_t sub[256];
  sceGuStart(GU_CALL, sub);
  FlatRect(0, 0, 4, 4, 0xFF00FF00u);
  sceGuFinish();
  sceGuStart(GU_DIRECT, g_list + 100000);
  sceGuDrawBufferList(GU_PSM_8888, VramOff(kFb), kStride);
  sceGuCallList(sub);
  sceGuSignal(1, GU_BEHAVIOR_CONTINUE);  // its END does not end the list
  FlatRect(8, 0, 12, 4, 0xFF0000FFu);
  g_finish_id = -1;
  End();
  EXPECT_EQ(Rgb(1, 1), 0x00FF00u);
  EXPECT_EQ(Rgb(9, 1), 0x0000FFu);
  EXPECT_EQ(g_signals, 1);
  EXPECT_EQ(g_finish_id, 0);
}

TEST(GeLists, SwappedBufferIsShownAfterTheVerticalBlank) {
  Begin(GU_PSM_5551);
  sceGuDisplay(1);
  FlatRect(0, 0, 480, 272, 0xFF0000FFu);
  End();
  void* drawn = sceGuSwapBuffers();
  EXPECT_EQ(drawn, VramOff(0x44000));  // the next frame draws into the other buffer
  pf::display::LatchAtVblank();
  static uint32_t rgba[480 * 272];
  ASSERT_TRUE(pf::display::ReadDisplayedFrame(rgba));
  EXPECT_EQ(rgba[1000], 0xFF0000FFu);
  sceGuDisplay(0);
  pf::display::ResetDisplay();
}

TEST(GeLists, HeldDisplayKeepsItsPicture) {
  Begin(GU_PSM_5551);
  FlatRect(0, 0, 480, 272, 0xFF00FF00u);
  End();
  static uint32_t rgba[480 * 272];
  void* top = pf::Vram();
  ASSERT_EQ(sceDisplaySetFrameBuf(top, 512, PSP_DISPLAY_PIXEL_FORMAT_5551, PSP_DISPLAY_SETBUF_NEXTFRAME), 0);
  ASSERT_TRUE(pf::display::ReadDisplayedFrame(rgba) == false);  // not before the vertical blank
  pf::display::LatchAtVblank();
  ASSERT_TRUE(pf::display::ReadDisplayedFrame(rgba));
  EXPECT_EQ(rgba[0], 0xFF00FF00u);
  sceDisplaySetHoldMode(1);
  sceDisplaySetFrameBuf(pf::Vram() + 0x44000, 512, PSP_DISPLAY_PIXEL_FORMAT_5551, PSP_DISPLAY_SETBUF_NEXTFRAME);
  pf::display::LatchAtVblank();
  void* shown = nullptr;
  int width = 0, format = -1;
  sceDisplayGetFrameBuf(&shown, &width, &format, PSP_DISPLAY_SETBUF_IMMEDIATE);
  EXPECT_EQ(shown, top);
  pf::display::ResetDisplay();
}

// Fills a stretch of the stack below the caller as other calls between two
// vertical blanks may: in every 64 bytes, `seed` at 40 and zero at 56 (where
// a hash state on the stack keeps its seed and its secret's pointer), noise
// elsewhere.
__attribute__((noinline)) void LeaveOnTheStack(uint64_t seed) {
  alignas(64) uint64_t words[8192];
  for (size_t i = 0; i < 8192; ++i) words[i] = i % 8 == 5 ? seed : i % 8 == 7 ? 0 : 0x5A5A5A5A5A5A5A5Au;
  asm volatile("" : : "r"(words) : "memory");  // the stores stay
}

// The shown picture's hash (--frame-hash) follows what the screen shows: not
// the alpha bits, nor what earlier calls left on the stack (words equal to
// the hash's seed, the pixel format, once made it take a stale secret).
TEST(GeLists, TheShownPicturesHashFollowsOnlyWhatTheScreenShows) {
  uint16_t* top = reinterpret_cast<uint16_t*>(pf::Vram());
  for (int i = 0; i < 512 * 272; ++i) top[i] = uint16_t(i * 7 & 0x7FFF);
  ASSERT_EQ(sceDisplaySetFrameBuf(top, 512, PSP_DISPLAY_PIXEL_FORMAT_5551, PSP_DISPLAY_SETBUF_NEXTFRAME), 0);
  pf::display::LatchAtVblank();
  const uint64_t first = pf::display::DisplayedFrameHash();
  for (int i = 0; i < 512 * 272; ++i) top[i] |= 0x8000;
  EXPECT_EQ(pf::display::DisplayedFrameHash(), first) << "the alpha bit is not seen";
  LeaveOnTheStack(PSP_DISPLAY_PIXEL_FORMAT_5551);
  EXPECT_EQ(pf::display::DisplayedFrameHash(), first) << "the hash took what the stack held";
  top[512 * 100 + 200] ^= 1;
  EXPECT_NE(pf::display::DisplayedFrameHash(), first);
  pf::display::ResetDisplay();
}

// The hash of what is shown is taken again only when the display counts a
// change (a new buffer or format, a draw, a clear or a copy by the engine
// into the shown buffer, a write-back over it), and is then the picture's
// hash as it is; draws elsewhere leave the count as it was.
TEST(GeLists, TheShownPicturesHashIsTakenAgainWhenTheDisplayCountsAChange) {
  using pf::display::ChangeCount;
  Begin(GU_PSM_5551, 0xFF102030u);
  FlatRect(0, 0, 480, 272, 0xFF405060u);
  End();
  uint8_t* shown = pf::Vram() + kFb;
  uint8_t* other = pf::Vram() + 0x44000;
  ASSERT_EQ(sceDisplaySetFrameBuf(shown, kStride, PSP_DISPLAY_PIXEL_FORMAT_5551, PSP_DISPLAY_SETBUF_NEXTFRAME), 0);
  pf::display::LatchAtVblank();
  uint64_t count = ChangeCount(), hash = pf::display::ShownPictureHash();
  auto step = [&](const char* what, bool changes) {
    EXPECT_EQ(ChangeCount() != count, changes) << what;
    const uint64_t now = pf::display::ShownPictureHash();
    EXPECT_EQ(now, pf::display::DisplayedFrameHash()) << what;
    EXPECT_EQ(now != hash, changes) << what;
    count = ChangeCount(), hash = now;
  };
  step("nothing", false);
  auto draw_into = [](uint8_t* fb, uint32_t color) {
    sceGuStart(GU_DIRECT, g_list);
    sceGuDrawBufferList(GU_PSM_5551, reinterpret_cast<void*>(uintptr_t(fb - pf::Vram())), kStride);
    FlatRect(100, 100, 140, 120, color);
    End();
  };
  draw_into(other, 0xFF00FF00u);
  step("a draw into another buffer", false);
  draw_into(shown, 0xFF00FF00u);
  step("a draw into the shown buffer", true);
  sceGuStart(GU_DIRECT, g_list);
  sceGuCopyImage(GU_PSM_5551, 0, 0, 64, 64, kStride, other + 100 * kStride * 2, 0, 0, kStride, shown);
  End();
  step("a copy into the shown buffer", true);
  shown[2 * (kStride * 200 + 300)] ^= 0x1F;
  sceKernelDcacheWritebackRange(shown + 2 * kStride * 200, 2 * kStride);
  step("a row stored and written back", true);
  ASSERT_EQ(sceDisplaySetFrameBuf(other, kStride, PSP_DISPLAY_PIXEL_FORMAT_5551, PSP_DISPLAY_SETBUF_NEXTFRAME), 0);
  step("a buffer set for the next frame", false);
  pf::display::LatchAtVblank();
  step("that buffer shown", true);
  ASSERT_EQ(sceDisplaySetFrameBuf(other, kStride, PSP_DISPLAY_PIXEL_FORMAT_565, PSP_DISPLAY_SETBUF_NEXTFRAME), 0);
  step("a format for the next frame, taken at once", true);
  pf::display::ResetDisplay();
}

TEST(GeLists, DebugTextDrawsInItsCellsAndKeepsTheTextureOn) {
  MakeTex();
  Begin(GU_PSM_8888);
  BindTex4();
  sceGuDebugPrint(8, 4, 0xFF00FFFFu, "A\nI");
  sceGuDebugFlush();
  Sprite(40, 0, 48, 8, 0, 0, 8, 8);  // still textured after the flush
  End();
  int lit_a = 0, lit_i = 0, outside = 0;
  for (int y = 0; y < 24; ++y) {
    for (int x = 0; x < 32; ++x) {
      if (Rgb(x, y) != 0x00FFFFu) continue;
      if (x >= 8 && x < 16 && y >= 4 && y < 12) ++lit_a;
      else if (x >= 8 && x < 16 && y >= 12 && y < 20) ++lit_i;
      else ++outside;
    }
  }
  EXPECT_GT(lit_a, 8);
  EXPECT_GT(lit_i, 4);
  EXPECT_EQ(outside, 0);
  EXPECT_NE(Rgb(42, 2), 0u);
}

// ---- The engine's arithmetic ------------------------------------------------------

TEST(GeRules, BlendTermsRoundAsTheEngine) {
  struct Case {
    int op, src, dst;
    uint32_t fixb, back, color, want;
  } cases[] = {
      // ((2*200+1)*(2*128+1))>>10 = 100, ((2*100+1)*(2*127+1))>>10 = 50.
      {GU_ADD, GU_SRC_ALPHA, GU_ONE_MINUS_SRC_ALPHA, 0, 0xFF000064u, 0x800000C8u, 0xFF000096u},
      // Additive: 100 + ((2*100+1)*(2*255+1))>>10 = 100 + 100 = 200, red clamps at 255.
      {GU_ADD, GU_SRC_ALPHA, GU_FIX, 0xFFFFFF, 0xFF0000F0u, 0xFF0000C8u, 0xFF0000FFu},
      {GU_ADD, GU_SRC_ALPHA, GU_FIX, 0xFFFFFF, 0xFF000064u, 0xFF000064u, 0xFF0000C8u},
      // Subtractive: 100 - ((2*100+1)*(2*128+1))>>10 = 50, and below zero clamps.
      {GU_REVERSE_SUBTRACT, GU_SRC_ALPHA, GU_FIX, 0xFFFFFF, 0xFF000064u, 0x80000064u, 0xFF000032u},
      {GU_REVERSE_SUBTRACT, GU_SRC_ALPHA, GU_FIX, 0xFFFFFF, 0xFF000010u, 0xFF0000C8u, 0xFF000000u},
  };
  for (const Case& c : cases) {
    Begin(GU_PSM_8888);
    FlatRect(0, 0, 2, 2, c.back);
    sceGuEnable(GU_BLEND);
    sceGuBlendFunc(c.op, c.src, c.dst, 0, c.fixb);
    FlatRect(0, 0, 2, 2, c.color);
    End();
    EXPECT_EQ(Rgb(0, 0), c.want & 0xFFFFFF) << std::hex << c.back << " " << c.color;
  }
}

// A clear writes only what its flags name (colour, stencil, depth) and
// only the bits the pixel mask leaves open, inside the scissor: 37 pixels a
// row, so a row ends part-way through a vector of pixels.
TEST(GeRules, ClearWritesWhatItsFlagsAndMaskName) {
  struct Case {
    const char* what;
    int psm, flags;
    uint32_t mask, color, stencil;
    uint32_t before, after;  // the buffer's raw pixel
  };
  constexpr int kColor = GU_COLOR_BUFFER_BIT, kStencil = GU_STENCIL_BUFFER_BIT;
  const Case cases[] = {
      {"5551 colour", GU_PSM_5551, kColor, 0, 0, 0, 0xFFFF, 0x8000},
      {"5551 stencil", GU_PSM_5551, kStencil, 0, 0, 0, 0xFFFF, 0x7FFF},
      {"5551 both", GU_PSM_5551, kColor | kStencil, 0, 0x00123456, 1, 0x0000, 0x88CA},
      {"5551 colour, red masked", GU_PSM_5551, kColor, 0x0000FF, 0, 0, 0xFFFF, 0x801F},
      {"5650 colour", GU_PSM_5650, kColor, 0, 0x00123456, 0, 0xFFFF, 0x11AA},
      {"4444 colour", GU_PSM_4444, kColor, 0, 0x00123456, 0, 0xFFFF, 0xF135},
      {"4444 stencil", GU_PSM_4444, kStencil, 0, 0, 9, 0x0FFF, 0x9FFF},
      {"8888 colour", GU_PSM_8888, kColor, 0, 0x00123456, 0, 0xFFFFFFFF, 0xFF123456},
      {"8888 stencil", GU_PSM_8888, kStencil, 0, 0, 0x5A, 0xFFFFFFFF, 0x5AFFFFFF},
      {"8888 colour, blue masked", GU_PSM_8888, kColor, 0xFF0000, 0x00123456, 0, 0xFFFFFFFF, 0xFFFF3456},
      {"8888 depth alone", GU_PSM_8888, GU_DEPTH_BUFFER_BIT, 0, 0, 0, 0xFFFFFFFF, 0xFFFFFFFF},
  };
  for (const Case& c : cases) {
    Begin(c.psm);
    End();
    const int bpp = c.psm == GU_PSM_8888 ? 4 : 2;
    auto raw = [&](int x, int y) {
      uint32_t p = 0;
      std::memcpy(&p, pf::Vram() + kFb + (size_t(y) * kStride + x) * bpp, size_t(bpp));
      return p;
    };
    auto depth = [](int x, int y) {
      uint16_t z;
      std::memcpy(&z, pf::Vram() + kDepth + (size_t(y) * kStride + x) * 2, 2);
      return z;
    };
    for (int y = 0; y < 10; ++y) {
      for (int x = 0; x < 48; ++x) {
        std::memcpy(pf::Vram() + kFb + (size_t(y) * kStride + x) * bpp, &c.before, size_t(bpp));
        const uint16_t z = 0x4321;
        std::memcpy(pf::Vram() + kDepth + (size_t(y) * kStride + x) * 2, &z, 2);
      }
    }
    sceGuStart(GU_DIRECT, g_list);
    sceGuScissor(3, 2, 40, 7);
    sceGuPixelMask(c.mask);
    sceGuClearColor(c.color);
    sceGuClearStencil(c.stencil);
    sceGuClearDepth(0x1234);
    sceGuClear(c.flags);
    End();
    const bool zclear = (c.flags & GU_DEPTH_BUFFER_BIT) != 0;
    for (int y = 1; y <= 7; ++y) {
      for (int x : {2, 3, 10, 38, 39, 40}) {
        const bool inside = x >= 3 && x < 40 && y >= 2 && y < 7;
        EXPECT_EQ(raw(x, y), inside ? c.after : c.before) << c.what << " at " << x << "," << y;
        EXPECT_EQ(depth(x, y), inside && zclear ? 0x1234 : 0x4321) << c.what << " at " << x << "," << y;
      }
    }
  }
}

TEST(GeRules, ModulateWeighsThePrimitiveColourPlusOne) {
  alignas(16) static uint32_t white[4] = {0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu};
  Begin(GU_PSM_8888);
  sceGuEnable(GU_TEXTURE_2D);
  sceGuTexMode(GU_PSM_8888, 0, 0, 0);
  sceGuTexImage(0, 2, 2, 2, white);
  sceGuTexFunc(GU_TFX_MODULATE, GU_TCC_RGB);
  // (128 + 1) * 255 / 256 = 128; (0 + 1) * 255 / 256 = 0; alpha from the vertex.
  Sprite(0, 0, 2, 2, 0, 0, 2, 2, 0x40FF0080u);
  End();
  EXPECT_EQ(Pixel(GU_PSM_8888, kFb, 0, 0), 0x00FF0080u);  // the buffer's alpha (stencil) stays 0
}

TEST(GeRules, ClutIndexTakesShiftMaskAndStart) {
  alignas(16) static uint8_t tex[16];
  alignas(16) static uint32_t pal[256];
  for (int i = 0; i < 16; ++i) tex[i] = uint8_t(i << 4 | 0x0F);
  for (int i = 0; i < 256; ++i) pal[i] = 0xFF000000u | uint32_t(i);
  Begin(GU_PSM_8888);
  sceGuEnable(GU_TEXTURE_2D);
  sceGuTexFunc(GU_TFX_REPLACE, GU_TCC_RGBA);
  sceGuClutMode(GU_PSM_8888, 4, 0x07, 2);  // ((i >> 4) & 7) | 32
  sceGuClutLoad(32, pal);
  sceGuTexMode(GU_PSM_T8, 0, 0, 0);
  sceGuTexImage(0, 16, 1, 16, tex);
  Sprite(0, 0, 16, 1, 0, 0, 16, 1);
  End();
  for (int x = 0; x < 16; ++x) EXPECT_EQ(Rgb(x, 0) & 0xFF, uint32_t(((x >> 0) & 7) | 32)) << x;
}

// The console's engine loads colour tables from 16-byte lines: the low 4
// bits of the table's address are ignored.
TEST(GeRules, ColourTableAddressIgnoresItsLowFourBits) {
  alignas(16) static uint8_t tex[16];
  alignas(16) static uint32_t pal[16 + 4];
  for (int i = 0; i < 16; ++i) tex[i] = uint8_t(i);
  for (int i = 0; i < 20; ++i) pal[i] = 0xFF000000u | uint32_t(i * 3);
  for (int offset : {0, 4, 8, 15}) {
    Begin(GU_PSM_8888);
    sceGuEnable(GU_TEXTURE_2D);
    sceGuTexFunc(GU_TFX_REPLACE, GU_TCC_RGBA);
    sceGuClutMode(GU_PSM_8888, 0, 0xFF, 0);
    sceGuClutLoad(2, reinterpret_cast<const uint8_t*>(pal) + offset);
    sceGuTexMode(GU_PSM_T8, 0, 0, 0);
    sceGuTexImage(0, 16, 1, 16, tex);
    Sprite(0, 0, 16, 1, 0, 0, 16, 1);
    End();
    for (int x = 0; x < 16; ++x) EXPECT_EQ(Rgb(x, 0) & 0xFF, uint32_t(x * 3)) << "offset " << offset << " x " << x;
  }
}

TEST(GeRules, FlippedSpriteStartsOneTexelIn) {
  alignas(16) static uint32_t tex[8];
  for (int i = 0; i < 8; ++i) tex[i] = 0xFF000000u | uint32_t(i);
  Begin(GU_PSM_8888);
  sceGuEnable(GU_TEXTURE_2D);
  sceGuTexFunc(GU_TFX_REPLACE, GU_TCC_RGBA);
  sceGuTexMode(GU_PSM_8888, 0, 0, 0);
  sceGuTexImage(0, 8, 1, 8, tex);
  Sprite(0, 0, 8, 1, 8, 0, 0, 1);
  End();
  for (int x = 0; x < 8; ++x) EXPECT_EQ(Rgb(x, 0) & 0xFF, uint32_t(7 - x));
}

// Texture coordinates that step past 32 bits across a span (far outside a
// 64-texel texture, or a steep slope along a long span) are held at the
// range's end, on the fast and the general paths alike: every pixel past
// that point shows the same texel (column 63, with nearest filtering).
TEST(GeRules, TextureCoordinatesPast32BitsAreHeld) {
  alignas(16) static uint32_t tex[64 * 8];
  for (int i = 0; i < 64 * 8; ++i) tex[i] = 0xFF000000u | uint32_t(i % 64) << 2;
  struct Case {
    const char* what;
    int x1, u0, u1;
    bool triangle, linear;
    int held_from, held_to;  // pixels of row 0 past the range
  };
  const Case cases[] = {
      {"a sprite starting near 65,000 texels", 100, 65000, 65100, false, false, 0, 100},
      {"a sprite with a steep slope across the screen", 480, 0, 65535, false, false, 242, 480},
      {"the same, bilinear", 480, 0, 65535, false, true, 242, 480},
      {"a triangle with that slope", 480, 0, 65535, true, false, 242, 440},
      {"the same, bilinear", 480, 0, 65535, true, true, 242, 440},
  };
  for (const Case& c : cases) {
    std::vector<uint32_t> rows[2];
    for (bool fast : {true, false}) {
      pf::ge::SetFastPaths(fast);
      Begin(GU_PSM_8888);
      sceGuEnable(GU_TEXTURE_2D);
      sceGuTexFunc(GU_TFX_REPLACE, GU_TCC_RGBA);
      sceGuTexMode(GU_PSM_8888, 0, 0, 0);
      sceGuTexImage(0, 64, 8, 64, tex);
      sceGuTexWrap(GU_REPEAT, GU_REPEAT);
      sceGuTexFilter(c.linear ? GU_LINEAR : GU_NEAREST, c.linear ? GU_LINEAR : GU_NEAREST);
      if (c.triangle) {
        TV* v = static_cast<TV*>(sceGuGetMemory(3 * sizeof(TV)));
        v[0] = TV{uint16_t(c.u0), 0, 0xFFFFFFFFu, 0, 0, 0, 0};
        v[1] = TV{uint16_t(c.u1), 0, 0xFFFFFFFFu, int16_t(c.x1), 0, 0, 0};
        v[2] = TV{uint16_t(c.u0), 0, 0xFFFFFFFFu, 0, 8, 0, 0};
        sceGuDrawArray(GU_TRIANGLES, kTV, 3, nullptr, v);
      } else {
        Sprite(0, 0, c.x1, 4, c.u0, 0, c.u1, 4);
      }
      End();
      rows[fast] = Region(GU_PSM_8888, 480, 1);
    }
    pf::ge::SetFastPaths(true);
    EXPECT_EQ(rows[0], rows[1]) << c.what;
    const uint32_t held = rows[1][size_t(c.held_from)];
    if (!c.linear) {
      EXPECT_EQ((held & 0xFF) >> 2, 63u) << c.what;
    }
    for (int x = c.held_from; x < c.held_to; ++x) ASSERT_EQ(rows[1][size_t(x)], held) << c.what << ", pixel " << x;
  }
}

// Triangles whose colour or depth steps pass their widths across a span: a
// smooth-shaded sliver a 256th of a pixel wide, its colour rising from 1 on
// the edge through the pixel centre (1.5, 16.5) to 255 at the third vertex
// (the step saturates), untextured and textured; and a triangle whose depth
// rises to 1e30 across the screen. Both paths draw the same pixels, and the
// sliver's one pixel shows the edge's colour.
TEST(GeRules, ColourAndDepthStepsPastTheirWidthsAreHeld) {
  struct FV {
    uint32_t color;
    float x, y, z;
  };
  struct TFV {
    float u, v;
    uint32_t color;
    float x, y, z;
  };
  static const FV kSliver[3] = {
      {0xFF010101u, 0.5f, 0.5f, 0}, {0xFF010101u, 2.5f, 32.5f, 0}, {0xFFFFFFFFu, 1.5625f, 17.4375f, 0}};
  static const FV kDeep[3] = {{0xFF0000FFu, 0, 0, 0}, {0xFF0000FFu, 400, 0, 1e30f}, {0xFF0000FFu, 0, 20, 0}};
  alignas(16) static uint32_t white[8 * 8];
  std::fill(std::begin(white), std::end(white), 0xFFFFFFFFu);
  struct Case {
    const char* what;
    bool textured, depth;
  };
  const Case cases[] = {
      {"a thin smooth-shaded triangle", false, false},
      {"the same, textured", true, false},
      {"a depth far out", false, true},
  };
  for (const Case& c : cases) {
    std::vector<uint32_t> frames[2];
    for (bool fast : {true, false}) {
      pf::ge::SetFastPaths(fast);
      Begin(GU_PSM_8888);
      const FV* tri = c.depth ? kDeep : kSliver;
      if (c.depth) {
        sceGuEnable(GU_DEPTH_TEST);
        sceGuDepthFunc(GU_GEQUAL);
      } else {
        sceGuShadeModel(GU_SMOOTH);
      }
      if (c.textured) {
        sceGuEnable(GU_TEXTURE_2D);
        sceGuTexFunc(GU_TFX_MODULATE, GU_TCC_RGBA);
        sceGuTexMode(GU_PSM_8888, 0, 0, 0);
        sceGuTexImage(0, 8, 8, 8, white);
        TFV* v = static_cast<TFV*>(sceGuGetMemory(3 * sizeof(TFV)));
        for (int i = 0; i < 3; ++i) v[i] = TFV{1, 1, tri[i].color, tri[i].x, tri[i].y, tri[i].z};
        sceGuDrawArray(GU_TRIANGLES, GU_TEXTURE_32BITF | GU_COLOR_8888 | GU_VERTEX_32BITF | GU_TRANSFORM_2D, 3,
                       nullptr, v);
      } else {
        FV* v = static_cast<FV*>(sceGuGetMemory(3 * sizeof(FV)));
        std::copy(tri, tri + 3, v);
        sceGuDrawArray(GU_TRIANGLES, GU_COLOR_8888 | GU_VERTEX_32BITF | GU_TRANSFORM_2D, 3, nullptr, v);
      }
      End();
      frames[fast] = Region(GU_PSM_8888, 480, 40);
    }
    pf::ge::SetFastPaths(true);
    EXPECT_EQ(frames[0], frames[1]) << c.what;
    const auto drawn =
        std::count_if(frames[1].begin(), frames[1].end(), [](uint32_t p) { return (p & 0xFFFFFF) != 0; });
    if (c.depth) {
      EXPECT_GT(drawn, 1000) << c.what;
    } else {
      EXPECT_EQ(drawn, 1) << c.what;
      EXPECT_EQ(frames[1][16 * 480 + 1] & 0xFFFFFF, 0x010101u) << c.what;
    }
  }
}

// Lines from far outside the drawing area draw, of their steps (4,096 at
// most, the last point left out), exactly the points that fall inside it,
// in every direction.
TEST(GeRules, LongLinesDrawTheirStepsInsideTheArea) {
  struct FV {
    uint32_t color;
    float x, y, z;
  };
  const FV lines[][2] = {
      {{0xFFFFFFFFu, -5000, -300, 0}, {0xFFFFFFFFu, 5000, 400, 0}},
      {{0xFFFFFFFFu, 5000, 400, 0}, {0xFFFFFFFFu, -5000, -300, 0}},
      {{0xFFFFFFFFu, 240.3f, -9000, 0}, {0xFFFFFFFFu, 250.7f, 9000, 0}},
      {{0xFFFFFFFFu, 300, 9000, 0}, {0xFFFFFFFFu, 100, -9000, 0}},
      {{0xFFFFFFFFu, -100, 100, 0}, {0xFFFFFFFFu, 600, 100.5f, 0}},
      {{0xFFFFFFFFu, 479.9f, 271.9f, 0}, {0xFFFFFFFFu, -3000, -200, 0}},
      {{0xFFFFFFFFu, -4000, 500, 0}, {0xFFFFFFFFu, -10, 600, 0}},  // never inside
  };
  for (const auto& line : lines) {
    Begin(GU_PSM_8888);
    FV* v = static_cast<FV*>(sceGuGetMemory(sizeof line));
    std::memcpy(v, line, sizeof line);
    sceGuDrawArray(GU_LINES, GU_COLOR_8888 | GU_VERTEX_32BITF | GU_TRANSFORM_2D, 2, nullptr, v);
    End();
    std::vector<uint32_t> want(480 * 272, 0);
    const double dx = double(line[1].x) - line[0].x, dy = double(line[1].y) - line[0].y;
    const int steps = int(std::min(4096.0, std::max(std::fabs(dx), std::fabs(dy))));
    for (int i = 0; i < steps; ++i) {
      const double t = (i + 0.5) / steps;
      const double x = std::floor(line[0].x + dx * t), y = std::floor(line[0].y + dy * t);
      if (x >= 0 && x < 480 && y >= 0 && y < 272) want[size_t(y) * 480 + size_t(x)] = 0xFFFFFF;
    }
    std::vector<uint32_t> got = Region(GU_PSM_8888, 480, 272);
    for (uint32_t& p : got) p &= 0xFFFFFF;
    EXPECT_EQ(got, want) << "from (" << line[0].x << ", " << line[0].y << ")";
  }
}

// ---- What the engine keeps between primitives ---------------------------------------------

// Every run ends with a reset of the engine, and the next run's first colour
// table must be the one drawn with, whether the texture is folded into a
// per-index table (nearest) or sampled (bilinear).
TEST(GeCaches, FirstColourTableAfterAResetIsTheOneDrawn) {
  alignas(16) static uint8_t tex[8 * 8 / 2] = {};  // every texel index 0
  alignas(16) static uint32_t pal[2][8];
  for (int run = 0; run < 2; ++run) {
    for (uint32_t& e : pal[run]) e = run == 0 ? 0xFFFFFFFFu : 0xFF000000u;
  }
  for (int filter : {GU_NEAREST, GU_LINEAR}) {
    for (int run = 0; run < 2; ++run) {
      Begin(GU_PSM_8888, 0xFF808080u);  // a reset, as at every run's end
      sceGuEnable(GU_TEXTURE_2D);
      sceGuTexFunc(GU_TFX_MODULATE, GU_TCC_RGBA);
      sceGuTexFilter(filter, filter);
      sceGuClutMode(GU_PSM_8888, 0, 0xFF, 0);
      sceGuClutLoad(1, pal[run]);
      sceGuTexMode(GU_PSM_T4, 0, 0, 0);
      sceGuTexImage(0, 8, 8, 8, tex);
      Sprite(0, 0, 8, 8, 0, 0, 8, 8);
      End();
      EXPECT_EQ(Rgb(4, 4), pal[run][0] & 0xFFFFFF) << "filter " << filter << " run " << run;
    }
  }
}

// A table loaded again from the same memory after the program changed it.
TEST(GeCaches, ReloadedColourTableTakesItsNewContents) {
  alignas(16) static uint8_t tex[8 * 8 / 2] = {};
  alignas(16) static uint32_t pal[8];
  Begin(GU_PSM_8888);
  sceGuEnable(GU_TEXTURE_2D);
  sceGuTexFunc(GU_TFX_REPLACE, GU_TCC_RGBA);
  sceGuClutMode(GU_PSM_8888, 0, 0xFF, 0);
  sceGuTexMode(GU_PSM_T4, 0, 0, 0);
  sceGuTexImage(0, 8, 8, 8, tex);
  const uint32_t colors[3] = {0xFF0000FFu, 0xFF00FF00u, 0xFF0000FFu};
  for (int i = 0; i < 3; ++i) {
    pal[0] = colors[i];
    sceGuClutLoad(1, pal);
    Sprite(i * 8, 0, i * 8 + 8, 8, 0, 0, 8, 8);
  }
  End();
  for (int i = 0; i < 3; ++i) EXPECT_EQ(Rgb(i * 8 + 4, 4), colors[i] & 0xFFFFFF) << i;
}

// One colour table drawn under states that part only in the texture
// function or the alpha test's reference, one sprite after another: each
// takes a folded table of its own (modulated: 0x40 of each channel comes
// to a quarter; the texels' alpha 0x80 fails a test against 0xC0).
TEST(GeCaches, OneColourTableUnderAnotherStateIsFoldedAgain) {
  alignas(16) static uint8_t tex[8 * 8 / 2] = {};
  alignas(16) static uint32_t pal[8] = {0x80C08040u};
  Begin(GU_PSM_8888, 0xFF000000u);
  sceGuEnable(GU_TEXTURE_2D);
  sceGuClutMode(GU_PSM_8888, 0, 0xFF, 0);
  sceGuClutLoad(1, pal);
  sceGuTexMode(GU_PSM_T4, 0, 0, 0);
  sceGuTexImage(0, 8, 8, 8, tex);
  sceGuEnable(GU_ALPHA_TEST);
  struct Step {
    int tfx, aref;
    uint32_t want;
  };
  const Step steps[] = {{GU_TFX_REPLACE, 0x10, 0xC08040u}, {GU_TFX_MODULATE, 0x10, 0x302010u},
                        {GU_TFX_REPLACE, 0x10, 0xC08040u}, {GU_TFX_REPLACE, 0xC0, 0x000000u}};
  for (int i = 0; i < 4; ++i) {
    sceGuTexFunc(steps[i].tfx, GU_TCC_RGBA);
    sceGuAlphaFunc(GU_GREATER, steps[i].aref, 0xFF);
    Sprite(i * 8, 0, i * 8 + 8, 8, 0, 0, 8, 8, 0xFF404040u);
  }
  End();
  for (int i = 0; i < 4; ++i) EXPECT_EQ(Rgb(i * 8 + 4, 4), steps[i].want) << i;
}

// Filtered 4-bit tiles (32 texels onto 28 pixels, blended, as a scaled
// layer's) drawn one after another from the same rows of texels and from
// others: again, after the program changed some texels, through another
// colour table, a texel over (the other half of each byte, its bytes the
// same), at another scale and mirrored. Each as the general path draws it.
TEST(GeCaches, FilteredTilesOfTheSameTexelsDrawWhatTheirTexelsAndTableGive) {
  alignas(16) static uint8_t tex[64 * 32 / 2];
  alignas(16) static uint32_t pal[2][16];
  g_rand = 11;
  for (auto& p : pal) {
    for (uint32_t& e : p) e = (Rand() & 0xFFFFFF) | (Rand() % 3 == 0 ? 0x80000000u : 0xFF000000u);
  }
  struct Tile {
    int pal, u0, u1;
    bool change;  // some texels changed before it
  };
  const Tile tiles[] = {{0, 0, 32, false}, {0, 0, 32, false}, {0, 0, 32, true}, {1, 0, 32, false},
                        {0, 0, 31, false}, {0, 1, 32, false}, {0, 0, 30, false}, {0, 32, 0, false}};
  auto draw = [&](bool fast) {
    g_rand = 12;
    for (uint8_t& b : tex) b = uint8_t(Rand());
    pf::ge::SetFastPaths(fast);
    Begin(GU_PSM_5551);
    sceGuEnable(GU_TEXTURE_2D);
    sceGuTexFunc(GU_TFX_MODULATE, GU_TCC_RGBA);
    sceGuTexFilter(GU_LINEAR, GU_LINEAR);
    sceGuClutMode(GU_PSM_8888, 0, 0xFF, 0);
    sceGuTexMode(GU_PSM_T4, 0, 0, 0);
    sceGuTexImage(0, 64, 32, 64, tex);
    sceGuBlendFunc(GU_ADD, GU_SRC_ALPHA, GU_ONE_MINUS_SRC_ALPHA, 0, 0);
    sceGuEnable(GU_BLEND);
    sceGuAlphaFunc(GU_GREATER, 0, 0xFF);
    sceGuEnable(GU_ALPHA_TEST);
    for (int i = 0; i < int(std::size(tiles)); ++i) {
      if (tiles[i].change) {
        // The texel the tile reads last (column 31) of every row.
        for (int k = 15; k < int(sizeof tex); k += 32) tex[k] ^= 0xF0;
      }
      sceGuClutLoad(2, pal[tiles[i].pal]);
      Sprite(i * 32, 0, i * 32 + 28, 28, tiles[i].u0, 2, tiles[i].u1, 30);
    }
    End();
    pf::ge::SetFastPaths(true);
    std::vector<uint32_t> out;
    for (int y = 0; y < 28; ++y) {
      for (int x = 0; x < 32 * int(std::size(tiles)); ++x) out.push_back(Pixel(GU_PSM_5551, kFb, x, y));
    }
    return out;
  };
  const std::vector<uint32_t> general = draw(false), fast = draw(true);
  for (int i = 0; i < int(std::size(tiles)); ++i) {
    int apart = 0;
    for (int y = 0; y < 28; ++y) {
      for (int x = 0; x < 28; ++x) {
        const size_t at = size_t(y) * 32 * std::size(tiles) + size_t(i) * 32 + size_t(x);
        apart += fast[at] != general[at];
      }
    }
    EXPECT_EQ(apart, 0) << "tile " << i;
  }
}

// ---- Fast paths draw what the general path draws ------------------------------------------

// Every state combination that has a path of its own, drawn through it and
// through the general path (one pixel at a time, every rule): the same
// colour, stencil and depth bits, over a buffer of varied pixels, stencil
// and depths, with sprites plain, flipped and scaled, quads turned both
// ways, and gouraud triangles.
enum TexKind { kNone, kT4Mixed, kT4Binary, kT8, kT16, kTex5650, kTex5551, kTex4444, kTex8888, kTex8888Runs };

struct PathCase {
  const char* what;
  TexKind tex;
  bool swizzle;
  bool linear;
  int tfx, tcc;
  int blend;  // 0 off, 1 source alpha / one minus, 2 additive, 3 reverse subtract
  int afunc;  // -1 off; else against 0x40
  int zfunc;  // -1 off
  bool zmask;  // depth writes off
  int z;
  bool flat_shade = false;
  bool stencil = false;
  bool clamp = false;
};

constexpr PathCase kPathCases[] = {
    {"boxes", kNone, false, false, GU_TFX_MODULATE, GU_TCC_RGBA, 0, -1, GU_ALWAYS, false, 0},
    {"fade", kNone, false, false, GU_TFX_MODULATE, GU_TCC_RGBA, 1, GU_ALWAYS, GU_ALWAYS, false, 0},
    {"additive boxes", kNone, false, false, GU_TFX_MODULATE, GU_TCC_RGBA, 2, GU_GREATER, GU_ALWAYS, true, 0},
    {"subtracting boxes", kNone, false, false, GU_TFX_MODULATE, GU_TCC_RGBA, 3, -1, -1, false, 0},
    {"shell BG", kTex5650, false, false, GU_TFX_MODULATE, GU_TCC_RGBA, 1, GU_ALWAYS, GU_ALWAYS, false, 0},
    {"shell window", kT8, false, false, GU_TFX_MODULATE, GU_TCC_RGBA, 1, GU_ALWAYS, GU_ALWAYS, false, 0},
    {"shell glyphs", kT4Binary, false, false, GU_TFX_MODULATE, GU_TCC_RGBA, 1, GU_ALWAYS, GU_ALWAYS, false, 0},
    {"glyphs, depth held", kT4Binary, false, false, GU_TFX_MODULATE, GU_TCC_RGBA, 2, -1, GU_ALWAYS, true, 0},
    {"folded sprites", kT4Mixed, false, false, GU_TFX_MODULATE, GU_TCC_RGBA, 1, GU_GREATER, -1, false, 0},
    {"folded sprites, swizzled", kT4Mixed, true, false, GU_TFX_MODULATE, GU_TCC_RGBA, 1, GU_GREATER, -1, false, 0},
    {"tiles, alpha test", kT4Binary, false, false, GU_TFX_MODULATE, GU_TCC_RGBA, 0, GU_GREATER, -1, false, 0},
    {"tiles, depth written", kT4Mixed, false, false, GU_TFX_REPLACE, GU_TCC_RGBA, 0, GU_GEQUAL, GU_ALWAYS, false, 300},
    {"additive sprites", kT4Mixed, false, false, GU_TFX_MODULATE, GU_TCC_RGBA, 2, GU_EQUAL, GU_ALWAYS, false, 0},
    {"depth less-equal at 0", kT4Binary, true, false, GU_TFX_REPLACE, GU_TCC_RGBA, 1, -1, GU_LEQUAL, false, 0},
    {"depth less-equal at 1, clamped", kT4Binary, false, false, GU_TFX_MODULATE, GU_TCC_RGBA, 1, -1, GU_LEQUAL,
     false, 1, false, false, true},
    {"depth greater at 0", kT8, true, false, GU_TFX_MODULATE, GU_TCC_RGBA, 1, -1, GU_GREATER, false, 0},
    {"depth never", kTex8888, false, false, GU_TFX_MODULATE, GU_TCC_RGBA, 1, -1, GU_NEVER, false, 0},
    {"depth greater-equal at top", kTex8888, true, false, GU_TFX_MODULATE, GU_TCC_RGBA, 2, -1, GU_GEQUAL, false,
     65535},
    {"depth from the buffer", kTex5551, false, false, GU_TFX_MODULATE, GU_TCC_RGBA, 1, GU_GREATER, GU_GREATER,
     false, 30000},
    {"5551 replace, colour only", kTex5551, false, false, GU_TFX_REPLACE, GU_TCC_RGB, 1, GU_GEQUAL, GU_ALWAYS,
     false, 0},
    {"4444 additive", kTex4444, false, false, GU_TFX_MODULATE, GU_TCC_RGBA, 2, -1, -1, false, 0},
    {"8888 blended", kTex8888, false, false, GU_TFX_MODULATE, GU_TCC_RGBA, 1, GU_GEQUAL, GU_ALWAYS, false, 0},
    {"16-bit indices", kT16, false, false, GU_TFX_MODULATE, GU_TCC_RGBA, 1, -1, GU_ALWAYS, false, 0},
    {"texture added, subtracting", kT8, false, false, GU_TFX_ADD, GU_TCC_RGBA, 3, GU_NOTEQUAL, -1, false, 0},
    // Alphas in runs of sixteen texels (opaque, clear, mixed), so that
    // whole groups of pixels are opaque or clear.
    {"8888 runs blended", kTex8888Runs, false, false, GU_TFX_MODULATE, GU_TCC_RGBA, 1, -1, GU_ALWAYS, false, 0},
    {"8888 runs additive", kTex8888Runs, false, false, GU_TFX_MODULATE, GU_TCC_RGBA, 2, -1, -1, false, 0},
    {"8888 runs replaced, colour only", kTex8888Runs, false, false, GU_TFX_REPLACE, GU_TCC_RGB, 1, -1, GU_ALWAYS,
     false, 0},
    {"bilinear 5650", kTex5650, false, true, GU_TFX_MODULATE, GU_TCC_RGBA, 0, -1, -1, false, 0},
    {"bilinear 5551 additive", kTex5551, false, true, GU_TFX_MODULATE, GU_TCC_RGBA, 2, -1, -1, false, 0},
    {"bilinear 4444 blended", kTex4444, false, true, GU_TFX_MODULATE, GU_TCC_RGBA, 1, GU_GREATER, GU_ALWAYS, false,
     0},
    {"bilinear 8888 blended", kTex8888, false, true, GU_TFX_MODULATE, GU_TCC_RGBA, 1, GU_LESS, GU_ALWAYS, false,
     0},
    {"bilinear indices", kT4Mixed, true, true, GU_TFX_MODULATE, GU_TCC_RGBA, 1, -1, GU_ALWAYS, true, 0},
    {"flat shading", kT4Mixed, false, false, GU_TFX_MODULATE, GU_TCC_RGBA, 1, GU_LEQUAL, GU_ALWAYS, false, 0, true},
    {"stencil", kT4Binary, false, false, GU_TFX_MODULATE, GU_TCC_RGBA, 1, -1, GU_ALWAYS, false, 0, false, true},
};

struct PathTextures {
  alignas(16) uint8_t t4[32 * 32 / 2], t4s[32 * 32 / 2];
  alignas(16) uint8_t t8[32 * 32], t8s[32 * 32];
  alignas(16) uint16_t t16[32 * 32], c5650[32 * 32], c5551[32 * 32], c4444[32 * 32];
  alignas(16) uint32_t c8888[32 * 32], c8888s[32 * 32], c8888r[32 * 32];
  alignas(16) uint32_t pal_mixed[256], pal_binary[16];
  alignas(16) uint16_t pal_5551[256];
};
PathTextures g_pt;

// Alphas that take each way through a blend (0, 255 and between) and
// through the alpha test (its reference, 0x40).
uint32_t MixedAlpha(uint32_t r) {
  switch (r % 5) {
    case 0: return 0;
    case 1: return 0xFF;
    case 2: return 0x40;
    default: return (r >> 3) & 0xFF;
  }
}

void MakePathTextures() {
  g_rand = 7;
  for (uint8_t& b : g_pt.t4) b = uint8_t(Rand());
  for (uint8_t& b : g_pt.t8) b = uint8_t(Rand());
  for (uint16_t& h : g_pt.t16) h = uint16_t(Rand() & 0xFF);
  for (uint16_t& h : g_pt.c5650) h = uint16_t(Rand());
  for (uint16_t& h : g_pt.c5551) h = uint16_t(Rand());
  for (uint16_t& h : g_pt.c4444) h = uint16_t(Rand());
  for (uint32_t& w : g_pt.c8888) w = (Rand() & 0xFFFFFF) | (MixedAlpha(Rand()) << 24);
  for (int i = 0; i < 32 * 32; ++i) {
    const int run = (i / 16 + i / 64) % 3;
    g_pt.c8888r[i] = (Rand() & 0xFFFFFF) | ((run == 0 ? 0xFFu : run == 1 ? 0u : MixedAlpha(Rand())) << 24);
  }
  for (uint32_t& w : g_pt.pal_mixed) w = (Rand() & 0xFFFFFF) | (MixedAlpha(Rand()) << 24);
  for (int i = 0; i < 16; ++i) g_pt.pal_binary[i] = (Rand() & 0xFFFFFF) | (i == 0 || i == 9 ? 0u : 0xFF000000u);
  for (uint16_t& h : g_pt.pal_5551) h = uint16_t(Rand());
  Swizzle(g_pt.t4, g_pt.t4s, 16, 32);
  Swizzle(g_pt.t8, g_pt.t8s, 32, 32);
  Swizzle(reinterpret_cast<const uint8_t*>(g_pt.c8888), reinterpret_cast<uint8_t*>(g_pt.c8888s), 128, 32);
}

void BindPathTexture(const PathCase& c) {
  if (c.tex == kNone) {
    sceGuDisable(GU_TEXTURE_2D);
    return;
  }
  sceGuEnable(GU_TEXTURE_2D);
  const void* img = nullptr;
  int psm = 0;
  switch (c.tex) {
    case kT4Mixed:
    case kT4Binary:
      sceGuClutMode(GU_PSM_8888, 0, 0xFF, 0);
      sceGuClutLoad(2, c.tex == kT4Mixed ? g_pt.pal_mixed : g_pt.pal_binary);
      psm = GU_PSM_T4, img = c.swizzle ? g_pt.t4s : g_pt.t4;
      break;
    case kT8:
      sceGuClutMode(GU_PSM_8888, 0, 0xFF, 0);
      sceGuClutLoad(32, g_pt.pal_mixed);
      psm = GU_PSM_T8, img = c.swizzle ? g_pt.t8s : g_pt.t8;
      break;
    case kT16:
      sceGuClutMode(GU_PSM_5551, 0, 0xFF, 0);
      sceGuClutLoad(16, g_pt.pal_5551);
      psm = GU_PSM_T16, img = g_pt.t16;
      break;
    case kTex5650: psm = GU_PSM_5650, img = g_pt.c5650; break;
    case kTex5551: psm = GU_PSM_5551, img = g_pt.c5551; break;
    case kTex4444: psm = GU_PSM_4444, img = g_pt.c4444; break;
    case kTex8888Runs: psm = GU_PSM_8888, img = g_pt.c8888r; break;
    default: psm = GU_PSM_8888, img = c.swizzle ? g_pt.c8888s : g_pt.c8888; break;
  }
  sceGuTexMode(psm, 0, 0, c.swizzle ? 1 : 0);
  sceGuTexImage(0, 32, 32, 32, img);
  sceGuTexFunc(c.tfx, c.tcc);
  sceGuTexFilter(c.linear ? GU_LINEAR : GU_NEAREST, c.linear ? GU_LINEAR : GU_NEAREST);
  sceGuTexWrap(c.clamp ? GU_CLAMP : GU_REPEAT, c.clamp ? GU_CLAMP : GU_REPEAT);
}

struct Drawn {
  std::vector<uint32_t> color;
  std::vector<uint16_t> depth;
};

constexpr int kPathW = 200, kPathH = 80;

Drawn DrawPathCase(const PathCase& c, int psm, bool fast, Vectors widest = Vectors::kAvx2) {
  Begin(psm);
  // Varied pixels, stencil bits and depths to draw over.
  g_rand = 99;
  const int bpp = psm == GU_PSM_8888 ? 4 : 2;
  for (int y = 0; y < kPathH; ++y) {
    for (int x = 0; x < kPathW; ++x) {
      const uint32_t r = Rand() ^ (Rand() << 16);
      std::memcpy(pf::Vram() + kFb + (size_t(y) * kStride + x) * bpp, &r, size_t(bpp));
      const uint16_t z = x % 7 == 0 ? 0 : x % 11 == 0 ? 0xFFFF : uint16_t(Rand());
      std::memcpy(pf::Vram() + kDepth + (size_t(y) * kStride + x) * 2, &z, 2);
    }
  }
  pf::ge::SetFastPaths(fast, widest);
  BindPathTexture(c);
  if (c.blend == 1) sceGuBlendFunc(GU_ADD, GU_SRC_ALPHA, GU_ONE_MINUS_SRC_ALPHA, 0, 0);
  if (c.blend == 2) sceGuBlendFunc(GU_ADD, GU_SRC_ALPHA, GU_FIX, 0, 0xFFFFFF);
  if (c.blend == 3) sceGuBlendFunc(GU_REVERSE_SUBTRACT, GU_SRC_ALPHA, GU_FIX, 0, 0xFFFFFF);
  if (c.blend) sceGuEnable(GU_BLEND);
  if (c.afunc >= 0) {
    sceGuAlphaFunc(c.afunc, 0x40, 0xFF);
    sceGuEnable(GU_ALPHA_TEST);
  }
  if (c.zfunc >= 0) {
    sceGuDepthFunc(c.zfunc);
    sceGuEnable(GU_DEPTH_TEST);
  }
  sceGuDepthMask(c.zmask ? 1 : 0);
  if (c.flat_shade) sceGuShadeModel(GU_FLAT);
  if (c.stencil) {
    sceGuStencilFunc(GU_NOTEQUAL, 0x10, 0x30);
    sceGuStencilOp(GU_KEEP, GU_INCR, GU_INVERT);
    sceGuEnable(GU_STENCIL_TEST);
  }
  const int z = c.z;
  // Twice: what is kept for a table's second use must draw the same.
  for (int again = 0; again < 2; ++again) {
    Sprite(0, 0, 32, 32, 0, 0, 32, 32, 0xFFFFFFFFu, z);
    Sprite(36, 0, 68, 32, 32, 0, 0, 32, 0xC080FF40u, z);   // mirrored
    Sprite(72, 0, 104, 32, 0, 32, 32, 0, 0x80FFFFFFu, z);  // upside down
    // Odd and even first texels, forward and mirrored.
    Sprite(0, 36, 13, 40, 3, 0, 16, 4, 0xFFFFFFFFu, z);
    Sprite(14, 36, 27, 40, 16, 0, 3, 4, 0xFFFFFFFFu, z);
    Sprite(28, 36, 41, 40, 13, 0, 0, 4, 0xFFFFFFFFu, z);
    // Whole rows of sixteen, an odd number of them.
    Sprite(44, 34, 76, 39, 0, 3, 32, 8, 0xFFFFFFFFu, z);
  }
  Quad(108, 0, 156, 40, 0, 0, 32, 32, 0xFFFFFFFFu, z);   // scaled up
  Quad(160, 0, 176, 16, 0, 0, 32, 32, 0xFFFFFFFFu, z);   // scaled down
  Sprite(179, 20, 200, 52, 12, 8, 33, 40, 0xFFFFFFFFu, z);  // one texel past the edge, wrapped
  Sprite(150, 44, 190, 76, 4, 6, 24, 22, 0xFFFFFFFFu, z);  // scaled from inside the texture
  const int16_t zz = int16_t(z), zf = int16_t(std::min(z + 9000, 65535)), zm = int16_t((z + zf) / 2);
  const TV verts[] = {
      // Turned a quarter: u runs down the screen, v across.
      {0, 32, 0xFFFFFFFFu, 0, 44, zz, 0},
      {0, 0, 0xFFFFFFFFu, 32, 44, zz, 0},
      {32, 32, 0xFFFFFFFFu, 0, 76, zz, 0},
      {32, 0, 0xFFFFFFFFu, 32, 76, zz, 0},
      // Gouraud colours over a quad.
      {0, 0, 0xFF0000FFu, 40, 44, zz, 0},
      {32, 0, 0x8000FF00u, 76, 44, zz, 0},
      {0, 32, 0x40FF0000u, 40, 78, zz, 0},
      {32, 32, 0xFFFFFFFFu, 76, 78, zz, 0},
      // A triangle whose depth changes across it.
      {0, 0, 0xFFFFFFFFu, 84, 44, zz, 0},
      {32, 0, 0xFFFFFFFFu, 130, 50, zf, 0},
      {16, 32, 0xFFFFFFFFu, 96, 79, zm, 0},
      // Lines, one of two colours, and points.
      {0, 0, 0xFF00FFFFu, 134, 44, zz, 0},
      {31, 20, 0x60FF00FFu, 148, 79, zf, 0},
      {4, 4, 0xC0FFFFFFu, 140, 44, zz, 0},
      {20, 9, 0xC0FFFFFFu, 146, 60, zz, 0},
      {7, 3, 0xFFFFFFFFu, 144, 70, zz, 0},
      {9, 30, 0x80FFFFFFu, 146, 72, zz, 0},
      // Turned the other way, v walking forward: 21 rows of 17 pixels.
      {5, 3, 0xFFFFFFFFu, 160, 17, zz, 0},
      {5, 20, 0xFFFFFFFFu, 177, 17, zz, 0},
      {26, 3, 0xFFFFFFFFu, 160, 38, zz, 0},
      {26, 20, 0xFFFFFFFFu, 177, 38, zz, 0},
  };
  TV* v = static_cast<TV*>(sceGuGetMemory(sizeof verts));
  std::memcpy(v, verts, sizeof verts);
  sceGuDrawArray(GU_TRIANGLE_STRIP, kTV, 4, nullptr, v);
  sceGuDrawArray(GU_TRIANGLE_STRIP, kTV, 4, nullptr, v + 4);
  sceGuDrawArray(GU_TRIANGLES, kTV, 3, nullptr, v + 8);
  sceGuDrawArray(GU_LINES, kTV, 4, nullptr, v + 11);
  sceGuDrawArray(GU_POINTS, kTV, 2, nullptr, v + 15);
  sceGuDrawArray(GU_TRIANGLE_STRIP, kTV, 4, nullptr, v + 17);
  End();
  pf::ge::SetFastPaths(true);
  Drawn d;
  d.color = Region(psm, kPathW, kPathH);
  for (int y = 0; y < kPathH; ++y) {
    for (int x = 0; x < kPathW; ++x) {
      uint16_t zv;
      std::memcpy(&zv, pf::Vram() + kDepth + (size_t(y) * kStride + x) * 2, 2);
      d.depth.push_back(zv);
    }
  }
  return d;
}

TEST(GePaths, FastPathsMatchTheGeneralPath) {
  MakePathTextures();
  for (const PathCase& c : kPathCases) {
    for (int psm : {GU_PSM_5650, GU_PSM_5551, GU_PSM_4444, GU_PSM_8888}) {
      const Drawn general = DrawPathCase(c, psm, false);
      // With every width of vectors, and one pixel at a time.
      for (Vectors widest : kEveryWidth) {
        const Drawn fast = DrawPathCase(c, psm, true, widest);
        int color_apart = 0, depth_apart = 0, first = -1;
        for (size_t i = 0; i < fast.color.size(); ++i) {
          if (fast.color[i] != general.color[i] && first < 0) first = int(i);
          color_apart += fast.color[i] != general.color[i];
          depth_apart += fast.depth[i] != general.depth[i];
        }
        EXPECT_EQ(color_apart, 0) << c.what << ", format " << psm << ", " << WidthName(widest) << ", first at "
                                  << first % kPathW << "," << first / kPathW;
        EXPECT_EQ(depth_apart, 0) << c.what << ", format " << psm << ", " << WidthName(widest);
      }
    }
  }
}

// A quarter-turned tile (its rows walk the texture's columns), a texel it
// reads then changed by a store nothing reports, and the tile's last rows
// drawn again elsewhere: as its texels are now, in 4-bit and 8-bit indices.
TEST(GePaths, ATurnedTileDrawnAgainReadsItsTexelsAsTheyAreNow) {
  for (const char* what : {"folded sprites", "shell window"}) {
    SCOPED_TRACE(what);
    const PathCase* c = nullptr;
    for (const PathCase& p : kPathCases) c = std::strcmp(p.what, what) == 0 ? &p : c;
    ASSERT_NE(c, nullptr);
    auto draw = [&](bool fast) {
      MakePathTextures();
      Begin(GU_PSM_5551);
      pf::ge::SetFastPaths(fast);
      BindPathTexture(*c);
      // Columns 4-19, then 16-19, of rows 2-17.
      for (int k = 0; k < 2; ++k) {
        const int16_t x = int16_t(4 + 24 * k), y1 = int16_t(k == 0 ? 20 : 8);
        const uint16_t u0 = uint16_t(k == 0 ? 4 : 16);
        const TV tile[] = {{u0, 2, 0xFFFFFFFFu, x, 4, 0, 0},
                           {u0, 18, 0xFFFFFFFFu, int16_t(x + 16), 4, 0, 0},
                           {20, 2, 0xFFFFFFFFu, x, y1, 0, 0},
                           {20, 18, 0xFFFFFFFFu, int16_t(x + 16), y1, 0, 0}};
        TV* v = static_cast<TV*>(sceGuGetMemory(sizeof tile));
        std::memcpy(v, tile, sizeof tile);
        sceGuDrawArray(GU_TRIANGLE_STRIP, kTV, 4, nullptr, v);
        // Texel (u 17, v 7) of either texture.
        g_pt.t4[7 * 16 + 8] ^= 0x50;
        g_pt.t8[7 * 32 + 17] ^= 0x55;
      }
      End();
      pf::ge::SetFastPaths(true);
      return Region(GU_PSM_5551, 48, 24);
    };
    EXPECT_EQ(draw(false), draw(true));
  }
}

// Pictures drawn as they are, scaled with bilinear filtering onto a 16-bit
// buffer (the modules' presents), through the paths that take them (by
// channels with byte shuffles where a span steps at most two texels, else
// by pixels) and through the general path: the same colour and stencil bits.
TEST(GePaths, ScaledPicturesMatchTheGeneralPath) {
  alignas(16) static uint16_t tex16[3][128 * 64];
  alignas(16) static uint32_t tex32[128 * 64];
  g_rand = 5;
  for (auto& t : tex16)
    for (uint16_t& h : t) h = uint16_t(Rand());
  for (uint32_t& w : tex32) w = Rand() ^ (Rand() << 16);
  struct Case {
    const char* what;
    int tex, fb;  // formats
    int x0, y0, x1, y1, u0, v0, u1, v1;
    bool clamp = true, sprite = false;
  };
  const Case cases[] = {
      {"shrunk along its rows, magnified down them", GU_PSM_5551, GU_PSM_5551, 10, 5, 100, 73, 0, 0, 96, 56},
      {"magnified", GU_PSM_5551, GU_PSM_5551, 0, 0, 120, 68, 0, 0, 96, 56},
      {"magnified across 190 pixels", GU_PSM_5551, GU_PSM_5551, 5, 3, 195, 90, 0, 0, 128, 64},
      {"4444 across 161 pixels", GU_PSM_4444, GU_PSM_5650, 0, 0, 161, 99, 3, 0, 127, 60},
      {"5650 magnified", GU_PSM_5650, GU_PSM_5650, 3, 2, 93, 70, 0, 0, 80, 60},
      {"4444 magnified by half", GU_PSM_4444, GU_PSM_4444, 1, 1, 97, 61, 2, 3, 66, 43},
      {"8888 doubled", GU_PSM_8888, GU_PSM_5551, 0, 0, 128, 68, 0, 0, 64, 34},
      {"5551 onto 5650", GU_PSM_5551, GU_PSM_5650, 0, 0, 100, 90, 0, 0, 96, 64},
      {"halved", GU_PSM_5551, GU_PSM_5551, 0, 0, 64, 32, 0, 0, 128, 64},
      {"nearly halved, odd width", GU_PSM_5650, GU_PSM_5551, 0, 0, 67, 33, 0, 0, 128, 64},
      {"shrunk more than by half", GU_PSM_5551, GU_PSM_4444, 0, 0, 40, 20, 0, 0, 128, 64},
      {"past the texture's right edge, clamped", GU_PSM_5551, GU_PSM_5551, 0, 0, 90, 40, 100, 10, 140, 40},
      {"past the texture's right edge, wrapped", GU_PSM_8888, GU_PSM_5551, 0, 0, 90, 40, 100, 10, 140, 40, false},
      {"thirteen pixels", GU_PSM_5551, GU_PSM_5551, 0, 0, 13, 20, 5, 3, 20, 19},
      {"seventeen pixels", GU_PSM_4444, GU_PSM_5650, 3, 0, 20, 40, 5, 3, 27, 19},
      {"cut by the screen's left edge", GU_PSM_5551, GU_PSM_5551, -37, 0, 83, 50, 0, 0, 96, 56},
      {"a sprite", GU_PSM_5650, GU_PSM_5650, 0, 0, 111, 77, 1, 1, 90, 60, true, true},
      {"mirrored", GU_PSM_5551, GU_PSM_5551, 0, 0, 90, 40, 96, 0, 0, 30},
  };
  constexpr int kW = 200, kH = 100;
  for (const Case& c : cases) {
    // The general path, then the fast ones with each width of vectors.
    std::vector<uint32_t> drawn[1 + std::size(kEveryWidth)];
    for (int way = 0; way < int(std::size(drawn)); ++way) {
      Begin(c.fb);
      g_rand = 11;
      const int bpp = c.fb == GU_PSM_8888 ? 4 : 2;
      for (int i = 0; i < kH * kStride * bpp; i += 2) {
        const uint16_t r = uint16_t(Rand());
        std::memcpy(pf::Vram() + kFb + i, &r, 2);
      }
      pf::ge::SetFastPaths(way != 0, way == 0 ? Vectors::kAvx2 : kEveryWidth[way - 1]);
      sceGuEnable(GU_TEXTURE_2D);
      sceGuTexFunc(GU_TFX_MODULATE, GU_TCC_RGBA);
      sceGuTexFilter(GU_LINEAR, GU_LINEAR);
      sceGuTexWrap(c.clamp ? GU_CLAMP : GU_REPEAT, c.clamp ? GU_CLAMP : GU_REPEAT);
      sceGuTexMode(c.tex, 0, 0, 0);
      const void* img = c.tex == GU_PSM_8888   ? static_cast<const void*>(tex32)
                        : c.tex == GU_PSM_5650 ? tex16[0]
                        : c.tex == GU_PSM_5551 ? tex16[1]
                                               : tex16[2];
      sceGuTexImage(0, 128, 64, 128, img);
      if (c.sprite) Sprite(c.x0, c.y0, c.x1, c.y1, c.u0, c.v0, c.u1, c.v1);
      else Quad(c.x0, c.y0, c.x1, c.y1, c.u0, c.v0, c.u1, c.v1);
      End();
      pf::ge::SetFastPaths(true);
      drawn[way] = Region(c.fb, kW, kH);
    }
    for (int way = 1; way < int(std::size(drawn)); ++way) {
      int apart = 0, first = -1;
      for (size_t i = 0; i < drawn[0].size(); ++i) {
        if (drawn[way][i] == drawn[0][i]) continue;
        if (first < 0) first = int(i);
        ++apart;
      }
      EXPECT_EQ(apart, 0) << c.what << ", " << WidthName(kEveryWidth[way - 1]) << ", first at " << first % kW << ","
                          << first / kW;
    }
  }
}

std::vector<uint32_t> DrawScaledQuad(bool as_triangles) {
  MakeTex();
  Begin(GU_PSM_8888);
  BindTex4();
  sceGuTexFilter(GU_LINEAR, GU_LINEAR);
  sceGuTexFunc(GU_TFX_MODULATE, GU_TCC_RGBA);
  if (!as_triangles) {
    Quad(3, 2, 70, 45, 1, 2, 30, 29, 0xFFFFFFFFu);
  } else {
    TV* v = static_cast<TV*>(sceGuGetMemory(6 * sizeof(TV)));
    const TV tl{1, 2, 0xFFFFFFFFu, 3, 2, 0, 0}, tr{30, 2, 0xFFFFFFFFu, 70, 2, 0, 0};
    const TV bl{1, 29, 0xFFFFFFFFu, 3, 45, 0, 0}, br{30, 29, 0xFFFFFFFFu, 70, 45, 0, 0};
    v[0] = tl, v[1] = tr, v[2] = bl, v[3] = tr, v[4] = br, v[5] = bl;
    sceGuDrawArray(GU_TRIANGLES, kTV, 6, nullptr, v);
  }
  End();
  return Region(GU_PSM_8888, 80, 50);
}

// Where the two triangles meet, their attributes may round apart by a bit;
// anywhere else the rectangle must draw exactly their pixels, and nowhere
// by more than one sixteenth of a texel's weight.
// Triangles whose corners lie on or a quarter of a pixel at a time either
// side of a clip's first and last columns' centres, some wholly outside
// it: a tip, a vertical edge and a horizontal edge reaching in. In the clip
// they draw what they draw without it, outside it nothing.
std::vector<uint32_t> DrawAtClipEdges(int x0, int x1) {
  struct FCV {
    uint32_t color;
    float x, y, z;
  };
  Begin(GU_PSM_8888);
  sceGuScissor(x0, 0, x1, 64);
  sceGuDisable(GU_TEXTURE_2D);
  sceGuShadeModel(GU_FLAT);
  g_rand = 7;
  for (int k = 0; k < 96; ++k) {
    // Near the clip's left edge (16) or right one (48), the corners nearest
    // the clip from 2 pixels outside it to 1.75 inside.
    const float side = k % 2 == 0 ? -1.0f : 1.0f;  // the way out of the clip
    const float tip = (k % 2 == 0 ? 16.5f : 47.5f) - side * float(k / 6 - 8) / 4.0f;
    const float y = float(k % 8) * 8.0f;
    const uint32_t c = 0xFF000000u | (Rand() & 0xFFFFFF);
    FCV* v = static_cast<FCV*>(sceGuGetMemory(3 * sizeof(FCV)));
    switch (k / 2 % 3) {
      case 0:  // a tip
        v[0] = FCV{c, tip, y + 0.5f, 0}, v[1] = FCV{c, tip + side * 9.0f, y - 1.5f, 0};
        v[2] = FCV{c, tip + side * 5.0f, y + 6.0f, 0};
        break;
      case 1:  // a vertical edge
        v[0] = FCV{c, tip, y + 0.5f, 0}, v[1] = FCV{c, tip, y + 6.5f, 0}, v[2] = FCV{c, tip + side * 6.0f, y + 3.0f, 0};
        break;
      default:  // a horizontal edge on a row of centres, its end at the tip
        v[0] = FCV{c, tip, y + 0.5f, 0}, v[1] = FCV{c, tip + side * 8.0f, y + 0.5f, 0};
        v[2] = FCV{c, tip + side * 4.0f, y + 6.0f, 0};
        break;
    }
    sceGuDrawArray(GU_TRIANGLES, GU_COLOR_8888 | GU_VERTEX_32BITF | GU_TRANSFORM_2D, 3, nullptr, v);
  }
  End();
  return Region(GU_PSM_8888, 64, 64);
}

TEST(GePaths, TrianglesAtTheClipsSidesDrawOnlyTheirPixelsInsideIt) {
  const std::vector<uint32_t> clipped = DrawAtClipEdges(16, 48), whole = DrawAtClipEdges(0, 64);
  int inside = 0;
  for (int y = 0; y < 64; ++y) {
    for (int x = 0; x < 64; ++x) {
      const uint32_t c = clipped[size_t(y) * 64 + x], w = whole[size_t(y) * 64 + x];
      if (x >= 16 && x < 48) {
        EXPECT_EQ(c, w) << x << "," << y;
        inside += (w & 0xFFFFFF) != 0;
      } else {
        EXPECT_EQ(c & 0xFFFFFF, 0u) << x << "," << y;
      }
    }
  }
  // Pixels of the triangles reaching in.
  EXPECT_GT(inside, 50);
}

TEST(GePaths, RectangularStripMatchesItsTriangles) {
  const auto a = DrawScaledQuad(false), b = DrawScaledQuad(true);
  int apart = 0;
  for (size_t i = 0; i < a.size(); ++i) {
    if (a[i] == b[i]) continue;
    ++apart;
    for (int c = 0; c < 32; c += 8) {
      const int d = int((a[i] >> c) & 0xFF) - int((b[i] >> c) & 0xFF);
      EXPECT_LE(std::abs(d), 16) << "pixel " << i % 80 << "," << i / 80;
    }
  }
  EXPECT_LE(apart, 8);
}

}  // namespace
