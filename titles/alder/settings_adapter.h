// ALDER's settings adapter (see settings_adapter.cpp).
#pragma once

#include <cstdint>

class CTitleSettings;

// The game options between the settings block and the game: 1 extend
// setting, 2 lives index, 3 difficulty (index 0 is not used).
extern int32_t alder_shell_settings[4];

// Made on the first call and kept; null when it could not be made.
CTitleSettings* GetModuleTitleSettings();
void DeleteModuleTitleSettings();
