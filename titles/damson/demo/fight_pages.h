// The closing fight: four pages, each an ending stage's picture over a
// demonstration fight of two computer sides (the ending character and an
// opponent drawn once), turned every 1128 frames (the module record's page
// time) while the staff roll runs over them; then a fade, and the ending
// goes on.
#pragma once

#include <cstdint>

// The finale's closing fight, once a frame (flow_sub: 0 load, 1 the pages,
// 2 the last fade, 3 the end).
void ending_fight_run();

void fight_page_store(int32_t n);
// Page n keeps `bytes` of `file` (at most its slot's), the rest of the
// slot cleared.
void fight_page_take(int32_t n, const uint8_t* file, int32_t bytes, const char* name);
void fight_page_setup();
void fight_page_run();

struct FightPages {
  int16_t page;       // 0-3
  uint8_t opponent;   // chosen on page 0
  int32_t bytes[4];   // each page's stage file as loaded (0: none)
};
extern FightPages fight_pages;
inline constexpr int kFightPages = 4;
// DAMSON's page time (the module record's fight_page_frames).
inline constexpr uint16_t kFightPageFrames = 1128;
// Page n's stored stage file (its stage data block at 4096).
uint8_t* fight_page_file(int32_t n);
