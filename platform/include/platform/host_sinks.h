// Where the platform's output goes on the host side.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>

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

// The module's diagnostic texts. Debug texts go to the log file the runner
// opened (--log FILE), if any. Reports of faults (disc data missing or
// damaged, calls that fail) go there too and, in every build, to standard
// error as "error: TEXT".
void SetLogFile(std::FILE* file);  // null: no log
void LogDebug(const char* text);
void ReportFault(const char* text);

}  // namespace pf
