/*
 * Turns a sound code into a note, a piece of music or a stop, through a table indexed by the code.
 * Before new music starts, the old kind is ended according to cedar_music_kind. A result of 1
 * means that the request is not finished and needs another call with the same code; streamed music
 * depends on this, as cedar_stream_phase carries its start from one call to the next.
 * cedar_cd_audio_mode works separately on disc music that is already playing.
 */
#include "titles/cedar/sound/sound_dispatch.h"

#include <array>

#include "shell/sound/sound.h"
#include "titles/cedar/console/cd_queue.h"
#include "titles/cedar/console/console_sound.h"
#include "titles/cedar/console/console_stubs.h"
#include "titles/cedar/console/disc_files.h"
#include "titles/cedar/machine/frame.h"
#include "titles/cedar/machine/machine.h"
#include "titles/cedar/program.h"
#include "titles/cedar/console/stream_audio.h"

int32_t cedar_music_kind = 0;
int32_t cedar_bank_slots[3] = {255, 255, 255};
int32_t cedar_screen_bank_slot = 255;
int32_t cedar_seq_music_slot = -1;
int32_t cedar_stream_phase = 0;
uint8_t cedar_snd_bank_select[3] = {0, 0, 0};
int32_t cedar_cd_fade_count = 0;

namespace {

constexpr std::array<CedarSoundCode, kCedarSoundCodes> MakeTable() {
  std::array<CedarSoundCode, kCedarSoundCodes> t{};
  auto effect = [&t](int code, int tone, int bank) { t[code] = {kCodeEffect, int16_t(tone), int16_t(bank), 0}; };
  auto disc = [&t](int code, int a, int b, int c) { t[code] = {kCodeDiscMusic, int16_t(a), int16_t(b), int16_t(c)}; };
  for (int code = 0; code <= 6; ++code) disc(code, code, 0, 0);
  disc(7, 31, 0, 0);
  disc(8, 32, 0, 0);
  disc(9, 0, 48, 133);
  disc(10, 2, 1, 0);
  disc(11, 8, 0, 0);
  constexpr int16_t kB[11] = {189, 65, 3, 127, 41, 86, 273, 11, 138, 17, 91};
  constexpr int16_t kC[11] = {633, 212, 341, 193, 529, 345, 736, 176, 406, 165, 577};
  // Codes 12-22 take entries 0-10 of the two lists: code 12 becomes {1, 189, 633}.
  for (int i = 0; i < 11; ++i) disc(12 + i, 1 + i, kB[i], kC[i]);
  disc(23, 9, 0, 0);
  disc(24, 10, 0, 0);
  t[25] = {kCodeSequenced, 0, 0, 0};
  for (int code = 32; code <= 47; ++code) effect(code, code - 32, 1);
  for (int code = 49; code <= 57; ++code) effect(code, code - 48, 0);
  effect(59, 11, 0);
  for (int code = 61; code <= 68; ++code) effect(code, code - 49, 0);
  effect(70, 21, 0);
  effect(71, 22, 0);
  t[58] = {kCodeVoice20, 10, 0, 0};
  t[60] = {kCodeVoice20, 30, 0, 0};
  t[69] = {kCodeVoice20, 20, 0, 0};
  effect(72, 30, 1);
  for (int i = 0; i < 3; ++i) effect(73 + i, 41 + i, 1);
  effect(76, 0, 1);
  effect(77, 1, 1);
  // For bank 1 the tone is mostly the code less 32, so code 78 plays tone 46.
  for (int code = 78; code <= 91; ++code) effect(code, code - 32, 1);
  effect(92, 50, 1);
  for (int code = 93; code <= 98; ++code) effect(code, code - 32, 1);
  constexpr int kBank1Codes[7] = {99, 100, 101, 103, 105, 106, 107};
  for (int i = 0; i < 7; ++i) effect(kBank1Codes[i], 23 + i, 0);
  effect(102, 70, 1);
  effect(104, 72, 1);
  for (int code = 108; code <= 122; ++code) effect(code, code - 32, 1);
  for (int code = 123; code <= 127; ++code) effect(code, code - 22, 1);
  return t;
}

// Scales an option step to a sound volume: step 8 gives 120.
int32_t Volume(int8_t step) { return 15 * step; }

// Music kinds 1-3 each end one way; 0 when the music could end now.
int StartAfterEnd() { return cedar_music_end(1); }

int PlayDisc(int32_t code, const CedarSoundCode& r) {
  if (StartAfterEnd() != 0) return 1;
  BgmSetVolume(Volume(cedar_options.music_volume));
  cedar_cdq_filter(1, uint8_t(code));
  cedar_snd_call_stub(1);
  uint8_t position[4] = {};
  // The start lies b * 1500 sectors into the file: b = 189 gives 283,500.
  const int32_t sector = cedar_cd_search_stub(kCedarDiscNameTable[kCedarRowDiscMusic].position) + 1500 * r.b;
  cedar_cdq_read_stream(cedar_cd_pos_stub(sector, position));
  // The drive's read plays the disc audio again that the last track's end
  // (or the start-up) paused.
  cedar_music_pause(1);
  if (code == 2) cedar_hold_off_count = 300;
  // Rearms the fade that cedar_cd_audio_mode counts down for this track.
  cedar_cd_fade_count = kCedarFadeFrames;
  cedar_music_kind = kMusicDisc;
  return 0;
}

int PlayStreamed(const CedarSoundCode& r) {
  // Also runs on the calls that wait for the stream. It leaves the new stream alone because the
  // music kind is set only once the stream is playing.
  if (StartAfterEnd() != 0) return 1;
  if (cedar_stream_phase == 0) {
    const int32_t sector = cedar_cd_search_stub(kCedarDiscNameTable[21].position) + r.a;
    uint8_t position[4] = {};
    cedar_stream_setup(0x1100, cedar_image() + 0x170000, 8, uint32_t(r.c), 0, uint16_t(r.b), 1, 0,
                       cedar_cd_pos_stub(sector, position));
    const int32_t v = Volume(cedar_options.music_volume);
    // A negative result leaves the phase at 0, so the next call sets the stream up again.
    if (cedar_stream_start(v, v, 2048) >= 0) cedar_stream_phase = 1;
    return 1;
  }
  switch (cedar_stream_state()) {
    case kStreamPlaying:
      cedar_music_kind = kMusicStreamed;
      cedar_stream_phase = 0;
      return 0;
    // The stream fell idle before it played: the phase goes back to 0 and the next call starts
    // over.
    case kStreamIdle:
      cedar_stream_phase = 0;
      return 1;
    default:
      return 1;
  }
}

}  // namespace

const std::array<CedarSoundCode, kCedarSoundCodes> kCedarSoundCodeTable = MakeTable();

int cedar_snd_command(int32_t code) {
  if (code < 0 || code >= kCedarSoundCodes) {
    // Code 240 ends the music and releases voices 20-23, 241 ends the music alone, and 247
    // releases the voices alone. Other codes outside the table are ignored.
    if (code == 240) return cedar_music_end(0);
    if (code == 241) return cedar_music_end(1);
    if (code == 247) cedar_voice_key_off_mask(0, kCedarVoices20To23);
    return 0;
  }
  const CedarSoundCode& r = kCedarSoundCodeTable[code];
  int result = 0;
  // The low two bits give the kind of sound; further flag bits change how it is played or what
  // follows it.
  switch (r.flags & 3) {
    case kCodeEffect: {
      const int bank = r.b != 0 ? 1 : 0;
      cedar_snd_channel = cedar_snd_bank_select[bank];
      const int32_t v = Volume(cedar_options.effect_volume);
      // Flagged effects start on voice 20 itself, the rest go through cedar_snd_note_on.
      if (r.flags & kCodeVoice20) cedar_snd_note_start(20, cedar_bank_slots[bank], r.a, 60, 0, v, v);
      else cedar_snd_note_on(21, cedar_bank_slots[bank], r.a, 60, 0, v, v);
      break;
    }
    case kCodeDiscMusic:
      result = PlayDisc(code, r);
      break;
    case kCodeSequenced:
      if (StartAfterEnd() != 0) return 1;
      cedar_snd_slot_volume(cedar_seq_music_slot, Volume(cedar_options.music_volume),
                            Volume(cedar_options.music_volume));
      cedar_music_start(25);
      cedar_music_kind = kMusicSequenced;
      break;
    default:
      result = PlayStreamed(r);
      break;
  }
  if (r.flags & kCodeThen241) {
    // cedar_snd_push takes its code from d0; the queued 241 will end music without releasing
    // voices 20-23.
    set_w(cedar_cpu.d0, 241);
    cedar_snd_push();
  }
  return result;
}

int cedar_music_end(int32_t keep) {
  int result = 0;
  switch (cedar_music_kind) {
    case kMusicDisc:
      // The mix is silenced before the pause and restored after it, so the next track does not
      // begin muted.
      cedar_cd_set_mix(0, 0, 0, 0);
      cedar_music_pause(0);
      cedar_cd_set_mix(255, 0, 255, 0);
      cedar_music_kind = kMusicNone;
      break;
    case kMusicStreamed:
      // The only branch that can return nonzero; callers that start music then give up and report
      // 1.
      result = cedar_snd_stream_end();
      break;
    case kMusicSequenced:
      cedar_music_stop();
      cedar_snd_slot_free(cedar_seq_music_slot);
      cedar_music_kind = kMusicNone;
      break;
    default:
      break;
  }
  // A keep of 1 spares voices 20-23, so sounds on them last through a change of music.
  if (keep != 1) cedar_voice_key_off_mask(0, kCedarVoices20To23);
  return result;
}

void cedar_cd_audio_mode(int32_t n) {
  if (cedar_music_kind != kMusicDisc) return;
  if (n == 3) {
    cedar_cd_mix_now(0, 0, 0, 0);
    return;
  }
  if (n != 0 || cedar_cd_fade_count == 0 || cedar_pause_state != 0) return;
  // Each call with n = 0 takes one off the count, except during a pause. Nothing is heard of it
  // until 7 is reached.
  const int32_t k = --cedar_cd_fade_count;
  if (k < 1 || k > 7) return;
  // With the flag set, the four mix paths get half the level: at k = 7, 112 on each instead of 224
  // on the two direct ones. Both forms fall evenly to k = 1.
  if (cedar_stereo_flag != 0) cedar_cd_mix_now(16 * k, 16 * k, 16 * k, 16 * k);
  else cedar_cd_mix_now(32 * k, 0, 32 * k, 0);
}
