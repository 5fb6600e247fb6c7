// The layers' tables (stage/layers.h): the three stage tables and the
// display modes as the program has them; the layer-2 block records and
// the stage palette block ours.
#include <array>
#include <cstddef>

#include "titles/cedar/data/walk_data.h"
#include "titles/cedar/stage/layers.h"

namespace {

// Every entry 128 x 8 pages but entry 10 (16 x 8); page maps at 0; the
// palettes 0x400 (layers 1, 3) or 0x200 (layer 2) an entry apart.
constexpr std::array<uint8_t, kCedarStageEntries * 8> StageTable(uint32_t palette_step) {
  std::array<uint8_t, kCedarStageEntries * 8> t{};
  for (uint32_t e = 0; e < kCedarStageEntries; ++e) {
    t[8 * e] = e == 10 ? 16 : 128;
    t[8 * e + 1] = 8;
    const uint32_t pal = palette_step * e;
    t[8 * e + 4] = uint8_t(pal);
    t[8 * e + 5] = uint8_t(pal >> 8);
  }
  return t;
}
constexpr auto kTable1 = StageTable(0x400), kTable2 = StageTable(0x200);

// Record 0 four empty text cells; record k + 1 (k 0-35) the character k
// of "0-9A-Z" in the text font's 16 x 16 form (attribute bit 5) from its
// first place, in the text's palette 2 (the stages' signs); the others
// empty.
constexpr std::array<uint8_t, kCedarLayer2Blocks * 16> Blocks() {
  std::array<uint8_t, kCedarLayer2Blocks * 16> t{};
  for (int i = 0; i < kCedarLayer2Blocks; ++i)
    for (int j = 0; j < 4; ++j) {
      const int k = i - 1;
      const bool big = j == 0 && k >= 0 && k < 36;
      const char ch = char(k < 10 ? '0' + k : 'A' + k - 10);
      const uint16_t code = big ? cedar_walk::BigTextCode(ch) : cedar_walk::kEmptyText;
      t[std::size_t(16 * i + 4 * j)] = uint8_t(code);
      t[std::size_t(16 * i + 4 * j + 1)] = uint8_t(code >> 8);
      t[std::size_t(16 * i + 4 * j + 2)] = uint8_t(big ? 0x20 | cedar_walk::kPalTitle : cedar_walk::kPalText);
    }
  return t;
}
constexpr auto kBlocks = Blocks();


}  // namespace

#define B8(t, i) t[i], t[i + 1], t[i + 2], t[i + 3], t[i + 4], t[i + 5], t[i + 6], t[i + 7]
#define B88(t) B8(t, 0), B8(t, 8), B8(t, 16), B8(t, 24), B8(t, 32), B8(t, 40), B8(t, 48), B8(t, 56), B8(t, 64), \
               B8(t, 72), B8(t, 80)
const uint8_t cedar_stage_table1[kCedarStageEntries * 8] = {B88(kTable1)};
const uint8_t cedar_stage_table2[kCedarStageEntries * 8] = {B88(kTable2)};
const uint8_t cedar_stage_table3[kCedarStageEntries * 8] = {B88(kTable1)};
#undef B88
#undef B8

// Bit 1 chooses the sprite form of the status display.
const uint16_t display_mode_table[64] = {
    0x0B4E, 0x12CC, 0x06CE, 0x0B4E, 0x0986, 0x09CA, 0x18CC, 0x094E, 0x0B4C, 0x0A4E, 0x054E, 0x054E, 0x12CC,
    0x12CE, 0x12CE, 0x054E, 0x0B4E, 0x138C, 0x154C, 0x154C, 0x154C, 0x154C, 0x154C, 0x154C, 0x154C, 0x154C,
    0x154C, 0x154C, 0x154C, 0x154C, 0x154C, 0x154C, 0x154C, 0x154C, 0x348C, 0x154E, 0x154E, 0x154E, 0x154E,
    0x154E, 0x154E, 0x154E, 0x154E, 0x154E, 0x154E, 0x154E, 0x154E, 0x154E, 0x154E, 0x154E, 0x154E, 0x154E,
    0x154E, 0x154E, 0x154E, 0x154E, 0x154E, 0x154E, 0x154E, 0x154E, 0x154E, 0x154E, 0x154E, 0x154E,
};

const uint8_t* const cedar_layer2_blocks = kBlocks.data();
