// The HUD's round timer and score lines: fixed entries of the text layer
// filled with digit codes, and the scores' adding rules (who scores, the
// cap, the high score).
#pragma once

#include <array>
#include <cstdint>

// Entries of the text layer.
inline constexpr int kScoreEntries[2] = {0, 7};
inline constexpr int kTimerEntry = 14;
inline constexpr int kHighScoreEntry = 19;

inline constexpr uint32_t kScoreCap = 9999999;
inline constexpr uint8_t kDigitBlank = 96;
extern const std::array<uint32_t, 26> kScoreTable;

// Seven digits from the millions down, leading zeros blank (the last digit
// always shows), then 255. One record shared by every conversion.
const uint8_t* score_to_digits(uint32_t value);
// A digit record as seven small digits from x, 12 pixels apart, into
// entries from `entry` on; each entry's y stored as 255 - y.
void score_digits_put(uint8_t attribute, int32_t x, int32_t y, int32_t entry, const uint8_t* record);

// Adds kind k of the table to side s with the full rules; what the score
// line update gives (0 when nothing was added).
int32_t score_add_at(int32_t kind, int32_t side);
int32_t score_add(int32_t kind, int32_t side);
// Adds without the line when the side's bit is in the playing sides.
void score_add_if_playing(int32_t side, int32_t kind);
// The bonus adder: into the side's bonus total when it plays.
void score_bonus_add(int32_t kind, int32_t side);
// Does nothing in this game.
void milestone_hook(int32_t number, int32_t value);

void hud_scores_draw();
// The timer entries: first drawing and the per-frame codes.
void hud_timer_draw();
void hud_count_set_digits();
void hud_timer_digits();
void hud_timer_set_digits();
// 1 when the round timer is shown (else the no-limit mark).
bool hud_timer_shown();
