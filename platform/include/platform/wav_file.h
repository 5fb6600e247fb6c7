// WAV files of 16-bit PCM: the runner's audio capture writes them, the sound
// builders and the tests read them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace pf {

struct Pcm {
  uint32_t rate = 44100;
  uint32_t channels = 1;
  std::vector<int16_t> samples;  // interleaved
  size_t frames() const { return channels ? samples.size() / channels : 0; }
};

// The format and data chunks of a WAV file of 16-bit PCM in one or two
// channels (other chunks are passed over). False with the reason in
// `error`.
bool ParseWav(const uint8_t* data, size_t size, Pcm& out, std::string& error);
// The same from a file; the reason then names the file.
bool ReadWav(const std::string& path, Pcm& out, std::string& error);

// The header a writer puts before the samples.
inline constexpr size_t kWavHeaderBytes = 44;

// Writes frames as they come. The header's sizes are written by Close (and
// by the end of the writer); a file that is not closed says no samples.
class WavWriter {
 public:
  explicit WavWriter(uint32_t rate = 44100, uint32_t channels = 2) : rate_(rate), channels_(channels) {}
  WavWriter(const WavWriter&) = delete;
  WavWriter& operator=(const WavWriter&) = delete;
  ~WavWriter() { Close(); }

  bool Open(const std::string& path);
  // `count` frames of `channels` samples each.
  void Write(const int16_t* frames, size_t count);
  void Close();

 private:
  uint32_t rate_, channels_;
  std::FILE* f_ = nullptr;
  uint64_t frames_ = 0;
};

}  // namespace pf
