// SEQUOIA's title interface of wireless play: the 12 settings bytes the
// host sends, the three players' score blocks, the rankings the consoles
// merge, and the own settings kept around the game. Whatever another
// console sent is checked before it is applied.
#include <cstring>
#include <new>

#include "platform/byte_order.h"
#include "shell/title/port_title_forms.h"
#include "titles/sequoia/adapters/title_classes.h"
#include "titles/sequoia/module_record.h"
#include "titles/sequoia/text/score_display.h"

namespace {

constexpr int32_t kWeaponWord = 4;
// Picks the entry of kSequoiaModule.unlock_indexes that ApplyPlayerRecord tests.
constexpr int32_t kWeaponUnlock = 3;  // kind 5's place among the record's unlock indexes

SequoiaSettingsBlock& Block() { return SequoiaBlock(); }

// A level outside 0-2 falls back to table 0, so the index stays inside record_tables. The level is
// read at each call, so the same expression can name another table once the block has changed.
uint8_t* LevelTable(SequoiaSettingsBlock& b) { return b.record_tables[b.head.game_level <= 2 ? b.head.game_level : 0]; }

bool Holds(const int32_t* words, int32_t n, int32_t value) {
  for (int32_t i = 0; i < n; ++i) {
    if (words[i] == value) return true;
  }
  return false;
}

}  // namespace

CSequoiaTitleInfo::CSequoiaTitleInfo() {
  std::memset(score_blocks, 0, sizeof score_blocks);
  std::memset(ranking_slots, 0, sizeof ranking_slots);
  std::memset(merged, 0, sizeof merged);
  static constexpr uint8_t kStart[kPackedSettingsBytes] = {};
  StartTitleInfo(*this, kStart, block_backup, sizeof block_backup);
}

// The range is tested before narrowing to a byte: -1 becomes 0 rather than 255, and 258 becomes 0
// rather than 2.
void CSequoiaTitleInfo::ApplyGameLevel() { Block().head.game_level = uint8_t(game_level >= 0 && game_level <= 2 ? game_level : 0); }

uint8_t* CSequoiaTitleInfo::PackSettings() {
  if (settings == nullptr) return nullptr;
  const SequoiaSettingsBlock& b = Block();
  // Bytes 2 and 3 are not written below, so this clear makes them go out as zero.
  std::memset(settings, 0, kPackedSettingsBytes);
  settings[0] = b.head.game_level;
  settings[1] = b.game_flags;
  pf::PutLe32(settings + 4, uint32_t(b.head.orientation));
  pf::PutLe32(settings + 8, uint32_t(b.head.size_mode));
  return settings;
}

void CSequoiaTitleInfo::ApplySettings() {
  // The check comes before the first write, so a refused block changes nothing. The offsets below
  // must match PackSettings.
  if (settings == nullptr || !CheckSettings(settings)) return;
  SequoiaSettingsBlock& b = Block();
  b.head.game_level = settings[0];
  b.game_flags = settings[1];
  b.head.orientation = int32_t(pf::Le32(settings + 4));
  b.head.size_mode = int32_t(pf::Le32(settings + 8));
  RestoreTitleSettings();
}

void CSequoiaTitleInfo::SaveLocalState() {
  SequoiaSettingsBlock& b = Block();
  // The player records are held over StoreTitleSettings and put back, so whatever that call writes
  // there does not last.
  std::memcpy(score_blocks, b.head.players, sizeof score_blocks);
  StoreTitleSettings();
  std::memcpy(b.head.players, score_blocks, sizeof score_blocks);
  ApplyButtonAssignment(0, 0);
  // The backup must be taken before the level, orientation and size mode are changed below,
  // because RestoreLocalState copies it back whole.
  std::memcpy(block_backup, &b, sizeof block_backup);
  const auto& backup = *reinterpret_cast<const SequoiaSettingsBlock*>(block_backup);
  const uint8_t level = backup.head.game_level <= 2 ? backup.head.game_level : 0;
  for (auto& slot : ranking_slots) std::memcpy(slot, backup.record_tables[level], kSequoiaTableBytes);
  SetGameLevel(level);
  ApplyGameLevel();
  // Orientation 3 is kept; 0 or 2, for example, becomes 1.
  if (b.head.orientation != 3) b.head.orientation = 1;
  b.head.size_mode = 0;
}

void CSequoiaTitleInfo::RestoreLocalState() {
  ApplyGameLevel();
  StoreTitleSettings();
  SequoiaSettingsBlock& b = Block();
  uint8_t table[kSequoiaTableBytes];
  // The table and the player's record are copied out first, since the backup overwrites the whole
  // block.
  std::memcpy(table, LevelTable(b), sizeof table);
  const int32_t peer = peer_index >= 0 && peer_index <= 2 ? peer_index : 0;
  const TitlePlayerRecord own = b.head.players[peer];
  std::memcpy(&b, block_backup, sizeof block_backup);
  // The player's record moves from its place in the game to the first: with peer_index 2,
  // players[2] lands in players[0], and the other two come back from the backup.
  b.head.players[0] = own;
  // The table is now chosen by the restored level, not by the one it was read under.
  std::memcpy(LevelTable(b), table, sizeof table);
  RestoreTitleSettings();
  ApplyButtonAssignment(0, 0);
  sequoia_status_redraw();
}

uint8_t* CSequoiaTitleInfo::GetPlayerRecord(int32_t n) { return n >= 0 && n <= 2 ? score_blocks[n] : nullptr; }

void CSequoiaTitleInfo::ApplyPlayerRecord(int32_t n) {
  if (n < 0 || n > 2) return;
  TitlePlayerRecord record;
  std::memcpy(&record, score_blocks[n], sizeof record);
  // With the switch on, a record other than the first must hold word 4 somewhere. Buttons 1, 2, 3,
  // 5 with no 4 further on become 4, 4, 3, 5; score_blocks keeps the record unchanged.
  if (n > 0 && GetCheatSwitch(kSequoiaModule.unlock_indexes[kWeaponUnlock]) != 0) {
    const SequoiaSettingsBlock& b = Block();
    bool holds = Holds(record.buttons, 8, kWeaponWord);
    // The four extra words count only in orientation 2 with control type 1.
    if (b.head.orientation == 2 && record.control_type == 1) holds = holds || Holds(record.extra, 4, kWeaponWord);
    if (!holds) record.buttons[0] = record.buttons[1] = kWeaponWord;
  }
  Block().head.players[n] = record;
  ApplyButtonAssignment(n);
}

uint8_t* CSequoiaTitleInfo::GetRanking(int32_t n) {
  if (n < 0 || n > 2) return nullptr;
  // Each call refills the slot from the current level's table, replacing what it held.
  std::memcpy(ranking_slots[n], LevelTable(Block()), kSequoiaTableBytes);
  return ranking_slots[n];
}

void CSequoiaTitleInfo::MergeRanking(int32_t n) {
  if (n < 0 || n > 2) return;
  MergePortRanking(merged, ranking_slots[n], TitleScoreToInt, 3);
}

void CSequoiaTitleInfo::ApplyRanking() {
  // The whole table is replaced, so the slots must be merged first; without a merge, the
  // constructor's zeros would be copied.
  std::memcpy(LevelTable(Block()), merged, kSequoiaTableBytes);
  RestoreTitleSettings();
}

bool CSequoiaTitleInfo::CheckSettings(const uint8_t* block) {
  static constexpr uint8_t kAny[3] = {255, 255, 255};
  return PackedSettingsInRange(block, kAny);
}

bool CSequoiaTitleInfo::CheckRanking(const uint8_t* ranking) { return sequoia_ranking_digits_valid(ranking); }

CTitleInfo* CreateSequoiaTitleInfo() {
  auto* info = new (std::nothrow) CSequoiaTitleInfo();
  // Null settings mean the start failed, so the caller gets null here just as when the allocation
  // fails.
  if (info && info->settings == nullptr) {
    delete info;
    return nullptr;
  }
  return info;
}
