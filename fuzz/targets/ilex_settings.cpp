// ILEX's part of the record area from a save: the shell's check and ILEX's
// own (ranking links, difficulty, lives, volumes), the load into the option
// record, the refresh of the image's ranking and the rankings the shell's
// screens read. Every link must then name an entry, and the values the game
// indexes with must lie in range.
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "fuzz/fuzz.h"
#include "shell/save/save_buffers.h"
#include "titles/ilex/adapters/settings_block.h"
#include "titles/ilex/adapters/title_classes.h"
#include "titles/ilex/core/address_map.h"
#include "titles/ilex/core/work_ram.h"
#include "titles/ilex/port/port_values.h"

namespace {

void Check(bool ok) {
  if (!ok) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static bool made = (CreateTitleSettings(), true);
  (void)made;
  uint8_t* block = TitleArea() + kRecordAreaIlex.offset;
  std::memset(block, 0, sizeof(IlexSettingsBlock));
  std::memcpy(block, data, size < sizeof(IlexSettingsBlock) ? size : sizeof(IlexSettingsBlock));
  std::memset(ilex_ram.image, 0, sizeof ilex_ram.image);
  RestoreTitleSettings();
  RefreshTitleGame();
  const IlexSettingsBlock& b = *reinterpret_cast<const IlexSettingsBlock*>(block);
  for (const auto& ranking : b.records) Check(IlexRankingLinksValid(ranking));
  Check(IlexRankingLinksValid(ilex_options.ranking));
  Check(ilex_options.options[0] <= 3 && ilex_options.options[2] != 0 && ilex_options.options[3] != 0);
  Check(ilex_options.music_volume <= 8 && ilex_options.effect_volume <= 8);
  const uint32_t first = ilex_rd16(ilexmap::kRanking);
  Check(first >= 0x152C && first + 7 <= 0x1572);
  uint8_t table[kRankingTableBytes];
  GetRankingTable(table);
  for (uint32_t row = 0; row < 15; ++row)
    for (uint32_t d = 0; d < 8; ++d) Check(table[28 * row + d] <= 15);
  StoreTitleSettings();
  return 0;
}
