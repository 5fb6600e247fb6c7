/*
 * Feeds each block of stereo frames to the hash and the frame count, and to the WAV file while one
 * is open.
 */
#include "host/outputs.h"

namespace host {

void AudioCapture::Write(const int16_t* f, size_t count) {
  hash.Add(f, count * 2 * sizeof *f);
  frames += count;
  if (wav_open) wav.Write(f, count);
}

}  // namespace host
