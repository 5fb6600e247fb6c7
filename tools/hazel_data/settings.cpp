// HAZEL's settings data as a save or a peer holds it (ours): its part of
// the record area as a fresh start leaves it, a checkpoint of a game in
// its third stage, and a level's table of last scores and ranking.
#include <cstring>

#include "platform/byte_order.h"
#include "titles/hazel/adapters/record_area.h"
#include "titles/hazel/data/program_layout.h"
#include "tools/hazel_data/hazel_data.h"

namespace hazel_data {

Bytes LevelTable() {
  Bytes table(kHazelTableBytes, 0);
  for (int row = 0; row < 5; ++row) {
    uint8_t* r = &table[size_t(kHazelRankingAt + 16 * row)];
    r[5] = uint8_t(5 - row);
    for (int k = 0; k < 8; ++k) r[8 + k] = k < 4 ? uint8_t(10 + (row + k) % 26) : 0x24;
  }
  return table;
}

Bytes RecordPart() {
  HazelRecordPart part{};
  static constexpr uint16_t kOptions[5] = {1, 2, 0, 0, 0};
  std::memcpy(&part.display_mode, kOptions, sizeof kOptions);
  static constexpr uint16_t kMap[8] = {2, 1, 2, 0, 0, 0, 0, 0};
  for (auto& map : part.buttons) std::memcpy(map, kMap, sizeof kMap);
  const Bytes table = LevelTable();
  for (auto& t : part.tables) std::memcpy(t, table.data(), table.size());
  part.music_volume = part.effect_volume = 8;
  static constexpr int32_t kWords[8] = {0, 0, 0, 0, 2, 0, 2, 1};
  for (TitlePlayerRecord& p : part.block.players) std::memcpy(p.buttons, kWords, sizeof kWords);
  part.block.orientation = 1;
  const auto* bytes = reinterpret_cast<const uint8_t*>(&part);
  uint16_t sum = 0;
  for (size_t i = 0; i < offsetof(HazelRecordPart, sum); ++i) sum = uint16_t(sum + bytes[i]);
  part.sum = sum;
  return Bytes(bytes, bytes + sizeof part);
}

Bytes CheckpointState() {
  Bytes s(104, 0);
  s[72 + 7] = 2;                                  // the stage counter
  s[80 + 4] = 1, s[80 + 5] = 2;                   // the score
  s[88] = 3, s[89] = 2, s[92] = 7;                // bombs, lives, weapon
  pf::PutLe16(&s[90], hazel_program::kExtendThresholds + 8);
  pf::PutLe16(&s[96], 2);                         // the ship stock option
  return s;
}

}  // namespace hazel_data
