// The announcement banners of the status display: one record a side, shown
// by a game event's code (a shot's marked by bit 7) for a time of ours as a
// caption with its code, replaced only by a code of equal or higher
// priority (the code without bit 7), and the translation of a fighter's or
// stage object's game events into banner codes.
#pragma once

#include <cstdint>

#include "titles/damson/work/work_record.h"

struct BannerRecord {
  int16_t code;   // -1: none shown
  uint8_t flag;
  uint8_t frames;  // left to show
};
extern BannerRecord hud_banners[2];
inline constexpr uint8_t kBannerFrames = 60;
// Entries of the text layer: nine a side, past the pause menu's and the
// button configuration's and before the side entry's.
inline constexpr int kBannerEntries[2] = {334, 343};
inline constexpr int kBannerEntryCount = 9;

void hud_banner_show(int32_t side, int32_t code, int32_t flag);
void hud_banner_clear(int32_t code);
void hud_banner_reset();
// Counts the shown banners down and writes their captions into the status
// display's entries (made blank once a banner has gone).
void hud_banners_draw();

// Set by a shot's hit on the opponent: the next banner is a shot's.
extern uint8_t shot_banner_flag;
// The banner code of an event (253-255 as -3 to -1) of a work.
int32_t hud_banner_code(const WorkRecord* work, int32_t event);
// Shows the event's banner on the side its rules give (outside a bonus
// stage the work's opponent's; in a two-human bonus stage the work's own
// side when `flag` is set; else, no shot's banner, the opposite side) and
// makes the event's vibration request.
void hud_banner_event(const WorkRecord* work, int32_t event, int32_t flag);
