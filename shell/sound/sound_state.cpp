// The sound manager's state, the volume factors and the wave output. Kept
// apart from the facade so that code which only stores the user's volume
// options does not pull in the title's sound tables.
#include <algorithm>

#include "console/audio.h"
#include "shell/sound/sound.h"
#include "shell/sound/sound_manager.h"

namespace {

SoundManager g_sound;
TrackRecord g_file_track = {0, 0, 0, 1.0f, -1};

// Block lengths the channels are opened with; the threads set their own.
constexpr int kSeBlock = 256;
constexpr int kBgmBlock = 2048;

}  // namespace

SoundCallObserver g_sound_call_observer = nullptr;
void SetSoundCallObserver(SoundCallObserver observer) { g_sound_call_observer = observer; }

SoundManager& Sound() { return g_sound; }
TrackRecord& FileTrackTable() { return g_file_track; }

float SetBgmVolumeFactor(double x) {
  g_sound.bgm_volume_factor = float(x);
  return g_sound.bgm_volume_factor;
}
float SetSeVolumeFactor(double x) {
  g_sound.se_volume_factor = float(x);
  return g_sound.se_volume_factor;
}
float BgmGetVolumeFactor() { return g_sound.bgm_volume_factor; }
float SeGetVolumeFactor() { return g_sound.se_volume_factor; }

// ---- Wave output ----------------------------------------------------------------

int WaveOutOpen() {
  int a = sceAudioChReserve(kSeChannel, kSeBlock, PSP_AUDIO_FORMAT_STEREO);
  if (a < 0) return a;
  int b = sceAudioChReserve(kBgmChannel, kBgmBlock, PSP_AUDIO_FORMAT_STEREO);
  if (b < 0) {
    sceAudioChRelease(kSeChannel);
    return b;
  }
  return 0;
}

int WaveOutClose() {
  int a = sceAudioChRelease(kSeChannel);
  int b = sceAudioChRelease(kBgmChannel);
  return a < 0 ? a : b;
}

int WaveOutSetSampleCount(int channel, int samples) { return sceAudioSetChannelDataLen(channel, samples); }

int WaveOutPanned(int channel, int left, int right, const void* buffer) {
  left = std::clamp(left, 0, int(PSP_AUDIO_VOLUME_MAX));
  right = std::clamp(right, 0, int(PSP_AUDIO_VOLUME_MAX));
  return sceAudioOutputPannedBlocking(channel, left, right, buffer);
}

int WaveOutRestSamples(int channel) { return sceAudioGetChannelRestLen(channel); }
