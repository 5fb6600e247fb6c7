// The loading screen: its bar over the frames, its end, and the display it
// brings up.
#include <gtest/gtest.h>

#include <cstring>

#include "console/display.h"
#include "platform/memory_map.h"
#include "shell/graphics/display_frame.h"
#include "shell/system/handover.h"
#include "shell/graphics/loading_screen.h"
#include "shell/tests/draw_support.h"
#include "shell/tests/support.h"

namespace shelltest {

// LOADING.AIM: a caption (0, 0)-(167, 8) in white, the bar's filling (0, 8)-
// (173, 10) in orange and its background (0, 10)-(173, 12) in dark blue.
std::vector<uint8_t> LoadingImage() {
  return MakeAim(3, 176, 12, [](int x, int y) -> uint32_t {
    if (y < 8) return (x / 6 + y / 2) % 2 ? 0xffffffffu : 0xff808080u;
    return y < 10 ? 0xff0080ffu : 0xff602000u;
  });
}

// Runs the loading screen for `frames` frames with `step` and returns the
// picture on the display after the last one.
Picture LoadingFrame(int frames, float step) {
  Picture pic;
  WithPack({{"LOADING/LOADING.AIM", LoadingImage()}}, [&] {
    std::memset(pf::Vram(), 0, 0x88000 * 2);
    ResetLoadingScreenForTests();
    SetLoadingProgressStep(step);
    for (int i = 0; i < frames; ++i) DrawLoadingScreen();
    void* top = nullptr;
    sceDisplayGetFrameBuf(&top, nullptr, nullptr, PSP_DISPLAY_SETBUF_NEXTFRAME);
    pic = ReadPicture(uint32_t(static_cast<uint8_t*>(top) - pf::Vram()));
    EndLoadingScreen();
    ResetLoadingScreenForTests();
  });
  return pic;
}

}  // namespace shelltest

namespace {

// Orange pixels of the bar's row.
int BarWidth(const shelltest::Picture& p) {
  int n = 0;
  for (int x = 285; x < 285 + 173; ++x) n += (p.At(x, 256) & 0xff) > 0xf0;
  return n;
}
bool IsBackground(uint32_t rgba) { return (rgba & 0xff) == 0 && ((rgba >> 16) & 0xff) > 0x50; }

class LoadingScreenTest : public ::testing::Test {
 protected:
  void SetUp() override { shelltest::ResetDrawing(); }
  void TearDown() override { shelltest::ResetDrawing(); }
};

TEST_F(LoadingScreenTest, TheBarGrowsByItsStepAndFillsOnTheTwentiethFrame) {
  const auto first = shelltest::LoadingFrame(1, 0.05f);
  EXPECT_EQ(BarWidth(first), 8);
  EXPECT_TRUE(IsBackground(first.At(300, 257)));  // past the filling
  EXPECT_EQ(BarWidth(shelltest::LoadingFrame(19, 0.05f)), 164);
  EXPECT_EQ(BarWidth(shelltest::LoadingFrame(20, 0.05f)), 173);
  EXPECT_EQ(BarWidth(shelltest::LoadingFrame(25, 0.05f)), 173);
  const auto none = shelltest::LoadingFrame(3, 0.0f);
  EXPECT_EQ(BarWidth(none), 0);
  EXPECT_TRUE(IsBackground(none.At(290, 256)));
  EXPECT_NE(none.At(300, 246), 0xff000000u);  // caption
}

TEST_F(LoadingScreenTest, AfterItsEndNothingIsDrawnAndTheDisplayIsLeftAlone) {
  ASSERT_TRUE(shelltest::WithPack({{"LOADING/LOADING.AIM", shelltest::LoadingImage()}}, [] {
    ResetLoadingScreenForTests();
    SetLoadingProgressStep(0.05f);
    DrawLoadingScreen();
    EXPECT_TRUE(IsDisplaySetUp());
    EXPECT_EQ(GetLoadingScreenState().image_entry, kLoadingImageEntry);
    EndLoadingScreen();
    EndLoadingScreen();  // a second end does nothing
    const auto state = GetLoadingScreenState();
    EXPECT_EQ(state.finished, 1);
    EXPECT_EQ(state.image_entry, -1);
    void* before = nullptr;
    sceDisplayGetFrameBuf(&before, nullptr, nullptr, PSP_DISPLAY_SETBUF_NEXTFRAME);
    const unsigned vcount = sceDisplayGetVcount();
    const int list = CurrentDisplayList();
    DrawLoadingScreen();
    void* after = nullptr;
    sceDisplayGetFrameBuf(&after, nullptr, nullptr, PSP_DISPLAY_SETBUF_NEXTFRAME);
    EXPECT_EQ(after, before);
    EXPECT_EQ(sceDisplayGetVcount(), vcount);
    EXPECT_EQ(CurrentDisplayList(), list);
    EXPECT_FLOAT_EQ(GetLoadingScreenState().progress, 0.05f);
    // The display is set up once.
    EXPECT_EQ(InitDisplay(), -1);
    ResetLoadingScreenForTests();
  }));
}

// Before a relaunch: two frames of black with the loading caption alone,
// the image kept in its entry after the loading screen ended.
TEST_F(LoadingScreenTest, RelaunchScreenIsBlackWithTheCaptionOnly) {
  ASSERT_TRUE(shelltest::WithPack({{"LOADING/LOADING.AIM", shelltest::LoadingImage()}}, [] {
    ResetLoadingScreenForTests();
    SetLoadingProgressStep(0.5f);
    DrawLoadingScreen();
    DrawLoadingScreen();
    EndLoadingScreen();
    const unsigned vcount = sceDisplayGetVcount();
    ClearScreenForRelaunch();
    EXPECT_EQ(sceDisplayGetVcount(), vcount + 3);  // the finished frame and two shown
    void* top = nullptr;
    sceDisplayGetFrameBuf(&top, nullptr, nullptr, PSP_DISPLAY_SETBUF_NEXTFRAME);
    const auto pic = shelltest::ReadPicture(uint32_t(static_cast<uint8_t*>(top) - pf::Vram()));
    EXPECT_EQ(pic.At(100, 100), 0xff000000u);
    EXPECT_EQ(pic.At(300, 257), 0xff000000u);  // no bar
    EXPECT_EQ(pic.At(456, 246), 0xff000000u);  // past the caption
    EXPECT_EQ(pic.At(300, 252), 0xff000000u);
    int lit = 0;
    for (int x = 288; x < 288 + 167; ++x) lit += pic.At(x, 246) != 0xff000000u;
    EXPECT_EQ(lit, 167);
    ResetLoadingScreenForTests();
  }));
}

}  // namespace
