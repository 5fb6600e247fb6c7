// The port titles' sound banks: the programs register bank headers in the
// earlier console's bank format (tag "pBAV") and key notes on and off on
// numbered voices. A note becomes one of the shell's sound effects on one of
// its 24 effect voices; the bank only chooses which effect and its gain.
//
// Two forms: DAMSON's (and ASPEN's), where the caller names the row and its
// kind, and the kind chooses a range of the shell's effect numbers; and the
// shared form of the later port titles, where a bank replaces every earlier
// one in row 0 and a note plays the effect numbered after its sample.
//
// A header is outside data: it is checked when it is registered (tag,
// length), a key-on keys nothing that its row's header does not hold.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/ptr32.h"

// Header layout (little-endian).
namespace vab {
inline constexpr uint32_t kTag = 0x56414270;  // "pBAV"
inline constexpr size_t kPrograms = 18;       // low byte of a 16-bit field
inline constexpr size_t kSamples = 22;        // likewise
inline constexpr size_t kVolume = 24;         // signed byte
inline constexpr size_t kTones = 2080;        // 16 tones of 32 bytes a program
inline constexpr size_t kProgramBytes = 512;
inline constexpr size_t kToneBytes = 32;
inline constexpr int kMaxPrograms = 128;
inline constexpr int kTonesPerProgram = 16;
// Tone entry fields.
inline constexpr size_t kToneVolume = 2;
inline constexpr size_t kTonePan = 3;
inline constexpr size_t kToneCentre = 4;
inline constexpr size_t kToneShift = 5;
inline constexpr size_t kToneProgram = 20;
inline constexpr size_t kToneSample = 22;  // counted from 1
// The bytes a header of n programs takes.
inline constexpr size_t HeaderBytes(int programs) { return kTones + size_t(programs) * kProgramBytes; }
}  // namespace vab

inline constexpr int kSoundBankRows = 8;
inline constexpr int kSoundVoices = 24;
inline constexpr int kSampleOffsetWords = 254;

struct SoundBankRow {
  pf::Ptr32<const uint8_t> header;  // null: free
  uint32_t sound_address;
  uint32_t sample_offsets[kSampleOffsetWords];  // shared form only
  uint8_t program_map[vab::kMaxPrograms];       // program number -> index in the bank
};
static_assert(sizeof(SoundBankRow) == 1152);
static_assert(offsetof(SoundBankRow, program_map) == 1024);

struct SoundBanks {
  SoundBankRow rows[kSoundBankRows];
  uint8_t mono;         // 0: stereo arithmetic
  uint8_t shared_form;  // the last bank was registered in the shared form
  int32_t kinds[2];     // DAMSON form: the kinds of rows 0 and 1
};
extern SoundBanks sound_banks;

// The shell's first effect number of each DAMSON bank kind.
inline constexpr int32_t kBankEffectBase[8] = {0, 32, 73, 88, 97, 102, 134, 168};

struct VoiceVolume {
  int32_t left;
  int32_t right;
};

// Registers a header of `length` bytes in `row` with `kind`; returns the
// row, or -1 for a header that is refused (no tag, shorter than its
// programs) or a row outside 0-7.
int32_t snd_vab_open_head_damson(const uint8_t* header, uint32_t length, int32_t row, int32_t kind);
// Shared form: clears every row and registers the header in the first free
// one (row 0); -1 when refused.
int32_t snd_vab_open_head(const uint8_t* header, uint32_t length);
// The sample offsets of the title's sound data that the shared form copies
// into the row it registers (none: zeros).
void snd_vab_set_sample_offsets(const uint32_t* offsets, int32_t count);

void snd_calc_voice_volume(VoiceVolume* pair, int32_t left, int32_t right, int32_t bank_volume,
                           const uint8_t* tone);
// Key-on: the effect of the tone on `voice` with the gain of its left
// volume. `note` and `fine` are not used. Returns 0.
int32_t snd_key_on_damson(int32_t voice, int32_t row, int32_t program, int32_t tone, int32_t note, int32_t fine,
                          int32_t left, int32_t right);
int32_t snd_key_on(int32_t voice, int32_t row, int32_t program, int32_t tone, int32_t note, int32_t fine,
                   int32_t left, int32_t right);
int32_t snd_key_off(int32_t voice);
// Keys the note on at the first voice that is not playing, in the form of
// the last registration; -1 with all 24 playing.
int32_t snd_key_on_free_voice(int32_t row, int32_t program, int32_t tone, int32_t note, int32_t fine, int32_t left,
                              int32_t right);

// The single-player build's key switch: off (0) stops every effect voice,
// whatever the voice bits; on does nothing.
void snd_key_switch_sp(int32_t on, uint32_t voices);

// The library's other entries: start the shell's sound, stop all voices,
// the mono flag, and a voice status that is always 0.
int32_t snd_start();
int32_t snd_stop_all_voices();
void snd_set_mono(int32_t on);
int32_t snd_voice_status(int32_t voice);

// Back to the start (tests).
void snd_banks_reset();
