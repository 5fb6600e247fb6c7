// Stand-in of CEDAR's graphics banks: the stand-in program's graphics all
// come with the start-up image, so there is nothing to load.
#include "titles/cedar/program.h"

void cedar_gfx_banks_update(int32_t) {}
