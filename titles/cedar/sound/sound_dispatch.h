// CEDAR's sound codes: the program puts 16-bit codes in its sound ring and
// the vertical-blank routine hands each to cedar_snd_command, which plays
// disc music (a track of the title's music file), the sequenced tune or an
// effect note on one of two sound banks, ends the music or silences voices
// 20-23. It also runs the disc-audio mix: the fade at the end of a disc
// track and the muting while the game waits for a disc read.
#pragma once

#include <array>
#include <cstdint>

// One code's record: flags (bits 0-1 mode, bit 2 put 241 in the ring
// afterwards, bit 3 an effect on voice 20), then a, b, c.
struct CedarSoundCode {
  int16_t flags, a, b, c;
};
inline constexpr int kCedarSoundCodes = 128;
extern const std::array<CedarSoundCode, kCedarSoundCodes> kCedarSoundCodeTable;
enum : int16_t { kCodeEffect = 0, kCodeDiscMusic = 1, kCodeSequenced = 2, kCodeStreamed = 3 };
inline constexpr int16_t kCodeThen241 = 4;
inline constexpr int16_t kCodeVoice20 = 8;

// The music playing.
extern int32_t cedar_music_kind;
enum : int32_t { kMusicNone = 0, kMusicDisc = 1, kMusicStreamed = 2, kMusicSequenced = 3 };
// The sound-bank slot ids of banks 1, 2 and 3 (255 none), and the slot of
// the screens' bank that the screen asset loaders open (255 none).
extern int32_t cedar_bank_slots[3];
extern int32_t cedar_screen_bank_slot;
// The sequence-music slot (-1: none open).
extern int32_t cedar_seq_music_slot;
// The streamed start's phase: 0 to start, 1 waiting for it.
extern int32_t cedar_stream_phase;
// The effect-bank selectors (voice bases) of banks 1-3 (the first is 9
// after start-up); those of banks 1 and 2 are handed to the sound
// emulation before each effect.
extern uint8_t cedar_snd_bank_select[3];
// Frames of a disc track left before its fade.
extern int32_t cedar_cd_fade_count;
inline constexpr int32_t kCedarFadeFrames = 6600;

// 0 when the code was carried out, 1 when it must be offered again.
int cedar_snd_command(int32_t code);
// Ends the music by its kind; unless keep is 1 also keys off voices 20-23.
int cedar_music_end(int32_t keep);
// Disc-audio control while disc music plays: 0 one fade step (each
// vertical blank), 3 mute (each frame of a disc wait).
void cedar_cd_audio_mode(int32_t n);

// Voices 20-23, which the music and the louder effects use.
inline constexpr uint32_t kCedarVoices20To23 = 0xf00000;
