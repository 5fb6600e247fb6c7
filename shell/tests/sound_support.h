// Helpers of the sound tests: the test title's sound tables (filled from the
// files a test builds), disc files made with the music and effect builders,
// and a capture of the audio output.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "host/outputs.h"
#include "shell/sound/sound_config.h"
#include "shell/tests/sound_test_title.h"
#include "shell/tests/support.h"

namespace soundtest {

inline constexpr const char* kMusicFile = "PSP_GAME/USRDIR/TEST/PSX_DATA/BGM.DAT";
inline constexpr const char* kTitleBankFile = "PSP_GAME/USRDIR/TEST/PSX_DATA/SE.DAT";
inline constexpr const char* kCommonBankFile = "PSP_GAME/USRDIR/COMMON_SOUND/COMMON_SE.DAT";

// A track's samples: interleaved stereo, never both zero in one frame, so
// that silence and music can be told apart frame by frame.
std::vector<int16_t> TrackFrames(int track, uint32_t frames);

struct MusicTrack {
  uint32_t frames;
  uint32_t loop;
  int32_t follow_up;
  uint32_t loop_start = 0;  // with loop_end: the loop; both 0 for the whole track
  uint32_t loop_end = 0;
};
// Builds BGM.DAT from the tracks, fills Tracks() and returns the file.
std::vector<uint8_t> WriteMusic(const shelltest::TempDisc& disc, const std::vector<MusicTrack>& tracks);

struct Effect {
  double seconds;
  bool loop;
  int32_t follow_up;
};
// Builds SE.DAT and COMMON_SE.DAT, fills Effects() and returns SE.DAT.
std::vector<uint8_t> WriteEffects(const shelltest::TempDisc& disc, const std::vector<Effect>& effects);

// The output as a run's --audio-out writes it: the platform's sink with its
// WAV file (one of the test's own), read back from the file for checking.
class Capture {
 public:
  Capture();
  ~Capture();
  // The file's samples, interleaved stereo. The first call ends the file;
  // the output must be over by then.
  const std::vector<int16_t>& pcm();
  size_t frames() { return pcm().size() / 2; }

 private:
  host::AudioCapture sink_;
  std::string path_;
  bool read_ = false;
  std::vector<int16_t> pcm_;
};

// Index of the first frame that is not silent, or frames() when none is.
size_t FirstSound(const std::vector<int16_t>& pcm, size_t from = 0);
// The frames that are not silent, in order.
std::vector<int16_t> Sounding(const std::vector<int16_t>& pcm);

// The facade's music and effect calls (SePlay, SeSetGain, SeStopVoice and
// the Bgm ones), recorded in order while the log lives, each as its name
// and arguments: "SePlay(22, 103)", "BgmStop()".
class FacadeLog {
 public:
  FacadeLog();
  ~FacadeLog();
  FacadeLog(const FacadeLog&) = delete;
  FacadeLog& operator=(const FacadeLog&) = delete;
  const std::vector<std::string>& calls() const { return calls_; }
  // The recorded calls of one name.
  std::vector<std::string> Of(const std::string& name) const;
  void Clear() { calls_.clear(); }

 private:
  std::vector<std::string> calls_;
};

// A test with its own disc, the output captured, the diagnostics kept and
// the sound manager back at its start state.
class SoundTest : public ::testing::Test {
 protected:
  SoundTest();
  shelltest::TempDisc disc_;
  Capture capture_;
  shelltest::Diagnostics diag_;
};

// Sleeps the calling console thread for `frames` vertical-blank periods,
// calling SoundUpdate once per period as a frame loop does.
void RunFrames(int frames);

}  // namespace soundtest
