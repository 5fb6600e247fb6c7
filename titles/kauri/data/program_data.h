// KAURI's program data: the tables its game program reads, compiled in. They
// are made by tools/kauri_data (kauri_program_data.inc), which keeps them
// with the character pages they name: the tables of the game as they are
// given, and placeholder data of ours where none is (the maker's notice, the
// areas' messages, the default rankings and records, the game values, the
// name-entry frame's cells).
#pragma once

#include <cstdint>

namespace kauri {

// ---- Texts ---------------------------------------------------------------------------

// A text record: the column and row of its first character, its cell
// attribute, and its characters: '#' starts a new line one column to the
// left at the first row, '@' ends it.
struct TextRecord {
  uint8_t x, y, attribute;
  const uint8_t* text;
};
inline constexpr int32_t kTextRecordCount = 49;
inline constexpr int32_t kLayouts = 3;
// One table a layout, the same strings at each layout's own positions.
extern const TextRecord kTextRecords[kLayouts][kTextRecordCount];

// The layout position table: bytes 2-7 the title logo's origin, 8-13 the
// area markers' column, 14-19 the first area marker, 20-25 the bonus
// digits, 26-31 the ranking's origin, each as (x, y) for layouts 0, 1, 2.
inline constexpr int32_t kPosLogo = 2, kPosMarkerColumn = 8, kPosFirstMarker = 14, kPosBonusDigits = 20,
                         kPosRanking = 26;
extern const uint8_t kLayoutPositions[32];

// The points table: 22 BCD words (low byte to the score's lowest byte,
// high byte to its middle byte).
extern const uint16_t kPointsTable[22];

// The codes "&" and a digit write (screen_put_text).
extern const uint16_t kAmpersandCodes[10];

// An area's message: its lines as records of each layout ({x, y}; the
// text of layout 0's serves all three), '#' moving to the next record.
struct MessageRecord {
  uint8_t x, y, unread[2];
  const uint8_t* text;
};
inline constexpr int32_t kAreaMessages = 8;
inline constexpr int32_t kMessageLines = 3;
extern const MessageRecord kMessageRecords[kLayouts][kAreaMessages][kMessageLines];
// The message cursors' start records at init (nothing to type).
extern const MessageRecord kMessageStart[kLayouts];

// ---- Options and switches ------------------------------------------------------------

// The bonus-life table by EXTEND: {first bonus, interval} in 10000 points.
extern const uint8_t kBonusTable[7][2];
// The switch tables: coin pairs of bits 0-1 and 2-3, lives of bits 4-5.
extern const uint8_t kCoinPairsA[4][2];
extern const uint8_t kCoinPairsB[4][2];
extern const uint8_t kStartLives[4];

// ---- Sound ----------------------------------------------------------------------------

// Effect code -> voice (codes 0-39) and key-on volume (codes 0-32).
extern const uint8_t kEffectVoices[40];
extern const uint8_t kEffectVolumes[33];
// Ring codes 0x20-0x2C -> music command, without and with the remix option.
extern const uint8_t kMusicTables[2][13];

// ---- The settings image's constant tables ----------------------------------------------

// Bytes 620-779: ten 16-byte records (score BCD, name, three spare bytes).
extern const uint8_t kDefaultRecords[160];
// Bytes 809-938: the ranking (seven 13-byte entries: score BCD, three
// characters and seven '.') and the 39 bytes that travel with it.
extern const uint8_t kDefaultRanking[130];
// Bytes 941-1046: the game values.
extern const uint8_t kGameValues[106];

}  // namespace kauri
