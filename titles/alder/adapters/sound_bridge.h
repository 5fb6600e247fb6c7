// The sound bridge's state, for the per-game reset and for tests.
#pragma once

#include <cstdint>

#include "titles/alder/tables/sound_tables.h"

// (code - 32) of the effect last started on each voice, and its priority.
extern int32_t alder_voice_records[kAlderVoices];
extern int8_t alder_voice_priorities[kAlderVoices];
// Byte offsets (multiples of 16) into the sound-command queue.
extern uint16_t alder_sound_write_offset;
extern uint16_t alder_sound_read_offset;
extern uint8_t alder_coin_byte;
