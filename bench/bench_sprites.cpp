// Sprite benchmark: a shell screen's frame of 2D work (bench/shell_scene.h),
// committed to the sprite manager and flushed through the graphics engine;
// and the message layout alone. Prints one line per measure.
#include <cstdio>

#include "no_options.h"
#include "per_second.h"
#include "shell/sound/sound_config.h"
#include "shell/title/title_config.h"
#include "shell/title/title_numbers.h"
#include "shell_scene.h"

const TitleConfig kTitleConfig = {kTitleAlder, nullptr, 0, nullptr, nullptr};
// No music or effects of its own.
const TitleSoundConfig kTitleSoundConfig = {};

int main(int argc, char** argv) {
  constexpr const char* kSummary =
      "Draws a shell screen through the sprite manager, in rounds, and says how fast.";
  if (int status; !bench::NoOptions(argc, argv, "bench_sprites", kSummary, status)) return status;
  ShellScene scene;
  if (!scene.ok()) return 1;
  const double layouts = PerSecond(20000, [&] { scene.Write(); });
  std::printf("shell screen frames written (no drawing) per second: %.0f\n", layouts);

  scene.BeginDrawing();
  const double frames = PerSecond(500, [&] { scene.Draw(); });
  std::printf("shell screen frames written and drawn per second: %.0f (%.1fx real time)\n", frames,
              frames / 59.94);
  return 0;
}
