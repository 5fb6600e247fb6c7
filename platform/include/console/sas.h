// The voice mixer: up to 32 voices of ADPCM samples (16-byte blocks), each
// with a pitch, an ADSR envelope, volumes and reverb sends, mixed a grain of
// stereo frames at a time into the caller's buffer.
#pragma once

#include "console/errors.h"
#include "console/types.h"

// The mixer's work area. The caller owns it (64-byte aligned); the mixer
// keeps its state on its own side and only checks which area is initialised.
struct alignas(64) SasCore {
  uint32_t data[512];
};

enum : int {
  PSP_SAS_VOICES_MAX = 32,
  PSP_SAS_GRAIN_SAMPLES = 256,
  PSP_SAS_VOL_MAX = 0x1000,
  PSP_SAS_LOOP_MODE_OFF = 0,
  PSP_SAS_LOOP_MODE_ON = 1,
  PSP_SAS_PITCH_MIN = 0x1,
  PSP_SAS_PITCH_BASE = 0x1000,  // plays the sample at 44,100 Hz
  PSP_SAS_PITCH_MAX = 0x4000,
  PSP_SAS_ENVELOPE_HEIGHT_MAX = 0x40000000,
  PSP_SAS_OUTPUTMODE_STEREO = 0,
  PSP_SAS_OUTPUTMODE_MULTICHANNEL = 1,
};

// Envelope curve modes: how a phase moves the height by its rate each sample.
enum : int {
  PSP_SAS_ADSR_CURVE_MODE_LINEAR_INCREASE = 0,
  PSP_SAS_ADSR_CURVE_MODE_LINEAR_DECREASE = 1,
  PSP_SAS_ADSR_CURVE_MODE_LINEAR_BENT = 2,
  PSP_SAS_ADSR_CURVE_MODE_EXPONENT_DECREASE = 3,
  PSP_SAS_ADSR_CURVE_MODE_EXPONENT_INCREASE = 4,
  PSP_SAS_ADSR_CURVE_MODE_DIRECT = 5,
};

// Which phases a SetADSR / SetADSRmode call sets.
enum : int {
  PSP_SAS_ADSR_ATTACK = 1,
  PSP_SAS_ADSR_DECAY = 2,
  PSP_SAS_ADSR_SUSTAIN = 4,
  PSP_SAS_ADSR_RELEASE = 8,
};

enum : int {
  PSP_SAS_EFFECT_TYPE_OFF = -1,
  PSP_SAS_EFFECT_TYPE_ROOM = 0,
  PSP_SAS_EFFECT_TYPE_STUDIO_SMALL = 1,
  PSP_SAS_EFFECT_TYPE_STUDIO_MEDIUM = 2,
  PSP_SAS_EFFECT_TYPE_STUDIO_LARGE = 3,
  PSP_SAS_EFFECT_TYPE_HALL = 4,
  PSP_SAS_EFFECT_TYPE_SPACE = 5,
  PSP_SAS_EFFECT_TYPE_ECHO = 6,
  PSP_SAS_EFFECT_TYPE_DELAY = 7,
  PSP_SAS_EFFECT_TYPE_PIPE = 8,
};

int __sceSasInit(SasCore* core, int grainSamples, int maxVoices, int outputMode, int sampleRate);
// Closes the mixer; the work area may be initialised again.
int __sceSasExit(SasCore* core);

// Mixes one grain into `out` (grain stereo frames of 16-bit samples).
int __sceSasCore(SasCore* core, void* out);
// The same, adding the mix to `inout` scaled by the two volumes (0..0x1000).
int __sceSasCoreWithMix(SasCore* core, void* inout, int leftVolume, int rightVolume);

// The voice's sample: `size` bytes of ADPCM blocks (a multiple of 16) at
// `vag`; with loop 1 the voice repeats from its loop-start block. Takes
// effect at the voice's next key on.
int __sceSasSetVoice(SasCore* core, int voice, const void* vag, int size, int loop);
int __sceSasSetPitch(SasCore* core, int voice, int pitch);
// Dry left/right and reverb-send left/right volumes, each -0x1000..0x1000.
int __sceSasSetVolume(SasCore* core, int voice, int leftVolume, int rightVolume, int effectLeftVolume,
                      int effectRightVolume);
int __sceSasSetADSR(SasCore* core, int voice, int flag, int attackRate, int decayRate, int sustainRate,
                    int releaseRate);
int __sceSasSetADSRmode(SasCore* core, int voice, int flag, int attackMode, int decayMode, int sustainMode,
                        int releaseMode);
int __sceSasSetSL(SasCore* core, int voice, int sustainLevel);
// The envelope as the earlier console's sound processor packs it in two words.
int __sceSasSetSimpleADSR(SasCore* core, int voice, int env1, int env2);
// Key on and key off take effect at the next mix.
int __sceSasSetKeyOn(SasCore* core, int voice);
int __sceSasSetKeyOff(SasCore* core, int voice);

// Bit i set: voice i is not sounding.
int __sceSasGetEndFlag(SasCore* core);
int __sceSasGetEnvelopeHeight(SasCore* core, int voice);
int __sceSasGetAllEnvelopeHeights(SasCore* core, int* heights);

int __sceSasGetGrain(SasCore* core);
int __sceSasSetGrain(SasCore* core, int grainSamples);
int __sceSasGetOutputmode(SasCore* core);
int __sceSasSetOutputmode(SasCore* core, int outputMode);

// Reverb: type (PSP_SAS_EFFECT_TYPE_*), output volumes (0..0x1000), delay and
// feedback (0..127) of the echo and delay types; dry and wet outputs on/off.
int __sceSasRevType(SasCore* core, int type);
int __sceSasRevEVOL(SasCore* core, int leftVolume, int rightVolume);
int __sceSasRevParam(SasCore* core, int delay, int feedback);
int __sceSasRevVON(SasCore* core, int dry, int wet);

namespace sce_err {
inline constexpr int32_t kSasInvalidGrain = E(0x80420001);
inline constexpr int32_t kSasInvalidMaxVoices = E(0x80420002);
inline constexpr int32_t kSasInvalidOutputMode = E(0x80420003);
inline constexpr int32_t kSasInvalidSampleRate = E(0x80420004);
inline constexpr int32_t kSasBadAddress = E(0x80420005);
inline constexpr int32_t kSasInvalidVoice = E(0x80420010);
inline constexpr int32_t kSasInvalidPitch = E(0x80420012);
inline constexpr int32_t kSasInvalidAdsrCurveMode = E(0x80420013);
inline constexpr int32_t kSasInvalidSize = E(0x80420014);
inline constexpr int32_t kSasInvalidLoopMode = E(0x80420015);
inline constexpr int32_t kSasInvalidVolume = E(0x80420018);
inline constexpr int32_t kSasInvalidAdsrRate = E(0x80420019);
inline constexpr int32_t kSasRevInvalidType = E(0x80420020);
inline constexpr int32_t kSasRevInvalidFeedback = E(0x80420021);
inline constexpr int32_t kSasRevInvalidDelay = E(0x80420022);
inline constexpr int32_t kSasRevInvalidVolume = E(0x80420023);
inline constexpr int32_t kSasNotInit = E(0x80420100);
}  // namespace sce_err
