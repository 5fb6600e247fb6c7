// KAURI's ranking of seven and its name entry. After a game over the
// score is compared with the ranking at 0xEE00 (seven 13-byte entries:
// three decimal-coded score bytes, then ten name bytes); a ranked score
// gets the name entry, a small shooting game: the player's soldier walks
// along the bottom (record 0xE100), a sight moves over the three rows of
// the letter grid above him (record 0xE108), and each shot (four 16-byte
// records at 0xE200) picks the letter under the sight; a picked letter
// flashes in its cell (ten 4-byte records at 0xE2C0). Three letters, the
// '~' cell or the clock's end finish it; the name goes into the ranking,
// which is copied into the settings image so that the save data keeps it.
#pragma once

#include <cstdint>

namespace kname {
inline constexpr uint32_t kDone = 0xE017, kNoInput = 0xE0B8, kIndex = 0xE0B9, kSeconds = 0xE06F,
                          kFrames = 0xE070, kCompareEntry = 0xE0AA, kCompareScore = 0xE0AC;
inline constexpr uint32_t kSight = 0xE108, kSightSprite = 0xFF40;
inline constexpr uint32_t kShots = 0xE200, kShotBytes = 16, kShotCount = 4, kShotSprites = 0xFF48;
inline constexpr uint32_t kFlashes = 0xE2C0, kFlashBytes = 4, kFlashCount = 10;
inline constexpr uint32_t kEntryBytes = 13, kRanked = 7;
inline constexpr uint8_t kRubOut = 0x5D, kEnd = 0x7E, kDot = '.', kBlank = 127;
inline constexpr int32_t kSoldierLeft = 43, kSoldierRight = 187;
// The letter grid: three rows of ten.
extern const uint8_t kGrid[3][10];
}  // namespace kname

// Sets 0xE0A6 to the current player's rank, 1-7, or 8 when it ranks
// nowhere; a score equal to an entry's ranks above it.
void kauri_ranking_check();
// The current player's score and the entered name (0xEE9A) into the
// ranking at rank 0xE0A6, the entries below moved down one.
void kauri_ranking_insert();
void kauri_name_entry_start();
// One frame of the entry.
void kauri_name_entry_step();
// Play sub-mode 9: the entry's frames, then its end once 0xE017 is set
// (the ranking printed and stored, the fanfare); sub-mode 10 the wait
// before the continue offer.
void kauri_name_entry_mode();
void kauri_ranking_wait_mode();

// The entry's own state: the name, the characters chosen, the name cursor
// and the sight's place in the grid.
struct KauriNameEntry {
  uint8_t name[10];
  int32_t count;
  int32_t cursor_x[3], cursor_y[3];
  int32_t sight_x, sight_y;  // the cell under the sight, first layout's text places
  int32_t row, step;
  bool right;  // the soldier's step to the right
  bool down;   // the sight's move toward row 2
};
extern KauriNameEntry kauri_name_entry;

void ResetKauriNameEntryForTests();
