// alder_records: ALDER's records module (tests/support/records_module.h):
// "set A B" makes the difficulty A, the lives setting B and the Normal
// ranking's first score A * 1000 + B; "print" says "difficulty D lives L
// first F".
#include <string>

#include "platform/module.h"
#include "tests/support/records_module.h"
#include "titles/alder/adapters/settings_adapter.h"

namespace {

uint8_t* Block() { return reinterpret_cast<uint8_t*>(GetTitleSettingsBlock()); }

void Set(int a, int b) {
  uint8_t* block = Block();
  block[kAlderDifficulty] = uint8_t(a);
  block[kAlderLives] = uint8_t(b);
  // A ranking row: rank, three letters, then the score's eight BCD digits,
  // the highest first.
  uint8_t* score = block + kAlderRankings + 4;
  uint32_t points = uint32_t(a * 1000 + b);
  for (int i = 3; i >= 0; --i, points /= 100) score[i] = uint8_t((points / 10 % 10) << 4 | points % 10);
}

std::string Describe() {
  const uint8_t* block = Block();
  const uint8_t* score = block + kAlderRankings + 4;
  uint32_t first = 0;
  for (int i = 0; i < 4; ++i) first = first * 100 + (score[i] >> 4) * 10 + (score[i] & 15);
  return "difficulty " + std::to_string(block[kAlderDifficulty]) + " lives " + std::to_string(block[kAlderLives]) +
         " first " + std::to_string(first);
}

int RecordsMain(int argc, char* argv[]) { return recordsmodule::Main(argc, argv, {"ALDER", Set, Describe}); }

}  // namespace

const pf::ModuleInfo pf::kModuleInfo = {"alder_records", RecordsMain};
