// The routines LARCH's stage scripts name, by index: the sequences' task
// entries, the command routines (forms of one routine with a fixed
// argument), and the spawners and bosses of the enemy families.
#pragma once

#include <cstdint>

#include "titles/larch/data/links.h"

// The enemy families' spawners the scripts call.
