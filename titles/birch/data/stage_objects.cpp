// Placeholder stage data of ours for the small stage objects, in the
// program's formats: the wave spawner's records and wave lists, the rising
// gate's variants and the timed spawner's group lists. Every wave brings
// soldiers (pool A type 0, of its variants 0 and 1) from the right; the
// entries after a bit-7 marker come only when more than one player is in
// play.
#include "titles/birch/data/stage_objects.h"

#include "translate68k/runtime/cpu_state.h"

namespace {

// Wave-list entries: a byte 0-127 and nine field bytes {type, variant,
// sub-variant, +29, +31, dx (s16), z (s16)}; a bit-7 byte, a byte without
// bit 7 and one skipped byte before the nine field bytes of an entry for
// two or three players; a bit-7 byte and a bit-7 byte at the end.
constexpr uint8_t kWaveA[] = {
    0x00, 0, 0, 0, 0, 0x20, 0x50, 0x01, 40, 0,   // soldier at +336, z 40
    0x01, 0, 0, 0, 0, 0x20, 0x78, 0x01, 72, 0,   // soldier at +376, z 72
    0x80, 0x00, 0x00, 0, 1, 0, 0, 0x20, 0x90, 0x01, 56, 0,
    0x80, 0x80,
};
constexpr uint8_t kWaveB[] = {
    0x00, 0, 1, 0, 0, 0x20, 0x60, 0x01, 48, 0,
    0x01, 0, 1, 0, 0, 0x00, 0xE0, 0xFF, 64, 0,   // one from the left, at -32
    0x80, 0x80,
};
constexpr uint8_t kWaveC[] = {
    0x00, 0, 0, 0, 0, 0x20, 0x58, 0x01, 44, 0,
    0x01, 0, 1, 0, 0, 0x20, 0x70, 0x01, 60, 0,
    0x02, 0, 0, 0, 0, 0x20, 0x88, 0x01, 76, 0,
    0x80, 0x00, 0x00, 0, 1, 0, 0, 0x20, 0xA0, 0x01, 52, 0,
    0x80, 0x80,
};
// Two players' entries only: one player gets none of this wave.
constexpr uint8_t kWaveExtra[] = {
    0x80, 0x00, 0x00, 0, 1, 0, 0, 0x20, 0x68, 0x01, 50, 0,
    0x80, 0x80,
};

const uint32_t kWaveTables[4][3] = {
    {Addr(kWaveA), Addr(kWaveB), Addr(kWaveC)},
    {Addr(kWaveB), Addr(kWaveA), Addr(kWaveC)},
    {Addr(kWaveA), Addr(kWaveExtra), Addr(kWaveC)},
    {Addr(kWaveC), Addr(kWaveB), Addr(kWaveA)},
};

// The timed spawner's groups: a delay word, then 12-byte records {variant
// word, +29, +31, dx (s16), y, z, byte 10, byte 11}, a negative word after
// each group.
constexpr uint16_t kGroups0[] = {
    30,  0x0000, 0x2000, 0x0150, 0, 40, 0x0000,
         0x0100, 0x2000, 0x0170, 0, 64, 0x0000, 0x8000,
    120, 0x0000, 0x2000, 0x0160, 0, 52, 0x0000, 0x8000,
    120, 0x0200, 0x0000, 0xFFE0, 0, 48, 0x0000,
         0x0200, 0x2000, 0x0180, 0, 48, 0x0000, 0x8000,
};

// The opened gates: the background's blank where the gate stood, its
// collision classes cleared (the palette bits stay).
constexpr uint16_t kOpenCells[2 * 15 * 10] = {};

}  // namespace

const BirchGateVariant kBirchGateVariants[6] = {
    {1920, 13, 8, Addr(kOpenCells)}, {2656, 13, 8, Addr(kOpenCells)}, {512, 10, 7, Addr(kOpenCells)},
    {720, 12, 6, Addr(kOpenCells)},  {1072, 13, 7, Addr(kOpenCells)}, {2096, 13, 7, Addr(kOpenCells)},
};

const BirchSpawnerRecord kBirchSpawnerRecords[7] = {
    {Addr(kWaveTables[0]), 0x0003}, {Addr(kWaveTables[1]), 0x0003}, {Addr(kWaveTables[2]), 0x0003},
    {Addr(kWaveTables[3]), 0x0003}, {Addr(kWaveTables[0]), 0x0003}, {Addr(kWaveTables[2]), 0x0003},
    {Addr(kWaveTables[1]), 0x0003},
};
const BirchSpawnerRecord kBirchRisingGateVariants[2] = {{Addr(kWaveTables[0]), 0x0003}, {Addr(kWaveTables[3]), 0x0102}};
const BirchSpawnerRecord kBirchTimedSpawnerVariants[1] = {{Addr(kGroups0), 3}};
