// STAND-INS, until their owners land: the object services that the player
// side calls.
// Each keeps its contract in the simplest way; the real definitions replace
// these weak ones at link time.
#include "titles/alder/players.h"

#define STANDIN __attribute__((weak))

