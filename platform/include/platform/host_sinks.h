// Where the platform's output goes on the host side.
#pragma once

#include <cstddef>
#include <cstdint>

namespace pf {

// Receives the console's audio output as it plays on the virtual clock:
// 16-bit stereo frames at 44,100 Hz, interleaved left, right.
class AudioSink {
 public:
  virtual ~AudioSink() = default;
  virtual void Write(const int16_t* frames, size_t count) = 0;
};

void SetAudioSink(AudioSink* sink);  // null: output is dropped
AudioSink* GetAudioSink();

}  // namespace pf
