// The players' records (see player_records.cpp): the places of the player
// object, the ship and the attached objects in a record, and the score
// routines.
#pragma once

#include <cstdint>

inline constexpr uint32_t kPlayerRecordBytes = 0x5d0;
inline constexpr uint32_t kPlayerHead = 0x000;        // the player object
inline constexpr uint32_t kPlayerShip = 0x200;
inline constexpr uint32_t kPlayerAttached1 = 0x270;
inline constexpr uint32_t kPlayerAttached2 = 0x2e0;   // 2 to 6, one object apart; 2 is the second record
inline constexpr uint32_t kPlayerAttached7 = 0x510;
inline constexpr uint32_t kPlayerAttached8 = 0x580;
inline constexpr uint32_t kPlayerObjectBytes = 0x70;

void alder_score_add_redraw();  // a6 = record, a0 = score cell, d1 = points
void alder_score_add_bcd();     // a6, d1; leaves a2 at the score
void alder_hiscore_update();    // a6 = record
void alder_draw_players();
