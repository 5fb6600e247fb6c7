// The option record: the earlier release's save record of options, unlock
// state, ranking and key configuration, in a slot of 680 bytes whose fields
// lie where the module's record says (SequoiaOptionRecord). The title's
// settings adapter fills it from the settings block and copies it back.
#pragma once

#include <cstdint>

#include "titles/sequoia/module_record.h"

inline constexpr int32_t kOptionSlotBytes = 680;
extern uint8_t sequoia_option_record[kOptionSlotBytes];

// A field of the record by its place in SequoiaOptionRecord.
inline uint8_t* sequoia_option(uint16_t SequoiaOptionRecord::*field) {
  return sequoia_option_record + kSequoiaModule.option.*field;
}
inline uint8_t& sequoia_option_byte(uint16_t SequoiaOptionRecord::*field) { return *sequoia_option(field); }

// The fields every frame reads.
uint8_t sequoia_screen_mode();
int32_t sequoia_screen_offset_x();
int32_t sequoia_screen_offset_y();
// A player's function code of a button (0-7: circle, cross, square,
// triangle, R1, R2, L1, L2).
uint8_t& sequoia_key_code(int32_t player, int32_t button);
// The extra bytes: vibration, music volume, effect volume (0-8).
uint8_t sequoia_vibration_option();
uint8_t sequoia_music_volume();
uint8_t sequoia_effect_volume();

// Into the working copies: the game flags, the setting byte and the ranking,
// whose first entry's digits become the top score.
void sequoia_options_load();
// The working game flags, setting byte and ranking back into the record.
void sequoia_options_store();
