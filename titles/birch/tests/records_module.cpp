// birch_records: BIRCH's records module (tests/support/records_module.h):
// "set A B" makes the difficulty A, the stock B and the Normal ranking's
// first score A * 1000 + B; "print" says "difficulty D stock S first F".
#include <string>

#include "platform/byte_order.h"
#include "platform/module.h"
#include "tests/support/records_module.h"
#include "titles/birch/adapters/title_classes.h"

namespace {

uint8_t* Block() { return reinterpret_cast<uint8_t*>(GetTitleSettingsBlock()); }

void Set(int a, int b) {
  uint8_t* block = Block();
  block[kBirchDifficulty] = block[kBirchDifficultyCopy] = uint8_t(a);
  block[kBirchStock] = uint8_t(b);
  // The score's eight BCD digits, the lowest in the lowest nibble.
  uint32_t points = uint32_t(a * 1000 + b), bcd = 0;
  for (uint32_t d = 0; d < 8; ++d, points /= 10) bcd |= (points % 10) << (4 * d);
  pf::PutLe32(block + kBirchRankings, bcd);
}

std::string Describe() {
  const uint8_t* block = Block();
  return "difficulty " + std::to_string(block[kBirchDifficulty]) + " stock " + std::to_string(block[kBirchStock]) +
         " first " + std::to_string(BirchRankingScore(block + kBirchRankings));
}

int RecordsMain(int argc, char* argv[]) { return recordsmodule::Main(argc, argv, {"BIRCH", Set, Describe}); }

}  // namespace

const pf::ModuleInfo pf::kModuleInfo = {"birch_records", RecordsMain};
