// The status display of a fight: both vitality bars with their frames, the
// round-win marks, the high score holder's initials, the characters' name
// labels, the win counters and, in bonus stages, both sides' bonus points in
// place of the bars. Everything is fixed entries of the text layer on the
// status graphics' page (768, 256), positioned at their screen places: the
// fixed parts once a round, the bars, initials and bonus digits every frame.
#pragma once

#include <cstdint>

struct PlayerWork;

// The bar segments' codes by fill 0-16 (fill 0 empty, 16 full), the frame,
// win mark and blank codes, and the status palettes.
extern const uint8_t kBarCodes[17];
inline constexpr uint8_t kFrameCode = 225, kWinMarkCode = 95, kBlankCode = 0x60;
// The fixed three codes shown in place of the holder's initials once a
// side's score passed the high score.
extern const uint8_t kNewHolderCodes[3];

void hud_frame();
void hud_vitality_bars();
void hud_bar_update(PlayerWork& p);
void hud_bar_frames();
void hud_name_labels();
void hud_wins_draw();
void hud_win_mark(int32_t x, int32_t y, int32_t entry);
void hiscore_name_draw();
void hiscore_initials_put(int32_t x, int32_t y, int32_t palette, const uint8_t* codes);
void hiscore_holder_put();
void hud_streaks_draw();
void hud_two_digits(int32_t first_entry, int32_t value, int32_t style);
void hud_bonus_reset();
void hud_bonus_clear_side(PlayerWork& p);
void hud_bonus_draw(PlayerWork& p);
void hud_digits_put(uint8_t palette, int32_t x, int32_t screen_y, int32_t first_entry, const uint8_t* digits);
void hud_bonus_refresh();
void hud_bonus_side(PlayerWork& p);
