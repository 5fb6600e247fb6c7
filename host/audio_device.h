// The SDL audio device: plays what the run's audio sink receives, in a
// window run (the virtual clock is then paced to the wall clock).
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/host_sinks.h"

namespace host {

class AudioDevice : public pf::AudioSink {
 public:
  // False (with a note on stderr) when there is no device to play on; the
  // run goes on without one.
  bool Open();
  void Close();
  ~AudioDevice() { Close(); }
  void Write(const int16_t* frames, size_t count) override;

 private:
  uint32_t dev_ = 0;
  bool started_ = false;
};

// Hands what it receives to two sinks, in order.
class TeeSink : public pf::AudioSink {
 public:
  TeeSink(pf::AudioSink* a, pf::AudioSink* b) : a_(a), b_(b) {}
  void Write(const int16_t* frames, size_t count) override {
    a_->Write(frames, count);
    b_->Write(frames, count);
  }

 private:
  pf::AudioSink* a_;
  pf::AudioSink* b_;
};

}  // namespace host
