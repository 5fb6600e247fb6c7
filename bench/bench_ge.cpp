// Measures the software graphics engine on a heavy 2D frame, built and drawn
// through the display-list library as the modules do:
//   - three full-screen layers of 16 x 16 tiles from 4-bit pages, each tile
//     with its palette, colour 15 transparent (alpha test);
//   - 900 16 x 16 sprites from 4-bit pages with their palettes, one in five
//     blended with source alpha;
//   - the 480 x 272 picture, drawn off-screen, shown on the screen through
//     one 16-bit quad scaled with bilinear filtering.
// The frame is measured twice: with the state set once per layer, and as
// the shell's sprite manager draws it, every tile and sprite a four-vertex
// strip with its whole state as the manager's primitives have it by default
// (a depth test that always passes with depth writes, an alpha test that
// always passes, blending with source alpha).
// Reports frames per second on one core; the target is 300.
// Then the parts of the modules' frames that cost the most, each alone: the
// scaled presents of the emulated picture onto the screen (16-bit pictures
// magnified and shrunk with bilinear filtering, as ALDER's and the port
// titles' sizes have them) and the clear of the screen.
#include <time.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "console/gu.h"
#include "platform/command_line.h"
#include "platform/memory_map.h"

namespace {

alignas(16) uint32_t g_list[2][256 * 1024];

constexpr uint32_t kDraw[2] = {0, 0x44000};  // display buffers (5551, 512 wide)
constexpr uint32_t kPicture = 0x100000;      // off-screen picture, 512 x 272, 5551

struct TV {
  uint16_t u, v;
  uint32_t color;
  int16_t x, y, z, pad;
};
constexpr int kTV = GU_TEXTURE_16BIT | GU_COLOR_8888 | GU_VERTEX_16BIT | GU_TRANSFORM_2D;

uint8_t* g_pages[4];       // 256 x 256 4-bit pages
uint16_t* g_palettes;      // 64 palettes of 16 4444 colours

uint32_t g_seed = 12345;
uint32_t Rand() {
  g_seed = g_seed * 1103515245u + 12345u;
  return g_seed >> 8;
}

void MakeData() {
  for (auto& p : g_pages) {
    p = static_cast<uint8_t*>(pf::ArenaAlloc(256 * 256 / 2, 16));
    for (int i = 0; i < 256 * 256 / 2; ++i) p[i] = uint8_t(Rand());
  }
  g_palettes = static_cast<uint16_t*>(pf::ArenaAlloc(64 * 16 * 2, 16));
  for (int i = 0; i < 64 * 16; ++i) {
    g_palettes[i] = (i & 15) == 15 ? 0 : uint16_t(Rand() | 0xF000);
  }
}

void BindPage(int page) {
  sceGuTexMode(GU_PSM_T4, 0, 0, 0);
  sceGuTexImage(0, 256, 256, 256, g_pages[page & 3]);
}

void BindPalette(int pal) {
  sceGuClutMode(GU_PSM_4444, 0, 0xFF, 0);
  sceGuClutLoad(1, g_palettes + (pal & 63) * 16);
}

bool g_shell = false;  // drawn as the shell's sprite manager draws

// The state the sprite manager sends with every primitive.
void ShellState() {
  sceGuEnable(GU_DEPTH_TEST);
  sceGuDepthFunc(GU_ALWAYS);
  sceGuAlphaFunc(GU_ALWAYS, 0, 0xFF);
  sceGuEnable(GU_ALPHA_TEST);
  sceGuTexWrap(GU_CLAMP, GU_CLAMP);
  sceGuTexFunc(GU_TFX_MODULATE, GU_TCC_RGBA);
  sceGuEnable(GU_BLEND);
  sceGuBlendFunc(GU_ADD, GU_SRC_ALPHA, GU_ONE_MINUS_SRC_ALPHA, 0, 0);
  sceGuDepthMask(0);
}

void Cell(int x, int y, int u, int v, uint32_t color = 0xFFFFFFFFu) {
  if (g_shell) {
    ShellState();
    TV* t = static_cast<TV*>(sceGuGetMemory(4 * sizeof(TV)));
    t[0] = TV{uint16_t(u), uint16_t(v), color, int16_t(x), int16_t(y), 0, 0};
    t[1] = TV{uint16_t(u + 16), uint16_t(v), color, int16_t(x + 16), int16_t(y), 0, 0};
    t[2] = TV{uint16_t(u), uint16_t(v + 16), color, int16_t(x), int16_t(y + 16), 0, 0};
    t[3] = TV{uint16_t(u + 16), uint16_t(v + 16), color, int16_t(x + 16), int16_t(y + 16), 0, 0};
    sceGuDrawArray(GU_TRIANGLE_STRIP, kTV, 4, nullptr, t);
    return;
  }
  TV* t = static_cast<TV*>(sceGuGetMemory(2 * sizeof(TV)));
  t[0] = TV{uint16_t(u), uint16_t(v), color, int16_t(x), int16_t(y), 0, 0};
  t[1] = TV{uint16_t(u + 16), uint16_t(v + 16), color, int16_t(x + 16), int16_t(y + 16), 0, 0};
  sceGuDrawArray(GU_SPRITES, kTV, 2, nullptr, t);
}

void Frame(int n) {
  sceGuStart(GU_DIRECT, g_list[n & 1]);
  // The game picture, off-screen.
  sceGuDrawBufferList(GU_PSM_5551, reinterpret_cast<void*>(uintptr_t{kPicture}), 512);
  sceGuClear(GU_COLOR_BUFFER_BIT | GU_FAST_CLEAR_BIT);
  sceGuEnable(GU_TEXTURE_2D);
  sceGuEnable(GU_ALPHA_TEST);
  sceGuAlphaFunc(GU_GREATER, 0, 0xFF);
  sceGuTexFunc(GU_TFX_MODULATE, GU_TCC_RGBA);
  sceGuTexFilter(GU_NEAREST, GU_NEAREST);
  sceGuTexWrap(GU_REPEAT, GU_REPEAT);
  sceGuDisable(GU_BLEND);
  uint32_t seed = g_seed;
  for (int layer = 0; layer < 3; ++layer) {
    BindPage(layer);
    const int sx = (n * (layer + 1)) & 15, sy = (n * 2 + layer * 5) & 15;
    for (int ty = 0; ty < 18; ++ty) {
      for (int tx = 0; tx < 31; ++tx) {
        BindPalette(layer * 16 + ((tx + ty) & 15));
        Cell(tx * 16 - sx, ty * 16 - sy, ((tx * 7 + ty) & 15) * 16, ((ty * 3 + tx) & 15) * 16);
      }
    }
  }
  sceGuBlendFunc(GU_ADD, GU_SRC_ALPHA, GU_ONE_MINUS_SRC_ALPHA, 0, 0);
  for (int i = 0; i < 900; ++i) {
    const bool blended = i % 5 == 0;
    if (blended) sceGuEnable(GU_BLEND);
    if (i % 32 == 0) BindPage(3);
    BindPalette(48 + (i & 15));
    const int x = int((Rand() + n * 3) % 470) - 4, y = int((Rand() + n) % 262) - 4;
    Cell(x, y, int(Rand() & 15) * 16, int(Rand() & 15) * 16, blended ? 0x80FFFFFFu : 0xFFFFFFFFu);
    if (blended) sceGuDisable(GU_BLEND);
  }
  g_seed = seed;
  // The picture on the screen, scaled from 384 x 224 with bilinear filtering.
  sceGuDrawBufferList(GU_PSM_5551, reinterpret_cast<void*>(uintptr_t{kDraw[n & 1]}), 512);
  sceGuDisable(GU_ALPHA_TEST);
  sceGuDisable(GU_DEPTH_TEST);
  sceGuDisable(GU_BLEND);
  sceGuTexMode(GU_PSM_5551, 0, 0, 0);
  sceGuTexImage(0, 512, 512, 512, pf::Vram() + kPicture);
  sceGuTexFilter(GU_LINEAR, GU_LINEAR);
  sceGuTexWrap(GU_CLAMP, GU_CLAMP);
  TV* q = static_cast<TV*>(sceGuGetMemory(4 * sizeof(TV)));
  q[0] = TV{48, 24, 0xFFFFFFFFu, 0, 0, 0, 0};
  q[1] = TV{432, 24, 0xFFFFFFFFu, 480, 0, 0, 0};
  q[2] = TV{48, 248, 0xFFFFFFFFu, 0, 272, 0, 0};
  q[3] = TV{432, 248, 0xFFFFFFFFu, 480, 272, 0, 0};
  sceGuDrawArray(GU_TRIANGLE_STRIP, kTV, 4, nullptr, q);
  sceGuFinish();
  sceGuSync(0, 0);
  sceGuSwapBuffers();
}

// The picture (w x h at the off-screen buffer's origin, `psm`) drawn with
// bilinear filtering onto the screen's rectangle x0..x1, y0..y1.
void Present(int n, int psm, int w, int h, int x0, int y0, int x1, int y1) {
  sceGuStart(GU_DIRECT, g_list[n & 1]);
  sceGuDrawBufferList(GU_PSM_5551, reinterpret_cast<void*>(uintptr_t{kDraw[n & 1]}), 512);
  sceGuEnable(GU_TEXTURE_2D);
  sceGuDisable(GU_ALPHA_TEST);
  sceGuDisable(GU_DEPTH_TEST);
  sceGuDisable(GU_BLEND);
  sceGuTexFunc(GU_TFX_MODULATE, GU_TCC_RGBA);
  sceGuTexMode(psm, 0, 0, 0);
  sceGuTexImage(0, 512, 256, 512, pf::Vram() + kPicture);
  sceGuTexFilter(GU_LINEAR, GU_LINEAR);
  sceGuTexWrap(GU_CLAMP, GU_CLAMP);
  TV* q = static_cast<TV*>(sceGuGetMemory(4 * sizeof(TV)));
  q[0] = TV{0, 0, 0xFFFFFFFFu, int16_t(x0), int16_t(y0), 0, 0};
  q[1] = TV{uint16_t(w), 0, 0xFFFFFFFFu, int16_t(x1), int16_t(y0), 0, 0};
  q[2] = TV{0, uint16_t(h), 0xFFFFFFFFu, int16_t(x0), int16_t(y1), 0, 0};
  q[3] = TV{uint16_t(w), uint16_t(h), 0xFFFFFFFFu, int16_t(x1), int16_t(y1), 0, 0};
  sceGuDrawArray(GU_TRIANGLE_STRIP, kTV, 4, nullptr, q);
  sceGuFinish();
  sceGuSync(0, 0);
}

// The screen's colour and depth cleared, its stencil bits kept.
void Clear(int n) {
  sceGuStart(GU_DIRECT, g_list[n & 1]);
  sceGuDrawBufferList(GU_PSM_5551, reinterpret_cast<void*>(uintptr_t{kDraw[n & 1]}), 512);
  sceGuClearColor(0);
  sceGuClearDepth(0);
  sceGuClear(GU_COLOR_BUFFER_BIT | GU_DEPTH_BUFFER_BIT);
  sceGuFinish();
  sceGuSync(0, 0);
}

double Cpu() {
  timespec ts;
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
  return double(ts.tv_sec) + double(ts.tv_nsec) * 1e-9;
}

// The best of five rounds of `frames` draws, in draws per second of
// processor time (the round least disturbed by other work on the machine),
// and the median.
template <typename F>
void Rounds(int frames, F draw, double& best, double& median) {
  constexpr int kRounds = 5;
  double fps[kRounds];
  int n = 0;
  for (int i = 0; i < 30; ++i) draw(n++);  // warm up
  for (double& f : fps) {
    const double c0 = Cpu();
    for (int i = 0; i < frames; ++i) draw(n++);
    f = frames / (Cpu() - c0);
  }
  std::sort(fps, fps + kRounds);
  best = fps[kRounds - 1];
  median = fps[kRounds / 2];
}

}  // namespace

int main(int argc, char** argv) {
  int frames = 200;
  {
    pf::HostHeapScope host;
    pf::cli::Parser cli("bench_ge", "Draws a heavy 2D frame through the graphics engine, in rounds, and says how fast.");
    cli.Number("--frames", "N", frames, "frames a round (default 200)", 1, 100000);
    if (int status; !cli.Parse(argc, argv, status)) return status;
  }
  MakeData();
  sceGuInit();
  sceGuStart(GU_DIRECT, g_list[0]);
  sceGuDrawBuffer(GU_PSM_5551, reinterpret_cast<void*>(uintptr_t{kDraw[0]}), 512);
  sceGuDispBuffer(480, 272, reinterpret_cast<void*>(uintptr_t{kDraw[1]}), 512);
  sceGuDepthBuffer(reinterpret_cast<void*>(uintptr_t{0x88000}), 512);
  sceGuScissor(0, 0, 480, 272);
  sceGuFinish();
  sceGuSync(0, 0);
  std::printf("bench_ge: heavy 2D frame (3 tile layers, 900 sprites, bilinear full-screen quad)\n");
  // BENCH_ONLY=layer or BENCH_ONLY=manager draws that form of the frame
  // alone and nothing else, for profiling.
  const char* only = std::getenv("BENCH_ONLY");
  for (bool shell : {false, true}) {
    if (only && std::strcmp(only, shell ? "manager" : "layer") != 0) continue;
    g_shell = shell;
    double best = 0, median = 0;
    Rounds(frames, Frame, best, median);
    std::printf("  %s: 5 rounds of %d frames, frames per second of processor time: best %.1f (%.2f ms a frame), "
                "median %.1f\n",
                shell ? "as the sprite manager draws" : "state set per layer", frames, best, 1000.0 / best, median);
    std::printf("    target 300 frames per second: %s\n", best >= 300.0 ? "met" : "NOT met");
  }
  if (only) return 0;
  // The frame's last picture is the one presented.
  struct Part {
    const char* what;
    int psm, w, h, x0, y0, x1, y1;
  };
  const Part parts[] = {
      {"384 x 224 (5551) onto 362 x 272 (ALDER's normal size)", GU_PSM_5551, 384, 224, 59, 0, 421, 272},
      {"384 x 224 (5551) onto the full screen", GU_PSM_5551, 384, 224, 0, 0, 480, 272},
      {"320 x 240 (5551) onto 362 x 272 (CEDAR's normal size)", GU_PSM_5551, 320, 240, 59, 0, 421, 272},
      {"320 x 240 (5650) onto the full screen", GU_PSM_5650, 320, 240, 0, 0, 480, 272},
      {"384 x 240 (5551) onto 362 x 272 (shrunk along its rows)", GU_PSM_5551, 384, 240, 59, 0, 421, 272},
      {"240 x 136 (8888) onto the full screen", GU_PSM_8888, 240, 136, 0, 0, 480, 272},
  };
  std::printf("bench_ge: the frame's parts alone, draws per second of processor time\n");
  for (const Part& p : parts) {
    double best = 0, median = 0;
    Rounds(frames * 4, [&](int n) { Present(n, p.psm, p.w, p.h, p.x0, p.y0, p.x1, p.y1); }, best, median);
    std::printf("  present %s: best %.0f (%.3f ms), median %.0f\n", p.what, best, 1000.0 / best, median);
  }
  double best = 0, median = 0;
  Rounds(frames * 4, Clear, best, median);
  std::printf("  clear of the 480 x 272 screen's colour and depth: best %.0f (%.3f ms), median %.0f\n", best,
              1000.0 / best, median);
  return 0;
}
