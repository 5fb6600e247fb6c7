// The emulated display: the placement of the picture for each orientation
// and size option, the screen quad, display environments, the flip, the
// border wallpaper, the redraw under the pause menu, the vertical-blank
// callback, the set-up through the loading screen, and a busy frame in
// each layout against its golden image.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "console/ctrl.h"
#include "console/display.h"
#include "console/kernel.h"
#include "ge/engine.h"
#include "platform/ctrl_host.h"
#include "platform/image_file.h"
#include "platform/memory_map.h"
#include "portlayer/display.h"
#include "portlayer/ot_draw.h"
#include "portlayer/port_build.h"
#include "portlayer/tests/busy_frame.h"
#include "portlayer/tests/port_support.h"
#include "shell/graphics/display_frame.h"
#include "shell/graphics/loading_screen.h"
#include "shell/input/pad.h"
#include "shell/menus/ingame_menu.h"
#include "shell/title/title_settings.h"
#include "tests/support/golden.h"

namespace {

using namespace porttest;

constexpr uint32_t kBlack = 0xFF000000u;

struct Placement {
  const char* what;
  int32_t w, h, orientation, size_mode;
  Crop crop;
  ScreenRect want;
  uint16_t u0, v0;  // the screen quad's first vertex
};

TEST(Placement, EachOrientationAndSizeOption) {
  const Crop sequoia = {true, 18, 0, 81, 0};
  const Placement cases[] = {
      {"orientation 0, size 0: 362 wide", 320, 240, 0, 0, {}, {59, 0, 421, 272}, 0, 14},
      {"size 1: one pixel per pixel, cropped", 320, 240, 0, 1, {}, {80, 23, 400, 249}, 0, 14},
      {"rotated, size 0: 362 wide, turned", 320, 240, 2, 0, {}, {59, 0, 421, 272}, 0, 240},
      {"rotated, size 1: height by width", 320, 240, 2, 1, {}, {127, -24, 353, 296}, 0, 240},
      {"full screen", 320, 240, 0, 2, {}, {0, 0, 480, 272}, 0, 14},
      {"rotated full screen", 320, 240, 2, 2, {}, {0, 0, 480, 272}, 0, 240},
      {"orientation 1: 204 wide with no crop on the right", 320, 240, 1, 0, {}, {138, 0, 342, 272}, 0, 0},
      {"orientation 1 by its formula: (int)(81 x (204 / 221) + 204)", 320, 240, 1, 0, sequoia, {101, 0, 379, 272}, 18, 0},
      {"narrower than high: 204 wide", 200, 240, 0, 0, {}, {138, 0, 342, 272}, 0, 14},
      {"CEDAR's own 384 x 240", 384, 240, 0, 0, {}, {59, 0, 421, 272}, 0, 14},
      {"CEDAR's own, size 1", 384, 240, 0, 1, {}, {48, 23, 432, 249}, 0, 14},
      {"fixed orientation as 0", 384, 240, 3, 1, {}, {48, 23, 432, 249}, 0, 14},
  };
  ResetPort();
  for (const Placement& c : cases) {
    SCOPED_TRACE(c.what);
    UseScreen({c.orientation, c.size_mode, 0});
    TestCrop() = c.crop;
    SetDisplayOffsets(30, 30);  // the shell's margins do not move the picture
    gpu_set_display_size(c.w, c.h);
    const ScreenRect& p = gpu_placement();
    EXPECT_EQ(p.x0, c.want.x0);
    EXPECT_EQ(p.y0, c.want.y0);
    EXPECT_EQ(p.x1, c.want.x1);
    EXPECT_EQ(p.y1, c.want.y1);
    TexVertex q[4];
    gpu_build_display_quad(q, c.w, c.h);
    EXPECT_EQ(q[0].x, c.want.x0);
    EXPECT_EQ(q[0].y, c.want.y0);
    EXPECT_EQ(q[3].x, c.want.x1);
    EXPECT_EQ(q[3].y, c.want.y1);
    EXPECT_EQ(q[0].u, c.u0);
    EXPECT_EQ(q[0].v, c.v0);
    EXPECT_EQ(q[0].color, 0xFFFFFFFFu);
    EXPECT_EQ(q[0].z, 0xFFFF);
  }
  // The rotated quad turns the picture: (L, B''), (L, T), (R'', B''), (R'', T).
  UseScreen({2, 0, 0});
  TestCrop() = Crop{};
  TexVertex q[4];
  gpu_build_display_quad(q, 320, 240);
  const uint16_t want[4][2] = {{0, 240}, {0, 14}, {320, 240}, {320, 14}};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(q[i].u, want[i][0]) << i;
    EXPECT_EQ(q[i].v, want[i][1]) << i;
  }
  SetDisplayOffsets(0, 0);
  DestroyTitleSettings();
}

TEST(DisplayEnvironments, OnlyANewSizeIsTaken) {
  ASSERT_TRUE(RunPort({}, [] {
    DispEnv a{};
    gpu_set_env_rect(&a, 0, 0, 320, 240);
    EXPECT_EQ(gpu_put_disp_env(&a), &a);
    EXPECT_EQ(gpu_placement().x0, 59);
    // The same size at another place: nothing is taken, not the place either.
    DispEnv b = a;
    b.display.x = 64;
    gpu_put_disp_env(&b);
    EXPECT_EQ(gpu_current_disp_env().display.x, 0);
    // A new size: cleared, flipped, placed.
    UseScreen({0, 1, 0});
    b.display.w = 256;
    gpu_put_disp_env(&b);
    EXPECT_EQ(gpu_current_disp_env().display.x, 64);
    EXPECT_EQ(gpu_placement().x0, 112);
    EXPECT_EQ(gpu_put_disp_env(nullptr), nullptr);
    // A draw environment keeps its y as the remainder by 256, the sign kept.
    DrawEnv d{};
    gpu_set_env_rect(&d, 1, -300, 3, 4);
    d.tpage = 0x1234;
    d.packets[83] = 9;
    EXPECT_EQ(gpu_put_draw_env(&d), &d);
    EXPECT_EQ(gpu_current_draw_env().clip.y, -44);
    EXPECT_EQ(gpu_current_draw_env().tpage, 0x1234);
    EXPECT_EQ(gpu_current_draw_env().packets[83], 9);
    EXPECT_EQ(gpu_put_draw_env(nullptr), nullptr);
  }));
}

void EmptyFrame() {
  ResetPackets();
  uint32_t* t = NewTable(2);
  gpu_draw_ot(&t[1]);
}

TEST(Flip, TheDisplayFlagHoldsThePictureButNotUnderAShellScreen) {
  ASSERT_TRUE(RunPort({0, 0, 1}, [] {
    StandardEnvs();
    EmptyFrame();
    EmptyFrame();
    EXPECT_EQ(gpu_wallpaper_level(), 2);
    gpu_set_disp_mask(0);
    const uint32_t shown = ShownBufferAddress();
    gpu_vsync_flip();
    EXPECT_EQ(gpu_wallpaper_level(), 0);
    EXPECT_EQ(ShownBufferAddress(), shown);
    // The redraw under a shell screen swaps all the same, and keeps the flag.
    gpu_begin_list();
    gpu_redraw_frame();
    EXPECT_NE(ShownBufferAddress(), shown);
    EXPECT_EQ(gpu_display_flag(), 0);
    gpu_end_frame();
    gpu_set_disp_mask(1);
    // A frame without a table shows the last picture again, masked, and
    // draws the wallpaper anew.
    // (The last frame's textured batch, here at the end of a chain without
    // a table, is not drawn again.)
    PrimTile* rect = Rect(0, 0, 320, 240, 128, 128, 128);
    prim_set_next(rect, Quad(10, 10, 16, 16, 0, 0, 5, 1));
    gpu_draw_ot(rect);
    const uint32_t bad = pf::ge::BadCount(pf::ge::Bad::kVertexRange);
    const uint16_t quad = FramePixel(12, 12);
    gpu_finish_frame();
    EXPECT_EQ(FramePixel(100, 100), 0x7FFF);
    EXPECT_EQ(FramePixel(12, 12), quad);
    EXPECT_EQ(pf::ge::BadCount(pf::ge::Bad::kVertexRange), bad);
    EXPECT_EQ(GetDrawCounters().batches, 1u);
    EXPECT_EQ(gpu_wallpaper_level(), 0);
  }));
}

TEST(Wallpaper, DrawnAroundThePictureOnlyWhenChosenShownAndOn) {
  struct Case {
    const char* what;
    Screen screen;
    int32_t enabled;
    bool drawn;
  } cases[] = {
      {"the first set", {0, 0, 1}, 1, true},
      {"the second set", {0, 1, 2}, 1, true},
      {"full screen", {0, 2, 1}, 1, false},
      {"no set", {0, 0, 0}, 1, false},
      {"switched off", {0, 0, 1}, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_TRUE(RunPort(c.screen, [&] {
      gpu_set_wallpaper_enabled(c.enabled);
      StandardEnvs();
      EmptyFrame();
      EXPECT_EQ(gpu_wallpaper_level(), c.drawn ? 1 : 0);
      const shelltest::Picture s = Shown();
      const uint32_t at = s.At(10, 100);
      if (c.drawn) {
        const uint32_t want = c.screen.wallpaper_set == 1 ? WallColor(10 % 16, 100 % 16) : ~WallColor(100 % 16, 10 % 16);
        EXPECT_EQ(at | kBlack, (want & 0x00F8F8F8u) | (want >> 5 & 0x00070707u) | kBlack);
      } else if (c.screen.size_mode != 2) {
        EXPECT_EQ(at, kBlack);
      }
      gpu_set_wallpaper_enabled(1);
    }));
  }
  EXPECT_STREQ(gpu_wallpaper_name(), "DATA/WALL/USA/CEDAR_2.AIM");  // no settings object: the second set
}

TEST(Wallpaper, TheDisplayButtonDrawsItForThreeMoreFrames) {
  ASSERT_TRUE(RunPort({0, 0, 1}, [] {
    SingletonUse<CButtonMap> map;
    map->SetSamplingMode(PSP_CTRL_MODE_ANALOG, 3);
    SetDefaultButtonMap();
    StandardEnvs();
    std::vector<int32_t> levels;
    for (int f = 0; f < 9; ++f) {
      pf::ctrl::PadState pad;
      if (f == 4) pad.buttons = PSP_CTRL_SELECT;  // read at this frame's end
      pf::ctrl::Sample(pad);
      EmptyFrame();
      levels.push_back(gpu_wallpaper_level());
    }
    EXPECT_EQ(levels, (std::vector<int32_t>{1, 2, 3, 3, 3, 1, 2, 3, 3}));
    EXPECT_STREQ(gpu_wallpaper_name(), "DATA/WALL/USA/CEDAR.AIM");
    map->ClearPads();
  }));
}

// The pause menu over the game: each frame of its loop shows the frozen
// picture again with the menu over it, through the modal loop's frame hook.
struct MenuWatch {
  int vblanks = 0;
  int captured_at = -1;
  alignas(16) uint16_t screen[512 * 272];
};
MenuWatch g_watch;

int32_t WatchMenu(int32_t, void*) {
  MenuWatch& w = g_watch;
  ++w.vblanks;
  // START once the window is open, again now and then until it closes.
  pf::ctrl::PadState pad;
  if (w.vblanks % 40 >= 30 && w.vblanks % 40 < 32) pad.buttons = PSP_CTRL_START;
  pf::ctrl::Sample(pad);
  if (w.vblanks == 20) {
    void* top = nullptr;
    sceDisplayGetFrameBuf(&top, nullptr, nullptr, PSP_DISPLAY_SETBUF_NEXTFRAME);
    std::memcpy(w.screen, top, sizeof w.screen);
    w.captured_at = w.vblanks;
  }
  return 0;
}

uint32_t WatchedPixel(int x, int y) {
  const uint16_t p = g_watch.screen[y * 512 + x];
  auto e = [](uint32_t v) { return (v << 3) | (v >> 2); };
  return e(p & 31) | e((p >> 5) & 31) << 8 | e((p >> 10) & 31) << 16 | kBlack;
}

TEST(Redraw, ThePauseMenuOpensOverTheFrozenPicture) {
  ASSERT_TRUE(RunPort({0, 1, 0}, [] {
    SingletonUse<CButtonMap> map;
    map->SetSamplingMode(PSP_CTRL_MODE_ANALOG, 3);
    SetDefaultButtonMap();
    StandardEnvs();
    ResetPackets();
    uint32_t* t = NewTable(2);
    ot_add_prim(&t[1], Rect(0, 0, 320, 240, 128, 96, 64));
    gpu_draw_ot(&t[1]);
    const shelltest::Picture before = Shown();
    const uint32_t game = before.At(160, 100);
    ASSERT_NE(game, kBlack);
    g_watch = MenuWatch{};
    gpu_set_vsync_callback(WatchMenu);
    PostScreenRequest(kRequestPauseMenu);
    // The frame runs the menu's loop inside it until START closes the menu.
    gpu_draw_ot(&t[1]);
    gpu_set_vsync_callback(nullptr);
    EXPECT_GT(g_watch.vblanks, 30);
    ASSERT_EQ(g_watch.captured_at, 20);
    // Under the menu's dimming: the frozen picture, darker.
    const uint32_t dim = WatchedPixel(160, 100);
    EXPECT_NE(dim, kBlack);
    for (int s = 0; s < 24; s += 8) {
      EXPECT_LT((dim >> s) & 0xFF, (game >> s) & 0xFF) << s;
      EXPECT_GT((dim >> s) & 0xFF, ((game >> s) & 0xFF) / 5) << s;
    }
    // After the menu the game's picture again.
    gpu_draw_ot(&t[1]);
    EXPECT_EQ(Shown().At(160, 100), game);
    map->ClearPads();
    pf::ctrl::Sample(pf::ctrl::PadState{});
  }));
}

// Under a shell screen each frame shows the frozen picture as presenting it
// anew would, wallpaper and all, and a picture changed beneath the screen
// shows from the next frame on.
TEST(Redraw, EachFrameShowsThePictureAsAFreshPresentAlsoAfterItChanged) {
  const Screen screens[] = {{0, 1, 0}, {0, 0, 1}, {1, 0, 2}, {2, 0, 0}, {0, 2, 0}};
  for (const Screen& screen : screens) {
    SCOPED_TRACE(testing::Message() << "orientation " << screen.orientation << ", size " << screen.size_mode
                                    << ", wallpaper " << screen.wallpaper_set);
    ASSERT_TRUE(RunPort(screen, [] {
      StandardEnvs();
      EmptyFrame();
      // The modal loop's frames, each showing the one before it: the first
      // a full present, the next ones what the layer kept of it.
      auto redraws = [](int n) {
        std::vector<std::vector<uint32_t>> shown;
        for (int i = 0; i < n; ++i) {
          gpu_redraw_frame();
          shown.push_back(Shown().rgba);
        }
        return shown;
      };
      FillFrame(0x1234);
      gpu_begin_list();
      const auto frozen = redraws(4);
      EXPECT_EQ(frozen[2], frozen[1]);
      EXPECT_EQ(frozen[3], frozen[1]);
      FillFrame(0x0C63);
      const auto changed = redraws(3);
      EXPECT_EQ(changed[0], frozen[1]) << "drawn before the change";
      EXPECT_NE(changed[1], frozen[1]);
      EXPECT_EQ(changed[2], changed[1]);
      // The middle of the picture, in the new colour (3 of 31 each).
      EXPECT_EQ(changed[1][136 * 480 + 240], 0xFF181818u);
      gpu_end_frame();
    }));
  }
}

int g_vblanks = 0;
int32_t CountVblank(int32_t, void*) {
  ++g_vblanks;
  return 0;
}

// The frame target's clear leaves depth to the present's clear when that
// follows (no wallpaper: the back buffer is cleared); with a wallpaper the
// present does not clear, and the frame target's clear takes depth. Either
// way every byte of the picture, the shown screen and the depth buffer is
// what two full clears leave, from a depth buffer a last frame filled.
TEST(FrameTargetClear, TheFrameIsTheOneTwoFullClearsGive) {
  constexpr size_t kRows = 272, kPixels = size_t{kFrameBufferWidth} * kRows;
  for (const int32_t wallpaper_set : {0, 1}) {
    SCOPED_TRACE(wallpaper_set);
    std::vector<uint16_t> seen[2];
    for (const bool full : {false, true}) {
      ASSERT_TRUE(RunPort({0, 0, wallpaper_set}, [&] {
        StandardEnvs();
        gpu_set_picture_depth_clear_kept(full);
        uint16_t* depth = reinterpret_cast<uint16_t*>(pf::Vram() + kDepthBufferOffset);
        for (size_t i = 0; i < kPixels; ++i) depth[i] = uint16_t(0x1234 + i * 7);
        // As the engine's own writes would be, these stores are made known.
        sceKernelDcacheWritebackRange(depth, unsigned(kPixels * 2));
        PrimTile* red = Rect(8, 8, 100, 60, 200, 0, 0);
        prim_term(red);
        gpu_draw_ot(red);
        // Inside the picture: depth of this frame, not the last one's.
        constexpr size_t k = 100 * kFrameBufferWidth + 240;
        EXPECT_NE(depth[k], uint16_t(0x1234 + k * 7));
        const uint32_t a = ShownBufferAddress();
        const uint16_t* shown = reinterpret_cast<const uint16_t*>(pf::Vram() + (a >= pf::kVramBase ? a - pf::kVramBase : a));
        const uint16_t* picture = reinterpret_cast<const uint16_t*>(pf::Vram() + kPictureBufferOffset);
        seen[full].assign(depth, depth + kPixels);
        seen[full].insert(seen[full].end(), shown, shown + kPixels);
        seen[full].insert(seen[full].end(), picture, picture + size_t{kFrameBufferWidth} * 256);
        gpu_set_picture_depth_clear_kept(false);
      }));
    }
    EXPECT_TRUE(seen[0] == seen[1]);
  }
}

TEST(VerticalBlank, TheTitlesRoutineRunsOncePerBlankWhileSetUp) {
  ASSERT_TRUE(RunPort({}, [] {
    g_vblanks = 0;
    EXPECT_EQ(gpu_set_vsync_callback(CountVblank), CountVblank);
    const unsigned v0 = sceDisplayGetVcount();
    for (int i = 0; i < 5; ++i) sceDisplayWaitVblankStart();
    EXPECT_EQ(g_vblanks, int(sceDisplayGetVcount() - v0));
    EXPECT_GE(g_vblanks, 5);
    // None registered: nothing runs.
    gpu_set_vsync_callback(nullptr);
    const int counted = g_vblanks;
    for (int i = 0; i < 3; ++i) sceDisplayWaitVblankStart();
    EXPECT_EQ(g_vblanks, counted);
    // Set up once only; the shut-down removes the handler.
    EXPECT_EQ(SetupDisplayPort(), -1);
    gpu_set_vsync_callback(CountVblank);
    ShutdownDisplayPort();
    for (int i = 0; i < 3; ++i) sceDisplayWaitVblankStart();
    EXPECT_EQ(g_vblanks, counted);
    EXPECT_FALSE(IsDisplayPortSetUp());
    EXPECT_FALSE(IsDisplaySetUp());
    gpu_set_vsync_callback(nullptr);
  }));
}

TEST(LoadingScreen, ItsFirstFrameSetsThePortsDisplayUp) {
  ResetPort();
  ResetLoadingScreenForTests();
  ASSERT_TRUE(shelltest::WithPack({{"LOADING/LOADING.AIM", shelltest::MakeAim(3, 176, 12, WallColor)}}, [] {
    g_vblanks = 0;
    gpu_set_vsync_callback(CountVblank);
    SetLoadingProgressStep(0.25f);
    DrawLoadingScreen();
    EXPECT_TRUE(IsDisplayPortSetUp());
    EXPECT_GT(g_vblanks, 0);  // the handler is in
    DrawLoadingScreen();
    EXPECT_FLOAT_EQ(GetLoadingScreenState().progress, 0.5f);
    EndLoadingScreen();
    EXPECT_EQ(GetLoadingScreenState().finished, 1);
    EXPECT_EQ(GetLoadingScreenState().image_entry, -1);
    DrawLoadingScreen();
    EXPECT_FLOAT_EQ(GetLoadingScreenState().progress, 0.5f);
    gpu_set_vsync_callback(nullptr);
    ResetDisplayPortForTests();
  }));
  ResetLoadingScreenForTests();
}

// A busy frame in each layout, with the wallpaper: PORT_GOLDEN_UPDATE=1
// rewrites the images in tests/goldens.
void CheckPng(const std::string& name, const shelltest::Picture& p) {
  const std::string path = std::string(PORT_PNG_DIR) + "/" + name + ".png";
  if (std::getenv("PORT_GOLDEN_UPDATE") != nullptr) testsupport::WriteRgbaPng(path, p.w, p.h, p.rgba);
  std::vector<uint32_t> golden;
  int w = 0, h = 0;
  std::string err;
  ASSERT_TRUE(pf::ReadPng(path, golden, w, h, err)) << err;
  ASSERT_EQ(w, p.w);
  ASSERT_EQ(h, p.h);
  int differ = 0;
  for (size_t i = 0; i < golden.size(); ++i) differ += (golden[i] | kBlack) != (p.rgba[i] | kBlack);
  EXPECT_EQ(differ, 0) << name << ": pixels differ from the golden image";
}

TEST(BusyFrame, EachLayoutMatchesItsGoldenImage) {
  struct Layout {
    const char* name;
    Screen screen;
  } layouts[] = {
      {"port_busy_normal", {0, 0, 1}},
      {"port_busy_one_to_one", {0, 1, 1}},
      {"port_busy_full_screen", {0, 2, 1}},
      {"port_busy_rotated", {2, 0, 1}},
  };
  for (const Layout& l : layouts) {
    SCOPED_TRACE(l.name);
    ASSERT_TRUE(RunPort(l.screen, [&] {
      FillBusyPages();
      PutEnvs(384, 240, VramRect{16, 24, 352, 200});
      const BusyFrame f = BuildBusyFrame(Busy::kPicture, 5);
      gpu_draw_ot(&f.table[15]);
      CheckPng(l.name, Shown());
    }));
  }
}

}  // namespace
