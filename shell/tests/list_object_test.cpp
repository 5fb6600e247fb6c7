// List objects, interpolation, the cursor, the screen fade, animated sprites
// and the zoom frame.
#include <gtest/gtest.h>

#include "shell/graphics/anim_sprite.h"
#include "shell/graphics/list_object.h"
#include "shell/input/pad.h"
#include "shell/sound/sound.h"
#include "shell/sound/sound_manager.h"
#include "shell/tests/draw_support.h"
#include "shell/tests/support.h"

namespace {

using shelltest::Diagnostics;
using shelltest::LayerPrims;
using shelltest::Prim;

// Steps the shell's animated drawing objects one update at a time and checks the values they pass
// through and the primitives they leave in a layer. A typical test sets a target, calls the update
// for an exact number of frames, draws, and reads the result back with LayerPrims. Pad input, the
// screen fade, the sound state and the drawing buffers are shared between tests, so the fixture
// resets drawing and input first and removes the fade afterwards.
class ListObjectTest : public ::testing::Test {
 protected:
  void SetUp() override {
    shelltest::ResetDrawing();
    PlayerInput(0) = CPlayerInput{};
  }
  void TearDown() override {
    DeleteScreenFade();
    shelltest::ResetDrawing();
  }
};

// Entry i of the result is the value after i + 1 updates, so the last of 30 steps is at index 29.
template <class T>
std::vector<T> Steps(CLinear<T>& l, int updates) {
  std::vector<T> v;
  for (int i = 0; i < updates; ++i) {
    l.Update();
    v.push_back(l.current);
  }
  return v;
}

TEST_F(ListObjectTest, LinearValuesLandOnTheirTargetOnTheLastFrame) {
  CLinear<int> a;
  a.Set(30, 255);
  // 255 / 30 is 8 with the fraction dropped. After 29 updates the value is 29 x 8 = 232, and the
  // last update sets 255 itself, where one more step would give 240.
  EXPECT_EQ(a.step, 8);
  const auto av = Steps(a, 30);
  EXPECT_EQ(av[28], 232);
  EXPECT_EQ(av[29], 255);
  EXPECT_EQ(Steps(a, 1)[0], 255);  // at rest

  CLinear<int> b;
  b.current = 10;
  b.Set(3, 0);
  // -10 / 3 is cut to -3, so the values run 7, 4 and then straight to 0 instead of 1.
  EXPECT_EQ(Steps(b, 3), (std::vector<int>{7, 4, 0}));

  CLinear<uint8_t> c;
  c.Set(1, 255);
  EXPECT_EQ(Steps(c, 1)[0], 255);
  CLinear<uint8_t> d;
  d.current = 255;
  d.Set(20, 0);
  // The step has to be signed even though the value is a byte: -255 / 20 is cut to -12, which
  // gives 243 after one update and 27 after nineteen, before the last one lands on 0.
  EXPECT_EQ(d.step, -12);
  const auto dv = Steps(d, 20);
  EXPECT_EQ(dv[0], 243);
  EXPECT_EQ(dv[19], 0);

  CLinear<Vec3> e;
  e.Set(4, Vec3{8, -4, 2});
  EXPECT_FLOAT_EQ(Steps(e, 1)[0].x, 2.0f);

  Diagnostics diag;
  CLinear<int> z;
  z.current = 5;
  z.Set(0, 100);  // reported; the value never moves
  EXPECT_TRUE(diag.Contains("CLinear::Set() frame==0"));
  EXPECT_EQ(Steps(z, 3), (std::vector<int>{5, 5, 5}));
}

TEST_F(ListObjectTest, ListsRunActiveMembersOnly) {
  struct Counter : CListObject {
    int updates = 0, draws = 0;
    void Update() override { ++updates; }
    void Draw() override { ++draws; }
  } a, b, c;
  // The three objects tell the flags apart: a has them all, b has both work flags without the
  // active one, and c is active but not updated.
  a.flags = kListActive | kListUpdate | kListDraw;
  b.flags = kListUpdate | kListDraw;  // not active
  c.flags = kListActive | kListDraw;
  CObjectList list;
  list.Append(&a);
  list.Append(&b);
  list.Append(&c);
  list.UpdateAll();
  list.DrawAll();
  EXPECT_EQ(a.updates + a.draws, 2);
  EXPECT_EQ(b.updates + b.draws, 0);
  EXPECT_EQ(c.updates, 0);
  EXPECT_EQ(c.draws, 1);
}

TEST_F(ListObjectTest, CursorWrapsDecidesAndCancels) {
  CListCursor cur;
  cur.count = 3;
  // A result equal to count means that nothing is decided yet. Deciding stores the cursor,
  // cancelling stores -2, and input is taken again once the result is put back to 3.
  cur.result = 3;
  auto step = [&](uint32_t pressed, uint32_t repeat = 0) {
    // Both fields are written at every step, so no press or repeat carries over from the step
    // before.
    PlayerInput(0).pressed = pressed;
    PlayerInput(0).repeat = repeat;
    cur.Update();
  };
  // From entry 0 this moves back and wraps to 2; the repeat of 0x2 then wraps forward from 2 to 0.
  step(0x1);
  EXPECT_EQ(cur.cursor, 2);
  step(0, 0x2);  // repeat moves too
  EXPECT_EQ(cur.cursor, 0);
  step(0x2);
  step(0x10000);
  EXPECT_EQ(cur.result, 1);
  step(0x2);  // decided: further input is ignored
  EXPECT_EQ(cur.cursor, 1);
  cur.result = 3;
  step(0x20000);
  EXPECT_EQ(cur.result, -2);
}

TEST_F(ListObjectTest, FadeToBlackLowersTheSoundWhileItMoves) {
  // With the factor at full, the changes in gain come from the fade alone.
  SetSeVolumeFactor(1.0);
  CreateScreenFade();
  SetScreenFadeRect(10, 20, 300, 200);
  StartScreenFade(1, 0xff000000u, 30);
  std::vector<int> volumes;
  for (int i = 0; i < 30; ++i) {
    UpdateScreenFade();
    // Dividing by 258 turns the gain back into the volume it was made from, which falls from 128
    // to 127 on the first update.
    volumes.push_back(Sound().se_gain / 258);
    // The 30th update (i = 29) reaches the target, so the fade already counts as finished then,
    // while the sound returns only with the update after it.
    EXPECT_EQ(IsScreenFading(), i < 29 ? 1 : 0) << i;
  }
  EXPECT_EQ(volumes.front(), 127);
  for (size_t i = 1; i < volumes.size(); ++i) EXPECT_LT(volumes[i], volumes[i - 1]);
  EXPECT_LT(Sound().fade_factor, 0.6f);
  EXPECT_EQ(GetScreenFade()->alpha.current, 255);
  UpdateScreenFade();  // arrived: full sound again, the picture stays black
  EXPECT_EQ(Sound().se_gain, 32768);  // 128 x 258, clamped
  EXPECT_FLOAT_EQ(Sound().fade_factor, 1.0f);
  DrawScreenFade();
  const auto prims = LayerPrims(10);
  ASSERT_EQ(prims.size(), 1u);
  EXPECT_EQ(prims[0].color, 0xff000000u);
  EXPECT_EQ(prims[0].x, 10);
  EXPECT_EQ(prims[0].h, 200);
}

TEST_F(ListObjectTest, DelayedClearAndHalfBlue) {
  CreateScreenFade();
  StartScreenFade(1, 0xff000000u, 1);
  UpdateScreenFade();
  UpdateScreenFade();
  ASSERT_EQ(GetScreenFade()->alpha.current, 255);
  // The 60th update ends the delay and also takes the first of the 30 steps: 255 / 30 is cut to 8,
  // giving 247, within the bounds below. The 29 updates that follow complete the fade at update
  // 89.
  StartScreenFade(60, 0, 30);
  for (int i = 0; i < 60; ++i) UpdateScreenFade();
  EXPECT_LT(GetScreenFade()->alpha.current, 255);  // the 60th update starts it
  EXPECT_GT(GetScreenFade()->alpha.current, 240);
  for (int i = 0; i < 29; ++i) UpdateScreenFade();
  EXPECT_EQ(GetScreenFade()->alpha.current, 0);
  DrawScreenFade();
  EXPECT_TRUE(LayerPrims(10).empty());

  // The top byte is the alpha, 0x80 or about half, and blue is the byte below it. One update is
  // enough for the colour to be drawn in full.
  FadeToColor(0x80ff0000u);
  UpdateScreenFade();
  DrawScreenFade();
  const auto prims = LayerPrims(10);
  ASSERT_EQ(prims.size(), 1u);
  EXPECT_EQ(prims[0].color, 0x80ff0000u);
}

TEST_F(ListObjectTest, FadeCallsWithoutAFadeDoNothing) {
  // No fade exists here, and TearDown deletes once more, so deleting has to work with nothing
  // there.
  DeleteScreenFade();
  StartScreenFade(1, 0xff000000u, 10);
  UpdateScreenFade();
  DrawScreenFade();
  EXPECT_EQ(IsScreenFading(), 0);
  EXPECT_TRUE(LayerPrims(10).empty());
}

TEST_F(ListObjectTest, AnimatedSpriteTurnsScalesAndMovesACopy) {
  CAnimSprite s;
  // The corners run top left, top right, bottom left, bottom right, around an origin at the
  // sprite's centre.
  s.corners[0] = {-10, -5, 0}, s.corners[1] = {10, -5, 0}, s.corners[2] = {-10, 5, 0}, s.corners[3] = {10, 5, 0};
  s.texture = 12;
  s.texture_width = 20, s.texture_height = 10;
  s.layer = 3;
  s.SetRotation(1, 90.0f);
  s.SetScale(1, 2.0f);
  s.SetPosition(30, 100, 50);
  s.SetColor(0, 255, 255, 255, 20);
  s.Update();
  EXPECT_EQ(s.alpha.current, 243);
  // Each property keeps its own frame count: turn and scale finish after 1 update, the colour
  // after 20 and the position after 30.
  for (int i = 1; i < 20; ++i) s.Update();
  EXPECT_EQ(s.alpha.current, 0);
  for (int i = 20; i < 30; ++i) s.Update();
  EXPECT_FLOAT_EQ(s.position.current.x, 100.0f);
  EXPECT_FLOAT_EQ(s.position.current.y, 50.0f);

  EXPECT_EQ(s.DrawSprite(), 1);
  const auto prims = LayerPrims(3);
  ASSERT_EQ(prims.size(), 1u);
  // Turned a quarter (x' = dy, y' = -dx), doubled, then moved to (100, 50).
  EXPECT_EQ(prims[0].corners[0].x, 100 - 10);
  // Corner 0 is (-10, -5): turned it is (-5, 10), doubled (-10, 20), and moved it is (90, 70).
  // Corner 3 goes the same way to (110, 30).
  EXPECT_EQ(prims[0].corners[0].y, 50 + 20);
  EXPECT_EQ(prims[0].corners[3].x, 100 + 10);
  EXPECT_EQ(prims[0].corners[3].y, 50 - 20);
  // The alpha has reached 0, yet DrawSprite returned 1 and left its primitive in the layer.
  EXPECT_EQ(prims[0].color, 0x00ffffffu);
  EXPECT_EQ(s.corners[0].x, -10.0f);  // the sprite itself is unchanged
}

TEST_F(ListObjectTest, ZoomFrameOpensFromItsCentreAndClosesBack) {
  SingletonUse<CSpriteMng> sprites;
  WindowTextures tex;
  tex.offset = sprites->AllocOffset();
  CZoomFrame z;
  z.images = &tex;
  z.Open(240, 116, 216, 110);
  int steps = 0;
  while (!z.Step()) ++steps;
  // Step reports the end on its tenth call, and the nine before it are counted.
  EXPECT_EQ(steps, 9);
  int x, y, w, h;
  z.GetRect(&x, &y, &w, &h);
  // Open takes the centre, GetRect gives the top-left corner: 240 - 216 / 2 = 132 and 116 - 110 /
  // 2 = 61. The pieces are placed relative to that corner, and the sprite offset adds it.
  EXPECT_EQ(x, 132);
  EXPECT_EQ(y, 61);
  EXPECT_EQ(w, 216);
  EXPECT_EQ(h, 110);
  z.Draw();
  auto prims = LayerPrims(1);
  ASSERT_EQ(prims.size(), 11u);
  EXPECT_EQ(prims[3].uv[0].v, 212);  // top-left corner piece
  EXPECT_EQ(prims[4].x, 216 - 18);    // bottom-right at (w - 18, h - 14), h raised to 112
  EXPECT_EQ(prims[4].y, 112 - 14);
  EXPECT_EQ(sprites->Offset(tex.offset)->dx, 132.0f);
  // Empties the layer, so that the closing loop sees only what each later Draw adds.
  sprites->ClearPrimBuffer();

  int calls = 0, drawn_after = -1;
  while (true) {
    ++calls;
    const int done = z.Close();
    sprites->ClearPrimBuffer();
    z.Draw();
    if (!LayerPrims(1).empty()) drawn_after = calls;
    // Leaves the loop after the draw check, so the frame of the final Close is looked at too.
    if (done) break;
  }
  EXPECT_EQ(calls, 10);
  EXPECT_EQ(drawn_after, 8);  // not drawn from the 9th call on
  z.GetRect(&x, &y, &w, &h);
  EXPECT_EQ(x, 240);
  EXPECT_EQ(y, 116);
  EXPECT_EQ(w, 0);
  EXPECT_FALSE(ZoomFrameClosing());
}

TEST_F(ListObjectTest, LowZoomFrameCutsItsTallCorners) {
  WindowTextures tex;
  CZoomFrame z;
  z.images = &tex;
  z.Open(100, 100, 100, 40);
  while (!z.Step()) {
  }
  z.Draw();
  const auto prims = LayerPrims(1);
  ASSERT_EQ(prims.size(), 11u);
  // Piece 3 (bottom-left) is cut from the top, piece 4 from the bottom.
  EXPECT_EQ(prims[5].h, 40);
  // The corner loses its top 18 rows to fit a height of 40, so its texture starts 18 rows lower
  // while its position stays at 0.
  EXPECT_EQ(prims[5].uv[0].v, 226 + 18);
  EXPECT_EQ(prims[5].y, 0);
  EXPECT_EQ(prims[6].h, 40);
  EXPECT_EQ(prims[6].uv[0].v, 226);
  // Negative fill sizes become 0.
  EXPECT_EQ(prims[1].h, 0);
}

TEST_F(ListObjectTest, RotatedZoomFrameTurnsEveryPiece) {
  SingletonUse<CSpriteMng> sprites;
  WindowTextures tex;
  tex.offset = sprites->AllocOffset();
  tex.rotated = 1;
  CZoomFrame z;
  z.images = &tex;
  z.Open(100, 200, 120, 80);  // box (40, 160), 120 x 80
  while (!z.Step()) {
  }
  z.Draw();
  const auto p = LayerPrims(1);
  ASSERT_EQ(p.size(), 11u);
  // The offset is (-y, x); a piece at (px, py) of pw x ph lands at
  // RotatePoint(px, py + ph), ph wide and pw high, turned.
  EXPECT_EQ(sprites->Offset(tex.offset)->dx, -160.0f);
  EXPECT_EQ(sprites->Offset(tex.offset)->dy, 40.0f);
  const Prim& tl = p[3];
  // The turn maps (x, y) to (480 - y, x). The corner is 18 x 14 at (0, 0), so the point (0, 14)
  // lands at (466, 0) and the sides change places.
  EXPECT_EQ(tl.x, 480 - 14);
  EXPECT_EQ(tl.y, 0);
  EXPECT_EQ(tl.w, 14);
  EXPECT_EQ(tl.h, 18);
  EXPECT_EQ(tl.flips & kFlipTurn, kFlipTurn);
  const Prim& top_edge = p[7];
  EXPECT_EQ(top_edge.x, 480 - 2);
  EXPECT_EQ(top_edge.y, 12);
  EXPECT_EQ(top_edge.h, 120 - 24);
  // An edge piece gets its box swapped like the corners but carries no turn flag.
  EXPECT_EQ(top_edge.flips, 0);
}

}  // namespace
