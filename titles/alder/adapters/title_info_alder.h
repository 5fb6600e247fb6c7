// ALDER's title interface: its settings, player records and rankings for a
// wireless game, over ALDER's 764-byte settings block.
//
// Kept beside the shell's base class until the alder module's folder exists.
#pragma once

#include <cstdint>

#include "shell/title/title_info.h"

class CAlderTitleInfo : public CTitleInfo {
 public:
  // ALDER's settings block: the common head, three setting bytes, a flag
  // byte and a 160-byte ranking for each game level.
  static constexpr int32_t kBlockBytes = 764;
  static constexpr int32_t kSettingBytes = 280;
  static constexpr int32_t kRankings = 284;
  static constexpr int32_t kRankingBytes = 160;
  static constexpr int32_t kRankingEntries = 10;
  static constexpr int32_t kEntryBytes = 16;
  static constexpr int32_t kPlayerRecordBytes = 88;
  static constexpr int32_t kSettingsBufferBytes = kPackedSettingsBytes;
  static constexpr uint8_t kLastLetterCode = 31;

  CAlderTitleInfo();

  void ApplyGameLevel() override;
  int32_t GetSettingsSize() override { return kSettingsBufferBytes; }
  uint8_t* PackSettings() override;
  void ApplySettings() override;
  void SaveLocalState() override;
  void RestoreLocalState() override;
  int32_t GetPlayerRecordSize() override { return kPlayerRecordBytes; }
  uint8_t* GetPlayerRecord(int32_t n) override;
  void ApplyPlayerRecord(int32_t n) override;
  int32_t GetRankingSize() override { return kRankingBytes; }
  uint8_t* GetRanking(int32_t n) override;
  void MergeRanking(int32_t n) override;
  void ApplyRanking() override;
  // The level, options and display modes a peer sends within ALDER's
  // ranges; ranking entries with letter codes 0-31 and BCD score digits.
  bool CheckSettings(const uint8_t* block) override;
  bool CheckRanking(const uint8_t* ranking) override;

  uint8_t block_copy[kBlockBytes];
  uint8_t player_records[3][kPlayerRecordBytes];
  uint8_t rankings[3][kRankingBytes];
  uint8_t merged[kRankingBytes];
};

CTitleInfo* CreateAlderTitleInfo();
// An entry's score: the two 16-bit words at entry offset 4, 8 BCD digits
// most significant first.
uint32_t AlderRankingScore(const uint8_t* entry);
