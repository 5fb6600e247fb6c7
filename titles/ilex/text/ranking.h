// The high-score ranking and the name entry. The table is ten big-endian
// links at 0x1518 (rank 0 first) to 7-byte entries {packed-decimal score,
// three name characters} at 0x152C-0x1571; ranking reorders the links, the
// entries never move. The name entry's record lies at 0x1572.
#pragma once

#include <cstdint>

#include "titles/ilex/data/rom_layout.h"

namespace ilexrank {
inline constexpr uint32_t kRecord = 0x1572;
// The record's fields.
inline constexpr uint32_t kQualified = 0, kEntryRank = 1, kRepeat = 2, kCursor = 3, kBlink = 5, kLetters = 6,
                          kTypeCell = 7, kButtons = 9, kNamePtr = 10, kNotTop = 12, kEndWait = 13, kMusicDelay = 14;
inline constexpr uint32_t kPadNow = 0x004B;
inline constexpr uint32_t kDeleteCell = 0x21DA, kEndCell = 0x21DC, kGridFirstCell = 0x20C4;
inline constexpr uint8_t kDeleteGlyph = 0x1E, kEndGlyph = 0x1F;
inline constexpr uint16_t kEntryTime = 0x0D48;     // 3400 frames
inline constexpr uint16_t kSecondTuneDelay = 0x0127;  // 295 frames
// Bank 3: the prompt (count, cell, characters), the cursor's wrap cell, the
// default name (length, characters).
using ilexrom::kPromptCount, ilexrom::kPromptCell, ilexrom::kPromptText, ilexrom::kWrapCell, ilexrom::kDefaultName;
extern const char kLetterGrid[5][26];
}  // namespace ilexrank

void CheckHighScoreRank();
int32_t FindScoreRank(uint32_t table);
void InsertHighScore(uint32_t record);
void StartNameEntry(uint32_t record);
void DrawLetterGrid();
void MoveNameCursor(uint32_t record);
void BlinkNameCursor(uint32_t record);
void SelectNameLetter(uint32_t record);
void FinishNameEntry(uint32_t record);
// The game-over sequence's name-entry steps, one call a frame (sub_step 0
// builds the screen, then sub2_step runs the entry); the score is recorded
// with the shell's play statistics when the name is complete.
void ilex_name_entry_step();
