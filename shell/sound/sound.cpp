// The sound facade and the sound manager's music side: requests, volume,
// fade, pause and hold. The music thread (shell/sound/bgm.cpp) picks requests up;
// the effect engine (shell/sound/se.cpp) plays the effects.
#include "shell/sound/sound.h"

#include <algorithm>
#include <cstring>

#include "console/atrac.h"
#include "console/io.h"
#include "console/kernel.h"
#include "shell/system/debug_print.h"
#include "shell/sound/sound_manager.h"
#include "shell/files/stream_file.h"

namespace {

// Turns the game's music calls into fields of the shared SoundManager, which the music thread
// works from. A play call checks and stores path, table and track, then StartRequest either flags
// a living thread or creates one. SoundUpdate, called once a frame, counts down holds and moves
// fades, and a finished fade-out ends in BgmStop. SoundInit must come first, since the per-frame
// steps do nothing until running is set; SoundTerm stops both threads' work before closing the
// output.
constexpr int32_t kKeepVolume = -999;
constexpr float kMaxGain = 32768.0f;
// 127 gives 32766, but 128 gives 33024, above full gain, so results of this scale need a cap.
constexpr int32_t kVolumeScale = 258;  // 0-128 volume to the 0-32768 gain
// How long termination waits for the music thread to drain and end.
constexpr int kTermWaitSteps = 2000;  // of 1 ms

// Copies a path into a request buffer; refuses one that does not fit.
bool CopyPath(char (&to)[kMusicPathBytes], const char* from) {
  if (from == nullptr) return false;
  // The search is bounded, so an unterminated path is not read past the buffer size. The longest
  // path accepted is kMusicPathBytes - 1 characters, leaving room for the terminator.
  size_t n = strnlen(from, kMusicPathBytes);
  if (n >= kMusicPathBytes) return false;
  std::memcpy(to, from, n + 1);
  return true;
}

// Steps 3-5 of a request: the thread takes it up, or is made.
int StartRequest() {
  // Path, table and track must already be stored: from here on the music thread may read them.
  SoundManager& s = Sound();
  s.hold = 0;
  s.fade_frames = -1.0f;  // a running fade is dropped where it stands
  if (s.bgm_alive) {
    s.new_request = 1;
    s.playing = 0;
    return 0;
  }
  // Set before the thread is created, so it is already in place when the thread first runs; both
  // failure paths take it back.
  s.playing = 1;
  SceUID id = sceKernelCreateThread("bgm_thread", BgmThread, kBgmThreadPriority, kBgmThreadStack, 0, nullptr);
  if (id < 0) {
    s.playing = 0;
    return -1;
  }
  s.bgm_thread = id;
  if (sceKernelStartThread(id, 0, nullptr) < 0) {
    sceKernelDeleteThread(id);
    s.bgm_thread = -1;
    s.playing = 0;
    return -1;
  }
  return 0;
}

// Works in whole gain units per frame, dropping the remainder: from 32768 to 0 over 60 frames the
// step is -546, which covers 32760. Negative frames or volume are ignored.
void Fade(int32_t frames, int32_t volume) {
  SoundManager& s = Sound();
  if (frames < 0 || volume < 0) return;
  s.fade_target = float(volume * kVolumeScale);
  int32_t difference = int32_t(s.fade_target - s.gain);
  if (difference == 0) return;
  s.fade_step = float(frames > 0 ? difference / frames : difference);
  // The fade starts from the present gain, wherever an earlier fade or volume call left it.
  s.fade_level = s.gain;
  s.fade_frames = float(frames);
}

int32_t ClampGain(int32_t g) { return std::clamp(g, 0, 32768); }

}  // namespace

// ---- Sound as a whole ---------------------------------------------------------

int SoundInit() {
  SoundManager& s = Sound();
  // A second call succeeds without resetting the music state or starting another effect thread.
  if (s.running) return 0;
  if (WaveOutOpen() < 0) return -1;
  s.requested_track = s.requested_follow_up = s.current_track = s.next_track = s.last_track = -1;
  s.bgm_alive = s.pause = s.hold = s.hold_count = s.new_request = s.playing = 0;
  // Before anything has played, the music counts as ended.
  s.bgm_ended = 1;
  s.fade_frames = -1.0f;
  s.fade_step = s.fade_level = 0.0f;
  s.fade_factor = 1.0f;
  s.gain = kMaxGain;
  s.repeat_count = 0;
  if (!CopyPath(s.request_path, kTitleSoundConfig.music_path)) s.request_path[0] = '\0';
  s.request_table = kTitleSoundConfig.tracks;
  s.request_table_count = kTitleSoundConfig.track_count;
  // Needs the output opened above, because its thread starts sending blocks at once. Its result is
  // not passed on: SoundInit returns 0 even if the effect engine did not start.
  SeInit();
  s.running = true;
  return 0;
}

// After BgmHold(3), three updates keep the hold on while the count goes 3, 2, 1, 0, and the fourth
// releases it. A pause stops the count, so the hold lasts its full length afterwards.
void SoundUpdate() {
  SoundManager& s = Sound();
  if (!s.running) return;
  if (s.hold_count <= 0) {
    s.hold = 0;
    s.hold_count = 0;
  } else if (!s.pause) {
    s.hold = 1;
    s.hold_count--;
  }
  SoundFadeStep();
}

void SoundFadeStep() {
  SoundManager& s = Sound();
  if (!s.running) return;
  // Zero or below means no fade is running. Pause is not looked at, so a fade goes on during it.
  if (s.fade_frames > 0.0f) {
    s.fade_frames -= 1.0f;
    s.fade_level += s.fade_step;
    // The user's volume factor is applied to the gain only; fade_level stays unscaled, so the
    // factor does not build up from step to step.
    s.gain = s.fade_level * s.bgm_volume_factor;
    if (s.fade_frames <= 0.0f) {
      s.fade_step = 0.0f;
      s.fade_level = s.fade_target;
      s.fade_frames = -1.0f;
      // The exact comparison holds because a target volume of 0 is stored as exactly 0. Fading to
      // silence thus also stops the music.
      if (s.fade_target == 0.0f) BgmStop();
    }
  }
}

int SoundTerm() {
  SoundManager& s = Sound();
  // Effects end first, since their thread sends to the output that is closed below.
  SeTerm();
  if (s.bgm_alive) {
    BgmStop();
    // The music thread releases its decoder as it ends; wait for that
    // rather than pull the decoder from under its last step.
    for (int i = 0; i < kTermWaitSteps && s.bgm_alive; ++i) sceKernelDelayThread(1000);
    // The wait is limited to about two seconds. The decoder is released here only if the thread
    // has ended and left one behind; a thread still alive keeps its decoder.
    if (!s.bgm_alive && BgmDecoderId() >= 0) {
      sceAtracReleaseAtracID(BgmDecoderId());
      BgmDecoderId() = -1;
    }
    DebugLog(!s.bgm_alive, "SoundTerm: bgm_thread did not end\n");
  }
  int r = WaveOutClose();
  s.running = false;
  return r;
}

void SoundIdle() {}

void SoundPause() {
  SoundManager& s = Sound();
  if (!s.running) return;
  s.pause = 1;
  // Only music can continue after SoundResume; effects playing now are lost.
  SeStopAllVoices();
}

void SoundResume() {
  Sound().pause = 0;
  SeResumeAll();
}

// ---- Music ----------------------------------------------------------------------

namespace {

// Track `track` of the title's table from the music file at `path`.
int StartTrack(int32_t track, const char* path) {
  SoundManager& s = Sound();
  const TitleSoundConfig& c = kTitleSoundConfig;
  // Checked before the request is touched, so a bad number, such as the -1 that last_track starts
  // with, leaves the present music alone.
  if (track < 0 || track >= c.track_count) {
    DebugLog(0, "BgmPlay: no track %d\n", track);
    return -1;
  }
  if (!CopyPath(s.request_path, path != nullptr ? path : c.music_path)) return -1;
  s.request_table = c.tracks;
  s.request_table_count = c.track_count;
  s.requested_track = track;
  // Taken from the track actually requested, so a remapped track brings its own follow-up.
  s.requested_follow_up = c.tracks[track].follow_up;
  return StartRequest();
}

}  // namespace

int BgmPlay(int32_t track) {
  NoteSoundCall("BgmPlay", 1, track);
  return StartTrack(BgmRemapTrack(track), nullptr);
}

int BgmStartTrack(int32_t track, const char* path) {
  NoteSoundCall("BgmStartTrack", 1, track);
  return StartTrack(track, path);
}

// Remapping is a single step: with pairs 1 to 2 and 2 to 3, track 1 becomes 2, not 3.
int32_t BgmRemapTrack(int32_t track) {
  const TitleSoundConfig& c = kTitleSoundConfig;
  if (c.remap_enabled == nullptr || !c.remap_enabled()) return track;
  for (int32_t i = 0; i < c.remap_count; ++i) {
    if (c.remaps[i].from == track) return c.remaps[i].to;
  }
  return track;
}

int BgmStart(int32_t track) { return BgmPlay(track); }

// Goes through BgmPlay, so the remap applies again. It returns 0 even when there is no last track
// to play.
int BgmRestartLast() {
  BgmPlay(Sound().last_track);
  return 0;
}

int BgmPlayFile(const char* path, int32_t loop) {
  SoundManager& s = Sound();
  if (!CopyPath(s.request_path, path)) {
    DebugLog(0, "BgmPlayFile: path too long\n");
    return -1;
  }
  // A single file is played as track 0 of a one-entry table, so it takes the same request path as
  // a title track. Only the loop count is set here.
  FileTrackTable().loop = uint32_t(loop);
  s.request_table = &FileTrackTable();
  s.request_table_count = 1;
  s.requested_track = 0;
  s.requested_follow_up = -1;
  return StartRequest();
}

// Clears flags, including a request not yet taken up, and returns without waiting. The thread ends
// in its own time, which is why SoundTerm waits for bgm_alive.
int BgmStop() {
  NoteSoundCall("BgmStop");
  SoundManager& s = Sound();
  s.hold_count = 0;
  s.new_request = 0;
  s.playing = 0;
  return 0;
}

// Replaces the count of a hold already running, even with a shorter one.
void BgmHold(int32_t frames) {
  if (frames <= 0) return;
  SoundManager& s = Sound();
  s.hold = 1;
  s.hold_count = frames;
}

// Reports whether the music thread is alive, not the playing flag, so it can still be 1 just after
// BgmStop.
int BgmIsPlaying() { return Sound().bgm_alive ? 1 : 0; }
int BgmHasEnded() { return Sound().bgm_ended ? 1 : 0; }
void BgmClearEndedFlag() { Sound().bgm_ended = 0; }

void BgmFadeOut(int32_t frames) { Fade(frames, 0); }

void BgmFadeIn(int32_t frames) {
  // Gain drops to 0 first, so the fade covers the whole range up to 127, or 32766.
  BgmSetVolume(0);
  Fade(frames, 127);
}

int BgmPause() {
  NoteSoundCall("BgmPause");
  // The same flag SoundPause sets, and not a counter: one resume of either kind clears it.
  Sound().pause = 1;
  return 0;
}

int BgmResume() {
  NoteSoundCall("BgmResume");
  Sound().pause = 0;
  return 0;
}

void BgmSetRepeat(int32_t n) {
  NoteSoundCall("BgmSetRepeat", 1, n);
  if (n > 0) Sound().repeat_count = n;
}

float BgmSetVolume(int32_t volume) {
  NoteSoundCall("BgmSetVolume", 1, volume);
  SoundManager& s = Sound();
  // Applies the stored volume again, which brings in a changed user factor, as the factor setters
  // leave the gain alone.
  if (volume == kKeepVolume) volume = s.master_volume;
  s.master_volume = volume;
  // Volume 100 at factor 0.5 gives 50 * 258 = 12900. While a fade is running, its next step
  // overwrites this gain.
  float g = float(int32_t(float(volume) * s.bgm_volume_factor) * kVolumeScale);
  s.gain = std::min(g, kMaxGain);
  return s.bgm_volume_factor;
}

void BgmSetFadeFactor(float x) { Sound().fade_factor = std::clamp(x, 0.0f, 1.0f); }

// ---- Effect volumes ----------------------------------------------------------------

void SeSetVolume(int32_t volume) {
  NoteSoundCall("SeSetVolume", 1, volume);
  SoundManager& s = Sound();
  s.se_gain = ClampGain(int32_t(float(volume) * s.se_volume_factor) * kVolumeScale);
}

// A finer scale than SeSetVolume: at factor 1.0, 16384 gives the full gain of 32768. Values
// outside the range are clamped.
void SeSetGain(int32_t value) {
  NoteSoundCall("SeSetGain", 1, value);
  SoundManager& s = Sound();
  s.se_gain = ClampGain(int32_t(float(value) * s.se_volume_factor) * 2);
}

// ---- Sound files ------------------------------------------------------------------------

int SoundFileOpen(SoundFileHandle& handle, const char* path) {
  handle.slot = StreamFileOpen(path, PSP_O_RDONLY, 0);
  return 0;
}

void SoundFileClose(SoundFileHandle& handle) { StreamFileClose(handle.slot); }

SceOff SoundFileSeek(SoundFileHandle& handle, SceOff offset, int whence) {
  return StreamFileSeek(handle.slot, offset, whence);
}

int SoundFileRead(SoundFileHandle& handle, void* buffer, uint32_t length) {
  return StreamFileRead(handle.slot, buffer, length);
}

int SoundFileLoadWhole(SoundFileHandle& handle, void* buffer, uint32_t capacity) {
  SceOff size = SoundFileSeek(handle, 0, PSP_SEEK_END);
  // The size was found by seeking to the end; without going back to the start the read would find
  // no data.
  SoundFileSeek(handle, 0, PSP_SEEK_SET);
  if (size < 0) return -1;
  if (uint64_t(size) > capacity) {
    DebugLog(0, "SoundFileLoadWhole: %lld bytes do not fit %u\n", static_cast<long long>(size), capacity);
    return -1;
  }
  return SoundFileRead(handle, buffer, uint32_t(size));
}

// The buffer must stay valid until a poll or wait reports the read as finished.
int SoundFileReadAsync(SoundFileHandle& handle, void* buffer, uint32_t length) {
  return StreamFileReadAsync(handle.slot, buffer, length);
}

int SoundFilePollAsync(SoundFileHandle& handle, SceInt64* result) {
  return StreamFilePollAsync(handle.slot, result);
}

int SoundFileWaitAsync(SoundFileHandle& handle, SceInt64* result) {
  return StreamFileWaitAsync(handle.slot, result);
}
