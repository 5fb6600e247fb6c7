// Music on the virtual clock: what the music thread writes, checked sample
// for sample against the tracks' own frames, and the sound manager's
// volume, fade, hold and request rules.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "console/atrac.h"
#include "console/kernel.h"
#include "shell/sound/sound.h"
#include "shell/sound/sound_manager.h"
#include "shell/tests/sound_support.h"

namespace {

using soundtest::MusicTrack;

// 0 an introduction that hands over to 1; 1 loops frames 4000-15999; 2 plays
// once; 3 is the remap target; 4 is long and plays once.
const std::vector<MusicTrack> kMusic = {
    {30000, 0, 1}, {20000, 1, -1, 4000, 15999}, {3000, 0, -1}, {6000, 1, -1}, {40000, 0, -1},
};

std::vector<int16_t> Frames(int track, uint32_t from, uint32_t to) {
  std::vector<int16_t> all = soundtest::TrackFrames(track, to);
  return std::vector<int16_t>(all.begin() + 2 * from, all.end());
}

void Append(std::vector<int16_t>& a, const std::vector<int16_t>& b) { a.insert(a.end(), b.begin(), b.end()); }

// Track 1 as it plays: up to its loop end, then the loop again and again.
std::vector<int16_t> LoopingMain(size_t frames) {
  std::vector<int16_t> v = Frames(1, 0, 16000);
  while (v.size() < 2 * frames) Append(v, Frames(1, 4000, 16000));
  v.resize(2 * frames);
  return v;
}

// Frames [from, from + n) of the capture.
std::vector<int16_t> Slice(const std::vector<int16_t>& pcm, size_t from, size_t n) {
  if (2 * (from + n) > pcm.size()) return {};
  return std::vector<int16_t>(pcm.begin() + 2 * from, pcm.begin() + 2 * (from + n));
}

void WaitMusicEnd() {
  for (int i = 0; i < 5000 && BgmIsPlaying(); ++i) sceKernelDelayThread(1000);
}

class BgmTest : public soundtest::SoundTest {
 protected:
  void SetUp() override { music_ = soundtest::WriteMusic(disc_, kMusic); }
  std::vector<uint8_t> music_;
};

TEST_F(BgmTest, IntroHandsOverGapFreeAndItsFollowUpLoopsAtTheLoopPoint) {
  shelltest::RunInKernel([] {
    ASSERT_EQ(SoundInit(), 0);
    EXPECT_EQ(BgmHasEnded(), 1);
    ASSERT_EQ(BgmPlay(0), 0);
    EXPECT_EQ(BgmHasEnded(), 0);
    sceKernelDelayThread(2200000);
    EXPECT_EQ(BgmIsPlaying(), 1);
    EXPECT_EQ(Sound().current_track, 1);
    EXPECT_EQ(Sound().last_track, 0);
    BgmStop();
    WaitMusicEnd();
    EXPECT_EQ(BgmIsPlaying(), 0);
    EXPECT_EQ(BgmHasEnded(), 1);
    SoundTerm();
  });
  std::vector<int16_t> want = Frames(0, 0, 30000);
  Append(want, LoopingMain(16000 + 3 * 12000));
  size_t start = soundtest::FirstSound(capture_.pcm());
  EXPECT_EQ(Slice(capture_.pcm(), start, want.size() / 2), want);
}

TEST_F(BgmTest, ATrackWithoutFollowUpPlaysOnceAndTheThreadEnds) {
  shelltest::RunInKernel([] {
    SoundInit();
    BgmPlay(2);
    sceKernelDelayThread(500000);
    EXPECT_EQ(BgmIsPlaying(), 0);
    EXPECT_EQ(BgmHasEnded(), 1);
    EXPECT_EQ(Sound().current_track, -1);
    EXPECT_EQ(BgmDecoderId(), -1);
    SoundTerm();
  });
  // What is left below one output block at the end is dropped silently.
  EXPECT_EQ(soundtest::Sounding(capture_.pcm()), Frames(2, 0, 2048));
}

TEST_F(BgmTest, ANewRequestMutesTheOldTrackAndStartsFromTheFile) {
  shelltest::RunInKernel([] {
    SoundInit();
    BgmPlay(4);
    sceKernelDelayThread(300000);
    EXPECT_EQ(BgmPlay(2), 0);
    EXPECT_EQ(Sound().new_request, 1);
    sceKernelDelayThread(600000);
    EXPECT_EQ(BgmIsPlaying(), 0);
    SoundTerm();
  });
  std::vector<int16_t> heard = soundtest::Sounding(capture_.pcm());
  std::vector<int16_t> old_track = soundtest::TrackFrames(4, 40000);
  size_t k = 0;
  while (2 * k < heard.size() && heard[2 * k] == old_track[2 * k] && heard[2 * k + 1] == old_track[2 * k + 1]) ++k;
  EXPECT_GT(k, 8192u);   // about 300 ms of the old track ...
  EXPECT_LT(k, 13230u + 2 * 4096u + 2048u);  // ... the blocks queued then, and none after
  EXPECT_EQ(std::vector<int16_t>(heard.begin() + 2 * k, heard.end()), Frames(2, 0, 2048));
}

TEST_F(BgmTest, PauseAndResumeKeepThePosition) {
  shelltest::RunInKernel([] {
    SoundInit();
    BgmPlay(1);
    sceKernelDelayThread(250000);
    EXPECT_EQ(BgmPause(), 0);
    sceKernelDelayThread(500000);
    EXPECT_EQ(BgmIsPlaying(), 1);  // paused music counts as playing
    BgmResume();
    sceKernelDelayThread(300000);
    BgmStop();
    WaitMusicEnd();
    SoundTerm();
  });
  std::vector<int16_t> heard = soundtest::Sounding(capture_.pcm());
  EXPECT_GT(heard.size() / 2, 20000u);
  EXPECT_EQ(heard, LoopingMain(heard.size() / 2));
  // The pause is a stretch of silence in the middle.
  size_t first = soundtest::FirstSound(capture_.pcm()), longest = 0, run = 0;
  for (size_t i = first; i < capture_.frames(); ++i) {
    bool silent = capture_.pcm()[2 * i] == 0 && capture_.pcm()[2 * i + 1] == 0;
    run = silent ? run + 1 : 0;
    if (run > longest && soundtest::FirstSound(capture_.pcm(), i) < capture_.frames()) longest = run;
  }
  EXPECT_GE(longest, 20000u);
}

// A repeat count takes the place of the looping track's endless loop: two
// more rounds of its loop, then the rest of the track, and the thread ends.
TEST_F(BgmTest, ARepeatCountLoopsTheTrackThatManyTimesThenItEnds) {
  shelltest::RunInKernel([] {
    SoundInit();
    BgmSetRepeat(0);  // nothing
    EXPECT_EQ(Sound().repeat_count, 0);
    BgmSetRepeat(2);
    BgmPlay(1);
    sceKernelDelayThread(1500000);
    EXPECT_EQ(BgmIsPlaying(), 0);
    SoundTerm();
  });
  // Up to the loop's end, the loop twice more, then the track's tail (what
  // is left below one output block at the end is dropped).
  std::vector<int16_t> want = Frames(1, 0, 16000);
  Append(want, Frames(1, 4000, 16000));
  Append(want, Frames(1, 4000, 20000));
  const std::vector<int16_t> heard = soundtest::Sounding(capture_.pcm());
  ASSERT_GT(heard.size() / 2, 16000u + 2 * 12000u + 4000u - 2048u);
  ASSERT_LE(heard.size(), want.size());
  EXPECT_EQ(heard, std::vector<int16_t>(want.begin(), want.begin() + std::ptrdiff_t(heard.size())));
}

TEST_F(BgmTest, FadeOutOver300FramesStepsAndStops) {
  shelltest::RunInKernel([] {
    SoundInit();
    BgmSetVolume(128);
    BgmPlay(1);
    BgmFadeOut(300);
    EXPECT_FLOAT_EQ(Sound().fade_step, -109.0f);
    for (int k = 1; k <= 300; ++k) {
      soundtest::RunFrames(1);
      ASSERT_FLOAT_EQ(Sound().gain, 32768.0f - 109.0f * float(k)) << k;
      if (k < 300) {
        ASSERT_EQ(Sound().playing, 1) << k;
      }
    }
    EXPECT_FLOAT_EQ(Sound().gain, 68.0f);
    EXPECT_EQ(Sound().playing, 0);  // silence stops the music
    EXPECT_FLOAT_EQ(Sound().fade_frames, -1.0f);
    WaitMusicEnd();
    EXPECT_EQ(BgmIsPlaying(), 0);

    // A fade of 0 frames never steps; the music plays on.
    BgmSetVolume(128);
    BgmPlay(3);
    BgmFadeOut(0);
    soundtest::RunFrames(30);
    EXPECT_FLOAT_EQ(Sound().gain, 32768.0f);
    EXPECT_EQ(BgmIsPlaying(), 1);
    // Fade in: from volume 0 to 127 in steps of 32766 / 60.
    BgmFadeIn(60);
    EXPECT_FLOAT_EQ(Sound().gain, 0.0f);
    soundtest::RunFrames(60);
    EXPECT_FLOAT_EQ(Sound().gain, 546.0f * 60.0f);
    EXPECT_FLOAT_EQ(Sound().fade_level, 32766.0f);
    EXPECT_EQ(BgmIsPlaying(), 1);
    BgmStop();
    WaitMusicEnd();
    SoundTerm();
  });
}

TEST_F(BgmTest, VolumesAndFactors) {
  struct Case {
    float factor;
    int32_t volume;
    float gain;
  } cases[] = {{1.0f, 128, 32768.0f}, {1.0f, 127, 32766.0f}, {0.5f, 128, 16512.0f}, {1.0f, 0, 0.0f}};
  for (const Case& c : cases) {
    SetBgmVolumeFactor(c.factor);
    BgmSetVolume(c.volume);
    EXPECT_FLOAT_EQ(Sound().gain, c.gain) << c.factor << " " << c.volume;
  }
  SetBgmVolumeFactor(1.0);
  BgmSetVolume(100);
  EXPECT_EQ(SetBgmVolumeFactor(0.25), 0.25f);  // a factor alone changes no gain
  EXPECT_FLOAT_EQ(Sound().gain, 25800.0f);
  BgmSetVolume(-999);  // the stored volume with the new factor
  EXPECT_FLOAT_EQ(Sound().gain, 25.0f * 258.0f);
  SetBgmVolumeFactor(1.0);

  SetSeVolumeFactor(1.0);
  SeSetVolume(128);
  EXPECT_EQ(Sound().se_gain, 32768);
  SeSetGain(100);
  EXPECT_EQ(Sound().se_gain, 200);
  SetSeVolumeFactor(0.5);
  SeSetVolume(100);
  EXPECT_EQ(Sound().se_gain, 50 * 258);
  SeSetVolume(-10);
  EXPECT_EQ(Sound().se_gain, 0);
  SetSeVolumeFactor(1.0);
  BgmSetFadeFactor(3.0f);
  EXPECT_FLOAT_EQ(Sound().fade_factor, 1.0f);
  BgmSetFadeFactor(-1.0f);
  EXPECT_FLOAT_EQ(Sound().fade_factor, 0.0f);
  BgmSetFadeFactor(1.0f);
}

TEST_F(BgmTest, HoldRunsDownOnlyWhileNotPaused) {
  shelltest::RunInKernel([] {
    BgmHold(30);
    SoundPause();  // before SoundInit: nothing
    EXPECT_EQ(Sound().pause, 0);
    SoundInit();
    BgmHold(30);
    for (int k = 1; k <= 30; ++k) {
      SoundUpdate();
      ASSERT_EQ(Sound().hold, 1) << k;
    }
    SoundUpdate();
    EXPECT_EQ(Sound().hold, 0);
    BgmHold(5);
    BgmHold(0);  // ignored
    SoundUpdate();
    BgmPause();
    for (int k = 0; k < 10; ++k) SoundUpdate();
    EXPECT_EQ(Sound().hold_count, 4);
    SoundResume();
    EXPECT_EQ(Sound().pause, 0);
    for (int k = 0; k < 5; ++k) SoundUpdate();
    EXPECT_EQ(Sound().hold, 0);
    SoundTerm();
  });
}

TEST_F(BgmTest, HeldMusicIsSilentAndKeepsItsPlace) {
  shelltest::RunInKernel([] {
    SoundInit();
    BgmPlay(1);
    sceKernelDelayThread(200000);
    BgmHold(20);
    soundtest::RunFrames(25);
    BgmStop();
    WaitMusicEnd();
    SoundTerm();
  });
  std::vector<int16_t> heard = soundtest::Sounding(capture_.pcm());
  EXPECT_EQ(heard, LoopingMain(heard.size() / 2));
}

TEST_F(BgmTest, RemapAndTrackRange) {
  shelltest::RunInKernel([] {
    SoundInit();
    soundtest::RemapOn() = true;
    EXPECT_EQ(BgmPlay(0), 0);
    EXPECT_EQ(Sound().requested_track, 3);  // the first matching pair wins
    EXPECT_EQ(BgmPlay(1), 0);
    EXPECT_EQ(Sound().requested_track, 1);
    sceKernelDelayThread(300000);  // the old output drains, then the thread takes the request up
    EXPECT_EQ(Sound().current_track, 1);
    soundtest::RemapOn() = false;
    EXPECT_EQ(BgmPlay(soundtest::kTrackCount), -1);
    EXPECT_EQ(BgmPlay(-1), -1);
    EXPECT_EQ(Sound().requested_track, 1);
    BgmStop();
    WaitMusicEnd();
    // BgmRestartLast asks for the track the thread last started.
    EXPECT_EQ(Sound().last_track, 1);
    EXPECT_EQ(BgmRestartLast(), 0);
    EXPECT_EQ(Sound().requested_track, 1);
    BgmStop();
    WaitMusicEnd();
    SoundTerm();
  });
}

TEST_F(BgmTest, PlayFileLoopsOneFileAndRefusesOverLongPaths) {
  std::vector<uint8_t> one(music_.begin() + soundtest::Tracks()[3].file_offset,
                           music_.begin() + soundtest::Tracks()[3].file_offset + soundtest::Tracks()[3].size);
  disc_.Write("PSP_GAME/USRDIR/COMMON_SOUND/COMMU_BGM.AT3", one);
  shelltest::RunInKernel([this] {
    SoundInit();
    std::string too_long = "disc0:/PSP_GAME/USRDIR/COMMON_SOUND/" + std::string(92, 'X');
    ASSERT_EQ(too_long.size(), 128u);
    EXPECT_EQ(BgmPlayFile(too_long.c_str(), 1), -1);
    EXPECT_EQ(BgmIsPlaying(), 0);
    EXPECT_TRUE(diag_.Contains("path too long"));
    ASSERT_EQ(BgmPlayFile(kCommonMusicPath, 1), 0);
    sceKernelDelayThread(400000);
    EXPECT_EQ(BgmIsPlaying(), 1);
    BgmStop();
    WaitMusicEnd();
    SoundTerm();
  });
  std::vector<int16_t> heard = soundtest::Sounding(capture_.pcm());
  ASSERT_GT(heard.size() / 2, 12000u);
  std::vector<int16_t> want = soundtest::TrackFrames(3, 6000);  // the file's track made it
  while (want.size() < heard.size()) Append(want, soundtest::TrackFrames(3, 6000));
  want.resize(heard.size());
  EXPECT_EQ(heard, want);
}

TEST_F(BgmTest, BadContainersEndTheRequestWithADiagnostic) {
  // A track that starts past the end of the file.
  soundtest::Tracks()[5] = TrackRecord{uint32_t(music_.size()) + 4096, 20000, 0, 1.0f, -1};
  // Track 4 cut in the middle: its header promises more than the file holds.
  const TrackRecord t4 = soundtest::Tracks()[4];
  std::vector<uint8_t> cut(music_.begin(), music_.begin() + t4.file_offset + t4.size / 2);
  disc_.Write(soundtest::kMusicFile, cut);
  uint64_t ended_at = 0;
  shelltest::RunInKernel([&] {
    SoundInit();
    BgmPlay(5);
    sceKernelDelayThread(100000);
    EXPECT_EQ(BgmIsPlaying(), 0);
    EXPECT_TRUE(diag_.Contains("track 5 of ") && diag_.Contains(" not loaded"));
    BgmPlay(4);
    uint64_t t0 = sceKernelGetSystemTimeWide();
    WaitMusicEnd();
    ended_at = sceKernelGetSystemTimeWide() - t0;
    EXPECT_EQ(BgmIsPlaying(), 0);
    EXPECT_TRUE(diag_.Contains("track 4 ends early"));
    SoundTerm();
  });
  EXPECT_LT(ended_at, 1000000u);  // about half the track's 0.9 s, then it stops
  std::vector<int16_t> heard = soundtest::Sounding(capture_.pcm());
  EXPECT_GT(heard.size() / 2, 10000u);
  EXPECT_EQ(heard, Frames(4, 0, uint32_t(heard.size() / 2)));
}

TEST_F(BgmTest, SoundTermLetsTheMusicThreadEndBeforeTheDecoderGoes) {
  shelltest::RunInKernel([] {
    SoundInit();
    BgmPlay(1);
    sceKernelDelayThread(100000);
    ASSERT_GE(BgmDecoderId(), 0);
    // Both channels could be released: the music thread had drained its
    // output and ended before termination went on.
    EXPECT_EQ(SoundTerm(), 0);
    EXPECT_EQ(BgmIsPlaying(), 0);
    EXPECT_EQ(BgmHasEnded(), 1);
    EXPECT_EQ(BgmDecoderId(), -1);
    // Every decoder id is free again.
    std::vector<int> ids;
    for (int id; (id = sceAtracGetAtracID(PSP_ATRAC_AT3PLUS)) >= 0;) ids.push_back(id);
    EXPECT_EQ(ids.size(), 6u);
    for (int id : ids) sceAtracReleaseAtracID(id);
    // Sound starts again afterwards.
    EXPECT_EQ(SoundInit(), 0);
    EXPECT_EQ(BgmPlay(2), 0);
    sceKernelDelayThread(300000);
    EXPECT_EQ(SoundTerm(), 0);
  });
}

}  // namespace
