// Stand-in until CEDAR program III replaces it: the chain creature's spawn
// out of a launcher. It keeps the contract its launcher relies on, the
// launcher a1 kept and d0 = 0 for a creature not made (as with pool A
// short of its eleven objects), so the launcher carries on and the chain
// token it took stays taken.
#include "titles/cedar/enemies/arena.h"
#include "titles/cedar/machine/machine.h"

void cedar_chain_spawn() { set_w(cedar_cpu.d0, 0); }
