// The fight's texts and the entries of the text layer that the status
// display and the round's effects own: the name labels of the status
// display, the win counters' captions, the round call's match label, the
// winners' notices, the bonus stage's cleared banner and the tally lines'
// captions, as coded text records of the font page (768, 256).
#pragma once

#include <cstdint>

#include "titles/damson/system/game_data.h"

// The status display's entries (beside the score lines and the clock's).
namespace hud_entries {
inline constexpr int kInitials = 28;      // three
inline constexpr int kBars[2] = {40, 48};  // eight segments a side; a bonus stage's six digits
inline constexpr int kFrames[2] = {56, 57};
inline constexpr int kWinMarks[2] = {58, 60};  // two a side
inline constexpr int kLabels[2] = {62, 74};    // twelve a side
inline constexpr int kLabelEntries = 12;
inline constexpr int kCaptions[2] = {86, 98};  // twelve a side: the captions with their digits
inline constexpr int kCounterDigits[2][2] = {{89, 95}, {101, 107}};  // the two pairs of each side
}  // namespace hud_entries

// The round effects' entries.
namespace round_entries {
inline constexpr int kMatchLabel = 110;  // six, then the match number's two digits
inline constexpr int kMatchDigits = 116;
inline constexpr int kNotice = 136;      // sixteen
inline constexpr int kCleared = 152;     // eight
inline constexpr int kTallyLines[3] = {160, 176, 192};  // sixteen each
inline constexpr int kTallyLineEntries = 16;
inline constexpr int kContinueDigit = 210;
}  // namespace round_entries

// Name label codes of character c (0-11) for colour 0 or 1 (another colour
// takes colour 0's), ended by 0; null for another character. The width
// places side 1's label: x = width - 16 right-aligns it at the bar's end.
const uint8_t* name_label_codes(int32_t c, int32_t colour);
int16_t name_label_width(int32_t c);

extern const RunText kMatchLabelText;
extern const RunText kBonusClearedText;
// Per side: the win counters' caption, whose blank cells take the digits.
extern const RunText kCounterCaptions[2];
// Notices 0-11 (a character wins), 12 (the player wins) and 13 (the player
// loses).
inline constexpr int kNotices = 14;
extern const RunText kNoticeTexts[kNotices];
// The tally lines' labels and second texts (time, vitality, total).
extern const RunText kTallyLabels[3];
extern const RunText kTallySeconds[3];
