// The sound bank, the stream and sequence music and the effect triggers.
#include "titles/juniper/port/sound.h"

#include <algorithm>

#include "portlayer/sound_bank.h"
#include "shell/sound/sound.h"
#include "titles/juniper/port/input.h"
#include "titles/juniper/port/port_frame.h"
#include "titles/juniper/system/ram_map.h"
#include "titles/juniper/system/services.h"
#include "translatez80/z80_machine.h"

// Plays music in one of two forms, a stream or a sequence, and sound effects as tones of one
// opened bank. juniper_music_start picks the form; the fade and stop steps then move
// juniper_stream_level, which doubles as the stream's volume and its on/off mark. Disc-style
// commands go through juniper_cd_control, which turns pause and read into calls on the background
// music player.
int16_t juniper_bank_handle = -1;
int16_t juniper_sequence_number = 0;
// 0 means silent. juniper_stream_fade_in will not raise it from 0, so a start sets it to 1.
int32_t juniper_stream_level = 0;
int32_t juniper_stream_playing = 0;
int32_t juniper_stream_stopped = 0;
int32_t juniper_blank_seen = 0;
uint32_t juniper_saved_position = 0;

namespace {

constexpr int32_t kFadeStep = 4;
constexpr int32_t kStopSteps = 8;
// The music tracks of the two forms.
constexpr int32_t kStreamTrack = 0;
constexpr int32_t kSequenceTrack = 1;
constexpr int32_t kNote = 60;

// Reads the effect volumes at each call, so a changed setting applies from the next effect.
void Trigger(int32_t tone) {
  snd_key_on_free_voice(juniper_bank_handle, 0, tone, kNote, 0, juniper_effect_volume.left,
                        juniper_effect_volume.right);
}

}  // namespace

void juniper_set_music_volume(int32_t volume) { BgmSetVolume(volume); }

void juniper_sound_bank_open(const uint8_t* header, uint32_t length) {
  const int32_t row = snd_vab_open_head(header, length);
  // A failed open leaves the sequence number and the music volume as they were.
  if (row < 0) {
    juniper_bank_handle = -1;
    return;
  }
  juniper_bank_handle = int16_t(row);
  juniper_sequence_number = 1;
  juniper_set_music_volume(juniper_music_volume.left);
}

void juniper_stream_init() {
  juniper_set_music_volume(0);
  juniper_stream_level = 1;
  juniper_stream_mix[0] = juniper_stream_volume.left;
  juniper_stream_mix[1] = 0;
  juniper_stream_mix[2] = juniper_stream_volume.right;
  juniper_stream_mix[3] = 0;
  // The filter (command 13) and the mode (command 14) are ignored.
  juniper_cd_control(13, kJuniperStreamFilter, nullptr);
  juniper_cd_control(14, &kJuniperStreamMode, nullptr);
}

int32_t juniper_cd_control(uint8_t command, const uint8_t* /*parameter*/, uint8_t* /*result*/) {
  switch (command) {
    case kCdPause:
      BgmPause();
      return 1;
    case kCdReadStream:
      // A paused track goes on where it was if the player still counts it as playing; otherwise
      // the stream track starts anew.
      if (BgmIsPlaying()) {
        BgmResume();
      } else {
        BgmPlay(kStreamTrack);
      }
      return 1;
    default:
      return 0;
  }
}

// Moves one step per call and stops at the music volume: with volume 10, level 1 goes to 5, 9 and
// then 10. The volume is written even when the level is 0.
void juniper_stream_fade_in() {
  if (juniper_stream_level > 0 && juniper_stream_level != juniper_music_volume.left) {
    juniper_stream_level += kFadeStep;
  }
  juniper_stream_level = std::min<int32_t>(juniper_stream_level, juniper_music_volume.left);
  juniper_set_music_volume(juniper_stream_level);
}

void juniper_stream_stop_step() {
  if (juniper_stream_level > 0) {
    juniper_stream_level = std::max(juniper_stream_level - kFadeStep, 0);
    juniper_set_music_volume(juniper_stream_level);
    return;
  }
  // Lets the pause below run once; later calls do nothing until the mark is cleared.
  if (juniper_stream_stopped != 0) return;
  // The disc status is never "playing" here, and the position reads 0.
  juniper_saved_position = 0;
  juniper_stream_stopped = 1;
  juniper_cd_control(kCdPause, nullptr, nullptr);
}

// Runs all steps within one call. Level 20 reaches 0 after five steps, the sixth pauses, and the
// last two do nothing. Clearing the mark first is what allows the pause.
void juniper_stream_fade_out() {
  juniper_stream_stopped = 0;
  for (int i = 0; i < kStopSteps; ++i) juniper_stream_stop_step();
}

void juniper_music_stop() {
  BgmStop();
  juniper_stream_playing = 0;
  juniper_stream_stopped = 0;
  juniper_blank_seen = 0;
  // With the level at 0 and the mark cleared, the step below skips the fade, pauses at once and
  // leaves the mark set.
  juniper_stream_level = 0;
  juniper_stream_stop_step();
}

void juniper_sequence_play() {
  juniper_set_music_volume(juniper_music_volume.left);
  BgmStop();
  BgmPlay(kSequenceTrack);
}

void juniper_music_start() {
  // No music starts in the attract state.
  if (z80mem.rd8(jram::kMainState) == jram::kStateAttract) return;
  if (juniper_music_form != 0) {
    juniper_stream_level = 1;
    juniper_set_music_volume(1);
    juniper_cd_control(kCdReadStream, nullptr, nullptr);
    juniper_stream_playing = 1;
  } else {
    juniper_sequence_play();
  }
}

void juniper_music_end() {
  juniper_stream_playing = 0;
  juniper_music_stop();
}

void juniper_sound_special_hit() {
  juniper_vibrate_pulse();
  Trigger(0);
}
void juniper_sound_explosion() { Trigger(1); }
void juniper_sound_enemy_hit() { Trigger(2); }
void juniper_sound_destroyed() { Trigger(3); }
void juniper_sound_shot() { Trigger(4); }
void juniper_sound_extra_ship() { Trigger(6); }
void juniper_sound_bomb() { Trigger(7); }
void juniper_sound_none() {}

// Resets the variables only; it neither stops the player nor closes the bank.
void juniper_sound_reset() {
  juniper_bank_handle = -1;
  juniper_sequence_number = 0;
  juniper_stream_level = 0;
  juniper_stream_playing = juniper_stream_stopped = juniper_blank_seen = 0;
  juniper_saved_position = 0;
}
