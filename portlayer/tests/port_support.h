// Helpers of the port layer's tests: the test title's crop, runs on the
// port's display with the screen options and a fixture wallpaper, pages and
// CLUTs whose every texel and colour tells where it came from, packets in
// module memory, and the pictures read back.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <new>
#include <vector>

#include "portlayer/display.h"
#include "portlayer/prim.h"
#include "shell/tests/draw_support.h"

namespace porttest {

inline constexpr int32_t kTitleNumber = 4;  // CEDAR

// The crop the test title's hook gives: CEDAR's unless `custom` (then
// left, top, bottom always and right unless the orientation is 1).
struct Crop {
  bool custom = false;
  int32_t left = 0, top = 0, right = 0, bottom = 0;
};
Crop& TestCrop();

struct Screen {
  int32_t orientation = 0;
  int32_t size_mode = 0;
  int32_t wallpaper_set = 0;
};

// The layer, the grid, the CLUTs and the test's packets back to the start.
void ResetPort();
// A settings object with the screen options (until the next call).
void UseScreen(const Screen& screen);
// Runs `body` in a kernel run on the port's display (gpu_reset_graph(0)),
// with the screen options and a pack holding the running title's
// wallpapers; the display is shut down afterwards. False when the run
// failed.
bool RunPort(const Screen& screen, const std::function<void()>& body);
// The wallpaper's colour at (x, y) of its 16 x 16 tile.
uint32_t WallColor(int x, int y);

// A w x h display at (0, 0) with the draw area and draw mode given.
void PutEnvs(int32_t w, int32_t h, const VramRect& area, uint16_t tpage = 0);
// The display of the scenes: 320 x 240 at (0, 0), the draw area the same,
// the draw mode `tpage`.
void StandardEnvs(uint16_t tpage = 0);

// The emulated frame buffer: a pixel as 5551 without its stencil bit, a
// region as RGBA; and the screen shown now.
uint16_t FramePixel(int32_t x, int32_t y);
void FillFrame(uint16_t pixel);
shelltest::Picture FramePicture(int32_t w, int32_t h);
shelltest::Picture Shown();
uint32_t ShownBufferAddress();

// For the next presented frame: the screen fade half blue over the picture
// and a white 40 x 40 sprite of the shell at (180, 80) on layer 1; then what
// that frame showed: at (x, y) the fade over a black picture, at (190, 90)
// the sprite under the fade.
void FadeOverShellSprite();
void ExpectFadeOverShellSprite(const shelltest::Picture& shown, int32_t x, int32_t y);

// Page p's pixel (x, y) in every page of the grid (never two alike near
// each other); its texels as a 4-bit and as an 8-bit page.
uint16_t PagePattern(int32_t page, int32_t x, int32_t y);
uint8_t Texel4(int32_t page, int32_t u, int32_t v);
uint8_t Texel8(int32_t page, int32_t u, int32_t v);
void FillPatternPages();
// CLUT id c's colour k as loaded (0 for k = 0: transparent), and as the
// frame buffer then shows it.
uint16_t ClutPattern(int32_t id, int32_t k);
uint16_t Shows(int32_t id, int32_t k);
void FillPatternCluts();

// The 640 CLUT ids of rows 480-511 (the x320 and ILEX builds'): id c's
// colour k, its own, bit 15 clear as a TIM gives it; and every id loaded
// with its colours into the build in use.
uint16_t Y480Colour(int32_t id, int32_t k);
void FillY480Cluts();
// Page `page` of the build in use's grid as a 4-bit page whose texel u is
// (u + shift) & 15 in every row.
void CountingPage(int32_t page, int32_t shift = 0);

// The port's vertical blanks under the shell's screens: each blank as a
// handler of the test's own (sub-interrupt 1) saw it after the game's
// routine, which counts them: whether the layer's handler was in, the
// game's count and whether a shell screen was open. The same handler feeds
// the pad: START at blanks 3 and 4, then two of every 20 from blank 60.
struct WatchedBlank {
  bool installed;
  int32_t ticks;
  bool menu;
};
std::vector<WatchedBlank>& WatchedBlanks();
// Inside a run on the port's display: the list emptied, the game's routine
// and the watch installed; and the watch removed.
void WatchBlanks();
void StopWatchingBlanks();
// Twelve frames of a black picture drawn by `draw` (the build's
// ordering-table draw) on the port's display, both pads bound and the
// blanks watched: the screens the pad opens are the pause menu's. After
// each frame `after_frame` runs (null: nothing). False when the run failed.
bool RunWatchedFrames(void (*draw)(const void* chain_start), void (*after_frame)() = nullptr);

// Packets of the frame under construction, in module memory; freed by
// ResetPort and ResetPackets.
void* PacketSpace(size_t bytes);
void ResetPackets();
// The whole packet space (static data of the test), for builds that follow
// links only into registered areas.
void* PacketSpaceBase();
size_t PacketSpaceBytes();
template <class P>
P* New() {
  return new (PacketSpace(sizeof(P))) P{};
}
// An ordering table of n entries (in module memory), cleared backwards:
// the walk starts at its last entry.
uint32_t* NewTable(int32_t n);

// Packet helpers: a w x h textured quad mapping texels 1:1 from (u, v).
PrimPolyFT4* Quad(int16_t x, int16_t y, int16_t w, int16_t h, uint8_t u, uint8_t v, uint16_t clut, uint16_t tpage,
                  uint8_t code = 0x2C, uint8_t shade = 128);
PrimTile* Rect(int16_t x, int16_t y, int16_t w, int16_t h, uint8_t r, uint8_t g, uint8_t b, uint8_t code = 0x60);
PrimDrawMode* DrawMode(uint16_t tpage);
PrimSprt* Sprite(int16_t x, int16_t y, int16_t w, int16_t h, uint8_t u, uint8_t v, uint16_t clut, uint8_t code = 0x64);

}  // namespace porttest
