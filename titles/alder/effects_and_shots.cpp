// STAND-IN for ALDER's effects (list A) and enemy shots (list D) until they
// are built: the lists stay empty; the game-over tiles are the "GAME OVER"
// message of the second table.
#include "titles/alder/alder.h"
#include "titles/alder/neighbours.h"

void alder_list_a_update() {}
void alder_list_d_update() {}
void alder_spawn_a62() {}

void alder_put_tile_list_a() {
  cpu.d0 = 14;
  alder_print_message_c();
}

void alder_put_tile_list_msg() { alder_put_tile_list_a(); }
