// Sound effects on the virtual clock: voices, loops and follow-ups, the
// common effects' choice of voice, fades per mix block, the common bank,
// and banks that do not fit or end early.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "console/kernel.h"
#include "shell/sound/sound.h"
#include "shell/sound/sound_manager.h"
#include "shell/tests/sound_support.h"
#include "tools/sound_data/effect_bank.h"

namespace {

constexpr SceUInt kBlockUs = 5805;  // one mix block of 256 frames

// 0 plain; 1 runs into 2, which loops; 3 loops; 4 short.
const std::vector<soundtest::Effect> kEffects = {
    {0.10, false, -1}, {0.05, false, 2}, {0.05, true, -1}, {0.20, true, -1}, {0.05, false, -1},
};

int Peak(const std::vector<int16_t>& pcm, size_t from, size_t to) {
  int peak = 0;
  for (size_t i = 2 * from; i < 2 * to && i < pcm.size(); ++i) peak = std::max(peak, std::abs(int(pcm[i])));
  return peak;
}

size_t FrameNow() { return size_t(sceKernelGetSystemTimeWide() * 44100 / 1000000); }

class SeTest : public soundtest::SoundTest {
 protected:
  void SetUp() override { bank_ = soundtest::WriteEffects(disc_, kEffects); }
  std::vector<uint8_t> bank_;
};

TEST_F(SeTest, AnEffectRunsIntoItsLoopingFollowUpUntilStopped) {
  size_t looping_from = 0, stopped_at = 0;
  shelltest::RunInKernel([&] {
    ASSERT_EQ(SoundInit(), 0);
    EXPECT_FALSE(diag_.Contains("not loaded"));
    ASSERT_EQ(SePlay(5, 1), 0);
    EXPECT_EQ(SeIsPlaying(5), 1);  // busy before the mixer has started it
    EXPECT_EQ(SeIsEffectPlaying(1), 1);
    sceKernelDelayThread(150000);
    EXPECT_EQ(SeIsEffectPlaying(1), 0);
    EXPECT_EQ(SeIsEffectPlaying(2), 1);
    looping_from = FrameNow();
    sceKernelDelayThread(1000000);  // 20 times the loop's length
    EXPECT_EQ(SeIsEffectPlaying(2), 1);
    EXPECT_EQ(SeStop(5), 0);
    stopped_at = FrameNow();
    EXPECT_EQ(SeIsPlaying(5), 0);
    sceKernelDelayThread(200000);
    SoundTerm();
  });
  EXPECT_GT(Peak(capture_.pcm(), looping_from, looping_from + 44100), 4000);
  EXPECT_GT(Peak(capture_.pcm(), stopped_at - 4410, stopped_at), 4000);
  EXPECT_LT(Peak(capture_.pcm(), stopped_at + 4410, capture_.frames()), 50);  // the release has died away
}

TEST_F(SeTest, APlainEffectFreesItsVoiceWhenItEnds) {
  shelltest::RunInKernel([] {
    SoundInit();
    SeSetVolume(128);
    SePlay(7, 0);
    sceKernelDelayThread(50000);
    EXPECT_EQ(SeIsPlaying(7), 1);
    sceKernelDelayThread(150000);
    EXPECT_EQ(SeIsPlaying(7), 0);
    EXPECT_EQ(SeIsEffectPlaying(0), 0);
    SoundTerm();
  });
  EXPECT_GT(Peak(capture_.pcm(), 0, capture_.frames()), 4000);
}

TEST_F(SeTest, BusyVoicesFollowTheirRules) {
  shelltest::RunInKernel([] {
    SoundInit();
    // SePlay takes over a busy voice.
    SePlay(4, 3);
    EXPECT_EQ(SePlay(4, 0), 0);
    EXPECT_EQ(SeIsEffectPlaying(3), 0);
    EXPECT_EQ(SeIsEffectPlaying(0), 1);
    // A common effect: a free voice is used as given.
    EXPECT_EQ(SePlayCommon(2, 5), 0);
    EXPECT_EQ(SeIsPlaying(2), 1);
    // ... a voice with a title effect keeps it while another voice is free:
    // the common effect goes to the first free one (0).
    EXPECT_EQ(SePlayCommon(4, 6), 0);
    EXPECT_EQ(SeIsEffectPlaying(0), 1);
    EXPECT_EQ(SeIsPlaying(0), 1);
    EXPECT_EQ(SeIsEffectPlaying(6), 1);
    // ... a voice with a common effect is stopped and used.
    EXPECT_EQ(SePlayCommon(2, 7), 0);
    EXPECT_EQ(SeIsEffectPlaying(5), 0);
    EXPECT_EQ(SeIsEffectPlaying(7), 1);
    EXPECT_EQ(SeIsPlaying(1), 0);
    // SePlayAuto fills the free voices, then reports -1.
    int placed = 0;
    while (SePlayAuto(3) == 0) ++placed;
    EXPECT_EQ(placed, 24 - 3);
    EXPECT_EQ(SePlayAuto(3), -1);
    // With every voice busy, a title effect's voice goes to the common one.
    EXPECT_EQ(SePlayCommon(10, 8), 0);
    EXPECT_EQ(SeIsEffectPlaying(8), 1);
    EXPECT_EQ(SeStopById(3), 0);
    EXPECT_EQ(SeIsPlaying(10), 1);  // the common effect stays
    EXPECT_EQ(SeIsPlaying(11), 0);
    SeStopAll();
    for (int v = 0; v < 24; ++v) EXPECT_EQ(SeIsPlaying(v), 0) << v;
    SoundTerm();
  });
}

TEST_F(SeTest, VoiceAndEffectNumbersAreChecked) {
  shelltest::RunInKernel([&] {
    SoundInit();
    struct Case {
      int32_t voice, id, result;
    } cases[] = {{-1, 0, -1}, {24, 0, -1}, {23, 0, 0}, {0, -1, -1}, {0, soundtest::kEffectCount, -1}};
    for (const Case& c : cases) EXPECT_EQ(SePlay(c.voice, c.id), c.result) << c.voice << " " << c.id;
    EXPECT_EQ(SePlayCommon(-1, 0), -1);
    EXPECT_EQ(SePlayCommon(24, 0), -1);
    EXPECT_EQ(SePlayCommon(1, kCommonEffectCount), -1);
    EXPECT_EQ(SeStop(24), -1);
    EXPECT_EQ(SeStop(-3), -1);
    EXPECT_EQ(SeStop(5), 0);  // free: nothing to do
    EXPECT_EQ(SeIsPlaying(24), 0);
    EXPECT_EQ(SeIsPlaying(-1), 0);
    EXPECT_EQ(SeIsEffectPlaying(-1), 0);  // free voices hold -1, but that is no effect
    EXPECT_TRUE(diag_.Contains("no effect"));
    SoundTerm();
  });
}

TEST_F(SeTest, AFadeOutFreesTheVoiceAfterItsPasses) {
  shelltest::RunInKernel([] {
    SoundInit();
    SePlay(3, 3);
    sceKernelDelayThread(3 * kBlockUs);
    SeFadeVoice(3, 0, 2);  // no passes: nothing
    SeFadeVoice(9, 10, 2);  // a free voice: nothing to fade
    EXPECT_EQ(SeIsPlaying(9), 0);
    SeFadeVoice(3, 10, 2);
    sceKernelDelayThread(8 * kBlockUs);
    EXPECT_EQ(SeIsPlaying(3), 1);
    sceKernelDelayThread(3 * kBlockUs);
    EXPECT_EQ(SeIsPlaying(3), 0);
    // A fade in ends at full volume and leaves the voice playing.
    SePlay(3, 3);
    SeFadeVoice(3, 5, 1);
    sceKernelDelayThread(20 * kBlockUs);
    EXPECT_EQ(SeIsPlaying(3), 1);
    SoundTerm();
  });
}

TEST_F(SeTest, PauseStopsEffectsAndTheGainScalesTheOutput) {
  size_t soft_from = 0, soft_to = 0;
  shelltest::RunInKernel([&] {
    SoundInit();
    SePlay(0, 3);
    SePlay(1, 2);
    sceKernelDelayThread(50000);
    SoundPause();
    EXPECT_EQ(SeIsPlaying(0), 0);
    EXPECT_EQ(SeIsPlaying(1), 0);
    SoundResume();
    EXPECT_EQ(Sound().pause, 0);
    sceKernelDelayThread(50000);
    SeSetGain(1);  // 2 of 32768
    SePlay(0, 3);
    sceKernelDelayThread(20000);
    soft_from = FrameNow();
    sceKernelDelayThread(100000);
    soft_to = FrameNow();
    SoundTerm();
  });
  EXPECT_LE(Peak(capture_.pcm(), soft_from, soft_to), 2);
}

TEST_F(SeTest, TheCommonBanksTableLoadsFromAGeneratedBank) {
  std::vector<uint8_t> bank;
  std::vector<tools::sound::EffectRow> rows;
  std::string error;
  ASSERT_TRUE(tools::sound::BuildEffectBank(tools::sound::CommonBankEffects(), bank, rows, error));
  ASSERT_EQ(rows.size(), size_t(kCommonEffectCount));
  for (int i = 0; i < kCommonEffectCount; ++i) {
    const EffectRecord& r = kCommonEffects[i];
    SCOPED_TRACE(i);
    EXPECT_EQ(rows[i].sample_offset, r.sample_offset);
    EXPECT_EQ(rows[i].size, r.size);
    EXPECT_EQ(rows[i].loop, r.loop);
    EXPECT_EQ(rows[i].volume, r.volume);
    EXPECT_EQ(rows[i].pitch, r.pitch);
    EXPECT_EQ(rows[i].follow_up, r.follow_up);
  }
  EXPECT_LE(bank.size(), kCommonEffectBankBytes);
  size_t first = 0;
  shelltest::RunInKernel([&] {
    SoundInit();
    EXPECT_FALSE(diag_.Contains("not loaded"));
    first = FrameNow();
    for (int i = 0; i < kCommonEffectCount; ++i) EXPECT_EQ(SePlayCommon(i % 24, i), 0) << i;
    sceKernelDelayThread(300000);
    // 22 ran into 23, which loops, as 13 does.
    EXPECT_EQ(SeIsEffectPlaying(23), 1);
    EXPECT_EQ(SeIsEffectPlaying(22), 0);
    EXPECT_EQ(SeIsEffectPlaying(13), 1);
    SoundTerm();
  });
  EXPECT_FALSE(diag_.Contains("past the end"));
  EXPECT_GT(Peak(capture_.pcm(), first, first + 44100 / 10), 4000);
}

TEST_F(SeTest, BanksThatDoNotFitOrEndEarlyAreRefused) {
  // A bank larger than its buffer: nothing is read and no effect plays.
  std::vector<uint8_t> big(soundtest::kTitleBankBytes + 16, 0);
  std::copy(bank_.begin(), bank_.end(), big.begin());
  disc_.Write(soundtest::kTitleBankFile, big);
  shelltest::RunInKernel([&] {
    SoundInit();
    EXPECT_TRUE(diag_.Contains("do not fit"));
    EXPECT_EQ(SePlay(0, 0), -1);
    EXPECT_EQ(SeIsPlaying(0), 0);
    EXPECT_EQ(SePlayCommon(1, 0), 0);  // the common bank is fine
    SoundTerm();
  });
  // A bank cut in the middle of effect 2: the effects before it play, the
  // ones from there on are refused.
  const EffectRecord e2 = soundtest::Effects()[2];
  disc_.Write(soundtest::kTitleBankFile,
              std::vector<uint8_t>(bank_.begin(), bank_.begin() + e2.sample_offset + e2.size / 2));
  diag_.Clear();
  shelltest::RunInKernel([&] {
    SoundInit();
    EXPECT_EQ(SePlay(0, 0), 0);
    EXPECT_EQ(SePlay(1, 1), 0);
    EXPECT_EQ(SePlay(2, 2), -1);
    EXPECT_EQ(SePlay(3, 4), -1);
    EXPECT_TRUE(diag_.Contains("effect 2 lies past the end of its bank"));
    // Effect 1's follow-up is 2: the voice is freed instead.
    sceKernelDelayThread(200000);
    EXPECT_EQ(SeIsPlaying(1), 0);
    SoundTerm();
  });
}

}  // namespace
