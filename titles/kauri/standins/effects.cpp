// Stand-in for KAURI II's sound commands: the frame's delayed sound-effect
// step does nothing yet.
#include "titles/kauri/standins/effects.h"

int32_t kauri_effect_frame() { return 0; }
