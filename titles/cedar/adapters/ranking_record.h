// CEDAR's ranking record (CedarRankingRecord, 140 bytes): six name entries
// and six BCD scores, each group reached through six 32-bit pointers in
// rank order. The program works on it at work RAM +0xBF4C; the settings
// block keeps one per game level, and the live settings one more. The
// default record is the one the game shipped with, entered byte for byte.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

inline constexpr size_t kCedarRecordBytes = 140;
inline constexpr size_t kCedarRecordNames = 0;          // 6 x 8: three characters, then blanks
inline constexpr size_t kCedarRecordNamePointers = 48;  // 6 x 4, rank order
inline constexpr size_t kCedarRecordScores = 72;        // 6 x 4 BCD, most significant digits first
inline constexpr size_t kCedarRecordScorePointers = 96; // 6 x 4, rank order
inline constexpr size_t kCedarRecordSpare = 120;        // 20 zero bytes
inline constexpr int kCedarRecordEntries = 6;

// Where the program keeps the record in work RAM, and so the low 16 bits of
// every pointer of a record the program has used: entry i's name at
// kCedarRecordNameLow + 8 i, its score at kCedarRecordScoreLow + 4 i.
inline constexpr uint32_t kCedarRecordWorkRam = 0xBF4C;
inline constexpr uint32_t kCedarRecordNameLow = kCedarRecordWorkRam + kCedarRecordNames;
inline constexpr uint32_t kCedarRecordScoreLow = kCedarRecordWorkRam + kCedarRecordScores;
// The best score's pointer in work RAM, and the program's top-score value.
inline constexpr uint32_t kCedarBestScorePointer = kCedarRecordWorkRam + kCedarRecordScorePointers;
inline constexpr uint32_t kCedarTopScore = 0x087A;

// The default names of ranks 1-5 (ours).
inline constexpr char kCedarDefaultNames[5][4] = {"ASH", "ELM", "OAK", "FIR", "YEW"};

namespace cedar_record_detail {
constexpr void Put32(std::array<uint8_t, kCedarRecordBytes>& r, size_t at, uint32_t v) {
  for (size_t k = 0; k < 4; ++k) r[at + k] = uint8_t(v >> (8 * k));
}
constexpr std::array<uint8_t, kCedarRecordBytes> DefaultRecord() {
  std::array<uint8_t, kCedarRecordBytes> r{};
  for (size_t i = 0; i < 5; ++i) {
    for (size_t k = 0; k < 8; ++k) r[8 * i + k] = k < 3 ? uint8_t(kCedarDefaultNames[i][k]) : uint8_t(' ');
  }
  constexpr uint8_t kSixth[8] = {0x00, 0x03, 0x50, 0x00, 0x00, 0x03, 0x00, 0x00};
  for (size_t k = 0; k < 8; ++k) r[40 + k] = kSixth[k];
  constexpr uint8_t kScores[6][4] = {{0x00, 0x03, 0x50, 0x00}, {0x00, 0x03, 0x00, 0x00}, {0x00, 0x02, 0x50, 0x00},
                                     {0x00, 0x02, 0x00, 0x00}, {0x00, 0x01, 0x50, 0x00}, {0x00, 0x01, 0x00, 0x00}};
  for (size_t i = 0; i < 6; ++i) {
    for (size_t k = 0; k < 4; ++k) r[kCedarRecordScores + 4 * i + k] = kScores[i][k];
    // The earlier console's addresses of the record, as the game shipped.
    Put32(r, kCedarRecordNamePointers + 4 * i, uint32_t(0x801CBF4Cu + 8 * i));
    Put32(r, kCedarRecordScorePointers + 4 * i, uint32_t(0x801CBF94u + 4 * i));
  }
  return r;
}
}  // namespace cedar_record_detail

inline constexpr std::array<uint8_t, kCedarRecordBytes> kCedarDefaultRecord = cedar_record_detail::DefaultRecord();

// Whether every digit of `n` packed BCD bytes is a decimal digit.
bool cedar_bcd_valid(const uint8_t* bytes, size_t n);
// Re-bases the twelve pointers of a record to work RAM at `work_ram` (an
// address whose low 16 bits are 0) from their low 16 bits. False, with the
// record unchanged, when the name pointers or the score pointers do not
// name the six entries once each, or a score is not BCD: the program would
// follow such a record out of it.
bool cedar_record_rebase(uint8_t* record, uint32_t work_ram);
