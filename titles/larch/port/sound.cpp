/*
 * Each call of larch_sound_step moves at most one command from the work memory's ring to an effect
 * or music queue, then serves the queues. Effects become notes on fixed voices: larch_effect_start
 * usually keys the voice off and marks the code, and larch_effects_delayed_step, run at the end of
 * each render, keys it on later. Music codes pass through a table to a track character and from
 * there to a shell track. larch_sound holds the shared state, including the bank that
 * larch_sound_bank_open sets.
 */
#include "titles/larch/port/sound.h"

#include <algorithm>
#include <cstring>

#include "portlayer/sound_bank.h"
#include "shell/sound/sound.h"
#include "shell/system/debug_print.h"
#include "titles/larch/core/work.h"
#include "titles/larch/data/disc_layout.h"
#include "titles/larch/port/files.h"
#include "titles/larch/port/port_state.h"

const uint8_t kLarchEffectVoices[kLarchEffectCodes] = {0, 9, 9, 9, 6, 9, 9, 1, 9, 4, 8, 7, 7, 7, 7, 7, 2,
                                                       5, 5, 1, 4, 4, 9, 8, 3, 3, 3, 9, 4, 4, 10, 11, 11, 11};
// Codes 8 and 17 do not reach this table from larch_sound_step, which takes them as stops for 6
// and 18.
const uint8_t kLarchEffectVolumes[kLarchEffectCodes] = {0,  78, 85, 80, 80, 80, 80, 75, 0,  90, 75, 96,
                                                        96, 96, 95, 95, 95, 0,  60, 80, 90, 90, 96, 90,
                                                        85, 85, 85, 95, 90, 85, 85, 60, 127, 80};
const int16_t kLarchMusicTable[kLarchMusicCodes][2] = {
    {67, 70}, {33, 33}, {34, 58}, {35, 58}, {36, 58}, {66, 70}, {68, 70}, {69, 70},
    {37, 59}, {38, 59}, {39, 59}, {40, 59}, {41, 59}, {42, 59}, {43, 43}, {44, 44},
    {45, 45}, {46, 59}, {47, 47}, {48, 48}, {49, 49}, {50, 50}, {51, 59}, {0, 0},
    {52, 59}, {0, 0},   {53, 53}, {54, 54}, {55, 59}, {56, 56}, {32, 58}, {57, 57},
};

LarchSound larch_sound = {{}, {}, 0, {}, {}, 0, 127, -1};

namespace {

// {request, current}: a request for the first while the second plays is not
// taken.
constexpr uint8_t kNoRestart[][2] = {{69, 66}, {64, 94}, {70, 67}, {71, 68}, {0, 0}};
constexpr int32_t kTracks32[26] = {2, 19, 1, 3, 4, 5, 6, 7, 8, 9, 10, 16, 17, 18, 11, 20, 21, 22, 23, 12, 13, 24, 25, 14, 15, 0};

// Equal indices mean empty, so a queue holds at most 15 unread codes.
void Put(LarchQueue& q, uint8_t code) {
  q.codes[q.write & 15] = code;
  q.write = uint8_t((q.write + 1) & 15);
}

bool Take(LarchQueue& q, uint8_t* code) {
  if (q.read == q.write) return false;
  *code = q.codes[q.read & 15];
  q.read = uint8_t((q.read + 1) & 15);
  return true;
}

void KeyOn(int32_t code) {
  const int32_t v = kLarchEffectVolumes[code];
  snd_key_on(kLarchEffectVoices[code], larch_sound.bank, code, 0, 60, 0, v, v);
}

}  // namespace

// Character 40 is entry 8 of the table, track 8; character 67 is track 27.
int32_t larch_track_of(int32_t character) {
  if (character >= 32 && character <= 57) return kTracks32[character - 32];
  switch (character) {
    case 58: return 30;
    case 59: return 31;
    case 66: case 67: case 68: case 69: return 26 + (character - 66);
    case 70: return 32;
    default: return 0;
  }
}

void larch_sound_bank_open() {
  const int32_t loaded = larch_file_table()[0].loaded_size;
  // The length is cut to kSoundBytes. With nothing loaded the bank becomes -1 and no message is
  // printed.
  const uint32_t length = uint32_t(std::min<int32_t>(loaded, int32_t(larchdisc::kSoundBytes)));
  larch_sound.bank = loaded > 0 ? snd_vab_open_head(larch_data_area, length) : -1;
  if (loaded > 0 && larch_sound.bank < 0) {
    FaultPrint("LARCH: %s holds no sound bank header; the game's effects stay silent\n", larchdisc::kSoundPath);
  }
}

void larch_effect_start(int32_t code) {
  if (code < 0 || code >= kLarchEffectCodes) return;
  const int32_t voice = kLarchEffectVoices[code];
  if (code == 6 || code == 18) {
    KeyOn(code);
    return;
  }
  // A second start on a voice already waiting only replaces its code, so the latest wins. Code 4
  // on voice 6 stores 5; the first delayed step brings the delay to 0 and the next one keys it on.
  if (larch_sound.delays[voice] == 0) {
    larch_sound.delays[voice] = 1;
    snd_key_off(voice);
  }
  larch_sound.pending[voice] = uint8_t(code + 1);
}

// Codes share voices, so stopping one silences whichever effect its voice is playing. A start
// still pending is not cancelled; larch_effects_delayed_clear does that.
void larch_effect_stop(int32_t code) {
  if (code >= 0 && code < kLarchEffectCodes) snd_key_off(kLarchEffectVoices[code]);
}

void larch_effects_delayed_step() {
  LarchSound& s = larch_sound;
  for (int32_t v = 0; v < kLarchVoices; ++v) {
    if (s.delays[v] > 0) {
      --s.delays[v];
      continue;
    }
    // Code 22's pending mark (23) stays and is never keyed on.
    if (s.pending[v] != 0 && s.pending[v] != 23) {
      KeyOn(s.pending[v] - 1);
      s.pending[v] = 0;
    }
  }
}

void larch_effects_delayed_clear() {
  std::memset(larch_sound.delays, 0, sizeof larch_sound.delays);
  std::memset(larch_sound.pending, 0, sizeof larch_sound.pending);
}

void larch_set_music_volume(int32_t v) { larch_sound.music_volume = v; }

int32_t larch_music_play(int32_t character) {
  if (character == -1) {
    cd_music_stop();
    return 0;
  }
  larch_track_character() = character;
  BgmSetVolume(larch_sound.music_volume);
  BgmPlay(larch_track_of(character));
  return 1;
}

void larch_music_request(int32_t code) {
  LarchSound& s = larch_sound;
  for (const auto& pair : kNoRestart) {
    if (pair[0] == 0) break;
    if (code == pair[0] && s.music_code == pair[1]) return;
  }
  // A command outside the table's 32 codes requests nothing.
  if (code < kLarchMusicFirst || code >= kLarchMusicFirst + kLarchMusicCodes) return;
  // The code is kept even if its character is 0 and nothing starts; the kNoRestart test compares
  // against it.
  s.music_code = uint8_t(code);
  const bool variant = larch_work.in_play != 0 && (larch_settings[larchset::kMusicVariant] & 1) != 0;
  // Code 66 with the variant on gives character 58, track 30 at volume 127; otherwise character
  // 34, track 1 at 95.
  const int32_t character = kLarchMusicTable[code - kLarchMusicFirst][variant ? 1 : 0];
  if (character < 1) return;
  larch_set_music_volume(character == 58 || character == 59 || character == 70 ? 127 : 95);
  larch_music_play(character);
}

void larch_sound_step() {
  LarchSound& s = larch_sound;
  SoundRing& ring = larch_work.ring;
  const uint8_t command = ring.slots[ring.read & 15];
  // 255 marks an empty slot, which is why a served slot is set back to it before the read index
  // moves on.
  if (command != 255) {
    if (command == 0) {
      for (int32_t code = 0; code < kLarchEffectCodes; ++code) larch_effect_stop(code);
      s.effects.read = s.effects.write = 0;
    } else if (command <= 33) {
      Put(s.effects, command);
    } else if (command == 63) {
      cd_music_stop();
      s.music.read = s.music.write = 0;
      s.music_code = 0;
      s.music_delay = 0;
    } else {
      Put(s.music, command);
    }
    ring.slots[ring.read & 15] = 255;
    ring.read = uint8_t((ring.read + 1) & 15);
  }
  uint8_t code = 0;
  // The queues are served in the same call, so a command just moved from the ring can act at once.
  if (Take(s.effects, &code)) {
    if (code == 8) {
      larch_effect_stop(6);
    } else if (code == 17) {
      larch_effect_stop(18);
    } else {
      larch_effect_start(code);
    }
  }
  if (s.music_delay > 0) --s.music_delay;
  // During a delay Take is not called, so the waiting codes stay queued in order.
  if (s.music_delay != 0 || !Take(s.music, &code)) return;
  // 254 also has bit 0x80 set, so it must be tested first or it would count as a delay of 756.
  if (code == 254) {
    cd_music_stop();
    s.music_code = 0;
  } else if (code & 0x80) {
    // Code 0x8A sets 10 x 6 = 60, so the next music code is taken on the 60th call after this one.
    s.music_delay = uint16_t((code & 127) * 6);
  } else {
    larch_music_request(code);
  }
}

void ResetLarchSoundForTests() {
  larch_sound = LarchSound{{}, {}, 0, {}, {}, 0, 127, -1};
  port_music_current = -1;
}
