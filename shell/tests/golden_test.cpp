// Golden pictures of the shell's 2D drawing through the graphics engine:
// each scene is compared with its checked-in hash (goldens.txt: name, hash,
// what the scene shows); a changed pixel fails and names the scene.
//
// SHELL_GOLDEN_UPDATE=1 rewrites goldens.txt from the current pictures;
// SHELL_GOLDEN_PNG=<dir> writes every scene as a PNG to look at.
#include <gtest/gtest.h>

#include "golden.h"
#include "shell/graphics/aim.h"
#include "shell/graphics/list_object.h"
#include "shell/text/message.h"
#include "shell/text/system_font.h"
#include "shell/tests/draw_support.h"
#include "shell/graphics/window.h"
#include "shell/graphics/window_parts.h"
#include "shell/menus/menu_system.h"
#include "shell/netplay/save_question_screen.h"
#include "tools/glyphpages/glyphpages.h"
#include "tools/mestool/meswrite.h"

namespace {

using shelltest::Picture;

// ---- Images of the scenes -------------------------------------------------------------

uint32_t Backdrop(int x, int y) {
  // Red grows to the right and green downward over a fixed blue, so a moved or turned picture
  // changes the hash. The middle (240, 136) gives 127 for both, which makes 0xff407f7f.
  const uint32_t r = uint32_t(x * 255 / 480), g = uint32_t(y * 255 / 272);
  return 0xff000000u | 0x400000u | g << 8 | r;
}

// The window frame: caps and slice of a 242-wide frame (rows 0-104) and the
// zoom frame's corner pieces (rows 212-284).
uint32_t WindowArt(int x, int y) {
  // Tests run from the outside in: 3 pixels of dark edge, 3 of light inner line, then the fill.
  // Columns from 239 on count as edge too, as the image is 256 wide.
  if (y < 104) {
    const bool edge = x < 3 || x > 238 || (y < 3) || (y > 100);
    const bool inner = x < 6 || x > 235 || (y < 6 && y >= 3) || (y > 97 && y <= 100);
    if (edge) return 0xff402010u;
    if (inner) return 0xffe0c080u;
    // Adds the row to blue and green. The last fill row, 97, gives blue 0xc1 and green 0x91, so no
    // channel carries into its neighbour.
    return 0xc0603018u + uint32_t(y) * 0x10100u;
  }
  // Two columns of 18 x 14 cells, each with a 2-pixel line along its left and top. Whatever lies
  // outside both areas is fully transparent.
  if (y >= 212 && y < 284 && x < 36) {
    const int px = x % 18;
    return px < 2 || (y - 212) % 14 < 2 ? 0xff4060ffu : 0xffffffffu;
  }
  return 0;
}

// Checks of 8 x 8 pixels: (0, 0) and (8, 8) get the lighter colour, (8, 0) the darker one.
uint32_t Tile(int x, int y) { return ((x / 8 + y / 8) & 1) ? 0xff303060u : 0xff404080u; }

// The height of 288 leaves room for the corner pieces, which reach down to row 283.
std::vector<uint8_t> WindowImage() { return shelltest::MakeAim(3, 256, 288, WindowArt); }

// Fills AIM entries 0 and 1, so a scene that draws messages calls this first. ASSERT_TRUE leaves
// just this function: after a failure the scene still runs on, though the test is marked as
// failed.
void LoadGlyphPages() {
  SingletonUse<CAimManager> aim;
  for (int page = 0; page < 2; ++page) {
    std::vector<uint8_t> bytes;
    std::string err;
    ASSERT_TRUE(glyphpages::BuildPage(glyphpages::kDefaultFont, page, bytes, err)) << err;
    aim->entries[page].Release();
    aim->entries[page].LoadMemory(bytes.data(), uint32_t(bytes.size()));
  }
}

// A line of text becomes one message, numbered from 0; a backslash and n inside it break the
// message into display lines. The result goes to slot 0, the first argument of the scenes' Draw
// calls. The pack is closed again before anything is drawn.
void LoadMessages(const std::string& text) {
  std::vector<meswrite::Codes> m;
  std::string err;
  ASSERT_TRUE(meswrite::Parse(text, m, err)) << err;
  const auto bytes = meswrite::Encode(m);
  SingletonUse<CMessageManager> mes;
  ASSERT_TRUE(shelltest::WithPack({{"MESSAGE/USA/SCENE.MES", bytes}}, [&] { mes->FixLoad(0, "SCENE.MES"); }));
}

int Register(const std::vector<uint8_t>& aim) {
  SingletonUse<CAimManager> m;
  return m->Register(aim.data(), uint32_t(aim.size()));
}

// Must place the first BG after ResetDrawing, because it then sets the layer through placed[0].
// Scenes with a BG of their own therefore load it afterwards.
void PutBackdrop() {
  const auto bg = shelltest::MakeBg(0, 0, 480, 272, shelltest::MakeAim(0, 480, 272, Backdrop));
  SingletonUse<CSpriteMng> s;
  s->LoadBgMemory(bg.data(), uint32_t(bg.size()), 0);
  s->placed[0].layer = 0;
}

// Draws what the writers committed and reads the picture back.
Picture Flush() {
  // BeginTestFrame clears video memory, so the picture depends on this scene's commits and not on
  // the one before.
  shelltest::BeginTestFrame();
  SpriteFlush();
  shelltest::EndTestFrame();
  return shelltest::ReadTestFrame();
}

// ---- Scenes -----------------------------------------------------------------------------

Picture PrimitiveKinds() {
  const int tex = Register(shelltest::MakeAim(4, 32, 32, Tile));
  // From back to front: a gradient on layer 0, flat quads and rectangles,
  // textured ones, and a translucent rectangle on top, committed out of order.
  SpriteRectFlat top;
  SetStandardHeader(top, kPrimRectFlat);
  top.x = 60, top.y = 60, top.width = 300, top.height = 40, top.color = 0x80ffffffu;
  shelltest::CommitPrim(4, top);
  SpriteQuadGradient g;
  SetStandardHeader(g, kPrimQuadGradient);
  g.corners[0] = {20, 20, 0}, g.corners[1] = {460, 30, 0}, g.corners[2] = {10, 250, 0}, g.corners[3] = {470, 240, 0};
  g.colors[0] = 0xff0000ffu, g.colors[1] = 0xff00ff00u, g.colors[2] = 0xffff0000u, g.colors[3] = 0xff00ffffu;
  shelltest::CommitPrim(0, g);
  SpriteQuadFlat q;
  SetStandardHeader(q, kPrimQuadFlat);
  q.corners[0] = {100, 40, 0}, q.corners[1] = {200, 80, 0}, q.corners[2] = {60, 160, 0}, q.corners[3] = {180, 200, 0};
  q.color = 0xff202020u;
  shelltest::CommitPrim(1, q);
  SpriteRectTextured t;
  SetStandardHeader(t, kPrimRectTextured);
  t.texture = tex, t.x = 240, t.y = 120, t.width = 64, t.height = 64, t.color = 0xffffffffu;
  t.wrap_u = t.wrap_v = 1;
  // The image is 32 pixels wide and the coordinates run to 64, so with wrapping on the tile
  // repeats twice in each direction.
  SetRectUv(t.uv, 0, 0, 64, 64);
  shelltest::CommitPrim(2, t);
  SpriteQuadTextured tq;
  SetStandardHeader(tq, kPrimQuadTextured);
  tq.texture = tex, tq.color = 0xff80ffffu, tq.flips = kFlipMirrorX;
  tq.corners[0] = {330, 100, 0}, tq.corners[1] = {420, 130, 0}, tq.corners[2] = {320, 200, 0},
  tq.corners[3] = {400, 230, 0};
  SetRectUv(tq.uv, 0, 0, 32, 32);
  shelltest::CommitPrim(3, tq);
  // Overlaps the dark quad of the same layer, for example at (160, 180), so the picture also
  // depends on the order of blocks within layer 1.
  SpriteRectFlat r;
  SetStandardHeader(r, kPrimRectFlat);
  r.x = 150, r.y = 150, r.width = 120, r.height = 60, r.color = 0xff0060c0u;
  shelltest::CommitPrim(1, r);
  return Flush();
}

Picture BgPlaced() {
  PutBackdrop();
  // The image is 256 x 160 while the BG is given as 200 x 120, so the picture also records how the
  // two sizes are reconciled.
  const auto bg = shelltest::MakeBg(100, 50, 200, 120, shelltest::MakeAim(5, 256, 160, Tile));
  SingletonUse<CSpriteMng> s;
  s->LoadBgMemory(bg.data(), uint32_t(bg.size()), 0);
  return Flush();
}

Picture RotatedLayout() {
  LoadGlyphPages();
  LoadMessages("ROTATED LAYOUT\\n12345\n");
  PutBackdrop();
  const auto bg = shelltest::MakeBg(20, 40, 200, 120, shelltest::MakeAim(5, 256, 160, Tile));
  SingletonUse<CSpriteMng> s;
  // The last argument turns this BG, while the backdrop was loaded with 0 and stays upright.
  // Messages are turned separately, through display_mode, which ResetDrawing sets back to 0.
  s->LoadBgMemory(bg.data(), uint32_t(bg.size()), 1);
  SingletonUse<CMessageManager> mes;
  mes->display_mode = 1;
  mes->Draw(0, 0, 30, 200, 5, 0xffffffffu, -1, 0);
  return Flush();
}

Picture MessageScales() {
  LoadGlyphPages();
  LoadMessages(
      "Left aligned\\nsecond line\n"
      "Centred text\\non two lines\n"
      "Right: 100%\n"
      "Wrapped words run on past the width of the box.\n");
  PutBackdrop();
  SingletonUse<CMessageManager> mes;
  mes->display_mode = 0;
  for (int level = 0; level < 3; ++level) {
    mes->SetScaleLevel(level);
    // The levels take bands 90 rows apart, starting at 4, 94 and 184, with the wrapped text 36
    // rows further down. The x values 4, 240 and 476 are the left, centre and right anchors that
    // go with the alignments 0, 1 and 2.
    const int y = 4 + level * 90;
    mes->Draw(0, 0, 4, y, 3, 0xffffffffu, -1, 0);
    mes->Draw(0, 1, 240, y, 3, 0xff00ffffu, -1, 1);
    mes->Draw(0, 2, 476, y, 3, 0xffffc080u, -1, 2);
    mes->DrawWrapped(0, 3, 300, y + 36, 170, 3, 0xff80ff80u, -1);
  }
  // Without this the score would be drawn at the scale of level 2. The format pads it to eight
  // digits, 01234567.
  mes->SetScaleLevel(0);
  mes->DrawFormat(4, 70, 12, 3, 0xff0000ffu, "SCORE %08d", 1234567);
  return Flush();
}

Picture SystemFontString() {
  PutBackdrop();
  SingletonUse<CSystemFont> font;
  font->Open();
  SystemFontText text;
  // Mixes Latin letters with a hiragana and a Chinese character, so glyphs outside ASCII are
  // covered; the 0 ends the string.
  const uint16_t name[] = {'P', 'l', 'a', 'y', 'e', 'r', ' ', 0x3042, 0x4E2D, 0};
  font->PrepareText(&text, name, 4, 40, 100);
  font->DrawText(&text);
  SystemFontText small;
  font->PrepareText(&small, name, 4, 40, 140);
  font->LayoutText(&small, 0x201, 200, 10);
  font->DrawText(&small);
  // The texts and the font stay until the flush has drawn them; the picture holds its own pixels
  // and outlives both.
  Picture p = Flush();
  font->ClearText(&text);
  font->ClearText(&small);
  font->Close();
  return p;
}

// A window of each kind, opened `updates` of its frames.
Picture Windows(int normal_updates, int strip_updates, int box_updates) {
  PutBackdrop();
  SingletonUse<CAimManager> aim;
  const auto window = WindowImage();
  aim->entries[kWindowFrameTexture].LoadMemory(window.data(), uint32_t(window.size()));
  // Rows alternate between two alphas, so a strip sampled one row off gives a different picture.
  const auto white = shelltest::MakeAim(4, 480, 272, [](int, int y) { return y % 2 ? 0xc0ffffffu : 0xe0ffffffu; });
  aim->entries[kWindowStripTexture].LoadMemory(white.data(), uint32_t(white.size()));
  CStripWindow strip;
  strip.Create(1, 0);
  strip.Open();
  // Open starts the animation and each Update advances it by a frame, so the counts choose the
  // stage. The scenes take 5 of 10 for the normal window and 2 of 5 for the strip and the box.
  for (int i = 0; i < strip_updates; ++i) strip.Update();
  CNormalWindow normal;
  normal.Create(20, 60, 140, 2, 1);
  normal.Open();
  for (int i = 0; i < normal_updates; ++i) normal.Update();
  CBoxWindow box;
  box.Create(300, 40, 140, 180, 3, 0xc0402000u);
  box.Open();
  for (int i = 0; i < box_updates; ++i) box.Update();
  strip.Draw();
  normal.Draw();
  box.Draw();
  return Flush();
}

// The menus' art: window pieces coloured by where they lie in the image,
// a two-tone fill tile and the button cells.
uint32_t MenuArt(int x, int y) { return 0xff000000u | uint32_t(x * 255 / 256) << 16 | uint32_t(y * 255 / 256) << 8 | 0x60u; }

// The save question waiting for its answer: the window fitted to a long
// message (MENU.MES 37, 38 turned) that wraps inside it, the two choices
// with the second selected and the guide bar, over the dimmed backdrop.
Picture SaveQuestion(int rotated) {
  PutBackdrop();
  LoadGlyphPages();
  std::string question;
  // Seven times 14 characters and the last 4 make 102, long enough that the text has to wrap.
  for (int w = 0; w < 7; ++w) question += "SAVE THE GAME ";
  question += "NOW?";
  // The count of 118 makes 117 the last message, so both answers exist; the numbers between are
  // fillers.
  const std::string text = shelltest::NumberedMessages(118, {{37, question}, {38, question}, {116, "YES"}, {117, "NO"}});
  LoadMessages(text);
  SingletonUse<CAimManager> aim;
  const auto art = shelltest::MakeAim(3, 256, 256, MenuArt);
  aim->entries[kMenuWindowImage].LoadMemory(art.data(), uint32_t(art.size()));
  aim->entries[kMenuButtonImage].LoadMemory(art.data(), uint32_t(art.size()));
  const auto tile = shelltest::MakeAim(4, 16, 16, Tile);
  aim->entries[kMenuFillTileImage].LoadMemory(tile.data(), uint32_t(tile.size()));
  SingletonUse<CMenuSystem> menu;
  SingletonUse<CSpriteMng> sprites;
  menu->images.frame = kMenuWindowImage;
  menu->images.button = kMenuButtonImage;
  menu->images.offset = sprites->AllocOffset();
  menu->images.rotated = rotated;
  Picture p;
  {
    // The inner block destroys the screen before EndModal and the image reset below. The picture
    // is taken inside it, while the screen and its window still exist.
    CSaveMessageScreen screen;
    screen.SetMessage(kMenuMessages, 37 + rotated);
    // Stops as soon as step 3 is reached. The limit of 30 frames keeps a screen that never gets
    // there from hanging the test; the hash would then differ instead.
    for (int frame = 0; frame < 30 && screen.step != 3; ++frame) screen.Update();
    screen.Draw();
    menu->DrawParts();
    p = Flush();
  }
  menu->EndModal();
  // ResetDrawing does not touch the menu system, so the scene has to undo its own settings, or the
  // rotated flag and image numbers could reach later tests.
  menu->images = WindowTextures{};
  menu->images.frame = menu->images.button = menu->images.letters = -1;
  return p;
}

// A step of 0.05 fills the bar in 20 frames, 20 x 0.05 = 1, so these two scenes are the first
// frame and the full bar.
Picture LoadingFrame1() { return shelltest::LoadingFrame(1, 0.05f); }
Picture LoadingFrame20() { return shelltest::LoadingFrame(20, 0.05f); }

Picture FadeMidpoint() {
  PutBackdrop();
  CreateScreenFade();
  // Leaves 40 columns at either side and 20 rows above and below uncovered, so the picture shows
  // the plain backdrop beside the faded one.
  SetScreenFadeRect(40, 20, 400, 232);
  StartScreenFade(1, 0xff000000u, 30);
  // 15 of the 30 frames give the midpoint.
  for (int i = 0; i < 15; ++i) UpdateScreenFade();
  DrawScreenFade();
  Picture p = Flush();
  DeleteScreenFade();
  return p;
}

// The name is the key under which the hash is looked up, so renaming a scene needs a new entry in
// goldens.txt. As draw is a plain function pointer, scenes with parameters are wrapped in lambdas
// without captures.
struct Scene {
  const char* name;
  Picture (*draw)();
  const char* what;
};

const Scene kScenes[] = {
    {"prim_kinds_layers", PrimitiveKinds,
     "gradient, flat and textured quads and rectangles on layers 0-4, committed out of order"},
    {"bg_placed", BgPlaced, "a 200x120 BG placed at (100,50) over a full-screen backdrop BG"},
    {"rotated_layout", RotatedLayout, "a BG placed turned for the vertical screen, and two text lines turned"},
    {"message_scales", MessageScales,
     "left, centred, right and wrapped messages at scales 1.0, 0.7, 1.25, and a pitched score"},
    {"system_font_string", SystemFontString, "a nickname at natural size and laid out 10 high, centred"},
    {"windows_half_open", [] { return Windows(5, 2, 2); }, "normal, strip and box windows halfway open"},
    {"windows_open", [] { return Windows(10, 5, 5); }, "normal, strip and box windows fully open"},
    {"loading_frame_1", LoadingFrame1, "the loading screen's first frame: caption and 8 pixels of bar"},
    {"loading_frame_20", LoadingFrame20, "the loading screen's twentieth frame: the bar full"},
    {"fade_midpoint", FadeMidpoint, "a fade to black halfway: the backdrop under half-opaque black"},
    {"save_question", [] { return SaveQuestion(0); },
     "the save question: a long message wrapped in a 480-wide window, NO selected, the guide bar"},
    {"save_question_rotated", [] { return SaveQuestion(1); },
     "the save question turned: the window 272 wide about (136, 164) of the turned view"},
};

TEST(ShellGolden, ScenesMatchTheirGoldens) {
  testsupport::GoldenBook book(std::string(SHELL_GOLDEN_DIR) + "/goldens.txt", "SHELL",
                               "# Golden pictures of the shell's 2D drawing (shell/tests/golden_test.cpp):\n"
                               "# name, hash of the RGBA pixels (pf::FrameHash), what the scene shows.\n");
  for (const Scene& s : kScenes) {
    // The first reset removes what an earlier test left in the shared managers, the second what
    // this scene placed. The second may come before the check because the picture is a copy of the
    // pixels.
    shelltest::ResetDrawing();
    const Picture p = s.draw();
    shelltest::ResetDrawing();
    book.Check(s.name, s.what, p.w, p.h, p.rgba);
  }
}

}  // namespace
