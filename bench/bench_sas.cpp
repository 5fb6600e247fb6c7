// Voice-mixer benchmark: 32 voices playing looped ADPCM samples at
// different pitches with envelopes, mixed grain by grain. Prints how many
// times faster than real time the mixing runs on one core: the mixer alone,
// then as the effects thread of a headless run drives it (mix a grain,
// blocking output to an audio channel, on the virtual clock).
#include <chrono>
#include <cmath>
#include <cstdio>
#include <numbers>
#include <vector>

#include "no_options.h"
#include "console/audio.h"
#include "console/kernel.h"
#include "console/sas.h"
#include "platform/kern.h"
#include "tools/adpcm_encoder/adpcm_encoder.h"

namespace {

constexpr int kGrain = 256;
constexpr int kGrains = 40'000;  // about 232 s of sound
SasCore g_core;

// The effects thread: mix a grain, play it, for kGrains grains.
int EffectsThread(SceSize, void*) {
  int ch = sceAudioChReserve(0, kGrain, PSP_AUDIO_FORMAT_STEREO);
  int16_t* buf[2] = {new int16_t[kGrain * 2], new int16_t[kGrain * 2]};
  for (int g = 0; g < kGrains; ++g) {
    __sceSasCore(&g_core, buf[g & 1]);
    sceAudioOutputPannedBlocking(ch, 0x8000, 0x8000, buf[g & 1]);
  }
  sceAudioOutputBlocking(ch, 0, nullptr);
  sceKernelExitGame();
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  constexpr const char* kSummary =
      "Mixes 32 voices through the voice mixer and says how fast.";
  if (int status; !bench::NoOptions(argc, argv, "bench_sas", kSummary, status)) return status;
  if (__sceSasInit(&g_core, kGrain, 32, PSP_SAS_OUTPUTMODE_STEREO, 44100) != 0) return 1;
  __sceSasRevType(&g_core, PSP_SAS_EFFECT_TYPE_HALL);
  __sceSasRevVON(&g_core, 1, 0);
  std::vector<int16_t> pcm(28 * 400);
  for (size_t i = 0; i < pcm.size(); ++i) {
    pcm[i] = int16_t(9000 * std::sin(2 * std::numbers::pi * double(i) / 37.0) +
                     3000 * std::sin(2 * std::numbers::pi * double(i) / 5.3));
  }
  std::vector<uint8_t> enc = tools::adpcm::Encode(pcm.data(), pcm.size(), {.loop = true, .loop_start = 28 * 10});
  auto* sample = new uint8_t[enc.size()];
  std::copy(enc.begin(), enc.end(), sample);
  for (int v = 0; v < 32; ++v) {
    __sceSasSetVoice(&g_core, v, sample, int(enc.size()), 1);
    __sceSasSetPitch(&g_core, v, 0x600 + v * 0x50);  // 0x600 .. 0x1AB0
    __sceSasSetADSR(&g_core, v, 15, 0x40000000, 100, 100, 0x10000000);
    __sceSasSetVolume(&g_core, v, 128 * 32 / 8, 128 * 32 / 8, 128 * 32 / 8, 128 * 32 / 8);
    __sceSasSetKeyOn(&g_core, v);
  }
  auto* out = new int16_t[kGrain * 2];
  int64_t check = 0;
  auto t0 = std::chrono::steady_clock::now();
  for (int g = 0; g < kGrains; ++g) {
    __sceSasCore(&g_core, out);
    check += out[g % (kGrain * 2)];
  }
  auto t1 = std::chrono::steady_clock::now();
  double secs = std::chrono::duration<double>(t1 - t0).count();
  double audio = double(kGrains) * kGrain / 44100.0;
  int playing = 0;
  for (int v = 0; v < 32; ++v) playing += ((__sceSasGetEndFlag(&g_core) >> v) & 1) == 0;
  std::printf("sas: %d voices, %.0f s of sound mixed in %.3f s: %.0f x real time (check %lld)\n", playing, audio,
              secs, audio / secs, static_cast<long long>(check));
  if (playing != 32) return 1;

  t0 = std::chrono::steady_clock::now();
  int status = pf::kern::Run({}, EffectsThread, nullptr, 0);
  t1 = std::chrono::steady_clock::now();
  secs = std::chrono::duration<double>(t1 - t0).count();
  std::printf("sas+audio: %.0f s of sound through an audio channel in %.3f s: %.0f x real time\n",
              double(pf::kern::Now()) / 1e6, secs, double(pf::kern::Now()) / 1e6 / secs);
  return status;
}
