/*
 * Runs a test body against the port graphics in a fresh state and supplies the packets, textures
 * and pictures it needs. RunPort resets the port, sets up the title's screen and wallpapers, then
 * calls the body with the graphics started. Packets and tables come from one static arena that the
 * reset empties, so they have to be built inside the body. Texture pages and CLUTs are filled from
 * formulas, which lets a test compute the colour it expects instead of storing it. The frame
 * buffer and the shown buffer are read back separately, since a drawn frame need not be on screen
 * yet.
 */
#include "portlayer/tests/port_support.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "console/ctrl.h"
#include "console/display.h"
#include "console/kernel.h"
#include "platform/memory_map.h"
#include "portlayer/gfx_ext.h"
#include "portlayer/ot_draw.h"
#include "portlayer/packet_areas.h"
#include "portlayer/pad.h"
#include "portlayer/port_build.h"
#include "portlayer/vram.h"
#include "shell/graphics/display_frame.h"
#include "shell/graphics/list_object.h"
#include "shell/graphics/sprite.h"
#include "shell/graphics/wallpaper_names.h"
#include "shell/menus/ingame_menu.h"
#include "shell/save/save_buffers.h"
#include "shell/tests/support.h"
#include "shell/title/title_settings.h"

namespace porttest {
namespace {

Crop g_crop;

alignas(16) uint8_t g_space[1 << 20];
size_t g_used = 0;

uint16_t* Frame() { return reinterpret_cast<uint16_t*>(pf::Vram() + kPictureBufferOffset); }

}  // namespace

Crop& TestCrop() { return g_crop; }

// The memory cleared is the one kCedarBuild names, whichever build is in use; another build's
// engine_cluts may be null, as kJuniperBuild's is. The build in use is not chosen here, so a test
// picks it before RunPort.
void ResetPort() {
  ResetOtDrawForTests();
  ResetDisplayPortForTests();
  ResetGfxForTests();
  const PortBuild& b = kCedarBuild;
  std::memset(b.pages, 0, size_t(b.page_slots) * kPagePixels * 2);
  std::memset(b.clut_cache, 0, size_t(b.clut_ids) * 32);
  std::memset(b.engine_cluts, 0, size_t(b.clut_ids) * 32);
  ResetPackets();
  ResetTablesForTests();
  g_crop = Crop{};
  shelltest::ResetDrawing();
}

// The setters write into the settings that CreateTitleSettings makes, so they come after it. The
// caller ends with DestroyTitleSettings, as RunPort does.
void UseScreen(const Screen& screen) {
  std::memset(TitleArea(), 0, kTitleAreaBytes);
  CreateTitleSettings();
  SetScreenOrientation(screen.orientation);
  SetScreenSizeMode(screen.size_mode);
  SetWallpaperSet(screen.wallpaper_set);
}

// A checkerboard of 4-pixel squares: (0, 0) gives 0xFF80C040 and (4, 0) gives 0xFF2060A0.
uint32_t WallColor(int x, int y) { return ((x / 4 + y / 4) & 1) ? 0xFF2060A0u : 0xFF80C040u; }

bool RunPort(const Screen& screen, const std::function<void()>& body) {
  ResetPort();
  UseScreen(screen);
  static std::vector<uint8_t> wall;
  static std::vector<uint8_t> wall2;
  // The images are made once and kept for later runs, while the names below are looked up on each
  // run because they depend on the running title. The second image inverts the colours and keeps
  // the alpha, so the two can't be mistaken for each other.
  if (wall.empty()) {
    wall = shelltest::MakeAim(3, 16, 16, WallColor);
    wall2 = shelltest::MakeAim(3, 16, 16, [](int x, int y) { return WallColor(y, x) ^ 0x00FFFFFFu; });
  }
  // The running title's two wallpapers (their names below "DATA/").
  const std::string first = std::string(WallpaperImageName(TitleNumber(), 1)).substr(5);
  const std::string second = std::string(WallpaperImageName(TitleNumber(), 2)).substr(5);
  const bool ok = shelltest::WithPack({{first, wall}, {second, wall2}}, [&] {
    gpu_reset_graph(0);
    body();
    ResetDisplayPortForTests();
  });
  DestroyTitleSettings();
  return ok;
}

void PutEnvs(int32_t w, int32_t h, const VramRect& area, uint16_t tpage) {
  DispEnv disp{};
  gpu_set_env_rect(&disp, 0, 0, w, h);
  gpu_put_disp_env(&disp);
  DrawEnv draw{};
  draw.clip = area;
  draw.tpage = tpage;
  gpu_put_draw_env(&draw);
}

void StandardEnvs(uint16_t tpage) { PutEnvs(320, 240, VramRect{0, 0, 320, 240}, tpage); }

// Bit 15 is dropped, so 0x83E0 and 0x03E0 read the same and only colours are compared. The
// coordinates are not checked.
uint16_t FramePixel(int32_t x, int32_t y) { return Frame()[y * kFrameBufferWidth + x] & 0x7FFF; }

void FillFrame(uint16_t pixel) {
  for (int32_t i = 0; i < kFrameBufferWidth * 256; ++i) Frame()[i] = pixel;
}

shelltest::Picture FramePicture(int32_t w, int32_t h) { return shelltest::ReadPicture(kPictureBufferOffset, 0, 0, w, h); }

uint32_t ShownBufferAddress() {
  void* top = nullptr;
  sceDisplayGetFrameBuf(&top, nullptr, nullptr, PSP_DISPLAY_SETBUF_NEXTFRAME);
  return uint32_t(reinterpret_cast<uintptr_t>(top));
}

shelltest::Picture Shown() {
  const uint32_t a = ShownBufferAddress();
  // The address may be absolute or already an offset into video memory; ReadPicture is given an
  // offset either way.
  return shelltest::ReadPicture(a >= pf::kVramBase ? a - pf::kVramBase : a);
}

void FadeOverShellSprite() {
  FadeToColor(0x80FF0000u);
  UpdateScreenFade();
  SpriteRectFlat r{};
  SetStandardHeader(r, kPrimRectFlat);
  r.x = 180, r.y = 80, r.width = 40, r.height = 40, r.color = 0xFFFFFFFFu;
  shelltest::CommitPrim(1, r);
}

// The fade is blue at alpha 0x80. Over black at (x, y) it leaves about half blue and no red; over
// the white sprite, which covers (190, 90), red drops to about half and blue stays full. The
// caller picks a point that is black and outside the sprite.
void ExpectFadeOverShellSprite(const shelltest::Picture& s, int32_t x, int32_t y) {
  auto blue = [](uint32_t c) { return c >> 16 & 0xFF; };
  auto red = [](uint32_t c) { return c & 0xFF; };
  EXPECT_NEAR(blue(s.At(x, y)), 0x80, 8) << std::hex << s.At(x, y);
  EXPECT_EQ(red(s.At(x, y)), 0u);
  EXPECT_NEAR(red(s.At(190, 90)), 0x80, 8) << "the shell's sprite under the fade";
  EXPECT_EQ(blue(s.At(190, 90)), 0xFFu);
}

// A hash of page and position, so a texel fetched from the wrong place very likely shows a
// different value. The page + 1 keeps the first pixel of page 0 from hashing to zero.
uint16_t PagePattern(int32_t page, int32_t x, int32_t y) {
  uint32_t h = uint32_t(page + 1) * 0x9E3779B1u ^ uint32_t(y) * 0x85EBCA77u ^ uint32_t(x) * 0xC2B2AE3Du;
  h ^= h >> 15;
  h *= 0x2C1B3C6Du;
  h ^= h >> 12;
  return uint16_t(h);
}

// A 16-bit pixel holds four texels, lowest bits first: u = 6 is in pixel 1, shifted down by 8.
uint8_t Texel4(int32_t page, int32_t u, int32_t v) { return (PagePattern(page, u / 4, v) >> (4 * (u % 4))) & 15; }
uint8_t Texel8(int32_t page, int32_t u, int32_t v) { return (PagePattern(page, u / 2, v) >> (8 * (u % 2))) & 255; }

void FillPatternPages() {
  static uint16_t image[kPagePixels];
  for (int32_t p = 0; p < 24; ++p) {
    for (int32_t y = 0; y < kPageHeight; ++y)
      for (int32_t x = 0; x < kPageWidth; ++x) image[y * kPageWidth + x] = PagePattern(p, x, y);
    const VramRect r = {int16_t(256 + (p % 12) * 64), int16_t((p / 12) * 256), kPageWidth, kPageHeight};
    vram_load_image(&r, image);
  }
}

// Colour 0 is zero, and the others have a red of at least 1, so none of them can be zero too. CLUT
// 2's colour 1 has red 10, green 13 and blue 23, which is 0x5DAA.
uint16_t ClutPattern(int32_t id, int32_t k) {
  if (k == 0) return 0;
  const uint32_t r = uint32_t(k * 7 + id) % 31 + 1, g = uint32_t(k * 3 + id * 5) % 32, b = uint32_t(k + id * 11) % 32;
  return uint16_t(r | g << 5 | b << 10);
}

uint16_t Shows(int32_t id, int32_t k) { return ClutPattern(id, k) & 0x7FFF; }

namespace {
// `ids` CLUTs of 20 a row from row `row` on, id c's colour k `colour(c, k)`.
void LoadCluts(int32_t ids, int32_t row, uint16_t (*colour)(int32_t id, int32_t k)) {
  for (int32_t id = 0; id < ids; ++id) {
    uint16_t colours[16];
    for (int32_t k = 0; k < 16; ++k) colours[k] = colour(id, k);
    gpu_load_clut16(colours, (id % 20) * 16, row + id / 20);
  }
}
}  // namespace

void FillPatternCluts() { LoadCluts(1280, 464, ClutPattern); }

uint16_t Y480Colour(int32_t id, int32_t k) {
  return k == 0 ? 0 : uint16_t(((id * 3 + k) % 31 + 1) | (k * 2 % 32) << 5 | (id % 32) << 10);
}

// 640 CLUTs at 20 a row fill rows 480 to 511. Number 164 lands at x 64, y 488, the place for which
// gpu_get_clut_y480 answers 164.
void FillY480Cluts() { LoadCluts(640, 480, Y480Colour); }

// Texel u of every row holds (u + shift) mod 16, so a drawn pixel tells which column it came from.
// With shift 0, pixel 1 of a row is 0x7654. The page's place follows the build in use, which must
// be selected first: with 11 slots a row, page 12 is column 1 of row 1.
void CountingPage(int32_t page, int32_t shift) {
  static uint16_t image[kPagePixels];
  for (int32_t y = 0; y < kPageHeight; ++y) {
    for (int32_t x = 0; x < kPageWidth; ++x) {
      uint16_t v = 0;
      for (int32_t k = 0; k < 4; ++k) v = uint16_t(v | ((4 * x + k + shift) & 15) << (4 * k));
      image[y * kPageWidth + x] = v;
    }
  }
  const PortBuild& b = PortBuildInUse();
  const VramRect r = {int16_t(b.grid_x + (page % b.row_slots) * kPageWidth), int16_t((page / b.row_slots) * kPageHeight),
                      kPageWidth, kPageHeight};
  vram_load_image(&r, image);
}

namespace {
std::vector<WatchedBlank> g_blanks;
int32_t g_game_ticks = 0;
int32_t GameVblank(int32_t, void*) {
  ++g_game_ticks;
  return 0;
}
int32_t WatchBlank(int32_t, void*) {
  const CInGameMenu* menu = CInGameMenu::Existing();
  g_blanks.push_back({gpu_vsync_handler_installed(), g_game_ticks, menu != nullptr && menu->topLevel >= 0});
  // The count includes this blank. START is held for blanks 3 and 4, then from 60 on for two
  // blanks in every 20: 60, 61, 80, 81. The releases between make each hold a new press.
  const size_t n = g_blanks.size();
  const bool start = (n >= 3 && n < 5) || (n >= 60 && n % 20 < 2);
  shelltest::SamplePad(start ? uint32_t{PSP_CTRL_START} : 0u);
  return 0;
}
}  // namespace

std::vector<WatchedBlank>& WatchedBlanks() { return g_blanks; }

void WatchBlanks() {
  // The records are emptied before the handler is enabled, because it appends to them. They stay
  // readable after StopWatchingBlanks.
  g_blanks.clear();
  g_game_ticks = 0;
  gpu_set_vsync_callback(GameVblank);
  sceKernelRegisterSubIntrHandler(PSP_VBLANK_INT, 1, reinterpret_cast<void*>(&WatchBlank), nullptr);
  sceKernelEnableSubIntr(PSP_VBLANK_INT, 1);
}

void StopWatchingBlanks() { sceKernelReleaseSubIntrHandler(PSP_VBLANK_INT, 1); }

bool RunWatchedFrames(void (*draw)(const void* chain_start), void (*after_frame)()) {
  static void (*s_draw)(const void*) = nullptr;
  static void (*s_after)() = nullptr;
  s_draw = draw, s_after = after_frame;
  return RunPort({}, [] {
    StandardEnvs();
    // Static, since the pad layer keeps writing to these buffers on later updates until it is
    // reset.
    static PadBuffer pads[2];
    pad_init(&pads[0], &pads[1]);
    WatchBlanks();
    // Built inside the body, as RunPort's reset would wipe an earlier packet. The same chain is
    // drawn in all 12 frames.
    PrimTile* black = Rect(0, 0, 320, 240, 0, 0, 0);
    prim_term(black);
    PortPacketAreas().Add(PacketSpaceBase(), PacketSpaceBytes());
    SetScreenOpenObserver([](int32_t id) { EXPECT_EQ(id, kRequestPauseMenu); });
    for (int f = 0; f < 12; ++f) {
      s_draw(black);
      if (s_after != nullptr) s_after();
    }
    SetScreenOpenObserver(nullptr);
    StopWatchingBlanks();
    pad_layer_reset();
  });
}

// Starts are rounded up to 16 bytes: after 20 used bytes the next block begins at 32. A full arena
// aborts the test program, so callers need no null check.
void* PacketSpace(size_t bytes) {
  const size_t at = (g_used + 15) & ~size_t{15};
  if (at + bytes > sizeof g_space) std::abort();
  g_used = at + bytes;
  return g_space + at;
}

void* PacketSpaceBase() { return g_space; }
size_t PacketSpaceBytes() { return sizeof g_space; }

// Clearing the used part means the next test's packets start from zero again. Pointers handed out
// before this call now name memory that will be given out anew.
void ResetPackets() {
  std::memset(g_space, 0, g_used);
  g_used = 0;
}

uint32_t* NewTable(int32_t n) {
  uint32_t* t = static_cast<uint32_t*>(PacketSpace(size_t(n) * 4));
  ot_clear_reverse(t, n);
  return t;
}

// The corners run top left, top right, bottom left, bottom right, with one texel to a pixel.
// Texture coordinates are bytes, so u 248 with width 16 ends at 8. The caller's code is stored
// after prim_set_poly_ft4 so that it is the one that stays.
PrimPolyFT4* Quad(int16_t x, int16_t y, int16_t w, int16_t h, uint8_t u, uint8_t v, uint16_t clut, uint16_t tpage,
                  uint8_t code, uint8_t shade) {
  PrimPolyFT4* q = New<PrimPolyFT4>();
  prim_set_poly_ft4(q);
  q->head.code = code;
  q->head.r = q->head.g = q->head.b = shade;
  const int16_t x1 = int16_t(x + w), y1 = int16_t(y + h);
  const uint8_t u1 = uint8_t(u + w), v1 = uint8_t(v + h);
  q->x0 = x, q->y0 = y, q->u0 = u, q->v0 = v;
  q->x1 = x1, q->y1 = y, q->u1 = u1, q->v1 = v;
  q->x2 = x, q->y2 = y1, q->u2 = u, q->v2 = v1;
  q->x3 = x1, q->y3 = y1, q->u3 = u1, q->v3 = v1;
  q->clut = clut;
  q->tpage = tpage;
  return q;
}

// The code is stored as given, which lets a test make a packet the draw does not know, such as
// 0x20 in the JUNIPER test.
PrimTile* Rect(int16_t x, int16_t y, int16_t w, int16_t h, uint8_t r, uint8_t g, uint8_t b, uint8_t code) {
  PrimTile* t = New<PrimTile>();
  t->head.code = code;
  t->head.r = r, t->head.g = g, t->head.b = b;
  t->x = x, t->y = y, t->w = w, t->h = h;
  return t;
}

PrimDrawMode* DrawMode(uint16_t tpage) {
  PrimDrawMode* m = New<PrimDrawMode>();
  prim_set_draw_mode(m, 0, 0, tpage);
  return m;
}

// A sprite packet carries no texture page, so the page comes from the draw environment or an
// earlier draw mode packet. Shade 128 leaves the texture's colours unchanged.
PrimSprt* Sprite(int16_t x, int16_t y, int16_t w, int16_t h, uint8_t u, uint8_t v, uint16_t clut, uint8_t code) {
  PrimSprt* s = New<PrimSprt>();
  s->head.code = code;
  s->head.r = s->head.g = s->head.b = 128;
  s->x = x, s->y = y, s->w = w, s->h = h, s->u = u, s->v = v, s->clut = clut;
  return s;
}

}  // namespace porttest
