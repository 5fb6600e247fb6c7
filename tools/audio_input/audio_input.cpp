#include "tools/audio_input/audio_input.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <numbers>

namespace tools {
namespace {

uint32_t Get32(const uint8_t* p) { return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24; }
uint16_t Get16(const uint8_t* p) { return uint16_t(p[0] | p[1] << 8); }

bool ParseWav(const std::vector<uint8_t>& b, Pcm& out, std::string& error) {
  if (b.size() < 12 || std::memcmp(b.data(), "RIFF", 4) != 0 || std::memcmp(b.data() + 8, "WAVE", 4) != 0) {
    error = "not a WAV file";
    return false;
  }
  bool have_fmt = false;
  size_t off = 12;
  while (b.size() - off >= 8) {
    const uint8_t* c = b.data() + off;
    uint32_t len = Get32(c + 4);
    off += 8;
    if (len > b.size() - off) {
      error = "chunk runs past the end of the file";
      return false;
    }
    if (std::memcmp(c, "fmt ", 4) == 0) {
      if (len < 16 || Get16(c + 8) != 1 || Get16(c + 22) != 16) {
        error = "only 16-bit PCM WAV files are read";
        return false;
      }
      out.channels = Get16(c + 10);
      out.rate = Get32(c + 12);
      if (out.channels < 1 || out.channels > 2) {
        error = "only mono or stereo WAV files are read";
        return false;
      }
      have_fmt = true;
    } else if (std::memcmp(c, "data", 4) == 0) {
      if (!have_fmt) {
        error = "data before the format chunk";
        return false;
      }
      out.samples.resize(len / 2 / out.channels * out.channels);
      for (size_t i = 0; i < out.samples.size(); ++i) out.samples[i] = int16_t(Get16(c + 8 + 2 * i));
      return true;
    }
    off += len + (len & 1);
  }
  error = "no data chunk";
  return false;
}

}  // namespace

Pcm Tone(double frequency, double seconds, uint32_t rate, uint32_t channels) {
  Pcm p;
  p.rate = rate;
  p.channels = channels;
  size_t frames = size_t(seconds * rate + 0.5);
  p.samples.resize(frames * channels);
  for (size_t i = 0; i < frames; ++i) {
    auto v = int16_t(std::lround(16383.0 * std::sin(2.0 * std::numbers::pi * frequency * double(i) / rate)));
    for (uint32_t c = 0; c < channels; ++c) p.samples[i * channels + c] = v;
  }
  return p;
}

bool LoadPcm(const std::string& source, Pcm& out, std::string& error) {
  if (source.rfind("tone:", 0) == 0) {
    double f = 0, secs = 0;
    unsigned rate = 44100, ch = 1;
    int n = std::sscanf(source.c_str() + 5, "%lf:%lf:%u:%u", &f, &secs, &rate, &ch);
    if (n < 2 || f <= 0 || secs <= 0 || secs > 3600 || rate < 1000 || rate > 96000 || ch < 1 || ch > 2) {
      error = "bad tone: " + source + " (tone:FREQUENCY:SECONDS[:RATE[:CHANNELS]])";
      return false;
    }
    out = Tone(f, secs, rate, ch);
    return true;
  }
  std::ifstream f(source, std::ios::binary);
  if (!f) {
    error = "cannot open " + source;
    return false;
  }
  std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(f)), {});
  if (!ParseWav(bytes, out, error)) {
    error = source + ": " + error;
    return false;
  }
  return true;
}

bool LoadInput(const char* tool, const std::string& source, Pcm& out) {
  std::string error;
  if (LoadPcm(source, out, error)) return true;
  std::fprintf(stderr, "%s: %s\n", tool, error.c_str());
  return false;
}

std::vector<int16_t> Mono(const Pcm& pcm) {
  if (pcm.channels == 1) return pcm.samples;
  std::vector<int16_t> m(pcm.frames());
  for (size_t i = 0; i < m.size(); ++i) {
    int32_t sum = 0;
    for (uint32_t c = 0; c < pcm.channels; ++c) sum += pcm.samples[i * pcm.channels + c];
    m[i] = int16_t(sum / int32_t(pcm.channels));
  }
  return m;
}

}  // namespace tools
