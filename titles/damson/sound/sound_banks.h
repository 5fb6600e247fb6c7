// The sound banks: the combat, select and common bank files of the standard
// or arranged set loaded into two bank slots, their headers registered with
// the port layer's sound voices, what is loaded recorded in the two
// settings the command processor reads; and the sound system's start, end,
// output mode and level.
//
// A bank file is outside data: one that is missing, larger than the load
// buffer, or whose blocks pass the file or the slot's areas loads nothing
// (the slot's records and header cleared, nothing registered) and is
// reported with its name; its setting is still written, so the next apply
// does not try it again.
#pragma once

#include <cstddef>
#include <cstdint>

#include "portlayer/sound_bank.h"

// 0 nothing, 17 / 33 combat (standard / arranged), 18 / 34 select, 51
// common: low nibble the kind, high nibble the set.
extern uint8_t bank_setting[2];

struct CommandRecord {
  uint8_t slot_override;  // 0: the default slot; else its low 7 bits
  uint8_t program;
  uint8_t tone;
  uint8_t reserved;
};
static_assert(sizeof(CommandRecord) == 4);

inline constexpr int32_t kSlot0Records = 32, kSlot1Records = 41;
inline constexpr size_t kBankHeaderBytes = vab::HeaderBytes(16);
inline constexpr size_t kSequenceBytes = 8192;
// The load buffer: the largest bank file of the builder's set fits.
inline constexpr size_t kSoundLoadBytes = 16384;

struct BankSlots {
  CommandRecord records0[kSlot0Records];  // commands 0-31
  CommandRecord records1[kSlot1Records];  // commands 32-72
  alignas(4) uint8_t header[2][kBankHeaderBytes];
  uint32_t header_bytes[2];  // the block loaded into each header area
  int8_t bank_handle[2];
  alignas(4) uint8_t sequence[kSequenceBytes];
  int8_t seq_handle;
};
extern BankSlots bank_slots;

// The standard (0) or arranged (1) set: option byte 38 of the live options.
uint8_t& sound_remix();
// Stereo (0) or mono (1): option byte 34.
uint8_t& sound_mono();

// The tone's attribute record of a program in a slot's registered header,
// or null when the header does not hold all of it.
const uint8_t* snd_tone_record(int32_t slot, int32_t program, int32_t tone);

// The file name of a slot's entry in the current set.
const char* snd_bank_file(int32_t slot, int32_t entry);

int32_t snd_system_init();
void snd_setup();
void snd_system_term();
void snd_setting_clear();
void snd_bank0_apply();
void snd_bank0_apply_fwd();
void snd_bank1_apply();
void snd_bank1_apply_fwd();
// The banks that `kept` (the bank settings as they stood) names, loaded again
// after the sound system was set up anew.
void snd_banks_restore(const uint8_t (&kept)[2]);
void snd_banks_common_load();
void snd_output_mode_apply();
void snd_volume_apply();
// The level table's value of the current sound_level (after its clamp).
int32_t snd_level_value();

// The checks of one bank file's bytes (the fuzz target's and the loader's):
// true when block 0 and block 1 lie inside the file and block 1 fits
// `header_capacity`; the blocks' places then.
struct BankFileBlocks {
  size_t block0, length0, block1, length1;
};
bool snd_bank_file_blocks(const uint8_t* file, size_t size, size_t header_capacity, BankFileBlocks* out);
// Loads a bank file's bytes into a slot as the load from the disc does
// (records, header, registration with `kind`); false when refused.
bool snd_bank_slot_fill(int32_t slot, const uint8_t* file, size_t size, int32_t kind);
