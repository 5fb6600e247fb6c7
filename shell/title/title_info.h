// The title interface: the shell's view of the title-dependent blocks that
// the consoles of a wireless game agree on (settings, record tables, cheat
// switches, player records, rankings), and of the local state saved around
// the game. The wireless layer sends and receives the blocks; each title
// derives its own class.
#pragma once

#include <cstdint>

#include "shell/system/system_data.h"

class CTitleInfo {
 public:
  static constexpr int32_t kRecordTableBytes = int32_t(CSystemData::kOptionRecordBytes);

  CTitleInfo();
  CTitleInfo(const CTitleInfo&) = delete;
  CTitleInfo& operator=(const CTitleInfo&) = delete;
  virtual ~CTitleInfo();
  virtual void Destroy();
  virtual void FreeBuffers();
  virtual void SetPeerIndex(int32_t index);
  virtual void SetGameLevel(int32_t level);
  virtual void ApplyGameLevel() = 0;
  virtual int32_t GetSettingsSize() = 0;
  virtual uint8_t* PackSettings() = 0;
  virtual void ApplySettings() = 0;
  virtual void SaveLocalState() = 0;
  virtual void RestoreLocalState() = 0;
  virtual int32_t GetRecordTableSize();
  virtual uint8_t* PackRecordTable();
  virtual void ApplyRecordTable();
  virtual void BackupRecordTable();
  virtual void RestoreRecordTable();
  virtual uint8_t GetCheatSwitch(int32_t i);
  virtual int32_t GetCheatSwitchCount();
  virtual uint8_t* GetCheatSwitches();
  virtual void ApplyCheatSwitches();
  virtual void ClearCheatSwitches();
  virtual void LoadCheatSwitches();
  virtual void RestoreCheatSwitches();
  virtual int32_t GetPlayerRecordSize() = 0;
  virtual uint8_t* GetPlayerRecord(int32_t n) = 0;
  virtual void ApplyPlayerRecord(int32_t n) = 0;
  virtual int32_t GetRankingSize() = 0;
  virtual uint8_t* GetRanking(int32_t n) = 0;
  virtual void MergeRanking(int32_t n) = 0;
  virtual void ApplyRanking() = 0;
  // Whether a block another console sent may be applied: the title's values
  // in the ranges its tables have. The record table's check holds the
  // title's own options to their choices; the others take any block.
  virtual bool CheckSettings(const uint8_t* block);
  virtual bool CheckRecordTable(const uint8_t* table);
  virtual bool CheckPlayerRecord(const uint8_t* record);
  virtual bool CheckRanking(const uint8_t* ranking);

  uint8_t record_backup[kRecordTableBytes];
  uint8_t record_exchange[kRecordTableBytes];
  uint8_t* cheat_copy = nullptr;    // owned (new[])
  uint8_t* cheat_backup = nullptr;  // owned (new[])
  int32_t cheat_count = 0;
  uint8_t* settings = nullptr;      // owned (new[]): the packed settings block
  int32_t peer_index = 0;
  int32_t game_level = 0;
};

// The title's object, made on first use (null when the title has none).
CTitleInfo* GetTitleInfo();
void DeleteTitleInfo();
// The object kept for the wireless layer around a wireless game.
CTitleInfo* CacheTitleInfo();
CTitleInfo* GetCachedTitleInfo();
void ReleaseCachedTitleInfo();

// Eight score digits (most significant first) as one number.
uint32_t TitleScoreToInt(const uint8_t* digits);
// Eight packed BCD digits in two 16-bit words, most significant first in
// memory (ALDER's scores), as eight digit bytes, most significant first.
void UnpackScoreDigits(uint8_t* out, const uint8_t* in);
// The title's options back to a state both consoles share: the sound-remix
// option steps back by one, then the settings go into the game.
void ResetTitleOptions();
