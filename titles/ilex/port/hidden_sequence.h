// The title screen's hidden button sequence and the weapon-select step,
// which share the port value hidden_sequence_done.
#pragma once

#include <cstdint>

inline constexpr int32_t kIlexHiddenSequenceLength = 9;
inline constexpr int32_t kIlexHiddenSequenceGap = 60;  // frames without a correct press start it over
inline constexpr int32_t kIlexWeapons = 5;

// Once a frame of the title screen.
void ilex_hidden_sequence_check();
// The weapon-select button: direction 0 or less steps back, above 0 on.
void ilex_weapon_select_step(int32_t direction);
