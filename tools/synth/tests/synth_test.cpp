// The synthesiser: the same arguments give the same samples, loops meet
// their start, tunes have a beat rather than a steady level, and the
// effect kinds sound different from each other.
#include "tools/synth/synth.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <set>

#include "tools/audio_input/audio_input.h"

namespace {

// Root mean square of samples [from, from + n).
double Rms(const std::vector<int16_t>& v, size_t from, size_t n) {
  double sum = 0;
  for (size_t i = from; i < from + n && i < v.size(); ++i) sum += double(v[i]) * v[i];
  return std::sqrt(sum / double(n));
}

TEST(Synth, SameArgumentsSameSamplesOtherSeedsOtherTunes) {
  const auto a = synth::Tune(3, 2.0, 22050, 2, synth::Ending::kLoop);
  EXPECT_EQ(a, synth::Tune(3, 2.0, 22050, 2, synth::Ending::kLoop));
  EXPECT_EQ(a.size(), size_t(2 * 44100));
  EXPECT_NE(a, synth::Tune(4, 2.0, 22050, 2, synth::Ending::kLoop));
  EXPECT_EQ(synth::Sound(synth::Effect::kExplosion, 5, 0.3, 22050, false),
            synth::Sound(synth::Effect::kExplosion, 5, 0.3, 22050, false));
}

// A steady tone has the same level in every sixteenth of a second; a tune
// with a beat does not.
TEST(Synth, TunesHaveABeat) {
  for (uint32_t seed : {0u, 16u, 42u}) {
    const auto t = synth::Tune(seed, 4.0, 22050, 1, synth::Ending::kLoop);
    double lo = 1e9, hi = 0;
    for (size_t w = 0; w + 1378 <= t.size(); w += 1378) {
      lo = std::min(lo, Rms(t, w, 1378));
      hi = std::max(hi, Rms(t, w, 1378));
    }
    EXPECT_GT(hi, 2 * lo) << "seed " << seed;
  }
}

// A loop's last sample leads into its first as smoothly as neighbours
// inside it do; a tune that plays once fades to silence.
TEST(Synth, LoopsMeetTheirStartOneShotsEndSilent) {
  auto seamless = [](const std::vector<int16_t>& v) {
    int largest = 0;
    for (size_t i = 1; i < v.size(); ++i) largest = std::max(largest, std::abs(v[i] - v[i - 1]));
    return std::abs(v.front() - v.back()) <= largest;
  };
  EXPECT_TRUE(seamless(synth::Tune(7, 3.0, 22050, 1, synth::Ending::kLoop)));
  for (uint32_t variant : {0u, 3u, 11u}) {
    EXPECT_TRUE(seamless(synth::Sound(synth::Effect::kHum, variant, 0.2, 22050, true))) << variant;
    // Asked to loop, any kind becomes a hum.
    EXPECT_EQ(synth::Sound(synth::Effect::kShot, variant, 0.2, 22050, true),
              synth::Sound(synth::Effect::kHum, variant, 0.2, 22050, true));
  }
  const auto once = synth::Tune(7, 3.0, 22050, 1, synth::Ending::kFade);
  EXPECT_EQ(once.back(), 0);
  const auto shot = synth::Sound(synth::Effect::kShot, 0, 0.1, 22050, false);
  EXPECT_EQ(shot.back(), 0);
}

TEST(Synth, EffectKindsDiffer) {
  const char* names[] = {"shot",  "laser",  "missile", "explosion", "blast", "hit", "item",
                         "power", "cursor", "confirm", "cancel",    "alarm", "hum"};
  std::set<std::vector<int16_t>> seen;
  for (const char* n : names) {
    synth::Effect e{};
    ASSERT_TRUE(synth::EffectByName(n, e)) << n;
    const auto s = synth::Sound(e, 1, 0.25, 22050, false);
    EXPECT_GT(Rms(s, 0, s.size()), 500) << n;
    seen.insert(s);
  }
  EXPECT_EQ(seen.size(), std::size(names));
  synth::Effect e{};
  EXPECT_FALSE(synth::EffectByName("bang", e));
}

// The sound builders' inputs name tunes and effects; bad ones are refused.
TEST(Synth, InputsNameTunesAndEffects) {
  struct Case {
    const char* spec;
    bool ok;
    uint32_t rate, channels;
    size_t frames;
  };
  const Case cases[] = {
      {"tune:1:0.5:22050:2:1", true, 22050, 2, 11025},
      {"tune:1:0.5", true, 44100, 1, 22050},
      {"sfx:explosion:3:0.25:22050", true, 22050, 1, 5513},
      {"sfx:hum:3:0.1:22050:1", true, 22050, 1, 2205},
      {"tune:1:0.5:22050:2:3", false, 0, 0, 0},
      {"tune:1:0", false, 0, 0, 0},
      {"sfx:bang:1:0.1", false, 0, 0, 0},
      {"sfx:shot:1", false, 0, 0, 0},
      {"sfx:shot:1:0.1:22050:2", false, 0, 0, 0},
  };
  for (const Case& c : cases) {
    tools::Pcm pcm;
    std::string error;
    EXPECT_EQ(tools::LoadPcm(c.spec, pcm, error), c.ok) << c.spec << ": " << error;
    if (!c.ok) {
      EXPECT_FALSE(error.empty()) << c.spec;
      continue;
    }
    EXPECT_EQ(pcm.rate, c.rate) << c.spec;
    EXPECT_EQ(pcm.channels, c.channels) << c.spec;
    EXPECT_EQ(pcm.frames(), c.frames) << c.spec;
  }
}

}  // namespace
