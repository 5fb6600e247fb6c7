// The board's lasting data. The ranking image (ten best scores) lives in
// work RAM while the game runs and travels to and from the settings block
// through the ranking buffer. The bookkeeping area (a signature and four
// counters) is kept three times over in the board's EEPROM and repaired by a
// two-out-of-three vote at every start; it starts zeroed with the module,
// so the first check always writes the factory contents.
#include "titles/alder/board/eeprom.h"

#include <algorithm>
#include <cstring>

#include "platform/byte_order.h"
#include "titles/alder/alder.h"
#include "titles/alder/neighbours.h"
#include "titles/alder/board/switches.h"

uint8_t alder_ranking_buffer[kRankingImageBytes];
uint32_t alder_eeprom_caches[4];
const char kEepromSignatureText[33] = "ALDER BOOKKEEPING AREA Ver.1.00 ";

namespace {

// Ten rows of 16 bytes: row number, three initials (0-25 = A-Z), the score
// as eight packed BCD digits most significant first, the stage reached.
void FactoryRow(uint8_t* row, uint8_t n, const char* initials, uint32_t score) {
  std::memset(row, 0, 16);
  row[0] = n;
  for (int i = 0; i < 3; ++i) row[1 + i] = uint8_t(initials[i] - 'A');
  pf::PutBe32(row + 4, score);
  row[8] = 1;  // stage 1, native 16 bits
}

// ---- The bookkeeping area ---------------------------------------------------

struct CounterInfo {
  uint32_t limit, over;  // above the limit at a check: set to `over`
};
constexpr CounterInfo kCounters[4] = {{999999, 0}, {999999, 0}, {310000000, 310000000}, {5200000, 5200000}};

uint32_t Word(int copy, uint32_t at) { return IoAddr(kEepromCopies[copy] + at); }
uint32_t Byte(int copy, uint32_t at) { return rd16(Word(copy, at)) & 0xff; }
void PutByte(int copy, uint32_t at, uint32_t v) { wr16(Word(copy, at), v & 0xff); }
uint32_t CounterAt(int counter) { return kEepromCounters + 8 * uint32_t(counter); }

void WriteCounter(int copy, int counter, uint32_t v) {
  for (uint32_t i = 0; i < 4; ++i) PutByte(copy, CounterAt(counter) + 2 * i, v >> (24 - 8 * i));
}

}  // namespace

uint32_t alder_eeprom_vote(uint32_t at, uint32_t words) {
  uint32_t result = 0;
  for (uint32_t i = 0; i < words && result != 7; ++i) {
    const uint32_t a = Byte(0, at + 2 * i), b = Byte(1, at + 2 * i), c = Byte(2, at + 2 * i);
    if (b != a) result |= 1;
    if (c != a) result |= 2;
    if (c != b) result |= 4;
  }
  return result;
}

namespace {

// A repair copies the counter's words whole, as the signature's are.
void CopyCounter(int from, int to, int counter) {
  for (uint32_t i = 0; i < 4; ++i) wr16(Word(to, CounterAt(counter) + 2 * i), rd16(Word(from, CounterAt(counter) + 2 * i)));
}

void ClearCounter(int counter) {
  for (int copy = 0; copy < 3; ++copy) WriteCounter(copy, counter, 0);
}

// Repair from the majority, then hold the counter within its limit.
void CheckCounter(int counter) {
  switch (alder_eeprom_vote(CounterAt(counter), 4)) {
    case 0: break;
    case 3: CopyCounter(1, 0, counter); break;
    case 5: CopyCounter(0, 1, counter); break;
    case 6: CopyCounter(0, 2, counter); break;
    default: ClearCounter(counter); break;
  }
  if (alder_eeprom_counter(0, counter + 1) > kCounters[counter].limit) {
    for (int copy = 0; copy < 3; ++copy) WriteCounter(copy, counter, kCounters[counter].over);
  }
}

void RefreshCache(int counter) { alder_eeprom_caches[counter] = alder_eeprom_counter(0, counter + 1); }

// Counters 1-3 count from copy 1 into all copies.
void CountOne(int counter) {
  const uint32_t v = alder_eeprom_counter(0, counter + 1) + 1;
  for (int copy = 0; copy < 3; ++copy) WriteCounter(copy, counter, v);
  CheckCounter(counter);
  RefreshCache(counter);
}

}  // namespace

// ---- The ranking image ----------------------------------------------------------

void alder_factory_rankings(uint8_t* image) {
  static const char* const kInitials[10] = {"ALD", "ERR", "OAK", "ELM", "ASH", "YEW", "FIR", "BAY", "IVY", "RUE"};
  static constexpr uint32_t kScores[10] = {0x00050000, 0x00031000, 0x00010000, 0x00007000, 0x00004200,
                                           0x00003000, 0x00002000, 0x00001000, 0x00000800, 0x00000100};
  for (uint8_t n = 0; n < 10; ++n) FactoryRow(image + 16 * n, n, kInitials[n], kScores[n]);
}

void alder_eeprom_store() { std::memcpy(alder_ranking_buffer, Mem(alder_work_ram(kRankingImage)), kRankingImageBytes); }

// The high score is the first row's, read most significant byte first. The
// image comes from saved data: rank numbers and letter codes are held within
// the ranges the ranking's tables cover.
void alder_eeprom_load() {
  std::memcpy(Mem(alder_work_ram(kRankingImage)), alder_ranking_buffer, kRankingImageBytes);
  for (uint32_t row = 0; row < kRankingImageBytes; row += 16) {
    uint8_t* r = Mem(alder_work_ram(kRankingImage + row));
    r[0] = std::min<uint8_t>(r[0], 9);
    for (int i = 1; i <= 3; ++i) r[i] = std::min<uint8_t>(r[i], 33);
  }
  wr32(alder_work_ram(0x108), rd32be(alder_work_ram(kRankingImage) + 4));
}

// ---- The bookkeeping area ---------------------------------------------------

uint32_t alder_eeprom_counter(int copy, int counter) {
  uint32_t v = 0;
  for (uint32_t i = 0; i < 4; ++i) v = v << 8 | Byte(copy, CounterAt(counter - 1) + 2 * i);
  return v;
}

void alder_eeprom_start() {
  if (!alder_eeprom_present) return;
  alder_eeprom_check_all();
  alder_eeprom_cache_1();
  alder_eeprom_cache_2();
  alder_eeprom_cache_3();
  alder_eeprom_cache_4();
}

void alder_eeprom_check_all() {
  int source = 0, destination = 2;
  switch (alder_eeprom_vote(kEepromSignature, 32)) {
    case 0: break;
    case 3: source = 1, destination = 0; break;
    case 5: destination = 1; break;
    case 6: break;
    default: return alder_eeprom_defaults();
  }
  for (uint32_t i = 0; i < 32; ++i) {
    const uint32_t at = kEepromSignature + 2 * i;
    if (Byte(source, at) != uint8_t(kEepromSignatureText[i])) return alder_eeprom_defaults();
    wr16(Word(destination, at), rd16(Word(source, at)));
  }
  for (int counter = 0; counter < 4; ++counter) CheckCounter(counter);
}

void alder_eeprom_defaults() {
  alder_eeprom_counter_clear_1();
  alder_eeprom_counter_clear_2();
  alder_eeprom_counter_clear_3();
  alder_eeprom_counter_clear_4();
  for (int copy = 0; copy < 3; ++copy)
    for (uint32_t i = 0; i < 32; ++i) PutByte(copy, kEepromSignature + 2 * i, uint8_t(kEepromSignatureText[i]));
}

void alder_eeprom_count_coin() { CountOne(0); }
void alder_eeprom_count_service() { CountOne(1); }
void alder_eeprom_count_second() { CountOne(2); }

// Counter 4 counts in each copy on its own.
void alder_eeprom_counter_add() {
  for (int copy = 0; copy < 3; ++copy) WriteCounter(copy, 3, alder_eeprom_counter(copy, 4) + cpu.d0);
  CheckCounter(3);
  RefreshCache(3);
}

void alder_eeprom_cache_1() { RefreshCache(0); }
void alder_eeprom_cache_2() { RefreshCache(1); }
void alder_eeprom_cache_3() { RefreshCache(2); }
void alder_eeprom_cache_4() { RefreshCache(3); }

void alder_eeprom_counter_clear_1() { ClearCounter(0); }
void alder_eeprom_counter_clear_2() { ClearCounter(1); }
void alder_eeprom_counter_clear_3() { ClearCounter(2); }
void alder_eeprom_counter_clear_4() { ClearCounter(3); }
