// CEDAR's sound library of the earlier console on the shell's effects: the
// program registers its sound banks ("SNTp") in eight slots and starts notes
// on voices; every note becomes an effect of the shell's bank on the shell's
// effect voice of the same number, chosen from the note's tone entry. The
// sequence slots keep their calls; nothing in CEDAR opens a sequence.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

inline constexpr int kCedarBankSlots = 8;
inline constexpr int kCedarSeqSlots = 4;
inline constexpr int kCedarVoices = 24;

// Bank format.
inline constexpr uint32_t kSntpHeaderBytes = 16;
inline constexpr uint32_t kSntpToneBytes = 16;
// The first fault of a bank's header and tables in `length` bytes, or null.
const char* cedar_snd_bank_fault(const uint8_t* data, size_t length);

// An open bank keeps its own copy of the header, the tone table and the
// sample offset table, taken at the open as the console hands a bank to
// sound memory: the bytes it was opened from are free afterwards (the stage
// bank's place in work RAM takes the stage's layers).
struct CedarBankSlot {
  const uint8_t* header = nullptr;  // the copy; null: free
  const uint8_t* source = nullptr;  // where the bank was opened from
  uint32_t address = 0;             // in sound memory
  const uint8_t* offsets = nullptr;  // the sample offset table, in the copy
  int32_t state = 0;
  std::vector<uint8_t> tables;
};
const CedarBankSlot& cedar_snd_bank(int slot);

// The program's words the effect choice reads: the effect-bank selector
// (set by the sound commands) and the current graphics set.
extern uint8_t cedar_snd_channel;
extern int32_t cedar_gfx_current_set;
// The effect base of each selector, and the graphics set whose tones play
// effects of their own.
inline constexpr int32_t kCedarEffectBase[10] = {0, 15, 30, 40, 47, 53, 71, 82, 97, 100};
inline constexpr int32_t kCedarToneEffectSet = 21;

int cedar_snd_init();  // 0
int cedar_snd_bank_open(const uint8_t* header);  // the slot, -1 when all are taken or the header is bad
int cedar_snd_bank_set_addr(uint32_t address, int32_t slot);  // the slot, -1 when it is free
int cedar_snd_bank_close(int32_t slot);  // -1
void cedar_snd_set_common(int32_t mode, int32_t left, int32_t right, int32_t value);
void cedar_snd_reverb_on(int32_t mode, int32_t a, int32_t b, int32_t c, int32_t d, int32_t e);
void cedar_snd_reverb_off();
// Mode 1 sets the note range low..high (0 <= low <= high <= 23); every mode
// becomes the release-watch mode. -1 for a bad range, which changes nothing.
int cedar_snd_voice_range(int32_t mode, int32_t low, int32_t high);
void cedar_snd_set_mono(int32_t flag);
uint32_t cedar_snd_voices_used();

struct CedarVolumePair {
  int32_t left, right;
};
CedarVolumePair cedar_snd_volume_pair(int32_t left, int32_t right, int32_t bank_volume, int32_t entry_volume,
                                      int32_t pan);

void cedar_snd_note_start(int32_t voice, int32_t slot, int32_t tone, int32_t note, int32_t fine, int32_t left,
                          int32_t right);
// The voice the note went to.
int cedar_snd_note_on(int32_t start, int32_t slot, int32_t tone, int32_t note, int32_t fine, int32_t left,
                      int32_t right);

// Sequence slots.
struct CedarSeqTrack {
  uint32_t event = 0;  // the next event word's address, 0 when the track has ended
  int16_t volume = 128;
  int16_t pan = 65;
  int16_t left = 0, right = 0;
  int16_t program = 0;
  int16_t velocity = 128;
  uint8_t voices[8] = {255, 255, 255, 255, 255, 255, 255, 255};
};
struct CedarSeqRecord {
  uint16_t track_count = 0;
  int16_t bank_slot = 0;
  int16_t left = 128, right = 128;  // 1-128
  uint8_t flags = 0;                // bit 0 playing, bit 7 owned by the slot
  CedarSeqTrack* tracks = nullptr;
};
inline constexpr uint8_t kSeqPlaying = 0x01;
inline constexpr uint8_t kSeqOwned = 0x80;
// A slot's record (null: free).
CedarSeqRecord*& cedar_snd_seq_slot(int slot);
// A voice's remaining note length (-1: none).
int32_t& cedar_snd_note_length(int voice);

int cedar_snd_slot_volume(int32_t slot, int32_t left, int32_t right);  // 0, -1 for a free slot
// -1 free, 1 not playing, 0 still sounding, 2 done.
int cedar_snd_slot_state(int32_t slot);
int cedar_snd_slot_free(int32_t slot);  // -1

// Stops the shell's effect voice i for each set bit i of the low 24 bits;
// the last stop's result, 0 when no bit is set.
int cedar_voice_key_off_mask(int32_t ignored, uint32_t mask);
