// Windows: geometry while opening and open, sizes, the guide plate.
#include <gtest/gtest.h>

#include "shell/tests/draw_support.h"
#include "shell/tests/support.h"
#include "shell/graphics/window.h"
#include "shell/graphics/window_parts.h"
#include "shell/menus/menu_guide.h"
#include "shell/menus/menu_parts.h"

namespace {

using shelltest::Diagnostics;
using shelltest::LayerPrims;
using shelltest::Prim;

class WindowTest : public ::testing::Test {
 protected:
  // The sprite manager is shared by the tests, so drawing is reset on both sides of each one; the
  // guide plate test counts used offsets and relies on starting with none.
  void SetUp() override { shelltest::ResetDrawing(); }
  void TearDown() override { shelltest::ResetDrawing(); }
  SingletonUse<CSpriteMng> sprites;
};

void ExpectRect(const Prim& p, int x, int y, int w, int h, const char* what) {
  EXPECT_EQ(p.x, x) << what;
  EXPECT_EQ(p.y, y) << what;
  EXPECT_EQ(p.w, w) << what;
  EXPECT_EQ(p.h, h) << what;
}

// The open window is 242 by 120: two caps of 50 and five slices of 4. At 0.5 everything halves
// around the centre: caps of 25 and slices of 2 make 60 lines, starting at 50 + 30 = 80, and the
// 121 wide parts start at x 160.
TEST_F(WindowTest, NormalWindowSizesAndHalfOpenGeometry) {
  Diagnostics diag;
  CNormalWindow bad;
  bad.Create(0, 0, 102, 1, 1);
  EXPECT_TRUE(diag.Contains("CNormalWindow::Create() size error\n"));

  // Drops the size error provoked above, so the empty check below speaks only for the valid
  // window.
  diag.Clear();
  CNormalWindow w;
  w.Create(100, 50, 120, 4, 1);
  EXPECT_TRUE(diag.text().empty());
  EXPECT_EQ(sprites->Offset(w.textures.offset)->dx, 100.0f);
  w.opening.current = 0.5f;
  w.Draw();
  const auto prims = LayerPrims(4);
  ASSERT_EQ(prims.size(), 7u);  // 5 slices between the caps
  ExpectRect(prims[0], 160, 80, 121, 25, "top cap");
  // The cap still spans 50 texture rows while drawn 25 high: it is squeezed, not cropped.
  EXPECT_EQ(prims[0].uv[3].v, 50);
  for (int i = 0; i < 5; ++i) ExpectRect(prims[size_t(i) + 1], 160, 105 + 2 * i, 121, 2, "slice");
  ExpectRect(prims[6], 160, 115, 121, 25, "bottom cap");
  EXPECT_EQ(prims[6].uv[0].v, 54);  // no title plate while the window opens
}

TEST_F(WindowTest, NormalWindowOpensInTenFramesAndClosesAgain) {
  CNormalWindow w;
  w.Create(100, 50, 120, 4, 1);
  w.Open();
  for (int i = 0; i < 10; ++i) w.Update();
  // Compared exactly, so the tenth update has to land on 1.0 itself and not on a sum close to it.
  EXPECT_EQ(w.opening.current, 1.0f);
  w.Draw();
  const auto open = LayerPrims(4);
  // The seven parts of the frame, then the title plate and its caption.
  ASSERT_EQ(open.size(), 9u);
  ExpectRect(open[6], 100, 120, 242, 50, "bottom cap, open");
  // The title plate centred on the window's width, through its offset, and
  // the caption strip of title 6.
  ExpectRect(open[7], 121 - 72, 2, 145, 21, "title plate");
  EXPECT_EQ(open[7].offset, w.textures.offset);
  EXPECT_EQ(open[8].texture, kWindowLettersTexture);
  EXPECT_EQ(open[8].uv[0].v, 60);
  // Without this the primitives of the open window would still be on the layer and the empty check
  // after closing would fail.
  sprites->ClearPrimBuffer();
  w.Close();
  for (int i = 0; i < 10; ++i) w.Update();
  w.Draw();
  EXPECT_TRUE(LayerPrims(4).empty());
  // The slot number is read before Destroy, because the check that the slot was freed needs it
  // afterwards.
  const int offset = w.textures.offset;
  w.Destroy();
  EXPECT_FALSE(sprites->offsets[offset].used);
  EXPECT_EQ(w.title, nullptr);
}

TEST_F(WindowTest, StripOpensFromTheMiddle) {
  CStripWindow s;
  s.Create(2, 0);
  s.Open();
  // The strip grows 54 lines a frame, and the fifth frame goes to the full 272 instead of 270.
  // Each y is (272 - height) / 2, so a height of 54 starts at 109.
  const int heights[] = {54, 108, 162, 216, 272};
  const int ys[] = {109, 82, 55, 28, 0};
  for (int i = 0; i < 5; ++i) {
    s.Update();
    sprites->ClearPrimBuffer();
    s.Draw();
    const auto p = LayerPrims(2);
    ASSERT_EQ(p.size(), 1u);
    ExpectRect(p[0], 0, ys[i], 480, heights[i], "strip");
    EXPECT_EQ(p[0].texture, 6);
  }
  CStripWindow v;
  v.Create(3, 1);
  v.Open();
  for (int i = 0; i < 5; ++i) v.Update();
  v.Draw();
  const auto p = LayerPrims(3);
  ASSERT_EQ(p.size(), 1u);
  ExpectRect(p[0], 0, 0, 480, 272, "vertical band");
  // The rectangle equals that of a fully open horizontal strip, so the flip is what tells the two
  // forms apart.
  EXPECT_EQ(p[0].flips, kFlipTurn);
}

TEST_F(WindowTest, BoxWindowOutlineInBothOrientations) {
  CBoxWindow b;
  b.Create(140, 86, 200, 100, 5, 0xff000000u);
  b.Open();
  for (int i = 0; i < 5; ++i) b.Update();
  b.Draw();
  auto p = LayerPrims(5);
  ASSERT_EQ(p.size(), 5u);
  ExpectRect(p[0], 140, 86, 200, 100, "fill");
  EXPECT_EQ(p[0].color, 0xff000000u);
  EXPECT_EQ(p[1].color, 0xffffffffu);
  // The outline lies 2 pixels inside the fill: the left line is at 140 + 2 = 142 and the right one
  // at 140 + 200 - 3 = 337. The side lines cover rows 88 to 182, and the bottom line takes row
  // 183.
  ExpectRect(p[1], 142, 88, 1, 95, "left");
  ExpectRect(p[2], 337, 88, 1, 95, "right");
  ExpectRect(p[3], 142, 88, 196, 1, "top");
  ExpectRect(p[4], 142, 183, 196, 1, "bottom");

  sprites->ClearPrimBuffer();
  b.SetOrientation(1);
  b.Draw();
  p = LayerPrims(5);
  ASSERT_EQ(p.size(), 5u);
  // Width and height swap around the unchanged centre (240, 136), which gives 240 - 50 = 190 and
  // 136 - 100 = 36.
  ExpectRect(p[0], 190, 36, 100, 200, "vertical fill");
}

TEST_F(WindowTest, GuidePlateDrawsOnlyWhileOpen) {
  Diagnostics diag;
  CGuidePlate g;
  g.Open();
  EXPECT_TRUE(diag.Contains("CGuidePlate::Open() _window is NULL\n"));
  // Opening without a window is reported, yet the state still changes, so the plate is closed
  // again before Create.
  EXPECT_EQ(g.state, 1);
  g.Close();
  ASSERT_EQ(g.Create(2, 3), 1);
  ASSERT_NE(g.window, nullptr);
  EXPECT_EQ(g.window->guideKind, 0);
  // The window points at the plate's own textures, so the plate must stay in place while its
  // window exists.
  EXPECT_EQ(g.window->images, &g.textures);
  g.Draw();  // closed
  EXPECT_TRUE(LayerPrims(2).empty());
  // No Update is needed between Open and Draw: the plate shows at once, unlike the windows stepped
  // open above.
  g.Open();
  g.Draw();
  EXPECT_EQ(LayerPrims(2).size(), 3u);  // the bar on the frame layer
  EXPECT_EQ(LayerPrims(2)[0].offset, g.textures.offset);
  // Made again without a destroy: reported, and the old one is not lost.
  diag.Clear();
  g.Create(2, 3);
  EXPECT_TRUE(diag.Contains("_window don't call destroy"));
  int used = 0;
  for (const DrawOffset& o : sprites->offsets) used += o.used;
  // One slot in use after two Creates shows that the first window's offset was not leaked.
  EXPECT_EQ(used, 1);
  g.Destroy();
  EXPECT_EQ(g.state, 0);
  EXPECT_EQ(g.window, nullptr);
}

}  // namespace
