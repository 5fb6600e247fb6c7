// KAURI's settings image: 1664 bytes in static memory, reached through one
// global pointer. Its first 512 bytes are the card file's header block, then
// the display block, the game's settings and records, the options and key
// functions, the ranking of the current record table and the game values;
// the last four bytes the card layer's checksum.
//
// The defaults are written by three routines, each its share of the image;
// only the card layer's new-file path runs them. The card layer's two hooks
// are the defaults and the check of a record read from a card, which
// refuses what the game would index out of its tables with.
#pragma once

#include <cstdint>

inline constexpr int32_t kSettingsImageBytes = 1664;
struct KauriSettingsImage {
  uint8_t bytes[kSettingsImageBytes];
};
extern KauriSettingsImage kauri_settings_image;
// Every reader goes through it; start-up points it at the image.
extern uint8_t* kauri_settings;

// Bytes of the image.
enum KauriSetting : int32_t {
  kSetDisplayX = 513,  // signed, -22..22
  kSetDisplayY = 514,  // signed, -22..22
  kSetMono = 515,      // non-zero: mono
  kSetGameValuesA = 516,
  kSetRecordWords = 524,  // three records of eight 32-bit words
  kSetRecords = 620,      // ten 16-byte records
  kSetGameValuesB = 780,
  kSetDifficulty = 784,  // 0-1
  kSetExtend = 785,      // 0-6, a row of the bonus table
  kSetRapidShot = 786,   // 0-3
  kSetContinue = 787,    // 0-1
  kSetVibration = 788,   // 0-1
  kSetScreenMode = 789,  // 1-3, the screen index + 1
  kSetKeys1 = 790,       // eight key functions a player, 0-2
  kSetKeys2 = 798,
  kSetRemix = 806,  // bit 0 the remix option, bit 7 the high-score mark
  kSetRapidRate = 807,
  kSetStartLimit = 808,  // 0-7
  kSetRanking = 809,     // 130 bytes
  kSetSoundVolume = 939,
  kSetSeVolume = 940,
  kSetGameValues = 941,  // 106 bytes
};
inline constexpr int32_t kSetRankingBytes = 130;

inline uint8_t& kauri_setting(int32_t byte) { return kauri_settings[byte]; }
inline int8_t kauri_setting_signed(int32_t byte) { return int8_t(kauri_settings[byte]); }

// Bytes 809-938 and the options, key functions and volumes (784-808,
// 939-940) at their defaults.
void kauri_default_settings();
// Bytes 516-781: the game values, the three records, the ten records.
void kauri_default_records();
// Bytes 941-1046.
void kauri_default_keys();
// All three: the card layer's defaults hook.
void kauri_card_defaults();
// Whether a record read from a card may go into the image: the display
// offsets within -22..22, EXTEND 0-6, SCREEN MODE 1-3, the start-screen
// limit 0-7, and the ranking's scores decimal-coded.
bool kauri_card_check(const uint8_t* record);

// The players' pad ids: player 1's 0x00, player 2's 0x10 (the game may
// change the second).
extern uint8_t kauri_pad_ids[2];

// The image to zero and the pointer at it (tests).
void ResetKauriSettingsForTests();
