// The stage loaders: a stage data set's two background images, sound data
// and step file (cedar_stage_load), an asset row's (cedar_stage_load_row),
// and the banks a stage's load opens, in the
// normal form (the standard bank in slot 0, the stage's bank from work RAM
// +0x15000 in slot 1) or the final stage's (the common effect bank, the
// stage's bank and the final music's, with the final stage's sound data
// sent to sound memory first).
#pragma once

#include <cstdint>

// Non-zero after a load of the final stage's banks; the next normal load
// opens the standard bank again.
extern int32_t cedar_final_form;
// The eight voice-state words at work RAM +0x64c, all -1 after a load.
inline constexpr uint32_t kWrVoiceState = 0x64c;
// `final_form` 1 for the final stage; v = 10 x (the set + 1), whose set's
// voice base slot 1 takes in the normal form. A slot whose open finds all
// eight taken stays 255 (none), said once, and is not given an address.
void cedar_stage_sound_banks(int32_t final_form, int32_t v);

// Loads stage data set `code` AND 0xF, its variant images when bit 4 is
// set, then its sound banks, then copies its step file's layer areas over
// the stage bank's bytes the open has taken; the display stays off for six
// frames after. Every unpack is told the bytes its file held and its
// area's room: a block running past either, an image unpacking to less
// than its rectangle, a bank header or a step file's areas that do not
// hold together is a damaged disc file, reported with its name, and the
// run ends.
void cedar_stage_load(int32_t code);
// Loads asset row `row` (0-12): its step file, its two images uploaded as
// they are, and the sound data of its stage record, whose records replace
// the stage bank's data behind its header; then the step file's layer
// areas go over those records. A row past the table loads nothing, said
// once.
void cedar_stage_load_row(int32_t row);
// Unpacks a stage set's sound data (numbered file `number`, `held` of its
// bytes at `file`) to the unpack area and copies its 4,736
// records of 16 bytes from behind the bank header to the stage bank's data
// at work RAM +0x15800; a file unpacking to less is damaged.
void cedar_stage_records_copy(int32_t number, const uint8_t* file, uint32_t held);
