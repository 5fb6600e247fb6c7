/*
 * Turns a game sound code into a command, the command into a voice request, and queued requests
 * into key-ons. snd_request maps the code by the loaded banks and passes it on to snd_command,
 * which reads program and tone from bank_slots, picks a voice for the side and queues the request
 * in sound_service. snd_voice_queue_run later delays, drops or plays the queued entries and
 * spreads repeats of one command over a group's spare voices. snd_service_reset must run before
 * the queue does, since it fills in the groups.
 */
#include "titles/damson/sound/sound_requests.h"

#include <cstring>

#include "portlayer/sound_bank.h"
#include "shell/sound/sound.h"
#include "shell/sound/sound_manager.h"
#include "titles/damson/sound/sound_banks.h"
#include "titles/damson/sound/stream_music.h"
#include "titles/damson/work/game_state.h"
#include "titles/damson/work/object_pools.h"

SoundService sound_service;
SoundRequests sound_requests;

namespace {

constexpr int16_t N = kNoSound;

// The main column by game code 0-143.
constexpr int16_t kMainColumn[kSoundCodes] = {
    N,  N,  N,  N,  N,  5,  N,  N,  N,                                              // 0-8
    N,  N,  N,  N,  N,  N,  N,  N,  N,  N,  N,  N,  N,  N,  N,  N,  N,  N,  N,  N,  // 9-28
    N,  N,  N,                                                                      // 29-31
    0,  1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14, 15,                 // 32-47
    N,  16, 17, 18, N,  N,  19, N,  N,  20, N,                                      // 48-58
    21, 22, 23, 24, N,  N,  N,  N,  25, N,  26, 27, 28, 29,                         // 59-72
    N,  30, N,  31, 32, N,  33, N,  N,                                              // 73-81
    34, 35, 36, 37, 38,                                                             // 82-86
    6,  7,  8,  9,  10, 11, 12, 13,                                                 // 87-94
    39,                                                                             // 95
    40, 41, 42, 43, 44, 45, 46, 47, 48, 49, 50, 51, 52, 53, 54, 55, 56,             // 96-112
    N,  57, 58, 59, 60, 61, 62,                                                     // 113-119
    N,  N,  N,  N,  N,  N,  N,  N,  N,  N,  N,  N,  N,                              // 120-132
    63, 64, 65, 66, 67, 68, 69, 70, 71, 72,                                         // 133-142
    14,                                                                             // 143
};

// Codes without a case give no sound. 143 and 255 give 9, for which snd_command finds no record
// under the common banks.
int16_t CommonEntry(int32_t code) {
  if (code >= 0 && code <= 8) return int16_t(code);
  switch (code) {
    case 32: return 4;
    case 33: return 0;
    case 34: return 1;
    case 39: return 5;
    case 42: return 6;
    case 49: return 7;
    case 51: return 8;
    case 143: return 9;
    case 255: return 9;
    default: return N;
  }
}

// Voice tables: the voice, plus 128 when it is fixed for both sides.
constexpr int32_t F = 128;
// The tests run in rising order and lean on those before them: 12 stops at the second test and
// gives 22, while 35 gets past n <= 33 and gives 16 with the fixed mark.
int32_t CombatVoice(int32_t n) {
  if (n <= 4) return 20 | F;
  if (n <= 13) return 22;
  if (n <= 15) return 21;
  if (n <= 18) return 20 | F;
  if (n == 19) return 22;
  if (n == 20) return 15 | F;
  if (n == 21) return 20;
  if (n == 22 || n == 24) return 22;
  if (n == 23) return 23;
  if (n <= 33) return 23;
  if (n <= 39) return 16 | F;
  if (n <= 56) return 23;
  if (n == 57) return 22;
  if (n <= 63) return 23;
  if (n == 64) return 18;
  if (n == 65) return 22;
  if (n == 66) return 22 | F;
  return 22;
}

// A row is a base voice, three spare voices and the base again. The repeat lets Rotate read
// voices[cursor - 1] with the cursor at 1 and still find the base.
constexpr int16_t kGroupVoices[5][5] = {
    {22, 14, 13, 12, 22}, {20, 11, 10, 9, 20}, {18, 8, 7, 6, 18}, {16, 5, 4, 3, 16}, {23, 18, 17, 16, 23}};

int32_t GroupOf(int32_t kind, int32_t voice) {
  if (kind == 1 || kind == 2) {
    for (int32_t g = 0; g < 4; ++g) {
      if (kGroupVoices[g][0] == voice) return g;
    }
  } else if (kind == 3 && voice == 23) {
    return 4;
  }
  return -1;
}

void KeyOffAlternates(int32_t g) {
  for (int32_t i = 1; i <= 3; ++i) snd_key_off(kGroupVoices[g][i]);
}

// A new command, one of the four that restart, or a last voice gone silent returns to the base
// voice and cuts the spares. Otherwise the next voice is taken, so the earlier note rings on:
// command 8 repeated while busy in group 0 plays 22, 14, 13, 12, then 22 again. The cursor stays
// within 1 to 4 between calls.
int32_t Rotate(int32_t g, int32_t command) {
  VoiceGroup& group = sound_service.groups[g];
  const bool repeats_anew = g < 4 && (command == 2 || command == 4 || command == 6 || command == 7);
  const int32_t last_voice = group.voices[group.cursor - 1];
  if (command != group.last_command || repeats_anew || sound_service.voice_busy[last_voice] == 0) {
    group.last_command = int16_t(command);
    group.cursor = 4;
    KeyOffAlternates(g);
  }
  const int32_t voice = group.voices[group.cursor];
  if (++group.cursor == 5) group.cursor = 1;
  return voice;
}

// When no slot is free the request is dropped without notice.
void Put(const VoiceRequest& r) {
  for (VoiceRequest& slot : sound_service.queue) {
    if (slot.active == 0) {
      slot = r;
      slot.active = 1;
      return;
    }
  }
}

bool HoldExempt(int32_t command) {
  return (command >= 8 && command <= 13) || command == 19 || command == 24 || command == 25 || command == 26 ||
         command == 57 || command == 64 || command == 66;
}

}  // namespace

int16_t snd_code_main(int32_t code) { return code >= 0 && code < kSoundCodes ? kMainColumn[code] : N; }
int16_t snd_code_common(int32_t code) { return CommonEntry(code); }

int32_t snd_voice_entry(int32_t kind, int32_t command) {
  if (command < 0) return -1;
  switch (kind) {
    case 0:
    case 1: return command <= 72 ? CombatVoice(command) : -1;
    case 2:
      if (command > 15) return -1;
      if (command <= 4 || command == 15) return 20 | F;
      return command == 5 ? 22 : 16 | F;
    case 3: return command <= 16 ? 23 | F : -1;
    default: return -1;
  }
}

void snd_service_reset() {
  sound_service = SoundService{};
  for (int32_t g = 0; g < 5; ++g) {
    std::memcpy(sound_service.groups[g].voices, kGroupVoices[g], sizeof(kGroupVoices[g]));
    // The cursor must not be 0, as Rotate reads the entry before it. A last_command of -1 equals
    // no queued command, so the first use begins on the base voice.
    sound_service.groups[g].cursor = 1;
    sound_service.groups[g].last_command = -1;
  }
  sound_requests = SoundRequests{};
}

int16_t snd_map_code(int32_t code) {
  // Only the low byte counts: 0x125 is read as 37, which gives command 5 unless the common banks
  // are loaded.
  const int32_t c = code & 0xFF;
  if (bank_setting[1] == 51) return CommonEntry(c);
  return snd_code_main(c);
}

void snd_request(void* work, int32_t code, int32_t side) {
  // The count and the last request are recorded even when the check below suppresses the sound.
  ++sound_requests.count;
  sound_requests.code = code;
  sound_requests.side = side;
  if (game_settings.game_mode == 3 && game_settings.mode3_timer == 0 && (code == 67 || code == 69)) return;
  snd_play_code(work, snd_map_code(code), side);
}

void snd_request_fwd(void* work, int32_t code, int32_t side) { snd_request(work, code, side); }

void snd_request_if_enabled(void* work, int32_t code, int32_t side) {
  if (sound_remix() == 1) snd_request(work, code, side);
}

void snd_play_code(void*, int32_t command, int32_t side) {
  // Commands from 129 on end here, so voice control has to call snd_command directly.
  if (command < 0 || command > 72) return;
  snd_command(command, side != 0 ? 4 : 0);
}

void snd_command(int32_t command, int32_t flag) {
  // This stands before the switch, so a stop request is ignored too while sound_off is set.
  if (game_state.sound_off != 0) return;
  const uint16_t n = uint16_t(command);
  switch (n) {
    case kStopAllSounds:
      snd_voice_queue_clear();
      SeStopAllVoices();
      return;
    case 129:
    case 130:
    case 132:
    case 133: return;  // the earlier console's pause, resume and ramps
    // Here flag is a voice number, not a side.
    case 131: snd_key_off(int16_t(flag) % 24); return;
    default: break;
  }
  if (n > 72) return;  // no record or voice entry
  const int32_t kind = bank_setting[0] & 15;
  int32_t record_slot = 0;
  const CommandRecord* record = nullptr;
  switch (kind) {
    case 1:
      record_slot = n < 32 ? 0 : 1;
      record = n < 32 ? &bank_slots.records0[n] : &bank_slots.records1[n - 32];
      break;
    case 2:
      if (n < 16) record = &bank_slots.records0[n];
      break;
    case 3:
      if (n <= 8) record = &bank_slots.records0[n];
      break;  // 9 and above: the common banks' sequence, silent here
    default: break;  // nothing loaded
  }
  if (record == nullptr) return;
  VoiceRequest r{};
  r.program = record->program;
  r.tone = record->tone;
  const uint8_t* attributes = snd_tone_record(record_slot, r.program, r.tone);
  if (attributes == nullptr) return;  // outside the registered header
  r.note = attributes[6];
  r.fine = attributes[5];
  r.bank_slot = int16_t(record->slot_override != 0 ? record->slot_override & 127 : record_slot);
  const int32_t entry = snd_voice_entry(kind, n);
  int32_t v = entry & 127;
  // Side 1 uses the voice four below: command 8 has 22, so side 1 gets 18. A fixed voice is shared
  // by both sides, and command 66 makes its own choice, 23 or 19.
  if (n == 66) {
    v = flag != 0 ? 19 : 23;
  } else if (flag != 0 && (entry & F) == 0) {
    v -= 4;
  }
  r.voice = int16_t(v & 127);
  r.volume_left = r.volume_right = 127;
  r.command = int16_t(n);
  // Command 66 silences voices rather than starting one. Without single_cut a second request
  // covers the voice below, so side 0 cuts both 23 and 22. Its delay of 0 makes it act on the next
  // run, one run ahead of other commands queued with it.
  if (n == 66) {
    r.delay = 0;
    Put(r);
    if (sound_service.single_cut == 0) {
      r.voice = int16_t(r.voice - 1);
      Put(r);
    }
    return;
  }
  r.delay = 1;
  Put(r);
}

void snd_hit_voice_66(const WorkRecord* work) {
  // snd_command reads this flag while queuing, so it has to be set before the call.
  sound_service.single_cut = 0;
  if (stage_state.bonus_stage == 0) snd_play_code(nullptr, 66, work->side);
}

void snd_hit_voice_66_set(const WorkRecord* work) {
  sound_service.single_cut = 1;
  snd_play_code(nullptr, 66, work->side);
}

void snd_attack_swing(uint8_t strength) {
  constexpr int32_t kCodes[3] = {37, 38, 39};
  const int32_t s = strength & 3;
  WorkRecord* w = cur_work();
  // A strength of 3 makes no sound.
  if (s < 3 && w != nullptr) snd_request_fwd(w, kCodes[s], w->side);
}

void snd_player_47() {
  WorkRecord* w = cur_work();
  if (w != nullptr) snd_request(w, 47, w->side);
}

void snd_stop_all() { snd_command(kStopAllSounds, 0); }
void snd_stop_all2() { snd_stop_all(); }
void snd_stop_all3() { snd_stop_all(); }

void snd_voice_queue_clear() {
  for (VoiceRequest& r : sound_service.queue) r.active = 0;
  sound_service.voice_hold[0] = sound_service.voice_hold[1] = 0;
}

void snd_voice_queue_run() {
  SoundService& s = sound_service;
  SeVoicesBusyMap(s.voice_busy);
  bool start_hold[2] = {false, false};
  for (const VoiceRequest& r : s.queue) {
    if (r.active != 0 && r.delay == 0 && r.command == 66) start_hold[r.voice >= 21 ? 1 : 0] = true;
  }
  const int32_t kind = bank_setting[0] & 15;
  for (VoiceRequest& r : s.queue) {
    if (r.active == 0) continue;
    // A change of slot 0's bank drops whatever was queued under the old one. last_setting is
    // updated only after the loop, so that the later entries see the change too.
    if (s.last_setting != bank_setting[0]) {
      r.active = 0;
      if (r.command == 14) xa_control(1, 19);
      continue;
    }
    if (r.delay != 0) {
      --r.delay;
      continue;
    }
    r.active = 0;
    if (!HoldExempt(r.command) && (((r.voice == 18 || r.voice == 19) && s.voice_hold[0] != 0) ||
                                   ((r.voice == 22 || r.voice == 23) && s.voice_hold[1] != 0))) {
      continue;
    }
    const int32_t group = GroupOf(kind, r.voice);
    if (r.command == 66) {
      if (group >= 0) KeyOffAlternates(group);
      snd_key_off(r.voice);
      continue;
    }
    const int32_t voice = group >= 0 ? Rotate(group, r.command) : r.voice;
    snd_key_on_damson(voice, r.bank_slot, r.program, r.tone, r.note, r.fine, r.volume_left, r.volume_right);
  }
  s.last_setting = bank_setting[0];
  for (uint8_t& hold : s.voice_hold) {
    if (hold != 0) --hold;
  }
  // Set after the decrement, so the full 3 stands at the next run: sounds on 18 and 19, or on 22
  // and 23, are dropped for the three runs after the cut unless HoldExempt lets them through.
  if (start_hold[0]) s.voice_hold[0] = 3;
  if (start_hold[1]) s.voice_hold[1] = 3;
}

int32_t snd_voice_release() { return 0; }
void snd_empty_hook() {}
void snd_empty_hook2() {}
