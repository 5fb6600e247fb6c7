// Audio output channels: 16-bit PCM at 44,100 Hz, mixed into one stereo
// output. A queued block takes its playing time on the kernel's clock.
#pragma once

#include "console/errors.h"
#include "console/types.h"

enum : int {
  PSP_AUDIO_VOLUME_MAX = 0x8000,  // unity gain; up to 0xFFFF amplifies
  PSP_AUDIO_CHANNEL_MAX = 8,
  PSP_AUDIO_NEXT_CHANNEL = -1,    // reserve: the first free channel
  PSP_AUDIO_SAMPLE_MIN = 64,
  PSP_AUDIO_SAMPLE_MAX = 65472,
};

enum : int {
  PSP_AUDIO_FORMAT_STEREO = 0,
  PSP_AUDIO_FORMAT_MONO = 0x10,
};

constexpr int PSP_AUDIO_SAMPLE_ALIGN(int s) { return (s + 63) & ~63; }

// Reserves a channel (or the first free one for PSP_AUDIO_NEXT_CHANNEL) with a
// block length of `samplecount` samples (64..65472, a multiple of 64).
// Returns the channel number or an error.
int sceAudioChReserve(int channel, int samplecount, int format);
// Releases a reserved channel; busy while samples are still queued.
int sceAudioChRelease(int channel);
int sceAudioSetChannelDataLen(int channel, int samplecount);
int sceAudioChangeChannelConfig(int channel, int format);
// Sets the volumes of what the channel has queued and plays next.
int sceAudioChangeChannelVolume(int channel, int leftvol, int rightvol);

// Queues one block. The non-blocking forms answer "busy" while the channel
// holds a block waiting to play; the blocking forms wait until it starts.
// A null buffer waits until the channel has played everything (blocking
// forms) and queues nothing. Results: the block's sample count, or an error.
int sceAudioOutput(int channel, int vol, const void* buf);
int sceAudioOutputBlocking(int channel, int vol, const void* buf);
int sceAudioOutputPanned(int channel, int leftvol, int rightvol, const void* buf);
int sceAudioOutputPannedBlocking(int channel, int leftvol, int rightvol, const void* buf);

// Samples the channel has queued and not yet played.
int sceAudioGetChannelRestLen(int channel);
int sceAudioGetChannelRestLength(int channel);

namespace sce_err {
inline constexpr int32_t kAudioChannelNotInit = E(0x80260001);
inline constexpr int32_t kAudioChannelBusy = E(0x80260002);
inline constexpr int32_t kAudioInvalidChannel = E(0x80260003);
inline constexpr int32_t kAudioNoChannelsAvailable = E(0x80260005);
inline constexpr int32_t kAudioSampleSizeNotAligned = E(0x80260006);
inline constexpr int32_t kAudioInvalidFormat = E(0x80260007);
inline constexpr int32_t kAudioChannelNotReserved = E(0x80260008);
inline constexpr int32_t kAudioInvalidVolume = E(0x8026000B);
inline constexpr int32_t kAudioChannelAlreadyReserved = E(0x80268002);
}  // namespace sce_err
