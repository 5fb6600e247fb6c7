// Audio output channels and the one output stream they mix into.
//
// Every queued block gets its place on the output's sample clock when it is
// queued: right after the channel's previous block, or now when the channel
// has run dry. The output is the sum of the channels' blocks at their places,
// so it depends only on what was queued when, never on when the mixer runs.
// The mixer runs whenever the clock has moved (a block ends, the host's
// vertical-blank pump, a volume change, the end of the run) and writes the
// samples up to now to the audio sink, in order.
#include "console/audio.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <vector>

#include "console/kernel.h"
#include "platform/audio_host.h"
#include "platform/host_sinks.h"
#include "platform/kern.h"
#include "platform/memory_map.h"
#include "platform/module_memory.h"

namespace pf::audio {
namespace {

constexpr uint64_t kRate = 44100;
constexpr int kMaxQueued = 2;  // the block playing and one waiting to play
constexpr int kMaxVolume = 0xFFFF;

struct Block {
  std::vector<int16_t> pcm;  // stereo frames, whatever the channel's format
  uint64_t start = 0;        // place on the output's sample clock
  uint32_t frames = 0;
  int lvol = 0;
  int rvol = 0;
  uint64_t end() const { return start + frames; }
};

struct Channel {
  bool reserved = false;
  int samples = 0;  // block length
  int format = PSP_AUDIO_FORMAT_STEREO;
  std::array<Block, kMaxQueued> q;  // ring: q[(head + i) % kMaxQueued]
  int head = 0;
  int count = 0;
  pf::kern::WaitQueue room;     // blocking output waiting for a free place
  pf::kern::WaitQueue drained;  // waiting for the channel to play out
  pf::kern::EventHandle end_event = 0;

  Block& at(int i) { return q[size_t((head + i) % kMaxQueued)]; }
  uint64_t last_end() { return count ? at(count - 1).end() : 0; }
};

struct Mixer {
  std::array<Channel, PSP_AUDIO_CHANNEL_MAX> ch;
  uint64_t mixed_until = 0;  // output samples already written to the sink
  bool hooked = false;
};

Mixer g;

uint64_t NowSample() { return pf::kern::Now() * kRate / 1000000u; }
// The first microsecond at which sample s has been played.
uint64_t TimeOfSample(uint64_t s) { return (s * 1000000u + kRate - 1) / kRate; }

void OnRunEnd();

void Hook() {
  if (g.hooked) return;
  g.hooked = true;
  pf::kern::AtRunEnd(OnRunEnd);
}

// Writes the output from mixed_until up to sample `to`.
__attribute__((target_clones("avx2", "default"))) void MixTo(uint64_t to) {
  constexpr uint32_t kChunk = 1024;
  int32_t acc[kChunk * 2];
  int16_t out[kChunk * 2];
  AudioSink* sink = GetAudioSink();
  while (g.mixed_until < to) {
    uint64_t a = g.mixed_until;
    uint32_t n = uint32_t(std::min<uint64_t>(kChunk, to - a));
    uint64_t b = a + n;
    std::memset(acc, 0, sizeof(int32_t) * 2 * n);
    for (Channel& c : g.ch) {
      for (int i = 0; i < c.count; ++i) {
        Block& blk = c.at(i);
        uint64_t s = std::max(a, blk.start);
        uint64_t e = std::min(b, blk.end());
        if (s >= e) continue;
        const int16_t* src = blk.pcm.data() + 2 * (s - blk.start);
        int32_t* dst = acc + 2 * (s - a);
        for (uint64_t k = 0; k < e - s; ++k) {
          dst[2 * k] += (int32_t(src[2 * k]) * blk.lvol) >> 15;
          dst[2 * k + 1] += (int32_t(src[2 * k + 1]) * blk.rvol) >> 15;
        }
      }
    }
    for (uint32_t k = 0; k < 2 * n; ++k) out[k] = int16_t(std::clamp(acc[k], -32768, 32767));
    if (sink) sink->Write(out, n);
    g.mixed_until = b;
  }
}

void OnBlockEnd(void* ctx);

// One timed event per channel: the end of the block playing now.
void Rearm(Channel& c) {
  if (c.end_event) pf::kern::CancelEvent(c.end_event);
  c.end_event = c.count ? pf::kern::ScheduleEvent(TimeOfSample(c.at(0).end()), OnBlockEnd, &c) : 0;
}

// Mixes up to now and drops the blocks that have played out; wakes the
// threads that wait for a place or for the channel to drain.
void Retire(Channel& c) {
  uint64_t now = NowSample();
  MixTo(now);
  bool freed = false;
  while (c.count && c.at(0).end() <= now) {
    c.head = (c.head + 1) % kMaxQueued;
    c.count--;
    freed = true;
  }
  if (freed) {
    Rearm(c);
    pf::kern::WakeAll(c.room, 0);
    if (c.count == 0) pf::kern::WakeAll(c.drained, 0);
  }
}

void OnBlockEnd(void* ctx) {
  Channel& c = *static_cast<Channel*>(ctx);
  c.end_event = 0;  // this one has run
  Retire(c);
  if (!c.end_event) Rearm(c);
}

void OnRunEnd() {
  // What played up to the end of the run is the run's output.
  MixTo(NowSample());
  for (Channel& c : g.ch) {
    c.reserved = false;
    c.count = 0;
    c.head = 0;
    c.room = {};
    c.drained = {};
    c.end_event = 0;
  }
  g.mixed_until = 0;
}

bool ValidSampleCount(int n) { return n >= PSP_AUDIO_SAMPLE_MIN && n <= PSP_AUDIO_SAMPLE_MAX && n % 64 == 0; }

Channel* Reserved(int channel, int* err) {
  if (channel < 0 || channel >= PSP_AUDIO_CHANNEL_MAX) {
    *err = sce_err::kAudioInvalidChannel;
    return nullptr;
  }
  Channel& c = g.ch[size_t(channel)];
  if (!c.reserved) {
    *err = sce_err::kAudioChannelNotReserved;
    return nullptr;
  }
  Retire(c);
  return &c;
}

void SizeBlocks(Channel& c) {
  pf::HostHeapScope host;
  for (Block& b : c.q) {
    if (b.pcm.size() < size_t(c.samples) * 2) b.pcm.resize(size_t(c.samples) * 2);
  }
}

int Output(int channel, int lvol, int rvol, const void* buf, bool blocking) {
  Hook();
  int err = 0;
  Channel* c = Reserved(channel, &err);
  if (!c) return err;
  if (lvol < 0 || lvol > kMaxVolume || rvol < 0 || rvol > kMaxVolume) return sce_err::kAudioInvalidVolume;
  if (!buf) {
    // Nothing to queue: wait for what is queued to play out.
    while (blocking && c->count) {
      if (!pf::kern::InThread()) return sce_err::kAudioChannelBusy;
      pf::kern::WaitDesc desc;
      desc.wait_type = PSP_WAIT_OTHER;
      desc.what = "audio output to drain";
      int r = pf::kern::Wait(&c->drained, desc);
      if (r < 0) return r;
      Retire(*c);
    }
    return 0;
  }
  const size_t bytes = size_t(c->samples) * (c->format == PSP_AUDIO_FORMAT_MONO ? 2 : 4);
  if (!pf::InModuleMemory(buf, bytes)) return sce_err::kInvalidPointer;
  while (c->count >= kMaxQueued) {
    if (!blocking || !pf::kern::InThread()) return sce_err::kAudioChannelBusy;
    pf::kern::WaitDesc desc;
    desc.wait_type = PSP_WAIT_OTHER;
    desc.what = "audio output";
    int r = pf::kern::Wait(&c->room, desc);
    if (r < 0) return r;
    if (!c->reserved) return sce_err::kAudioChannelNotReserved;
    Retire(*c);
  }
  Block& b = c->at(c->count);
  b.start = std::max(c->last_end(), NowSample());
  b.frames = uint32_t(c->samples);
  b.lvol = lvol;
  b.rvol = rvol;
  if (c->format == PSP_AUDIO_FORMAT_MONO) {
    const auto* src = static_cast<const int16_t*>(buf);
    for (uint32_t i = 0; i < b.frames; ++i) b.pcm[2 * i] = b.pcm[2 * i + 1] = src[i];
  } else {
    std::memcpy(b.pcm.data(), buf, size_t(b.frames) * 4);
  }
  c->count++;
  if (c->count == 1) Rearm(*c);
  return int(b.frames);
}

}  // namespace

void PumpOutput() { MixTo(NowSample()); }

}  // namespace pf::audio

using pf::audio::g;

int sceAudioChReserve(int channel, int samplecount, int format) {
  pf::audio::Hook();
  if (channel >= PSP_AUDIO_CHANNEL_MAX || channel < PSP_AUDIO_NEXT_CHANNEL) {
    return sce_err::kAudioInvalidChannel;
  }
  if (!pf::audio::ValidSampleCount(samplecount)) return sce_err::kAudioSampleSizeNotAligned;
  if (format != PSP_AUDIO_FORMAT_STEREO && format != PSP_AUDIO_FORMAT_MONO) return sce_err::kAudioInvalidFormat;
  if (channel == PSP_AUDIO_NEXT_CHANNEL) {
    // The console hands out free channels from the top down.
    for (int i = PSP_AUDIO_CHANNEL_MAX - 1; i >= 0; --i) {
      if (!g.ch[size_t(i)].reserved) {
        channel = i;
        break;
      }
    }
    if (channel < 0) return sce_err::kAudioNoChannelsAvailable;
  } else if (g.ch[size_t(channel)].reserved) {
    return sce_err::kAudioChannelAlreadyReserved;
  }
  auto& c = g.ch[size_t(channel)];
  c.reserved = true;
  c.samples = samplecount;
  c.format = format;
  pf::audio::SizeBlocks(c);
  return channel;
}

int sceAudioChRelease(int channel) {
  int err = 0;
  auto* c = pf::audio::Reserved(channel, &err);
  if (!c) return err;
  if (c->count) return sce_err::kAudioChannelBusy;
  c->reserved = false;
  return 0;
}

int sceAudioSetChannelDataLen(int channel, int samplecount) {
  int err = 0;
  auto* c = pf::audio::Reserved(channel, &err);
  if (!c) return err;
  if (!pf::audio::ValidSampleCount(samplecount)) return sce_err::kAudioSampleSizeNotAligned;
  c->samples = samplecount;
  pf::audio::SizeBlocks(*c);
  return 0;
}

int sceAudioChangeChannelConfig(int channel, int format) {
  int err = 0;
  auto* c = pf::audio::Reserved(channel, &err);
  if (!c) return err;
  if (format != PSP_AUDIO_FORMAT_STEREO && format != PSP_AUDIO_FORMAT_MONO) return sce_err::kAudioInvalidFormat;
  c->format = format;
  return 0;
}

int sceAudioChangeChannelVolume(int channel, int leftvol, int rightvol) {
  int err = 0;
  auto* c = pf::audio::Reserved(channel, &err);  // mixes up to now at the old volumes
  if (!c) return err;
  if (leftvol < 0 || leftvol > pf::audio::kMaxVolume || rightvol < 0 || rightvol > pf::audio::kMaxVolume) {
    return sce_err::kAudioInvalidVolume;
  }
  for (int i = 0; i < c->count; ++i) {
    c->at(i).lvol = leftvol;
    c->at(i).rvol = rightvol;
  }
  return 0;
}

int sceAudioOutput(int channel, int vol, const void* buf) {
  return pf::audio::Output(channel, vol, vol, buf, false);
}
int sceAudioOutputBlocking(int channel, int vol, const void* buf) {
  return pf::audio::Output(channel, vol, vol, buf, true);
}
int sceAudioOutputPanned(int channel, int leftvol, int rightvol, const void* buf) {
  return pf::audio::Output(channel, leftvol, rightvol, buf, false);
}
int sceAudioOutputPannedBlocking(int channel, int leftvol, int rightvol, const void* buf) {
  return pf::audio::Output(channel, leftvol, rightvol, buf, true);
}

int sceAudioGetChannelRestLen(int channel) {
  int err = 0;
  auto* c = pf::audio::Reserved(channel, &err);
  if (!c) return err;
  uint64_t now = pf::audio::NowSample();
  uint64_t end = c->last_end();
  return end > now ? int(end - now) : 0;
}

int sceAudioGetChannelRestLength(int channel) { return sceAudioGetChannelRestLen(channel); }
