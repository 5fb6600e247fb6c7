// The voice mixer: ADPCM playback, pitch, envelopes, loops, volumes and
// bad input; and a long random session whose output is pinned, so that
// reworking the mixer cannot change one bit of what it plays.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <random>
#include <vector>

#include "console/sas.h"
#include "platform/adpcm.h"
#include "sas/sas_kernels.h"
#include "tools/adpcm_encoder/adpcm_encoder.h"

namespace {

SasCore g_core;
constexpr int kGrain = 256;

// Module memory for what the mixer reads and writes.
template <typename T>
T* Copy(const std::vector<T>& v) {
  T* p = new T[v.size()];
  std::copy(v.begin(), v.end(), p);
  return p;
}

std::vector<int16_t> Sine(int n, double period, double amp) {
  std::vector<int16_t> s(size_t(n), 0);
  for (int i = 0; i < n; ++i) s[size_t(i)] = int16_t(std::lround(amp * std::sin(2 * std::numbers::pi * i / period)));
  return s;
}

// A voice at full volume with an instant attack and no decay.
void SetUpVoice(int voice, const std::vector<uint8_t>& sample, bool loop, int pitch = PSP_SAS_PITCH_BASE) {
  ASSERT_EQ(__sceSasSetVoice(&g_core, voice, Copy(sample), int(sample.size()), loop ? 1 : 0), 0);
  ASSERT_EQ(__sceSasSetPitch(&g_core, voice, pitch), 0);
  ASSERT_EQ(__sceSasSetADSR(&g_core, voice, 15, 0x40000000, 0, 0, 0x40000000), 0);
  ASSERT_EQ(__sceSasSetVolume(&g_core, voice, 0x1000, 0x1000, 0, 0), 0);
}

// Mixes `grains` grains; returns the left channel.
std::vector<int16_t> Mix(int grains) {
  auto* out = new int16_t[kGrain * 2];
  std::vector<int16_t> left;
  for (int g = 0; g < grains; ++g) {
    EXPECT_EQ(__sceSasCore(&g_core, out), 0);
    for (int i = 0; i < kGrain; ++i) left.push_back(out[2 * i]);
  }
  delete[] out;
  return left;
}

bool Ended(int voice) { return (__sceSasGetEndFlag(&g_core) >> voice) & 1; }

class Sas : public testing::Test {
 protected:
  void SetUp() override { ASSERT_EQ(__sceSasInit(&g_core, kGrain, 32, PSP_SAS_OUTPUTMODE_STEREO, 44100), 0); }
  void TearDown() override { __sceSasExit(&g_core); }
};

TEST_F(Sas, AnEncodedSineDecodesCloseToTheOriginal) {
  std::vector<int16_t> sine = Sine(28 * 40, 50.0, 12000);
  std::vector<uint8_t> adpcm = tools::adpcm::Encode(sine.data(), sine.size());
  SetUpVoice(0, adpcm, false);
  ASSERT_EQ(__sceSasSetKeyOn(&g_core, 0), 0);
  std::vector<int16_t> out = Mix(5);
  double signal = 0, noise = 0;
  for (size_t i = 0; i < sine.size(); ++i) {
    signal += double(sine[i]) * sine[i];
    noise += double(sine[i] - out[i]) * (sine[i] - out[i]);
  }
  EXPECT_GT(10 * std::log10(signal / noise), 30.0);  // dB
  // The sample has ended and what follows is silence.
  EXPECT_TRUE(Ended(0));
  for (size_t i = sine.size(); i < out.size(); ++i) ASSERT_EQ(out[i], 0) << i;
}

TEST_F(Sas, PitchHalfPlaysAtHalfRate) {
  std::vector<int16_t> ramp(28 * 8);
  for (size_t i = 0; i < ramp.size(); ++i) ramp[i] = int16_t(i * 100);
  std::vector<uint8_t> adpcm = tools::adpcm::Encode(ramp.data(), ramp.size());
  std::vector<int16_t> decoded = tools::adpcm::Decode(adpcm);
  SetUpVoice(3, adpcm, false, 0x800);
  __sceSasSetKeyOn(&g_core, 3);
  std::vector<int16_t> out = Mix(1);
  for (size_t k = 0; k < 128; ++k) {
    ASSERT_EQ(out[2 * k], decoded[k]) << k;
    ASSERT_EQ(out[2 * k + 1], (decoded[k] + decoded[k + 1]) / 2) << k;  // half-way between
  }
  // 224 samples take 448 output samples: still sounding after one grain,
  // over after two.
  EXPECT_FALSE(Ended(3));
  Mix(1);
  EXPECT_TRUE(Ended(3));
}

TEST_F(Sas, KeyOnShowsAtTheNextMixAndKeyOffReleasesToSilence) {
  std::vector<int16_t> level(28 * 4, 8000);
  SetUpVoice(5, tools::adpcm::Encode(level.data(), level.size(), {.loop = true}), true);
  // Linear release over 1000 samples.
  ASSERT_EQ(__sceSasSetADSR(&g_core, 5, PSP_SAS_ADSR_RELEASE, 0, 0, 0, 0x40000000 / 1000), 0);
  __sceSasSetKeyOn(&g_core, 5);
  EXPECT_TRUE(Ended(5));  // not yet mixed
  Mix(8);                 // loops: sounds on
  EXPECT_FALSE(Ended(5));
  EXPECT_EQ(__sceSasGetEnvelopeHeight(&g_core, 5), PSP_SAS_ENVELOPE_HEIGHT_MAX);
  __sceSasSetKeyOff(&g_core, 5);
  std::vector<int16_t> out = Mix(3);
  EXPECT_FALSE(Ended(5));  // 768 samples into the release
  EXPECT_GT(out[0], out[500]);
  EXPECT_GT(out[500], out[767]);
  EXPECT_GT(out[767], 0);
  out = Mix(1);
  EXPECT_TRUE(Ended(5));
  EXPECT_EQ(__sceSasGetEnvelopeHeight(&g_core, 5), 0);
  EXPECT_EQ(out[255], 0);
  for (int16_t s : Mix(1)) ASSERT_EQ(s, 0);
}

TEST_F(Sas, ALoopedSampleLoopsAtItsLoopBlock) {
  // Four blocks without prediction, block b at level 256 * (b + 1); the loop
  // starts at the third and ends with the fourth.
  std::vector<uint8_t> blocks(16 * 4);
  for (int b = 0; b < 4; ++b) {
    blocks[size_t(b) * 16] = 4;  // filter 0, shift 4
    for (int i = 2; i < 16; ++i) blocks[size_t(b) * 16 + size_t(i)] = uint8_t((b + 1) * 0x11);
  }
  blocks[2 * 16 + 1] = pf::adpcm::kFlagLoopStart;
  blocks[3 * 16 + 1] = pf::adpcm::kFlagLoopEnd | pf::adpcm::kFlagLoopRepeat;
  auto level = [](int block) { return int16_t(256 * (block + 1)); };
  SetUpVoice(1, blocks, true);
  __sceSasSetKeyOn(&g_core, 1);
  std::vector<int16_t> out = Mix(2);
  EXPECT_FALSE(Ended(1));
  for (int i = 0; i < 112; ++i) ASSERT_EQ(out[size_t(i)], level(i / 28)) << i;
  for (int i = 112; i < 512; ++i) ASSERT_EQ(out[size_t(i)], level(2 + (i - 112) / 28 % 2)) << i;

  // The same sample with the voice's loop off plays once.
  SetUpVoice(1, blocks, false);
  __sceSasSetKeyOn(&g_core, 1);
  out = Mix(1);
  EXPECT_TRUE(Ended(1));
  EXPECT_EQ(out[111], level(3));
  EXPECT_EQ(out[112], 0);
}

TEST_F(Sas, TwoVoicesMixWithTheirVolumes) {
  std::vector<int16_t> a(28 * 20, 6000), b(28 * 20, -2000);
  SetUpVoice(0, tools::adpcm::Encode(a.data(), a.size()), false);
  SetUpVoice(31, tools::adpcm::Encode(b.data(), b.size()), false);
  __sceSasSetVolume(&g_core, 0, 0x800, 0x1000, 0, 0);   // half on the left
  __sceSasSetVolume(&g_core, 31, 0x1000, 0x400, 0, 0);  // a quarter on the right
  __sceSasSetKeyOn(&g_core, 0);
  __sceSasSetKeyOn(&g_core, 31);
  auto* out = new int16_t[kGrain * 2];
  __sceSasCore(&g_core, out);
  std::vector<int16_t> da = tools::adpcm::Decode(tools::adpcm::Encode(a.data(), a.size()));
  std::vector<int16_t> db = tools::adpcm::Decode(tools::adpcm::Encode(b.data(), b.size()));
  for (int i = 0; i < kGrain; ++i) {
    ASSERT_EQ(out[2 * i], (da[size_t(i)] * 0x800 >> 12) + db[size_t(i)]) << i;
    ASSERT_EQ(out[2 * i + 1], da[size_t(i)] + (db[size_t(i)] * 0x400 >> 12)) << i;
  }
  EXPECT_EQ(__sceSasGetEndFlag(&g_core), int(0x7FFFFFFE));
}

TEST_F(Sas, BadCallsAreRefusedAndAVoiceNeverReadsPastItsSample) {
  static uint8_t in_image[64];
  int stack_sample[16];
  EXPECT_EQ(__sceSasSetVoice(&g_core, 32, in_image, 16, 0), sce_err::kSasInvalidVoice);
  EXPECT_EQ(__sceSasSetVoice(&g_core, 0, in_image, 24, 0), sce_err::kSasInvalidSize);
  EXPECT_EQ(__sceSasSetVoice(&g_core, 0, in_image, 0, 0), sce_err::kSasInvalidSize);
  EXPECT_EQ(__sceSasSetVoice(&g_core, 0, in_image, 16, 2), sce_err::kSasInvalidLoopMode);
  // Outside module memory (the host's stack), or running off its end.
  EXPECT_EQ(__sceSasSetVoice(&g_core, 0, stack_sample, 16, 0), sce_err::kSasBadAddress);
  EXPECT_EQ(__sceSasSetVoice(&g_core, 0, reinterpret_cast<void*>(0x00013FF0), 32, 0), sce_err::kSasBadAddress);
  EXPECT_EQ(__sceSasSetPitch(&g_core, 0, 0x4001), sce_err::kSasInvalidPitch);
  EXPECT_EQ(__sceSasSetVolume(&g_core, 0, 0x1001, 0, 0, 0), sce_err::kSasInvalidVolume);
  EXPECT_EQ(__sceSasSetADSRmode(&g_core, 0, 1, 6, 0, 0, 0), sce_err::kSasInvalidAdsrCurveMode);
  EXPECT_EQ(__sceSasSetADSR(&g_core, 0, 1, -1, 0, 0, 0), sce_err::kSasInvalidAdsrRate);
  EXPECT_EQ(__sceSasCore(nullptr, in_image), sce_err::kSasNotInit);
  EXPECT_EQ(__sceSasInit(reinterpret_cast<SasCore*>(in_image + 1), 256, 32, 0, 44100), sce_err::kSasBadAddress);
  EXPECT_EQ(__sceSasInit(&g_core, 100, 32, 0, 44100), sce_err::kSasInvalidGrain);

  // Loud blocks with no end flag, the sample exactly as long as they are: the
  // voice plays them and stops at the end of its size.
  std::vector<uint8_t> blocks(16 * 3, 0x77);
  for (int b = 0; b < 3; ++b) {
    blocks[size_t(b) * 16] = 0x00;  // filter 0, shift 0
    blocks[size_t(b) * 16 + 1] = 0;
  }
  SetUpVoice(2, blocks, false);
  __sceSasSetKeyOn(&g_core, 2);
  std::vector<int16_t> out = Mix(1);
  EXPECT_TRUE(Ended(2));
  EXPECT_EQ(out[10], 0x7000);
  for (size_t i = 84; i < out.size(); ++i) ASSERT_EQ(out[i], 0) << i;
}

// Random ADPCM blocks (saturating residuals, every filter and shift); some
// carry loop flags, a few random ones (early ends, loops without repeat).
std::vector<uint8_t> RandomSample(std::mt19937& rng, int blocks) {
  std::vector<uint8_t> b(size_t(blocks) * 16);
  for (uint8_t& x : b) x = uint8_t(rng());
  for (int i = 0; i < blocks; ++i) {
    uint8_t& flags = b[size_t(i) * 16 + 1];
    uint32_t r = rng() % 16;
    flags = r == 0 ? uint8_t(rng() % 8) : 0;
  }
  if (blocks > 2 && rng() % 2) {
    b[size_t(rng() % uint32_t(blocks - 1)) * 16 + 1] |= pf::adpcm::kFlagLoopStart;
    b[size_t(blocks - 1) * 16 + 1] = pf::adpcm::kFlagLoopEnd | pf::adpcm::kFlagLoopRepeat;
  }
  return b;
}

// Mixes 600 grains of random calls; returns a hash of all that came out.
uint64_t RandomSession() {
  std::mt19937 rng(1234);
  auto pick = [&](std::initializer_list<int> xs) { return *(xs.begin() + rng() % xs.size()); };
  std::vector<std::vector<uint8_t>> samples;
  for (int i = 0; i < 12; ++i) samples.push_back(RandomSample(rng, 1 + int(rng() % 60)));
  std::vector<const uint8_t*> placed;
  for (const auto& s : samples) placed.push_back(Copy(s));
  auto* out = new int16_t[0x800 * 2];
  auto* heights = new int[32];
  uint64_t hash = 14695981039346656037ull;
  auto add = [&](uint32_t x) {
    for (int k = 0; k < 4; ++k) hash = (hash ^ ((x >> (8 * k)) & 0xFF)) * 1099511628211ull;
  };
  int grain = kGrain;
  for (int round = 0; round < 600; ++round) {
    for (int e = int(rng() % 6); e > 0; --e) {
      const int v = int(rng() % 32);
      switch (rng() % 9) {
        case 0:
        case 1: {
          const size_t s = rng() % samples.size();
          __sceSasSetVoice(&g_core, v, placed[s], int(samples[s].size()), int(rng() % 2));
          __sceSasSetPitch(&g_core, v, pick({1, 0x123, 0x800, 0xC40, 0xFFF, 0x1000, 0x1001, 0x2345, 0x4000}));
          __sceSasSetKeyOn(&g_core, v);
          break;
        }
        case 2: __sceSasSetKeyOff(&g_core, v); break;
        case 3: __sceSasSetPitch(&g_core, v, 1 + int(rng() % 0x4000)); break;
        case 4: {
          auto vol = [&] { return int(rng() % 0x2001) - 0x1000; };
          __sceSasSetVolume(&g_core, v, vol(), vol(), vol(), vol());
          break;
        }
        case 5: {
          auto rate = [&] { return pick({0, 1, 100, 0x10000, 0x1000000, 0x40000000, 0x7FFFFFFF}); };
          __sceSasSetADSR(&g_core, v, 15, rate(), rate(), rate(), rate());
          auto mode = [&] { return int(rng() % 6); };
          __sceSasSetADSRmode(&g_core, v, 15, mode(), mode(), mode(), mode());
          __sceSasSetSL(&g_core, v, int(rng() % (PSP_SAS_ENVELOPE_HEIGHT_MAX + 1u)));
          break;
        }
        case 6: __sceSasSetSimpleADSR(&g_core, v, int(rng() & 0xFFFF), int(rng() & 0xFFFF)); break;
        case 7:
          __sceSasRevType(&g_core, int(rng() % 10) - 1);
          __sceSasRevParam(&g_core, int(rng() % 128), int(rng() % 128));
          __sceSasRevEVOL(&g_core, int(rng() % 0x1001), int(rng() % 0x1001));
          __sceSasRevVON(&g_core, int(rng() % 4 != 0), int(rng() % 2));
          break;
        default:
          grain = pick({0x40, 0x100, 0x1E0, 0x800});
          __sceSasSetGrain(&g_core, grain);
          break;
      }
    }
    if (rng() % 3 == 0) {
      for (int k = 0; k < 2 * grain; ++k) out[k] = int16_t(rng());
      EXPECT_EQ(__sceSasCoreWithMix(&g_core, out, int(rng() % 0x1001), int(rng() % 0x1001)), 0);
    } else {
      EXPECT_EQ(__sceSasCore(&g_core, out), 0);
    }
    for (int k = 0; k < 2 * grain; ++k) add(uint16_t(out[k]));
    add(uint32_t(__sceSasGetEndFlag(&g_core)));
    __sceSasGetAllEnvelopeHeights(&g_core, heights);
    for (int k = 0; k < 32; ++k) add(uint32_t(heights[k]));
  }
  delete[] out;
  delete[] heights;
  for (const uint8_t* p : placed) delete[] p;
  return hash;
}

TEST_F(Sas, ARandomSessionMixesToItsPinnedOutput) {
  // The processor's fast kernels and the portable ones alike.
  for (bool portable : {false, true}) {
    pf::sas::UsePortableKernels(portable);
    ASSERT_EQ(__sceSasInit(&g_core, kGrain, 32, PSP_SAS_OUTPUTMODE_STEREO, 44100), 0);
    EXPECT_EQ(RandomSession(), 0xa2bf8a884a1d69d9ull) << (portable ? "portable" : "fast");
  }
  pf::sas::UsePortableKernels(false);
}

}  // namespace
