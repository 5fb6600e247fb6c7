/*
 * Carries ALDER's settings, player records and rankings between the live settings block and the
 * object's own buffers. SaveLocalState keeps a copy of the local state for RestoreLocalState, and
 * the Apply methods write to the live block. MergeRanking folds one slot of rankings at a time
 * into merged, which ApplyRanking then writes to the current level's ranking. Methods that look up
 * the live block here change nothing when there is none.
 */
#include "titles/alder/adapters/title_info_alder.h"

#include <cstring>
#include <new>

#include "shell/title/title_settings.h"

namespace {

// The live settings block, or null without a settings object.
uint8_t* Live() { return reinterpret_cast<uint8_t*>(GetTitleSettingsBlock()); }

constexpr size_t kLevel = offsetof(TitleSettingsBlock, game_level);

// The ranking of a game level; levels out of range read as Normal.
uint8_t* RankingOf(uint8_t* block, int32_t level) {
  // Level 2 starts at 284 + 2 * 160 = 604 and ends at 764, the size of the block.
  return TitleRankingOf(block, level, CAlderTitleInfo::kRankings, CAlderTitleInfo::kRankingBytes);
}

bool SameEntry(const uint8_t* a, const uint8_t* b) { return a[1] == b[1] && a[2] == b[2] && a[3] == b[3]; }

}  // namespace

uint32_t AlderRankingScore(const uint8_t* entry) {
  // Score bytes 00 12 34 50 unpack to the digits 0 0 1 2 3 4 5 0 and give 123450.
  uint8_t digits[8];
  UnpackScoreDigits(digits, entry + 4);
  return TitleScoreToInt(digits);
}

CAlderTitleInfo::CAlderTitleInfo() {
  std::memset(player_records, 0, sizeof player_records);
  std::memset(rankings, 0, sizeof rankings);
  std::memset(merged, 0, sizeof merged);
  StartTitleInfo(*this, {0, 7, 2, 1, 0, 0, 0, 0, 0, 0, 0, 0}, block_copy, sizeof block_copy);
}

void CAlderTitleInfo::ApplyGameLevel() {
  if (uint8_t* live = Live()) live[kLevel] = uint8_t(game_level);
}

uint8_t* CAlderTitleInfo::PackSettings() {
  const uint8_t* live = Live();
  // Without a live block the buffer is returned with its earlier contents.
  if (live && settings) PackTitleSettings(settings, live, kSettingBytes);
  return settings;
}

void CAlderTitleInfo::ApplySettings() {
  uint8_t* live = Live();
  if (live && settings) ApplyPackedSettings(live, settings, kSettingBytes);
}

void CAlderTitleInfo::SaveLocalState() {
  if (!Live()) return;
  SaveTitleLocalState(*this, &player_records[0][0], kPlayerRecordBytes, block_copy, sizeof block_copy);
  // Every slot starts as the local ranking, so a slot left unchanged adds no new entries when
  // merged.
  const uint8_t* own = RankingOf(block_copy, block_copy[kLevel]);
  for (auto& r : rankings) std::memcpy(r, own, sizeof r);
}

void CAlderTitleInfo::RestoreLocalState() {
  RestoreTitleLocalState(*this, block_copy, sizeof block_copy, kRankings, kRankingBytes, kPlayerRecordBytes);
}

uint8_t* CAlderTitleInfo::GetPlayerRecord(int32_t n) {
  return n >= 0 && n < 3 ? player_records[n] : nullptr;
}

void CAlderTitleInfo::ApplyPlayerRecord(int32_t n) {
  uint8_t* live = Live();
  if (!live || n < 0 || n >= 3) return;
  std::memcpy(live + n * kPlayerRecordBytes, player_records[n], kPlayerRecordBytes);
  ApplyButtonAssignment(0, n);
}

uint8_t* CAlderTitleInfo::GetRanking(int32_t n) {
  uint8_t* live = Live();
  if (!live || n < 0 || n >= 3) return nullptr;
  // Refills the slot from the live block on each call, replacing whatever it held.
  std::memcpy(rankings[n], RankingOf(live, live[kLevel]), kRankingBytes);
  return rankings[n];
}

void CAlderTitleInfo::MergeRanking(int32_t n) {
  if (n < 0 || n >= 3) return;
  // Both inputs must be sorted by falling score. With 500, 300 in the slot and the same 500, then
  // 400 in merged, the result begins 500, 400, 300. On equal scores with different names the
  // slot's entry goes first.
  const uint8_t* a = rankings[n];
  // A separate buffer, because merged is still being read.
  uint8_t out[kRankingBytes];
  int32_t i = 0, j = 0;
  for (int32_t k = 0; k < kRankingEntries; ++k) {
    const uint8_t* ea = i < kRankingEntries ? a + i * kEntryBytes : nullptr;
    const uint8_t* eb = j < kRankingEntries ? merged + j * kEntryBytes : nullptr;
    const uint8_t* take;
    if (eb == nullptr || (ea && AlderRankingScore(ea) > AlderRankingScore(eb))) {
      take = ea, ++i;
    } else if (ea == nullptr || AlderRankingScore(eb) > AlderRankingScore(ea)) {
      take = eb, ++j;
    } else {
      take = ea, ++i;
      if (SameEntry(ea, eb)) ++j;  // the same entry from both sides
    }
    std::memcpy(out + k * kEntryBytes, take, kEntryBytes);
  }
  std::memcpy(merged, out, sizeof merged);
}

void CAlderTitleInfo::ApplyRanking() {
  uint8_t* live = Live();
  if (!live) return;
  std::memcpy(RankingOf(live, live[kLevel]), merged, kRankingBytes);
  RestoreTitleSettings();
}

// The ranges of the game's tables: difficulty and lives 0-7, extend 0-3.
bool CAlderTitleInfo::CheckSettings(const uint8_t* block) { return PackedSettingsInRange(block, {7, 7, 3}); }

bool CAlderTitleInfo::CheckRanking(const uint8_t* ranking) {
  for (int32_t e = 0; e < kRankingEntries; ++e) {
    const uint8_t* entry = ranking + e * kEntryBytes;
    for (int i = 1; i <= 3; ++i) {
      if (entry[i] > kLastLetterCode) return false;
    }
    for (int i = 4; i < 8; ++i) {
      // Both nibbles must be decimal digits: 0x39 passes, 0x3A does not.
      if ((entry[i] & 0x0F) > 9 || (entry[i] >> 4) > 9) return false;
    }
  }
  return true;
}

CTitleInfo* CreateAlderTitleInfo() { return new (std::nothrow) CAlderTitleInfo(); }
