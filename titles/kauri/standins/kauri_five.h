// Stand-ins until KAURI V (the ranking's name entry): the ranking check
// and the name entry's sub-modes.
#pragma once

#include <cstdint>

// The ranking check: 0xE0A6 = 8, no rank. The name entry's start, and play
// sub-modes 9 (the entry) and 10 (the ranking's wait), which go on to the
// continue offer.
void kauri_ranking_check();
void kauri_name_entry_start();
void kauri_name_entry_mode();
void kauri_ranking_wait_mode();
