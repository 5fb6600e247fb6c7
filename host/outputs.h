// What a run leaves behind of its sound: the audio's hash and WAV (the
// frames' hashes and PNG files are platform/image_file.h's).
#pragma once

#include <cstdint>

#include "platform/host_sinks.h"
#include "platform/image_file.h"
#include "platform/wav_file.h"

namespace host {

// The run's audio sink: hashes every frame and writes them to a WAV file
// when one is asked for.
class AudioCapture : public pf::AudioSink {
 public:
  void Write(const int16_t* frames, size_t count) override;
  pf::WavWriter wav;  // stereo at 44,100 Hz
  bool wav_open = false;
  pf::StreamHash hash;
  uint64_t frames = 0;
};

}  // namespace host
