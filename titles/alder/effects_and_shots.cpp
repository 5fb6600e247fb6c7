// STAND-IN for the parts of ALDER's effects that are built later: the
// continue sequence's start does nothing; the game-over tiles are the "GAME
// OVER" message of the second table.
#include "titles/alder/alder.h"
#include "titles/alder/neighbours.h"

void alder_spawn_a62() {}

void alder_put_tile_list_a() {
  cpu.d0 = 14;
  alder_print_message_c();
}

void alder_put_tile_list_msg() { alder_put_tile_list_a(); }
