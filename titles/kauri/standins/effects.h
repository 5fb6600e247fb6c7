// Stand-in for KAURI II's sound commands: the delayed sound-effect step of
// the frame, which does nothing until KAURI II brings the game's sound ring.
#pragma once

#include <cstdint>

int32_t kauri_effect_frame();
