// KAURI benchmark. First the whole module headless on the demo disc
// through its attract (the course with the bonus text and the notice, the
// logo, the ranking), in rounds of a fresh process each, against real
// time, in each of its three layouts (SCREEN MODE 1, 2 and 3 of the
// settings, set before the game's init reads them); target 100 times real
// time or more. Then KAURI's busiest frame rendered through its port build:
// mode 6 with the scrolled background's 289 tiles, all 127 sprites of the
// sprite table, both text layers full (512 quads each), the cell map's
// frame and the line table of a 16-line display offset with its border
// bands; each frame rebuilt from the emulated video state, linked, drawn
// through the single-player ordering-table draw, presented and flipped.
// Last the play's busiest frame: the in-game frame with every list full (8
// soldiers walking, firing and throwing, 8 typed objects with a large
// explosion), 14 shot records in flight, a grenade flying and an explosion
// burning, 9 ground targets standing, the player pushing the screen up and the scroll building a
// band, each frame from the same scene; alone, and with its render. Prints
// frames per second of processor time and the times real time that makes
// at 60 frames a second. Then the helicopter's pick-up hovering over a
// fortress area's end while the map scrolls on, alone and with its render.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include "bench/module_rounds.h"
#include "bench/per_second.h"
#include "console/display.h"
#include "console/kernel.h"
#include "no_options.h"
#include "platform/io_paths.h"
#include "platform/kern.h"
#include "portlayer/kauri_build.h"
#include "portlayer/port_screen.h"
#include "portlayer/sld_files.h"
#include "portlayer/text_planes.h"
#include "shell/title/title_settings.h"
#include "titles/kauri/core/arcade_ram.h"
#include "titles/kauri/core/game_core.h"
#include "titles/kauri/core/modes.h"
#include "titles/kauri/core/ram_map.h"
#include "titles/kauri/flow/play.h"
#include "titles/kauri/objects/motion.h"
#include "titles/kauri/objects/records.h"
#include "titles/kauri/objects/scroll.h"
#include "titles/kauri/objects/targets.h"
#include "titles/kauri/players/helicopter.h"
#include "titles/kauri/players/player.h"
#include "titles/kauri/port/graphics.h"
#include "titles/kauri/port/render.h"
#include "titles/kauri/port/screen.h"
#include "titles/kauri/port/settings.h"
#include "titles/kauri/port/startup.h"

namespace {

uint8_t g_screen_mode = 2;

// Over the start-up's first vertical blanks, after the settings' load and
// before the game's init reads them.
int SetScreenMode(SceSize, void*) {
  for (int i = 0; i < 3; ++i) {
    sceDisplayWaitVblankStart();
    kauri_setting(kSetScreenMode) = g_screen_mode;
  }
  return 0;
}

int MainInLayout(int argc, char** argv) {
  const SceUID t = sceKernelCreateThread("BENCH_LAYOUT", SetScreenMode, 0x77, 0x4000, 0, nullptr);
  sceKernelStartThread(t, 0, nullptr);
  return kauri_main(argc, argv);
}

// The busiest scene: every background tile and sprite set, both text
// planes full, the cell map's frame, a display offset's line table.
void BusyScene() {
  for (uint32_t e = 0; e < 0x400; ++e) {
    arcade_byte(0xD800 + e) = uint8_t(e * 7);
    arcade_byte(0xDC00 + e) = uint8_t(e & 0x33);
  }
  arcade_byte(0xC808) = 5;  // scrolled, so every column and row is partly shown
  arcade_byte(0xC80A) = 9;
  for (uint32_t at = 0xFE04, k = 0; at <= 0xFFFC; at += 4, ++k) {
    arcade_byte(at) = uint8_t(k * 3);
    arcade_byte(at + 1) = uint8_t((k & 3) << 4);
    arcade_byte(at + 2) = uint8_t(16 + (k * 37) % 200);
    arcade_byte(at + 3) = uint8_t(16 + (k * 53) % 200);
  }
  for (int32_t set = 0; set < 2; ++set) {
    uint32_t* plane = text_planes.cells[set][0];
    for (int32_t k = 0; k < kPlaneCells; ++k) plane[k] = uint32_t('A' + (k + set) % 26);
  }
  gpu_build_line_table(kauri_line_offset(16));
  gpu_set_display_offset(0, 16);
}

// The play's busiest scene, in the image and the scroll's natives.
struct PlayScene {
  uint8_t image[kArcadeBytes];
  int32_t map_pointer, target_list;
};

void BuildPlayScene(PlayScene& scene) {
  using namespace kobj;
  for (uint32_t a = kram::kPortSystem; a <= kram::kSwitchesB; ++a) arcade_byte(a) = 0xFF;
  kauri_game_init_steps();
  arcade_byte(kram::kMainMode) = 3;
  arcade_byte(kram::kSubMode) = 4;
  arcade_write_word(0x0A40, kram::kSavedMapPosition);
  kauri_scroll_restart();
  kauri_player_reset();
  kauri_reset_queues();
  arcade_byte(kram::kPlayer1In) = 8;  // up: the screen pushed
  arcade_byte(kplayer::kY) = 63;
  for (uint32_t k = 0; k < klist::kShotCount; ++k) {
    const KauriObject s{klist::kShots + klist::kRecordBytes * k};
    s[kState] = kActive;
    s[kSub] = 1;
    s[kLife] = k < 6 ? 19 : 120;
    s[kX] = uint8_t(30 + 14 * k);
    s[kY] = uint8_t(60 + 9 * k);
    s[kDirection] = uint8_t(16 * k);
    s[kSpeed] = 13;
    s[kSlot] = uint8_t(k & 1);
    kauri_cur = s.at;
    kauri_set_velocity();
  }
  const KauriObject g{klist::kGrenade};
  g[kState] = kActive;
  g[kTimer] = 30;
  g[kX] = 120;
  g[kY] = 120;
  arcade_byte(0xE080) = 12;
  for (uint32_t k = 0; k < klist::kTargetsStepped; ++k) {
    const KauriObject t{klist::kTargets + klist::kTargetBytes * k};
    t[ktarget::kState] = kActive;
    t[ktarget::kX] = uint8_t(8 + 24 * k);
    t[ktarget::kYHigh] = 0;
    t[ktarget::kY] = uint8_t(100 + 15 * k);
    t[ktarget::kShape] = 0;
    t[ktarget::kTile] = 10;
    t[ktarget::kAttribute] = 176;
    t[ktarget::kMargin] = 4;
    t[ktarget::kWidth] = 24;
  }
  // Every list full: eight soldiers of the walking, firing and throwing
  // kinds, eight typed objects (a large explosion, a truck, the gun
  // carrier, a tank, a sniper, an emplacement, a gate, the armoured vehicle).
  const uint8_t kinds[8] = {1, 3, 6, 4, 5, 2, 10, 8};
  for (uint32_t k = 0; k < klist::kSoldierCount; ++k) {
    const KauriObject s{klist::kSoldiers + klist::kRecordBytes * k};
    s[kState] = kActive;
    s[kX] = s[kCandX] = uint8_t(24 + 26 * k);
    s[kY] = s[kCandY] = uint8_t(150 + 9 * k);
    s[kKind] = kinds[k];
    s[kDirection] = s[kFacing] = 192;
    s[kTimer] = 40;
    s[kSlot] = uint8_t(k);
    kauri_cur = s.at;
    kauri_set_velocity();
  }
  const uint8_t typed[8] = {22, 10, 11, 5, 0, 3, 40, 31};
  const uint16_t sprites[8] = {0xFFBC, 0xFE40, 0xFE60, 0xFE80, 0xFEA4, 0xFEA8, 0xFF80, 0xFEC0};
  for (uint32_t k = 0; k < klist::kTypedCount; ++k) {
    const KauriObject o{klist::kTyped + klist::kRecordBytes * k};
    o[kState] = kActive;
    o[kKind] = typed[k];
    o[kX] = uint8_t(20 + 28 * k);
    o[kY] = uint8_t(130 + 10 * k);
    o[kXFraction] = 0;
    o[26] = typed[k] == 22 ? 16 : 8;
    o.SetWord(kSpriteHigh, sprites[k]);
    o[kSlot] = uint8_t(8 - k);
    o[kSub] = 1;
    o[kTimer] = 20;
  }
  arcade_byte(0xE0BC) = 1;
  std::memcpy(scene.image, ArcadeRam, kArcadeBytes);
  scene.map_pointer = kauri_map_pointer;
  scene.target_list = kauri_target_list;
}

// One in-game frame of the scene with a band built, as the frame routine
// and the main loop run them.
void PlayFrame(const PlayScene& scene) {
  std::memcpy(ArcadeRam, scene.image, kArcadeBytes);
  kauri_map_pointer = scene.map_pointer;
  kauri_target_list = scene.target_list;
  ++arcade_byte(kram::kFrameCounter);
  kauri_play_mode();
  kauri_scroll_rows();
  main_loop_commands();
}

// The helicopter's busiest frame: a fortress area's end with the pick-up
// hovering (its body, rotor and the player aboard) while the map scrolls on
// under the blinking congratulations, taken from the frames that lead to it.
void BuildHelicopterScene(PlayScene& scene) {
  for (uint32_t a = kram::kPortSystem; a <= kram::kSwitchesB; ++a) arcade_byte(a) = 0xFF;
  kauri_game_init_steps();
  arcade_byte(kram::kMainMode) = 3;
  arcade_byte(kram::kArea) = 3;
  arcade_write_word(0x1F00, kram::kSavedMapPosition);
  kauri_scroll_restart();
  kauri_player_reset();
  kauri_reset_queues();
  kauri_area_clear();
  int f = 0;
  for (; f < 3000; ++f) {
    ++arcade_byte(kram::kFrameCounter);
    kauri_play_mode();
    kauri_scroll_rows();
    main_loop_commands();
    if (arcade_byte(kplay::kHelicopter) != 0 && arcade_byte(kplay::kHelicopter + kheli::kPhase) == 6 &&
        arcade_byte(kplay::kFortressState) == 1) {
      break;
    }
  }
  if (f == 3000) std::printf("bench_kauri: the helicopter never came to its hover\n");
  std::memcpy(scene.image, ArcadeRam, kArcadeBytes);
  scene.map_pointer = kauri_map_pointer;
  scene.target_list = kauri_target_list;
}

void MeasureScene(void (*build)(PlayScene&), const char* what) {
  static PlayScene scene;
  build(scene);
  constexpr int kRounds = 5, kFrames = 20000, kRendered = 1200;
  double alone[kRounds], rendered[kRounds];
  for (int r = 0; r < kRounds; ++r) {
    double c0 = CpuSeconds();
    for (int i = 0; i < kFrames; ++i) PlayFrame(scene);
    alone[r] = kFrames / (CpuSeconds() - c0);
    c0 = CpuSeconds();
    for (int i = 0; i < kRendered; ++i) {
      PlayFrame(scene);
      kauri_frame_render();
    }
    rendered[r] = kRendered / (CpuSeconds() - c0);
  }
  std::sort(alone, alone + kRounds);
  std::sort(rendered, rendered + kRounds);
  std::printf("bench_kauri: %s, %d rounds:\n", what, kRounds);
  std::printf("  the frame alone, processor time: best %.0f frames/s (%.0f x real time), median %.0f frames/s\n",
              alone[kRounds - 1], alone[kRounds - 1] / 60.0, alone[kRounds / 2]);
  std::printf("  with its render, processor time: best %.0f frames/s (%.1f x real time), median %.0f frames/s\n",
              rendered[kRounds - 1], rendered[kRounds - 1] / 60.0, rendered[kRounds / 2]);
}

// KAURI's busiest frame set up and timed in rounds: its frames per second of
// processor time, the times real time that makes and its share of a frame
// at 100 times real time (1/6000 s). It leaves SCREEN MODE as the
// settings' defaults do (nothing loads the settings here), for the game's
// init in the play scenes too.
void BusiestFrame() {
  kauri_setting(kSetScreenMode) = 2;
  gpu_reset_graph_kauri(0);
  kauri_files_bind();
  load_file_entry(1, 1);  // the graphics file read and unpacked, as start-up does
  kauri_graphics_init();
  text_planes_clear(32);
  screen_fade_bind(screen_fade_apply, kauri_frame_render);
  set_screen_mode(2);
  set_screen_mode(6);
  kauri_layer_setup(0);
  kauri_layer_setup(1);
  BusyScene();
  for (int i = 0; i < 30; ++i) kauri_frame_render();  // warm up
  const KauriRenderCounts& n = kauri_render_counts();
  constexpr int kRounds = 5, kFrames = 1200;
  double fps[kRounds];
  for (double& f : fps) {
    const double c0 = CpuSeconds();
    for (int i = 0; i < kFrames; ++i) kauri_frame_render();
    f = kFrames / (CpuSeconds() - c0);
  }
  std::sort(fps, fps + kRounds);
  std::printf("bench_kauri: KAURI's busiest frame (mode 6: %d background tiles, %d sprites, %d + %d text quads, "
              "%d cells, the line table and its bands), %d rounds of %d frames:\n",
              n.drawn[kLayerBackground], n.drawn[kLayerSprites], n.drawn[kLayerTextA], n.drawn[kLayerTextB],
              n.drawn[kLayerCellMap], kRounds, kFrames);
  std::printf("  processor time: best %.0f frames/s (%.1f x real time, %.0f %% of a frame at 100 x real time), "
              "median %.0f frames/s\n",
              fps[kRounds - 1], fps[kRounds - 1] / 60.0, 100.0 * 6000.0 / fps[kRounds - 1], fps[kRounds / 2]);
}

int FrameOnly(SceSize, void*) {
  CreateTitleSettings();
  BusiestFrame();
  pf::kern::StopRun(0);
  return 0;
}

int Frame(SceSize, void*) {
  CreateTitleSettings();
  BusiestFrame();
  set_screen_mode(1);
  text_planes_clear(32);
  MeasureScene(BuildPlayScene,
               "the play's busiest frame (8 soldiers, 8 typed objects with a large explosion, 14 shots, a grenade, an "
               "explosion, 9 ground targets, the screen pushed and a band built)");
  MeasureScene(BuildHelicopterScene,
               "the helicopter's pick-up hovering over a fortress area's end (the map scrolling on, the "
               "congratulations blinking)");
  pf::kern::StopRun(0);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  constexpr const char* kSummary =
      "Runs the KAURI module headless through its attract in each of its three layouts, in rounds of a fresh "
      "process each, and says how much faster than real time it runs; then renders KAURI's busiest frame "
      "(background, every sprite, both text layers full, the cell map, the line table's bands) through its port "
      "build, draw, present and flip, and says how fast; last the play's busiest in-game frame (14 shots, a grenade, "
      "an explosion, 9 ground targets, a band built), and the helicopter's pick-up hovering, each alone and with "
      "its render.";
  if (int status; !bench::NoOptions(argc, argv, "bench_kauri", kSummary, status)) return status;
  const std::string disc = std::string(AC_BIN_DIR) + "/../disc";
  // BENCH_ONLY=frame runs the busiest frame alone (bench_port_draw runs it
  // so, KAURI's module being a process of its own there).
  if (const char* only = std::getenv("BENCH_ONLY"); only != nullptr && std::string(only) == "frame") {
    pf::io::SetDiscRoot(disc);
    return pf::kern::Run({}, FrameOnly, nullptr, 0);
  }
  const char* kNeeded = "PSP_GAME/USRDIR/KAURI/PSX_DATA/ZENBU3.SLD";
  const char* const kLayouts[3] = {"layout 0 (SCREEN MODE 1)", "layout 1 (SCREEN MODE 2)", "layout 2 (SCREEN MODE 3)"};
  static std::string names[3][3];
  for (int layout = 0; layout < 3; ++layout) {
    names[layout][0] = std::string("the course, the bonus text and the notice, ") + kLayouts[layout];
    names[layout][1] = std::string("the logo, ") + kLayouts[layout];
    names[layout][2] = std::string("the ranking, ") + kLayouts[layout];
    const std::vector<modulebench::Window> windows = {
        {60, 300, names[layout][0].c_str()},
        {340, 560, names[layout][1].c_str()},
        {600, 800, names[layout][2].c_str()},
    };
    g_screen_mode = uint8_t(layout + 1);
    if (!modulebench::Run("kauri", MainInLayout, kNeeded, windows)) return 1;
  }
  pf::io::SetDiscRoot(disc);
  return pf::kern::Run({}, Frame, nullptr, 0);
}
