// The board's lasting data (see eeprom.cpp): the ranking image and its
// transfer to and from the shell, and the bookkeeping area.
#pragma once

#include <cstdint>

inline constexpr uint32_t kRankingImageBytes = 160;
inline constexpr uint32_t kRankingImage = 0x833a;  // work RAM (a5 displacement)

// The buffer through which the ranking image travels to the settings adapter.
extern uint8_t alder_ranking_buffer[kRankingImageBytes];
// Writes the factory ranking image (10 rows of 16 bytes).
void alder_factory_rankings(uint8_t* image);
void alder_eeprom_store();

// The bookkeeping area: three copies in BoardIoArea, one byte per 16-bit
// word (the word's low byte).
inline constexpr uint32_t kEepromCopies[3] = {0x4100, 0x5100, 0x6100};
inline constexpr uint32_t kEepromCounters = 0x020;  // four counters of four words
inline constexpr uint32_t kEepromSignature = 0x140;  // 32 words
extern const char kEepromSignatureText[33];
// Disagreement bits over `words` words from `at` (an offset in a copy): 1
// copy 2 differs from copy 1, 2 copy 3 from copy 1, 4 copy 3 from copy 2;
// the scan stops once all three are set.
uint32_t alder_eeprom_vote(uint32_t at, uint32_t words);
// Counters 1-4 as copy n holds them.
uint32_t alder_eeprom_counter(int copy, int counter);
// The native copies of the counters, refreshed after every change.
extern uint32_t alder_eeprom_caches[4];

void alder_eeprom_check_all();
void alder_eeprom_defaults();
void alder_eeprom_cache_1();
void alder_eeprom_cache_2();
void alder_eeprom_cache_3();
void alder_eeprom_cache_4();
void alder_eeprom_counter_clear_1();
void alder_eeprom_counter_clear_2();
void alder_eeprom_counter_clear_3();
void alder_eeprom_counter_clear_4();
