// Stand-in until KAURI V (the ranking's name entry and the helicopter),
// which replaces this file. No score ranks, so the name entry's sub-modes
// are not reached (they go on to the continue offer). The helicopter never
// flies: 0xE160 stays 0; the drop-off only fades the picture in, as its
// start does, so the player comes in at once; the pick-up carries the map
// on to the next area's half at its first step, where the flight would have
// waited for the fortress countdown, so a fortress area goes straight on to
// the next.
#include "titles/kauri/standins/kauri_five.h"

#include "titles/kauri/core/arcade_ram.h"
#include "titles/kauri/flow/play.h"
#include "portlayer/port_screen.h"

void kauri_ranking_check() { arcade_byte(0xE0A6) = 8; }
void kauri_name_entry_start() {}
void kauri_name_entry_mode() { kauri_continue_offer(); }
void kauri_ranking_wait_mode() { kauri_continue_offer(); }

void kauri_heli_drop_start() { screen_fade(32); }
void kauri_heli_drop_step() {}
void kauri_heli_pickup_start() {}
void kauri_heli_pickup_step() {
  // No helicopter flies: the map is carried on at once, as the flight would
  // have waited for (once; a helicopter the tests stand in leaves it to the
  // countdown).
  if (arcade_byte(kplay::kHelicopter) == 0 && arcade_byte(kplay::kFortressState) != 2) kauri_fortress_carry();
}
