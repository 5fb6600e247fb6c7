// Stand-ins until KAURI V (the ranking's name entry and the helicopter):
// the ranking check and the name entry's sub-modes, and the helicopter's
// drop-off and pick-up.
#pragma once

#include <cstdint>

// The ranking check: 0xE0A6 = 8, no rank. The name entry's start, and play
// sub-modes 9 (the entry) and 10 (the ranking's wait), which go on to the
// continue offer.
void kauri_ranking_check();
void kauri_name_entry_start();
void kauri_name_entry_mode();
void kauri_ranking_wait_mode();
// The helicopter (0xE160): the drop-off fades the picture in and leaves
// 0xE160 at 0, so the player comes in at once; the pick-up leaves it at 0
// and carries the map on, so a fortress area goes straight on to the next.
void kauri_heli_drop_start();
void kauri_heli_drop_step();
void kauri_heli_pickup_start();
void kauri_heli_pickup_step();
