// The stage loaders' sound banks: the banks a stage's load opens, in the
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
