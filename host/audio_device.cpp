#include "host/audio_device.h"

#include <cstdio>

#if defined(AC_HAVE_SDL2)
#include <SDL.h>
#endif

namespace host {

#if defined(AC_HAVE_SDL2)

namespace {
constexpr int kRate = 44100;
constexpr uint32_t kFrameBytes = 4;
// Start playing once this much is queued, so the first blocks do not run dry.
constexpr uint32_t kPrefillBytes = 2048 * kFrameBytes;
// More than this queued means the device plays slower than the paced clock
// runs; what comes beyond it is dropped rather than heard later and later.
constexpr uint32_t kMaxQueuedBytes = kRate / 4 * kFrameBytes;
}  // namespace

bool AudioDevice::Open() {
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");  // the runner's, as the window's
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    std::fprintf(stderr, "note: no audio device (%s); running without sound\n", SDL_GetError());
    return false;
  }
  SDL_AudioSpec want{};
  want.freq = kRate;
  want.format = AUDIO_S16SYS;
  want.channels = 2;
  want.samples = 1024;
  SDL_AudioSpec have{};
  dev_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
  if (dev_ == 0) {
    std::fprintf(stderr, "note: cannot open the audio device (%s); running without sound\n", SDL_GetError());
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  return true;
}

void AudioDevice::Close() {
  if (dev_ == 0) return;
  SDL_CloseAudioDevice(dev_);
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  dev_ = 0;
  started_ = false;
}

void AudioDevice::Write(const int16_t* frames, size_t count) {
  if (dev_ == 0 || count == 0) return;
  uint32_t bytes = uint32_t(count) * kFrameBytes;
  if (SDL_GetQueuedAudioSize(dev_) + bytes > kMaxQueuedBytes) return;
  SDL_QueueAudio(dev_, frames, bytes);
  if (!started_ && SDL_GetQueuedAudioSize(dev_) >= kPrefillBytes) {
    SDL_PauseAudioDevice(dev_, 0);
    started_ = true;
  }
}

#else

bool AudioDevice::Open() {
  std::fprintf(stderr, "note: built without SDL2; running without sound\n");
  return false;
}
void AudioDevice::Close() {}
void AudioDevice::Write(const int16_t*, size_t) {}

#endif

}  // namespace host
