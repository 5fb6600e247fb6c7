/*
 * Registers sound-bank headers in rows and turns key-ons into the shell's sound effects.
 * Registration checks the header, keeps a pointer to it and maps its program numbers to their
 * places in the bank. A key-on follows row, map and tone entry to a sample number, sets the gain
 * worked out from the volumes and plays the effect numbered from that sample. The last
 * registration also decides which of the two key-on forms the free-voice entry uses. Headers are
 * not copied, so their memory must stay valid while a row refers to them.
 */
#include "portlayer/sound_bank.h"

#include <cstring>

#include "platform/byte_order.h"
#include "shell/sound/sound.h"

SoundBanks sound_banks;

namespace {

// Borrowed until the next shared-form registration copies from it, so the offsets must be set
// before that call.
const uint32_t* g_sample_offsets = nullptr;
int32_t g_sample_offset_count = 0;

using pf::Le16;
using pf::Le32;

// The programs a header holds, as far as a map of 128 can take them.
int32_t ProgramCount(const uint8_t* header) {
  const int32_t n = header[vab::kPrograms];
  return n > vab::kMaxPrograms ? vab::kMaxPrograms : n;
}

// The order matters: the fixed part's length is tested before the tag and the program count are
// read from it. A header of 2 programs needs 2080 + 2 x 512 = 3104 bytes.
bool Acceptable(const uint8_t* header, uint32_t length) {
  return header != nullptr && length >= vab::kTones && Le32(header) == vab::kTag &&
         length >= vab::HeaderBytes(ProgramCount(header));
}

// Example: index 1, tone 2 lies at 2080 + 512 + 64 = 2656. The index is the place in the bank, not
// the program number.
const uint8_t* Tone(const uint8_t* header, int32_t index, int32_t tone) {
  return header + vab::kTones + size_t(index) * vab::kProgramBytes + size_t(tone) * vab::kToneBytes;
}

// Program numbers of 128 and more have no place in the map: left unmapped.
void MapPrograms(SoundBankRow& row, const uint8_t* header) {
  const int32_t programs = ProgramCount(header);
  for (int32_t j = 0; j < programs; ++j) {
    // A program's number is read from its first tone. When two programs carry the same number, the
    // later one wins.
    const uint8_t number = Tone(header, j, 0)[vab::kToneProgram];
    if (number < vab::kMaxPrograms) row.program_map[number] = uint8_t(j);
  }
}

// The tone entry a key-on plays, or null when the row does not hold it (a
// free row, a program with no place in the map, a stale map byte of an
// earlier bank, a tone past the program's 16).
const uint8_t* ToneOf(int32_t row, int32_t program, int32_t tone) {
  if (row < 0 || row >= kSoundBankRows || program < 0 || program >= vab::kMaxPrograms || tone < 0 ||
      tone >= vab::kTonesPerProgram) {
    return nullptr;
  }
  const SoundBankRow& r = sound_banks.rows[row];
  const uint8_t* header = r.header;
  if (header == nullptr) return nullptr;
  const int32_t index = r.program_map[program];
  if (index >= ProgramCount(header)) return nullptr;
  return Tone(header, index, tone);
}

// Sets the gain from the tone's volumes and plays `effect_base` + the tone's
// sample - 1; a sample number of 0 names no sample.
void Play(int32_t voice, int32_t row, const uint8_t* tone, int32_t left, int32_t right, int32_t effect_base) {
  const int32_t sample = Le16(tone + vab::kToneSample);
  if (sample == 0) return;
  VoiceVolume pair;
  const uint8_t* header = sound_banks.rows[row].header;
  // The bank volume is read as a signed byte. Both sides are worked out, but SeSetGain takes a
  // single gain. It names no voice either, so it is set before the play.
  snd_calc_voice_volume(&pair, left, right, int8_t(header[vab::kVolume]), tone);
  SeSetGain(pair.left);
  // Samples count from 1: sample 1 with base 32 plays effect 32.
  SePlay(voice, effect_base + sample - 1);
}

}  // namespace

void snd_banks_reset() {
  sound_banks = SoundBanks{};
  g_sample_offsets = nullptr;
  g_sample_offset_count = 0;
}

void snd_vab_set_sample_offsets(const uint32_t* offsets, int32_t count) {
  g_sample_offsets = offsets;
  g_sample_offset_count = offsets != nullptr ? count : 0;
}

int32_t snd_vab_open_head_damson(const uint8_t* header, uint32_t length, int32_t row, int32_t kind) {
  if (row < 0 || row >= kSoundBankRows || !Acceptable(header, length)) return -1;
  SoundBankRow& r = sound_banks.rows[row];
  sound_banks.shared_form = 0;
  r.header = header;
  MapPrograms(r, header);
  // Only rows 0 and 1 remember a kind; snd_key_on_damson treats the others as kind 0.
  if (row < 2) sound_banks.kinds[row] = kind;
  return row;
}

int32_t snd_vab_open_head(const uint8_t* header, uint32_t length) {
  if (!Acceptable(header, length)) return -1;
  // Clearing the rows also empties their program maps and offsets, so nothing of an earlier bank
  // is left. A refused header returns before this and leaves the rows as they were.
  for (SoundBankRow& r : sound_banks.rows) r = SoundBankRow{};
  sound_banks.shared_form = 1;
  SoundBankRow& r = sound_banks.rows[0];
  r.header = header;
  MapPrograms(r, header);
  int32_t samples = header[vab::kSamples];
  // The count byte can reach 255, one more than the row's 254 words.
  if (samples > kSampleOffsetWords) samples = kSampleOffsetWords;
  for (int32_t i = 0; i < samples && i < g_sample_offset_count; ++i) r.sample_offsets[i] = g_sample_offsets[i];
  return 0;
}

void snd_calc_voice_volume(VoiceVolume* pair, int32_t left, int32_t right, int32_t bank_volume,
                           const uint8_t* tone) {
  // 32-bit arithmetic as the console's, wrapping where it wraps.
  const int32_t v = uint16_t(uint32_t(tone[vab::kToneVolume]) * uint32_t(bank_volume));
  const int32_t l = left + 1, r = right + 1, p = tone[vab::kTonePan];
  // Cuts the 64-bit product to its low 32 bits before the arithmetic shift, which gives the wrap
  // without signed overflow.
  auto scaled = [](int64_t x, int shift) { return int32_t(uint32_t(x)) >> shift; };
  if (sound_banks.mono != 0) {
    // Mono averages the two sides and ignores the tone's pan.
    pair->left = pair->right = scaled(int64_t(v) * ((l + r) >> 1), 7) - 1;
    return;
  }
  pair->left = scaled(int64_t(v) * l, 7) - 1;
  pair->right = scaled(int64_t(v) * r, 7) - 1;
  // Pan 65 leaves both sides full; above it the left fades, below it the right. With v = 127 x 127
  // = 16129 and left 127, the full value is 16129 x 128 / 128 - 1 = 16128; pan 97 gives 16129 x
  // 128 x 32 / 8192 - 1 = 8063.
  if (p > 65) pair->left = scaled(int64_t(v) * l * (129 - p), 13) - 1;
  if (p < 65) pair->right = scaled(int64_t(p) * v * r, 13) - 1;
}

int32_t snd_key_on_damson(int32_t voice, int32_t row, int32_t program, int32_t tone, int32_t, int32_t, int32_t left,
                          int32_t right) {
  const int32_t kind = row == 0 || row == 1 ? sound_banks.kinds[row] : 0;
  if (kind < 0 || kind > 7) return 0;  // no effect range of its own
  // For these two kinds programs 0, 1 and 2 select 2, 3 and 4.
  if ((kind == 1 || kind == 6) && program < 3) program += 2;
  if (const uint8_t* t = ToneOf(row, program, tone)) Play(voice, row, t, left, right, kBankEffectBase[kind]);
  return 0;
}

int32_t snd_key_on(int32_t voice, int32_t row, int32_t program, int32_t tone, int32_t, int32_t, int32_t left,
                   int32_t right) {
  // With base 0 the effect is the sample number less one. A tone the row does not hold plays
  // nothing, and the result is still 0.
  if (const uint8_t* t = ToneOf(row, program, tone)) Play(voice, row, t, left, right, 0);
  return 0;
}

int32_t snd_key_off(int32_t voice) {
  SeStop(voice);
  return 0;
}

int32_t snd_key_on_free_voice(int32_t row, int32_t program, int32_t tone, int32_t note, int32_t fine, int32_t left,
                              int32_t right) {
  for (int32_t voice = 0; voice < kSoundVoices; ++voice) {
    if (SeIsPlaying(voice)) continue;
    // Returns the key-on's 0, not the voice chosen, even when the bank had nothing to play.
    return sound_banks.shared_form != 0 ? snd_key_on(voice, row, program, tone, note, fine, left, right)
                                        : snd_key_on_damson(voice, row, program, tone, note, fine, left, right);
  }
  return -1;
}

int32_t snd_start() { return SoundInit(); }

int32_t snd_stop_all_voices() {
  int32_t result = 0;
  for (int32_t voice = 0; voice < kSoundVoices; ++voice) result = SeStop(voice);
  // Only the last voice's result is returned.
  return result;
}

void snd_key_switch_sp(int32_t on, uint32_t) {
  if (on == 0) SeStopAll();  // every effect voice, one after the other
}

// Read at each key-on; gains already set are not worked out again.
void snd_set_mono(int32_t on) { sound_banks.mono = on != 0 ? 1 : 0; }

int32_t snd_voice_status(int32_t) { return 0; }
