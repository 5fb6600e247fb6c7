/*
 * Supplies constant number tables and reads the word images that hold per-character data. An image
 * is stored with offsets relative to its own start; cpu_character_image turns them into addresses
 * the first time a character is asked for, and cpu_image_slot then finds a table inside it. The
 * cpu_table readers rely on a count stored just ahead of each table, and cpu_table_ptr gives
 * usable pointers only once the image is linked. The fixed tables are expanded from runs at
 * compile time into plain arrays.
 */
#include "titles/damson/cpu/cpu_data.h"

#include <array>
#include <cstring>

#include "platform/ptr32.h"

namespace {

#include "cpu_table.inc"

// A row of 32 from runs of (value, count).
struct Run {
  uint8_t value, count;
};
// Runs are laid end to end: {{120, 8}, {100, 8}, ...} puts 120 in entries 0-7 and 100 in 8-15.
// Anything past 32 is cut off, and a short total leaves zeros at the end.
template <size_t N>
constexpr std::array<uint8_t, 32> Row(const Run (&runs)[N]) {
  std::array<uint8_t, 32> row{};
  size_t at = 0;
  for (const Run& r : runs) {
    for (uint8_t i = 0; i < r.count && at < 32; ++i) row[at++] = r.value;
  }
  return row;
}

// The test for 32 is needed because shifting a 32-bit value by its full width is undefined.
// LowBits(5) is 0x1f.
constexpr uint32_t LowBits(int n) { return n >= 32 ? 0xffffffffu : (1u << n) - 1u; }

}  // namespace

void cpu_image_link(CpuImageSource& image) {
  // The words are changed in place, so a second pass would add the base twice.
  if (image.linked) return;
  const uint32_t base = pf::Ptr32<uint32_t>(image.words).raw();
  // Each relocation entry is a word index, not a byte offset; words not listed stay plain data.
  for (size_t i = 0; i < image.reloc_count; ++i) image.words[image.relocs[i]] += base;
  image.linked = true;
}

const void* cpu_image_slot(const CpuImageSource& image, int slot) {
  const int i = slot - cpu_code::kSlotSubMasks;
  if (i < 0 || i >= cpu_code::kCpuDataSlots) return nullptr;
  // Slot entries are byte offsets, hence the cast before the addition.
  return reinterpret_cast<const uint8_t*>(image.words) + image.slots[i];
}

// Returns null when no image carries this character number, so callers have to allow for that.
const CpuImageSource* cpu_character_image(int character) {
  for (CpuImageSource& s : kCpuImageSources) {
    if (s.character != character) continue;
    cpu_image_link(s);
    return &s;
  }
  return nullptr;
}

const int8_t* cpu_wait_table() { return reinterpret_cast<const int8_t*>(kCpuWaitImage); }

// The count sits in the four bytes before the table's first word. A null table counts as empty,
// which also makes cpu_table_word return 0 for it.
uint32_t cpu_table_count(const void* table) {
  if (table == nullptr) return 0;
  uint32_t n;
  std::memcpy(&n, static_cast<const uint8_t*>(table) - 4, 4);
  return n;
}

// An index at or past the count reads as 0, which the caller can't tell from a stored 0.
uint32_t cpu_table_word(const void* table, uint32_t i) {
  if (i >= cpu_table_count(table)) return 0;
  uint32_t w;
  std::memcpy(&w, static_cast<const uint8_t*>(table) + 4 * i, 4);
  return w;
}

const void* cpu_table_ptr(const void* table, uint32_t i) {
  return pf::Ptr32<const void>::FromRaw(cpu_table_word(table, i)).get();
}

// The length is the two bytes before the script, low byte first: 0x34, 0x12 gives 0x1234.
uint16_t cpu_script_length(const uint8_t* script) {
  if (script == nullptr) return 0;
  return uint16_t(script[-2] | script[-1] << 8);
}

const int8_t kCpuThrowBoxes[9][8] = {
    {-1, 0, 0, -1, -1, 1, 1, -1}, {-1, 0, 1, -1, -1, 1, 2, -1}, {-1, 1, 0, -1, -1, 1, 1, -1},
    {-1, 0, 1, -1, -1, 1, 1, -1}, {-1, 0, 0, -1, -1, 1, 1, -1}, {-1, 0, 0, -1, -1, 0, 0, -1},
    {-1, 0, 2, -1, -1, 4, 5, -1}, {-1, 0, 1, -1, -1, 1, 1, -1}, {-1, 0, 0, -1, -1, 1, 1, -1},
};

// Kinds 0-2, 13 and 29-34.
const uint8_t kCpuProjectileKind[64] = {
    1, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0,
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1,
    1, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
};
// Kinds 0-2, 8-15 and 29-34.
const uint8_t kCpuAltHalfKind[64] = {
    1, 1, 1, 0, 0, 0, 0, 0, 1, 1, 1, 1, 1, 1, 1, 1,
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1,
    1, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
};
// Nine entries are 1, five are 2 and two are 0.
const uint8_t kCpuVitalityPicks[16] = {1, 2, 1, 0, 1, 2, 1, 0, 2, 1, 2, 1, 1, 1, 2, 1};

namespace {
constexpr auto kWait = Row({{120, 8}, {100, 8}, {80, 8}, {60, 8}});
// Every row's counts add up to 32; a new run must take its entries from another, or the row is cut
// or padded with zeros.
constexpr std::array<std::array<uint8_t, 32>, 8> kWalkRandom = {
    Row({{8, 10}, {16, 12}, {24, 10}}),
    Row({{32, 10}, {40, 12}, {48, 10}}),
    Row({{56, 10}, {64, 12}, {72, 10}}),
    Row({{8, 8}, {16, 8}, {24, 8}, {48, 8}}),
    Row({{8, 8}, {16, 8}, {24, 8}, {64, 8}}),
    Row({{8, 5}, {32, 7}, {40, 8}, {48, 7}, {72, 5}}),
    Row({{8, 8}, {56, 8}, {64, 8}, {72, 7}, {0, 1}}),
    Row({{0, 32}}),
};
constexpr std::array<std::array<uint8_t, 32>, 8> kApproach = {
    Row({{1, 10}, {2, 12}, {3, 10}}),
    Row({{4, 10}, {5, 12}, {6, 10}}),
    Row({{7, 10}, {8, 12}, {9, 10}}),
    Row({{10, 10}, {11, 12}, {12, 10}}),
    Row({{13, 10}, {14, 11}, {15, 10}, {0, 1}}),
    Row({{4, 10}, {8, 12}, {12, 10}}),
    Row({{5, 5}, {6, 5}, {7, 6}, {11, 6}, {12, 5}, {13, 5}}),
    Row({{0, 32}}),
};
constexpr auto kGuard = Row({{42, 8}, {20, 4}, {30, 4}, {44, 8}, {49, 8}});
// Counts never fall along the table: entry 16 is 5, giving mask 0x1f, and entry 31 is 23, giving
// 0x7fffff.
constexpr int kFollowupBits[32] = {1, 1, 1, 1, 2, 2, 2, 2, 3, 3, 3, 3, 4, 4, 4, 4,
                                   5, 5, 5, 6, 7, 8, 9, 10, 11, 12, 14, 16, 18, 21, 22, 23};
}  // namespace

// A plain array can't be initialised from a std::array, so the elements are spelled out one by
// one.
#define ROW32(t) \
  {t[0], t[1], t[2], t[3], t[4], t[5], t[6], t[7], t[8], t[9], t[10], t[11], t[12], t[13], t[14], t[15], \
   t[16], t[17], t[18], t[19], t[20], t[21], t[22], t[23], t[24], t[25], t[26], t[27], t[28], t[29], t[30], t[31]}
const uint8_t kCpuWaitTimes[32] = ROW32(kWait);
const uint8_t kCpuWalkFixed[16] = {8, 16, 32, 40, 63, 80, 16, 24, 16, 8, 24, 16, 8, 24, 24, 8};
const uint8_t kCpuWalkRandom[8][32] = {ROW32(kWalkRandom[0]), ROW32(kWalkRandom[1]), ROW32(kWalkRandom[2]),
                                       ROW32(kWalkRandom[3]), ROW32(kWalkRandom[4]), ROW32(kWalkRandom[5]),
                                       ROW32(kWalkRandom[6]), ROW32(kWalkRandom[7])};
const uint8_t kCpuApproachClass[8][32] = {ROW32(kApproach[0]), ROW32(kApproach[1]), ROW32(kApproach[2]),
                                          ROW32(kApproach[3]), ROW32(kApproach[4]), ROW32(kApproach[5]),
                                          ROW32(kApproach[6]), ROW32(kApproach[7])};
const uint8_t kCpuGuardTimes[32] = ROW32(kGuard);
#undef ROW32
// Entry i is 16 * (i + 1), so entry 0 is 16, not 0.
const uint16_t kCpuApproachDistance[16] = {16, 32, 48, 64, 80, 96, 112, 128, 144, 160, 176, 192, 208, 224, 240, 256};
const uint16_t kCpuProjectileSpecials[12] = {0x0001, 0, 0, 0x0001, 0x0001, 0x0010, 0, 0x000f, 0, 0x000f, 0, 0};

// Ours: the lowest bits, as many as the level's count.
const uint32_t kCpuFollowupMasks[32] = {
#define M(i) LowBits(kFollowupBits[i])
    M(0),  M(1),  M(2),  M(3),  M(4),  M(5),  M(6),  M(7),  M(8),  M(9),  M(10),
    M(11), M(12), M(13), M(14), M(15), M(16), M(17), M(18), M(19), M(20), M(21),
    M(22), M(23), M(24), M(25), M(26), M(27), M(28), M(29), M(30), M(31),
#undef M
};
const uint8_t kCpuZoneHalfWidth[12] = {40, 56, 56, 32, 40, 34, 96, 128, 38, 40, 32, 35};
const int16_t kCpuAirAttackHeight[12] = {64, 56, 80, 56, 64, 80, 64, 80, 64, 56, 48, 80};
