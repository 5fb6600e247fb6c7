// Audio channels: blocks take their playing time, channels mix with their
// volumes, the output does not depend on when it is pumped, bad calls fail.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <vector>

#include "console/audio.h"
#include "console/kernel.h"
#include "platform/audio_host.h"
#include "platform/host_sinks.h"
#include "platform/kern.h"
#include "platform/memory_map.h"

namespace {

struct CaptureSink : pf::AudioSink {
  std::vector<int16_t> frames;  // interleaved
  void Write(const int16_t* f, size_t count) override {
    pf::HostHeapScope host;
    frames.insert(frames.end(), f, f + 2 * count);
  }
};

std::function<void()> g_body;
int BodyEntry(SceSize, void*) {
  g_body();
  return 0;
}

// Runs `body` as the main thread with the sink attached; returns the output.
std::vector<int16_t> Play(std::function<void()> body) {
  CaptureSink sink;
  pf::SetAudioSink(&sink);
  g_body = std::move(body);
  EXPECT_EQ(pf::kern::Run({}, BodyEntry, nullptr, 0), 0);
  pf::SetAudioSink(nullptr);
  return sink.frames;
}

// A stereo block whose every frame is (l, r), in module memory.
int16_t* Block(int frames, int16_t l, int16_t r) {
  auto* b = new int16_t[size_t(frames) * 2];
  for (int i = 0; i < frames; ++i) {
    b[2 * i] = l;
    b[2 * i + 1] = r;
  }
  return b;
}

uint64_t UsOf(uint64_t samples) { return (samples * 1000000 + 44099) / 44100; }

TEST(Audio, BlockingOutputTakesThePlayingTimeOfTheBlockBeforeIt) {
  std::vector<uint64_t> returned;
  std::vector<int16_t> out = Play([&] {
    int ch = sceAudioChReserve(0, 256, PSP_AUDIO_FORMAT_STEREO);
    ASSERT_EQ(ch, 0);
    int16_t* b = Block(256, 1000, -1000);
    for (int i = 0; i < 5; ++i) {
      EXPECT_EQ(sceAudioOutputPannedBlocking(ch, PSP_AUDIO_VOLUME_MAX, PSP_AUDIO_VOLUME_MAX, b), 256);
      returned.push_back(pf::kern::Now());
    }
    // Two blocks are queued: the one playing and the next.
    EXPECT_EQ(sceAudioGetChannelRestLen(ch), 512);
    EXPECT_EQ(sceAudioOutputBlocking(ch, 0, nullptr), 0);  // waits for the channel to drain
    EXPECT_EQ(pf::kern::Now(), UsOf(256 * 5));
    EXPECT_EQ(sceAudioGetChannelRestLen(ch), 0);
    EXPECT_EQ(sceAudioChRelease(ch), 0);
  });
  // The first two go straight into the queue; each later one waits for the
  // end of the block two places ahead of it.
  EXPECT_EQ(returned, (std::vector<uint64_t>{0, 0, UsOf(256), UsOf(512), UsOf(768)}));
  ASSERT_EQ(out.size(), size_t(256 * 5 * 2));
  for (size_t i = 0; i < out.size(); i += 2) {
    ASSERT_EQ(out[i], 1000);
    ASSERT_EQ(out[i + 1], -1000);
  }
}

TEST(Audio, ChannelsMixWithTheirVolumesAndClip) {
  std::vector<int16_t> out = Play([] {
    int a = sceAudioChReserve(PSP_AUDIO_NEXT_CHANNEL, 64, PSP_AUDIO_FORMAT_STEREO);
    int b = sceAudioChReserve(PSP_AUDIO_NEXT_CHANNEL, 64, PSP_AUDIO_FORMAT_MONO);
    ASSERT_GE(a, 0);
    ASSERT_GE(b, 0);
    ASSERT_NE(a, b);
    int16_t* stereo = Block(64, 8000, 20000);
    auto* mono = new int16_t[64];
    for (int i = 0; i < 64; ++i) mono[i] = 16000;
    // Half volume on the left of the stereo channel; the mono one is heard
    // on both sides, a quarter on the left and full on the right.
    sceAudioOutputPanned(a, 0x4000, 0x8000, stereo);
    sceAudioOutputPanned(b, 0x2000, 0x8000, mono);
    sceAudioOutputBlocking(a, 0, nullptr);
    sceAudioOutputBlocking(b, 0, nullptr);
  });
  ASSERT_EQ(out.size(), size_t(64 * 2));
  EXPECT_EQ(out[0], 4000 + 4000);
  EXPECT_EQ(out[1], 32767);  // 20000 + 16000 clips
}

TEST(Audio, GapsAreSilenceAndPumpingNeverChangesTheOutput) {
  auto body = [](bool pump) {
    return [pump] {
      int ch = sceAudioChReserve(3, 128, PSP_AUDIO_FORMAT_STEREO);
      int16_t* b = Block(128, 500, 600);
      for (int i = 0; i < 3; ++i) {
        sceAudioOutputBlocking(ch, 0x8000, b);
        sceKernelDelayThread(10000);  // longer than a block: the channel runs dry
        if (pump) pf::audio::PumpOutput();
      }
      sceKernelDelayThread(1000);
      if (pump) pf::audio::PumpOutput();
    };
  };
  std::vector<int16_t> a = Play(body(false));
  std::vector<int16_t> b = Play(body(true));
  EXPECT_EQ(a, b);
  // Each block starts when it is queued, 10 ms apart (441 samples).
  ASSERT_GE(a.size(), size_t(2 * (441 * 2 + 128)));
  EXPECT_EQ(a[2 * 441], 500);
  EXPECT_EQ(a[2 * 441 - 2], 0);
  EXPECT_EQ(a[2 * (441 + 127) + 1], 600);
  EXPECT_EQ(a[2 * (441 + 128)], 0);
}

TEST(Audio, ChangingTheVolumeAffectsOnlyWhatHasNotPlayed) {
  std::vector<int16_t> out = Play([] {
    int ch = sceAudioChReserve(1, 1024, PSP_AUDIO_FORMAT_STEREO);
    int16_t* b = Block(1024, 1000, 1000);
    sceAudioOutput(ch, 0x8000, b);
    sceKernelDelayThread(UsOf(512));  // half the block has played
    sceAudioChangeChannelVolume(ch, 0, 0);
    sceAudioOutputBlocking(ch, 0, nullptr);
  });
  ASSERT_EQ(out.size(), size_t(1024 * 2));
  EXPECT_EQ(out[2 * 511], 1000);
  EXPECT_EQ(out[2 * 512], 0);
}

TEST(Audio, BadCallsReturnTheConsoleErrors) {
  Play([] {
    int16_t* b = Block(64, 0, 0);
    EXPECT_EQ(sceAudioChReserve(8, 64, 0), sce_err::kAudioInvalidChannel);
    EXPECT_EQ(sceAudioChReserve(0, 100, 0), sce_err::kAudioSampleSizeNotAligned);
    EXPECT_EQ(sceAudioChReserve(0, 65536, 0), sce_err::kAudioSampleSizeNotAligned);
    EXPECT_EQ(sceAudioChReserve(0, 64, 3), sce_err::kAudioInvalidFormat);
    EXPECT_EQ(sceAudioOutput(0, 0x8000, b), sce_err::kAudioChannelNotReserved);
    EXPECT_EQ(sceAudioChRelease(0), sce_err::kAudioChannelNotReserved);
    ASSERT_EQ(sceAudioChReserve(0, 64, 0), 0);
    EXPECT_EQ(sceAudioChReserve(0, 64, 0), sce_err::kAudioChannelAlreadyReserved);
    EXPECT_EQ(sceAudioOutput(0, 0x10000, b), sce_err::kAudioInvalidVolume);
    void* host = std::malloc(256);  // the host's heap, not module memory
    EXPECT_EQ(sceAudioOutput(0, 0x8000, host), sce_err::kInvalidPointer);
    std::free(host);
    EXPECT_EQ(sceAudioOutput(0, 0x8000, b), 64);
    EXPECT_EQ(sceAudioOutput(0, 0x8000, b), 64);
    EXPECT_EQ(sceAudioOutput(0, 0x8000, b), sce_err::kAudioChannelBusy);  // no place left
    EXPECT_EQ(sceAudioChRelease(0), sce_err::kAudioChannelBusy);          // still playing
    sceAudioOutputBlocking(0, 0, nullptr);
    EXPECT_EQ(sceAudioChRelease(0), 0);
    for (int i = 0; i < PSP_AUDIO_CHANNEL_MAX; ++i) ASSERT_GE(sceAudioChReserve(-1, 64, 0), 0);
    EXPECT_EQ(sceAudioChReserve(-1, 64, 0), sce_err::kAudioNoChannelsAvailable);
  });
}

}  // namespace
