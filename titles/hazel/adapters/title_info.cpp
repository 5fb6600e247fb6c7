// HAZEL's title interface of wireless play: the 12 settings bytes the host
// sends, the three players' score blocks, the rankings the consoles merge,
// and HAZEL's part of the record area kept around the game. Whatever
// another console sent is checked whole before it is applied.
#include <cstring>
#include <new>

#include "platform/byte_order.h"
#include "shell/system/debug_print.h"
#include "titles/hazel/adapters/title_classes.h"
#include "titles/hazel/play/tasks.h"

namespace {

HazelRecordPart& Part() { return HazelPart(); }

// The table is looked up by the part's game level at the moment of the call, so writing
// game_level, or the whole part, changes which table later calls reach.
uint8_t* LevelTable() { return hazel_level_table(Part(), Part().block.game_level); }

bool ValidN(int32_t n) { return n >= 0 && n <= 2; }

}  // namespace

CHazelTitleInfo::CHazelTitleInfo() {
  std::memset(&part_copy, 0, sizeof part_copy);
  std::memset(score_blocks, 0, sizeof score_blocks);
  std::memset(peer_tables, 0, sizeof peer_tables);
  std::memset(own_table, 0, sizeof own_table);
  // Game level 0, ship stock 2, orientation and size mode 0.
  static constexpr uint8_t kStart[kHazelSettingsBytes] = {0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0};
  // A failed allocation leaves settings null instead of throwing; CreateHazelTitleInfo then gives
  // up the object.
  settings = new (std::nothrow) uint8_t[kHazelSettingsBytes];
  if (settings != nullptr) std::memcpy(settings, kStart, sizeof kStart);
}

// The range test comes before the narrowing to a byte: a level of -1, 3 or 256 becomes 0.
void CHazelTitleInfo::ApplyGameLevel() { Part().block.game_level = uint8_t(game_level >= 0 && game_level <= 2 ? game_level : 0); }

// Packs into the same buffer ApplySettings reads, so a call overwrites settings waiting there. The
// caller gets the object's own memory, not a copy.
uint8_t* CHazelTitleInfo::PackSettings() {
  if (settings == nullptr) return nullptr;
  const HazelRecordPart& p = Part();
  pf::PutLe16(settings, p.block.game_level);
  pf::PutLe16(settings + 2, p.ship_stock);
  pf::PutLe32(settings + 4, uint32_t(p.block.orientation));
  pf::PutLe32(settings + 8, uint32_t(p.block.size_mode));
  return settings;
}

void CHazelTitleInfo::ApplySettings() {
  // The check has to precede the narrowing below: a level of 256 would otherwise pass as 0.
  if (settings == nullptr || !CheckSettings(settings)) return;
  HazelRecordPart& p = Part();
  p.block.game_level = uint8_t(pf::Le16(settings));
  p.ship_stock = pf::Le16(settings + 2);
  p.block.orientation = int32_t(pf::Le32(settings + 4));
  p.block.size_mode = int32_t(pf::Le32(settings + 8));
  RestoreTitleSettings();
}

void CHazelTitleInfo::SaveLocalState() {
  HazelRecordPart& p = Part();
  // The players' blocks are put aside and written back around StoreTitleSettings, so nothing that
  // call changes in them stays.
  std::memcpy(score_blocks, p.block.players, sizeof score_blocks);
  StoreTitleSettings();
  std::memcpy(p.block.players, score_blocks, sizeof score_blocks);
  ApplyButtonAssignment(0, 0);
  // Copied before orientation and size mode are changed below, so RestoreLocalState brings back
  // the player's own values.
  part_copy = p;
  for (auto& table : peer_tables) std::memcpy(table, LevelTable(), kHazelTableBytes);
  SetGameLevel(p.block.game_level <= 2 ? p.block.game_level : 0);
  // Orientation 3 stays; 0, 1 and 2 all become 1.
  if (p.block.orientation != 3) p.block.orientation = 1;
  p.block.size_mode = 0;
}

void CHazelTitleInfo::RestoreLocalState() {
  ApplyGameLevel();
  StoreTitleSettings();
  HazelRecordPart& p = Part();
  uint8_t table[kHazelTableBytes];
  // The ranking and this console's own score block are taken out first, because the assignment of
  // part_copy overwrites both.
  std::memcpy(table, LevelTable(), sizeof table);
  const TitlePlayerRecord own = p.block.players[ValidN(peer_index) ? peer_index : 0];
  p = part_copy;
  std::memcpy(LevelTable(), table, sizeof table);
  // In the match the local player's block lies at peer_index; back in local play it belongs at 0.
  p.block.players[0] = own;
  RestoreTitleSettings();
  ApplyButtonAssignment(0, 0);
  hazel_title_draw(p.block.orientation);
}

uint8_t* CHazelTitleInfo::GetPlayerRecord(int32_t n) { return ValidN(n) ? score_blocks[n] : nullptr; }

void CHazelTitleInfo::ApplyPlayerRecord(int32_t n) {
  if (!ValidN(n)) return;
  std::memcpy(&Part().block.players[n], score_blocks[n], sizeof(TitlePlayerRecord));
  ApplyButtonAssignment(0, n);
}

uint8_t* CHazelTitleInfo::GetRanking(int32_t n) {
  if (!ValidN(n)) return nullptr;
  std::memcpy(peer_tables[n], LevelTable(), kHazelTableBytes);
  return peer_tables[n];
}

// Works on own_table alone; the game's table changes only in ApplyRanking. The ranking rows are
// not cleared here, so calls for several n build on one another.
void CHazelTitleInfo::MergeRanking(int32_t n) {
  if (!ValidN(n)) return;
  // The merged table keeps no last scores.
  std::memset(own_table, 0, kHazelRankingAt);
  MergePortRanking(own_table + kHazelRankingAt, peer_tables[n] + kHazelRankingAt, hazel_ranking_row_score, 8);
}

void CHazelTitleInfo::ApplyRanking() {
  std::memcpy(LevelTable(), own_table, kHazelTableBytes);
  RestoreTitleSettings();
}

bool CHazelTitleInfo::CheckSettings(const uint8_t* b) {
  // Read as unsigned, so a negative value such as -1 becomes 4294967295 and fails the upper bound.
  const uint32_t orientation = pf::Le32(b + 4), size_mode = pf::Le32(b + 8);
  if (pf::Le16(b) <= 2 && pf::Le16(b + 2) <= 3 && orientation <= 3 && size_mode <= 2) return true;
  FaultPrint("HAZEL: a peer's settings hold a value out of range; they are not applied\n");
  return false;
}

bool CHazelTitleInfo::CheckRanking(const uint8_t* ranking) {
  if (hazel_table_digits_valid(ranking)) return true;
  FaultPrint("HAZEL: a peer's ranking holds a digit out of range; it is not applied\n");
  return false;
}

CTitleInfo* CreateHazelTitleInfo() {
  auto* info = new (std::nothrow) CHazelTitleInfo();
  if (info && info->settings == nullptr) {
    delete info;
    return nullptr;
  }
  return info;
}
