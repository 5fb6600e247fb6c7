// What a run leaves behind: frame hashes, PNG frames, the audio's hash and WAV.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/host_sinks.h"

namespace host {

// 64-bit FNV-1a over 32-bit words: the same words give the same hash however
// they are split into calls.
class WordHash {
 public:
  void Add(const uint32_t* w, size_t n) {
    for (size_t i = 0; i < n; ++i) {
      h_ ^= w[i];
      h_ *= 0x100000001b3ull;
    }
  }
  uint64_t value() const { return h_; }

 private:
  uint64_t h_ = 0xcbf29ce484222325ull;
};

bool WritePng(const std::string& path, const uint32_t* rgba, int width, int height);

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
  WordHash hash;
  uint64_t frames = 0;
};

}  // namespace host
