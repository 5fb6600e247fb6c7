// The sound manager's state, shared by the facade, the music thread and the
// effect engine. Not for the game programs: they use shell/sound/sound.h.
//
// The music and effect threads talk to the main thread through the plain
// words below, each with one writer (the playing and new-request flags are
// set by the main thread and cleared by the music thread at request
// boundaries). Only one console thread runs at a time and switches happen
// only inside kernel calls, so no word is ever seen half-written.
#pragma once

#include <cstdint>

#include "console/types.h"
#include "shell/sound/sound_config.h"

// Audio channels of the wave output.
inline constexpr int kSeChannel = 0;
inline constexpr int kBgmChannel = 1;

inline constexpr int kMusicPathBytes = 128;  // the request path, with its NUL
inline constexpr int kBgmThreadPriority = 21;
inline constexpr int kBgmThreadStack = 20480;

struct SoundManager {
  bool running = false;
  float bgm_volume_factor = 1.0f;
  float se_volume_factor = 1.0f;
  int32_t master_volume = 128;
  float gain = 32768.0f;  // music output level before track volume and fade factor
  // Music fade.
  float fade_frames = -1.0f;  // -1: none runs
  float fade_step = 0.0f;
  float fade_level = 0.0f;
  float fade_target = 0.0f;
  float fade_factor = 1.0f;  // the screen fade's
  int32_t pause = 0;
  int32_t hold = 0;
  int32_t hold_count = 0;

  // The music request, read by the music thread.
  int32_t requested_track = -1;
  int32_t requested_follow_up = -1;
  const TrackRecord* request_table = nullptr;
  int32_t request_table_count = 0;
  char request_path[kMusicPathBytes] = {};
  int32_t new_request = 0;
  int32_t playing = 0;
  // The repeat count the tracks' decoder takes in place of their loop (0:
  // their own).
  int32_t repeat_count = 0;

  // Written by the music thread.
  int32_t bgm_alive = 0;
  int32_t bgm_ended = 1;
  int32_t current_track = -1;
  int32_t next_track = -1;
  int32_t last_track = -1;
  SceUID bgm_thread = -1;

  // Effects: written by the main thread, read by the effect thread once a
  // block.
  int32_t se_gain = 32768;
};

SoundManager& Sound();

// A watcher of the facade's music and effect calls that the port layers make
// (their tests check those calls): told of each before it runs.
struct SoundCall {
  const char* name;
  int argc;
  int32_t a;
  int32_t b;
};
using SoundCallObserver = void (*)(const SoundCall& call);
void SetSoundCallObserver(SoundCallObserver observer);
extern SoundCallObserver g_sound_call_observer;
inline void NoteSoundCall(const char* name, int argc = 0, int32_t a = 0, int32_t b = 0) {
  if (g_sound_call_observer != nullptr) g_sound_call_observer(SoundCall{name, argc, a, b});
}

// The one-record table for playing a single file.
TrackRecord& FileTrackTable();

// The wave output: channel 0 carries the effects, channel 1 the music.
int WaveOutOpen();
int WaveOutClose();
int WaveOutSetSampleCount(int channel, int samples);
int WaveOutPanned(int channel, int left, int right, const void* buffer);  // blocks
int WaveOutRestSamples(int channel);

// The music thread's entry (shell/sound/bgm.cpp).
int BgmThread(SceSize args, void* argp);
// The decoder id the music thread holds, -1 when none; SoundTerm releases it
// when the thread could not.
int32_t& BgmDecoderId();

// The effect engine (shell/sound/se.cpp).
int SeInit();
void SeTerm();
int SePlayOnVoice(int32_t voice, int32_t id);
int SeVoiceBusy(int32_t voice);
int SeIsIdPlaying(int32_t id);
int SeStopVoice(int32_t voice);
void SeStopAllVoices();
bool SeRunning();
