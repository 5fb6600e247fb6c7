// ILEX's sound: the game program's one-byte sound codes (0-63, at most one a
// game frame) become the shell's sound effects and music. Effects go through
// an emulation of the console sound library's bank and key-on calls onto the
// shell's effect voices 21-23 (voice 21 for the codes of kind 1, 22 or 23
// from the allocator for kind 0); music goes through the disc requests,
// whose track request starts the shell's music track.
//
// The effect bank is module data in the library's format: a 16-byte header
// (bytes 8-9 the tone count, 64; byte 11 the master volume, 127), 64 tone
// records of 16 bytes (byte 1 the effect index, byte 2 the volume: 127 for a
// code with an effect, else 0; byte 3 the pan, 64 the centre), then the
// 16-bit sample offsets. A key-on's levels are the tone's: with f = (tone
// volume + 1) x master volume, a level v gives f x (v + 1) / 128 - 1 at the
// centre (the shell's effect gain is global: the left one is applied).
#pragma once

#include <array>
#include <cstdint>

// The code table: {kind, number, group, 0} a code. Kind 0 an effect on voice
// 22 or 23 (allocated), 1 an effect on voice 21, 2 a music track, 3
// nothing; the number is the effect or the track. The group byte is not
// used by the mapping.
struct IlexSoundCode {
  uint8_t kind, number, group, zero;
};
enum : uint8_t { kIlexSoundEffect = 0, kIlexSoundVoice21 = 1, kIlexSoundMusic = 2, kIlexSoundNone = 3 };
extern const std::array<IlexSoundCode, 64> kIlexSoundCodes;

inline constexpr int32_t kIlexBankHeaderBytes = 16;
inline constexpr int32_t kIlexToneBytes = 16;
inline constexpr int32_t kIlexTones = 64;
inline constexpr int32_t kIlexVabBytes = kIlexBankHeaderBytes + kIlexTones * kIlexToneBytes + 2 * kIlexTones;
extern const std::array<uint8_t, kIlexVabBytes> kIlexEffectBank;

// The voice allocator's state.
struct IlexVoiceState {
  int32_t mode = 0;  // 1 on
  int32_t first = 0, last = 0;
  uint32_t busy = 0;  // a bit a voice
  int32_t silence[24] = {};
  int32_t pitch[24] = {};  // note x 256 + fine of the last key-on
};
const IlexVoiceState& ilex_voices();

void MapSoundCode(int32_t code);

// The library: bank slots (8), key-ons, the allocator and its release step,
// the music volume.
int32_t snd_vab_open_head_ilex(const uint8_t* header);  // the slot, or -1 with all 8 in use
int32_t snd_vab_close_ilex(int32_t slot);               // -1
// Nothing for both levels 0, or a slot that holds no bank.
void snd_key_on_ilex(int32_t voice, int32_t slot, int32_t tone, int32_t note, int32_t fine, int32_t left,
                     int32_t right);
// The first free voice from `first` to the range's end (`first` when all
// are busy, or when the allocator is off or `first` lies outside its
// range); the voice used.
int32_t snd_key_on_alloc_ilex(int32_t first, int32_t slot, int32_t tone, int32_t note, int32_t fine, int32_t left,
                              int32_t right);
// Once a pass: a busy voice whose shell voice is silent is freed after 16
// silent passes.
void snd_voice_release_step_ilex();
// 0, or -1 for a range outside 0-23 or reversed.
int32_t snd_set_alloc_range_ilex(int32_t mode, int32_t first, int32_t last);
// The shell's music volume from the left level.
void snd_set_music_volume_ilex(int32_t mode, int32_t left, int32_t right, int32_t value);
void snd_lib_init_ilex();

// The levels of a key-on by the tone's volume and pan and the bank's
// master volume.
struct IlexLevels {
  int32_t left, right;
};
IlexLevels snd_calc_voice_volume_ilex(int32_t left, int32_t right, int32_t master, const uint8_t* tone);

// The frame loop's loop sound: while loop_sound is 1 and voice 21 is
// silent, the music stops (when its thread runs) and code 24 starts again
// on voice 21.
void ilex_loop_sound_step();
