/*
 * Sorts sound codes into effects, started by sound id, and music, started by track, and uses the
 * played marks in the shared code records to know what there is to stop. ginkgo_sound_driver picks
 * the play or stop function for a code. The stop functions all go through ginkgo_sound_stop_code,
 * which passes over unmarked codes. Music has one player for all its codes, so BgmStop is called
 * once, in ginkgo_sound_stop_music, and not per code.
 */
#include "titles/ginkgo/sound/sound_driver.h"

#include "shell/sound/sound.h"
#include "titles/sequoia/sound/sound_driver.h"
#include "titles/sequoia/text/option_record.h"

namespace {

constexpr int32_t kExtraEffect = 46;

// Option 0-8 as the facade's 0-127.
int32_t Volume(uint8_t option) { return int32_t(option) * 127 / 8; }

bool Kept(int32_t code) { return code == 7 || code == 11 || code == 24; }

// Only codes 0-63 have a record: a music code from 64 on, or one read as a
// negative byte, marks none.
SequoiaSoundCode* Record(int32_t code) {
  return code >= 0 && code < kSoundCodes ? &sequoia_sound_codes[code] : nullptr;
}

}  // namespace

int32_t ginkgo_effect_index(int32_t code) {
  if (code >= 1 && code <= 30) return code - 1;
  if (code == kExtraEffect) return 30;
  return -1;
}

int32_t ginkgo_music_track(int32_t code) {
  // The remix is asked first, since 32 and 41 would otherwise give tracks 0 and 8.
  if (sequoia_option_byte(&SequoiaOptionRecord::remix) != 0) {
    if (code == 32) return 18;
    if (code == 41) return 19;
  }
  if (code >= 32 && code <= 37) return code - 32;
  if (code >= 38) return code - 33;
  return -1;
}

void ginkgo_sound_driver(int32_t code) {
  // The mask makes the tests below see 0-255; music then gets the signed byte, so 200 arrives as
  // -56, which has neither a record nor a track.
  code &= 0xFF;
  if (code == 0) ginkgo_sound_stop_all();
  else if (code == 31) ginkgo_sound_stop_effects();
  else if (code == 63) ginkgo_sound_stop_music();
  else if (ginkgo_effect_index(code) >= 0) ginkgo_sound_play_effect(code);
  else ginkgo_sound_play_music(int8_t(code));
}

void ginkgo_sound_play_effect(int32_t code) { sequoia_sound_start_effect(code, ginkgo_effect_index(code)); }

void ginkgo_sound_play_music(int32_t code) {
  BgmSetVolume(Volume(sequoia_music_volume()));
  if (SequoiaSoundCode* r = Record(code)) r->played = 1;
  // A track past the table's is the track player's to refuse.
  const int32_t track = ginkgo_music_track(code);
  if (track >= 0) BgmPlay(track);
}

void ginkgo_sound_stop_code(int32_t code) {
  SequoiaSoundCode* r = Record(code);
  if (r == nullptr || r->played == 0) return;
  const int32_t index = ginkgo_effect_index(code);
  if (index >= 0) SeStopById(index);
  // For a music code clearing the mark is all that happens here; the track itself is not stopped.
  r->played = 0;
}

void ginkgo_sound_stop_effects() {
  for (int32_t code = 0; code <= 30; ++code) {
    // Here the loop value is a sound id, stopped whether marked or not, and on the next line it is
    // a code; id 30 belongs to code 46, whose mark is cleared after the loop.
    SeStopById(code);
    ginkgo_sound_stop_code(code);
  }
  ginkgo_sound_stop_code(kExtraEffect);
}

void ginkgo_sound_stop_music() {
  for (int32_t code = 32; code < kSoundCodes; ++code) {
    // Code 46 lies among the music codes but is an effect, so stopping the music leaves it
    // sounding.
    if (code != kExtraEffect) ginkgo_sound_stop_code(code);
  }
  BgmStop();
}

void ginkgo_sound_stop_all() {
  ginkgo_sound_stop_effects();
  ginkgo_sound_stop_music();
}

void ginkgo_sound_stop_except_kept() {
  for (int32_t code = 0; code < kSoundCodes; ++code) {
    if (!Kept(code)) ginkgo_sound_stop_code(code);
  }
  ginkgo_sound_stop_code(kExtraEffect);
}

void ginkgo_sound_reset() {
  sequoia_sound_paused = 0;
  sequoia_sound_resumed = 0;
  ginkgo_sound_stop_all();
}

uint32_t ginkgo_bgm_chain_size(const TrackRecord* table, int32_t track) {
  uint32_t bytes = 0;
  // A chain that comes back to a track it passed ends there.
  for (int32_t steps = 0; track >= 0 && track < kGinkgoTracks && steps < kGinkgoTracks; ++steps) {
    bytes += table[track].size;
    track = table[track].follow_up;
  }
  return bytes;
}
