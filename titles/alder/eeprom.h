// The ranking image's transfer to and from the shell (see eeprom.cpp).
#pragma once

#include <cstdint>

inline constexpr uint32_t kRankingImageBytes = 160;
// The buffer through which the ranking image travels to the settings adapter.
extern uint8_t alder_ranking_buffer[kRankingImageBytes];
// Writes the factory ranking image (10 rows of 16 bytes).
void alder_factory_rankings(uint8_t* image);
void alder_eeprom_store();
