// STAND-IN for ALDER's stage-clear tally until it is built: a player who
// reaches the end of a stage goes straight back into play. The tally's
// variables and the frame bookkeeping are kept.
#include <cstring>

#include "titles/alder/alder.h"
#include "titles/alder/eeprom.h"
#include "titles/alder/neighbours.h"

uint8_t alder_boss_destroyer;
uint16_t alder_stage_clear_tally[8];

void alder_tally_clear() {
  alder_boss_destroyer = 0;
  std::memset(alder_stage_clear_tally, 0, sizeof alder_stage_clear_tally);
}

void alder_stage_clear_step() {
  for (uint32_t record : {kPlayer1, kPlayer2}) {
    if (rd8(cpu.a5 + record) >= 14) wr8(cpu.a5 + record, 14);
  }
}

void alder_vblank_io_bit() {
  if (!alder_eeprom_present) return;
  const uint32_t word = rd16(IoAddr(kIoEepromBit));
  if ((word & 1) == 0) wr16(IoAddr(kIoEepromBit), word | 1);
}

void alder_eeprom_counters_clear() {
  std::memset(alder_eeprom_caches, 0, sizeof alder_eeprom_caches);
  alder_eeprom_counter_clear_1();
  alder_eeprom_counter_clear_2();
  alder_eeprom_counter_clear_3();
  alder_eeprom_counter_clear_4();
}
