/*
 * Synthesises music and sound effects as 16-bit samples from a few numbers, with no recorded
 * material. Tune draws a tempo, scale, chords and motif from a seeded generator, then mixes notes
 * and drums into a Track; Sound computes one effect frame by frame. Both work in doubles and end
 * in ToPcm, which scales the result to a fixed peak, so gains matter only relative to one another.
 * The same arguments repeat the same draws; adding or moving a draw changes the ones after it.
 */
#include "tools/synth/synth.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace synth {
namespace {

constexpr double kTau = 2 * std::numbers::pi;

struct Rng {
  explicit Rng(uint32_t seed) : s(seed * 2654435761u + 0x9E3779B9u) {}
  uint32_t Next() {
    s ^= s << 13;
    s ^= s >> 17;
    s ^= s << 5;
    return s;
  }
  int Below(int n) { return int(Next() % uint32_t(n)); }
  // The upper 24 bits over 2^23 give 0 to just under 2, shifted down by 1.
  double Noise() { return double(Next() >> 8) / double(1 << 23) - 1.0; }  // -1..1
  uint32_t s;
};

// Note 69 is 440 Hz and twelve steps double it, so 81 is 880 Hz. Fractions are allowed.
double Midi(double note) { return 440.0 * std::pow(2.0, (note - 69) / 12); }
// These waves take the phase in cycles, not radians, and use only its fractional part; duty is the
// share of a cycle spent at 1.
double Square(double phase, double duty) { return phase - std::floor(phase) < duty ? 1.0 : -1.0; }
double Triangle(double phase) {
  const double f = phase - std::floor(phase);
  return f < 0.5 ? 4 * f - 1 : 3 - 4 * f;
}
double Saw(double phase) { return 2 * (phase - std::floor(phase)) - 1; }

std::vector<int16_t> ToPcm(const std::vector<double>& v, double peak_level) {
  // The tiny floor avoids a division by zero when the input is silent.
  double peak = 1e-9;
  for (double x : v) peak = std::max(peak, std::abs(x));
  std::vector<int16_t> out(v.size());
  for (size_t i = 0; i < v.size(); ++i) out[i] = int16_t(std::lround(v[i] / peak * peak_level * 32767));
  return out;
}

// ---- Tunes ---------------------------------------------------------------------

enum class Wave { kPulse, kSquare, kTriangle };

// The mix of a tune. left and right must hold frames elements before the first Add, and a looping
// track needs frames above 0 for the modulo.
struct Track {
  size_t frames;
  bool loop;
  uint32_t rate;
  std::vector<double> left, right;

  // Sound past the end is dropped in a one-shot but wraps round in a loop, so the tail of the last
  // note rings over the start. A pan of -0.25 gives factors of 1.25 left and 0.75 right; their sum
  // stays 2, so a mono mix ignores pan.
  void Add(size_t at, double v, double pan) {
    if (at >= frames) {
      if (!loop) return;
      at %= frames;
    }
    left[at] += v * (1 - pan);
    right[at] += v * (1 + pan);
  }
  // start and length are in frames, note in semitones. The sound outlasts length by a release of a
  // fortieth of a second, after a 5 ms attack that avoids a click; env falls to about 0.05 within
  // a second.
  void Note(double start, double length, double note, Wave wave, double gain, double pan) {
    const double f = Midi(note) / rate;
    const size_t s0 = size_t(start), len = size_t(length), release = rate / 40;
    const double attack = rate / 200.0, decay = std::exp(-3.0 / double(rate));
    double env = 1;
    for (size_t i = 0; i < len + release; ++i) {
      const double ph = f * double(i);
      double w = wave == Wave::kTriangle ? Triangle(ph) : Square(ph, wave == Wave::kPulse ? 0.25 : 0.5);
      double a = std::min(1.0, double(i) / attack) * env;
      if (i >= len) a *= 1.0 - double(i - len) / double(release);
      env *= decay;
      Add(s0 + i, gain * a * w, pan);
    }
  }
  void Kick(double start, double gain) {
    const size_t n = rate / 5;
    double ph = 0;
    for (size_t i = 0; i < n; ++i) {
      const double t = double(i) / rate;
      // The pitch drops from 155 Hz towards 45 Hz, so the phase is summed step by step;
      // multiplying the current frequency by t would bend the pitch wrongly.
      ph += (45 + 110 * std::exp(-t * 30)) / rate;
      Add(size_t(start) + i, gain * std::sin(kTau * ph) * std::exp(-t * 14), 0);
    }
  }
  void Snare(double start, double gain, Rng& rng) {
    const size_t n = rate / 7;
    for (size_t i = 0; i < n; ++i) {
      const double t = double(i) / rate;
      const double v = 0.8 * rng.Noise() * std::exp(-t * 28) + 0.4 * std::sin(kTau * 190 * t) * std::exp(-t * 40);
      Add(size_t(start) + i, gain * v, 0.1);
    }
  }
  void Hat(double start, double gain, bool open, Rng& rng) {
    const size_t n = rate / (open ? 12 : 30);
    double last = 0;
    for (size_t i = 0; i < n; ++i) {
      const double t = double(i) / rate, x = rng.Noise();
      // The difference of successive noise values removes the low frequencies, which leaves a thin
      // hiss.
      Add(size_t(start) + i, gain * (x - last) * std::exp(-t * (open ? 30 : 90)), 0.35);
      last = x;
    }
  }
};

}  // namespace

std::vector<int16_t> Tune(uint32_t seed, double seconds, uint32_t rate, uint32_t channels, Ending ending) {
  Rng rng(seed);
  Track tr{size_t(std::llround(seconds * rate)), ending == Ending::kLoop, rate, {}, {}};
  tr.left.assign(tr.frames, 0);
  tr.right.assign(tr.frames, 0);
  // 96 to 144 in steps of 8.
  const int bpm = 96 + 8 * rng.Below(7);
  int beats = std::max(2, int(std::lround(seconds * bpm / 60)));
  // Longer tunes are cut to whole bars of four beats, then the beat is stretched to fill the
  // frames exactly. 10 s at 104 bpm gives 17 beats, cut to 16, so at 44100 Hz a beat lasts 27562.5
  // frames.
  if (beats >= 8) beats -= beats % 4;
  const double beat = double(tr.frames) / beats, step = beat / 2;
  static constexpr std::array<std::array<int, 7>, 3> kScales = {
      {{0, 2, 3, 5, 7, 8, 10}, {0, 2, 4, 5, 7, 9, 11}, {0, 2, 3, 5, 7, 9, 10}}};
  const auto& scale = kScales[size_t(rng.Below(3))];
  static constexpr int kProgressions[4][4] = {{0, 5, 3, 4}, {0, 3, 4, 4}, {0, 5, 2, 4}, {0, 4, 5, 3}};
  const int* chords = kProgressions[rng.Below(4)];
  const int root = 40 + rng.Below(9);
  auto pitch = [&](int degree, int octave) {
    // Wraps degrees outside 0 to 6 into neighbouring octaves, also below zero: 9 becomes degree 2
    // one octave up, -1 becomes degree 6 one octave down.
    const int d = ((degree % 7) + 7) % 7, o = (degree - d) / 7;
    return double(root + 12 * (octave + o) + scale[size_t(d)]);
  };
  // One bar's melody as scale steps above the chord, -1 a rest; the
  // fourth bar answers with its second half turned round.
  int motif[8];
  int at = rng.Below(3) * 2;
  for (int i = 0; i < 8; ++i) {
    // The first step is never a rest, which the chord pad below relies on to sound in every bar.
    if (i > 0 && rng.Below(4) == 0) {
      motif[i] = -1;
      continue;
    }
    at = std::clamp(at + rng.Below(5) - 2, 0, 7);
    motif[i] = at;
  }
  // The values are codes, not semitones: where the note is played, 7 becomes the octave (+12), 4
  // the fifth (+7) and 0 the root.
  static constexpr int kBass[3][8] = {{0, 0, 7, 0, 4, 0, 7, 4}, {0, 7, 0, 7, 0, 7, 4, 7}, {0, 0, 0, 4, 0, 0, 7, 7}};
  const int* bass = kBass[rng.Below(3)];
  // The last draw that shapes the composition. The drums draw their noise later, inside the loop,
  // so changing them leaves the melody, chords and bass alone.
  const bool busy_kick = rng.Below(2) == 0;
  const int steps = beats * 2;
  for (int s = 0; s < steps; ++s) {
    const int bar = s / 8, in_bar = s % 8;
    const int chord = chords[bar % 4];
    const double t = s * step;
    // Bass: eighths on the chord's root, fifth and octave.
    const int b = bass[in_bar];
    tr.Note(t, step * 0.8, pitch(chord, 0) + (b == 7 ? 12 : b == 4 ? 7 : 0), Wave::kTriangle, 0.55, 0);
    // Melody.
    const int m = bar % 4 == 3 && in_bar >= 4 ? motif[11 - in_bar] : motif[in_bar];
    if (m >= 0) {
      // A note is held over up to two rests that follow it in the motif: 3, -1, -1, 5 makes the
      // first note three steps long.
      int len = 1;
      while (in_bar + len < 8 && len < 3 && motif[in_bar + len] < 0) ++len;
      tr.Note(t, step * len * 0.9, pitch(chord + m, 2), Wave::kPulse, 0.32, -0.25);
      if (in_bar == 0) tr.Note(t, step * 3.5, pitch(chord + 2, 1), Wave::kSquare, 0.10, 0.3);  // a chord pad
    }
    // Drums.
    if (in_bar % 4 == 0 || (busy_kick && in_bar == 5)) tr.Kick(t, 0.9);
    if (in_bar % 4 == 2) tr.Snare(t, 0.45, rng);
    tr.Hat(t, 0.18, in_bar % 2 == 1, rng);
  }
  if (ending == Ending::kFade) {
    const size_t fade = std::min(tr.frames, size_t(rate / 12));
    // Counts back from the last frame, whose gain is 0. A loop gets no such fade, as its tails
    // already wrap round.
    for (size_t i = 0; i < fade; ++i) {
      const double g = double(i) / double(fade);
      tr.left[tr.frames - 1 - i] *= g;
      tr.right[tr.frames - 1 - i] *= g;
    }
  }
  std::vector<double> mixed;
  mixed.reserve(tr.frames * channels);
  for (size_t i = 0; i < tr.frames; ++i) {
    if (channels == 1) {
      mixed.push_back(tr.left[i] + tr.right[i]);
    } else {
      mixed.push_back(tr.left[i]);
      mixed.push_back(tr.right[i]);
    }
  }
  return ToPcm(mixed, 0.85);
}

// Names must match exactly; out is left alone when none does.
bool EffectByName(const std::string& name, Effect& out) {
  static constexpr std::pair<const char*, Effect> kNames[] = {
      {"shot", Effect::kShot},       {"laser", Effect::kLaser},
      {"missile", Effect::kMissile}, {"explosion", Effect::kExplosion},
      {"blast", Effect::kBlast},     {"hit", Effect::kHit},
      {"item", Effect::kItem},       {"power", Effect::kPower},
      {"cursor", Effect::kCursor},   {"confirm", Effect::kConfirm},
      {"cancel", Effect::kCancel},   {"alarm", Effect::kAlarm},
      {"hum", Effect::kHum}};
  for (const auto& [n, e] : kNames)
    if (name == n) {
      out = e;
      return true;
    }
  return false;
}

std::vector<int16_t> Sound(Effect kind, uint32_t variant, double seconds, uint32_t rate, bool loop) {
  const size_t n = std::max<size_t>(1, size_t(std::llround(seconds * rate)));
  // T comes from the rounded frame count, so u runs from 0 to just under 1. shift runs from 0.71
  // for variant 0 through 1 for variant 6 to 1.33 for variant 11, then repeats.
  const double T = double(n) / rate, shift = std::pow(2.0, double(variant % 12) / 12.0 - 0.5);
  Rng rng(variant + 7 * uint32_t(kind));
  std::vector<double> v(n);
  // State carried from frame to frame: the phase in cycles, the low-pass filter's output and the
  // previous noise value.
  double ph = 0, lp = 0, last = 0;
  // A looping sound becomes the hum whatever kind was asked for, as that case is the one built to
  // join end to start.
  if (loop) kind = Effect::kHum;
  for (size_t i = 0; i < n; ++i) {
    const double t = double(i) / rate, u = t / T;
    double x = 0;
    switch (kind) {
      case Effect::kShot: {
        ph += 1100 * shift * std::pow(0.3, u) / rate;
        x = Square(ph, 0.5) * (1 - u) * (1 - u);
        break;
      }
      case Effect::kLaser: {
        ph += (1900 * shift * std::pow(0.18, u) + 60 * std::sin(kTau * 30 * t)) / rate;
        x = Saw(ph) * (1 - u);
        break;
      }
      case Effect::kMissile: {
        ph += (220 + 500 * u) * shift / rate;
        // The filter opens from 0.05 towards 0.35, so the noise grows brighter as the pitch rises.
        lp += (0.05 + 0.3 * u) * (rng.Noise() - lp);
        x = (0.6 * lp * 3 + 0.4 * Square(ph, 0.5)) * std::min(1.0, 8 * u) * (1 - u);
        break;
      }
      case Effect::kExplosion:
      case Effect::kBlast: {
        const bool big = kind == Effect::kBlast;
        lp += (big ? 0.25 : 0.5) * std::pow(0.08, u) * (rng.Noise() - lp);
        ph += (big ? 38 : 60) * shift * (1 + std::exp(-t * 25)) / rate;
        // Only the blast draws for crackle, as && stops before Below for the explosion; about one
        // frame in 400 gets a spike.
        const double crackle = big && rng.Below(400) == 0 ? rng.Noise() * 2 : 0;
        x = (1.6 * lp + 0.7 * std::sin(kTau * ph) + crackle) * std::exp(-u * (big ? 3.5 : 5));
        break;
      }
      case Effect::kHit: {
        ph += 1700 * shift / rate;
        const double noise = rng.Noise();
        x = (0.5 * std::sin(kTau * ph) + 0.5 * (noise - last)) * std::exp(-u * 9);
        last = noise;
        break;
      }
      case Effect::kItem: {
        static constexpr int kSteps[4] = {0, 4, 7, 12};
        // Each quarter of the sound plays one note of a rising major chord: 72, 76, 79, 84, raised
        // by up to four semitones.
        ph += Midi(72 + kSteps[std::min(3, int(u * 4))] + double(variant % 5)) / rate;
        x = Square(ph, 0.25) * (1 - 0.6 * (u * 4 - std::floor(u * 4)));
        break;
      }
      case Effect::kPower: {
        ph += (300 + 1200 * u) * shift / rate;
        x = Square(ph, 0.5) * (0.6 + 0.4 * std::sin(kTau * 22 * t)) * (1 - u * u);
        break;
      }
      case Effect::kCursor: {
        ph += 1320 * shift / rate;
        x = Square(ph, 0.5) * std::max(0.0, 1 - t / std::min(T, 0.05));
        break;
      }
      case Effect::kConfirm:
      case Effect::kCancel: {
        const bool first = u < 0.4;
        // Confirm steps up a fifth, cancel steps down one. local restarts at the change, so the
        // second note gets its own attack and decay.
        const double note = kind == Effect::kConfirm ? (first ? 81 : 88) : (first ? 76 : 69);
        ph += Midi(note + double(variant % 3)) / rate;
        const double local = first ? u / 0.4 : (u - 0.4) / 0.6;
        x = (std::sin(kTau * ph) + 0.35 * std::sin(2 * kTau * ph)) * std::exp(-local * 4);
        break;
      }
      case Effect::kAlarm: {
        ph += (int(u * 4) % 2 ? 660 : 880) * shift / rate;
        x = Square(ph, 0.5) * 0.8;
        break;
      }
      case Effect::kHum: {
        // Whole cycles in the loop's length, so its end meets its start.
        const double f = std::max(1.0, std::round(140 * shift * T)) / T;
        const double wobble = std::max(1.0, std::round(10 * T)) / T;
        x = (0.6 * std::sin(kTau * f * t) + 0.3 * Square(2 * f * t, 0.3)) * (0.75 + 0.25 * std::sin(kTau * wobble * t));
        break;
      }
    }
    v[i] = x;
  }
  // A few samples of fade at the ends keep one-shots free of clicks.
  if (!loop) {
    // Below four samples fade is 0 and the loop does not run, so there is no division by zero.
    const size_t fade = std::min<size_t>(n / 4, 32);
    for (size_t i = 0; i < fade; ++i) {
      v[i] *= double(i) / double(fade);
      v[n - 1 - i] *= double(i) / double(fade);
    }
  }
  // Quiet enough that the shots of two ships, the explosions and the music
  // at once stay under full scale.
  return ToPcm(v, 0.2);
}

}  // namespace synth
