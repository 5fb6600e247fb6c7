// CEDAR's settings block from a save: the shell's check and CEDAR's own
// (values into range), the load into the program and the ranking record's
// refresh, whose pointers are re-based or replaced by the default. Every
// value the program reads must then be in range and every pointer of the
// record in work RAM must name its entries, as must the best score's.
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "fuzz/fuzz.h"
#include "platform/byte_order.h"
#include "shell/save/save_buffers.h"
#include "titles/cedar/machine/frame.h"
#include "titles/cedar/machine/machine.h"
#include "titles/cedar/adapters/ranking_record.h"
#include "titles/cedar/adapters/settings.h"

namespace {

void Check(bool ok) {
  if (!ok) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static bool made = (CreateTitleSettings(), true);
  (void)made;
  uint8_t* block = TitleArea() + kCedarBlockOffset;
  std::memset(block, 0, kCedarBlockBytes);
  std::memcpy(block, data, size < kCedarBlockBytes ? size : kCedarBlockBytes);
  std::memset(cedar_image() + kCedarWorkRam, 0, kCedarWorkRamBytes);
  RestoreTitleSettings();
  const CedarOptionBlock& o = cedar_options;
  for (int p = 0; p < 2; ++p) {
    Check(o.difficulty[p] <= 3 && o.lives[p] >= 1 && o.lives[p] <= 9 && o.keys[p] <= 63 && o.vibration[p] <= 1);
  }
  Check(o.furthest_progress >= -1 && o.furthest_progress <= 10);
  Check(o.music_volume >= 0 && o.music_volume <= 8 && o.effect_volume >= 0 && o.effect_volume <= 8);
  const uint8_t* record = cedar_image() + kCedarWorkRam + kCedarRecordWorkRam;
  for (uint32_t k = 0; k < 6; ++k) {
    const uint32_t name = pf::Le32(record + kCedarRecordNamePointers + 4 * k) - cedar_wram(kCedarRecordNameLow);
    const uint32_t score = pf::Le32(record + kCedarRecordScorePointers + 4 * k) - cedar_wram(kCedarRecordScoreLow);
    Check(name % 8 == 0 && name / 8 < 6 && score % 4 == 0 && score / 4 < 6);
  }
  Check(cedar_bcd_valid(record + kCedarRecordScores, 24));
  for (int p = 0; p < 2; ++p) {
    const uint8_t* b = cedar_program_buttons(p);
    for (int i = 0; i < 8; ++i) Check(b[i] <= 3);
  }
  uint8_t table[kRankingTableBytes];
  GetRankingTable(table);
  StoreTitleSettings();
  return 0;
}
