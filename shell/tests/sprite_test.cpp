// The sprite manager: commits and layers, the buffer's limits, placed
// images, memory blocks and drawing offsets, flips and render state.
#include <gtest/gtest.h>

#include <cstring>

#include "shell/graphics/aim.h"
#include "shell/graphics/sprite.h"
#include "shell/tests/draw_support.h"
#include "shell/tests/support.h"

namespace {

using shelltest::Diagnostics;
using shelltest::LayerPrims;

class SpriteTest : public ::testing::Test {
 protected:
  void SetUp() override { shelltest::ResetDrawing(); }
  void TearDown() override { shelltest::ResetDrawing(); }

  // Commits one flat rectangle on `layer`; whether the commit was taken.
  // Written straight at the write pointer, as other writers do, so that the
  // commit's own limits are what is tested.
  bool CommitRect(int layer, int x, int y, int w, int h, uint32_t color) {
    const int before = s->tag_count();
    SpriteRectFlat p;
    SetStandardHeader(p, kPrimRectFlat);
    p.x = x, p.y = y, p.width = w, p.height = h, p.color = color;
    uint8_t* at = s->GetPrimBuffer();
    std::memcpy(at, &p, sizeof p);
    s->SetPrimBuffer(layer, at + sizeof p, 1);
    return s->tag_count() > before;
  }

  SingletonUse<CSpriteMng> s;
};

uint32_t Opaque(uint32_t rgb) { return 0xff000000u | rgb; }
constexpr uint32_t kBlack = 0xff000000u;

TEST_F(SpriteTest, LayersDrawInLayerOrderAndBlocksInCommitOrder) {
  CommitRect(4, 10, 10, 40, 40, Opaque(0x0000ff));  // red
  CommitRect(1, 0, 0, 100, 100, Opaque(0xffffff));  // white, under all
  CommitRect(4, 20, 10, 40, 40, Opaque(0x00ff00));  // green
  CommitRect(4, 30, 10, 40, 40, Opaque(0xff0000));  // blue
  EXPECT_EQ(shelltest::LayerBlocks(4), 3);
  const auto four = LayerPrims(4);
  ASSERT_EQ(four.size(), 3u);
  EXPECT_EQ(four[0].x, 10);
  EXPECT_EQ(four[2].x, 30);

  shelltest::BeginTestFrame();
  SpriteFlush();
  shelltest::EndTestFrame();
  const auto pic = shelltest::ReadTestFrame();
  EXPECT_EQ(pic.At(5, 5), 0xffffffffu);    // layer 1 only
  EXPECT_EQ(pic.At(15, 20), 0xff0000ffu);  // first layer-4 block
  EXPECT_EQ(pic.At(25, 20), 0xff00ff00u);  // the second covers the first
  EXPECT_EQ(pic.At(45, 20), 0xffff0000u);  // the third covers both
  // The flush emptied the buffer.
  EXPECT_EQ(s->GetPrimBuffer(), s->buffer_start() + 4);
  EXPECT_TRUE(LayerPrims(4).empty());
}

TEST_F(SpriteTest, CommitsPastTheBufferOrTheTagsAreDroppedAndReported) {
  Diagnostics diag;
  // End beyond the buffer: nothing is linked and the write pointer stays.
  uint8_t* before = s->GetPrimBuffer();
  s->SetPrimBuffer(3, s->buffer_end(), 1);
  EXPECT_EQ(s->GetPrimBuffer(), before);
  EXPECT_TRUE(LayerPrims(3).empty());
  EXPECT_TRUE(diag.Contains("SetPrimBuffer"));
  // A layer outside 0-10 is never addressed.
  EXPECT_FALSE(CommitRect(11, 0, 0, 1, 1, 0));
  EXPECT_FALSE(CommitRect(-1, 0, 0, 1, 1, 0));

  for (int i = 0; i < CSpriteMng::kTags; ++i) ASSERT_TRUE(CommitRect(i % 11, i, 0, 1, 1, Opaque(0)));
  diag.Clear();
  before = s->GetPrimBuffer();
  EXPECT_FALSE(CommitRect(2, 0, 0, 1, 1, 0));
  EXPECT_TRUE(diag.Contains("get_tag"));
  EXPECT_EQ(s->GetPrimBuffer(), before);
  EXPECT_EQ(s->GetPrimSpace(16), nullptr);  // writers learn there is no room

  s->ClearPrimBuffer();
  EXPECT_EQ(s->GetPrimBuffer(), s->buffer_start() + 4);
  EXPECT_NE(s->GetPrimSpace(sizeof(SpriteRectFlat)), nullptr);
  EXPECT_EQ(s->GetPrimSpace(CSpriteMng::kBufferBytes), nullptr);
}

TEST_F(SpriteTest, UvFlipsMirrorThenTurn) {
  const TexCoord in[4] = {{0, 0}, {1, 0}, {0, 1}, {1, 1}};  // TL TR BL BR
  struct Case {
    uint8_t flips;
    TexCoord out[4];
  } cases[] = {
      {0, {{0, 0}, {1, 0}, {0, 1}, {1, 1}}},
      {1, {{1, 0}, {0, 0}, {1, 1}, {0, 1}}},
      {2, {{0, 1}, {1, 1}, {0, 0}, {1, 0}}},
      {3, {{1, 0}, {0, 0}, {1, 1}, {0, 1}}},  // left-right only
      {4, {{0, 1}, {0, 0}, {1, 1}, {1, 0}}},
      {5, {{1, 1}, {1, 0}, {0, 1}, {0, 0}}},  // mirrored, then turned
      {8, {{1, 1}, {0, 1}, {1, 0}, {0, 0}}},
      {16, {{1, 0}, {1, 1}, {0, 0}, {0, 1}}},
  };
  for (const Case& c : cases) {
    TexCoord out[4];
    ApplyUvFlips(out, in, c.flips);
    for (int i = 0; i < 4; ++i) {
      EXPECT_EQ(out[i].u, c.out[i].u) << "flips " << int(c.flips) << " corner " << i;
      EXPECT_EQ(out[i].v, c.out[i].v) << "flips " << int(c.flips) << " corner " << i;
    }
  }
}

TEST_F(SpriteTest, PaletteOperations) {
  const uint8_t entries[3][4] = {{255, 0, 0, 200}, {10, 250, 100, 255}, {128, 128, 128, 7}};
  auto* pal = new CSpritePalette;  // module memory: primitives hold 32-bit pointers
  CSpritePalette& p = *pal;
  p.Create(entries, 3);
  EXPECT_EQ(p.format, 3);
  p.AddRgb(10, -20, 200);
  EXPECT_EQ(p.entries[0], 255);  // clamped
  EXPECT_EQ(p.entries[1], 0);
  EXPECT_EQ(p.entries[2], 200);
  EXPECT_EQ(p.entries[6], 255);
  p.Create(entries, 3);
  p.RotateHue(120.0f);  // red becomes green; greys stay
  EXPECT_EQ(p.entries[0], 0);
  EXPECT_EQ(p.entries[1], 255);
  EXPECT_EQ(p.entries[2], 0);
  EXPECT_EQ(p.entries[3], 200);
  EXPECT_EQ(p.entries[8], 128);
  p.Create(entries, 3);
  p.ToGrey();
  EXPECT_EQ(p.entries[0], 76);  // 0.3 x 255
  EXPECT_EQ(p.entries[2], 76);
  EXPECT_EQ(p.entries[3], 200);
  p.Free();
  EXPECT_EQ(p.entries, nullptr);

  // A palette on a primitive without a texture is reported and loaded.
  Diagnostics diag;
  p.Create(entries, 3);
  SpriteRectFlat r;
  SetStandardHeader(r, kPrimRectFlat);
  r.palette = pal;
  r.width = r.height = 4;
  shelltest::CommitPrim(2, r);
  shelltest::BeginTestFrame();
  SpriteFlush();
  shelltest::EndTestFrame();
  EXPECT_TRUE(diag.Contains("Palette Set Error!!"));
  p.Free();
  delete pal;
}

TEST_F(SpriteTest, RotatedBgIsPlacedTurned) {
  s->PlaceBg(0, 12, BgHeader{10, 20, 100, 40}, 1);
  const PlacedBg& bg = s->placed[0];
  EXPECT_EQ(bg.layer, 2);
  EXPECT_EQ(bg.prim.x, 420);
  EXPECT_EQ(bg.prim.y, 10);
  EXPECT_EQ(bg.prim.width, 40);
  EXPECT_EQ(bg.prim.height, 100);
  EXPECT_EQ(bg.prim.flips, kFlipTurn);
  s->PlaceBg(1, 12, BgHeader{0, 0, 480, 272}, 0);
  EXPECT_EQ(s->placed[1].prim.width, 480);
  EXPECT_EQ(s->placed[1].prim.flips, 0);
}

uint32_t Checker(int x, int y) { return ((x / 4 + y / 4) & 1) ? 0xff2040c0u : 0xffe0e0e0u; }

TEST_F(SpriteTest, BadBgImagesAreRefusedWithADiagnostic) {
  Diagnostics diag;
  const auto aim = shelltest::MakeAim(3, 32, 16, Checker);
  // Shown part wider than the image.
  auto huge = shelltest::MakeBg(0, 0, 60000, 16, aim);
  EXPECT_EQ(s->LoadBgMemory(huge.data(), uint32_t(huge.size()), 0), -1);
  EXPECT_TRUE(diag.Contains("beyond its image"));
  // Cut inside its pixels.
  auto cut = shelltest::MakeBg(0, 0, 32, 16, aim);
  cut.resize(cut.size() - 100);
  EXPECT_EQ(s->LoadBgMemory(cut.data(), uint32_t(cut.size()), 0), -1);
  EXPECT_TRUE(diag.Contains("truncated"));
  // Nothing was placed and no AIM entry taken.
  SingletonUse<CAimManager> aimmng;
  for (int i = CAimManager::kFixedEntries; i < CAimManager::kEntries; ++i) EXPECT_FALSE(aimmng->InUse(i));
  for (const PlacedBg& p : s->placed) EXPECT_EQ(p.layer, -1);

  auto good = shelltest::MakeBg(5, 6, 32, 16, aim);
  EXPECT_EQ(s->LoadBgMemory(good.data(), uint32_t(good.size()), 0), 0);
  EXPECT_EQ(s->placed[0].prim.x, 5);
}

TEST_F(SpriteTest, ReleasingEverythingFreesSlotsEntriesBlocksAndOffsets) {
  const auto aim = shelltest::MakeAim(3, 16, 16, Checker);
  const auto bg = shelltest::MakeBg(0, 0, 16, 16, aim);
  for (int i = 0; i < CSpriteMng::kBgSlots; ++i) ASSERT_EQ(s->LoadBgMemory(bg.data(), uint32_t(bg.size()), 0), i);
  EXPECT_EQ(s->LoadBgMemory(bg.data(), uint32_t(bg.size()), 0), -1);  // the 49th
  void* buf = nullptr;
  for (int i = 0; i < CSpriteMng::kMemBlocks; ++i) ASSERT_EQ(s->AllocMemBlock(1, &buf, 64), i);
  EXPECT_EQ(s->AllocMemBlock(1, &buf, 64), -1);
  for (int i = 0; i < CSpriteMng::kOffsets; ++i) ASSERT_EQ(s->AllocOffset(), i);
  EXPECT_EQ(s->AllocOffset(), -1);

  s->ReleaseBg(CSpriteMng::kBgSlots);
  s->FreeMemBlock(CSpriteMng::kMemBlocks);
  s->FreeOffset(CSpriteMng::kOffsets);
  SingletonUse<CAimManager> aimmng;
  for (int i = 0; i < CAimManager::kEntries; ++i) EXPECT_FALSE(aimmng->InUse(i)) << i;
  for (const PlacedBg& p : s->placed) EXPECT_EQ(p.layer, -1);
  for (const SpriteMemBlock& b : s->mem_blocks) EXPECT_EQ(b.buffer, nullptr);
  EXPECT_EQ(s->AllocOffset(), 0);
  // Index -1 does nothing.
  s->ReleaseBg(-1);
  s->FreeMemBlock(-1);
  s->FreeOffset(-1);
  // Nor does drawing layer -1, even where a freed slot's old entry was
  // handed out again.
  ASSERT_EQ(aimmng->Register(aim.data(), uint32_t(aim.size())), CAimManager::kFixedEntries);
  shelltest::BeginTestFrame();
  s->DrawLayer(-1);
  shelltest::EndTestFrame();
  EXPECT_EQ(shelltest::ReadTestFrame().At(1, 1), kBlack);
}

TEST_F(SpriteTest, DrawingOffsetsSlideACopySoPersistentBlocksDoNotDrift) {
  const int off = s->AllocOffset();
  s->Offset(off)->dx = 5;
  s->Offset(off)->dy = -2;
  void* buf = nullptr;
  ASSERT_EQ(s->AllocMemBlock(3, &buf, sizeof(SpriteQuadFlat)), 0);
  SpriteQuadFlat q;
  SetStandardHeader(q, kPrimQuadFlat);
  q.offset = off;
  q.color = Opaque(0x00ffff);
  q.corners[0] = {20, 20, 0}, q.corners[1] = {30, 20, 0}, q.corners[2] = {20, 30, 0}, q.corners[3] = {30, 30, 0};
  std::memcpy(buf, &q, sizeof q);
  // A flat rectangle at x 10 with dx 0.75 stays at x 10.
  const int off2 = s->AllocOffset();
  s->Offset(off2)->dx = 0.75f;
  SpriteRectFlat r;
  SetStandardHeader(r, kPrimRectFlat);
  r.offset = off2;
  r.x = 10, r.y = 50, r.width = 4, r.height = 4, r.color = Opaque(0xffffff);

  for (int frame = 0; frame < 3; ++frame) {
    shelltest::CommitPrim(0, r);
    shelltest::BeginTestFrame();
    SpriteFlush();
    shelltest::EndTestFrame();
    const auto pic = shelltest::ReadTestFrame();
    EXPECT_EQ(pic.At(25, 18), 0xff00ffffu) << "frame " << frame;  // 5 right, 2 up
    EXPECT_EQ(pic.At(34, 27), 0xff00ffffu) << "frame " << frame;
    EXPECT_EQ(pic.At(24, 28), kBlack) << "frame " << frame;
    EXPECT_EQ(pic.At(10, 50), 0xffffffffu);
    EXPECT_EQ(pic.At(14, 50), kBlack);
  }
  SpriteQuadFlat stored;
  std::memcpy(&stored, buf, sizeof stored);
  EXPECT_EQ(stored.corners[0].x, 20.0f);
}

TEST_F(SpriteTest, BgOffHidesPlacedImagesOnly) {
  const auto aim = shelltest::MakeAim(3, 16, 16, [](int, int) { return 0xff00ff00u; });
  const auto bg = shelltest::MakeBg(0, 0, 16, 16, aim);
  ASSERT_EQ(s->LoadBgMemory(bg.data(), uint32_t(bg.size()), 0), 0);
  CommitRect(5, 100, 0, 8, 8, Opaque(0xffffff));
  s->bg_off = 1;
  shelltest::BeginTestFrame();
  SpriteFlush();
  shelltest::EndTestFrame();
  auto pic = shelltest::ReadTestFrame();
  EXPECT_EQ(pic.At(4, 4), kBlack);
  EXPECT_EQ(pic.At(104, 4), 0xffffffffu);
  // Placed images outlive the flush.
  s->bg_off = 0;
  shelltest::BeginTestFrame();
  SpriteFlush();
  shelltest::EndTestFrame();
  pic = shelltest::ReadTestFrame();
  EXPECT_EQ(pic.At(4, 4), 0xff00ff00u);
}

TEST_F(SpriteTest, AlphaFunctionAndAdditiveBlend) {
  // A texture whose left half is transparent.
  const auto aim = shelltest::MakeAim(3, 16, 16, [](int x, int) { return x < 8 ? 0x000000ffu : 0xff0000ffu; });
  SingletonUse<CAimManager> aimmng;
  const int tex = aimmng->Register(aim.data(), uint32_t(aim.size()));
  auto textured = [&](int x, uint8_t alpha_function, uint8_t alpha_ref) {
    SpriteRectTextured p;
    SetStandardHeader(p, kPrimRectTextured);
    p.texture = tex;
    p.blend = 0;
    p.alpha_function = alpha_function;
    p.alpha_reference = alpha_ref;
    p.x = x, p.y = 0, p.width = 16, p.height = 16, p.color = 0xffffffffu;
    SetRectUv(p.uv, 0, 0, 16, 16);
    shelltest::CommitPrim(1, p);
  };
  textured(0, 1, 0);     // alpha test off: the transparent half is drawn
  textured(20, 0, 0);    // always: passes every pixel
  textured(40, 4, 128);  // greater than 128: the transparent half is not drawn
  CommitRect(0, 0, 40, 40, 10, Opaque(0x404040));
  SpriteRectFlat add;
  SetStandardHeader(add, kPrimRectFlat);
  add.blend = 2;
  add.x = 0, add.y = 40, add.width = 20, add.height = 10, add.color = 0xff0000c0u;
  shelltest::CommitPrim(2, add);

  shelltest::BeginTestFrame(0xff00ff00u);
  SpriteFlush();
  shelltest::EndTestFrame();
  const auto pic = shelltest::ReadTestFrame();
  EXPECT_EQ(pic.At(2, 2) & 0xffffff, 0x0000ffu);
  EXPECT_EQ(pic.At(22, 2) & 0xffffff, 0x0000ffu);
  EXPECT_EQ(pic.At(42, 2) & 0xffffff, 0x00ff00u);  // the clear colour shows
  EXPECT_EQ(pic.At(52, 2) & 0xffffff, 0x0000ffu);
  // Additive: grey plus red.
  const uint32_t sum = pic.At(5, 45);
  EXPECT_GE(sum & 0xff, 0xf0u);
  EXPECT_EQ((sum >> 8) & 0xff, 0x42u);
  EXPECT_EQ(pic.At(30, 45) & 0xffffff, 0x424242u);
}

}  // namespace
