/*
 * Sorts a sound code into a stop, an effect or a music track and passes it to the shell's Se and
 * Bgm calls. Effects and music find their shell number through separate lookups, but share the
 * table of played flags, which the play functions set and the per-code stop reads and clears.
 * Pausing calls the module's own stop before it pauses the music, and resuming brings back the
 * music alone.
 */
#include "titles/sequoia/sound/sound_driver.h"

#include "platform/byte_order.h"
#include "shell/sound/sound.h"
#include "titles/sequoia/system/game_work.h"
#include "titles/sequoia/text/option_record.h"

SequoiaSoundCode sequoia_sound_codes[kSoundCodes];
uint8_t sequoia_sound_paused = 0;
uint32_t sequoia_sound_resumed = 0;

namespace {

constexpr int32_t kExtraEffect = 43;
constexpr int32_t kRemixTracks[2][2] = {{34, 20}, {36, 21}};

// Option 0-8 as the facade's 0-127.
int32_t Volume(uint8_t option) { return int32_t(option) * 127 / 8; }

bool Kept(int32_t code) { return code == 7 || code == 11 || code == 24; }

}  // namespace

int32_t sequoia_effect_index(int32_t code) {
  if (code >= 1 && code <= 30) return code - 1;
  if (code == kExtraEffect) return 30;
  return -1;
}

// The remix pairs are tried first because their codes also lie in the plain range: 34 gives 20
// with the option on and 2 with it off. Code 38 has no track, hence the different offsets: 37
// gives 5 and 39 gives 6.
int32_t sequoia_music_track(int32_t code) {
  if (sequoia_option_byte(&SequoiaOptionRecord::remix) != 0) {
    for (const auto& [from, to] : kRemixTracks) {
      if (code == from) return to;
    }
  }
  if (code >= 32 && code <= 37) return code - 32;
  if (code >= 39 && code <= 52) return code - 33;
  return -1;
}

const uint8_t* sequoia_table_entry_be(const uint8_t* table, int32_t n) { return table + pf::Be32(table + 4 * n); }

void sequoia_sound_driver(int32_t code) {
  // Only the low byte counts, so 256 acts as 0 and stops everything, while -1 becomes 255, which
  // the music function rejects as out of range.
  code &= 0xFF;
  if (code == 0) sequoia_sound_stop_all();
  else if (sequoia_effect_index(code) >= 0) sequoia_sound_play_effect(code);
  else if (code == 31) sequoia_sound_stop_effects();
  else if (code == 63) sequoia_sound_stop_music();
  else sequoia_sound_play_music(code);
}

void sequoia_sound_play_effect(int32_t code) { sequoia_sound_start_effect(code, sequoia_effect_index(code)); }

void sequoia_sound_start_effect(int32_t code, int32_t index) {
  if (index < 0 || code < 0 || code >= kSoundCodes) return;
  SequoiaSoundCode& r = sequoia_sound_codes[code];
  // The flag means started since the last stop, not still sounding: nothing here clears it when an
  // effect ends by itself.
  if (r.played != 0) SeStopById(index);
  SeSetVolume(Volume(sequoia_effect_volume()));
  SePlayAuto(index);
  r.played = 1;
}

void sequoia_sound_play_music(int32_t code) {
  if (code < 0 || code >= kSoundCodes) return;
  BgmSetVolume(Volume(sequoia_music_volume()));
  const int32_t track = sequoia_music_track(code);
  // A code without a track leaves the current music running, yet its flag is still set below.
  if (track >= 0) BgmPlay(track);
  sequoia_sound_codes[code].played = 1;
}

void sequoia_sound_stop_effect(int32_t code) {
  if (code < 0 || code >= kSoundCodes) return;
  SequoiaSoundCode& r = sequoia_sound_codes[code];
  if (r.played == 0) return;
  const int32_t index = sequoia_effect_index(code);
  // Music codes have no effect index, so for them this function only clears the flag; BgmStop does
  // the silencing in sequoia_sound_stop_music.
  if (index >= 0) SeStopById(index);
  r.played = 0;
}

void sequoia_sound_stop_effects() {
  for (int32_t code = 0; code <= 30; ++code) sequoia_sound_stop_effect(code);
  sequoia_sound_stop_effect(kExtraEffect);
}

void sequoia_sound_stop_music() {
  for (int32_t code = 32; code < kSoundCodes; ++code) sequoia_sound_stop_effect(code);
  BgmStop();
}

void sequoia_sound_stop_all() {
  sequoia_sound_stop_effects();
  sequoia_sound_stop_music();
}

void sequoia_sound_stop_except_kept() {
  for (int32_t code = 0; code < kSoundCodes; ++code) {
    if (!Kept(code)) sequoia_sound_stop_effect(code);
  }
  sequoia_sound_stop_effect(kExtraEffect);
  SeStopAll();
}

void sequoia_sound_pause() {
  sequoia_sound_resumed = 0;
  sequoia_sound_paused = 1;
  kSequoiaModule.sound_pause_stop();
  BgmPause();
}

void sequoia_sound_resume() {
  BgmResume();
  sequoia_sound_paused = 0;
  ++sequoia_sound_resumed;
  sequoia_warning_loop = 0;
}

void sequoia_sound_init() { SoundInit(); }

void sequoia_sound_reset() {
  sequoia_sound_paused = 0;
  sequoia_sound_stop_all();
}
