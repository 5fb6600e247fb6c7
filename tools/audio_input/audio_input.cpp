/*
 * Turns a source string into 16-bit PCM, choosing the maker by the string's prefix and treating a
 * string with no known prefix as a WAV path. Parsing problems come back as text in `error`;
 * LoadInput wraps LoadPcm and prints that text to stderr. Mono works on the result afterwards.
 */
#include "tools/audio_input/audio_input.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <numbers>

#include "tools/synth/synth.h"

namespace tools {

Pcm Tone(double frequency, double seconds, uint32_t rate, uint32_t channels) {
  Pcm p;
  p.rate = rate;
  p.channels = channels;
  // Rounds to the nearest frame: 0.0001 s at 44100 is 4.41, so 4 frames.
  size_t frames = size_t(seconds * rate + 0.5);
  p.samples.resize(frames * channels);
  for (size_t i = 0; i < frames; ++i) {
    auto v = int16_t(std::lround(16383.0 * std::sin(2.0 * std::numbers::pi * frequency * double(i) / rate)));
    for (uint32_t c = 0; c < channels; ++c) p.samples[i * channels + c] = v;
  }
  return p;
}

bool LoadPcm(const std::string& source, Pcm& out, std::string& error) {
  // rfind from position 0 matches only at the very start, so "./tone:x" is still read as a file.
  if (source.rfind("tone:", 0) == 0) {
    double f = 0, secs = 0;
    unsigned rate = 44100, ch = 1;
    int n = std::sscanf(source.c_str() + 5, "%lf:%lf:%u:%u", &f, &secs, &rate, &ch);
    // Fields left out keep the defaults set above, so n need only cover frequency and seconds.
    // `out` is untouched on failure.
    if (n < 2 || f <= 0 || secs <= 0 || secs > 3600 || rate < 1000 || rate > 96000 || ch < 1 || ch > 2) {
      error = "bad tone: " + source + " (tone:FREQUENCY:SECONDS[:RATE[:CHANNELS]])";
      return false;
    }
    out = Tone(f, secs, rate, ch);
    return true;
  }
  if (source.rfind("tune:", 0) == 0) {
    unsigned seed = 0, rate = 44100, ch = 1, loop = 0;
    double secs = 0;
    int n = std::sscanf(source.c_str() + 5, "%u:%lf:%u:%u:%u", &seed, &secs, &rate, &ch, &loop);
    // The bound on loop must come before its cast to synth::Ending below.
    if (n < 2 || secs <= 0 || secs > 3600 || rate < 1000 || rate > 96000 || ch < 1 || ch > 2 || loop > 2) {
      error = "bad tune: " + source + " (tune:SEED:SECONDS[:RATE[:CHANNELS[:LOOP]]])";
      return false;
    }
    out.rate = rate;
    out.channels = ch;
    out.samples = synth::Tune(seed, secs, rate, ch, synth::Ending(loop));
    return true;
  }
  if (source.rfind("sfx:", 0) == 0) {
    char kind[16] = {};
    unsigned variant = 0, rate = 44100, loop = 0;
    double secs = 0;
    synth::Effect effect{};
    // The width 15 leaves room in kind for the terminating zero.
    int n = std::sscanf(source.c_str() + 4, "%15[a-z]:%u:%lf:%u:%u", kind, &variant, &secs, &rate, &loop);
    if (n < 3 || !synth::EffectByName(kind, effect) || secs <= 0 || secs > 60 || rate < 1000 || rate > 96000 ||
        loop > 1) {
      error = "bad effect: " + source + " (sfx:KIND:VARIANT:SECONDS[:RATE[:LOOP]])";
      return false;
    }
    out.rate = rate;
    out.channels = 1;
    out.samples = synth::Sound(effect, variant, secs, rate, loop != 0);
    return true;
  }
  return pf::ReadWav(source, out, error);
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
    // The cast keeps the division signed; an unsigned divisor would turn a negative sum into a
    // huge value. Rounds toward zero: -3 and 0 give -1.
    m[i] = int16_t(sum / int32_t(pcm.channels));
  }
  return m;
}

}  // namespace tools
