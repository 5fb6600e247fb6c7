#include "host/outputs.h"

namespace host {

void AudioCapture::Write(const int16_t* f, size_t count) {
  for (size_t i = 0; i < count; ++i) {
    uint32_t w = uint32_t(uint16_t(f[2 * i])) | (uint32_t(uint16_t(f[2 * i + 1])) << 16);
    hash.Add(&w, 1);
  }
  frames += count;
  if (wav_open) wav.Write(f, count);
}

}  // namespace host
