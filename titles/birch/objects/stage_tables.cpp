// The stage code's tables as the program has them, and the section and
// event lists the cameras read, made from the program data's block lists.
#include <array>
#include <vector>

#include "titles/birch/data/program_data.h"
#include "titles/birch/objects/stages.h"

namespace birch {

const uint16_t BirchCoinTable[8] = {0x0101, 0x0201, 0x0301, 0x0401, 0x0601, 0x0102, 0x0103, 0x0104};
const uint8_t BirchLivesTable[4] = {3, 4, 5, 2};
const uint8_t BirchStageMusicTable[64] = {
    1, 1, 1,  1, 1, 1, 1, 1,   // stage 0
    2, 14, 2, 2, 2, 2, 2, 2,   // 1
    3, 3, 3,  3, 3, 3, 3, 3,   // 2
    4, 5, 4,  4, 4, 4, 4, 4,   // 3
    6, 6, 6,  6, 6, 6, 6, 6,   // 4
    7, 8, 7,  7, 7, 7, 7, 7,   // 5
    3, 22, 3, 22, 3, 9, 9, 9,  // 6
    10, 10, 10, 10, 10, 10, 10, 10,
};
const uint32_t BirchStageTimeBcd[8] = {0x060300, 0x120100, 0x180100, 0x060100, 0x120100, 0x180100, 0x240100, 0x060100};
const uint32_t BirchStageTimeFrames[8] = {21780, 43200, 64800, 21600, 43200, 64800, 86400, 21600};
const uint8_t BirchRouteCountTable[8] = {2, 2, 3, 2, 4, 2, 2, 1};
const int16_t BirchFarY[12] = {16, 0, 0, 0, -16, 0, 0, 0, 0, 0, 0, 0};
const uint16_t BirchLevelIntervalTable1[8] = {2600, 2400, 2200, 2000, 1800, 1600, 1400, 65535};
const uint16_t BirchLevelIntervalTable2[8] = {7200, 6300, 5400, 4500, 65535, 8100, 9000, 9900};
const uint8_t BirchLevelStartTable1[8] = {1, 3, 5, 7, 9, 11, 13, 15};
const uint8_t BirchLevelStartTable2[8] = {7, 9, 11, 13, 15, 5, 3, 1};
const uint16_t BirchLevelValueTable1[16] = {1040, 960, 880, 800, 720, 640, 560, 480, 400, 320, 240, 160, 80, 60, 40, 20};
const int16_t BirchLevelValueTable2[16] = {-7, -6, -5, -4, -3, -2, -1, 0, 1, 2, 4, 6, 8, 10, 12, 14};
const uint8_t BirchDemoLevelTable[3] = {3, 2, 3};
const uint16_t BirchEntryXTable3[3] = {56, 184, 312};
const uint16_t BirchEntryXTable2[2] = {56, 312};

namespace {

// Sections past the end of a stage's drawn blocks repeat them: the lists
// reach 24 sections, past the longest round's limit and the columns drawn
// ahead of it.
constexpr uint32_t kSections = 24;
constexpr uint32_t kStages = 8, kRounds = 6;

struct Lists {
  std::array<std::array<std::array<uint8_t, 2 + kSections>, kRounds>, kStages> field{}, far{};
};

void Fill(std::array<uint8_t, 2 + kSections>& out, uint16_t word, const uint8_t* list, uint32_t length) {
  out[0] = uint8_t(word);
  out[1] = uint8_t(word >> 8);
  for (uint32_t i = 0; i < kSections; ++i) out[2 + i] = list[i % length];
}

const Lists& Made() {
  static const Lists lists = [] {
    Lists l;
    for (uint32_t s = 0; s < kStages; ++s) {
      const StageData& d = kBirchStages[s];
      for (uint32_t r = 0; r < d.rounds && r < kRounds; ++r) {
        const uint16_t limit = s < 7 ? kStageRightLimits[s][r] : 0;
        // A stage's picture is drawn over its first 384 pixels: the field
        // goes on with its first block.
        Fill(l.field[s][r], limit, d.scroll2_lists[r], 1);
        Fill(l.far[s][r], uint16_t(BirchFarY[s]), d.scroll3_lists[r], 1);
      }
    }
    return l;
  }();
  return lists;
}

bool InPlay(uint32_t stage, uint32_t round) { return stage < kStages && round < kBirchStages[stage].rounds && round < kRounds; }

}  // namespace

const uint8_t* BirchFieldSections(uint32_t stage, uint32_t round) {
  return InPlay(stage, round) ? Made().field[stage][round].data() : nullptr;
}

const uint8_t* BirchFarSections(uint32_t stage, uint32_t round) {
  return InPlay(stage, round) ? Made().far[stage][round].data() : nullptr;
}

const uint8_t* BirchFarEvents(uint32_t stage, uint32_t round) {
  return InPlay(stage, round) ? kBirchFarEvents[stage][round] : nullptr;
}

}  // namespace birch
