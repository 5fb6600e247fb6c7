// Sound benchmark: a headless frame loop (vertical-blank wait and
// SoundUpdate) with streamed music and all 24 effect voices looping, against
// the same loop with sound stopped; and a representative headless frame, the
// shell screen of bench/shell_scene.h drawn. Prints the time the sound
// threads add to each frame, what share that is of a 60 Hz frame, and what
// share of a headless frame with sound (sound / (frame + sound)); the target
// is under 10%. Times are processor time, so that other processes on the
// core do not count.
#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "no_options.h"
#include "console/display.h"
#include "console/kernel.h"
#include "platform/io_paths.h"
#include "platform/kern.h"
#include "per_second.h"
#include "shell/title/title_numbers.h"
#include "shell_scene.h"
#include "shell/sound/sound.h"
#include "shell/sound/sound_config.h"
#include "shell/title/title_config.h"
#include "tools/sound_data/music_container.h"
#include "tools/sound_data/effect_bank.h"
#include "tests/support/temp_dir.h"

const TitleConfig kTitleConfig = {kTitleAlder, nullptr, 0, nullptr, nullptr};

namespace {

constexpr int kFrames = 1800;  // 30 s of play
constexpr double kFrameUs = 1001000.0 / 60.0;

TrackRecord g_tracks[1];
EffectRecord g_effects[24];

double g_empty_us = 0;
double g_music_us = 0;
double g_sound_us = 0;

double FrameLoopUs() {
  const double t0 = CpuSeconds();
  for (int i = 0; i < kFrames; ++i) {
    sceDisplayWaitVblank();
    SoundUpdate();
  }
  return (CpuSeconds() - t0) * 1e6 / kFrames;
}

// The shell screen's headless frame, written and drawn.
double DrawnFrameUs() {
  constexpr int kDrawn = 500;
  ShellScene scene;
  if (!scene.ok()) std::exit(1);
  scene.BeginDrawing();
  scene.Draw();  // the first frame binds its textures
  const double t0 = CpuSeconds();
  for (int i = 0; i < kDrawn; ++i) scene.Draw();
  return (CpuSeconds() - t0) * 1e6 / kDrawn;
}

int Body(SceSize, void*) {
  g_empty_us = FrameLoopUs();
  if (SoundInit() != 0) std::exit(1);
  BgmSetVolume(128);
  SeSetVolume(128);
  if (BgmPlay(0) != 0) std::exit(1);
  g_music_us = FrameLoopUs();  // the effect thread mixes silence meanwhile
  for (int v = 0; v < 24; ++v) SePlay(v, v);
  g_sound_us = FrameLoopUs();
  int voices = 0;
  for (int v = 0; v < 24; ++v) voices += SeIsPlaying(v);
  if (!BgmIsPlaying() || voices != 24) std::exit(1);
  BgmStop();
  SoundTerm();
  pf::kern::StopRun(0);
  return 0;
}

}  // namespace

const TitleSoundConfig kTitleSoundConfig = {
    "disc0:/PSP_GAME/USRDIR/BENCH/PSX_DATA/BGM.DAT", g_tracks, 1, nullptr, 0, nullptr,
    "disc0:/PSP_GAME/USRDIR/BENCH/PSX_DATA/SE.DAT",  g_effects, 24, 4505600,
};

int main(int argc, char** argv) {
  constexpr const char* kSummary =
      "Measures what the music and effect threads add to a headless frame.";
  if (int status; !bench::NoOptions(argc, argv, "bench_sound", kSummary, status)) return status;
  const double frame_us = DrawnFrameUs();
  const std::string tmpl = testsupport::MakeTempDir("bench_sound_");
  if (tmpl.empty()) return 1;
  std::string dir = tmpl + "/PSP_GAME/USRDIR/BENCH/PSX_DATA";
  std::filesystem::create_directories(dir);
  auto write = [](const std::string& path, const std::vector<uint8_t>& b) {
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(b.data()), std::streamsize(b.size()));
  };

  std::vector<tools::sound::TrackEntry> tracks(1);
  tracks[0].input = "tone:220:20:44100:2";
  tracks[0].loop = 1;
  std::vector<uint8_t> music;
  std::vector<tools::sound::TrackRow> rows;
  std::string error;
  if (!tools::sound::BuildMusicContainer(tracks, music, rows, error)) return 1;
  g_tracks[0] = TrackRecord{rows[0].file_offset, rows[0].size, 1, 0.7f, -1};
  write(dir + "/BGM.DAT", music);

  std::vector<tools::sound::EffectEntry> effects(24);
  for (int i = 0; i < 24; ++i) {
    effects[size_t(i)].input = "tone:" + std::to_string(200 + 40 * i) + ":0.5";
    effects[size_t(i)].loop = true;
    effects[size_t(i)].pitch = 0x800 + 0x40 * uint32_t(i);
  }
  std::vector<uint8_t> bank;
  std::vector<tools::sound::EffectRow> se_rows;
  if (!tools::sound::BuildEffectBank(effects, bank, se_rows, error)) return 1;
  for (int i = 0; i < 24; ++i) {
    const auto& r = se_rows[size_t(i)];
    g_effects[i] = EffectRecord{r.sample_offset, r.size, r.loop, 128, r.pitch, -1};
  }
  write(dir + "/SE.DAT", bank);

  pf::io::SetDiscRoot(tmpl);
  int status = pf::kern::Run(pf::kern::RunConfig{}, Body, nullptr, 0);
  std::filesystem::remove_all(tmpl);
  if (status != 0) return status;
  double cost = g_sound_us - g_empty_us;
  std::printf("sound: headless frame %.1f us without sound, %.1f us with music and no effect, %.1f us with music"
              " and 24 effect voices\n",
              g_empty_us, g_music_us, g_sound_us);
  std::printf("sound: the sound threads take %.1f us a frame, %.2f%% of a 60 Hz frame (%.0f x real time)\n", cost,
              100.0 * cost / kFrameUs, kFrameUs / g_sound_us);
  const double share = 100.0 * cost / (frame_us + cost);
  std::printf("sound: a headless shell-screen frame takes %.1f us; with the sound threads that is %.1f us, of which"
              " sound is %.1f%%\n",
              frame_us, frame_us + cost, share);
  std::printf("    target under 10%% of a headless frame: %s\n", share < 10.0 ? "met" : "NOT met");
  return 0;
}
