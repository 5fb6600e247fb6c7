// The board's lasting data: the factory rankings and their transfer, the
// bookkeeping area's start-up check with its two-out-of-three repair, the
// counters' limits, and counting.
#include <cstring>

#include "platform/byte_order.h"
#include "titles/alder/board/eeprom.h"
#include "titles/alder/board/switches.h"
#include "titles/alder/neighbours.h"
#include "titles/alder/tests/alder_test_support.h"

namespace {

// Copy n's byte at `at` (one byte a 16-bit word).
uint32_t Byte(int copy, uint32_t at) { return rd16(IoAddr(kEepromCopies[copy] + at)); }
void PutByte(int copy, uint32_t at, uint32_t v) { wr16(IoAddr(kEepromCopies[copy] + at), v); }
void PutCounter(int copy, int counter, uint32_t v) {
  for (uint32_t i = 0; i < 4; ++i) PutByte(copy, kEepromCounters + 8 * uint32_t(counter - 1) + 2 * i, v >> (24 - 8 * i) & 0xff);
}

// A good area: the factory contents, then counters as given in all copies.
void GoodArea(uint32_t c1, uint32_t c2 = 0, uint32_t c3 = 0, uint32_t c4 = 0) {
  aldertest::FreshMachine();
  alder_eeprom_present = 1;
  alder_eeprom_defaults();
  for (int copy = 0; copy < 3; ++copy) {
    PutCounter(copy, 1, c1);
    PutCounter(copy, 2, c2);
    PutCounter(copy, 3, c3);
    PutCounter(copy, 4, c4);
  }
}

void ExpectCounterEverywhere(int counter, uint32_t v) {
  for (int copy = 0; copy < 3; ++copy) EXPECT_EQ(alder_eeprom_counter(copy, counter), v) << "copy " << copy;
}

bool SignatureEverywhere() {
  for (int copy = 0; copy < 3; ++copy)
    for (uint32_t i = 0; i < 32; ++i)
      if (Byte(copy, kEepromSignature + 2 * i) != uint8_t(kEepromSignatureText[i])) return false;
  return true;
}

TEST(AlderRankings, FactoryImageAndTheHighScore) {
  aldertest::FreshMachine();
  alder_factory_rankings(alder_ranking_buffer);
  constexpr uint32_t kScores[10] = {0x00050000, 0x00031000, 0x00010000, 0x00007000, 0x00004200,
                                    0x00003000, 0x00002000, 0x00001000, 0x00000800, 0x00000100};
  for (uint32_t n = 0; n < 10; ++n) {
    const uint8_t* row = alder_ranking_buffer + 16 * n;
    EXPECT_EQ(row[0], n);
    for (int i = 1; i < 4; ++i) EXPECT_LT(row[i], 26);
    EXPECT_EQ(pf::Be32(row + 4), kScores[n]);
    EXPECT_EQ(pf::Le16(row + 8), 1);  // stage 1
    for (int i = 10; i < 16; ++i) EXPECT_EQ(row[i], 0);
  }
  alder_eeprom_load();
  EXPECT_EQ(rd32(cpu.a5 + 0x108), 0x00050000u);
  EXPECT_EQ(std::memcmp(Mem(cpu.a5 + kRankingImage), alder_ranking_buffer, kRankingImageBytes), 0);
  // The game's image goes back to the buffer as it is.
  wr8(cpu.a5 + kRankingImage + 0x9f, 0x5a);
  alder_eeprom_store();
  EXPECT_EQ(alder_ranking_buffer[0x9f], 0x5a);
}

TEST(AlderBookkeeping, AZeroedAreaGetsTheFactoryContents) {
  aldertest::FreshMachine();
  alder_eeprom_present = 1;
  alder_eeprom_caches[0] = 7;
  alder_eeprom_start();
  EXPECT_TRUE(SignatureEverywhere());
  for (int c = 1; c <= 4; ++c) ExpectCounterEverywhere(c, 0);
  EXPECT_EQ(alder_eeprom_caches[0], 0u);
  // Without the present flag nothing is checked.
  aldertest::FreshMachine();
  alder_eeprom_present = 0;
  alder_eeprom_start();
  EXPECT_EQ(Byte(0, kEepromSignature), 0u);
}

TEST(AlderBookkeeping, TheOddCopyIsRepairedFromTheOtherTwo) {
  struct Damage {
    const char* what;
    int copy;            // the copy whose byte is changed
    uint32_t at;         // the byte's offset in the copy
    int second_copy;     // -1, or a second copy changed at another byte
    bool counter_kept;   // else the counter is cleared
  };
  const uint32_t c1 = kEepromCounters;  // counter 1, most significant byte
  const Damage cases[] = {
      {"copy 1 odd", 0, c1 + 6, -1, true},
      {"copy 2 odd", 1, c1 + 4, -1, true},
      {"copy 3 odd", 2, c1 + 2, -1, true},
      {"no majority", 0, c1 + 6, 1, false},
  };
  for (const Damage& d : cases) {
    SCOPED_TRACE(d.what);
    GoodArea(123456);
    PutByte(d.copy, d.at, Byte(d.copy, d.at) ^ 0x11);
    if (d.second_copy >= 0) PutByte(d.second_copy, d.at - 2, Byte(d.second_copy, d.at - 2) ^ 0x22);
    alder_eeprom_start();
    ExpectCounterEverywhere(1, d.counter_kept ? 123456 : 0);
    EXPECT_EQ(alder_eeprom_caches[0], d.counter_kept ? 123456u : 0u);
    EXPECT_TRUE(SignatureEverywhere());
  }
  // The repair copies the majority's words whole, high bytes too.
  GoodArea(123456);
  for (int copy : {0, 2}) wr16(IoAddr(kEepromCopies[copy] + c1), 0x5a00);
  PutByte(1, c1 + 4, Byte(1, c1 + 4) ^ 0x11);
  alder_eeprom_start();
  EXPECT_EQ(Byte(1, c1), 0x5a00u);
  EXPECT_EQ(Byte(1, c1 + 4), Byte(0, c1 + 4));
  // A damaged signature: one odd copy is repaired and the counters stay; a
  // wrong signature in the majority resets everything.
  GoodArea(5, 6, 7, 8);
  PutByte(1, kEepromSignature + 10, 'x');
  alder_eeprom_start();
  EXPECT_TRUE(SignatureEverywhere());
  ExpectCounterEverywhere(4, 8);
  GoodArea(5, 6, 7, 8);
  for (int copy = 0; copy < 3; ++copy) PutByte(copy, kEepromSignature + 62, 'x');
  alder_eeprom_start();
  EXPECT_TRUE(SignatureEverywhere());
  for (int c = 1; c <= 4; ++c) ExpectCounterEverywhere(c, 0);
}

TEST(AlderBookkeeping, CountersCountAndKeepTheirLimits) {
  // Counter 1 at its limit plus one coin wraps to 0; the play seconds are
  // held at theirs.
  GoodArea(999999, 999998, 310000000, 5199999);
  alder_eeprom_count_coin();
  ExpectCounterEverywhere(1, 0);
  alder_eeprom_count_service();
  ExpectCounterEverywhere(2, 999999);
  alder_eeprom_count_second();
  ExpectCounterEverywhere(3, 310000000);
  cpu.d0 = 2;
  alder_eeprom_counter_add();
  ExpectCounterEverywhere(4, 5200000);
  EXPECT_EQ(alder_eeprom_caches[3], 5200000u);
  // Counter 4 adds in each copy on its own; the check then repairs.
  GoodArea(0, 0, 0, 10);
  PutCounter(2, 4, 11);
  cpu.d0 = 1;
  alder_eeprom_counter_add();
  ExpectCounterEverywhere(4, 11);
  // Out of range at the start-up check.
  GoodArea(1000000, 1000001, 400000000, 6000000);
  alder_eeprom_start();
  ExpectCounterEverywhere(1, 0);
  ExpectCounterEverywhere(2, 0);
  ExpectCounterEverywhere(3, 310000000);
  ExpectCounterEverywhere(4, 5200000);
  // The start-of-game clear empties the counters and their caches.
  alder_eeprom_counters_clear();
  for (int c = 1; c <= 4; ++c) ExpectCounterEverywhere(c, 0);
  EXPECT_EQ(alder_eeprom_caches[2], 0u);
}

}  // namespace
