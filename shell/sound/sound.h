// The sound facade: the flat functions every game program calls for music
// and sound effects, over the module's sound manager. All of them run on the
// main thread. Volumes are on the game programs' 0-128 scale; frames are
// calls of SoundUpdate.
#pragma once

#include <cstdint>

#include "console/types.h"

// Sound as a whole.
int SoundInit();  // 0, or -1 when the audio channels cannot be opened
// The per-frame step: the music hold and one step of a running music fade.
void SoundUpdate();
// One step of a running music fade alone (SoundUpdate runs it once a frame;
// a title's loop may run it on every pass).
void SoundFadeStep();
int SoundTerm();
void SoundIdle();
void SoundPause();   // before a menu screen: music paused, effects stopped
void SoundResume();  // after it

// Music.
int BgmPlay(int32_t track);
// The track BgmPlay plays for `track`: the title's remapped one while its
// remap setting is on.
int32_t BgmRemapTrack(int32_t track);
// Track `track` of the title's table, as given (never remapped), from the
// music file at `path` (null: the title's): the console-port titles' music
// start.
int BgmStartTrack(int32_t track, const char* path);
int BgmStart(int32_t track);
int BgmRestartLast();
int BgmPlayFile(const char* path, int32_t loop);
int BgmStop();
void BgmHold(int32_t frames);
int BgmIsPlaying();
int BgmHasEnded();
void BgmClearEndedFlag();
void BgmFadeOut(int32_t frames);
void BgmFadeIn(int32_t frames);
int BgmPause();
int BgmResume();
// The music thread's pause flag set and cleared, by the names the port
// titles' programs call.
inline void BgmSetPauseFlag() { BgmPause(); }
inline void BgmClearPauseFlag() { BgmResume(); }
// The decoder's loop count of the tracks started from now on, in place of
// their table's loop (n above 0; 0 and less change nothing).
void BgmSetRepeat(int32_t n);
float BgmSetVolume(int32_t volume);  // -999 keeps the stored volume
void BgmSetFadeFactor(float x);

// Effects.
int SePlay(int32_t voice, int32_t id);
int SePlayAuto(int32_t id);
int SePlayCommon(int32_t voice, int32_t id);
int SeIsPlaying(int32_t voice);
// One byte a voice, for the 24 effect voices in order: 1 while it plays.
void SeVoicesBusyMap(uint8_t* map);
int SeIsEffectPlaying(int32_t id);
int SeStop(int32_t voice);
int SeStopById(int32_t id);
int SeStopVoiceChecked(int32_t voice);
int SeStopAll();
int SePauseAll();
void SeResumeAll();
void SeSetVolume(int32_t volume);
void SeSetGain(int32_t value);
// Effect-engine steps the menus' sound object uses: a fade over `passes` mix
// blocks (kind 1 in, 2 out) and the per-block voice step.
void SeFadeVoice(int32_t voice, int32_t passes, int32_t kind);
void SeUpdateVoices();

// The user's volume options (0.0-1.0); the gains are not recomputed.
float SetBgmVolumeFactor(double x);
float SetSeVolumeFactor(double x);
float BgmGetVolumeFactor();
float SeGetVolumeFactor();
inline float GetBgmVolumeFactor() { return BgmGetVolumeFactor(); }
inline float GetSeVolumeFactor() { return SeGetVolumeFactor(); }

// Files of the music thread and the effect engine, on stream-file slots.
struct SoundFileHandle {
  int32_t slot = -1;  // negative when the open failed
};
int SoundFileOpen(SoundFileHandle& handle, const char* path);
void SoundFileClose(SoundFileHandle& handle);
SceOff SoundFileSeek(SoundFileHandle& handle, SceOff offset, int whence);
int SoundFileRead(SoundFileHandle& handle, void* buffer, uint32_t length);
// Reads the whole file into a buffer of `capacity` bytes. Returns the bytes
// read, or -1 for a file that does not fit (nothing is read then).
int SoundFileLoadWhole(SoundFileHandle& handle, void* buffer, uint32_t capacity);
int SoundFileReadAsync(SoundFileHandle& handle, void* buffer, uint32_t length);
int SoundFilePollAsync(SoundFileHandle& handle, SceInt64* result);
int SoundFileWaitAsync(SoundFileHandle& handle, SceInt64* result);
