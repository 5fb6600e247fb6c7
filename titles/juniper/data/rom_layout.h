// JUNIPER's ROM image, Z80 0x0000-0x9FFF: where the tables the translated
// program reads lie, and their forms. tools/juniper_data lays the image from
// this header; the program reads the tables at these addresses.
#pragma once

#include <cstdint>

namespace jrom {

inline constexpr uint32_t kRomBytes = 0xA000;

// Setting switches: 8 bonus pairs (BCD ten-thousands and thousands of the
// first and second bonus), 8 coinage pairs {coins, credits} (credits 0: free
// play), and the 4 start-lives values.
inline constexpr uint16_t kBonusPairs = 0x0142;
inline constexpr uint16_t kCoinagePairs = 0x0156;
inline constexpr uint16_t kStartLivesTable = 0x0166;
inline constexpr int kSwitchPairs = 8;
inline constexpr int kStartLivesEntries = 4;

// The ranking's labels "1ST" ... "5TH", three characters each.
inline constexpr uint16_t kRankLabels = 0x042E;
inline constexpr int kRankLabelCharacters = 3;
inline constexpr int kRanks = 5;

// The text table: a pointer (low byte first) per text number. A text record
// is its text-layer address (low byte first), a colour byte and its
// character codes up to the end mark; the records follow the table, text 0
// first.
inline constexpr uint16_t kTextTable = 0x046E;
inline constexpr int kTexts = 28;
inline constexpr uint16_t kTextRecords = 0x04AE;
inline constexpr uint8_t kTextEnd = 0x40;  // '@'
// The port's start-up cuts "1-UP" and "2-UP" (records 0 and 1) to "1P" and
// "2P": 'P' over the '-', the end mark over the 'U'.
inline constexpr uint16_t kLabelDash[2] = {0x04B2, 0x04BA};
inline constexpr uint16_t kLabelU[2] = {0x04B3, 0x04BB};

// Text numbers.
enum Text : uint8_t {
  kText1Up = 0,
  kText2Up = 1,
  kTextHiScore = 2,
  kTextCredit = 3,
  kTextRankingHeading = 4,
  kTextFirstBonus = 10,
  kTextSecondBonus = 11,
  kTextLivesLow = 21,   // the lives area (only erased)
  kTextLivesHigh = 22,
  kTextBombArea = 23,   // the bomb stock area (only erased)
  kTextRankingTimer = 20,
  kTextPlayer1 = 24,
  kTextPlayer2 = 25,
  kTextReady = 26,
  kTextGameOver = 27,
};

// The logo block: 22 x 6 cells, the character codes (each + 0x80 on screen)
// and then the colours, both row by row from the top.
inline constexpr uint16_t kLogoCodes = 0x07CF;
inline constexpr uint16_t kLogoColours = 0x0853;
inline constexpr int kLogoColumns = 22;
inline constexpr int kLogoRows = 6;
inline constexpr uint8_t kLogoCodeBase = 0x80;

// The background block of command 15: one attribute, then 3 rows of 11 tile
// codes (each + 0xE0 on screen).
inline constexpr uint16_t kBlockAttribute = 0x08D7;
inline constexpr uint16_t kBlockCodes = 0x08D8;
inline constexpr int kBlockRows = 3;
inline constexpr int kBlockColumns = 11;
inline constexpr uint8_t kBlockCodeBase = 0xE0;

// The character code of each digit 0-9.
inline constexpr uint16_t kDigitCodes = 0x4033;

}  // namespace jrom
