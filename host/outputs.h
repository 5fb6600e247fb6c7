// What a run leaves behind of its sound: the audio's hash and WAV (the
// frames' hashes and PNG files are platform/image_file.h's).
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/host_sinks.h"
#include "platform/image_file.h"

namespace host {

class WavWriter {
 public:
  bool Open(const std::string& path);
  void Write(const int16_t* frames, size_t count);
  void Close();  // fixes the header's sizes
  ~WavWriter() { Close(); }

 private:
  std::FILE* f_ = nullptr;
  uint64_t frames_ = 0;
};

// The run's audio sink: hashes every frame and writes them to a WAV file
// when one is asked for.
class AudioCapture : public pf::AudioSink {
 public:
  void Write(const int16_t* frames, size_t count) override;
  WavWriter wav;
  bool wav_open = false;
  pf::WordHash hash;
  uint64_t frames = 0;
};

}  // namespace host
