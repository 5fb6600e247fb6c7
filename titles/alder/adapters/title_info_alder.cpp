#include "titles/alder/adapters/title_info_alder.h"

#include <cstring>
#include <new>

#include "shell/title/title_settings.h"

namespace {

// The live settings block, or null without a settings object.
uint8_t* Live() { return reinterpret_cast<uint8_t*>(GetTitleSettingsBlock()); }

constexpr size_t kOrientation = offsetof(TitleSettingsBlock, orientation);
constexpr size_t kSizeMode = offsetof(TitleSettingsBlock, size_mode);
constexpr size_t kLevel = offsetof(TitleSettingsBlock, game_level);

int32_t Word(const uint8_t* p) {
  int32_t v;
  std::memcpy(&v, p, 4);
  return v;
}
void SetWord(uint8_t* p, int32_t v) { std::memcpy(p, &v, 4); }

// The ranking of a game level; levels out of range read as Normal.
uint8_t* RankingOf(uint8_t* block, int32_t level) {
  if (level < 0 || level > 2) level = 0;
  return block + CAlderTitleInfo::kRankings + level * CAlderTitleInfo::kRankingBytes;
}

bool SameEntry(const uint8_t* a, const uint8_t* b) { return a[1] == b[1] && a[2] == b[2] && a[3] == b[3]; }

}  // namespace

uint32_t AlderRankingScore(const uint8_t* entry) {
  uint8_t digits[8];
  UnpackScoreDigits(digits, entry + 4);
  return TitleScoreToInt(digits);
}

CAlderTitleInfo::CAlderTitleInfo() {
  settings = new (std::nothrow) uint8_t[kSettingsBufferBytes];
  if (settings) {
    const uint8_t start[kSettingsBufferBytes] = {0, 7, 2, 1, 0, 0, 0, 0, 0, 0, 0, 0};
    std::memcpy(settings, start, sizeof start);
  }
  std::memset(block_copy, 0, sizeof block_copy);
  std::memset(player_records, 0, sizeof player_records);
  std::memset(rankings, 0, sizeof rankings);
  std::memset(merged, 0, sizeof merged);
  StoreTitleSettings();
  ApplyButtonAssignment(0, 0);
  if (const uint8_t* live = Live()) std::memcpy(block_copy, live, sizeof block_copy);
}

void CAlderTitleInfo::ApplyGameLevel() {
  if (uint8_t* live = Live()) live[kLevel] = uint8_t(game_level);
}

uint8_t* CAlderTitleInfo::PackSettings() {
  const uint8_t* live = Live();
  if (live && settings) {
    settings[0] = live[kLevel];
    std::memcpy(settings + 1, live + kSettingBytes, 3);
    SetWord(settings + 4, Word(live + kOrientation));
    SetWord(settings + 8, Word(live + kSizeMode));
  }
  return settings;
}

void CAlderTitleInfo::ApplySettings() {
  uint8_t* live = Live();
  if (!live || !settings) return;
  live[kLevel] = settings[0];
  std::memcpy(live + kSettingBytes, settings + 1, 3);
  SetWord(live + kOrientation, Word(settings + 4));
  SetWord(live + kSizeMode, Word(settings + 8));
  RestoreTitleSettings();
}

void CAlderTitleInfo::SaveLocalState() {
  uint8_t* live = Live();
  if (!live) return;
  std::memcpy(player_records, live, sizeof player_records);
  StoreTitleSettings();
  std::memcpy(live, player_records, sizeof player_records);
  ApplyButtonAssignment(0, 0);
  std::memcpy(block_copy, live, sizeof block_copy);
  const uint8_t* own = RankingOf(block_copy, block_copy[kLevel]);
  for (auto& r : rankings) std::memcpy(r, own, sizeof r);
  SetGameLevel(block_copy[kLevel]);
  if (Word(live + kOrientation) != 3) SetWord(live + kOrientation, 1);
  SetWord(live + kSizeMode, 2);
}

void CAlderTitleInfo::RestoreLocalState() {
  uint8_t* live = Live();
  if (!live) return;
  int32_t played = live[kLevel];
  ApplyGameLevel();
  StoreTitleSettings();
  uint8_t ranking[kRankingBytes];
  uint8_t record[kPlayerRecordBytes];
  std::memcpy(ranking, RankingOf(live, played), sizeof ranking);
  int32_t peer = peer_index >= 0 && peer_index < 3 ? peer_index : 0;
  std::memcpy(record, live + peer * kPlayerRecordBytes, sizeof record);
  std::memcpy(live, block_copy, sizeof block_copy);
  std::memcpy(live, record, sizeof record);
  std::memcpy(RankingOf(live, played), ranking, sizeof ranking);
  RestoreTitleSettings();
  ApplyButtonAssignment(0, 0);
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
  std::memcpy(rankings[n], RankingOf(live, live[kLevel]), kRankingBytes);
  return rankings[n];
}

void CAlderTitleInfo::MergeRanking(int32_t n) {
  if (n < 0 || n >= 3) return;
  const uint8_t* a = rankings[n];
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

bool CAlderTitleInfo::CheckSettings(const uint8_t* block) {
  const int32_t orientation = Word(block + 4), size_mode = Word(block + 8);
  // The ranges of the game's tables: difficulty and lives 0-7, extend 0-3.
  return block[0] <= 2 && block[1] <= 7 && block[2] <= 7 && block[3] <= 3 && orientation >= 0 && orientation <= 3 &&
         size_mode >= 0 && size_mode <= 2;
}

bool CAlderTitleInfo::CheckRanking(const uint8_t* ranking) {
  for (int32_t e = 0; e < kRankingEntries; ++e) {
    const uint8_t* entry = ranking + e * kEntryBytes;
    for (int i = 1; i <= 3; ++i) {
      if (entry[i] > kLastLetterCode) return false;
    }
    for (int i = 4; i < 8; ++i) {
      if ((entry[i] & 0x0F) > 9 || (entry[i] >> 4) > 9) return false;
    }
  }
  return true;
}

CTitleInfo* CreateAlderTitleInfo() { return new (std::nothrow) CAlderTitleInfo(); }
