// The voice mixer.
//
// Each voice decodes its ADPCM sample block by block as it plays, steps
// through it at its pitch (linear interpolation between samples), shapes it
// with its envelope and adds it, at its volumes, to the dry mix and to the
// reverb send. Key on and key off take effect at the next mix, as they do on
// the console; the end flags show what the last mix left sounding.
//
// The reverb is an approximation: one feedback delay line whose length and
// feedback depend on the type (echo and delay take theirs from the
// parameters). The titles run with the reverb output off.
#include "console/sas.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "platform/adpcm.h"
#include "platform/kern.h"
#include "platform/module_memory.h"
#include "sas/sas_kernels.h"

namespace pf::sas {
namespace {

constexpr int kMaxGrain = 0x800;
constexpr int32_t kHeightMax = PSP_SAS_ENVELOPE_HEIGHT_MAX;
// Below this height the envelope is inaudible (its gain rounds to 0).
constexpr int32_t kHeightAudible = 1 << 15;

enum class Phase : uint8_t { kAttack, kDecay, kSustain, kRelease };

struct Envelope {
  int32_t rate[4] = {0, 0, 0, 0};
  uint8_t mode[4] = {PSP_SAS_ADSR_CURVE_MODE_LINEAR_INCREASE, PSP_SAS_ADSR_CURVE_MODE_LINEAR_DECREASE,
                     PSP_SAS_ADSR_CURVE_MODE_LINEAR_INCREASE, PSP_SAS_ADSR_CURVE_MODE_LINEAR_DECREASE};
  int32_t sustain_level = 0x100;
  int32_t height = 0;
  Phase phase = Phase::kAttack;
};

bool Decreasing(int mode) {
  return mode == PSP_SAS_ADSR_CURVE_MODE_LINEAR_DECREASE || mode == PSP_SAS_ADSR_CURVE_MODE_EXPONENT_DECREASE;
}

// One sample's move of the height along a curve.
inline int64_t Walk(int64_t h, int mode, int64_t r) {
  switch (mode) {
    case PSP_SAS_ADSR_CURVE_MODE_LINEAR_INCREASE:
      return h + r;
    case PSP_SAS_ADSR_CURVE_MODE_LINEAR_DECREASE:
      return h - r;
    case PSP_SAS_ADSR_CURVE_MODE_LINEAR_BENT:
      return h + (h < kHeightMax / 4 * 3 ? r : r / 4);
    case PSP_SAS_ADSR_CURVE_MODE_EXPONENT_DECREASE: {
      if (r == 0) return h;
      int64_t next = h - ((h * r) >> 31) - 1;
      return next < kHeightAudible ? 0 : next;
    }
    case PSP_SAS_ADSR_CURVE_MODE_EXPONENT_INCREASE: {
      if (r == 0) return h;
      int64_t next = h + (((kHeightMax - h) * r) >> 30) + 1;
      return kHeightMax - next < kHeightAudible ? kHeightMax : next;
    }
    default:  // direct
      return r;
  }
}

// Steps the envelope one sample; false when the release has reached silence.
inline bool StepEnvelope(Envelope& e) {
  int i = int(e.phase);
  int mode = e.mode[i];
  int64_t h = Walk(e.height, mode, e.rate[i]);
  switch (e.phase) {
    case Phase::kAttack:
      if (mode == PSP_SAS_ADSR_CURVE_MODE_DIRECT || h >= kHeightMax) e.phase = Phase::kDecay;
      break;
    case Phase::kDecay:
      if (mode == PSP_SAS_ADSR_CURVE_MODE_DIRECT || (Decreasing(mode) ? h <= e.sustain_level : h >= kHeightMax)) {
        e.phase = Phase::kSustain;
      }
      break;
    case Phase::kSustain:
      break;
    case Phase::kRelease:
      if (h <= 0) {
        e.height = 0;
        return false;
      }
      break;
  }
  e.height = int32_t(std::clamp<int64_t>(h, 0, kHeightMax));
  return true;
}

struct Voice {
  // Settings.
  const uint8_t* vag = nullptr;
  uint32_t blocks = 0;
  bool loop = false;
  int32_t pitch = PSP_SAS_PITCH_BASE;
  int32_t vol[4] = {PSP_SAS_VOL_MAX, PSP_SAS_VOL_MAX, PSP_SAS_VOL_MAX, PSP_SAS_VOL_MAX};  // l, r, send l, send r
  Envelope env;
  bool key_on = false;  // pending for the next mix
  bool key_off = false;

  // Playing.
  bool playing = false;
  const uint8_t* play_vag = nullptr;
  uint32_t play_blocks = 0;
  bool play_loop = false;
  uint32_t next_block = 0;
  uint32_t loop_block = 0;
  bool data_end = false;  // the last block has been decoded
  pf::adpcm::History hist;
  int16_t decoded[pf::adpcm::kBlockSamples];
  int pos = pf::adpcm::kBlockSamples;  // next sample of `decoded`
  int avail = 0;
  int32_t cur = 0, nxt = 0;  // the samples the play position lies between
  bool tail = false;         // nxt lies past the data
  uint32_t frac = 0;         // between them, in 4096ths
};

struct Mixer {
  SasCore* core = nullptr;
  int grain = PSP_SAS_GRAIN_SAMPLES;
  int max_voices = PSP_SAS_VOICES_MAX;
  int output_mode = PSP_SAS_OUTPUTMODE_STEREO;
  std::array<Voice, PSP_SAS_VOICES_MAX> voices;
  uint32_t end_flags = 0xFFFFFFFFu;
  // Reverb.
  int rev_type = PSP_SAS_EFFECT_TYPE_OFF;
  int rev_vol[2] = {0, 0};
  int rev_delay = 0;
  int rev_feedback = 0;
  bool dry = true;
  bool wet = false;
  bool hooked = false;
};

Mixer g;
constexpr int kDelayMax = 22050;
int32_t g_dry[kMaxGrain * 2];
int32_t g_send[kMaxGrain * 2];
int16_t g_delay[kDelayMax * 2];
int g_delay_pos = 0;

void ResetMixer() {
  bool hooked = g.hooked;
  g = Mixer{};
  g.hooked = hooked;
  std::memset(g_delay, 0, sizeof g_delay);
  g_delay_pos = 0;
}

// Steps the voice to its next block and returns it (to be decoded into
// v.decoded); null at the end of its data.
const uint8_t* NextBlock(Voice& v) {
  using namespace pf::adpcm;
  if (v.data_end) return nullptr;
  if (v.next_block >= v.play_blocks) {
    if (!v.play_loop) return nullptr;
    v.next_block = v.loop_block;  // runs off the end: repeat from the loop start
  }
  const uint8_t* b = v.play_vag + size_t(v.next_block) * kBlockBytes;
  uint8_t flags = b[1];
  if (IsEndBlock(flags)) return nullptr;
  if (flags & kFlagLoopStart) v.loop_block = v.next_block;
  v.pos = 0;
  v.avail = kBlockSamples;
  v.next_block++;
  if (flags & kFlagLoopEnd) {
    if (!(flags & kFlagLoopRepeat)) {
      v.data_end = true;
    } else if (v.play_loop) {
      v.next_block = v.loop_block;
    }
  }
  return b;
}

// Decodes the voice's next block; false at the end of its data.
bool DecodeNext(Voice& v) {
  const uint8_t* b = NextBlock(v);
  if (b) pf::adpcm::DecodeBlock(b, v.decoded, v.hist);
  return b != nullptr;
}

inline bool NextSample(Voice& v, int32_t& s) {
  if (v.pos >= v.avail && !DecodeNext(v)) return false;
  s = v.decoded[v.pos++];
  return true;
}

void Stop(Voice& v) { v.playing = false; }

void KeyOnNow(Voice& v) {
  v.play_vag = v.vag;
  v.play_blocks = v.blocks;
  v.play_loop = v.loop;
  v.next_block = 0;
  v.loop_block = 0;
  v.data_end = false;
  v.hist = {};
  v.pos = v.avail = 0;
  v.frac = 0;
  v.env.height = 0;
  v.env.phase = Phase::kAttack;
  v.tail = false;
  v.playing = v.play_vag && NextSample(v, v.cur);
  if (v.playing && !NextSample(v, v.nxt)) {
    v.nxt = 0;
    v.tail = true;
  }
}

// Fills the envelope's gains (0..32768) for the next n samples, the height
// moving first; returns how many there are before the release reaches
// silence. Straight-line stretches run without the per-sample checks.
int FillGains(Envelope& e, int32_t* gains, int n) {
  int i = 0;
  while (i < n) {
    int ph = int(e.phase);
    int mode = e.mode[ph];
    if (mode == PSP_SAS_ADSR_CURVE_MODE_LINEAR_INCREASE || mode == PSP_SAS_ADSR_CURVE_MODE_LINEAR_DECREASE) {
      int64_t h = e.height;
      int64_t d = mode == PSP_SAS_ADSR_CURVE_MODE_LINEAR_INCREASE ? e.rate[ph] : -int64_t(e.rate[ph]);
      // Held at a limit it cannot pass: constant.
      if ((d > 0 && h == kHeightMax && e.phase != Phase::kAttack) ||
          (d < 0 && h == 0 && e.phase != Phase::kRelease)) {
        d = 0;
      }
      // Steps before the height reaches the next limit (a phase change or a
      // clamp); those go straight, the one that reaches it goes the long way.
      int64_t free_steps = n - i;
      if (d > 0) {
        free_steps = std::min<int64_t>(free_steps, (kHeightMax - h + d - 1) / d - 1);
      } else if (d < 0) {
        int64_t lo = e.phase == Phase::kDecay ? e.sustain_level : 0;
        free_steps = std::min<int64_t>(free_steps, (h - lo - d - 1) / -d - 1);
      }
      // The heights stay within 0..kHeightMax: 32 bits do, and vectorise.
      // (None when the height is already past the limit.)
      const int steps = int(std::max<int64_t>(free_steps, 0));
      uint32_t hh = uint32_t(h);
      const uint32_t dd = uint32_t(d);
      int32_t* to = gains + i;
      for (int k = 0; k < steps; ++k) {
        hh += dd;
        to[k] = int32_t(hh) >> 15;
      }
      i += steps;
      e.height = int32_t(hh);
      if (i == n) break;
    }
    if (!StepEnvelope(e)) return i;
    gains[i++] = e.height >> 15;
  }
  return n;
}

// The samples a voice plays in one grain, s[k] lying k steps past its
// current one: enough for the largest grain at the highest pitch.
constexpr int kMaxSteps = int((0xFFFu + uint32_t(kMaxGrain) * PSP_SAS_PITCH_MAX) >> 12);
constexpr int kMaxSpan = kMaxSteps + 2;

// A playing voice's grain between the mixer's passes.
struct Part {
  Voice* v;
  int16_t* span;    // from the voice's current sample on
  int32_t* gains;   // the envelope's, for the audible samples
  int audible;      // samples before the release reaches silence
  int steps;        // the play position's steps over them
  int need;         // samples to fetch after the current pair
  int got;
};

// The parts' spans and gains, one after another (a grain's fit in the
// caches, however many voices play). The mixing reads a little past a span.
constexpr int kSpanRound = 16;
alignas(64) int16_t g_spans[PSP_SAS_VOICES_MAX * (kMaxSpan + kSpanRound) + 32];
alignas(64) int32_t g_gains[PSP_SAS_VOICES_MAX * kMaxGrain];

// Fetches every part's samples. Each takes what its decoded block still
// holds; those that need more decode their next blocks side by side (each
// block's prediction is one long dependency chain: a voice alone leaves the
// processor idle).
void FetchAll(Part* parts, int count) {
  BlockJob jobs[PSP_SAS_VOICES_MAX];
  for (;;) {
    int n = 0;
    for (int k = 0; k < count; ++k) {
      Part& p = parts[k];
      Voice& v = *p.v;
      if (p.got == p.need) continue;
      const int t = std::min(v.avail - v.pos, p.need - p.got);
      std::memcpy(p.span + 2 + p.got, v.decoded + v.pos, sizeof(int16_t) * size_t(t));
      v.pos += t;
      p.got += t;
      if (p.got == p.need) continue;
      const uint8_t* b = NextBlock(v);
      if (b) {
        jobs[n++] = {b, v.decoded, &v.hist};
      } else {
        p.need = p.got;  // the data has run out
      }
    }
    if (n == 0) return;
    for (int k = 0; k < n; k += kDecodeLanes) DecodeBlocks(jobs + k, std::min(kDecodeLanes, n - k));
  }
}

// Starts a playing voice's grain: its envelope, and how far it will step.
void BeginPart(Part& p, Voice& v, int n, int16_t*& spans, int32_t*& gains) {
  p.v = &v;
  p.gains = gains;
  gains += n;
  p.audible = FillGains(v.env, p.gains, n);
  p.steps = int((v.frac + uint32_t(p.audible) * uint32_t(v.pitch)) >> 12);
  p.span = spans;
  spans += (p.steps + 2 + kSpanRound - 1) / kSpanRound * kSpanRound;
  p.span[0] = int16_t(v.cur);
  p.span[1] = int16_t(v.nxt);
  p.need = v.tail ? 0 : p.steps;
  p.got = 0;
}

// Mixes a part into the dry mix (and the send when wanted). A voice whose
// data runs out plays on towards 0 until the position would pass it, and
// ends there.
void MixPart(const Part& p, int n, bool send) {
  Voice& v = *p.v;
  const uint32_t pitch = uint32_t(v.pitch);
  const uint32_t frac = v.frac;
  const int steps = p.steps;
  int16_t* s = p.span;
  // The samples there are; s[have], when within reach, is the 0 past them.
  const int have = v.tail ? 1 : 2 + p.got;
  const bool runs_out = have <= steps + 1;
  if (runs_out) s[have] = 0;
  int m = p.audible;
  if (runs_out) m = int(std::min<uint32_t>(uint32_t(m), (uint32_t(have) * 0x1000 - frac + pitch - 1) / pitch));
  MixSpan(s, p.gains, m, frac, pitch, v.vol, g_dry, send ? g_send : nullptr);
  if (p.audible < n || (runs_out && steps >= have)) {
    Stop(v);
    return;
  }
  v.cur = s[steps];
  v.nxt = s[steps + 1];
  v.tail = runs_out;
  v.frac = (frac + uint32_t(p.audible) * pitch) & 0xFFF;
}

// The reverb's delay length and feedback (in 128ths) for the current type.
void ReverbShape(int& delay, int& feedback) {
  static constexpr int kDelay[] = {1800, 1000, 2400, 4200, 9000, 11000, 0, 0, 600};
  static constexpr int kFeedback[] = {40, 30, 45, 55, 70, 75, 0, 0, 90};
  if (g.rev_type == PSP_SAS_EFFECT_TYPE_ECHO || g.rev_type == PSP_SAS_EFFECT_TYPE_DELAY) {
    delay = std::max(1, g.rev_delay * 128);
    feedback = g.rev_type == PSP_SAS_EFFECT_TYPE_ECHO ? g.rev_feedback : 0;
  } else {
    delay = kDelay[g.rev_type];
    feedback = kFeedback[g.rev_type];
  }
  delay = std::min(delay, kDelayMax);
}

void Reverb(int n) {
  int delay, feedback;
  ReverbShape(delay, feedback);
  for (int i = 0; i < n; ++i) {
    int tap = (g_delay_pos + kDelayMax - delay) % kDelayMax;
    int32_t l = g_delay[2 * tap], r = g_delay[2 * tap + 1];
    int32_t in_l = g_send[2 * i] + ((l * feedback) >> 7);
    int32_t in_r = g_send[2 * i + 1] + ((r * feedback) >> 7);
    g_delay[2 * g_delay_pos] = int16_t(std::clamp(in_l, -32768, 32767));
    g_delay[2 * g_delay_pos + 1] = int16_t(std::clamp(in_r, -32768, 32767));
    g_delay_pos = (g_delay_pos + 1) % kDelayMax;
    g_send[2 * i] = (l * g.rev_vol[0]) >> 12;
    g_send[2 * i + 1] = (r * g.rev_vol[1]) >> 12;
  }
}

// Mixes one grain; the result stays in g_dry. The voices go through it in
// passes (envelopes, samples, mixing) so that their decoding runs together.
void MixGrain() {
  const int n = g.grain;
  const bool send = g.wet && g.rev_type != PSP_SAS_EFFECT_TYPE_OFF;
  std::memset(g_dry, 0, sizeof(int32_t) * 2 * size_t(n));
  if (send) std::memset(g_send, 0, sizeof(int32_t) * 2 * size_t(n));
  Part parts[PSP_SAS_VOICES_MAX];
  int count = 0;
  int16_t* spans = g_spans;
  int32_t* gains = g_gains;
  for (int i = 0; i < g.max_voices; ++i) {
    Voice& v = g.voices[size_t(i)];
    if (v.key_on) KeyOnNow(v);
    if (v.key_off && v.playing) v.env.phase = Phase::kRelease;
    v.key_on = v.key_off = false;
    if (v.playing) BeginPart(parts[count++], v, n, spans, gains);
  }
  FetchAll(parts, count);
  for (int k = 0; k < count; ++k) MixPart(parts[k], n, send);
  uint32_t ended = 0xFFFFFFFFu;
  for (int i = 0; i < g.max_voices; ++i) {
    if (g.voices[size_t(i)].playing) ended &= ~(1u << i);
  }
  g.end_flags = ended;
  if (!g.dry) std::memset(g_dry, 0, sizeof(int32_t) * 2 * size_t(n));
  if (send) {
    Reverb(n);
    for (int k = 0; k < 2 * n; ++k) g_dry[k] += g_send[k];
  }
}

// The mix as the output's 16-bit samples.
__attribute__((target_clones("avx2", "default"))) void Saturate(const int32_t* from, int16_t* to, int n) {
  for (int k = 0; k < n; ++k) to[k] = int16_t(std::clamp(from[k], -32768, 32767));
}

void OnRunEnd() { ResetMixer(); }

bool Ready(SasCore* core) { return core && core == g.core; }

int VoiceCheck(SasCore* core, int voice) {
  if (!Ready(core)) return sce_err::kSasNotInit;
  if (voice < 0 || voice >= g.max_voices) return sce_err::kSasInvalidVoice;
  return 0;
}

Voice& V(int voice) { return g.voices[size_t(voice)]; }

int32_t SimpleRate(int n) {
  n &= 0x7F;
  if (n == 0x7F) return 0;
  int32_t r = ((7 - (n & 3)) << 26) >> (n >> 2);
  return r == 0 ? 1 : r;
}

}  // namespace
}  // namespace pf::sas

using namespace pf::sas;

int __sceSasInit(SasCore* core, int grainSamples, int maxVoices, int outputMode, int sampleRate) {
  if ((reinterpret_cast<uintptr_t>(core) & 63) != 0 || !pf::InModuleMemory(core, sizeof *core)) {
    return sce_err::kSasBadAddress;
  }
  if (grainSamples < 0x40 || grainSamples > kMaxGrain || (grainSamples & 0x1F) != 0) {
    return sce_err::kSasInvalidGrain;
  }
  if (maxVoices < 1 || maxVoices > PSP_SAS_VOICES_MAX) return sce_err::kSasInvalidMaxVoices;
  if (outputMode != PSP_SAS_OUTPUTMODE_STEREO && outputMode != PSP_SAS_OUTPUTMODE_MULTICHANNEL) {
    return sce_err::kSasInvalidOutputMode;
  }
  if (sampleRate != 44100) return sce_err::kSasInvalidSampleRate;
  if (!g.hooked) {
    g.hooked = true;
    pf::kern::AtRunEnd(OnRunEnd);
  }
  ResetMixer();
  g.core = core;
  g.grain = grainSamples;
  g.max_voices = maxVoices;
  g.output_mode = outputMode;
  std::memset(core, 0, sizeof *core);
  return 0;
}

int __sceSasExit(SasCore* core) {
  if (!Ready(core)) return sce_err::kSasNotInit;
  ResetMixer();
  return 0;
}

int __sceSasCore(SasCore* core, void* out) {
  if (!Ready(core)) return sce_err::kSasNotInit;
  if (!pf::InModuleMemory(out, size_t(g.grain) * 4)) return sce_err::kSasBadAddress;
  MixGrain();
  Saturate(g_dry, static_cast<int16_t*>(out), 2 * g.grain);
  return 0;
}

int __sceSasCoreWithMix(SasCore* core, void* inout, int leftVolume, int rightVolume) {
  if (!Ready(core)) return sce_err::kSasNotInit;
  if (!pf::InModuleMemory(inout, size_t(g.grain) * 4)) return sce_err::kSasBadAddress;
  if (leftVolume < 0 || leftVolume > PSP_SAS_VOL_MAX || rightVolume < 0 || rightVolume > PSP_SAS_VOL_MAX) {
    return sce_err::kSasInvalidVolume;
  }
  MixGrain();
  auto* o = static_cast<int16_t*>(inout);
  for (int k = 0; k < 2 * g.grain; k += 2) {
    o[k] = int16_t(std::clamp(g_dry[k] + ((o[k] * leftVolume) >> 12), -32768, 32767));
    o[k + 1] = int16_t(std::clamp(g_dry[k + 1] + ((o[k + 1] * rightVolume) >> 12), -32768, 32767));
  }
  return 0;
}

int __sceSasSetVoice(SasCore* core, int voice, const void* vag, int size, int loop) {
  if (int r = VoiceCheck(core, voice)) return r;
  if (size <= 0 || (size & 0xF) != 0) return sce_err::kSasInvalidSize;
  if (loop != 0 && loop != 1) return sce_err::kSasInvalidLoopMode;
  // A null sample is accepted and plays nothing; any other must lie in module
  // memory, all of it, since the voice reads every byte up to `size`.
  if (vag && !pf::InModuleMemory(vag, size_t(size))) return sce_err::kSasBadAddress;
  Voice& v = V(voice);
  v.vag = static_cast<const uint8_t*>(vag);
  v.blocks = uint32_t(size) / pf::adpcm::kBlockBytes;
  v.loop = loop != 0;
  return 0;
}

int __sceSasSetPitch(SasCore* core, int voice, int pitch) {
  if (int r = VoiceCheck(core, voice)) return r;
  if (pitch < PSP_SAS_PITCH_MIN || pitch > PSP_SAS_PITCH_MAX) return sce_err::kSasInvalidPitch;
  V(voice).pitch = pitch;
  return 0;
}

int __sceSasSetVolume(SasCore* core, int voice, int leftVolume, int rightVolume, int effectLeftVolume,
                      int effectRightVolume) {
  if (int r = VoiceCheck(core, voice)) return r;
  int vols[4] = {leftVolume, rightVolume, effectLeftVolume, effectRightVolume};
  for (int x : vols) {
    if (x < -PSP_SAS_VOL_MAX || x > PSP_SAS_VOL_MAX) return sce_err::kSasInvalidVolume;
  }
  std::copy(vols, vols + 4, V(voice).vol);
  return 0;
}

int __sceSasSetADSR(SasCore* core, int voice, int flag, int attackRate, int decayRate, int sustainRate,
                    int releaseRate) {
  if (int r = VoiceCheck(core, voice)) return r;
  int rates[4] = {attackRate, decayRate, sustainRate, releaseRate};
  for (int i = 0; i < 4; ++i) {
    if ((flag & (1 << i)) && rates[i] < 0) return sce_err::kSasInvalidAdsrRate;
  }
  for (int i = 0; i < 4; ++i) {
    if (flag & (1 << i)) V(voice).env.rate[i] = rates[i];
  }
  return 0;
}

int __sceSasSetADSRmode(SasCore* core, int voice, int flag, int attackMode, int decayMode, int sustainMode,
                        int releaseMode) {
  if (int r = VoiceCheck(core, voice)) return r;
  int modes[4] = {attackMode, decayMode, sustainMode, releaseMode};
  for (int i = 0; i < 4; ++i) {
    if ((flag & (1 << i)) && (modes[i] < 0 || modes[i] > PSP_SAS_ADSR_CURVE_MODE_DIRECT)) {
      return sce_err::kSasInvalidAdsrCurveMode;
    }
  }
  for (int i = 0; i < 4; ++i) {
    if (flag & (1 << i)) V(voice).env.mode[i] = uint8_t(modes[i]);
  }
  return 0;
}

int __sceSasSetSL(SasCore* core, int voice, int sustainLevel) {
  if (int r = VoiceCheck(core, voice)) return r;
  if (sustainLevel < 0 || sustainLevel > PSP_SAS_ENVELOPE_HEIGHT_MAX) return sce_err::kSasInvalidAdsrRate;
  V(voice).env.sustain_level = sustainLevel;
  return 0;
}

int __sceSasSetSimpleADSR(SasCore* core, int voice, int env1, int env2) {
  if (int r = VoiceCheck(core, voice)) return r;
  int sustain_mode;
  switch ((env2 >> 13) & 7) {
    case 0: sustain_mode = PSP_SAS_ADSR_CURVE_MODE_LINEAR_INCREASE; break;
    case 2: sustain_mode = PSP_SAS_ADSR_CURVE_MODE_LINEAR_DECREASE; break;
    case 4: sustain_mode = PSP_SAS_ADSR_CURVE_MODE_LINEAR_BENT; break;
    case 6: sustain_mode = PSP_SAS_ADSR_CURVE_MODE_EXPONENT_DECREASE; break;
    default: return sce_err::kSasInvalidAdsrCurveMode;
  }
  Envelope& e = V(voice).env;
  e.mode[0] = (env1 & 0x8000) ? PSP_SAS_ADSR_CURVE_MODE_LINEAR_BENT : PSP_SAS_ADSR_CURVE_MODE_LINEAR_INCREASE;
  e.rate[0] = SimpleRate(env1 >> 8);
  e.mode[1] = PSP_SAS_ADSR_CURVE_MODE_EXPONENT_DECREASE;
  e.rate[1] = int32_t(std::min<uint32_t>(0x80000000u >> ((env1 >> 4) & 0xF), 0x7FFFFFFF));
  e.sustain_level = ((env1 & 0xF) + 1) << 26;
  e.mode[2] = uint8_t(sustain_mode);
  e.rate[2] = SimpleRate(env2 >> 6);
  bool exp_release = (env2 & 0x20) != 0;
  int n = env2 & 0x1F;
  e.mode[3] = exp_release ? PSP_SAS_ADSR_CURVE_MODE_EXPONENT_DECREASE : PSP_SAS_ADSR_CURVE_MODE_LINEAR_DECREASE;
  // The linear rate halves with each step of n; past the 32 bits it is 0.
  e.rate[3] = n == 31 ? 0 : exp_release ? (0x8000000 >> n) : n + 2 < 32 ? (0x40000000 >> (n + 2)) : 0;
  return 0;
}

int __sceSasSetKeyOn(SasCore* core, int voice) {
  if (int r = VoiceCheck(core, voice)) return r;
  V(voice).key_on = true;
  V(voice).key_off = false;
  return 0;
}

int __sceSasSetKeyOff(SasCore* core, int voice) {
  if (int r = VoiceCheck(core, voice)) return r;
  V(voice).key_off = true;
  return 0;
}

int __sceSasGetEndFlag(SasCore* core) {
  if (!Ready(core)) return sce_err::kSasNotInit;
  return int(g.end_flags);
}

int __sceSasGetEnvelopeHeight(SasCore* core, int voice) {
  if (int r = VoiceCheck(core, voice)) return r;
  return V(voice).env.height;
}

int __sceSasGetAllEnvelopeHeights(SasCore* core, int* heights) {
  if (!Ready(core)) return sce_err::kSasNotInit;
  if (!pf::InModuleMemory(heights, sizeof(int) * PSP_SAS_VOICES_MAX)) return sce_err::kSasBadAddress;
  for (int i = 0; i < PSP_SAS_VOICES_MAX; ++i) heights[i] = g.voices[size_t(i)].env.height;
  return 0;
}

int __sceSasGetGrain(SasCore* core) { return Ready(core) ? g.grain : sce_err::kSasNotInit; }

int __sceSasSetGrain(SasCore* core, int grainSamples) {
  if (!Ready(core)) return sce_err::kSasNotInit;
  if (grainSamples < 0x40 || grainSamples > kMaxGrain || (grainSamples & 0x1F) != 0) {
    return sce_err::kSasInvalidGrain;
  }
  g.grain = grainSamples;
  return 0;
}

int __sceSasGetOutputmode(SasCore* core) { return Ready(core) ? g.output_mode : sce_err::kSasNotInit; }

int __sceSasSetOutputmode(SasCore* core, int outputMode) {
  if (!Ready(core)) return sce_err::kSasNotInit;
  if (outputMode != PSP_SAS_OUTPUTMODE_STEREO && outputMode != PSP_SAS_OUTPUTMODE_MULTICHANNEL) {
    return sce_err::kSasInvalidOutputMode;
  }
  g.output_mode = outputMode;
  return 0;
}

int __sceSasRevType(SasCore* core, int type) {
  if (!Ready(core)) return sce_err::kSasNotInit;
  if (type < PSP_SAS_EFFECT_TYPE_OFF || type > PSP_SAS_EFFECT_TYPE_PIPE) return sce_err::kSasRevInvalidType;
  g.rev_type = type;
  return 0;
}

int __sceSasRevEVOL(SasCore* core, int leftVolume, int rightVolume) {
  if (!Ready(core)) return sce_err::kSasNotInit;
  if (leftVolume < 0 || leftVolume > PSP_SAS_VOL_MAX || rightVolume < 0 || rightVolume > PSP_SAS_VOL_MAX) {
    return sce_err::kSasRevInvalidVolume;
  }
  g.rev_vol[0] = leftVolume;
  g.rev_vol[1] = rightVolume;
  return 0;
}

int __sceSasRevParam(SasCore* core, int delay, int feedback) {
  if (!Ready(core)) return sce_err::kSasNotInit;
  if (delay < 0 || delay > 127) return sce_err::kSasRevInvalidDelay;
  if (feedback < 0 || feedback > 127) return sce_err::kSasRevInvalidFeedback;
  g.rev_delay = delay;
  g.rev_feedback = feedback;
  return 0;
}

int __sceSasRevVON(SasCore* core, int dry, int wet) {
  if (!Ready(core)) return sce_err::kSasNotInit;
  g.dry = dry != 0;
  g.wet = wet != 0;
  return 0;
}
