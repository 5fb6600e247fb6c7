/*
 * Carries sound requests from the game to the voices and the music layer. post_sound_command
 * queues a code in a 32-entry ring, and each run_sound_commands call takes at most one and routes
 * it to an effect, a music command or a stop. Effects then wait in per-voice arrays until
 * kauri_effect_frame keys them on. An entry of 0xFF means empty, so that value cannot be posted as
 * a code.
 */
#include <initializer_list>
#include "titles/kauri/port/sound.h"

#include <cstring>

#include "portlayer/sound_bank.h"
#include "shell/sound/sound.h"
#include "titles/kauri/core/arcade_ram.h"
#include "titles/kauri/core/ram_map.h"
#include "titles/kauri/data/program_data.h"
#include "titles/kauri/port/music.h"
#include "titles/kauri/port/settings.h"

KauriSoundRing kauri_sound_ring;
uint8_t kauri_sound_delay[24];
uint8_t kauri_sound_pending[24];
uint8_t kauri_sound_loop21 = 0;
KauriSoundHistory kauri_sound_history;
int16_t kauri_bank_row = -1;

namespace {

void Push(int32_t code) {
  KauriSoundHistory& h = kauri_sound_history;
  h.codes[h.count % 16] = uint8_t(code);
  ++h.count;
}

void Effect(int32_t code) {
  kauri_play_effect(code);
  Push(code);
}

// The music command of ring codes 0x20-0x2A and 0x2C.
void Music(int32_t code) {
  // Only bit 0 picks the table, because bit 7 of the same byte is a separate mark. Code 0x2C reads
  // entry 12, and a command of 0 plays nothing.
  const uint8_t* table = kauri::kMusicTables[kauri_setting(kSetRemix) & 1];
  const uint8_t command = table[code - 0x20];
  if (command == 0) return;
  kauri_music.volume = command == 0x3C || command == 0x3D || command == 0x41 ? 0x7F : 0x6F;
  music_command(command);
  if (command == 0x25) cd_wait_idle();
}

}  // namespace

void kauri_sound_ring_empty() {
  std::memset(kauri_sound_ring.codes, 0xFF, sizeof kauri_sound_ring.codes);
  kauri_sound_ring.write = kauri_sound_ring.read = 0;
}

void kauri_sound_voices_clear() {
  std::memset(kauri_sound_delay, 0, sizeof kauri_sound_delay);
  std::memset(kauri_sound_pending, 0, sizeof kauri_sound_pending);
}

void post_sound_command(int32_t code) {
  KauriSoundRing& r = kauri_sound_ring;
  r.codes[r.write] = uint8_t(code);
  r.write = (r.write + 1) % 32;
}

void run_sound_commands() {
  KauriSoundRing& r = kauri_sound_ring;
  const uint8_t code = r.codes[r.read];
  if (code != 0xFF) {
    r.codes[r.read] = 0xFF;
    r.read = (r.read + 1) % 32;
  }
  // The last-sound byte is written on every call, so it reads 0xFF when the ring was empty. That
  // value then matches no branch below.
  arcade_byte(kram::kLastSound) = code;
  if (code == 0x00) {
    music_stop();
    Effect(0);
  } else if (code <= 0x1F) {
    Effect(code);
  } else if (code == 0x2B) {
    music_stop();
    Effect(29);
  } else if (code <= 0x2C) {
    Music(code);
  } else if (code == 0x47) {
    music_command(0x47);
  }
}

void kauri_play_effect(int32_t code) {
  if (code < 0 || code >= int32_t(sizeof kauri::kEffectVoices)) return;
  const int32_t v = kauri::kEffectVoices[code];
  // The key-off comes first, and the delay of 1 makes the next kauri_effect_frame only count down;
  // the one after keys the effect on. A second request before then replaces the pending code
  // without another key-off.
  if (kauri_sound_delay[v] == 0) {
    kauri_sound_delay[v] = 1;
    snd_key_off(v);
  }
  // Stored as code + 1 so that 0 can mean nothing pending; effect 0 is held as 1.
  kauri_sound_pending[v] = uint8_t(code + 1);
}

void kauri_stop_effect(int32_t code) {
  if (code < 0 || code >= int32_t(sizeof kauri::kEffectVoices)) return;
  snd_key_off(kauri::kEffectVoices[code]);
}

int32_t kauri_effect_frame() {
  for (int32_t v = 0; v < 24; ++v) {
    if (kauri_sound_delay[v] != 0) {
      --kauri_sound_delay[v];
      continue;
    }
    if (kauri_sound_pending[v] == 0) continue;
    const int32_t code = kauri_sound_pending[v] - 1;
    // Codes above the volume table are not posted by the game.
    const int32_t volume = code < int32_t(sizeof kauri::kEffectVolumes) ? kauri::kEffectVolumes[code] : 0;
    snd_key_on(kauri::kEffectVoices[code], kauri_bank_row, code, 0, 60, 0, volume, volume);
    kauri_sound_pending[v] = 0;
  }
  return 0;
}

void kauri_clear_sound() {
  kauri_sound_ring_empty();
  SeStopAll();
  kauri_sound_loop21 = 0;
  kauri_sound_ring_empty();
}

void kauri_sound(int32_t code) {
  if (code == 21) kauri_sound_loop21 = 1;
  post_sound_command(code);
}

// Only the low two bits of the area count: area 7 posts 0x47, area 4 posts 37 (0x25), which goes
// through the music table.
void kauri_sound_area() { post_sound_command((arcade_byte(kram::kArea) & 3) == 3 ? 0x47 : 37); }

void kauri_stop_loop() {
  kauri_stop_effect(21);
  kauri_sound_loop21 = 0;
}

void kauri_stop_effects_11_13() {
  for (const int32_t code : {11, 12, 13}) kauri_stop_effect(code);
}

void ResetKauriSoundForTests() {
  kauri_sound_ring_empty();
  kauri_sound_voices_clear();
  kauri_sound_loop21 = 0;
  kauri_sound_history = KauriSoundHistory{};
  kauri_bank_row = -1;
}
