/*
 * Cuts a bank's fixed tables out of the given ranges and hands out the gaps that remain, lowest
 * first fit. Nothing taken is given back; a failed Take returns 0 and keeps its reason in the
 * room.
 */
#include "tools/ilex_data/rom_writer.h"

#include <algorithm>

namespace ilexbuild {

Room::Room(uint8_t bank, std::initializer_list<std::pair<uint32_t, uint32_t>> ranges) : bank_(bank) {
  // The ranges less every fixed table of the bank.
  std::vector<std::pair<uint32_t, uint32_t>> tables;
  for (const ilexrom::RomTable& t : ilexrom::kTables) {
    if (t.bank == bank) tables.emplace_back(t.address, uint32_t(t.address) + t.bytes);
  }
  // The cut below moves upwards through each range, so the tables must come in address order.
  std::sort(tables.begin(), tables.end());
  for (auto [first, end] : ranges) {
    uint32_t at = first;
    for (const auto& [t0, t1] : tables) {
      if (t1 <= at || t0 >= end) continue;
      if (t0 > at) free_.emplace_back(at, t0);
      at = std::max(at, t1);
    }
    if (at < end) free_.emplace_back(at, end);
  }
}

uint32_t Room::Take(uint32_t n, const char* what) {
  for (auto& [first, end] : free_) {
    if (end - first < n) continue;
    const uint32_t at = first;
    first += n;
    return at;
  }
  error_ = std::string("no free room is left for ") + what;
  return 0;
}

Room FixedRoom() {
  return Room(ilexrom::kFixed, {{ilexrom::kStageRoom, ilexrom::kStageRoomEnd}});
}

}  // namespace ilexbuild
