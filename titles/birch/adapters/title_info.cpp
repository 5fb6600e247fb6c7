// BIRCH's title interface for wireless play: the settings the host sends,
// the players' score blocks (their button records), and the rankings every
// console sends along the ring, merged into one that all of them keep.
#include <cstring>
#include <new>

#include "titles/birch/adapters/title_classes.h"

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

uint8_t* RankingOf(uint8_t* block, int32_t level) {
  if (level < 0 || level > 2) level = 0;
  return block + kBirchRankings + size_t(level) * kBirchRankingBytes;
}

// The same player's entry: name, character and level alike.
bool SameEntry(const uint8_t* a, const uint8_t* b) { return std::memcmp(a + 4, b + 4, 5) == 0; }

}  // namespace

CBirchTitleInfo::CBirchTitleInfo() {
  settings = new (std::nothrow) uint8_t[kSettingsBufferBytes];
  if (settings) {
    const uint8_t start[kSettingsBufferBytes] = {0, 3, 3, 2, 0, 0, 0, 0, 0, 0, 0, 0};
    std::memcpy(settings, start, sizeof start);
  }
  std::memset(block_copy, 0, sizeof block_copy);
  std::memset(score_blocks, 0, sizeof score_blocks);
  std::memset(received, 0, sizeof received);
  std::memset(merged, 0, sizeof merged);
  StoreTitleSettings();
  ApplyButtonAssignment(0, 0);
  if (const uint8_t* live = Live()) std::memcpy(block_copy, live, sizeof block_copy);
}

void CBirchTitleInfo::ApplyGameLevel() {
  if (uint8_t* live = Live()) live[kLevel] = uint8_t(game_level);
}

uint8_t* CBirchTitleInfo::PackSettings() {
  const uint8_t* live = Live();
  if (live && settings) {
    settings[0] = live[kLevel];
    std::memcpy(settings + 1, live + kBirchDifficulty, 3);
    SetWord(settings + 4, Word(live + kOrientation));
    SetWord(settings + 8, Word(live + kSizeMode));
  }
  return settings;
}

// The wireless layer applies only a block that passed CheckSettings; a
// client whose receive failed applies its own buffer, which holds its own
// settings or the start values.
void CBirchTitleInfo::ApplySettings() {
  uint8_t* live = Live();
  if (!live || !settings || !CheckSettings(settings)) return;
  live[kLevel] = settings[0];
  std::memcpy(live + kBirchDifficulty, settings + 1, 3);
  SetWord(live + kOrientation, Word(settings + 4));
  SetWord(live + kSizeMode, Word(settings + 8));
  RestoreTitleSettings();
}

void CBirchTitleInfo::SaveLocalState() {
  uint8_t* live = Live();
  if (!live) return;
  std::memcpy(score_blocks, live, sizeof score_blocks);
  StoreTitleSettings();
  std::memcpy(live, score_blocks, sizeof score_blocks);
  ApplyButtonAssignment(0, 0);
  std::memcpy(block_copy, live, sizeof block_copy);
  SetGameLevel(block_copy[kLevel]);
  if (Word(live + kOrientation) != 3) SetWord(live + kOrientation, 1);
  SetWord(live + kSizeMode, 2);
}

void CBirchTitleInfo::RestoreLocalState() {
  uint8_t* live = Live();
  if (!live) return;
  const int32_t played = live[kLevel];
  ApplyGameLevel();
  StoreTitleSettings();
  // The ranking of the game played stays; the rest of the block is the own
  // one from before the entry, with the own player's buttons.
  uint8_t ranking[kBirchRankingBytes];
  uint8_t record[kScoreBlockBytes];
  std::memcpy(ranking, RankingOf(live, played), sizeof ranking);
  const int32_t peer = peer_index >= 0 && peer_index < 3 ? peer_index : 0;
  std::memcpy(record, live + size_t(peer) * kScoreBlockBytes, sizeof record);
  std::memcpy(live, block_copy, sizeof block_copy);
  std::memcpy(live, record, sizeof record);
  std::memcpy(RankingOf(live, played), ranking, sizeof ranking);
  RestoreTitleSettings();
  ApplyButtonAssignment(0, 0);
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

bool CBirchTitleInfo::CheckSettings(const uint8_t* block) {
  const int32_t orientation = Word(block + 4), size_mode = Word(block + 8);
  return block[0] <= 2 && block[1] <= 7 && block[2] <= 7 && block[3] <= 3 && orientation >= 0 && orientation <= 3 &&
         size_mode >= 0 && size_mode <= 2;
}

bool CBirchTitleInfo::CheckRanking(const uint8_t* ranking) { return BirchRankingValid(ranking); }

CTitleInfo* CreateBirchTitleInfo() { return new (std::nothrow) CBirchTitleInfo(); }
