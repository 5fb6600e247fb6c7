// KAURI benchmark: the frame render through KAURI's build on its busiest
// scene, while the kauri module is still to come: the screen as start-up
// leaves it (the demo disc's graphics file loaded), the scrolled
// background's 289 tiles, all 127 sprites of the sprite table and a full
// text plane (512 quads), in screen mode 2; each frame rebuilt from the
// emulated video state, linked, drawn through the single-player
// ordering-table draw, presented and flipped. Prints frames per second of
// processor time and the times real time that makes at 60 frames a second.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>

#include "no_options.h"
#include "bench/per_second.h"
#include "platform/io_paths.h"
#include "platform/kern.h"
#include "portlayer/kauri_build.h"
#include "portlayer/port_screen.h"
#include "portlayer/sld_files.h"
#include "portlayer/text_planes.h"
#include "shell/sound/sound_config.h"
#include "shell/system/startup.h"
#include "shell/title/record_area.h"
#include "shell/title/title_config.h"
#include "shell/title/title_numbers.h"
#include "shell/title/title_settings.h"
#include "tests/support/plain_title_settings.h"
#include "titles/kauri/core/arcade_ram.h"
#include "titles/kauri/port/graphics.h"
#include "titles/kauri/port/render.h"
#include "titles/kauri/port/screen.h"

namespace {
using Settings = testsupport::PlainSettingsSlot<kRecordAreaKauri.offset>;
}  // namespace

const TitleConfig kTitleConfig = {
    .title_number = kTitleKauri,
    .system_modules = SinglePlayerSystemModules,
    .system_module_count = kSinglePlayerSystemModuleCount,
    .get_title_settings = Settings::Get,
    .delete_title_settings = Settings::Delete,
    .reset_port_graphics = gpu_reset_graph_kauri,
    .shell_form = ShellForm::kSinglePlayer,
};
const TitleSoundConfig kTitleSoundConfig = {};

void gpu_title_display_crop(int32_t orientation, int32_t* left, int32_t* top, int32_t* right, int32_t* bottom) {
  kauri_display_crop(orientation, left, top, right, bottom);
}

namespace {

// The busiest scene: every background tile and sprite set, a full plane.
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
  for (uint32_t& c : text_planes.cells[0][0]) c = 'A' + (&c - text_planes.cells[0][0]) % 26;
}

int Main(SceSize, void*) {
  CreateTitleSettings();
  gpu_reset_graph_kauri(0);
  kauri_files_bind();
  load_file_entry(1, 1);  // the graphics file read and unpacked, as start-up does
  kauri_graphics_init();
  text_planes_clear(32);
  screen_fade_bind(screen_fade_apply, kauri_frame_render);
  set_screen_mode(2);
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
  std::printf("bench_kauri: KAURI's busiest frame (%d background tiles, %d sprites, %d text quads, mode 2), "
              "%d rounds of %d frames:\n",
              n.drawn[kLayerBackground], n.drawn[kLayerSprites], n.drawn[kLayerTextA], kRounds, kFrames);
  std::printf("  processor time: best %.0f frames/s (%.1f x real time), median %.0f frames/s\n", fps[kRounds - 1],
              fps[kRounds - 1] / 60.0, fps[kRounds / 2]);
  pf::kern::StopRun(0);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  constexpr const char* kSummary =
      "Renders KAURI's busiest frame (background, every sprite, a full text plane) through its port build, "
      "draw, present and flip, and says how fast.";
  if (int status; !bench::NoOptions(argc, argv, "bench_kauri", kSummary, status)) return status;
  const std::string disc = std::string(AC_BIN_DIR) + "/../disc";
  if (!std::filesystem::exists(disc + "/PSP_GAME/USRDIR/KAURI/PSX_DATA/ZENBU3.SLD")) {
    std::fprintf(stderr, "bench_kauri: no demo disc at %s (build the demo_disc target)\n", disc.c_str());
    return 1;
  }
  pf::io::SetDiscRoot(disc);
  return pf::kern::Run({}, Main, nullptr, 0);
}
