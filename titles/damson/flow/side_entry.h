// The side entry: game task 2's frame for each side that does not play. A
// side without a game shows the join prompt and joins on START (paying its
// credits unless free play); a side that has just lost counts its continue
// digits down (9 to 0, 80 frames a digit) and continues on START; a side
// whose game has ended enters its initials when its score makes the
// ranking, then shows the game-over notice and leaves.
#pragma once

#include <cstdint>

#include "titles/damson/work/player_work.h"

// The side's entry states (entry_step).
enum EntryState : uint8_t { kEntryWaiting, kEntryPrompt, kEntryContinue, kEntryName, kEntryOver };

// The side's texts (side_prompt's index): the join prompt, the continue
// prompt, the game-over notice, the countdown's caption, then the rank
// captions of places 0-5.
enum SideText : int32_t { kTextJoin, kTextContinue, kTextGameOver, kTextCountdown, kTextRank };

namespace side_entries {
// The text layer's entries of side s from kFirst[s] (below ASPEN's 400 and
// past the pause menu's and the button configuration's): the join prompt
// (either set), then one region the continue, the name entry and the game
// over take in turn.
inline constexpr int kFirst[2] = {352, 376};
inline constexpr int kJoin = 0, kContinue = 10, kCountdown = 19, kDigit = 23, kGameOver = 10, kRank = 10,
                     kLine = 17;  // four: three codes and the cursor past them
}  // namespace side_entries

// The name entry's numbers.
namespace name_entry {
inline constexpr int16_t kTime = 1250, kIdleFirst = 720, kIdle = 300;
inline constexpr int8_t kBlank = 27, kBack = 28, kEnd = 29, kCursors = 30;
inline constexpr uint8_t kBlankCode = 96;
inline constexpr uint8_t kDefaultInitials[3] = {131, 144, 147};
}  // namespace name_entry
inline constexpr uint16_t kContinueDigitFrames = 80;
inline constexpr uint16_t kGameOverFrames = 128;

// Game task 2's entry: side_input_frame, then a frame's wait, forever.
[[noreturn]] void side_input_task();
// One frame of it: START's count cleared; nothing while entry_hold is set;
// with a pause open only the prompts of the sides that do not play go
// away; else side 0's entry, then side 1's.
void side_input_frame();
// The entry of a side (made the current side).
void side_entry_run(int32_t side);

// These act on the current side.
void side_prompt(int32_t text, int32_t show);
void side_prompt_hide();
void side_join();
void side_continue();
int32_t side_start_pressed();
void side_blink();
void side_leave();
// The side's place: the ranking entries above its score, plus 1 when the
// other side's score is higher (0 is the top, 5 or more is outside).
int32_t rank_find();
// The side's score and initials into the scratch entry, moved up past every
// entry whose score is not above it.
void ranking_insert();

// The name entry's code of cursor c (0-25 a letter, 26 the sign, 27 blank,
// 28 back, 29 end), as the entry line draws it.
uint8_t name_cursor_code(int32_t cursor);
