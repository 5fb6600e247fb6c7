// Measures a busy DAMSON frame on the virtual clock, as the game's main loop
// ends it: 600 text glyphs of the text layer, 1,000 textured quads on the
// swizzled pages (object sprites of 24 x 16 over ten palettes: with the
// glyphs about four times the screen's pixels), 200 flat rectangles, the frame end (palettes, the walk over DAMSON's 24-bit
// links, the present with the shell's overlays and the wireless windows,
// the flip). Target: 300 frames per second of processor time on one core.
// Prints the best and median of rounds (the machine may be shared) and per
// frame the draw calls, CLUT loads, binds and display-list bytes. Then
// LARCH's busiest frame through LARCH's build: display mode 1 with the
// background's 288 quads, all 104 sprites, both character layers full (512
// quads each) and the plane over the cell map, rendered, drawn through the
// single-player draw, presented and flipped (the demo disc's data files
// loaded as the start-up does). Last KAURI's busiest frame (mode 6's
// background, every sprite, both text layers full, the cell map and the
// line table's bands) as bench_kauri draws it, in bench_kauri's process:
// KAURI's and LARCH's modules each answer the shell's display change under
// the same name, so one program cannot hold both.
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "no_options.h"
#include "bench/per_second.h"
#include "platform/io_paths.h"
#include "platform/kern.h"
#include "portlayer/damson_build.h"
#include "bench/larch_busy.h"
#include "portlayer/larch_build.h"
#include "portlayer/text_planes.h"
#include "shell/graphics/display_frame.h"
#include "shell/sound/sound_config.h"
#include "shell/title/title_config.h"
#include "shell/title/title_numbers.h"
#include "shell/title/title_settings.h"
#include "tests/support/plain_title_settings.h"
#include "titles/damson/draw/draw_buffers.h"
#include "titles/damson/draw/frame_end.h"
#include "titles/damson/draw/palette.h"
#include "titles/damson/system/scratch_work.h"
#include "titles/damson/draw/port_display.h"
#include "titles/damson/draw/text_layer.h"
#include "titles/damson/draw/display_layers.h"
#include "titles/larch/core/work.h"
#include "titles/larch/port/display.h"
#include "titles/larch/port/files.h"
#include "titles/larch/ship/ship.h"
#include "titles/damson/work/object_pools.h"
#include "titles/damson/work/random.h"
#include "titles/damson/work/work_record.h"

extern char** environ;

namespace {

using Settings = testsupport::PlainSettingsSlot<kRecordAreaDamson.offset>;

}  // namespace

const TitleConfig kTitleConfig = {kTitleDamson, nullptr, 0, Settings::Get, Settings::Delete};
const TitleSoundConfig kTitleSoundConfig = {};

void gpu_title_display_crop(int32_t orientation, int32_t* left, int32_t* top, int32_t* right, int32_t* bottom) {
  damson_display_crop(orientation, left, top, right, bottom);
}

namespace {

constexpr int kGlyphs = 600, kQuads = 1000, kRects = 200;

// The object sprites' packets: static data, as the game's are.
struct Objects {
  PrimPolyFT4 quads[kQuads];
  PrimTile rects[kRects];
};
Objects g_objects;

void FillPages() {
  static uint16_t image[kPagePixels];
  for (int p = 0; p < 30; ++p) {
    if (p % 16 == 15) continue;  // no page in this slot
    for (int i = 0; i < kPagePixels; ++i) image[i] = uint16_t(i * 2654435761u >> (p % 7 + 8));
    const VramRect r = {int16_t(64 + (p % 16) * 64), int16_t((p / 16) * 256), kPageWidth, kPageHeight};
    vram_load_image_x64(&r, image);
  }
  for (int b = 0; b < kPaletteBanks; ++b) {
    for (int c = 0; c < kBankColours; ++c) palettes.source.bank(b)[c] = uint16_t(c == 0 ? 0 : (c * 37 + b * 11) & 0x7FFF);
  }
  pal_fade_apply(0x3FF, 0);
}

void FillText() {
  for (int i = 0; i < kGlyphs; ++i) {
    text_layer.sprites[i] = TextSprite{int16_t(8 + i % 30 * 12), int16_t(250 - i / 30 * 11),
                                       uint16_t(0x81 + i % 26), uint8_t(1 + i / 30 % 3), 27, 0, 0};
  }
}

void FillObjects() {
  for (int i = 0; i < kQuads; ++i) {
    PrimPolyFT4& q = g_objects.quads[i];
    prim_set_poly_ft4(&q);
    q.head.code = 0x2D;
    const int16_t x = int16_t(i * 7 % 360), y = int16_t(i * 13 % 224);
    const uint8_t u = uint8_t(i * 24 % 232), v = uint8_t(i * 16 % 240);
    q.x0 = x, q.y0 = y, q.u0 = u, q.v0 = v;
    q.x1 = int16_t(x + 24), q.y1 = y, q.u1 = uint8_t(u + 24), q.v1 = v;
    q.x2 = x, q.y2 = int16_t(y + 16), q.u2 = u, q.v2 = uint8_t(v + 16);
    q.x3 = int16_t(x + 24), q.y3 = int16_t(y + 16), q.u3 = uint8_t(u + 24), q.v3 = uint8_t(v + 16);
    q.clut = uint16_t(16 * (i / 84 % 10));  // a bank's first palette, twelve quads in a row
    q.tpage = gpu_get_tpage_x64(0, 0, 64 + (i / 40 % 14) * 64, 0);
  }
  for (int i = 0; i < kRects; ++i) {
    PrimTile& t = g_objects.rects[i];
    t.head.code = uint8_t(i % 4 == 0 ? 0x62 : 0x60);
    t.head.r = uint8_t(i * 3), t.head.g = uint8_t(i * 5), t.head.b = uint8_t(i * 7);
    t.x = int16_t(i * 17 % 360), t.y = int16_t(i * 11 % 220), t.w = 20, t.h = 12;
  }
}

// One frame as the main loop makes it: the tasks' work (the text layer and
// the objects hung into the draw area's table), the layers linked, the end.
void Frame() {
  text_layer_draw();
  uint32_t* objects = &CurrentDrawArea().table[5];
  for (PrimPolyFT4& q : g_objects.quads) ot_add_prim(objects, &q);
  for (PrimTile& t : g_objects.rects) ot_add_prim(&CurrentDrawArea().table[3], &t);
  ot_link_layers();
  draw_and_flip();
}

// LARCH's busiest play frame after its busiest frame's set-up: every small
// record and the seven groups alive and moving, four shot pairs in flight
// through them, the ship in its shield form; the same state each frame
// through the ship's pass, the object pass (the steppers, every shot and
// contact test) and the render.
void LarchBusiestPlayFrame() {
  LarchWork& w = larch_work;
  larch_clear_objects();
  for (int32_t i = kSmallFirst; i < kSmallFirst + kSmallCount; ++i) {
    larchbench::Busy(w.objects[i], uint8_t(20 + 12 * i), uint8_t(60 + 7 * i), 4);
  }
  for (int32_t g = 0; g < kGroupCount; ++g) {
    LarchObject* lead = &w.objects[kGroupFirst + 4 * g];
    larchbench::Busy(*lead, uint8_t(16 + 28 * g), uint8_t(120 + 9 * g), 4);
    for (int32_t k = 1; k < 4; ++k) lead[k].state = 1;
  }
  for (int32_t s = kShotFirst; s < kShotFirst + 2 * kShotPairs; ++s) {
    LarchObject& shot = w.objects[s];
    shot.state = kStateActive;
    shot.x = uint8_t(20 + 24 * (s - kShotFirst));
    shot.y = uint8_t(90 + 10 * (s - kShotFirst));
    shot.counter_a = 200;
    shot.pattern = 176;
  }
  LarchObject& ship = w.objects[kShip];
  ship.state = kStateActive;
  ship.x = 112;
  ship.y = 60;
  w.shield = 3;
  w.in_play = 128;
  larch_ship_shield_form();
  LarchObject snapshot[kLarchObjects];
  std::memcpy(static_cast<void*>(snapshot), w.objects, sizeof snapshot);
  auto frame = [&] {
    std::memcpy(static_cast<void*>(w.objects), snapshot, sizeof snapshot);
    w.shield = 3;
    w.control_lock = 0;
    w.invulnerable = 0;
    w.frame_late = 0;
    w.frame_phase = 0;
    larch_ship_update();
    larch_frame_render();
  };
  for (int i = 0; i < 30; ++i) frame();
  constexpr int kRounds = 5, kFrames = 600;
  double fps[kRounds], pass_fps[kRounds];
  for (int r = 0; r < kRounds; ++r) {
    double c0 = CpuSeconds();
    for (int i = 0; i < kFrames; ++i) frame();
    fps[r] = kFrames / (CpuSeconds() - c0);
    c0 = CpuSeconds();
    for (int i = 0; i < kFrames; ++i) {
      std::memcpy(static_cast<void*>(w.objects), snapshot, sizeof snapshot);
      w.shield = 3, w.control_lock = 0, w.invulnerable = 0, w.frame_late = 0, w.frame_phase = 0;
      larch_ship_update();
    }
    pass_fps[r] = kFrames / (CpuSeconds() - c0);
  }
  std::sort(fps, fps + kRounds);
  std::sort(pass_fps, pass_fps + kRounds);
  std::printf("bench_port_draw: LARCH's busiest play frame (16 small objects, 7 groups, 4 shot pairs, the shield form) "
              "through the ship's pass, the object pass and the render\n");
  std::printf("  %d rounds of %d frames, frames per second of processor time: best %.1f (%.1f x real time), median "
              "%.1f; the passes alone best %.0f (%.0f x real time)\n",
              kRounds, kFrames, fps[kRounds - 1], fps[kRounds - 1] / 60.0, fps[kRounds / 2], pass_fps[kRounds - 1],
              pass_fps[kRounds - 1] / 60.0);
}

// KAURI's busiest frame, timed by bench_kauri (beside this program) with
// BENCH_ONLY=frame, its lines printed under this bench's name. False when
// it did not run to its end.
bool KauriBusiestFrame() {
  std::error_code ec;
  const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", ec);
  std::string kauri = (self.parent_path() / "bench_kauri").string();
  // This environment with BENCH_ONLY=frame in place of any BENCH_ONLY.
  std::vector<std::string> env = {"BENCH_ONLY=frame"};
  for (char** e = environ; *e != nullptr; ++e) {
    if (std::strncmp(*e, "BENCH_ONLY=", 11) != 0) env.emplace_back(*e);
  }
  std::vector<char*> envp;
  for (std::string& e : env) envp.push_back(e.data());
  envp.push_back(nullptr);
  char* argv[] = {kauri.data(), nullptr};
  int fds[2];
  if (pipe(fds) != 0) return false;
  posix_spawn_file_actions_t fa;
  posix_spawn_file_actions_init(&fa);
  posix_spawn_file_actions_adddup2(&fa, fds[1], 1);
  posix_spawn_file_actions_addclose(&fa, fds[0]);
  posix_spawn_file_actions_addclose(&fa, fds[1]);
  pid_t pid = -1;
  const bool started = posix_spawn(&pid, argv[0], &fa, nullptr, argv, envp.data()) == 0;
  posix_spawn_file_actions_destroy(&fa);
  close(fds[1]);
  FILE* out = fdopen(fds[0], "r");
  if (out == nullptr) close(fds[0]);
  char line[1024];
  const std::string own = "bench_kauri: ";
  while (out != nullptr && std::fgets(line, sizeof line, out) != nullptr) {
    const std::string l = line;
    std::fputs((l.rfind(own, 0) == 0 ? "bench_port_draw: " + l.substr(own.size()) : l).c_str(), stdout);
  }
  if (out != nullptr) std::fclose(out);
  int status = -1;
  if (started) waitpid(pid, &status, 0);
  return started && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// LARCH's busiest frame, its rounds and what a frame linked.
void LarchBusiestFrame() {
  ShutdownDisplayPort();
  UsePortBuild(kLarchBuild);
  gpu_reset_graph(0);
  larch_files_bind();
  load_file_entry(0, 0);
  load_file_entry(1, 0);
  larch_tile_maps_reset();
  gpu_build_line_table(0);
  larch_gfx_setup();
  larch_set_display_mode(1);
  larch_load_stage_bank(1);
  larch_work.scroll_pos = 0x1A05;  // a phase: every row partly shown
  for (int32_t i = 0; i < kLarchObjects; ++i) {
    LarchObject& o = larch_work.objects[i];
    o.pattern = uint8_t(2 + i % 100), o.attr = uint8_t(i % 16), o.x = uint8_t(8 + i * 37 % 200), o.y = uint8_t(24 + i * 53 % 180);
  }
  for (int32_t set = 0; set < 2; ++set) {
    for (auto& layout : text_planes.cells[set]) {
      for (uint32_t& c : layout) c = uint32_t(10 + (&c - layout) % 26) | uint32_t((&c - layout) % 48) << 16;
    }
  }
  for (int32_t k = 0; k < kCellMapSide * kCellMapSide; ++k) cell_map[k] = uint32_t(k % 4) << 16 | uint32_t(1 + k % 6);
  for (int i = 0; i < 30; ++i) larch_frame_render();  // warm up
  const LarchRenderCounts n = larch_render_counts();
  constexpr int kRounds = 5, kFrames = 600;
  double fps[kRounds];
  for (double& f : fps) {
    const double c0 = CpuSeconds();
    for (int i = 0; i < kFrames; ++i) larch_frame_render();
    f = kFrames / (CpuSeconds() - c0);
  }
  std::sort(fps, fps + kRounds);
  std::printf("bench_port_draw: LARCH's busiest frame (mode 1: %d background quads, %d sprites, %d + %d character "
              "quads, %d plane sprites) through the render, draw, present and flip\n",
              n.drawn[kLarchBackground], n.drawn[kLarchSprites], n.drawn[kLarchChars2], n.drawn[kLarchChars3],
              n.drawn[kLarchPlane]);
  std::printf("  %d rounds of %d frames, frames per second of processor time: best %.1f (%.1f x real time), median "
              "%.1f\n",
              kRounds, kFrames, fps[kRounds - 1], fps[kRounds - 1] / 60.0, fps[kRounds / 2]);
}

int Main(SceSize, void*) {
  CreateTitleSettings();
  SetScreenOrientation(0);
  SetScreenSizeMode(0);
  gpu_reset_graph_x64(0);
  PortPacketAreas().Add(&g_objects, sizeof g_objects);
  draw_buffers_setup();
  draw_areas_fill();
  scr_border_rects(0);
  FillPages();
  FillText();
  FillObjects();
  std::printf("bench_port_draw: a busy DAMSON frame (%d glyphs, %d textured quads, %d rectangles) through the frame end\n",
              kGlyphs, kQuads, kRects);
  for (int i = 0; i < 30; ++i) Frame();  // warm up
  const DrawCounters c = GetDrawCounters();
  constexpr int kRounds = 5, kFrames = 300;
  double fps[kRounds];
  for (int r = 0; r < kRounds; ++r) {
    const double c0 = CpuSeconds();
    for (int i = 0; i < kFrames; ++i) Frame();
    fps[r] = kFrames / (CpuSeconds() - c0);
  }
  std::sort(fps, fps + kRounds);
  std::printf("  %d rounds of %d frames, frames per second of processor time: best %.1f (%.3f ms a frame), median "
              "%.1f, worst %.1f\n",
              kRounds, kFrames, fps[kRounds - 1], 1000.0 / fps[kRounds - 1], fps[kRounds / 2], fps[0]);
  std::printf("  per frame: %u textured quads, %u draw calls (%u textured batches, %u flat sets), %u CLUT loads, "
              "%u binds, %u display-list bytes of %d; walks ended early: %u\n",
              c.quads, c.batches + c.flat_sets, c.batches, c.flat_sets, c.clut_loads, c.binds, c.list_bytes,
              kDisplayListBytes, GetPortWalkEnds().outside + GetPortWalkEnds().too_long);
  std::printf("  target 300 frames per second: %s\n", fps[kRounds - 1] >= 300.0 ? "met" : "NOT met");
  LarchBusiestFrame();
  LarchBusiestPlayFrame();
  std::fflush(stdout);
  if (!KauriBusiestFrame()) {
    std::printf("bench_port_draw: KAURI's busiest frame did not run (bench_kauri)\n");
    pf::kern::StopRun(1);
    return 1;
  }
  pf::kern::StopRun(0);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  constexpr const char* kSummary =
      "Draws a busy DAMSON frame (glyphs, textured quads on swizzled pages, rectangles) through the "
      "frame end, then LARCH's and KAURI's busiest frames through their builds, in rounds, and says how fast.";
  if (int status; !bench::NoOptions(argc, argv, "bench_port_draw", kSummary, status)) return status;
  const std::string disc = std::string(AC_BIN_DIR) + "/../disc";
  if (!std::filesystem::exists(disc + "/PSP_GAME/USRDIR/LARCH/PSX_DATA/KQ_CHARS.SLD")) {
    std::fprintf(stderr, "bench_port_draw: no demo disc at %s (build the demo_disc target)\n", disc.c_str());
    return 1;
  }
  pf::io::SetDiscRoot(disc);
  return pf::kern::Run({}, Main, nullptr, 0);
}
