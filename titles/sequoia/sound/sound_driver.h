// SEQUOIA's sound driver: a one-byte sound code becomes an effect, a music
// track or a stop through the shell's sound facade at once (no queue, no
// mixing). Each code 0-63 has a record whose played flag stays set until
// the code is stopped, so an effect asked for again while it plays starts
// over. The sound-bank voices of the port are inert here.
#pragma once

#include <cstdint>

struct SequoiaSoundCode {
  int16_t voice;  // the port sound bank's voice (inert)
  uint8_t played;
  uint8_t pad;
};
inline constexpr int32_t kSoundCodes = 64;
extern SequoiaSoundCode sequoia_sound_codes[kSoundCodes];
extern uint8_t sequoia_sound_paused;

// The sound id of an effect code (1-30: code - 1, 43: 30), -1 for others.
int32_t sequoia_effect_index(int32_t code);
// The music track of a code (32-37: 0-5; 39-52: 6-19; with the remix option
// on 34 and 36 give 20 and 21), -1 for none.
int32_t sequoia_music_track(int32_t code);
// The table's address plus the big-endian 32-bit offset of entry n.
const uint8_t* sequoia_table_entry_be(const uint8_t* table, int32_t n);

// SEQUOIA's form of the driver (the module's record names it), the code
// taken as an unsigned byte: 0 stops everything, 1-30 and 43 play effects,
// 31 stops the effects, 63 the music, any other code plays music.
void sequoia_sound_driver(int32_t code);
void sequoia_sound_play_effect(int32_t code);
// Code `code`'s effect `index` (none when negative): the running one
// stopped first when the code's flag is set, the effect volume applied,
// the effect played and the flag set. The drivers of both modules play
// their effects through it.
void sequoia_sound_start_effect(int32_t code, int32_t index);
void sequoia_sound_play_music(int32_t code);
void sequoia_sound_stop_effect(int32_t code);
void sequoia_sound_stop_effects();
void sequoia_sound_stop_music();
void sequoia_sound_stop_all();
// Pause: the after-resume count 0, the module's stop of every code but
// the kept ones, the music paused. Resume: the music goes on, the count
// raised, the warning asked for again.
void sequoia_sound_pause();
void sequoia_sound_resume();
// SEQUOIA's stop of the pause: every code stopped but 7, 11 and 24 (whose
// flags stay), then all effect voices.
void sequoia_sound_stop_except_kept();
void sequoia_sound_init();
void sequoia_sound_reset();
// The resumes since the last pause (a reset of GINKGO's clears it too).
extern uint32_t sequoia_sound_resumed;
