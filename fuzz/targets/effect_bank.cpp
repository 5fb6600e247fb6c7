// Sound-effect banks: the common bank's effects, each played from where the
// module's table places it when the bank holds it whole (as the shell plays
// them), and the whole bank as one sample, through the voice mixer's ADPCM
// decoder and envelopes for a few grains.
#include <cstdint>

#include "console/sas.h"
#include "fuzz/fuzz.h"
#include "platform/memory_map.h"
#include "shell/sound/sound_config.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  constexpr int kGrain = 256, kVoices = 32;
  fuzz::ModuleCopy bank(data, size);
  auto* sas = static_cast<SasCore*>(pf::ArenaAlloc(sizeof(SasCore), 64));
  auto* mix = static_cast<int16_t*>(pf::ArenaAlloc(kGrain * 2 * sizeof(int16_t), 64));
  __sceSasInit(sas, kGrain, kVoices, 0, 44100);
  int voice = 0;
  for (int i = 0; i < kCommonEffectCount && voice < kVoices - 1; ++i) {
    const EffectRecord& r = kCommonEffects[i];
    if (uint64_t(r.sample_offset) + r.size > size) continue;
    __sceSasSetVoice(sas, voice, bank.data() + r.sample_offset, int(r.size), int(r.loop));
    __sceSasSetPitch(sas, voice, int(r.pitch));
    __sceSasSetVolume(sas, voice, 0x1000, 0x1000, 0x1000, 0x1000);
    __sceSasSetKeyOn(sas, voice);
    ++voice;
  }
  if (size >= 16) {
    __sceSasSetVoice(sas, voice, bank.data(), int(size & ~size_t{15}), data[0] & 1);
    __sceSasSetPitch(sas, voice, 0x1000 + (data[1] << 4));
    __sceSasSetADSR(sas, voice, 15, 0x40000000, data[2], data[3], 0x10000000);
    __sceSasSetKeyOn(sas, voice);
  }
  for (int g = 0; g < 8; ++g) {
    __sceSasCore(sas, mix);
    if (g == 4) __sceSasSetKeyOff(sas, voice);
  }
  __sceSasExit(sas);
  pf::ArenaFree(mix);
  pf::ArenaFree(sas);
  return 0;
}
