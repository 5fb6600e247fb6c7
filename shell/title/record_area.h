// The record area of the system save data: 14216 bytes, saved at the head of
// the E000 entry and carried in the hand-over block, one area for every
// title of the set. Each title keeps its part (its TitleSettingsBlock and
// its own bytes after it) at a fixed place, so that a player who plays
// several titles on one memory stick keeps each title's settings and
// rankings. This table is the one place where those places are written:
// the shell's words and every title's part, with its offset and size. Each
// title takes its offset from here and checks that its layout fits its
// size; the checks below keep every row apart from the others and inside
// the area.
//
// Every title of the set has its row. Free ranges, for a part that grows:
// 1304-1535, 2740-3327, 7892-8935, 10688-11139 and 11904-14203 are the
// large ones. A new title adds its row below and to kRecordAreaRows, in offset
// order, and its settings adapter names the row.
#pragma once

#include <cstddef>

#include "shell/save/save_buffers.h"

struct RecordAreaRow {
  size_t offset;
  size_t size;
  constexpr size_t end() const { return offset + size; }
};

// ---- The shell's words ---------------------------------------------------------

inline constexpr RecordAreaRow kRecordAreaOutputMode = {8, 1};         // sound output mode (byte)
inline constexpr RecordAreaRow kRecordAreaResetFlag = {0x0C, 4};       // settings-reset flag (word)
inline constexpr RecordAreaRow kRecordAreaBgmVolume = {0x377C, 4};     // music volume factor (float)
inline constexpr RecordAreaRow kRecordAreaSeVolume = {0x3780, 4};      // effect volume factor (float)
inline constexpr RecordAreaRow kRecordAreaChecksum = {14212, 2};       // u16 over bytes 0-14213

// ---- The titles' parts -----------------------------------------------------------

// ILEX's place is ours: its block and its own bytes (588).
inline constexpr RecordAreaRow kRecordAreaIlex = {16, 588};
// KAURI's place is ours: its block and its own 418 bytes (the options, both
// key sets, three record tables of 130 bytes, the volumes and a spare).
inline constexpr RecordAreaRow kRecordAreaKauri = {604, 700};
inline constexpr RecordAreaRow kRecordAreaGinkgo = {0x600, 608};
inline constexpr RecordAreaRow kRecordAreaSequoia = {0x860, 596};
inline constexpr RecordAreaRow kRecordAreaCedar = {3328, 742};
// BIRCH's place is ours (its own layout is given, its place is not).
inline constexpr RecordAreaRow kRecordAreaBirch = {0x1000, 2084};
inline constexpr RecordAreaRow kRecordAreaHazel = {0x183C, 616};
// JUNIPER's place is ours: its block and its store (523 bytes, to its
// word).
inline constexpr RecordAreaRow kRecordAreaJuniper = {6820, 524};
// LARCH's place is ours: its block and its own bytes (547, to its word).
inline constexpr RecordAreaRow kRecordAreaLarch = {7344, 548};
// DAMSON's three versions, each a title of the shell's tables.
inline constexpr RecordAreaRow kRecordAreaDamsonNormal = {8936, 584};
inline constexpr RecordAreaRow kRecordAreaDamsonAspen = {9520, 584};
inline constexpr RecordAreaRow kRecordAreaDamson = {10104, 584};
inline constexpr RecordAreaRow kRecordAreaAlder = {11140, 764};

// Every row, in offset order.
inline constexpr RecordAreaRow kRecordAreaRows[] = {
    kRecordAreaOutputMode,   kRecordAreaResetFlag,    kRecordAreaIlex,   kRecordAreaKauri,   kRecordAreaGinkgo,
    kRecordAreaSequoia,      kRecordAreaCedar,        kRecordAreaBirch,  kRecordAreaHazel,   kRecordAreaJuniper,
    kRecordAreaLarch,        kRecordAreaDamsonNormal,
    kRecordAreaDamsonAspen,  kRecordAreaDamson,       kRecordAreaAlder,  kRecordAreaBgmVolume,
    kRecordAreaSeVolume,     kRecordAreaChecksum,
};

// Each row ends before the next begins, and the last inside the area.
constexpr bool RecordAreaRowsApart() {
  size_t at = 0;
  for (const RecordAreaRow& r : kRecordAreaRows) {
    if (r.size == 0 || r.offset < at) return false;
    at = r.end();
  }
  return at <= kTitleAreaBytes;
}
static_assert(RecordAreaRowsApart(), "two rows of the record area overlap or one leaves the area");
// The parts that start with their TitleSettingsBlock (32-bit words) start
// on a word; HAZEL's block lies inside its part, at +0x198C.
static_assert(kRecordAreaCedar.offset % 4 == 0 && kRecordAreaBirch.offset % 4 == 0 &&
              kRecordAreaDamsonNormal.offset % 4 == 0 && kRecordAreaDamsonAspen.offset % 4 == 0 &&
              kRecordAreaDamson.offset % 4 == 0 && kRecordAreaAlder.offset % 4 == 0 &&
              kRecordAreaGinkgo.offset % 4 == 0 && kRecordAreaSequoia.offset % 4 == 0 &&
              kRecordAreaIlex.offset % 4 == 0 && kRecordAreaJuniper.offset % 4 == 0 &&
              kRecordAreaKauri.offset % 4 == 0 && kRecordAreaLarch.offset % 4 == 0);
// The checksum is the area's last word but the two spare bytes after it.
static_assert(kRecordAreaChecksum.end() + 2 == kTitleAreaBytes);

// The shell's words by their names of the settings code.
inline constexpr size_t kTitleAreaSettingsResetFlag = kRecordAreaResetFlag.offset;
inline constexpr size_t kTitleAreaBgmVolumeFactor = kRecordAreaBgmVolume.offset;
inline constexpr size_t kTitleAreaSeVolumeFactor = kRecordAreaSeVolume.offset;
