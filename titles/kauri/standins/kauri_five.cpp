// Stand-in until KAURI V (the ranking's name entry), which replaces this
// file. No score ranks, so the name entry's sub-modes are not reached (they
// go on to the continue offer).
#include "titles/kauri/standins/kauri_five.h"

#include "titles/kauri/core/arcade_ram.h"
#include "titles/kauri/flow/play.h"

void kauri_ranking_check() { arcade_byte(0xE0A6) = 8; }
void kauri_name_entry_start() {}
void kauri_name_entry_mode() { kauri_continue_offer(); }
void kauri_ranking_wait_mode() { kauri_continue_offer(); }

