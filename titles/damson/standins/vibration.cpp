// Stand-in for DAMSON's controller vibration, which replaces this file.
#include "titles/damson/standins/vibration.h"

void vib_step(int32_t) {}
