// STAND-INS until their owners land: the stage flow's hit tests for any
// object, the stage presentation's music start, and the large enemies'
// escort stop flag and return counter, which the effects of list A read.
// Every definition is weak, so the real one replaces it at link time.
#include "titles/alder/effects/effects.h"

#define ALDER_STANDIN __attribute__((weak))

ALDER_STANDIN uint8_t alder_escort_stop;
ALDER_STANDIN uint8_t alder_return_count;

// The hit test of the small enemies serves any object.
ALDER_STANDIN void alder_hit_check_all() { alder_hit_check_small(); }
ALDER_STANDIN void alder_hit_check_all_active() {
  if (kit::B(kObjActive) != 0) alder_hit_check_small();
}

// The scene's music: here the track of the scene word's number.
ALDER_STANDIN void alder_start_stage_music() {
  cpu.d0 = kit::Scene();
  alder_sound_play();
}
