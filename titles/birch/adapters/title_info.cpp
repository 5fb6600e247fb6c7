// BIRCH's title interface for wireless play: the settings the host sends,
// the players' score blocks (their button records), and the rankings every
// console sends along the ring, merged into one that all of them keep.
#include <cstring>
#include <new>

#include "titles/birch/adapters/title_classes.h"

namespace {

// The live settings block, or null without a settings object.
uint8_t* Live() { return reinterpret_cast<uint8_t*>(GetTitleSettingsBlock()); }

constexpr size_t kLevel = offsetof(TitleSettingsBlock, game_level);

uint8_t* RankingOf(uint8_t* block, int32_t level) {
  return TitleRankingOf(block, level, kBirchRankings, kBirchRankingBytes);
}

// The same player's entry: name, character and level alike.
bool SameEntry(const uint8_t* a, const uint8_t* b) { return std::memcmp(a + 4, b + 4, 5) == 0; }

}  // namespace

CBirchTitleInfo::CBirchTitleInfo() {
  std::memset(score_blocks, 0, sizeof score_blocks);
  std::memset(received, 0, sizeof received);
  std::memset(merged, 0, sizeof merged);
  StartTitleInfo(*this, {0, 3, 3, 2, 0, 0, 0, 0, 0, 0, 0, 0}, block_copy, sizeof block_copy);
}

void CBirchTitleInfo::ApplyGameLevel() {
  if (uint8_t* live = Live()) live[kLevel] = uint8_t(game_level);
}

uint8_t* CBirchTitleInfo::PackSettings() {
  const uint8_t* live = Live();
  if (live && settings) PackTitleSettings(settings, live, kBirchDifficulty);
  return settings;
}

// The wireless layer applies only a block that passed CheckSettings; a
// client whose receive failed applies its own buffer, which holds its own
// settings or the start values.
void CBirchTitleInfo::ApplySettings() {
  uint8_t* live = Live();
  if (live && settings && CheckSettings(settings)) ApplyPackedSettings(live, settings, kBirchDifficulty);
}

void CBirchTitleInfo::SaveLocalState() {
  SaveTitleLocalState(*this, &score_blocks[0][0], kScoreBlockBytes, block_copy, sizeof block_copy);
}

void CBirchTitleInfo::RestoreLocalState() {
  RestoreTitleLocalState(*this, block_copy, sizeof block_copy, kBirchRankings, kBirchRankingBytes, kScoreBlockBytes);
}

uint8_t* CBirchTitleInfo::GetPlayerRecord(int32_t n) { return n >= 0 && n < 3 ? score_blocks[n] : nullptr; }

void CBirchTitleInfo::ApplyPlayerRecord(int32_t n) {
  uint8_t* live = Live();
  if (!live || n < 0 || n >= 3) return;
  std::memcpy(live + size_t(n) * kScoreBlockBytes, score_blocks[n], kScoreBlockBytes);
  ApplyButtonAssignment(0, n);
}

uint8_t* CBirchTitleInfo::GetRanking(int32_t n) {
  uint8_t* live = Live();
  if (!live || n < 0 || n >= 3) return nullptr;
  std::memcpy(received[n], RankingOf(live, live[kLevel]), kBirchRankingBytes);
  return received[n];
}

// Fifty places from the received ranking and the merged one, best first;
// of two equal scores the received entry goes first, and an entry both
// hold counts once. A place keeps its own place number.
void CBirchTitleInfo::MergeRanking(int32_t n) {
  if (n < 0 || n >= 3 || !BirchRankingValid(received[n])) return;
  const uint8_t* a = received[n];
  uint8_t out[kBirchRankingBytes];
  uint32_t i = 0, j = 0;
  for (uint32_t k = 0; k < kBirchRankingEntries; ++k) {
    const uint8_t* ea = i < kBirchRankingEntries ? a + i * kBirchEntryBytes : nullptr;
    const uint8_t* eb = j < kBirchRankingEntries ? merged + j * kBirchEntryBytes : nullptr;
    const uint8_t* take;
    if (eb == nullptr || (ea && BirchRankingScore(ea) > BirchRankingScore(eb))) {
      take = ea, ++i;
    } else if (ea == nullptr || BirchRankingScore(eb) > BirchRankingScore(ea)) {
      take = eb, ++j;
    } else {
      take = ea, ++i;
      if (SameEntry(ea, eb)) ++j;
    }
    uint8_t* to = out + k * kBirchEntryBytes;
    std::memcpy(to, take, kBirchEntryBytes);
    to[9] = uint8_t((k + 1) / 10);
    to[10] = uint8_t((k + 1) % 10);
  }
  std::memcpy(merged, out, sizeof merged);
}

void CBirchTitleInfo::ApplyRanking() {
  uint8_t* live = Live();
  if (!live) return;
  std::memcpy(RankingOf(live, live[kLevel]), merged, kBirchRankingBytes);
  RestoreTitleSettings();
}

bool CBirchTitleInfo::CheckSettings(const uint8_t* block) { return PackedSettingsInRange(block, {7, 7, 3}); }

bool CBirchTitleInfo::CheckRanking(const uint8_t* ranking) { return BirchRankingValid(ranking); }

CTitleInfo* CreateBirchTitleInfo() { return new (std::nothrow) CBirchTitleInfo(); }
