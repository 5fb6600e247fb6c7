// The AIM table: texture sizes, video memory, binding, loads from the pack
// file and images that are not well formed.
#include <gtest/gtest.h>

#include <cstring>

#include "console/ge.h"
#include "console/gu.h"
#include "shell/graphics/aim.h"
#include "shell/tests/draw_support.h"
#include "shell/tests/support.h"

namespace {

using shelltest::Diagnostics;

// Fixture for the texture table tests. gtest builds a new object for each test, and the member aim
// is constructed before SetUp and destroyed after TearDown, so the drawing state is reset at both
// ends while the manager still exists. Tests reach into the manager's entries directly to see
// where pixels and colour tables ended up.
class AimTest : public ::testing::Test {
 protected:
  void SetUp() override { shelltest::ResetDrawing(); }
  void TearDown() override { shelltest::ResetDrawing(); }
  SingletonUse<CAimManager> aim;
};

// Puts x in the lowest byte and y in the next, so pixels of an image up to 256 x 256 all differ.
// In a wider image the value wraps: x = 256 gives the same byte as x = 0.
uint32_t Ramp(int x, int y) { return 0xff000000u | uint32_t(x & 0xff) | uint32_t(y & 0xff) << 8; }
// Draws 8 x 8 blocks in just four opaque greys, which suits formats with a colour table. At (8,
// 16) the sum is 1 + 2 = 3, giving 0xffc0c0c0; at (8, 24) it is 4, which wraps to black.
uint32_t Four(int x, int y) { return 0xff000000u | uint32_t((x / 8 + y / 8) % 4) * 0x404040u; }

// Builds an image of a 32-byte header and zeroed pixels. The sizes are not checked against each
// other, so a test can make a header that contradicts itself or its pixel count.
std::vector<uint8_t> Header(uint16_t format, uint16_t w, uint16_t h, uint16_t bw, uint16_t bh, uint32_t bytes) {
  AimHeader hd{};
  hd.header_size = 32;
  hd.format = format;
  hd.width = w, hd.height = h, hd.buffer_width = bw, hd.buffer_height = bh;
  hd.pixel_bytes = bytes;
  std::vector<uint8_t> out(32 + bytes);
  std::memcpy(out.data(), &hd, 32);
  return out;
}

TEST_F(AimTest, NextPowerOfTwo) {
  // Zero and negative sizes give 1, an exact power stays as it is, and anything above 512, the
  // largest texture side, gives 0.
  const int cases[][2] = {{0, 1}, {-5, 1}, {1, 1}, {3, 4}, {300, 512}, {512, 512}, {513, 0}};
  for (auto c : cases) EXPECT_EQ(NextPowerOfTwo(c[0]), c[1]) << c[0];
}

TEST_F(AimTest, TextureSizesAndVideoMemory) {
  // An 8-bit image of 300 x 200 gets a 512 x 256 texture that fits video
  // memory (131072 bytes); a 16-bit one of the same size stays in memory.
  const auto img8 = shelltest::MakeAim(5, 300, 200, Four);
  const int n8 = aim->Register(img8.data(), uint32_t(img8.size()));
  int w = 0, h = 0;
  aim->GetSize(n8, &w, &h);
  EXPECT_EQ(w, 300);
  EXPECT_EQ(h, 200);
  aim->GetTextureSize(n8, &w, &h);
  EXPECT_EQ(w, 512);
  EXPECT_EQ(h, 256);
  EXPECT_TRUE(AimFitsEdram(aim->entries[n8]));
  aim->FixToEdram(n8);
  auto* edram_end = static_cast<uint8_t*>(sceGeEdramGetAddr()) + sceGeEdramGetSize();
  // The block is taken from the end of video memory: 512 x 256 at one byte per pixel is 131072
  // bytes.
  EXPECT_EQ(aim->entries[n8].pixels, edram_end - 131072);
  // The registered image is still there after the move, so the first 60000 bytes of both copies
  // can be compared.
  EXPECT_EQ(std::memcmp(aim->entries[n8].pixels, aim->entries[n8].image->pixels, 300 * 200), 0);

  const auto img16 = shelltest::MakeAim(1, 300, 200, Ramp);
  const int n16 = aim->Register(img16.data(), uint32_t(img16.size()));
  EXPECT_FALSE(AimFitsEdram(aim->entries[n16]));
  // At two bytes per pixel the 512 x 256 texture needs 262144 bytes. FixToEdram must then leave
  // the pixel pointer alone.
  uint8_t* before = aim->entries[n16].pixels;
  aim->FixToEdram(n16);
  EXPECT_EQ(aim->entries[n16].pixels, before);
}

// Colours every format holds exactly.
uint32_t Primaries(int x, int y) {
  // Each channel is either 0 or 255, so storing it in fewer bits and widening it again loses
  // nothing. The blocks are 3 x 5 pixels, so a row of 40 pixels runs through all eight colours.
  static constexpr uint32_t kColours[8] = {0xff0000ffu, 0xff00ff00u, 0xffff0000u, 0xffffffffu,
                                           0xff00ffffu, 0xffff00ffu, 0xffffff00u, 0xff000000u};
  return kColours[(x / 3 + y / 5) % 8];
}

TEST_F(AimTest, EveryFormatDrawsTheSamePicture) {
  for (int format = 0; format < 8; ++format) {
    const auto img = shelltest::MakeAim(format, 40, 20, Primaries);
    ASSERT_FALSE(img.empty()) << format;
    const int n = aim->Register(img.data(), uint32_t(img.size()));
    // Only indexed formats may have a colour table; for the others the pointer has to stay null.
    EXPECT_EQ(aimfmt::IsIndexed(format), aim->entries[n].clut != nullptr);
    SpriteRectTextured p;
    SetStandardHeader(p, kPrimRectTextured);
    p.texture = n;
    // The pictures are stacked 24 rows apart with 4 empty rows between them, so format 7 covers
    // rows 168 to 187. White as the sprite colour lets the texels through unchanged.
    p.x = 0, p.y = format * 24, p.width = 40, p.height = 20, p.color = 0xffffffffu;
    SetRectUv(p.uv, 0, 0, 40, 20);
    shelltest::CommitPrim(1, p);
  }
  shelltest::BeginTestFrame();
  SpriteFlush();
  shelltest::EndTestFrame();
  const auto pic = shelltest::ReadTestFrame();
  for (int format = 0; format < 8; ++format) {
    for (int y = 0; y < 20; ++y) {
      for (int x = 0; x < 40; ++x) {
        // ASSERT stops at the first wrong pixel; a broken format would otherwise report up to 800
        // of them.
        ASSERT_EQ(pic.At(x, format * 24 + y), Primaries(x, y)) << "format " << format << " at " << x << "," << y;
      }
    }
  }
}

TEST_F(AimTest, AFixedTextureCopiesNoMoreThanItsAreaIntoVideoMemory) {
  // A 16 x 16 32-bit texture (1 KB) whose header claims 64 KB of pixels.
  auto img = Header(3, 16, 16, 16, 16, 65536);
  // The fill starts after the 32-byte header and differs from the 0x11 written below, so copied
  // bytes can be told from untouched ones.
  for (size_t i = 32; i < img.size(); ++i) img[i] = 0xAB;
  const int n = aim->Register(img.data(), uint32_t(img.size()));
  ASSERT_NE(aim->entries[n].pixels, nullptr);
  auto* end = static_cast<uint8_t*>(sceGeEdramGetAddr()) + sceGeEdramGetSize();
  std::memset(end - 4096, 0x11, 4096);
  aim->FixToEdram(n);
  // The area follows from the texture size, 16 x 16 x 4 = 1024 bytes, and not from the header's
  // 65536. Copying the claimed amount to this address would run far past the end of video memory.
  EXPECT_EQ(aim->entries[n].pixels, end - 1024);
  EXPECT_EQ(end[-1024], 0xAB);
  EXPECT_EQ(end[-1], 0xAB);
  EXPECT_EQ(end[-1025], 0x11);  // nothing before the area is touched
}

TEST_F(AimTest, BindingTheSameEntryTwiceLoadsItOnce) {
  const auto img = shelltest::MakeAim(4, 16, 16, Four);
  const int n = aim->Register(img.data(), uint32_t(img.size()));
  shelltest::BeginTestFrame();
  aim->BindTexture(n);
  // sceGuCheckList gives the bytes used in the current display list, so an unchanged value after
  // the second bind shows that no command was added.
  const int after_first = sceGuCheckList();
  aim->BindTexture(n);
  EXPECT_EQ(sceGuCheckList(), after_first);
  aim->Release(n);
  // Release has to forget the binding. Otherwise a new image that lands in the same entry would
  // pass for the one already bound, and its texture would never be loaded.
  EXPECT_EQ(aim->bound, -1);
  const int n2 = aim->Register(img.data(), uint32_t(img.size()));
  aim->BindTexture(n2);
  EXPECT_GT(sceGuCheckList(), after_first);
  shelltest::EndTestFrame();
}

TEST_F(AimTest, ATableWithoutFreeEntriesRefusesMore) {
  const auto img = shelltest::MakeAim(3, 8, 8, Ramp);
  // Ordinary entries begin at kFixedEntries and are handed out in ascending order, until a full
  // table answers -1.
  for (int i = CAimManager::kFixedEntries; i < CAimManager::kEntries; ++i) {
    ASSERT_EQ(aim->Register(img.data(), uint32_t(img.size())), i);
  }
  EXPECT_EQ(aim->Register(img.data(), uint32_t(img.size())), -1);
  EXPECT_EQ(aim->CreateEmpty(3, 16, 16), -1);
  aim->Release(CAimManager::kAllOrdinary);
  EXPECT_EQ(aim->CreateEmpty(3, 16, 16), CAimManager::kFixedEntries);
  // Only one entry is in use again here, so this -1 comes from the size and not from a full table.
  EXPECT_EQ(aim->CreateEmpty(3, 512, 512), -1);  // 1 MB does not fit under 0x28000
}

TEST_F(AimTest, MalformedImagesMakeEmptyEntriesWithADiagnostic) {
  Diagnostics diag;
  // Each header breaks one rule, and its name is also the text expected in the diagnostic. For
  // example, 16 x 16 pixels of 4 bytes need 1024, so 1000 falls short.
  struct Case {
    const char* what;
    std::vector<uint8_t> bytes;
  } cases[] = {
      {"unknown pixel format", Header(9, 16, 16, 16, 16, 1024)},
      {"buffer larger than 512", Header(3, 16, 16, 1024, 16, 65536)},
      {"image larger than its buffer", Header(3, 32, 16, 16, 16, 1024)},
      {"pixel bytes short of the buffer", Header(3, 16, 16, 16, 16, 1000)},
      {"truncated", Header(3, 16, 16, 16, 16, 1024)},
  };
  // The header still promises 1024 pixel bytes, but only 500 - 32 = 468 remain.
  cases[4].bytes.resize(500);
  for (const Case& c : cases) {
    diag.Clear();
    const int n = aim->Register(c.bytes.data(), uint32_t(c.bytes.size()));
    // A bad image still takes up an entry, unlike a full table, which gives -1. The caller gets a
    // number it can use and release.
    ASSERT_GE(n, CAimManager::kFixedEntries) << c.what;
    EXPECT_TRUE(diag.Contains(c.what)) << c.what << ": " << diag.text();
    EXPECT_TRUE(aim->InUse(n));
    EXPECT_EQ(aim->entries[n].pixels, nullptr);
    // Starting from -1 shows that GetSize writes 0 for an empty entry instead of leaving the
    // output untouched.
    int w = -1, h = -1;
    aim->GetSize(n, &w, &h);
    EXPECT_EQ(w, 0);
    EXPECT_TRUE(diag.Contains("_aim is NULL"));
  }
  // An empty entry draws nothing.
  const int empty = aim->Register(cases[0].bytes.data(), uint32_t(cases[0].bytes.size()));
  SingletonUse<CSpriteMng> s;
  SpriteRectTextured p;
  SetStandardHeader(p, kPrimRectTextured);
  p.texture = empty;
  p.x = 0, p.y = 0, p.width = 32, p.height = 32, p.color = 0xffffffffu;
  SetRectUv(p.uv, 0, 0, 32, 32);
  shelltest::CommitPrim(1, p);
  shelltest::BeginTestFrame(0xff204060u);
  SpriteFlush();
  shelltest::EndTestFrame();
  // The first point lies inside the 32 x 32 sprite and the second outside it; equal colours mean
  // that only the background was drawn.
  EXPECT_EQ(shelltest::ReadTestFrame().At(10, 10), shelltest::ReadTestFrame().At(100, 100));
}

TEST_F(AimTest, LoadsFromThePackFile) {
  const auto big = shelltest::MakeAim(5, 64, 32, Four);
  const auto small = shelltest::MakeAim(3, 8, 8, Ramp);
  auto truncated = shelltest::MakeAim(3, 16, 16, Ramp);
  // A 16 x 16 image in this format has 1024 pixel bytes; 600 are kept.
  truncated.resize(32 + 600);
  Diagnostics diag;
  ASSERT_TRUE(shelltest::WithPack({{"WINDOW/BIG.AIM", big}, {"WINDOW/SMALL.AIM", small}, {"BAD/CUT.AIM", truncated}},
                                  [&] {
                                    // Names inside the pack have no DATA/ prefix, while the paths
                                    // given to the loader do. FixLoad takes the entry number from
                                    // the caller and returns 1 or 0.
                                    EXPECT_EQ(aim->FixLoad(3, "DATA/WINDOW/BIG.AIM"), 1);
                                    int w = 0, h = 0;
                                    aim->GetSize(3, &w, &h);
                                    EXPECT_EQ(w, 64);
                                    EXPECT_EQ(aim->entries[3].image->header.clut_entries, 8);  // 4 colours, blocks of 8
                                    // Loading the entry again frees the old image first.
                                    EXPECT_EQ(aim->FixLoad(3, "DATA/WINDOW/SMALL.AIM"), 1);
                                    aim->GetSize(3, &w, &h);
                                    EXPECT_EQ(w, 8);
                                    // The earlier image had a colour table and this format has
                                    // none, so a null pointer shows that nothing of the old image
                                    // remains.
                                    EXPECT_EQ(aim->entries[3].image->clut, nullptr);
                                    // Fixed entries stop at 9.
                                    EXPECT_EQ(aim->FixLoad(10, "DATA/WINDOW/SMALL.AIM"), 0);
                                    EXPECT_TRUE(diag.Contains("DATA/WINDOW/SMALL.AIM FixLoad Error"));
                                    EXPECT_FALSE(aim->InUse(10));
                                    // A truncated or missing file is an empty entry.
                                    const int cut = aim->Load("DATA/BAD/CUT.AIM");
                                    // Load picks an ordinary entry itself, so its numbers start
                                    // after the fixed ones.
                                    EXPECT_GE(cut, 10);
                                    EXPECT_EQ(aim->entries[cut].pixels, nullptr);
                                    EXPECT_TRUE(diag.Contains("truncated pixels"));
                                    const int missing = aim->Load("DATA/NONE.AIM");
                                    EXPECT_EQ(aim->entries[missing].pixels, nullptr);
                                  }));
}

}  // namespace
