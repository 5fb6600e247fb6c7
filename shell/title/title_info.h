// The title interface: the shell's view of the title-dependent blocks that
// the consoles of a wireless game agree on (settings, record tables, cheat
// switches, player records, rankings), and of the local state saved around
// the game. The wireless layer sends and receives the blocks; each title
// derives its own class.
#pragma once

#include <cstddef>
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
// What the title classes of wireless play share, over the live settings
// block (GetTitleSettingsBlock). The settings a host sends are 12 bytes: the
// game level, the title's three option bytes (at `options` in the block),
// then the orientation and size-mode words.
constexpr int32_t kPackedSettingsBytes = 12;
void PackTitleSettings(uint8_t* packed, const uint8_t* live, size_t options);
// Into the live block, then into the game (RestoreTitleSettings).
void ApplyPackedSettings(uint8_t* live, const uint8_t* packed, size_t options);
// A packed block's level 0-2, its option bytes at most max[0..2] and its
// display modes ones the shell knows.
bool PackedSettingsInRange(const uint8_t* packed, const uint8_t (&max)[3]);
// A new title object's start: its packed buffer (owned by `info`) holding
// `start`, the settings stored, player 0's buttons, and the live block
// copied to `block_copy`.
void StartTitleInfo(CTitleInfo& info, const uint8_t (&start)[kPackedSettingsBytes], uint8_t* block_copy,
                    size_t block_bytes);
// Around a wireless game: the players' records (`records`, three of
// `record_bytes` at the block's head) and the own block kept, the display
// modes those of wireless play.
void SaveTitleLocalState(CTitleInfo& info, uint8_t* records, size_t record_bytes, uint8_t* block_copy,
                         size_t block_bytes);
// After it: the own block back, with the ranking of the game played (each
// level's `ranking_bytes` from `rankings`) and the own player's record.
void RestoreTitleLocalState(CTitleInfo& info, const uint8_t* block_copy, size_t block_bytes, size_t rankings,
                            size_t ranking_bytes, size_t record_bytes);
// The ranking of a game level in a settings block (Normal for a level out
// of range).
uint8_t* TitleRankingOf(uint8_t* block, int32_t level, size_t rankings, size_t ranking_bytes);

// The title's options back to a state both consoles share: the sound-remix
// option steps back by one, then the settings go into the game.
void ResetTitleOptions();
