// The console-version card save's file (header, then the 512-byte data
// block) as the card screens would read it: a block the check takes must
// load with every option in range and the ranking record's pointers naming
// its entries in work RAM; a refused one changes nothing.
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "fuzz/fuzz.h"
#include "platform/byte_order.h"
#include "titles/cedar/screens/card_file.h"
#include "titles/cedar/machine/frame.h"
#include "titles/cedar/machine/machine.h"
#include "titles/cedar/adapters/ranking_record.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > kCedarCardBlockBytes) size = kCedarCardBlockBytes;
  uint8_t block[kCedarCardBlockBytes] = {};
  std::memcpy(block, data, size);
  // Inputs that keep their sum reach the rest of the check.
  if (size < kCedarCardBlockBytes) pf::PutLe16(block + kCardSum, cedar_card_sum(block));
  cedar_options = kCedarOptionDefaults;
  const CedarOptionBlock before = cedar_options;
  const bool loaded = cedar_card_load_block(block);
  if (loaded != (cedar_card_block_fault(block) == nullptr)) std::abort();
  if (!loaded) {
    if (std::memcmp(&before, &cedar_options, sizeof before) != 0) std::abort();
    return 0;
  }
  const CedarOptionBlock& o = cedar_options;
  for (int p = 0; p < 2; ++p) {
    if (o.difficulty[p] > 3 || o.lives[p] < 1 || o.lives[p] > 9 || o.keys[p] > 63 || o.vibration[p] > 1) std::abort();
  }
  if (o.furthest_progress < -1 || o.furthest_progress > 10 || o.music_volume != 8 || o.effect_volume != 8) std::abort();
  for (uint32_t k = 0; k < 6; ++k) {
    const uint32_t name = pf::Le32(o.ranking + kCedarRecordNamePointers + 4 * k) - cedar_wram(kCedarRecordNameLow);
    const uint32_t score = pf::Le32(o.ranking + kCedarRecordScorePointers + 4 * k) - cedar_wram(kCedarRecordScoreLow);
    if (name % 8 != 0 || name / 8 >= 6 || score % 4 != 0 || score / 4 >= 6) std::abort();
  }
  return 0;
}
