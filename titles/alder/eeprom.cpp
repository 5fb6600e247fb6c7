// STAND-IN for ALDER's EEPROM ranking image and bookkeeping area until that
// part of the program is built: the ranking image comes from the ranking
// buffer (the factory rankings until the settings adapter fills it); the
// bookkeeping area is not kept.
#include <cstring>

#include "titles/alder/alder.h"
#include "titles/alder/eeprom.h"
#include "titles/alder/neighbours.h"

namespace {

// Ten rows of 16 bytes: row number, three initials (0-25 = A-Z), the score
// as eight packed BCD digits most significant first, the stage reached.

void FactoryRow(uint8_t* row, uint8_t n, const char* initials, uint32_t score) {
  std::memset(row, 0, 16);
  row[0] = n;
  for (int i = 0; i < 3; ++i) row[1 + i] = uint8_t(initials[i] - 'A');
  row[4] = uint8_t(score >> 24);
  row[5] = uint8_t(score >> 16);
  row[6] = uint8_t(score >> 8);
  row[7] = uint8_t(score);
  row[8] = 1;  // stage 1, native 16 bits
}

}  // namespace

uint8_t alder_ranking_buffer[kRankingImageBytes];

void alder_factory_rankings(uint8_t* image) {
  static const char* const kInitials[10] = {"ALD", "ERR", "OAK", "ELM", "ASH", "YEW", "FIR", "BAY", "IVY", "RUE"};
  static constexpr uint32_t kScores[10] = {0x00050000, 0x00031000, 0x00010000, 0x00007000, 0x00004200,
                                           0x00003000, 0x00002000, 0x00001000, 0x00000800, 0x00000100};
  for (uint8_t n = 0; n < 10; ++n) FactoryRow(image + 16 * n, n, kInitials[n], kScores[n]);
}

void alder_eeprom_load() {
  static bool filled = false;
  if (!filled) {
    alder_factory_rankings(alder_ranking_buffer);
    filled = true;
  }
  std::memcpy(Mem(cpu.a5 + 0x833a), alder_ranking_buffer, kRankingImageBytes);
  wr32(cpu.a5 + 0x108, rd32be(cpu.a5 + 0x833a + 4));
}

void alder_eeprom_store() { std::memcpy(alder_ranking_buffer, Mem(cpu.a5 + 0x833a), kRankingImageBytes); }
void alder_eeprom_start() {}
void alder_eeprom_count_second() {}
void alder_eeprom_counter_add() {}
